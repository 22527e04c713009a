#pragma once

#include "lists/ayudas/ayuda.h"

#include <QString>

class BaseDatos;
class QWidget;

// The working-year picker of the document lists (F8): the years of the list's
// table (`lista`, the list window's caption, which names its table) in the
// lookup pop-up, newest first, the cursor on the year the status bar shows.
// A chosen year goes to panel 5 of the main window's status bar and the answer
// is true; closing the lookup without a choice answers false and leaves the
// panel as it was.
bool ElegirPeriodo(const QString &lista, Ayuda &ayuda, const BaseDatos &base, QWidget *padre = nullptr);
