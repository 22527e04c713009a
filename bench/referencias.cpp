/*
 * Gives the benchmarks their floors: reads and inserts sent straight through libpq or sqlite3 on
 * the connection a BaseDatos already holds, and plain Qt tables painted from the rows read. Most
 * database work forks on the kind of base, takes the raw handle from the Qt driver and turns a
 * failure into ErrorVeltrano, while small owner objects free results and statements. For a list,
 * the direct read fills a FilasLeidas that a bare table then paints, and the two times are paired
 * turn by turn before they become a ratio. The rest judges query plans, copies the write-ahead
 * log, reads processor time and profiles SQLite statements.
 */
#include "referencias.h"

#include "platform/db/basedatos.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The driver's own connection under the SQL driver's, of the kind asked for.
template<typename T>
T manejador(const BaseDatos &bd, TipoBase tipo)
{
    // The variant holds the connection pointer itself, so constData() is the address of a PGconn*
    // or sqlite3*. The kind is compared before that address is read as a T, because a handle of
    // the other kind is a different pointer type. The connection stays the driver's: callers must
    // not close it.
    const QVariant h = bd.qt().driver()->handle();
    if (!h.isValid() || bd.tipo() != tipo || !*static_cast<const T *>(h.constData()))
        throw ErrorVeltrano(QStringLiteral("No hay conexión abierta con la base de datos"));
    return *static_cast<const T *>(h.constData());
}

// Wraps the whole statement as a derived table, so the limit applies to its final rows even when
// it has clauses of its own at the end. The alias is needed because many PostgreSQL releases
// reject a derived table without one.
QString conLimite(const QString &sentencia, int filas)
{
    return QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit ") + QString::number(filas);
}

// The values as texts for the server (null stays null; a moment keeps its
// milliseconds).
std::vector<QByteArray> textosDe(const QVariantList &valores)
{
    std::vector<QByteArray> textos;
    for (const QVariant &v : valores)
        textos.push_back(v.isNull()                           ? QByteArray()
                         : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs).toUtf8()
                                                              : v.toString().toUtf8());
    return textos;
}

// Pointers to the texts for libpq, null where the value is.
std::vector<const char *> punterosDe(const std::vector<QByteArray> &textos)
{
    // The pointers look into `textos`, which must outlive their use and stay unchanged meanwhile.
    // QByteArray ends its data with a zero byte, as libpq expects of text parameters.
    std::vector<const char *> punteros;
    punteros.reserve(textos.size());
    for (const QByteArray &t : textos)
        punteros.push_back(t.isNull() ? nullptr : t.constData());
    return punteros;
}

// Takes over `r` and frees it on success and failure alike. The status and the message are taken
// out first, because the message lives inside the result. `texto` is only appended to the error.
void comprobarServidor(PGresult *r, const QString &texto)
{
    const ExecStatusType e = PQresultStatus(r);
    const QString mensaje = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    if (e != PGRES_TUPLES_OK && e != PGRES_COMMAND_OK)
        throw ErrorVeltrano(mensaje + QStringLiteral("\n") + texto);
}

// Frees a server result when the scope ends, also when an exception leaves it; PQclear accepts
// null. It is passed on by reference, so that a result has a single owner.
struct ResultadoServidor
{
    PGresult *r = nullptr;
    ~ResultadoServidor() { PQclear(r); }
};

// Runs one statement with its values sent as text and the parameter types left for the server to
// infer. The result is stored in `dueno` before the status is checked, so a throw still frees it.
// The returned pointer is borrowed and valid only while `dueno` lives.
PGresult *ejecutarServidor(PGconn *c, const QString &texto, const QVariantList &valores, ResultadoServidor &dueno)
{
    const std::vector<QByteArray> textos = textosDe(valores);
    const std::vector<const char *> punteros = punterosDe(textos);
    dueno.r = PQexecParams(c, MarcasNumeradas(texto).toUtf8().constData(), int(punteros.size()), nullptr,
                           punteros.data(), nullptr, nullptr, 0);
    const ExecStatusType e = PQresultStatus(dueno.r);
    if (e != PGRES_TUPLES_OK && e != PGRES_COMMAND_OK)
        throw ErrorVeltrano(QString::fromUtf8(PQresultErrorMessage(dueno.r)) + QStringLiteral("\n") + texto);
    return dueno.r;
}

// Finalizes a statement when the scope ends; sqlite3_finalize does nothing on null, so a failed
// prepare needs no special case.
struct SentenciaArchivo
{
    sqlite3_stmt *st = nullptr;
    ~SentenciaArchivo() { sqlite3_finalize(st); }
};

// Binds `valores` to the statement's marks in order, each by its own type.
void enlazarArchivo(sqlite3_stmt *st, const QVariantList &valores)
{
    // SQLite numbers its marks from 1, hence the i + 1.
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant &v = valores.at(i);
        if (v.isNull()) {
            sqlite3_bind_null(st, i + 1);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, i + 1, v.toDouble());
        } else if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. The local array dies
            // at the end of this block, well before the statement is stepped.
            sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else {
            // Types without a branch of their own, such as dates and booleans, are bound as the
            // text toString() gives them.
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
}

// Compiles `texto` and binds its values. The statement belongs to `dueno`, and the returned
// pointer must not be used after it. Texts and blobs are copied while binding, so `valores` need
// not outlive the call.
sqlite3_stmt *prepararArchivo(sqlite3 *c, const QString &texto, const QVariantList &valores, SentenciaArchivo &dueno)
{
    const QByteArray utf8 = texto.toUtf8();
    if (sqlite3_prepare_v2(c, utf8.constData(), int(utf8.size()), &dueno.st, nullptr) != SQLITE_OK)
        throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(c)) + QStringLiteral("\n") + texto);
    enlazarArchivo(dueno.st, valores);
    return dueno.st;
}

// Each cell's text and the captions, nothing more.
class ModeloDesnudo : public QAbstractTableModel
{
public:
    // Keeps a pointer and no copy, so the rows must outlive the model or be replaced through
    // reemplazar.
    explicit ModeloDesnudo(const FilasLeidas &leidas)
        : m_leidas(&leidas)
    {}
    // Shows `leidas` in place of the rows it held.
    void reemplazar(const FilasLeidas &leidas)
    {
        // The reset makes an attached view forget its indexes and ask again for the row and column
        // counts, which may both differ between two reads.
        beginResetModel();
        m_leidas = &leidas;
        endResetModel();
    }
    // A valid parent is a cell, and cells of a table have no children, hence 0.
    int rowCount(const QModelIndex &padre) const override { return padre.isValid() ? 0 : int(m_leidas->filas.size()); }
    int columnCount(const QModelIndex &padre) const override
    {
        return padre.isValid() ? 0 : int(m_leidas->campos.size());
    }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        // Fonts, colours and alignment get an empty answer, which leaves the view to its defaults
        // and keeps the model's share of the painting small.
        if (rol != Qt::DisplayRole)
            return {};
        return m_leidas->filas[size_t(i.row())].value(i.column());
    }
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override
    {
        // Row headers fall back to the base class, which numbers the sections.
        if (rol != Qt::DisplayRole || o != Qt::Horizontal)
            return QAbstractTableModel::headerData(seccion, o, rol);
        return m_leidas->campos.value(seccion);
    }

private:
    const FilasLeidas *m_leidas;
};

// Notes the first paint of a viewport.
class VigiaPintado : public QObject
{
public:
    bool pintado = false;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The flag is set just before the widget handles the event. Passing the event on
        // unfiltered lets the painting go ahead, and esperarVigia looks at the flag again only
        // once processEvents has returned, when that painting is done.
        if (e->type() == QEvent::Paint)
            pintado = true;
        return QObject::eventFilter(o, e);
    }
};

// A list's read on the server runs in a read-only transaction of its own
// under the planner settings of the program's cursor (a fraction of the rows
// planned for, no compiled plan, no merge join): the floor is read under the
// same ones, sent in one round trip as the program sends them, so that both
// sides get the same plan. The transaction ends when this goes (the caller
// stops its clock before); inside a transaction already open the settings
// stay to the end of that one.
class PlanDeLectura
{
public:
    // Whether a transaction is already open is asked before anything is sent, since the answer
    // decides both the text sent here and whether the destructor commits.
    explicit PlanDeLectura(PGconn *c)
        : m_c(c)
        , m_propia(PQtransactionStatus(c) == PQTRANS_IDLE)
    {
        // `set local` lasts only to the end of a transaction, so "begin" has to come first in the
        // text when none is open.
        comprobarServidor(PQexec(m_c, m_propia ? "begin read only; set local cursor_tuple_fraction = 0.001; "
                                                 "set local jit = off; set local enable_mergejoin = off"
                                               : "set local cursor_tuple_fraction = 0.001; set local jit = off; "
                                                 "set local enable_mergejoin = off"),
                          QStringLiteral("ajustes de la lectura"));
    }
    // Committing drops the local settings together with the transaction. The outcome is not
    // checked, because a destructor must not throw.
    ~PlanDeLectura()
    {
        if (m_propia)
            PQclear(PQexec(m_c, "commit"));
    }
    // A copy would send a second commit for the same transaction.
    PlanDeLectura(const PlanDeLectura &) = delete;
    PlanDeLectura &operator=(const PlanDeLectura &) = delete;

private:
    PGconn *m_c;
    // True when this object opened the transaction and therefore has to end it.
    bool m_propia;
};

// Runs the event loop until the watcher has seen a paint. processEvents does not wait for events,
// so the loop spins without sleeping and adds no idle delay to a time being measured. After 60,000
// ms it throws, naming the widget, its visibility and its size, so that a window that is never
// painted does not hang the run.
void esperarVigia(const VigiaPintado &vigia, const QWidget &pintado)
{
    QElapsedTimer limite;
    limite.start();
    while (!vigia.pintado) {
        if (limite.elapsed() > 60000)
            throw ErrorVeltrano(QStringLiteral("La ventana no se pintó (%1 %2 visible: %3, %4x%5 en %6)")
                                    .arg(pintado.metaObject()->className(), pintado.objectName())
                                    .arg(pintado.isVisible())
                                    .arg(pintado.width())
                                    .arg(pintado.height())
                                    .arg(pintado.window()->metaObject()->className()));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace

// Reads at most `filas` rows into texts and answers the seconds taken. On the server the clock
// takes in the planner settings, the query and the copying of the cells; on the file, the
// preparing, the stepping and the copying. Translating the statement and fetching the handle stay
// outside it.
double LecturaDirecta(const BaseDatos &bd, const QString &sentencia, int filas, const QVariantList &valores,
                      FilasLeidas *leidas)
{
    const QString texto = bd.traducir(conLimite(sentencia, filas));
    FilasLeidas propias;
    // Without a `leidas` the rows go to a local, so the same copying is timed whether or not the
    // caller wants them.
    FilasLeidas &destino = leidas ? *leidas : propias;
    destino = FilasLeidas{};
    QElapsedTimer reloj;
    std::optional<PlanDeLectura> plan;
    if (bd.esServidor()) {
        PGconn *c = manejador<PGconn *>(bd, TipoBase::Sql);
        reloj.start();
        plan.emplace(c);
        ResultadoServidor dueno;
        const PGresult *r = ejecutarServidor(c, texto, valores, dueno);
        const int columnas = PQnfields(r);
        for (int j = 0; j < columnas; ++j)
            destino.campos << QString::fromUtf8(PQfname(r, j));
        for (int i = 0; i < PQntuples(r); ++i) {
            QStringList fila;
            for (int j = 0; j < columnas; ++j)
                fila << QString::fromUtf8(PQgetvalue(r, i, j), PQgetlength(r, i, j));
            destino.filas.push_back(std::move(fila));
        }
    } else {
        sqlite3 *c = manejador<sqlite3 *>(bd, TipoBase::Access);
        reloj.start();
        SentenciaArchivo dueno;
        sqlite3_stmt *st = prepararArchivo(c, texto, valores, dueno);
        const int columnas = sqlite3_column_count(st);
        for (int j = 0; j < columnas; ++j)
            destino.campos << QString::fromUtf8(sqlite3_column_name(st, j));
        int paso;
        while ((paso = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList fila;
            for (int j = 0; j < columnas; ++j)
                fila << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, j)),
                                          sqlite3_column_bytes(st, j));
            destino.filas.push_back(std::move(fila));
        }
        // The loop also ends when a step fails; without this check a read broken halfway would
        // pass for a shorter, faster one.
        if (paso != SQLITE_DONE)
            throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(c)) + QStringLiteral("\n") + texto);
    }
    // The time is taken before the plan is released, which keeps the commit off the clock.
    const double segundos = reloj.nsecsElapsed() / 1e9;
    plan.reset();
    return segundos;
}

// Reads the whole result without a limit and without storing the cells; `filas` comes back with
// the number of rows. Unlike LecturaDirecta it sets no planner options, so the server plans it
// under the settings the session has.
double LecturaCompleta(const BaseDatos &bd, const QString &sentencia, qint64 &filas, const QVariantList &valores)
{
    const QString texto = bd.traducir(sentencia);
    filas = 0;
    QElapsedTimer reloj;
    // What a reader would add up; kept so that no value read is left out.
    qint64 bytes = 0;
    if (bd.esServidor()) {
        PGconn *c = manejador<PGconn *>(bd, TipoBase::Sql);
        reloj.start();
        ResultadoServidor dueno;
        const PGresult *r = ejecutarServidor(c, texto, valores, dueno);
        const int columnas = PQnfields(r);
        // Looks at the first byte of each value as well as its length: "abc" adds 3 + 1 = 4, an
        // empty or null one adds 0.
        for (int i = 0; i < PQntuples(r); ++i, ++filas)
            for (int j = 0; j < columnas; ++j)
                bytes += PQgetlength(r, i, j) + (PQgetvalue(r, i, j)[0] != 0);
    } else {
        sqlite3 *c = manejador<sqlite3 *>(bd, TipoBase::Access);
        reloj.start();
        SentenciaArchivo dueno;
        sqlite3_stmt *st = prepararArchivo(c, texto, valores, dueno);
        const int columnas = sqlite3_column_count(st);
        int paso;
        while ((paso = sqlite3_step(st)) == SQLITE_ROW) {
            for (int j = 0; j < columnas; ++j)
                bytes += sqlite3_column_text(st, j) != nullptr ? sqlite3_column_bytes(st, j) : 0;
            ++filas;
        }
        if (paso != SQLITE_DONE)
            throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(c)) + QStringLiteral("\n") + texto);
    }
    const double segundos = reloj.nsecsElapsed() / 1e9;
    // Marks the sum as used, so that the compiler cannot discard it along with the loops that made
    // it.
    benchmark::DoNotOptimize(bytes);
    return segundos;
}

// Answers the database's own plan as text, one step per line, without running the statement
// itself. On the server it is asked for under the settings of PlanDeLectura, the same ones
// LecturaDirecta reads with.
QString PlanDe(const BaseDatos &bd, const QString &sentencia, const QVariantList &valores)
{
    const QString texto = bd.traducir(sentencia);
    QStringList pasos;
    if (bd.esServidor()) {
        PGconn *c = manejador<PGconn *>(bd, TipoBase::Sql);
        const PlanDeLectura plan(c);
        ResultadoServidor dueno;
        const PGresult *r = ejecutarServidor(c, QStringLiteral("explain ") + texto, valores, dueno);
        for (int i = 0; i < PQntuples(r); ++i)
            pasos << QString::fromUtf8(PQgetvalue(r, i, 0));
    } else {
        SentenciaArchivo dueno;
        sqlite3_stmt *st = prepararArchivo(manejador<sqlite3 *>(bd, TipoBase::Access),
                                           QStringLiteral("explain query plan ") + texto, valores, dueno);
        // SQLite describes each step in four columns; the last, at index 3, is the readable one.
        while (sqlite3_step(st) == SQLITE_ROW)
            pasos << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
    }
    return pasos.join(QLatin1Char('\n'));
}

// True when either kind's plan has a step that sorts for the order asked. In SQLite's wording a
// temporary tree for ORDER BY counts, even for only its right part, while one for GROUP BY or
// DISTINCT does not. For the server it looks for a Sort or Incremental Sort node.
bool PlanOrdena(const QString &plan)
{
    static const QRegularExpression orden(QStringLiteral("USE TEMP B-TREE FOR (ORDER BY|RIGHT PART OF ORDER BY)"
                                                         "|(^|->|\\s)(Incremental )?Sort\\b"));
    return orden.match(plan).hasMatch();
}

bool PlanRecorreTabla(const QString &plan)
{
    // SQLite says "SCAN t USING INDEX ..." for an index walk and "SCAN t" alone
    // for the table itself; a sub-query it runs as a co-routine or keeps in a
    // temporary table is scanned as it is made, which is no table read.
    const QStringList pasos = plan.split(QLatin1Char('\n'));
    // The sub-query names are gathered in a pass of their own, so that a scan is judged with all
    // of them known. With "CO-ROUTINE t" in the plan, "SCAN t" is not counted, while "SCAN u"
    // still is.
    QStringList subconsultas;
    for (const QString &paso : pasos) {
        const QString p = paso.trimmed();
        for (const QLatin1String prefijo : {QLatin1String("CO-ROUTINE "), QLatin1String("MATERIALIZE ")}) {
            if (p.startsWith(prefijo))
                subconsultas << p.mid(prefijo.size()).trimmed();
        }
    }
    for (const QString &paso : pasos) {
        const QString p = paso.trimmed();
        // The server's wording; this also finds "Parallel Seq Scan".
        if (p.contains(QLatin1String("Seq Scan")))
            return true;
        if (p.startsWith(QLatin1String("SCAN ")) && !p.contains(QLatin1String(" USING "))
            && !subconsultas.contains(p.mid(5).trimmed()))
            return true;
    }
    return false;
}

void InformarPlan(benchmark::State &state, const BaseDatos &bd, const QString &titulo, const QString &sentencia,
                  const QVariantList &valores)
{
    const QString plan = PlanDe(bd, sentencia, valores);
    std::printf("Plan %s:\n  %s\n", qPrintable(titulo),
                qPrintable(QString(plan).replace(QLatin1Char('\n'), QStringLiteral("\n  "))));
    std::fflush(stdout);
    // Kept as 1 or 0 because benchmark counters hold numbers.
    state.counters["plan_ordena"] = PlanOrdena(plan) ? 1 : 0;
    state.counters["plan_recorre"] = PlanRecorreTabla(plan) ? 1 : 0;
}

void MostrarHastaPintar(QWidget &ventana, QAbstractItemView &vista)
{
    // An item view paints its cells on its viewport, so that is the widget whose paint event has
    // to be watched.
    MostrarHastaPintar(ventana, *vista.viewport());
}

void MostrarHastaPintar(QWidget &ventana, QWidget &pintado)
{
    VigiaPintado vigia;
    // The filter goes in before show(), which could otherwise deliver the first paint unseen.
    pintado.installEventFilter(&vigia);
    ventana.show();
    esperarVigia(vigia, pintado);
    pintado.removeEventFilter(&vigia);
}

void EsperarPintado(QAbstractItemView &vista, const std::function<void()> &accion)
{
    VigiaPintado vigia;
    // Installed before the action, so that a paint the action causes at once also counts.
    vista.viewport()->installEventFilter(&vigia);
    accion();
    esperarVigia(vigia, *vista.viewport());
    vista.viewport()->removeEventFilter(&vigia);
}

// Each widget gets a watcher of its own and all are in place before the action runs. They are then
// waited for in turn: one painted while another was awaited returns at once, so the call lasts
// until the slowest has been painted. The 60-second limit starts afresh for each widget.
void EsperarPintados(const QList<QWidget *> &pintados, const std::function<void()> &accion)
{
    std::vector<std::unique_ptr<VigiaPintado>> vigias;
    for (QWidget *w : pintados) {
        vigias.push_back(std::make_unique<VigiaPintado>());
        w->installEventFilter(vigias.back().get());
    }
    accion();
    for (size_t i = 0; i < vigias.size(); ++i) {
        esperarVigia(*vigias[i], *pintados.at(qsizetype(i)));
        pintados.at(qsizetype(i))->removeEventFilter(vigias[i].get());
    }
}

// The time covers building the model and the view, laying out and the first paint; both are
// destroyed after the clock has been read.
double PintarTablaDesnuda(const FilasLeidas &leidas, QSize tamano)
{
    QElapsedTimer reloj;
    reloj.start();
    ModeloDesnudo modelo(leidas);
    QTableView vista;
    vista.setModel(&modelo);
    vista.resize(tamano);
    // The view matches the QAbstractItemView overload, so its viewport is watched rather than its
    // frame.
    MostrarHastaPintar(vista, vista);
    return reloj.nsecsElapsed() / 1e9;
}

// The order of the members matters: the model points to the rows and the view to the model, and
// since destruction runs backwards, the view goes first and the rows last.
struct TablaDesnuda::Partes
{
    FilasLeidas filas;
    ModeloDesnudo modelo{filas};
    QTableView vista;
};

TablaDesnuda::TablaDesnuda(QSize tamano)
    : m_partes(std::make_unique<Partes>())
{
    m_partes->vista.setModel(&m_partes->modelo);
    m_partes->vista.resize(tamano);
    // Shown and painted once while empty, so that mostrar() times a change of rows and not the
    // opening of a window.
    MostrarHastaPintar(m_partes->vista, m_partes->vista);
}

// Defaulted here, where Partes is complete, as unique_ptr needs in order to delete it.
TablaDesnuda::~TablaDesnuda() = default;

double TablaDesnuda::mostrar(const FilasLeidas &leidas)
{
    QElapsedTimer reloj;
    reloj.start();
    // The rows are copied into the table's own store, so the caller's may go afterwards; the copy
    // is inside the clock.
    m_partes->filas = leidas;
    EsperarPintado(m_partes->vista, [&] { m_partes->modelo.reemplazar(m_partes->filas); });
    return reloj.nsecsElapsed() / 1e9;
}

// Takes a copy to sort, which leaves the caller's series in turn order. With an even count it
// answers the upper of the two middle values: 1, 2, 3, 4 gives index 2, the value 3. An empty
// series gives 0.
double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

const char *AvisoSuelo(double razon)
{
    return razon < kRazonSueloRoto ? " (suelo roto)" : "";
}

// The first field of /proc/loadavg is the load average over one minute. -1 means the file could
// not be opened.
double CargaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(0).toDouble();
}

double CopiarRegistro(const BaseDatos &bd)
{
    return CopiarRegistroContado(bd).first;
}

// Answers the milliseconds of a checkpoint and the pages in the log; a server base gives zeros. A
// passive checkpoint copies what it can without waiting for readers or writers, so pages that
// another connection still needs may stay behind.
std::pair<double, double> CopiarRegistroContado(const BaseDatos &bd)
{
    if (bd.esServidor())
        return {0, 0};
    QElapsedTimer t;
    t.start();
    Consulta c(bd, QStringLiteral("pragma wal_checkpoint(passive)"));
    c.ejecutar();
    const double paginas = c.siguiente() ? c.valor(1).toDouble() : 0;
    return {t.nsecsElapsed() / 1e6, paginas};
}

// Runs both sides once and swaps who goes first: turn 0 is reference then program, turn 1 program
// then reference. Neither side thus keeps the benefit of caches the other has warmed. `turno` must
// not be negative, since a negative odd one meets neither test.
void TurnoAlterno(int turno, const std::function<void()> &programa, const std::function<void()> &referencia)
{
    if (turno % 2 == 0)
        referencia();
    programa();
    if (turno % 2 == 1)
        referencia();
}

// Adds one entry to each series, in seconds, so that equal indexes belong to the same turn;
// informar() relies on this.
void MedidasLista::referencia(const BaseDatos &bd, const QString &sentencia, const QVariantList &valores, QSize tamano)
{
    FilasLeidas leidas;
    lectura.push_back(LecturaDirecta(bd, sentencia, 100, valores, &leidas));
    pintado.push_back(PintarTablaDesnuda(leidas, tamano));
}

void MedidasLista::informar(benchmark::State &state) const
{
    // The two halves are added turn by turn before the median is taken, because a sum of medians
    // can describe no real turn. Reads of 1, 2, 9 with paints of 9, 1, 2 sum to 10, 3, 11, whose
    // median is 10, while the separate medians add up to 4.
    std::vector<double> sumas;
    for (size_t i = 0; i < lectura.size() && i < pintado.size(); ++i)
        sumas.push_back(lectura[i] + pintado[i]);
    const double p = Mediana(programa), r = Mediana(sumas);
    state.counters["programa_ms"] = p * 1e3;
    state.counters["lectura_ms"] = Mediana(lectura) * 1e3;
    state.counters["pintado_ms"] = Mediana(pintado) * 1e3;
    state.counters["referencia_ms"] = r * 1e3;
    InformarRazon(state, p * 1e3, r * 1e3);
}

// Both times are expected in milliseconds, as the message prints them: 12 against 8 gives a ratio
// of 1.5. A reference of 0 reports a ratio of 0 without calling the floor broken.
void InformarRazon(benchmark::State &state, double programa, double referencia)
{
    const double razon = referencia > 0 ? programa / referencia : 0;
    state.counters["razon"] = razon;
    state.counters["suelo_roto"] = referencia > 0 && razon < kRazonSueloRoto ? 1 : 0;
    state.counters["carga"] = CargaMaquina();
    if (referencia > 0 && razon < kRazonSueloRoto) {
        std::printf("Suelo roto: el programa tarda %.2f ms y su suelo %.2f ms (razón %.2f < %.1f); no cuenta como "
                    "meta cumplida\n",
                    programa, referencia, razon, kRazonSueloRoto);
        std::fflush(stdout);
    }
}

// `columna` must be in lower case, as LeerFilasModelo stores the names. An unknown name gives
// index -1, for which value() answers an invalid QVariant.
QVariant FilaModelo::valor(const QString &columna) const
{
    return valores.value(columnas.indexOf(columna));
}

// Reads the rows whose `columna` equals `clave`, with that value bound and the two names placed in
// the text. No match gives an empty list and no error.
QList<FilaModelo> LeerFilasModelo(const BaseDatos &bd, const QString &tabla, const QString &columna,
                                  const QVariant &clave)
{
    QSqlQuery q(bd.qt());
    q.prepare(bd.traducir(QStringLiteral("select * from [%1] where [%2] = ?").arg(tabla, columna)));
    q.addBindValue(clave);
    if (!q.exec())
        throw ErrorVeltrano(QStringLiteral("No se leyeron las filas modelo de ") + tabla);
    QList<FilaModelo> filas;
    while (q.next()) {
        FilaModelo f;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            // Lower case lets later comparisons with names such as "serie" and "folio" work
            // however the database spells them.
            f.columnas << r.fieldName(i).toLower();
            f.valores << r.value(i);
        }
        filas << f;
    }
    return filas;
}

SentenciasDirectas::SentenciasDirectas(const BaseDatos &bd)
    : m_bd(bd)
    , m_servidor(bd.esServidor())
{}

// Prepared statements outlive a single run, so they are released here. On the server this is
// attempted only while the connection is open, because manejador throws on a closed one and a
// destructor must not.
SentenciasDirectas::~SentenciasDirectas()
{
    for (sqlite3_stmt *st : m_archivo)
        sqlite3_finalize(st);
    if (m_servidor && m_bd.qt().isOpen())
        for (const QByteArray &nombre : m_nombres)
            PQclear(PQexec(manejador<PGconn *>(m_bd, TipoBase::Sql), QByteArray("deallocate " + nombre).constData()));
}

// Answers the index that correr() takes. The text is sent untranslated, so its names and marks
// must already suit the kind of base, as nombre(), marca() and insercion() write them.
int SentenciasDirectas::preparar(const QString &sql)
{
    const QByteArray texto = sql.toUtf8();
    if (m_servidor) {
        // Each connection holds its prepared statements by name.
        static int preparadas = 0;
        // The counter is shared by all objects of the class, so two of them on one connection do
        // not pick the same name.
        const QByteArray nombre = "directa" + QByteArray::number(++preparadas);
        comprobarServidor(
            PQprepare(manejador<PGconn *>(m_bd, TipoBase::Sql), nombre.constData(), texto.constData(), 0, nullptr),
            sql);
        // Noted only after the server has accepted it, so the destructor does not try to
        // deallocate a statement that was never made.
        m_nombres.push_back(nombre);
        return int(m_nombres.size() - 1);
    }
    sqlite3 *c = manejador<sqlite3 *>(m_bd, TipoBase::Access);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(c, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK)
        throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(c)) + QStringLiteral("\n") + sql);
    m_archivo.push_back(st);
    return int(m_archivo.size() - 1);
}

// `valores` must follow the order of the marks. The statement is meant for writing: on the file a
// row coming back counts as a failure, since only SQLITE_DONE is accepted.
void SentenciasDirectas::correr(int sentencia, const QVariantList &valores)
{
    if (m_servidor) {
        const std::vector<QByteArray> textos = textosDe(valores);
        const std::vector<const char *> punteros = punterosDe(textos);
        comprobarServidor(PQexecPrepared(manejador<PGconn *>(m_bd, TipoBase::Sql),
                                         m_nombres.at(size_t(sentencia)).constData(), int(punteros.size()),
                                         punteros.data(), nullptr, nullptr, 0),
                          QString::fromUtf8(m_nombres.at(size_t(sentencia))));
        return;
    }
    sqlite3_stmt *st = m_archivo.at(size_t(sentencia));
    enlazarArchivo(st, valores);
    const int rc = sqlite3_step(st);
    // Reset before the outcome is judged, so the statement can run again even after an error.
    // sqlite3_reset reports the failed step's error once more, so sqlite3_errmsg still describes
    // it.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(manejador<sqlite3 *>(m_bd, TipoBase::Access))));
}

void SentenciasDirectas::ejecutar(const char *sql)
{
    if (m_servidor) {
        comprobarServidor(PQexec(manejador<PGconn *>(m_bd, TipoBase::Sql), sql), QString::fromUtf8(sql));
        return;
    }
    sqlite3 *c = manejador<sqlite3 *>(m_bd, TipoBase::Access);
    if (sqlite3_exec(c, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(c)));
}

QString SentenciasDirectas::nombre(const QString &texto) const
{
    return m_servidor ? QLatin1Char('"') + texto + QLatin1Char('"') : QLatin1Char('[') + texto + QLatin1Char(']');
}

// The server's marks carry their number; on the file a plain mark goes by its position and `n` has
// no effect.
QString SentenciasDirectas::marca(int n) const
{
    return m_servidor ? QStringLiteral("$%1").arg(n) : QStringLiteral("?");
}

// Builds one insert for `filas` rows, numbering the marks on from row to row. With two columns and
// two rows on the server, the second row starts at 1 * 2 + 0 + 1 = 3, which gives ($1, $2), ($3,
// $4). The values must therefore be passed row after row.
QString SentenciasDirectas::insercion(const QString &tabla, const QStringList &columnas, int filas) const
{
    QStringList nombres, grupos;
    for (const QString &c : columnas)
        nombres << nombre(c);
    for (int f = 0; f < filas; ++f) {
        QStringList marcas;
        for (qsizetype i = 0; i < columnas.size(); ++i)
            marcas << marca(int(f * columnas.size() + i + 1));
        grupos << QLatin1Char('(') + marcas.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    return QStringLiteral("insert into %1 (%2) values %3")
        .arg(nombre(tabla), nombres.join(QLatin1String(", ")), grupos.join(QLatin1String(", ")));
}

InsercionDirecta::InsercionDirecta(const BaseDatos &bd, const QString &tabla, const QString &columnaClave,
                                   const QString &modelo)
    : m_sentencias(bd)
    , m_columnaClave(columnaClave)
{
    // value(0) gives an empty row when nothing was found, which the check below turns into an
    // error.
    m_encabezado = LeerFilasModelo(bd, tabla, columnaClave, modelo).value(0);
    m_lineas = LeerFilasModelo(bd, tabla + QStringLiteral(" detalles"), columnaClave, modelo);
    if (m_encabezado.columnas.isEmpty() || m_lineas.isEmpty())
        throw ErrorVeltrano(QStringLiteral("No se encuentra el documento modelo ") + modelo);
    m_h = m_sentencias.preparar(m_sentencias.insercion(tabla, m_encabezado.columnas));
    const QString detalles = tabla + QStringLiteral(" detalles");
    const QStringList &columnas = m_lineas.first().columnas;
    const int n = int(m_lineas.size());
    // The server takes several lines per statement, up to kFilasPorSentencia; the file takes one.
    // The min() lets a shorter document go in a single statement of exactly its size.
    m_porSentencia = bd.esServidor() ? std::min(n, kFilasPorSentencia) : 1;
    m_l = m_sentencias.preparar(m_sentencias.insercion(detalles, columnas, m_porSentencia));
    // A statement has a fixed number of marks, so the lines left over need one of their own. Were
    // the limit 100, a document of 250 lines would use the full statement twice and this one for
    // 50.
    if (n % m_porSentencia != 0)
        m_resto = m_sentencias.preparar(m_sentencias.insercion(detalles, columnas, n % m_porSentencia));
}

// Copies a model row under a new identity: folio 7 gets the key "7-Z", series "Z" and folio 7, and
// the other columns stay as they were. Since the stored names are in lower case, `columnaClave`
// has to be too.
QVariantList InsercionDirecta::valores(const FilaModelo &f, int folio) const
{
    QVariantList v = f.valores;
    for (qsizetype i = 0; i < f.columnas.size(); ++i) {
        const QString &c = f.columnas.at(i);
        if (c == m_columnaClave)
            v[i] = QStringLiteral("%1-Z").arg(folio);
        else if (c == QLatin1String("serie"))
            v[i] = QStringLiteral("Z");
        else if (c == QLatin1String("folio"))
            v[i] = folio;
    }
    return v;
}

// Writes the header, then the lines in groups, as one transaction. `ademas`, when given, runs
// before the commit, so what it writes on this connection is committed with the document.
void InsercionDirecta::insertar(int folio, const std::function<void()> &ademas)
{
    m_sentencias.ejecutar("begin");
    m_sentencias.correr(m_h, valores(m_encabezado, folio));
    for (qsizetype desde = 0; desde < m_lineas.size(); desde += m_porSentencia) {
        const qsizetype hasta = std::min<qsizetype>(desde + m_porSentencia, m_lineas.size());
        QVariantList todos;
        for (qsizetype i = desde; i < hasta; ++i)
            todos << valores(m_lineas.at(i), folio);
        // Only the last group can fall short, and its size is then the one `m_resto` was prepared
        // for.
        m_sentencias.correr(hasta - desde == m_porSentencia ? m_l : m_resto, todos);
    }
    if (ademas)
        ademas();
    m_sentencias.ejecutar("commit");
}

RelojProcesador::RelojProcesador(const BaseDatos &bd)
{
    // On the server the work happens in the backend process of this connection, whose own figures
    // are read as well. Its process number is looked up in the local /proc, so the server has to
    // run on this machine. On the file kind the path stays empty.
    if (bd.esServidor())
        m_servidor = QStringLiteral("/proc/%1/schedstat").arg(PQbackendPID(manejador<PGconn *>(bd, TipoBase::Sql)));
}

// Writes the bytes with plain system calls and no sync, so the data may still be in the kernel's
// cache on return. O_EXCL makes it fail when the file already exists, so `ruta` must be a new
// name.
void EscribirArchivoDirecto(const QString &ruta, const QByteArray &bytes)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    const int fd = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    int error = fd < 0 ? errno : 0;
    for (qsizetype hecho = 0; error == 0 && hecho < bytes.size();) {
        // write() may take fewer bytes than asked, so the loop goes on from `hecho`. An
        // interrupted call is repeated, and a write of nothing counts as an input/output error
        // instead of looping without end.
        const ssize_t n = ::write(fd, bytes.constData() + hecho, size_t(bytes.size() - hecho));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            hecho += n;
    }
    // close() can report a late write error; it is kept only when no earlier one is waiting to be
    // told.
    if (fd >= 0 && ::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw ErrorVeltrano(QStringLiteral("No se pudo escribir ") + ruta + QStringLiteral(": ")
                            + QString::fromLocal8Bit(std::strerror(error)));
}

// Processor time of all this process's threads, in milliseconds: 2 s and 500,000,000 ns give 2500.
double ProcesadorDelProceso()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Adds the server process's time to this one's, which on the file kind already includes SQLite.
// The figure is a running total, so only the difference between two readings means something.
double RelojProcesador::ahora() const
{
    double ms = ProcesadorDelProceso();
    if (!m_servidor.isEmpty()) {
        // The first field: nanoseconds the process has run on a core.
        QFile f(m_servidor);
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorVeltrano(QStringLiteral("No se puede leer ") + m_servidor);
        ms += f.readAll().split(' ').value(0).toLongLong() / 1e6;
    }
    return ms;
}

namespace {

// SQLite's profile trace: each statement's runs and time, by its text.
int anotarSentencia(unsigned, void *ctx, void *p, void *x)
{
    auto *sentencias = static_cast<std::map<QString, TiempoSentencia> *>(ctx);
    // sqlite3_sql gives the text with its marks unfilled, so runs with different values fall under
    // one entry; simplified() also joins texts that differ only in spacing.
    const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(p))).simplified();
    TiempoSentencia &s = (*sentencias)[sql];
    s.sql = sql;
    ++s.veces;
    // For a profile event `x` points to the statement's run time in nanoseconds.
    s.ns += *static_cast<qint64 *>(x);
    return 0;
}

} // namespace

// Runs `accion` with SQLite's profile callback attached and answers its statements, the costliest
// first; `totalMs` gets the wall time of the whole action. It works on the file kind only, as
// manejador throws for a server.
std::vector<TiempoSentencia> PerfilarSentencias(const BaseDatos &bd, const std::function<void()> &accion,
                                                double &totalMs)
{
    sqlite3 *lite = manejador<sqlite3 *>(bd, TipoBase::Access);
    std::map<QString, TiempoSentencia> porTexto;
    sqlite3_trace_v2(lite, SQLITE_TRACE_PROFILE, &anotarSentencia, &porTexto);
    QElapsedTimer t;
    t.start();
    try {
        accion();
    } catch (...) {
        // The callback writes into the local map, so it has to be detached before an exception
        // destroys that map.
        sqlite3_trace_v2(lite, 0, nullptr, nullptr);
        throw;
    }
    totalMs = t.nsecsElapsed() / 1e6;
    sqlite3_trace_v2(lite, 0, nullptr, nullptr);
    std::vector<TiempoSentencia> sentencias;
    for (const auto &[sql, s] : porTexto)
        sentencias.push_back(s);
    // The map hands the statements over in text order and the sort is stable, so equal times keep
    // that order.
    std::stable_sort(sentencias.begin(), sentencias.end(),
                     [](const TiempoSentencia &a, const TiempoSentencia &b) { return a.ns > b.ns; });
    return sentencias;
}

// Total in milliseconds. Set against the `totalMs` of PerfilarSentencias, it shows how much of an
// action was spent outside its statements.
double SumaSentencias(const std::vector<TiempoSentencia> &sentencias)
{
    qint64 ns = 0;
    for (const TiempoSentencia &s : sentencias)
        ns += s.ns;
    return ns / 1e6;
}

void ImprimirSentencias(const std::vector<TiempoSentencia> &sentencias, int ancho)
{
    for (const TiempoSentencia &s : sentencias)
        std::printf("%8.3f ms x%-4d %s\n", s.ns / 1e6, s.veces, qPrintable(s.sql.left(ancho)));
}
