/*
 * Takes a request to rename a product code and passes it on; the rename itself is not done here.
 * Cambiar cleans the new code, has ValidarCambioCodigo check the pair, stores both codes in the
 * company row and opens the modal window that works from there. That window reports back through
 * the session's shared CodigoCambiado flag, which decides whether the list's cell is updated.
 */
#include "frmproductosg.h"

#include "catalogs/productos/frmproductos.h"
#include "common/productos/cambiopendiente.h"
#include "common/sesion/entorno.h"
#include "common/texto/entradatexto.h"
#include "common/texto/texto.h"
#include "common/ventanas/avisoerror.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The code credit notes use for their lines.
const QString kCodigoNotasCredito = QStringLiteral("DPPP");

// The code is bound as a parameter, so one with an apostrophe needs no escaping.
bool existeCodigoProducto(const BaseDatos &bd, const QString &codigo)
{
    return bd.escalar(QStringLiteral("select count(*) from productos where codigo = ?"), {codigo}).toLongLong() > 0;
}

} // namespace

// A parent that is not a FrmProductos leaves m_lista null: the current code then starts empty and
// no list row is updated afterwards.
FrmProductosG::FrmProductosG(QWidget *padre)
    : QDialog(padre)
    , Aceptar(new QPushButton(QStringLiteral("Cambiar"), this))
    , Salir(BotonPie(QStringLiteral("Salir"), this))
    , m_lista(qobject_cast<FrmProductos *>(padre))
    , m_actual(new QLineEdit(this))
    , m_nuevo(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FrmProductosG"));
    setWindowTitle(QStringLiteral("Cambiar Código"));
    m_actual->setObjectName(QStringLiteral("Datos0"));
    m_nuevo->setObjectName(QStringLiteral("Datos1"));
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    // Keeps Enter in one of the boxes from clicking this button through the dialog's auto-default
    // handling.
    Aceptar->setAutoDefault(false);

    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Código Actual:"), m_actual);
    formulario->addRow(QStringLiteral("Código Nuevo:"), m_nuevo);
    auto *caja = new QVBoxLayout(this);
    caja->addLayout(formulario);
    caja->addLayout(FilaBotones({Aceptar, Salir}));

    const Empresa &empresa = entorno().empresa;
    // empresa is the session's object, not a local copy, so the reference in the lambda stays
    // valid after the constructor. textEdited fires only for typing, so the code set from the list
    // is not changed by AplicarMayusculas; textChanged fires for both and keeps the button's state
    // right.
    for (QLineEdit *c : {m_actual, m_nuevo}) {
        c->setMaxLength(20);
        InstalarTeclasEntrada(c, Salir);
        connect(c, &QLineEdit::textEdited, this, [c, &empresa] { AplicarMayusculas(c, empresa); });
        connect(c, &QLineEdit::textChanged, this, &FrmProductosG::actualizarAceptar);
    }
    // The current code as the list holds it: cleaning it would lose a code
    // that holds an apostrophe.
    if (m_lista)
        m_actual->setText(ValorColumna(*m_lista, QStringLiteral("codigo"), 0).toString());
    connect(m_nuevo, &QLineEdit::editingFinished, this, [this] { m_nuevo->setText(LimpiarTexto(m_nuevo)); });
    connect(Aceptar, &QPushButton::clicked, this, &FrmProductosG::Cambiar);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    // Still needed after the connections: with no code from the list, no textChanged was emitted
    // and the button would start enabled.
    actualizarAceptar();
    m_nuevo->setFocus();
}

void FrmProductosG::actualizarAceptar()
{
    Aceptar->setEnabled(!m_actual->text().isEmpty() && !m_nuevo->text().isEmpty());
}

// The comparison that needs no database comes first, and the two catalogue lookups come last.
// Entering the same code twice is refused by the final lookup, because that code already exists.
// Empty codes are not tested here; Cambiar turns them away beforehand.
bool FrmProductosG::ValidarCambioCodigo()
{
    const QString actual = m_actual->text();
    const QString nuevo = m_nuevo->text();
    if (nuevo == kCodigoNotasCredito) {
        MsgBox(QStringLiteral("Este código se utiliza para notas de crédito"), Botones::Aceptar, Icono::Exclamacion);
        return false;
    }
    if (m_lista && !VerificarSeguridad(*m_lista, 8))
        return false;
    const BaseDatos &bd = entorno().base;
    // A second request would replace the first one's codes halfway through
    // its rename.
    const CambioPendiente pendiente = LeerCambioPendiente(bd);
    if (pendiente.pendiente()) {
        MsgBox(QStringLiteral("Existe un cambio de código pendiente\n\nCodigo\nActual:\t") + pendiente.actual
                   + QStringLiteral("\nNuevo:\t") + pendiente.nuevo,
               Botones::Aceptar, Icono::Critico);
        return false;
    }
    if (!existeCodigoProducto(bd, actual)) {
        MsgBox(QStringLiteral("Este código a cambiar no existe en el catálogo de productos\n\nCodigo\nActual:\t")
                   + actual,
               Botones::Aceptar, Icono::Critico);
        return false;
    }
    if (existeCodigoProducto(bd, nuevo)) {
        MsgBox(QStringLiteral("Este código a cambiar ya existe en el catálogo de productos\n\nCodigo\nNuevo:\t")
                   + nuevo,
               Botones::Aceptar, Icono::Critico);
        return false;
    }
    return true;
}

void FrmProductosG::Cambiar()
{
    // The new code as it is stored, even when the click came without the box
    // being left.
    m_nuevo->setText(LimpiarTexto(m_nuevo));
    if (m_actual->text().isEmpty() || m_nuevo->text().isEmpty())
        return;
    const QString nuevo = m_nuevo->text();
    Dialogo &dialogo = entorno().dialogo;
    // Stays false after a refusal and after an error alike, so both end with the window still
    // open.
    bool corrido = false;
    ConAvisoDeError([&] {
        if (!ValidarCambioCodigo())
            return;
        // One statement writes both codes, so the stored pair always belongs to the same request.
        // The new code is bound first, following the order in the SQL text.
        const int filas = entorno().base.ejecutar(
            QStringLiteral("update empresa set [codigo nuevo] = ?, [codigo actual] = ? where numero = 1"),
            {nuevo, m_actual->text()});
        // Without a company row nothing was stored, so the exception keeps the run from being
        // opened.
        if (filas == 0)
            throw ErrorVeltrano(QStringLiteral("No existe el registro de la empresa"));
        // Cleared before the run so that a true left by an earlier change cannot be taken for this
        // one's result.
        dialogo.CodigoCambiado = false;
        AbrirVentanaModal(QStringLiteral("MDIInicioCambiar"), this);
        corrido = true;
    });
    if (!corrido)
        return;
    // Only the text of the cell changes; the list is not queried again. The tests on column and
    // row keep a missing column or a header row from being written.
    if (dialogo.CodigoCambiado && m_lista) {
        const int columna = IndiceColumna(*m_lista, QStringLiteral("codigo"));
        const int fila = m_lista->Fg1->fila();
        if (columna > 0 && fila >= m_lista->Fg1->filasFijas())
            m_lista->Fg1->fijarTexto(fila, columna, nuevo);
    }
    // Reached whenever the run's window was opened and closed, even if it reported no change.
    accept();
}
