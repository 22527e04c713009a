/*
 * Builds the toolbar of the credit-note list and links buttons, double click and keys to the same
 * few actions. Adding and editing therefore pass the same check on the button's number however
 * they are started. The key of the note to edit goes to its window through the shared session
 * record, not as an argument.
 */
#include "listanotascliente.h"

#include "common/sesion/entorno.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "platform/grid/rejilla.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QToolBar>

ListaNotasCliente::ListaNotasCliente(QWidget *padre)
    : VentanaLista(QStringLiteral("Notas Cliente"), true, padre)
{
    setObjectName(QStringLiteral("FrmNotasCliente"));
    Requerido1 = QStringLiteral("nota");
    Requerido2 = QStringLiteral("periodo");
    // The key named in `ayuda` is only tooltip text; teclaLista does the key handling, so a
    // changed key must be changed in both places.
    const auto agregar = [this](const QString &texto, const QString &ayuda, auto operacion) {
        QAction *a = Toolbar1->addAction(texto);
        a->setToolTip(ayuda);
        connect(a, &QAction::triggered, this, operacion);
    };
    // Buttons 1 to 3 are the ones the rights and passwords number.
    agregar(QStringLiteral("Altas"), QStringLiteral("Insert"), [this] { AbrirAltas(); });
    agregar(QStringLiteral("Bajas"), QStringLiteral("Supr"), [this] { BajaDesdeLista(*this); });
    agregar(QStringLiteral("Cambios"), QStringLiteral("Enter"), [this] { AbrirCambios(); });
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Cerrar"), QStringLiteral("Esc"), [this] { CerrarLista(); });
    connect(Fg1, &Rejilla::dobleClic, this, &ListaNotasCliente::AbrirCambios);
}

void ListaNotasCliente::AbrirAltas()
{
    if (!habilitado(1))
        return;
    AbrirVentanaModal(QStringLiteral("FrmNotasClienteA"), this);
}

void ListaNotasCliente::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    // Set before the window opens, since the call below passes just a form name and a parent.
    entorno().registroActual.Nota = ValorColumna(*this, QStringLiteral("nota"), 0).toString();
    AbrirVentanaModal(QStringLiteral("FrmNotasClienteC"), this);
}

void ListaNotasCliente::CerrarLista()
{
    // Inside an MDI area the parent is the frame around the list, so the frame is closed;
    // otherwise the list closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

bool ListaNotasCliente::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    switch (clave) {
    case Qt::Key_Insert:
        AbrirAltas();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AbrirCambios();
        return true;
    case Qt::Key_Delete:
        BajaDesdeLista(*this);
        return true;
    case Qt::Key_Escape:
        CerrarLista();
        return true;
    default:
        return VentanaLista::teclaLista(clave, modificadores);
    }
}
