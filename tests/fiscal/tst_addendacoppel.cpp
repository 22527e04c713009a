// Coppel's addenda in an invoice's XML file: the tree, its attribute order
// and value forms against a golden file; a stamped file keeps every other
// byte, its seal and its stamp; saving again leaves one addenda; the
// regeneration keeps it; a CFD 2.2 file takes its own namespace and passes
// its schema; the refusals leave the file without addenda.
#include "addendasprueba.h"
#include "escenariotimbrado.h"

#include "fiscal/addendas/addendacoppel.h"
#include "fiscal/addendas/addendaxml.h"
#include "fiscal/addendas/formasaddenda.h"
#include "fiscal/instalarfiscal.h"
#include "fiscal/regeneracion/crearxml.h"
#include "platform/certificados/certificados.h"
#include "platform/ui/interfazguion.h"
#include "platform/xml/documentoxml.h"

#include "baseprueba.h"
#include "filaprueba.h"
#include "registropruebas.h"

#include <QtTest>

namespace {

// The value goes between the tags as it is, without escaping, so it must already be valid XML
// text: ("Codigo", "200") gives <Codigo>200</Codigo>, while a value with a bare & or < would break
// the answer.
QString etiquetaCoppel(const char *nombre, const QString &valor)
{
    const QString n = QLatin1String(nombre);
    return QLatin1Char('<') + n + QLatin1Char('>') + valor + QStringLiteral("</") + n + QLatin1Char('>');
}

// The answer the fixed client gives in timbrada: sibling elements with no root around them. The
// UUID is held once because it appears twice, in its own element and inside the stamp's cadena,
// and the two have to agree.
QString respuestaTimbreCoppel()
{
    const QString uuid = QStringLiteral("6F5A1C2B-1D2E-4F3A-9B8C-7D6E5F4A3B2C");
    return etiquetaCoppel("Codigo", QStringLiteral("200")) + etiquetaCoppel("UUID", uuid)
           + etiquetaCoppel("FechaTimbrado", QStringLiteral("2026-12-17T10:00:00"))
           + etiquetaCoppel("CadenaOriginal", CadenaTimbrePrueba(uuid))
           + etiquetaCoppel("CertificadoSAT", QStringLiteral("20001000000300022323"))
           + etiquetaCoppel("SelloSAT", QStringLiteral("c2VsbG8=")) + etiquetaCoppel("QRCode", QStringLiteral("?re=A"));
}

// The header and three lines of invoice `clave`, the lines stored out of
// their capture order and with a gap in it (items 2, 4, 1).
void sembrarAddendaCoppel(const BaseDatos &bd, const QString &clave, bool lineas = true)
{
    // The values are picked to show mistakes in the golden comparison: "REF & 9" has to come out
    // escaped, and day 13 cannot be taken for a month, so a swapped day and month would be seen.
    InsertarFilaValida(bd, QStringLiteral("addenda coppel"),
                       {{"factura", clave},
                        {"pedido", "PED-77"},
                        {"referenciapedido", "REF & 9"},
                        {"proveedor", "PROV-1"},
                        {"tipoproveedor", 2},
                        {"nombrebodega", "BODEGA NORTE"},
                        {"direccion", "AV. UNO 100"},
                        {"ciudad", "CULIACAN"},
                        {"codigopostal", "80000"},
                        {"numerobodega", "12"},
                        {"cantidadlotes", 3},
                        {"importe", 1000},
                        {"descuento", 0},
                        {"subtotal", 1000},
                        {"iva", 160},
                        {"total", 1160},
                        {"fechafactura", QDate(2026, 12, 13)},
                        {"fechapedido", QDate(2026, 12, 13)}});
    if (!lineas)
        return;
    // The eight numbers are all doubles in a row, so two of them swapped in a call still compile;
    // keep the calls below in the order of this parameter list. It captures bd and clave by
    // reference and is only called within this function.
    auto linea = [&](int item, const char *estilo, const char *talla, const QVariant &propio, double pares,
                     double precio, double neto, double prepack, double pct, double monto, double total,
                     double totalNeto) {
        InsertarFilaValida(bd, QStringLiteral("addenda coppel detalles"),
                           {{"factura", clave},
                            {"item", item},
                            {"estilocoppel", estilo},
                            {"talla", talla},
                            {"estiloempresa", propio},
                            {"paresporpunto", pares},
                            {"precioporpunto", precio},
                            {"preciocondescuento", neto},
                            {"cantidadprepack", prepack},
                            {"porcentajedescuento", pct},
                            {"montodeldescuento", monto},
                            {"totalitem", total},
                            {"totalcondescuentoitem", totalNeto}});
    };
    // The line with nothing optional in it: a null own style and zero amounts, so the golden tree
    // also fixes how empty values are written.
    linea(2, "EST-2", "26", QVariant(), 1, 0, 0, 0, 0, 0, 0, 0);
    linea(4, "EST-3", "27", "PROPIO-3", 2, 5, 5, 1, 0, 0, 10, 10);
    // The line with awkward figures: 2.5 x 1234.5 = 3086.25 before the discount and 2.5 x 1000 =
    // 2500 after it. Both 2.5 and 0.125 are exact halves in binary, the values where the way of
    // rounding shows. Changing any of them means changing the golden file too.
    linea(1, "EST-1", "25", "PROPIO-1", 2.5, 1234.5, 1000, 6, 10, 0.125, 3086.25, 2500);
}

// Cuts from the first opening tag through the first closing tag; 15 is the length of
// "</cfdi:Addenda>". Answers an empty array when either tag is missing, which is also the case for
// a file that writes the element without the cfdi prefix, as in cfd22.
QByteArray addendaCoppelDe(const QByteArray &xml)
{
    const qsizetype inicio = xml.indexOf("<cfdi:Addenda>");
    const qsizetype fin = xml.indexOf("</cfdi:Addenda>");
    return inicio < 0 || fin < 0 ? QByteArray() : xml.mid(inicio, fin + 15 - inicio);
}

} // namespace

class TstAddendaCoppel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once before the others, so the fiscal part is installed by the time
    // timbrada, cfd22 and rechazos issue their invoices. Those three each build their own base, so
    // none depends on what another stored.
    void initTestCase() { InstalarFiscal(); }

    void formas_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("texto");
        // Together with the next row this tells the rounding apart: halves away from zero give 3
        // and 4, whereas halves to even would give 2 and 4.
        QTest::newRow("entero medio par") << "entero" << QVariant(2.5) << "3";
        QTest::newRow("entero medio impar") << "entero" << QVariant(3.5) << "4";
        QTest::newRow("entero texto") << "entero" << QVariant(QStringLiteral("12")) << "12";
        QTest::newRow("entero nulo") << "entero" << QVariant() << "0";
        QTest::newRow("importe entero") << "importe" << QVariant(1160.0) << "1160.00";
        QTest::newRow("importe miles") << "importe" << QVariant(1234567.5) << "1234567.50";
        // 0.125 is exact as a double, so this is a true half cent and must go up to 0.13; a value
        // such as 0.145 would test the binary representation instead.
        QTest::newRow("importe medio centavo") << "importe" << QVariant(0.125) << "0.13";
        // Rounding -0.001 to two decimals can leave a minus sign on the zero; the text has to be
        // "0.00" and not "-0.00".
        QTest::newRow("importe negativo cero") << "importe" << QVariant(-0.001) << "0.00";
        QTest::newRow("texto nulo") << "texto" << QVariant() << "";
        QTest::newRow("fecha día 13") << "fecha" << QVariant(QDate(2026, 12, 13)) << "13/12/2026";
        QTest::newRow("fecha y hora") << "fecha" << QVariant(QDateTime(QDate(2013, 1, 5), QTime(23, 59)))
                                      << "05/01/2013";
    }
    void formas()
    {
        QFETCH(QString, forma);
        QFETCH(QVariant, valor);
        QFETCH(QString, texto);
        // US English groups thousands with commas and puts the month first, so a form that
        // followed the default locale would give "1,234,567.50" or start a date with the month and
        // fail its row.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The last branch takes whatever is not one of the three names, so a misspelt form in the
        // table would be run as a date rather than reported.
        const QString r = forma == QLatin1String("entero")    ? FormaAddenda::entero(valor)
                          : forma == QLatin1String("importe") ? FormaAddenda::importe(valor)
                          : forma == QLatin1String("texto")   ? FormaAddenda::texto(valor)
                                                              : FormaAddenda::fechaCorta(valor);
        // Set back before the comparison, because a failing QCOMPARE returns from the function at
        // once and would leave US English in force for the tests that follow.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(r, texto);
    }

    // A stamped CFDI: the addenda after the complement, equal to the golden
    // one; the rest of the file byte for byte; the seal over the cadena it
    // repeats; again, one addenda; the regenerated file the same.
    void timbrada()
    {
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(5);
        {
            // The client lives only for this block: the stamping needs its canned answer, while
            // the addenda saves and the regeneration further down run after it is gone.
            ClienteTimbradoFijo cliente(respuestaTimbreCoppel());
            InterfazGuion::instalar();
            QVERIFY(TimbrarFactura(esc.timbrado(), clave));
        }
        // The reference for the rest of the test, so it must be read before the first addenda is
        // saved. The check for the complement makes sure the file really carries a stamp.
        const QByteArray timbrado = LeerArchivoTimbrado(esc.rutaXml(clave));
        QVERIFY(timbrado.contains("</cfdi:Complemento>"));
        sembrarAddendaCoppel(base.bd(), clave);

        InterfazGuion &guion = InterfazGuion::instalar();
        ActualizarAddendaXml(base.bd(), esc.c, clave);
        // The whole list of texts is compared, so a second message, or one left over from the
        // stamping, fails here as well as a wrong one.
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Addenda cargada exitosamente")});
        QCOMPARE(guion.ultimo().icono, Icono::Exclamacion);
        QCOMPARE(guion.ultimo().titulo, QStringLiteral("Veltrano"));
        const QByteArray conAddenda = LeerArchivoTimbrado(esc.rutaXml(clave));

        // Every other byte as it was: the addenda and its line break spliced
        // before the root's end tag.
        const QByteArray addenda = addendaCoppelDe(conAddenda);
        QVERIFY(!addenda.isEmpty());
        const QByteArray cierre("</cfdi:Comprobante>");
        // The expected file below is built by cutting the length of this tag off the end, which is
        // only right when the tag is the last thing in the file, with no line break after it.
        QVERIFY(timbrado.endsWith(cierre));
        QCOMPARE(conAddenda, timbrado.left(timbrado.size() - cierre.size()) + addenda + "\r\n" + cierre);
        QCOMPARE(QuitarAddendasXml(conAddenda), timbrado);

        // The golden tree with the stamped document's cadena, which is the
        // one its seal signs and the one stored at its issue.
        const QString cadena = CadenaOriginalCfdi(esc.rutaXml(clave));
        // An empty cadena on both sides would make the comparison with the stored column pass
        // without proving anything.
        QVERIFY(!cadena.isEmpty());
        QCOMPARE(cadena, esc.columna(clave, QStringLiteral("cadenaoriginal")).toString());
        QVERIFY(VerificarSelloSha1(CertificadoEmisorTimbrado().certificado, cadena.toUtf8(),
                                   esc.columna(clave, QStringLiteral("sello")).toString()));
        QByteArray dorado = LeerArchivoTimbrado(
            QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/fiscal/addenda-coppel/addenda.xml"));
        // The golden file holds @CADENA@ because the cadena belongs to the document issued in this
        // run. The ampersand is replaced first; in the other order "a<b" would become "a&lt;b" and
        // then "a&amp;lt;b".
        QString escapada = cadena;
        escapada.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('<'), QLatin1String("&lt;"));
        dorado.replace("@CADENA@", escapada.toUtf8());
        QCOMPARE(addenda, dorado);
        QVERIFY(CadenaOriginalTimbre(conAddenda) == CadenaOriginalTimbre(timbrado));
        QVERIFY2(SoloComodinEstricto(ErroresEsquemasCfdi(esc.rutaXml(clave))),
                 qPrintable(ErroresEsquemasCfdi(esc.rutaXml(clave))));

        // The addenda is the root's last child, after the complement.
        const DocumentoXml leido = DocumentoXml::leer(conAddenda);
        const QList<NodoXml> hijos = leido.raiz().hijos();
        QCOMPARE(hijos.last().nombreLocal(), QStringLiteral("Addenda"));
        QCOMPARE(hijos.at(hijos.size() - 2).nombreLocal(), QStringLiteral("Complemento"));

        // Saved again: one addenda, the same file.
        ActualizarAddendaXml(base.bd(), esc.c, clave);
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(clave)), conAddenda);

        // The regeneration keeps it, and a capture after it finds it.
        QVERIFY(CrearXmlCFDi({base.bd(), esc.c}, clave));
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(clave)), conAddenda);
        // A save has to recognise the addenda in the file the regeneration wrote; if it did not,
        // the old block would stay and a second one would be added after it.
        ActualizarAddendaXml(base.bd(), esc.c, clave);
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(clave)), conAddenda);
    }

    // A CFD 2.2 invoice: the addenda in the root's default namespace, its
    // cadena by the CFD 2.2 stylesheet, and the file still inside its schema.
    void cfd22()
    {
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        EscenarioTimbrado esc(bd);
        const CertificadoGenerado &g = CertificadoEmisorTimbrado();
        // The series has to exist before the document is issued, since the function passed below
        // puts the invoice in series B, number 2. The key then joins folio and series: 8 and B
        // give "8-B".
        esc.serie(false, 2, QStringLiteral("B"), QStringLiteral("CFD"), g.certificado, g.llave,
                  QStringLiteral("clave-prueba"));
        const QString clave = esc.documento(
            false, 8, QDateTime::currentDateTime(),
            [](ValoresSolicitud &v) {
                v.serie = QStringLiteral("B");
                v.numeroSerie = 2;
            },
            QStringLiteral("CFD"));
        QCOMPARE(clave, QStringLiteral("8-B"));
        const QByteArray emitido = LeerArchivoTimbrado(esc.rutaXml(clave));
        sembrarAddendaCoppel(bd, clave);
        InterfazGuion &guion = InterfazGuion::instalar();
        ActualizarAddendaXml(bd, esc.c, clave);
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Addenda cargada exitosamente")});
        const QByteArray conAddenda = LeerArchivoTimbrado(esc.rutaXml(clave));
        // In this scheme the wrapper has no prefix, and requestForPayment states the namespace
        // itself. The test therefore looks for the literal text; addendaCoppelDe searches for the
        // cfdi prefix and would find nothing.
        QVERIFY(conAddenda.contains("<Addenda><requestForPayment xmlns=\"http://www.sat.gob.mx/cfd/2\" "
                                    "type=\"SimpleInvoiceType\""));
        QCOMPARE(QuitarAddendasXml(conAddenda), emitido);
        // The cadena comes from the external xsltproc program, which must be installed, so the
        // text in the addenda and the seal are checked against a result the program under test did
        // not compute.
        const QString cadena = CorrerPrograma(
            QStringLiteral("xsltproc"), {QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd/2/"
                                                                         "cadenaoriginal_2_0/cadenaoriginal_2_2.xslt"),
                                         esc.rutaXml(clave)});
        QVERIFY(!cadena.isEmpty());
        // toHtmlEscaped replaces &, <, > and double quotes, so the match relies on the file
        // escaping in the same way whichever of these the cadena contains.
        QVERIFY(conAddenda.contains(QStringLiteral("<Cadena>%1</Cadena>").arg(cadena.toHtmlEscaped()).toUtf8()));
        QVERIFY(
            VerificarSelloSha1(g.certificado, cadena.toUtf8(), esc.columna(clave, QStringLiteral("sello")).toString()));
        const QString lint = ErroresEsquemaCfd22(esc.rutaXml(clave));
        QVERIFY2(SoloComodinEstricto(lint), qPrintable(lint));
    }

    // Each refusal: its message in a critical box, and the file without any
    // addenda (an earlier one removed).
    void rechazos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin archivo") << "sin-archivo"
                                     << "No se encontró la factura en formato XML";
        QTest::newRow("sin encabezado") << "sin-encabezado"
                                        << "Esta factura no se encuentra en la base";
        QTest::newRow("sin líneas") << "sin-lineas"
                                    << "Esta factura no tiene detalles";
        // The messages are looked for inside the text shown, so the stylesheet's name is enough
        // here and the words around it may change.
        QTest::newRow("sin hoja de estilo") << "sin-hoja"
                                            << "cadenaoriginal_3_2.xslt";
    }
    void rechazos()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        EscenarioTimbrado esc(bd);
        const QString clave = esc.factura(5);
        const QByteArray emitido = LeerArchivoTimbrado(esc.rutaXml(clave));
        // An earlier save left its addenda in the file.
        sembrarAddendaCoppel(bd, clave);
        InterfazGuion &guion = InterfazGuion::instalar();
        ActualizarAddendaXml(bd, esc.c, clave);
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Addenda cargada exitosamente")});
        QVERIFY(LeerArchivoTimbrado(esc.rutaXml(clave)) != emitido);

        if (caso == QLatin1String("sin-archivo"))
            QVERIFY(QFile::remove(esc.rutaXml(clave)));
        // Written by exclusion, so it also empties the header for "sin-archivo". With both the
        // file and the row gone, that case expects the message about the file, which fixes that
        // the missing file is reported first.
        if (caso != QLatin1String("sin-lineas") && caso != QLatin1String("sin-hoja"))
            bd.ejecutar(QStringLiteral("delete from [addenda coppel]"));
        if (caso == QLatin1String("sin-lineas"))
            bd.ejecutar(QStringLiteral("delete from [addenda coppel detalles]"));
        // A copy, so that the wrong schema folder reaches only the call under test and esc.rutaXml
        // keeps finding the invoice through the scenario's own folders.
        Carpetas carpetas = esc.c;
        if (caso == QLatin1String("sin-hoja"))
            carpetas.EsquemasCFDi = QStringLiteral("/no/existe");
        // Drops the success message of the first save; without this the count of one below would
        // fail and the check would not be about the refusal alone.
        guion.limpiar();
        ActualizarAddendaXml(bd, carpetas, clave);
        QCOMPARE(guion.mostrados().size(), 1);
        QVERIFY2(guion.ultimo().texto.contains(mensaje), qPrintable(guion.ultimo().texto));
        QCOMPARE(guion.ultimo().icono, Icono::Critico);
        QVERIFY(!guion.ultimo().texto.contains(QLatin1String("exitosamente")));
        // Comparing with the file as issued proves two things: the earlier addenda was taken out
        // although the save was refused, and no other byte changed. For "sin-archivo" an empty
        // reading is expected, so a refusal must not write a document there.
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(clave)),
                 caso == QLatin1String("sin-archivo") ? QByteArray() : emitido);
    }

    // Earlier addenda among the root's children, whatever whitespace follows
    // them; an addenda that is not the last child is not the system's.
    void quitar_data()
    {
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QByteArray>("salida");
        // The prefix r and the namespace urn:r are neither of the invoice schemes', so the rows
        // show that the removal does not depend on the cfdi prefix.
        const QByteArray inicio("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r:C xmlns:r=\"urn:r\"><r:E/>");
        QTest::newRow("sin addenda") << inicio + "</r:C>" << inicio + "</r:C>";
        QTest::newRow("pegada") << inicio + "<r:Addenda><x/></r:Addenda></r:C>" << inicio + "</r:C>";
        QTest::newRow("en su renglón") << inicio + "<r:Addenda/>\r\n</r:C>" << inicio + "</r:C>";
        // Removing only the last addenda, or leaving the line break that followed either one,
        // would not give the expected bytes.
        QTest::newRow("dos") << inicio + "<r:Addenda/>\r\n<r:Addenda>a</r:Addenda>\r\n</r:C>" << inicio + "</r:C>";
        QTest::newRow("no al final") << inicio + "<r:Addenda/><r:F/></r:C>" << inicio + "<r:Addenda/><r:F/></r:C>";
    }
    void quitar()
    {
        QFETCH(QByteArray, entrada);
        QFETCH(QByteArray, salida);
        QCOMPARE(QuitarAddendasXml(entrada), salida);
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code would be missing at link time.
VELTRANO_PRUEBA(TstAddendaCoppel)
#include "tst_addendacoppel.moc"
