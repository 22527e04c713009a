#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <QVariant>
#include <memory>
#include <vector>

enum class TipoBase { Access, Sql };

// The number of BaseDatos::comprobarLectura's refusal of a statement that is
// not one statement that only reads.
inline constexpr qint32 kErrorNoEsLectura = 3251;

// The ADO field-type numbers under which the program reads columns.
namespace TipoAdo {
constexpr int Entero = 2; // 16-bit integer
constexpr int Largo = 3;  // 32-bit integer
constexpr int Doble = 5;
constexpr int Moneda = 6;
constexpr int Fecha = 7;
constexpr int SiNo = 11;
constexpr int Byte = 17;
constexpr int Texto = 202;
constexpr int Memo = 203;
constexpr int Binario = 205;
} // namespace TipoAdo

// A column of a table or of a query result: its name, ADO type and defined size.
struct CampoBase
{
    QString nombre;
    int tipo = TipoAdo::Texto;
    int tamano = 0;
    bool autonumerico = false; // numbered by the database; never written
};

struct DestinoConexion;
class Consulta;
class QThread;
class LecturaArchivo;
class LecturaServidor;

// An open connection to a company database of either kind. Copies share the same
// connection; it closes when the last copy goes.
class BaseDatos
{
public:
    BaseDatos() = default;

    // Opens the database that an ADO-style connection string names.
    static BaseDatos abrir(const QString &cadenaConexion);
    static BaseDatos abrir(const DestinoConexion &destino);
    static BaseDatos abrirArchivo(const QString &ruta);
    // A throw-away work database file: opened as it is, its journal left to the
    // caller.
    static BaseDatos abrirArchivoDeTrabajo(const QString &ruta);

    // A second connection to the same database, for a long lazy read (see
    // Consulta): one given back idle (devolverConexion) when there is one, else
    // a new one.
    BaseDatos otraConexion() const;
    // Gives back a connection that otraConexion() made (or one opened to the
    // same destination), once its read is over, for the next long read:
    // opening a connection to the server costs many times a list's first
    // screen. Kept only when it is idle and sound and no one else holds it
    // (at most two); otherwise it simply closes.
    void devolverConexion(BaseDatos otra) const;
    // A connection given back idle, as otraConexion() would take it, or none
    // (not abierta()) rather than a new one: for a read that runs elsewhere
    // and would rather open its own there than wait here for one to open.
    BaseDatos conexionInactiva() const;
    // A connection serves the thread that holds it (Qt's rule): it is handed
    // to another thread by the thread that holds it (pasarAHilo), or handed
    // to none (nullptr) for whichever thread takes it next (tomarEnEsteHilo).
    // The connection must be no one else's while it is away; it is given
    // back to the thread of the connection that keeps it before it returns
    // there (devolverConexion) or closes.
    void pasarAHilo(QThread *hilo) const;
    void tomarEnEsteHilo() const;
    // Where the connection leads, for a connection of its own that another
    // thread opens (a connection serves only the thread that opened it).
    DestinoConexion destino() const;

    // A connection to the same database that can only read: the one place
    // where a statement a user wrote runs (see lecturausuario.h). Opened once
    // per connection and kept with it; its otraConexion() gives more of its
    // kind, and one given back has its session reset. Throws ErrorVeltrano
    // when the server's read-only login is missing and cannot be made.
    BaseDatos conexionDeLectura() const;
    bool soloLectura() const;

    bool abierta() const { return d != nullptr; }
    TipoBase tipo() const;
    bool esServidor() const { return tipo() == TipoBase::Sql; }
    QSqlDatabase qt() const;

    // File kind: whether the file is in write-ahead log mode, which a company
    // database on a local disk is put in when it opens: a read then never
    // holds up a save on another connection, nor a save a read.
    bool registroAnticipado() const;
    // File kind with the rollback journal (a network file system): a read
    // left pending holds a lock that keeps every other connection from
    // committing, so a long read is taken in short pages, each a statement
    // run to its end.
    bool lecturaPorPaginas() const;
    // Closes this program's other connections to the database file `ruta`
    // (all but `salvo`) that are idle, with no unit of work and no statement
    // half read: in write-ahead log mode even an idle connection keeps the
    // file from being taken whole. Each opens again by itself when next used.
    // Answers how many connections to the file stay open because they are busy.
    static int soltarInactivas(const QString &ruta, const BaseDatos &salvo);

    // A mark of the database's content as this connection sees it, for a
    // reader that keeps what it read: on the file kind it stays the same as
    // long as no other connection has committed a change to the file and
    // this one has changed no row (SQLite's data version and the connection's
    // count of changed rows, with the connection's name and opening); on the
    // server kind it is empty, since no such mark costs less than the read
    // itself: an empty mark matches nothing, and the reader reads again. It
    // is empty inside a transaction too (a change there may be rolled back).
    QByteArray marcaDeCambios() const;

    // The statement in the form for this kind: the first form is written for the
    // file kind, the second for the server kind.
    QString sql(const QString &formaAccess, const QString &formaSqlServer) const;
    // Turns bracketed names ([facturas detalles]) into the server's quoted lower-case
    // form; the file kind understands brackets as they are.
    QString traducir(const QString &sql) const;

    // The words in which the two kinds' statements recurringly differ, so that a
    // statement is written once with the word in its place.
    //
    // The end of a select that reads rows it is about to change inside a unit of
    // work: "for update" on the server kind, which locks those rows until the
    // unit ends; nothing on the file kind, where a unit of work already holds
    // the whole file's write lock.
    QString bloqueoDeFilas() const;
    // The column that names a row of any table within a statement: "rowid" on
    // the file kind, "ctid" on the server kind (where it moves when the row is
    // updated, so it holds within one statement only).
    QString idFila() const;
    // The program's one rounding, Round(x, d), inside a statement: the registered
    // function redondear(expr, d) on the file kind (every connection registers it
    // when it opens), and on the server kind round() of a double precision value,
    // which also sends a half to the even integer. expr is statement text written
    // by the program (a column, an expression, a "?" mark), never a value typed
    // by a user.
    QString redondeo(const QString &expr, int d) const;

    // Runs a statement with its values bound in order to the "?" marks; answers the
    // number of rows it changed. A statement without values may also be a table
    // definition (create, drop, alter).
    int ejecutar(const QString &sql, const QVariantList &valores = {}) const;
    // The first column of the first row, or a null value when there is no row.
    QVariant escalar(const QString &sql, const QVariantList &valores = {}) const;

    // Checks a statement that a user wrote (the list designer's query, a
    // stored filter) before it runs as written: it must be one statement, and
    // one that only reads. The database itself judges it: the file kind
    // compiles it and asks whether it reads; the server kind prepares it as
    // one statement and opens its first row in a read-only transaction, on a
    // connection of its own, so nothing it asks for can write. Throws
    // ErrorVeltrano: for a second statement chained after the first and for a
    // statement that would write (numbered kErrorNoEsLectura, with a message
    // that says so), and for a statement the database refuses (its own
    // error). Nothing is changed.
    void comprobarLectura(const QString &sql) const;

    QStringList tablas() const;
    bool existeTabla(const QString &nombre) const;
    // The columns of a table in table order (cached for the life of the connection).
    const QList<CampoBase> &camposDeTabla(const QString &tabla) const;

    // How long this connection waits for a lock another connection holds
    // before its statement fails: the busy timeout and a save's wait for the
    // write lock on the file kind, the lock timeout on the server kind (15 s
    // by default on the file kind). For a test that wants another
    // workstation's hold to show soon.
    void fijarEsperaBloqueo(int ms) const;

    // Transaction nesting used by UnidadDeTrabajo.
    void iniciarTransaccion() const;
    void confirmarTransaccion() const;
    void deshacerTransaccion() const;
    bool enTransaccion() const;

    struct Estado;
    std::shared_ptr<Estado> estado() const { return d; }

private:
    std::shared_ptr<Estado> d;
    friend class Consulta;
    friend class PuntoDeRetorno;
};

// One statement with bound values. Every value typed by a user reaches the
// database as a bound value, never spliced into the text.
//
// A complete read (the default) has every row at hand once executed, so other
// statements may run on the same connection while its rows are walked. A lazy
// read fetches rows as they are asked for, so the first rows of a huge result come
// at once; on the server kind it streams through LecturaServidor (values sent
// apart from the text, cancelled when left early), and its connection runs
// nothing else until every row has been read, so it belongs on a connection of
// its own (BaseDatos::otraConexion).
//
// A lazy read by cursor is a lazy read on a connection its reader holds to
// itself (a second connection nothing else uses while the read lasts), of a
// select: on the server kind it reads through a cursor in a read transaction
// of its own, which the server plans for the first rows, or, for a select
// ordered by an aggregate, streams in such a transaction (see
// LecturaServidor); on the file kind it is a lazy read.
enum class Lectura { Completa, Perezosa, PorCursor };

// How often a complete read is compiled: for each Consulta (the default), or
// once per connection and kept with it, for a short statement that runs for
// every document (the series and customer reads of an issue). The file kind
// then runs it through SQLite's own calls (LecturaArchivo), which keep it
// compiled by its text; a statement kept this way that is already in use on
// its connection (a read nested in its own loop) is compiled apart for the
// nested one, as by default. The server kind compiles it under a name once
// per connection and runs it through libpq's own calls (LecturaServidor),
// its values sent as the protocol's parameters and its whole result read at
// once: one round trip per run, with no prepare or release.
enum class Preparacion { PorConsulta, PorConexion };

// Reads a date as the layer stores it as text ("yyyy-mm-dd", with
// " hh:mm:ss" after it or not) by hand: a read of thousands of rows reads a
// date per row, and the general parser is slow. False when the text is not one.
bool FechaHoraDeTexto(const QString &t, QDate &dia, QTime &hora);

// A single value read by a task on a worker thread. With `conservar` (the
// server kind: a file connection serves only the thread that opened it), it
// goes through `conexion`, the connection the task keeps: taken into this thread
// when it came open and handed to none (pasarAHilo(nullptr)), otherwise
// opened to `destino` here; the task hands it on when it is done. Without,
// it goes through a connection opened for this read and closed after it (the
// file kind, where opening one is cheap).
QVariant EscalarEnTarea(BaseDatos &conexion, bool conservar, const DestinoConexion &destino, const QString &sql,
                        const QVariantList &valores);

class Consulta
{
public:
    Consulta(const BaseDatos &base, const QString &sql, Lectura lectura = Lectura::Completa);
    // A complete read compiled as `preparacion` says.
    Consulta(const BaseDatos &base, const QString &sql, Preparacion preparacion);
    ~Consulta();
    Consulta(const Consulta &) = delete;
    Consulta &operator=(const Consulta &) = delete;

    // A statement may run again with new values: bind them anew and execute.

    Consulta &operator<<(const QVariant &valor);
    Consulta &enlazar(const QVariantList &valores);
    Consulta &ejecutar();

    // The next row; false after the last one. Throws ErrorVeltrano when the
    // database fails while it gives the rows, so that a failed read never looks
    // like a short one.
    bool siguiente();
    // The read of one row by its key: binds `valores` after any bound before,
    // runs the statement and steps to its first row; false when it gives none.
    bool primeraFila(const QVariantList &valores = {});
    QVariant valor(int columna) const;
    QVariant valor(const QString &columna) const;
    // valor() without its date conversion: a date and time stored as text comes
    // as that text, for a reader of many rows that converts dates its own
    // cheaper way.
    QVariant valorCrudo(int columna) const;
    // The current row as valor() gives it: its first `cuantas` columns, every
    // column when it is below 0.
    QVariantList filaActual(int cuantas = -1) const;
    int columnas() const;
    CampoBase campo(int columna) const;
    int filasAfectadas() const;
    // The SQL driver's statement, for a complete read compiled for this
    // Consulta; none (not valid) for one that runs through SQLite's own calls
    // or streams from the server (a lazy read, or one compiled once per
    // connection on the file kind).
    QSqlQuery &qt() { return m_consulta; }

private:
    // A complete read's statement prepared through the SQL driver.
    void preparar();
    QVariant convertir(const QVariant &valor) const;
    void leerCampos() const;
    void marcarFallo() const;
    [[noreturn]] void fallar(const QSqlError &error) const;
    void contarEntregado();

    BaseDatos m_base;
    // Made only for a statement that runs through the SQL driver: a default
    // one would look up the driver's default connection.
    QSqlQuery m_consulta{static_cast<QSqlResult *>(nullptr)};
    QString m_texto;
    mutable QList<CampoBase> m_campos;
    mutable bool m_camposLeidos = false;
    bool m_porServidor = false; // a lazy read on the server kind
    bool m_porCursor = false;   // ... through a cursor
    QVariantList m_valores;     // its values, sent with it when it runs
    std::unique_ptr<LecturaServidor> m_servidor;
    std::unique_ptr<LecturaArchivo> m_archivo; // a lazy read on the file kind
    bool m_deLaConexion = false;               // the statement is the connection's, kept after this read
    QByteArray m_compilada;                    // server kind: the name of the connection's compiled statement it runs
    // On a read-only connection: the bytes of the values handed so far in
    // this run, bounded (a user's statement).
    qint64 m_bytesEntregados = 0;
};

// A save is a scope: everything written through the connection between the
// constructor and confirmar() lands whole, or not at all when the scope is left
// without confirmar() (an exception). Units nest: an inner unit joins the outer one.
class UnidadDeTrabajo
{
public:
    explicit UnidadDeTrabajo(const BaseDatos &base);
    ~UnidadDeTrabajo();
    void confirmar();

    UnidadDeTrabajo(const UnidadDeTrabajo &) = delete;
    UnidadDeTrabajo &operator=(const UnidadDeTrabajo &) = delete;

private:
    BaseDatos m_base;
    bool m_confirmada = false;
};

// A part of an open unit of work that may fail without failing the unit: when
// the scope is left without confirmar() (an exception), what was written
// inside it is taken back alone (a savepoint) and the unit goes on as it was
// before, to be confirmed or not by its owner. Throws ErrorVeltrano when no
// unit is open.
class PuntoDeRetorno
{
public:
    explicit PuntoDeRetorno(const BaseDatos &base);
    ~PuntoDeRetorno();
    void confirmar();

    PuntoDeRetorno(const PuntoDeRetorno &) = delete;
    PuntoDeRetorno &operator=(const PuntoDeRetorno &) = delete;

private:
    BaseDatos m_base;
    QString m_nombre;
    int m_profundidad = 0;
    bool m_fallida = false;
    bool m_terminado = false;
};

// A new row of a table, filled field by field and then inserted. Fields left
// unset take the database's default for a new row.
class Registro
{
public:
    Registro(const BaseDatos &base, const QString &tabla);

    const QList<CampoBase> &campos() const { return *m_campos; }
    bool tiene(const QString &campo) const;
    void fijar(const QString &campo, const QVariant &valor);
    QVariant valor(const QString &campo) const;
    void insertar();

private:
    int indice(const QString &campo) const;

    BaseDatos m_base;
    QString m_tabla;
    const QList<CampoBase> *m_campos;
    QList<QVariant> m_valores;
    QList<bool> m_fijados;
};

// The first values of a new row: integers and currency 0, texts empty; other
// types keep what the database gives a new row.
void InicializarRegistro(Registro &registro);

// The rows a Registro of `tabla` would insert after InicializarRegistro and
// the setting of `fijadas` (in that order), made for many rows at once: the
// columns and their first values are found once, not by name for every row,
// so a document's lines go to InsertarFilas with the same columns and values
// as one Registro each. The same refusals as Registro::fijar.
class FilasRegistro
{
public:
    FilasRegistro(const BaseDatos &base, const QString &tabla, const QStringList &fijadas);

    // The columns, bracketed, in the table's order.
    const QStringList &nombres() const { return m_nombres; }
    // One row: `valores` holds the values of `fijadas`, in their order.
    QVariantList fila(const QVariantList &valores) const;

private:
    QStringList m_nombres;
    std::vector<qsizetype> m_deFijada; // the place among `fijadas`, or -1 for m_primeros'
    QVariantList m_primeros;
};

// The ADO type and defined size of a declared column type (either kind's form):
// the one reading of a column's type, for a table's columns and a result's. The
// server names a varchar's length apart, in the type modifier (the length plus
// 4) that it gives with the type name.
CampoBase CampoDeTipoDeclarado(const QString &nombre, const QString &tipoDeclarado, int modificador = -1);
