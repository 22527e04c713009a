// The exactness corpus: 2,000 generated documents (CFDI and CFD, invoices and
// credit notes, awkward texts and amounts, foreign currencies, retentions)
// issued through the issue routines. Every one is accepted and, checked
// in-process, validates against its schema, has the cadena libxslt makes of
// the written file, a seal that verifies over it with the certificate, and
// arithmetic that holds in exact decimals. The tax authority's tools of trade
// check the same files from outside: xmllint validates all of them, a batch
// per call, and xsltproc and openssl check the cadena and seal of one
// document in forty (a process per document per tool for every one would
// take minutes).
#include "corpusfiscal.h"
#include "identidadesfiscales.h"

#include "fiscal/documento/cadenaoriginal.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/instalarfiscal.h"
#include "platform/certificados/certificados.h"
#include "platform/xml/transformacionxslt.h"
#include "platform/xml/validacionxsd.h"

#include "baseprueba.h"
#include "registropruebas.h"

#include <QProcess>
#include <QtTest>

namespace {

const QString kSatCorpus = QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd");
// A multiple of 4 and of 40: each remainder of folio % 4 gets 500 documents and the external
// sample gets 50.
constexpr int kDocumentosCorpus = 2000;
constexpr int kMuestraExterna = 40; // one document in forty goes through xsltproc and openssl

QString rutaXsd(bool cfdi)
{
    return kSatCorpus + (cfdi ? QStringLiteral("/3/cfdv32.xsd") : QStringLiteral("/2/cfdv22.xsd"));
}
// The 2.2 stylesheet sits in the folder named cadenaoriginal_2_0, so the folder and file versions
// differ on purpose in that path.
QString rutaXslt(bool cfdi)
{
    return kSatCorpus
           + (cfdi ? QStringLiteral("/3/cadenaoriginal_3_2/cadenaoriginal_3_2.xslt")
                   : QStringLiteral("/2/cadenaoriginal_2_0/cadenaoriginal_2_2.xslt"));
}

// The -1 default stands for a program that gave no exit code of its own, so a caller comparing
// with 0 also catches one that never ran.
struct SalidaProceso
{
    int codigo = -1;
    QByteArray texto, errores;
};

// Runs a program to its end and collects both streams. One that cannot start, or takes over five
// minutes, returns the default result: code -1 and empty texts.
SalidaProceso correr(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(300000))
        return {};
    // An exit code means something only after a normal exit, so a crash is reported as -1 instead
    // of whatever exitCode holds.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

} // namespace

class TstCorpusFiscal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InstalarFiscal(); }

    // Works in two stages. The first loop issues and checks each document in-process and leaves
    // its file in dir; the later loops hand those files to the external tools. Qt Test's macros
    // return on failure, so the first bad document ends the test, and most messages carry its
    // folio.
    void corpus()
    {
        BasePrueba base;
        EscenarioFiscal esc(base.bd());
        CorpusFiscal::preparar(esc, CertificadoSat(), LlaveSat(), ContrasenaSat());
        const ContextoEmision ctx = esc.contexto();
        CorpusFiscal corpus(20191206);
        const QDateTime fecha(QDate(2019, 6, 1), QTime(9, 0, 0));
        QTemporaryDir dir;
        QStringList archivos[2];                    // CFD, CFDI
        QList<std::pair<QString, QString>> muestra; // file, its cadena as issued
        int porTipo[4] = {};

        for (int folio = 1; folio <= kDocumentosCorpus; ++folio) {
            // The issue date moves one second per folio, from 09:00:01 for folio 1 to 09:33:20 for
            // folio 2000.
            DocumentoCorpus d = corpus.siguiente(folio, fecha.addSecs(folio));
            const bool cfdi = d.esquema == QLatin1String("CFDI");
            const std::optional<ResultadoEmision> r = EmitirPorEsquema(d.esquema, ctx, d.solicitud, d.texto);
            // Must come before the next check, which dereferences r.
            QVERIFY(r);
            QVERIFY2(r->aceptado, qPrintable(QStringLiteral("folio %1: %2").arg(folio).arg(r->mensaje)));
            ++porTipo[folio % 4];

            // An empty optional means the document validates. The message below reads razon only
            // when there is a failure, because its text may be built even when the check passes.
            const std::optional<FallaXsd> falla = RevisarXsd(rutaXsd(cfdi), r->xml);
            QVERIFY2(!falla,
                     qPrintable(QStringLiteral("folio %1: %2").arg(folio).arg(falla ? falla->razon : QString())));
            const ResultadoXslt cadena = TransformarXslt(rutaXslt(cfdi), r->xml);
            QVERIFY(cadena.falla == ResultadoXslt::Falla::Ninguna);
            QCOMPARE(QString::fromUtf8(cadena.salida), r->comprobante.CadenaOriginal);
            // The cadena written without the stylesheet's engine is the
            // stylesheet's, byte for byte.
            const std::optional<QString> directa = CadenaOriginalDirecta(DocumentoXml::leer(r->xml), cfdi);
            QVERIFY2(directa, qPrintable(QStringLiteral("folio %1").arg(folio)));
            QCOMPARE(directa->toUtf8(), cadena.salida);
            // Verifies over the bytes the stylesheet made from the written XML, not over the
            // stored cadena, so file, cadena and seal are tied together.
            QVERIFY2(VerificarSelloSha1(CertificadoSat(), cadena.salida, r->comprobante.Sello),
                     qPrintable(QStringLiteral("folio %1").arg(folio)));
            // The returned text describes what does not add up; empty means the arithmetic holds.
            const QString identidades = RevisarIdentidadesFiscales(r->xml);
            QVERIFY2(identidades.isEmpty(), qPrintable(QStringLiteral("folio %1: %2").arg(folio).arg(identidades)));

            const QString ruta = dir.filePath(QStringLiteral("%1.xml").arg(folio));
            EscribirArchivoPrueba(ruta, r->xml);
            // The bool serves as the index: false files the path under CFD at 0, true under CFDI
            // at 1.
            archivos[cfdi] << ruta;
            // Picks folios 40, 80 and so on to 2000. The issued cadena is kept with the path
            // because r is gone once the loop moves on.
            if (folio % kMuestraExterna == 0)
                muestra.append({ruta, r->comprobante.CadenaOriginal});
        }
        // With 2000 documents each slot holds 500, above the floor of 400 asked for here.
        for (int n : porTipo)
            QVERIFY(n >= kDocumentosCorpus / 5);

        // xmllint over every file, a few hundred per call.
        for (int cfdi = 0; cfdi < 2; ++cfdi) {
            // mid stops at the end of the list, so 600 files would go as 250, 250 and 100. Batches
            // keep the command line short and spare a process per file.
            for (qsizetype i = 0; i < archivos[cfdi].size(); i += 250) {
                const SalidaProceso v = correr(QStringLiteral("xmllint"),
                                               QStringList{"--nonet", "--noout", "--schema", rutaXsd(cfdi)}
                                                   + archivos[cfdi].mid(i, 250));
                // One invalid file in the batch is enough for a nonzero code. The error text is
                // cut to 2000 bytes to keep the report readable.
                QVERIFY2(v.codigo == 0, v.errores.left(2000).constData());
            }
        }
        // xsltproc and openssl over the sample.
        const QString cer = dir.filePath(QStringLiteral("c.cer"));
        const QString pub = dir.filePath(QStringLiteral("pub.pem"));
        EscribirArchivoPrueba(cer, CertificadoSat());
        // openssl dgst -verify takes a public key, not a certificate, so the key is first
        // extracted to a PEM file that the whole sample shares.
        QCOMPARE(
            correr(QStringLiteral("openssl"), {"x509", "-inform", "DER", "-in", cer, "-pubkey", "-noout", "-out", pub})
                .codigo,
            0);
        for (const auto &[ruta, cadenaEmitida] : std::as_const(muestra)) {
            // The sample does not store the document's kind, so it is recovered from the list that
            // holds the path.
            const bool cfdi = archivos[1].contains(ruta);
            const SalidaProceso cadena = correr(QStringLiteral("xsltproc"), {"--nonet", rutaXslt(cfdi), ruta});
            QCOMPARE(cadena.codigo, 0);
            QCOMPARE(QString::fromUtf8(cadena.texto), cadenaEmitida);
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The seal is read back from the file on disk, not from the issue's result, so what
            // gets verified is what was written.
            const QString sello = DocumentoXml::leer(f.readAll()).raiz().atributo(QStringLiteral("sello"));
            const QString firma = ruta + QStringLiteral(".firma");
            const QString datos = ruta + QStringLiteral(".cadena");
            // openssl expects the raw signature bytes, while the attribute carries them in base64.
            EscribirArchivoPrueba(firma, QByteArray::fromBase64(sello.toLatin1()));
            // Writes xsltproc's output untouched; a single added byte, such as a final line break,
            // would make the signature fail.
            EscribirArchivoPrueba(datos, cadena.texto);
            const SalidaProceso verifica = correr(QStringLiteral("openssl"),
                                                  {"dgst", "-sha1", "-verify", pub, "-signature", firma, datos});
            // Both streams go into the message, so the reason shows whichever one openssl used.
            QVERIFY2(verifica.codigo == 0, QByteArray(verifica.texto + verifica.errores).constData());
        }
    }

    // The issue writes the cadena itself only under the tax authority's own
    // stylesheet, as the installation leaves it; any other file of the
    // stylesheet, changed or added, sends it through the stylesheet.
    void hojaDeLaAutoridad_data()
    {
        // cambio names the alteration made to the installed files, empty for none; cfdi is the
        // kind asked about, which need not be the kind installed.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("cfdi");
        QTest::addColumn<bool>("esperada");
        QTest::newRow("3.2 instalada") << QString() << true << true;
        // The 3.2 stylesheet is intact here, but asking for it as the other kind must still be
        // refused.
        QTest::newRow("3.2 pedida como 2.2") << QString() << false << false;
        QTest::newRow("2.2 instalada") << QString() << false << true;
        QTest::newRow("utilerías cambiadas") << QStringLiteral("utilerias") << true << false;
        QTest::newRow("entrada con una regla propia") << QStringLiteral("regla") << true << false;
        QTest::newRow("entrada que incluye ambas") << QStringLiteral("ambas") << true << false;
        QTest::newRow("sin hoja") << QStringLiteral("sin") << true << false;
        // Altering the folder's name is not altering the stylesheet, so this row expects true.
        QTest::newRow("carpeta con blancos y acentos") << QStringLiteral("carpeta") << true << true;
    }
    void hojaDeLaAutoridad()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, cfdi);
        QFETCH(bool, esperada);
        QTemporaryDir raiz;
        // QTemporaryDir adds a random suffix to the name given. The blank, the ñ and the literal
        // %20 would lead to another path if the name were carelessly encoded or decoded as a URL.
        // raiz is declared first so that it outlives the folder inside it.
        QTemporaryDir dir(raiz.path()
                          + (cambio == QLatin1String("carpeta") ? QStringLiteral("/Mis Esquemas ñ%20")
                                                                : QStringLiteral("/esquemas")));
        QVERIFY(dir.isValid());
        // The row's name takes part in the setup: the 3.2 stylesheet is installed when the tag
        // starts with "3.2" or when there is a change. Only "2.2 instalada" meets neither, so
        // renaming a row can change what it tests.
        const bool instalada32 = QString::fromUtf8(QTest::currentDataTag()).startsWith(QLatin1String("3.2"))
                                 || !cambio.isEmpty();
        const QString entrada = instalada32 ? QStringLiteral("cadenaoriginal_3_2.xslt")
                                            : QStringLiteral("cadenaoriginal_2_2.xslt");
        PrepararCarpetaEsquemas(dir.path(), instalada32, {entrada});
        const QString arbol = dir.path() + QStringLiteral("/www.sat.gob.mx/sitio_internet/cfd/");
        // The start of a replacement entry that includes the authority's 3.2 stylesheet by
        // relative path. It is left open, and the branches that use it add their part and the
        // closing tag.
        const QByteArray cabeza =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
            "<xsl:include href=\"www.sat.gob.mx/sitio_internet/cfd/3/cadenaoriginal_3_2/"
            "cadenaoriginal_3_2.xslt\"/>\n";
        if (cambio == QLatin1String("utilerias")) {
            // The helper file lives in the version 2 tree, yet changing it must disqualify the 3.2
            // stylesheet. One line break at the end leaves the XSLT rules as they were and still
            // counts as a change. f closes at the end of this branch, so the byte is on disk
            // before the check.
            QFile f(arbol + QStringLiteral("2/cadenaoriginal_2_0/utilerias.xslt"));
            QVERIFY(f.open(QIODevice::Append));
            f.write("\n");
        } else if (cambio == QLatin1String("regla")) {
            // The official stylesheet is still included unchanged, but the extra template, with
            // priority 9, would take over cfdi:Emisor. Intact included files are therefore not
            // enough; the entry itself counts.
            EscribirArchivoPrueba(dir.filePath(entrada),
                                  cabeza
                                      + "<xsl:template match=\"cfdi:Emisor\" priority=\"9\" "
                                        "xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\">|E</xsl:template>\n"
                                        "</xsl:stylesheet>\n");
        } else if (cambio == QLatin1String("ambas")) {
            // Nothing here but official stylesheets, yet an entry that includes both is not one
            // the installation leaves.
            EscribirArchivoPrueba(dir.filePath(entrada),
                                  cabeza
                                      + "<xsl:include href=\"www.sat.gob.mx/sitio_internet/cfd/2/"
                                        "cadenaoriginal_2_0/cadenaoriginal_2_2.xslt\"/>\n</xsl:stylesheet>\n");
        } else if (cambio == QLatin1String("sin")) {
            QVERIFY(QFile::remove(dir.filePath(entrada)));
        }
        QCOMPARE(EsHojaDeLaAutoridad(dir.filePath(entrada), cfdi), esperada);
    }

    // A stylesheet of the user's own is what the issue runs.
    void hojaPropia()
    {
        BasePrueba base;
        EscenarioFiscal esc(base.bd());
        esc.esquemasPropios();
        // Replaces the 3.2 entry with one that prints a constant whatever the document says. That
        // text could not come from writing the document's fields, so finding it in the result
        // proves the stylesheet ran.
        EscribirArchivoPrueba(esc.c.EsquemasCFDi + QStringLiteral("/cadenaoriginal_3_2.xslt"),
                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                              "<xsl:output method=\"text\" encoding=\"UTF-8\"/>\n"
                              "<xsl:template match=\"/\">||PROPIA||</xsl:template>\n</xsl:stylesheet>\n");
        CorpusFiscal::preparar(esc, CertificadoSat(), LlaveSat(), ContrasenaSat());
        DocumentoCorpus d = CorpusFiscal(7).siguiente(4, QDateTime(QDate(2019, 6, 1), QTime(9, 0, 0)));
        // The replaced stylesheet is the CFDI one, so the test means something only if the
        // generator gives that kind for folio 4.
        QCOMPARE(d.esquema, QStringLiteral("CFDI"));
        const std::optional<ResultadoEmision> r = EmitirPorEsquema(d.esquema, esc.contexto(), d.solicitud, d.texto);
        QVERIFY(r && r->aceptado);
        QCOMPARE(r->comprobante.CadenaOriginal, QStringLiteral("||PROPIA||"));
        // The seal must cover the cadena the user's stylesheet produced, not the one the
        // authority's would have.
        QVERIFY(VerificarSelloSha1(CertificadoSat(), "||PROPIA||", r->comprobante.Sello));
    }

    // What only the stylesheet knows how to write sends the document to it.
    void fueraDelEscritor_data()
    {
        // cuerpo is the XML placed inside an otherwise bare Comprobante; with any of these rows
        // the direct writer must decline.
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::newRow("complemento") << QByteArray("<cfdi:Complemento><x:Otro xmlns:x=\"urn:x\"/></cfdi:Complemento>");
        QTest::newRow("información aduanera")
            << QByteArray("<cfdi:Conceptos><cfdi:Concepto cantidad=\"1\" unidad=\"PZA\" descripcion=\"A\" "
                          "valorUnitario=\"1\" importe=\"1\"><cfdi:InformacionAduanera numero=\"1\" "
                          "fecha=\"2019-01-01\"/></cfdi:Concepto></cfdi:Conceptos>");
        QTest::newRow("elemento de otro espacio") << QByteArray("<x:Otro xmlns:x=\"urn:x\"/>");
        // Here the element itself is ordinary and it is the repetition that the direct writer must
        // decline.
        QTest::newRow("dos lugares de expedición")
            << QByteArray("<cfdi:Emisor rfc=\"A\"><cfdi:ExpedidoEn pais=\"M\"/><cfdi:ExpedidoEn pais=\"N\"/>"
                          "</cfdi:Emisor>");
    }
    void fueraDelEscritor()
    {
        QFETCH(QByteArray, cuerpo);
        // The root declares the cfdi prefix, so the rows can use it freely; those that use x
        // declare it themselves.
        const QByteArray xml = "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\">" + cuerpo
                               + "</cfdi:Comprobante>";
        // An empty optional is how the writer declines, instead of returning a cadena that leaves
        // something out.
        QVERIFY(!CadenaOriginalDirecta(DocumentoXml::leer(xml), true));
        // The same document without it is written, missing fields and all.
        const QByteArray sin = "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\" 3.2 \"/>";
        const ResultadoXslt hoja = TransformarXslt(rutaXslt(true), sin);
        QVERIFY(hoja.falla == ResultadoXslt::Falla::Ninguna);
        QCOMPARE(CadenaOriginalDirecta(DocumentoXml::leer(sin), true).value().toUtf8(), hoja.salida);
    }
};

VELTRANO_PRUEBA(TstCorpusFiscal)
#include "tst_corpusfiscal.moc"
