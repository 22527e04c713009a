#pragma once

#include <QString>

class QVariant;

class ErrorVeltrano;
enum class TipoBase;

// Table and column names that the calling code places in statement text. Only a
// plain name passes (letters, digits, blanks, "_" and "$"), so a slip in a caller
// can never turn a name into statement text.
bool EsNombrePlano(const QString &nombre);
// The name between brackets, ready for statement text; throws ErrorVeltrano when
// it is not a plain name.
QString NombreSql(const QString &nombre);

// The statement as the database kind runs it. Bracketed names ([facturas
// detalles]) become the server's quoted lower-case names; a "]" inside a name is
// written doubled ("[a]]b]"), and never ends the name. Literals, quoted names and
// comments are copied whole. A call runs one statement only: text after a ";"
// (other than blanks) throws ErrorVeltrano on either kind.
// Each text is translated once per kind and kept for the process (connections
// on every thread share what is kept), within the bounds below.
QString TraducirSentencia(const QString &sql, TipoBase tipo);
// The bounds of what TraducirSentencia keeps: the number of texts (of both
// kinds) and their characters, the translations counted in. Past either, all
// that is kept is dropped.
inline constexpr int kSentenciasTraducidas = 4096;
inline constexpr qsizetype kCaracteresTraducidos = qsizetype(1) << 22;
// How many texts TraducirSentencia keeps now.
int SentenciasTraducidasGuardadas();
// The refusal of a text that holds a second statement.
ErrorVeltrano ErrorVariasSentencias(const QString &sql);
// The server kind's statement (as TraducirSentencia gives it) with its "?" marks
// as the server's numbered parameters ($1, $2, ...) for a call that sends the
// values apart. A "?" inside a literal, a quoted name or a comment stays as it is.
QString MarcasNumeradas(const QString &sql);

// The statement without its final "order by" (outside parentheses, literals,
// quoted and bracketed names and comments), for counting its rows. Kept whole
// when the order binds a value, when a "limit", "offset", "top" or "fetch"
// picks rows by it, or when there is none.
QString SentenciaSinOrdenFinal(const QString &sql);
// Whether the statement's final "order by" (found as above) sorts by an
// aggregate (a call of sum, count, avg, min or max in it): its first row then
// waits for every row read and grouped, however it is read.
bool OrdenPorAgregado(const QString &sql);

// Whether a value bound to a statement goes as Null, as the SQL drivers judge
// it: a null value, a null text or byte string, an invalid date or time.
bool ValorNuloSql(const QVariant &valor);
