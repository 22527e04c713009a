#pragma once

#include "aplicarformato.h"

// The routines of the kinds after the labels, one file each: data fields
// (controlesdato.cpp), images and shapes (controlesimagen.cpp,
// controlesshape.cpp), lines and functions (controleslinea.cpp,
// controlesfuncion.cpp).
void AplicarDato(const ObjetoAplicado &objeto);
void AplicarImagen(const ObjetoAplicado &objeto);
void AplicarShape(const ObjetoAplicado &objeto);
void AplicarLinea(const ObjetoAplicado &objeto);
void AplicarFuncion(const ObjetoAplicado &objeto);

// A shape's or a line's outline: the stored border colour, or none for the
// border style 0 (transparent), which the engine draws in the control's
// colour.
void FijarContorno(ControlReporte &control);
