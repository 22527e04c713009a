// The full stock rebuild (every product, the five warehouses and the
// production movements) over a generated company of about a million movement
// lines, against one hand-written set-based statement doing the same work on
// the same connection. The database kind comes from VELTRANO_TIPO_PRUEBA, as
// in the tests ("Access": SQLite file, "Sql": PostgreSQL through
// VELTRANO_PG_*).
//
// BM_Reconstruccion runs RecalcularExistencias as the program installs it;
// BM_PorAlmacen the same warehouse by warehouse and then the production step;
// BM_SentenciaUnica the reference statement. Each leaves the same stock (the
// reference is checked against what the rebuild wrote). The ratios are
// printed at the end.

#include "baseprueba.h"
#include "generador.h"
#include "sentenciaexistencias.h"
#include "soporte.h"

#include "common/documentos/detallesdocumento.h"
#include "inventory/instalarinventario.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

struct DatosExistencias
{
    std::unique_ptr<BasePrueba> base;
    qint64 lineas = 0; // movement lines of every kind
};

std::unique_ptr<DatosExistencias> datos;
std::map<std::string, double> medias; // seconds per iteration, by benchmark

void ordenar(const BaseDatos &bd)
{
    bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
}

// The movement tables the generator leaves empty, filled from the lines it
// made: transfers and adjustments from the first line of each delivery note
// and purchase, supplier notes on the second line of each purchase, customer
// notes on the first line of each invoice, production consumption from the
// second line of each delivery note and a finished order per product.
void completarMovimientos(const BaseDatos &bd)
{
    UnidadDeTrabajo t(bd);
    bd.ejecutar("insert into [traspasos detalles] (traspaso, fecha, item, codigo, descripcion, unidad, cantidad, "
                "tienda, de, a) "
                "select remision, fecha, 1, codigo, descripcion, unidad, cantidad, 1, almacen, "
                "case when almacen = 5 then 0 else almacen + 1 end from [remisiones detalles] where item = 1");
    bd.ejecutar("insert into [ajustes de inventario detalles] (ajuste, fecha, item, codigo, descripcion, unidad, "
                "entradas, salidas, tienda, almacen) "
                "select compra, fecha, 1, codigo, descripcion, unidad, cantidad, 1, 1, almacen "
                "from [compras detalles] where item = 1");
    bd.ejecutar("insert into [notas proveedor detalles] (nota, proveedor, fecha, item, compra, codigo, descripcion, "
                "unidad, cantidad, tienda) "
                "select compra, proveedor, fecha, 1, compra, codigo, descripcion, unidad, 1, 1 "
                "from [compras detalles] where item = 2");
    bd.ejecutar("insert into [notas cliente detalles] (nota, cliente, fecha, item, factura, codigo, descripcion, "
                "unidad, cantidad, tienda) "
                "select d.factura, f.cliente, d.fecha, 1, d.factura, d.codigo, d.descripcion, d.unidad, 1, 1 "
                "from [facturas detalles] d join facturas f on f.factura = d.factura where d.item = 1");
    bd.ejecutar("update facturas set depto = case when folio % 2 = 0 then 'PRODUCTOS' else 'SERVICIOS' end");
    bd.ejecutar("insert into [produccion detalles] (produccion, fecha, item, codigo, descripcion, unidad, consumo) "
                "select remision, fecha, 1, codigo, descripcion, unidad, 0.5 from [remisiones detalles] "
                "where item = 2");
    bd.ejecutar("insert into produccion (produccion, serie, folio, cliente, codigo, cantidad, fecha, termino, "
                "usuario, equipo, periodo) "
                "select codigo, 'X', 1, 1, codigo, 2, (select min(fecha) from compras), "
                "(select min(fecha) from compras), 'X', 'X', 2024 from productos");
    t.confirmar();
}

DatosExistencias &datosGenerados()
{
    if (!datos) {
        auto d = std::make_unique<DatosExistencias>();
        d->base = std::make_unique<BasePrueba>();
        const BaseDatos &bd = d->base->bd();
        ParametrosGenerador p;
        // Purchases and delivery notes of five lines make 72 % of the lines,
        // the derived movements the rest.
        const int documentos = int(PartidasPedidas() * 0.36 / 5);
        p.facturas = 2000;
        p.remisiones = documentos;
        p.compras = documentos;
        p.tiendas = 5;
        if (const int lote = qEnvironmentVariableIntValue("VELTRANO_BENCH_LOTE"); lote > 0)
            p.tamanoLote = lote;
        GenerarEmpresa(bd, p);
        completarMovimientos(bd);
        for (const char *tabla :
             {"compras detalles", "remisiones detalles", "traspasos detalles", "ajustes de inventario detalles",
              "notas proveedor detalles", "notas cliente detalles", "produccion detalles", "produccion"})
            d->lineas += bd.escalar(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(tabla))).toLongLong();
        ordenar(bd);
        datos = std::move(d);
    }
    return *datos;
}

void registrar(benchmark::State &state, const std::string &nombre, double total)
{
    medias[nombre] = total / double(state.iterations());
    state.counters["lineas"] = double(datos->lineas);
}

template<typename F>
double medir(const BaseDatos &bd, F &&trabajo)
{
    ordenar(bd);
    QElapsedTimer reloj;
    reloj.start();
    {
        UnidadDeTrabajo t(bd);
        trabajo();
        t.confirmar();
    }
    return reloj.nsecsElapsed() / 1e9;
}

void BM_Reconstruccion(benchmark::State &state)
{
    const BaseDatos &bd = datosGenerados().base->bd();
    InstalarInventario();
    double total = 0;
    for (auto _ : state) {
        const double s = medir(bd, [&] { RecalcularExistencias(bd, ListaCodigos::todosLosProductos()); });
        state.SetIterationTime(s);
        total += s;
    }
    registrar(state, "reconstruccion", total);
}

void BM_PorAlmacen(benchmark::State &state)
{
    const BaseDatos &bd = datosGenerados().base->bd();
    InstalarInventario();
    manejadores().recalcularExistencias = nullptr;
    double total = 0;
    for (auto _ : state) {
        const double s = medir(bd, [&] { RecalcularExistencias(bd, ListaCodigos::todosLosProductos()); });
        state.SetIterationTime(s);
        total += s;
    }
    registrar(state, "por_almacen", total);
}

void BM_SentenciaUnica(benchmark::State &state)
{
    const BaseDatos &bd = datosGenerados().base->bd();
    // What the rebuild wrote, to compare the reference with.
    InstalarInventario();
    RecalcularExistencias(bd, ListaCodigos::todosLosProductos());
    bd.ejecutar("create table bench_referencia as select codigo, almacen1, almacen2, almacen3, almacen4, almacen5 "
                "from productos");
    double total = 0;
    for (auto _ : state) {
        const double s = medir(bd, [&] { bd.ejecutar(QString::fromLatin1(kSentenciaExistenciasUnica)); });
        state.SetIterationTime(s);
        total += s;
    }
    const int distintas = bd.escalar("select count(*) from productos p join bench_referencia r on r.codigo = p.codigo "
                                     "where abs(p.almacen1 - r.almacen1) > 1e-6 or abs(p.almacen2 - r.almacen2) > 1e-6 "
                                     "or abs(p.almacen3 - r.almacen3) > 1e-6 or abs(p.almacen4 - r.almacen4) > 1e-6 "
                                     "or abs(p.almacen5 - r.almacen5) > 1e-6")
                              .toInt();
    const int movidas = bd.escalar("select count(*) from productos where almacen1 <> 0 or almacen5 <> 0").toInt();
    bd.ejecutar("drop table bench_referencia");
    if (distintas != 0 || movidas == 0) {
        state.SkipWithError("la sentencia de referencia no da las mismas existencias");
        return;
    }
    registrar(state, "sentencia_unica", total);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_Reconstruccion/", BM_Reconstruccion},
                         {"BM_PorAlmacen/", BM_PorAlmacen},
                         {"BM_SentenciaUnica/", BM_SentenciaUnica}},
                        3);
    const int rc = CorrerBenchmarks([] {
        ImprimirRazon(medias, "reconstruccion", "sentencia_unica", "reconstrucción instalada / sentencia única");
        ImprimirRazon(medias, "por_almacen", "sentencia_unica", "almacén por almacén / sentencia única");
    });
    datos.reset();
    return rc;
}
