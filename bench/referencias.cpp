#include "referencias.h"

#include "platform/db/basedatos.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// The driver's own connection under the SQL driver's, of the kind asked for.
template<typename T>
T manejador(const BaseDatos &bd, TipoBase tipo)
{
    const QVariant h = bd.qt().driver()->handle();
    if (!h.isValid() || bd.tipo() != tipo || !*static_cast<const T *>(h.constData()))
        throw ErrorVeltrano(QStringLiteral("No hay conexión abierta con la base de datos"));
    return *static_cast<const T *>(h.constData());
}

QString conLimite(const QString &sentencia, int filas)
{
    return QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit ") + QString::number(filas);
}

// The values as texts for the server (null stays null).
std::vector<QByteArray> textosDe(const QVariantList &valores)
{
    std::vector<QByteArray> textos;
    for (const QVariant &v : valores)
        textos.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
    return textos;
}

struct ResultadoServidor
{
    PGresult *r = nullptr;
    ~ResultadoServidor() { PQclear(r); }
};

PGresult *ejecutarServidor(PGconn *c, const QString &texto, const QVariantList &valores, ResultadoServidor &dueno)
{
    const std::vector<QByteArray> textos = textosDe(valores);
    std::vector<const char *> punteros;
    for (const QByteArray &t : textos)
        punteros.push_back(t.isNull() ? nullptr : t.constData());
    dueno.r = PQexecParams(c, MarcasNumeradas(texto).toUtf8().constData(), int(punteros.size()), nullptr,
                           punteros.data(), nullptr, nullptr, 0);
    const ExecStatusType e = PQresultStatus(dueno.r);
    if (e != PGRES_TUPLES_OK && e != PGRES_COMMAND_OK)
        throw ErrorVeltrano(QString::fromUtf8(PQresultErrorMessage(dueno.r)) + QStringLiteral("\n") + texto);
    return dueno.r;
}

struct SentenciaArchivo
{
    sqlite3_stmt *st = nullptr;
    ~SentenciaArchivo() { sqlite3_finalize(st); }
};

sqlite3_stmt *prepararArchivo(sqlite3 *c, const QString &texto, const QVariantList &valores, SentenciaArchivo &dueno)
{
    const QByteArray utf8 = texto.toUtf8();
    if (sqlite3_prepare_v2(c, utf8.constData(), int(utf8.size()), &dueno.st, nullptr) != SQLITE_OK)
        throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(c)) + QStringLiteral("\n") + texto);
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant &v = valores.at(i);
        if (v.isNull()) {
            sqlite3_bind_null(dueno.st, i + 1);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(dueno.st, i + 1, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(dueno.st, i + 1, v.toDouble());
        } else {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(dueno.st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    return dueno.st;
}

// Each cell's text and the captions, nothing more.
class ModeloDesnudo : public QAbstractTableModel
{
public:
    explicit ModeloDesnudo(const FilasLeidas &leidas)
        : m_leidas(leidas)
    {}
    int rowCount(const QModelIndex &padre) const override { return padre.isValid() ? 0 : int(m_leidas.filas.size()); }
    int columnCount(const QModelIndex &padre) const override
    {
        return padre.isValid() ? 0 : int(m_leidas.campos.size());
    }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (rol != Qt::DisplayRole)
            return {};
        return m_leidas.filas[size_t(i.row())].value(i.column());
    }
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override
    {
        if (rol != Qt::DisplayRole || o != Qt::Horizontal)
            return QAbstractTableModel::headerData(seccion, o, rol);
        return m_leidas.campos.value(seccion);
    }

private:
    const FilasLeidas &m_leidas;
};

// Notes the first paint of a viewport.
class VigiaPintado : public QObject
{
public:
    bool pintado = false;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            pintado = true;
        return QObject::eventFilter(o, e);
    }
};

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

double LecturaDirecta(const BaseDatos &bd, const QString &sentencia, int filas, const QVariantList &valores,
                      FilasLeidas *leidas)
{
    const QString texto = bd.traducir(conLimite(sentencia, filas));
    FilasLeidas propias;
    FilasLeidas &destino = leidas ? *leidas : propias;
    destino = FilasLeidas{};
    QElapsedTimer reloj;
    if (bd.esServidor()) {
        PGconn *c = manejador<PGconn *>(bd, TipoBase::Sql);
        reloj.start();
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
        if (paso != SQLITE_DONE)
            throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(c)) + QStringLiteral("\n") + texto);
    }
    return reloj.nsecsElapsed() / 1e9;
}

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
    benchmark::DoNotOptimize(bytes);
    return segundos;
}

QString PlanDe(const BaseDatos &bd, const QString &sentencia, const QVariantList &valores)
{
    const QString texto = bd.traducir(sentencia);
    QStringList pasos;
    if (bd.esServidor()) {
        ResultadoServidor dueno;
        const PGresult *r = ejecutarServidor(manejador<PGconn *>(bd, TipoBase::Sql), QStringLiteral("explain ") + texto,
                                             valores, dueno);
        for (int i = 0; i < PQntuples(r); ++i)
            pasos << QString::fromUtf8(PQgetvalue(r, i, 0));
    } else {
        SentenciaArchivo dueno;
        sqlite3_stmt *st = prepararArchivo(manejador<sqlite3 *>(bd, TipoBase::Access),
                                           QStringLiteral("explain query plan ") + texto, valores, dueno);
        while (sqlite3_step(st) == SQLITE_ROW)
            pasos << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
    }
    return pasos.join(QLatin1Char('\n'));
}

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
    state.counters["plan_ordena"] = PlanOrdena(plan) ? 1 : 0;
    state.counters["plan_recorre"] = PlanRecorreTabla(plan) ? 1 : 0;
}

void MostrarHastaPintar(QWidget &ventana, QAbstractItemView &vista)
{
    MostrarHastaPintar(ventana, *vista.viewport());
}

void MostrarHastaPintar(QWidget &ventana, QWidget &pintado)
{
    VigiaPintado vigia;
    pintado.installEventFilter(&vigia);
    ventana.show();
    esperarVigia(vigia, pintado);
    pintado.removeEventFilter(&vigia);
}

void EsperarPintado(QAbstractItemView &vista, const std::function<void()> &accion)
{
    VigiaPintado vigia;
    vista.viewport()->installEventFilter(&vigia);
    accion();
    esperarVigia(vigia, *vista.viewport());
    vista.viewport()->removeEventFilter(&vigia);
}

double PintarTablaDesnuda(const FilasLeidas &leidas, QSize tamano)
{
    QElapsedTimer reloj;
    reloj.start();
    ModeloDesnudo modelo(leidas);
    QTableView vista;
    vista.setModel(&modelo);
    vista.resize(tamano);
    MostrarHastaPintar(vista, vista);
    return reloj.nsecsElapsed() / 1e9;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void TurnoAlterno(int turno, const std::function<void()> &programa, const std::function<void()> &referencia)
{
    if (turno % 2 == 0)
        referencia();
    programa();
    if (turno % 2 == 1)
        referencia();
}

void MedidasLista::referencia(const BaseDatos &bd, const QString &sentencia, const QVariantList &valores, QSize tamano)
{
    FilasLeidas leidas;
    lectura.push_back(LecturaDirecta(bd, sentencia, 100, valores, &leidas));
    pintado.push_back(PintarTablaDesnuda(leidas, tamano));
}

void MedidasLista::informar(benchmark::State &state) const
{
    std::vector<double> sumas;
    for (size_t i = 0; i < lectura.size() && i < pintado.size(); ++i)
        sumas.push_back(lectura[i] + pintado[i]);
    const double p = Mediana(programa), r = Mediana(sumas);
    state.counters["programa_ms"] = p * 1e3;
    state.counters["lectura_ms"] = Mediana(lectura) * 1e3;
    state.counters["pintado_ms"] = Mediana(pintado) * 1e3;
    state.counters["referencia_ms"] = r * 1e3;
    state.counters["razon"] = r > 0 ? p / r : 0;
}
