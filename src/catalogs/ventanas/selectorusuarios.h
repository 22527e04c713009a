#pragma once

#include <QStringList>

class QCheckBox;
class QColor;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QToolButton;

// The user chooser at the top of the rights window and the terminal settings
// window: the box of the user whose values are shown, the button that opens
// the list of the other users a save also reaches (hidden until then), and
// "Todos" for that list. Each window makes the controls (their order is its
// focus order); these routines set them up alike.

// Names and sets up the box (`anchoUsuario` wide at least), the button and
// the list (`altoLista` high at most), and returns the row of the caption, the
// box, the button and "Todos", pushed to the left.
QHBoxLayout *FilaUsuarios(QLabel *etiqueta, QComboBox *usuario, QToolButton *usuarios, QCheckBox *todos,
                          QListWidget *lista, int anchoUsuario, int altoLista);

// The users into the box, none of them current yet (a current user is shown,
// and the window chooses which), and into the list, whose background takes
// `colorLista`.
void LlenarUsuarios(QComboBox *usuario, QListWidget *lista, const QStringList &nombres, const QColor &colorLista);
