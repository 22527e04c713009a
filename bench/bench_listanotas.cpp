// The credit-note list at size: a generated company whose invoices of ten
// lines each are credited whole, one CFDI note per invoice with ten lines
// (VELTRANO_BENCH_TAMANOS counts the notes' lines: "10000,1000000"), a tenth
// of them not stamped. The database kind comes from VELTRANO_TIPO_PRUEBA, as
// in the tests.
//
// - opening: the list built and shown until its grid has painted its first
//   screen with the unstamped notes coloured (the rows are counted apart);
// - F6: the notes with a line of an invoice whose key holds the text typed,
//   from the answer to the first screen painted;
// - F7: the notes with a line of the code typed, the same.
//
// Each turn, alternating with the list, times its floor: the first 100 rows
// of the statement the list ran read through the driver's own calls on the
// same connection (LecturaDirecta, "limit 100" on the server), plus a bare
// QTableView of the list's size painting them. Printed: the medians and their
// ratio (goal: within 2), and the plan of the list's read.
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_listanotas
#include "empresaencache.h"
#include "referencias.h"
#include "soporte.h"

#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "sales/listanotas/frmnotascliente.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kTurnos = 11;
const QSize kTamano(1200, 800);
InterfazGuion *guion = nullptr;

// One note per invoice ("<folio>-NC"), crediting each of its lines; every
// tenth one not stamped yet.
void acreditarFacturas(const BaseDatos &bd)
{
    UnidadDeTrabajo t(bd);
    bd.ejecutar(QStringLiteral("delete from [notas cliente detalles]"));
    bd.ejecutar(QStringLiteral("delete from [notas cliente]"));
    bd.ejecutar(QStringLiteral(
        "insert into [notas cliente] (nota, serie, folio, esquema, egreso, cliente, metodo, fecha, hora, status, "
        "periodo, tienda, usuario, equipo, uuid, total) select cast(folio as varchar(20)) || '-NC', 'NC', folio, "
        "'CFDI', 1, cliente, metodo, fecha, hora, 'ALTA', periodo, tienda, usuario, equipo, "
        "case when folio % 10 = 0 then '' else 'UUID' end, total from facturas"));
    bd.ejecutar(QStringLiteral(
        "insert into [notas cliente detalles] (nota, cliente, fecha, item, factura, codigo, descripcion, unidad, "
        "cantidad, precio, tienda, total) select cast(f.folio as varchar(20)) || '-NC', f.cliente, f.fecha, d.item, "
        "d.factura, d.codigo, d.descripcion, d.unidad, d.cantidad, d.precio, f.tienda, d.total "
        "from [facturas detalles] d "
        "inner join facturas f on f.factura = d.factura"));
    t.confirmar();
    bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
}

bool esperarCuenta(QSignalSpy &cuenta)
{
    return !cuenta.isEmpty() || cuenta.wait(120000);
}

struct Medidas
{
    std::vector<double> programa, referencia;
    QString sentencia;
    QVariantList valores;

    void piso(const BaseDatos &bd)
    {
        if (sentencia.isEmpty())
            return;
        FilasLeidas leidas;
        const double lectura = LecturaDirecta(bd, sentencia, 100, valores, &leidas);
        referencia.push_back(lectura + PintarTablaDesnuda(leidas, kTamano));
    }

    void informar(const BaseDatos &bd, const char *que, int partidas, qint64 filas) const
    {
        const double p = Mediana(programa) * 1e3, r = Mediana(referencia) * 1e3;
        std::printf("%s %9d partidas, %s: lista %8.2f ms, lectura de 100 filas y pintado %8.2f ms, razón %.2f "
                    "(%lld filas)\n",
                    TipoDeBench().c_str(), partidas, que, p, r, r > 0 ? p / r : 0.0, static_cast<long long>(filas));
        std::printf(
            "  plan: %s\n",
            qPrintable(
                PlanDe(bd, QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit 100"), valores)
                    .replace(QLatin1Char('\n'), QStringLiteral("\n        "))));
        std::fflush(stdout);
    }
};

void abrir(const BaseDatos &bd, int partidas)
{
    Medidas m;
    qint64 filas = 0;
    for (int turno = 0; turno < kTurnos; ++turno)
        TurnoAlterno(
            turno,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                FrmNotasCliente lista;
                lista.resize(kTamano);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                MostrarHastaPintar(lista, *lista.Fg1);
                m.programa.push_back(reloj.nsecsElapsed() / 1e9);
                if (!esperarCuenta(cuenta))
                    throw ErrorVeltrano(QStringLiteral("La lista no se contó"));
                filas = lista.Tag.toLongLong();
                m.sentencia = lista.Adodc1.RecordSource;
            },
            [&] { m.piso(bd); });
    m.piso(bd);
    m.informar(bd, "abrir la lista", partidas, filas);
}

// F6 or F7 answered with `respuesta(turno)`, the list's read binding `valor`.
void buscar(const BaseDatos &bd, int partidas, const char *que, void (FrmNotasCliente::*accion)(),
            const std::function<QString(int)> &respuesta, const std::function<QVariant(const QString &)> &valor)
{
    FrmNotasCliente lista;
    lista.resize(kTamano);
    {
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        MostrarHastaPintar(lista, *lista.Fg1);
        if (!esperarCuenta(cuenta))
            throw ErrorVeltrano(QStringLiteral("La lista no se cargó"));
    }
    Medidas m;
    qint64 filas = 0;
    for (int turno = 0; turno < kTurnos; ++turno) {
        // A different answer each turn: no turn reads what the last one cached.
        const QString texto = respuesta(turno);
        TurnoAlterno(
            turno,
            [&] {
                guion->escribir(texto);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                QElapsedTimer reloj;
                reloj.start();
                EsperarPintado(*lista.Fg1, [&] { (lista.*accion)(); });
                m.programa.push_back(reloj.nsecsElapsed() / 1e9);
                esperarCuenta(cuenta);
                filas = lista.Tag.toLongLong();
                m.sentencia = lista.Adodc1.RecordSource;
                m.valores = {valor(texto)};
            },
            [&] {
                m.valores = {valor(texto)};
                m.piso(bd);
            });
    }
    m.informar(bd, que, partidas, filas);
}

void medir(int partidas)
{
    ParametrosGenerador p;
    p.partidasPorFactura = 10;
    p.facturas = qMax(1, partidas / 10);
    QElapsedTimer t;
    t.start();
    EmpresaEnCache cache(QStringLiteral("listanotas-%1").arg(partidas), p);
    const BaseDatos &bd = cache.bd();
    acreditarFacturas(bd);
    std::printf("Empresa de %d partidas de notas %s en %.1f s\n", partidas, cache.generada() ? "generada" : "copiada",
                t.nsecsElapsed() / 1e9);
    Entorno &e = entorno();
    e.base = bd;
    e.sesion.Usuario = QStringLiteral("JUAN");
    const QString anio = bd.escalar(QStringLiteral("select max(periodo) from [notas cliente]")).toString();
    manejadores().textoPanel = [anio](int panel) { return panel == 5 ? anio : QString(); };
    QStringList facturas, codigos;
    Consulta c(bd, QStringLiteral("select factura, codigo from [notas cliente detalles] where item = 3 "
                                  "and nota in (select nota from [notas cliente] where folio % 997 = 0)"));
    c.ejecutar();
    while (c.siguiente()) {
        facturas << c.valor(0).toString();
        codigos << c.valor(1).toString();
    }
    if (facturas.isEmpty())
        throw ErrorVeltrano(QStringLiteral("No hay notas que buscar"));

    abrir(bd, partidas);
    buscar(
        bd, partidas, "F6 factura", &FrmNotasCliente::BuscarFactura,
        [&](int i) { return facturas.at(i % facturas.size()); },
        [](const QString &r) { return QVariant(PatronContiene(r)); });
    buscar(
        bd, partidas, "F7 código", &FrmNotasCliente::BuscarCodigo,
        [&](int i) { return codigos.at(i % codigos.size()); }, [](const QString &r) { return QVariant(r); });
    e.base = BaseDatos();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    guion = &InterfazGuion::instalar();
    try {
        for (const int partidas : TamanosDeBench())
            medir(partidas);
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
