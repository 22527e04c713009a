#pragma once

#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QObject;
class QPushButton;
class QString;
class QWidget;

// The buttons at the foot of the edit and settings windows.

// A foot button with its caption, named after it without the '&' ("&Guardar"
// is "Guardar"). It never presses itself on Enter: Enter moves between the
// boxes of these windows.
QPushButton *BotonPie(const QString &texto, QWidget *padre);

// The foot row: a stretch, then the buttons on the right, in their order;
// `filtro`, when given, hears their keys.
QHBoxLayout *FilaBotones(std::initializer_list<QPushButton *> botones, QObject *filtro = nullptr);

// Esc on any of `botones` sends the focus back to `destino()` (the window's
// first box, its tabs), or nowhere when it answers null, and goes no further.
void EscapeDeBotones(std::initializer_list<QPushButton *> botones, const std::function<QWidget *()> &destino);
