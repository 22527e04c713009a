// A saved sale opened on the three screens and changed on FrmTpv3, on both
// database kinds: the load by screen and status (letter case counts), a
// product gone, a header gone, a discounted line; the re-save's stock (equal
// to the full rebuild), its header and lines, its order links and its
// reprint; and the re-save refused when another connection invoiced,
// cancelled or deleted the note meanwhile, or sold its stock.
#include "ventatpvprueba.h"

#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "inventory/instalarinventario.h"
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
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

class TstAbrirVenta : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    QList<SolicitudTicket> m_tickets;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }
    QVariant valor(const QString &sql, const QVariantList &valores = {}) { return ValorDe(bd(), sql, valores); }

    void abrir(FrmTpv &v, const QString &clave)
    {
        sesionTpv().ventaTpv.Remision = clave;
        AbrirVenta(v);
    }

    // Customer order `pedido` of customer 9: `cantidad` of `codigo`, `surtir`
    // of them still to deliver.
    void pedido(const QString &pedido, const QString &codigo, double cantidad, double surtir, const QString &status)
    {
        InsertarFilaValida(bd(), QStringLiteral("pedidos"),
                           {{"pedido", pedido},
                            {"serie", QStringLiteral("P")},
                            {"folio", pedido.section(QLatin1Char('-'), 0, 0).toInt()},
                            {"cliente", 9},
                            {"status", status},
                            {"fecha", QDate(2026, 2, 1)},
                            {"total", 0}});
        InsertarFilaValida(bd(), QStringLiteral("pedidos detalles"),
                           {{"pedido", pedido},
                            {"cliente", 9},
                            {"item", 1},
                            {"codigo", codigo},
                            {"descripcion", QString(QStringLiteral("PRODUCTO ") + codigo)},
                            {"unidad", QStringLiteral("PZA")},
                            {"cantidad", cantidad},
                            {"surtir", surtir},
                            {"precio", 80},
                            {"dcto", 0},
                            {"impuesto", 16},
                            {"com", 0}});
    }

    // What a refused re-save must leave as it was.
    QStringList foto()
    {
        QStringList f;
        for (const char *sql : {"select count(*) from [remisiones detalles]",
                                "select sum(cantidad) from [remisiones detalles]", "select usuario from remisiones",
                                "select status from remisiones", "select almacen1 from productos where codigo = 'P1'",
                                "select almacen2 from productos where codigo = 'P3'"})
            f << valor(QString::fromLatin1(sql)).toString();
        return f;
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_tickets.clear();
        SesionTpvPrueba(
            [this](const SolicitudTicket &s) {
                m_tickets << s;
                return true;
            },
            2, QStringLiteral("CAJA2"));
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 1}, {"nombre", "PUBLICO EN GENERAL"}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 9}, {"nombre", "FERRETERA DEL NORTE"}});
        ProductoTpvPrueba(bd(), QStringLiteral("P1"), 116, 20);
        ProductoTpvPrueba(bd(), QStringLiteral("P2"), 58, 20);
        ProductoTpvPrueba(bd(), QStringLiteral("P3"), 10, 5, 2);
        // The user's store shows its own stock of P1.
        bd().ejecutar(QStringLiteral("update productos set almacen2 = 7 where codigo = 'P1'"));
        InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario detalles"),
                           {{"ajuste", QStringLiteral("2-AJ")},
                            {"codigo", QStringLiteral("P1")},
                            {"almacen", 2},
                            {"entradas", 7},
                            {"salidas", 0}});
    }

    void cleanup()
    {
        QCOMPARE(ui().faltantes(), 0);
        TerminarSesionTpvPrueba();
        m_sesion.reset();
    }

    // Note 5-N: 2 x P1 at 100 (with its discount) and 1 x a product since
    // deleted at 50 without tax. Every screen shows both lines as stored,
    // the stock of the user's store (0 for the product gone), the price with
    // tax net of the discount where the screen has no discount column; only
    // FrmTpv3 changes a note still exactly "POR FACTURAR", for a user with
    // the delivery notes' edit right and without a discount it cannot keep.
    void abrir_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<double>("dcto");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("precio"); // row 1's price cell
        QTest::addColumn<QString>("total");
        const QString consulta = kVentaConsulta, cambios = kVentaCambios;
        QTest::newRow("tpv1") << 1 << "POR FACTURAR"
                              << "SSS" << 0.0 << consulta << "100"
                              << "282.00";
        QTest::newRow("tpv1-descuento") << 1 << "POR FACTURAR"
                                        << "SSS" << 10.0 << consulta << "100"
                                        << "258.80";
        QTest::newRow("tpv2") << 2 << "POR FACTURAR"
                              << "SSS" << 0.0 << consulta << "116"
                              << "282.00";
        QTest::newRow("tpv2-descuento") << 2 << "POR FACTURAR"
                                        << "SSS" << 10.0 << consulta << "104.4"
                                        << "258.80";
        QTest::newRow("tpv3-por-facturar") << 3 << "POR FACTURAR"
                                           << "SSS" << 0.0 << cambios << "116"
                                           << "282.00";
        QTest::newRow("tpv3-minusculas") << 3 << "Por Facturar"
                                         << "SSS" << 0.0 << consulta << "116"
                                         << "282.00";
        QTest::newRow("tpv3-facturada") << 3 << "12-F"
                                        << "SSS" << 0.0 << consulta << "116"
                                        << "282.00";
        QTest::newRow("tpv3-baja") << 3 << "BAJA"
                                   << "SSS" << 0.0 << consulta << "116"
                                   << "282.00";
        QTest::newRow("tpv3-sin-derecho") << 3 << "POR FACTURAR"
                                          << "SSN" << 0.0 << consulta << "116"
                                          << "282.00";
        QTest::newRow("tpv3-descuento") << 3 << "POR FACTURAR"
                                        << "SSS" << 10.0 << consulta << "104.4"
                                        << "258.80";
    }
    void abrir()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, status);
        QFETCH(QString, permisos);
        QFETCH(double, dcto);
        entorno().permisosUsuario.Remisiones = permisos;
        NotaGuardadaPrueba(bd(), QStringLiteral("5-N"), status,
                           {{QStringLiteral("P1"), 2, 100, dcto, 16}, {QStringLiteral("GONE"), 1, 50, 0, 0}});
        FrmTpv v(pantalla);
        const VarianteTpv &x = v.variante();
        abrir(v, QStringLiteral("5-N"));
        QCOMPARE(ui().textos(), QStringList());
        QTEST(v.Status->text(), "estado");
        QCOMPARE(v.Serie->text(), QStringLiteral("N"));
        QCOMPARE(v.Folio->text(), QStringLiteral("5"));
        QCOMPARE(v.Remision->text(), QStringLiteral("5-N"));
        QCOMPARE(v.Fecha->text(), QStringLiteral("10/febrero/2026  11:30:15 AM"));
        QVERIFY(!v.Timer1->isActive());
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("9"));
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("FERRETERA DEL NORTE"));
        if (pantalla == 3) {
            QCOMPARE(v.Datos(0)->text(), QStringLiteral("MESA 4"));
            QCOMPARE(v.Datos(2)->text(), QStringLiteral("SIN BOLSA"));
        }
        const VentaTpv &venta = sesionTpv().ventaTpv;
        QCOMPARE(venta.Tipo, QStringLiteral("NOTA"));
        QCOMPARE(venta.TipoFijo, QStringLiteral("N"));
        QCOMPARE(venta.Cliente, 9);
        QCOMPARE(venta.Referencia, QStringLiteral("MESA 4"));
        QCOMPARE(venta.Observaciones, QStringLiteral("SIN BOLSA"));

        Rejilla &g = *v.Fg1;
        QCOMPARE(g.filas(), 502);
        QCOMPARE(g.texto(1, x.colCodigo), QStringLiteral("P1"));
        QCOMPARE(ValorNumerico(g.texto(1, x.colExisten)), 7.0);
        QCOMPARE(ValorNumerico(g.texto(1, x.colCantidad)), 2.0);
        QTEST(QString::number(ValorNumerico(g.texto(1, x.colPrecio))), "precio");
        if (x.colDcto)
            QCOMPARE(ValorNumerico(g.texto(1, x.colDcto)), dcto);
        QCOMPARE(g.texto(2, x.colCodigo), QStringLiteral("GONE"));
        QCOMPARE(ValorNumerico(g.texto(2, x.colExisten)), 0.0);
        QCOMPARE(g.texto(3, x.colCodigo), QString());
        QTEST(v.Total->text(), "total");
        // What the state lets the cashier do with the grid.
        QCOMPARE(v.ventaModificable(), v.Status->text() == kVentaCambios);
        QCOMPARE(CeldaEditableTpv(g, x.colCantidad, v.ventaModificable()), v.Status->text() == kVentaCambios);

        // A new sale leaves the opened one.
        v.NuevaVenta();
        QCOMPARE(v.Status->text(), kVentaNormal);
        QVERIFY(v.Timer1->isActive());
        QVERIFY(!v.ventaAbierta.hora.isValid());
    }

    // A key whose header was deleted meanwhile: the header labels, the sale
    // record and the clock stay; the screen shows what lines remain, read-only.
    void encabezadoInexistente()
    {
        FrmTpv v(3);
        sesionTpv().ventaTpv.Tipo = QStringLiteral("TICKET");
        abrir(v, QStringLiteral("99-N"));
        QCOMPARE(ui().textos(), QStringList());
        QCOMPARE(v.Remision->text(), QStringLiteral("1-A"));
        QCOMPARE(v.Status->text(), kVentaConsulta);
        QCOMPARE(sesionTpv().ventaTpv.Tipo, QStringLiteral("TICKET"));
        QVERIFY(v.Timer1->isActive());
        QCOMPARE(v.Fg1->texto(1, 2), QString());
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
    }

    // A step of the load that fails is shown and the rest still run: a user
    // whose store has no stock column cannot read the lines, the header
    // loads all the same.
    void pasoFallido()
    {
        entorno().sesion.Tienda = 7;
        NotaGuardadaPrueba(bd(), QStringLiteral("5-N"), QStringLiteral("BAJA"), {{QStringLiteral("P1"), 2}});
        FrmTpv v(2);
        abrir(v, QStringLiteral("5-N"));
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(v.Remision->text(), QStringLiteral("5-N"));
        QCOMPARE(sesionTpv().ventaTpv.Tipo, QStringLiteral("NOTA"));
        QCOMPARE(v.Status->text(), kVentaConsulta);
        QCOMPARE(v.Fg1->texto(1, 1), QString());
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
    }

    // The re-save on FrmTpv3 by a user of store 2: the stored lines give their
    // quantities back to store 1 before they go, the new ones come off store
    // 2; the header keeps its customer, kind and time and takes the user,
    // store and workstation; the lines carry the header's customer and the
    // order a loaded line served; both orders are recomputed; the reprint is
    // asked with no zone slips and no drawer; then a new sale.
    void reguardar()
    {
        pedido(QStringLiteral("4-P"), QStringLiteral("P1"), 10, 7, QStringLiteral("BACKORDER"));
        pedido(QStringLiteral("6-P"), QStringLiteral("P2"), 4, 3, QStringLiteral("BACKORDER"));
        NotaGuardadaPrueba(bd(), QStringLiteral("5-N"), QStringLiteral("POR FACTURAR"),
                           {{QStringLiteral("P1"), 3, 100, 0, 16, QStringLiteral("4-P")},
                            {QStringLiteral("P2"), 1, 50, 0, 16, QStringLiteral("6-P")}});
        FrmTpv v(3);
        abrir(v, QStringLiteral("5-N"));
        QCOMPARE(v.Status->text(), kVentaCambios);
        // P1 down to 1, P2 taken off, 2 x P3 added.
        Rejilla &g = *v.Fg1;
        g.fijarTexto(1, 1, QStringLiteral("1"));
        for (int c = 1; c < g.columnas(); ++c)
            g.fijarTexto(2, c, QString());
        LineaEnPantalla(v, 3, QStringLiteral("P3"), QStringLiteral("2"), 11.6);
        v.CalcularTotalesVenta();
        CobroVenta c;
        c.tipo = QStringLiteral("NOTA");
        c.cliente = 1; // what the payment step left; the note keeps its own
        c.referencia = QStringLiteral("MESA 5");
        GuardarCambiosVenta(v, c);
        QCOMPARE(ui().textos(), QStringList());

        QStringList encabezado;
        for (const char *col : {"cliente", "tipo", "referencia", "obs", "status", "usuario", "tienda", "equipo",
                                "impuesto", "periodo", "agente"})
            encabezado << valor(QStringLiteral("select %1 from remisiones").arg(QLatin1String(col))).toString();
        QCOMPARE(encabezado, (QStringList{"9", "NOTA", "MESA 5", "VENTA DE MOSTRADOR", "POR FACTURAR", "CAJERO", "2",
                                          "CAJA2", "16", "2026", "3"}));
        QCOMPARE(valor(QStringLiteral("select hora from remisiones")).toDateTime(),
                 QDateTime(QDate(2026, 2, 10), QTime(11, 30, 15)));
        QCOMPARE(valor(QStringLiteral("select total from remisiones")).toDouble(), 116 + 23.2);
        QCOMPARE(valor(QStringLiteral("select count(*) from [remisiones detalles]")).toInt(), 2);
        QCOMPARE(valor(QStringLiteral("select count(*) from [remisiones detalles] where cliente = 9 and almacen = 2 "
                                      "and dcto = 0"))
                     .toInt(),
                 2);
        QCOMPARE(valor(QStringLiteral("select pedido from [remisiones detalles] where codigo = 'P1'")).toString(),
                 QStringLiteral("4-P"));
        QCOMPARE(valor(QStringLiteral("select pedido from [remisiones detalles] where codigo = 'P3'")).toString(),
                 QString());
        QCOMPARE(valor(QStringLiteral("select precio from [remisiones detalles] where codigo = 'P3'")).toDouble(),
                 10.0);

        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P1"), 1), 20.0);
        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P1"), 2), 6.0);
        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P2"), 1), 20.0);
        QCOMPARE(ExistenciaPrueba(bd(), QStringLiteral("P3"), 2), 3.0);
        CompararConReconstruccionPrueba(bd(), {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")});

        QCOMPARE(valor(QStringLiteral("select surtir from [pedidos detalles] where pedido = '4-P'")).toDouble(), 9.0);
        QCOMPARE(valor(QStringLiteral("select status from pedidos where pedido = '4-P'")).toString(),
                 QStringLiteral("BACKORDER"));
        QCOMPARE(valor(QStringLiteral("select surtir from [pedidos detalles] where pedido = '6-P'")).toDouble(), 4.0);
        QCOMPARE(valor(QStringLiteral("select status from pedidos where pedido = '6-P'")).toString(),
                 QStringLiteral("POR SURTIR"));

        QCOMPARE(m_tickets.size(), 1);
        const SolicitudTicket &s = m_tickets.constFirst();
        QCOMPARE(s.clave, QStringLiteral("5-N"));
        QVERIFY(s.imprimir && !s.zonas && s.reimpresion && !s.abrirCajon);
        QCOMPARE(sesionTpv().ventaTpv.Tipo, QStringLiteral("NOTA"));
        QCOMPARE(v.Status->text(), kVentaNormal);
        QCOMPARE(v.Remision->text(), QStringLiteral("1-A"));
    }

    // Another connection invoices, cancels or deletes the note after it was
    // opened, or sells the stock the change needs: the re-save is refused
    // with its message and the note, its lines and the stock stay as they
    // were; the sale stays on the screen.
    void reguardarRechazado_data()
    {
        QTest::addColumn<QString>("otra"); // what the other connection runs
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("facturada") << "update remisiones set status = '12-F'"
                                   << "La remisión 5-N ya no se puede modificar: otro equipo la cambió a 12-F";
        QTest::newRow("baja") << "update remisiones set status = 'BAJA'"
                              << "La remisión 5-N ya no se puede modificar: otro equipo la cambió a BAJA";
        QTest::newRow("borrada") << "delete from remisiones"
                                 << "No se encuentra la remisión 5-N: otro equipo la eliminó";
        QTest::newRow("existencias-vendidas") << "update productos set almacen2 = 1 where codigo = 'P3'"
                                              << "Existencias insuficientes para el código P3";
    }
    void reguardarRechazado()
    {
        QFETCH(QString, otra);
        QFETCH(QString, mensaje);
        NotaGuardadaPrueba(bd(), QStringLiteral("5-N"), QStringLiteral("POR FACTURAR"),
                           {{QStringLiteral("P1"), 3, 100, 0, 16}});
        FrmTpv v(3);
        abrir(v, QStringLiteral("5-N"));
        QCOMPARE(v.Status->text(), kVentaCambios);
        LineaEnPantalla(v, 2, QStringLiteral("P3"), QStringLiteral("2"), 11.6);
        {
            const BaseDatos otraBase = BaseDatos::abrir(bd().destino());
            otraBase.ejecutar(otra);
        }
        const QStringList antes = foto();
        CobroVenta c;
        c.tipo = QStringLiteral("NOTA");
        GuardarCambiosVenta(v, c);
        QCOMPARE(ui().textos(), QStringList{mensaje});
        QCOMPARE(foto(), antes);
        QVERIFY(m_tickets.isEmpty());
        QCOMPARE(v.Status->text(), kVentaCambios);
        QCOMPARE(v.Fg1->texto(2, 2), QStringLiteral("P3"));
    }
};

VELTRANO_PRUEBA(TstAbrirVenta)
#include "tst_abrirventa.moc"
