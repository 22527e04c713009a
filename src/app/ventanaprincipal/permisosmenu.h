#pragma once

#include <QList>
#include <QString>

#include <array>

class QAction;
class QMenu;

// The menu rights of the logged user (PermisosMenu, the `Permisos` column of
// `usuarios`, read by the session load): "1" and "0" characters in four blocks
// of 50, one per menu array of the main window (mnuReg, mnuCat, mnuRte,
// mnuUtil); character i of a block governs item i of its array, separators
// included. Only "1" enables; any other character, or a missing one, disables.

// Whether item `indice` (from 1) of the menu array `bloque` (0 mnuReg, 1 mnuCat,
// 2 mnuRte, 3 mnuUtil) is enabled by the rights string.
bool ItemPermitido(const QString &permisosMenu, int bloque, int indice);

// What the rights act on in the main window.
struct ControlesPermisos
{
    std::array<QMenu *, 4> menus{};     // mnuReg, mnuCat, mnuRte, mnuUtil
    QAction *puntoDeVenta = nullptr;    // toolbar button 1
    QList<QAction *> soloAdministrador; // toolbar buttons 5 to 7
};

// Applies the rights to the main window, as every session load does:
// each non-separator item of the four arrays is enabled or disabled by its
// character; an administrator gets toolbar buttons 5 to 7 (nothing hides them
// again); on the server kind "&Guardar" and "&Compactar" (mnuUtil 1 and 2),
// which work on the database file only, stay disabled whatever the string
// says; toolbar button 1 follows "Punto de &Venta" (mnuReg 24). The
// administrator flag does not widen the menu rights.
void AplicarPermisosMenu(const QString &permisosMenu, bool administrador, bool servidor,
                         const ControlesPermisos &controles);
