// The quotation and order saves as the user waits for them, in companies of
// 10,000 and 1,000,000 customer-order lines, every order served in part by a
// delivery note whose lines name it (five lines a note, one order a note):
// - the edit save of a partly served order of 200 lines (the stored header
//   re-read and locked, header, lines replaced, totals, the pending
//   quantities and status of the one order against the delivery-note lines
//   that name it: twenty, stored outside the time), against the raw insert
//   of the order's 201 rows as the save stored them, in one transaction on
//   the same connection through the driver's own calls (goal: within 3x);
// - the add save of a quotation of 200 lines (its folio under the series'
//   lock, header, lines, totals) against the raw insert of its 201 rows.
// Program and reference turns alternate; medians of the wall clock and of
// the processor time (this process and, on the server kind, the server's).
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_guardadocotizacion
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h).
#include "empresaencache.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"
#include "referencias.h"
#include "sales/cotizaciones/guardadocotizacion.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr int kTurnos = 11;
constexpr int kLineas = 200;
constexpr int kServidas = 20;
const QDate kFecha(2024, 6, 1);

// The company: the generated delivery notes, and for each one an order of
// its customer with the note's lines, one more unit ordered on every other
// line, the note's lines naming that order.
EmpresaDeGuardado preparar(int partidas)
{
    ParametrosGenerador p;
    p.facturas = 100;
    p.remisiones = partidas / 5;
    p.partidasPorRemision = 5;
    EmpresaDeGuardado e(QStringLiteral("pedidos"), partidas, p, "de pedido", 1000000);
    const BaseDatos &bd = e.bd();
    UnidadDeTrabajo t(bd);
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into pedidos (pedido, serie, folio, cliente, agente, plazo, referencia, obs, fecha, status, usuario, "
        "impuesto, tipo, tienda, periodo, equipo, [motivo de baja], importe, descuento, subtotal, iva, total, costo, "
        "comision, utilidad) select 'P' || remision, 'P', folio, cliente, agente, plazo, 'REF', 'PEDIDO', fecha, "
        "'BACKORDER', usuario, 16, 'DIRECTA', tienda, periodo, equipo, '', importe, descuento, subtotal, iva, total, "
        "0, 0, 0 from remisiones")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [pedidos detalles] (pedido, cliente, fecha, item, codigo, descripcion, unidad, surtir, cantidad, "
        "precio, dcto, impuesto, costo, com, tienda, importe, descuento, subtotal, iva, total) select "
        "'P' || remision, cliente, fecha, item, codigo, descripcion, unidad, item % 2, cantidad + item % 2, precio, "
        "dcto, impuesto, costo, com, almacen, importe, descuento, subtotal, iva, total from [remisiones detalles]")));
    bd.ejecutar(bd.traducir(QStringLiteral("update [remisiones detalles] set pedido = 'P' || remision")));
    t.confirmar();
    bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    return e;
}

Sesion sesion()
{
    Sesion s;
    s.Usuario = QStringLiteral("JUAN");
    s.Equipo = QStringLiteral("CAJA1");
    s.Tienda = 1;
    s.Administrador = true; // the generated dates lie in other months
    return s;
}

DatosCotizacion nuevo(const EmpresaDeGuardado &e, int turno, bool pedido)
{
    DatosCotizacion d;
    d.Pedido = pedido;
    d.Serie = QStringLiteral("A");
    d.Cliente = 1;
    d.Agente = 1;
    d.Plazo = 30;
    d.Referencia = QStringLiteral("REF-%1").arg(turno);
    d.Obs = QStringLiteral("BENCH");
    d.Fecha = QDateTime(kFecha, QTime());
    d.Tipo = QStringLiteral("DIRECTA");
    for (int i = 0; i < kLineas; ++i) {
        PartidaCotizacion p;
        p.Item = i + 1;
        p.Codigo = e.codigos.at((turno * 37 + i * 11) % e.codigos.size());
        p.Descripcion = QStringLiteral("PRODUCTO ") + p.Codigo;
        p.Unidad = QStringLiteral("PZA");
        p.Cantidad = 1 + i % 7;
        p.Surtir = p.Cantidad;
        p.Precio = 10.25 + i % 13;
        p.Dcto = i % 3;
        p.Impuesto = 16;
        p.Costo = 5;
        p.Com = 2;
        d.Partidas << p;
    }
    return d;
}

// Delivery-note lines that serve the first codes of an order; outside the time.
void servir(const BaseDatos &bd, const QString &pedido, const DatosCotizacion &d)
{
    UnidadDeTrabajo t(bd);
    for (int i = 0; i < kServidas; ++i)
        bd.ejecutar(
            bd.traducir(QStringLiteral(
                "insert into [remisiones detalles] (remision, fecha, cliente, item, codigo, descripcion, "
                "unidad, cantidad, precio, dcto, impuesto, costo, com, almacen, importe, descuento, subtotal, "
                "iva, total, costototal, comision, utilidad, pedido) values (?, ?, 1, ?, ?, 'SERVIDO', 'PZA', "
                "1, 10, 0, 16, 5, 0, 1, 10, 0, 10, 1.6, 11.6, 5, 0, 5, ?)")),
            QVariantList{QString(QStringLiteral("S-") + pedido), d.Fecha, i + 1, d.Partidas.at(i).Codigo, pedido});
    t.confirmar();
}

ResultadoGuardadoCotizacion comprobado(const ResultadoGuardadoCotizacion &r)
{
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("No se guardó: ") + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r;
}

struct Medida
{
    double cambio = 0, refPedido = 0, alta = 0, refCotizacion = 0;
    double cambioCpu = 0, refPedidoCpu = 0, altaCpu = 0, refCotizacionCpu = 0;
};

void medir(EmpresaDeGuardado &e, Medida &m)
{
    const BaseDatos &bd = e.bd();
    const RelojProcesador cpu(bd);
    InsercionDirecta refPedido(bd, QStringLiteral("pedidos"), QStringLiteral("pedido"),
                               comprobado(GuardarCotizacion(bd, sesion(), nuevo(e, 0, true))).clave);
    InsercionDirecta refCotizacion(bd, QStringLiteral("cotizaciones"), QStringLiteral("cotizacion"),
                                   comprobado(GuardarCotizacion(bd, sesion(), nuevo(e, 0, false))).clave);
    std::vector<double> c, rp, a, rc, cc, rpc, ac, rcc;
    auto tiempo = [&](const std::function<void()> &accion, std::vector<double> &pared, std::vector<double> &proceso) {
        QElapsedTimer t;
        const double p0 = cpu.ahora();
        t.start();
        accion();
        pared.push_back(t.nsecsElapsed() / 1e6);
        proceso.push_back(cpu.ahora() - p0);
    };
    for (int i = 1; i <= kTurnos; ++i) {
        DatosCotizacion d = nuevo(e, i, true);
        const QString clave = comprobado(GuardarCotizacion(bd, sesion(), d)).clave;
        servir(bd, clave, d);
        for (PartidaCotizacion &p : d.Partidas)
            p.Cantidad += 1;
        const DatosCotizacion q = nuevo(e, i, false);
        TurnoAlterno(
            i,
            [&] {
                tiempo([&] { comprobado(GuardarCambiosCotizacion(bd, sesion(), clave, d, kFecha)); }, c, cc);
                tiempo([&] { comprobado(GuardarCotizacion(bd, sesion(), q)); }, a, ac);
            },
            [&] {
                tiempo([&] { refPedido.insertar(++e.siguienteReferencia); }, rp, rpc);
                tiempo([&] { refCotizacion.insertar(++e.siguienteReferencia); }, rc, rcc);
            });
    }
    m.cambio = Mediana(c);
    m.refPedido = Mediana(rp);
    m.alta = Mediana(a);
    m.refCotizacion = Mediana(rc);
    m.cambioCpu = Mediana(cc);
    m.refPedidoCpu = Mediana(rpc);
    m.altaCpu = Mediana(ac);
    m.refCotizacionCpu = Mediana(rcc);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InterfazGuion::instalar();
    try {
        for (const int partidas : TamanosDeBench()) {
            EmpresaDeGuardado e = preparar(partidas);
            Medida m;
            medir(e, m);
            std::printf("%s %9d partidas: cambio de pedido servido %8.2f ms (cpu %8.2f), inserción directa %7.2f ms "
                        "(cpu %7.2f), razón %.2f (cpu %.2f)\n",
                        TipoDeBench().c_str(), partidas, m.cambio, m.cambioCpu, m.refPedido, m.refPedidoCpu,
                        m.cambio / m.refPedido, m.cambioCpu / m.refPedidoCpu);
            std::printf("%s %9d partidas: alta de cotización %8.2f ms (cpu %8.2f), inserción directa %7.2f ms "
                        "(cpu %7.2f), razón %.2f (cpu %.2f)\n",
                        TipoDeBench().c_str(), partidas, m.alta, m.altaCpu, m.refCotizacion, m.refCotizacionCpu,
                        m.alta / m.refCotizacion, m.altaCpu / m.refCotizacionCpu);
            std::fflush(stdout);
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
