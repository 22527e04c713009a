#include "formato.h"

#include "platform/redondeo.h"

#include <QList>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Fixed Spanish names, so a file name, a printed date or a log line reads the
// same on every workstation.
constexpr std::array<const char *, 12> kMesLargo = {"enero",      "febrero", "marzo",     "abril",
                                                    "mayo",       "junio",   "julio",     "agosto",
                                                    "septiembre", "octubre", "noviembre", "diciembre"};
constexpr std::array<const char *, 12> kMesCorto = {"ene", "feb", "mar", "abr", "may", "jun",
                                                    "jul", "ago", "sep", "oct", "nov", "dic"};
// Monday first, as QDate::dayOfWeek() counts.
constexpr std::array<const char *, 7> kDiaLargo = {"lunes",   "martes", "miércoles", "jueves",
                                                   "viernes", "sábado", "domingo"};
constexpr std::array<const char *, 7> kDiaCorto = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};

template<std::size_t N>
QString nombre(const std::array<const char *, N> &tabla, int i)
{
    return i >= 1 && i <= int(N) ? QString::fromUtf8(tabla[i - 1]) : QString();
}

QString conCeros(qint64 n, int ancho)
{
    return QStringLiteral("%1").arg(n, ancho, 10, QLatin1Char('0'));
}

// Splits a pattern at the ";" that are not quoted or escaped.
QStringList secciones(const QString &patron)
{
    QStringList r;
    QString actual;
    bool comillas = false;
    for (int i = 0; i < patron.size(); ++i) {
        const QChar c = patron.at(i);
        if (c == QLatin1Char('"'))
            comillas = !comillas;
        else if (c == QLatin1Char('\\') && !comillas && i + 1 < patron.size()) {
            actual += c;
            actual += patron.at(++i);
            continue;
        } else if (c == QLatin1Char(';') && !comillas) {
            r << actual;
            actual.clear();
            continue;
        }
        actual += c;
    }
    r << actual;
    return r;
}

// Adds a literal text to a pattern's pieces, joined to a literal just before it.
template<typename Pieza>
void agregarLiteral(QList<Pieza> &piezas, const QString &t)
{
    if (!piezas.isEmpty() && piezas.last().tipo == Pieza::Literal) {
        piezas.last().texto += t;
        return;
    }
    Pieza nueva{};
    nueva.tipo = Pieza::Literal;
    nueva.texto = t;
    piezas.append(nueva);
}

// The quoted text or the escaped character that starts at i, added as a
// literal: i is left on its last character. False for any other character.
template<typename Pieza>
bool leerLiteral(const QString &p, int &i, QList<Pieza> &piezas)
{
    const QChar c = p.at(i);
    if (c == QLatin1Char('"')) {
        int fin = p.indexOf(QLatin1Char('"'), i + 1);
        if (fin < 0)
            fin = p.size();
        agregarLiteral(piezas, p.mid(i + 1, fin - i - 1));
        i = fin;
        return true;
    }
    if (c == QLatin1Char('\\')) {
        if (i + 1 < p.size())
            agregarLiteral(piezas, p.at(++i));
        return true;
    }
    return false;
}

// ---- numbers --------------------------------------------------------------

struct PiezaNumero
{
    enum Tipo { Literal, Entero, Punto, Decimal } tipo;
    QString texto; // Literal
    QChar marca;   // Entero, Decimal: '0' or '#'
};

struct SeccionNumero
{
    QList<PiezaNumero> piezas;
    bool miles = false;
    bool porcentaje = false;
    int enteros = 0;
    int decimales = 0;
};

SeccionNumero leerSeccion(const QString &p)
{
    SeccionNumero s;
    bool enDecimales = false;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (leerLiteral(p, i, s.piezas))
            continue;
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (enDecimales) {
                s.piezas.append({PiezaNumero::Decimal, QString(), c});
                ++s.decimales;
            } else {
                s.piezas.append({PiezaNumero::Entero, QString(), c});
                ++s.enteros;
            }
        } else if (c == QLatin1Char('.') && !enDecimales) {
            s.piezas.append({PiezaNumero::Punto, QString(), QChar()});
            enDecimales = true;
        } else if (c == QLatin1Char(',') && !enDecimales && s.enteros > 0) {
            s.miles = true;
        } else {
            if (c == QLatin1Char('%'))
                s.porcentaje = true;
            agregarLiteral(s.piezas, c);
        }
    }
    // Digits need a place: a pattern with decimals but no integer placeholder
    // (".00") puts the integer digits just before the point.
    if (s.enteros == 0) {
        for (int i = 0; i < s.piezas.size(); ++i) {
            if (s.piezas.at(i).tipo == PiezaNumero::Punto) {
                s.piezas.insert(i, {PiezaNumero::Entero, QString(), QLatin1Char('#')});
                s.enteros = 1;
                break;
            }
        }
    }
    return s;
}

// The text of a rounded value that is zero or above.
QString mostrarSeccion(const SeccionNumero &s, double valor, bool conMiles)
{
    const QString cifra = QString::number(valor, 'f', s.decimales);
    const int punto = cifra.indexOf(QLatin1Char('.'));
    QString ent = punto < 0 ? cifra : cifra.left(punto);
    const QString dec = punto < 0 ? QString() : cifra.mid(punto + 1);
    if (ent == QLatin1String("0"))
        ent.clear(); // a "#" shows nothing for a zero integer part

    QList<QChar> marcasEnteras, marcasDecimales;
    for (const PiezaNumero &p : s.piezas) {
        if (p.tipo == PiezaNumero::Entero)
            marcasEnteras << p.marca;
        else if (p.tipo == PiezaNumero::Decimal)
            marcasDecimales << p.marca;
    }

    // Trailing "#" decimals drop their zeros.
    int decimalesVistos = int(dec.size());
    while (decimalesVistos > 0 && marcasDecimales.at(decimalesVistos - 1) == QLatin1Char('#')
           && dec.at(decimalesVistos - 1) == QLatin1Char('0'))
        --decimalesVistos;

    // Integer placeholders fill from the right; digits beyond them go with the
    // leftmost one, so no digit is ever lost.
    const bool agrupar = s.miles && conMiles;
    QStringList textoEntero;
    for (int k = 0; k < marcasEnteras.size(); ++k)
        textoEntero << QString();
    int pos = int(ent.size());
    int puestos = 0;
    auto digito = [&](QChar c) {
        QString r(c);
        if (agrupar && puestos > 0 && puestos % 3 == 0)
            r += QLatin1Char(',');
        ++puestos;
        return r;
    };
    for (int k = int(marcasEnteras.size()) - 1; k >= 0; --k) {
        QString r;
        if (pos > 0)
            r = digito(ent.at(--pos));
        else if (marcasEnteras.at(k) == QLatin1Char('0'))
            r = digito(QLatin1Char('0'));
        if (k == 0)
            while (pos > 0)
                r.prepend(digito(ent.at(--pos)));
        textoEntero[k] = r;
    }

    QString salida;
    int iEntero = 0, iDecimal = 0;
    for (const PiezaNumero &p : s.piezas) {
        switch (p.tipo) {
        case PiezaNumero::Literal:
            salida += p.texto;
            break;
        case PiezaNumero::Entero:
            salida += textoEntero.at(iEntero++);
            break;
        case PiezaNumero::Punto:
            salida += QLatin1Char('.');
            break;
        case PiezaNumero::Decimal:
            if (iDecimal < decimalesVistos)
                salida += dec.at(iDecimal);
            ++iDecimal;
            break;
        }
    }
    return salida;
}

// The text of a fraction written without an exponent when its shortest form
// that reads back as the same double has at most 15 significant digits: that
// form is then exactly the 15-digit rounding, and making it costs a fraction
// of the general 15-digit conversion, which every amount of a document's
// lines goes through. Anything else (more digits, an exponent): no value.
std::optional<QString> textoCortoDeNumero(double x)
{
    const double a = std::abs(x);
    if (!(a >= 1e-4 && a < 1e15))
        return std::nullopt;
    char cifras[48];
    const auto [fin, error] = std::to_chars(cifras, cifras + sizeof cifras, x, std::chars_format::fixed);
    if (error != std::errc())
        return std::nullopt;
    int significativas = 0;
    for (const char *c = cifras; c < fin; ++c)
        if (*c >= '0' && *c <= '9' && (significativas > 0 || *c != '0'))
            ++significativas;
    if (significativas > 15)
        return std::nullopt;
    return QString::fromLatin1(cifras, fin - cifras);
}

// A whole number's digits written straight into the text, as
// QString::number writes them.
QString textoDeEntero(qint64 n)
{
    char16_t cifras[24];
    char16_t *const fin = cifras + std::size(cifras);
    char16_t *p = fin;
    quint64 u = n < 0 ? 0 - quint64(n) : quint64(n);
    do {
        *--p = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (n < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), fin - p);
}

// A fraction of at most four decimals (cents, the line chain's roundings),
// written from the whole number of its last decimal when that number divided
// back is the same double: a text of at most 15 significant digits that reads
// back as the double is its only one, so this is the shortest form's text,
// made without the shortest-form search.
std::optional<QString> textoDeDecimales(double x)
{
    const double a = std::abs(x);
    if (!(a >= 1e-4 && a < 1e10))
        return std::nullopt;
    static constexpr double kPotencias[] = {1, 10, 100, 1000, 10000};
    for (int k = 1; k <= 4; ++k) {
        const double m = a * kPotencias[k];
        if (m != std::floor(m) || m / kPotencias[k] != a)
            continue;
        auto n = quint64(m);
        int decimales = k;
        while (n % 10 == 0) {
            n /= 10;
            --decimales;
        }
        char16_t cifras[32];
        char16_t *const fin = cifras + std::size(cifras);
        char16_t *p = fin;
        for (int i = 0; i < decimales; ++i, n /= 10)
            *--p = char16_t(u'0' + n % 10);
        *--p = u'.';
        do {
            *--p = char16_t(u'0' + n % 10);
            n /= 10;
        } while (n != 0);
        if (x < 0)
            *--p = u'-';
        return QString(reinterpret_cast<const QChar *>(p), fin - p);
    }
    return std::nullopt;
}

// The value rounded to 15 significant digits and written out in full, with
// no exponent: a text with an exponent ("1E+16") would read back through the
// tolerant parser as another number (116), so every magnitude is written
// as the plain digits it has, zeros included.
QString textoLlanoDeNumero(double x)
{
    // Qt's own 15-digit rounding, as every other text of a number has it.
    const std::string cientifico = QString::number(x, 'e', 14).toStdString();
    const std::string_view escrito(cientifico);
    const std::size_t e = escrito.find('e');
    const bool negativo = escrito.front() == '-';
    std::string mantisa;
    for (char c : escrito.substr(0, e))
        if (c >= '0' && c <= '9')
            mantisa += c;
    int exponente = 0;
    std::from_chars(escrito.data() + e + 1 + (escrito[e + 1] == '+' ? 1 : 0), escrito.data() + escrito.size(),
                    exponente);
    while (mantisa.size() > 1 && mantisa.back() == '0')
        mantisa.pop_back();
    // The first digit stands for 10 to the exponent.
    const int enteros = exponente + 1;
    std::string t;
    if (enteros <= 0)
        t = "0." + std::string(std::size_t(-enteros), '0') + mantisa;
    else if (std::size_t(enteros) >= mantisa.size())
        t = mantisa + std::string(std::size_t(enteros) - mantisa.size(), '0');
    else
        t = mantisa.substr(0, std::size_t(enteros)) + '.' + mantisa.substr(std::size_t(enteros));
    if (negativo && t != "0")
        t.insert(t.begin(), '-');
    return QString::fromStdString(t);
}

QString textoDeNumero(double x)
{
    if (std::isfinite(x) && x == std::floor(x) && std::abs(x) < 1e15)
        return textoDeEntero(qint64(x));
    if (std::optional<QString> decimales = textoDeDecimales(x))
        return *decimales;
    if (std::optional<QString> corto = textoCortoDeNumero(x))
        return *corto;
    if (!std::isfinite(x))
        return QString::number(x);
    return textoLlanoDeNumero(x);
}

// ---- dates ----------------------------------------------------------------

struct PiezaFecha
{
    enum Tipo { Literal, Dia, Mes, Minuto, Anio, Hora, Segundo, Semana, Trimestre, AmPm } tipo;
    int n = 0;     // how many letters
    QString texto; // Literal; AmPm: the morning text
    QString tarde; // AmPm: the afternoon text
};

// The letters of the date and time parts, in lower case.
constexpr std::pair<char, PiezaFecha::Tipo> kLetrasFecha[] = {
    {'d', PiezaFecha::Dia},  {'m', PiezaFecha::Mes},     {'n', PiezaFecha::Minuto}, {'y', PiezaFecha::Anio},
    {'h', PiezaFecha::Hora}, {'s', PiezaFecha::Segundo}, {'w', PiezaFecha::Semana}, {'q', PiezaFecha::Trimestre}};

QList<PiezaFecha> leerFecha(const QString &p)
{
    QList<PiezaFecha> r;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        const QChar m = c.toLower();
        if (leerLiteral(p, i, r))
            continue;
        if (p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            r.append({PiezaFecha::AmPm, 0, p.mid(i, 2), p.mid(i + 3, 2)});
            i += 4;
            continue;
        }
        if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            r.append({PiezaFecha::AmPm, 0, p.mid(i, 1), p.mid(i + 2, 1)});
            i += 2;
            continue;
        }
        const auto letra = std::find_if(std::begin(kLetrasFecha), std::end(kLetrasFecha),
                                        [m](const auto &l) { return m == QLatin1Char(l.first); });
        if (letra == std::end(kLetrasFecha)) {
            agregarLiteral(r, c);
            continue;
        }
        const PiezaFecha::Tipo tipo = letra->second;
        int n = 1;
        while (i + n < p.size() && p.at(i + n).toLower() == m)
            ++n;
        r.append({tipo, n, QString(), QString()});
        i += n - 1;
    }
    // "m" and "mm" right after an hour or right before seconds are minutes.
    for (int i = 0; i < r.size(); ++i) {
        if (r[i].tipo != PiezaFecha::Mes || r[i].n > 2)
            continue;
        int antes = i - 1;
        while (antes >= 0 && r[antes].tipo == PiezaFecha::Literal)
            --antes;
        int despues = i + 1;
        while (despues < r.size() && r[despues].tipo == PiezaFecha::Literal)
            ++despues;
        if ((antes >= 0 && r[antes].tipo == PiezaFecha::Hora)
            || (despues < r.size() && r[despues].tipo == PiezaFecha::Segundo))
            r[i].tipo = PiezaFecha::Minuto;
    }
    return r;
}

bool tieneMarcasDeFecha(const QString &patron)
{
    bool fecha = false;
    for (const PiezaFecha &p : leerFecha(patron)) {
        if (p.tipo != PiezaFecha::Literal)
            fecha = true;
        else if (p.texto.contains(QLatin1Char('0')) || p.texto.contains(QLatin1Char('#')))
            return false;
    }
    return fecha;
}

// A part of a date or a time of one letter as its number is, of two with two
// digits.
QString cifras(int letras, int valor)
{
    return letras == 1 ? QString::number(valor) : conCeros(valor, 2);
}

// A day or a month by its letters: its number ("d"), two digits ("dd"), the
// short name ("ddd") or the whole name ("dddd" and more) of `indiceNombre`.
QString numeroONombre(int letras, int numero, int indiceNombre, QString (*corto)(int), QString (*largo)(int))
{
    if (letras <= 2)
        return cifras(letras, numero);
    return letras == 3 ? corto(indiceNombre) : largo(indiceNombre);
}

// Week of the year with the week of 1 January as the first, weeks from Sunday.
int semanaDelAnio(const QDate &d)
{
    const int primerDia = QDate(d.year(), 1, 1).dayOfWeek() % 7; // 0 Sunday .. 6 Saturday
    return (d.dayOfYear() - 1 + primerDia) / 7 + 1;
}

// Some 270 million years either way: inside what QDate and QDateTime hold, and far
// inside the 64-bit whole numbers the days pass through.
constexpr double kDiasMaximos = 1e11;

// The moment of a date serial; an invalid one for a serial that no date has.
QDateTime desdeSerie(double serie)
{
    if (!(std::abs(serie) < kDiasMaximos))
        return {};
    // Day 0 of the date serial is 30/12/1899; the fraction is the time of day.
    const double dias = std::floor(serie);
    const qint64 segundos = qint64(Round((serie - dias) * 86400.0, 0));
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(dias)), QTime(0, 0)).addSecs(segundos);
}

bool esFecha(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

QDateTime comoMomento(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    default:
        return v.toDateTime();
    }
}

} // namespace

QString NombreMes(int mes)
{
    return nombre(kMesLargo, mes);
}

QString NombreMesCorto(int mes)
{
    return nombre(kMesCorto, mes);
}

QString NombreDia(int dia)
{
    return nombre(kDiaLargo, dia);
}

QString NombreDiaCorto(int dia)
{
    return nombre(kDiaCorto, dia);
}

bool EsNumero(const QVariant &valor)
{
    static constexpr int kTiposNumero[] = {QMetaType::Int,  QMetaType::UInt,  QMetaType::LongLong, QMetaType::ULongLong,
                                           QMetaType::Long, QMetaType::ULong, QMetaType::Short,    QMetaType::UShort,
                                           QMetaType::Char, QMetaType::SChar, QMetaType::UChar,    QMetaType::Double,
                                           QMetaType::Float};
    return std::find(std::begin(kTiposNumero), std::end(kTiposNumero), valor.typeId()) != std::end(kTiposNumero);
}

QString FormatoNumero(double valor, const QString &patron, bool conMiles)
{
    if (patron.isEmpty() || !std::isfinite(valor))
        return textoDeNumero(valor);
    const QStringList partes = secciones(patron);
    const SeccionNumero positiva = leerSeccion(partes.at(0));
    const double r = Round(positiva.porcentaje ? valor * 100.0 : valor, positiva.decimales);
    if (r == 0.0 && partes.size() >= 3 && !partes.at(2).isEmpty()) {
        const SeccionNumero cero = leerSeccion(partes.at(2));
        return mostrarSeccion(cero, 0.0, conMiles);
    }
    if (r < 0.0 && partes.size() >= 2 && !partes.at(1).isEmpty()) {
        const SeccionNumero negativa = leerSeccion(partes.at(1));
        const double rn = Round(negativa.porcentaje ? -valor * 100.0 : -valor, negativa.decimales);
        return mostrarSeccion(negativa, rn, conMiles);
    }
    const QString t = mostrarSeccion(positiva, std::abs(r), conMiles);
    return r < 0.0 ? QString(QLatin1Char('-') + t) : t;
}

QString FormatoFecha(const QDateTime &momento, const QString &patron)
{
    if (!momento.isValid())
        return QString();
    if (patron.isEmpty())
        return TextoDeValor(momento);
    const QList<PiezaFecha> piezas = leerFecha(patron);
    bool doceHoras = false;
    for (const PiezaFecha &p : piezas)
        doceHoras = doceHoras || p.tipo == PiezaFecha::AmPm;

    const QDate d = momento.date();
    const QTime t = momento.time();
    int hora = t.hour();
    if (doceHoras) {
        hora %= 12;
        if (hora == 0)
            hora = 12;
    }
    QString s;
    for (const PiezaFecha &p : piezas) {
        switch (p.tipo) {
        case PiezaFecha::Literal:
            s += p.texto;
            break;
        case PiezaFecha::Dia:
            s += numeroONombre(p.n, d.day(), d.dayOfWeek(), NombreDiaCorto, NombreDia);
            break;
        case PiezaFecha::Mes:
            s += numeroONombre(p.n, d.month(), d.month(), NombreMesCorto, NombreMes);
            break;
        case PiezaFecha::Minuto:
            s += cifras(p.n, t.minute());
            break;
        case PiezaFecha::Anio:
            if (p.n == 1)
                s += QString::number(d.dayOfYear());
            else if (p.n >= 4)
                s += conCeros(d.year(), 4);
            else
                s += conCeros(d.year() % 100, 2);
            break;
        case PiezaFecha::Hora:
            s += cifras(p.n, hora);
            break;
        case PiezaFecha::Segundo:
            s += cifras(p.n, t.second());
            break;
        case PiezaFecha::Semana:
            s += QString::number(p.n == 1 ? d.dayOfWeek() % 7 + 1 : semanaDelAnio(d));
            break;
        case PiezaFecha::Trimestre:
            s += QString::number((d.month() - 1) / 3 + 1);
            break;
        case PiezaFecha::AmPm:
            s += t.hour() < 12 ? p.texto : p.tarde;
            break;
        }
    }
    return s;
}

bool LeerCifra(const QVariant &valor, double *numero)
{
    double n = 0;
    bool ok = false;
    if (EsNumero(valor)) {
        n = valor.toDouble();
        ok = true;
    } else if (valor.typeId() == QMetaType::QString) {
        n = QLocale::c().toDouble(valor.toString().trimmed(), &ok);
        ok = ok && std::isfinite(n); // "inf" and "nan" are words, not figures
    }
    if (ok && numero)
        *numero = n;
    return ok;
}

QString Formato(const QVariant &valor, const QString &patron, bool conMiles)
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    if (patron.isEmpty())
        return TextoDeValor(valor);
    if (esFecha(valor))
        return FormatoFecha(comoMomento(valor), patron);
    double numero = 0;
    if (!LeerCifra(valor, &numero))
        return TextoDeValor(valor);
    if (tieneMarcasDeFecha(patron)) {
        // A serial beyond every date shows as the number it is, never as nothing.
        const QDateTime momento = desdeSerie(numero);
        return momento.isValid() ? FormatoFecha(momento, patron) : textoDeNumero(numero);
    }
    return FormatoNumero(numero, patron, conMiles);
}

QString TextoDeNumero(double valor)
{
    return textoDeNumero(valor);
}

QString TextoDeValor(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return textoDeNumero(valor.toDouble());
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case QMetaType::QDate:
        return FormatoFecha(comoMomento(valor), QStringLiteral("dd/mm/yyyy"));
    case QMetaType::QTime:
        return FormatoFecha(comoMomento(valor), QStringLiteral("hh:nn:ss"));
    case QMetaType::QDateTime: {
        const QDateTime m = valor.toDateTime();
        return FormatoFecha(m, m.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                       : QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    }
    default:
        return valor.toString();
    }
}
