/*
 * Sets up the banks list's toolbar and keys on top of the list-window base. Cancelling, deleting
 * and closing can each be reached from the toolbar and from the keyboard, and both ways end in the
 * same calls. Keys not handled here go on to the base.
 */
#include "frmbancos.h"

#include "lists/bajas/mdiiniciobajas.h"
#include "platform/grid/rejilla.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

FrmBancos::FrmBancos(QWidget *padre)
    : VentanaLista(QStringLiteral("Bancos"), false, padre)
{
    setObjectName(QStringLiteral("FrmBancos"));
    // Every stored definition's rights and passwords count on these positions.
    Toolbar1->addAction(QStringLiteral("Altas"))->setToolTip(QStringLiteral("Insert"));
    QAction *bajas = Toolbar1->addAction(QStringLiteral("Bajas"));
    bajas->setToolTip(QStringLiteral("Supr"));
    Toolbar1->addAction(QStringLiteral("Cambios"))->setToolTip(QStringLiteral("Enter"));
    Toolbar1->addSeparator();
    QAction *copiar = Toolbar1->addAction(QStringLiteral("Copiar"));
    copiar->setToolTip(QStringLiteral("Ctrl-C"));
    Toolbar1->addAction(QStringLiteral("Ver"))->setToolTip(QStringLiteral("Ctrl-1"));
    Toolbar1->addSeparator();
    QAction *cerrar = Toolbar1->addAction(QStringLiteral("Cerrar"));
    cerrar->setToolTip(QStringLiteral("Esc"));
    Toolbar1->addSeparator();
    connect(copiar, &QAction::triggered, this, [this] {
        // Needs at least one row below the fixed ones. The 5 is the button's position: Altas 1,
        // Bajas 2, Cambios 3, the separator 4, Copiar 5.
        if (Fg1->filas() > Fg1->filasFijas() && VerificarSeguridad(*this, 5))
            Fg1->copiarSeleccion();
    });
    connect(cerrar, &QAction::triggered, this, &FrmBancos::cerrarLista);
    connect(bajas, &QAction::triggered, this, [this] { BajaDesdeLista(*this); });
    // The delete hangs from the cancel's button, sharing its number.
    auto *menuBajas = new QMenu(this);
    connect(menuBajas->addAction(QStringLiteral("Borrar")), &QAction::triggered, this,
            [this] { BorradoDesdeLista(*this); });
    bajas->setMenu(menuBajas);
}

void FrmBancos::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        cerrarLista();
        return;
    }
    // Delete alone cancels the bank; with Ctrl it deletes it, like the Borrar entry of the menu.
    if (evento->key() == Qt::Key_Delete) {
        if (evento->modifiers() & Qt::ControlModifier)
            BorradoDesdeLista(*this);
        else
            BajaDesdeLista(*this);
        return;
    }
    VentanaLista::keyPressEvent(evento);
}

void FrmBancos::cerrarLista()
{
    // Inside an MDI area the parent is the subwindow framing the list, so that is what gets
    // closed; otherwise the list closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}
