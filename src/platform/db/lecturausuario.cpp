#include "lecturausuario.h"

#include "erroresbase.h"
#include "funcioneslectura.h"
#include "platform/error.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <thread>

namespace {

// Quoted for the server's statement text (a login's or a database's name).
QString identificador(const QString &nombre)
{
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString contrasenaDeLectura(const QString &contrasena, const QString &rol)
{
    if (contrasena.isEmpty())
        return {};
    const QByteArray mensaje = QByteArrayLiteral("Veltrano: usuario de lectura ") + rol.toUtf8();
    const QByteArray firma = QMessageAuthenticationCode::hash(mensaje, contrasena.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(firma.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

PGconn *conexionPg(const BaseDatos &base)
{
    return *static_cast<PGconn *const *>(base.qt().driver()->handle().constData());
}

// What the company's login finds of the read-only login in this database.
struct EstadoLectura
{
    bool existe = false;
    bool completo = false;   // may connect and select from every table
    bool acotado = false;    // its statements' memory is bounded
    bool veServidor = false; // reads the server's databases and sessions
    bool superusuario = false;
    bool creaUsuarios = false;
};

EstadoLectura estadoLectura(const BaseDatos &base, const QString &rol)
{
    EstadoLectura e;
    {
        Consulta c(base, QStringLiteral("select (select count(*) from pg_roles where rolname = ?), r.rolsuper, "
                                        "r.rolcreaterole from pg_roles r where r.rolname = current_user"));
        if (c.primeraFila({rol})) {
            e.existe = c.valor(0).toInt() > 0;
            e.superusuario = c.valor(1).toBool();
            e.creaUsuarios = c.valor(2).toBool();
        }
    }
    if (e.existe) {
        Consulta c(base, QStringLiteral("select has_database_privilege(?, current_database(), 'connect') and "
                                        "has_schema_privilege(?, 'public', 'usage') and not exists (select 1 from "
                                        "pg_tables where schemaname = 'public' and not has_table_privilege(?, "
                                        "quote_ident(schemaname) || '.' || quote_ident(tablename), 'select'))"));
        e.completo = c.primeraFila({rol, rol, rol}) && c.valor(0).toBool();
        Consulta v(base, QStringLiteral("select has_table_privilege(?, 'pg_catalog.pg_database', 'select') or "
                                        "has_table_privilege(?, 'pg_catalog.pg_stat_activity', 'select')"));
        e.veServidor = v.primeraFila({rol, rol}) && v.valor(0).toBool();
        Consulta a(base, QStringLiteral("select count(*) from pg_db_role_setting s join pg_roles r on r.oid = "
                                        "s.setrole where r.rolname = ? and s.setdatabase = 0 and "
                                        "array_to_string(s.setconfig, ',') like '%work_mem=%'"));
        e.acotado = a.primeraFila({rol}) && a.valor(0).toInt() > 0;
    }
    return e;
}

// The password clause of the read-only login: the server's verifier of the
// derived password (so that the password itself never travels in statement
// text), or none.
QString clausulaContrasena(const BaseDatos &base, const QString &rol)
{
    const QString contrasena = contrasenaDeLectura(base.destino().contrasena, rol);
    if (contrasena.isEmpty())
        return QStringLiteral("password null");
    const QByteArray usuario = rol.toUtf8();
    char *cifrada = PQencryptPasswordConn(conexionPg(base), contrasena.toUtf8().constData(), usuario.constData(),
                                          nullptr);
    if (!cifrada)
        throw ErrorVeltrano(QStringLiteral("No se pudo cifrar la contraseña del usuario de sólo lectura: ")
                            + QString::fromUtf8(PQerrorMessage(conexionPg(base))));
    const QString verificador = QString::fromLatin1(cifrada);
    PQfreemem(cifrada);
    return QStringLiteral("password '") + verificador + QLatin1Char('\'');
}

// Runs one statement of the login's making. A refusal keeps no statement
// text: one of them carries the password's verifier.
void ejecutarPropia(const BaseDatos &base, const QString &sql)
{
    QSqlQuery q(base.qt());
    if (!q.exec(sql)) {
        ErrorVeltrano e(q.lastError().databaseText().trimmed(), -1);
        e.fijarTextoMotor(q.lastError().nativeErrorCode());
        throw e;
    }
}

// The functions a read never needs and that reach past the company's tables:
// the server's files, large objects (which live outside them), other sessions,
// advisory locks (which the company's saves use to take their turns) and the
// session's settings.
const char *const kFuncionesVedadas[] = {
    "set_config",
    "pg_advisory_lock",
    "pg_advisory_lock_shared",
    "pg_try_advisory_lock",
    "pg_try_advisory_lock_shared",
    "pg_advisory_xact_lock",
    "pg_advisory_xact_lock_shared",
    "pg_try_advisory_xact_lock",
    "pg_try_advisory_xact_lock_shared",
    "pg_advisory_unlock",
    "pg_advisory_unlock_shared",
    "pg_advisory_unlock_all",
    "pg_terminate_backend",
    "pg_cancel_backend",
    "pg_notify",
    "pg_reload_conf",
    "pg_rotate_logfile",
    "pg_read_file",
    "pg_read_binary_file",
    "pg_stat_file",
    "pg_ls_dir",
    "lo_import",
    "lo_export",
    "lo_creat",
    "lo_create",
    "lo_open",
    "lo_close",
    "loread",
    "lowrite",
    "lo_lseek",
    "lo_lseek64",
    "lo_tell",
    "lo_tell64",
    "lo_truncate",
    "lo_truncate64",
    "lo_unlink",
    "lo_from_bytea",
    "lo_put",
    "lo_get",
};

// The company's logins: the one connected and the database's owner.
QStringList loginsPropios(const BaseDatos &base)
{
    QStringList propios;
    Consulta c(base, QStringLiteral("select current_user::text, pg_get_userbyid(d.datdba)::text from pg_database d "
                                    "where d.datname = current_database()"));
    if (c.primeraFila()) {
        propios << identificador(c.valor(0).toString());
        const QString dueno = identificador(c.valor(1).toString());
        if (!propios.contains(dueno))
            propios << dueno;
    }
    return propios;
}

// What the server shows every login of other databases and other sessions:
// the databases' names and figures, the sessions with their users, addresses
// and statements, and the functions those views read. A company's reports
// need none of it.
const char *const kCatalogosVedados[] = {
    "pg_database",
    "pg_stat_activity",
    "pg_stat_database",
    "pg_stat_database_conflicts",
    "pg_stat_ssl",
    "pg_stat_gssapi",
    "pg_stat_replication",
    "pg_stat_wal_receiver",
    "pg_stat_subscription",
    "pg_shdescription",
    "pg_stat_progress_vacuum",
    "pg_stat_progress_analyze",
    "pg_stat_progress_create_index",
    "pg_stat_progress_cluster",
    "pg_stat_progress_basebackup",
    "pg_stat_progress_copy",
    "pg_replication_origin_status",
    "pg_stat_replication_slots",
};
const char *const kFuncionesDeSesiones =
    "p.proname in ('pg_stat_get_activity', 'pg_stat_get_progress_info', 'pg_database_size', "
    "'pg_tablespace_databases', 'pg_stat_get_db_numbackends') or p.proname like 'pg\\_stat\\_get\\_backend\\_%'";

// The names quoted for an `in` list of a statement.
template<std::size_t N>
QString listaDeNombres(const char *const (&nombres)[N])
{
    QStringList r;
    for (const char *n : nombres)
        r << QLatin1Char('\'') + QLatin1String(n) + QLatin1Char('\'');
    return r.join(QLatin1Char(','));
}

// The condition on `acl` of an object that PUBLIC may use for `derecho`.
QString dePublico(const QString &acl, const char *derecho)
{
    return QStringLiteral("(%1 is null or exists (select 1 from aclexplode(%1) a where a.grantee = 0 and "
                          "a.privilege_type = '%2'))")
        .arg(acl, QLatin1String(derecho));
}

// Takes each object the statement names ("table pg_catalog.pg_database",
// "function pg_read_file(text)") from PUBLIC and gives it to the company's
// logins, in this database (each database keeps its own rights on the
// server's catalogs). Only a superuser may change them.
void quitarAPublico(const BaseDatos &base, const QString &sentencia)
{
    QStringList objetos;
    {
        Consulta c(base, sentencia);
        c.ejecutar();
        while (c.siguiente())
            objetos << c.valor(0).toString();
    }
    if (objetos.isEmpty())
        return;
    const QString propios = loginsPropios(base).join(QLatin1Char(','));
    for (const QString &objeto : std::as_const(objetos)) {
        const QString derecho = objeto.startsWith(QLatin1String("table")) ? QStringLiteral("select")
                                                                          : QStringLiteral("execute");
        ejecutarPropia(base, QStringLiteral("revoke %1 on %2 from public").arg(derecho, objeto));
        ejecutarPropia(base, QStringLiteral("grant %1 on %2 to %3").arg(derecho, objeto, propios));
    }
}

// The views of other databases and sessions, and their functions.
void vedarCatalogos(const BaseDatos &base)
{
    quitarAPublico(base,
                   QStringLiteral("select 'table ' || c.oid::regclass::text from pg_class c where "
                                  "c.relnamespace = 'pg_catalog'::regnamespace and c.relname in (%1) and %2 "
                                  "union all select 'function ' || p.oid::regprocedure::text from pg_proc p "
                                  "where p.pronamespace = 'pg_catalog'::regnamespace and (%3) and %4")
                       .arg(listaDeNombres(kCatalogosVedados), dePublico(QStringLiteral("c.relacl"), "SELECT"),
                            QLatin1String(kFuncionesDeSesiones), dePublico(QStringLiteral("p.proacl"), "EXECUTE")));
}

// The functions above that reach past the company's tables.
void vedarFunciones(const BaseDatos &base)
{
    quitarAPublico(base, QStringLiteral("select 'function ' || p.oid::regprocedure::text from pg_proc p where "
                                        "p.pronamespace = 'pg_catalog'::regnamespace and p.proname in (%1) and %2")
                             .arg(listaDeNombres(kFuncionesVedadas), dePublico(QStringLiteral("p.proacl"), "EXECUTE")));
}

void hacerUsuarioLectura(const BaseDatos &base, const QString &rol, const EstadoLectura &estado)
{
    const QString nombre = identificador(rol);
    UnidadDeTrabajo u(base);
    // Two workstations finding the login missing at once make it once.
    ejecutarPropia(base, QStringLiteral("select pg_advisory_xact_lock(7302)"));
    if (!estado.existe) {
        ejecutarPropia(base, QStringLiteral("create role %1 login nosuperuser nocreatedb nocreaterole noinherit "
                                            "noreplication nobypassrls %2")
                                 .arg(nombre, clausulaContrasena(base, rol)));
        ejecutarPropia(base, QStringLiteral("alter role %1 set default_transaction_read_only = on").arg(nombre));
        ejecutarPropia(
            base,
            QStringLiteral("alter role %1 set statement_timeout = '%2s'").arg(nombre).arg(kSegundosLecturaUsuario));
    }
    QString baseDatos;
    {
        Consulta c(base, QStringLiteral("select current_database()::text"));
        if (c.primeraFila())
            baseDatos = c.valor(0).toString();
    }
    ejecutarPropia(base, QStringLiteral("grant connect on database %1 to %2").arg(identificador(baseDatos), nombre));
    ejecutarPropia(base, QStringLiteral("grant usage on schema public to %1").arg(nombre));
    ejecutarPropia(base, QStringLiteral("grant select on all tables in schema public to %1").arg(nombre));
    // Tables a later version adds are readable too.
    ejecutarPropia(
        base, QStringLiteral("alter default privileges in schema public grant select on tables to %1").arg(nombre));
    if (estado.superusuario) {
        vedarFunciones(base);
        vedarCatalogos(base);
    }
    u.confirmar();
}

// Bounds the memory of the login's statements, and where the company's login
// is a superuser the disk their sorts spill to; also on a login made before
// these bounds. Each alone, outside any unit of work: a company login that may
// not change them leaves the login as it was, still able to read.
void acotarUsuarioLectura(const BaseDatos &base, const QString &rol, const EstadoLectura &estado)
{
    if (estado.acotado || (!estado.superusuario && !estado.creaUsuarios))
        return;
    const QString nombre = identificador(rol);
    try {
        ejecutarPropia(
            base,
            QStringLiteral("alter role %1 set work_mem = '%2'").arg(nombre, QLatin1String(kMemoriaLecturaUsuario)));
        if (estado.superusuario)
            ejecutarPropia(base, QStringLiteral("alter role %1 set temp_file_limit = '%2'")
                                     .arg(nombre, QLatin1String(kTemporalLecturaUsuario)));
    } catch (const ErrorVeltrano &) {
    }
}

QString textoNoPuede(const BaseDatos &base, const QString &rol)
{
    return QStringLiteral("La base de datos no tiene listo el usuario de sólo lectura \"%1\", con el que se ejecutan "
                          "las consultas que escriben los usuarios (listas, filtros, formatos), y el usuario \"%2\" "
                          "no puede prepararlo. Un administrador del servidor debe darle el permiso CREATEROLE (o "
                          "ejecutar crear-base --lectura con el archivo de conexión de la empresa).")
        .arg(rol, base.destino().usuario);
}

// ---- file kind

// Functions that load code or reach files; none is part of an ordinary
// build, all are refused should one be there.
bool funcionVedada(const char *nombre)
{
    if (!nombre)
        return false;
    const QByteArray f = QByteArray(nombre).toLower();
    static const QSet<QByteArray> vedadas = {"load_extension", "readfile", "writefile",      "edit",
                                             "fts3_tokenizer", "zipfile",  "sqlar_compress", "sqlar_uncompress"};
    return vedadas.contains(f) || f.startsWith("shell_");
}

// Whether a table of the company file is SQLite's own (its schema, its
// numbering, its statistics) or one of its built-in virtual tables that
// describe the file or the connection rather than the company's data.
bool tablaDelMotor(const char *nombre)
{
    const QByteArray t = QByteArray(nombre).toLower();
    return t.startsWith("sqlite_") || t.startsWith("pragma_") || t == "dbstat";
}

// The file kind's time limit: the wall time a statement's run takes from its
// first step, less the pauses in which the program holds a row aside and steps
// it no further (a list reads its rows as they are scrolled to: its reader
// says when it steps, PausarLecturaArchivo and ReanudarLecturaArchivo). A
// watcher thread stops a run past the limit from outside it, whatever it is
// doing: it sets the clock's mark, which the progress handler and the
// functions that may work long on one value look at, and interrupts the
// engine. The progress handler also bounds the engine's memory.
std::atomic<qint64> g_limiteLecturaNs{qint64(kSegundosLecturaUsuario) * 1000000000};
std::atomic<qint64> g_limiteBytesLectura{kBytesResultadoLecturaUsuario};
thread_local bool t_cortePorMemoria = false;
// Often enough that a row of many values as large as the connection allows
// cannot pile up far past the memory bound between two looks.
constexpr int kPasosEntreRevisiones = 50;

qint64 ahoraNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct RelojLectura
{
    sqlite3 *bd = nullptr;
    std::atomic<qint64> limiteNs{0};
    qint64 limiteBytes = 0;
    // The run's time before its current stretch of stepping, and when that
    // stretch began.
    std::atomic<qint64> usadoNs{0};
    std::atomic<qint64> desdeNs{0};
    std::atomic<bool> activa{false};  // from the run's first step to its end
    std::atomic<bool> pausada{false}; // the program holds a row aside
    std::atomic<bool> vencida{false}; // past the limit: stop
    // The engine's memory when the run started: the process's whole, so
    // another connection's use meanwhile counts too, which only cuts sooner.
    sqlite3_int64 memoriaInicial = 0;

    qint64 usada(qint64 ahora) const
    {
        return usadoNs.load(std::memory_order_relaxed)
               + (pausada.load(std::memory_order_relaxed) ? 0 : ahora - desdeNs.load(std::memory_order_relaxed));
    }
};

// The one thread that watches the clocks of every read-only file connection.
class VigiaLectura
{
public:
    static VigiaLectura &una()
    {
        // Never destroyed: a connection may close while the process ends.
        static VigiaLectura *v = new VigiaLectura;
        return *v;
    }
    void agregar(RelojLectura *r)
    {
        const std::lock_guard<std::mutex> cerrojo(m_mutex);
        m_relojes.insert(r);
        if (!m_hilo) {
            m_hilo = true;
            std::thread([this] { vigilar(); }).detach();
        }
    }
    // After it the clock is never looked at again.
    void quitar(RelojLectura *r)
    {
        const std::lock_guard<std::mutex> cerrojo(m_mutex);
        m_relojes.erase(r);
    }
    // A run began: the watcher may be sleeping with nothing to watch.
    void avisar() { m_aviso.notify_one(); }
    RelojLectura *de(sqlite3 *bd)
    {
        const std::lock_guard<std::mutex> cerrojo(m_mutex);
        for (RelojLectura *r : m_relojes)
            if (r->bd == bd)
                return r;
        return nullptr;
    }

private:
    void vigilar()
    {
        std::unique_lock<std::mutex> cerrojo(m_mutex);
        for (;;) {
            const qint64 ahora = ahoraNs();
            qint64 espera = -1;
            for (RelojLectura *r : m_relojes) {
                if (!r->activa.load() || r->vencida.load() || r->pausada.load())
                    continue;
                const qint64 queda = r->limiteNs.load() - r->usada(ahora);
                if (queda <= 0) {
                    r->vencida = true;
                    // Under the lock: the connection cannot close meanwhile.
                    sqlite3_interrupt(r->bd);
                    continue;
                }
                espera = espera < 0 ? queda : std::min(espera, queda);
            }
            // A paused run may step again at any moment: looked at again
            // within a second.
            const bool hayPausadas = std::any_of(m_relojes.begin(), m_relojes.end(), [](RelojLectura *r) {
                return r->activa.load() && !r->vencida.load() && r->pausada.load();
            });
            if (hayPausadas)
                espera = espera < 0 ? kUnSegundoNs : std::min(espera, kUnSegundoNs);
            if (espera < 0)
                m_aviso.wait(cerrojo);
            else
                m_aviso.wait_for(cerrojo, std::chrono::nanoseconds(espera + 1000000));
        }
    }

    static constexpr qint64 kUnSegundoNs = 1000000000;
    std::mutex m_mutex;
    std::condition_variable m_aviso;
    std::set<RelojLectura *> m_relojes;
    bool m_hilo = false;
};

int progresoLectura(void *contexto)
{
    auto *reloj = static_cast<RelojLectura *>(contexto);
    // Non-zero interrupts the statement: it fails with SQLITE_INTERRUPT.
    if (sqlite3_memory_used() - reloj->memoriaInicial > reloj->limiteBytes) {
        t_cortePorMemoria = true;
        return 1;
    }
    if (reloj->vencida.load(std::memory_order_relaxed) || reloj->usada(ahoraNs()) > reloj->limiteNs.load()) {
        reloj->vencida = true;
        t_cortePorMemoria = false;
        return 1;
    }
    return 0;
}

int trazaLectura(unsigned tipo, void *contexto, void *p, void *)
{
    auto *reloj = static_cast<RelojLectura *>(contexto);
    if (tipo == SQLITE_TRACE_STMT) {
        reloj->limiteNs = g_limiteLecturaNs.load(std::memory_order_relaxed);
        reloj->limiteBytes = g_limiteBytesLectura.load(std::memory_order_relaxed);
        reloj->usadoNs = 0;
        reloj->desdeNs = ahoraNs();
        reloj->pausada = false;
        reloj->vencida = false;
        reloj->memoriaInicial = sqlite3_memory_used();
        reloj->activa = true;
        VigiaLectura::una().avisar();
    } else if (tipo == SQLITE_TRACE_PROFILE) {
        // The run ended (its last row, a failure or a reset).
        reloj->activa = false;
        if (reloj->vencida.load())
            t_cortePorMemoria = false;
    } else if (tipo == SQLITE_TRACE_CLOSE) {
        // A statement left over may still run on the closing connection:
        // nothing calls the clock any more.
        auto *bd = static_cast<sqlite3 *>(p);
        VigiaLectura::una().quitar(reloj);
        sqlite3_progress_handler(bd, 0, nullptr, nullptr);
        sqlite3_trace_v2(bd, 0, nullptr, nullptr);
        delete reloj;
    }
    return 0;
}

int autorizarLectura(void *, int accion, const char *primero, const char *segundo, const char *base, const char *)
{
    switch (accion) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        // Every other table of the file's main schema is the company's (a
        // table made after the connection opened too).
        if (!primero || (base && std::strcmp(base, "main") != 0) || tablaDelMotor(primero))
            return SQLITE_DENY;
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return funcionVedada(segundo) ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

} // namespace

QString UsuarioDeLectura(const QString &usuario)
{
    // The server's names hold 63 bytes.
    QString propio = usuario;
    while (propio.toUtf8().size() > 55)
        propio.chop(1);
    return propio + QStringLiteral("_lectura");
}

DestinoConexion DestinoDeLectura(const DestinoConexion &destino)
{
    DestinoConexion d = destino;
    d.soloLectura = true;
    if (!d.archivo) {
        d.usuario = UsuarioDeLectura(destino.usuario);
        d.contrasena = contrasenaDeLectura(destino.contrasena, d.usuario);
    }
    return d;
}

void PrepararUsuarioLectura(const BaseDatos &base)
{
    if (!base.esServidor())
        return;
    const QString rol = UsuarioDeLectura(base.destino().usuario);
    ErrorVeltrano ultimo(QString{});
    // Another workstation (of this or another company database) may be
    // making the same login at the same moment: the loser tries again.
    for (int intento = 0; intento < 3; ++intento) {
        const EstadoLectura estado = estadoLectura(base, rol);
        if (estado.existe && estado.completo) {
            acotarUsuarioLectura(base, rol, estado);
            // A database made before the server's views were taken away; a
            // workstation doing the same at once leaves it for the next time.
            if (estado.veServidor && estado.superusuario) {
                try {
                    UnidadDeTrabajo u(base);
                    vedarCatalogos(base);
                    u.confirmar();
                } catch (const ErrorVeltrano &) {
                }
            }
            return;
        }
        if (!estado.existe && !estado.superusuario && !estado.creaUsuarios)
            throw ErrorVeltrano(textoNoPuede(base, rol));
        try {
            hacerUsuarioLectura(base, rol, estado);
            acotarUsuarioLectura(base, rol, estado);
            return;
        } catch (const ErrorVeltrano &e) {
            if (e.textoMotor() == QLatin1String("42501"))
                throw ErrorVeltrano(textoNoPuede(base, rol));
            ultimo = e;
        }
    }
    throw ErrorVeltrano(
        QStringLiteral("No se pudo preparar el usuario de sólo lectura \"%1\": %2").arg(rol, ultimo.descripcion()));
}

bool RestablecerContrasenaLectura(const BaseDatos &base)
{
    if (!base.esServidor())
        return false;
    const QString rol = UsuarioDeLectura(base.destino().usuario);
    const EstadoLectura estado = estadoLectura(base, rol);
    if (!estado.existe || (!estado.superusuario && !estado.creaUsuarios))
        return false;
    ejecutarPropia(base, QStringLiteral("alter role %1 %2").arg(identificador(rol), clausulaContrasena(base, rol)));
    return true;
}

QString OpcionesConexionLectura()
{
    // The values the driver sets once connected are given at the start too,
    // so that a reset (which goes back to the start's values) keeps them.
    return QStringLiteral("client_encoding=UTF8;options='-c default_transaction_read_only=on "
                          "-c statement_timeout=%1ms -c standard_conforming_strings=on -c DateStyle=ISO "
                          "-c bytea_output=escape'")
        .arg(g_limiteLecturaNs.load() / 1000000);
}

void VerificarSesionLectura(pg_conn *conexion)
{
    using Resultado = std::unique_ptr<PGresult, void (*)(PGresult *)>;
    const Resultado r(
        PQexec(conexion, "select r.rolsuper or r.rolcreaterole or r.rolcreatedb or r.rolreplication or r.rolbypassrls "
                         "or pg_has_role(current_user, 'pg_read_server_files', 'member') "
                         "or pg_has_role(current_user, 'pg_write_server_files', 'member') "
                         "or pg_has_role(current_user, 'pg_execute_server_program', 'member') "
                         "or pg_has_role(current_user, 'pg_signal_backend', 'member') "
                         "or pg_has_role(current_user, 'pg_write_all_data', 'member'), "
                         "current_setting('transaction_read_only'), current_user "
                         "from pg_roles r where r.rolname = current_user"),
        PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1)
        throw ErrorVeltrano(QStringLiteral("No se pudo comprobar la conexión de sólo lectura: ")
                            + QString::fromUtf8(PQresultErrorMessage(r.get())));
    const bool demasiado = qstrcmp(PQgetvalue(r.get(), 0, 0), "t") == 0;
    const bool soloLee = qstrcmp(PQgetvalue(r.get(), 0, 1), "on") == 0;
    if (demasiado || !soloLee)
        throw ErrorVeltrano(
            QStringLiteral("El usuario \"%1\" del servidor puede hacer más que leer las tablas de la empresa: no se "
                           "ejecutan con él las consultas que escriben los usuarios. Quítele esos permisos.")
                .arg(QString::fromUtf8(PQgetvalue(r.get(), 0, 2))));
}

bool RestablecerSesionLectura(pg_conn *conexion)
{
    PGresult *r = PQexec(conexion, "discard all");
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
}

namespace {

// The types whose values are short whatever they hold: numbers, truth
// values, dates and times, identifiers.
bool tipoCorto(Oid tipo)
{
    switch (tipo) {
    case 16:   // bool
    case 20:   // int8
    case 21:   // int2
    case 23:   // int4
    case 26:   // oid
    case 700:  // float4
    case 701:  // float8
    case 790:  // money
    case 1082: // date
    case 1083: // time
    case 1114: // timestamp
    case 1184: // timestamptz
    case 1186: // interval
    case 1266: // timetz
    case 1700: // numeric, at most some hundred thousand digits
    case 2950: // uuid
        return true;
    default:
        return false;
    }
}

} // namespace

QByteArray SentenciaAcotada(pg_conn *conexion, const QByteArray &texto, pg_result **descripcion)
{
    *descripcion = nullptr;
    PGresult *preparada = PQprepare(conexion, "", texto.constData(), 0, nullptr);
    const bool tomada = PQresultStatus(preparada) == PGRES_COMMAND_OK;
    PQclear(preparada);
    if (!tomada)
        return texto;
    PGresult *d = PQdescribePrepared(conexion, "");
    const int n = PQresultStatus(d) == PGRES_COMMAND_OK ? PQnfields(d) : 0;
    QList<int> largas;
    for (int i = 0; i < n; ++i)
        if (!tipoCorto(PQftype(d, i)))
            largas << i;
    if (largas.isEmpty()) {
        PQclear(d);
        return texto;
    }
    // A statement's own ending would close the parenthesis early: a
    // semicolon, or a comment to the end of its line.
    QByteArray propia = texto.trimmed();
    while (propia.endsWith(';'))
        propia = propia.chopped(1).trimmed();
    const auto c = [](int i) -> QByteArray { return QByteArrayLiteral("c") + QByteArray::number(i); };
    const auto l = [](int i) -> QByteArray { return QByteArrayLiteral("l") + QByteArray::number(i); };
    QByteArrayList columnas, largos, valores, grandes, suma, salida;
    for (int i = 0; i < n; ++i) {
        columnas << c(i);
        const QByteArray nombre = QByteArray(PQfname(d, i)).replace('"', "\"\"");
        salida << "t." + c(i) + " as \"" + nombre + '"';
        if (!largas.contains(i)) {
            valores << "u." + c(i) + " as " + c(i);
            continue;
        }
        largos << "octet_length(cast(v." + c(i) + " as text)) as " + l(i);
        valores << "case when u." + l(i) + " > " + QByteArray::number(kBytesValorLecturaUsuario) + " then null else u."
                       + c(i) + " end as " + c(i);
        grandes << "u." + l(i) + " > " + QByteArray::number(kBytesValorLecturaUsuario);
        suma << "coalesce(cast(u." + l(i) + " as bigint), 0)";
    }
    // Each long value is measured as it leaves (its text), replaced when it
    // is too long before anything keeps its row, and the rows' lengths
    // summed in their order.
    const QByteArray medidas = "select v.*, " + largos.join(", ") + " from (\n" + propia + "\n) as v("
                               + columnas.join(", ") + ")";
    const QByteArray acotadas = "select " + valores.join(", ") + ", " + suma.join(" + ") + " as l, ("
                                + grandes.join(" or ") + ") is true as g from (" + medidas + ") as u";
    *descripcion = d;
    return "select " + salida.join(", ")
           + ", t.g or sum(t.l) over (rows between unbounded preceding and current row) > "
           + QByteArray::number(LimiteBytesLectura()) + " as veltrano_excede from (" + acotadas + ") as t";
}

bool ColumnaExcedida(const pg_result *resultado, int fila)
{
    const int n = PQnfields(resultado);
    return n > 0 && fila >= 0 && fila < PQntuples(resultado) && PQgetvalue(resultado, fila, n - 1)[0] == 't';
}

void PrepararArchivoLectura(sqlite3 *bd)
{
    const auto fallar = [bd](const char *que) {
        throw ErrorVeltrano(QStringLiteral("No se pudo abrir la base de datos para sólo lectura (%1): %2")
                                .arg(QString::fromLatin1(que), QString::fromUtf8(sqlite3_errmsg(bd))));
    };
    if (sqlite3_exec(bd, "pragma query_only = 1", nullptr, nullptr, nullptr) != SQLITE_OK)
        fallar("query_only");
    sqlite3_db_config(bd, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(bd, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(bd, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(bd, SQLITE_LIMIT_LENGTH, kBytesValorLecturaUsuario);
    if (sqlite3_set_authorizer(bd, autorizarLectura, nullptr) != SQLITE_OK)
        fallar("autorizador");
    // The clock lives as long as the connection: its close lets it go.
    auto *reloj = new RelojLectura;
    reloj->bd = bd;
    if (sqlite3_trace_v2(bd, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE | SQLITE_TRACE_CLOSE, trazaLectura, reloj)
        != SQLITE_OK) {
        delete reloj;
        fallar("reloj");
    }
    VigiaLectura::una().agregar(reloj);
    sqlite3_progress_handler(bd, kPasosEntreRevisiones, progresoLectura, reloj);
    RegistrarFuncionesDetenibles(bd, &reloj->vencida);
}

qint64 LimiteBytesLectura()
{
    return g_limiteBytesLectura.load(std::memory_order_relaxed);
}

void FijarLimiteBytesLectura(qint64 bytes)
{
    g_limiteBytesLectura = bytes > 0 ? bytes : kBytesResultadoLecturaUsuario;
}

QString TextoResultadoDemasiadoGrande()
{
    return QStringLiteral("La sentencia SQL da más de %1 MB de datos y no se leyó completa")
        .arg(kBytesResultadoLecturaUsuario / (1024 * 1024));
}

bool UltimoCorteLecturaPorMemoria()
{
    return t_cortePorMemoria;
}

void FijarLimiteTiempoLectura(int milisegundos)
{
    g_limiteLecturaNs = qint64(milisegundos > 0 ? milisegundos : kSegundosLecturaUsuario * 1000) * 1000000;
}

qint64 LimiteTiempoLectura()
{
    return g_limiteLecturaNs.load() / 1000000;
}

QString TextoLecturaDemasiadoLarga()
{
    return QStringLiteral("La sentencia SQL tardó más de %1 segundos y se canceló").arg(kSegundosLecturaUsuario);
}

void PausarLecturaArchivo(sqlite3 *bd)
{
    if (RelojLectura *r = VigiaLectura::una().de(bd); r && r->activa.load() && !r->pausada.load()) {
        r->usadoNs = r->usada(ahoraNs());
        r->pausada = true;
    }
}

void ReanudarLecturaArchivo(sqlite3 *bd)
{
    if (RelojLectura *r = VigiaLectura::una().de(bd); r && r->pausada.load()) {
        r->desdeNs = ahoraNs();
        r->pausada = false;
    }
}

UsoDeLectura::UsoDeLectura(const BaseDatos &base)
    : m_lectura(base.conexionDeLectura())
    , m_uso(m_lectura.otraConexion())
{}

UsoDeLectura::~UsoDeLectura()
{
    m_lectura.devolverConexion(std::move(m_uso));
}
