// Invoice stamping against the stamping simulator started as a process: the
// stamp stored and written, checked with the tax authority's own tools; the
// simulator's refusals, its cancellations and the transport failures.
#include "escenariotimbrado.h"

#include "fiscal/instalarfiscal.h"
#include "platform/certificados/certificados.h"
#include "platform/error.h"
#include "platform/timbrado/clientetimbrado.h"
#include "platform/timbrado/clientetimbradohttp.h"
#include "platform/ui/interfazguion.h"
#include "platform/xml/documentoxml.h"
#include "platform/xml/transformacionxslt.h"

#include "baseprueba.h"
#include "registropruebas.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the text between the first <Codigo> tag and its closing tag; the 8 is the length of
// "<Codigo>". For "<Codigo>307</Codigo>", a is 0 and b is 11, so mid(8, 3) gives "307". A reply
// lacking either tag gives an empty string, which matches no expected code and makes the comparing
// check fail.
QString codigoDe(const QString &respuesta)
{
    const qsizetype a = respuesta.indexOf(QStringLiteral("<Codigo>"));
    const qsizetype b = respuesta.indexOf(QStringLiteral("</Codigo>"));
    return a < 0 || b < 0 ? QString() : respuesta.mid(a + 8, b - a - 8);
}

// The document sealed again with the issuer's key after a change, so that
// the simulator's checks after the seal's are the ones that answer.
QString resellar(QString xml)
{
    // The cadena is computed from the text as already changed, while the old seal is still in it.
    // That works because the seal attribute is not part of the cadena it signs. Callers must
    // therefore make their edits before calling, as any later edit to a sealed field breaks the
    // seal again.
    const ResultadoXslt cadena = TransformarXslt(CarpetaEsquemasComun(true) + QLatin1Char('/') + NombresCFDi().first(),
                                                 xml.toUtf8());
    const CertificadoGenerado &g = CertificadoEmisorTimbrado();
    const QString sello = SellarSha1(AbrirLlavePrivada(g.llave, QStringLiteral("clave-prueba")), cadena.salida);
    // The leading space makes the pattern match the whole attribute name, not the tail of a longer
    // one. The match covers name, quotes and value, so the replacement has to write all of them
    // back.
    static const QRegularExpression anterior(QStringLiteral(" sello=\"[^\"]*\""));
    return xml.replace(anterior, QStringLiteral(" sello=\"") + sello + QLatin1Char('"'));
}

// One number sets both the connection limit and the total limit. Cases that call the provider
// directly use this client to see the raw reply, without TimbrarFactura storing anything or
// showing a box.
ClienteTimbradoHttp clienteHttp(const QString &direccion, int segundos = 30)
{
    ConfiguracionTimbrado c;
    c.direccion = direccion;
    c.segundosConexion = segundos;
    c.segundosTotal = segundos;
    return ClienteTimbradoHttp(c);
}

} // namespace

// Each case builds its own database and invoice, then runs either the whole stamping through
// TimbrarFactura or a bare request through clienteHttp. The simulator processes are started per
// case but all work in m_datos, so what one of them writes there is still on disk when the next
// starts. Cases that replace the stamping client must put the usual one back, because the
// replacement is not tied to the case's lifetime.
class TstSimuladorTimbrado : public QObject
{
    Q_OBJECT

    QTemporaryDir m_datos; // the simulator's data folder, shared by the cases

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test runs this once before the cases, and a failed check here keeps them from
        // running. Without a valid temporary folder no simulator would have a place for its files.
        InstalarFiscal();
        QVERIFY(m_datos.isValid());
    }

    // A CFDI invoice issued and stamped: the stamp stored, the file's last
    // three lines, both seals verified, the file valid against both schemas.
    void timbradoCompleto()
    {
        SimuladorPrueba simulador(m_datos.path());
        QVERIFY(simulador.corriendo());
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(5);
        InterfazGuion &guion = InterfazGuion::instalar();
        // On failure the message joins the text of the boxes shown, so the test log carries the
        // reason the program gave.
        QVERIFY2(TimbrarFactura(esc.timbrado(), clave), qPrintable(guion.textos().join(QLatin1Char('|'))));
        // The provider's raw reply travels in the box's details; 200 tells a fresh stamp from the
        // 307 of a repeated one.
        QVERIFY(guion.ultimo().detalles.startsWith(QStringLiteral("<Codigo>200</Codigo>")));

        const QString uuid = esc.columna(clave, QStringLiteral("uuid")).toString();
        // 32 hexadecimal digits and 4 hyphens.
        QCOMPARE(uuid.size(), 36);
        const QByteArray xml = LeerArchivoTimbrado(esc.rutaXml(clave));
        // Splitting on the line feed alone leaves the carriage return at the end of each piece, so
        // the comparisons below also prove the CRLF line ends. The closing tag has no line end
        // after it, otherwise the last piece would be empty.
        const QList<QByteArray> lineas = xml.split('\n');
        // Guards the indexing from the end below: at() must not be given an index outside the
        // list.
        QVERIFY(lineas.size() > 4);
        QVERIFY(xml.endsWith("</cfdi:Comprobante>"));
        // The layout is compared byte for byte: the opening tag alone on its line, then the stamp
        // after two tabs with the complement closed on that same line, then the root's closing
        // tag.
        QCOMPARE(lineas.at(lineas.size() - 3), QByteArray("<cfdi:Complemento>\r"));
        QVERIFY(lineas.at(lineas.size() - 2).startsWith("\t\t<tfd:TimbreFiscalDigital "));
        QVERIFY(lineas.at(lineas.size() - 2).endsWith("/></cfdi:Complemento>\r"));
        QCOMPARE(lineas.last(), QByteArray("</cfdi:Comprobante>"));

        // The document's seal over its cadena, with the series' certificate.
        const DocumentoXml d = DocumentoXml::leer(xml);
        const QString sello = d.raiz().atributo(QStringLiteral("sello"));
        QCOMPARE(esc.columna(clave, QStringLiteral("sello")).toString(), sello);
        // The cadena is worked out again from the stamped file instead of being taken from the
        // database. The seal was made before the stamp existed, so its verification here also
        // shows that inserting the stamp left the cadena unchanged.
        const QString cadena = CadenaOriginalCfdi(esc.rutaXml(clave));
        QVERIFY(VerificarSelloSha1(CertificadoEmisorTimbrado().certificado, cadena.toUtf8(), sello));
        QCOMPARE(esc.columna(clave, QStringLiteral("cadenaoriginal")).toString(), cadena);

        // The stamp's seal over the TimbreFiscalDigital cadena, with the
        // simulator's certificate.
        const QString cadenaTfd = CadenaOriginalTimbre(xml);
        // Checked first so that an empty cadena cannot match an empty column in the next
        // comparison.
        QVERIFY(!cadenaTfd.isEmpty());
        QCOMPARE(esc.columna(clave, QStringLiteral("cadenaoriginalsat")).toString(), cadenaTfd);
        // The stamp's cadena carries both the UUID and the document's seal, which ties the stamp
        // to this invoice and to no other.
        QVERIFY(cadenaTfd.contains(uuid) && cadenaTfd.contains(sello));
        // Read from the simulator's data folder, so the stamp is verified with the certificate the
        // simulator holds and not with anything the program stored.
        const QByteArray certificadoSimulador = LeerArchivoTimbrado(m_datos.filePath(QStringLiteral("simulador.cer")));
        QVERIFY(VerificarSelloSha1(certificadoSimulador, cadenaTfd.toUtf8(),
                                   esc.columna(clave, QStringLiteral("sellosat")).toString()));
        QCOMPARE(esc.columna(clave, QStringLiteral("nocertificadosat")).toString(),
                 NumeroCertificado(LeerCertificado(certificadoSimulador).serie));

        // Both schemas at once: the complement's wildcard is strict.
        const QString lint = ErroresEsquemasCfdi(esc.rutaXml(clave));
        QVERIFY2(lint.isEmpty(), qPrintable(lint));

        // A stamped invoice is not stamped twice.
        guion.limpiar();
        // The box list was cleared just before, so the message compared next can only come from
        // this second attempt. It must quote the UUID of the first stamp.
        QVERIFY(!TimbrarFactura(esc.timbrado(), clave));
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Esta factura ya está timbrada, UUID ") + uuid);
    }

    // The provider stamped but the program never stored it: stamping again
    // sends the same seal and stores the earlier stamp.
    void recuperacion307()
    {
        SimuladorPrueba simulador(m_datos.path());
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(6);
        InterfazGuion &guion = InterfazGuion::instalar();
        // The file as the stamping sends it: rebuild it once with a provider
        // that answers nothing.
        SustituirClienteTimbrado([] {
            // Returns an empty reply to both calls, so TimbrarFactura builds and writes the sealed
            // file but finds no stamp to store.
            struct Mudo : ClienteTimbrado
            {
                QString timbrar(const QString &, const QString &, const QString &, qint32) override { return {}; }
                QString cancelar(const QString &, const QString &, const QString &, const QString &, const QString &,
                                 const QString &, qint32) override
                {
                    return {};
                }
            };
            return std::make_unique<Mudo>();
        });
        // The failure is expected; what matters is the sealed file it leaves at rutaXml, which is
        // sent by hand below.
        QVERIFY(!TimbrarFactura(esc.timbrado(), clave));
        // An empty factory brings back the usual client, which the second TimbrarFactura needs to
        // reach the simulator.
        SustituirClienteTimbrado({});
        // Sent around the program: the simulator now has a stamp for this seal while the invoice's
        // row has none, just as if the reply had been lost.
        const QString primera = clienteHttp(simulador.direccion())
                                    .timbrar(QStringLiteral("CUENTA"), QStringLiteral("secreto de prueba"),
                                             esc.rutaXml(clave), 0);
        QCOMPARE(codigoDe(primera), QStringLiteral("200"));
        const QString uuid = ExtraerEtiqueta(primera, QStringLiteral("<UUID>"), QStringLiteral("</UUID>"));

        guion.limpiar();
        QVERIFY2(TimbrarFactura(esc.timbrado(), clave), qPrintable(guion.textos().join(QLatin1Char('|'))));
        // Looks at the first box shown, not the last, because the 307 reply is expected there. The
        // UUID compared next must be the one from the direct request, which proves that the
        // earlier stamp was recovered and no second one made.
        QVERIFY(guion.mostrados().at(0).detalles.startsWith(QStringLiteral("<Codigo>307</Codigo>")));
        QCOMPARE(esc.columna(clave, QStringLiteral("uuid")).toString(), uuid);
    }

    // The simulator's refusals of a document, in the order it checks.
    void rechazosDelSimulador_data()
    {
        // "caso" picks the branch of rechazosDelSimulador that spoils the document and must match
        // it letter for letter: a key without a branch would send the invoice unchanged.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("cuenta equivocada") << "cuenta"
                                           << "100";
        QTest::newRow("XML mal formado") << "malformado"
                                         << "301";
        QTest::newRow("entidades") << "entidad"
                                   << "301";
        QTest::newRow("fuera del esquema") << "esquema"
                                           << "301";
        // This row changes the document and leaves the old seal in place. The rows for 309, 303
        // and 305 go through resellar, since otherwise they would also stop at 302.
        QTest::newRow("sello alterado") << "sello"
                                        << "302";
        QTest::newRow("ya timbrado") << "timbrado"
                                     << "307";
        QTest::newRow("noCertificado de otro certificado") << "nocertificado"
                                                           << "309";
        QTest::newRow("certificado de otro RFC") << "rfc"
                                                 << "303";
        QTest::newRow("fuera de la vigencia del certificado") << "vigencia"
                                                              << "305";
        // The seal of a stamped document copied onto another one: refused
        // as a seal, never answered with the other document's stamp.
        QTest::newRow("sello copiado de otro documento") << "copiado"
                                                         << "302";
    }
    void rechazosDelSimulador()
    {
        // Takes a sealed, unstamped invoice, spoils one thing in its text, writes the result to a
        // separate file and sends that directly. TimbrarFactura is not used, so the simulator's
        // own code is what gets compared.
        QFETCH(QString, caso);
        QFETCH(QString, codigo);
        SimuladorPrueba simulador(m_datos.path());
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        esc.factura(7);
        QString xml = QString::fromUtf8(LeerArchivoTimbrado(esc.rutaXml(QStringLiteral("7-A"))));
        QString contrasena = QStringLiteral("secreto de prueba");
        // Each branch should trip just the check it names. Putting a 1 before the total turns
        // 116.00 into 1116.00, still a number the schema accepts, so the seal is what fails;
        // subTotal is untouched because the match is case-sensitive.
        if (caso == QLatin1String("cuenta"))
            contrasena = QStringLiteral("otra");
        else if (caso == QLatin1String("malformado"))
            xml.chop(5);
        else if (caso == QLatin1String("entidad"))
            xml = QStringLiteral(
                "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>");
        else if (caso == QLatin1String("esquema"))
            xml.replace(QStringLiteral("<cfdi:Emisor "), QStringLiteral("<cfdi:Otro/><cfdi:Emisor "));
        else if (caso == QLatin1String("sello"))
            xml.replace(QStringLiteral("total=\""), QStringLiteral("total=\"1"));
        else if (caso == QLatin1String("timbrado"))
            xml.replace(QStringLiteral("</cfdi:Comprobante>"),
                        QStringLiteral("<cfdi:Complemento><tfd:TimbreFiscalDigital "
                                       "xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\"/>"
                                       "</cfdi:Complemento></cfdi:Comprobante>"));
        else if (caso == QLatin1String("nocertificado")) {
            static const QRegularExpression numero(QStringLiteral(" noCertificado=\"[^\"]*\""));
            // replace() edits xml in place and resellar receives the edited copy. The embedded
            // certificate stays the issuer's, so only the number disagrees with it.
            xml = resellar(xml.replace(numero, QStringLiteral(" noCertificado=\"30001000000300023708\"")));
        } else if (caso == QLatin1String("copiado")) {
            // The other invoice has to be stamped first: the simulator must already know the
            // copied seal for this row to show that it does not look up a stamp by seal alone.
            const QString otra = esc.factura(8);
            const QString timbre = clienteHttp(simulador.direccion())
                                       .timbrar(QStringLiteral("CUENTA"), contrasena, esc.rutaXml(otra), 0);
            QCOMPARE(codigoDe(timbre), QStringLiteral("200"));
            const QString selloOtra =
                DocumentoXml::leer(LeerArchivoTimbrado(esc.rutaXml(otra))).raiz().atributo(QStringLiteral("sello"));
            static const QRegularExpression selloActual(QStringLiteral(" sello=\"[^\"]*\""));
            xml.replace(selloActual, QStringLiteral(" sello=\"") + selloOtra + QLatin1Char('"'));
        } else if (caso == QLatin1String("rfc"))
            xml = resellar(xml.replace(QStringLiteral("rfc=\"AAA010101AAA\""), QStringLiteral("rfc=\"BBB010101BB1\"")));
        else if (caso == QLatin1String("vigencia")) {
            // The certificate is valid from yesterday: two days ago is before it.
            static const QRegularExpression fecha(QStringLiteral(" fecha=\"[^\"]*\""));
            // Two days is before the certificate's start but still within the 72 hours that
            // fueraDeRango exceeds, so the answer is 305 and not 401.
            const QString antes = QDateTime::currentDateTime().addDays(-2).toString(
                QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
            xml = resellar(xml.replace(fecha, QStringLiteral(" fecha=\"") + antes + QLatin1Char('"')));
        }
        // A name of its own keeps the spoiled text from overwriting the invoice's file.
        const QString ruta = esc.rutaXml(QStringLiteral("caso"));
        EscribirArchivoPrueba(ruta, xml.toUtf8());
        const QString r = clienteHttp(simulador.direccion()).timbrar(QStringLiteral("CUENTA"), contrasena, ruta, 0);
        QCOMPARE(codigoDe(r), codigo);
        // A refusal must not carry a stamp, which matters most for the copied seal.
        QVERIFY(!r.contains(QStringLiteral("<UUID>")));
    }

    // A document dated more than 72 hours before the simulator's clock.
    void fueraDeRango()
    {
        // The simulator's clock is moved instead of the document's date: four days are 96 hours,
        // beyond the 72 allowed. The invoice is thus an ordinary one and goes through
        // TimbrarFactura untouched.
        SimuladorPrueba simulador(m_datos.path(), {"--reloj", QDateTime::currentDateTime().addDays(4).toString(
                                                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss"))});
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(8);
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY(!TimbrarFactura(esc.timbrado(), clave));
        // The box is the program's own prefix followed by the provider's code and message.
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("El proveedor de timbrado rechazó el comprobante: 401 Fecha y hora de generación fuera "
                                "de rango"));
        QVERIFY(esc.columna(clave, QStringLiteral("uuid")).toString().isEmpty());
    }

    // The production flag stamps in the production register.
    void registroDeProduccion()
    {
        SimuladorPrueba simulador(m_datos.path());
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(9);
        // Has to be set before TimbrarFactura, which takes the choice of register from it.
        esc.e.PacProduccion = QStringLiteral("S");
        InterfazGuion::instalar();
        QVERIFY(TimbrarFactura(esc.timbrado(), clave));
        const QString uuid = esc.columna(clave, QStringLiteral("uuid")).toString();
        // The register is a JSON object with one object per environment, each keyed by UUID.
        const QJsonObject registro =
            QJsonDocument::fromJson(LeerArchivoTimbrado(m_datos.filePath(QStringLiteral("registro.json")))).object();
        QVERIFY(registro.value(QStringLiteral("produccion")).toObject().contains(uuid));
        // A missing "prueba" entry reads as an empty object, so this holds whether the entry is
        // absent or merely lacks the UUID.
        QVERIFY(!registro.value(QStringLiteral("prueba")).toObject().contains(uuid));
        // The raw text is searched, not single fields, so the account's password is caught
        // wherever in the register it might appear.
        QVERIFY(!QString::fromUtf8(LeerArchivoTimbrado(m_datos.filePath(QStringLiteral("registro.json"))))
                     .contains(QStringLiteral("secreto de prueba")));
    }

    // Each cancel reply once: unknown, foreign certificate, cancelled, again.
    void cancelaciones()
    {
        SimuladorPrueba simulador(m_datos.path());
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(10);
        InterfazGuion::instalar();
        QVERIFY(TimbrarFactura(esc.timbrado(), clave));
        const QString uuid = esc.columna(clave, QStringLiteral("uuid")).toString();
        // The client takes certificate and key as file paths, so both pairs are written out: "a"
        // is the issuer's own, "b" belongs to another RFC.
        QTemporaryDir trabajo;
        const CertificadoGenerado &propio = CertificadoEmisorTimbrado();
        EscribirArchivoPrueba(trabajo.filePath(QStringLiteral("a.cer")), propio.certificado);
        EscribirArchivoPrueba(trabajo.filePath(QStringLiteral("a.key")), propio.llave);
        // Starting yesterday makes the foreign certificate current, so its refusal is about whose
        // it is and not about its dates.
        const QDateTime desde = QDateTime::currentDateTimeUtc().addDays(-1);
        const CertificadoGenerado ajeno = GenerarCertificadoSello(
            QStringLiteral("BBB010101BBB"), QStringLiteral("OTRO"), QStringLiteral("30001000000400000010"), desde,
            desde.addYears(1), QStringLiteral("otra-clave"));
        EscribirArchivoPrueba(trabajo.filePath(QStringLiteral("b.cer")), ajeno.certificado);
        EscribirArchivoPrueba(trabajo.filePath(QStringLiteral("b.key")), ajeno.llave);
        ClienteTimbradoHttp cliente = clienteHttp(simulador.direccion());
        // "par" names both files of a pair. The parameter "clave" is the private key's password
        // and hides the invoice key of the same name outside; "cuenta" is the account's password.
        auto cancelar = [&](const QString &u, const char *par, const QString &clave, const QString &cuenta) {
            return codigoDe(cliente.cancelar(
                QStringLiteral("CUENTA"), cuenta, trabajo.filePath(QLatin1String(par) + QStringLiteral(".cer")),
                trabajo.filePath(QLatin1String(par) + QStringLiteral(".key")), clave, u, 0));
        };
        const QString cuenta = QStringLiteral("secreto de prueba");
        // The order matters. The three refusals come first and must leave the invoice uncancelled,
        // which the 201 after them proves; the same request repeated then gives 202, as the UUID
        // is already cancelled.
        QCOMPARE(cancelar(uuid, "a", QStringLiteral("clave-prueba"), QStringLiteral("mala")), QStringLiteral("100"));
        QCOMPARE(cancelar(QStringLiteral("00000000-0000-0000-0000-000000000000"), "a", QStringLiteral("clave-prueba"),
                          cuenta),
                 QStringLiteral("205"));
        QCOMPARE(cancelar(uuid, "b", QStringLiteral("otra-clave"), cuenta), QStringLiteral("203"));
        QCOMPARE(cancelar(uuid, "a", QStringLiteral("clave-prueba"), cuenta), QStringLiteral("201"));
        QCOMPARE(cancelar(uuid, "a", QStringLiteral("clave-prueba"), cuenta), QStringLiteral("202"));
    }

    // Failures on the way: a clear box with the address, nothing stored,
    // and stamping again is safe.
    void fallasDeTransporte_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        // The delay has to outlast the two-second limits set in fallasDeTransporte; raising those
        // past it would let the reply arrive and the row fail.
        QTest::newRow("tiempo agotado") << QStringList{"--retraso", "4000"};
        QTest::newRow("HTTP 500") << QStringList{"--falla", "http500"};
        QTest::newRow("cuerpo malformado") << QStringList{"--falla", "malformado"};
        QTest::newRow("conexión cortada") << QStringList{"--falla", "cortar"};
        // An empty list is the mark for having no simulator running, not for one started without
        // options.
        QTest::newRow("conexión rechazada") << QStringList{};
    }
    void fallasDeTransporte()
    {
        QFETCH(QStringList, argumentos);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(11);
        // Declared outside the branch so that the process lives until the case ends; it stays null
        // in the row where nobody listens.
        std::unique_ptr<SimuladorPrueba> simulador;
        QString direccion;
        if (argumentos.isEmpty()) {
            // The address of a simulator that has stopped: nobody listens.
            direccion = SimuladorPrueba(m_datos.path()).direccion();
        } else {
            simulador = std::make_unique<SimuladorPrueba>(m_datos.path(), argumentos);
            direccion = simulador->direccion();
        }
        // The address is captured by value because the factory is stored and called later, from
        // inside TimbrarFactura.
        SustituirClienteTimbrado([direccion] {
            ConfiguracionTimbrado c;
            c.direccion = direccion;
            c.segundosConexion = 2;
            c.segundosTotal = 2;
            return std::make_unique<ClienteTimbradoHttp>(c);
        });
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY(!TimbrarFactura(esc.timbrado(), clave));
        // Put back ahead of the checks below, since a failed check returns at once and would leave
        // the replacement to the cases that follow.
        SustituirClienteTimbrado({});
        QCOMPARE(guion.ultimo().icono, Icono::Critico);
        // The address in the text tells the user which server could not be used.
        QVERIFY2(guion.ultimo().texto.contains(direccion), qPrintable(guion.ultimo().texto));
        QVERIFY(esc.columna(clave, QStringLiteral("uuid")).toString().isEmpty());
        // The database is new for each row, so counting the whole table is enough to show that no
        // stamp was recorded.
        QCOMPARE(base.bd().escalar(QStringLiteral("select count(*) from timbrados")).toInt(), 0);
    }
};

// The include after this line is needed because a class with Q_OBJECT is defined in a .cpp, so its
// generated code must be compiled here.
VELTRANO_PRUEBA(TstSimuladorTimbrado)
#include "tst_simuladortimbrado.moc"
