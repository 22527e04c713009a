#pragma once

#include "lists/ayudas/ayuda.h"

#include <QString>

class BaseDatos;
class QLabel;
class QLineEdit;

// F1 in an input box: the lookup of the catalog its tag names ("1,clientes",
// "productos", "0,series"...), opened on the box's current value. A box whose
// tag marks it as numeric first becomes the plain number it holds ("12abc"
// becomes "12", an empty box "0"). When the user chooses a row the box takes
// the chosen key and the focus moves on as a typed Tab moves it, so the box's
// leave handling looks the key up. For a series box ("SERIES") the window's
// series label `etiqueta` takes the chosen series and the box the next folio of
// that series in the window's document table `tabla`. A tag of any other kind
// only normalises the box; an empty tag does nothing. Failures are shown
// (MostrarError) and leave the box as it was at that moment.
void MostrarAyuda(QLineEdit *caja, QLabel *etiqueta, const QString &tabla, Ayuda &ayuda, const BaseDatos &base,
                  const EntornoAyuda &contexto);
