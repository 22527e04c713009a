// The save of a new counter sale on both database kinds, from the screens'
// grids: the header and line columns of each screen, the price write-back,
// the stock by code in the user's store (equal to the full rebuild), a
// failure at each step leaving nothing with the sale still on the screen, the
// stock taken meanwhile, a ticket that fails after the sale is stored, and two
// registers saving one series or taking one product's last units at once.
#include "ventatpvprueba.h"

#include "common/sesion/entorno.h"
#include "inventory/instalarinventario.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/guardadoventa/guardadoventa.h"
#include "pos/guardadoventa/operacionesventa.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/manejadorestpv.h"
#include "pos/ventatpv/reglasventatpv.h"

#include "sesionprueba.h"

#include "registropruebas.h"

#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <array>
#include <limits>
#include <memory>
#include <thread>

namespace {

const QDateTime kReloj(QDate(2026, 3, 5), QTime(15, 4, 9));

CobroVenta cobroDirecto(const QString &tipo = QStringLiteral("TICKET"))
{
    CobroVenta c;
    c.tipo = tipo;
    c.cliente = 1;
    c.referencia = QStringLiteral("MESA 4");
    return c;
}

} // namespace

class TstGuardadoVenta : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    QList<SolicitudTicket> m_tickets;
    QStringList m_tiposImpresos;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    QVariant valor(const QString &sql, const QVariantList &valores = {}) { return ValorDe(bd(), sql, valores); }

    int filas(const char *tabla)
    {
        return valor(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(tabla))).toInt();
    }

    VentaTpvAGuardar ventaDirecta(const QString &codigo, double cantidad) const
    {
        VentaTpvAGuardar v;
        v.pantalla = 2;
        v.serie = QStringLiteral("A");
        v.cobro = cobroDirecto();
        v.agente = 4;
        v.impuesto = 16;
        LineaVentaTpv l;
        l.Item = 1;
        l.Codigo = codigo;
        l.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
        l.Unidad = QStringLiteral("PZA");
        l.Cantidad = cantidad;
        l.Precio = 116;
        l.Impuesto = 16;
        v.lineas = {l};
        v.guardarSinExistencias = false;
        v.usuario = QStringLiteral("CAJERO");
        v.equipo = QStringLiteral("CAJA1");
        v.tienda = 1;
        v.hora = kReloj;
        return v;
    }

    // The same sale saved by two registers at once, each on its own
    // connection: their results and failures.
    std::pair<std::array<ResultadoVentaTpv, 2>, std::array<QString, 2>> dosCajas(const VentaTpvAGuardar &venta) const
    {
        const DestinoConexion destino = bd().destino();
        std::array<ResultadoVentaTpv, 2> r;
        std::array<QString, 2> error;
        auto trabajo = [&](int i) {
            const BaseDatos propia = BaseDatos::abrir(destino);
            try {
                r[i] = GuardarVentaTpv(propia, venta);
            } catch (const ErrorVeltrano &e) {
                error[i] = e.descripcion();
            }
        };
        std::thread a(trabajo, 0), b(trabajo, 1);
        a.join();
        b.join();
        return {r, error};
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_tickets.clear();
        m_tiposImpresos.clear();
        SesionTpvPrueba(
            [this](const SolicitudTicket &s) {
                m_tickets << s;
                m_tiposImpresos << sesionTpv().ventaTpv.Tipo;
                return true;
            },
            1, QStringLiteral("CAJA1"));
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 1}, {"nombre", "PUBLICO EN GENERAL"}, {"agente", 7}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 5}, {"nombre", "MAYORISTA"}, {"agente", 8}});
        // Customer 5 buys brand 1 at the second level.
        InsertarFilaValida(bd(), QStringLiteral("clientes utilidades"),
                           {{"cliente", 5}, {"marca", 1}, {"utilidad", 2}, {"dcto", 0}});
        ProductoTpvPrueba(bd(), QStringLiteral("P1"), 50, 20);
        ProductoTpvPrueba(bd(), QStringLiteral("P2"), 116, 20, 1, {{"venta", 100}, {"precio2", 80}});
        ProductoTpvPrueba(bd(), QStringLiteral("P3"), 10, 20);
    }

    void cleanup()
    {
        QCOMPARE(ui().faltantes(), 0);
        TerminarSesionTpvPrueba();
        m_sesion.reset();
    }

    // One sale on each screen: row 1 at rate 0, row 2 with tax (a discount on
    // FrmTpv1), row 3 a code without a quantity. The key, the header's
    // columns, the prices without tax, the totals and the ticket.
    void columnasPorPantalla_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<double>("precio2"); // the grid's price of row 2
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("observaciones");
        QTest::addColumn<QString>("obs");
        QTest::addColumn<int>("agente");
        QTest::addColumn<int>("lineas");
        QTest::addColumn<double>("dcto2");
        QTest::addColumn<double>("total");
        // 50 + 2 x 100 less 10 % plus 16 %: 50 + 208.80.
        QTest::newRow("tpv1") << 1 << 100.0 << "TICKET"
                              << ""
                              << "TICKET" << 4 << 3 << 10.0 << 258.8;
        // 50 + 2 x 116, stored as 100 plus tax.
        QTest::newRow("tpv2") << 2 << 116.0 << "NOTA"
                              << "SIN BOLSA"
                              << "SIN BOLSA" << 4 << 3 << 0.0 << 282.0;
        // The agent is the customer's; the row without a quantity is no line.
        QTest::newRow("tpv3") << 3 << 116.0 << "COTIZACION"
                              << ""
                              << "COTIZACION" << 7 << 2 << 0.0 << 282.0;
    }
    void columnasPorPantalla()
    {
        QFETCH(int, pantalla);
        QFETCH(double, precio2);
        QFETCH(QString, tipo);
        QFETCH(QString, observaciones);
        FrmTpv v(pantalla);
        QCOMPARE(v.Remision->text(), QStringLiteral("1-A"));
        v.fijarAgenteVenta(4);
        LineaEnPantalla(v, 1, QStringLiteral("P1"), QStringLiteral("1"), 50, 0);
        LineaEnPantalla(v, 2, QStringLiteral("P2"), QStringLiteral("2"), precio2, 16, 10);
        LineaEnPantalla(v, 3, QStringLiteral("P3"), QString(), 10);
        v.CalcularTotalesVenta();
        CobroVenta c = cobroDirecto(tipo);
        c.observaciones = observaciones;
        GuardarVenta(v, c);

        QCOMPARE(ui().textos(), QStringList());
        const QStringList columnas{"serie",      "folio",  "cliente",      "agente",     "plazo",
                                   "referencia", "metodo", "metododepago", "numctapago", "condicionesdepago",
                                   "tipo",       "obs",    "status",       "usuario",    "impuesto",
                                   "tienda",     "equipo", "periodo"};
        QStringList guardado;
        for (const QString &col : columnas)
            guardado << valor(QStringLiteral("select %1 from remisiones where remision = '1-A'").arg(col)).toString();
        QFETCH(QString, obs);
        QFETCH(int, agente);
        QCOMPARE(guardado,
                 (QStringList{"A", "1", "1", QString::number(agente), "0", "MESA 4", "2", "EFECTIVO", "NO APLICA",
                              "CONTADO", tipo, obs, "POR FACTURAR", "CAJERO", "16", "1", "CAJA1", "2026"}));
        QCOMPARE(valor(QStringLiteral("select hora from remisiones")).toDateTime(), kReloj);
        QCOMPARE(valor(QStringLiteral("select fecha from remisiones")).toDate(), kReloj.date());
        QFETCH(double, total);
        QCOMPARE(valor(QStringLiteral("select total from remisiones")).toDouble(), total);

        QFETCH(int, lineas);
        QCOMPARE(filas("remisiones detalles"), lineas);
        const QString linea2 = QStringLiteral("select %1 from [remisiones detalles] where codigo = 'P2'");
        QCOMPARE(valor(linea2.arg("precio")).toDouble(), 100.0);
        QTEST(valor(linea2.arg("dcto")).toDouble(), "dcto2");
        QCOMPARE(valor(linea2.arg("impuesto")).toDouble(), 16.0);
        QCOMPARE(valor(linea2.arg("item")).toInt(), 2);
        QCOMPARE(valor(linea2.arg("cliente")).toInt(), 1);
        QCOMPARE(valor(linea2.arg("almacen")).toInt(), 1);
        QCOMPARE(valor(linea2.arg("fecha")).toDate(), kReloj.date());
        QCOMPARE(valor(linea2.arg("descripcion")).toString(), QStringLiteral("PRODUCTO P2"));
        if (pantalla != 3)
            QCOMPARE(valor(QStringLiteral("select cantidad from [remisiones detalles] where codigo = 'P3'")).toDouble(),
                     0.0);
        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P2")), 18.0);

        // The ticket of the stored key, with the zone slips and the drawer, in
        // the print set of the sale's kind; then the next sale.
        QCOMPARE(m_tickets.size(), 1);
        const SolicitudTicket &s = m_tickets.constFirst();
        QCOMPARE(s.clave, QStringLiteral("1-A"));
        QVERIFY(s.imprimir && s.zonas && !s.reimpresion && s.abrirCajon);
        QCOMPARE(m_tiposImpresos, QStringList{tipo});
        QCOMPARE(sesionTpv().ventaTpv.Remision, QStringLiteral("1-A"));
        QCOMPARE(v.Remision->text(), QStringLiteral("2-A"));
        QCOMPARE(v.Status->text(), kVentaNormal);
        QCOMPARE(v.Fg1->texto(1, v.variante().colCodigo), QString());
    }

    // The write-back asks for the setting, a price above 0 and a price that
    // is not the one the product gives the line (on FrmTpv1 the customer's
    // price by level). P2 sells at 116 with tax, 100 without, 80 at level 2.
    void escrituraDePrecios_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<int>("cliente");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("segunda"); // a second line of the product; 0 none
        QTest::addColumn<double>("precioProducto");
        QTest::addColumn<double>("ventaProducto");
        QTest::newRow("tpv2-cambiado") << 2 << "S" << 1 << 120.0 << 0.0 << 120.0 << 120 / 1.16;
        QTest::newRow("tpv3-cambiado") << 3 << "S" << 1 << 130.0 << 0.0 << 130.0 << 130 / 1.16;
        QTest::newRow("tpv2-sin-cambio") << 2 << "S" << 1 << 116.0 << 0.0 << 116.0 << 100.0;
        QTest::newRow("tpv2-ajuste-apagado") << 2 << "N" << 1 << 120.0 << 0.0 << 116.0 << 100.0;
        QTest::newRow("tpv2-precio-cero") << 2 << "S" << 1 << 0.0 << 0.0 << 116.0 << 100.0;
        QTest::newRow("tpv1-cambiado") << 1 << "S" << 1 << 90.0 << 0.0 << 90 * 1.16 << 90.0;
        QTest::newRow("tpv1-precio-de-nivel") << 1 << "S" << 5 << 80.0 << 0.0 << 116.0 << 100.0;
        // The last line of a code leaves its price, as one line after the other.
        QTest::newRow("tpv2-dos-lineas") << 2 << "S" << 1 << 120.0 << 125.0 << 125.0 << 125 / 1.16;
        QTest::newRow("tpv2-dos-lineas-vuelve") << 2 << "S" << 1 << 120.0 << 116.0 << 116.0 << 100.0;
        QTest::newRow("tpv1-negativo") << 1 << "S" << 1 << -5.0 << 0.0 << 116.0 << 100.0;
    }
    void escrituraDePrecios()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, ajuste);
        QFETCH(int, cliente);
        QFETCH(double, precio);
        sesionTpv().configuracionTpv.GuardarPrecioModificadoEnProductos = ajuste;
        FrmTpv v(pantalla);
        v.fijarAgenteVenta(4);
        LineaEnPantalla(v, 1, QStringLiteral("P2"), QStringLiteral("1"), precio);
        QFETCH(double, segunda);
        if (segunda != 0)
            LineaEnPantalla(v, 2, QStringLiteral("P2"), QStringLiteral("1"), segunda);
        CobroVenta c = cobroDirecto();
        c.cliente = cliente;
        GuardarVenta(v, c);
        QCOMPARE(ui().textos(), QStringList());
        QCOMPARE(filas("remisiones"), 1);
        QTEST(valor(QStringLiteral("select precio from productos where codigo = 'P2'")).toDouble(), "precioProducto");
        QTEST(valor(QStringLiteral("select venta from productos where codigo = 'P2'")).toDouble(), "ventaProducto");
    }

    // A line's code names its product whatever its letters' case, as the code
    // column compares: the changed price reaches the product on both kinds.
    void escrituraDePrecioCodigoEnMinusculas()
    {
        VentaTpvAGuardar venta = ventaDirecta(QStringLiteral("p2"), 1);
        venta.guardarPrecios = true;
        venta.lineas[0].Precio = 120;
        const ResultadoVentaTpv r = GuardarVentaTpv(bd(), venta);
        QVERIFY2(r.guardada, qPrintable(r.rechazo));
        QCOMPARE(valor(QStringLiteral("select precio from productos where codigo = 'P2'")).toDouble(), 120.0);
        QCOMPARE(valor(QStringLiteral("select venta from productos where codigo = 'P2'")).toDouble(), 120 / 1.16);
    }

    // A product on two lines (3 and 2) leaves store 3's column by 5, a
    // quotation like a ticket; the store goes into the header and the lines,
    // and the stock is what the full rebuild makes of the movements.
    void existenciasPorCodigo()
    {
        entorno().sesion.Tienda = 3;
        ProductoTpvPrueba(bd(), QStringLiteral("P9"), 116, 12, 3);
        FrmTpv v(2);
        v.fijarAgenteVenta(4);
        LineaEnPantalla(v, 1, QStringLiteral("P9"), QStringLiteral("3"), 116);
        LineaEnPantalla(v, 2, QStringLiteral("P9"), QStringLiteral("2"), 116);
        GuardarVenta(v, cobroDirecto(QStringLiteral("COTIZACION")));
        QCOMPARE(ui().textos(), QStringList());
        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P9"), 3), 7.0);
        QCOMPARE(valor(QStringLiteral("select tienda from remisiones")).toInt(), 3);
        QCOMPARE(valor(QStringLiteral("select min(almacen) from [remisiones detalles]")).toInt(), 3);
        QCOMPARE(valor(QStringLiteral("select max(almacen) from [remisiones detalles]")).toInt(), 3);
        CompararConReconstruccionPrueba(bd(), {QStringLiteral("P9")});
    }

    // Stock another register sold since the screen showed it: the save is
    // refused after the take-out, nothing stays, the sale stays on the
    // screen; a company that saves without stock stores it below zero.
    void existenciasTomadasEntretanto_data()
    {
        QTest::addColumn<bool>("sinExistencias");
        QTest::newRow("rechazada") << false;
        QTest::newRow("sin-existencias-permitido") << true;
    }
    void existenciasTomadasEntretanto()
    {
        QFETCH(bool, sinExistencias);
        entorno().empresa.Guardar_Sin_Existencias = sinExistencias;
        FrmTpv v(2);
        v.fijarAgenteVenta(4);
        LineaEnPantalla(v, 1, QStringLiteral("P1"), QStringLiteral("1"), 50);
        LineaEnPantalla(v, 2, QStringLiteral("P2"), QStringLiteral("21"), 116);
        GuardarVenta(v, cobroDirecto());
        if (sinExistencias) {
            QCOMPARE(ui().textos(), QStringList());
            QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P2")), -1.0);
            CompararConReconstruccionPrueba(bd(), {QStringLiteral("P1"), QStringLiteral("P2")});
            return;
        }
        QCOMPARE(ui().textos(), QStringList{"Existencias insuficientes para el código P2"});
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(filas("remisiones") + filas("remisiones detalles"), 0);
        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P1")), 20.0);
        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P2")), 20.0);
        QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("P2"));
        QCOMPARE(v.Remision->text(), QStringLiteral("1-A"));
        QVERIFY(m_tickets.isEmpty());
    }

    // A failure at any step of the save leaves nothing: no header, no line,
    // no price, no stock; the error is shown and the sale stays on the screen
    // to be saved again.
    void fallaSinRastro_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("ajuste"); // the price write-back setting
        QTest::newRow("encabezado") << "remisiones"
                                    << "insert"
                                    << "N";
        QTest::newRow("lineas") << "remisiones detalles"
                                << "insert"
                                << "N";
        QTest::newRow("totales") << "remisiones detalles"
                                 << "update"
                                 << "N";
        QTest::newRow("precios") << "productos"
                                 << "update"
                                 << "S";
        QTest::newRow("existencias") << "productos"
                                     << "update"
                                     << "N";
    }
    void fallaSinRastro()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, evento);
        QFETCH(QString, ajuste);
        sesionTpv().configuracionTpv.GuardarPrecioModificadoEnProductos = ajuste;
        const QString tablaSql = bd().traducir(QLatin1Char('[') + tabla + QLatin1Char(']'));
        struct Quitar
        {
            const BaseDatos &bd;
            QString tabla;
            ~Quitar()
            {
                QSqlQuery q(bd.qt());
                q.exec(bd.esServidor() ? QStringLiteral("drop trigger if exists falla on %1").arg(tabla)
                                       : QStringLiteral("drop trigger if exists falla"));
            }
        } quitar{bd(), tablaSql};
        QSqlQuery q(bd().qt());
        if (bd().esServidor()) {
            QVERIFY(q.exec(QStringLiteral("create or replace function falla() returns trigger language plpgsql as "
                                          "$$ begin raise exception 'falla de prueba'; end $$")));
            QVERIFY2(q.exec(QStringLiteral("create trigger falla before %1 on %2 for each row execute function falla()")
                                .arg(evento, tablaSql)),
                     qPrintable(q.lastError().text()));
        } else {
            QVERIFY2(q.exec(QStringLiteral("create trigger falla before %1 on %2 "
                                           "begin select raise(abort, 'falla de prueba'); end")
                                .arg(evento, tablaSql)),
                     qPrintable(q.lastError().text()));
        }
        FrmTpv v(2);
        v.fijarAgenteVenta(4);
        LineaEnPantalla(v, 1, QStringLiteral("P2"), QStringLiteral("2"), 120);
        GuardarVenta(v, cobroDirecto());
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY2(ui().ultimo().texto.contains(QStringLiteral("falla de prueba")), qPrintable(ui().ultimo().texto));
        QCOMPARE(filas("remisiones") + filas("remisiones detalles"), 0);
        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P2")), 20.0);
        QCOMPARE(valor(QStringLiteral("select precio from productos where codigo = 'P2'")).toDouble(), 116.0);
        QVERIFY(m_tickets.isEmpty());
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P2"));
        QCOMPARE(v.Status->text(), kVentaNormal);
        QCOMPARE(v.Remision->text(), QStringLiteral("1-A"));
    }

    // The ticket fails after the sale is stored: the failure names the
    // stored key, and the screen starts the next sale all the same.
    void impresionFallida()
    {
        manejadoresTpv().impresiones.insert(kImprimirTicket, [](const SolicitudTicket &) -> bool {
            throw ErrorVeltrano(QStringLiteral("La impresora no responde"), 482);
        });
        FrmTpv v(2);
        v.fijarAgenteVenta(4);
        LineaEnPantalla(v, 1, QStringLiteral("P1"), QStringLiteral("1"), 50);
        GuardarVenta(v, cobroDirecto());
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY2(ui().ultimo().texto.startsWith(QStringLiteral(
                     "La remisión 1-A quedó guardada, pero su ticket no se imprimió: La impresora no responde")),
                 qPrintable(ui().ultimo().texto));
        QCOMPARE(filas("remisiones"), 1);
        QCOMPARE(v.Remision->text(), QStringLiteral("2-A"));
        QCOMPARE(v.Fg1->texto(1, 1), QString());
    }

    // A line that does not fit its row is refused before anything is
    // written, in the field's words: a text longer than its column, a figure
    // that is infinite, not a number or past its field's limit. A text of
    // exactly its column's size and a figure at the limit are stored.
    void lineaQueNoCabe_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("dato");
        QTest::addColumn<QString>("mensaje"); // empty: stored
        const QString maximo = QStringLiteral(" pasa del máximo que admite: 999,999.9999.");
        QTest::newRow("unidad de 6") << "unidad"
                                     << "PIEZAS"
                                     << "El campo Unidad admite hasta 5 caracteres en la fila 1";
        QTest::newRow("unidad de 5") << "unidad"
                                     << "CAJAS"
                                     << "";
        QTest::newRow("descripción de 256") << "descripcion" << QString(256, QLatin1Char('D'))
                                            << "El campo Descripción admite hasta 255 caracteres en la fila 1";
        QTest::newRow("código de 21") << "codigo" << QString(21, QLatin1Char('C'))
                                      << "El campo Código admite hasta 20 caracteres en la fila 1";
        QTest::newRow("cantidad infinita") << "cantidad"
                                           << "inf" << QStringLiteral("La cantidad de la línea 1") + maximo;
        QTest::newRow("cantidad no numérica") << "cantidad"
                                              << "nan" << QStringLiteral("La cantidad de la línea 1") + maximo;
        QTest::newRow("cantidad 1e7") << "cantidad"
                                      << "1e7" << QStringLiteral("La cantidad de la línea 1") + maximo;
        QTest::newRow("cantidad en el límite") << "cantidad"
                                               << "999999.9999"
                                               << "";
        // 1,160,000 with 16 % tax stores 1,000,000 without it.
        QTest::newRow("precio sin impuesto 1e6") << "precio"
                                                 << "1160000" << QStringLiteral("El precio de la línea 1") + maximo;
        QTest::newRow("precio menos infinito") << "precio"
                                               << "-inf" << QStringLiteral("El precio de la línea 1") + maximo;
    }
    void lineaQueNoCabe()
    {
        QFETCH(QString, campo);
        QFETCH(QString, dato);
        QFETCH(QString, mensaje);
        VentaTpvAGuardar venta = ventaDirecta(QStringLiteral("P1"), 1);
        venta.guardarSinExistencias = true;
        LineaVentaTpv &l = venta.lineas.first();
        const double cifra = dato == QLatin1String("inf")    ? std::numeric_limits<double>::infinity()
                             : dato == QLatin1String("-inf") ? -std::numeric_limits<double>::infinity()
                             : dato == QLatin1String("nan")  ? std::numeric_limits<double>::quiet_NaN()
                                                             : dato.toDouble();
        if (campo == QLatin1String("unidad"))
            l.Unidad = dato;
        else if (campo == QLatin1String("descripcion"))
            l.Descripcion = dato;
        else if (campo == QLatin1String("codigo"))
            l.Codigo = dato;
        else if (campo == QLatin1String("cantidad"))
            l.Cantidad = cifra;
        else
            l.Precio = cifra;
        const ResultadoVentaTpv r = GuardarVentaTpv(bd(), venta);
        QCOMPARE(r.rechazo, mensaje);
        QCOMPARE(r.guardada, mensaje.isEmpty());
        QCOMPARE(filas("remisiones"), mensaje.isEmpty() ? 1 : 0);
        QCOMPARE(filas("remisiones detalles"), mensaje.isEmpty() ? 1 : 0);
        if (!mensaje.isEmpty())
            QCOMPARE(valor(QStringLiteral("select almacen1 from productos where codigo = 'P1'")).toDouble(), 20.0);
    }

    // The key is the last guard: a row that holds the key under another
    // series (entered by hand) makes the header's insert fail; the failure
    // is shown in Spanish, nothing is stored and the sale stays.
    void claveOcupada()
    {
        InsertarFilaValida(bd(), QStringLiteral("remisiones"),
                           {{"remision", "1-A"}, {"serie", "X"}, {"folio", 1}, {"status", "POR FACTURAR"}});
        FrmTpv v(2);
        v.fijarAgenteVenta(4);
        LineaEnPantalla(v, 1, QStringLiteral("P1"), QStringLiteral("1"), 50);
        GuardarVenta(v, cobroDirecto());
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY2(ui().ultimo().texto.contains(QStringLiteral("ese valor ya está ocupado")),
                 qPrintable(ui().ultimo().texto));
        QCOMPARE(filas("remisiones"), 1);
        QCOMPARE(filas("remisiones detalles"), 0);
        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P1")), 20.0);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        QVERIFY(m_tickets.isEmpty());
    }

    // ---- two registers at once, each on its own connection

    // One series: consecutive folios, both stored.
    void dosCajasUnaSerie()
    {
        const auto [r, error] = dosCajas(ventaDirecta(QStringLiteral("P1"), 1));
        QVERIFY2(r[0].guardada, qPrintable(error[0] + r[0].rechazo));
        QVERIFY2(r[1].guardada, qPrintable(error[1] + r[1].rechazo));
        QCOMPARE(QSet<int>({r[0].folio, r[1].folio}), QSet<int>({1, 2}));
        QCOMPARE(QSet<QString>({r[0].clave, r[1].clave}), QSet<QString>({"1-A", "2-A"}));
        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P1")), 18.0);
        CompararConReconstruccionPrueba(bd(), {QStringLiteral("P1")});
    }

    // Two sales take one product's last units: one is refused, and the
    // column never goes below zero.
    void ultimasPiezas()
    {
        const auto [r, error] = dosCajas(ventaDirecta(QStringLiteral("P3"), 15));
        QVERIFY2(error[0].isEmpty() && error[1].isEmpty(), qPrintable(error[0] + error[1]));
        QCOMPARE(int(r[0].guardada) + int(r[1].guardada), 1);
        const ResultadoVentaTpv &rechazada = r[0].guardada ? r[1] : r[0];
        QCOMPARE(rechazada.rechazo, QStringLiteral("Existencias insuficientes para el código P3"));
        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P3")), 5.0);
        QCOMPARE(filas("remisiones"), 1);
        CompararConReconstruccionPrueba(bd(), {QStringLiteral("P3")});
    }
};

VELTRANO_PRUEBA(TstGuardadoVenta)
#include "tst_guardadoventa.moc"
