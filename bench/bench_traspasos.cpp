// The transfer saves and the stock documents' lists as the user waits for
// them, in companies of 10,000 and 1,000,000 movement lines: purchases of
// five lines, with as many transfer lines and adjustment lines copied from
// them (one transfer and one adjustment per purchase).
//
// Saves: the add save of a transfer of 200 lines from warehouse 1 to 2 (its
// folio under the series' lock, header, lines, totals, both stock columns
// in one statement, the source warehouse checked again inside the unit),
// then the edit save of the same transfer with other quantities and the
// source changed (the stored movement reversed first). The reference is the
// raw insert of the transfer's 201 rows as the save stored them, in one
// transaction through the driver's own calls; reference and save turns
// alternate. On the file kind the write-ahead log is copied back into the
// file (its checkpoint) after each timed step, off the clock, and timed
// apart: left to SQLite, the checkpoint falls in the commit that takes the
// log past 1,000 pages, which in this loop of edit, reference and add (about
// 380, 300 and 440 pages) was every turn the add, charged with the pages of
// all three. Each step's own checkpoint is printed beside it, and a second
// ratio adds it to both sides.
//
// Lists: "Traspasos" and "Ajustes de Inventario" built and shown until the
// grid painted its first screen, and F6 (the documents with a line of a
// code) from the answer to the first screen; against the first 100 rows of
// the statement the list ran read through the driver's own calls plus a
// bare QTableView painting them (MedidasLista).
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_traspasos
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h). VELTRANO_BENCH_TURNOS=1 prints
// every turn's times (wall, processor). VELTRANO_BENCH_PERFIL=1 adds one
// profiled add save per size on the file kind: every statement with its time.
#include "common/sesion/entorno.h"
#include "empresaencache.h"
#include "inventory/listas/frmlistainventario.h"
#include "inventory/traspasos/guardadotraspaso.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kTurnos = 11;
constexpr int kLineas = 200;
const QSize kTamano(1200, 800);

ParametrosGenerador parametros(int partidas)
{
    ParametrosGenerador p;
    p.facturas = 100;
    p.compras = partidas / 5;
    p.partidasPorCompra = 5;
    return p;
}

// One transfer and one adjustment per purchase, their lines the purchase's.
void copiarMovimientos(const BaseDatos &bd)
{
    if (bd.escalar(QStringLiteral("select count(*) from traspasos")).toInt() > 0)
        return;
    QElapsedTimer t;
    t.start();
    UnidadDeTrabajo u(bd);
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into traspasos (traspaso, serie, folio, referencia, obs, fecha, status, usuario, equipo, tienda, "
        "impuesto, de, a, periodo, importe, descuento, subtotal, iva, total, costo, comision, utilidad) "
        "select replace(compra, '-', '-T'), 'T', folio, '', 'TRASPASO', fecha, 'APLICADO', usuario, equipo, 1, 16, "
        "'ALMACEN1', "
        "'ALMACEN2', periodo, 0, 0, 0, 0, 0, 0, 0, 0 from compras")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [traspasos detalles] (traspaso, fecha, item, codigo, descripcion, unidad, cantidad, precio, "
        "dcto, impuesto, costo, com, obs, tienda, de, a, importe, descuento, subtotal, iva, total, costototal, "
        "comision, utilidad) select replace(compra, '-', '-T'), fecha, item, codigo, descripcion, unidad, cantidad, "
        "precio, 0, 16, 0, "
        "0, '', 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0 from [compras detalles]")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [ajustes de inventario] (ajuste, serie, folio, fecha, periodo, almacen, obs, status, total, "
        "usuario, equipo, tienda) select replace(compra, '-', '-J'), 'J', folio, fecha, periodo, 'ALMACEN1', 'AJUSTE', "
        "'ALTA', 0, "
        "usuario, equipo, 1 from compras")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [ajustes de inventario detalles] (ajuste, fecha, item, codigo, descripcion, unidad, "
        "existencias, entradas, salidas, real, costo, tienda, almacen) select replace(compra, '-', '-J'), fecha, item, "
        "codigo, "
        "descripcion, unidad, 0, cantidad, 0, cantidad, precio, 1, 1 from [compras detalles]")));
    u.confirmar();
    bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    std::printf("Traspasos y ajustes copiados en %.1f s\n", t.nsecsElapsed() / 1e9);
}

ContextoGuardadoTraspaso contexto(const EmpresaDeGuardado &e, const QString &clave = QString())
{
    ContextoGuardadoTraspaso ctx;
    ctx.bd = e.bd();
    ctx.sesion.Usuario = QStringLiteral("JUAN");
    ctx.sesion.Equipo = QStringLiteral("BODEGA1");
    ctx.sesion.Tienda = 1;
    ctx.clave = clave;
    return ctx;
}

DatosTraspaso nuevoTraspaso(const EmpresaDeGuardado &e, int turno)
{
    DatosTraspaso d;
    d.Serie = QStringLiteral("A");
    d.Obs = QStringLiteral("TRASPASO");
    d.Fecha = QDate(2024, 6, 1);
    d.Status = kAplicado.toString();
    d.De = QStringLiteral("ALMACEN1");
    d.A = QStringLiteral("ALMACEN2");
    d.Impuesto = 16;
    for (int i = 0; i < kLineas; ++i) {
        PartidaTraspaso p;
        p.Item = i + 1;
        p.Codigo = e.codigos.at((turno * 37 + i * 11) % e.codigos.size());
        p.Descripcion = QStringLiteral("PRODUCTO ") + p.Codigo;
        p.Unidad = QStringLiteral("PZA");
        p.Cantidad = 1 + i % 7;
        p.Precio = 10.25 + i % 13;
        p.Impuesto = 16;
        p.Costo = 5;
        d.Partidas << p;
    }
    return d;
}

ResultadoGuardadoTraspaso comprobado(const ResultadoGuardadoTraspaso &r)
{
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("El traspaso no se guardó: ")
                            + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r;
}

struct MedidaGuardado
{
    double alta = 0, cambio = 0, referencia = 0;
    // Processor time (see RelojProcesador).
    double cpuAlta = 0, cpuCambio = 0, cpuReferencia = 0;
    // Each step with the checkpoint of the pages it wrote (file kind).
    double altaConCopia = 0, referenciaConCopia = 0;
};

// The write-ahead log copied into the file, every page of it (nothing else
// reads the file meanwhile); its time in ms. Nothing on the server kind.
double copiarRegistro(const BaseDatos &bd)
{
    if (bd.esServidor())
        return 0;
    QElapsedTimer t;
    t.start();
    bd.escalar(QStringLiteral("pragma wal_checkpoint(passive)"));
    return t.nsecsElapsed() / 1e6;
}

MedidaGuardado medirGuardado(EmpresaDeGuardado &e)
{
    const QString modelo = comprobado(GuardarTraspaso(contexto(e), nuevoTraspaso(e, 0), true)).clave;
    InsercionDirecta ref(e.bd(), QStringLiteral("traspasos"), QStringLiteral("traspaso"), modelo);
    const RelojProcesador cpu(e.bd());
    const bool cadaTurno = qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS");
    std::vector<double> a, c, r, ca, cc, cr, ka, kc, kr;
    copiarRegistro(e.bd());
    for (int i = 1; i <= kTurnos; ++i) {
        // The same products as the model the reference inserts again: both
        // write the same rows (and the same pages of the code's index).
        DatosTraspaso d = nuevoTraspaso(e, 0);
        QElapsedTimer t;
        t.start();
        double p = cpu.ahora();
        ref.insertar(++e.siguienteReferencia);
        r.push_back(t.nsecsElapsed() / 1e6);
        cr.push_back(cpu.ahora() - p);
        kr.push_back(copiarRegistro(e.bd()));
        t.restart();
        p = cpu.ahora();
        const QString clave = comprobado(GuardarTraspaso(contexto(e), d, true)).clave;
        a.push_back(t.nsecsElapsed() / 1e6);
        ca.push_back(cpu.ahora() - p);
        ka.push_back(copiarRegistro(e.bd()));
        for (PartidaTraspaso &p : d.Partidas)
            p.Cantidad += 1;
        d.De = QStringLiteral("ALMACEN3");
        e.bd().ejecutar(QStringLiteral("update productos set almacen3 = 1000000 where almacen3 < 1000"));
        copiarRegistro(e.bd());
        t.restart();
        p = cpu.ahora();
        comprobado(GuardarTraspaso(contexto(e, clave), d, false));
        c.push_back(t.nsecsElapsed() / 1e6);
        cc.push_back(cpu.ahora() - p);
        kc.push_back(copiarRegistro(e.bd()));
        if (cadaTurno)
            std::printf("  turno %2d: directa %6.2f (%6.2f) + %5.2f ms, alta %6.2f (%6.2f) + %5.2f ms, "
                        "cambio %6.2f (%6.2f) + %5.2f ms\n",
                        i, r.back(), cr.back(), kr.back(), a.back(), ca.back(), ka.back(), c.back(), cc.back(),
                        kc.back());
    }
    std::vector<double> ak, rk;
    for (size_t i = 0; i < a.size(); ++i) {
        ak.push_back(a[i] + ka[i]);
        rk.push_back(r[i] + kr[i]);
    }
    MedidaGuardado m{Mediana(a), Mediana(c), Mediana(r), Mediana(ca), Mediana(cc), Mediana(cr)};
    m.altaConCopia = Mediana(ak);
    m.referenciaConCopia = Mediana(rk);
    return m;
}

// One add save with every statement's time (file kind): what the save
// spends its time on, by statement.
void perfilar(EmpresaDeGuardado &e)
{
    if (e.bd().esServidor())
        return;
    copiarRegistro(e.bd());
    const DatosTraspaso d = nuevoTraspaso(e, 99);
    double total = 0;
    const std::vector<TiempoSentencia> sentencias = PerfilarSentencias(
        e.bd(), [&] { comprobado(GuardarTraspaso(contexto(e), d, true)); }, total);
    std::printf("Perfil del alta: %.2f ms en total, %.2f ms en sentencias\n", total, SumaSentencias(sentencias));
    ImprimirSentencias(sentencias, 150);
}

// ---- the lists

bool esperarCuenta(QSignalSpy &cuenta)
{
    return !cuenta.isEmpty() || cuenta.wait(120000);
}

struct MedidaLista
{
    double programa = 0, referencia = 0;
};

MedidaLista medirPrimeraPantalla(const BaseDatos &bd, const DefinicionListaInventario &def)
{
    MedidasLista medidas;
    QString sentencia;
    for (int turno = 0; turno < kTurnos; ++turno)
        TurnoAlterno(
            turno,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                FrmListaInventario lista(def);
                lista.resize(kTamano);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                MostrarHastaPintar(lista, *lista.Fg1);
                medidas.programa.push_back(reloj.nsecsElapsed() / 1e9);
                if (!esperarCuenta(cuenta))
                    throw ErrorVeltrano(QStringLiteral("La lista no se contó"));
                sentencia = lista.Adodc1.RecordSource;
            },
            [&] {
                if (!sentencia.isEmpty())
                    medidas.referencia(bd, sentencia, {}, kTamano);
            });
    medidas.referencia(bd, sentencia, {}, kTamano);
    std::vector<double> sumas;
    for (size_t i = 0; i < medidas.lectura.size(); ++i)
        sumas.push_back(medidas.lectura[i] + medidas.pintado[i]);
    return {Mediana(medidas.programa) * 1e3, Mediana(sumas) * 1e3};
}

MedidaLista medirCodigo(const BaseDatos &bd, const DefinicionListaInventario &def, const QStringList &codigos,
                        InterfazGuion &guion)
{
    FrmListaInventario lista(def);
    lista.resize(kTamano);
    {
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        MostrarHastaPintar(lista, *lista.Fg1);
        if (!esperarCuenta(cuenta))
            throw ErrorVeltrano(QStringLiteral("La lista no se cargó"));
    }
    MedidasLista medidas;
    QString sentencia;
    QString respuesta;
    for (int turno = 0; turno < kTurnos; ++turno) {
        respuesta = codigos.at((turno * 131) % codigos.size());
        TurnoAlterno(
            turno,
            [&] {
                guion.escribir(respuesta);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                QElapsedTimer reloj;
                reloj.start();
                EsperarPintado(*lista.Fg1, [&] { lista.BuscarCodigo(); });
                medidas.programa.push_back(reloj.nsecsElapsed() / 1e9);
                esperarCuenta(cuenta);
                sentencia = lista.Adodc1.RecordSource;
                if (!sentencia.contains(QStringLiteral("codigo = ?")))
                    throw ErrorVeltrano(QStringLiteral("F6 no buscó: ") + sentencia);
            },
            [&] {
                if (!sentencia.isEmpty())
                    medidas.referencia(bd, sentencia, {respuesta}, kTamano);
            });
    }
    medidas.referencia(bd, sentencia, {respuesta}, kTamano);
    std::vector<double> sumas;
    for (size_t i = 0; i < medidas.lectura.size(); ++i)
        sumas.push_back(medidas.lectura[i] + medidas.pintado[i]);
    return {Mediana(medidas.programa) * 1e3, Mediana(sumas) * 1e3};
}

void informarLista(int partidas, const char *que, const MedidaLista &m)
{
    std::printf("%s %9d partidas: %s %8.2f ms, lectura y pintado directos %7.2f ms, razón %.2f\n",
                TipoDeBench().c_str(), partidas, que, m.programa, m.referencia,
                m.referencia > 0 ? m.programa / m.referencia : 0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InterfazGuion &guion = InterfazGuion::instalar();
    std::map<int, MedidaGuardado> medidas;
    try {
        for (const int partidas : TamanosDeBench()) {
            EmpresaDeGuardado e(QStringLiteral("compras"), partidas, parametros(partidas), "de compra", 1000000);
            copiarMovimientos(e.bd());
            const MedidaGuardado m = medirGuardado(e);
            medidas[partidas] = m;
            std::printf("%s %9d partidas: alta %8.2f ms, cambio %8.2f ms, inserción directa %7.2f ms, "
                        "razón alta %.2f, razón cambio %.2f\n",
                        TipoDeBench().c_str(), partidas, m.alta, m.cambio, m.referencia, m.alta / m.referencia,
                        m.cambio / m.referencia);
            std::printf("%s %9d partidas, tiempo de procesador: alta %8.2f ms, cambio %8.2f ms, inserción directa "
                        "%7.2f ms, razón alta %.2f, razón cambio %.2f\n",
                        TipoDeBench().c_str(), partidas, m.cpuAlta, m.cpuCambio, m.cpuReferencia,
                        m.cpuAlta / m.cpuReferencia, m.cpuCambio / m.cpuReferencia);
            if (!e.bd().esServidor())
                std::printf("%s %9d partidas, con la copia del registro de cada paso: alta %8.2f ms, inserción "
                            "directa %7.2f ms, razón alta %.2f\n",
                            TipoDeBench().c_str(), partidas, m.altaConCopia, m.referenciaConCopia,
                            m.altaConCopia / m.referenciaConCopia);
            std::fflush(stdout);
            if (qEnvironmentVariableIntValue("VELTRANO_BENCH_PERFIL"))
                perfilar(e);

            Entorno &en = entorno();
            en.base = e.bd();
            en.sesion.Usuario = QStringLiteral("JUAN");
            const QString anio = e.bd().escalar(QStringLiteral("select max(periodo) from traspasos")).toString();
            manejadores().textoPanel = [anio](int panel) { return panel == 5 ? anio : QString(); };
            QStringList codigos;
            for (int i = 0; i < 50; ++i)
                codigos << e.codigos.at((i * 97) % e.codigos.size());
            for (const DefinicionListaInventario *def : {&DefinicionTraspasos(), &DefinicionAjustes()}) {
                const QByteArray titulo = def->caption.toUtf8();
                informarLista(partidas, QByteArray(titulo + " primera pantalla").constData(),
                              medirPrimeraPantalla(e.bd(), *def));
                informarLista(partidas, QByteArray(titulo + " F6").constData(),
                              medirCodigo(e.bd(), *def, codigos, guion));
            }
            en.base = BaseDatos();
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
