// A list window over a million invoice lines must show its first screen as
// fast as the database gives the first rows of its statement and the toolkit
// paints them: the load reads the user's definition, opens the rows and lays
// them out, and counts them afterwards, apart. The database kind comes from
// VELTRANO_TIPO_PRUEBA, as in the tests ("Access": SQLite file, "Sql":
// PostgreSQL through VELTRANO_PG_*).
//
// Each benchmark times, turn by turn (the two in alternating order), the two
// things it compares:
// - the list: a new list window shown, until its grid has painted its first
//   screen (the row count still under way);
// - the floor: the first 100 rows of the statement the list runs, read
//   through the driver's own calls on the same connection ("select * from
//   (statement) as t limit 100": SQLite's prepare and step, libpq's one
//   call, in a read-only transaction under the planner settings of the
//   program's cursor: no merge join, no compiled plan), plus a bare
//   QTableView of the same size painting those 100 rows held in memory.
// A ratio under 0.5 is printed as a broken floor (`suelo_roto` 1): the floor
// then does other work than the list, and the figure meets no goal.
// Counters: the medians of the list and of the floor (and of its two parts)
// in milliseconds and their ratio (the goal is at most 2), the rows in the
// grid, and the floor's read plan (`plan_ordena`, `plan_recorre`: 1 when it
// sorts, or reads a whole table, before its first row).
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
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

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

void compararCarga(benchmark::State &state, const QString &caption, bool periodo, const QString &sentencia)
{
    bd();
    const QSize tamano(1200, 800);
    MedidasLista medidas;
    int filas = 0;
    int turno = 0;
    for (auto _ : state) {
        TurnoAlterno(
            turno++,
            [&] {
                VentanaLista v(caption, periodo);
                v.resize(tamano);
                QSignalSpy cuenta(&v, &VentanaLista::filasContadas);
                QElapsedTimer reloj;
                reloj.start();
                MostrarHastaPintar(v, *v.Fg1);
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                medidas.programa.push_back(segundos);
                filas = v.Fg1->filas() - v.Fg1->filasFijas();
                // The count is let finish before the next turn, so that it
                // takes no time from it.
                if (cuenta.isEmpty() && !cuenta.wait(120000))
                    throw ErrorVeltrano(QStringLiteral("La cuenta de filas no llegó"));
                if (v.Tag == QLatin1String("Error") || filas == 0)
                    throw ErrorVeltrano(QStringLiteral("La lista no cargó: ") + v.Tag);
            },
            [&] { medidas.referencia(bd(), sentencia, {}, tamano); });
    }
    medidas.informar(state);
    state.counters["filas_rejilla"] = filas;
    InformarPlan(state, bd(), caption,
                 QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit 100"));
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
