// Invoicing delivery notes and the invoice windows' save on both database
// kinds: the pending list's filter, the choice of one customer, the line
// order and header source of the transfer, and the add window saving an
// invoice made from notes through a scripted issue (its refusal keeps every
// input and writes nothing).
#include "emisionguion.h"
#include "facturaprueba.h"
#include "sesionprueba.h"

#include "sales/facturar/mdiiniciofacturar.h"
#include "sales/facturar/remisionesporfacturar.h"
#include "sales/facturas/frmfacturasa.h"
#include "sales/instalarventas.h"

#include "capturas.h"
#include "platform/grid/rejilla.h"

#include "registropruebas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <memory>

namespace {

void NotaPrueba(const BaseDatos &bd, const QString &remision, int cliente, const QDateTime &hora,
                const QVariantMap &mas = {}, int lineas = 0)
{
    QVariantMap v{{"remision", remision},
                  {"cliente", cliente},
                  {"status", QStringLiteral("POR FACTURAR")},
                  {"tipo", QStringLiteral("DIRECTA")},
                  {"tienda", 1},
                  {"total", 116},
                  {"plazo", 15},
                  {"agente", 4},
                  {"metodo", 2},
                  {"pedido", QString(QStringLiteral("PED ") + remision)},
                  {"condicionesdepago", QStringLiteral("CREDITO")},
                  {"fecha", hora.date()},
                  {"hora", hora}};
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("remisiones"), v);
    for (int i = 1; i <= lineas; ++i)
        InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                           {{"remision", remision},
                            {"item", i},
                            {"codigo", QStringLiteral("P%1").arg(i)},
                            {"descripcion", QStringLiteral("LINEA %1 DE %2").arg(i).arg(remision)},
                            {"unidad", QStringLiteral("PZA")},
                            {"cantidad", i},
                            {"precio", 100},
                            {"dcto", 0},
                            {"impuesto", 16},
                            {"costo", 50}});
}

QDateTime hora(int dia)
{
    return QDateTime(QDate(2026, 3, dia), QTime(9, 0));
}

} // namespace

class TstRemisionesFactura : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    QTemporaryDir m_xml;
    const BaseDatos &bd() const { return m_sesion->bd(); }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        EmisionGuion::registrar();
        InstalarVentas();
        Entorno &e = entorno();
        e.sesion.Tienda = 1;
        e.sesion.Usuario = QStringLiteral("CAJERO");
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.PermitirGuardar = true;
        e.permisosUsuario.Facturas = QStringLiteral("SSS");
        e.empresa.Municipio = QStringLiteral("PUEBLA");
        e.empresa.Estado = QStringLiteral("PUE");
        e.empresa.Impuesto = 16;
        e.carpetas.Xml = m_xml.path();
        e.seriesPredeterminadas.FoliosFacturas = 1;
        SerieFacturaPrueba(bd(), 1, QStringLiteral("A"), QStringLiteral("CFDI"));
        for (int c : {5, 7})
            ClientePrueba(bd(), c);
        for (const char *p : {"P1", "P2", "P3"})
            ProductoPrueba(bd(), QString::fromLatin1(p));
    }
    void cleanup()
    {
        OlvidarEmisiones();
        m_sesion.reset();
    }

    void pendientes()
    {
        NotaPrueba(bd(), QStringLiteral("1-R"), 7, hora(1));
        NotaPrueba(bd(), QStringLiteral("2-R"), 5, hora(3));
        NotaPrueba(bd(), QStringLiteral("3-R"), 7, hora(2), {{"tipo", QStringLiteral("COTIZACION")}});
        NotaPrueba(bd(), QStringLiteral("4-R"), 7, hora(2), {{"tienda", 2}});
        NotaPrueba(bd(), QStringLiteral("5-R"), 7, hora(2), {{"status", QStringLiteral("BAJA")}});
        NotaPrueba(bd(), QStringLiteral("6-R"), 7, hora(2), {{"status", QStringLiteral("9-A")}});
        NotaPrueba(bd(), QStringLiteral("7-R"), 7, hora(4), {{"tipo", QStringLiteral("CONSIGNACION")}});
        const QList<RemisionPendiente> l = CargarRemisionesPendientes(bd(), 1);
        QStringList claves;
        for (const RemisionPendiente &r : l)
            claves << r.Remision;
        QCOMPARE(claves, (QStringList{"7-R", "2-R", "1-R"}));
        QCOMPARE(l.at(1).Nombre, QStringLiteral("CLIENTE 5"));
        QVERIFY(CargarRemisionesPendientes(bd(), 3).isEmpty());
    }

    void seleccion_data()
    {
        QTest::addColumn<QList<int>>("clientes");
        QTest::addColumn<QList<bool>>("marcas");
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("otro");
        QTest::newRow("nada") << QList<int>{7, 5} << QList<bool>{false, false} << false << 0.0 << -1;
        QTest::newRow("un-cliente") << QList<int>{7, 5, 7} << QList<bool>{true, false, true} << true << 232.0 << -1;
        QTest::newRow("dos-clientes") << QList<int>{5, 7, 5} << QList<bool>{true, true, true} << false << 0.0 << 1;
    }
    void seleccion()
    {
        QFETCH(QList<int>, clientes);
        QFETCH(QList<bool>, marcas);
        QFETCH(bool, aceptar);
        QFETCH(double, total);
        QFETCH(int, otro);
        QList<RemisionPendiente> l;
        for (int i = 0; i < clientes.size(); ++i) {
            RemisionPendiente r;
            r.Cliente = clientes.at(i);
            r.Total = 116.004;
            r.Facturar = marcas.at(i);
            l << r;
        }
        const SeleccionRemisiones s = RecalcularSeleccion(l);
        QCOMPARE(s.aceptar, aceptar);
        QCOMPARE(s.otroCliente, otro);
        if (otro < 0)
            QCOMPARE(s.total, total);
        MarcarRemisionesCliente(l, 5);
        for (const RemisionPendiente &r : l)
            QCOMPARE(r.Facturar, r.Cliente == 5);
    }

    // Lines by note key as text, then item; the header from the named note.
    void traspaso()
    {
        NotaPrueba(bd(), QStringLiteral("9-A"), 7, hora(1), {{"agente", 8}}, 3);
        NotaPrueba(bd(), QStringLiteral("10-A"), 7, hora(2), {{"agente", 6}, {"tipo", QStringLiteral("SERVICIO")}}, 2);
        const TraspasoRemisiones t = LeerTraspasoRemisiones(bd(), QStringLiteral("10-A"), {"9-A", "10-A"});
        QVERIFY(t.encabezado);
        QCOMPARE(t.Agente, 6);
        QCOMPARE(t.Tipo, QStringLiteral("SERVICIO"));
        QCOMPARE(t.Pedido, QStringLiteral("PED 10-A"));
        QStringList orden;
        for (const LineaRemision &l : t.lineas)
            orden << l.Remision + QLatin1Char('/') + l.Codigo;
        QCOMPARE(orden, (QStringList{"10-A/P1", "10-A/P2", "9-A/P1", "9-A/P2", "9-A/P3"}));
    }

    // A refused check selects its tab and puts the focus on its input;
    // nothing is written and the inputs stay.
    void rechazoEnVentana_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sin-metodo") << "metodo"
                                    << "Se requiere la entrada de un Método de Pago" << 2 << "Datos30";
        QTest::newRow("suspendido") << "suspendido"
                                    << "Este cliente se encuentra suspendido" << 0 << "Datos1";
        QTest::newRow("dolares-a-1") << "usd"
                                     << "Se requiere un tipo de cambio mayor a 1 para la moneda USD" << 0 << "Moneda";
    }
    void rechazoEnVentana()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QFETCH(int, pestana);
        QFETCH(QString, foco);
        ClientePrueba(bd(), 9, {{"juridico", QStringLiteral("S")}});
        FrmFacturasA v;
        v.fijarDatos(1, caso == QLatin1String("suspendido") ? QStringLiteral("9") : QStringLiteral("7"));
        v.fijarDatos(30, caso == QLatin1String("metodo") ? QStringLiteral("0") : QStringLiteral("2"));
        v.fijarDatos(32, QStringLiteral("CREDITO"));
        v.fijarDatos(34, QStringLiteral("PUEBLA"));
        if (caso == QLatin1String("usd")) {
            v.Moneda->setCurrentText(QStringLiteral("USD"));
            v.fijarDatos(5, QStringLiteral("1.0000"));
        }
        v.mostrarPagina(2);
        v.GuardarFactura();
        QCOMPARE(m_sesion->ui().ultimo().texto, mensaje);
        QCOMPARE(m_sesion->ui().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(v.TabStrip1->currentIndex(), pestana);
        QVERIFY(v.focusWidget());
        QCOMPARE(v.focusWidget()->objectName(), foco);
        QCOMPARE(EmisionGuion::llamadas.load(), 0);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from facturas")).toInt(), 0);
        QCOMPARE(v.textoDatos(32), QStringLiteral("CREDITO"));
    }

    // Leaving the folio box keeps a folio within the series' range and puts
    // its first folio in place of one outside it.
    void folioAlSalir()
    {
        FrmFacturasA v;
        v.AjustarFolioAlRango(5000);
        QCOMPARE(v.textoDatos(0), QStringLiteral("1"));
        v.AjustarFolioAlRango(40);
        QCOMPARE(v.textoDatos(0), QStringLiteral("40"));
        v.Ingreso->setText(QStringLiteral("99"));
        v.AjustarFolioAlRango(5000);
        QCOMPARE(m_sesion->ui().ultimo().texto, QStringLiteral("Se requiere el registro de folios factura"));
        QCOMPARE(v.textoDatos(0), QStringLiteral("40"));
    }

    // The add window: notes of one customer become its lines, the save marks
    // them; a refusal by the issue first keeps every input and writes nothing.
    void ventanaFacturaDeRemisiones()
    {
        NotaPrueba(bd(), QStringLiteral("1-R"), 7, hora(1), {}, 3);
        NotaPrueba(bd(), QStringLiteral("2-R"), 7, hora(2), {}, 2);
        NotaPrueba(bd(), QStringLiteral("3-R"), 5, hora(3), {}, 1);
        FrmFacturasA v;
        {
            MDIInicioFacturar m(&v, &v);
            QCOMPARE(m.lista().size(), 3);
            QVERIFY(!m.Aceptar->isEnabled());
            QCOMPARE(m.Total->text(), QStringLiteral("0.00"));
            m.marcarCliente(7);
            m.RecalcularSeleccion();
            QVERIFY(m.Aceptar->isEnabled());
            QCOMPARE(m.Total->text(), QStringLiteral("232.00"));
            m.Fg1->fijarColumna(1);
            m.ordenar(); // ticks travel with their notes
            int marcadas = 0;
            for (const RemisionPendiente &r : m.lista())
                marcadas += r.Facturar ? 1 : 0;
            QCOMPARE(marcadas, 2);
            m.show();
            QVERIFY(m.grab().save(CarpetaCapturas() + QStringLiteral("/mdiiniciofacturar.png")));
            m.aceptar();
            QVERIFY(entorno().dialogo.Aceptado);
        }
        QCOMPARE(v.Depto->text(), QStringLiteral("PRODUCTOS"));
        QCOMPARE(v.Fg1->filas(), 6);
        QCOMPARE(v.textoDatos(1), QStringLiteral("7"));
        for (int r = 1; r <= 5; ++r)
            QCOMPARE(v.Fg1->texto(r, 0), QString::number(r));
        QCOMPARE(v.Fg1->texto(5, 18), QStringLiteral("2-R"));
        v.fijarDatos(32, QStringLiteral("CREDITO"));
        v.fijarDatos(34, QStringLiteral("PUEBLA, PUE"));
        v.CalcularTotales();

        EmisionGuion::modo = EmisionGuion::Modo::Rechaza;
        v.GuardarFactura();
        QCOMPARE(m_sesion->ui().textos().last(), QStringLiteral("Límite de crédito excedido ! ! !"));
        QCOMPARE(v.Msg1->text(), QStringLiteral("Límite de crédito excedido ! ! !"));
        QCOMPARE(v.intervalo(), 250);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from facturas")).toInt(), 0);
        QCOMPARE(v.Fg1->filas(), 6);
        QCOMPARE(v.textoDatos(34), QStringLiteral("PUEBLA, PUE"));
        v.show();
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/factura-rechazada.png")));
        QVERIFY(QDir(m_xml.path()).isEmpty());

        EmisionGuion::modo = EmisionGuion::Modo::Acepta;
        v.GuardarFactura();
        QVERIFY2(v.result() == QDialog::Accepted, qPrintable(m_sesion->ui().textos().join(QLatin1Char('|'))));
        QCOMPARE(entorno().registroActual.Factura, QStringLiteral("1-A"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [facturas detalles] where factura = '1-A' and "
                                             "facturar = 'PRODUCTOS'"))
                     .toInt(),
                 5);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from remisiones where status = '1-A'")).toInt(), 2);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from productos where [fecha ultima venta] is not null "
                                             "and [fecha ultima venta] > ?"),
                              {QDate(2000, 1, 1)})
                     .toInt(),
                 3);
        QVERIFY(QFile::exists(m_xml.filePath(QStringLiteral("1-A.xml"))));
    }
};

VELTRANO_PRUEBA(TstRemisionesFactura)
#include "tst_remisionesfactura.moc"
