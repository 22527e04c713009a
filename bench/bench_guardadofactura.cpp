// The invoice save at size: a generated company of 100,000 invoices of ten
// lines (1,000,000 `[facturas detalles]` rows) and 20,000 delivery notes. Each
// turn makes 40 pending notes of five lines (outside the timing) and saves one
// invoice of their 200 lines through the add window's save (next folio under
// the series lock, an issue routine that accepts at once, header, lines,
// totals, balances, marks, then the last-sale dates), against the raw insert
// of its 201 rows in one transaction. The database kind comes from
// VELTRANO_TIPO_PRUEBA, as in the tests.
#include "baseprueba.h"
#include "fiscal/emision/despachoemision.h"
#include "generador.h"
#include "sales/facturas/guardadofactura.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kNotasPorFactura = 40;
constexpr int kLineasPorNota = 5;
constexpr int kIteracionesGuardado = 10;

std::unique_ptr<BasePrueba> baseGuardado;
std::map<std::string, double> mediasGuardado;
int siguienteNota = 0;
QStringList codigosGuardado;

class SolicitudBench : public SolicitudFactura
{
public:
    DatosFactura d;
    DatosFactura datos() const override { return d; }
    ValoresSolicitud valores() const override
    {
        ValoresSolicitud v;
        v.serie = d.Serie;
        v.folio = QString::number(d.Folio);
        v.cliente = QString::number(d.Cliente);
        return v;
    }
    void escribirFolio(const QString &folio) override { d.Folio = folio.toInt(); }
    void escribirTipoCambio(const QString &) override {}
    void escribirCliente(const QString &, const QString &) override {}
};

ResultadoEmision aceptarEmision(const ContextoEmision &ctx, SolicitudEmision &, const QString &)
{
    ResultadoEmision r;
    r.aceptado = true;
    r.comprobante = ctx.comprobante;
    r.comprobante.TipoDeComprobante = QStringLiteral("ingreso");
    return r;
}

const BaseDatos &bdGuardado()
{
    if (!baseGuardado) {
        baseGuardado = std::make_unique<BasePrueba>();
        ParametrosGenerador p;
        p.facturas = 100000;
        p.partidasPorFactura = 10;
        p.remisiones = 20000;
        GenerarEmpresa(baseGuardado->bd(), p);
        const BaseDatos &b = baseGuardado->bd();
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
        RegistrarEmision(DocumentoEmision::Factura, QStringLiteral("CFDI"), &aceptarEmision);
        Consulta c(b, QStringLiteral("select codigo from productos order by codigo"));
        c.ejecutar();
        while (c.siguiente())
            codigosGuardado << c.valor(0).toString();
    }
    return baseGuardado->bd();
}

// Forty pending notes of customer 1 with five lines each; the invoice that
// takes them.
DatosFactura nuevasNotas(const BaseDatos &bd)
{
    DatosFactura d;
    d.Ingreso = 1;
    d.Serie = QStringLiteral("A");
    d.Esquema = QStringLiteral("CFDI");
    d.Cliente = 1;
    d.Plazo = 30;
    d.Metodo = 1;
    d.Fecha = QDateTime::currentDateTime();
    d.Moneda = QStringLiteral("MXN");
    d.Status = QStringLiteral("POR COBRAR");
    d.Depto = QStringLiteral("PRODUCTOS");
    d.ImpuestoFactura = 16;
    UnidadDeTrabajo t(bd);
    int item = 0;
    for (int n = 0; n < kNotasPorFactura; ++n) {
        const QString remision = QStringLiteral("%1-BENCH").arg(++siguienteNota);
        Registro nota(bd, QStringLiteral("remisiones"));
        InicializarRegistro(nota);
        const QList<std::pair<const char *, QVariant>> campos{{"remision", remision},
                                                              {"serie", QStringLiteral("BENCH")},
                                                              {"folio", siguienteNota},
                                                              {"cliente", 1},
                                                              {"status", QStringLiteral("POR FACTURAR")},
                                                              {"tipo", QStringLiteral("DIRECTA")},
                                                              {"tienda", 1},
                                                              {"fecha", d.Fecha.date()},
                                                              {"hora", d.Fecha},
                                                              {"usuario", QStringLiteral("JUAN")},
                                                              {"metodo", 1},
                                                              {"agente", 1},
                                                              {"equipo", QStringLiteral("CAJA1")},
                                                              {"periodo", d.Fecha.date().year()}};
        for (const auto &[campo, valor] : campos)
            nota.fijar(QString::fromLatin1(campo), valor);
        nota.insertar();
        for (int l = 1; l <= kLineasPorNota; ++l) {
            PartidaFactura p;
            p.Item = ++item;
            p.Codigo = codigosGuardado.at((siguienteNota * 7 + l) % codigosGuardado.size());
            p.Descripcion = QStringLiteral("PRODUCTO ") + p.Codigo;
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = l;
            p.Precio = 10.5 * l;
            p.Impuesto = 16;
            p.Costo = 5;
            p.Remision = remision;
            d.Partidas << p;
        }
    }
    t.confirmar();
    return d;
}

void BM_GuardarFactura(benchmark::State &state)
{
    const BaseDatos &bd = bdGuardado();
    ContextoGuardadoFactura ctx;
    ctx.bd = bd;
    ctx.sesion.Usuario = QStringLiteral("JUAN");
    ctx.sesion.Equipo = QStringLiteral("CAJA1");
    ctx.empresa.Impuesto = 16;
    double total = 0;
    for (auto _ : state) {
        SolicitudBench s;
        s.d = nuevasNotas(bd);
        QElapsedTimer reloj;
        reloj.start();
        const ResultadoGuardadoFactura r = GuardarFactura(ctx, s, true);
        ActualizarFechaUltimaVenta(bd, r.codigos, s.d.Fecha.date());
        const double segundos = reloj.nsecsElapsed() / 1e9;
        state.SetIterationTime(segundos);
        total += segundos;
        if (!r.guardado) {
            state.SkipWithError("la factura no se guardó");
            return;
        }
    }
    mediasGuardado["guardado"] = total / double(state.iterations());
}

// The floor: the invoice's header and its 200 lines inserted as they are,
// in one transaction.
void BM_InsercionDirecta(benchmark::State &state)
{
    const BaseDatos &bd = bdGuardado();
    double total = 0;
    int folio = 900000;
    for (auto _ : state) {
        const DatosFactura d = nuevasNotas(bd);
        const QString clave = QStringLiteral("%1-Z").arg(++folio);
        QElapsedTimer reloj;
        reloj.start();
        {
            UnidadDeTrabajo t(bd);
            bd.ejecutar(
                QStringLiteral("insert into facturas (factura, serie, folio, cliente, hora, fecha, status, "
                               "depto, tienda, esquema, ingreso, metodo, usuario, equipo) values (?, 'Z', ?, 1, ?, "
                               "?, 'POR COBRAR', 'PRODUCTOS', 1, 'CFDI', 1, 1, 'JUAN', 'CAJA1')"),
                {clave, folio, d.Fecha, d.Fecha.date()});
            for (const PartidaFactura &p : d.Partidas)
                bd.ejecutar(
                    QStringLiteral("insert into [facturas detalles] (factura, fecha, item, codigo, "
                                   "descripcion, unidad, cantidad, precio, impuesto, costo, remision, "
                                   "facturar, tienda) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'PRODUCTOS', 1)"),
                    {clave, d.Fecha.date(), p.Item, p.Codigo, p.Descripcion, p.Unidad, p.Cantidad, p.Precio, p.Impuesto,
                     p.Costo, p.Remision});
            t.confirmar();
        }
        const double segundos = reloj.nsecsElapsed() / 1e9;
        state.SetIterationTime(segundos);
        total += segundos;
    }
    mediasGuardado["directa"] = total / double(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_InsercionDirecta/", BM_InsercionDirecta}, {"BM_GuardarFactura/", BM_GuardarFactura}},
                        kIteracionesGuardado);
    const int rc = CorrerBenchmarks([] {
        ImprimirRazon(mediasGuardado, "guardado", "directa", "guardado de factura de remisiones / inserción directa");
    });
    baseGuardado.reset();
    return rc;
}
