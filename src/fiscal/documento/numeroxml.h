#pragma once

#include <QString>

// The general number form: at most 15 significant digits, a point as decimal
// separator, no thousands separator, no trailing zeros, no point for a whole
// value and never an exponent (16, 1160.5, 0; 0.1 + 0.2 gives 0.3). Kept for
// figures that are not amounts of a document (the stored header texts).
QString NumeroXml(double valor);

// A figure the document states, rounded with Round to `decimales` and written
// as exact decimal text: the digits of that rounded decimal, a point as
// separator, no trailing zeros, no point for a whole value, never an
// exponent. 86489731.5709001 to 4 gives 86489731.5709. Every amount, unit
// value, quantity and rate of a fiscal document is written through it.
// Throws ErrorVeltrano for a value that is not finite or too large to carry
// its decimals.
QString TextoDecimal(double valor, int decimales);

// The value in whole units of 10^-decimales (Round to `decimales`, times
// 10^decimales), exact; the arithmetic of the document's amounts is done in
// them so that sums carry no binary noise. Throws as TextoDecimal.
qint64 UnidadesDecimales(double valor, int decimales);
// The exact decimal text of `unidades` units of 10^-decimales.
QString TextoUnidades(qint64 unidades, int decimales);
