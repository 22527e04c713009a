#pragma once

#include "platform/manejadores/manejadores.h"

#include <QString>
#include <QVariant>

#include <exception>

// The two services every grid needs from the routines layer, which the
// platform layer cannot include: the program's number and date formats and the
// common error handler (Manejadores::formatearRejilla, ::errorRejilla).

// The text of a cell's value in the column's format. Without the program's
// formatter, the built-in one, which knows no patterns: numbers with a point
// and up to 15 significant digits, dates dd/MM/yyyy (with the time when there
// is one), texts as they are.
QString FormatearValorRejilla(const QVariant &valor, const QString &formato);

// Hands a failure inside the grid's own handling to the program's handler;
// without one, shows the description in a critical message box.
void ManejarErrorRejilla(const std::exception &error);
