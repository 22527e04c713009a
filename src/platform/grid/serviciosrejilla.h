#pragma once

#include <QString>
#include <QVariant>

#include <exception>
#include <functional>

// Two services of the routines layer that every grid needs and that the
// platform layer cannot include: the program's number and date formats, and
// the common error handler. That layer installs both once at start (see
// InstalarServiciosRejilla); until then the grid uses plain built-in forms.

// How the grid turns a cell's value into the text it shows. The function
// receives the cell's value (a text for a typed cell, the typed value of the
// database for a bound one) and the column's format; an empty format asks for
// the value's plain text, which is also the text of a bound cell.
using FormateadorRejilla = std::function<QString(const QVariant &valor, const QString &formato)>;

// Installs the formatter of every grid; an empty function goes back to the
// built-in one, which knows no patterns: numbers with a point and up to 15
// significant digits, dates dd/MM/yyyy (with the time when there is one),
// texts as they are.
void FijarFormateadorRejilla(FormateadorRejilla formateador);
QString FormatearValorRejilla(const QVariant &valor, const QString &formato);

// Where a failure goes that happens inside the grid's own handling, where no
// caller can catch it (a bound grid reading more rows as the user scrolls).
// The built-in one shows the description in a critical message box.
using ManejadorErrorRejilla = std::function<void(const std::exception &error)>;
void FijarManejadorErrorRejilla(ManejadorErrorRejilla manejador);
void ManejarErrorRejilla(const std::exception &error);
