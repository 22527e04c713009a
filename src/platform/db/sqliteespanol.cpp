#include "sqliteespanol.h"

#include "funcioneslectura.h"
#include "platform/redondeo.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <sqlite3.h>

#include <cstring>

namespace {

QString texto(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// A stored text (UTF-8) as the collator reads it. Short plain-ASCII texts
// (codes, keys, statuses: what indexes hold) are widened on the stack; any
// other text is decoded into a string of its own.
class TextoComparado
{
public:
    TextoComparado(const void *t, int n)
    {
        const auto *p = static_cast<const unsigned char *>(t);
        if (n <= kCorto) {
            int i = 0;
            while (i < n && p[i] < 0x80) {
                m_corto[i] = p[i];
                ++i;
            }
            if (i == n) {
                m_vista = QStringView(m_corto, n);
                return;
            }
        }
        m_largo = QString::fromUtf8(static_cast<const char *>(t), n);
        m_vista = m_largo;
    }
    // The view may point into the object itself.
    TextoComparado(const TextoComparado &) = delete;
    TextoComparado &operator=(const TextoComparado &) = delete;
    QStringView vista() const { return m_vista; }

private:
    static constexpr int kCorto = 64;
    char16_t m_corto[kCorto];
    QString m_largo;
    QStringView m_vista;
};

// Every index on a text column compares through here, many times per row
// written or looked up. The same bytes are the same text under any collation,
// so they need no decoding (an index of statuses or series compares equal
// values most of the time); short plain texts are widened on the stack rather
// than copied to the heap twice per comparison, which cost more than the
// comparison itself.
int comparar(void *datos, int n1, const void *t1, int n2, const void *t2)
{
    if (n1 == n2 && (n1 == 0 || std::memcmp(t1, t2, size_t(n1)) == 0))
        return 0;
    auto *col = static_cast<QCollator *>(datos);
    const TextoComparado a(t1, n1), b(t2, n2);
    const int r = col->compare(a.vista(), b.vista());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void destruirColacion(void *datos)
{
    delete static_cast<QCollator *>(datos);
}

// SQL LIKE with % and _, comparing case-folded characters (so "Ñ" matches "ñ" but
// "n" does not match "ñ"). Each % takes as few characters as it can and takes
// one more only when what follows fails (only the last % met is ever
// revisited, which is enough when every other sign matches one character):
// the work grows with the two lengths' product at most, never with the number
// of %. Gives up, false, once `alto` says so.
bool coincide(QStringView patron, QStringView s, QChar escape, AltoDeFuncion &alto)
{
    const qsizetype m = patron.size();
    const qsizetype n = s.size();
    qsizetype p = 0;
    qsizetype i = 0;
    qsizetype trasComodin = -1; // the pattern past the last % met
    qsizetype desde = 0;        // where that % stops taking characters
    while (i < n) {
        if (alto())
            return false;
        if (p < m) {
            const QChar c = patron[p];
            if (!escape.isNull() && c == escape && p + 1 < m) {
                if (patron[p + 1] == s[i]) {
                    p += 2;
                    ++i;
                    continue;
                }
            } else if (c == QLatin1Char('%')) {
                trasComodin = ++p;
                desde = i;
                continue;
            } else if (c == QLatin1Char('_') || c == s[i]) {
                ++p;
                ++i;
                continue;
            }
        }
        if (trasComodin < 0)
            return false;
        p = trasComodin;
        i = ++desde;
    }
    while (p < m && patron[p] == QLatin1Char('%'))
        ++p;
    return p == m;
}

void funcionLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // like(X, Y) implements "Y LIKE X".
    const QString patron = texto(argv[0]).toCaseFolded();
    const QString s = texto(argv[1]).toCaseFolded();
    QChar escape;
    if (argc == 3) {
        const QString e = texto(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0).toCaseFolded();
    }
    AltoDeFuncion alto(static_cast<const std::atomic<bool> *>(sqlite3_user_data(ctx)));
    const bool si = coincide(patron, s, escape, alto);
    if (alto.detenida())
        return sqlite3_result_error_code(ctx, SQLITE_INTERRUPT);
    sqlite3_result_int(ctx, si ? 1 : 0);
}

void resultadoTexto(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
}

void funcionUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultadoTexto(ctx, texto(argv[0]).toUpper());
}

void funcionLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultadoTexto(ctx, texto(argv[0]).toLower());
}

// redondear(x, d): the program's rounding (half to even) inside statements, so
// that the file kind rounds exactly as the code and the server kind do.
void funcionRedondear(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, redondeo::redondear(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

} // namespace

void RegistrarFuncionesEspanol(sqlite3 *db)
{
    auto *col = new QCollator(QLocale(QLocale::Spanish, QLocale::Mexico));
    col->setCaseSensitivity(Qt::CaseInsensitive);
    sqlite3_create_collation_v2(db, "ES", SQLITE_UTF8, col, comparar, destruirColacion);
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    RegistrarLikeEspanol(db, nullptr);
    sqlite3_create_function_v2(db, "upper", 1, banderas, nullptr, funcionUpper, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lower", 1, banderas, nullptr, funcionLower, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "redondear", 2, banderas, nullptr, funcionRedondear, nullptr, nullptr, nullptr);
}

void RegistrarLikeEspanol(sqlite3 *db, const std::atomic<bool> *alto)
{
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    void *datos = const_cast<std::atomic<bool> *>(alto);
    sqlite3_create_function_v2(db, "like", 2, banderas, datos, funcionLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, banderas, datos, funcionLike, nullptr, nullptr, nullptr);
}
