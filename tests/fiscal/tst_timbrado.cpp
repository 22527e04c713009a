// Invoice stamping against a provider client put in place by the test: the
// refusals and their boxes, the replies as they come, the journal that keeps
// a stamp whose store failed.
#include "escenariotimbrado.h"

#include "fiscal/cancelacion/cancelarfoliofiscal.h"
#include "fiscal/instalarfiscal.h"
#include "fiscal/regeneracion/crearxml.h"
#include "fiscal/timbrado/bitacoratimbrado.h"
#include "fiscal/timbrado/documentoguardado.h"
#include "fiscal/timbrado/respuestatimbrado.h"
#include "platform/error.h"
#include "platform/esquema/esquema.h"
#include "platform/timbrado/clientetimbrado.h"
#include "platform/ui/interfazguion.h"

#include "baseprueba.h"
#include "permisosprueba.h"
#include "registropruebas.h"

#include <QtTest>

namespace {

// What a test and the scripted client share: the test sets the reply, the throw or the hook before
// it stamps, and reads the call count and the production flag afterwards. produccion starts at -1,
// so a client that was not called cannot be taken for one called with 0.
struct GuionCliente
{
    QString respuesta;
    bool lanzar = false;
    int llamadas = 0;
    qint32 produccion = -1;
    // Runs inside timbrar, before the throw or the reply, so a test can change or lock the
    // database at the moment when the document is sent and its answer is still pending.
    std::function<void()> durante;
};

// The one script of the process. The client is built by a factory and the test holds no pointer to
// it, so the two meet in this static object instead of in a member of the client.
GuionCliente &guionCliente()
{
    static GuionCliente g;
    return g;
}

class ClienteGuion : public ClienteTimbrado
{
public:
    QString timbrar(const QString &, const QString &, const QString &rutaXml, qint32 produccion) override
    {
        GuionCliente &g = guionCliente();
        // Counted before the hook and the throw, so a call that fails counts too: the row "error
        // lanzado" of respuestas expects 1.
        ++g.llamadas;
        g.produccion = produccion;
        if (g.durante)
            g.durante();
        if (g.lanzar)
            throw ErrorVeltrano(
                QStringLiteral("No se pudo conectar con el proveedor de timbrado en http://127.0.0.1:9"));
        // The scripted reply goes through ConSelloEnviado with the path of the file being sent. A
        // test that compares against the reply must make the same call, as respuestas does, and
        // not use its raw text.
        return ConSelloEnviado(g.respuesta, rutaXml);
    }
    // Present because the client interface asks for it. It answers with an empty string and leaves
    // llamadas alone, so the counts in these tests are of stampings only.
    QString cancelar(const QString &, const QString &, const QString &, const QString &, const QString &,
                     const QString &, qint32) override
    {
        return {};
    }
};

// Written in capitals on purpose for the lookups: filaCambiadaDuranteLaLlamada also searches the
// journal for its lower-case form.
const QString kUuid = QStringLiteral("6F5A1C2B-1D2E-4F3A-9B8C-7D6E5F4A3B2C");

// Wraps a value as the provider does: ("Codigo", "302") gives <Codigo>302</Codigo>. The value is
// not escaped, so one with its own tags would be read as tags.
QString etiqueta(const QString &nombre, const QString &valor)
{
    return QLatin1Char('<') + nombre + QLatin1Char('>') + valor + QStringLiteral("</") + nombre + QLatin1Char('>');
}

// A reply with all the tags a stamp needs. An argument given as {} is an empty string, not the
// default: respuestaCompleta({}) empties CadenaOriginal and keeps the QR code, and ({}, {})
// empties both, with the tags themselves still there.
QString respuestaCompleta(const QString &cadena = CadenaTimbrePrueba(kUuid),
                          const QString &qr = QStringLiteral("?re=A"))
{
    return etiqueta("Codigo", "200") + etiqueta("Mensaje", "Comprobante timbrado satisfactoriamente")
           + etiqueta("UUID", kUuid) + etiqueta("FechaTimbrado", "2026-12-17T10:00:00")
           + etiqueta("CadenaOriginal", cadena) + etiqueta("CertificadoSAT", "20001000000300022323")
           + etiqueta("SelloSAT", "c2VsbG8=") + etiqueta("QRCode", qr);
}

} // namespace

// Each test that stamps builds its own database and scenario, issues invoice 5, sets the script
// and then installs the scripted interface, whose recorded boxes it reads. The client factory is
// set once for the whole class; the script is renewed before each test.
class TstTimbrado : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        InstalarFiscal();
        // Each call of this factory makes a new client, which is why the script must live outside
        // it.
        SustituirClienteTimbrado([] { return std::make_unique<ClienteGuion>(); });
    }
    // Gives up the factory, so that it does not outlast this class in the process.
    void cleanupTestCase() { SustituirClienteTimbrado({}); }
    // QtTest calls this before each test and each data row. Besides setting the count back to 0,
    // it drops the previous hook, which may hold references to locals of a test that has ended.
    void init() { guionCliente() = GuionCliente{}; }

    void extraerEtiqueta_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("simple") << "<UUID>abc</UUID>"
                                << "abc";
        // The first pair wins; respuestas relies on this for a reply with a second UUID.
        QTest::newRow("dos veces, la primera") << "<UUID>uno</UUID><UUID>dos</UUID>"
                                               << "uno";
        // An opening tag without its closing one gives an empty string, not the rest of the text,
        // so a reply cut short does not yield half a value.
        QTest::newRow("sin cierre") << "<UUID>abc"
                                    << "";
        // Tags are matched with their exact case.
        QTest::newRow("otra caja de letras") << "<uuid>abc</uuid>"
                                             << "";
        QTest::newRow("vacía") << "<UUID></UUID>"
                               << "";
        // The value comes back as it stands: spaces are not trimmed and &amp; is not turned into
        // &.
        QTest::newRow("sin trato") << "<UUID> a&amp;b </UUID>"
                                   << " a&amp;b ";
        // The tag starts at position 40000, past 32767, so a search that kept its position in a
        // signed 16-bit number would not find it.
        QTest::newRow("más allá de 32767") << QString(40000, QLatin1Char('x')) + "<UUID>lejos</UUID>"
                                           << "lejos";
    }
    void extraerEtiqueta()
    {
        QFETCH(QString, respuesta);
        QFETCH(QString, esperado);
        QCOMPARE(ExtraerEtiqueta(respuesta, QStringLiteral("<UUID>"), QStringLiteral("</UUID>")), esperado);
    }

    // Each refusal before the call: its box, nothing sent, nothing stored.
    void rechazos_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("icono");
        // The data table carries the icons as int; rechazos converts the icon shown in the same
        // way before comparing.
        const int error = int(Icono::Critico), aviso = int(Icono::Exclamacion), simple = int(Icono::Ninguno);
        // The scenario makes only 5-A, so the key 99-A names no row and no change to the database
        // is needed.
        QTest::newRow("sin factura") << ""
                                     << "99-A"
                                     << "No se localizó este número de factura" << error;
        QTest::newRow("esquema CFD") << "update facturas set esquema = 'CFD'"
                                     << "5-A"
                                     << "Para el timbrado de esta factura se requiere un esquema CFDi" << aviso;
        // Two conditions at once show the order of the checks: 'cfdi' in small letters must pass
        // the schema check for the refusal to be the one about the cancelled status.
        QTest::newRow("esquema en minúsculas pasa a la baja") << "update facturas set esquema = 'cfdi', status = 'BAJA'"
                                                              << "5-A"
                                                              << "Esta factura esta dada de baja" << error;
        // The uuid is set by hand while the file on disk is still the unstamped one, so this
        // refusal also repairs the file and says so. It still makes no call and leaves the journal
        // empty.
        QTest::newRow("ya timbrada") << "update facturas set uuid = 'UUID-PREVIO'"
                                     << "5-A"
                                     << "Esta factura ya está timbrada, UUID UUID-PREVIO\r\rSu archivo XML no tenía el "
                                        "timbre guardado y se reconstruyó."
                                     << error;
        QTest::newRow("serie de otro esquema")
            << "update [folios facturas] set esquema = 'CFD'"
            << "5-A"
            << "Se requiere el registro de una serie de ingreso en: Folios Facturas" << simple;
        QTest::newRow("serie sin régimen") << "update [folios facturas] set regimenfiscal = ''"
                                           << "5-A"
                                           << "Se requiere un régimen fiscal" << simple;
        // The invoice row stays and only its lines go, so the refusal comes from the missing
        // detail and not from a missing invoice.
        QTest::newRow("sin líneas") << "delete from [facturas detalles]"
                                    << "5-A"
                                    << "No se obtuvieron datos de esta factura" << error;
    }
    void rechazos()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, clave);
        QFETCH(QString, mensaje);
        QFETCH(int, icono);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        // The rows name the key literally, so this makes sure the scenario really issued 5-A; with
        // another key each row would end in "No se localizó".
        QCOMPARE(esc.factura(5), QStringLiteral("5-A"));
        // The change is made after the invoice is issued, because the scenario needs valid data to
        // issue it. Each row then spoils one thing in an invoice that could otherwise be stamped.
        if (!cambio.isEmpty())
            base.bd().ejecutar(cambio);
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY(!TimbrarFactura(esc.timbrado(), clave));
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(int(guion.ultimo().icono), icono);
        QCOMPARE(guionCliente().llamadas, 0);
        // A refusal returns early, and the interface must not be left in its waiting state by any
        // of those returns.
        QVERIFY(!guion.enEspera());
        QCOMPARE(base.bd().escalar(QStringLiteral("select count(*) from timbrados")).toInt(), 0);
    }

    // An invoice dated outside the certificate's validity is refused before the call. Only the
    // start of the message is compared, because what follows depends on the certificate.
    void fueraDeVigencia()
    {
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(5);
        // The date is moved after issuing, straight in the table, so it is the stamping that meets
        // the old date and not the issuing.
        base.bd().ejecutar(QStringLiteral("update facturas set hora = ?"), {QDateTime::currentDateTime().addDays(-30)});
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY(!TimbrarFactura(esc.timbrado(), clave));
        QVERIFY2(guion.ultimo().texto.startsWith(QStringLiteral("Certificado válido del ")),
                 qPrintable(guion.ultimo().texto));
        QCOMPARE(guion.ultimo().icono, Icono::Ninguno);
        QCOMPARE(guionCliente().llamadas, 0);
    }

    // The replies as the provider may give them: stored or not, and the
    // last box the user sees.
    void respuestas_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("lanzar");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<QString>("ultimaCaja");
        const QString incompleta = QStringLiteral("Información incompleta del nodo complemento SAT del XML");
        // An empty last column means that the row does not check the last box; it does not mean
        // that no box is shown.
        QTest::newRow("completa") << respuestaCompleta() << false << true << "";
        // Both the cadena and the QR code are empty here. The next row empties the cadena alone
        // and is stored, so the empty QR code is what makes this reply incomplete.
        QTest::newRow("sin QRCode") << respuestaCompleta({}, {}) << false << false << incompleta;
        QTest::newRow("cadena vacía") << respuestaCompleta({}) << false << true << "";
        // The second UUID, OTRO, is ignored: the column must hold kUuid, the first one.
        QTest::newRow("etiqueta dos veces") << respuestaCompleta() + etiqueta("UUID", "OTRO") << false << true << "";
        // The short code and message are cut away and replaced by a message of 40000 letters, so
        // every tag from UUID onwards lies beyond position 32767 and must still be read.
        QTest::newRow("etiquetas más allá de 32767")
            << etiqueta("Codigo", "200") + etiqueta("Mensaje", QString(40000, QLatin1Char('m')))
                   + respuestaCompleta().mid(respuestaCompleta().indexOf(QStringLiteral("<UUID>")))
            << false << true << "";
        // An empty reply has its own message and leaves nothing in the journal, unlike a refusal
        // by the provider.
        QTest::newRow("vacía") << "" << false << false
                               << "No hay respuesta de timbrado por parte del PAC <Simulador de timbrado>";
        // A code other than 200 with a message is reported as the provider's refusal, and not as
        // the incomplete stamp that its missing tags would also make it.
        QTest::newRow("error del proveedor")
            << etiqueta("Codigo", "302") + etiqueta("Mensaje", "Sello mal formado o inválido") << false << false
            << "El proveedor de timbrado rechazó el comprobante: 302 Sello mal formado o inválido";
        QTest::newRow("sin código ni sello") << "<html>no</html>" << false << false << incompleta;
        // A stamp whose cadena names another seal is not this document's.
        QTest::newRow("timbre de otro sello")
            << respuestaCompleta(QStringLiteral("||1.0|") + kUuid + QStringLiteral("|2026-12-17T10:00:00|T3Rybw==|1||"))
            << false << false
            << QStringLiteral("El timbre recibido no corresponde al sello del comprobante enviado\r\rEl timbre UUID ")
                   + kUuid + QStringLiteral(" queda guardado en la bitácora de timbrado.");
        // The last box is not named here because respuestas checks it apart, by its address and
        // icon.
        QTest::newRow("error lanzado") << "" << true << false << "";
    }
    // One body for every outcome. The return value, the uuid column and the icon of the reply box
    // must all agree with guardado, so a stamp cannot be reported as stored without being in the
    // row, nor the other way round.
    void respuestas()
    {
        QFETCH(QString, respuesta);
        QFETCH(bool, lanzar);
        QFETCH(bool, guardado);
        QFETCH(QString, ultimaCaja);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(5);
        guionCliente().respuesta = respuesta;
        guionCliente().lanzar = lanzar;
        InterfazGuion &guion = InterfazGuion::instalar();
        QCOMPARE(TimbrarFactura(esc.timbrado(), clave), guardado);
        QCOMPARE(guionCliente().llamadas, 1);
        QCOMPARE(guionCliente().produccion, 0);
        // A null and an empty QString compare equal, so a column that is null passes as unstamped.
        QCOMPARE(esc.columna(clave, QStringLiteral("uuid")).toString(), guardado ? kUuid : QString());
        if (!ultimaCaja.isEmpty())
            QCOMPARE(guion.ultimo().texto, ultimaCaja);
        if (lanzar) {
            // The text thrown by the client must reach the user, with the address that could not
            // be reached.
            QVERIFY(guion.ultimo().texto.contains(QStringLiteral("http://127.0.0.1:9")));
            QCOMPARE(guion.ultimo().icono, Icono::Critico);
        }
        // Every reply is kept before it is examined; a failure leaves none.
        QCOMPARE(base.bd().escalar(QStringLiteral("select count(*) from timbrados")).toInt(),
                 respuesta.isEmpty() || lanzar ? 0 : 1);
        if (!respuesta.isEmpty()) {
            // The reply box: its code and message in words, the whole reply
            // behind the details, never cut; a good stamp as information,
            // any other reply as a warning.
            const QString enviada = ConSelloEnviado(respuesta, esc.rutaXml(clave));
            // The reply box is the first one shown. When the stamp is then refused, the refusal
            // comes in a later box, which is the one ultimo() gives above.
            const InterfazGuion::Mostrado &caja = guion.mostrados().at(0);
            QCOMPARE(caja.icono, guardado ? Icono::Informacion : Icono::Exclamacion);
            QCOMPARE(caja.texto, TextoRespuestaProveedor(enviada));
            QCOMPARE(caja.detalles, enviada);
        }
        if (guardado) {
            QCOMPARE(esc.columna(clave, QStringLiteral("fechatimbrado")).toString(),
                     QStringLiteral("2026-12-17T10:00:00"));
            QCOMPARE(esc.columna(clave, QStringLiteral("nocertificadosat")).toString(),
                     QStringLiteral("20001000000300022323"));
            QCOMPARE(esc.columna(clave, QStringLiteral("sellosat")).toString(), QStringLiteral("c2VsbG8="));
            // The expected cadena is cut from the reply as the client returned it, after
            // ConSelloEnviado, and not from the scripted text.
            QCOMPARE(esc.columna(clave, QStringLiteral("cadenaoriginalsat")).toString(),
                     ExtraerEtiqueta(ConSelloEnviado(respuesta, esc.rutaXml(clave)), QStringLiteral("<CadenaOriginal>"),
                                     QStringLiteral("</CadenaOriginal>")));
            // The QR code is required in the reply, as the row "sin QRCode" shows, but its text is
            // not kept in this column.
            QVERIFY(esc.columna(clave, QStringLiteral("qrcode")).toString().isEmpty());
        }
    }

    // The reply box says the code and the message in words; the UUID of a
    // stamp or a cancellation too; a reply without them says so.
    void respuestaLegible_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("texto");
        QTest::newRow("rechazo") << etiqueta("Codigo", "302") + etiqueta("Mensaje", "Sello mal formado o inválido")
                                 << "Respuesta del proveedor de timbrado\n\nCódigo: 302\n"
                                    "Mensaje: Sello mal formado o inválido";
        QTest::newRow("cancelación") << "<Codigo>201</Codigo><Mensaje>UUID Cancelado</Mensaje><UUID>ABC-1</UUID>"
                                     << "Respuesta del proveedor de timbrado\n\nCódigo: 201\n"
                                        "Mensaje: UUID Cancelado\nFolio fiscal (UUID): ABC-1";
        QTest::newRow("sin código") << "<html>no</html>"
                                    << "El proveedor de timbrado respondió sin código ni mensaje.";
    }
    // Needs no database or client: the text is built from the reply alone. The "sin código" row
    // shows that a reply in another format gets a sentence of its own and not empty labels.
    void respuestaLegible()
    {
        QFETCH(QString, respuesta);
        QFETCH(QString, texto);
        QCOMPARE(TextoRespuestaProveedor(respuesta), texto);
    }

    void banderaProduccion_data()
    {
        QTest::addColumn<QString>("produccion");
        QTest::addColumn<int>("bandera");
        QTest::newRow("S") << "S" << 1;
        // Only the capital S means production. A small s, like any other value tried here, gives
        // 0, so a doubtful setting stamps in test mode.
        QTest::newRow("s") << "s" << 0;
        QTest::newRow("N") << "N" << 0;
        QTest::newRow("vacía") << "" << 0;
    }
    void banderaProduccion()
    {
        QFETCH(QString, produccion);
        QFETCH(int, bandera);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(5);
        // Set after the invoice is issued and before esc.timbrado() is called, so the stamping
        // sees the new value.
        esc.e.PacProduccion = produccion;
        guionCliente().respuesta = respuestaCompleta();
        InterfazGuion::instalar();
        QVERIFY(TimbrarFactura(esc.timbrado(), clave));
        QCOMPARE(guionCliente().produccion, bandera);
    }

    // The stamped file, byte for byte: the document rebuilt from the
    // database and sealed again, then the complement and its layout.
    void archivoTimbrado()
    {
        BasePrueba base;
        EscenarioTimbrado esc(base.bd(), true);
        // The date is fixed, where the other tests leave it to the scenario, because the whole
        // file is compared with a stored one and nothing in it may change from run to run.
        const QString clave = esc.factura(5, QDateTime(QDate(2019, 6, 1), QTime(10, 0)));
        QVERIFY(!clave.isEmpty());
        guionCliente().respuesta = respuestaCompleta();
        InterfazGuion::instalar();
        QVERIFY(TimbrarFactura(esc.timbrado(), clave));
        QFile hecho(esc.rutaXml(clave));
        QVERIFY(hecho.open(QIODevice::ReadOnly));
        const QByteArray xml = hecho.readAll();
        QFile esperado(QStringLiteral(VELTRANO_DIR_PRUEBAS "/fiscal/golden/factura-timbrada.xml"));
        QVERIFY(esperado.open(QIODevice::ReadOnly));
        // On a difference the file obtained is left in the temporary folder under the same name,
        // so it can be compared with the expected one; the scenario's own copy is not meant to be
        // looked at.
        if (xml != esperado.readAll()) {
            EscribirArchivoPrueba(QDir::temp().filePath(QStringLiteral("factura-timbrada.xml")), xml);
            QFAIL("el archivo timbrado difiere; el obtenido quedó en la carpeta temporal");
        }
    }

    // The store fails after the provider stamped: the box gives the UUID, and
    // the next stamping stores the stamp from the journal without a call.
    void guardadoFallidoSeRecupera()
    {
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        EscenarioTimbrado esc(bd);
        const QString clave = esc.factura(5);
        guionCliente().respuesta = respuestaCompleta();
        // The stamp columns go away while the provider works: every store fails.
        guionCliente().durante = [&bd] {
            // Renaming one column is enough to make the store fail, while the invoice, its seal
            // and the journal table stay as they were. That is what lets the second stamping find
            // the entry.
            bd.ejecutar(QStringLiteral("alter table facturas rename column sellosat to sellosatfuera"));
        };
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY(!TimbrarFactura(esc.timbrado(), clave));
        QVERIFY2(guion.ultimo().texto.contains(kUuid), qPrintable(guion.ultimo().texto));
        // The failed store must leave no part of the stamp behind: a uuid without its seal would
        // make the invoice look stamped.
        QVERIFY(esc.columna(clave, QStringLiteral("uuid")).toString().isEmpty());

        bd.ejecutar(QStringLiteral("alter table facturas rename column sellosatfuera to sellosat"));
        // With the script emptied, a second call to the provider would get an empty reply and
        // fail, besides raising the count, so success here can only come from the journal.
        guionCliente() = GuionCliente{};
        guion.limpiar();
        QVERIFY(TimbrarFactura(esc.timbrado(), clave));
        QCOMPARE(guionCliente().llamadas, 0);
        QCOMPARE(esc.columna(clave, QStringLiteral("uuid")).toString(), kUuid);
    }

    // Another workstation holds the database through the provider's reply:
    // the stamp goes to the journal file, the store fails naming the UUID,
    // and once the database is free the next stamping stores it from the
    // journal without asking the provider again.
    void baseRetenidaDuranteLaRespuesta()
    {
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        EscenarioTimbrado esc(bd);
        const QString clave = esc.factura(5);
        // Short waits for a lock: the other workstation's hold shows soon.
        bd.fijarEsperaBloqueo(100);
        // A second connection to the same database, because locks taken by the connection that is
        // stamping would not stop itself.
        BaseDatos otra = BaseDatos::abrir(bd.destino());
        guionCliente().respuesta = respuestaCompleta();
        guionCliente().durante = [&otra, &clave] {
            // A QVERIFY inside a lambda returns from the lambda only. The test goes on, though
            // QtTest has recorded the failure.
            QVERIFY(otra.qt().transaction());
            // On a server, a row held by an update does not stop inserts into another table, so
            // the journal table is locked by name. Otherwise the write below is enough to keep the
            // journal entry out.
            if (otra.esServidor())
                otra.ejecutar(QStringLiteral("lock table timbrados in exclusive mode"));
            // Setting sello to itself takes the lock without changing any value. A different seal
            // would lead to the refusal tested in filaCambiadaDuranteLaLlamada and not to a
            // blocked store.
            otra.ejecutar(QStringLiteral("update facturas set sello = sello where factura = ?"), {clave});
        };
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY(!TimbrarFactura(esc.timbrado(), clave));
        QVERIFY2(guion.ultimo().texto.contains(kUuid), qPrintable(guion.ultimo().texto));
        QCOMPARE(guion.ultimo().icono, Icono::Critico);
        // With the table out of reach, the file is the only record of the stamp, so it must hold
        // the key and the whole reply before the store is tried.
        const QList<AsientoTimbrado> asientos = LeerBitacoraArchivo(RutaBitacoraTimbrado(esc.c));
        QCOMPARE(asientos.size(), 1);
        QCOMPARE(asientos.first().clave, clave);
        QVERIFY(asientos.first().respuesta.contains(kUuid));
        // In Qt's permission bits 0x0070 is the group and 0x0007 the others, so the mask 0x0077
        // requires that neither has any access to the journal file.
        QCOMPARE(QFileInfo(RutaBitacoraTimbrado(esc.c)).permissions() & 0x0077, QFileDevice::Permissions());
        // The hold must end before the next stamping, which would otherwise fail in the same way.
        // The checks that follow show that nothing was written to the database while it lasted.
        QVERIFY(otra.qt().rollback());
        QVERIFY(esc.columna(clave, QStringLiteral("uuid")).toString().isEmpty());
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from timbrados")).toInt(), 0);

        guionCliente() = GuionCliente{};
        guion.limpiar();
        QVERIFY2(TimbrarFactura(esc.timbrado(), clave), qPrintable(guion.textos().join(QLatin1Char('|'))));
        QCOMPARE(guionCliente().llamadas, 0);
        QCOMPARE(esc.columna(clave, QStringLiteral("uuid")).toString(), kUuid);
        // The journal table gets the stamp the file kept.
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from timbrados")).toInt(), 1);
    }

    // The invoice is edited on another workstation while the provider
    // stamps what was sent: the stamp is not stored on the changed row, it
    // stays in the journal, and its UUID can be cancelled.
    void filaCambiadaDuranteLaLlamada()
    {
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        EscenarioTimbrado esc(bd);
        const QString clave = esc.factura(5);
        guionCliente().respuesta = respuestaCompleta();
        // The edit is made on the same connection, inside the call, so it is in place before the
        // reply is examined. Only the seal changes, and that alone must be enough to see that the
        // stamp belongs to an earlier content.
        guionCliente().durante = [&bd, &clave] {
            bd.ejecutar(QStringLiteral("update facturas set sello = ? where factura = ?"),
                        {QStringLiteral("U2VsbG8gZGUgb3RyYSBlZGljaW9u"), clave});
        };
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY(!TimbrarFactura(esc.timbrado(), clave));
        QVERIFY2(guion.ultimo().texto.startsWith(QStringLiteral("Esta factura cambió en otra estación")),
                 qPrintable(guion.ultimo().texto));
        QVERIFY(guion.ultimo().texto.contains(kUuid));
        QVERIFY(esc.columna(clave, QStringLiteral("uuid")).toString().isEmpty());
        // The seal of the other edit must survive: the refused stamping may not put back the one
        // it sent.
        QCOMPARE(esc.columna(clave, QStringLiteral("sello")).toString(),
                 QStringLiteral("U2VsbG8gZGUgb3RyYSBlZGljaW9u"));
        QVERIFY(UuidEnBitacoraTimbrado(bd, RutaBitacoraTimbrado(esc.c), TablasFactura().bitacora, kUuid));
        // The lookup ignores case, so a UUID typed in small letters is found as well.
        QVERIFY(UuidEnBitacoraTimbrado(bd, RutaBitacoraTimbrado(esc.c), TablasFactura().bitacora, kUuid.toLower()));
        // The lookup is bound to the kind of document: an invoice's UUID is not found among those
        // of the notes.
        QVERIFY(!UuidEnBitacoraTimbrado(bd, RutaBitacoraTimbrado(esc.c), TablasNota().bitacora, kUuid));
    }

    // A company database made before the stamping journal existed gets the
    // table when it is opened, and then stamps.
    void baseSinBitacora()
    {
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        bd.ejecutar(QStringLiteral("drop table timbrados"));
        QCOMPARE(Esquema::delPrograma().agregarTablasNuevasEn(bd), QStringList{QStringLiteral("timbrados")});
        // Run a second time it adds nothing and returns an empty list, so it can be repeated each
        // time a database is opened.
        QCOMPARE(Esquema::delPrograma().agregarTablasNuevasEn(bd), QStringList{});
        EscenarioTimbrado esc(bd);
        const QString clave = esc.factura(5);
        guionCliente().respuesta = respuestaCompleta();
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY2(TimbrarFactura(esc.timbrado(), clave), qPrintable(guion.textos().join(QLatin1Char('|'))));
        QCOMPARE(esc.columna(clave, QStringLiteral("uuid")).toString(), kUuid);
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from timbrados")).toInt(), 1);
    }

    // A stamping cut short after the store leaves a file without the stamp
    // (or none): stamping again rebuilds it from the stored rows before it
    // says the invoice is stamped.
    void archivoSinTimbreSeReconstruye_data()
    {
        QTest::addColumn<bool>("borrar");
        QTest::newRow("sin archivo") << true;
        QTest::newRow("archivo sin timbre") << false;
    }
    void archivoSinTimbreSeReconstruye()
    {
        QFETCH(bool, borrar);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(5);
        // The file as issued is kept before stamping; writing it back later gives the state of a
        // process that stored the stamp and stopped before replacing the file.
        const QByteArray sinTimbre = LeerArchivoTimbrado(esc.rutaXml(clave));
        guionCliente().respuesta = respuestaCompleta();
        InterfazGuion &guion = InterfazGuion::instalar();
        QVERIFY(TimbrarFactura(esc.timbrado(), clave));
        if (borrar)
            QVERIFY(QFile::remove(esc.rutaXml(clave)));
        else
            EscribirArchivoPrueba(esc.rutaXml(clave), sinTimbre);
        guion.limpiar();
        // The answer is false even though the file is repaired: no new stamp was made, and the
        // caller must not take it for one.
        QVERIFY(!TimbrarFactura(esc.timbrado(), clave));
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Esta factura ya está timbrada, UUID ") + kUuid
                                           + QStringLiteral("\r\rSu archivo XML no tenía el timbre guardado y se "
                                                            "reconstruyó."));
        // Still the single call of the first stamping: the file is rebuilt from the rows without
        // asking the provider.
        QCOMPARE(guionCliente().llamadas, 1);
        const DocumentoXml d = DocumentoXml::leer(LeerArchivoTimbrado(esc.rutaXml(clave)));
        // The rebuilt file must carry the stored seal. The stamp was issued for that seal, so
        // sealing again with another result would break the pair.
        QCOMPARE(d.raiz().atributo(QStringLiteral("sello")), esc.columna(clave, QStringLiteral("sello")).toString());
        QVERIFY(QString::fromUtf8(LeerArchivoTimbrado(esc.rutaXml(clave))).contains(QStringLiteral("UUID=\"") + kUuid));
        // A second look finds the file complete and leaves it, which shows that the repair reaches
        // a stable state.
        QCOMPARE(AsegurarArchivoXmlFactura({base.bd(), esc.c}, clave), EstadoArchivoXml::Vigente);
    }

    // A save whose file was never written (a kill after its commit), or
    // whose file a crash left empty or cut short (the save does not wait for
    // the disk to hold it): the file comes back from the stored rows, sealed
    // as stored and unstamped.
    void archivoDeGuardadoSeReconstruye_data()
    {
        QTest::addColumn<int>("queda"); // bytes of the file left; -1: no file
        QTest::newRow("sin archivo") << -1;
        QTest::newRow("archivo vacio") << 0;
        QTest::newRow("archivo cortado") << 200;
    }
    void archivoDeGuardadoSeReconstruye()
    {
        QFETCH(int, queda);
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(5);
        // Kept whole so that its seal can be compared with that of the rebuilt file, and cut to
        // make the damaged ones: left(0) gives an empty file and left(200) one that ends partway.
        const QByteArray emitido = LeerArchivoTimbrado(esc.rutaXml(clave));
        if (queda < 0)
            QVERIFY(QFile::remove(esc.rutaXml(clave)));
        else
            EscribirArchivoPrueba(esc.rutaXml(clave), emitido.left(queda));
        InterfazGuion &guion = InterfazGuion::instalar();
        QCOMPARE(AsegurarArchivoXmlFactura({base.bd(), esc.c}, clave), EstadoArchivoXml::Reconstruido);
        // The repair is silent: this path reports by its return value alone, and any box here is a
        // failure.
        QVERIFY2(guion.mostrados().isEmpty(), qPrintable(guion.textos().join(QLatin1Char('|'))));
        const DocumentoXml d = DocumentoXml::leer(LeerArchivoTimbrado(esc.rutaXml(clave)));
        QCOMPARE(d.raiz().atributo(QStringLiteral("sello")),
                 DocumentoXml::leer(emitido).raiz().atributo(QStringLiteral("sello")));
        QVERIFY(!LeerArchivoTimbrado(esc.rutaXml(clave)).contains("TimbreFiscalDigital"));
        QCOMPARE(AsegurarArchivoXmlFactura({base.bd(), esc.c}, clave), EstadoArchivoXml::Vigente);
    }

    // A sealed file that cannot be put in place after the save's commit:
    // the message says the document is saved and its file will come back.
    void archivoDelGuardadoNoEscrito()
    {
        QTemporaryDir dir;
        ResultadoEmision r;
        // The folder no-existe is not created, so the write has nowhere to go and ColocarXml must
        // throw.
        r.archivoXml = dir.filePath(QStringLiteral("no-existe/5-A.xml"));
        r.xml = "<cfdi:Comprobante/>";
        try {
            ColocarXml(r);
            QFAIL("el archivo no debía escribirse");
        } catch (const ErrorVeltrano &error) {
            QVERIFY2(error.descripcion().contains(QStringLiteral("El documento quedó guardado; su archivo XML se "
                                                                 "reconstruirá desde la base de datos")),
                     qPrintable(error.descripcion()));
        }
    }

    // The sealed file replaces one of its name whole, with the company's
    // file mode, and leaves no temporary file beside it.
    void archivoDelGuardadoReemplaza()
    {
        QTemporaryDir dir;
        ResultadoEmision r;
        r.archivoXml = dir.filePath(QStringLiteral("5-A.xml"));
        r.xml = "<cfdi:Comprobante nuevo=\"1\"/>";
        // The old content, 5000 bytes, is much longer than the new one, so writing over it without
        // cutting the rest would leave old bytes at the end and fail the comparison.
        EscribirArchivoPrueba(r.archivoXml, QByteArray(5000, 'x'));
        ColocarXml(r);
        QCOMPARE(LeerArchivoTimbrado(r.archivoXml), r.xml);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("5-A.xml")});
        // Others may not read or write the file and the group may not write it. Reading by the
        // group is left out of the mask, so it may be allowed.
        QCOMPARE(QFileInfo(r.archivoXml).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup),
                 QFileDevice::Permissions());
    }

    // Where the installation has the provider's certificate, a stamp whose
    // SAT seal does not verify with it is refused and kept in the journal.
    void selloSatSeVerifica()
    {
        BasePrueba base;
        EscenarioTimbrado esc(base.bd());
        const QString clave = esc.factura(5);
        const QString cer = esc.c.Xml + QStringLiteral("/../proveedor.cer");
        EscribirArchivoPrueba(cer, CertificadoEmisorTimbrado().certificado);
        // The variable belongs to the whole process, so it is set only around the one stamping
        // that needs it.
        qputenv("VELTRANO_TIMBRADO_CERTIFICADO", QFile::encodeName(cer));
        guionCliente().respuesta = respuestaCompleta();
        InterfazGuion &guion = InterfazGuion::instalar();
        // The result is held in a variable because QVERIFY returns from the test on failure.
        // Checking it at once could skip the qunsetenv, and the tests that follow would then
        // verify seals too.
        const bool timbrada = TimbrarFactura(esc.timbrado(), clave);
        qunsetenv("VELTRANO_TIMBRADO_CERTIFICADO");
        QVERIFY(!timbrada);
        QVERIFY2(guion.ultimo().texto.startsWith(QStringLiteral("El timbre recibido no está sellado con el "
                                                                "certificado del proveedor de timbrado")),
                 qPrintable(guion.ultimo().texto));
        QVERIFY(esc.columna(clave, QStringLiteral("uuid")).toString().isEmpty());
        QCOMPARE(base.bd().escalar(QStringLiteral("select count(*) from timbrados")).toInt(), 1);
    }

    // The journal file: an entry cut short by a crash is left out, the
    // others read back whole.
    void archivoDeBitacora()
    {
        UmaskHabitual();
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("bitacora"));
        // The reply ends with a line break, quotes and angle brackets, characters that would split
        // or spoil an entry if they were written unescaped.
        const AsientoTimbrado a{QStringLiteral("facturas"), QStringLiteral("5-A"), QStringLiteral("c2VsbG8="),
                                respuestaCompleta() + QStringLiteral("\r\n\"'<>"),
                                QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
        AnotarEnArchivoTimbrado(ruta, a);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::Append));
        // The start of a second entry with no closing quote or brace, as a crash in mid-write
        // would leave it, placed after a whole one. Reading must drop it without losing the entry
        // before.
        f.write("{\"documento\":\"facturas\",\"clave\":\"6-A\",\"sel");
        f.close();
        const QList<AsientoTimbrado> leidos = LeerBitacoraArchivo(ruta);
        QCOMPARE(leidos.size(), 1);
        QCOMPARE(leidos.first().respuesta, a.respuesta);
        QCOMPARE(leidos.first().fecha, a.fecha);
        QVERIFY(SoloDelDueno(ruta));
    }
};

VELTRANO_PRUEBA(TstTimbrado)
#include "tst_timbrado.moc"
