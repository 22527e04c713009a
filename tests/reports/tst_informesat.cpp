// The monthly report for the tax authority on a real company database of
// each kind: the month's invoices and credit notes of one scheme with the
// figures and texts worked out by hand (the RFC each was issued to, the
// series' approval year, a cancelled CFD's sealed figures, a dollar
// invoice's own figures, the month's bounds), and the window's file: two
// questions, the rows of the month it is named after, nothing written on No
// or Cancel.
#include "common/sesion/entorno.h"
#include "common/texto/formato.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "reports/ventas/informesat.h"
#include "reports/ventas/rptinforme.h"

#include "filaprueba.h"
#include "relojfijo.h"
#include "sesionprueba.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

#include <memory>

namespace {

QStringList textosInforme(const BaseDatos &bd, const SentenciaVentas &s)
{
    Consulta c(bd, s.sql);
    c.enlazar(s.valores);
    c.ejecutar();
    QStringList r;
    while (c.siguiente()) {
        QStringList f;
        for (int i = 0; i < 11; ++i) {
            const QVariant v = c.valor(i);
            f << (EsNumero(v) ? FormatoNumero(v.toDouble(), QStringLiteral("0.00"), false) : v.toString());
        }
        r << f.join(QLatin1Char('|'));
    }
    return r;
}

QByteArray leerArchivoInforme(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("sin archivo");
}

} // namespace

class TstInformeSat : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<RelojFijo> m_reloj;
    QTemporaryDir m_dir;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }
    QString xml() const { return m_dir.filePath("xml"); }
    QString bak() const { return m_dir.filePath("bak"); }

    void documento(const QString &tabla, const QString &clave, const QVariantMap &extra)
    {
        QVariantMap v{{"serie", "A"},
                      {"folio", 1},
                      {"cliente", 1},
                      {"esquema", "CFD"},
                      {"status", tabla == "facturas" ? "POR COBRAR" : "ALTA"},
                      {"total", 116.0},
                      {"iva", 16.0},
                      {"moneda", "MXN"},
                      {"tipocambio", 1.0},
                      {"noaprobacion", "4567"},
                      {"anoaprobacion", "2012"}};
        v.insert(tabla == "facturas" ? "factura" : "nota", clave);
        for (auto i = extra.cbegin(); i != extra.cend(); ++i)
            v.insert(i.key(), i.value());
        if (!v.contains("fecha"))
            v.insert("fecha", v.value("hora"));
        InsertarFilaValida(bd(), tabla, v);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).mkpath("xml");
        QDir(m_dir.path()).mkpath("bak");
    }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_reloj = std::make_unique<RelojFijo>(QDate(2013, 10, 20));
        entorno().carpetas.Xml = xml();
        entorno().carpetas.Bak = bak();
        entorno().empresa.Rfc = QStringLiteral("XAXX010101000");
        QFile::remove(bak() + "/1XAXX010101000102013.txt");
        InsertarFilasValidas(bd(), {FilaDe("clientes", {{"numero", 1}, {"nombre", "UNO"}, {"rfc", "CLI010101AB1"}}),
                                    FilaDe("clientes", {{"numero", 2}, {"nombre", "DOS"}, {"rfc", "DOS010101AB2"}})});
        const QDateTime d5(QDate(2013, 10, 5), QTime(14, 7, 9));
        // Issued to another RFC than the customer's today; series "0".
        documento("facturas", "1-0", {{"serie", "0"}, {"hora", d5}, {"receptorrfc", "OTRO010101AB9"}});
        // The last second of the month counts; the next month's first does not.
        documento("facturas", "2-A",
                  {{"folio", 2},
                   {"hora", QDateTime(QDate(2013, 10, 31), QTime(23, 59, 59))},
                   {"anoaprobacion", ""},
                   {"total", 1234.5},
                   {"iva", 170.28}});
        documento("facturas", "3-A", {{"folio", 3}, {"hora", QDateTime(QDate(2013, 11, 1), QTime(0, 0))}});
        // No approval number: an empty field.
        documento("facturas", "4-A", {{"folio", 4}, {"hora", d5.addSecs(60)}, {"noaprobacion", ""}});
        // A cancelled CFD (its row zeroed) states its sealed figures.
        documento("facturas", "5-A",
                  {{"folio", 5}, {"hora", d5.addSecs(120)}, {"status", "BAJA"}, {"total", 0.0}, {"iva", 0.0}});
        QFile f(xml() + "/5-A.xml");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\" "
                "version=\"2.2\" subTotal=\"500.00\" total=\"580.00\"><Conceptos><Concepto importe=\"500.00\"/>"
                "</Conceptos><Impuestos totalImpuestosTrasladados=\"80.00\"><Traslados><Traslado importe=\"80.00\"/>"
                "</Traslados></Impuestos></Comprobante>");
        f.close();
        // A dollar invoice at 20: its line of 200 pesos and 32 of tax is
        // 10.00 and 1.60 dollars.
        documento("facturas", "6-A",
                  {{"folio", 6},
                   {"hora", d5.addSecs(180)},
                   {"moneda", "USD"},
                   {"tipocambio", 20.0},
                   {"total", 232.0},
                   {"iva", 32.0}});
        InsertarFilaValida(bd(), "facturas detalles",
                           {{"factura", "6-A"},
                            {"item", 1},
                            {"importe", 200.0},
                            {"descuento", 0.0},
                            {"iva", 32.0},
                            {"subtotal", 200.0},
                            {"total", 232.0}});
        // Another scheme, and a customer with no row: not listed.
        documento("facturas", "7-A", {{"folio", 7}, {"hora", d5}, {"esquema", "CBB"}});
        documento("facturas", "8-A", {{"folio", 8}, {"hora", d5}, {"cliente", 9}});
        // A credit note in the scheme written in other letters, dated by its
        // Fecha, its time from Hora.
        documento("notas cliente", "1-N",
                  {{"serie", "N"},
                   {"esquema", "cfd"},
                   {"hora", d5.addSecs(240)},
                   {"fecha", QDateTime(QDate(2013, 10, 5), QTime())},
                   {"cliente", 2},
                   {"total", 58.0},
                   {"iva", 8.0}});
    }

    void cleanup()
    {
        QCOMPARE(ui().faltantes(), 0);
        m_reloj.reset();
        m_sesion.reset();
    }

    void filasDelMes()
    {
        const FiltroInforme f{QDate(2013, 10, 31), QStringLiteral("CFD")};
        const SentenciaVentas s = SentenciaInforme(bd(), f, CifrasDeclaradasInforme(bd(), f, xml()));
        QCOMPARE(textosInforme(bd(), s),
                 (QStringList{"OTRO010101AB9||1.00|20124567|05/10/2013 14:07:09|116.00|16.00|1.00|I|MXN|1.00",
                              "CLI010101AB1|A|4.00||05/10/2013 14:08:09|116.00|16.00|1.00|I|MXN|1.00",
                              "CLI010101AB1|A|5.00|20124567|05/10/2013 14:09:09|580.00|80.00|0.00|I|MXN|1.00",
                              "CLI010101AB1|A|6.00|20124567|05/10/2013 14:10:09|11.60|1.60|1.00|I|USD|20.00",
                              "DOS010101AB2|N|1.00|20124567|05/10/2013 14:11:09|58.00|8.00|1.00|E|MXN|1.00",
                              "CLI010101AB1|A|2.00|20134567|31/10/2013 23:59:59|1234.50|170.28|1.00|I|MXN|1.00"}));
    }

    // A cancelled document whose sealed file states "nan" or "inf" stops the
    // run with a message naming it, instead of a line with no figure.
    void cifraNoFinita_data()
    {
        QTest::addColumn<QByteArray>("total");
        QTest::addColumn<QByteArray>("iva");
        QTest::newRow("total nan") << QByteArray("nan") << QByteArray("80.00");
        QTest::newRow("total inf") << QByteArray("inf") << QByteArray("80.00");
        QTest::newRow("iva -inf") << QByteArray("580.00") << QByteArray("-inf");
    }
    void cifraNoFinita()
    {
        QFETCH(QByteArray, total);
        QFETCH(QByteArray, iva);
        const QString archivo = xml() + "/5-A.xml";
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\" "
                "version=\"2.2\" total=\""
                + total + "\"><Impuestos totalImpuestosTrasladados=\"" + iva + "\"/></Comprobante>");
        f.close();
        const FiltroInforme filtro{QDate(2013, 10, 31), QStringLiteral("CFD")};
        QString mensaje;
        try {
            CifrasDeclaradasInforme(bd(), filtro, xml());
        } catch (const ErrorVeltrano &e) {
            mensaje = e.descripcion();
        }
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(antes);
        f.close();
        QCOMPARE(mensaje, QString::fromUtf8("El archivo XML de la factura 5-A declara un total o un IVA que no es "
                                            "un número"));
    }

    void mesVacio()
    {
        const FiltroInforme f{QDate(2013, 9, 30), QStringLiteral("CFD")};
        QVERIFY(textosInforme(bd(), SentenciaInforme(bd(), f, CifrasDeclaradasInforme(bd(), f, xml()))).isEmpty());
    }

    void archivoDesdeLaVentana_data()
    {
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<bool>("escrito");
        QTest::newRow("Si, Si") << QStringList{"Si", "Si"} << true;
        QTest::newRow("No") << QStringList{"No"} << false;
        QTest::newRow("Si, Cancelar") << QStringList{"Si", "Cancelar"} << false;
    }
    void archivoDesdeLaVentana()
    {
        QFETCH(QStringList, respuestas);
        QFETCH(bool, escrito);
        RptInforme v;
        v.resize(1024, 700);
        v.show();
        QCOMPARE(v.Fecha(0)->date(), QDate(2013, 10, 31));
        // The picker moved to another scheme after the run: the file still
        // holds the rows of the month and scheme it is named after.
        v.Combo(0)->setCurrentIndex(1); // "CFD"
        const QString ruta = bak() + "/1XAXX010101000102013.txt";
        for (const QString &r : respuestas)
            ui().responder(r == "Si"         ? Respuesta::Si
                           : r == "No"       ? Respuesta::No
                           : r == "Cancelar" ? Respuesta::Cancelar
                                             : Respuesta::Aceptar);
        QTest::keyClick(v.Fg1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(v.Archivo->text(), ruta);
        if (!escrito) {
            QCOMPARE(leerArchivoInforme(ruta), QByteArray("sin archivo"));
            return;
        }
        QCOMPARE(ui().mostrados().value(0).texto, "Crear informe archivo mensual para enviar al SAT\r\r" + ruta);
        QCOMPARE(ui().mostrados().value(2).texto, "El informe archivo a enviar al SAT es\r\r" + ruta);
        QCOMPARE(leerArchivoInforme(ruta),
                 QByteArray("|OTRO010101AB9||1|20124567|05/10/2013 14:07:09|116.00|16.00|1|I||||\r\n"
                            "|CLI010101AB1|A|4||05/10/2013 14:08:09|116.00|16.00|1|I||||\r\n"
                            "|CLI010101AB1|A|5|20124567|05/10/2013 14:09:09|580.00|80.00|0|I||||\r\n"
                            "|CLI010101AB1|A|6|20124567|05/10/2013 14:10:09|11.60|1.60|1|I||||\r\n"
                            "|DOS010101AB2|N|1|20124567|05/10/2013 14:11:09|58.00|8.00|1|E||||\r\n"
                            "|CLI010101AB1|A|2|20134567|31/10/2013 23:59:59|1234.50|170.28|1|I||||\r\n"));
    }

    // Enter in the month picker names the file anew; Esc there goes to the
    // grid, Esc in the grid back to the picker; Enter in the scheme list to
    // the grid.
    void teclas()
    {
        RptInforme v;
        v.show();
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QDateEdit *fecha = v.Fecha(0);
        fecha->setDate(QDate(2013, 9, 30));
        QCOMPARE(v.Archivo->text(), bak() + "/1XAXX010101000102013.txt");
        fecha->setFocus();
        QTest::keyClick(fecha, Qt::Key_Return);
        QCOMPARE(v.Archivo->text(), bak() + "/1XAXX010101000092013.txt");
        QVERIFY(v.Combo(0)->hasFocus());
        QTest::keyClick(v.Combo(0), Qt::Key_Return);
        QVERIFY(v.Fg1->hasFocus());
        QTest::keyClick(v.Fg1, Qt::Key_Escape);
        QVERIFY(fecha->hasFocus());
        QTest::keyClick(fecha, Qt::Key_Escape);
        QVERIFY(v.Fg1->hasFocus());
        QVERIFY(v.isVisible());
    }

    // "Abrir" asks for a file in the backup folder; no choice opens nothing.
    void abrirInformes()
    {
        RptInforme v;
        v.show();
        ui().elegirRuta(QString());
        v.boton(3)->trigger();
        QCOMPARE(v.boton(3)->text(), QStringLiteral("Abrir"));
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().mostrados().at(0).titulo, QStringLiteral("Informes mensuales SAT"));
        QCOMPARE(ui().mostrados().at(0).propuesta, QStringLiteral("Archivos TXT|*.txt"));
        QCOMPARE(ui().mostrados().at(0).carpeta, bak());
    }
};

VELTRANO_PRUEBA(TstInformeSat)
#include "tst_informesat.moc"
