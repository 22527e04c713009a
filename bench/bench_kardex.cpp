// The stock history of the product list at size: one build of the panel for
// a product with 10,000 movements (5,000 delivery-note lines and 5,000
// purchase lines in warehouse 1) in a generated company of 20,000 delivery
// notes and 20,000 purchases of five lines each. The build runs on every move
// of the list's row while the panel shows. The database kind comes from
// VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_Kardex: a new work database with its table, the product read, the
//   movements read from the company and written into the work table, read
//   back and shown in the grid with the balances; counter `movimientos`: the
//   data rows of the grid.

#include "baseprueba.h"
#include "catalogs/productos/panelkardex.h"
#include "common/sesion/entorno.h"
#include "generador.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "soporte.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kDocumentos = 20000;
constexpr int kDocumentosDelProducto = 1000; // of each kind, five lines each
constexpr int kIteraciones = 10;

std::unique_ptr<BasePrueba> baseKardex;
QString codigoKardex;

const BaseDatos &bd()
{
    if (!baseKardex) {
        baseKardex = std::make_unique<BasePrueba>();
        const BaseDatos &b = baseKardex->bd();
        entorno().conexion = baseKardex->conexion();
        entorno().base = b;
        entorno().sesion.ColorFoco = QColor(200, 230, 255);
        InterfazGuion::instalar();
        ParametrosGenerador p;
        p.facturas = 2000;
        p.remisiones = kDocumentos;
        p.compras = kDocumentos;
        p.tiendas = 3;
        GenerarEmpresa(b, p);
        codigoKardex = b.escalar(QStringLiteral("select min(codigo) from productos")).toString();
        // Every line of the first documents of each kind becomes a movement of
        // one product in warehouse 1.
        UnidadDeTrabajo t(b);
        b.ejecutar(QStringLiteral("update [remisiones detalles] set codigo = ?, almacen = 1 where remision in "
                                  "(select remision from remisiones order by remision limit %1)")
                       .arg(kDocumentosDelProducto),
                   {codigoKardex});
        b.ejecutar(QStringLiteral("update [compras detalles] set codigo = ?, almacen = 1 where compra in "
                                  "(select compra from compras order by compra limit %1)")
                       .arg(kDocumentosDelProducto),
                   {codigoKardex});
        t.confirmar();
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    }
    return baseKardex->bd();
}

void BM_Kardex(benchmark::State &state)
{
    bd();
    PanelKardex panel([] { return codigoKardex; },
                      [] {
                          return EntornoKardex{entorno().base, &entorno().baseTemporal, entorno().sesion.ColorFoco};
                      },
                      nullptr);
    panel.Almacen->setCurrentIndex(0);
    int movimientos = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        panel.Construir();
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        movimientos = panel.Fg2->filas() - panel.Fg2->filasFijas();
    }
    state.counters["movimientos"] = movimientos;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_Kardex/", BM_Kardex}}, kIteraciones);
    const int rc = CorrerBenchmarks();
    baseKardex.reset();
    return rc;
}
