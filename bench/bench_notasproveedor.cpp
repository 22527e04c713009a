// The supplier credit note's save as the user waits for it, in companies of
// 10,000 and 1,000,000 purchase lines (five per purchase): the add save of a
// note of 200 lines over 20 unpaid purchases of one supplier (its folio under
// the series' lock, the purchases locked, header, lines, totals, the
// purchases' and the supplier's balances, the over-credit check and the
// stock by each purchase's warehouse). The reference is the raw insert of the
// note's 201 rows as the save stored them, in one transaction on the same
// connection through the driver's own calls, each statement prepared once;
// reference and save turns alternate.
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_notasproveedor
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h).
#include "empresaencache.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/notasproveedor/guardadonotaproveedor.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kTurnos = 11;
constexpr int kCompras = 20;
constexpr int kLineasPorCompra = 10;

EmpresaDeGuardado preparar(int partidas)
{
    ParametrosGenerador p;
    p.facturas = 100;
    p.compras = partidas / 5;
    p.partidasPorCompra = 5;
    EmpresaDeGuardado e(QStringLiteral("compras"), partidas, p, "de compra", 1000000);
    e.bd().ejecutar(e.bd().esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    return e;
}

Sesion sesion()
{
    Sesion s;
    s.Usuario = QStringLiteral("JUAN");
    s.Equipo = QStringLiteral("CAJA1");
    s.Tienda = 1;
    return s;
}

// Returned goods: ten lines on each of twenty unpaid purchases of one
// supplier, each a hundredth of a unit of one of the purchase's codes at one
// cent, so that no turn leaves a purchase below zero.
DatosNotaProveedor nuevaNota(const BaseDatos &bd)
{
    DatosNotaProveedor d;
    d.Serie = QStringLiteral("A");
    d.NotaProveedor = QStringLiteral("NC-BENCH");
    d.Obs = QStringLiteral("DEVOLUCION");
    d.Fecha = QDate(2024, 6, 1);
    d.Status = QStringLiteral("ALTA");
    d.Impuesto = 16;
    d.Proveedor = bd.escalar(QStringLiteral("select min(proveedor) from compras where status = 'POR PAGAR'")).toInt();
    Consulta c(bd, bd.traducir(QStringLiteral("select compra from compras where proveedor = ? and status = "
                                              "'POR PAGAR' and saldo > 100 order by compra")));
    c << d.Proveedor;
    c.ejecutar();
    QStringList compras;
    while (c.siguiente() && compras.size() < kCompras)
        compras << c.valor(0).toString();
    if (compras.size() < kCompras)
        throw ErrorVeltrano(QStringLiteral("Faltan compras por pagar del proveedor"));
    int item = 0;
    for (const QString &compra : std::as_const(compras)) {
        Consulta l(bd, bd.traducir(QStringLiteral("select codigo from [compras detalles] where compra = ? "
                                                  "order by item")));
        l << compra;
        l.ejecutar();
        QStringList codigos;
        while (l.siguiente())
            codigos << l.valor(0).toString();
        for (int i = 0; i < kLineasPorCompra; ++i) {
            PartidaNotaProveedor p;
            p.Item = ++item;
            p.Compra = compra;
            p.Factura = QStringLiteral("/R");
            p.Codigo = codigos.at(i % codigos.size());
            p.Descripcion = QStringLiteral("DEVOLUCION");
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = 0.01;
            p.Precio = 0.01;
            p.Impuesto = 16;
            d.Partidas << p;
        }
    }
    return d;
}

ResultadoGuardadoNotaProveedor comprobado(const ResultadoGuardadoNotaProveedor &r)
{
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("La nota no se guardó: ") + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r;
}

struct Medida
{
    double alta = 0, referencia = 0;
};

Medida medir(EmpresaDeGuardado &e)
{
    const BaseDatos &bd = e.bd();
    const DatosNotaProveedor d = nuevaNota(bd);
    InsercionDirecta ref(bd, QStringLiteral("notas proveedor"), QStringLiteral("nota"),
                         comprobado(GuardarNotaProveedor(bd, sesion(), d)).clave);
    std::vector<double> a, r;
    for (int turno = 0; turno < kTurnos; ++turno)
        TurnoAlterno(
            turno,
            [&] {
                QElapsedTimer t;
                t.start();
                comprobado(GuardarNotaProveedor(bd, sesion(), d));
                a.push_back(t.nsecsElapsed() / 1e6);
            },
            [&] {
                QElapsedTimer t;
                t.start();
                ref.insertar(++e.siguienteReferencia);
                r.push_back(t.nsecsElapsed() / 1e6);
            });
    return Medida{Mediana(a), Mediana(r)};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InterfazGuion::instalar();
    std::map<int, Medida> medidas;
    try {
        for (const int partidas : TamanosDeBench()) {
            EmpresaDeGuardado e = preparar(partidas);
            const Medida m = medir(e);
            std::printf("%s %9d partidas: nota de 200 líneas sobre 20 compras %8.2f ms, inserción directa de sus "
                        "201 filas %7.2f ms, razón %.2f\n",
                        TipoDeBench().c_str(), partidas, m.alta, m.referencia, m.alta / m.referencia);
            std::fflush(stdout);
            medidas[partidas] = m;
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const auto a = medidas.find(10000);
    const auto b = medidas.find(1000000);
    if (a != medidas.end() && b != medidas.end())
        std::printf("%s nota a 1,000,000 / a 10,000 partidas = %.2f\n", TipoDeBench().c_str(),
                    b->second.alta / a->second.alta);
    return 0;
}
