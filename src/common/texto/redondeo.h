#pragma once

#include <QString>

class BaseDatos;

// The program's one rounding routine for amounts, quantities and every figure
// shown: x times 10 to the power d in double precision, rounded to the
// nearest integer with an exact half going to the even integer, divided back.
// 12.125 to 2 gives 12.12, 12.375 gives 12.38, 1.03125 to 4 gives 1.0312.
double Round(double x, int d);

// The same rounding inside a statement, as text for the connection's kind:
// the registered function redondear(expr, d) on the file kind (every
// connection registers it when it opens), and on the server kind round() of a
// double precision value, which also sends a half to the even integer. expr
// is statement text written by the program (a column, an expression, a "?"
// mark), never a value typed by a user.
QString SqlRedondeo(const BaseDatos &base, const QString &expr, int d);
