// Interfactura's addenda of the CFD 2.2 invoices of "AXXA" customers: the
// golden tree of an invoice being issued (a new one, whose rows are not
// stored yet), inside its schema and outside its seal; the customers and
// schemes that get none; the value forms and the receiver's flag by table;
// the invoice without its [addenda axxa] row; an empty value the addenda
// needs refusing the issue.
#include "addendasprueba.h"
#include "escenariotimbrado.h"

#include "fiscal/addendas/addendainterfactura.h"
#include "fiscal/instalarfiscal.h"
#include "platform/certificados/certificados.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/xml/documentoxml.h"

#include "baseprueba.h"
#include "filaprueba.h"
#include "registropruebas.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// One value for the two ways in: emitir writes it to the installation's settings for a full issue,
// and formas hands it straight to the builder.
const QString EsquemaInterfacturaPrueba = QStringLiteral(
    "https://www.interfactura.com/Schemas/Documentos/DocumentoInterfactura.xsd");
// Used by formas, which makes the root by hand and so has to give it the namespace an issued CFD
// 2.2 document would have.
const QString EspacioCfdInterfactura = QStringLiteral("http://www.sat.gob.mx/cfd/2");

// The key must be the one the invoice will get, and the row must be there before the issue, as the
// addenda is built during it. Only activo and deducible are parameters, being the ones formas
// changes. The ampersand in the make tests escaping, and 5 October at 14:30 tells day from month
// and shows a 24-hour clock.
void sembrarAxxa(const BaseDatos &bd, const QString &clave, const QVariant &activo = QStringLiteral("S"),
                 const QVariant &deducible = QStringLiteral("1500.50"))
{
    InsertarFilaValida(bd, QStringLiteral("addenda axxa"),
                       {{"factura", clave},
                        {"emisorri", "EMI-1"},
                        {"receptorri", "REC-1"},
                        {"activo", activo},
                        {"deducible", deducible},
                        {"procesoid", "P-9"},
                        {"fechaprefactura", QDateTime(QDate(2013, 10, 5), QTime(14, 30))},
                        {"tipofacturacion", "T1"},
                        {"siniestro", "S-1"},
                        {"lesionado", "NO"},
                        {"modeloautomovil", "SEDAN"},
                        {"placasautomovil", "ABC-123"},
                        {"marca", "MARCA & CO"},
                        {"anoautomovil", "2012"},
                        {"numpoliza", "POL-5"},
                        {"numautorizacion", "AUT-6"},
                        {"tipocomprobante", "FACTURA"}});
}

} // namespace

class TstAddendaInterfactura : public QObject
{
    Q_OBJECT

    // Issues CFD 2.2 invoice 8-B of a customer of addenda kind `tipo` (CFDI
    // 5-A with `cfdi`), three lines adding up to 1000 and 160 of VAT; answers
    // the key, empty when refused, with the refusal in `mensaje`.
    QString emitir(EscenarioTimbrado &esc, const QString &tipo, bool cfdi = false, QString *mensaje = nullptr)
    {
        // The scenario points the installation's settings at its own folder.
        ConfiguracionInstalacion::escribirUsuario(kEsquemaInterfactura, EsquemaInterfacturaPrueba);
        const CertificadoGenerado &g = CertificadoEmisorTimbrado();
        if (!cfdi)
            esc.serie(false, 2, QStringLiteral("B"), QStringLiteral("CFD"), g.certificado, g.llave,
                      QStringLiteral("clave-prueba"));
        // The subtotal and total are fixed texts, not worked out from the lines, so a line added
        // or changed here needs both of them changed: 1000 plus 160 of tax is 1160. With cfdi the
        // series stays as the scenario's request has it.
        auto ajuste = [&](ValoresSolicitud &v) {
            if (!cfdi) {
                v.serie = QStringLiteral("B");
                v.numeroSerie = 2;
            }
            v.addendaCliente = tipo;
            v.lineas.append(
                LineaFactura(QStringLiteral("SRV-1"), QStringLiteral("SERVICIO"), QStringLiteral("SERV"), 1, 900));
            v.lineas.append(
                LineaFactura(QStringLiteral("REV-1"), QStringLiteral("REVISIÓN"), QStringLiteral("SERV"), 3, 25));
            v.subTotal = QStringLiteral("1000");
            v.total = QStringLiteral("1160");
        };
        // The order matters: the key is joined from folio and series, and ajuste may change the
        // series, so it has to run first. For CFD 2.2 that gives "8" and "B", hence "8-B"; built
        // earlier, the key would carry the wrong series.
        SolicitudFalsa s = EscenarioFiscal::factura(QDateTime::currentDateTime());
        s.v.folio = cfdi ? QStringLiteral("5") : QStringLiteral("8");
        ajuste(s.v);
        s.v.clave = s.v.folio + QLatin1Char('-') + s.v.serie;
        const std::optional<ResultadoEmision> r = EmitirPorEsquema(
            cfdi ? QStringLiteral("CFDI") : QStringLiteral("CFD"), esc.contexto(), s, {});
        // Two ways to fail: no result at all, which leaves mensaje as an empty text, and a result
        // that was not accepted, which brings its own message. Either way the empty key is what
        // callers test.
        if (!r || !r->aceptado) {
            if (mensaje)
                *mensaje = r ? r->mensaje : QString();
            return {};
        }
        // The document is put in its place only once the issue is accepted, so a refusal returns
        // before this and leaves nothing for vacios to find at the invoice's path.
        ColocarXml(*r);
        return s.v.clave;
    }

private Q_SLOTS:
    void initTestCase() { InstalarFiscal(); }

    // A new invoice: the golden addenda from the document being issued, the
    // schema refusing only the addenda's own elements (see SoloComodinEstricto),
    // the seal over the document without it.
    void dorada()
    {
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        // Seeded under "8-B" before the invoice exists, because the issue looks the row up by the
        // key the invoice is about to receive.
        sembrarAxxa(base.bd(), QStringLiteral("8-B"));
        QString mensaje;
        const QString clave = emitir(esc, QStringLiteral("AXXA"), false, &mensaje);
        QVERIFY2(clave == QLatin1String("8-B"), qPrintable(mensaje));
        const QByteArray xml = LeerArchivoTimbrado(esc.rutaXml(clave));
        const qsizetype inicio = xml.indexOf("<Addenda>");
        const qsizetype fin = xml.indexOf("</Addenda>");
        // indexOf answers -1 when a tag is missing, so this must hold before the two positions are
        // used to cut the text.
        QVERIFY(inicio > 0 && fin > inicio);
        // 10 is the length of "</Addenda>", so the cut includes the closing tag. The comparison is
        // byte for byte, which makes attribute order and spacing part of what is fixed.
        QCOMPARE(
            xml.mid(inicio, fin + 10 - inicio),
            LeerArchivoTimbrado(QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/fiscal/addenda-interfactura/addenda.xml")));
        // The root closes right after the addenda, with no line break between them.
        QVERIFY(xml.mid(fin + 10).startsWith("</Comprobante>"));

        const QString lint = ErroresEsquemaCfd22(esc.rutaXml(clave));
        QVERIFY2(SoloComodinEstricto(lint), qPrintable(lint));
        const QString cadena = CorrerPrograma(
            QStringLiteral("xsltproc"), {QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd/2/"
                                                                         "cadenaoriginal_2_0/cadenaoriginal_2_2.xslt"),
                                         esc.rutaXml(clave)});
        // EMI-1 comes from the seeded row and stands for the addenda's content: if it turned up in
        // the cadena, the addenda would be part of what the seal signs.
        QVERIFY(!cadena.contains(QLatin1String("EMI-1")));
        // The seal is read from the file itself, since this path issues a document whose rows are
        // not stored.
        const QString sello = DocumentoXml::leer(xml).raiz().atributo(QStringLiteral("sello"));
        QVERIFY(VerificarSelloSha1(CertificadoEmisorTimbrado().certificado, cadena.toUtf8(), sello));
    }

    // Only CFD 2.2 invoices of "AXXA" customers with their row get it.
    void quienes_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("cfdi");
        QTest::addColumn<bool>("fila");
        QTest::addColumn<bool>("addenda");
        // The one row that gets an addenda; each of the others changes a single condition from it.
        // The lower-case row fixes that the customer kind is compared with regard to case.
        QTest::newRow("AXXA") << "AXXA" << false << true << true;
        QTest::newRow("minúsculas") << "axxa" << false << true << false;
        QTest::newRow("COPPEL") << "COPPEL" << false << true << false;
        QTest::newRow("sin tipo") << "" << false << true << false;
        QTest::newRow("CFDI") << "AXXA" << true << true << false;
        QTest::newRow("sin fila") << "AXXA" << false << false << false;
    }
    void quienes()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, cfdi);
        QFETCH(bool, fila);
        QFETCH(bool, addenda);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        // The row has to carry the key of the invoice about to be issued, 5-A or 8-B. Under the
        // wrong key the CFDI case would pass for lack of a row and not because of its scheme.
        if (fila)
            sembrarAxxa(base.bd(), cfdi ? QStringLiteral("5-A") : QStringLiteral("8-B"));
        QString mensaje;
        const QString clave = emitir(esc, tipo, cfdi, &mensaje);
        // Getting no addenda is not a refusal: in every row the invoice must still be issued.
        QVERIFY2(!clave.isEmpty(), qPrintable(mensaje));
        // Searching for "Addenda>" without the opening bracket finds the element with or without a
        // prefix, so a cfdi:Addenda in the CFDI case would be noticed too.
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(clave)).contains("Addenda>"), addenda);
    }

    // An empty value the addenda needs: the issue refused with a message that
    // names the invoice and the column, and no file.
    void vacios_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::newRow("Deducible nulo") << "deducible";
        QTest::newRow("FechaPrefactura nula") << "fechaprefactura";
    }
    void vacios()
    {
        QFETCH(QString, columna);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        sembrarAxxa(base.bd(), QStringLiteral("8-B"));
        // A column name cannot be a bound value, so it is put into the statement's text; it comes
        // from the table above. The row itself stays, which sets this apart from the "sin fila"
        // case, where the issue goes through.
        base.bd().ejecutar(QStringLiteral("update [addenda axxa] set %1 = null").arg(columna));
        QString mensaje;
        QVERIFY(emitir(esc, QStringLiteral("AXXA"), false, &mensaje).isEmpty());
        QVERIFY2(mensaje.contains(QLatin1String("8-B")), qPrintable(mensaje));
        // The table gives the column in lower case as the update uses it, and the message may
        // write it with capitals.
        QVERIFY2(mensaje.contains(columna, Qt::CaseInsensitive), qPrintable(mensaje));
        QVERIFY(!QFile::exists(esc.rutaXml(QStringLiteral("8-B"))));
    }

    // The builder on a document being issued: the flag and the value forms.
    void formas_data()
    {
        QTest::addColumn<QVariant>("activo");
        QTest::addColumn<QString>("subTotal");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("esperado");
        // The expected text joins Activo, SubTotal, Iva, Total, Descuento and ImporteNeto in that
        // order. With no descuento in the document the addenda states 0.
        QTest::newRow("activo S, enteros") << QVariant("S") << "1000"
                                           << ""
                                           << "1160"
                                           << "True|1000|160|1160|0|1000";
        QTest::newRow("activo N, medio") << QVariant("N") << "1000"
                                         << ""
                                         << "1160.5"
                                         << "False|1000|160|1160.5|0|1000";
        // Trailing zeros are dropped, 1000.00 to 1000 and 1160.00 to 1160, and only a capital S
        // counts as active.
        QTest::newRow("activo s minúscula") << QVariant("s") << "1000.00"
                                            << ""
                                            << "1160.00"
                                            << "False|1000|160|1160|0|1000";
        // The total is 1100 - 100 + 160 = 1160, yet ImporteNeto is expected as 1100: it repeats
        // the subtotal and does not take the discount off.
        QTest::newRow("activo vacío, descuento") << QVariant() << "1100"
                                                 << "100"
                                                 << "1160"
                                                 << "False|1000|160|1160|100|1100";
    }
    void formas()
    {
        QFETCH(QVariant, activo);
        QFETCH(QString, subTotal);
        QFETCH(QString, descuento);
        QFETCH(QString, total);
        QFETCH(QString, esperado);
        BasePrueba base;
        sembrarAxxa(base.bd(), QStringLiteral("3"), activo, QStringLiteral("1000"));
        DocumentoXml doc;
        NodoXml raiz = doc.crearRaiz(QStringLiteral("Comprobante"), QString(), EspacioCfdInterfactura);
        raiz.fijarAtributo(QStringLiteral("subTotal"), subTotal);
        // With no discount the attribute is left out altogether instead of written empty, so the
        // rows without one test a missing attribute.
        if (!descuento.isEmpty())
            raiz.fijarAtributo(QStringLiteral("descuento"), descuento);
        raiz.fijarAtributo(QStringLiteral("total"), total);
        NodoXml traslado = raiz.agregarElemento(QStringLiteral("Impuestos"))
                               .agregarElemento(QStringLiteral("Traslados"))
                               .agregarElemento(QStringLiteral("Traslado"));
        traslado.fijarAtributo(QStringLiteral("impuesto"), QStringLiteral("IVA"));
        traslado.fijarAtributo(QStringLiteral("tasa"), QStringLiteral("16.00"));
        traslado.fijarAtributo(QStringLiteral("importe"), QStringLiteral("160.00"));
        // Called once the root has its amounts and its tax, because the builder takes its figures
        // from the document and adds the addenda after what is already there.
        AgregarAddendaInterfactura(base.bd(), QStringLiteral("3"), raiz, EsquemaInterfacturaPrueba);

        const QList<NodoXml> hijos = raiz.hijos();
        QCOMPARE(hijos.last().nombreLocal(), QStringLiteral("Addenda"));
        const QList<NodoXml> partes = hijos.last().hijos();
        // Checked before the parts are taken by position: the third holds Activo and the fourth
        // the amounts, and at() with an index out of range would abort the run.
        QCOMPARE(partes.size(), 4);
        const NodoXml e = partes.at(3);
        QCOMPARE(e.hijos().size(), 0);
        const QStringList valores{partes.at(2).atributo(QStringLiteral("Activo")),
                                  e.atributo(QStringLiteral("SubTotal")),
                                  e.atributo(QStringLiteral("Iva")),
                                  e.atributo(QStringLiteral("Total")),
                                  e.atributo(QStringLiteral("Descuento")),
                                  e.atributo(QStringLiteral("ImporteNeto"))};
        // Joined into one text so that a failure shows the six values together rather than
        // stopping at the first wrong one.
        QCOMPARE(valores.join(QLatin1Char('|')), esperado);
        // The rate loses its decimals like the amounts do: 16.00 in the document gives 16 here.
        QCOMPARE(e.atributo(QStringLiteral("IVAPCT")), QStringLiteral("16"));
        QCOMPARE(e.atributo(QStringLiteral("FolioPrefactura")), QStringLiteral("3"));
        QCOMPARE(e.atributo(QStringLiteral("Deducible")), QStringLiteral("1000"));
        QCOMPARE(e.atributo(QStringLiteral("FechaPrefactura")), QStringLiteral("05-10-2013 14:30:00"));
    }
};

VELTRANO_PRUEBA(TstAddendaInterfactura)
#include "tst_addendainterfactura.moc"
