// The customer payments at size, in generated companies of 10,000 and
// 1,000,000 invoice lines (invoices of ten lines, 1,000 customers, their
// payments):
//
// - a payment over 200 open invoices of one customer, each paid in full, by
//   the real save (folio under the series' lock, each invoice locked and
//   re-read, header, lines, the invoices' and the customer's balances),
//   against the raw insert of its 201 rows (header and lines as the save
//   stored them) in one transaction through the driver's own calls (sqlite3,
//   libpq), each statement prepared once. The invoices a turn pays are made
//   before it, outside the time; the lines go in the statements the save
//   sends, and the file kind's log is copied back into the file before and
//   after each timed step, off the clock (PasosGuardado, which counts
//   the processor time of the connection's own server process);
// - a supplier payment over 200 open purchases of supplier 1, each paid in
//   full (its bank numbers too), against the raw insert of its 201 rows, the
//   same way;
// - a settle run over 10,000 small balances of 1,000 customers (1,000
//   payments, each its own unit of work), against a hand-written set-based
//   insert of the same rows (the 1,000 headers and the 10,000 lines in two
//   statements, one transaction);
// - the CxC list shown until its grid has painted its first screen, and its
//   F6 search (the payments of an invoice) until painted again, against the
//   first 100 rows of the statement the list ran read through the driver's
//   own calls plus a bare QTableView painting them; the plan of that read is
//   printed.
//
// Turns of the program and of its reference alternate, so that both share the
// machine's load of the moment. Each reports the medians of the wall time and
// of the processor time (this process's, plus on the server kind every server
// process's, read from /proc), and both ratios.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_pagos
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are made
// once and kept (see empresaencache.h).
// VELTRANO_BENCH_PARTES=pago,proveedor,saldar,listas chooses the measures (all
// unless set).
#include "accounts/pagos/guardadopago.h"
#include "accounts/ventanas/frmpagos.h"
#include "common/sesion/entorno.h"
#include "empresaencache.h"
#include "lists/ayudas/ayuda.h"
#include "pasosguardado.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDriver>

#include <libpq-fe.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnosPago = 21;
constexpr int kTurnosLista = 11;
constexpr int kDocumentosPago = 200;
constexpr int kPorCliente = 10; // small balances per customer in the settle run
const QSize kTamanoLista(1200, 800);
const QDate kFechaPago(2030, 1, 10);

PGconn *pg(const BaseDatos &bd)
{
    return *static_cast<PGconn *const *>(bd.qt().driver()->handle().constData());
}

// ---- processor time

qint64 cpuProceso()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The processes of the test server (its postmaster and every child), found
// through the connection's own server process.
class ProcesosServidor
{
public:
    explicit ProcesosServidor(const BaseDatos &bd)
    {
        if (!bd.esServidor())
            return;
        QFile f(QStringLiteral("/proc/%1/stat").arg(PQbackendPID(pg(bd))));
        if (f.open(QIODevice::ReadOnly))
            m_padre = padreDe(QString::fromLatin1(f.readAll()));
    }

    // Nanoseconds spent on a processor by the server's processes (0 on the
    // file kind, or where /proc does not tell).
    qint64 cpu() const
    {
        if (m_padre <= 0)
            return 0;
        qint64 suma = leerCpu(m_padre);
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &p : pids) {
            bool numero = false;
            const int pid = p.toInt(&numero);
            if (!numero)
                continue;
            QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
            if (f.open(QIODevice::ReadOnly) && padreDe(QString::fromLatin1(f.readAll())) == m_padre)
                suma += leerCpu(pid);
        }
        return suma;
    }

private:
    static int padreDe(const QString &stat)
    {
        // "pid (name) state ppid ...": the name may hold spaces.
        const QStringList campos = stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        return campos.value(1).toInt();
    }
    static qint64 leerCpu(int pid)
    {
        QFile f(QStringLiteral("/proc/%1/schedstat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0).toLongLong();
    }
    int m_padre = 0;
};

// Wall and processor time of one run of `trabajo`, in milliseconds.
struct Tiempo
{
    double pared = 0;
    double cpu = 0;
};

Tiempo medir(const ProcesosServidor &servidor, const std::function<void()> &trabajo)
{
    const qint64 s0 = servidor.cpu();
    const qint64 p0 = cpuProceso();
    QElapsedTimer reloj;
    reloj.start();
    trabajo();
    const qint64 pared = reloj.nsecsElapsed();
    const qint64 p1 = cpuProceso();
    const qint64 s1 = servidor.cpu();
    return {pared / 1e6, (p1 - p0 + s1 - s0) / 1e6};
}

struct Serie
{
    std::vector<double> pared, cpu;
    void agregar(const Tiempo &t)
    {
        pared.push_back(t.pared);
        cpu.push_back(t.cpu);
    }
};

void informar(const char *titulo, int partidas, const Serie &programa, const Serie &referencia)
{
    const double pp = Mediana(programa.pared), pr = Mediana(referencia.pared);
    const double cp = Mediana(programa.cpu), cr = Mediana(referencia.cpu);
    std::printf("%s %8d partidas, %s: programa %9.2f ms (cpu %9.2f), referencia %9.2f ms (cpu %9.2f); "
                "razón %.2f, razón cpu %.2f\n",
                TipoDeBench().c_str(), partidas, titulo, pp, cp, pr, cr, pr > 0 ? pp / pr : 0, cr > 0 ? cp / cr : 0);
    std::fflush(stdout);
}

// ---- the company

struct EmpresaPagos
{
    int partidas = 0;
    std::unique_ptr<EmpresaEnCache> cache;
    std::unique_ptr<ProcesosServidor> servidor;
    int lote = 0; // tells each turn's seeded invoices apart
    const BaseDatos &bd() const { return cache->bd(); }
};

ContextoPago contexto(const EmpresaPagos &e)
{
    ContextoPago c;
    c.bd = e.bd();
    c.sesion.Usuario = QStringLiteral("CAJERO");
    c.sesion.Equipo = QStringLiteral("CAJA1");
    return c;
}

// Open invoices of series "B<lote>", made set-based: `porCliente` for each of
// the customers `desde` to `hasta`, dated in `mes` of 2030, of small balances.
void sembrarFacturas(const EmpresaPagos &e, int lote, int desde, int hasta, int porCliente, int mes)
{
    const BaseDatos &bd = e.bd();
    const QString serie = QStringLiteral("B%1").arg(lote);
    UnidadDeTrabajo t(bd);
    bd.ejecutar(QStringLiteral("with recursive k(n) as (select 1 union all select n + 1 from k where n < ?) "
                               "insert into facturas (factura, serie, folio, cliente, fecha, plazo, total, abonos, "
                               "descuentos, saldo, status, periodo, depto, tipo, ingreso, esquema, usuario, equipo, "
                               "metodo, tienda) "
                               "select (c.numero * 1000 + k.n) || '-' || ?, ?, c.numero * 1000 + k.n, c.numero, ?, "
                               "15, 0.25 + k.n, 0, 0, 0.25 + k.n, 'POR COBRAR', 2030, 'SALDAR', 'DIRECTA', 1, "
                               "'CFD', 'CAJERO', 'CAJA1', 1, 1 "
                               "from clientes c cross join k where c.numero between ? and ?"),
                {porCliente, serie, serie, QDate(2030, mes, 5), desde, hasta});
    t.confirmar();
}

EmpresaPagos preparar(int partidas)
{
    EmpresaPagos e;
    e.partidas = partidas;
    ParametrosGenerador p;
    p.partidasPorFactura = 10;
    p.facturas = partidas / 10;
    QElapsedTimer t;
    t.start();
    e.cache = std::make_unique<EmpresaEnCache>(QStringLiteral("pagos-%1").arg(partidas), p);
    std::printf("Empresa de %d partidas %s en %.1f s\n", partidas, e.cache->generada() ? "generada" : "copiada",
                t.nsecsElapsed() / 1e9);
    e.servidor = std::make_unique<ProcesosServidor>(e.bd());
    return e;
}

// Open purchases of supplier 1 in series "B<lote>", made set-based: `cuantas`
// of small balances dated in January 2030.
void sembrarCompras(const EmpresaPagos &e, int lote, int cuantas)
{
    const BaseDatos &bd = e.bd();
    const QString serie = QStringLiteral("B%1").arg(lote);
    UnidadDeTrabajo t(bd);
    bd.ejecutar(QStringLiteral("with recursive k(n) as (select 1 union all select n + 1 from k where n < ?) "
                               "insert into compras (compra, serie, folio, proveedor, factura, remision, fecha, plazo, "
                               "total, abonos, descuentos, saldo, status, periodo, movimiento, tipo, usuario, equipo, "
                               "tienda) "
                               "select k.n || '-' || ?, ?, k.n, 1, 'F-' || k.n, 'R-' || k.n, ?, 15, 0.25 + k.n, 0, 0, "
                               "0.25 + k.n, 'POR PAGAR', 2030, 'ALMACEN1', 'DIRECTA', 'CAJERO', 'CAJA1', 1 from k"),
                {cuantas, serie, serie, QDate(2030, 1, 5)});
    t.confirmar();
}

// ---- the payment and its raw insert

// The raw insert of one payment's 201 rows.
class Referencia
{
public:
    Referencia(const BaseDatos &bd, LadoPago lado, const QString &modelo)
        : m_insercion(bd, Tablas(lado).pagos, QStringLiteral("pago"), modelo)
    {
        if (m_insercion.lineas().size() != kDocumentosPago)
            throw ErrorVeltrano(QStringLiteral("El pago modelo no tiene %1 líneas").arg(kDocumentosPago));
    }
    void insertar(int folio) { m_insercion.insertar(folio); }

private:
    InsercionDirecta m_insercion;
};

// A payment of customer (or supplier) 1 paying in full the 200 invoices (or
// purchases) seeded for it.
DatosPago nuevoPago(EmpresaPagos &e, LadoPago lado)
{
    const int lote = ++e.lote;
    if (lado == LadoPago::Clientes)
        sembrarFacturas(e, lote, 1, 1, kDocumentosPago, 1);
    else
        sembrarCompras(e, lote, kDocumentosPago);
    DatosPago d;
    d.lado = lado;
    d.Socio = 1;
    d.Metodo = lado == LadoPago::Clientes ? 1 : 0;
    d.Banco = 1;
    d.Beneficiario = QStringLiteral("PROVEEDOR");
    d.Anotacion = QStringLiteral("PAGO DE PRUEBA");
    d.Fecha = kFechaPago;
    d.Documentos = LeerDocumentosAbiertos(e.bd(), lado, 1);
    const QString sufijo = QStringLiteral("-B%1").arg(lote);
    for (DocumentoPago &p : d.Documentos)
        if (p.Documento.endsWith(sufijo))
            p.Abono = p.Saldo;
    RecalcularAbonos(d.Documentos);
    return d;
}

QString pagar(const EmpresaPagos &e, const DatosPago &d)
{
    const ResultadoPago r = GuardarPago(contexto(e), d);
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("El pago no se guardó: ") + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r.clave;
}

void medirPago(EmpresaPagos &e, LadoPago lado)
{
    std::unique_ptr<Referencia> ref;
    ref = std::make_unique<Referencia>(e.bd(), lado, pagar(e, nuevoPago(e, lado)));
    const PasosGuardado reloj(e.bd());
    SerieGuardado programa, referencia;
    int folio = 900000;
    for (int turno = 0; turno < kTurnosPago; ++turno) {
        const DatosPago d = nuevoPago(e, lado);
        TurnoAlterno(
            turno, [&] { reloj.medir([&] { pagar(e, d); }, programa); },
            [&] { reloj.medir([&] { ref->insertar(++folio); }, referencia); });
    }
    InformarPaso(e.bd(), e.partidas,
                 lado == LadoPago::Clientes ? "pago de 200 facturas" : "pago a proveedor de 200 compras", programa,
                 "inserción directa", referencia);
}

// ---- the settle run and its set-based insert

void medirSaldar(EmpresaPagos &e, int turnos)
{
    const BaseDatos &bd = e.bd();
    const int clientes = bd.escalar(QStringLiteral("select count(*) from clientes")).toInt();
    Serie programa, referencia;
    for (int turno = 0; turno < turnos; ++turno) {
        const int mes = 2 + turno % 11;
        sembrarFacturas(e, ++e.lote, 1, clientes, kPorCliente, mes);
        const QDate desde(2030, mes, 1);
        const QDate hasta = desde.addMonths(1);
        DatosSaldar d;
        d.lado = LadoPago::Clientes;
        d.Metodo = 1;
        d.Banco = 1;
        d.Anotacion = QStringLiteral("SALDOS MENORES");
        d.Fecha = kFechaPago;
        d.Filas = LeerPorSaldar(bd, LadoPago::Clientes, 0, {2030, mes}, 0, 0);
        if (d.Filas.size() != clientes * kPorCliente)
            throw ErrorVeltrano(QStringLiteral("Saldar lista %1 filas").arg(d.Filas.size()));
        const int base = 100000 * (turno + 1);
        TurnoAlterno(
            turno,
            [&] {
                programa.agregar(medir(*e.servidor, [&] {
                    const ResultadoSaldar r = Saldar(contexto(e), d);
                    if (r.pagos.size() != clientes || !r.omitidos.isEmpty())
                        throw ErrorVeltrano(QStringLiteral("Saldar escribió %1 pagos").arg(r.pagos.size()));
                }));
            },
            [&] {
                referencia.agregar(medir(*e.servidor, [&] {
                    // The same rows set-based: a header per customer with the
                    // sum of its balances, a line per invoice numbered within it.
                    UnidadDeTrabajo t(bd);
                    bd.ejecutar(
                        QStringLiteral(
                            "insert into cxc (pago, serie, folio, cliente, metodo, banco, anotacion, abono, fecha, "
                            "status, usuario, equipo, periodo) "
                            "select (? + row_number() over (order by cliente)) || '-REF', 'REF', "
                            "? + row_number() over (order by cliente), cliente, 1, 1, 'SALDOS MENORES', sum(saldo), "
                            "?, 'ALTA', 'CAJERO', 'CAJA1', 2030 from facturas "
                            "where depto = 'SALDAR' and fecha >= ? and fecha < ? group by cliente"),
                        {base, base, kFechaPago, desde, hasta});
                    bd.ejecutar(QStringLiteral(
                                    "insert into [cxc detalles] (pago, fecha, cliente, item, factura, abono) "
                                    "select (? + dense_rank() over (order by cliente)) || '-REF', ?, cliente, "
                                    "row_number() over (partition by cliente order by fecha, factura), factura, saldo "
                                    "from facturas where depto = 'SALDAR' and fecha >= ? and fecha < ?"),
                                {base, kFechaPago, desde, hasta});
                    t.confirmar();
                }));
            });
    }
    informar("saldar 10,000 saldos de 1,000 clientes", e.partidas, programa, referencia);
}

// ---- the CxC list

void medirListas(EmpresaPagos &e, InterfazGuion &guion)
{
    const BaseDatos &bd = e.bd();
    Entorno &en = entorno();
    en.base = bd;
    en.sesion.Usuario = QStringLiteral("CAJERO");
    en.sesion.Equipo = QStringLiteral("CAJA1");
    en.permisosUsuario.CxC = QStringLiteral("SSS");
    const QString anio = bd.escalar(QStringLiteral("select max(periodo) from cxc where serie = 'A'")).toString();
    manejadores().textoPanel = [anio](int panel) { return panel == 5 ? anio : QString(); };
    QStringList buscadas;
    {
        Consulta c(bd, QStringLiteral("select factura from [cxc detalles] where pago in "
                                      "(select pago from cxc where serie = 'A' and folio % 50 = 1)"));
        c.ejecutar();
        while (c.siguiente())
            buscadas << c.valor(0).toString();
    }
    if (buscadas.isEmpty())
        throw ErrorVeltrano(QStringLiteral("No hay pagos generados que buscar"));

    auto esperarCuenta = [](QSignalSpy &cuenta) {
        if (cuenta.isEmpty() && !cuenta.wait(120000))
            throw ErrorVeltrano(QStringLiteral("La lista no se contó"));
    };
    auto plan = [&](const char *titulo, const QString &sentencia, const QVariantList &valores) {
        const QString p = PlanDe(bd, QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit 100"),
                                 valores);
        std::printf("Plan %s (ordena %d, recorre %d):\n  %s\n", titulo, int(PlanOrdena(p)), int(PlanRecorreTabla(p)),
                    qPrintable(QString(p).replace(QLatin1Char('\n'), QStringLiteral("\n  "))));
    };
    // The floor's read and paint, timed apart by MedidasLista and here as a whole.
    auto referencia = [&](MedidasLista &m, Serie &s, const QString &sentencia, const QVariantList &valores) {
        s.agregar(medir(*e.servidor, [&] { m.referencia(bd, sentencia, valores, kTamanoLista); }));
    };
    auto informarLista = [&](const char *titulo, const MedidasLista &m, const Serie &programa, const Serie &ref) {
        informar(titulo, e.partidas, programa, ref);
        std::printf("    lectura %.2f ms, pintado %.2f ms\n", Mediana(m.lectura) * 1e3, Mediana(m.pintado) * 1e3);
    };

    {
        MedidasLista m;
        Serie programa, ref;
        QString sentencia;
        for (int turno = 0; turno < kTurnosLista; ++turno) {
            TurnoAlterno(
                turno,
                [&] {
                    std::unique_ptr<FrmPagos> lista;
                    std::unique_ptr<QSignalSpy> cuenta;
                    programa.agregar(medir(*e.servidor, [&] {
                        lista = std::make_unique<FrmPagos>(LadoPago::Clientes);
                        lista->resize(kTamanoLista);
                        cuenta = std::make_unique<QSignalSpy>(lista.get(), &VentanaLista::filasContadas);
                        MostrarHastaPintar(*lista, *lista->Fg1);
                    }));
                    esperarCuenta(*cuenta);
                    sentencia = lista->Adodc1.RecordSource;
                },
                [&] {
                    if (!sentencia.isEmpty())
                        referencia(m, ref, sentencia, {});
                });
        }
        if (ref.pared.size() < programa.pared.size())
            referencia(m, ref, sentencia, {});
        informarLista("lista CxC, primera pantalla", m, programa, ref);
        plan("lista CxC", sentencia, {});
    }
    {
        FrmPagos lista(LadoPago::Clientes);
        lista.resize(kTamanoLista);
        {
            QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
            MostrarHastaPintar(lista, *lista.Fg1);
            esperarCuenta(cuenta);
        }
        MedidasLista m;
        Serie programa, ref;
        QString sentencia;
        QVariantList valores;
        for (int turno = 0; turno < kTurnosLista; ++turno) {
            // A different invoice each turn: no turn reads what the last one cached.
            const QString respuesta = buscadas.at(turno % buscadas.size());
            TurnoAlterno(
                turno,
                [&] {
                    guion.escribir(respuesta);
                    QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                    programa.agregar(
                        medir(*e.servidor, [&] { EsperarPintado(*lista.Fg1, [&] { lista.BuscarDocumento(); }); }));
                    esperarCuenta(cuenta);
                    sentencia = lista.Adodc1.RecordSource;
                    valores = {PatronContiene(respuesta)};
                },
                [&] {
                    if (!sentencia.isEmpty())
                        referencia(m, ref, sentencia, {PatronContiene(respuesta)});
                });
        }
        if (ref.pared.size() < programa.pared.size())
            referencia(m, ref, sentencia, valores);
        informarLista("lista CxC, F6 factura", m, programa, ref);
        plan("F6 factura", sentencia, valores);
    }
}

// Whether this run measures `nombre`: VELTRANO_BENCH_PARTES lists the parts
// ("pago,saldar,listas"); unset, every one.
bool parte(const QString &nombre)
{
    const QString partes = qEnvironmentVariable("VELTRANO_BENCH_PARTES");
    return partes.isEmpty() || partes.split(QLatin1Char(',')).contains(nombre);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InterfazGuion &guion = InterfazGuion::instalar();
    const int turnosSaldar = qMax(1, qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS_SALDAR"));
    try {
        for (const int partidas : TamanosDeBench()) {
            EmpresaPagos e = preparar(partidas);
            if (parte(QStringLiteral("pago")))
                medirPago(e, LadoPago::Clientes);
            if (parte(QStringLiteral("proveedor")))
                medirPago(e, LadoPago::Proveedores);
            if (parte(QStringLiteral("saldar")))
                medirSaldar(e, qEnvironmentVariableIsSet("VELTRANO_BENCH_TURNOS_SALDAR") ? turnosSaldar : 5);
            if (parte(QStringLiteral("listas")))
                medirListas(e, guion);
            entorno().base = BaseDatos();
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
