#include "menuscontextuales.h"

#include "common/sesion/entorno.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <array>

namespace {

using Ranuras = std::array<bool, 9> Dialogo::*;

struct DefinicionMenu
{
    const char *titulo;
    std::initializer_list<const char *> items; // UTF-8; "-" a separator
    Ranuras ranuras;
};

// Made on first use and kept for the whole run, like the hidden menus of the
// main window they stand for; every window shares them.
QMenu *crearMenu(const DefinicionMenu &d)
{
    auto *menu = new QMenu(QString::fromUtf8(d.titulo));
    int indice = 0;
    for (const char *titulo : d.items) {
        ++indice;
        const QString texto = QString::fromUtf8(titulo);
        if (texto == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction *accion = menu->addAction(texto);
        const Ranuras ranuras = d.ranuras;
        // The slots are read from the session at the moment of the choice:
        // tests and reloads replace the whole session record.
        QObject::connect(accion, &QAction::triggered, menu,
                         [ranuras, indice] { (entorno().dialogo.*ranuras)[indice - 1] = true; });
    }
    return menu;
}

QMenu *menuContextual()
{
    static QPointer<QMenu> menu;
    if (!menu)
        menu = crearMenu({"Menu Contextual",
                          {"&Altas", "&Bajas", "&Cambios", "-", "&Quitar", "-", "&Buscar", "&Copiar"},
                          &Dialogo::MenuContextual});
    return menu;
}

QMenu *menuMovimientos()
{
    static QPointer<QMenu> menu;
    if (!menu)
        menu = crearMenu({"Menu Movimientos",
                          {"&Copiar", "&Pegar", "-", "Insertar", "Eliminar", "-", "&Productos"},
                          &Dialogo::MenuMovimientos});
    return menu;
}

QAction *item(QMenu *menu, int indice)
{
    const QList<QAction *> acciones = menu->actions();
    return indice >= 1 && indice <= acciones.size() ? acciones.at(indice - 1) : nullptr;
}

void mostrar(QMenu *menu, const QPoint &posicion, const QList<int> &deshabilitar)
{
    QList<QAction *> apagadas;
    for (int indice : deshabilitar) {
        QAction *accion = item(menu, indice);
        if (accion && !accion->isSeparator() && accion->isEnabled()) {
            accion->setEnabled(false);
            apagadas.append(accion);
        }
    }
    menu->exec(posicion);
    for (QAction *accion : std::as_const(apagadas))
        accion->setEnabled(true);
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

void MostrarMenuContextual(const QPoint &posicionGlobal, const QList<int> &deshabilitar)
{
    mostrar(menuContextual(), posicionGlobal, deshabilitar);
}

void MostrarMenuMovimientos(const QPoint &posicionGlobal, const QList<int> &deshabilitar)
{
    mostrar(menuMovimientos(), posicionGlobal, deshabilitar);
}
