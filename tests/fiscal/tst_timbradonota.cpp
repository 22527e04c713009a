// Credit-note stamping: a note issued and stamped by the stamping simulator,
// checked with the tax authority's own tools, and the refusals before any
// call to the provider.
#include "escenariotimbrado.h"

#include "fiscal/documento/numeroxml.h"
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

// Looks only at the direct children of padre and matches on the local name, so the namespace
// prefix in the file makes no difference. The first match wins. With no match it returns an empty
// node whose valido() is false, which the tests use to assert that an element is absent. To reach
// a deeper element, nest the calls, as with Traslados and then Traslado.
NodoXml hijoNota(const NodoXml &padre, const QString &nombre)
{
    for (const NodoXml &h : padre.hijos())
        if (h.nombreLocal() == nombre)
            return h;
    return {};
}

} // namespace

// Each test builds its own BasePrueba and an EscenarioTimbrado on it, so the changes a row makes
// to the notes stay within that row; only the simulator's folder is shared. The order matters: the
// series comes before the note, the note before the change under test, and InterfazGuion is
// installed before the call whose boxes are read. Slots ending in _data supply the rows for the
// slot of the same name.
class TstTimbradoNota : public QObject
{
    Q_OBJECT

    QTemporaryDir m_datos; // the simulator's data folder

private Q_SLOTS:
    // Qt Test runs this once before the other slots, and a failure here keeps them from running.
    void initTestCase()
    {
        InstalarFiscal();
        QVERIFY(m_datos.isValid());
    }

    // Issued, then stamped: the taxes in the stamping's form, the seal stored
    // with the stamp is the file's, both seals verify, both schemas pass.
    void notaTimbrada()
    {
        // The simulator must be running before TimbrarNota is called. It works in m_datos, where
        // the test later finds the certificate that checks the stamp's seal.
        SimuladorPrueba simulador(m_datos.path());
        QVERIFY(simulador.corriendo());
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        esc.notaSerie();
        const QString clave = esc.nota(5);
        QCOMPARE(clave, QStringLiteral("5-A"));
        // Read before stamping, because the same column is read again afterwards. Without this
        // copy, the test could not tell a seal that was kept from one that was replaced.
        const QString selloEmitido = esc.columnaNota(clave, QStringLiteral("sello")).toString();
        InterfazGuion &guion = InterfazGuion::instalar();
        // On failure the message lists the texts of the boxes shown, which is where the reason for
        // a refusal appears.
        QVERIFY2(TimbrarNota(esc.timbrado(), clave), qPrintable(guion.textos().join(QLatin1Char('|'))));
        // A successful stamping shows a box too, and its details begin with the provider's answer.
        QVERIFY(guion.ultimo().detalles.startsWith(QStringLiteral("<Codigo>200</Codigo>")));

        const QString uuid = esc.columnaNota(clave, QStringLiteral("uuid")).toString();
        // A UUID as text is 32 hexadecimal digits and 4 hyphens, 36 characters in all.
        QCOMPARE(uuid.size(), 36);
        const QByteArray xml = LeerArchivoTimbrado(esc.rutaXml(clave));
        const DocumentoXml d = DocumentoXml::leer(xml);
        const NodoXml raiz = d.raiz();
        QCOMPARE(raiz.atributo(QStringLiteral("tipoDeComprobante")), QStringLiteral("egreso"));
        const NodoXml impuestos = hijoNota(raiz, QStringLiteral("Impuestos"));
        QVERIFY(impuestos.valido());
        // The attribute is compared as text, so the stored iva goes through NumeroXml to get the
        // same number format as the file.
        QCOMPARE(impuestos.atributo(QStringLiteral("totalImpuestosTrasladados")),
                 NumeroXml(esc.columnaNota(clave, QStringLiteral("iva")).toDouble()));
        // This note withholds no tax, so neither the total nor the Retenciones element may appear
        // in the file.
        QVERIFY(impuestos.atributo(QStringLiteral("totalImpuestosRetenidos")).isEmpty());
        QVERIFY(!hijoNota(impuestos, QStringLiteral("Retenciones")).valido());
        QCOMPARE(hijoNota(hijoNota(impuestos, QStringLiteral("Traslados")), QStringLiteral("Traslado"))
                     .atributo(QStringLiteral("impuesto")),
                 QStringLiteral("IVA"));

        // The stamped document is the one issued: it states the same taxes,
        // so its seal is the issued seal, stored with the stamped file's
        // certificate.
        const QString sello = raiz.atributo(QStringLiteral("sello"));
        QCOMPARE(esc.columnaNota(clave, QStringLiteral("sello")).toString(), sello);
        QCOMPARE(sello, selloEmitido);
        QCOMPARE(esc.columnaNota(clave, QStringLiteral("nocertificado")).toString(),
                 raiz.atributo(QStringLiteral("noCertificado")));
        QCOMPARE(esc.columnaNota(clave, QStringLiteral("certificado")).toString(),
                 raiz.atributo(QStringLiteral("certificado")));
        // The cadena is worked out again from the file on disk, not taken from the row. The seal
        // is then checked against what the file really says, and the stored cadena against an
        // independent value.
        const QString cadena = CadenaOriginalCfdi(esc.rutaXml(clave));
        QVERIFY(VerificarSelloSha1(CertificadoEmisorTimbrado().certificado, cadena.toUtf8(), sello));
        // The stored cadena is the one the stored seal signs.
        QCOMPARE(esc.columnaNota(clave, QStringLiteral("cadenaoriginal")).toString(), cadena);

        // The stamp has a cadena of its own. Finding both the UUID and the note's seal in it ties
        // the stamp to this very note.
        const QString cadenaTfd = CadenaOriginalTimbre(xml);
        QVERIFY(cadenaTfd.contains(uuid) && cadenaTfd.contains(sello));
        QCOMPARE(esc.columnaNota(clave, QStringLiteral("cadenaoriginalsat")).toString(), cadenaTfd);
        // The stamp is signed by the simulator, not by the issuer, so this check needs the
        // simulator's certificate while the note's own seal needs the issuer's.
        QVERIFY(VerificarSelloSha1(LeerArchivoTimbrado(m_datos.filePath(QStringLiteral("simulador.cer"))),
                                   cadenaTfd.toUtf8(), esc.columnaNota(clave, QStringLiteral("sellosat")).toString()));
        const QString lint = ErroresEsquemasCfdi(esc.rutaXml(clave));
        QVERIFY2(lint.isEmpty(), qPrintable(lint));
        // The filter includes documento because an invoice can have the same key as a note.
        QCOMPARE(base.bd()
                     .escalar(QStringLiteral("select count(*) from timbrados where documento = 'notas cliente' "
                                             "and clave = ?"),
                              {clave})
                     .toInt(),
                 1);

        // A stamped note keeps its stamp.
        guion.limpiar();
        // The text is compared whole, so this also proves that no rebuild was reported: the file
        // still held its stamp.
        QVERIFY(!TimbrarNota(esc.timbrado(), clave));
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Esta nota ya está timbrada, UUID ") + uuid);
    }

    // Each refusal: its box, nothing sent, the row and the journal untouched.
    void rechazos_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("icono");
        const int error = int(Icono::Critico), aviso = int(Icono::Exclamacion), simple = int(Icono::Ninguno);
        // Note 5-A exists in this row as well; only the key asked for is missing.
        QTest::newRow("sin nota") << ""
                                  << "99-A"
                                  << "No se localizó este número de nota" << error;
        QTest::newRow("esquema CFD") << "update [notas cliente] set esquema = 'CFD'"
                                     << "5-A"
                                     << "Para el timbrado de esta nota se requiere un esquema CFDi" << aviso;
        // Two changes at once: a refusal for the cancelled status, not for the scheme, shows that
        // 'cfdi' in lower case is accepted as CFDI.
        QTest::newRow("esquema en minúsculas pasa a la baja")
            << "update [notas cliente] set esquema = 'cfdi', status = 'baja'"
            << "5-A"
            << "Esta nota esta dada de baja" << error;
        // Only the row gets a UUID; the file is still the issued one without a stamp. The message
        // therefore carries the rebuild notice as well.
        QTest::newRow("ya timbrada") << "update [notas cliente] set uuid = 'UUID-PREVIO'"
                                     << "5-A"
                                     << "Esta nota ya está timbrada, UUID UUID-PREVIO\r\rSu archivo XML no tenía el "
                                        "timbre guardado y se reconstruyó."
                                     << error;
        QTest::newRow("solo la serie de facturas tiene certificado")
            << "delete from certificados where documento = 1"
            << "5-A"
            << "Se requiere el registro de una serie de egreso en: Folios Notas" << simple;
        QTest::newRow("serie sin régimen") << "update [folios notas] set regimenfiscal = ''"
                                           << "5-A"
                                           << "Se requiere un régimen fiscal" << simple;
        // The note's own row stays, so the note is found and the refusal comes from its missing
        // lines.
        QTest::newRow("sin líneas") << "delete from [notas cliente detalles]"
                                    << "5-A"
                                    << "No se obtuvieron datos de esta nota" << error;
    }
    void rechazos()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, clave);
        QFETCH(QString, mensaje);
        QFETCH(int, icono);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        esc.notaSerie();
        QCOMPARE(esc.nota(5), QStringLiteral("5-A"));
        // The change is applied after the note is issued, so the row differs from a valid note
        // only in what is being tested. Rows without a change skip the call.
        if (!cambio.isEmpty())
            base.bd().ejecutar(cambio);
        // Reads 5-A rather than clave, since in the 99-A row clave names no note.
        const QString selloAntes = esc.columnaNota(QStringLiteral("5-A"), QStringLiteral("sello")).toString();
        ClienteTimbradoFijo cliente({});
        InterfazGuion &guion = InterfazGuion::instalar();
        const bool timbrada = TimbrarNota(esc.timbrado(), clave);
        QVERIFY(!timbrada);
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(int(guion.ultimo().icono), icono);
        // Zero calls shows that the refusal came before the provider was contacted, not from its
        // answer.
        QCOMPARE(cliente.llamadas(), 0);
        QVERIFY(!guion.enEspera());
        QCOMPARE(esc.columnaNota(QStringLiteral("5-A"), QStringLiteral("sello")).toString(), selloAntes);
        // Counts the whole table, so a journal row under another key or document would fail too.
        QCOMPARE(base.bd().escalar(QStringLiteral("select count(*) from timbrados")).toInt(), 0);
    }

    // A stamped note whose file lost its stamp (a stamping cut short between
    // the store and the file) or the file itself: stamping it again rebuilds
    // the file from its rows, equal to the stamped one, and says so.
    void notaSinTimbreSeReconstruye_data()
    {
        QTest::addColumn<bool>("borrar");
        QTest::newRow("sin archivo") << true;
        QTest::newRow("archivo sin timbre") << false;
    }
    void notaSinTimbreSeReconstruye()
    {
        QFETCH(bool, borrar);
        SimuladorPrueba simulador(m_datos.path());
        QVERIFY(simulador.corriendo());
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        esc.notaSerie();
        const QString clave = esc.nota(5);
        // The issued file, without a stamp, is kept so that it can be put back over the stamped
        // one below.
        const QByteArray emitido = LeerArchivoTimbrado(esc.rutaXml(clave));
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY2(TimbrarNota(esc.timbrado(), clave), qPrintable(guion.textos().join(QLatin1Char('|'))));
        const QByteArray timbrado = LeerArchivoTimbrado(esc.rutaXml(clave));
        const QString uuid = esc.columnaNota(clave, QStringLiteral("uuid")).toString();
        // Confirms that the file is current before it is damaged, so the same check at the end
        // means the rebuild restored it.
        QCOMPARE(AsegurarArchivoXmlNota({base.bd(), esc.c}, clave), EstadoArchivoXml::Vigente);
        if (borrar)
            QVERIFY(QFile::remove(esc.rutaXml(clave)));
        else
            EscribirArchivoPrueba(esc.rutaXml(clave), emitido);
        guion.limpiar();
        // The call returns false even though it repairs the file, because no new stamp was
        // obtained.
        QVERIFY(!TimbrarNota(esc.timbrado(), clave));
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Esta nota ya está timbrada, UUID ") + uuid
                                           + QStringLiteral("\r\rSu archivo XML no tenía el timbre guardado y se "
                                                            "reconstruyó."));
        // Compared byte for byte, so the rebuild must reproduce the stamped file exactly, not just
        // an equivalent one.
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(clave)), timbrado);
        QCOMPARE(AsegurarArchivoXmlNota({base.bd(), esc.c}, clave), EstadoArchivoXml::Vigente);
        const QString lint = ErroresEsquemasCfdi(esc.rutaXml(clave));
        QVERIFY2(lint.isEmpty(), qPrintable(lint));
    }

    // A saved note whose file was never written (a kill after the save's
    // commit), CFDI and CFD: the file comes back from the stored rows as it
    // was issued, without a box; a cancelled note is left alone.
    void notaDeGuardadoSeReconstruye_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::newRow("CFDI") << "CFDI";
        QTest::newRow("CFD") << "CFD";
    }
    void notaDeGuardadoSeReconstruye()
    {
        QFETCH(QString, esquema);
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        EscenarioTimbrado esc(bd);
        const CertificadoGenerado &g = CertificadoEmisorTimbrado();
        // Series and note are set up by hand, not with notaSerie and nota, because the scheme
        // varies by row. The lambda below puts series B, number 2, in the request, which with
        // folio 8 gives the key 8-B.
        esc.serie(true, 2, QStringLiteral("B"), esquema, g.certificado, g.llave, QStringLiteral("clave-prueba"));
        const QString clave = esc.documento(
            true, 8, QDateTime::currentDateTime(),
            [](ValoresSolicitud &v) {
                v.serie = QStringLiteral("B");
                v.numeroSerie = 2;
            },
            esquema);
        QCOMPARE(clave, QStringLiteral("8-B"));
        const QByteArray emitido = LeerArchivoTimbrado(esc.rutaXml(clave));
        QVERIFY(!emitido.isEmpty());
        const ContextoRegeneracion regeneracion{bd, esc.c};
        QCOMPARE(AsegurarArchivoXmlNota(regeneracion, clave), EstadoArchivoXml::Vigente);

        QVERIFY(QFile::remove(esc.rutaXml(clave)));
        InterfazGuion &guion = InterfazGuion::instalar();
        QCOMPARE(AsegurarArchivoXmlNota(regeneracion, clave), EstadoArchivoXml::Reconstruido);
        // Unlike a repeated stamping, this rebuild must be silent.
        QVERIFY2(guion.mostrados().isEmpty(), qPrintable(guion.textos().join(QLatin1Char('|'))));
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(clave)), emitido);
        QCOMPARE(AsegurarArchivoXmlNota(regeneracion, clave), EstadoArchivoXml::Vigente);
        // An invoice of the same key is another document.
        QCOMPARE(AsegurarArchivoXmlFactura(regeneracion, clave), EstadoArchivoXml::NoAplica);

        // The file is removed again so that the cancelled note has something to rebuild; with the
        // file in place, leaving it alone would prove nothing.
        QVERIFY(QFile::remove(esc.rutaXml(clave)));
        bd.ejecutar(QStringLiteral("update [notas cliente] set status = 'BAJA' where nota = ?"), {clave});
        QCOMPARE(AsegurarArchivoXmlNota(regeneracion, clave), EstadoArchivoXml::NoAplica);
        QVERIFY(!QFile::exists(esc.rutaXml(clave)));
    }

    // The rebuild's refusals name the note.
    void regeneracionRechazos_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("cfdi");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin nota") << ""
                                  << "99-A" << true << "No se localizó este número de nota";
        // The note was issued as CFDI and only its row is changed, which shows that the scheme is
        // judged by the stored column.
        QTest::newRow("CFDI pedido a una CFD")
            << "update [notas cliente] set esquema = 'CFD'"
            << "5-A" << true << "Para el timbrado de esta nota se requiere un esquema CFDi";
        // No change is needed here: the note is already CFDI and cfdi = false asks for the CFD
        // file.
        QTest::newRow("CFD pedido a una CFDI")
            << ""
            << "5-A" << false << "Para crear el archivo XML de esta nota se requiere un esquema CFD";
        QTest::newRow("dada de baja") << "update [notas cliente] set status = 'baja'"
                                      << "5-A" << true << "Esta nota esta dada de baja";
        QTest::newRow("sin líneas") << "delete from [notas cliente detalles]"
                                    << "5-A" << true << "No se obtuvieron datos de esta nota";
    }
    void regeneracionRechazos()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, clave);
        QFETCH(bool, cfdi);
        QFETCH(QString, mensaje);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        esc.notaSerie();
        QCOMPARE(esc.nota(5), QStringLiteral("5-A"));
        if (!cambio.isEmpty())
            base.bd().ejecutar(cambio);
        // Taken after the change and before the call. Comparing it at the end shows that a refused
        // rebuild neither rewrites nor empties the existing file.
        const QByteArray antes = LeerArchivoTimbrado(esc.rutaXml(QStringLiteral("5-A")));
        InterfazGuion &guion = InterfazGuion::instalar();
        const ContextoRegeneracion regeneracion{base.bd(), esc.c};
        QVERIFY(!(cfdi ? CrearXmlCFDiNota(regeneracion, clave) : CrearXmlCFDNota(regeneracion, clave)));
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(LeerArchivoTimbrado(esc.rutaXml(QStringLiteral("5-A"))), antes);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file, and
// the generated code needs the full class definition before it.
VELTRANO_PRUEBA(TstTimbradoNota)
#include "tst_timbradonota.moc"
