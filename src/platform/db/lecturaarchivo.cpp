/*
 * Runs one SQL statement on the SQLite connection through the engine's C calls and hands its rows
 * over one at a time. The constructor compiles the text to check it and leaves the result in the
 * connection's keeping; each ejecutar takes it back, binds and steps once, and siguiente first
 * gives that waiting row, then steps for more. Values are read straight out of the live statement,
 * so they belong to the row siguiente last gave. The last row returns the statement to the
 * keeping, while an SQLite failure finalizes it and throws.
 */
#include "lecturaarchivo.h"

#include "lecturausuario.h"

#include "erroresbase.h"
#include "platform/error.h"
#include "sentenciasql.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace {

sqlite3 *conexionArchivo(const BaseDatos &base)
{
    // The variant holds the connection pointer itself, so constData() points to that pointer. The
    // type name is checked first, since the cast would accept the handle of any driver.
    const QVariant h = base.qt().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        throw ErrorVeltrano(QStringLiteral("No hay conexión abierta con la base de datos"));
    return *static_cast<sqlite3 *const *>(h.constData());
}

} // namespace

LecturaArchivo::LecturaArchivo(const BaseDatos &base, const QString &sentencia)
    : m_base(base)
    , m_sentencia(sentencia)
{
    // Compiled here, so that a statement SQLite refuses fails where it is
    // made; then kept by the connection until it runs, so that nothing of it
    // is held by a connection left idle in between (which may be closed:
    // BaseDatos::soltarInactivas).
    m_bd = conexionArchivo(m_base);
    if (SentenciaArchivoGuardada(m_base, m_bd, m_sentencia))
        return;
    compilar();
    // Blank text compiles to no statement and leaves nothing to keep. The exchange clears m_st, so
    // the destructor can't hand over the same statement again.
    if (m_st)
        GuardarSentenciaArchivo(m_base, m_sentencia, std::exchange(m_st, nullptr));
}

LecturaArchivo::~LecturaArchivo()
{
    // Still set when the reading stopped before its last row, or when ejecutar refused the number
    // of values.
    if (m_st)
        GuardarSentenciaArchivo(m_base, m_sentencia, m_st);
}

void LecturaArchivo::compilar()
{
    // Asked again each time: a connection closed while idle opens anew.
    m_bd = conexionArchivo(m_base);
    if ((m_st = TomarSentenciaArchivo(m_base, m_bd, m_sentencia))) {
        m_vacia = false;
        return;
    }
    const QByteArray texto = m_sentencia.toUtf8();
    const char *resto = nullptr;
    const int rc = sqlite3_prepare_v3(m_bd, texto.constData(), int(texto.size()), 0, &m_st, &resto);
    if (rc != SQLITE_OK)
        fallar(rc, "Unable to execute statement");
    // The engine compiles one statement and points `resto` past it: "select 1; " leaves only a
    // blank and passes, "select 1; select 2" leaves " select 2" and is refused.
    if (resto && !QByteArray(resto).trimmed().isEmpty()) {
        sqlite3_finalize(m_st);
        m_st = nullptr;
        throw ErrorVariasSentencias(m_sentencia);
    }
    // SQLite reports success with a null statement for blank text. The flag tells that apart from
    // a statement not taken yet, which ejecutar has to compile.
    m_vacia = m_st == nullptr;
}

void LecturaArchivo::describir() const
{
    // Works once, and only while a statement is held, so before the first run there are no columns
    // to report. Later runs reuse the same lists.
    if (m_descrita || !m_st)
        return;
    const int n = sqlite3_column_count(m_st);
    for (int i = 0; i < n; ++i) {
        m_nombres << QString::fromUtf8(sqlite3_column_name(m_st, i));
        const char *d = sqlite3_column_decltype(m_st, i);
        m_declarados << (d ? QString::fromUtf8(d) : QString());
    }
    m_descrita = true;
}

void LecturaArchivo::liberar(bool guardar)
{
    // The names come from the statement, so they are copied before it goes; columnas and nombre
    // then still answer after the last row.
    describir();
    if (m_st && guardar)
        GuardarSentenciaArchivo(m_base, m_sentencia, m_st);
    else
        sqlite3_finalize(m_st);
    m_st = nullptr;
}

void LecturaArchivo::fallar(int codigo, const char *que)
{
    // The message is taken before liberar, because finalizing is another call on the connection
    // and may replace it.
    const QSqlError e(QString::fromLatin1(que), QString::fromUtf8(sqlite3_errmsg(m_bd)), QSqlError::StatementError,
                      QString::number(codigo));
    // A statement that failed is not kept: it is compiled anew if it runs again.
    liberar(false);
    throw ErrorDeSentencia(e, m_sentencia);
}

void LecturaArchivo::ejecutar(const QVariantList &valores)
{
    if (!m_st && !m_vacia)
        compilar();
    if (m_vacia)
        return;
    // A run left halfway still holds its statement, which must be reset before it can be bound
    // again. A reset alone keeps the old values.
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
    // Set before anything can throw: until a row arrives the read counts as finished, and
    // siguiente answers false.
    m_pendiente = m_enFila = false;
    m_fin = true;
    m_cambios = 0;
    m_tiposPrimera.clear();
    const int marcas = sqlite3_bind_parameter_count(m_st);
    if (valores.size() != marcas)
        throw ErrorVeltrano(QStringLiteral("La sentencia espera %1 valores y recibió %2: %3")
                                .arg(marcas)
                                .arg(valores.size())
                                .arg(m_sentencia));
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant &v = valores.at(i);
        // SQLite numbers parameters from 1, so valores.at(0) goes to parameter 1.
        const int n = i + 1;
        int rc;
        if (ValorNuloSql(v)) {
            rc = sqlite3_bind_null(m_st, n);
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite take its own copy, needed because `b` is destroyed
                // at the end of this case, before the step; the text below is bound the same way.
                rc = sqlite3_bind_blob64(m_st, n, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(m_st, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_st, n, v.toDouble());
                break;
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text64(m_st, n, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fallar(rc, "Unable to bind parameters");
    }
    // Up to the first row, as the driver does: a statement that fails fails
    // here, and an expression's column is judged by its first value.
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW) {
        apartarFila();
        m_pendiente = true;
        m_fin = false;
        // Noted now because tipoDeValor may be asked once the statement has moved on or gone.
        for (int i = 0, n = sqlite3_column_count(m_st); i < n; ++i)
            m_tiposPrimera << sqlite3_column_type(m_st, i);
    } else if (rc == SQLITE_DONE) {
        // Read at once, since a later write on the same connection replaces the count.
        m_cambios = sqlite3_changes(m_bd);
        liberar();
    } else {
        fallar(rc, "Unable to fetch row");
    }
}

void LecturaArchivo::apartarFila()
{
    // What a user wrote is timed while it runs: from here until the next
    // step the program has the row and the statement waits.
    if (m_base.soloLectura())
        PausarLecturaArchivo(m_bd);
}

bool LecturaArchivo::siguiente()
{
    // Gives the row ejecutar already stepped to. With two rows, the first call takes this path,
    // the second steps to row two, and the third reaches the end and returns false.
    if (std::exchange(m_pendiente, false)) {
        m_enFila = true;
        return true;
    }
    m_enFila = false;
    // Also keeps the step below from a null statement, as liberar has cleared m_st by then.
    if (m_fin)
        return false;
    if (m_base.soloLectura())
        ReanudarLecturaArchivo(m_bd);
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW) {
        apartarFila();
        m_enFila = true;
        return true;
    }
    // Set before fallar throws, so a caller that catches the error and asks again gets false.
    m_fin = true;
    if (rc != SQLITE_DONE)
        fallar(rc, "Unable to fetch row");
    // The statement and its locks go with its last row, not with the object.
    liberar();
    return false;
}

int LecturaArchivo::columnas() const
{
    describir();
    return int(m_nombres.size());
}

QString LecturaArchivo::nombre(int columna) const
{
    return columna >= 0 && columna < columnas() ? m_nombres.at(columna) : QString();
}

QString LecturaArchivo::tipoDeclarado(int columna) const
{
    return columna >= 0 && columna < columnas() ? m_declarados.at(columna) : QString();
}

int LecturaArchivo::tipoDeValor(int columna) const
{
    // value() falls back to SQLITE_NULL for an index outside the list, which covers a run without
    // rows.
    return m_tiposPrimera.value(columna, SQLITE_NULL);
}

qint64 LecturaArchivo::bytesFila() const
{
    if (!m_enFila || !m_st)
        return 0;
    qint64 r = 0;
    const int n = sqlite3_column_count(m_st);
    for (int i = 0; i < n; ++i) {
        const int tipo = sqlite3_column_type(m_st, i);
        // The row (7, 'año', NULL) counts 8 + 4 + 8 = 20, as ñ takes two bytes in UTF-8. Numbers
        // aren't asked for their bytes, because SQLite would convert them to text to answer.
        r += tipo == SQLITE_TEXT || tipo == SQLITE_BLOB ? sqlite3_column_bytes(m_st, i) : 8;
    }
    return r;
}

QVariant LecturaArchivo::valor(int columna) const
{
    if (!m_enFila || !m_st || columna < 0 || columna >= sqlite3_column_count(m_st))
        return QVariant();
    switch (sqlite3_column_type(m_st, columna)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_st, columna)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_st, columna));
    case SQLITE_BLOB: {
        const void *p = sqlite3_column_blob(m_st, columna);
        return QVariant(QByteArray(static_cast<const char *>(p), sqlite3_column_bytes(m_st, columna)));
    }
    case SQLITE_TEXT: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_st, columna));
        // The text is fetched before its length, so the count is that of the UTF-8 form. QString
        // makes its own copy, which outlives the next step.
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(m_st, columna)));
    }
    default:
        // A database NULL is a null variant of string type, unlike the invalid one returned above
        // when there is no row or no such column.
        return QVariant(QMetaType(QMetaType::QString));
    }
}
