/*
 * Builds the two shared grid menus, pops them up and turns the chosen action into a slot of the
 * caller's Dialogo. An item's number is its place in the definition, counted from 1 with
 * separators included; crearMenu stores it in the action's data, item() finds the action by it and
 * mostrar() derives the slot from it.
 */
#include "menuscontextuales.h"

#include "common/sesion/sesion.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <array>

namespace {

// The list only refers to an array that lives as long as the braced definition in the call, so
// crearMenu reads it at once and nothing may keep it.
struct DefinicionMenu
{
    const char *titulo;
    std::initializer_list<const char *> items; // UTF-8; "-" a separator
};

// Made on first use and kept for the whole run, like the hidden menus of the
// main window they stand for; every window shares them.
QMenu *crearMenu(const DefinicionMenu &d)
{
    auto *menu = new QMenu(QString::fromUtf8(d.titulo));
    int indice = 0;
    for (const char *titulo : d.items) {
        // Counted before the separator test, so "&Quitar" after the first "-" is 5 and not 4.
        ++indice;
        const QString texto = QString::fromUtf8(titulo);
        if (texto == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        menu->addAction(texto)->setData(indice);
    }
    return menu;
}

QMenu *menuContextual()
{
    // QPointer turns null if the menu is deleted, and the next call then builds a new one.
    static QPointer<QMenu> menu;
    if (!menu)
        menu = crearMenu(
            {"Menu Contextual", {"&Altas", "&Bajas", "&Cambios", "-", "&Quitar", "-", "&Buscar", "&Copiar"}});
    return menu;
}

QMenu *menuMovimientos()
{
    static QPointer<QMenu> menu;
    if (!menu)
        menu = crearMenu({"Menu Movimientos", {"&Copiar", "&Pegar", "-", "Insertar", "Eliminar", "-", "&Productos"}});
    return menu;
}

QAction *item(QMenu *menu, int indice)
{
    // actions() lists separators too, so position and number agree.
    const QList<QAction *> acciones = menu->actions();
    return indice >= 1 && indice <= acciones.size() ? acciones.at(indice - 1) : nullptr;
}

// The choice lands in `ranuras` (item i sets slot i - 1); a dismissed menu
// sets nothing.
void mostrar(QMenu *menu, std::array<bool, 9> &ranuras, const QPoint &posicion, const QList<int> &deshabilitar)
{
    // Holds just the items switched off here, so one that was already disabled stays so
    // afterwards.
    QList<QAction *> apagadas;
    for (int indice : deshabilitar) {
        QAction *accion = item(menu, indice);
        if (accion && !accion->isSeparator() && accion->isEnabled()) {
            accion->setEnabled(false);
            apagadas.append(accion);
        }
    }
    // exec() waits for the menu to close and returns null when it is dismissed.
    const QAction *elegida = menu->exec(posicion);
    for (QAction *accion : std::as_const(apagadas))
        accion->setEnabled(true);
    if (elegida) {
        // "&Buscar" carries 7 and sets slot 6. The range check keeps an action without a number,
        // read as 0, from writing outside the array.
        const int indice = elegida->data().toInt();
        if (indice >= 1 && indice <= int(ranuras.size()))
            ranuras[size_t(indice - 1)] = true;
    }
}

} // namespace

QMenu *MenuContextual()
{
    return menuContextual();
}

QAction *ItemMenuContextual(int indice)
{
    return item(menuContextual(), indice);
}

QMenu *MenuMovimientos()
{
    return menuMovimientos();
}

QAction *ItemMenuMovimientos(int indice)
{
    return item(menuMovimientos(), indice);
}

void MostrarMenuContextual(Dialogo &dialogo, const QPoint &posicionGlobal, const QList<int> &deshabilitar)
{
    mostrar(menuContextual(), dialogo.MenuContextual, posicionGlobal, deshabilitar);
}

void MostrarMenuMovimientos(Dialogo &dialogo, const QPoint &posicionGlobal, const QList<int> &deshabilitar)
{
    mostrar(menuMovimientos(), dialogo.MenuMovimientos, posicionGlobal, deshabilitar);
}
