#pragma once

#include "common/sesion/sesion.h"

#include <QString>

// Fills the paths of `carpetas` from the data root and the company's RFC, and
// creates every folder of the data tree that is missing. Answers false after a
// failure, which has then been shown and logged; the paths filled before it
// stay.
bool CrearCarpetas(const QString &raiz, const QString &rfc, Carpetas &carpetas);
