// A list window over a million invoice lines must show its first screen as
// fast as the database gives the first rows of its statement: the load reads
// the user's definition, opens the rows and lays them out, and counts them
// afterwards, apart. The database kind comes from VELTRANO_TIPO_PRUEBA, as in
// the tests ("Access": SQLite file, "Sql": PostgreSQL through VELTRANO_PG_*).
//
// Each benchmark times, turn by turn, the two things it compares:
// - the load: CargarLista on a new list window, until it returns with the
//   first screen's rows in the grid (the row count still under way);
// - the raw read: "select * from (statement) as t limit 100" of the statement
//   the list runs, straight on QtSql on the same connection, read whole.
// Counters: the medians of both in milliseconds and their ratio (the goal is
// at most 2), and the rows in the grid after the load.
//
// - BM_ListaTabla: the list "Facturas Detalles", whose default definition is
//   the table itself;
// - BM_ListaDocumentos: a document list of the invoice lines with their
//   invoice's year, limited to the working year of panel 5.

#include "common/sesion/entorno.h"
#include "generador.h"
#include "lists/definiciones/definiciones.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString kUsuarioBench = QStringLiteral("JUAN");
const QString kListaDocumentos = QStringLiteral("Partidas de Facturas");
const QString kSentenciaDocumentos = QStringLiteral(
    "select d.factura, d.fecha, d.codigo, d.descripcion, d.cantidad, d.precio, d.total, f.periodo "
    "from [facturas detalles] d inner join facturas f on f.factura = d.factura");

std::unique_ptr<EmpresaGenerada> datos;

const BaseDatos &bd()
{
    if (!datos) {
        datos = GenerarEmpresaDeLineas(PartidasPedidas());
        entorno().conexion = datos->base->conexion();
        entorno().base = datos->base->bd();
        entorno().sesion.Usuario = kUsuarioBench;
        entorno().empresa.Empresa = QStringLiteral("Empresa de prueba");
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2024") : QString(); };
        // The document list's default row, as the installation supplies it.
        datos->base->bd().ejecutar(
            QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, seguridad, "
                           "ordenar, extender, renglon, altura, posicion) values (?, ?, ?, ?, ?, '', '', '', 0, 0, 0, "
                           "1)"),
            {kListaDocumentos, kUsuarioPredeterminado, kSentenciaDocumentos,
             CadenaPredeterminada(datos->base->bd(), kSentenciaDocumentos), kSentenciaDocumentos});
    }
    return datos->base->bd();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The first 100 rows of the statement straight on QtSql, sent as it is
// (unprepared) and read whole; answers the seconds.
double limite100(const QString &sentencia)
{
    const QString texto = bd().traducir(QStringLiteral("select * from (") + sentencia
                                        + QStringLiteral(") as t limit 100"));
    QElapsedTimer reloj;
    reloj.start();
    int filas = 0;
    {
        QSqlQuery c(bd().qt());
        c.setForwardOnly(true);
        if (!c.exec(texto))
            throw ErrorVeltrano(c.lastError().text());
        const int columnas = c.record().count();
        while (c.next()) {
            for (int i = 0; i < columnas; ++i)
                c.value(i);
            ++filas;
        }
    }
    const double segundos = reloj.nsecsElapsed() / 1e9;
    if (filas != 100)
        throw ErrorVeltrano(QStringLiteral("La lectura directa dio %1 filas").arg(filas));
    return segundos;
}

void compararCarga(benchmark::State &state, const QString &caption, bool periodo, const QString &sentencia)
{
    bd();
    std::vector<double> cargas, directas;
    int filas = 0;
    for (auto _ : state) {
        directas.push_back(limite100(sentencia));
        VentanaLista v(caption, periodo);
        v.resize(1200, 800);
        QSignalSpy cuenta(&v, &VentanaLista::filasContadas);
        QElapsedTimer reloj;
        reloj.start();
        CargarLista(v, periodo, QString());
        const double segundos = reloj.nsecsElapsed() / 1e9;
        state.SetIterationTime(segundos);
        cargas.push_back(segundos);
        filas = v.Fg1->filas() - v.Fg1->filasFijas();
        // The count is let finish before the next turn, so that it takes no
        // time from it.
        if (cuenta.isEmpty() && !cuenta.wait(120000))
            throw ErrorVeltrano(QStringLiteral("La cuenta de filas no llegó"));
        if (v.Tag == QLatin1String("Error") || filas == 0)
            throw ErrorVeltrano(QStringLiteral("La lista no cargó: ") + v.Tag);
    }
    const double carga = mediana(cargas), directa = mediana(directas);
    state.counters["carga_ms"] = carga * 1e3;
    state.counters["limite100_ms"] = directa * 1e3;
    state.counters["razon"] = directa > 0 ? carga / directa : 0;
    state.counters["filas_rejilla"] = filas;
}

void BM_ListaTabla(benchmark::State &state)
{
    compararCarga(state, QStringLiteral("Facturas Detalles"), false,
                  QStringLiteral("select * from [Facturas Detalles]"));
}

void BM_ListaDocumentos(benchmark::State &state)
{
    compararCarga(state, kListaDocumentos, true,
                  QStringLiteral("select t.* from (") + kSentenciaDocumentos
                      + QStringLiteral(") as t where periodo = 2024"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InterfazGuion::instalar();
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_ListaTabla/", BM_ListaTabla}, {"BM_ListaDocumentos/", BM_ListaDocumentos}}, 15);
    const int rc = CorrerBenchmarks();
    manejadores().textoPanel = {};
    entorno() = Entorno{};
    datos.reset();
    return rc;
}
