// The small saves of the settings and capture windows, in companies of 10,000
// and 1,000,000 invoice lines: the terminal settings of one user
// (GuardarConfiguracionTpv), a store's ticket data (GuardarTicketTienda) and
// the three addenda captures of an invoice (Coppel with 20 grid lines among
// the window's 499, Quálitas, Inbursa). Each save is timed twice: over a row
// that exists (the save updates it; Coppel's lines are replaced) and for a
// user, store or invoice that has none yet (the save adds it).
//
// What the company holds besides its invoices grows with it: a user with
// settings per 1,000 invoice lines, a store with ticket data per 10,000, and
// every invoice of even folio carries the three addenda (Coppel's with ten
// lines), made after the copy of the cached company, outside the time.
//
// The reference of each save is the raw insert of the rows it stored (read
// back after a first save, inserted again under other keys) in one
// transaction on the same connection, through the driver's own calls
// (sqlite3 or libpq), each statement prepared once; reference and save turns
// alternate (TurnoAlterno) with the same housekeeping (PasosGuardado), medians
// of 15 turns, wall and processor time.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_guardadosvarios
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h). VELTRANO_BENCH_CASO=texto times
// only the cases whose name holds it ("Coppel"), VELTRANO_BENCH_TURNOS=N takes
// N turns (up to 900) instead of 15. VELTRANO_BENCH_PERFIL=1 adds
// one profiled save per case (file kind): every statement with its time.
#include "empresaencache.h"
#include "pasosguardado.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"
#include "pos/configuraciontpv/guardadoconfiguraciontpv.h"
#include "pos/datosticket/datosticket.h"
#include "referencias.h"
#include "sales/addendas/addendasseguros.h"
#include "sales/addendas/guardadoaddendacoppel.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

const int kTurnos = qEnvironmentVariableIsSet("VELTRANO_BENCH_TURNOS")
                        ? qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS")
                        : 15;
constexpr int kLineasCoppel = 20;
constexpr int kFilasRejillaCoppel = 499;
const QDate kFecha(2024, 6, 1);

struct EmpresaBench
{
    int partidas = 0;
    int usuarios = 0;
    int tiendas = 0;
    int facturas = 0;
    std::unique_ptr<EmpresaEnCache> cache;
    const BaseDatos &bd() const { return cache->bd(); }
};

QString usuarioBench(int n)
{
    return QStringLiteral("USUARIO%1").arg(n, 5, 10, QLatin1Char('0'));
}

QString facturaBench(int folio)
{
    return QStringLiteral("%1-A").arg(folio);
}

// The settings of a user as the window hands them to the save: a series in
// the three sets, their fields and a few header and footer lines.
TextosConfiguracionTpv textosConfiguracion(int turno)
{
    TextosConfiguracionTpv t;
    t.datos = {"2", "1", "1", "1", "S", "N", "S", "S", "N", "N"};
    for (int f = 1; f <= 3; ++f) {
        t.celdas[f][1] = QStringLiteral("T%1").arg(f);
        t.celdas[f][2] = QString::number(1 + turno % 2);
        t.celdas[f][3] = QStringLiteral("0");
        t.celdas[f][4] = QStringLiteral("1");
        t.celdas[f][5] = QStringLiteral("1");
        t.celdas[f][6] = QStringLiteral("N");
        t.celdas[f][7] = QStringLiteral("S");
        t.celdas[f][8] = QStringLiteral("2");
        t.celdas[f][9] = QStringLiteral("6");
        t.celdas[f][10] = QStringLiteral("S");
        t.celdas[f][11] = QStringLiteral("TICKETS");
        for (int c = 13; c <= 30; c += 4)
            t.celdas[f][c] = QStringLiteral("LINEA %1 DEL TICKET %2").arg(c).arg(turno);
    }
    return t;
}

DatosTicketTienda datosTicket(int turno)
{
    DatosTicketTienda d;
    d.datos = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),      QStringLiteral("S"),
               QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("TICKETS")};
    for (int n = 1; n <= 9; n += 2) {
        d.encabezado[n] = QStringLiteral("ENCABEZADO %1 VUELTA %2").arg(n).arg(turno);
        d.pie[n] = QStringLiteral("PIE %1").arg(n);
    }
    return d;
}

// Coppel's capture as the window reads it: its boxes, the invoice's amounts
// as that window shows them, and the grid's 499 rows, the first 20 filled.
DatosAddendaCoppel datosCoppel(const QString &factura, int turno)
{
    DatosAddendaCoppel d;
    d.factura = factura;
    d.pedido = QStringLiteral("P%1").arg(turno);
    d.referencia = QStringLiteral("REFERENCIA");
    d.proveedor = QStringLiteral("12345");
    d.tipoProveedor = QStringLiteral("1");
    d.nombreBodega = QStringLiteral("BODEGA CENTRAL");
    d.direccion = QStringLiteral("AV. SIEMPRE 1");
    d.ciudad = QStringLiteral("CULIACAN");
    d.codigoPostal = QStringLiteral("80000");
    d.numeroBodega = QStringLiteral("30");
    d.cantidadLotes = QStringLiteral("2");
    d.importe = QStringLiteral("1,000.00");
    d.descuento = QStringLiteral("0.00");
    d.subTotal = QStringLiteral("1,000.00");
    d.iva = QStringLiteral("160.00");
    d.total = QStringLiteral("1,160.00");
    d.fechaFactura = kFecha;
    d.fechaPedido = kFecha;
    for (int f = 1; f <= kFilasRejillaCoppel; ++f) {
        LineaAddendaCoppel l;
        l.item = f;
        if (f <= kLineasCoppel) {
            l.estiloCoppel = QStringLiteral("E%1").arg(f);
            l.talla = QStringLiteral("27");
            l.estiloEmpresa = QStringLiteral("M%1").arg(turno);
            l.numeros = {"1", "50.00", "50.00", "1", "0", "0.00", "50.00", "50.00"};
        } else {
            l.numeros = QStringList(8, QString());
        }
        d.lineas << l;
    }
    return d;
}

DatosAddendaSeguro datosQualitas(const QString &factura, int turno)
{
    DatosAddendaSeguro d = AddendaQualitasInicial();
    d.factura = factura;
    const QStringList textos{"12345",       "autos",      "1234567890", "0001",       "0",      "12345678901",
                             "12345678901", "NISSAN",     "TSURU",      "2010",       "BLANCO", "3N1EB31S",
                             "ABC1234",     "JUAN PEREZ", "a@b.mx",     "6671234567", "001"};
    const int cajas[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 20, 21, 22, 30};
    for (int i = 0; i < textos.size(); ++i)
        d.datos[cajas[i]] = textos.at(i);
    d.datos[13] = QStringLiteral("COLOR %1").arg(turno);
    return d;
}

DatosAddendaSeguro datosInbursa(const QString &factura, int turno)
{
    DatosAddendaSeguro d = AddendaInbursaInicial();
    d.factura = factura;
    d.datos[0] = QStringLiteral("EMISOR");
    d.datos[1] = QStringLiteral("S%1").arg(turno);
    d.datos[2] = QStringLiteral("1,500.00");
    d.datos[3] = QStringLiteral("A");
    return d;
}

EmpresaBench preparar(int partidas)
{
    EmpresaBench e;
    e.partidas = partidas;
    ParametrosGenerador p;
    p.facturas = qMax(1, partidas / p.partidasPorFactura);
    QElapsedTimer t;
    t.start();
    e.cache = std::make_unique<EmpresaEnCache>(QStringLiteral("varios-%1").arg(partidas), p);
    std::printf("Empresa de %d partidas de factura %s en %.1f s\n", partidas,
                e.cache->generada() ? "generada" : "copiada", t.nsecsElapsed() / 1e9);
    t.restart();
    const BaseDatos &bd = e.bd();
    e.facturas = p.facturas;
    e.usuarios = qMax(1, partidas / 1000);
    e.tiendas = qMax(1, partidas / 10000);
    {
        UnidadDeTrabajo u(bd);
        const TextosConfiguracionTpv textos = textosConfiguracion(0);
        QStringList usuarios;
        for (int n = 1; n <= e.usuarios; ++n)
            usuarios << usuarioBench(n);
        GuardarConfiguracionTpv(bd, usuarios, textos);
        for (int n = 1; n <= e.tiendas; ++n)
            GuardarTicketTienda(bd, qint16(n), datosTicket(0));
        // Every invoice of even folio carries the three addenda, made from
        // one model each in set-based statements.
        const QString modelo = facturaBench(2);
        GuardarAddendaCoppel(bd, datosCoppel(modelo, 0));
        GuardarAddendaQualitas(bd, datosQualitas(modelo, 0), kFecha);
        GuardarAddendaInbursa(bd, datosInbursa(modelo, 0));
        for (const char *tabla : {"addenda coppel", "addenda qualitas", "addenda inbursa"}) {
            QStringList columnas;
            Consulta c(bd, QStringLiteral("select * from [%1] where factura = ?").arg(QLatin1String(tabla)));
            c << modelo;
            c.ejecutar();
            for (int i = 0; i < c.columnas(); ++i)
                if (c.campo(i).nombre.compare(QLatin1String("factura"), Qt::CaseInsensitive) != 0)
                    columnas << NombreSql(c.campo(i).nombre);
            bd.ejecutar(QStringLiteral("insert into [%1] (factura, %2) select f.factura, a.%3 from facturas f "
                                       "cross join [%1] a where a.factura = ? and f.folio % 2 = 0 and f.factura <> ?")
                            .arg(QLatin1String(tabla), columnas.join(QStringLiteral(", ")),
                                 columnas.join(QStringLiteral(", a."))),
                        {modelo, modelo});
        }
        // Ten lines each, as many as the invoice has.
        bd.ejecutar(QStringLiteral("insert into [addenda coppel detalles] (factura, item, estilocoppel, talla, "
                                   "estiloempresa, paresporpunto, precioporpunto, preciocondescuento, cantidadprepack, "
                                   "porcentajedescuento, montodeldescuento, totalitem, totalcondescuentoitem) "
                                   "select d.factura, d.item, 'E', '27', d.codigo, 1, 50, 50, 1, 0, 0, 50, 50 "
                                   "from [facturas detalles] d join facturas f on f.factura = d.factura "
                                   "where f.folio % 2 = 0 and f.factura <> ?"),
                    {modelo});
        u.confirmar();
    }
    bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    std::printf("  %d usuarios con configuración, %d tiendas con datos de ticket, %lld addendas Coppel con %lld "
                "partidas, en %.1f s\n",
                e.usuarios, e.tiendas, bd.escalar(QStringLiteral("select count(*) from [addenda coppel]")).toLongLong(),
                bd.escalar(QStringLiteral("select count(*) from [addenda coppel detalles]")).toLongLong(),
                t.nsecsElapsed() / 1e9);
    return e;
}

// ---- the reference: the stored rows inserted again through the driver

// The rows one save stored (the tables and the column of their key), inserted
// again under a new key in one transaction, each table's insert prepared once.
class InsercionFilas
{
public:
    struct Tabla
    {
        QString nombre;
        QString clave;
    };

    InsercionFilas(const BaseDatos &bd, const QList<Tabla> &tablas, const QVariant &modelo)
        : m_sentencias(bd)
    {
        for (const Tabla &t : tablas) {
            Modelo m;
            m.filas = LeerFilasModelo(bd, t.nombre, t.clave, modelo);
            if (m.filas.isEmpty())
                throw ErrorVeltrano(QStringLiteral("No hay filas modelo en ") + t.nombre);
            const QStringList &columnas = m.filas.constFirst().columnas;
            m.columnaClave = columnas.indexOf(t.clave.toLower());
            m.sentencia = m_sentencias.preparar(m_sentencias.insercion(t.nombre, columnas));
            m_modelos << m;
        }
    }

    void insertar(const QVariant &clave)
    {
        m_sentencias.ejecutar("begin");
        for (const Modelo &m : std::as_const(m_modelos)) {
            for (const FilaModelo &f : m.filas) {
                QVariantList valores = f.valores;
                valores[m.columnaClave] = clave;
                m_sentencias.correr(m.sentencia, valores);
            }
        }
        m_sentencias.ejecutar("commit");
    }

private:
    struct Modelo
    {
        QList<FilaModelo> filas;
        qsizetype columnaClave = 0;
        int sentencia = 0;
    };

    SentenciasDirectas m_sentencias;
    QList<Modelo> m_modelos;
};

// ---- the cases

// One save: `guardar(n)` saves the n-th turn's values (a key of its own per
// turn); `tablas` are the rows it stores, keyed as the reference inserts them
// again under `claveReferencia(n)`.
struct Caso
{
    const char *nombre;
    std::function<QVariant(int turno)> guardar; // answers the key it saved
    QList<InsercionFilas::Tabla> tablas;
    std::function<QVariant(int turno)> claveReferencia;
};

std::vector<Caso> casos(const EmpresaBench &e)
{
    const BaseDatos bd = e.bd();
    // Each turn its own row: existing users, stores and invoices (even
    // folios) from the start of the company, new ones (odd folios, names and
    // numbers no row holds) apart.
    const auto usuarioExistente = [&e](int n) { return usuarioBench(1 + n % e.usuarios); };
    const auto usuarioNuevo = [](int n) { return QStringLiteral("NUEVO%1").arg(n); };
    const auto tiendaExistente = [&e](int n) { return qint16(1 + n % e.tiendas); };
    const auto tiendaNueva = [](int n) { return qint16(20000 + n); };
    const auto facturaExistente = [&e](int n) { return facturaBench(2 * (1 + (n * 7919) % (e.facturas / 2))); };
    // Odd folios from the end: the different cases never share one.
    const auto facturaNueva = [&e](int n) { return facturaBench(e.facturas - (e.facturas % 2 == 0) - 2 * n); };
    const auto referenciaTexto = [](const char *prefijo) {
        return [prefijo](int n) { return QVariant(QStringLiteral("%1%2").arg(QLatin1String(prefijo)).arg(n)); };
    };
    const QList<InsercionFilas::Tabla> tablaConfigurar{{QStringLiteral("configurar"), QStringLiteral("usuario")}};
    const QList<InsercionFilas::Tabla> tablaTicket{{QStringLiteral("ticket"), QStringLiteral("numero")}};
    const QList<InsercionFilas::Tabla> tablasCoppel{
        {QStringLiteral("addenda coppel"), QStringLiteral("factura")},
        {QStringLiteral("addenda coppel detalles"), QStringLiteral("factura")}};
    const QList<InsercionFilas::Tabla> tablaQualitas{{QStringLiteral("addenda qualitas"), QStringLiteral("factura")}};
    const QList<InsercionFilas::Tabla> tablaInbursa{{QStringLiteral("addenda inbursa"), QStringLiteral("factura")}};

    const auto configuracion = [bd](const QString &usuario, int n) {
        GuardarConfiguracionTpv(bd, {usuario}, textosConfiguracion(n));
        return QVariant(usuario);
    };
    const auto ticket = [bd](qint16 tienda, int n) {
        GuardarTicketTienda(bd, tienda, datosTicket(n));
        return QVariant(tienda);
    };
    const auto coppel = [bd](const QString &factura, int n) {
        GuardarAddendaCoppel(bd, datosCoppel(factura, n));
        return QVariant(factura);
    };
    const auto qualitas = [bd](const QString &factura, int n) {
        GuardarAddendaQualitas(bd, datosQualitas(factura, n), kFecha);
        return QVariant(factura);
    };
    const auto inbursa = [bd](const QString &factura, int n) {
        GuardarAddendaInbursa(bd, datosInbursa(factura, n));
        return QVariant(factura);
    };
    // The reference's keys: texts no save uses, store numbers above theirs.
    const auto referenciaTienda = [](int n) { return QVariant(qint16(30000 + n)); };

    return {
        {"configuración TPV, usuario con fila", [=](int n) { return configuracion(usuarioExistente(n), n); },
         tablaConfigurar, referenciaTexto("REFA")},
        {"configuración TPV, usuario nuevo", [=](int n) { return configuracion(usuarioNuevo(n), n); }, tablaConfigurar,
         referenciaTexto("REFB")},
        {"datos de ticket, tienda con fila", [=](int n) { return ticket(tiendaExistente(n), n); }, tablaTicket,
         referenciaTienda},
        {"datos de ticket, tienda nueva", [=](int n) { return ticket(tiendaNueva(n), n); }, tablaTicket,
         [](int n) { return QVariant(qint16(31000 + n)); }},
        {"addenda Coppel, factura con addenda", [=](int n) { return coppel(facturaExistente(n), n); }, tablasCoppel,
         referenciaTexto("RA-")},
        {"addenda Coppel, factura sin addenda", [=](int n) { return coppel(facturaNueva(n), n); }, tablasCoppel,
         referenciaTexto("RB-")},
        {"addenda Quálitas, factura con addenda", [=](int n) { return qualitas(facturaExistente(n + 100), n); },
         tablaQualitas, referenciaTexto("RC-")},
        {"addenda Quálitas, factura sin addenda", [=](int n) { return qualitas(facturaNueva(n + 100), n); },
         tablaQualitas, referenciaTexto("RD-")},
        {"addenda Inbursa, factura con addenda", [=](int n) { return inbursa(facturaExistente(n + 200), n); },
         tablaInbursa, referenciaTexto("RE-")},
        {"addenda Inbursa, factura sin addenda", [=](int n) { return inbursa(facturaNueva(n + 200), n); }, tablaInbursa,
         referenciaTexto("RF-")},
    };
}

// Turns of reference and save, alternated, each with the same housekeeping
// (PasosGuardado); medians in milliseconds. The first save (turn -1, outside
// the time) gives the reference its rows.
RazonGuardado medir(const EmpresaBench &e, const Caso &c, int &turnoCaso)
{
    InsercionFilas ref(e.bd(), c.tablas, c.guardar(turnoCaso++));
    const PasosGuardado reloj(e.bd());
    SerieGuardado g, r;
    for (int i = 0; i < kTurnos; ++i) {
        const int n = turnoCaso++;
        TurnoAlterno(
            i, [&] { reloj.medir([&] { c.guardar(n); }, g); },
            [&] { reloj.medir([&] { ref.insertar(c.claveReferencia(i)); }, r); });
    }
    return InformarPaso(e.bd(), e.partidas, c.nombre, g, "inserción directa", r);
}

// One save with every statement's time (file kind only).
void perfilar(const EmpresaBench &e, const Caso &c, int &turnoCaso)
{
    if (e.bd().esServidor())
        return;
    double total = 0;
    const std::vector<TiempoSentencia> sentencias = PerfilarSentencias(
        e.bd(), [&] { c.guardar(turnoCaso++); }, total);
    std::printf("Perfil %d partidas, %s: %.2f ms\n", e.partidas, c.nombre, total);
    ImprimirSentencias(sentencias, 200);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::map<std::pair<int, std::string>, RazonGuardado> medidas;
    std::vector<std::string> nombres;
    try {
        for (const int partidas : TamanosDeBench()) {
            const EmpresaBench e = preparar(partidas);
            int turnoCaso = 0;
            const QString filtro = qEnvironmentVariable("VELTRANO_BENCH_CASO");
            for (const Caso &c : casos(e)) {
                if (!QString::fromUtf8(c.nombre).contains(filtro))
                    continue;
                medidas[{partidas, c.nombre}] = medir(e, c, turnoCaso);
                if (std::find(nombres.begin(), nombres.end(), c.nombre) == nombres.end())
                    nombres.push_back(c.nombre);
                if (qEnvironmentVariableIntValue("VELTRANO_BENCH_PERFIL"))
                    perfilar(e, c, turnoCaso);
            }
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    for (const std::string &n : nombres) {
        const auto a = medidas.find({10000, n});
        const auto b = medidas.find({1000000, n});
        if (a != medidas.end() && b != medidas.end())
            std::printf("%s %-40s guardado a 1,000,000 / a 10,000 partidas = %.2f\n", TipoDeBench().c_str(), n.c_str(),
                        b->second.reloj / a->second.reloj);
    }
    return 0;
}
