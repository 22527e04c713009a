// The credit-note save as the user waits for it, in companies of 10,000 and
// 1,000,000 invoice lines (invoices of ten lines over 50 customers, dated
// before the test certificate's end): a note of 200 lines over ten invoices
// of one customer (each invoice line returned twice, a tenth of its quantity
// each time) saved by the add window's routine with its CFDI issue (series,
// certificate and key checks, the document, the cadena by the tax
// authority's stylesheet, the seal) and the sealed file put in place after
// the commit: header, lines, totals and summary row, the ten invoices' and
// the customer's balances, the stock of the note's store and the over-credit
// check. The reference is the raw insert of the same note's 201 rows (its
// header and lines as the save stored them, under another key) in one
// transaction on the same connection, through the driver's own calls (sqlite3
// or libpq), each statement prepared once, the lines in the statements the
// program's batch insert sends; reference and save turns alternate, and the
// file kind's log is copied back into the file before and after each timed
// step, off the clock (PasosGuardado). Wall and processor times are
// reported.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_guardadonota
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h).
#include "../tests/fiscal/escenariofiscal.h"
#include "../tests/sales/notaprueba.h"
#include "empresaencache.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/emision/rutinasemision.h"
#include "pasosguardado.h"
#include "platform/error.h"
#include "referencias.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 11;
constexpr int kClientes = 50;
const QDateTime kFecha(QDate(2019, 6, 1), QTime(12, 0, 0)); // within the test certificate's validity

ContextoGuardadoNota contexto(const BaseDatos &bd, const EscenarioFiscal &esc)
{
    ContextoGuardadoNota ctx;
    ctx.bd = bd;
    ctx.sesion.Usuario = QStringLiteral("JUAN");
    ctx.sesion.Equipo = QStringLiteral("CAJA1");
    ctx.sesion.Tienda = 1;
    ctx.empresa = esc.e;
    ctx.empresa.Impuesto = 16;
    ctx.carpetas = esc.c;
    return ctx;
}

// A note of 200 lines over ten unpaid invoices of customer `cliente`.
NotaSinVentana nuevaNota(const BaseDatos &bd, int cliente, int folio)
{
    NotaSinVentana n;
    n.d = DatosNotaPrueba(kFecha);
    n.d.Egreso = 1;
    n.d.Serie = QStringLiteral("NB");
    n.d.Esquema = QStringLiteral("CFDI");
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
    p.fraccionPagada = 0.2;      // every customer keeps ten invoices without payments
    p.desde = QDate(2017, 1, 1); // the invoices before the notes' date
    QElapsedTimer t;
    t.start();
    EmpresaEnCache cache(QStringLiteral("notascfdi-%1").arg(partidas), p);
    std::printf("Empresa de %d partidas %s en %.1f s\n", partidas, cache.generada() ? "generada" : "copiada",
                t.nsecsElapsed() / 1e9);
    const BaseDatos &bd = cache.bd();
    // Series "NB" a CFDI series with the tax authority's test certificate;
    // every customer with an address the document takes.
    EscenarioFiscal esc(bd);
    bd.ejecutar(bd.traducir(QStringLiteral("delete from [folios notas] where numero = 1")));
    bd.ejecutar(QStringLiteral("delete from certificados where numero = 1 and documento = 1"));
    esc.serie(true, 1, QStringLiteral("NB"), QStringLiteral("CFDI"), CertificadoSat(), LlaveSat(), ContrasenaSat(), 1,
              99999999);
    bd.ejecutar(QStringLiteral("update clientes set rfc = 'XAXX010101000', calle = 'HIDALGO', noexterior = '10', "
                               "colonia = 'CENTRO', municipio = 'ZAPOPAN', estado = 'JALISCO', pais = 'MEXICO', "
                               "codigopostal = '45100'"));
    int folio = 0;
    auto guardar = [&](NotaSinVentana &n) {
        const ResultadoGuardadoNota r = GuardarNotaCliente(contexto(bd, esc), n, true);
        if (!r.guardado)
            throw ErrorVeltrano(QStringLiteral("La nota no se guardó: ")
                                + (r.rechazo   ? r.rechazo->mensaje
                                   : r.emision ? r.emision->mensaje
                                               : QString()));
        if (r.emision)
            ColocarXml(*r.emision);
    };
    {
        NotaSinVentana n = nuevaNota(bd, 1, ++folio);
        guardar(n); // the model of the reference, and a warm cache
    }
    InsercionDirecta ref(bd, QStringLiteral("notas cliente"), QStringLiteral("nota"), QStringLiteral("1-NB"));
    const PasosGuardado reloj(bd);
    SerieGuardado g, r;
    for (int i = 0; i < kTurnos; ++i) {
        NotaSinVentana n = nuevaNota(bd, 2 + i % (kClientes - 1), ++folio);
        TurnoAlterno(
            i, [&] { reloj.medir([&] { guardar(n); }, g); }, [&] { reloj.medir([&] { ref.insertar(i + 1); }, r); });
    }
    InformarPaso(bd, partidas, "nota CFDI de 200 líneas sobre 10 facturas", g, "inserción directa", r);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    OlvidarEmisiones();
    RegistrarEmision(DocumentoEmision::NotaCredito, QStringLiteral("CFDI"), &EmitirEgresoCFDi);
    try {
        for (const int partidas : TamanosDeBench())
            medir(partidas);
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
