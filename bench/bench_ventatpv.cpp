// The point of sale's saves as the cashier waits for them, in companies of
// 10,000 and 1,000,000 delivery-note lines: a new sale of 50 lines whose
// prices all differ from the products' (folio, header, lines, price
// write-back, totals, stock out of the store and its check), and the re-save
// of a sale of 50 lines (the stored row locked and re-read, the old lines'
// stock given back, the header rewritten, the lines replaced, totals, stock
// and its check, the orders). The reference is the raw insert of the same
// sale's 51 rows as the save stored them, in one transaction on the same
// connection through the driver's own calls (InsercionDirecta), each statement
// prepared once, the lines in the statements the save sends; reference and
// save turns alternate, so both share the machine's load of the moment, and
// the file kind's log is copied back into the file before and after each timed
// step, off the clock (PasosGuardado). Wall and processor times are
// reported.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_ventatpv
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// the delivery-note benchmark's, made once and kept (see empresaencache.h).
#include "empresaencache.h"
#include "pasosguardado.h"
#include "platform/error.h"
#include "pos/guardadoventa/guardadoventa.h"
#include "referencias.h"
#include "soporte.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 15;
constexpr int kLineas = 50;
const QDateTime kHora(QDate(2024, 6, 1), QTime(12, 0, 0));

struct EmpresaBench : EmpresaDeGuardado
{
    using EmpresaDeGuardado::EmpresaDeGuardado;
    int turno = 0;
};

EmpresaBench preparar(int partidas)
{
    return EmpresaBench(QStringLiteral("remisiones"), partidas, ParametrosDeRemisiones(partidas), "de remisión",
                        1000000000);
}

// 50 lines whose prices differ from the products' at every turn, so that
// every line writes its price back.
QList<LineaVentaTpv> lineas(EmpresaBench &e)
{
    ++e.turno;
    QList<LineaVentaTpv> r;
    for (int l = 1; l <= kLineas; ++l) {
        LineaVentaTpv x;
        x.Item = l;
        x.Codigo = e.codigos.at((e.turno * 37 + l) % e.codigos.size());
        x.Descripcion = QStringLiteral("PRODUCTO ") + x.Codigo;
        x.Unidad = QStringLiteral("PZA");
        x.Cantidad = l % 5 + 1;
        x.Precio = 11.6 * (l % 9 + 1) + e.turno * 0.01;
        x.Impuesto = 16;
        x.Costo = 5;
        r << x;
    }
    return r;
}

QString guardar(EmpresaBench &e)
{
    VentaTpvAGuardar v;
    v.pantalla = 2;
    v.serie = QStringLiteral("TPV");
    v.cobro.tipo = QStringLiteral("TICKET");
    v.cobro.cliente = 1;
    v.agente = 1;
    v.impuesto = 16;
    v.lineas = lineas(e);
    v.guardarPrecios = true;
    v.guardarSinExistencias = false;
    v.usuario = QStringLiteral("CAJERO");
    v.equipo = QStringLiteral("CAJA1");
    v.tienda = 1;
    v.hora = kHora;
    const ResultadoVentaTpv r = GuardarVentaTpv(e.bd(), v);
    if (!r.guardada)
        throw ErrorVeltrano(QStringLiteral("La venta no se guardó: ") + r.rechazo);
    return r.clave;
}

void reguardar(EmpresaBench &e, const QString &clave)
{
    CambiosVentaTpv c;
    c.clave = clave;
    c.referencia = QStringLiteral("MESA 1");
    c.impuesto = 16;
    c.lineas = lineas(e);
    c.guardarSinExistencias = false;
    c.usuario = QStringLiteral("CAJERO");
    c.equipo = QStringLiteral("CAJA1");
    c.tienda = 1;
    c.hora = kHora;
    const ResultadoVentaTpv r = GuardarCambiosVentaTpv(e.bd(), c);
    if (!r.guardada)
        throw ErrorVeltrano(QStringLiteral("La venta no se guardó de nuevo: ") + r.rechazo);
}

struct Medida
{
    RazonGuardado guardado, reguardado;
};

// Turns of reference, save and re-save, the reference's place alternated;
// medians in milliseconds.
Medida medir(EmpresaBench &e)
{
    InsercionDirecta ref(e.bd(), QStringLiteral("remisiones"), QStringLiteral("remision"), guardar(e));
    const PasosGuardado reloj(e.bd());
    SerieGuardado g, c, r;
    for (int i = 0; i < kTurnos; ++i) {
        TurnoAlterno(
            i,
            [&] {
                QString clave;
                reloj.medir([&] { clave = guardar(e); }, g);
                reloj.medir([&] { reguardar(e, clave); }, c);
            },
            [&] { reloj.medir([&] { ref.insertar(++e.siguienteReferencia); }, r); });
    }
    return {InformarPaso(e.bd(), e.partidas, "venta de 50 líneas", g, "inserción directa", r),
            InformarPaso(e.bd(), e.partidas, "venta de 50 líneas guardada de nuevo", c, "inserción directa", r)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::map<int, Medida> medidas;
    try {
        for (const int partidas : TamanosDeBench()) {
            EmpresaBench e = preparar(partidas);
            medidas[partidas] = medir(e);
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const auto a = medidas.find(10000);
    const auto b = medidas.find(1000000);
    if (a != medidas.end() && b != medidas.end())
        std::printf("%s a 1,000,000 / a 10,000 partidas: guardado %.2f, guardado de cambios %.2f\n",
                    TipoDeBench().c_str(), b->second.guardado.reloj / a->second.guardado.reloj,
                    b->second.reguardado.reloj / a->second.reguardado.reloj);
    return 0;
}
