#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>

#include "platform/manejadores/manejadores.h"

// The main window's menus and the windows they open, as two tables: the menu
// arrays (every item at its index, separators included, since the rights
// address items by index) and the windows by their design name. Wiring a
// window is one line of the windows table.

// A window of the menus: how the main window opens it, and its factory as its
// subsystem registered it (Manejadores::ventanas).
struct VentanaMenu
{
    QString nombre; // "FrmCompras", "MDIInicioManto2", ...
    Apertura apertura = Apertura::SinBloquear;
    FabricaVentana crear; // empty while the window is not built yet
};

// One item of a menu array.
struct ItemMenu
{
    int indice = 0; // from 1
    QString titulo; // "-" for a separator
    QKeySequence atajo;
    QString ventana; // the window it opens (windows table), if any
    QString submenu; // the menu array it opens, if any
    bool separador() const { return titulo == QLatin1String("-"); }
};

// One menu array: "mnuReg", "mnuCat", "mnuRte", "mnuRte1" ... "mnuRte22",
// "mnuUtil", "mnuUtil4", "mnuVtna".
struct MenuPrincipal
{
    QString nombre;
    QString titulo;
    QList<ItemMenu> items; // items[i - 1] is item i
    const ItemMenu *item(int indice) const;
};

// The menu arrays of the menu bar, in its order, with their submenus after
// them; "mnuVtna" carries only its three fixed items.
const QList<MenuPrincipal> &MenusPrincipales();
const MenuPrincipal *BuscarMenu(const QString &nombre);

// The caption of the menu-bar item that shows the splash window ("mnuPresenta").
inline constexpr QStringView kTituloPresentacion{u"&?"};

// The windows table entry of a design name; none for an unknown name.
std::optional<VentanaMenu> BuscarVentanaMenu(const QString &nombre);
// Replaces the way a window is made (tests put stand-ins in) in the registry;
// answers the previous factory. An unknown name is added to the table, opening
// as `apertura` says; a known one keeps its way of opening.
FabricaVentana SustituirVentanaMenu(const QString &nombre, FabricaVentana crear,
                                    Apertura apertura = Apertura::SinBloquear);

// The sale screen that "Punto de &Venta" opens for a PantallaPorDefaultEnTpv
// value: 1 "FrmTpv1", 3 "FrmTpv3", any other "FrmTpv2".
QString PantallaTpv(int pantallaPorDefault);
