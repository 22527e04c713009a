#pragma once

#include "platform/db/basedatos.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3_stmt;

class QAbstractItemView;
class QWidget;

// The floors the benchmarks compare the program with, and what they report
// beside a ratio: what the database and the toolkit cost without the program
// in between.

// Rows read as texts, the way a grid holds them.
struct FilasLeidas
{
    QStringList campos;
    std::vector<QStringList> filas;
};

// The first `filas` rows of `sentencia` (the program's dialect: bracketed
// names, "?" marks for `valores`) read through the driver's own calls on the
// connection `bd` holds: SQLite's prepare, step and column text on the file
// kind, libpq's one call with its values apart on the server kind (sent with
// "limit", so the server plans for those rows). Every value is taken as text.
// Answers the seconds; the rows, when asked for, land in `leidas`.
double LecturaDirecta(const BaseDatos &bd, const QString &sentencia, int filas, const QVariantList &valores = {},
                      FilasLeidas *leidas = nullptr);

// Every row of `sentencia` through the driver's own calls, each value asked
// for (as text) and left there; answers the seconds and, in `filas`, the rows.
double LecturaCompleta(const BaseDatos &bd, const QString &sentencia, qint64 &filas, const QVariantList &valores = {});

// The statement's plan as the database gives it (SQLite's query plan, the
// server's EXPLAIN), one step a line.
QString PlanDe(const BaseDatos &bd, const QString &sentencia, const QVariantList &valores = {});
// Whether a plan sorts rows before it gives the first one (a temporary
// b-tree for an order, a Sort node), rather than walking an index in order.
bool PlanOrdena(const QString &plan);
// Whether a plan reads a whole table without an index (SQLite's "SCAN t"
// without an index, the server's "Seq Scan").
bool PlanRecorreTabla(const QString &plan);
// Prints the plan under a title and sets the counters `plan_ordena` and
// `plan_recorre` (1 or 0) of `state`.
void InformarPlan(benchmark::State &state, const BaseDatos &bd, const QString &titulo, const QString &sentencia,
                  const QVariantList &valores = {});

// Shows `ventana` and returns once `vista` has painted its rows (its viewport
// received a paint event) at least once after the call; throws when that does
// not happen within a minute.
void MostrarHastaPintar(QWidget &ventana, QAbstractItemView &vista);
// The same for a window whose first screen holds no list: until `pintado`
// has painted.
void MostrarHastaPintar(QWidget &ventana, QWidget &pintado);
// Runs `accion` (which reloads what `vista` shows) and returns once `vista`
// has painted again.
void EsperarPintado(QAbstractItemView &vista, const std::function<void()> &accion);
// Runs `accion` and returns once every one of `pintados` has painted at least
// once after it began.
void EsperarPintados(const QList<QWidget *> &pintados, const std::function<void()> &accion);

// A bare QTableView of `tamano` over `leidas` held in memory (a model that
// answers each cell's text and nothing else), shown until its first screen is
// painted: the toolkit's floor for a list's first screen. Answers the seconds.
double PintarTablaDesnuda(const FilasLeidas &leidas, QSize tamano);

// A bare QTableView of `tamano`, shown once, whose rows `mostrar` replaces:
// the toolkit's floor for a grid already on screen that shows new rows.
class TablaDesnuda
{
public:
    explicit TablaDesnuda(QSize tamano);
    ~TablaDesnuda();
    TablaDesnuda(const TablaDesnuda &) = delete;
    TablaDesnuda &operator=(const TablaDesnuda &) = delete;
    // Shows `leidas` in place of the rows it held and returns once painted;
    // answers the seconds.
    double mostrar(const FilasLeidas &leidas);

private:
    struct Partes;
    std::unique_ptr<Partes> m_partes;
};

// The median of a set of times.
double Mediana(std::vector<double> v);

// Under this a program-over-floor ratio says the floor does more (or other)
// work than the program, not that the program is fast: it is reported as a
// broken floor, never as a goal met.
constexpr double kRazonSueloRoto = 0.5;
// "suelo roto" when `razon` is under kRazonSueloRoto, else nothing.
const char *AvisoSuelo(double razon);

// The machine's load average of the last minute, as /proc/loadavg gives it: a
// figure of a shared machine is printed with it.
double CargaMaquina();

// Sets the counters `razon` (`programa` over `referencia`, both in ms),
// `suelo_roto` (1 when that is under kRazonSueloRoto, with a line printed
// that says so) and `carga` (CargaMaquina) of `state`.
void InformarRazon(benchmark::State &state, double programa, double referencia);

// The file kind's write-ahead log copied back into the file, every page of it
// (its checkpoint), and the time that took in ms; nothing on the server kind.
// Left to SQLite, the checkpoint falls in whichever commit takes the log past
// 1,000 pages and charges it with every page since the last one, whoever
// wrote them: a save benchmark runs it after each timed step, off the clock,
// and reports each step with its own checkpoint beside it.
double CopiarRegistro(const BaseDatos &bd);
// The same, with the pages the log held (those of the step before it).
std::pair<double, double> CopiarRegistroContado(const BaseDatos &bd);

// One turn of a comparison: `programa` and `referencia` one after the other,
// the reference first on even turns and last on odd ones, so that both share
// the machine's load of the moment.
void TurnoAlterno(int turno, const std::function<void()> &programa, const std::function<void()> &referencia);

// The times of a list's first screen against its floor: the first 100 rows of
// the statement the list ran, read through the driver's own calls, plus a
// bare QTableView of the list's size painting them.
struct MedidasLista
{
    std::vector<double> programa, lectura, pintado;
    // Times the floor of `sentencia` (with `valores` bound) once.
    void referencia(const BaseDatos &bd, const QString &sentencia, const QVariantList &valores, QSize tamano);
    // Counters `programa_ms`, `lectura_ms`, `pintado_ms`, `referencia_ms`
    // (medians), `razon` (program over reference), `suelo_roto` (1 when the
    // ratio is under kRazonSueloRoto) and `carga` (the load average).
    void informar(benchmark::State &state) const;
};

// ---- the raw insert the save benchmarks compare a save with

// A row as stored: its columns (lower case) and their values.
struct FilaModelo
{
    QStringList columnas;
    QVariantList valores;
    // The value of `columna` (lower case); null when the row has no such column.
    QVariant valor(const QString &columna) const;
};

// The rows of `tabla` whose `columna` is `clave`, as stored.
QList<FilaModelo> LeerFilasModelo(const BaseDatos &bd, const QString &tabla, const QString &columna,
                                  const QVariant &clave);

// Statements run through the driver's own calls on the connection `bd` holds
// (SQLite's prepare, bind and step; libpq's prepared statements with their
// values apart), each prepared once for as long as this lives.
class SentenciasDirectas
{
public:
    explicit SentenciasDirectas(const BaseDatos &bd);
    ~SentenciasDirectas();
    SentenciasDirectas(const SentenciasDirectas &) = delete;
    SentenciasDirectas &operator=(const SentenciasDirectas &) = delete;

    // Prepares `sql`, written in the kind's own form (see nombre() and
    // marca()); answers the number correr() takes.
    int preparar(const QString &sql);
    // Runs a prepared statement that gives no rows with `valores` bound.
    void correr(int sentencia, const QVariantList &valores);
    // Runs `sql` ("begin", "commit") as it is.
    void ejecutar(const char *sql);
    // A table or column name quoted as the kind quotes it.
    QString nombre(const QString &texto) const;
    // The mark of the `n`th value (from 1): "?" on the file kind, "$n" on the server.
    QString marca(int n) const;
    // The insert of a value for each of `columnas` into `tabla`, in the kind's
    // form; with `filas`, that many rows in one statement (the values of each
    // row after those of the one before).
    QString insercion(const QString &tabla, const QStringList &columnas, int filas = 1) const;

private:
    BaseDatos m_bd;
    bool m_servidor;
    std::vector<sqlite3_stmt *> m_archivo;
    std::vector<QByteArray> m_nombres;
};

// The raw insert of one document's rows, as a save stored a model document:
// its header in `tabla` and its lines in "<tabla> detalles", both found by
// `columnaClave` = `modelo`, inserted again in one transaction under the key
// "<folio>-Z", series "Z" and `folio`, through the driver's own calls, in the
// statements a save sends (InsertarFilas): on the file kind one row's insert
// run for each line, on the server up to kFilasPorSentencia lines per
// statement; every statement prepared once.
class InsercionDirecta
{
public:
    InsercionDirecta(const BaseDatos &bd, const QString &tabla, const QString &columnaClave, const QString &modelo);

    // Begin, the header, the lines, `ademas` (more statements of the same
    // transaction, through sentencias()), commit.
    void insertar(int folio, const std::function<void()> &ademas = {});

    const FilaModelo &encabezado() const { return m_encabezado; }
    const QList<FilaModelo> &lineas() const { return m_lineas; }
    SentenciasDirectas &sentencias() { return m_sentencias; }

    // The lines a statement of the server kind carries, as the saves send them.
    static constexpr int kFilasPorSentencia = 100;

private:
    QVariantList valores(const FilaModelo &f, int folio) const;

    SentenciasDirectas m_sentencias;
    QString m_columnaClave;
    FilaModelo m_encabezado;
    QList<FilaModelo> m_lineas;
    int m_h = 0;
    int m_porSentencia = 1;    // lines per statement
    int m_l = 0, m_resto = -1; // the statement of a full batch and of the last, shorter one
};

// The floor of a save's file: `bytes` written to a new file `ruta` (created,
// written, closed; no temporary name, no sync), the least a program must do
// to leave the sealed document beside its rows. Throws ErrorVeltrano when the
// file cannot be made.
void EscribirArchivoDirecto(const QString &ruta, const QByteArray &bytes);

// Processor time in milliseconds of this process and, on the server kind, of
// the server's process for the connection `bd` holds (the test server runs on
// this machine, read from /proc): on a loaded machine the wall clock also
// counts the waits for a core, which the processor time leaves out.
// This process's processor time in milliseconds (every thread of it).
double ProcesadorDelProceso();

class RelojProcesador
{
public:
    explicit RelojProcesador(const BaseDatos &bd);
    double ahora() const;

private:
    QString m_servidor;
};

// ---- what a save spends its time on, statement by statement

// One statement of a profile: its text (spaces folded), how many times it ran
// and the time SQLite counted for it.
struct TiempoSentencia
{
    QString sql;
    int veces = 0;
    qint64 ns = 0;
};

// Runs `accion` with SQLite's profile trace on the connection `bd` holds (file
// kind only); answers every statement it ran, the longest first, and in
// `totalMs` the wall time of `accion` in milliseconds.
std::vector<TiempoSentencia> PerfilarSentencias(const BaseDatos &bd, const std::function<void()> &accion,
                                                double &totalMs);
// The time of all of them, in milliseconds.
double SumaSentencias(const std::vector<TiempoSentencia> &sentencias);
// Prints a line for each: "<ms> ms x<times> <text>", the text cut at `ancho`.
void ImprimirSentencias(const std::vector<TiempoSentencia> &sentencias, int ancho);
