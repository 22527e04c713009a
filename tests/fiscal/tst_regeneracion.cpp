// XML regeneration of stored invoices: the CFDI file rebuilt from the rows
// equals the stamped one, an unstamped one has no complement, a customer
// addenda stays; the CFD file keeps its own approval; the refusals; and the
// demo company end to end with the stamping simulator.
#include "empresademo.h"
#include "escenariotimbrado.h"
#include "identidadesfiscales.h"

#include "fiscal/cancelacion/cancelarfoliofiscal.h"
#include "fiscal/demo/seriesdemo.h"
#include "fiscal/instalarfiscal.h"
#include "fiscal/regeneracion/crearxml.h"
#include "platform/certificados/certificados.h"
#include "platform/ui/interfazguion.h"
#include "platform/xml/documentoxml.h"

#include "baseprueba.h"
#include "registropruebas.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The value goes in without escaping, so callers must pass text that is already valid inside XML.
// For example, the name Codigo and the value 200 give a Codigo element whose text is 200.
QString etiquetaRegeneracion(const char *nombre, const QString &valor)
{
    const QString n = QLatin1String(nombre);
    return QLatin1Char('<') + n + QLatin1Char('>') + valor + QStringLiteral("</") + n + QLatin1Char('>');
}

// A complete stamp reply.
QString respuestaRegeneracion()
{
    // The elements simply follow one another with no common root. The UUID stands both in its own
    // element and in the stamp's original string, so a change to one must be made in the other.
    return etiquetaRegeneracion("Codigo", QStringLiteral("200"))
           + etiquetaRegeneracion("UUID", QStringLiteral("6F5A1C2B-1D2E-4F3A-9B8C-7D6E5F4A3B2C"))
           + etiquetaRegeneracion("FechaTimbrado", QStringLiteral("2026-12-17T10:00:00"))
           + etiquetaRegeneracion("CadenaOriginal",
                                  CadenaTimbrePrueba(QStringLiteral("6F5A1C2B-1D2E-4F3A-9B8C-7D6E5F4A3B2C")))
           + etiquetaRegeneracion("CertificadoSAT", QStringLiteral("20001000000300022323"))
           + etiquetaRegeneracion("SelloSAT", QStringLiteral("c2VsbG8="))
           + etiquetaRegeneracion("QRCode", QStringLiteral("?re=A"));
}

// Carries the database and the folders only. The issuer's data in esc.e is not handed over, so a
// rebuild cannot lean on what the scenario keeps in memory.
ContextoRegeneracion regeneracion(const EscenarioTimbrado &esc)
{
    return {esc.bd(), esc.c};
}

} // namespace

// The tests share one pattern: issue an invoice, stamp it where needed, keep the file's bytes,
// rebuild it from the database and compare. Each test makes its own base and scenario, so rows
// changed or deleted by one are never seen by another; the only member they share is the
// simulator's folder.
class TstRegeneracion : public QObject
{
    Q_OBJECT

    QTemporaryDir m_datos; // the simulator's data folder

private Q_SLOTS:
    void initTestCase()
    {
        // Installed once for the whole class, before any test issues or stamps.
        InstalarFiscal();
        QVERIFY(m_datos.isValid());
    }

    // The stamped file and the file rebuilt from the rows, byte for byte,
    // twice in a row, whatever the invoice holds.
    void igualAlTimbrado_data()
    {
        // The tag is only for the reader; the test branches on the caso value. Those values are
        // also matched by their beginning and end, so a new one starting with "dolares" or ending
        // in "descuento" would enter those branches too.
        QTest::addColumn<QString>("caso");
        QTest::newRow("líneas de detalle") << "detalles";
        QTest::newRow("renglón de resumen") << "resumen";
        QTest::newRow("retenciones") << "retenciones";
        QTest::newRow("expedido en") << "expedido";
        QTest::newRow("moneda extranjera") << "dolares";
        QTest::newRow("descuento") << "descuento";
        QTest::newRow("dólares con descuento y retenciones") << "dolares-descuento";
    }
    void igualAlTimbrado()
    {
        QFETCH(QString, caso);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        // The issue address must be in place before factura() is called, because it has to be part
        // of the document issued.
        if (caso == QLatin1String("expedido")) {
            esc.e.ExpedidoEnCalle = QStringLiteral("LÓPEZ COTILLA");
            esc.e.ExpedidoEnNoExterior = QStringLiteral("55");
            esc.e.ExpedidoEnMunicipio = QStringLiteral("ZAPOPAN");
            esc.e.ExpedidoEnEstado = QStringLiteral("JALISCO");
            esc.e.ExpedidoEnPais = QStringLiteral("MÉXICO");
        }
        const QString clave = esc.factura(5, QDateTime::currentDateTime(), [&caso](ValoresSolicitud &v) {
            if (caso == QLatin1String("detalles"))
                v.lineas.append(LineaFactura(QStringLiteral("TUE-02"), QStringLiteral("TUERCA & RONDANA"),
                                             QStringLiteral("PZA"), 3, 1.15));
            if (caso == QLatin1String("retenciones")) {
                v.retencionIsr = QStringLiteral("2.5");
                v.retencionIva = QStringLiteral("2.67");
            }
            // Matches both dolares and dolares-descuento. The combined row thus passes through
            // this branch, the discount one and the last one, which adds three withholdings.
            if (caso.startsWith(QLatin1String("dolares"))) {
                v.moneda = QStringLiteral("USD");
                v.tipoCambio = QStringLiteral("17.3456");
            }
            if (caso.endsWith(QLatin1String("descuento"))) {
                // Three more lines, SRV-0 to SRV-2, priced 1000.1, 1001.1 and 1002.1, which add up
                // to 3003.3. Several amounts with decimals give rounding differences between the
                // lines and the totals a chance to show.
                for (int i = 0; i < 3; ++i)
                    v.lineas.append(LineaFactura(QStringLiteral("SRV-%1").arg(i), QStringLiteral("SERVICIO"),
                                                 QStringLiteral("SERV"), 1, 1000.1 + i, 16, 100.01));
                v.motivoDescuento = QStringLiteral("PRONTO PAGO");
            }
            if (caso == QLatin1String("dolares-descuento")) {
                v.retencionIsr = QStringLiteral("300.35");
                v.retencionIva = QStringLiteral("320.37");
                v.retencionCed = QStringLiteral("60.07");
            }
        });
        QVERIFY(!clave.isEmpty());
        // The summary row is added after the issue and before the stamping. The stamped file is
        // expected to hold its VARIOS code further down, so the stamping must take it from the
        // database and not from the issued file.
        if (caso == QLatin1String("resumen"))
            InsertarFilaValida(base.bd(), QStringLiteral("facturas resumen"),
                               {{"factura", clave},
                                {"item", 1},
                                {"codigo", "VARIOS"},
                                {"descripcion", "MATERIAL DE FERRETERÍA SEGÚN PEDIDO 12"},
                                {"unidad", "LOTE"},
                                {"cantidad", 1},
                                {"precio", 25},
                                {"importe", 25}});
        {
            // Lives only inside this block: the canned reply serves the stamping, and the rebuild
            // further down runs without it.
            ClienteTimbradoFijo cliente(respuestaRegeneracion());
            InterfazGuion &guion = InterfazGuion::instalar();
            QVERIFY2(TimbrarFactura(esc.timbrado(), clave), qPrintable(guion.textos().join(QLatin1Char('|'))));
        }
        // Kept in memory as the reference, because the file itself is about to be deleted.
        const QByteArray timbrado = LeerArchivoTimbrado(esc.rutaXml(clave));
        QVERIFY(timbrado.contains("<cfdi:Complemento>"));
        // The stamped document adds up as the issued one did: its subtotal
        // before the discount, its currency's figures summed.
        QCOMPARE(RevisarIdentidadesFiscales(timbrado), QString());
        // These searches prove that the case really reached the document. Without them the byte
        // comparison could pass on two files that both lack the discount, the withholdings or the
        // address.
        if (caso.endsWith(QLatin1String("descuento")))
            QVERIFY(timbrado.contains(" descuento=\""));
        if (caso == QLatin1String("retenciones"))
            QVERIFY(timbrado.contains("<cfdi:Retenciones>"));
        if (caso == QLatin1String("expedido"))
            QVERIFY(timbrado.contains("<cfdi:ExpedidoEn "));
        if (caso == QLatin1String("resumen"))
            QVERIFY(timbrado.contains("noIdentificacion=\"VARIOS\""));

        // With the file gone, the first rebuild can take nothing from it and must work from the
        // rows alone.
        QFile::remove(esc.rutaXml(clave));
        // A new script starts with no texts, so the check for emptiness covers the rebuild and not
        // the boxes of the stamping.
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY(CrearXmlCFDi(regeneracion(esc), clave));
        QVERIFY2(guion.textos().isEmpty(), qPrintable(guion.textos().join(QLatin1Char('|'))));
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(clave)), timbrado);
        // This time the file exists and already has a complement; the rebuild must replace it
        // without adding a second one or shifting a byte.
        QVERIFY(CrearXmlCFDi(regeneracion(esc), clave));
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(clave)), timbrado);
    }

    // Never stamped: the file as issued, with no complement at all.
    void sinTimbreSinComplemento()
    {
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(5);
        // Read before the rebuild, which writes to this same path.
        const QByteArray emitido = LeerArchivoTimbrado(esc.rutaXml(clave));
        QVERIFY(!emitido.isEmpty());
        InterfazGuion::instalar();
        QVERIFY(CrearXmlCFDi(regeneracion(esc), clave));
        const QByteArray regenerado = LeerArchivoTimbrado(esc.rutaXml(clave));
        // Looked for before comparing the bytes, so that a stray complement is reported as such
        // and not just as a difference.
        QVERIFY(!regenerado.contains("Complemento"));
        QVERIFY(!regenerado.contains("TimbreFiscalDigital"));
        QCOMPARE(regenerado, emitido);
    }

    // The file being replaced: an addenda in it is carried over as the
    // root's last element; a file that does not parse is simply replaced.
    void addenda_data()
    {
        // The addenda is given as raw bytes because it must come back unchanged: the first row
        // holds an escaped ampersand, the second its own namespace, tabs and line breaks. The
        // third has an element that is never closed, which makes the whole file unreadable.
        QTest::addColumn<QByteArray>("addenda");
        QTest::addColumn<bool>("roto");
        QTest::newRow("addenda del esquema")
            << QByteArray("<cfdi:Addenda><cfdi:Nota texto=\"entrega &amp; pago\"/></cfdi:Addenda>") << false;
        QTest::newRow("addenda de otro espacio")
            << QByteArray("<cfdi:Addenda>\r\n\t\t<cli:Pedido xmlns:cli=\"urn:cliente\" numero=\"77\">\r\n"
                          "\t\t\t<cli:Linea sku=\"TOR-01\"/>\r\n\t\t</cli:Pedido>\r\n\t</cfdi:Addenda>")
            << false;
        QTest::newRow("archivo que no se lee") << QByteArray("<cfdi:Addenda><sin-cierre></cfdi:Addenda>") << true;
    }
    // Stamps an invoice, splices the addenda into its file by hand, rebuilds it and looks at what
    // was kept.
    void addenda()
    {
        QFETCH(QByteArray, addenda);
        QFETCH(bool, roto);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(5);
        {
            ClienteTimbradoFijo cliente(respuestaRegeneracion());
            InterfazGuion::instalar();
            QVERIFY(TimbrarFactura(esc.timbrado(), clave));
        }
        const QByteArray timbrado = LeerArchivoTimbrado(esc.rutaXml(clave));
        const QByteArray cierre("</cfdi:Comprobante>");
        QVERIFY(timbrado.endsWith(cierre));
        // The stamped file is cut just before the root's closing tag, then the addenda, a line
        // break and the tag are joined on. The rebuilt file is compared with these bytes, so the
        // line break has to be the one the rebuild writes after the addenda.
        const QByteArray conAddenda = timbrado.left(timbrado.size() - cierre.size()) + addenda + "\r\n" + cierre;
        EscribirArchivoPrueba(esc.rutaXml(clave), conAddenda);

        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY2(CrearXmlCFDi(regeneracion(esc), clave), qPrintable(guion.textos().join(QLatin1Char('|'))));
        // Holds for the unreadable file too: it is replaced without telling the user.
        QVERIFY(guion.textos().isEmpty());
        const QByteArray regenerado = LeerArchivoTimbrado(esc.rutaXml(clave));
        // With a broken file the addenda is lost and the result is the plain stamped document;
        // otherwise it is the spliced file, byte for byte.
        QCOMPARE(regenerado, roto ? timbrado : conAddenda);
        if (!roto) {
            const DocumentoXml leido = DocumentoXml::leer(regenerado);
            const QList<NodoXml> hijos = leido.raiz().hijos();
            QCOMPARE(hijos.last().nombreLocal(), QStringLiteral("Addenda"));
            // The stamp's complement comes just before the addenda, which stays last.
            QCOMPARE(hijos.at(hijos.size() - 2).nombreLocal(), QStringLiteral("Complemento"));
        }
    }

    // Each refusal or failure: its last box, false, the file as it was.
    void rechazos_data()
    {
        // cfdi chooses which of the two rebuild functions is called. cambio holds the SQL run
        // beforehand, several statements being separated by a semicolon and a blank, or the word
        // carpeta, which stands for a missing folder.
        QTest::addColumn<bool>("cfdi");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("icono");
        const int error = int(Icono::Critico), aviso = int(Icono::Exclamacion);
        const QString sinArchivo = QStringLiteral("No se pudo crear el archivo XML para su respectivo timbrado");
        // Only 5-A is issued, so 99-A is a key with no row behind it.
        QTest::newRow("cfdi: sin factura") << true << ""
                                           << "99-A"
                                           << "No se localizó este número de factura" << error;
        QTest::newRow("cfdi: esquema CFD") << true << "update facturas set esquema = 'CFD'"
                                           << "5-A"
                                           << "Para el timbrado de esta factura se requiere un esquema CFDi" << aviso;
        // The odd casing is the point: Cfdi must still pass as the right scheme for the refusal to
        // come from the status, and baja in lower case must still count as cancelled.
        QTest::newRow("cfdi: baja en minúsculas") << true << "update facturas set esquema = 'Cfdi', status = 'baja'"
                                                  << "5-A"
                                                  << "Esta factura esta dada de baja" << error;
        QTest::newRow("cfdi: sin líneas") << true << "delete from [facturas detalles]"
                                          << "5-A"
                                          << "No se obtuvieron datos de esta factura" << error;
        QTest::newRow("cfdi: sin carpeta XML") << true << "carpeta"
                                               << "5-A" << sinArchivo << error;
        // A null in a required column has to end in a box naming that column, not in a file with
        // an empty total.
        QTest::newRow("cfdi: total sin valor") << true << "update facturas set total = null"
                                               << "5-A"
                                               << "El documento no tiene valor en la columna total" << error;
        QTest::newRow("cfd: sin factura") << false << ""
                                          << "99-A"
                                          << "No se localizó este número de factura" << error;
        // Needs no change: 5-A is issued as CFDI, which the CFD rebuild refuses with a warning
        // icon instead of an error.
        QTest::newRow("cfd: esquema CFDI")
            << false << ""
            << "5-A"
            << "Para crear el archivo XML de esta factura se requiere un esquema CFD" << aviso;
        QTest::newRow("cfd: baja") << false << "update facturas set esquema = 'cfd', status = 'BAJA'"
                                   << "5-A"
                                   << "Esta factura esta dada de baja" << error;
        // The scheme is changed first, otherwise the refusal would be the one for the wrong scheme
        // and the missing lines would never be reached.
        QTest::newRow("cfd: sin líneas") << false
                                         << "update facturas set esquema = 'CFD'; delete from [facturas detalles]"
                                         << "5-A"
                                         << "No se obtuvieron datos de esta factura" << error;
    }
    void rechazos()
    {
        QFETCH(bool, cfdi);
        QFETCH(QString, cambio);
        QFETCH(QString, clave);
        QFETCH(QString, mensaje);
        QFETCH(int, icono);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        // Pins the key that the rows and their updates take for granted.
        QCOMPARE(esc.factura(5), QStringLiteral("5-A"));
        const QByteArray antes = LeerArchivoTimbrado(esc.rutaXml(QStringLiteral("5-A")));
        ContextoRegeneracion ctx = regeneracion(esc);
        // Only the context is pointed at the missing folder; the issued file stays in the
        // scenario's own and can still be compared at the end. In the other rows the SQL is split
        // and run, and an empty change runs nothing, as empty parts are skipped.
        if (cambio == QLatin1String("carpeta"))
            ctx.carpetas.Xml = esc.carpeta() + QStringLiteral("/no-existe");
        else
            for (const QString &sentencia : cambio.split(QStringLiteral("; "), Qt::SkipEmptyParts))
                base.bd().ejecutar(sentencia);
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY(!(cfdi ? CrearXmlCFDi(ctx, clave) : CrearXmlCFD(ctx, clave)));
        // Compared by its beginning, which leaves room for details after the fixed part of the
        // message.
        QVERIFY2(guion.ultimo().texto.startsWith(mensaje), qPrintable(guion.ultimo().texto));
        QCOMPARE(int(guion.ultimo().icono), icono);
        // A refusal must come before anything is written: the earlier file is still there,
        // unchanged.
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(QStringLiteral("5-A"))), antes);
    }

    // A CFD invoice rebuilt right after a CFDI issue: its own approval
    // number and year, the file as issued, valid, its stored seal verifies.
    void cfdConSuAprobacion()
    {
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        EscenarioTimbrado esc(bd);
        const CertificadoGenerado &g = CertificadoEmisorTimbrado();
        // A second series, number 2 with letter B, for CFD. It uses the issuer's certificate, the
        // same one that checks the seal at the end.
        esc.serie(false, 2, QStringLiteral("B"), QStringLiteral("CFD"), g.certificado, g.llave,
                  QStringLiteral("clave-prueba"));
        // Set before the issue, so that the issued file already carries 777 and 2013 and can serve
        // as the reference.
        bd.ejecutar(QStringLiteral("update [folios facturas] set noaprobacion = '777', anoaprobacion = '2013' "
                                   "where numero = 2"));
        const QString cfd = esc.documento(
            false, 8, QDateTime::currentDateTime(),
            [](ValoresSolicitud &v) {
                // Letter and number are set together, since they must name the same series; the
                // letter gives the key 8-B.
                v.serie = QStringLiteral("B");
                v.numeroSerie = 2;
            },
            QStringLiteral("CFD"));
        QCOMPARE(cfd, QStringLiteral("8-B"));
        // This CFDI invoice on series A comes between the issue and the rebuild of 8-B. An
        // approval taken from the last series used, and not from the invoice's own, would show up
        // below.
        QCOMPARE(esc.factura(9), QStringLiteral("9-A"));
        const QByteArray emitido = LeerArchivoTimbrado(esc.rutaXml(cfd));
        QVERIFY(!emitido.isEmpty());

        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY2(CrearXmlCFD(regeneracion(esc), cfd), qPrintable(guion.textos().join(QLatin1Char('|'))));
        const QByteArray regenerado = LeerArchivoTimbrado(esc.rutaXml(cfd));
        const DocumentoXml leido = DocumentoXml::leer(regenerado);
        const NodoXml raiz = leido.raiz();
        // The approval is checked on its own first, so a wrong one is named before the whole files
        // are compared.
        QCOMPARE(raiz.atributo(QStringLiteral("noAprobacion")), QStringLiteral("777"));
        QCOMPARE(raiz.atributo(QStringLiteral("anoAprobacion")), QStringLiteral("2013"));
        QCOMPARE(regenerado, emitido);

        // A CFD file lost after its save comes back as it was issued.
        QVERIFY(QFile::remove(esc.rutaXml(cfd)));
        // The first call finds no file and rebuilds it; the second, after the bytes have been
        // compared, finds it in place and reports it as current.
        QCOMPARE(AsegurarArchivoXmlFactura(regeneracion(esc), cfd), EstadoArchivoXml::Reconstruido);
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(cfd)), emitido);
        QCOMPARE(AsegurarArchivoXmlFactura(regeneracion(esc), cfd), EstadoArchivoXml::Vigente);

        QString lint;
        // Starts at -1 because 0 means a valid document: success can only come from an exit code
        // that was really written.
        int salida = -1;
        // The nonet option keeps xmllint from fetching anything over the network, so the schema is
        // read from the local copy.
        CorrerPrograma(QStringLiteral("xmllint"),
                       {"--nonet", "--noout", "--schema",
                        QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd/2/cfdv22.xsd"),
                        esc.rutaXml(cfd)},
                       &salida, &lint);
        QVERIFY2(salida == 0, qPrintable(lint));
        // The original string is worked out from the rebuilt file with the stylesheet, while the
        // seal comes from the invoice's row. They match only if the rebuilt file still says what
        // was sealed at the issue.
        const QString cadena = CorrerPrograma(
            QStringLiteral("xsltproc"), {QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd/2/"
                                                                         "cadenaoriginal_2_0/cadenaoriginal_2_2.xslt"),
                                         esc.rutaXml(cfd)});
        QVERIFY(
            VerificarSelloSha1(g.certificado, cadena.toUtf8(), esc.columna(cfd, QStringLiteral("sello")).toString()));
    }

    // The demo company end to end: a credit note and an invoice issued on
    // its electronic series and stamped by the simulator, the note's folio
    // cancelled there, the invoice's file rebuilt from its rows equal to the
    // stamped one, and a CFD invoice's file equal to the issued one.
    void empresaDemo()
    {
        SimuladorPrueba simulador(m_datos.path());
        QVERIFY(simulador.corriendo());
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        CargarEmpresaDemo(bd);
        EscenarioTimbrado esc(bd, false, false);
        // Must precede the issues below, because serieDemo() looks these series up by their
        // scheme.
        AgregarSeriesElectronicasDemo(bd);
        Consulta q(bd, QStringLiteral("select rfc, nombre, calle, noexterior, colonia, municipio, estado, pais, "
                                      "codigopostal from empresa"));
        q.ejecutar();
        QVERIFY(q.siguiente());
        // The pointers follow the order of the select's columns: position 0 is rfc and position 8
        // codigopostal. A column added or moved in one list must be moved in the other, or the
        // issuer's data end up in the wrong fields.
        QString *campos[] = {&esc.e.Rfc,       &esc.e.Nombre, &esc.e.Calle, &esc.e.NoExterior,  &esc.e.Colonia,
                             &esc.e.Municipio, &esc.e.Estado, &esc.e.Pais,  &esc.e.CodigoPostal};
        for (int i = 0; i < int(std::size(campos)); ++i)
            *campos[i] = q.valor(i).toString();

        // Returns the adjustment that puts a request on the demo's series of the given scheme. The
        // scheme is captured by value because the parameter is gone when the adjustment runs;
        // tabla may stay a pointer, as the callers pass string literals.
        auto serieDemo = [&bd](const char *tabla, const QString &esquema = QStringLiteral("CFDI")) {
            return [&bd, tabla, esquema](ValoresSolicitud &v) {
                // The table name is joined to the text, since it cannot be bound, and callers
                // write it in brackets because it contains a blank.
                const QString consulta = QStringLiteral("select numero, serie from ") + QLatin1String(tabla)
                                         + QStringLiteral(" where esquema = ?");
                Consulta s(bd, consulta);
                s << esquema;
                s.ejecutar();
                // With no series of that scheme the request keeps the number and letter it came
                // with; only the customer is still changed.
                if (s.siguiente()) {
                    v.numeroSerie = s.valor(0).toInt();
                    v.serie = s.valor(1).toString();
                }
                v.cliente = QStringLiteral("2");
            };
        };
        const QString nota = esc.documento(true, 1, QDateTime::currentDateTime(), serieDemo("[folios notas]"));
        const QString factura = esc.documento(false, 1, QDateTime::currentDateTime(), serieDemo("[folios facturas]"));
        QVERIFY(!nota.isEmpty() && !factura.isEmpty());

        // One script serves the rest of the test, so it has to be cleared before each check that
        // expects no boxes.
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY2(TimbrarNota(esc.timbrado(), nota), qPrintable(guion.textos().join(QLatin1Char('|'))));
        QCOMPARE(
            bd.escalar(QStringLiteral("select uuid from [notas cliente] where nota = ?"), {nota}).toString().size(),
            36);
        QVERIFY2(TimbrarFactura(esc.timbrado(), factura), qPrintable(guion.textos().join(QLatin1Char('|'))));
        const QString lint = ErroresEsquemasCfdi(esc.rutaXml(nota));
        QVERIFY2(lint.isEmpty(), qPrintable(lint));

        // The note's folio cancelled at the simulator with a certificate and
        // key of the company's RFC, as the credit-note list will ask for it.
        const QString uuidNota = bd.escalar(QStringLiteral("select uuid from [notas cliente] where nota = ?"), {nota})
                                     .toString();
        // The answers must be queued before the cancellation starts, as it asks for the
        // certificate, the key and the rest while it runs. It is given the note's UUID, read back
        // from the database after the stamping.
        GuionCancelacion(guion, m_datos.path(), uuidNota);
        CancelarFolioFiscalNota({bd, esc.e, esc.c});
        QCOMPARE(guion.faltantes(), 0);
        // The reply code is taken from the details of the last box shown; 201 is the one expected
        // for a cancelled folio.
        QVERIFY2(CodigoRespuestaProveedor(guion.ultimo().detalles) == QLatin1String("201"),
                 qPrintable(guion.textos().join(QLatin1Char('|'))));
        // The reply alone is not enough: the cancellation must also be stored on the note's row.
        QVERIFY(
            !bd.escalar(QStringLiteral("select cancelacionsat from [notas cliente] where nota = ?"), {nota}).isNull());

        const QByteArray timbrado = LeerArchivoTimbrado(esc.rutaXml(factura));
        // Drops the boxes of the stamping and the cancellation, so that the check after the
        // rebuild sees only its own.
        guion.limpiar();
        QVERIFY(CrearXmlCFDi(regeneracion(esc), factura));
        QVERIFY(guion.textos().isEmpty());
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(factura)), timbrado);

        // Folio 1 again, now on the CFD series, whose letter keeps its key apart from the CFDI
        // invoice's. It is dated one second later than the moment of the call.
        const QString cfd = esc.documento(false, 1, QDateTime::currentDateTime().addSecs(1),
                                          serieDemo("[folios facturas]", QStringLiteral("CFD")), QStringLiteral("CFD"));
        QVERIFY(!cfd.isEmpty());
        const QByteArray emitido = LeerArchivoTimbrado(esc.rutaXml(cfd));
        guion.limpiar();
        QVERIFY2(CrearXmlCFD(regeneracion(esc), cfd), qPrintable(guion.textos().join(QLatin1Char('|'))));
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(cfd)), emitido);
    }
};

VELTRANO_PRUEBA(TstRegeneracion)
#include "tst_regeneracion.moc"
