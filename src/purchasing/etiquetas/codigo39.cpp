/*
 * Turns a text into a Code 39 symbol and paints it. CaracterFueraDeCodigo39 checks the text
 * against the table, ModulosCodigo39 runs that check and expands the text into element widths, and
 * DibujarCodigo39 paints those widths from left to right. Bars and spaces are told apart only by
 * position in the list, so the three functions depend on its strict alternation.
 */
#include "codigo39.h"

#include "platform/error.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace {

// The symbology's table: for each character its nine elements (five bars
// and four spaces in turn), "w" wide and "n" narrow.
struct Simbolo39
{
    char caracter;
    const char *elementos;
};

// Each entry has three wide elements and six narrow ones, so a character takes 3 * 3 + 6 = 15
// units. "*" is listed because ModulosCodigo39 looks up its start and stop marks here too.
constexpr Simbolo39 kTabla39[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"}, {'*', "nwnnwnwnn"},
};

const char *elementosDe(QChar c)
{
    // The cast to char below would fold a wider code onto an ASCII one: U+0141 would become 0x41
    // and pass for "A".
    if (c.unicode() > 127)
        return nullptr;
    for (const Simbolo39 &s : kTabla39) {
        if (s.caracter == char(c.unicode()))
            return s.elementos;
    }
    return nullptr;
}

} // namespace

std::optional<QChar> CaracterFueraDeCodigo39(const QString &texto)
{
    for (const QChar c : texto) {
        // "*" only starts and stops the symbol.
        if (c == QLatin1Char('*') || !elementosDe(c))
            return c;
    }
    return std::nullopt;
}

QList<int> ModulosCodigo39(const QString &texto)
{
    if (const auto malo = CaracterFueraDeCodigo39(texto))
        throw ErrorVeltrano(QStringLiteral("El código de barras no admite el carácter \"%1\"").arg(*malo));
    const QString simbolo = QLatin1Char('*') + texto + QLatin1Char('*');
    QList<int> modulos;
    modulos.reserve(simbolo.size() * 10);
    // Nine elements and one gap make ten entries per character, so each character starts at an
    // even index, with a bar. "7.00" becomes six characters: 59 entries, 6 * 16 - 1 = 95 units.
    for (qsizetype i = 0; i < simbolo.size(); ++i) {
        if (i > 0)
            modulos << 1; // the gap between characters
        for (const char *e = elementosDe(simbolo.at(i)); *e; ++e)
            modulos << (*e == 'w' ? 3 : 1);
    }
    return modulos;
}

double DibujarCodigo39(QPainter &pintor, const QPointF &origen, const QString &texto, double modulo, double alto,
                       double puntosTexto)
{
    // Computed before save(), so a refused character throws with the painter's state untouched.
    const QList<int> modulos = ModulosCodigo39(texto);
    double x = origen.x();
    pintor.save();
    // A pen would add an outline around each bar and thicken it at the expense of the spaces.
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(Qt::black);
    for (qsizetype i = 0; i < modulos.size(); ++i) {
        const double ancho = modulos.at(i) * modulo;
        // Even entries are bars; odd ones, the gaps included, only advance x.
        if (i % 2 == 0)
            pintor.drawRect(QRectF(x, origen.y(), ancho, alto));
        x += ancho;
    }
    const double ancho = x - origen.x();
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(puntosTexto);
    pintor.setFont(fuente);
    pintor.setPen(Qt::black);
    const double altoTexto = QFontMetricsF(fuente, pintor.device()).height();
    pintor.drawText(QRectF(origen.x(), origen.y() + alto, ancho, altoTexto), Qt::AlignHCenter | Qt::AlignTop, texto);
    pintor.restore();
    return ancho;
}
