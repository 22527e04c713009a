// The invoice totals at the size of a long invoice: an add window of 200
// typed lines, one cell edited, then CalcularTotales (every line through the
// line chain written back into the grid, the colours, the boxes and the
// credit warning). The database kind comes from VELTRANO_TIPO_PRUEBA, as in
// the tests; the totals read no database.
//
// - BM_TotalesFactura: the quantity of one line changed and the totals run
//   again, offscreen. Counter `lineas`: the lines of the grid.

#include "baseprueba.h"
#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "sales/facturas/frmfacturasa.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kLineas = 200;
constexpr int kIteraciones = 200;

std::unique_ptr<BasePrueba> baseFacturas;

void BM_TotalesFactura(benchmark::State &state)
{
    if (!baseFacturas) {
        baseFacturas = std::make_unique<BasePrueba>();
        entorno().conexion = baseFacturas->conexion();
        entorno().base = baseFacturas->bd();
        InterfazGuion::instalar();
    }
    entorno().empresa.Impuesto = 16;
    FrmFacturasA v;
    v.Fg1->fijarFilas(kLineas + 1);
    ConfigurarPartidas(*v.Fg1, TipoPartidas::Facturas, true);
    for (int f = 1; f <= kLineas; ++f) {
        v.Fg1->fijarTexto(f, 1, QStringLiteral("COD-%1").arg(f));
        v.Fg1->fijarTexto(f, 2, QStringLiteral("PRODUCTO %1").arg(f));
        v.Fg1->fijarTexto(f, 4, QString::number(1 + f % 7));
        v.Fg1->fijarTexto(f, 5, QString::number(10.5 + f));
        v.Fg1->fijarTexto(f, 7, QString::number(f % 3 * 5));
        v.Fg1->fijarTexto(f, 10, QStringLiteral("16"));
        v.Fg1->fijarTexto(f, 13, QString::number(8 + f));
        v.Fg1->fijarTexto(f, 15, QStringLiteral("2"));
    }
    v.CalcularTotales();
    int turno = 0;
    for (auto _ : state) {
        const int f = 1 + turno++ % kLineas;
        QElapsedTimer reloj;
        reloj.start();
        v.Fg1->fijarTexto(f, 4, QString::number(2 + turno % 5));
        v.terminarEdicion(f, 4);
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
    }
    state.counters["lineas"] = kLineas;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_TotalesFactura/", BM_TotalesFactura}}, kIteraciones);
    const int rc = CorrerBenchmarks();
    baseFacturas.reset();
    return rc;
}
