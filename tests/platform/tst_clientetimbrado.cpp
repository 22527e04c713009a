// The stamping provider's HTTP client against an HTTP server the test runs on
// 127.0.0.1: the form it posts for a stamp and for a cancellation (whose
// signature verifies with the certificate while the key stays here), the
// addresses it refuses, the reply it hands back and the failures it turns
// into Spanish errors; and the factory with its settings and its stand-in.
#include "platform/certificados/firma.h"
#include "platform/error.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/timbrado/clientetimbradohttp.h"

#include "certificadosprueba.h"
#include "registropruebas.h"
#include "servidorlocalprueba.h"

#include <QMutex>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum class ModoHttp {
    Responder, // 200 with the canned body
    Error500,
    Mudo,   // reads the request and never answers
    Cierre, // closes without a word
    Corte,  // promises a body and closes halfway
};

struct PeticionHttp
{
    QByteArray linea; // "POST /timbrar HTTP/1.1"
    ParteMime mensaje;
};

// An HTTP server that keeps every request and answers as its mode says.
class ServidorHttpPrueba : public QTcpServer
{
public:
    ServidorHttpPrueba(ModoHttp modo, QByteArray cuerpo, const CertificadoTlsPrueba *tls = nullptr)
        : m_modo(modo)
        , m_cuerpo(std::move(cuerpo))
        , m_tls(tls)
    {}

    mutable QMutex mutex;
    QList<PeticionHttp> peticiones;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *s = new QSslSocket(this);
        s->setSocketDescriptor(descriptor);
        auto pendiente = std::make_shared<QByteArray>();
        connect(s, &QSslSocket::readyRead, this, [this, s, pendiente] { leer(s, *pendiente); });
        connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        if (m_tls) {
            s->setLocalCertificate(m_tls->certificado);
            s->setPrivateKey(m_tls->llave);
            s->startServerEncryption();
        }
    }

private:
    void leer(QSslSocket *s, QByteArray &pendiente)
    {
        pendiente += s->readAll();
        const qsizetype fin = pendiente.indexOf("\r\n\r\n");
        if (fin < 0)
            return;
        const ParteMime cabeza = LeerParteMime(pendiente.left(fin + 4));
        const qsizetype largo = EncabezadoMime(cabeza.encabezados, "Content-Length").toLongLong();
        if (pendiente.size() < fin + 4 + largo)
            return;
        PeticionHttp p;
        p.linea = pendiente.left(pendiente.indexOf("\r\n"));
        p.mensaje = {pendiente.left(fin + 2), pendiente.mid(fin + 4, largo)};
        pendiente.clear();
        {
            QMutexLocker l(&mutex);
            peticiones.append(p);
        }
        responder(s);
    }

    void responder(QSslSocket *s)
    {
        switch (m_modo) {
        case ModoHttp::Mudo:
            return;
        case ModoHttp::Cierre:
            s->abort();
            return;
        case ModoHttp::Corte:
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 500\r\n\r\n"
                     "<Codigo>200</Codigo><Mens");
            s->flush();
            s->disconnectFromHost();
            return;
        case ModoHttp::Error500:
            s->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\nFallo");
            break;
        case ModoHttp::Responder:
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\n"
                     "Content-Length: "
                     + QByteArray::number(m_cuerpo.size()) + "\r\n\r\n" + m_cuerpo);
            break;
        }
        s->disconnectFromHost();
    }

    ModoHttp m_modo;
    QByteArray m_cuerpo;
    const CertificadoTlsPrueba *m_tls;
};

// The form's fields by name: their bytes, and the file name and type of a file.
struct CampoRecibido
{
    QByteArray valor;
    QByteArray archivo;
    QByteArray tipo;
};

QMap<QByteArray, CampoRecibido> camposFormulario(const PeticionHttp &p)
{
    QMap<QByteArray, CampoRecibido> campos;
    static const QRegularExpression reNombre(QStringLiteral("\\bname=\"([^\"]*)\""));
    static const QRegularExpression reArchivo(QStringLiteral("\\bfilename=\"([^\"]*)\""));
    for (const ParteMime &parte : PartesMime(p.mensaje)) {
        const QString disposicion = QString::fromUtf8(EncabezadoMime(parte.encabezados, "Content-Disposition"));
        campos.insert(reNombre.match(disposicion).captured(1).toUtf8(),
                      {parte.contenido, reArchivo.match(disposicion).captured(1).toUtf8(),
                       EncabezadoMime(parte.encabezados, "Content-Type")});
    }
    return campos;
}

const QByteArray kRespuestaCompleta =
    "<Codigo>200</Codigo><Mensaje>Comprobante timbrado satisfactoriamente</Mensaje>"
    "<UUID>6F5A1C2B-1D2E-4F3A-9B8C-7D6E5F4A3B2C</UUID><FechaTimbrado>2026-12-17T10:00:00</FechaTimbrado>"
    "<CadenaOriginal>||1.0|6F5A1C2B|ñ||</CadenaOriginal><CertificadoSAT>20001000000300022323</CertificadoSAT>"
    "<SelloSAT>QUJD</SelloSAT><QRCode>?re=AAA010101AAA</QRCode>";

// A client stand-in for the factory test.
class ClienteTimbradoFalso : public ClienteTimbrado
{
public:
    QString timbrar(const QString &, const QString &, const QString &, qint32) override
    {
        return QStringLiteral("falso");
    }
    QString cancelar(const QString &, const QString &, const QString &, const QString &, const QString &,
                     const QString &, qint32) override
    {
        return QStringLiteral("falso");
    }
};

} // namespace

class TstClienteTimbrado : public QObject
{
    Q_OBJECT

    QTemporaryDir m_carpeta;
    QString m_xml;
    QString m_cer;
    QString m_key;

    static ConfiguracionTimbrado configuracion(quint16 puerto, const QString &esquema = QStringLiteral("http"))
    {
        ConfiguracionTimbrado c;
        c.direccion = QStringLiteral("%1://127.0.0.1:%2/").arg(esquema).arg(puerto);
        c.proveedor = QStringLiteral("Simulador de timbrado");
        c.segundosConexion = 5;
        c.segundosTotal = 20;
        return c;
    }

    QString cancelarCon(ClienteTimbradoHttp &cliente, const QString &llave, const QString &contrasena)
    {
        return cliente.cancelar(QStringLiteral("demo"), QStringLiteral("clave ñ"), m_cer, llave, contrasena,
                                QStringLiteral("6F5A1C2B-1D2E-4F3A-9B8C-7D6E5F4A3B2C"), 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_carpeta.isValid());
        m_xml = m_carpeta.filePath(QStringLiteral("F00012.xml"));
        EscribirArchivoPrueba(m_xml, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<cfdi:Comprobante "
                                                    "Sello=\"ABC\" Nombre=\"Ñandú\"/>\r\n")
                                         .toUtf8());
        m_cer = m_carpeta.filePath(QStringLiteral("AAA010101AAA.cer"));
        m_key = m_carpeta.filePath(QStringLiteral("AAA010101AAA.key"));
        EscribirArchivoPrueba(m_cer, CertificadoSat());
        EscribirArchivoPrueba(m_key, LlaveSat());
    }

    void timbrar_data()
    {
        QTest::addColumn<int>("produccion");
        QTest::addColumn<QByteArray>("bandera");
        QTest::newRow("produccion") << 1 << QByteArray("1");
        QTest::newRow("pruebas") << 0 << QByteArray("0");
    }
    void timbrar()
    {
        QFETCH(int, produccion);
        QFETCH(QByteArray, bandera);
        // A reply longer than 32,767 characters comes back whole.
        const QByteArray respuesta = kRespuestaCompleta + "<Extra>" + QByteArray(40000, 'x') + "</Extra>";
        ServidorEnHilo<ServidorHttpPrueba> servidor(ModoHttp::Responder, respuesta);
        const quint16 puerto = servidor.escuchar();
        ClienteTimbradoHttp cliente(configuracion(puerto));

        QCOMPARE(cliente.timbrar(QStringLiteral("demo"), QStringLiteral("clave ñ, con; signos"), m_xml, produccion),
                 QString::fromUtf8(respuesta));

        QMutexLocker l(&servidor->mutex);
        QCOMPARE(servidor->peticiones.size(), 1);
        const PeticionHttp &p = servidor->peticiones.first();
        QCOMPARE(p.linea, QByteArray("POST /timbrar HTTP/1.1"));
        QVERIFY(EncabezadoMime(p.mensaje.encabezados, "Content-Type").startsWith("multipart/form-data"));
        const auto campos = camposFormulario(p);
        QCOMPARE(campos.keys(), QByteArrayList({"Comprobante", "PacPassword", "PacUsuario", "Produccion"}));
        QCOMPARE(campos["PacUsuario"].valor, QByteArray("demo"));
        QCOMPARE(campos["PacPassword"].valor, QStringLiteral("clave ñ, con; signos").toUtf8());
        QCOMPARE(campos["Produccion"].valor, bandera);
        QFile xml(m_xml);
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QCOMPARE(campos["Comprobante"].valor, xml.readAll());
        QCOMPARE(campos["Comprobante"].archivo, QByteArray("F00012.xml"));
        QCOMPARE(campos["Comprobante"].tipo, QByteArray("application/xml"));
    }

    void respuestaVacia()
    {
        ServidorEnHilo<ServidorHttpPrueba> servidor(ModoHttp::Responder, QByteArray());
        ClienteTimbradoHttp cliente(configuracion(servidor.escuchar()));
        QCOMPARE(cliente.timbrar(QStringLiteral("demo"), QStringLiteral("x"), m_xml, 0), QString());
    }

    // The key opens here and signs; the request carries the certificate and
    // the signature, never the key nor its password.
    void cancelar()
    {
        const QByteArray respuesta = "<Codigo>201</Codigo><Mensaje>UUID Cancelado</Mensaje>";
        ServidorEnHilo<ServidorHttpPrueba> servidor(ModoHttp::Responder, respuesta);
        ClienteTimbradoHttp cliente(configuracion(servidor.escuchar()));
        QCOMPARE(cancelarCon(cliente, m_key, ContrasenaSat()), QString::fromUtf8(respuesta));

        QMutexLocker l(&servidor->mutex);
        QCOMPARE(servidor->peticiones.size(), 1);
        const PeticionHttp &p = servidor->peticiones.first();
        QCOMPARE(p.linea, QByteArray("POST /cancelar HTTP/1.1"));
        const auto campos = camposFormulario(p);
        QCOMPARE(campos.keys(),
                 QByteArrayList({"Certificado", "Fecha", "Firma", "PacPassword", "PacUsuario", "Produccion", "UUID"}));
        QCOMPARE(campos["PacUsuario"].valor, QByteArray("demo"));
        QCOMPARE(campos["PacPassword"].valor, QStringLiteral("clave ñ").toUtf8());
        QCOMPARE(campos["Produccion"].valor, QByteArray("1"));
        QCOMPARE(campos["UUID"].valor, QByteArray("6F5A1C2B-1D2E-4F3A-9B8C-7D6E5F4A3B2C"));
        const QDateTime fecha = QDateTime::fromString(QString::fromLatin1(campos["Fecha"].valor), Qt::ISODate);
        QVERIFY(fecha.isValid());
        QVERIFY(qAbs(fecha.secsTo(QDateTime::currentDateTimeUtc())) < 120);
        const QByteArray certificado = QByteArray::fromBase64(campos["Certificado"].valor);
        QCOMPARE(certificado, CertificadoSat());
        const QByteArray firma = QByteArray::fromBase64(campos["Firma"].valor);
        QVERIFY(VerificarFirmaSha256(certificado,
                                     "CANCELAR|6F5A1C2B-1D2E-4F3A-9B8C-7D6E5F4A3B2C|" + campos["Fecha"].valor, firma));
        QVERIFY(!VerificarFirmaSha256(certificado, "CANCELAR|otro|" + campos["Fecha"].valor, firma));
        // The same check by the openssl program, as a provider would make it.
        const QString texto = m_carpeta.filePath(QStringLiteral("texto"));
        const QString archivoFirma = m_carpeta.filePath(QStringLiteral("firma"));
        const QString publica = m_carpeta.filePath(QStringLiteral("publica.pem"));
        EscribirArchivoPrueba(texto, "CANCELAR|6F5A1C2B-1D2E-4F3A-9B8C-7D6E5F4A3B2C|" + campos["Fecha"].valor);
        EscribirArchivoPrueba(archivoFirma, firma);
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"x509", "-inform", "DER", "-in", m_cer, "-noout", "-pubkey", "-out", publica});
        QVERIFY(openssl.waitForFinished() && openssl.exitCode() == 0);
        openssl.start(QStringLiteral("openssl"),
                      {"dgst", "-sha256", "-verify", publica, "-signature", archivoFirma, texto});
        QVERIFY(openssl.waitForFinished());
        QCOMPARE(openssl.exitCode(), 0);

        const QByteArray todo = p.mensaje.encabezados + p.mensaje.contenido;
        QVERIFY(!todo.contains(ContrasenaSat().toUtf8()));
        QVERIFY(!todo.contains(LlaveSat().toBase64()));
        QVERIFY(!todo.contains(LlaveSat().left(64)));
    }

    // A key that does not open, or opens and is another certificate's, or a
    // file that is not there: refused before anything is sent.
    void cancelarRechazadaAntesDeEnviar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("llave-de-otro") << "llave-de-otro"
                                       << "La llave privada no corresponde al certificado";
        QTest::newRow("contrasena-equivocada") << "contrasena-equivocada"
                                               << "La contraseña de la llave privada no es válida";
        QTest::newRow("llave-faltante") << "llave-faltante"
                                        << "No se puede leer el archivo llave";
    }
    void cancelarRechazadaAntesDeEnviar()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        ServidorEnHilo<ServidorHttpPrueba> servidor(ModoHttp::Responder, QByteArray("<Codigo>201</Codigo>"));
        ClienteTimbradoHttp cliente(configuracion(servidor.escuchar()));
        QString llave = m_key;
        QString contrasena = ContrasenaSat();
        if (caso == QLatin1String("llave-de-otro")) {
            const CertificadoPrueba otro = CrearCertificadoPrueba(QStringLiteral("1"), QStringLiteral("otra"));
            llave = m_carpeta.filePath(QStringLiteral("otra.key"));
            EscribirArchivoPrueba(llave, otro.llave);
            contrasena = QStringLiteral("otra");
        } else if (caso == QLatin1String("contrasena-equivocada")) {
            contrasena = QStringLiteral("no es");
        } else {
            llave = m_carpeta.filePath(QStringLiteral("no-existe.key"));
        }
        try {
            cancelarCon(cliente, llave, contrasena);
            QFAIL("se envió la cancelación");
        } catch (const ErrorVeltrano &e) {
            QVERIFY2(e.descripcion().startsWith(mensaje), qPrintable(e.descripcion()));
        }
        QMutexLocker l(&servidor->mutex);
        QVERIFY(servidor->peticiones.isEmpty());
    }

    void fallas_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("sin-respuesta") << int(ModoHttp::Mudo) << QByteArray()
                                       << "El proveedor de timbrado no respondió a tiempo (límite de 2 segundos).";
        QTest::newRow("conexion-rechazada")
            << -1 << QByteArray() << "No se pudo conectar con el proveedor de timbrado.";
        QTest::newRow("http-500") << int(ModoHttp::Error500) << QByteArray()
                                  << "El proveedor de timbrado respondió con el error HTTP 500.";
        QTest::newRow("cierre-sin-respuesta")
            << int(ModoHttp::Cierre) << QByteArray()
            << "Se cortó la conexión con el proveedor de timbrado antes de recibir su respuesta.";
        QTest::newRow("respuesta-cortada")
            << int(ModoHttp::Corte) << QByteArray()
            << "Se cortó la conexión con el proveedor de timbrado antes de recibir su respuesta.";
        const QString malformada = QStringLiteral(
            "La respuesta del proveedor de timbrado no tiene el formato esperado.");
        QTest::newRow("pagina-web") << int(ModoHttp::Responder) << QByteArray("<html><body>Hola</body></html>")
                                    << malformada;
        QTest::newRow("utf8-invalido") << int(ModoHttp::Responder) << QByteArray("<Codigo>200</Codigo>\xff\xfe")
                                       << malformada;
    }
    void fallas()
    {
        QFETCH(int, modo);
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, motivo);
        ServidorEnHilo<ServidorHttpPrueba> servidor(ModoHttp(std::max(0, modo)), cuerpo);
        const quint16 puerto = modo < 0 ? PuertoCerradoPrueba() : servidor.escuchar();
        ConfiguracionTimbrado c = configuracion(puerto);
        c.segundosTotal = 2;
        ClienteTimbradoHttp cliente(c);
        QElapsedTimer reloj;
        reloj.start();
        try {
            cliente.timbrar(QStringLiteral("demo"), QStringLiteral("secreta"), m_xml, 0);
            QFAIL("no hubo error");
        } catch (const ErrorVeltrano &e) {
            QCOMPARE(e.descripcion(), motivo + QStringLiteral("\nDirección: http://127.0.0.1:%1/timbrar").arg(puerto));
            QVERIFY(!e.descripcion().contains(QLatin1String("secreta")));
        }
        QVERIFY(reloj.elapsed() < 10000);
    }

    // https is verified against the system's authorities or the bundle of
    // the settings; plain http goes to this machine only.
    void direcciones_data()
    {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QString>("error");
        QTest::newRow("local-ipv4") << "http://127.0.0.1:8080/"
                                    << "";
        QTest::newRow("local-otra") << "http://127.8.9.10:8080"
                                    << "";
        QTest::newRow("localhost") << "http://localhost:8080/api"
                                   << "";
        QTest::newRow("local-ipv6") << "http://[::1]:8080/"
                                    << "";
        QTest::newRow("https-remoto") << "https://timbrado.proveedor.mx/servicio"
                                      << "";
        const QString soloHttps = QStringLiteral("debe usar https");
        QTest::newRow("http-remoto") << "http://timbrado.proveedor.mx/" << soloHttps;
        QTest::newRow("http-red-local") << "http://192.168.1.10:8080/" << soloHttps;
        QTest::newRow("http-localhost-falso") << "http://localhost.proveedor.mx/" << soloHttps;
        QTest::newRow("http-ipv6-remoto") << "http://[2001:db8::1]/" << soloHttps;
        QTest::newRow("otro-protocolo") << "ftp://127.0.0.1/"
                                        << "no es válida";
        QTest::newRow("con-usuario") << "https://yo:clave@timbrado.proveedor.mx/"
                                     << "no es válida";
        QTest::newRow("sin-servidor") << "https:///timbrar"
                                      << "no es válida";
        QTest::newRow("vacia") << "  "
                               << "No está configurada la dirección";
    }
    void direcciones()
    {
        QFETCH(QString, direccion);
        QFETCH(QString, error);
        ConfiguracionTimbrado c;
        c.direccion = direccion;
        try {
            ClienteTimbradoHttp cliente(c);
            QVERIFY2(error.isEmpty(), "la dirección fue aceptada");
        } catch (const ErrorVeltrano &e) {
            QVERIFY2(!error.isEmpty() && e.descripcion().contains(error), qPrintable(e.descripcion()));
            QVERIFY(!e.descripcion().contains(QLatin1String("clave")));
        }
    }

    void httpsVerificado_data()
    {
        QTest::addColumn<bool>("confiable");
        QTest::newRow("certificado-confiable") << true;
        QTest::newRow("certificado-desconocido") << false;
    }
    void httpsVerificado()
    {
        QFETCH(bool, confiable);
        const CertificadoTlsPrueba tls = CrearCertificadoTlsPrueba(m_carpeta, QStringLiteral("proveedor"));
        ServidorEnHilo<ServidorHttpPrueba> servidor(ModoHttp::Responder, kRespuestaCompleta, &tls);
        ConfiguracionTimbrado c = configuracion(servidor.escuchar(), QStringLiteral("https"));
        if (confiable)
            c.certificadosCa = tls.archivoCa;
        ClienteTimbradoHttp cliente(c);
        try {
            QCOMPARE(cliente.timbrar(QStringLiteral("demo"), QStringLiteral("x"), m_xml, 0),
                     QString::fromUtf8(kRespuestaCompleta));
            QVERIFY(confiable);
        } catch (const ErrorVeltrano &e) {
            QVERIFY2(!confiable, qPrintable(e.descripcion()));
            QVERIFY2(e.descripcion().startsWith(
                         QLatin1String("No se pudo verificar el certificado del proveedor de timbrado.")),
                     qPrintable(e.descripcion()));
        }
    }

    // The settings give the address and limits, the environment wins over
    // them, and a test's stand-in wins over both.
    void fabrica()
    {
        QTemporaryDir ajustes;
        ConfiguracionInstalacion::usarCarpetasDePrueba(ajustes.filePath(QStringLiteral("sistema")),
                                                       ajustes.filePath(QStringLiteral("usuario")));
        qunsetenv("VELTRANO_TIMBRADO_DIRECCION");
        qunsetenv("VELTRANO_TIMBRADO_PROVEEDOR");
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, CrearClienteTimbrado());

        ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kTimbradoDireccion,
                                                  QStringLiteral("https://timbrado.proveedor.mx/"));
        ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kTimbradoSegundosTotal,
                                                  QStringLiteral("45"));
        ConfiguracionTimbrado c = LeerConfiguracionTimbrado();
        QCOMPARE(c.direccion, QStringLiteral("https://timbrado.proveedor.mx/"));
        QCOMPARE(c.proveedor, QStringLiteral("Proveedor de timbrado"));
        QCOMPARE(c.segundosConexion, 10);
        QCOMPARE(c.segundosTotal, 45);

        ServidorEnHilo<ServidorHttpPrueba> servidor(ModoHttp::Responder, kRespuestaCompleta);
        qputenv("VELTRANO_TIMBRADO_DIRECCION", QStringLiteral("http://127.0.0.1:%1").arg(servidor.escuchar()).toUtf8());
        qputenv("VELTRANO_TIMBRADO_PROVEEDOR", "Simulador de timbrado");
        QCOMPARE(LeerConfiguracionTimbrado().proveedor, QStringLiteral("Simulador de timbrado"));
        QCOMPARE(CrearClienteTimbrado()->timbrar(QStringLiteral("demo"), QStringLiteral("x"), m_xml, 0),
                 QString::fromUtf8(kRespuestaCompleta));

        SustituirClienteTimbrado([] { return std::make_unique<ClienteTimbradoFalso>(); });
        QCOMPARE(CrearClienteTimbrado()->timbrar({}, {}, {}, 0), QStringLiteral("falso"));
        SustituirClienteTimbrado({});
        QCOMPARE(CrearClienteTimbrado()->timbrar(QStringLiteral("demo"), QStringLiteral("x"), m_xml, 0),
                 QString::fromUtf8(kRespuestaCompleta));
        qunsetenv("VELTRANO_TIMBRADO_DIRECCION");
        qunsetenv("VELTRANO_TIMBRADO_PROVEEDOR");
        QMutexLocker l(&servidor->mutex);
        QCOMPARE(servidor->peticiones.size(), 2);
    }
};

VELTRANO_PRUEBA(TstClienteTimbrado)
#include "tst_clientetimbrado.moc"
