#include "lecturaservidor.h"

#include "lecturausuario.h"

#include "erroresbase.h"
#include "platform/error.h"
#include "sentenciasql.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QTime>

#include <cstdlib>
#include <libpq-fe.h>
#include <utility>
#include <vector>

namespace {

// Type numbers of the server's built-in types.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kRegproc = 24,
    kXid = 28,
    kCid = 29,
    kFloat4 = 700,
    kFloat8 = 701,
    kAbstime = 702,
    kReltime = 703,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestamptz = 1184,
    kTimetz = 1266,
    kNumeric = 1700,
    kVoid = 2278,
};

// The value type the SQL driver gives a column of that server type.
QMetaType tipoQt(Oid tipo)
{
    switch (tipo) {
    case kBool:
        return QMetaType(QMetaType::Bool);
    case kInt8:
        return QMetaType(QMetaType::LongLong);
    case kInt2:
    case kInt4:
    case kVoid:
    case kRegproc:
    case kXid:
    case kCid:
        return QMetaType(QMetaType::Int);
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return QMetaType(QMetaType::Double);
    case kAbstime:
    case kReltime:
    case kDate:
        return QMetaType(QMetaType::QDate);
    case kTime:
    case kTimetz:
        return QMetaType(QMetaType::QTime);
    case kTimestamp:
    case kTimestamptz:
        return QMetaType(QMetaType::QDateTime);
    case kBytea:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

QVariant numero(const char *t, int largo)
{
    bool ok = false;
    const double x = QByteArray::fromRawData(t, largo).toDouble(&ok);
    if (ok)
        return QVariant(x);
    if (qstricmp(t, "NaN") == 0)
        return QVariant(qQNaN());
    if (qstricmp(t, "Infinity") == 0)
        return QVariant(qInf());
    if (qstricmp(t, "-Infinity") == 0)
        return QVariant(-qInf());
    return {};
}

// A value in the server's text form, converted as the SQL driver converts it.
QVariant convertir(const char *t, int largo, Oid tipo, bool fechaEnTexto)
{
    switch (tipoQt(tipo).id()) {
    case QMetaType::Bool:
        return QVariant(t[0] == 't');
    case QMetaType::LongLong:
        // The driver gives a number that is not negative unsigned.
        if (t[0] == '-')
            return QVariant(qlonglong(QByteArray::fromRawData(t, largo).toLongLong()));
        return QVariant(qulonglong(QByteArray::fromRawData(t, largo).toULongLong()));
    case QMetaType::Int:
        return QVariant(std::atoi(t));
    case QMetaType::Double:
        return numero(t, largo);
    case QMetaType::QDate:
        return QVariant(QDate::fromString(QString::fromLatin1(t, largo), Qt::ISODate));
    case QMetaType::QTime:
        return QVariant(QTime::fromString(QString::fromLatin1(t, largo), Qt::ISODate));
    case QMetaType::QDateTime: {
        QString texto = QString::fromLatin1(t, largo);
        if (fechaEnTexto && tipo == kTimestamp)
            return QVariant(texto);
        if (texto.size() < 10)
            return QVariant(QDateTime());
        // "+05" needs its minutes for the ISO form.
        const QChar signo = texto.at(texto.size() - 3);
        if (signo == QLatin1Char('-') || signo == QLatin1Char('+'))
            texto += QLatin1String(":00");
        return QVariant(QDateTime::fromString(texto, Qt::ISODate).toLocalTime());
    }
    case QMetaType::QByteArray: {
        size_t n = 0;
        unsigned char *b = PQunescapeBytea(reinterpret_cast<const unsigned char *>(t), &n);
        const QByteArray r(reinterpret_cast<const char *>(b), qsizetype(n));
        PQfreemem(b);
        return QVariant(r);
    }
    default:
        return QVariant(QString::fromUtf8(t, largo));
    }
}

// A parameter in the server's text form; bytes go as they are.
struct Parametros
{
    std::vector<QByteArray> datos;
    std::vector<const char *> valores;
    std::vector<int> largos;
    std::vector<int> formatos;
    std::vector<Oid> tipos;

    explicit Parametros(const QVariantList &lista)
    {
        const size_t n = size_t(lista.size());
        datos.resize(n);
        valores.resize(n, nullptr);
        largos.resize(n, 0);
        formatos.resize(n, 0);
        tipos.resize(n, 0); // the server infers the type from the statement
        for (size_t i = 0; i < n; ++i) {
            const QVariant &v = lista.at(qsizetype(i));
            if (ValorNuloSql(v))
                continue;
            switch (v.typeId()) {
            case QMetaType::Bool:
                datos[i] = v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                datos[i] = QByteArray::number(v.toDouble(), 'g', 17);
                break;
            case QMetaType::QByteArray:
                datos[i] = v.toByteArray();
                formatos[i] = 1;
                tipos[i] = kBytea;
                break;
            default:
                datos[i] = v.toString().toUtf8();
                break;
            }
            valores[i] = datos[i].constData();
            largos[i] = int(datos[i].size());
        }
    }
};

// Through a cursor: the first batch is a list's first screens, the next ones
// grow so that a read of every row takes few round trips.
constexpr int kPrimerLote = 100;
constexpr int kLoteMaximo = 8192;

// The read's own transaction only reads (a statement a user stored that would
// write is refused as it runs) and plans for its first rows: the server plans a
// cursor for this fraction of its rows. Compiling the plan to machine code
// (which the server weighs against the cost of the whole result) would cost
// more than the rows a list shows. A merge join is refused: for a list
// limited by a condition on one table (the working year of the invoices) the
// planner takes the rows it keeps as spread evenly over the join key and may
// walk the other table in key order from its first row, while those rows sit
// at the end of the key order (the keys follow the dates), so a year of
// lines was read before the first screen; a nested loop over the condition's
// index or a hash join gives the first rows at once.
const char kInicioLectura[] = "begin read only; set local cursor_tuple_fraction = 0.001; set local jit = off; "
                              "set local enable_mergejoin = off";

QAtomicInt numeroCursor;

PGconn *conexionDe(const BaseDatos &base)
{
    const QVariant h = base.qt().driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        throw ErrorVeltrano(QStringLiteral("No hay conexión con el servidor para leer: ")
                            + QString::fromLatin1(h.typeName()));
    return *static_cast<PGconn *const *>(h.constData());
}

} // namespace

LecturaServidor::LecturaServidor(const BaseDatos &base, const QString &sentencia, const QVariantList &valores,
                                 bool porCursor)
    : m_base(base)
    , m_sentencia(sentencia)
    , m_conexion(conexionDe(base))
{
    QByteArray texto = MarcasNumeradas(sentencia).toUtf8();
    // What a user wrote hands over no value and no rows beyond the bounds:
    // they are cut on the server, before they arrive.
    if (m_base.soloLectura()) {
        texto = SentenciaAcotada(m_conexion, texto, &m_descripcion);
        m_acotada = m_descripcion != nullptr;
    }
    if (porCursor && !m_base.enTransaccion() && PQtransactionStatus(m_conexion) == PQTRANS_IDLE) {
        if (!OrdenPorAgregado(sentencia)) {
            abrirCursor(texto, valores);
            return;
        }
        // Its first row waits for every row grouped: no plan for the first
        // rows helps it, and the server runs it on parallel workers only when
        // it is not read through a cursor. It streams, under the settings of
        // a read by cursor, in a read transaction of its own.
        abrirTransaccion();
    }
    Parametros p(valores);
    if (!PQsendQueryParams(m_conexion, texto.constData(), int(p.valores.size()), p.tipos.data(), p.valores.data(),
                           p.largos.data(), p.formatos.data(), 0)) {
        const ErrorVeltrano e = error(nullptr);
        cerrarTransaccion(true);
        throw e;
    }
    m_activa = true;
    PQsetSingleRowMode(m_conexion);
    // The first result tells whether the server took the statement: a refusal
    // throws here, as an execution that fails does.
    PGresult *r = PQgetResult(m_conexion);
    switch (r ? PQresultStatus(r) : PGRES_FATAL_ERROR) {
    case PGRES_SINGLE_TUPLE:
        m_actual = r;
        m_pendiente = true;
        return;
    case PGRES_TUPLES_OK:
    case PGRES_COMMAND_OK:
        m_actual = r;
        terminar(false);
        return;
    default: {
        const ErrorVeltrano e = error(r);
        PQclear(r);
        terminar(false);
        throw e;
    }
    }
}

LecturaServidor::LecturaServidor(const BaseDatos &base, const QString &sentencia, const QByteArray &preparada,
                                 const QVariantList &valores)
    : m_base(base)
    , m_sentencia(sentencia)
    , m_conexion(conexionDe(base))
    , m_entera(true)
{
    Parametros p(valores);
    PGresult *r = PQexecPrepared(m_conexion, preparada.constData(), int(p.valores.size()), p.valores.data(),
                                 p.largos.data(), p.formatos.data(), 0);
    const ExecStatusType estado = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK) {
        const ErrorVeltrano e = error(r);
        PQclear(r);
        throw e;
    }
    m_actual = r;
    m_fila = -1;
}

void LecturaServidor::Preparar(const BaseDatos &base, const QString &sentencia, const QByteArray &preparada)
{
    PGconn *conexion = conexionDe(base);
    const QByteArray texto = MarcasNumeradas(sentencia).toUtf8();
    PGresult *r = PQprepare(conexion, preparada.constData(), texto.constData(), 0, nullptr);
    if (r && PQresultStatus(r) == PGRES_COMMAND_OK) {
        PQclear(r);
        return;
    }
    const LecturaServidor lectura(base, sentencia);
    const ErrorVeltrano e = lectura.error(r);
    PQclear(r);
    throw e;
}

LecturaServidor::LecturaServidor(const BaseDatos &base, const QString &sentencia)
    : m_base(base)
    , m_sentencia(sentencia)
    , m_conexion(conexionDe(base))
{}

void LecturaServidor::abrirTransaccion()
{
    PGresult *r = PQexec(m_conexion, kInicioLectura);
    m_enTransaccion = true;
    exigirOrden(r, &LecturaServidor::cerrarTransaccion);
}

void LecturaServidor::exigirOrden(PGresult *r, void (LecturaServidor::*deshacer)(bool))
{
    if (r && PQresultStatus(r) == PGRES_COMMAND_OK) {
        PQclear(r);
        return;
    }
    const ErrorVeltrano e = error(r);
    PQclear(r);
    (this->*deshacer)(true);
    throw e;
}

void LecturaServidor::cerrarTransaccion(bool deshacer)
{
    if (std::exchange(m_enTransaccion, false))
        PQclear(PQexec(m_conexion, deshacer ? "rollback" : "commit"));
}

void LecturaServidor::abrirCursor(const QByteArray &texto, const QVariantList &valores)
{
    m_cursor = QByteArrayLiteral("lectura_") + QByteArray::number(numeroCursor.fetchAndAddRelaxed(1) + 1);
    abrirTransaccion();
    m_activa = true;
    // The values travel apart from the text, as in a streamed read; a second
    // statement in the text is refused here too.
    const QByteArray declaracion = QByteArrayLiteral("declare ") + m_cursor
                                   + QByteArrayLiteral(" no scroll cursor for ") + texto;
    Parametros p(valores);
    PGresult *r = PQexecParams(m_conexion, declaracion.constData(), int(p.valores.size()), p.tipos.data(),
                               p.valores.data(), p.largos.data(), p.formatos.data(), 0);
    exigirOrden(r, &LecturaServidor::terminar);
    m_lote = kPrimerLote;
    // The first batch runs the statement: a failure in its first rows throws
    // here, and its result describes the columns even without a row.
    traerLote();
    m_fila = -1;
}

PGresult *LecturaServidor::ejecutarPropia(const QByteArray &texto)
{
    PGresult *r = PQexec(m_conexion, texto.constData());
    const ExecStatusType estado = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (estado == PGRES_TUPLES_OK || estado == PGRES_COMMAND_OK)
        return r;
    const ErrorVeltrano e = error(r);
    PQclear(r);
    terminar(true);
    throw e;
}

bool LecturaServidor::traerLote()
{
    const int pedidas = m_lote;
    QElapsedTimer reloj;
    reloj.start();
    PGresult *r = ejecutarPropia(QByteArrayLiteral("fetch ") + QByteArray::number(pedidas) + QByteArrayLiteral(" from ")
                                 + m_cursor);
    // The server's limit holds for each batch alone: what a user wrote is
    // stopped once its batches took the limit together (the time between
    // them, while the program has the rows, left out).
    m_usadoMs += reloj.elapsed();
    if (m_base.soloLectura() && m_usadoMs > LimiteTiempoLectura()) {
        PQclear(r);
        terminar(true);
        ErrorVeltrano e(TextoLecturaDemasiadoLarga());
        e.fijarSentencia(m_sentencia);
        throw e;
    }
    PQclear(m_actual);
    m_actual = r;
    m_fila = 0;
    m_lote = qMin(m_lote * 2, kLoteMaximo);
    const int llegadas = PQntuples(r);
    // A short batch is the last: the read's transaction ends at once, and its
    // rows stay at hand.
    if (llegadas < pedidas)
        terminar(false);
    return llegadas > 0;
}

LecturaServidor::~LecturaServidor()
{
    terminar(true);
    PQclear(m_actual);
    PQclear(m_descripcion);
}

void LecturaServidor::terminar(bool cancelar)
{
    if (!m_activa)
        return;
    m_activa = false;
    // Through a cursor the rows are fetched batch by batch and none is under
    // way: ending the transaction closes the cursor.
    if (m_cursor.isEmpty()) {
        // Without the cancel the rest of the rows would still come, to be
        // thrown away. Inside a unit of work the cancel would fail the
        // transaction; the read's own one is rolled back below.
        if (cancelar && !m_base.enTransaccion()) {
            if (PGcancel *c = PQgetCancel(m_conexion)) {
                char texto[256];
                PQcancel(c, texto, int(sizeof texto));
                PQfreeCancel(c);
            }
        }
        while (PGresult *r = PQgetResult(m_conexion))
            PQclear(r);
    }
    // A read left early (or failed) is rolled back, as a cancelled statement is.
    cerrarTransaccion(cancelar);
}

bool LecturaServidor::siguiente()
{
    const bool hay = siguienteFila();
    if (hay && m_acotada && ColumnaExcedida(m_actual, m_fila)) {
        m_enFila = false;
        terminar(true);
        ErrorVeltrano e(TextoResultadoDemasiadoGrande());
        e.fijarSentencia(m_sentencia);
        throw e;
    }
    return hay;
}

bool LecturaServidor::siguienteFila()
{
    if (!m_cursor.isEmpty() || m_entera) {
        m_enFila = false;
        if (m_actual && m_fila + 1 < PQntuples(m_actual)) {
            ++m_fila;
            m_enFila = true;
            return true;
        }
        if (!m_activa || !traerLote())
            return false;
        m_enFila = true;
        return true;
    }
    if (m_pendiente) {
        m_pendiente = false;
        m_enFila = true;
        return true;
    }
    m_enFila = false;
    if (!m_activa)
        return false;
    PGresult *r = PQgetResult(m_conexion);
    if (!r) {
        // Another statement on this connection took the rest of the rows.
        m_activa = false;
        ErrorVeltrano e(QStringLiteral("La lectura no terminó: la conexión ejecutó otra sentencia antes de leer "
                                       "todas sus filas"));
        e.fijarSentencia(m_sentencia);
        throw e;
    }
    switch (PQresultStatus(r)) {
    case PGRES_SINGLE_TUPLE:
        PQclear(m_actual);
        m_actual = r;
        m_enFila = true;
        return true;
    case PGRES_TUPLES_OK:
        PQclear(m_actual);
        m_actual = r;
        terminar(false);
        return false;
    default: {
        const ErrorVeltrano e = error(r);
        PQclear(r);
        terminar(false);
        throw e;
    }
    }
}

bool LecturaServidor::terminada() const
{
    return !m_activa && ((m_cursor.isEmpty() && !m_entera) || !m_actual || m_fila + 1 >= PQntuples(m_actual));
}

int LecturaServidor::columnas() const
{
    return m_actual ? PQnfields(m_actual) - (m_acotada ? 1 : 0) : 0;
}

QString LecturaServidor::nombre(int columna) const
{
    return columna >= 0 && columna < columnas() ? QString::fromUtf8(PQfname(m_actual, columna)) : QString();
}

QVariant LecturaServidor::valor(int columna, bool fechaEnTexto) const
{
    if (!m_enFila || columna < 0 || columna >= columnas())
        return {};
    const Oid tipo = PQftype(m_actual, columna);
    if (PQgetisnull(m_actual, m_fila, columna))
        return QVariant(tipoQt(tipo), nullptr);
    return convertir(PQgetvalue(m_actual, m_fila, columna), PQgetlength(m_actual, m_fila, columna), tipo, fechaEnTexto);
}

int LecturaServidor::filasAfectadas() const
{
    return m_actual ? QByteArray(PQcmdTuples(m_actual)).toInt() : -1;
}

// The error as the SQL driver reports it, so the db layer's mapping reads it
// the same way whichever path ran the statement.
ErrorVeltrano LecturaServidor::error(const pg_result *resultado) const
{
    QString texto = QString::fromUtf8(PQerrorMessage(m_conexion));
    QString codigo;
    if (resultado) {
        codigo = QString::fromLatin1(PQresultErrorField(resultado, PG_DIAG_SQLSTATE));
        texto += QStringLiteral("(%1)").arg(codigo);
    }
    const QSqlError e(QStringLiteral("QPSQL: No se pudo leer del servidor"), texto, QSqlError::StatementError, codigo);
    return ErrorDeSentencia(e, m_sentencia);
}
