#pragma once

#include "platform/report/filasreporte.h"

#include <QString>
#include <QVariant>

// The fixed text of a data field outside the lines: the value of the
// document's header row (the first row of `registros`) in the column named
// (matched without regard to case, the first of that name in the statement's
// order), as text, through the format handed in lower case:
// - "No Enlazado" when the row lacks the column or holds no value there;
// - an empty format: the value's plain text (TextoDeValor);
// - "tol": the amount in words of ValorNumerico of the value, in the row's
//   Moneda for invoices (7) and customer credit notes (12), an absent or
//   null Moneda giving the empty code (pesos, "M.N."), and in "MXN" for
//   every other kind;
// - any other text: the value through the pattern (dates as dates, numbers
//   as numbers; weeks from Sunday, the first holding 1 January).
QString TextoCampo(const FilasReporte &registros, const QString &columna, const QString &formato, int tipo);

// The amount in words of one line's value, in pesos, read with
// ValorNumerico as the header's are; a null value prints empty. The engine
// calls it on every value of a line's field whose format is "tol".
QVariant DataLetter(const QVariant &valor);

// Whether a stored format asks for the amount in words: "tol" in any case.
bool EsFormatoConLetra(const QString &formato);
