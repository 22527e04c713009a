/*
 * Fills a list's Toolbar1 with actions, drop-down menus and fixed gaps in the order of the calls;
 * the list is the context of each connection, so none outlives it.
 */
#include "barralista.h"

#include "ventanalista.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

QAction *AgregarBotonLista(VentanaLista &lista, const QString &texto, const QString &ayuda,
                           std::function<void()> operacion)
{
    QAction *a = lista.Toolbar1->addAction(texto);
    a->setToolTip(ayuda);
    QObject::connect(a, &QAction::triggered, &lista, std::move(operacion));
    return a;
}

void MenuBotonLista(VentanaLista &lista, QAction *boton,
                    const QList<std::pair<QString, std::function<void()>>> &entradas)
{
    auto *m = new QMenu(&lista);
    for (const auto &[texto, operacion] : entradas) {
        // A separator's operation is not connected, so it may be empty, as agregarPdf passes it.
        if (texto == QLatin1String("-"))
            m->addSeparator();
        else
            QObject::connect(m->addAction(texto), &QAction::triggered, &lista, operacion);
    }
    boton->setMenu(m);
}

void HuecoBarraLista(VentanaLista &lista)
{
    auto *hueco = new QWidget(lista.Toolbar1);
    hueco->setFixedWidth(16);
    lista.Toolbar1->addWidget(hueco);
}
