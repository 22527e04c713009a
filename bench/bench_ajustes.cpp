// The stock adjustments, the negative-stock check and the stock maintenance
// run as the user waits for them, in companies of 10,000 and 1,000,000
// movement lines (purchases of five lines, each line also an adjustment line
// of its own adjustment):
// - the add save of an adjustment of 200 lines (folio under the series' lock,
//   header, lines, total, the stock statement per code) and the edit save of
//   the same adjustment with other quantities (its stored stock taken off
//   first), against the raw insert of its 201 rows in one transaction through
//   the driver's own calls (InsercionDirecta); goal 3;
// - the check of a stored purchase's edit with 200 grid lines (its stored
//   lines taken back, the products' stock read with their rows locked),
//   against its two statements written by hand on the same connection; goal 2;
// - the maintenance run (the years of the fourteen document tables, the
//   stock of every product rebuilt and rounded in one unit), against its
//   statements written by hand (the same years, one set-based rebuild, the
//   rounding); goal 2.
// Program and reference turns alternate (TurnoAlterno); medians.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_ajustes
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h).
#include "empresaencache.h"
#include "referencias.h"
#include "sentenciaexistencias.h"
#include "soporte.h"

#include "common/documentos/existenciasentrada.h"
#include "inventory/ajustes/guardadoajuste.h"
#include "inventory/mantenimiento/mantenimientoinventario.h"
#include "platform/error.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kTurnos = 11;
constexpr int kTurnosMantenimiento = 3;
constexpr int kLineas = 200;

// Every purchase line is also the line of an adjustment of series "G" (one
// per purchase, warehouse 1), so that the adjustments' tables hold as many
// lines as the company's movements.
void completarAjustes(const BaseDatos &bd)
{
    UnidadDeTrabajo t(bd);
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [ajustes de inventario] (ajuste, serie, folio, fecha, periodo, almacen, obs, status, total, "
        "usuario, equipo, tienda) select compra || 'G', 'G', folio, fecha, periodo, 'ALMACEN1', 'GENERADO', 'ALTA', 0, "
        "usuario, equipo, 1 from compras")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [ajustes de inventario detalles] (ajuste, fecha, item, codigo, descripcion, unidad, "
        "existencias, entradas, salidas, [real], costo, tienda, almacen) select compra || 'G', fecha, item, codigo, "
        "descripcion, unidad, 0, cantidad, 0, cantidad, precio, 1, 1 from [compras detalles]")));
    t.confirmar();
    bd.ejecutar(QStringLiteral("analyze"));
}

EmpresaDeGuardado preparar(int partidas)
{
    ParametrosGenerador p;
    p.facturas = 100;
    p.compras = partidas / 5;
    p.partidasPorCompra = 5;
    EmpresaDeGuardado e(QStringLiteral("compras"), partidas, p, "de compra", 1000000);
    completarAjustes(e.bd());
    return e;
}

ContextoGuardadoAjuste contexto(const EmpresaDeGuardado &e, const QString &clave = {})
{
    ContextoGuardadoAjuste ctx;
    ctx.bd = e.bd();
    ctx.sesion.Usuario = QStringLiteral("JUAN");
    ctx.sesion.Equipo = QStringLiteral("CAJA1");
    ctx.sesion.Tienda = 1;
    ctx.clave = clave;
    return ctx;
}

DatosAjuste nuevoAjuste(const EmpresaDeGuardado &e, int turno)
{
    DatosAjuste d;
    d.Serie = QStringLiteral("A");
    d.Fecha = QDate(2024, 6, 1);
    d.Almacen = QStringLiteral("ALMACEN1");
    d.Obs = QStringLiteral("CONTEO");
    for (int i = 0; i < kLineas; ++i) {
        PartidaAjuste p;
        p.Item = i + 1;
        p.Codigo = e.codigos.at((turno * 37 + i * 11) % e.codigos.size());
        p.Descripcion = QStringLiteral("PRODUCTO ") + p.Codigo;
        p.Unidad = QStringLiteral("PZA");
        p.Existencias = 10;
        p.Entradas = i % 3;
        p.Salidas = i % 2;
        p.Costo = 10.25 + i % 13;
        d.Partidas << p;
    }
    return d;
}

ResultadoGuardadoAjuste comprobado(const ResultadoGuardadoAjuste &r)
{
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("El ajuste no se guardó: ") + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r;
}

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

struct Medida
{
    double alta = 0, cambio = 0, insercion = 0;
    double cheque = 0, chequeReferencia = 0;
    double mantenimiento = 0, mantenimientoReferencia = 0;
};

void medirGuardado(EmpresaDeGuardado &e, Medida &m)
{
    const QString modelo = comprobado(GuardarAjuste(contexto(e), nuevoAjuste(e, 0))).clave;
    InsercionDirecta ref(e.bd(), QStringLiteral("ajustes de inventario"), QStringLiteral("ajuste"), modelo);
    std::vector<double> a, c, r;
    for (int i = 0; i < kTurnos; ++i) {
        DatosAjuste d = nuevoAjuste(e, i + 1);
        QString clave;
        TurnoAlterno(
            i,
            [&] {
                QElapsedTimer t;
                t.start();
                clave = comprobado(GuardarAjuste(contexto(e), d)).clave;
                a.push_back(ms(t));
            },
            [&] {
                QElapsedTimer t;
                t.start();
                ref.insertar(++e.siguienteReferencia);
                r.push_back(ms(t));
            });
        for (PartidaAjuste &p : d.Partidas)
            p.Entradas += 1;
        QElapsedTimer t;
        t.start();
        comprobado(GuardarCambiosAjuste(contexto(e, clave), d));
        c.push_back(ms(t));
    }
    m.alta = Mediana(a);
    m.cambio = Mediana(c);
    m.insercion = Mediana(r);
}

// The check of a purchase edit: its stored lines and 200 grid lines, inside
// a unit as a save runs it.
void medirCheque(EmpresaDeGuardado &e, Medida &m)
{
    const BaseDatos &bd = e.bd();
    const QString compra = bd.escalar(QStringLiteral("select max(compra) from compras")).toString();
    QList<LineaExistencia> lineas;
    QStringList codigos;
    for (int i = 0; i < kLineas; ++i) {
        const QString codigo = e.codigos.at((i * 13) % e.codigos.size());
        lineas.append({codigo, 1});
        codigos << codigo;
    }
    codigos.removeDuplicates();
    const QString marcas = QStringList(codigos.size(), QStringLiteral("?")).join(QLatin1Char(','));
    std::vector<double> p, r;
    for (int i = 0; i < kTurnos; ++i)
        TurnoAlterno(
            i,
            [&] {
                QElapsedTimer t;
                t.start();
                UnidadDeTrabajo u(bd);
                if (ChecarExistenciasDocumento(bd, SentidoExistencias::Entrada, QStringLiteral("compras"),
                                               QStringLiteral("compra"), compra, 1, true, lineas, false))
                    throw ErrorVeltrano(QStringLiteral("El cheque de existencias rechazó la compra"));
                u.confirmar();
                p.push_back(ms(t));
            },
            [&] {
                QElapsedTimer t;
                t.start();
                UnidadDeTrabajo u(bd);
                Consulta guardadas(bd,
                                   bd.traducir(QStringLiteral("select codigo, sum(coalesce(cantidad, 0)) from "
                                                              "[compras detalles] where compra = ? group by codigo")));
                guardadas << compra;
                guardadas.ejecutar();
                while (guardadas.siguiente())
                    guardadas.valor(1);
                Consulta stock(
                    bd, QStringLiteral("select codigo, almacen1 from productos where codigo in (%1) ").arg(marcas)
                            + bd.bloqueoDeFilas());
                for (const QString &c : std::as_const(codigos))
                    stock << c;
                stock.ejecutar();
                while (stock.siguiente())
                    stock.valor(1);
                u.confirmar();
                r.push_back(ms(t));
            });
    m.cheque = Mediana(p);
    m.chequeReferencia = Mediana(r);
}

void medirMantenimiento(EmpresaDeGuardado &e, Medida &m)
{
    const BaseDatos &bd = e.bd();
    std::vector<double> p, r;
    for (int i = 0; i < kTurnosMantenimiento; ++i)
        TurnoAlterno(
            i,
            [&] {
                QElapsedTimer t;
                t.start();
                MantenimientoInventario(bd);
                p.push_back(ms(t));
            },
            [&] {
                QElapsedTimer t;
                t.start();
                const QString anio = bd.sql(QStringLiteral("cast(strftime('%Y', fecha) as integer)"),
                                            QStringLiteral("extract(year from fecha)"));
                for (const QString &tabla : TablasPeriodo())
                    bd.ejecutar(bd.traducir(QStringLiteral("update [%1] set periodo = %2").arg(tabla, anio)));
                UnidadDeTrabajo u(bd);
                bd.ejecutar(QStringLiteral("update productos set almacen1 = 0, almacen2 = 0, almacen3 = 0, "
                                           "almacen4 = 0, almacen5 = 0"));
                bd.ejecutar(bd.traducir(QString::fromLatin1(kSentenciaExistenciasUnica)));
                bd.ejecutar(
                    QStringLiteral("update productos set almacen1 = %1, almacen2 = %2, almacen3 = %3, "
                                   "almacen4 = %4, almacen5 = %5")
                        .arg(bd.redondeo(QStringLiteral("almacen1"), 2), bd.redondeo(QStringLiteral("almacen2"), 2),
                             bd.redondeo(QStringLiteral("almacen3"), 2), bd.redondeo(QStringLiteral("almacen4"), 2),
                             bd.redondeo(QStringLiteral("almacen5"), 2)));
                u.confirmar();
                r.push_back(ms(t));
            });
    m.mantenimiento = Mediana(p);
    m.mantenimientoReferencia = Mediana(r);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::map<int, Medida> medidas;
    try {
        for (const int partidas : TamanosDeBench()) {
            EmpresaDeGuardado e = preparar(partidas);
            Medida m;
            medirGuardado(e, m);
            medirCheque(e, m);
            medirMantenimiento(e, m);
            medidas[partidas] = m;
            std::printf("%s %9d partidas: alta %8.2f ms, cambio %8.2f ms, inserción directa %7.2f ms, "
                        "razón alta %.2f, razón cambio %.2f\n",
                        TipoDeBench().c_str(), partidas, m.alta, m.cambio, m.insercion, m.alta / m.insercion,
                        m.cambio / m.insercion);
            std::printf("%s %9d partidas: cheque de %d líneas %7.2f ms, sus sentencias %7.2f ms, razón %.2f\n",
                        TipoDeBench().c_str(), partidas, kLineas, m.cheque, m.chequeReferencia,
                        m.cheque / m.chequeReferencia);
            std::printf("%s %9d partidas: mantenimiento %9.2f ms, sus sentencias %9.2f ms, razón %.2f\n",
                        TipoDeBench().c_str(), partidas, m.mantenimiento, m.mantenimientoReferencia,
                        m.mantenimiento / m.mantenimientoReferencia);
            std::fflush(stdout);
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const auto a = medidas.find(10000);
    const auto b = medidas.find(1000000);
    if (a != medidas.end() && b != medidas.end())
        std::printf("%s alta a 1,000,000 / a 10,000 partidas = %.2f; cambio = %.2f\n", TipoDeBench().c_str(),
                    b->second.alta / a->second.alta, b->second.cambio / a->second.cambio);
    return 0;
}
