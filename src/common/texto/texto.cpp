#include "texto.h"

#include "common/texto/formato.h"
#include "platform/ui/interfazusuario.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr QChar kEnie(0x00D1); // Ñ

bool esDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool esLetra(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool esLetraRfc(QChar c)
{
    return esLetra(c) || c == kEnie || c == QLatin1Char('&');
}

bool caracteresDe(const QString &rfc, int desde, int cuantos, bool (*prueba)(QChar))
{
    for (int i = desde; i < desde + cuantos; ++i)
        if (!prueba(rfc.at(i).toUpper()))
            return false;
    return true;
}

} // namespace

QString QuitarBlancos(const QString &texto)
{
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && texto.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return texto.mid(inicio, fin - inicio);
}

namespace {

// The value of a plain figure: spaces around an optional minus sign, digits,
// and at most one point with digits after it ("-1234.5"), the form amounts
// take in grids and boxes. Read straight from the characters, with the same
// correctly rounded result as the general path below, which copies the text
// and builds a new one first. Anything else: no value.
std::optional<double> cifraSimple(const QString &texto)
{
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && texto.at(fin - 1) == QLatin1Char(' '))
        --fin;
    constexpr qsizetype kLargo = 40;
    if (fin == inicio || fin - inicio > kLargo)
        return std::nullopt;
    char cifra[kLargo];
    qsizetype n = 0, digitos = 0, punto = -1;
    for (qsizetype i = inicio; i < fin; ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c >= u'0' && c <= u'9')
            ++digitos;
        else if (c == u'.' && punto < 0 && digitos > 0)
            punto = n;
        else if (!(c == u'-' && i == inicio))
            return std::nullopt;
        cifra[n++] = char(c);
    }
    if (digitos == 0 || punto == n - 1)
        return std::nullopt;
    double r = 0;
    const auto [leido, error] = std::from_chars(cifra, cifra + n, r);
    if (error != std::errc() || leido != cifra + n)
        return std::nullopt;
    return r;
}

} // namespace

double ValorNumerico(const QVariant &valor)
{
    // A number is already what the parser would make of its text; going
    // through the text would turn 1E+20 into 120.
    if (EsNumero(valor))
        return valor.toDouble();
    if (valor.typeId() == QMetaType::QString)
        if (const std::optional<double> r = cifraSimple(*static_cast<const QString *>(valor.constData())))
            return *r;
    const QString t = QuitarBlancos(TextoDeValor(valor));
    QString cifra;
    if (t.startsWith(QLatin1Char('-')))
        cifra += QLatin1Char('-');
    bool punto = false;
    for (QChar c : t) {
        if (esDigito(c)) {
            cifra += c;
        } else if (c == QLatin1Char('.') && !punto) {
            cifra += c;
            punto = true;
        }
    }
    bool ok = false;
    const double r = QLocale::c().toDouble(cifra, &ok);
    // Digits beyond the largest double (309 and more) read as the largest value
    // with their sign, never as 0: the figure stays visibly huge, and the whole
    // number readers refuse it as an overflow. Digits below the smallest one read
    // as 0, the nearest value.
    if (!ok && std::isinf(r))
        return std::copysign(std::numeric_limits<double>::max(), r);
    return ok ? r : 0.0;
}

QString LimpiarTexto(const QVariant &valor, bool soloLetras)
{
    const QString t = QuitarBlancos(TextoDeValor(valor));
    // Most texts (every code and name a document reads) have nothing to take
    // out: they are given back as they are, without a copy.
    const auto quitado = [soloLetras](QChar c) {
        return c == QLatin1Char('`') || c == QLatin1Char('\'') || c == QChar(0x00B0) || soloLetras;
    };
    // The answer is never null: callers store it, and a null text would be
    // written as NULL where an empty one was meant.
    if (std::none_of(t.cbegin(), t.cend(), quitado))
        return t.isNull() ? QStringLiteral("") : t;
    QString r;
    r.reserve(t.size());
    for (QChar c : t) {
        if (c == QLatin1Char('`') || c == QLatin1Char('\'') || c == QChar(0x00B0))
            continue;
        if (soloLetras) {
            c = c.toUpper();
            if (!esLetra(c) && c != kEnie && c != QLatin1Char('0') && c != QLatin1Char('*'))
                continue;
        }
        r += c;
    }
    return r;
}

QString LimpiarCodigo(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        c = c.toUpper();
        if (esLetra(c) || esDigito(c) || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.')
            || c == kEnie || c == QLatin1Char(' '))
            r += c;
    }
    return r;
}

int LetrasRfc(const QString &rfc)
{
    switch (rfc.size()) {
    case 12:
        return 3;
    case 13:
        return 4;
    default:
        return 0;
    }
}

RevisionRfc RevisarRfc(const QString &rfc)
{
    const int letras = LetrasRfc(rfc);
    if (letras == 0)
        return RevisionRfc::Invalido;
    const auto esVerificador = [](QChar c) { return esDigito(c) || esLetraRfc(c); };
    if (!caracteresDe(rfc, 0, letras, esLetraRfc) || !caracteresDe(rfc, letras, 6, esDigito)
        || !caracteresDe(rfc, letras + 6, 3, esVerificador))
        return RevisionRfc::Invalido;
    const int mes = rfc.mid(letras + 2, 2).toInt();
    const int dia = rfc.mid(letras + 4, 2).toInt();
    if (mes < 1 || mes > 12)
        return RevisionRfc::MesInvalido;
    if (dia < 1 || dia > 31)
        return RevisionRfc::DiaInvalido;
    return RevisionRfc::Valido;
}

bool ValidarRfc(const QString &rfc)
{
    switch (RevisarRfc(rfc)) {
    case RevisionRfc::Valido:
        return true;
    case RevisionRfc::Invalido:
        return false;
    case RevisionRfc::MesInvalido:
        ui().mensaje(QStringLiteral("El mes no corresponde al RFC"), Botones::Aceptar, Icono::Critico,
                     QStringLiteral("Veltrano"));
        return false;
    case RevisionRfc::DiaInvalido:
        ui().mensaje(QStringLiteral("El día no corresponde al RFC"), Botones::Aceptar, Icono::Critico,
                     QStringLiteral("Veltrano"));
        return false;
    }
    return false;
}

QString SinCerosDecimales(QString texto)
{
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    return texto == QLatin1String("-0") ? QStringLiteral("0") : texto;
}

QString FormatearNumero(const QString &texto, bool entero)
{
    return FormatoNumero(ValorNumerico(texto), entero ? QStringLiteral("0") : QStringLiteral("#,##0.00"));
}

QString FormatearAnchoFijo(const QVariant &valor, int ancho, int alinear, const QString &relleno,
                           const QString &formato, const QString &tipo)
{
    QString patron = formato;
    if (patron.isEmpty()) {
        if (tipo == QLatin1String("Long") || tipo == QLatin1String("Integer"))
            patron = QStringLiteral("0");
        else if (tipo == QLatin1String("Double"))
            patron = QStringLiteral("#,##0.00");
        else if (tipo == QLatin1String("Date"))
            patron = QStringLiteral("dd/mmm/yy");
    }
    if (ancho <= 0)
        return QString();

    QString texto = Formato(valor, patron);
    // Amount fields are the numeric ones; a text field of digits (a code, a
    // folio) is cut like any text.
    const bool importe = (tipo == QLatin1String("Double") || tipo == QLatin1String("Long")
                          || tipo == QLatin1String("Integer") || tipo == QLatin1String("Single")
                          || tipo == QLatin1String("Currency"))
                         && LeerCifra(valor);
    if (importe && texto.size() > ancho) {
        // Cutting an amount would print a wrong figure: the separators go
        // first, and a figure that still does not fit runs past the field.
        texto = Formato(valor, patron, false);
        if (texto.size() > ancho)
            return texto;
    }

    const QString relleno1(ancho, relleno.isEmpty() ? QLatin1Char(' ') : relleno.at(0));
    if (alinear == 1)
        return QString(relleno1 + texto).right(ancho);
    return QString(texto + relleno1).left(ancho);
}
