#pragma once

#include <QDate>
#include <QString>

#include <optional>

enum class TipoBase;

// The column filter's grammar: the text a user types for one column of a list
// becomes an SQL condition on that column, and the conditions of all the
// list's columns become the statement the list runs. The conditions are kept
// as SQL text in the user's row of `tablas` (item 8 of each line of the column
// text, and `Busqueda`) and run later by the list's load, so a value enters a
// condition only as a string literal with its quotes doubled, or as a number
// or a date the builder wrote itself: no typed text can change the structure
// of a statement.
//
// A column is referred to as t.[field]: the list's query is wrapped as a
// derived table named t. The typed text is split at commas into at most nine
// values (the text after the ninth comma is ignored; empty pieces are
// skipped); a value gives a condition or is dropped, and the conditions of one
// column are joined by "or". The text "*" asks for the removal of every
// filter of the list; a text of exactly one blank filters the empty values.

// The ADO type families the filter reads; any other type has no grammar.
enum class FamiliaFiltro { Ninguna, Numeros, Fechas, Textos };
FamiliaFiltro FamiliaDeTipo(int tipoAdo);

// What a builder answers.
struct ResultadoFiltro
{
    // The text was "*", or a condition was made.
    bool Aplicado = false;
    // The condition made; empty for "*" and when none resulted.
    QString Condicion;
    // The values read, joined by ",", for the next search prompt; nothing
    // when the text was empty, "*" or one blank.
    std::optional<QString> TextoBuscado;
};

// Text columns: a value is contained in the column (like "%value%"), or
// equal to it when `igual`; one blank: null or empty. A value keeps its inner
// blanks; "%" and "_" act as wildcards. "|" and control characters are
// dropped from a value: they would break the stored column text.
ResultadoFiltro CondicionTexto(const QString &texto, const QString &nombre, bool igual);

// Number columns: "n" equal to n (also "-n", a negative number); "a-" from a
// on; "a-b" from a to b; one blank: null. Only digits, "-" and "." are read.
ResultadoFiltro CondicionNumero(const QString &texto, const QString &nombre);

// Date columns, with `hoy` the day whose year stands for the current one (Y):
//   m            month m of Y           m-        from the first of month m of Y on
//   m1-m2        months m1 to m2 of Y   m/yy      month m of 20yy (first two digits of Y)
//   yyyy         the year               yyyy-     that year and later
//   m/yyyy       month m of yyyy        y1-y2     years y1 to y2 (four digits each)
//   m1/y1-m2/y2  first of m1/y1 to the last day of m2/y2
//   d/m/y        that day (day first; yyyy/m/d also reads)
// A month outside 1 to 12 carries into the next or previous years in a range
// and matches no row in "month m of a year". Years of one or two digits in a
// range or a day are read with a fixed pivot, 0 to 29 as 2000 to 2029 and 30
// to 99 as 1930 to 1999, never with the machine's settings. A day that cannot
// be read ("No coinciden los tipos", 13) or a date out of the years 100 to
// 9999 ("Llamada a procedimiento o argumento no válido", 5) throws
// ErrorVeltrano: no condition results from that text.
//
// Dates are written for each kind: on the file kind in the text form the
// database keeps them in ('yyyy-mm-dd 00:00:00'), on the server kind as ISO
// literals.
ResultadoFiltro CondicionFecha(const QString &texto, const QString &nombre, TipoBase tipo, const QDate &hoy);

// The builder of the family of `tipoAdo`; a type without a family answers
// nothing applied.
ResultadoFiltro CondicionPorTipo(int tipoAdo, const QString &texto, const QString &nombre, bool igual, TipoBase tipo,
                                 const QDate &hoy);

// A list's filter rebuilt after a new condition: the column text with item 8
// of its lines rewritten, and the statement the list runs.
struct FiltroReconstruido
{
    QString Cadena;
    QString Busqueda;
};

// The column text's lines (eight items separated by "|", each line ended by
// character 13; an incomplete last line is dropped), with item 8 rewritten:
// emptied on every line when `texto` is "*"; otherwise `condicion` on the
// line whose first item is `nombre` (letter case counts), and every other
// line emptied when `reemplazar`, kept when not. The statement is
// "select * from (" + sentencia + ") as t where " and the lines' conditions,
// each in parentheses, joined by " and " in the lines' order; `sentencia`
// itself when no line keeps a condition.
FiltroReconstruido ReconstruirFiltro(const QString &cadena, const QString &sentencia, const QString &texto,
                                     const QString &nombre, bool reemplazar, const QString &condicion);
