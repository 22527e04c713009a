/*
 * Lists quotations or orders in one class, with the flag given at construction choosing the title,
 * the key column and the windows to open. Toolbar buttons, a double click and the keyboard all end
 * in the same three methods, so the checks sit in those methods and not in the callers. Editing
 * hands the chosen key over through the session's current record; adding passes none.
 */
#include "listacotizaciones.h"

#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"

#include <QAction>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QToolBar>

ListaCotizaciones::ListaCotizaciones(bool pedidos, QWidget *padre)
    : VentanaLista(pedidos ? QStringLiteral("Pedidos") : QStringLiteral("Cotizaciones"), true, padre)
    , m_pedidos(pedidos)
{
    setObjectName(pedidos ? QStringLiteral("FrmPedidos") : QStringLiteral("FrmCotizaciones"));
    Requerido1 = pedidos ? QStringLiteral("pedido") : QStringLiteral("cotizacion");
    Requerido2 = QStringLiteral("periodo");
    QAction *altas = Toolbar1->addAction(QStringLiteral("Altas"));
    altas->setToolTip(QStringLiteral("Insert"));
    QAction *bajas = Toolbar1->addAction(QStringLiteral("Bajas"));
    bajas->setEnabled(false);
    QAction *cambios = Toolbar1->addAction(QStringLiteral("Cambios"));
    cambios->setToolTip(QStringLiteral("Enter"));
    Toolbar1->addSeparator();
    QAction *cerrar = Toolbar1->addAction(QStringLiteral("Cerrar"));
    cerrar->setToolTip(QStringLiteral("Esc"));
    connect(altas, &QAction::triggered, this, &ListaCotizaciones::AbrirAltas);
    connect(cambios, &QAction::triggered, this, &ListaCotizaciones::AbrirCambios);
    connect(cerrar, &QAction::triggered, this, &ListaCotizaciones::CerrarLista);
    connect(Fg1, &Rejilla::dobleClic, this, &ListaCotizaciones::AbrirCambios);
}

void ListaCotizaciones::AbrirAltas()
{
    if (!habilitado(1))
        return;
    // The names used here and in AbrirCambios must match those registered by InstalarCotizaciones.
    AbrirVentanaModal(m_pedidos ? QStringLiteral("FrmPedidosA") : QStringLiteral("FrmCotizacionesA"), this);
}

void ListaCotizaciones::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    // The key has to be stored before the window opens, as the call below passes just a window
    // name and a parent. Orders and quotations use separate fields, so choosing one leaves the
    // other's key in place.
    RegistroActual &r = entorno().registroActual;
    const QString columna = m_pedidos ? QStringLiteral("pedido") : QStringLiteral("cotizacion");
    (m_pedidos ? r.Pedido : r.Cotizacion) = LimpiarTexto(ValorColumna(*this, columna, 0));
    AbrirVentanaModal(m_pedidos ? QStringLiteral("FrmPedidosC") : QStringLiteral("FrmCotizacionesC"), this);
}

void ListaCotizaciones::CerrarLista()
{
    // Inside an MDI area the parent is the subwindow; closing only this widget would leave its
    // empty frame behind. Without such a parent the list closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// True tells the base that the key was used, even when the method called did nothing for lack of a
// row; other keys go to the base class.
bool ListaCotizaciones::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    switch (clave) {
    case Qt::Key_Insert:
        AbrirAltas();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AbrirCambios();
        return true;
    case Qt::Key_Escape:
        CerrarLista();
        return true;
    default:
        return VentanaLista::teclaLista(clave, modificadores);
    }
}
