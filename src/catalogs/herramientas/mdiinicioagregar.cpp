/*
 * Runs a modal form that adds one missing product and hands its code back to the caller. The code
 * travels through the session's current record and success through a shared result flag, so the
 * caller sets the record before building the window and reads both after it closes. Leaving the
 * brand, cost or sale box reloads the brand's margins and recalculates the sale and the five level
 * prices. Saving gathers the boxes and the grid, has them checked, stores them and only then sets
 * the flag and closes.
 */
#include "mdiinicioagregar.h"

#include "catalogs/herramientas/altarapida.h"
#include "catalogs/herramientas/rejillaniveles.h"
#include "catalogs/ventanas/enlacesesion.h"
#include "common/productos/preguntaagregar.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Starts from the session's link for text boxes and adds the program's help. The boxes use it both
// when they are activated and when they lose focus, so both paths work with the same settings.
EnlaceCajas enlaceAltaRapida()
{
    EnlaceCajas enlace = EnlaceSesion(entorno());
    enlace.ayuda = &AyudaPrograma();
    return enlace;
}

QString dosDecimales(double valor)
{
    return FormatoNumero(valor, QStringLiteral("#,##0.00"));
}

} // namespace

MDIInicioAgregar::MDIInicioAgregar(QWidget *padre)
    : QDialog(padre)
    , m_utilidad1(new QLineEdit(QStringLiteral("0.00"), this))
    , m_fg1(new Rejilla(this))
    , m_guardar(new QPushButton(QStringLiteral("Guardar"), this))
    , m_salir(new QPushButton(QStringLiteral("Salir"), this))
{
    setObjectName(QStringLiteral("MDIInicioAgregar"));
    setWindowTitle(QStringLiteral("Agregar  REFACCIONES"));
    setModal(true);
    // The flag is shared and outlives the window, so a success left by an earlier quick add must
    // be cleared before this one can be cancelled.
    resultadoAltaRapida().ProductoAgregado = false;

    struct Caja
    {
        const char *titulo;
        const char *inicial;
        int largo;
        const char *tag;
        bool requerida;
    };
    // The position in this table is the box index used throughout the class: 0 code, 2 product, 3
    // unit, 4 brand, 5 line, 7 cost, 8 sale. Inserting or moving an entry shifts all of those. The
    // last field only adds the asterisk to the title; the matching test that enables the button is
    // written out in habilitarGuardar.
    static const Caja kCajas[9] = {
        {"Código:", "", 20, "", true},     {"Código1", "", 20, "", false},        {"Producto:", "", 80, "", true},
        {"Unidad:", "PZA", 20, "", true},  {"Marca:", "0", 13, "1,marcas", true}, {"Línea:", "0", 13, "1,lineas", true},
        {"Ubicación:", "", 20, "", false}, {"Costo $:", "0.00", 12, "2", false},  {"Venta $:", "0.00", 12, "2", false},
    };
    auto *v = new QVBoxLayout(this);
    auto *cajas = new QGridLayout;
    v->addLayout(cajas);
    const EnlaceCajas enlace = enlaceAltaRapida();
    for (int i = 0; i < 9; ++i) {
        const Caja &c = kCajas[i];
        auto *caja = new QLineEdit(QString::fromUtf8(c.inicial), this);
        caja->setObjectName(QStringLiteral("Datos%1").arg(i));
        caja->setMaxLength(c.largo);
        FijarTag(caja, QString::fromUtf8(c.tag));
        m_datos[i] = caja;
        cajas->addWidget(
            new QLabel((c.requerida ? QStringLiteral("* ") : QString()) + QString::fromUtf8(c.titulo), this), i, 0);
        cajas->addWidget(caja, i, 1);
        ActivarCajaTexto(caja, this, enlace);
        InstalarTeclasEntrada(caja, m_salir);
        caja->installEventFilter(this);
        // Connected after the box has its initial text, so filling the form does not fire it while
        // later entries of m_datos are still null; habilitarGuardar reads boxes 0 to 5.
        connect(caja, &QLineEdit::textChanged, this, [this, caja] {
            AplicarMayusculas(caja, entorno().empresa);
            habilitarGuardar();
        });
        connect(caja, &QLineEdit::editingFinished, this, [this, i] { salirDeCaja(i); });
    }
    // Comes after the loop because setText fires textChanged, whose handler needs the other boxes
    // to exist.
    m_datos[0]->setText(entorno().registroActual.Codigo);
    // These labels sit beside boxes 4 and 5 but are numbered 3 and 4, so Nombre(3) is the brand's
    // label and Nombre(4) the line's.
    for (int i : {3, 4}) {
        auto *nombre = new QLabel(QStringLiteral("F1"), this);
        nombre->setObjectName(NombreEtiqueta(i));
        cajas->addWidget(nombre, i + 1, 2);
    }
    cajas->addWidget(new QLabel(QStringLiteral("Sin  I.V.A."), this), 7, 2);
    cajas->addWidget(new QLabel(QStringLiteral("Sin I.V.A.  y Utilidad Maxima"), this), 8, 2);
    m_datos[8]->setToolTip(QStringLiteral("venta = 0, Para obtener la utilidad maxima de acuerdo a un costo $"));
    m_utilidad1->setObjectName(QStringLiteral("Utilidad1"));
    cajas->addWidget(new QLabel(QStringLiteral("Utilidad Máxima:"), this), 9, 0);
    cajas->addWidget(m_utilidad1, 9, 1);
    cajas->addWidget(new QLabel(QStringLiteral("%"), this), 9, 2);

    DisenarRejillaNiveles(*m_fg1, QStringLiteral("Utilidad %"), QStringLiteral("Precios $"));
    // Rows 1 to 5 are the price levels, with the margin in column 1 and the price in column 2;
    // array index i is row i + 1 wherever the grid is read or written.
    for (int f = 1; f <= 5; ++f) {
        m_fg1->fijarTexto(f, 1, QStringLiteral("0"));
        m_fg1->fijarTexto(f, 2, QStringLiteral("0"));
    }
    m_fg1->fijarEditable(true);
    v->addWidget(m_fg1);
    auto *indispensable = new QLabel(QStringLiteral("* Indispensable para guardar la refacción"), this);
    indispensable->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    v->addWidget(indispensable);
    m_guardar->setObjectName(QStringLiteral("Guardar"));
    m_salir->setObjectName(QStringLiteral("Salir"));
    m_guardar->setEnabled(false);
    v->addLayout(FilaBotones({m_guardar, m_salir}, this));
    EscapeDeBotones({m_guardar, m_salir}, [this] { return m_datos[0]; });
    connect(m_guardar, &QPushButton::clicked, this, &MDIInicioAgregar::guardar);
    connect(m_salir, &QPushButton::clicked, this, &QDialog::reject);
}

// Looks the label up by object name among the window's children, so the result is null when no
// label has that name.
QLabel *MDIInicioAgregar::Nombre(int i) const
{
    return findChild<QLabel *>(NombreEtiqueta(i));
}

bool MDIInicioAgregar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // F8 switches the code box between read-only and editable, and the key goes no further.
        if (tecla == Qt::Key_F8 && objeto == m_datos[0]) {
            m_datos[0]->setReadOnly(!m_datos[0]->isReadOnly());
            return true;
        }
    }
    if (evento->type() == QEvent::MouseButtonDblClick && (objeto == m_datos[4] || objeto == m_datos[5])) {
        // A double click acts as F1 on the brand and line boxes. sendEvent delivers at once, so
        // the event can live on the stack; returning true keeps the box from also handling the
        // double click.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(objeto, &f1);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Runs on every text change. Brand and line must be numbers other than zero, so their initial "0"
// keeps the button disabled until both are filled.
void MDIInicioAgregar::habilitarGuardar()
{
    m_guardar->setEnabled(ValorNumerico(m_datos[4]->text()) != 0 && ValorNumerico(m_datos[5]->text()) != 0
                          && !m_datos[3]->text().isEmpty() && !m_datos[2]->text().isEmpty()
                          && !m_datos[0]->text().isEmpty());
}

void MDIInicioAgregar::salirDeCaja(int indice)
{
    // The box shows its cleaned, formatted value (and a brand's name) before
    // the margins are read from it.
    DesenfocarTexto(m_datos[indice], this, enlaceAltaRapida());
    // Only the brand (4), the cost (7) and the sale (8) take part in the calculation; leaving
    // another box just formats it.
    if (indice == 4 || indice == 7 || indice == 8)
        cargarUtilidades();
}

void MDIInicioAgregar::cargarUtilidades()
{
    ConManejoDeErrores([this] {
        const qint64 marca = qint64(Round(ValorNumerico(m_datos[4]->text()), 0));
        const std::array<double, 5> u = CargarUtilidadesMarca(entorno().base, marca);
        // The brand's first margin serves twice: as the maximum margin in its own box and as level
        // 1 in the grid.
        m_utilidad1->setText(dosDecimales(u[0]));
        for (int i = 0; i < 5; ++i)
            m_fg1->fijarTexto(i + 1, 1, TextoNumeroPlano(u[i]));
    });
    // Stands outside the guarded read, so after a reported failure the prices are still worked out
    // from the margins the grid already holds.
    recalcular();
}

// Reads margins, cost and sale from the screen, and writes the results back to the same cells and
// the sale box. It can be called alone when the margins should not be reloaded from the brand.
void MDIInicioAgregar::recalcular()
{
    std::array<double, 5> utilidades{};
    for (int i = 0; i < 5; ++i)
        utilidades[i] = ValorNumerico(m_fg1->texto(i + 1, 1));
    const CalculoAltaRapida r = RecalcularAltaRapida(
        ValorNumerico(m_datos[7]->text()), ValorNumerico(m_datos[8]->text()), ValorNumerico(m_utilidad1->text()),
        utilidades, MetodoDeEmpresa(entorno().empresa));
    // setText does not emit editingFinished, so writing the sale here does not start another
    // reload of margins.
    m_datos[8]->setText(dosDecimales(r.venta));
    for (int i = 0; i < 5; ++i) {
        m_fg1->fijarTexto(i + 1, 1, TextoNumeroPlano(r.utilidades[i]));
        // A level without a calculated price keeps the text its cell had.
        if (r.precios[i])
            m_fg1->fijarTexto(i + 1, 2, TextoNumeroPlano(*r.precios[i]));
    }
}

bool MDIInicioAgregar::guardar()
{
    // Takes the focus from a box still being edited, so that its leaving step formats the value
    // and recalculates before anything is read below.
    m_fg1->setFocus();
    DatosAltaRapida d;
    d.codigo = LimpiarTexto(m_datos[0]->text());
    d.codigo1 = LimpiarTexto(m_datos[1]->text());
    d.producto = LimpiarTexto(m_datos[2]->text());
    d.unidad = LimpiarTexto(m_datos[3]->text());
    d.marca = ValorNumerico(m_datos[4]->text());
    d.linea = ValorNumerico(m_datos[5]->text());
    d.ubicacion = LimpiarTexto(m_datos[6]->text());
    d.costo = ValorNumerico(m_datos[7]->text());
    d.venta = ValorNumerico(m_datos[8]->text());
    for (int i = 0; i < 5; ++i) {
        d.utilidades[i] = ValorNumerico(m_fg1->texto(i + 1, 1));
        d.precios[i] = ValorNumerico(m_fg1->texto(i + 1, 2));
    }
    const Entorno &e = entorno();
    if (const std::optional<RechazoProducto> rechazo = RevisarAltaRapida(d, MetodoDeEmpresa(e.empresa))) {
        MsgBox(rechazo->mensaje, Botones::Aceptar, Icono::Exclamacion);
        // A negative box number means the refusal belongs to no single box, and the focus stays
        // where it is.
        if (rechazo->caja >= 0)
            m_datos[rechazo->caja]->setFocus();
        return false;
    }
    const bool guardado = ConManejoDeErrores([&] { GuardarAltaRapida(e.base, d, e.empresa.Impuesto); });
    if (!guardado)
        return false;
    // Reached only after the store succeeded. The code published is the cleaned one, which may
    // differ from the one the window opened with.
    resultadoAltaRapida().ProductoAgregado = true;
    entorno().registroActual.Codigo = d.codigo;
    accept();
    return true;
}

std::optional<QString> OfrecerAltaRapida(const QString &codigo, QWidget *padre)
{
    if (MsgBox(PreguntaAgregarCodigo(codigo), Botones::SiNoCancelar, Icono::Critico) != Respuesta::Si)
        return std::nullopt;
    Entorno &e = entorno();
    // Must precede the constructor, which copies this code into the first box.
    e.registroActual.Codigo = codigo;
    {
        MDIInicioAgregar agregar(padre);
        agregar.exec();
    }
    // Cancelling leaves the flag as the constructor set it, false, so a closed window without a
    // stored product answers nothing.
    if (!resultadoAltaRapida().ProductoAgregado)
        return std::nullopt;
    return e.registroActual.Codigo;
}
