#pragma once

#include "lists/cajastexto/cajastexto.h"

class QLineEdit;

// The input boxes of the point of sale's windows: its settings and the sale.

// What the session lends their boxes: its focus colour, its database and its
// ClienteActual (a customer box's leave step fills it); with `conAyuda`, F1
// opens the lookup the box's tag names.
EnlaceCajas EnlaceCajasConfiguracion(bool conAyuda);
// The same for the sale and its payment dialogs: a customer a box finds
// becomes the sale's (VentaTpv).
EnlaceCajas EnlaceCajasVenta(bool conAyuda);

// A double click on a catalog box: its lookup, as F1 opens it.
void AyudaDeCajaConfiguracion(QLineEdit *caja);
