// Mail through a mail server the test runs on 127.0.0.1: the switch to TLS
// under a certificate made here, the login, the envelope, the headers with
// their encoded texts, the body and the attachments as a reader decodes
// them, and the answers for a server that refuses, one that offers no
// encryption, one that does not answer and one that is not there.
#include "platform/mail/correo.h"

#include "registropruebas.h"
#include "sumiderosmtpprueba.h"

#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the full path, which is the form the adjuntos list takes. A file that cannot be opened
// ends the whole run through qFatal, because QVERIFY returns without a value and so cannot stand
// in a function that returns a QString.
QString crearAdjuntoPrueba(const QTemporaryDir &carpeta, const QString &nombre, const QByteArray &bytes)
{
    const QString ruta = carpeta.filePath(nombre);
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("No se puede escribir %s", qPrintable(ruta));
    // The write is buffered. The QFile destructor closes the file on return, so the bytes are on
    // disk before a caller attaches the path.
    f.write(bytes);
    return ruta;
}

} // namespace

// Each test starts its own SMTP sink on another thread, sends to it with EnviarCorreo, and then
// reads what the sink recorded. EnviarCorreo answers with an empty string when the message went
// out and with the error text otherwise, so both the good and the bad cases are judged from that
// one value plus the sink's records.
class TstCorreo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_carpeta;
    // Filled once by initTestCase. The sinks present this certificate and cuenta() trusts its CA
    // file, so both ends of a normal test agree.
    CertificadoTlsPrueba m_tls;

    // An account for the sink on the given port. The password has spaces and a non-ASCII letter,
    // so envioCompleto also shows that the login carries it over without loss.
    CuentaCorreo cuenta(quint16 puerto) const
    {
        CuentaCorreo c;
        c.servidor = QStringLiteral("127.0.0.1");
        c.puerto = puerto;
        c.usuario = QStringLiteral("ventas@empresa.mx");
        c.contrasena = QStringLiteral("Clave secreta ñ 1");
        // Without this the client has no reason to accept a certificate made by the test. The
        // certificado-ajeno row of fallas() replaces it with another CA to get exactly that
        // refusal.
        c.certificadosCa = m_tls.archivoCa;
        c.segundosConexion = 5;
        c.segundosTotal = 20;
        return c;
    }

    // The smallest message that is accepted as it stands. Tests change one field of it, so a
    // different result comes from that field.
    static MensajeCorreo mensajeSencillo()
    {
        MensajeCorreo m;
        m.remitente = {QStringLiteral("Empresa"), QStringLiteral("ventas@empresa.mx")};
        m.para = {{QStringLiteral("Cliente"), QStringLiteral("cliente@correo.mx")}};
        m.asunto = QStringLiteral("Prueba");
        m.cuerpo = QStringLiteral("Hola");
        return m;
    }

private Q_SLOTS:
    // Qt Test runs this once before the tests, and a failure here keeps them from running, so they
    // can use m_tls without checking it again.
    void initTestCase()
    {
        QVERIFY(m_carpeta.isValid());
        m_tls = CrearCertificadoTlsPrueba(m_carpeta, QStringLiteral("servidor"));
        QVERIFY(!m_tls.certificado.isNull());
        QVERIFY(!m_tls.llave.isNull());
    }

    // One message with everything a reader must get back unchanged.
    void envioCompleto()
    {
        ServidorEnHilo<SumideroSmtp> sumidero(m_tls, AjustesSumidero{});
        const quint16 puerto = sumidero.escuchar();
        QVERIFY(puerto);

        // Every byte value twice, 512 bytes in all. It includes NUL, CR, LF and values above 127,
        // which come back intact only if the attachment is encoded for transport.
        QByteArray binario;
        for (int i = 0; i < 256; ++i)
            binario += char(i);
        binario += binario;
        const QByteArray xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a b=\"Ñandú\"/>\n")
                                   .toUtf8();
        const QString pdf = crearAdjuntoPrueba(m_carpeta, QStringLiteral("F00012.pdf"), binario);
        const QString archivoXml = crearAdjuntoPrueba(m_carpeta, QStringLiteral("F00012.xml"), xml);

        MensajeCorreo m;
        m.remitente = {QStringLiteral("Papelería Ñandú, S.A. de C.V."), QStringLiteral("ventas@empresa.mx")};
        // Three shapes of recipient: a name with accents that needs encoded words, an ASCII name
        // whose quotes need escaping, and no name at all, which must leave just the address in
        // angle brackets.
        m.para = {{QStringLiteral("José Pérez Núñez"), QStringLiteral("jose@cliente.mx")},
                  {QStringLiteral("Ana \"la jefa\" Ruiz"), QStringLiteral("ana@cliente.mx")},
                  {QString(), QStringLiteral("pagos@cliente.mx")}};
        // Long enough to need several encoded words, with letters of two bytes and a euro sign of
        // three in UTF-8. A split in the middle of a character would show when the decoded words
        // are compared.
        m.asunto = QStringLiteral("Su factura electrónica de Papelería Ñandú, S.A. de C.V. y más texto para que "
                                  "el asunto ocupe varias palabras codificadas €");
        // A line holding a single dot ends the message in SMTP, so the sender doubles a leading
        // dot and the receiver removes one. The lines starting with one and two dots must both
        // survive that, and the run of 120 letters must survive any line wrapping.
        m.cuerpo = QStringLiteral("Estimado cliente:\n\nLe enviamos su factura en PDF y XML.\n.una línea que "
                                  "empieza con punto\n..y otra con dos\n")
                   + QString(120, QLatin1Char('x')) + QStringLiteral("\nAtentamente, Ñandú €\n");
        m.adjuntos = {pdf, archivoXml};

        QCOMPARE(EnviarCorreo(cuenta(puerto), m), QString());

        // The sink fills these fields on its own thread, so they are read under its mutex. The
        // locker is declared after sumidero and therefore lets go before the sink is destroyed.
        QMutexLocker l(&sumidero->mutex);
        QCOMPARE(sumidero->mensajes.size(), 1);
        const MensajeRecibido &r = sumidero->mensajes.first();
        // These come from the envelope, not from the headers: bare addresses without names, in the
        // order of m.para.
        QCOMPARE(r.de, QStringLiteral("ventas@empresa.mx"));
        QCOMPARE(r.para, QStringList({"jose@cliente.mx", "ana@cliente.mx", "pagos@cliente.mx"}));
        QCOMPARE(sumidero->usuario, QStringLiteral("ventas@empresa.mx"));
        QCOMPARE(sumidero->contrasena, QStringLiteral("Clave secreta ñ 1"));
        // The login must come after the switch to TLS, so the part of the session received
        // unencrypted may not even name the AUTH command.
        QVERIFY(sumidero->loginCifrado);
        QVERIFY(!sumidero->enClaro.contains("AUTH"));

        // The whole message is 7-bit text with lines a relay accepts.
        for (char c : r.datos)
            QVERIFY2(uchar(c) < 0x80, "byte de 8 bits en el mensaje");
        // SMTP allows 1000 bytes in a line counting CR and LF. Splitting at LF leaves the CR on
        // each piece, so the limit here is 998 of text plus 1, which is 999.
        for (const QByteArray &linea : r.datos.split('\n'))
            QVERIFY2(linea.size() <= 999, linea.left(80).constData());

        const ParteMime todo = LeerParteMime(r.datos);
        QCOMPARE(DecodificarPalabrasCorreo(EncabezadoMime(todo.encabezados, "Subject")), m.asunto);
        // The name has a comma, which separates addresses in a header. Inside encoded words it
        // cannot be taken for a separator, so the decoded name shows no quotes around it.
        QCOMPARE(DecodificarPalabrasCorreo(EncabezadoMime(todo.encabezados, "From")),
                 QStringLiteral("Papelería Ñandú, S.A. de C.V. <ventas@empresa.mx>"));
        // The ASCII name is sent as a quoted string with its inner quotes escaped by backslashes,
        // and decoding the encoded words leaves that quoting in place.
        QCOMPARE(DecodificarPalabrasCorreo(EncabezadoMime(todo.encabezados, "To")),
                 QStringLiteral("José Pérez Núñez <jose@cliente.mx>, \"Ana \\\"la jefa\\\" Ruiz\" "
                                "<ana@cliente.mx>, <pagos@cliente.mx>"));
        QVERIFY(!EncabezadoMime(todo.encabezados, "Date").isEmpty());
        QVERIFY(EncabezadoMime(todo.encabezados, "Content-Type").startsWith("multipart/mixed"));

        const QList<ParteMime> partes = PartesMime(todo);
        // The body first, then the attachments in the order of m.adjuntos.
        QCOMPARE(partes.size(), 3);
        QVERIFY(EncabezadoMime(partes[0].encabezados, "Content-Type").toLower().contains("charset=utf-8"));
        QString cuerpo = QString::fromUtf8(partes[0].contenido);
        // Mail lines end in CR LF, so they are turned back into LF before comparing. The blank
        // line, the leading dots and the final line break must all still be there.
        QCOMPARE(cuerpo.replace(QLatin1String("\r\n"), QLatin1String("\n")), m.cuerpo);

        // The bytes are not a real PDF, so the type has to follow from the file's name.
        QCOMPARE(EncabezadoMime(partes[1].encabezados, "Content-Type"), QByteArray("application/pdf"));
        QVERIFY(EncabezadoMime(partes[1].encabezados, "Content-Disposition").contains("filename=\"F00012.pdf\""));
        QCOMPARE(partes[1].contenido, binario);
        QCOMPARE(EncabezadoMime(partes[2].encabezados, "Content-Type"), QByteArray("application/xml"));
        QVERIFY(EncabezadoMime(partes[2].encabezados, "Content-Disposition").contains("filename=\"F00012.xml\""));
        QCOMPARE(partes[2].contenido, xml);
    }

    // Port 465 speaks TLS from its first byte. It is a privileged port: where
    // the test may not listen there, it says so and skips.
    void tlsDirecto()
    {
        AjustesSumidero a;
        a.tlsDirecto = true;
        ServidorEnHilo<SumideroSmtp> sumidero(m_tls, a);
        // escuchar() gives back the port it obtained. Any answer other than 465 means the sink is
        // not there, and the send below would fail for a reason this test is not about.
        if (sumidero.escuchar(465) != 465)
            QSKIP("El puerto 465 de 127.0.0.1 no está disponible para la prueba");
        // Nothing in the account but the port asks for direct TLS, so the number 465 alone must
        // choose it.
        QCOMPARE(EnviarCorreo(cuenta(465), mensajeSencillo()), QString());
        QMutexLocker l(&sumidero->mutex);
        QCOMPARE(sumidero->mensajes.size(), 1);
        QVERIFY(sumidero->loginCifrado);
        // With STARTTLS the first EHLO travels in the clear; here it must not appear there.
        QVERIFY(sumidero->enClaro.isEmpty() || !sumidero->enClaro.contains("EHLO"));
    }

    // A name or subject with a line break cannot add a header of its own.
    void encabezadosDeUnaLinea()
    {
        ServidorEnHilo<SumideroSmtp> sumidero(m_tls, AjustesSumidero{});
        const quint16 puerto = sumidero.escuchar();
        MensajeCorreo m = mensajeSencillo();
        // The subject tries a CR LF pair and the recipient's name a lone LF, since either could be
        // read as the end of a header.
        m.asunto = QStringLiteral("Factura\r\nBcc: intruso@fuera.mx");
        m.para = {{QStringLiteral("Cliente\nX-Intruso: si"), QStringLiteral("cliente@correo.mx")}};
        QCOMPARE(EnviarCorreo(cuenta(puerto), m), QString());
        QMutexLocker l(&sumidero->mutex);
        QCOMPARE(sumidero->mensajes.size(), 1);
        const ParteMime todo = LeerParteMime(sumidero->mensajes.first().datos);
        QVERIFY(EncabezadoMime(todo.encabezados, "Bcc").isEmpty());
        QVERIFY(EncabezadoMime(todo.encabezados, "X-Intruso").isEmpty());
        QCOMPARE(sumidero->mensajes.first().para, QStringList{"cliente@correo.mx"});
        // CR and LF each turn into one space, hence the two spaces after Factura: the text is
        // kept, but on a single line.
        QCOMPARE(DecodificarPalabrasCorreo(EncabezadoMime(todo.encabezados, "Subject")),
                 QStringLiteral("Factura  Bcc: intruso@fuera.mx"));
    }

    // caso selects what fallas() sets up. In the rows with a respuesta it is also the step at
    // which the sink refuses, so those must hold a step name such as AUTH or RCPT, not a free
    // label. esperado is a piece of the error text.
    void fallas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("respuesta");
        QTest::newRow("sin-starttls") << "sin-starttls"
                                      << "no ofrece una conexión cifrada (STARTTLS)"
                                      << "";
        QTest::newRow("login-rechazado") << "AUTH"
                                         << "rechazó el usuario o la contraseña"
                                         << "535 5.7.8 Credenciales inválidas";
        QTest::newRow("remitente-rechazado") << "MAIL"
                                             << "rechazó el mensaje"
                                             << "553 5.7.1 Remitente no permitido";
        QTest::newRow("destinatario-rechazado") << "RCPT"
                                                << "rechazó el mensaje"
                                                << "550 5.1.1 Buzón desconocido";
        QTest::newRow("datos-rechazados") << "DATA"
                                          << "rechazó el mensaje"
                                          << "554 5.3.0 Sin espacio";
        QTest::newRow("mensaje-rechazado") << "FIN"
                                           << "rechazó el mensaje"
                                           << "554 5.7.1 Contenido no aceptado";
        QTest::newRow("certificado-ajeno") << "certificado-ajeno"
                                           << "No se pudo verificar el certificado"
                                           << "";
        QTest::newRow("sin-respuesta") << "mudo"
                                       << "no respondió a tiempo"
                                       << "";
        // The expected text stops at the colon because the port changes from run to run.
        QTest::newRow("inaccesible") << "inaccesible"
                                     << "No se pudo conectar con el servidor de correo 127.0.0.1:"
                                     << "";
        QTest::newRow("adjunto-faltante") << "adjunto-faltante"
                                          << "No se puede leer el archivo adjunto"
                                          << "";
        QTest::newRow("direccion-invalida") << "direccion-invalida"
                                            << "La dirección del destinatario no es válida"
                                            << "";
    }
    // Sets up one fault per row, sends, and checks three things: the error text, that it arrives
    // in time without the password, and that the sink stored no message.
    void fallas()
    {
        QFETCH(QString, caso);
        QFETCH(QString, esperado);
        QFETCH(QString, respuesta);
        AjustesSumidero a;
        a.ofrecerStartTls = caso != QLatin1String("sin-starttls");
        a.mudo = caso == QLatin1String("mudo");
        // The sink compares the step with caso and answers with respuesta, which the error must
        // later quote word for word.
        if (!respuesta.isEmpty()) {
            a.rechazarEn = caso.toLatin1();
            a.respuestaRechazo = respuesta.toUtf8();
        }
        // The sink exists in every row, even for inaccesible where it never listens, so the checks
        // on its records at the end apply to all rows alike.
        ServidorEnHilo<SumideroSmtp> sumidero(m_tls, a);
        const quint16 puerto = caso == QLatin1String("inaccesible") ? PuertoCerradoPrueba() : sumidero.escuchar();
        CuentaCorreo c = cuenta(puerto);
        MensajeCorreo m = mensajeSencillo();
        // Declared outside the if so that the folder with the other CA's file still exists when
        // EnviarCorreo reads it.
        QTemporaryDir otra;
        if (caso == QLatin1String("certificado-ajeno"))
            c.certificadosCa = CrearCertificadoTlsPrueba(otra, QStringLiteral("ajeno")).archivoCa;
        // The usual 20 seconds would go past the 15 allowed below, so a server that stays silent
        // is given 2.
        if (caso == QLatin1String("mudo"))
            c.segundosTotal = 2;
        if (caso == QLatin1String("adjunto-faltante"))
            m.adjuntos = {m_carpeta.filePath(QStringLiteral("no-existe.pdf"))};
        // The address closes its own angle bracket and carries a second RCPT command. It has to be
        // refused as a whole, before a connection is made.
        if (caso == QLatin1String("direccion-invalida"))
            m.para = {{QStringLiteral("X"), QStringLiteral("a@b.mx>\r\nRCPT TO:<otro@b.mx")}};

        QElapsedTimer reloj;
        reloj.start();
        const QString error = EnviarCorreo(c, m);
        QVERIFY2(error.contains(esperado), qPrintable(error));
        if (!respuesta.isEmpty())
            QVERIFY2(error.contains(QStringLiteral("Respuesta del servidor: ") + respuesta), qPrintable(error));
        // Error texts are for people to see, so the password may not be part of them.
        QVERIFY(!error.contains(c.contrasena));
        QVERIFY(reloj.elapsed() < 15000);

        QMutexLocker l(&sumidero->mutex);
        QVERIFY(sumidero->mensajes.isEmpty());
        // The password never crosses the wire in the clear, whatever failed.
        QVERIFY(!sumidero->enClaro.contains("AUTH"));
        QVERIFY(!sumidero->enClaro.contains(c.contrasena.toUtf8()));
        // SMTP logins send the password in base64, so a search for the plain text alone would miss
        // it.
        QVERIFY(!sumidero->enClaro.contains(c.contrasena.toUtf8().toBase64()));
        // A missing attachment or a bad address can be known without the server, so the sink must
        // not have seen a single connection.
        if (caso.startsWith(QLatin1String("adjunto")) || caso.startsWith(QLatin1String("direccion")))
            QCOMPARE(sumidero->conexiones, 0);
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in this source file;
// its meta-object code has to be compiled here.
VELTRANO_PRUEBA(TstCorreo)
#include "tst_correo.moc"
