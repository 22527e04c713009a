// The credit-note save as the user waits for it, in companies of 10,000 and
// 1,000,000 invoice lines (invoices of ten lines over 50 customers): a note of
// 200 lines over ten invoices of one customer (each invoice line returned
// twice, a tenth of its quantity each time) saved by the add window's routine
// with its NOTA issue: header, lines, totals and summary row, the ten
// invoices' and the customer's balances, the stock of the note's store and the
// over-credit check. The reference is the raw insert of the same note's 201
// rows (its header and lines as the save stored them, under another key) in
// one transaction on the same connection, through the driver's own calls
// (sqlite3 or libpq), each statement prepared once; reference and save turns
// alternate.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_guardadonota
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h).
#include "../tests/sales/notaprueba.h"
#include "empresaencache.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/emision/rutinasemision.h"
#include "platform/error.h"
#include "referencias.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTurnos = 11;
constexpr int kClientes = 50;

ContextoGuardadoNota contexto(const BaseDatos &bd)
{
    ContextoGuardadoNota ctx;
    ctx.bd = bd;
    ctx.sesion.Usuario = QStringLiteral("JUAN");
    ctx.sesion.Equipo = QStringLiteral("CAJA1");
    ctx.sesion.Tienda = 1;
    ctx.empresa.Rfc = QStringLiteral("AAA010101AAA");
    ctx.empresa.Nombre = QStringLiteral("EMPRESA");
    ctx.empresa.Impuesto = 16;
    return ctx;
}

// A note of 200 lines over ten unpaid invoices of customer `cliente`.
NotaSinVentana nuevaNota(const BaseDatos &bd, int cliente, int folio)
{
    NotaSinVentana n;
    n.d = DatosNotaPrueba(QDateTime::currentDateTime());
    n.d.Egreso = 1;
    n.d.Serie = QStringLiteral("NB");
    n.d.Esquema = QStringLiteral("NOTA");
    n.d.Folio = folio;
    n.d.Cliente = cliente;
    n.d.Descripcion = QStringLiteral("DEVOLUCION");
    Consulta c(bd, bd.traducir(QStringLiteral(
                       "select d.factura, d.item, d.codigo, d.cantidad, d.precio from [facturas detalles] d "
                       "where d.factura in (select f.factura from facturas f where f.cliente = ? "
                       "and f.status = 'POR COBRAR' and f.abonos = 0 and f.descuentos = 0 order by f.factura "
                       "limit 10) order by d.factura, d.item")));
    c << cliente;
    c.ejecutar();
    int item = 0;
    while (c.siguiente())
        for (int vez = 0; vez < 2; ++vez) {
            PartidaNota p = PartidaNotaPrueba(++item, c.valor(0).toString(), c.valor(2).toString(),
                                              c.valor(3).toDouble() / 10, c.valor(4).toDouble(),
                                              QString::number(c.valor(1).toInt()));
            n.d.Partidas << p;
        }
    if (n.d.Partidas.size() != 200)
        throw ErrorVeltrano(QStringLiteral("El cliente %1 no tiene diez facturas sin abonos").arg(cliente));
    return n;
}

void medir(int partidas)
{
    ParametrosGenerador p;
    p.partidasPorFactura = 10;
    p.facturas = partidas / 10;
    p.clientes = kClientes;
    p.fraccionPagada = 0.2; // every customer keeps ten invoices without payments
    QElapsedTimer t;
    t.start();
    EmpresaEnCache cache(QStringLiteral("notas-%1").arg(partidas), p);
    std::printf("Empresa de %d partidas %s en %.1f s\n", partidas, cache.generada() ? "generada" : "copiada",
                t.nsecsElapsed() / 1e9);
    const BaseDatos &bd = cache.bd();
    bd.ejecutar(bd.traducir(QStringLiteral("delete from [folios notas] where numero = 1")));
    SerieNotaPrueba(bd, 1, QStringLiteral("NB"), QStringLiteral("NOTA"), QStringLiteral("ALTA"), 1, 99999999);
    int folio = 0;
    auto guardar = [&](int cliente) {
        NotaSinVentana n = nuevaNota(bd, cliente, ++folio);
        QElapsedTimer reloj;
        reloj.start();
        const ResultadoGuardadoNota r = GuardarNotaCliente(contexto(bd), n, true);
        const double ms = reloj.nsecsElapsed() / 1e6;
        if (!r.guardado)
            throw ErrorVeltrano(QStringLiteral("La nota no se guardó: ")
                                + (r.rechazo   ? r.rechazo->mensaje
                                   : r.emision ? r.emision->mensaje
                                               : QString()));
        return ms;
    };
    guardar(1); // the model of the reference, and a warm cache
    InsercionDirecta ref(bd, QStringLiteral("notas cliente"), QStringLiteral("nota"), QStringLiteral("1-NB"));
    std::vector<double> g, r;
    for (int i = 0; i < kTurnos; ++i) {
        QElapsedTimer reloj;
        reloj.start();
        ref.insertar(i + 1);
        r.push_back(reloj.nsecsElapsed() / 1e6);
        g.push_back(guardar(2 + i % (kClientes - 1)));
    }
    const double mg = Mediana(g), mr = Mediana(r);
    std::printf("%s %9d partidas, nota de 200 líneas sobre 10 facturas: guardado %8.2f ms, inserción directa "
                "%7.2f ms, razón %.2f\n",
                TipoDeBench().c_str(), partidas, mg, mr, mg / mr);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    OlvidarEmisiones();
    RegistrarEmision(
        DocumentoEmision::NotaCredito, QStringLiteral("NOTA"),
        [](const ContextoEmision &c, SolicitudEmision &s, const QString &) { return EmitirEgresoNOTA(c, s); });
    try {
        for (const int partidas : TamanosDeBench())
            medir(partidas);
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
