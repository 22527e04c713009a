// The tender comparison at size: a tender of 1,000 lines with 20 bidders
// (20,000 bids) among 50 other tenders of the same shape. The database kind
// comes from VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_Comparativo: ConstruirComparativo, as the tender list's print runs
//   it: the work table emptied and filled with the cheapest bid of every
//   line, and the print's rows (the bidders and the work table's rows with
//   their products) read back, in one unit holding the work table.
//
// Each turn, alternating with it, times its floor: one hand-written query
// giving the cheapest bid of every line with its product, read whole.
// Counters `programa_ms`, `referencia_ms` (medians) and `razon`.

#include "baseprueba.h"
#include "common/sesion/entorno.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/licitaciones/licitaciones.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kLineas = 1000;
constexpr int kPostores = 20;
constexpr int kOtras = 50;
constexpr int kIteraciones = 10;

std::unique_ptr<BasePrueba> baseLicitaciones;

const BaseDatos &bd()
{
    if (!baseLicitaciones) {
        baseLicitaciones = std::make_unique<BasePrueba>();
        const BaseDatos &b = baseLicitaciones->bd();
        entorno().base = b;
        InterfazGuion::instalar();
        UnidadDeTrabajo t(b);
        b.ejecutar(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert into productos (codigo, producto, unidad, marca, linea, precio, impuesto, costo, "
                           "status) select 'L-' || i, 'PRODUCTO ' || i, 'PZA', 1, 1, 0, 16, 5, 'ALTA' from n")
                .arg(kLineas));
        b.ejecutar(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                  "insert into proveedores (numero, nombre, plazo, saldo, credito, clave) "
                                  "select i, 'PROVEEDOR ' || i, 30, 0, 0, '' from n")
                       .arg(kPostores));
        for (int l = 1; l <= kOtras + 1; ++l) {
            const QString clave = QString::number(l) + QStringLiteral("-A");
            b.ejecutar(QStringLiteral("insert into licitaciones (licitacion, serie, folio, fecha, status, periodo, "
                                      "equipo, usuario, [motivo de baja]) values (?, 'A', ?, ?, 'ALTA', 2026, "
                                      "'CAJA1', 'COMPRAS', '')"),
                       {clave, l, QDate(2026, 3, 1)});
            b.ejecutar(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                      "insert into [licitaciones detalles] (licitacion, codigo, unidad, cantidad) "
                                      "select ?, 'L-' || i, 'PZA', 1 + i % 7 from n")
                           .arg(kLineas),
                       {clave});
            b.ejecutar(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1), "
                                      "p(j) as (select 1 union all select j + 1 from p where j < %2) "
                                      "insert into [licitaciones precios] (licitacion, proveedor, codigo, precio, "
                                      "promocion) select ?, j, 'L-' || i, 10 + ((i * 7 + j * 13) % 50) / 4.0, '' "
                                      "from n, p")
                           .arg(kLineas)
                           .arg(kPostores),
                       {clave});
        }
        t.confirmar();
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    }
    return baseLicitaciones->bd();
}

// The cheapest bid of every line with its product, by one query; answers
// the seconds.
double comparativoAMano(const QString &clave)
{
    const BaseDatos &b = bd();
    QElapsedTimer reloj;
    reloj.start();
    Consulta c(b, QStringLiteral("select m.proveedor, d.codigo, d.cantidad, m.precio, m.precio * d.cantidad, "
                                 "p.producto, p.unidad from [licitaciones detalles] d join ("
                                 "select proveedor, codigo, precio, row_number() over "
                                 "(partition by codigo order by precio, proveedor) as n "
                                 "from [licitaciones precios] where licitacion = ?) m "
                                 "on m.codigo = d.codigo and m.n = 1 "
                                 "left join productos p on p.codigo = d.codigo where d.licitacion = ?"));
    c << clave << clave;
    c.ejecutar();
    int filas = 0;
    while (c.siguiente())
        ++filas;
    if (filas != kLineas)
        throw ErrorVeltrano(QStringLiteral("La referencia leyó %1 filas").arg(filas));
    return reloj.nsecsElapsed() / 1e9;
}

void BM_Comparativo(benchmark::State &state)
{
    bd();
    const QString clave = QStringLiteral("1-A");
    std::vector<double> programa, referencia;
    int turno = 0;
    for (auto _ : state) {
        TurnoAlterno(
            turno++,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                const ComparativoLicitacion c = ConstruirComparativo(bd(), clave, QStringLiteral("A"));
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                programa.push_back(segundos);
                if (c.registro.size() != kLineas || c.padre.size() != kPostores)
                    throw ErrorVeltrano(QStringLiteral("El comparativo no tiene sus filas"));
            },
            [&] { referencia.push_back(comparativoAMano(clave)); });
    }
    const double p = Mediana(programa), r = Mediana(referencia);
    state.counters["programa_ms"] = p * 1e3;
    state.counters["referencia_ms"] = r * 1e3;
    InformarRazon(state, p * 1e3, r * 1e3);
    state.counters["lineas"] = kLineas;
    state.counters["postores"] = kPostores;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_Comparativo/", BM_Comparativo}}, kIteraciones);
    const int rc = CorrerBenchmarks();
    baseLicitaciones.reset();
    return rc;
}
