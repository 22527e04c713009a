// The customer order list as the user waits for it, in companies of 10,000
// and 1,000,000 order lines (ten per order, one order per generated invoice,
// a third of them still to serve, a third partly served):
// - the list opened and shown until its grid has painted its first screen
//   with the orders still to serve coloured, against the first 100 rows of
//   the statement the list ran read through the driver's own calls plus a
//   bare QTableView painting them (goal: within 2x);
// - F6, the orders with a line of a product code (a different code each
//   turn), until the grid has painted them coloured, against the first 100
//   rows of the statement the search ran, the code bound, read and painted
//   the same way (goal: within 2x).
// Program and reference turns alternate. Each statement is learnt by one
// opening (one search) before the turns, so every turn has its reference.
// Within a turn the second to read a code finds its pages where the first
// left them: a search is compared with the reference of the same standing,
// the code's first read in its turn (a code not searched before, as the user
// meets it) and its second, each side first in half of the turns.
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_listacotizaciones
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h).
#include "common/sesion/entorno.h"
#include "empresaencache.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "referencias.h"
#include "sales/listacotizaciones/frmlistacotizaciones.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <cstdio>

namespace {

constexpr int kTurnos = 7;
// Even: each side reads its turn's code first in half of them.
constexpr int kTurnosBusqueda = 10;
const QSize kTamanoLista(1200, 800);

InterfazGuion *guion = nullptr;

EmpresaDeGuardado preparar(int partidas)
{
    ParametrosGenerador p;
    p.facturas = qMax(1, partidas / 10);
    p.partidasPorFactura = 10;
    EmpresaDeGuardado e(QStringLiteral("pedidos"), partidas, p, "de factura", 1000000);
    // One order for every invoice, with the invoice's lines.
    const BaseDatos &bd = e.bd();
    UnidadDeTrabajo t(bd);
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into pedidos (pedido, serie, folio, cliente, agente, plazo, referencia, obs, fecha, status, "
        "usuario, impuesto, tipo, tienda, equipo, periodo, importe, descuento, subtotal, iva, total, "
        "[motivo de baja]) select factura || '-P', 'P', folio, cliente, agente, 30, 'REF', 'PEDIDO', fecha, "
        "case folio % 3 when 0 then 'POR SURTIR' when 1 then 'BACKORDER' else 'SURTIDO' end, 'JUAN', 16, "
        "'NOTA', 1, 'CAJA1', periodo, total, 0, total, 0, total, '' from facturas")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [pedidos detalles] (pedido, cliente, fecha, item, codigo, descripcion, unidad, surtir, "
        "cantidad, precio, dcto, impuesto, costo, com, tienda, importe, descuento, subtotal, iva, total) "
        "select f.factura || '-P', f.cliente, d.fecha, d.item, d.codigo, d.descripcion, d.unidad, "
        "case f.folio % 3 when 2 then 0 else d.cantidad end, d.cantidad, d.precio, d.dcto, d.impuesto, d.costo, "
        "d.com, d.tienda, d.importe, d.descuento, d.subtotal, d.iva, d.total "
        "from [facturas detalles] d inner join facturas f on f.factura = d.factura")));
    t.confirmar();
    bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    return e;
}

struct Medida
{
    double lista = 0, lecturaLista = 0, pintadoLista = 0;
    // [0]: a code read for the first time in its turn; [1]: read again.
    double busqueda[2] = {}, lecturaBusqueda[2] = {}, pintadoBusqueda[2] = {};
    qint64 filas = 0, encontradas = 0;
};

bool esperarCuenta(QSignalSpy &cuenta)
{
    return !cuenta.isEmpty() || cuenta.wait(120000);
}

void prepararSesion(const BaseDatos &bd)
{
    entorno().base = bd;
    entorno().sesion.Usuario = QStringLiteral("JUAN");
    static QString anio;
    anio = bd.escalar(QStringLiteral("select max(periodo) from pedidos")).toString();
    manejadores().textoPanel = [](int panel) { return panel == 5 ? anio : QString(); };
}

// Shows an order list until its grid has painted its first screen, coloured,
// and waits for its row count; answers the seconds from `reloj`'s start to
// the paint (0 without one).
double mostrarLista(FrmPedidos &lista, const QElapsedTimer *reloj = nullptr)
{
    lista.resize(kTamanoLista);
    QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
    MostrarHastaPintar(lista, *lista.Fg1);
    const double segundos = reloj ? reloj->nsecsElapsed() / 1e9 : 0;
    if (!lista.marca()->activa())
        throw ErrorVeltrano(QStringLiteral("La lista no se coloreó"));
    if (!esperarCuenta(cuenta))
        throw ErrorVeltrano(QStringLiteral("La lista no se contó"));
    return segundos;
}

void medirLista(const BaseDatos &bd, Medida &m)
{
    MedidasLista medidas;
    QString sentencia;
    {
        FrmPedidos lista;
        mostrarLista(lista);
        sentencia = lista.Adodc1.RecordSource;
    }
    for (int turno = 0; turno < kTurnos; ++turno)
        TurnoAlterno(
            turno,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                FrmPedidos lista;
                medidas.programa.push_back(mostrarLista(lista, &reloj));
                m.filas = lista.Tag.toLongLong();
                if (lista.Adodc1.RecordSource != sentencia)
                    throw ErrorVeltrano(QStringLiteral("La lista abrió otra sentencia"));
            },
            [&] { medidas.referencia(bd, sentencia, {}, kTamanoLista); });
    m.lista = Mediana(medidas.programa) * 1e3;
    m.lecturaLista = Mediana(medidas.lectura) * 1e3;
    m.pintadoLista = Mediana(medidas.pintado) * 1e3;
}

void medirBusqueda(const EmpresaDeGuardado &e, Medida &m)
{
    const BaseDatos &bd = e.bd();
    FrmPedidos lista;
    mostrarLista(lista);
    const auto buscar = [&](const QString &codigo) {
        guion->escribir(codigo);
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        QElapsedTimer reloj;
        reloj.start();
        EsperarPintado(*lista.Fg1, [&] { lista.BuscarCodigo(); });
        const double segundos = reloj.nsecsElapsed() / 1e9;
        if (!lista.marca()->activa())
            throw ErrorVeltrano(QStringLiteral("La búsqueda no se coloreó"));
        esperarCuenta(cuenta);
        m.encontradas = lista.Tag.toLongLong();
        return segundos;
    };
    // The statement, from a search of a code no turn asks for.
    buscar(e.codigos.at(e.codigos.size() / 2 + 1));
    const QString sentencia = lista.Adodc1.RecordSource;
    // [0]: the code's first read in its turn; [1]: its second.
    MedidasLista medidas[2];
    for (int turno = 0; turno < kTurnosBusqueda; ++turno) {
        // A different code each turn: no turn reads what the last one cached.
        const QString codigo = e.codigos.at((turno * 7919) % e.codigos.size());
        // TurnoAlterno runs the reference first on even turns.
        const bool referenciaPrimero = turno % 2 == 0;
        TurnoAlterno(
            turno,
            [&] {
                medidas[referenciaPrimero ? 1 : 0].programa.push_back(buscar(codigo));
                if (lista.Adodc1.RecordSource != sentencia)
                    throw ErrorVeltrano(QStringLiteral("La búsqueda abrió otra sentencia"));
            },
            [&] { medidas[referenciaPrimero ? 0 : 1].referencia(bd, sentencia, {codigo}, kTamanoLista); });
    }
    for (int i = 0; i < 2; ++i) {
        m.busqueda[i] = Mediana(medidas[i].programa) * 1e3;
        m.lecturaBusqueda[i] = Mediana(medidas[i].lectura) * 1e3;
        m.pintadoBusqueda[i] = Mediana(medidas[i].pintado) * 1e3;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    guion = &InterfazGuion::instalar();
    try {
        for (const int partidas : TamanosDeBench()) {
            EmpresaDeGuardado e = preparar(partidas);
            prepararSesion(e.bd());
            Medida m;
            medirLista(e.bd(), m);
            std::printf("%s %9d partidas: lista de pedidos (%lld filas) %8.2f ms, lectura directa de 100 %7.2f ms "
                        "+ pintado %7.2f ms, razón %.2f\n",
                        TipoDeBench().c_str(), partidas, static_cast<long long>(m.filas), m.lista, m.lecturaLista,
                        m.pintadoLista, m.lista / (m.lecturaLista + m.pintadoLista));
            std::fflush(stdout);
            medirBusqueda(e, m);
            for (int i = 0; i < 2; ++i)
                std::printf("%s %9d partidas: F6 código %s (%lld filas) %8.2f ms, lectura directa de 100 %7.2f ms "
                            "+ pintado %7.2f ms, razón %.2f\n",
                            TipoDeBench().c_str(), partidas, i == 0 ? "nuevo" : "leído",
                            static_cast<long long>(m.encontradas), m.busqueda[i], m.lecturaBusqueda[i],
                            m.pintadoBusqueda[i], m.busqueda[i] / (m.lecturaBusqueda[i] + m.pintadoBusqueda[i]));
            std::fflush(stdout);
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
