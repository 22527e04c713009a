/*
 * Turns the user's rights string into enabled or disabled menu actions. One function maps a block
 * and an item to a single character of the string; the other walks the menus with it and then
 * makes the administrator and server adjustments on top. The toolbar's sale button comes last,
 * because it copies the state its menu item ends up with.
 */
#include "permisosmenu.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr int kLargoBloque = 50;
constexpr int kItemPuntoDeVenta = 24;

QAction *item(QMenu *menu, int indice)
{
    if (!menu)
        return nullptr;
    const QList<QAction *> acciones = menu->actions();
    return indice >= 1 && indice <= acciones.size() ? acciones.at(indice - 1) : nullptr;
}

} // namespace

bool ItemPermitido(const QString &permisosMenu, int bloque, int indice)
{
    if (bloque < 0 || bloque > 3 || indice < 1 || indice > kLargoBloque)
        return false;
    // Block 2, item 3 reads position 2 * 50 + 3 - 1 = 102; a string too short to reach it denies
    // the item.
    const qsizetype posicion = qsizetype(bloque) * kLargoBloque + indice - 1;
    return posicion < permisosMenu.size() && permisosMenu.at(posicion) == QLatin1Char('1');
}

void AplicarPermisosMenu(const QString &permisosMenu, bool administrador, bool servidor,
                         const ControlesPermisos &controles)
{
    for (int bloque = 0; bloque < 4; ++bloque) {
        QMenu *menu = controles.menus[bloque];
        if (!menu)
            continue;
        const QList<QAction *> acciones = menu->actions();
        for (int i = 1; i <= acciones.size(); ++i) {
            QAction *accion = acciones.at(i - 1);
            if (!accion->isSeparator())
                accion->setEnabled(ItemPermitido(permisosMenu, bloque, i));
        }
    }
    if (administrador) {
        for (QAction *accion : controles.soloAdministrador)
            accion->setVisible(true);
    }
    // Has to follow the loop, which would otherwise enable both items again from the string.
    if (servidor) {
        for (int i : {1, 2}) {
            if (QAction *accion = item(controles.menus[3], i))
                accion->setEnabled(false);
        }
    }
    if (controles.puntoDeVenta) {
        const QAction *puntoDeVenta = item(controles.menus[0], kItemPuntoDeVenta);
        controles.puntoDeVenta->setEnabled(puntoDeVenta && puntoDeVenta->isEnabled());
    }
}
