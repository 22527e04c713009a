#include "basedatos.h"

#include "cadenaado.h"
#include "erroresbase.h"
#include "lecturaarchivo.h"
#include "lecturaservidor.h"
#include "lecturausuario.h"
#include "platform/bloqueos.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"
#include "sentenciasql.h"
#include "sistemadered.h"
#include "sqliteespanol.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QReadWriteLock>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <algorithm>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <utility>
#include <vector>

struct BaseDatos::Estado
{
    QString nombreConexion;
    TipoBase tipo = TipoBase::Access;
    int profundidad = 0;
    bool fallida = false;
    std::map<QString, QList<CampoBase>> campos; // by lower-case table name
    QHash<quint64, QString> tiposServidor;      // (table oid, attnum) -> type name
    DestinoConexion destino;
    // Statements released while the server's transaction was aborted: the server
    // refuses to free them until the rollback, so they wait here for it.
    std::vector<QSqlQuery> porLiberar;
    // Second connections given back idle, for the next long read.
    std::vector<BaseDatos> libres;
    // File kind: the file is in write-ahead log mode.
    bool registroAnticipado = false;
    // File kind: a save's wait for the write lock, and the busy timeout of
    // every other statement.
    qint64 esperaMs = 15000;
    // File kind: closed while idle so that the file could be taken whole; it
    // opens again when next used.
    bool soltada = false;
    // File kind: how many times the file was opened on this connection.
    quint64 aperturas = 0;
    // Server kind: the open unit of work lost its connection (the server
    // restarted, the network dropped): nothing of it can land any more.
    bool cortada = false;
    // Server kind: the lock wait set on the session (fijarEsperaBloqueo),
    // set again when the connection is reopened; -1 when never set.
    int esperaServidor = -1;
    // Server kind: the names of the connections that were lost and replaced
    // by a new one. Each stays registered until the connection goes, so
    // that a statement still held somewhere frees itself on its own dead
    // connection, never on the new one (where a failed release would spoil
    // a unit of work).
    std::vector<QString> perdidas;
    // Server kind: the driver of the connection, whose thread is the one the
    // connection serves (pasarAHilo).
    QPointer<QSqlDriver> controlador;
    // The connection's read-only one (conexionDeLectura), once opened.
    std::shared_ptr<Estado> lectura;
    // Statements compiled once for the connection (Preparacion::PorConexion),
    // by their text, and whether a read is using each now. Dropped before the
    // connection closes: its statements go with it.
    struct Preparada
    {
        QSqlQuery consulta;
        bool enUso = false;
    };
    std::map<QString, Preparada> preparadas;
    // Server kind: the statements compiled once for the connection
    // (Preparacion::PorConexion) through the protocol's own calls, by their
    // text: the name each has on the server. The values then travel as the
    // protocol's parameters, which the server takes as they are, where a
    // statement run through the SQL driver has them written into an
    // "execute" text that the server parses again on every run. Dropped when
    // the connection's session is reset: its statements go with it.
    std::map<QString, QByteArray> compiladas;
    quint64 ultimaCompilada = 0;
    // File kind: statements that LecturaArchivo ran to their end, reset and
    // kept by their text for the next run (see GuardarSentenciaArchivo),
    // each with the count of keepings at its last (the least recently kept
    // makes room). Finalized before the connection closes: SQLite does not
    // close a connection that still has statements.
    struct Directa
    {
        sqlite3_stmt *st = nullptr;
        quint64 guardada = 0;
    };
    std::map<QString, Directa> directas;
    quint64 guardadasDirectas = 0;
    void soltarDirectas();

    ~Estado();
};

namespace {

// This program's open connections to database files, for soltarInactivas.
QMutex &candadoArchivos()
{
    static QMutex m;
    return m;
}

std::vector<BaseDatos::Estado *> &conexionesArchivo()
{
    static std::vector<BaseDatos::Estado *> v;
    return v;
}

// Whether a file connection is in the middle of something: a transaction, or
// a statement that has not given its last row (it holds the file's read lock).
bool conexionOcupada(sqlite3 *bd)
{
    if (!sqlite3_get_autocommit(bd))
        return true;
    for (sqlite3_stmt *st = sqlite3_next_stmt(bd, nullptr); st; st = sqlite3_next_stmt(bd, st))
        if (sqlite3_stmt_busy(st))
            return true;
    return false;
}

// The wait of a save for the file's write lock. SQLite's own busy handler
// pauses ever longer between tries (up to a tenth of a second), so a save
// that has waited long tries least often and every newcomer overtakes it:
// under steady load one save waited 14 of its 15 seconds. Here the pause
// shrinks as the wait grows instead, so the save that has waited longest
// tries most often and takes the lock as soon as it is let go; newcomers
// queue behind it. A wait over 2 s is announced (the status bar says another
// workstation holds the file) and its end too; after 15 s the save fails as
// before.
struct EsperaEscritura
{
    QElapsedTimer reloj;
    qint64 limiteMs = 0;
    bool avisada = false;
};

constexpr qint64 kAvisoEsperaMs = 2000;

void avisarEspera(bool esperando)
{
    // Only the window thread draws the notice.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    if (const auto &f = manejadores().avisoEspera)
        f(esperando);
}

int esperarEscritura(void *datos, int)
{
    auto &e = *static_cast<EsperaEscritura *>(datos);
    const qint64 ms = e.reloj.elapsed();
    if (ms >= e.limiteMs)
        return 0;
    if (!e.avisada && ms >= kAvisoEsperaMs) {
        e.avisada = true;
        avisarEspera(true);
    }
    const int pausa = ms < 100 ? 16 : ms < 500 ? 8 : ms < 1000 ? 4 : ms < 2000 ? 2 : 1;
    sqlite3_sleep(pausa);
    return 1;
}

// "begin immediate" with the wait above; the connection's usual busy timeout
// comes back for every other statement.
bool comenzarEscritura(const QSqlDatabase &db, qint64 limiteMs, QSqlError &error)
{
    sqlite3 *bd = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
    EsperaEscritura espera;
    espera.limiteMs = limiteMs;
    espera.reloj.start();
    sqlite3_busy_handler(bd, esperarEscritura, &espera);
    QSqlQuery q(db);
    const bool ok = q.exec(QStringLiteral("begin immediate"));
    error = q.lastError();
    sqlite3_busy_timeout(bd, int(limiteMs));
    if (espera.avisada)
        avisarEspera(false);
    return ok;
}

} // namespace

BaseDatos::Estado::~Estado()
{
    {
        QMutexLocker l(&candadoArchivos());
        auto &v = conexionesArchivo();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    if (profundidad > 0)
        BloqueoSoltado();
    porLiberar.clear();
    preparadas.clear();
    soltarDirectas();
    perdidas.push_back(nombreConexion);
    for (const QString &nombre : perdidas) {
        if (nombre.isEmpty())
            continue;
        {
            QSqlDatabase db = QSqlDatabase::database(nombre, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
    }
}

void BaseDatos::Estado::soltarDirectas()
{
    for (const auto &[texto, d] : directas)
        sqlite3_finalize(d.st);
    directas.clear();
}

namespace {

// The statements a file connection keeps: a save's and a recomputation's
// short statements are a few dozen texts; a read whose text holds a key list
// is compiled anew when the list changes, so beyond these the least recently
// kept are let go.
constexpr std::size_t kSentenciasDirectas = 128;

} // namespace

sqlite3_stmt *TomarSentenciaArchivo(const BaseDatos &base, sqlite3 *conexion, const QString &texto)
{
    const auto &e = base.estado();
    if (!e)
        return nullptr;
    const auto it = e->directas.find(texto);
    if (it == e->directas.end())
        return nullptr;
    sqlite3_stmt *st = it->second.st;
    e->directas.erase(it);
    // Kept for another opening of the connection: not this one's.
    if (sqlite3_db_handle(st) != conexion) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

bool SentenciaArchivoGuardada(const BaseDatos &base, sqlite3 *conexion, const QString &texto)
{
    const auto &e = base.estado();
    if (!e)
        return false;
    const auto it = e->directas.find(texto);
    return it != e->directas.end() && sqlite3_db_handle(it->second.st) == conexion;
}

void GuardarSentenciaArchivo(const BaseDatos &base, const QString &texto, sqlite3_stmt *st)
{
    const auto &e = base.estado();
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!e || e->soltada || e->directas.count(texto)) {
        sqlite3_finalize(st);
        return;
    }
    if (e->directas.size() >= kSentenciasDirectas) {
        // Room for this one, which has just run, rather than refusing every
        // text once the keeping is full (a statement run for each row of a
        // save would then be compiled for each row): the least recently kept
        // goes.
        auto vieja = e->directas.begin();
        for (auto it = e->directas.begin(); it != e->directas.end(); ++it)
            if (it->second.guardada < vieja->second.guardada)
                vieja = it;
        sqlite3_finalize(vieja->second.st);
        e->directas.erase(vieja);
    }
    e->directas.emplace(texto, BaseDatos::Estado::Directa{st, ++e->guardadasDirectas});
}

namespace {

QAtomicInt contadorConexiones;

QString nuevoNombreConexion()
{
    return QStringLiteral("veltrano_%1").arg(contadorConexiones.fetchAndAddRelaxed(1) + 1);
}

ErrorVeltrano errorDeBase(const QSqlError &e, const QString &sql = {})
{
    return sql.isEmpty() ? ErrorDeBaseDatos(e) : ErrorDeSentencia(e, sql);
}

// The server keeps the column types of the tables as named types (texto_20, memo,
// moneda, byte ...); read them all once so a result column's declared type is known
// without asking the server while rows are being fetched.
void cargarTiposServidor(BaseDatos::Estado &e, const QSqlDatabase &db)
{
    e.tiposServidor.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("select a.attrelid::bigint, a.attnum, t.typname from pg_attribute a "
                           "join pg_class c on c.oid = a.attrelid join pg_namespace n on n.oid = c.relnamespace "
                           "join pg_type t on t.oid = a.atttypid "
                           "where n.nspname = 'public' and c.relkind = 'r' and a.attnum > 0 and not a.attisdropped")))
        throw errorDeBase(q.lastError());
    while (q.next())
        e.tiposServidor.insert((q.value(0).toULongLong() << 16) | q.value(1).toUInt(), q.value(2).toString());
}

// The field of each of the server's types that the layer reads (by its
// oid): int2; int4, int8; float4, float8, numeric; date, timestamp,
// timestamptz; bool; bytea.
struct TipoServidor
{
    Oid oid;
    int tipo;
    int tamano;
};
constexpr TipoServidor kTiposServidor[] = {
    {21, TipoAdo::Entero, 2},  {23, TipoAdo::Largo, 4},   {20, TipoAdo::Largo, 4},           {700, TipoAdo::Doble, 8},
    {701, TipoAdo::Doble, 8},  {1700, TipoAdo::Doble, 8}, {1082, TipoAdo::Fecha, 8},         {1114, TipoAdo::Fecha, 8},
    {1184, TipoAdo::Fecha, 8}, {16, TipoAdo::SiNo, 2},    {17, TipoAdo::Binario, 1073741823}};

CampoBase campoDeOidServidor(const QString &nombre, Oid oid, int modificador)
{
    if (oid == 1043)
        return CampoDeTipoDeclarado(nombre, QStringLiteral("varchar"), modificador);
    if (oid == 1042)
        return CampoDeTipoDeclarado(nombre, QStringLiteral("bpchar"), modificador);
    for (const TipoServidor &t : kTiposServidor)
        if (t.oid == oid)
            return {nombre, t.tipo, t.tamano};
    return {nombre, TipoAdo::Texto, 255};
}

QDateTime fechaDeTexto(const QString &t)
{
    QDate fecha;
    QTime hora;
    if (t.size() != 19 || t.at(13) != QLatin1Char(':') || !FechaHoraDeTexto(t, fecha, hora))
        return {};
    return QDateTime(fecha, hora);
}

} // namespace

namespace {

CampoBase leerTipoDeclarado(const QString &nombre, const QString &tipoDeclarado, int modificador)
{
    CampoBase c{nombre, TipoAdo::Texto, 255};
    const QString t = tipoDeclarado.trimmed().toLower();
    static const QRegularExpression conTamano(QStringLiteral("^(?:varchar|texto_?)\\s*\\(?\\s*(\\d+)"));
    const auto m = conTamano.match(t);
    if (m.hasMatch()) {
        c.tamano = m.captured(1).toInt();
    } else if (t == QLatin1String("varchar") || t == QLatin1String("bpchar")) {
        c.tamano = modificador > 4 ? modificador - 4 : 255;
    } else if (t == QLatin1String("smallint") || t == QLatin1String("int2")) {
        c.tipo = TipoAdo::Entero;
        c.tamano = 2;
    } else if (t == QLatin1String("integer") || t == QLatin1String("int") || t == QLatin1String("int4")
               || t == QLatin1String("int8") || t == QLatin1String("bigint")) {
        c.tipo = TipoAdo::Largo;
        c.tamano = 4;
    } else if (t == QLatin1String("double") || t == QLatin1String("float8") || t == QLatin1String("double precision")
               || t == QLatin1String("real")) {
        c.tipo = TipoAdo::Doble;
        c.tamano = 8;
    } else if (t == QLatin1String("currency") || t == QLatin1String("moneda")) {
        c.tipo = TipoAdo::Moneda;
        c.tamano = 8;
    } else if (t == QLatin1String("datetime") || t.startsWith(QLatin1String("timestamp"))) {
        c.tipo = TipoAdo::Fecha;
        c.tamano = 8;
    } else if (t == QLatin1String("bit") || t == QLatin1String("bool") || t == QLatin1String("boolean")) {
        c.tipo = TipoAdo::SiNo;
        c.tamano = 2;
    } else if (t == QLatin1String("tinyint") || t == QLatin1String("byte")) {
        c.tipo = TipoAdo::Byte;
        c.tamano = 1;
    } else if (t == QLatin1String("longtext") || t == QLatin1String("memo")) {
        c.tipo = TipoAdo::Memo;
        c.tamano = 536870910;
    } else if (t == QLatin1String("blob") || t == QLatin1String("bytea")) {
        c.tipo = TipoAdo::Binario;
        c.tamano = 1073741823;
    }
    return c;
}

// What each declared type reads as: a result's columns are described at every
// run of its statement, from the few types a company database declares.
struct TiposLeidos
{
    QReadWriteLock candado;
    QHash<std::pair<QString, int>, std::pair<int, int>> porTexto; // (type, modifier) -> (ADO type, size)
};

TiposLeidos &tiposLeidos()
{
    static TiposLeidos t;
    return t;
}

// Enough for every type of a company database and a few of its expressions;
// a stranger schema starts over when it fills up.
constexpr qsizetype kTiposLeidos = 1024;

} // namespace

CampoBase CampoDeTipoDeclarado(const QString &nombre, const QString &tipoDeclarado, int modificador)
{
    TiposLeidos &t = tiposLeidos();
    const std::pair<QString, int> clave{tipoDeclarado, modificador};
    {
        QReadLocker l(&t.candado);
        const auto it = t.porTexto.constFind(clave);
        if (it != t.porTexto.cend())
            return CampoBase{nombre, it->first, it->second};
    }
    const CampoBase c = leerTipoDeclarado(nombre, tipoDeclarado, modificador);
    QWriteLocker l(&t.candado);
    if (t.porTexto.size() >= kTiposLeidos)
        t.porTexto.clear();
    t.porTexto.insert(clave, {c.tipo, c.tamano});
    return c;
}

namespace {

QString textoPragma(const QSqlDatabase &db, const QString &sentencia)
{
    QSqlQuery q(db);
    return q.exec(sentencia) && q.next() ? q.value(0).toString().toLower() : QString();
}

// The journal of a shared company database. On a local disk, the write-ahead
// log: readers and the one writer no longer wait for each other, so a list
// left half read on one workstation never holds up another's save. On a
// network file system the log cannot work (its index lives in memory shared
// between the workstations), so there the file keeps, or goes back to, the
// rollback journal, and the grid reads in short pages instead (see
// LecturaRejilla). Changing the journal needs the file to itself for a moment:
// when another workstation is using it, the file stays as it is this time.
void elegirDiario(BaseDatos::Estado &e, const QSqlDatabase &db)
{
    QString modo = textoPragma(db, QStringLiteral("pragma journal_mode"));
    const bool red = EnSistemaDeRed(e.destino.rutaArchivo);
    const bool enRegistro = modo == QLatin1String("wal");
    // On a network share any rollback journal the file has will do.
    const QString deseado = red ? QStringLiteral("delete") : QStringLiteral("wal");
    if (enRegistro == red) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("pragma busy_timeout = 1000"));
        const QString nuevo = textoPragma(db, QStringLiteral("pragma journal_mode = ") + deseado);
        if (!nuevo.isEmpty())
            modo = nuevo;
        q.exec(QStringLiteral("pragma busy_timeout = 15000"));
    }
    e.registroAnticipado = modo == QLatin1String("wal");
}

void abrirSqlite(BaseDatos::Estado &e, QSqlDatabase &db)
{
    if (!db.open())
        throw ErrorDeBaseDatos(db.lastError(), e.destino.rutaArchivo);
    const QVariant h = db.driver()->handle();
    auto *sq = *static_cast<sqlite3 *const *>(h.constData());
    RegistrarFuncionesEspanol(sq);
    {
        // Fails here, not later, when the file is not a database.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select count(*) from sqlite_master"))) {
            const ErrorVeltrano error = ErrorDeBaseDatos(q.lastError(), e.destino.rutaArchivo);
            q = QSqlQuery();
            db.close();
            throw error;
        }
    }
    if (e.destino.soloLectura) {
        // A read-only connection takes the journal as it finds it.
        e.registroAnticipado = textoPragma(db, QStringLiteral("pragma journal_mode")) == QLatin1String("wal");
        PrepararArchivoLectura(sq);
    } else if (!e.destino.deTrabajo) {
        // A work database keeps the journal its owner gives it.
        elegirDiario(e, db);
    }
    e.soltada = false;
    ++e.aperturas;
}

} // namespace

namespace {

// Opens the server connection of `e` under its name, with the session's
// settings: those of the connection's kind, and the lock wait it was given.
void conectarServidor(BaseDatos::Estado &e)
{
    const DestinoConexion &destino = e.destino;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), e.nombreConexion);
    db.setHostName(destino.servidor);
    db.setPort(destino.puerto);
    db.setDatabaseName(destino.base);
    db.setUserName(destino.usuario);
    db.setPassword(destino.contrasena);
    // Text literals read the same whatever the database's setting: a
    // backslash is never an escape (filters are kept as statement text).
    db.setConnectOptions(QStringLiteral("connect_timeout=15;")
                         + (destino.soloLectura ? OpcionesConexionLectura()
                                                : QStringLiteral("options='-c standard_conforming_strings=on'")));
    if (!db.open())
        throw errorDeBase(db.lastError());
    if (destino.soloLectura)
        VerificarSesionLectura(*static_cast<PGconn *const *>(db.driver()->handle().constData()));
    if (e.esperaServidor >= 0) {
        QSqlQuery q(db);
        const QString sentencia = QStringLiteral("set lock_timeout = %1").arg(e.esperaServidor);
        if (!q.exec(sentencia))
            throw errorDeBase(q.lastError(), sentencia);
    }
    cargarTiposServidor(e, db);
    e.controlador = db.driver();
}

// Server kind: whether the connection to the server is gone: the driver
// closed it after a failure, or the server's end of it was found closed.
bool conexionPerdida(const BaseDatos::Estado &e)
{
    if (e.tipo != TipoBase::Sql)
        return false;
    const QSqlDatabase db = QSqlDatabase::database(e.nombreConexion, false);
    if (!db.isOpen())
        return true;
    const QVariant h = db.driver()->handle();
    const auto *conexion = h.isValid() ? *static_cast<PGconn *const *>(h.constData()) : nullptr;
    return !conexion || PQstatus(conexion) == CONNECTION_BAD;
}

// Replaces a lost server connection by a new one to the same database, with
// the session's settings applied again; what the old session held on the
// server (compiled statements, idle second connections' ties) went with it.
// Only outside a unit of work. Throws the server's refusal, in Spanish,
// while it still does not answer; the connection then stays lost, and the
// next statement tries again.
void reabrirServidor(BaseDatos::Estado &e)
{
    e.porLiberar.clear();
    e.preparadas.clear();
    e.compiladas.clear();
    const QString perdida = e.nombreConexion;
    e.nombreConexion = nuevoNombreConexion();
    try {
        conectarServidor(e);
    } catch (...) {
        QSqlDatabase::removeDatabase(e.nombreConexion);
        e.nombreConexion = perdida;
        throw;
    }
    e.perdidas.push_back(perdida);
    e.cortada = false;
}

// Runs one step that sends a statement to the server. A connection found
// lost, before the step or by its failure, is reopened and the step run
// once more when nothing of an open unit of work went on it: outside a
// unit, or when the step is the unit's beginning (`comienzo`). Inside a
// unit the loss cuts the unit off: it fails whole, with one message that
// says so, at this step and at every later one until it is over.
template<typename F>
auto conReconexion(const BaseDatos &base, F &&paso, bool comienzo = false) -> decltype(paso())
{
    BaseDatos::Estado *e = base.estado().get();
    if (!e || e->tipo != TipoBase::Sql)
        return paso();
    const bool libre = e->profundidad == 0 || comienzo;
    if (!libre && e->cortada)
        throw ErrorUnidadCortada(ErrorVeltrano(QString()));
    if (libre && conexionPerdida(*e))
        reabrirServidor(*e);
    try {
        return paso();
    } catch (const ErrorVeltrano &error) {
        if (!conexionPerdida(*e))
            throw;
        if (!libre) {
            e->cortada = true;
            e->fallida = true;
            throw ErrorUnidadCortada(error);
        }
    }
    reabrirServidor(*e);
    return paso();
}

} // namespace

// ---------------------------------------------------------------- BaseDatos

BaseDatos BaseDatos::abrir(const QString &cadenaConexion)
{
    return abrir(InterpretarCadenaConexion(cadenaConexion));
}

BaseDatos BaseDatos::abrirArchivo(const QString &ruta)
{
    DestinoConexion d;
    d.archivo = true;
    d.rutaArchivo = ruta;
    return abrir(d);
}

BaseDatos BaseDatos::abrirArchivoDeTrabajo(const QString &ruta)
{
    DestinoConexion d;
    d.archivo = true;
    d.deTrabajo = true;
    d.rutaArchivo = ruta;
    return abrir(d);
}

BaseDatos BaseDatos::abrir(const DestinoConexion &destino)
{
    auto estado = std::make_shared<Estado>();
    estado->nombreConexion = nuevoNombreConexion();
    estado->destino = destino;
    if (destino.archivo) {
        estado->tipo = TipoBase::Access;
        if (!QFileInfo(destino.rutaArchivo).isFile())
            throw ErrorVeltrano(QStringLiteral("No se encuentra la base de datos: ") + destino.rutaArchivo);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), estado->nombreConexion);
        db.setDatabaseName(destino.rutaArchivo);
        db.setConnectOptions(destino.soloLectura ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000;QSQLITE_OPEN_READONLY")
                                                 : QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        abrirSqlite(*estado, db);
        QMutexLocker l(&candadoArchivos());
        conexionesArchivo().push_back(estado.get());
    } else {
        estado->tipo = TipoBase::Sql;
        conectarServidor(*estado);
    }
    BaseDatos b;
    b.d = std::move(estado);
    return b;
}

BaseDatos BaseDatos::otraConexion() const
{
    if (!d)
        throw ErrorVeltrano(QStringLiteral("No hay conexión abierta con la base de datos"));
    if (!d->libres.empty()) {
        BaseDatos otra = std::move(d->libres.back());
        d->libres.pop_back();
        return otra;
    }
    return abrir(d->destino);
}

BaseDatos BaseDatos::conexionInactiva() const
{
    if (!d || d->libres.empty())
        return {};
    BaseDatos otra = std::move(d->libres.back());
    d->libres.pop_back();
    return otra;
}

void BaseDatos::pasarAHilo(QThread *hilo) const
{
    if (d && d->controlador)
        d->controlador->moveToThread(hilo);
}

void BaseDatos::tomarEnEsteHilo() const
{
    // Only one handed to no thread can be taken: Qt lets a thread pull an
    // object to itself only then.
    if (d && d->controlador && !d->controlador->thread())
        d->controlador->moveToThread(QThread::currentThread());
}

void BaseDatos::devolverConexion(BaseDatos otra) const
{
    constexpr size_t kLibres = 2;
    // Only a connection of this one's that nobody else holds, outside any
    // unit of work and sound.
    if (!d || !otra.d || otra.d == d || otra.d.use_count() != 1 || otra.d->profundidad > 0 || otra.d->fallida
        || d->libres.size() >= kLibres || otra.d->destino.archivo != d->destino.archivo)
        return;
    if (otra.esServidor()) {
        QSqlDatabase db = otra.qt();
        const auto *conexion = *static_cast<PGconn *const *>(db.driver()->handle().constData());
        if (!conexion || PQstatus(conexion) != CONNECTION_OK || PQtransactionStatus(conexion) != PQTRANS_IDLE)
            return;
        // A cancel sent to stop the read just left may land late: a round trip
        // now takes it, rather than the next read's statement. A read-only
        // connection's reset below is that round trip (failed by the cancel,
        // the connection is not kept).
        if (!otra.d->destino.soloLectura) {
            QSqlQuery prueba(db);
            if (!prueba.exec(QStringLiteral("select 1")))
                return;
        }
        // A read-only connection starts its next use as it was opened (its
        // prepared statements go with the reset).
        otra.d->preparadas.clear();
        if (otra.d->destino.soloLectura)
            otra.d->compiladas.clear();
        if (otra.d->destino.soloLectura && !RestablecerSesionLectura(const_cast<PGconn *>(conexion)))
            return;
    } else if (!otra.d->soltada) {
        // A statement left half read would hold the file's read lock.
        const QSqlDatabase db = QSqlDatabase::database(otra.d->nombreConexion, false);
        if (!db.isOpen() || conexionOcupada(*static_cast<sqlite3 *const *>(db.driver()->handle().constData())))
            return;
    }
    d->libres.push_back(std::move(otra));
}

BaseDatos BaseDatos::conexionDeLectura() const
{
    if (!d)
        throw ErrorVeltrano(QStringLiteral("No hay conexión abierta con la base de datos"));
    if (d->destino.soloLectura)
        return *this;
    BaseDatos r;
    if (d->lectura) {
        r.d = d->lectura;
        return r;
    }
    const DestinoConexion destino = DestinoDeLectura(d->destino);
    if (esServidor()) {
        PrepararUsuarioLectura(*this);
        try {
            r = abrir(destino);
        } catch (const ErrorVeltrano &) {
            // The company login's password may have changed since the
            // read-only login was made.
            if (!RestablecerContrasenaLectura(*this))
                throw;
            r = abrir(destino);
        }
    } else {
        r = abrir(destino);
    }
    d->lectura = r.d;
    return r;
}

bool BaseDatos::soloLectura() const
{
    return d && d->destino.soloLectura;
}

DestinoConexion BaseDatos::destino() const
{
    if (!d)
        throw ErrorVeltrano(QStringLiteral("No hay conexión abierta con la base de datos"));
    return d->destino;
}

TipoBase BaseDatos::tipo() const
{
    return d ? d->tipo : TipoBase::Access;
}

QSqlDatabase BaseDatos::qt() const
{
    if (!d)
        throw ErrorVeltrano(QStringLiteral("No hay conexión abierta con la base de datos"));
    QSqlDatabase db = QSqlDatabase::database(d->nombreConexion, false);
    if (d->soltada)
        abrirSqlite(*d, db);
    return db;
}

bool BaseDatos::registroAnticipado() const
{
    return d && !esServidor() && d->registroAnticipado;
}

bool BaseDatos::lecturaPorPaginas() const
{
    return d && !esServidor() && !d->registroAnticipado;
}

namespace {

QString rutaComparable(const QString &ruta)
{
    const QString canonica = QFileInfo(ruta).canonicalFilePath();
    return canonica.isEmpty() ? QFileInfo(ruta).absoluteFilePath() : canonica;
}

} // namespace

int BaseDatos::soltarInactivas(const QString &ruta, const BaseDatos &salvo)
{
    const QString buscada = rutaComparable(ruta);
    int ocupadas = 0;
    QMutexLocker l(&candadoArchivos());
    for (Estado *e : conexionesArchivo()) {
        if (e == salvo.d.get() || e->soltada || rutaComparable(e->destino.rutaArchivo) != buscada)
            continue;
        QSqlDatabase db = QSqlDatabase::database(e->nombreConexion, false);
        if (!db.isOpen())
            continue;
        auto *sq = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
        if (e->profundidad > 0 || !e->porLiberar.empty() || conexionOcupada(sq)) {
            ++ocupadas;
            continue;
        }
        e->preparadas.clear();
        e->soltarDirectas();
        db.close();
        e->soltada = true;
    }
    return ocupadas;
}

QByteArray BaseDatos::marcaDeCambios() const
{
    if (!d || esServidor())
        return {};
    const QSqlDatabase db = qt();
    auto *sq = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
    // Inside a transaction a change may still be rolled back, which neither
    // count undoes: nothing read there is kept.
    if (!sqlite3_get_autocommit(sq))
        return {};
    sqlite3_stmt *st = nullptr;
    qint64 version = -1;
    if (sqlite3_prepare_v2(sq, "pragma data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    if (version < 0)
        return {};
    return d->nombreConexion.toUtf8() + ' ' + QByteArray::number(d->aperturas) + ' ' + QByteArray::number(version) + ' '
           + QByteArray::number(qint64(sqlite3_total_changes64(sq)));
}

QString BaseDatos::sql(const QString &formaAccess, const QString &formaSqlServer) const
{
    return esServidor() ? formaSqlServer : formaAccess;
}

QString BaseDatos::traducir(const QString &sql) const
{
    return TraducirSentencia(sql, tipo());
}

QString BaseDatos::bloqueoDeFilas() const
{
    return esServidor() ? QStringLiteral("for update") : QString();
}

QString BaseDatos::idFila() const
{
    return esServidor() ? QStringLiteral("ctid") : QStringLiteral("rowid");
}

QString BaseDatos::redondeo(const QString &expr, int d) const
{
    if (!esServidor())
        return QStringLiteral("redondear(%1, %2)").arg(expr, QString::number(d));
    // The same steps as Round(): the product (or, to tens and above, the
    // quotient) in double precision, with the power of ten written exactly.
    const QString potencia = QStringLiteral("1e%1::double precision").arg(d < 0 ? -d : d);
    if (d < 0)
        return QStringLiteral("(round((%1)::double precision / %2) * %2)").arg(expr, potencia);
    return QStringLiteral("(round((%1)::double precision * %2) / %2)").arg(expr, potencia);
}

int BaseDatos::ejecutar(const QString &sql, const QVariantList &valores) const
{
    if (valores.isEmpty()) {
        // Without values the statement runs as it is: the server cannot prepare
        // statements such as "drop table" or "create table".
        const QString sentencia = traducir(sql);
        return conReconexion(*this, [&] {
            QSqlQuery q(qt());
            if (!q.exec(sentencia)) {
                if (enTransaccion())
                    d->fallida = true;
                throw errorDeBase(q.lastError(), sentencia);
            }
            return q.numRowsAffected();
        });
    }
    // Read straight through: on the server kind the statement and its values
    // then go in one call, one round trip where a prepared statement takes
    // three (prepare, execute, free).
    Consulta c(*this, sql, Lectura::Perezosa);
    c.enlazar(valores).ejecutar();
    return c.filasAfectadas();
}

QVariant BaseDatos::escalar(const QString &sql, const QVariantList &valores) const
{
    Consulta c(*this, sql, Lectura::Perezosa);
    c.enlazar(valores).ejecutar();
    const QVariant v = c.siguiente() ? c.valor(0) : QVariant();
    // A read the server still sends would be cancelled when dropped, which
    // takes a connection of its own: the rest is read instead.
    if (esServidor())
        while (c.siguiente()) {
        }
    return v;
}

namespace {

// A refusal of a statement that is not one query that only reads.
ErrorVeltrano errorNoEsLectura(const QString &que, const QString &sql)
{
    ErrorVeltrano e(QStringLiteral("La sentencia SQL ") + que
                        + QStringLiteral(" y no se ejecutó: aquí solo se aceptan consultas que leen datos (select)"),
                    kErrorNoEsLectura);
    e.fijarSentencia(sql);
    return e;
}

ErrorVeltrano errorSentenciaQueEscribe(const QString &sql)
{
    return errorNoEsLectura(QStringLiteral("modificaría la base de datos"), sql);
}

// What the read-only connection's authorizer refused.
ErrorVeltrano errorSentenciaNoAutorizada(const QString &sql)
{
    return errorNoEsLectura(QStringLiteral("pide algo más que leer las tablas de la empresa"), sql);
}

// The file kind: SQLite compiles the statement (without running it) and says
// whether it only reads; a statement that gives no columns (begin, attach,
// a pragma that sets) is no query either.
void comprobarLecturaArchivo(sqlite3 *bd, const QString &sql)
{
    const QByteArray texto = sql.toUtf8();
    const char *resto = nullptr;
    sqlite3_stmt *crudo = nullptr;
    const int rc = sqlite3_prepare_v2(bd, texto.constData(), int(texto.size()), &crudo, &resto);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> st(crudo, sqlite3_finalize);
    // The read-only connection's authorizer refused something in it.
    if (rc == SQLITE_AUTH)
        throw errorSentenciaNoAutorizada(sql);
    if (rc != SQLITE_OK)
        throw ErrorDeSentencia(QSqlError(QStringLiteral("QSQLITE: No se pudo preparar la sentencia"),
                                         QString::fromUtf8(sqlite3_errmsg(bd)), QSqlError::StatementError,
                                         QString::number(rc)),
                               sql);
    if (!st)
        throw ErrorVeltrano(QStringLiteral("La sentencia SQL está vacía"));
    // What follows the first statement may only be blanks and comments.
    if (resto && *resto) {
        sqlite3_stmt *otra = nullptr;
        const int rcResto = sqlite3_prepare_v2(bd, resto, -1, &otra, nullptr);
        sqlite3_finalize(otra);
        if (rcResto != SQLITE_OK || otra)
            throw ErrorVariasSentencias(sql);
    }
    if (!sqlite3_stmt_readonly(st.get()) || sqlite3_column_count(st.get()) == 0)
        throw errorSentenciaQueEscribe(sql);
}

// The server kind, on a connection that runs nothing else meanwhile: the
// statement alone is prepared (the call's protocol takes one statement only),
// then a cursor is declared over it, which the server allows over a query
// alone and never over one that writes, and its first row is read inside a
// read-only transaction, which refuses whatever a function of the query might
// write. Everything is rolled back.
void comprobarLecturaServidor(const BaseDatos &propia, const QString &sql)
{
    PGconn *conexion = *static_cast<PGconn *const *>(propia.qt().driver()->handle().constData());
    using Resultado = std::unique_ptr<PGresult, void (*)(PGresult *)>;
    const auto falla = [&](const Resultado &r) {
        const QString codigo = QString::fromLatin1(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE));
        const QSqlError e(QStringLiteral("QPSQL: No se pudo preparar la sentencia"),
                          QString::fromUtf8(PQresultErrorMessage(r.get())) + QStringLiteral("(%1)").arg(codigo),
                          QSqlError::StatementError, codigo);
        return ErrorDeSentencia(e, sql);
    };
    const auto codigoDe = [](const Resultado &r) {
        return QString::fromLatin1(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE));
    };
    Resultado inicio(PQexec(conexion, "start transaction read only"), PQclear);
    if (PQresultStatus(inicio.get()) != PGRES_COMMAND_OK)
        throw falla(inicio);
    const auto deshacer = qScopeGuard([conexion] { PQclear(PQexec(conexion, "rollback")); });

    const QByteArray texto = sql.toUtf8();
    Resultado preparada(PQprepare(conexion, "", texto.constData(), 0, nullptr), PQclear);
    if (PQresultStatus(preparada.get()) != PGRES_COMMAND_OK) {
        // The refusal of a second command names no position in the text; a
        // syntax error does.
        if (codigoDe(preparada) == QLatin1String("42601")
            && !PQresultErrorField(preparada.get(), PG_DIAG_STATEMENT_POSITION))
            throw ErrorVariasSentencias(sql);
        throw falla(preparada);
    }
    // A sound statement that cannot be a cursor's query is one that writes.
    // Its first row comes bounded as any read of it would.
    PGresult *descripcion = nullptr;
    const QByteArray acotada = SentenciaAcotada(conexion, texto, &descripcion);
    const bool marcada = descripcion != nullptr;
    PQclear(descripcion);
    const QByteArray cursor = QByteArrayLiteral("declare veltrano_lectura no scroll cursor for ") + acotada;
    Resultado declarado(PQprepare(conexion, "", cursor.constData(), 0, nullptr), PQclear);
    if (PQresultStatus(declarado.get()) == PGRES_COMMAND_OK)
        declarado.reset(PQexecPrepared(conexion, "", 0, nullptr, nullptr, nullptr, 0));
    if (PQresultStatus(declarado.get()) != PGRES_COMMAND_OK) {
        const QString codigo = codigoDe(declarado);
        if (codigo == QLatin1String("42601") || codigo == QLatin1String("0A000") || codigo == QLatin1String("25006"))
            throw errorSentenciaQueEscribe(sql);
        throw falla(declarado);
    }
    Resultado fila(PQexec(conexion, "fetch 1 from veltrano_lectura"), PQclear);
    if (PQresultStatus(fila.get()) != PGRES_TUPLES_OK) {
        if (codigoDe(fila) == QLatin1String("25006"))
            throw errorSentenciaQueEscribe(sql);
        throw falla(fila);
    }
    if (marcada && ColumnaExcedida(fila.get(), 0)) {
        ErrorVeltrano e(TextoResultadoDemasiadoGrande());
        e.fijarSentencia(sql);
        throw e;
    }
}

} // namespace

void BaseDatos::comprobarLectura(const QString &sql) const
{
    if (!d)
        throw ErrorVeltrano(QStringLiteral("No hay conexión abierta con la base de datos"));
    // Our own reading of the text refuses a second statement first, on both kinds.
    QString sentencia;
    try {
        sentencia = traducir(sql);
    } catch (const ErrorVeltrano &e) {
        if (e.descripcion() == ErrorVariasSentencias(sql).descripcion())
            throw ErrorVariasSentencias(sql);
        throw;
    }
    // Compiling a statement may already do what it asks for (a pragma), so
    // even the check runs where nothing but reading is allowed.
    const BaseDatos lectura = conexionDeLectura();
    if (!esServidor()) {
        comprobarLecturaArchivo(*static_cast<sqlite3 *const *>(lectura.qt().driver()->handle().constData()), sentencia);
        return;
    }
    BaseDatos propia = lectura.otraConexion();
    conReconexion(propia, [&] { comprobarLecturaServidor(propia, sentencia); });
    lectura.devolverConexion(std::move(propia));
}

QStringList BaseDatos::tablas() const
{
    QStringList r;
    Consulta c(*this, sql(QStringLiteral("select name from sqlite_master where type = 'table' "
                                         "and name not like 'sqlite\\_%' escape '\\' order by name"),
                          QStringLiteral("select table_name from information_schema.tables "
                                         "where table_schema = 'public' and table_type = 'BASE TABLE' "
                                         "order by table_name")));
    c.ejecutar();
    while (c.siguiente())
        r << c.valor(0).toString();
    return r;
}

bool BaseDatos::existeTabla(const QString &nombre) const
{
    const QString buscado = nombre.toUpper();
    const QStringList todas = tablas();
    for (const QString &t : todas)
        if (t.toUpper() == buscado)
            return true;
    return false;
}

const QList<CampoBase> &BaseDatos::camposDeTabla(const QString &tabla) const
{
    if (!d)
        throw ErrorVeltrano(QStringLiteral("No hay conexión abierta con la base de datos"));
    const QString clave = tabla.toLower();
    auto it = d->campos.find(clave);
    if (it != d->campos.end())
        return it->second;
    QList<CampoBase> campos;
    if (esServidor()) {
        Consulta c(*this, QStringLiteral(
                              "select a.attname, t.typname, a.atttypmod, a.attidentity <> '' from pg_attribute a "
                              "join pg_class k on k.oid = a.attrelid join pg_namespace n on n.oid = k.relnamespace "
                              "join pg_type t on t.oid = a.atttypid "
                              "where n.nspname = 'public' and k.relname = ? and a.attnum > 0 and not a.attisdropped "
                              "order by a.attnum"));
        c << clave;
        c.ejecutar();
        while (c.siguiente()) {
            CampoBase campo = CampoDeTipoDeclarado(c.valor(0).toString(), c.valor(1).toString(), c.valor(2).toInt());
            campo.autonumerico = c.valor(3).toBool();
            campos << campo;
        }
    } else {
        QSqlQuery q(qt());
        QString nombre = tabla;
        nombre.replace(QLatin1Char('\''), QLatin1String("''"));
        const QString sentencia = QStringLiteral("pragma table_info('%1')").arg(nombre);
        if (!q.exec(sentencia))
            throw errorDeBase(q.lastError(), sentencia);
        while (q.next()) {
            CampoBase campo = CampoDeTipoDeclarado(q.value(1).toString(), q.value(2).toString());
            // Only a numbered column is an integer primary key in a company database.
            campo.autonumerico = q.value(5).toInt() > 0 && campo.tipo == TipoAdo::Largo;
            campos << campo;
        }
    }
    if (campos.isEmpty())
        throw ErrorVeltrano(QStringLiteral("No se encuentra la tabla: ") + tabla);
    return d->campos.emplace(clave, campos).first->second;
}

void BaseDatos::iniciarTransaccion() const
{
    if (!d)
        throw ErrorVeltrano(QStringLiteral("No hay conexión abierta con la base de datos"));
    if (d->profundidad++ > 0)
        return;
    d->fallida = false;
    d->cortada = false;
    if (esServidor()) {
        // Nothing of the unit has gone yet: a connection lost since the last
        // statement is reopened for it.
        try {
            conReconexion(
                *this,
                [&] {
                    if (!qt().transaction())
                        throw errorDeBase(qt().lastError());
                },
                true);
        } catch (...) {
            --d->profundidad;
            throw;
        }
    } else {
        // Take the write lock at once: two workstations that both read and then try
        // to write would otherwise block each other until one fails.
        QSqlError error;
        if (!comenzarEscritura(qt(), d->esperaMs, error)) {
            --d->profundidad;
            throw errorDeBase(error);
        }
    }
    BloqueoTomado();
}

void BaseDatos::fijarEsperaBloqueo(int ms) const
{
    ms = qMax(0, ms);
    if (esServidor()) {
        ejecutar(QStringLiteral("set lock_timeout = %1").arg(ms));
        // A reopened connection gets it again.
        d->esperaServidor = ms;
        return;
    }
    d->esperaMs = ms;
    ejecutar(QStringLiteral("pragma busy_timeout = %1").arg(ms));
}

void BaseDatos::confirmarTransaccion() const
{
    if (!d || d->profundidad <= 0)
        return;
    if (d->profundidad > 1) {
        --d->profundidad;
        return;
    }
    if (d->cortada) {
        deshacerTransaccion();
        throw ErrorUnidadCortada(ErrorVeltrano(QString()));
    }
    if (d->fallida) {
        // A part of the save failed inside an inner unit: the whole save goes.
        deshacerTransaccion();
        throw ErrorVeltrano(QStringLiteral("La operación no se guardó: una de sus partes falló"));
    }
    bool ok = true;
    QSqlError error;
    if (esServidor()) {
        try {
            conReconexion(*this, [&] {
                if (!qt().commit())
                    throw errorDeBase(qt().lastError());
            });
        } catch (...) {
            deshacerTransaccion();
            throw;
        }
    } else {
        QSqlQuery q(qt());
        ok = q.exec(QStringLiteral("commit"));
        error = q.lastError();
    }
    if (!ok) {
        const ErrorVeltrano e = errorDeBase(error);
        deshacerTransaccion();
        throw e;
    }
    d->profundidad = 0;
    BloqueoSoltado();
    d->porLiberar.clear();
}

void BaseDatos::deshacerTransaccion() const
{
    if (!d || d->profundidad <= 0)
        return;
    if (--d->profundidad > 0) {
        d->fallida = true;
        return;
    }
    d->fallida = false;
    if (esServidor()) {
        // A lost connection took the transaction with it.
        if (!conexionPerdida(*d))
            qt().rollback();
        d->porLiberar.clear();
        d->cortada = false;
    } else {
        QSqlQuery q(qt());
        q.exec(QStringLiteral("rollback"));
    }
    BloqueoSoltado();
}

bool BaseDatos::enTransaccion() const
{
    return d && d->profundidad > 0;
}

// ---------------------------------------------------------------- Consulta

Consulta::Consulta(const BaseDatos &base, const QString &sql, Lectura lectura)
    : m_base(base)
    , m_texto(base.traducir(sql))
{
    // The server builds a prepared statement's whole result before its first row
    // leaves, so a lazy read there streams through a read of its own.
    // So does every read of what a user wrote: its rows come one by one,
    // bounded as they leave the server.
    m_porServidor = (lectura != Lectura::Completa || base.soloLectura()) && base.esServidor();
    m_porCursor = lectura == Lectura::PorCursor;
    // On the file kind a lazy read goes straight through SQLite's own calls.
    if (lectura != Lectura::Completa && !base.esServidor()) {
        m_archivo = std::make_unique<LecturaArchivo>(base, m_texto);
        return;
    }
    if (m_porServidor)
        return;
    conReconexion(base, [&] { preparar(); });
}

void Consulta::preparar()
{
    m_consulta = QSqlQuery(m_base.qt());
    m_consulta.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!m_consulta.prepare(m_texto))
        throw errorDeBase(m_consulta.lastError(), m_texto);
}

namespace {

// The name under which the connection holds `texto` compiled, compiled now
// when it does not (its first run, or the connection was reopened since).
QByteArray compiladaEn(const BaseDatos &base, const QString &texto)
{
    auto &compiladas = base.estado()->compiladas;
    auto it = compiladas.find(texto);
    if (it == compiladas.end()) {
        const QByteArray nombre = QByteArrayLiteral("veltrano_") + QByteArray::number(++base.estado()->ultimaCompilada);
        LecturaServidor::Preparar(base, texto, nombre);
        it = compiladas.emplace(texto, nombre).first;
    }
    return it->second;
}

} // namespace

Consulta::Consulta(const BaseDatos &base, const QString &sql, Preparacion preparacion)
    : m_base(base)
    , m_texto(base.traducir(sql))
{
    // The file kind keeps the statements SQLite's own calls ran, by their
    // text, one compiled apart for a read nested in a run of its own.
    if (preparacion == Preparacion::PorConexion && base.abierta() && !base.esServidor()) {
        m_archivo = std::make_unique<LecturaArchivo>(base, m_texto);
        return;
    }
    if (preparacion == Preparacion::PorConexion && base.abierta()) {
        m_compilada = conReconexion(base, [&] { return compiladaEn(base, m_texto); });
        m_porServidor = true;
        return;
    }
    if (preparacion == Preparacion::PorConexion && base.estado()) {
        const QSqlDatabase db = base.qt();
        auto &preparadas = base.estado()->preparadas;
        auto it = preparadas.find(m_texto);
        if (it == preparadas.end()) {
            QSqlQuery q(db);
            q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
            if (!q.prepare(m_texto))
                throw errorDeBase(q.lastError(), m_texto);
            it = preparadas.emplace(m_texto, BaseDatos::Estado::Preparada{std::move(q), false}).first;
        }
        if (!it->second.enUso) {
            it->second.enUso = true;
            m_consulta = it->second.consulta;
            m_deLaConexion = true;
            return;
        }
    }
    conReconexion(base, [&] { preparar(); });
}

Consulta::~Consulta()
{
    if (m_deLaConexion) {
        // Its rows and locks are let go; the statement stays compiled.
        m_consulta.finish();
        if (const auto &estado = m_base.estado()) {
            const auto it = estado->preparadas.find(m_texto);
            if (it != estado->preparadas.end())
                it->second.enUso = false;
        }
        return;
    }
    if (!m_porServidor && m_base.esServidor() && m_base.enTransaccion()) {
        // A prepared statement is freed by a statement of its own, which the server
        // refuses inside a failed transaction: keep it until the rollback, or it
        // would stay on the server for the life of the connection.
        const QVariant h = m_base.qt().driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "pg_conn*") == 0
            && PQtransactionStatus(*static_cast<PGconn *const *>(h.constData())) == PQTRANS_INERROR) {
            m_base.estado()->porLiberar.push_back(std::move(m_consulta));
            return;
        }
    }
}

QVariant Consulta::convertir(const QVariant &valor) const
{
    // A NUL character never belongs to a typed text, and the two kinds disagree on
    // it (the file kind stores it, the server refuses it, and a statement text is
    // cut at it). Refused here, not removed: the value saved or looked up is
    // always the one that was typed.
    if (valor.typeId() == QMetaType::QString && valor.toString().contains(QChar(0)))
        throw ErrorVeltrano(QStringLiteral("El texto contiene un carácter nulo y no puede guardarse ni buscarse: ")
                            + QString(valor.toString()).replace(QChar(0), QLatin1Char(' ')));
    // Dates travel as "yyyy-mm-dd hh:mm:ss" on both kinds: the file kind stores
    // them as that text (so they sort and compare), and the server kind reads it
    // as the local date and time, whatever the time zone.
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.isNull() ? QVariant(QMetaType(QMetaType::QString))
                              : QVariant(valor.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    case QMetaType::QDateTime:
        return valor.isNull() ? QVariant(QMetaType(QMetaType::QString))
                              : QVariant(valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    case QMetaType::Bool:
        return m_base.esServidor() ? valor : QVariant(valor.toBool() ? 1 : 0);
    default:
        return valor;
    }
}

Consulta &Consulta::operator<<(const QVariant &valor)
{
    if (m_porServidor || m_archivo)
        m_valores << convertir(valor);
    else
        m_consulta.addBindValue(convertir(valor));
    return *this;
}

Consulta &Consulta::enlazar(const QVariantList &valores)
{
    for (const QVariant &v : valores)
        *this << v;
    return *this;
}

bool Consulta::primeraFila(const QVariantList &valores)
{
    enlazar(valores);
    ejecutar();
    return siguiente();
}

// A part of a unit of work that fails fails the whole unit.
void Consulta::marcarFallo() const
{
    if (m_base.enTransaccion())
        m_base.estado()->fallida = true;
}

void Consulta::fallar(const QSqlError &error) const
{
    marcarFallo();
    throw errorDeBase(error, m_texto);
}

Consulta &Consulta::ejecutar()
{
    m_camposLeidos = false;
    m_bytesEntregados = 0;
    if (m_archivo) {
        const QVariantList valores = std::exchange(m_valores, {});
        try {
            m_archivo->ejecutar(valores);
        } catch (const ErrorVeltrano &) {
            marcarFallo();
            throw;
        }
        return *this;
    }
    if (m_porServidor) {
        // A read run again drops what is left of its previous run first.
        m_servidor.reset();
        const QVariantList valores = std::exchange(m_valores, {});
        try {
            m_servidor = conReconexion(m_base, [&] {
                if (m_compilada.isEmpty())
                    return std::make_unique<LecturaServidor>(m_base, m_texto, valores, m_porCursor);
                // A reopened connection compiles it anew.
                m_compilada = compiladaEn(m_base, m_texto);
                return std::make_unique<LecturaServidor>(m_base, m_texto, m_compilada, valores);
            });
        } catch (const ErrorVeltrano &) {
            marcarFallo();
            throw;
        }
        return *this;
    }
    if (!m_base.esServidor()) {
        if (!m_consulta.exec())
            fallar(m_consulta.lastError());
        return *this;
    }
    conReconexion(m_base, [&] {
        // Prepared on a connection that was lost and reopened since: prepared
        // again on the new one, with the same values.
        if (m_consulta.driver() != m_base.qt().driver()) {
            const QVariantList valores = m_consulta.boundValues();
            preparar();
            for (const QVariant &v : valores)
                m_consulta.addBindValue(v);
        }
        if (!m_consulta.exec())
            fallar(m_consulta.lastError());
    });
    return *this;
}

bool Consulta::siguiente()
{
    bool hay = false;
    if (m_archivo || m_porServidor) {
        try {
            hay = m_archivo ? m_archivo->siguiente() : m_servidor && m_servidor->siguiente();
        } catch (const ErrorVeltrano &) {
            marcarFallo();
            throw;
        }
    } else {
        hay = m_consulta.next();
        if (!hay && m_consulta.lastError().isValid())
            fallar(m_consulta.lastError());
    }
    if (hay && m_base.soloLectura())
        contarEntregado();
    return hay;
}

void Consulta::contarEntregado()
{
    // A statement a user wrote may give rows without end or values as large
    // as the connection allows: what it hands to the program is bounded, so a
    // read to its end cannot fill the workstation's memory.
    if (m_archivo) {
        m_bytesEntregados += m_archivo->bytesFila();
    } else {
        const int n = columnas();
        for (int i = 0; i < n; ++i) {
            const QVariant v = valor(i);
            switch (v.typeId()) {
            case QMetaType::QString:
                m_bytesEntregados += v.toString().size() * 2;
                break;
            case QMetaType::QByteArray:
                m_bytesEntregados += v.toByteArray().size();
                break;
            default:
                m_bytesEntregados += 8;
                break;
            }
        }
    }
    if (m_bytesEntregados > LimiteBytesLectura()) {
        ErrorVeltrano e(TextoResultadoDemasiadoGrande());
        e.fijarSentencia(m_texto);
        throw e;
    }
}

int Consulta::columnas() const
{
    if (m_archivo)
        return m_archivo->columnas();
    if (m_porServidor)
        return m_servidor ? m_servidor->columnas() : 0;
    // Read once per run: the driver builds its column record anew on each ask.
    leerCampos();
    return int(m_campos.size());
}

namespace {

// The columns of a server result: the declared type of a table's column when the
// result names one, else the type of the value.
QList<CampoBase> camposDelServidor(const PGresult *res, const BaseDatos::Estado &estado)
{
    QList<CampoBase> campos;
    const int n = res ? PQnfields(res) : 0;
    for (int i = 0; i < n; ++i) {
        const QString nombre = QString::fromUtf8(PQfname(res, i));
        const Oid tabla = PQftable(res, i);
        const QString tipo = tabla != InvalidOid
                                 ? estado.tiposServidor.value((quint64(tabla) << 16) | quint32(PQftablecol(res, i)))
                                 : QString();
        campos << (tipo.isEmpty() ? campoDeOidServidor(nombre, PQftype(res, i), PQfmod(res, i))
                                  : CampoDeTipoDeclarado(nombre, tipo, PQfmod(res, i)));
    }
    return campos;
}

} // namespace

namespace {

// A file-kind result column that is an expression, described by the type of
// the value it gave.
CampoBase campoDeExpresion(const QString &nombre, int tipoValor)
{
    switch (tipoValor) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return CampoBase{nombre, TipoAdo::Largo, 4};
    case QMetaType::Double:
        return CampoBase{nombre, TipoAdo::Doble, 8};
    case QMetaType::QByteArray:
        return CampoBase{nombre, TipoAdo::Binario, 1073741823};
    default:
        return CampoBase{nombre, TipoAdo::Texto, 255};
    }
}

} // namespace

void Consulta::leerCampos() const
{
    if (m_camposLeidos)
        return;
    m_campos.clear();
    if (m_archivo) {
        for (int i = 0; i < m_archivo->columnas(); ++i) {
            const QString nombre = m_archivo->nombre(i);
            const QString declarado = m_archivo->tipoDeclarado(i);
            if (!declarado.isEmpty()) {
                m_campos << CampoDeTipoDeclarado(nombre, declarado);
                continue;
            }
            // An expression: judged by the value it gave, as the SQL driver does.
            static const QMetaType::Type kPorValor[] = {QMetaType::UnknownType, QMetaType::LongLong,
                                                        QMetaType::Double,      QMetaType::QString,
                                                        QMetaType::QByteArray,  QMetaType::UnknownType};
            const int t = m_archivo->tipoDeValor(i);
            m_campos << campoDeExpresion(nombre, kPorValor[t >= 1 && t <= 5 ? t : 0]);
        }
        m_camposLeidos = true;
        return;
    }
    if (m_porServidor) {
        if (m_servidor)
            m_campos = camposDelServidor(m_servidor->resultado(), *m_base.estado());
        m_camposLeidos = true;
        return;
    }
    const QSqlRecord reg = m_consulta.record();
    const QVariant h = m_consulta.result()->handle();
    if (!m_base.esServidor()) {
        sqlite3_stmt *st = nullptr;
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
            st = *static_cast<sqlite3_stmt *const *>(h.constData());
        for (int i = 0; i < reg.count(); ++i) {
            const char *decl = st ? sqlite3_column_decltype(st, i) : nullptr;
            if (decl) {
                m_campos << CampoDeTipoDeclarado(reg.fieldName(i), QString::fromUtf8(decl));
            } else {
                // An expression: judge by the value it gave.
                m_campos << campoDeExpresion(reg.fieldName(i), reg.field(i).metaType().id());
            }
        }
    } else if (h.isValid() && qstrcmp(h.typeName(), "pg_result*") == 0) {
        m_campos = camposDelServidor(*static_cast<PGresult *const *>(h.constData()), *m_base.estado());
    } else {
        for (int i = 0; i < reg.count(); ++i)
            m_campos << CampoBase{reg.fieldName(i), TipoAdo::Texto, 255};
    }
    m_camposLeidos = true;
}

CampoBase Consulta::campo(int columna) const
{
    leerCampos();
    if (columna < 0 || columna >= m_campos.size())
        throw ErrorVeltrano(QStringLiteral("No existe la columna %1 en el resultado").arg(columna));
    return m_campos.at(columna);
}

QVariantList Consulta::filaActual(int cuantas) const
{
    const int n = cuantas < 0 ? columnas() : cuantas;
    QVariantList fila;
    fila.reserve(n);
    for (int i = 0; i < n; ++i)
        fila << valor(i);
    return fila;
}

QVariant Consulta::valorCrudo(int columna) const
{
    // A complete read on the server gives its dates as dates (they are stored
    // as dates there); a streamed one as their text.
    if (m_porServidor)
        return m_servidor ? m_servidor->valor(columna, m_compilada.isEmpty()) : QVariant();
    QVariant v = m_archivo ? m_archivo->valor(columna) : m_consulta.value(columna);
    if (!v.isNull() && !m_base.esServidor() && campo(columna).tipo == TipoAdo::SiNo)
        return QVariant(v.toInt() != 0);
    return v;
}

QVariant Consulta::valor(int columna) const
{
    if (m_porServidor)
        return m_servidor ? m_servidor->valor(columna) : QVariant();
    QVariant v = m_archivo ? m_archivo->valor(columna) : m_consulta.value(columna);
    // A number stored as a real is neither a date nor a yes/no.
    if (v.isNull() || v.typeId() == QMetaType::Double)
        return v;
    if (!m_base.esServidor()) {
        leerCampos();
        // Read in place: a copy of the column's description per value costs
        // more than the value.
        const int tipo = columna >= 0 && columna < m_campos.size() ? m_campos.at(columna).tipo : TipoAdo::Texto;
        if (tipo == TipoAdo::Fecha && v.typeId() == QMetaType::QString) {
            QDateTime f = fechaDeTexto(v.toString());
            if (!f.isValid())
                f = QDateTime::fromString(v.toString(), Qt::ISODate);
            return f.isValid() ? QVariant(f) : v;
        }
        if (tipo == TipoAdo::SiNo)
            return QVariant(v.toInt() != 0);
    }
    return v;
}

QVariant Consulta::valor(const QString &columna) const
{
    int i = -1;
    if (m_archivo) {
        for (int k = 0; k < columnas() && i < 0; ++k)
            if (m_archivo->nombre(k).compare(columna, Qt::CaseInsensitive) == 0)
                i = k;
    } else if (m_porServidor) {
        for (int k = 0; k < columnas() && i < 0; ++k)
            if (m_servidor->nombre(k).compare(columna, Qt::CaseInsensitive) == 0)
                i = k;
    } else {
        i = m_consulta.record().indexOf(columna);
    }
    if (i < 0)
        throw ErrorVeltrano(QStringLiteral("No existe la columna en el resultado: ") + columna);
    return valor(i);
}

int Consulta::filasAfectadas() const
{
    if (m_archivo)
        return m_archivo->filasAfectadas();
    if (m_porServidor)
        return m_servidor ? m_servidor->filasAfectadas() : -1;
    return m_consulta.numRowsAffected();
}

// ---------------------------------------------------------------- UnidadDeTrabajo

UnidadDeTrabajo::UnidadDeTrabajo(const BaseDatos &base)
    : m_base(base)
{
    m_base.iniciarTransaccion();
}

UnidadDeTrabajo::~UnidadDeTrabajo()
{
    if (!m_confirmada)
        m_base.deshacerTransaccion();
}

void UnidadDeTrabajo::confirmar()
{
    m_confirmada = true;
    m_base.confirmarTransaccion();
}

PuntoDeRetorno::PuntoDeRetorno(const BaseDatos &base)
    : m_base(base)
{
    if (!m_base.d || m_base.d->profundidad <= 0)
        throw ErrorVeltrano(QStringLiteral("Un punto de retorno necesita una unidad de trabajo abierta"));
    m_profundidad = m_base.d->profundidad;
    m_fallida = m_base.d->fallida;
    m_nombre = QStringLiteral("retorno%1").arg(m_profundidad);
    m_base.ejecutar(QStringLiteral("savepoint ") + m_nombre);
}

PuntoDeRetorno::~PuntoDeRetorno()
{
    if (m_terminado || !m_base.d || m_base.d->profundidad <= 0)
        return;
    // Units opened inside and left unconfirmed marked the whole unit as
    // failed; the savepoint takes their writes back, so the mark and the
    // depth return to what they were.
    if (conexionPerdida(*m_base.d)) {
        m_base.d->fallida = true;
        return;
    }
    QSqlQuery q(m_base.qt());
    if (q.exec(QStringLiteral("rollback to savepoint ") + m_nombre)
        && q.exec(QStringLiteral("release savepoint ") + m_nombre)) {
        m_base.d->profundidad = m_profundidad;
        m_base.d->fallida = m_fallida;
    } else {
        m_base.d->fallida = true;
    }
}

void PuntoDeRetorno::confirmar()
{
    m_base.ejecutar(QStringLiteral("release savepoint ") + m_nombre);
    m_terminado = true;
}

// ---------------------------------------------------------------- Registro

Registro::Registro(const BaseDatos &base, const QString &tabla)
    : m_base(base)
    , m_tabla(tabla)
    , m_campos(&base.camposDeTabla(tabla))
{
    m_valores.resize(m_campos->size());
    m_fijados.fill(false, m_campos->size());
}

int Registro::indice(const QString &campo) const
{
    for (int i = 0; i < m_campos->size(); ++i)
        if (m_campos->at(i).nombre.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Registro::tiene(const QString &campo) const
{
    return indice(campo) >= 0;
}

void Registro::fijar(const QString &campo, const QVariant &valor)
{
    const int i = indice(campo);
    if (i < 0)
        throw ErrorVeltrano(QStringLiteral("No existe el campo %1 en la tabla %2").arg(campo, m_tabla));
    if (m_campos->at(i).autonumerico)
        throw ErrorVeltrano(
            QStringLiteral("El campo %1 de la tabla %2 lo numera la base de datos").arg(campo, m_tabla));
    m_valores[i] = valor;
    m_fijados[i] = true;
}

QVariant Registro::valor(const QString &campo) const
{
    const int i = indice(campo);
    return i < 0 ? QVariant() : m_valores.at(i);
}

void Registro::insertar()
{
    QStringList nombres, marcas;
    QVariantList valores;
    for (int i = 0; i < m_campos->size(); ++i) {
        if (!m_fijados.at(i))
            continue;
        nombres << QLatin1Char('[') + m_campos->at(i).nombre + QLatin1Char(']');
        marcas << QStringLiteral("?");
        valores << m_valores.at(i);
    }
    QString sql = QStringLiteral("insert into [%1] ").arg(m_tabla);
    if (nombres.isEmpty())
        sql += QStringLiteral("default values");
    else
        sql += QLatin1Char('(') + nombres.join(QLatin1String(", ")) + QStringLiteral(") values (")
               + marcas.join(QLatin1String(", ")) + QLatin1Char(')');
    m_base.ejecutar(sql, valores);
}

void InicializarRegistro(Registro &registro)
{
    for (const CampoBase &c : registro.campos()) {
        if (c.autonumerico)
            continue;
        switch (c.tipo) {
        case TipoAdo::Entero:
        case TipoAdo::Largo:
        case TipoAdo::Moneda:
            registro.fijar(c.nombre, 0);
            break;
        case TipoAdo::Texto:
        case TipoAdo::Memo:
            registro.fijar(c.nombre, QString(QLatin1String("")));
            break;
        default:
            break;
        }
    }
}

FilasRegistro::FilasRegistro(const BaseDatos &base, const QString &tabla, const QStringList &fijadas)
{
    QHash<QString, qsizetype> lugar;
    lugar.reserve(fijadas.size());
    for (qsizetype i = 0; i < fijadas.size(); ++i)
        lugar.insert(fijadas.at(i).toLower(), i);
    const QList<CampoBase> &campos = base.camposDeTabla(tabla);
    qsizetype halladas = 0;
    for (const CampoBase &c : campos) {
        const auto it = lugar.constFind(c.nombre.toLower());
        const bool fijada = it != lugar.constEnd();
        if (c.autonumerico) {
            if (fijada)
                throw ErrorVeltrano(
                    QStringLiteral("El campo %1 de la tabla %2 lo numera la base de datos").arg(c.nombre, tabla));
            continue;
        }
        QVariant primero;
        if (fijada)
            ++halladas;
        else if (c.tipo == TipoAdo::Entero || c.tipo == TipoAdo::Largo || c.tipo == TipoAdo::Moneda)
            primero = 0;
        else if (c.tipo == TipoAdo::Texto || c.tipo == TipoAdo::Memo)
            primero = QString(QLatin1String(""));
        else
            continue;
        m_nombres << QLatin1Char('[') + c.nombre + QLatin1Char(']');
        m_deFijada.push_back(fijada ? *it : -1);
        m_primeros << primero;
    }
    if (halladas != lugar.size())
        for (const QString &f : fijadas)
            if (std::none_of(campos.cbegin(), campos.cend(),
                             [&](const CampoBase &c) { return c.nombre.compare(f, Qt::CaseInsensitive) == 0; }))
                throw ErrorVeltrano(QStringLiteral("No existe el campo %1 en la tabla %2").arg(f, tabla));
}

QVariantList FilasRegistro::fila(const QVariantList &valores) const
{
    QVariantList r;
    r.reserve(m_primeros.size());
    for (qsizetype k = 0; k < m_primeros.size(); ++k)
        r << (m_deFijada[size_t(k)] >= 0 ? valores.at(m_deFijada[size_t(k)]) : m_primeros.at(k));
    return r;
}

QVariant EscalarEnTarea(BaseDatos &conexion, bool conservar, const DestinoConexion &destino, const QString &sql,
                        const QVariantList &valores)
{
    if (!conservar)
        return BaseDatos::abrir(destino).escalar(sql, valores);
    if (conexion.abierta())
        conexion.tomarEnEsteHilo();
    else
        conexion = BaseDatos::abrir(destino);
    return conexion.escalar(sql, valores);
}

bool FechaHoraDeTexto(const QString &t, QDate &dia, QTime &hora)
{
    if (t.size() < 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        return false;
    auto numero = [&t](int desde, int largo) {
        int n = 0;
        for (int i = desde; i < desde + largo; ++i) {
            const int d = t.at(i).unicode() - '0';
            if (d < 0 || d > 9)
                return -1;
            n = n * 10 + d;
        }
        return n;
    };
    dia = QDate(numero(0, 4), numero(5, 2), numero(8, 2));
    hora = QTime(0, 0);
    if (t.size() >= 19 && t.at(13) == QLatin1Char(':'))
        hora = QTime(numero(11, 2), numero(14, 2), numero(17, 2));
    return dia.isValid() && hora.isValid();
}
