// The purchase orders as the user waits for them, in companies of 10,000 and
// 1,000,000 purchase lines (five per purchase) with an order for every tenth
// purchase:
// - the add save of an order of 200 lines (its folio under the series' lock,
//   header, lines, totals), then its edit save with other quantities and the
//   fill of the one order against the purchase lines that name it (twenty,
//   stored outside the time). The reference is the raw insert of the order's
//   201 rows as the save stored them plus one hand-written fill statement, in
//   one transaction on the same connection through the driver's own calls,
//   each statement prepared once; reference and save turns alternate.
// - the order list opened and shown until its grid has painted its first
//   screen with the orders still to receive coloured, against the first 100
//   rows of the statement the list ran read through the driver's own calls
//   plus a bare QTableView painting them (goal: within 2x).
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_ordenescompra
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h).
#include "common/sesion/entorno.h"
#include "empresaencache.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/ordenes/frmordenescompra.h"
#include "purchasing/ordenes/guardadoorden.h"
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
constexpr int kTurnosLista = 7;
constexpr int kLineas = 200;
constexpr int kRecibidas = 20;
const QSize kTamanoLista(1200, 800);

EmpresaDeGuardado preparar(int partidas)
{
    ParametrosGenerador p;
    p.facturas = 100;
    p.compras = partidas / 5;
    p.partidasPorCompra = 5;
    EmpresaDeGuardado e(QStringLiteral("compras"), partidas, p, "de compra", 1000000);
    // An order for every tenth purchase, a third of them still to receive, a
    // third partly received; the list's working year is the latest one.
    const BaseDatos &bd = e.bd();
    UnidadDeTrabajo t(bd);
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [ordenes de compra] (orden, serie, folio, proveedor, referencia, plazo, obs, fecha, status, "
        "usuario, impuesto, tipo, tienda, equipo, periodo, importe, descuento, subtotal, iva, total, "
        "[motivo de baja]) select compra || '-O', 'O', folio, proveedor, 'REF', 30, 'ORDEN', fecha, "
        "case folio % 3 when 0 then 'POR SURTIR' when 1 then 'BACKORDER' else 'SURTIDO' end, 'JUAN', 16, "
        "'DIRECTA', 1, 'CAJA1', periodo, total, 0, total, 0, total, '' from compras where folio % 10 = 0")));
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

DatosOrden nuevaOrden(const EmpresaDeGuardado &e, int turno)
{
    DatosOrden d;
    d.Serie = QStringLiteral("A");
    d.Proveedor = 1;
    d.Referencia = QStringLiteral("REF-%1").arg(turno);
    d.Plazo = 30;
    d.Obs = QStringLiteral("ORDEN");
    d.Fecha = QDate(2024, 6, 1);
    d.FechaCargada = d.Fecha;
    d.Tipo = QStringLiteral("DIRECTA");
    d.Status = QStringLiteral("POR SURTIR");
    d.Impuesto = 16;
    for (int i = 0; i < kLineas; ++i) {
        PartidaOrden p;
        p.Item = i + 1;
        p.Codigo = e.codigos.at((turno * 37 + i * 11) % e.codigos.size());
        p.Descripcion = QStringLiteral("PRODUCTO ") + p.Codigo;
        p.Unidad = QStringLiteral("PZA");
        p.Cantidad = 1 + i % 7;
        p.Surtir = p.Cantidad;
        p.Precio = 10.25 + i % 13;
        p.Impuesto = 16;
        d.Partidas << p;
    }
    return d;
}

// Purchase lines that receive the first codes of an order; outside the time.
void recibir(const BaseDatos &bd, const QString &orden, const DatosOrden &d)
{
    UnidadDeTrabajo t(bd);
    for (int i = 0; i < kRecibidas; ++i)
        bd.ejecutar(
            bd.traducir(QStringLiteral("insert into [compras detalles] (compra, item, proveedor, fecha, "
                                       "codigo, descripcion, unidad, cantidad, precio, importe, dcto, "
                                       "descuento, subtotal, impuesto, iva, total, orden, posicion, tienda, "
                                       "almacen) values (?, ?, 1, ?, ?, 'RECIBIDO', 'PZA', 1, 10, 10, 0, 0, "
                                       "10, 0, 0, 10, ?, '', 1, 1)")),
            QVariantList{QString(QStringLiteral("R-") + orden), i + 1, d.Fecha, d.Partidas.at(i).Codigo, orden});
    t.confirmar();
}

// The raw insert of one order's rows and one hand-written fill through the
// driver's own calls, each statement prepared once.
class Referencia
{
public:
    Referencia(const BaseDatos &bd, const QString &modelo)
        : m_insercion(bd, QStringLiteral("ordenes de compra"), QStringLiteral("orden"), modelo)
    {
        SentenciasDirectas &s = m_insercion.sentencias();
        const QString lineas = s.nombre(QStringLiteral("ordenes de compra detalles"));
        m_surtido = s.preparar(
            QStringLiteral("update %1 set surtir = cantidad - coalesce((select sum(c.cantidad) "
                           "from %2 c where c.orden = %3 and c.orden <> '' and c.codigo = %1.codigo), 0) "
                           "where orden = %4")
                .arg(lineas, s.nombre(QStringLiteral("compras detalles")), s.marca(1), s.marca(2)));
    }

    void insertar(int folio)
    {
        const QString clave = QStringLiteral("%1-Z").arg(folio);
        m_insercion.insertar(folio, [&] { m_insercion.sentencias().correr(m_surtido, {clave, clave}); });
    }

private:
    InsercionDirecta m_insercion;
    int m_surtido = 0;
};

struct Medida
{
    double alta = 0, cambio = 0, referencia = 0;
    double lista = 0, lecturaLista = 0, pintadoLista = 0;
    qint64 filas = 0;
};

ResultadoGuardadoOrden comprobado(const ResultadoGuardadoOrden &r)
{
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("La orden no se guardó: ") + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r;
}

void medirGuardado(EmpresaDeGuardado &e, Medida &m)
{
    const BaseDatos &bd = e.bd();
    Referencia ref(bd, comprobado(GuardarOrden(bd, sesion(), nuevaOrden(e, 0))).clave);
    std::vector<double> a, c, r;
    for (int i = 1; i <= kTurnos; ++i) {
        DatosOrden d = nuevaOrden(e, i);
        const int folio = ++e.siguienteReferencia;
        recibir(bd, QStringLiteral("%1-Z").arg(folio), d);
        QElapsedTimer t;
        t.start();
        ref.insertar(folio);
        r.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const ResultadoGuardadoOrden g = comprobado(GuardarOrden(bd, sesion(), d));
        a.push_back(t.nsecsElapsed() / 1e6);
        recibir(bd, g.clave, d);
        for (PartidaOrden &p : d.Partidas)
            p.Cantidad += 1;
        t.restart();
        comprobado(GuardarCambiosOrden(bd, sesion(), g.clave, d, d.Fecha));
        c.push_back(t.nsecsElapsed() / 1e6);
    }
    m.alta = Mediana(a);
    m.cambio = Mediana(c);
    m.referencia = Mediana(r);
}

void medirLista(const EmpresaDeGuardado &e, Medida &m)
{
    const BaseDatos &bd = e.bd();
    entorno().base = bd;
    entorno().sesion.Usuario = QStringLiteral("JUAN");
    static QString anio;
    anio = bd.escalar(QStringLiteral("select max(periodo) from [ordenes de compra]")).toString();
    manejadores().textoPanel = [](int panel) { return panel == 5 ? anio : QString(); };
    MedidasLista medidas;
    QString sentencia;
    for (int turno = 0; turno < kTurnosLista; ++turno)
        TurnoAlterno(
            turno,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                FrmOrdenesCompra lista;
                lista.resize(kTamanoLista);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                MostrarHastaPintar(lista, *lista.Fg1);
                medidas.programa.push_back(reloj.nsecsElapsed() / 1e9);
                if (!lista.marca()->activa())
                    throw ErrorVeltrano(QStringLiteral("La lista no se coloreó"));
                if (cuenta.isEmpty() && !cuenta.wait(120000))
                    throw ErrorVeltrano(QStringLiteral("La lista no se contó"));
                m.filas = lista.Tag.toLongLong();
                sentencia = lista.Adodc1.RecordSource;
            },
            [&] {
                if (!sentencia.isEmpty())
                    medidas.referencia(bd, sentencia, {}, kTamanoLista);
            });
    medidas.referencia(bd, sentencia, {}, kTamanoLista);
    m.lista = Mediana(medidas.programa) * 1e3;
    m.lecturaLista = Mediana(medidas.lectura) * 1e3;
    m.pintadoLista = Mediana(medidas.pintado) * 1e3;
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
            Medida m;
            medirGuardado(e, m);
            std::printf("%s %9d partidas: alta %8.2f ms, cambio con surtido %8.2f ms, inserción directa y surtido "
                        "%7.2f ms, razón alta %.2f, razón cambio %.2f\n",
                        TipoDeBench().c_str(), partidas, m.alta, m.cambio, m.referencia, m.alta / m.referencia,
                        m.cambio / m.referencia);
            std::fflush(stdout);
            medirLista(e, m);
            const double piso = m.lecturaLista + m.pintadoLista;
            std::printf("%s %9d partidas: lista de órdenes (%lld filas) %8.2f ms, lectura directa de 100 %7.2f ms "
                        "+ pintado %7.2f ms, razón %.2f\n",
                        TipoDeBench().c_str(), partidas, static_cast<long long>(m.filas), m.lista, m.lecturaLista,
                        m.pintadoLista, m.lista / piso);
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
        std::printf("%s alta a 1,000,000 / a 10,000 partidas = %.2f; cambio = %.2f\n", TipoDeBench().c_str(),
                    b->second.alta / a->second.alta, b->second.cambio / a->second.cambio);
    return 0;
}
