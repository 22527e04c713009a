/*
 * Builds the SQL of a column filter in two stages. CondicionPorTipo picks a builder by column
 * type, and the three builders share construir, which handles the special texts, splits the rest
 * into values and asks a callback for the condition of one value. ReconstruirFiltro then places
 * the finished condition in the list's column text and composes the whole statement. The stages
 * agree on the alias t, which columnaFiltro writes and ReconstruirFiltro declares. Nothing here
 * touches a database or keeps state between calls; an unreadable date leaves by exception.
 */
#include "expresionesfiltro.h"

#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"

#include <QLocale>
#include <QStringList>

#include <functional>

namespace {

const QString kTodos = QStringLiteral("*");
const QString kNulos = QStringLiteral(" ");
// The scan of a typed text stops at this comma.
constexpr int kMaximoValores = 9;

// The column as the filtered statement names it: t, a point and the field
// name in brackets (a "]" inside written twice).
QString columnaFiltro(const QString &nombre)
{
    return QStringLiteral("t.[") + QString(nombre).replace(QLatin1Char(']'), QLatin1String("]]")) + QLatin1Char(']');
}

// Doubling the quotes keeps the value inside its literal: L'Or becomes 'L''Or'.
QString literalTexto(const QString &valor)
{
    return QLatin1Char('\'') + QString(valor).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// A number as a plain decimal numeral with a point, never an exponent.
QString numeroSql(double valor)
{
    return QString::number(valor, 'f', QLocale::FloatingPointShortest);
}

qint64 entero(const QString &texto)
{
    return qint64(ValorNumerico(texto));
}

// The values of a typed text: pieces between commas, each of the characters
// the family accepts, empty pieces skipped, at most up to the ninth comma.
QStringList leerValores(const QString &texto, const std::function<bool(QChar)> &acepta)
{
    QStringList valores;
    QString actual;
    int comas = 0;
    bool cortado = false;
    for (const QChar c : texto) {
        // The comma is tested before the family's filter, so no value can contain one: "1,5" on a
        // number column gives the two values 1 and 5, not a decimal.
        if (c == QLatin1Char(',')) {
            if (!actual.isEmpty())
                valores << actual;
            actual.clear();
            // Commas are counted, not values, so empty pieces use up the limit too. The piece
            // before the ninth comma has already been stored.
            if (++comas == kMaximoValores) {
                cortado = true;
                break;
            }
            continue;
        }
        // A refused character is dropped without ending the piece, so "12 500" on a number column
        // reads as 12500.
        if (acepta(c))
            actual += c;
    }
    if (!cortado && !actual.isEmpty())
        valores << actual;
    return valores;
}

// The common frame of the three builders: empty text, "*", one blank, then
// one condition per value joined by "or".
ResultadoFiltro construir(const QString &texto, const QString &condicionNulos, const std::function<bool(QChar)> &acepta,
                          const std::function<QString(const QString &valor)> &condicionValor)
{
    ResultadoFiltro r;
    if (texto.isEmpty())
        return r;
    if (texto == kTodos) {
        r.Aplicado = true;
        return r;
    }
    // The exact comparison matters: two blanks are not this case and go on to be read as an
    // ordinary value.
    if (texto == kNulos) {
        r.Aplicado = true;
        r.Condicion = condicionNulos;
        return r;
    }
    const QStringList valores = leerValores(texto, acepta);
    // Set even when no value was read or no condition results, so the caller can tell a typed text
    // from the three special ones, which leave it unset.
    r.TextoBuscado = valores.join(QLatin1Char(','));
    QStringList condiciones;
    for (const QString &v : valores) {
        const QString c = condicionValor(v);
        // A value without a condition is skipped and the others still count. If none gives one,
        // Aplicado stays false.
        if (!c.isEmpty())
            condiciones << c;
    }
    if (!condiciones.isEmpty()) {
        r.Aplicado = true;
        r.Condicion = condiciones.join(QStringLiteral(" or "));
    }
    return r;
}

// ---- dates

const int kPrimerAnio = 100;
const int kUltimoAnio = 9999;

[[noreturn]] void fechaIlegible(const QString &valor)
{
    throw ErrorVeltrano(QStringLiteral("No coinciden los tipos: ") + valor, 13);
}

[[noreturn]] void fechaFueraDeRango(const QString &valor)
{
    throw ErrorVeltrano(QStringLiteral("Llamada a procedimiento o argumento no válido: ") + valor, 5);
}

// A year of one or two digits, by the fixed pivot.
qint64 anioCompleto(qint64 anio)
{
    if (anio >= 0 && anio <= 29)
        return 2000 + anio;
    if (anio >= 30 && anio <= 99)
        return 1900 + anio;
    return anio;
}

// The first day of month `mes` of `anio`, months outside 1 to 12 carried
// into the neighbouring years.
QDate primerDia(qint64 anio, qint64 mes, const QString &valor)
{
    anio = anioCompleto(anio);
    // Counting months from year 0 makes the carry plain division. Month 14 of 2024 is 2024 * 12 +
    // 13 = 24301, which gives year 2025 and remainder 1, so February 2025; month 0 of 2024 gives
    // December 2023.
    const qint64 meses = anio * 12 + (mes - 1);
    // Checked while still 64 bits wide, so the narrowing to int below cannot overflow and the
    // remainder cannot be negative. The limits are January of year 100 and December of 9999.
    if (meses < qint64(kPrimerAnio) * 12 || meses > qint64(kUltimoAnio) * 12 + 11)
        fechaFueraDeRango(valor);
    return QDate(int(meses / 12), int(meses % 12) + 1, 1);
}

QDate ultimoDia(qint64 anio, qint64 mes, const QString &valor)
{
    anio = anioCompleto(anio);
    const qint64 meses = anio * 12 + (mes - 1);
    if (meses < qint64(kPrimerAnio) * 12 || meses > qint64(kUltimoAnio) * 12 + 11)
        fechaFueraDeRango(valor);
    const QDate primero(int(meses / 12), int(meses % 12) + 1, 1);
    // Stepping to the next month and back one day gives the right length for every month, leap
    // Februaries included.
    return primero.addMonths(1).addDays(-1);
}

// A whole day: day, month and year, or year, month and day when the first
// part has four digits.
QDate diaCompleto(const QString &valor)
{
    const QStringList partes = valor.split(QLatin1Char('/'));
    if (partes.size() != 3)
        fechaIlegible(valor);
    for (const QString &p : partes) {
        // Nine digits at most keep each part within an int, which the casts below rely on.
        if (p.isEmpty() || p.size() > 9)
            fechaIlegible(valor);
        for (const QChar c : p)
            if (!c.isDigit())
                fechaIlegible(valor);
    }
    // "2024/3/5" and "5/3/2024" both give 5 March 2024; the month is the middle part either way.
    const bool anioPrimero = partes.at(0).size() == 4;
    const qint64 dia = partes.at(anioPrimero ? 2 : 0).toLongLong();
    const qint64 mes = partes.at(1).toLongLong();
    const qint64 anio = anioCompleto(partes.at(anioPrimero ? 0 : 2).toLongLong());
    if (anio < kPrimerAnio || anio > kUltimoAnio)
        fechaIlegible(valor);
    const QDate fecha{int(anio), int(mes), int(dia)};
    // Catches days that the calendar lacks, such as 31/2/2024. Unlike the month ranges, a whole
    // day carries nothing over.
    if (!fecha.isValid())
        fechaIlegible(valor);
    return fecha;
}

// The pieces of a date condition in the form of each kind: the file kind keeps
// dates as text 'yyyy-mm-dd hh:mm:ss' and reads their parts with strftime.
struct FormasFecha
{
    // True for the server kind, false for the file kind. CondicionFecha fills this struct by
    // position, so the order of the two fields matters.
    bool servidor;
    QString c;

    QString mes() const
    {
        return servidor ? QString(QStringLiteral("extract(month from ") + c + QLatin1Char(')'))
                        : QString(QStringLiteral("cast(strftime('%m', ") + c + QStringLiteral(") as integer)"));
    }
    QString anio() const
    {
        return servidor ? QString(QStringLiteral("extract(year from ") + c + QLatin1Char(')'))
                        : QString(QStringLiteral("cast(strftime('%Y', ") + c + QStringLiteral(") as integer)"));
    }
    QString fecha(const QDate &d) const
    {
        return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd"))
               + (servidor ? QString() : QStringLiteral(" 00:00:00")) + QLatin1Char('\'');
    }

    // Needs no parentheses of its own: "and" binds tighter than the "or" that joins the values,
    // and ReconstruirFiltro wraps the whole condition.
    QString delMes(qint64 m, qint64 y) const
    {
        return mes() + QStringLiteral(" = ") + QString::number(m) + QStringLiteral(" and ") + anio()
               + QStringLiteral(" = ") + QString::number(y);
    }
    QString desde(const QDate &d) const { return c + QStringLiteral(" >= ") + fecha(d); }
    QString entre(const QDate &primero, const QDate &ultimo) const
    {
        return QLatin1Char('(') + c + QStringLiteral(" >= ") + fecha(primero) + QStringLiteral(" and ") + c
               + QStringLiteral(" <= ") + fecha(ultimo) + QLatin1Char(')');
    }
    QString delAnio(qint64 y, bool enAdelante) const
    {
        return anio() + (enAdelante ? QStringLiteral(" >= ") : QStringLiteral(" = ")) + QString::number(y);
    }
    QString deAnios(qint64 y1, qint64 y2) const
    {
        return QLatin1Char('(') + anio() + QStringLiteral(" >= ") + QString::number(y1) + QStringLiteral(" and ")
               + anio() + QStringLiteral(" <= ") + QString::number(y2) + QLatin1Char(')');
    }
    QString delDia(const QDate &d) const
    {
        return QLatin1Char('(') + c + QStringLiteral(" = ") + fecha(d) + QLatin1Char(')');
    }
};

// Recognises the form of a value by its length and separators, the length being taken after a
// final "-" is removed. An unknown form answers an empty string, which construir skips, while a
// recognised form with an impossible date throws and so discards the other values of the text as
// well.
QString condicionDeFecha(QString v, const FormasFecha &f, const QDate &hoy)
{
    // Kept whole so that an error message shows the value with its final "-".
    const QString original = v;
    bool abierto = false;
    if (v.endsWith(QLatin1Char('-'))) {
        v.chop(1);
        abierto = true;
    }
    // A lone "-" has length 0 by now, matches no branch and is dropped at the end.
    const int n = int(v.size());
    const qint64 y = hoy.year();
    // With a current year of 2025 this is "20", so "03/24" is read as month 3 of 2024.
    const QString siglo = QString::number(y).left(2);
    const int guion = int(v.indexOf(QLatin1Char('-')));
    const int barra = int(v.indexOf(QLatin1Char('/')));
    const qsizetype barras = v.count(QLatin1Char('/'));
    // Months m1 "-" m2 of the current year.
    const auto mesesDelAnio = [&] {
        // The second month may pass 12 to reach the next year: in 2024, "11-14" runs from
        // 2024-11-01 to 2025-02-28. "11-2" does not wrap; its end lies before its start and it
        // matches nothing.
        const qint64 m1 = entero(v.left(guion));
        const qint64 m2 = entero(v.mid(guion + 1));
        return f.entre(primerDia(y, m1, original), ultimoDia(y, m2, original));
    };

    if (n == 1 || n == 2) {
        const qint64 m = entero(v);
        // "3-" becomes length 1 with abierto set and means from 1 March on; plain "3" means March
        // of the current year alone.
        return abierto ? f.desde(primerDia(y, m, original)) : f.delMes(m, y);
    }
    if (n == 3 || n == 5) {
        if (guion >= 0)
            return mesesDelAnio();
        if (barra >= 0)
            return f.delMes(entero(v.left(barra)), entero(siglo + v.mid(barra + 1)));
        return {};
    }
    if (n == 4) {
        if (guion >= 0)
            return mesesDelAnio();
        if (barra >= 0)
            return f.delMes(entero(v.left(1)), entero(siglo + v.mid(2, 2)));
        // Four characters without a separator are a year, so "2023-" arrives here as "2023" with
        // abierto set and asks for 2023 and later.
        return f.delAnio(entero(v), abierto);
    }
    if (n == 6 || n == 7) {
        // The slash count separates "1/2/24", a day, from "3/2024", a month and year of the same
        // length.
        if (barras >= 2)
            return f.delDia(diaCompleto(v));
        if (barras == 1)
            return f.delMes(entero(v.left(barra)), entero(v.mid(barra + 1)));
        return {};
    }
    // The longest form read is "mm/yyyy-mm/yyyy", 15 characters.
    if (n >= 8 && n <= 15) {
        if (guion < 0)
            return barras >= 2 ? f.delDia(diaCompleto(v)) : QString();
        const QString izquierda = v.left(guion);
        const QString derecha = v.mid(guion + 1);
        const int b1 = int(izquierda.indexOf(QLatin1Char('/')));
        if (b1 >= 0) {
            const int b2 = int(derecha.indexOf(QLatin1Char('/')));
            if (b2 < 0)
                return {};
            // Years go through the fixed pivot here, not through siglo: "11/98-2/03" runs from
            // 1998-11-01 to 2003-02-28, whereas "11/98" alone takes the century of the current
            // year.
            return f.entre(primerDia(entero(izquierda.mid(b1 + 1)), entero(izquierda.left(b1)), original),
                           ultimoDia(entero(derecha.mid(b2 + 1)), entero(derecha.left(b2)), original));
        }
        if (izquierda.size() == 4 && derecha.size() == 4)
            return f.deAnios(entero(izquierda), entero(derecha));
        return {};
    }
    return {};
}

// Tests the ASCII digits alone; QChar::isDigit would also accept the digits of other scripts.
bool esDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

// A code missing from these lists has no builder. Adding one here is enough to give it a family's
// grammar.
FamiliaFiltro FamiliaDeTipo(int tipoAdo)
{
    switch (tipoAdo) {
    case 2:
    case 3:
    case 5:
    case 6:
    case 11:
    case 16:
    case 20:
        return FamiliaFiltro::Numeros;
    case 7:
    case 133:
    case 134:
    case 135:
        return FamiliaFiltro::Fechas;
    case 8:
    case 129:
    case 130:
    case 200:
    case 201:
    case 202:
        return FamiliaFiltro::Textos;
    default:
        return FamiliaFiltro::Ninguna;
    }
}

ResultadoFiltro CondicionTexto(const QString &texto, const QString &nombre, bool igual)
{
    const QString c = columnaFiltro(nombre);
    // The callbacks capture local variables by reference, which holds because construir calls them
    // before it returns. Control characters are refused here because character 13 and "|" are the
    // separators that ReconstruirFiltro splits on.
    return construir(
        texto, QLatin1Char('(') + c + QStringLiteral(" is null or ") + c + QStringLiteral(" = '')"),
        [](QChar ch) { return ch != QLatin1Char('|') && ch.unicode() >= 32; },
        [&](const QString &v) -> QString {
            if (igual)
                return QLatin1Char('(') + c + QStringLiteral(" = ") + literalTexto(v) + QLatin1Char(')');
            // The wildcards are added before quoting, so the pattern is one literal: ab gives like
            // '%ab%'.
            return QLatin1Char('(') + c + QStringLiteral(" like ")
                   + literalTexto(QLatin1Char('%') + v + QLatin1Char('%')) + QLatin1Char(')');
        });
}

ResultadoFiltro CondicionNumero(const QString &texto, const QString &nombre)
{
    const QString c = columnaFiltro(nombre);
    return construir(
        texto, QLatin1Char('(') + c + QStringLiteral(" is null)"),
        [](QChar ch) { return esDigito(ch) || ch == QLatin1Char('-') || ch == QLatin1Char('.'); },
        [&](const QString &v) -> QString {
            // Position 0 is a minus sign and -1 means no hyphen, so both compare for equality:
            // "-5" is minus five. A hyphen further on makes a range: "10-20" splits at position 2
            // into >= 10 and <= 20, and "10-" leaves the upper end open.
            const int guion = int(v.indexOf(QLatin1Char('-')));
            if (guion <= 0)
                return QLatin1Char('(') + c + QStringLiteral(" = ") + numeroSql(ValorNumerico(v)) + QLatin1Char(')');
            const QString a = v.left(guion);
            const QString b = v.mid(guion + 1);
            QString r = QLatin1Char('(') + c + QStringLiteral(" >= ") + numeroSql(ValorNumerico(a));
            if (!b.isEmpty())
                r += QStringLiteral(" and ") + c + QStringLiteral(" <= ") + numeroSql(ValorNumerico(b));
            return r + QLatin1Char(')');
        });
}

ResultadoFiltro CondicionFecha(const QString &texto, const QString &nombre, TipoBase tipo, const QDate &hoy)
{
    // The server flag chooses between the two SQL dialects for the whole text; the column name is
    // quoted once and reused.
    const FormasFecha f{tipo == TipoBase::Sql, columnaFiltro(nombre)};
    return construir(
        texto, QLatin1Char('(') + f.c + QStringLiteral(" is null)"),
        [](QChar ch) { return esDigito(ch) || ch == QLatin1Char('/') || ch == QLatin1Char('-'); },
        [&](const QString &v) { return condicionDeFecha(v, f, hoy); });
}

ResultadoFiltro CondicionPorTipo(int tipoAdo, const QString &texto, const QString &nombre, bool igual, TipoBase tipo,
                                 const QDate &hoy)
{
    switch (FamiliaDeTipo(tipoAdo)) {
    case FamiliaFiltro::Numeros:
        return CondicionNumero(texto, nombre);
    case FamiliaFiltro::Fechas:
        return CondicionFecha(texto, nombre, tipo, hoy);
    case FamiliaFiltro::Textos:
        return CondicionTexto(texto, nombre, igual);
    case FamiliaFiltro::Ninguna:
        break;
    }
    return {};
}

FiltroReconstruido ReconstruirFiltro(const QString &cadena, const QString &sentencia, const QString &texto,
                                     const QString &nombre, bool reemplazar, const QString &condicion)
{
    const QChar finLinea(13);
    const bool quitar = texto == kTodos;
    FiltroReconstruido r;
    QStringList condiciones;
    QStringList items;
    QString actual;
    for (const QChar c : cadena) {
        // Both separators close an item in the same way; a line is complete when it has eight
        // items, not when character 13 is met. Each stored line must therefore have exactly eight,
        // or its neighbour's items would be counted into it.
        if (c != QLatin1Char('|') && c != finLinea) {
            actual += c;
            continue;
        }
        items << actual;
        actual.clear();
        if (items.size() < 8)
            continue;
        // A reference into the list, so the rewritten text is what the join below puts in Cadena.
        QString &filtro = items[7];
        // Removal is tested first, so a condition still held by the caller cannot survive on the
        // named line.
        if (quitar)
            filtro.clear();
        else if (items.at(0) == nombre)
            filtro = condicion;
        else if (reemplazar)
            filtro.clear();
        // The parentheses are required because a condition can be several alternatives joined by
        // "or", and the "and" between columns would otherwise bind to the nearest one.
        if (!quitar && !filtro.isEmpty())
            condiciones << QLatin1Char('(') + filtro + QLatin1Char(')');
        r.Cadena += items.join(QLatin1Char('|')) + finLinea;
        items.clear();
    }
    // The alias must stay t, the name by which the stored conditions refer to their columns.
    r.Busqueda = condiciones.isEmpty() ? sentencia
                                       : QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t where ")
                                             + condiciones.join(QStringLiteral(" and "));
    return r;
}
