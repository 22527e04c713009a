#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QAction;
class VentanaLista;

// The toolbar of a document list, as its constructor builds it button by
// button (gaps and separators count in the rights and password numbering).

// A button with its hint, running `operacion` when pressed.
QAction *AgregarBotonLista(VentanaLista &lista, const QString &texto, const QString &ayuda,
                           std::function<void()> operacion);
// The drop-down of `boton`: its items in order, "-" a separator line.
void MenuBotonLista(VentanaLista &lista, QAction *boton,
                    const QList<std::pair<QString, std::function<void()>>> &entradas);
// A blank gap of the toolbar's width for one position.
void HuecoBarraLista(VentanaLista &lista);
