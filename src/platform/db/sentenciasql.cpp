#include "sentenciasql.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QTime>
#include <QVariant>

#include "basedatos.h"
#include "platform/error.h"

bool EsNombrePlano(const QString &nombre)
{
    if (nombre.trimmed().isEmpty())
        return false;
    for (const QChar c : nombre)
        if (!(c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('_') || c == QLatin1Char('$')))
            return false;
    return true;
}

QString NombreSql(const QString &nombre)
{
    if (!EsNombrePlano(nombre))
        throw ErrorVeltrano(QStringLiteral("Nombre de tabla o columna no válido: ") + nombre);
    return QLatin1Char('[') + nombre + QLatin1Char(']');
}

namespace {

bool esDeIdentificador(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The end (index of the closing quote) of a literal or quoted name opened at
// `inicio`; a doubled quote stands for one. With `barraEscapa` a backslash keeps
// the next character inside (the server's E'...' literals). -1 when unclosed.
int finDeComillas(const QString &sql, int inicio, QChar comilla, bool barraEscapa)
{
    const int n = sql.size();
    for (int j = inicio + 1; j < n; ++j) {
        const QChar c = sql.at(j);
        if (barraEscapa && c == QLatin1Char('\\')) {
            ++j;
        } else if (c == comilla) {
            if (j + 1 < n && sql.at(j + 1) == comilla) {
                ++j;
                continue;
            }
            return j;
        }
    }
    return -1;
}

// The server's dollar-quoted literal ($$...$$ or $etiqueta$...$etiqueta$) opened
// at `inicio`: the index of its last character, or -1 when `inicio` opens none.
int finDeDolar(const QString &sql, int inicio)
{
    if (inicio > 0 && esDeIdentificador(sql.at(inicio - 1)))
        return -1;
    int j = inicio + 1;
    while (j < sql.size() && sql.at(j) != QLatin1Char('$')) {
        const QChar c = sql.at(j);
        if (!(c.isLetter() || c == QLatin1Char('_') || (j > inicio + 1 && c.isDigit())))
            return -1;
        ++j;
    }
    if (j >= sql.size())
        return -1;
    const QString etiqueta = sql.mid(inicio, j - inicio + 1);
    const int cierre = sql.indexOf(etiqueta, j + 1);
    return cierre < 0 ? int(sql.size()) - 1 : cierre + int(etiqueta.size()) - 1;
}

// The index of the last character of the literal, quoted name or comment that
// starts at `i` (the end of the text when it is unclosed), or -1 when none
// starts there. Both passes over a statement skip the same pieces.
int finDeCita(const QString &sql, int i, bool servidor)
{
    const int n = sql.size();
    const QChar c = sql.at(i);
    int fin = -1;
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || (!servidor && c == QLatin1Char('`'))) {
        // The server's E'...' literal lets a backslash keep a quote inside.
        const bool barra = servidor && c == QLatin1Char('\'') && i > 0
                           && (sql.at(i - 1) == QLatin1Char('E') || sql.at(i - 1) == QLatin1Char('e'))
                           && (i < 2 || !esDeIdentificador(sql.at(i - 2)));
        fin = finDeComillas(sql, i, c, barra);
    } else if (servidor && c == QLatin1Char('$')) {
        return finDeDolar(sql, i);
    } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
        fin = sql.indexOf(QLatin1Char('\n'), i);
    } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
        fin = sql.indexOf(QLatin1String("*/"), i + 2);
        if (fin >= 0)
            ++fin;
    } else {
        return -1;
    }
    return fin < 0 ? n - 1 : fin;
}

QString traducirTexto(const QString &sql, bool servidor)
{
    QString r;
    r.reserve(sql.size() + 16);
    const int n = sql.size();
    bool terminada = false; // a ";" has been seen outside literals and comments
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (terminada && !c.isSpace() && c != QLatin1Char(';'))
            throw ErrorVariasSentencias(sql);
        const int fin = finDeCita(sql, i, servidor);
        if (fin >= 0) {
            // A literal, quoted name or comment: copied whole.
            r += QStringView(sql).mid(i, fin - i + 1);
            i = fin;
        } else if (c == QLatin1Char('[')) {
            // A name: "]]" inside stands for one "]", a single "]" ends it.
            QString nombre;
            int j = i + 1;
            bool cerrado = false;
            bool conCorchete = false;
            for (; j < n; ++j) {
                if (sql.at(j) == QLatin1Char(']')) {
                    if (j + 1 < n && sql.at(j + 1) == QLatin1Char(']')) {
                        nombre += QLatin1Char(']');
                        conCorchete = true;
                        ++j;
                        continue;
                    }
                    cerrado = true;
                    break;
                }
                nombre += sql.at(j);
            }
            if (!cerrado) {
                r += c;
                continue;
            }
            if (servidor || conCorchete) {
                if (servidor)
                    nombre = nombre.toLower();
                nombre.replace(QLatin1Char('"'), QLatin1String("\"\""));
                r += QLatin1Char('"') + nombre + QLatin1Char('"');
            } else {
                r += QStringView(sql).mid(i, j - i + 1);
            }
            i = j;
        } else {
            if (c == QLatin1Char(';'))
                terminada = true;
            r += c;
        }
    }
    return r;
}

// The translations already made, by kind. The program's own statements are a
// few hundred texts run again at every document; what users type (a list's
// query, a filter) is bounded by the limits: past them everything kept is
// dropped and the texts in use come back at their next run.
struct Traducciones
{
    QMutex candado;
    QHash<QString, QString> porTipo[2];
    qsizetype caracteres = 0;
};

Traducciones &traducciones()
{
    static Traducciones t;
    return t;
}

// A text longer than this is translated at each call: translating it once
// costs little beside running it, and it would crowd the others out.
constexpr qsizetype kLargoTraducible = 16384;

} // namespace

QString TraducirSentencia(const QString &sql, TipoBase tipo)
{
    const bool servidor = tipo == TipoBase::Sql;
    if (sql.size() > kLargoTraducible)
        return traducirTexto(sql, servidor);
    Traducciones &t = traducciones();
    QHash<QString, QString> &hechas = t.porTipo[servidor ? 1 : 0];
    {
        QMutexLocker l(&t.candado);
        const auto it = hechas.constFind(sql);
        if (it != hechas.cend())
            return it.value();
    }
    // Translated outside the lock; a text refused (a second statement) is not
    // kept and throws here at every call.
    const QString r = traducirTexto(sql, servidor);
    QMutexLocker l(&t.candado);
    const qsizetype mas = sql.size() + r.size();
    if (hechas.size() + t.porTipo[servidor ? 0 : 1].size() >= kSentenciasTraducidas
        || t.caracteres + mas > kCaracteresTraducidos) {
        t.porTipo[0].clear();
        t.porTipo[1].clear();
        t.caracteres = 0;
    }
    if (!hechas.contains(sql)) {
        hechas.insert(sql, r);
        t.caracteres += mas;
    }
    return r;
}

int SentenciasTraducidasGuardadas()
{
    Traducciones &t = traducciones();
    QMutexLocker l(&t.candado);
    return int(t.porTipo[0].size() + t.porTipo[1].size());
}

QString MarcasNumeradas(const QString &sql)
{
    QString r;
    r.reserve(sql.size() + 8);
    int marcas = 0;
    for (int i = 0; i < sql.size(); ++i) {
        const int fin = finDeCita(sql, i, true);
        if (fin >= 0) {
            r += QStringView(sql).mid(i, fin - i + 1);
            i = fin;
        } else if (sql.at(i) == QLatin1Char('?')) {
            r += QLatin1Char('$') + QString::number(++marcas);
        } else {
            r += sql.at(i);
        }
    }
    return r;
}

namespace {

bool palabraEn(const QString &sql, int i, QLatin1StringView palabra)
{
    const int n = int(sql.size());
    const int fin = i + int(palabra.size());
    return fin <= n && QStringView(sql).mid(i, palabra.size()).compare(palabra, Qt::CaseInsensitive) == 0
           && (i == 0 || !esDeIdentificador(sql.at(i - 1))) && (fin == n || !esDeIdentificador(sql.at(fin)));
}

// The end of the literal, quoted or bracketed name or comment that starts at
// `i`, or -1 when none starts there ("]]" inside brackets stands for one "]").
int finDePieza(const QString &sql, int i)
{
    const int n = int(sql.size());
    int fin = finDeCita(sql, i, false);
    if (fin < 0 && sql.at(i) == QLatin1Char('[')) {
        fin = i + 1;
        while (fin < n && (sql.at(fin) != QLatin1Char(']') || (fin + 1 < n && sql.at(fin + 1) == QLatin1Char(']'))))
            fin += sql.at(fin) == QLatin1Char(']') ? 2 : 1;
    }
    return fin;
}

// Where the statement's final "order by" starts (outside parentheses,
// literals, quoted and bracketed names and comments), -1 when it has none;
// whether a "limit", "offset", "top" or "fetch" picks rows, and whether a
// value is bound after that order.
struct OrdenFinal
{
    int inicio = -1;
    bool eligeFilas = false;
    bool marcaTrasOrden = false;
};

OrdenFinal ordenFinal(const QString &sql)
{
    const int n = int(sql.size());
    OrdenFinal r;
    int profundidad = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const int fin = finDePieza(sql, i);
        if (fin >= 0) {
            i = fin;
        } else if (c == QLatin1Char('(')) {
            ++profundidad;
        } else if (c == QLatin1Char(')')) {
            --profundidad;
        } else if (c == QLatin1Char('?')) {
            r.marcaTrasOrden = r.marcaTrasOrden || r.inicio >= 0;
        } else if (profundidad == 0 && c.isLetter() && (i == 0 || !esDeIdentificador(sql.at(i - 1)))) {
            if (palabraEn(sql, i, QLatin1StringView("order"))) {
                int j = i + 5;
                while (j < n && sql.at(j).isSpace())
                    ++j;
                if (palabraEn(sql, j, QLatin1StringView("by"))) {
                    r.inicio = i;
                    r.marcaTrasOrden = false;
                }
            } else if (palabraEn(sql, i, QLatin1StringView("limit")) || palabraEn(sql, i, QLatin1StringView("offset"))
                       || palabraEn(sql, i, QLatin1StringView("top"))
                       || palabraEn(sql, i, QLatin1StringView("fetch"))) {
                r.eligeFilas = true;
            }
            while (i + 1 < n && esDeIdentificador(sql.at(i + 1)))
                ++i;
        }
    }
    return r;
}

} // namespace

QString SentenciaSinOrdenFinal(const QString &sql)
{
    const OrdenFinal orden = ordenFinal(sql);
    if (orden.inicio < 0 || orden.eligeFilas || orden.marcaTrasOrden)
        return sql;
    // The text before it as it stands: a line comment there keeps its line end.
    return sql.left(orden.inicio);
}

bool OrdenPorAgregado(const QString &sql)
{
    const int inicio = ordenFinal(sql).inicio;
    if (inicio < 0)
        return false;
    const int n = int(sql.size());
    for (int i = inicio; i < n; ++i) {
        const int fin = finDePieza(sql, i);
        if (fin >= 0) {
            i = fin;
            continue;
        }
        if (!sql.at(i).isLetter() || (i > 0 && esDeIdentificador(sql.at(i - 1))))
            continue;
        bool agregado = false;
        for (const char *nombre : {"sum", "count", "avg", "min", "max"})
            agregado = agregado || palabraEn(sql, i, QLatin1StringView(nombre));
        while (i + 1 < n && esDeIdentificador(sql.at(i + 1)))
            ++i;
        int j = i + 1;
        while (j < n && sql.at(j).isSpace())
            ++j;
        if (agregado && j < n && sql.at(j) == QLatin1Char('('))
            return true;
    }
    return false;
}

ErrorVeltrano ErrorVariasSentencias(const QString &sql)
{
    // Never one statement that only reads, wherever it was written.
    return ErrorVeltrano(QStringLiteral("La sentencia contiene más de una instrucción y no se ejecutó: ") + sql,
                         kErrorNoEsLectura);
}

bool ValorNuloSql(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}
