/*
 * Edits the net price, tax, cost and sale price of one product and shows the profit and tax amount
 * that follow from them. The product's code is taken from the session's current record when the
 * dialog is built and then serves both the load and the save. Changes in the first three boxes run
 * RecalcularPrecios at once, while the sale price is taken up by PrecioDesdeVenta when its box
 * loses the focus. GuardarPrecios writes the four values and refreshes the row in the list before
 * the dialog closes.
 */
#include "frmproductosp.h"

#include "catalogs/edicion/frmedicioncatalogo.h"
#include "catalogs/productos/formaspequenas.h"
#include "catalogs/productos/preciosproducto.h"
#include "catalogs/ventanas/enlacesesion.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/texto.h"
#include "common/ventanas/teclasdialogo.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {} // namespace

// The record is loaded last, when the boxes, the buttons and the connections that CargarRegistro
// relies on are all in place. m_lista is null when the parent is not a list window, and the list
// is then not refreshed.
FrmProductosP::FrmProductosP(QWidget *padre)
    : QDialog(padre)
    , m_codigo(entorno().registroActual.Codigo)
    , m_lista(qobject_cast<VentanaLista *>(padre))
{
    setObjectName(QStringLiteral("FrmProductosP"));
    setWindowTitle(QStringLiteral("Productos  PRECIOS"));
    auto *principal = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Precio Público en PV"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    principal->addWidget(titulo);
    auto *rejilla = new QGridLayout;
    principal->addLayout(rejilla);
    Guardar = BotonPie(QStringLiteral("Guardar"), this);
    Salir = BotonPie(QStringLiteral("Salir"), this);
    // The position in the table is the index in m_datos: 0 net price, 1 tax, 2 cost, 3 sale price,
    // 4 profit and 5 tax amount.
    struct Caja
    {
        const char16_t *etiqueta;
        const char16_t *nota;
        const char *tag;
        int longitud;
    };
    static const Caja cajas[] = {
        {u"Precio Neto $:", u"0 = Capturar Venta Sin I.V.A.", "4", 12},
        {u"Impuesto %", u"", "2", 20},
        {u"Costo $:", u"Sin  I.V.A.", "4", 12},
        {u"Venta $:", u"Sin I.V.A.  y Utilidad Máxima", "4", 12},
        {u"Utilidad $:", u"Sin  I.V.A.", "4", 12},
        {u"Iva $:", u"", "4", 12},
    };
    for (int i = 0; i < 6; ++i) {
        const Caja &c = cajas[i];
        auto *caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("Datos%1").arg(i));
        caja->setMaxLength(c.longitud);
        caja->setAlignment(Qt::AlignRight);
        FijarTag(caja, QLatin1String(c.tag));
        caja->setText(i == 1 ? QStringLiteral("0.00") : QStringLiteral("0.0000"));
        rejilla->addWidget(new QLabel(QString::fromUtf16(c.etiqueta), this), i, 0);
        rejilla->addWidget(caja, i, 1);
        rejilla->addWidget(new QLabel(QString::fromUtf16(c.nota), this), i, 2);
        m_datos[i] = caja;
        // The last two boxes only show results. They cannot take the focus, so they need no key
        // handling and no event filter.
        if (i >= 4) {
            caja->setReadOnly(true);
            caja->setFocusPolicy(Qt::NoFocus);
        } else {
            ActivarCajaTexto(caja, this, EnlaceSesion(entorno()));
            InstalarTeclasEntrada(caja, Salir);
            caja->installEventFilter(this);
        }
    }
    // The sale price is not connected, because RecalcularPrecios writes that box itself and would
    // be called again by its own result.
    for (int i = 0; i < 3; ++i)
        connect(m_datos[i], &QLineEdit::textChanged, this, &FrmProductosP::RecalcularPrecios);
    principal->addLayout(FilaBotones({Guardar, Salir}, this));
    EscapeDeBotones({Guardar, Salir}, [this] { return m_datos[0]; });
    connect(Guardar, &QPushButton::clicked, this, [this] { GuardarPrecios(); });
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    CargarRegistro();
}

// The boxes are child widgets, deleted only later by the base class destructor. The filter and the
// signals are therefore cut here, while this object is still whole.
FrmProductosP::~FrmProductosP()
{
    // The boxes still lose the focus as the half-gone dialog hides.
    for (QLineEdit *caja : m_datos) {
        caja->removeEventFilter(this);
        caja->blockSignals(true);
    }
}

// A product that is not found, or a failed query, leaves the save button disabled, and
// GuardarPrecios tests that button before anything else.
void FrmProductosP::CargarRegistro()
{
    bool encontrado = false;
    ConManejoDeErrores([&] {
        Consulta c(entorno().base,
                   QStringLiteral("select precio, impuesto, costo, venta from productos where codigo = ?"));
        encontrado = c.primeraFila({m_codigo});
        if (!encontrado)
            return;
        // Venta first: with a stored net price of 0 it is the one that stays.
        m_datos[3]->setText(TextoNumeroPlano(ValorNumerico(c.valor(3))));
        // The query names its columns in box order, so column i belongs in box i. Each assignment
        // already recalculates with the boxes loaded so far; those are passing values.
        for (int i = 0; i < 3; ++i)
            m_datos[i]->setText(TextoNumeroPlano(ValorNumerico(c.valor(i))));
    });
    Guardar->setEnabled(encontrado);
    // The cost is changed only by a user with the cost right or an administrator.
    const bool costoLibre = entorno().permisosUsuario.ModificarCosto == QLatin1String("S")
                            || entorno().sesion.Administrador;
    // Read-only stops typing, but the save still writes the cost shown in the box.
    m_datos[2]->setReadOnly(!costoLibre);
    // Computes once more with all four values loaded. Formatting follows because the computation
    // writes plain numbers.
    RecalcularPrecios();
    formatear();
}

// Uses the computation without a margin method and ignores the price levels, which this dialog
// does not show. When no sale price comes back, the boxes keep their texts; otherwise profit and
// tax amount must have been set along with it.
void FrmProductosP::RecalcularPrecios()
{
    EntradaPrecios entrada;
    entrada.neto = ValorNumerico(m_datos[0]->text());
    entrada.impuesto = ValorNumerico(m_datos[1]->text());
    entrada.costo = ValorNumerico(m_datos[2]->text());
    entrada.venta = ValorNumerico(m_datos[3]->text());
    const ResultadoPrecios r = CalcularPrecios(entrada, MetodoUtilidad::Ninguno);
    if (!r.venta)
        return;
    m_datos[3]->setText(TextoNumeroPlano(*r.venta));
    m_datos[4]->setText(TextoNumeroPlano(*r.utilidad));
    m_datos[5]->setText(TextoNumeroPlano(*r.iva));
    QFont f = m_datos[4]->font();
    f.setBold(*r.utilidad < 0);
    m_datos[4]->setFont(f);
}

// With a net price of 0 the typed sale price leads and the net price is worked out from it and the
// tax. If no net price comes back, the normal computation runs and may replace the typed sale
// price.
void FrmProductosP::PrecioDesdeVenta()
{
    const std::optional<double> neto = CalcularPrecioNeto(
        ValorNumerico(m_datos[0]->text()), ValorNumerico(m_datos[1]->text()), ValorNumerico(m_datos[3]->text()));
    if (neto)
        m_datos[0]->setText(TextoNumeroPlano(*neto)); // its change runs RecalcularPrecios
    else
        RecalcularPrecios();
}

// Includes boxes 4 and 5, which never lose the focus themselves and would otherwise keep the plain
// numbers of the computation.
void FrmProductosP::formatear()
{
    for (QLineEdit *caja : m_datos)
        DesenfocarTexto(caja, this, EnlaceSesion(entorno()));
}

// Returns true only after the row was written and the dialog accepted; each refusal leaves the
// window open with its values. The checks all run before the database is touched by the update.
bool FrmProductosP::GuardarPrecios()
{
    if (!Guardar->isEnabled())
        return false;
    if (!ValidarDatos())
        return false;
    if (!ValidarPermiso(entorno().permisosUsuario.Productos, QStringLiteral("C")))
        return false;
    const QString impuesto = RechazoImpuesto(ValorNumerico(m_datos[1]->text()));
    if (!impuesto.isEmpty()) {
        MsgBox(impuesto, Botones::Aceptar, Icono::Exclamacion);
        m_datos[1]->setFocus();
        return false;
    }
    if (m_lista && !VerificarSeguridad(*m_lista, 3))
        return false;
    // Declared outside the lambda so that an update that ran but matched no row can be told apart
    // from one that failed.
    int escritas = 0;
    const bool bien = ConManejoDeErrores([&] {
        const BaseDatos &bd = entorno().base;
        UnidadDeTrabajo unidad(bd);
        escritas = bd.ejecutar(QStringLiteral("update productos set precio = ?, impuesto = ?, costo = ?, venta = ? "
                                              "where codigo = ?"),
                               {ValorNumerico(m_datos[0]->text()), ValorNumerico(m_datos[1]->text()),
                                ValorNumerico(m_datos[2]->text()), ValorNumerico(m_datos[3]->text()), m_codigo});
        // Reached only when the update did not throw.
        unidad.confirmar();
    });
    if (!bien)
        return false;
    // The code no longer matches a product, for instance because it was deleted or renamed after
    // the load.
    if (escritas == 0) {
        MsgBox(kRegistroInexistente.toString(), Botones::Aceptar, Icono::Exclamacion);
        return false;
    }
    if (m_lista)
        ActualizarFila(*m_lista, CondicionLista{QStringLiteral("codigo"), QStringLiteral("="), m_codigo}, false);
    accept();
    return true;
}

// Losing the focus to a popup, such as the box's context menu, does not count as leaving it. The
// event is passed on in any case, so the box still handles its own loss of focus.
bool FrmProductosP::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason
        && objeto == m_datos[3]) {
        // Runs before the formatting below, so the sale price is read as typed and the net price
        // derived from it is formatted in the same pass.
        PrecioDesdeVenta();
    }
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason) {
        for (QLineEdit *caja : m_datos) {
            if (caja == objeto) {
                // Leaving any box formats all six.
                formatear();
                break;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// A key that RetenerTeclaDeCierre holds back does not reach QDialog, whose own handling of Escape
// would close the window.
void FrmProductosP::keyPressEvent(QKeyEvent *evento)
{
    if (!RetenerTeclaDeCierre(*evento))
        QDialog::keyPressEvent(evento);
}
