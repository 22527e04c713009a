#pragma once

#include "platform/error.h"

#include <QSqlError>

// The error of a failed database call in Spanish. The engines' common failures
// (not a company database, locked or busy, a unique key taken, connection
// refused, authentication failed, disk full, read only, a right refused, a
// value or the memory or time past a limit) get a description the user can
// act on, the last ones with the engine's own words after it as a detail; any
// other keeps the engine's own text. The engine's text and
// code always travel in textoMotor() for the log, and the number is the engine's.
// `archivo`, when given, is the database file the failure is about.
ErrorVeltrano ErrorDeBaseDatos(const QSqlError &error, const QString &archivo = QString());
// The same for a statement the database refused: the error also carries the
// statement's text (sentencia()), for the log.
ErrorVeltrano ErrorDeSentencia(const QSqlError &error, const QString &sentencia);
// The failure of a unit of work whose connection to the server was lost
// while it was open: nothing of it was saved. It keeps the number, engine
// text and statement of `causa`, the failure that found the loss.
ErrorVeltrano ErrorUnidadCortada(const ErrorVeltrano &causa);
