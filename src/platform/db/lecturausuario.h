#pragma once

#include "basedatos.h"
#include "cadenaado.h"

#include <QString>

struct sqlite3;
struct pg_conn;
struct pg_result;

// The statements a user writes (the list designer's query, a list's stored
// statement and filter, a format's statements) run as written, so they run
// only where they can do nothing but read: on a connection of their own
// (BaseDatos::conexionDeLectura) that the database itself keeps from writing.
//
// File kind: the company file opened read-only, with "query_only" on, and an
// authorizer that lets a statement read the company's tables and nothing
// else: no PRAGMA (several take effect while a statement is only compiled),
// no ATTACH, no reads of SQLite's own tables, no function that loads code or
// touches files, no value larger than kBytesValorLecturaUsuario, and no
// statement that works longer than kSegundosLecturaUsuario (the time it spends
// running, the pauses while the program has its rows aside left out: a list
// that shows its rows as the user scrolls keeps its statement for as long as
// it is open). Extensions cannot be loaded and functions with side effects are
// not trusted inside views.
//
// Server kind: a login of its own, "<usuario>_lectura" for the connection's
// login (UsuarioDeLectura), that may only select from the company's tables:
// no superuser or other role attributes, every transaction read-only by
// default, a time limit on each statement, a bound on the memory of its sorts
// and hashes, and (where the company's login is a superuser) on the disk they
// spill to, and (where the company's login is
// a superuser that can arrange it) no use of the server's file, large
// object, signalling, advisory lock or setting functions, which are revoked
// from PUBLIC and given back to the company's own logins. Its password is
// derived from the company login's password of the connection file (a
// one-way function, so knowing it gives nothing of the company login's);
// with a company login without password it has none either and can log in
// only where the server trusts the connection. A connection given back for
// another read has its session reset first (DISCARD ALL), which also
// releases any advisory lock and undoes any setting a statement made.

// The name of the read-only login of a company login.
QString UsuarioDeLectura(const QString &usuario);
// Where the read-only connection of a connection leads: the same file or
// database, read-only, with the read-only login on the server kind.
DestinoConexion DestinoDeLectura(const DestinoConexion &destino);

// The statement time limit of the read-only login, in seconds.
inline constexpr int kSegundosLecturaUsuario = 120;
// Tests only: the time limit in milliseconds for the statements run from now
// on (on the server kind, on read-only connections opened from now on); 0
// brings back kSegundosLecturaUsuario.
void FijarLimiteTiempoLectura(int milisegundos);
// The limit in force, in milliseconds.
qint64 LimiteTiempoLectura();
// The message of a read the program stopped at that limit.
QString TextoLecturaDemasiadoLarga();
// The most a statement run there may hand to the program, its values' bytes
// summed over the rows read (a read to the end stops with a message past it),
// and on the file kind the most memory the engine may take while it runs it.
inline constexpr qint64 kBytesResultadoLecturaUsuario = 256LL * 1024 * 1024;
// The bound in force; tests only: FijarLimiteBytesLectura sets it for the
// statements run from now on, 0 brings back the one above.
qint64 LimiteBytesLectura();
void FijarLimiteBytesLectura(qint64 bytes);
// The message of a read stopped at that bound.
QString TextoResultadoDemasiadoGrande();
// Whether the last statement the file kind's read-only connection cut on
// this thread was cut for its memory (else for its time).
bool UltimoCorteLecturaPorMemoria();
// The largest text or binary value a statement run there may make or give, in
// bytes: above any image or document the company's tables hold, far below
// what would fill the workstation's memory (the file kind refuses such a value
// at once instead of building it).
inline constexpr int kBytesValorLecturaUsuario = 32 * 1024 * 1024;
// The server kind's read-only login: the memory each sort or hash of a
// statement takes before it spills to disk, and the disk all of a
// statement's spills may take.
inline constexpr const char *kMemoriaLecturaUsuario = "8MB";
inline constexpr const char *kTemporalLecturaUsuario = "1GB";

// The server kind's read-only login in the company database that `base`
// (connected as the company's login) leads to: made when it is missing, its
// rights in this database given when they are missing. Throws ErrorVeltrano
// with the reason, in Spanish, when the company's login may not do it.
void PrepararUsuarioLectura(const BaseDatos &base);
// Sets the read-only login's password anew from the connection file's (after
// the company login's password changed); false when the company's login may
// not.
bool RestablecerContrasenaLectura(const BaseDatos &base);

// ---- used by the database layer when it opens a read-only connection

// libpq's connection options of a read-only connection: the session values it
// starts with, which a reset brings back.
QString OpcionesConexionLectura();
// Checks a new server connection of the read-only login: never a superuser
// nor a member of the roles that reach the server's files or signal other
// sessions, reading only. Throws ErrorVeltrano otherwise.
void VerificarSesionLectura(pg_conn *conexion);
// Resets the session of an idle read-only server connection; false when it
// cannot (the connection is then not used again).
bool RestablecerSesionLectura(pg_conn *conexion);
// The server kind: the statement `texto` (the server's text, with "$n"
// marks) wrapped so that no value longer than kBytesValorLecturaUsuario and
// no rows past LimiteBytesLectura() in all ever leave the server: such a
// value comes as null and its row, and every row past the bound, carries
// true in one more column, the last (ColumnaExcedida). `descripcion` gets
// the description of the statement's own columns (for their tables and
// types), to be cleared by the caller. The statement comes back as it was,
// and `descripcion` null, when none of its columns can hold a long value or
// the server does not take it (its run then says why).
QByteArray SentenciaAcotada(pg_conn *conexion, const QByteArray &texto, pg_result **descripcion);
// Whether row `fila` of a wrapped statement's result carries the mark.
bool ColumnaExcedida(const pg_result *resultado, int fila);
// Puts a file connection opened read-only under the read-only rules; throws
// ErrorVeltrano when it cannot.
void PrepararArchivoLectura(sqlite3 *bd);
// Told by the reader that steps a statement of a read-only file connection
// row by row: it holds a row aside and steps no further for now (the time
// until it steps again does not count against the limit), or it steps again.
void PausarLecturaArchivo(sqlite3 *bd);
void ReanudarLecturaArchivo(sqlite3 *bd);
// The error of a statement the authorizer refused while it was compiled.
inline constexpr int kSqliteNoAutorizada = 23; // SQLITE_AUTH

// One use of a read-only connection, for a statement or two a user wrote:
// taken from the read-only connection of `base` (a pooled one, or a new one)
// and given back, its session reset, when the use ends. Statements run on it
// must be gone before it is.
class UsoDeLectura
{
public:
    explicit UsoDeLectura(const BaseDatos &base);
    ~UsoDeLectura();
    UsoDeLectura(const UsoDeLectura &) = delete;
    UsoDeLectura &operator=(const UsoDeLectura &) = delete;

    const BaseDatos &bd() const { return m_uso; }

private:
    BaseDatos m_lectura;
    BaseDatos m_uso;
};
