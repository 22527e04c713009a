// Cancellation of a stamp by its UUID, with the scripted ui and a provider
// client that answers as the provider does and records what it was asked.
#include "baseprueba.h"
#include "certificadosprueba.h"
#include "empresademo.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include "app/inicio/inicio.h"
#include "common/sesion/entorno.h"
#include "fiscal/cancelacion/cancelarfoliofiscal.h"
#include "fiscal/demo/seriesdemo.h"
#include "fiscal/timbrado/bitacoratimbrado.h"
#include "fiscal/timbrado/respuestatimbrado.h"
#include "platform/error.h"
#include "platform/esquema/esquema.h"
#include "platform/secretos/secretos.h"
#include "platform/timbrado/clientetimbrado.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/frmfacturas.h"

#include <QHash>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The first five are stored on documents by init(): kFactura in production, kFacturaPruebas in the
// test register, kFacturaCancelada already cancelled, kFacturaSinProveedor unknown to the
// provider, and kNota on a credit note. kAjena is on no document, and the tests that need it known
// add it themselves.
const QString kFactura = QStringLiteral("6F5A1C2B-1D2E-4F3A-9B8C-7D6E5F4A3B2C");
const QString kFacturaPruebas = QStringLiteral("0B1C2D3E-4F50-4617-8293-A4B5C6D7E8F9");
const QString kFacturaCancelada = QStringLiteral("11111111-2222-4333-8444-555555555555");
const QString kFacturaSinProveedor = QStringLiteral("99999999-8888-4777-8666-555555555555");
const QString kNota = QStringLiteral("AAAABBBB-CCCC-4DDD-8EEE-FFFF00001111");
const QString kAjena = QStringLiteral("12345678-ABCD-4EF0-9123-456789ABCDEF");

// One request as the provider received it. The client fills it by position, so the order of the
// fields has to follow the arguments of cancelar().
struct LlamadaCancelacion
{
    QString usuario, contrasena, certificado, llave, contrasenaLlave, uuid;
    // Starts at -1, which is neither register, so a flag that was never filled in cannot pass for
    // test (0) or production (1).
    qint32 produccion = -1;
};

// The provider's side: the stamps of each register and those cancelled.
struct ProveedorCancelacion
{
    QList<LlamadaCancelacion> llamadas;
    QHash<QString, qint32> timbres; // UUID -> register it was stamped in (1 production, 0 test)
    QSet<QString> cancelados;
    // Makes the next calls throw as if the provider could not be reached; the call is recorded
    // even so.
    bool falla = false;
};

// Keeps no state of its own: the factory may make a new client for each use, and what they learn
// stays in the ProveedorCancelacion of the test, which has to outlive them.
class ClienteCancelacionFalso : public ClienteTimbrado
{
public:
    explicit ClienteCancelacionFalso(ProveedorCancelacion &p)
        : m_p(p)
    {}
    // Cancelling must not stamp anything, so a call here is an error that shows up in the ui or
    // the test.
    QString timbrar(const QString &, const QString &, const QString &, qint32) override
    {
        throw ErrorVeltrano(QStringLiteral("timbrado no esperado"));
    }
    QString cancelar(const QString &usuario, const QString &contrasena, const QString &rutaCertificado,
                     const QString &rutaLlave, const QString &contrasenaLlave, const QString &uuid,
                     qint32 produccion) override
    {
        // Recorded before any failure or refusal, so the tests can tell a request that was sent
        // and rejected from one that was never sent.
        m_p.llamadas.append({usuario, contrasena, rutaCertificado, rutaLlave, contrasenaLlave, uuid, produccion});
        if (m_p.falla)
            throw ErrorVeltrano(QStringLiteral("No se pudo conectar con el proveedor de timbrado"));
        // A stamp exists only in the register it was made in: kFacturaPruebas, kept with 0, asked
        // for with flag 1 gets the same 205 as a UUID the provider has never seen.
        const auto timbre = m_p.timbres.constFind(uuid);
        if (timbre == m_p.timbres.constEnd() || *timbre != produccion)
            return QStringLiteral("<Codigo>205</Codigo><Mensaje>UUID No existe</Mensaje>");
        // Cancelling twice answers 202 and not an error; it still names the UUID, and the program
        // is expected to take it as a cancellation.
        if (m_p.cancelados.contains(uuid))
            return QStringLiteral("<Codigo>202</Codigo><Mensaje>UUID Previamente cancelado</Mensaje><UUID>") + uuid
                   + QStringLiteral("</UUID>");
        m_p.cancelados.insert(uuid);
        return QStringLiteral("<Codigo>201</Codigo><Mensaje>UUID Cancelado</Mensaje><UUID>") + uuid
               + QStringLiteral("</UUID>");
    }

private:
    ProveedorCancelacion &m_p;
};

} // namespace

// init() builds a session database with five stamped documents, two certificate pairs on disk and
// the false provider; each test then loads the scripted answers, runs the cancellation and looks
// at three places: the prompts shown, the calls the provider recorded and the cancellation
// columns. The script must be loaded before the call, because the operation asks its questions
// while it runs.
class TstCancelacion : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_s;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with the clients by reference; init() replaces its contents, so cancellations and
    // failures do not pass from one test to the next.
    ProveedorCancelacion m_proveedor;
    QString m_cer, m_key, m_cerOtro, m_keyOtro;
    std::unique_ptr<QWidget> m_ventana;
    // Owned by m_ventana through its layout; both pointers are good only until cleanup() destroys
    // the window.
    QLineEdit *m_otro = nullptr;
    QLineEdit *m_control = nullptr;

    InterfazGuion &guion() { return m_s->ui(); }

    // The account and folders given to the operation. The default "S" asks for production, which
    // is where init() registers kFactura and kNota.
    ContextoCancelacion contexto(const QString &produccion = QStringLiteral("S")) const
    {
        ContextoCancelacion c;
        c.bd = m_s->bd();
        c.empresa.PacUsuario = QStringLiteral("cuenta-acme");
        c.empresa.PacPassword = QStringLiteral("secreto de la cuenta");
        c.empresa.PacProduccion = produccion;
        // Both folders are the same directory here, so the dialogs' starting folder tells Cer from
        // Empresa only in desdeListaFacturas, where the test sets just Cer.
        c.carpetas.Cer = m_dir->path();
        c.carpetas.Empresa = m_dir->path();
        return c;
    }

    // The credit notes' table has a space in its name, so it comes already bracketed for the
    // queries that are put together with it.
    static QString tabla(DocumentoCancelacion d)
    {
        return d == DocumentoCancelacion::Factura ? QStringLiteral("facturas") : QStringLiteral("[notas cliente]");
    }

    // The cancellation columns and the status of the documents stamped with `uuid`.
    QVariantList registro(DocumentoCancelacion d, const QString &uuid) const
    {
        Consulta q(m_s->bd(), QStringLiteral("select cancelacionsat, acusecancelacion, status, uuid from ") + tabla(d)
                                  + QStringLiteral(" where uuid = ?"));
        q << uuid;
        q.ejecutar();
        if (!q.siguiente())
            return {};
        // In the order cancellation date, reply, status and UUID, the positions the tests read
        // with value(0) to value(3). With no such document the list is empty and value() gives
        // invalid variants.
        return {q.valor(0), q.valor(1), q.valor(2), q.valor(3)};
    }

    // Counts over both tables, so a result of 1 also proves that no other document, of either
    // kind, was marked.
    int cancelacionesRegistradas() const
    {
        int n = 0;
        for (const QString &t : {QStringLiteral("facturas"), QStringLiteral("[notas cliente]")})
            n += m_s->bd()
                     .escalar(QStringLiteral("select count(*) from ") + t
                              + QStringLiteral(" where cancelacionsat is not null"))
                     .toInt();
        return n;
    }

    // Every step answered to go on, with the password typed.
    void guionCompleto(const QString &uuid, const QString &llave, const QString &contrasena)
    {
        // The answers are used in the order of the prompts: UUID, certificate, key, three
        // confirmations, password. The certificate is always the company's own; a test that wants
        // a mismatch passes another key.
        guion()
            .escribir(uuid)
            .elegirRuta(m_cer)
            .elegirRuta(llave)
            .responder(Respuesta::Si)
            .responder(Respuesta::Si)
            .responder(Respuesta::Si)
            .escribir(contrasena);
    }

    int cuadrosDeAviso() const
    {
        int n = 0;
        // Counts message boxes with a single Aceptar button; the three confirmations have
        // SiNoCancelar and are left out, as are the input boxes and file dialogs.
        for (const InterfazGuion::Mostrado &m : m_s->ui().mostrados())
            if (m.clase == InterfazGuion::Clase::Mensaje && m.botones == Botones::Aceptar)
                ++n;
        return n;
    }

private Q_SLOTS:
    void init()
    {
        m_s = std::make_unique<SesionPrueba>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_proveedor = ProveedorCancelacion{};
        // kFacturaSinProveedor is left out on purpose: its document exists in the company, yet the
        // provider answers 205.
        m_proveedor.timbres = {{kFactura, 1}, {kFacturaPruebas, 0}, {kFacturaCancelada, 1}, {kNota, 1}};
        m_proveedor.cancelados = {kFacturaCancelada};
        // The factory captures this object, so cleanup() takes it out again before the test's
        // objects are destroyed.
        SustituirClienteTimbrado([this] { return std::make_unique<ClienteCancelacionFalso>(m_proveedor); });

        // Two pairs with different passwords: llaveRechazada needs a key that opens properly and
        // still does not belong to the chosen certificate.
        const CertificadoPrueba propio = CrearCertificadoPrueba(QStringLiteral("30001000000300023708"),
                                                                QStringLiteral("clave de la llave"));
        const CertificadoPrueba otro = CrearCertificadoPrueba(QStringLiteral("30001000000300023709"),
                                                              QStringLiteral("otra clave"));
        m_cer = m_dir->filePath(QStringLiteral("propio.cer"));
        m_key = m_dir->filePath(QStringLiteral("propio.key"));
        m_cerOtro = m_dir->filePath(QStringLiteral("otro.cer"));
        m_keyOtro = m_dir->filePath(QStringLiteral("otro.key"));
        EscribirArchivoPrueba(m_cer, propio.certificado);
        EscribirArchivoPrueba(m_key, propio.llave);
        EscribirArchivoPrueba(m_cerOtro, otro.certificado);
        EscribirArchivoPrueba(m_keyOtro, otro.llave);

        const BaseDatos &bd = m_s->bd();
        // These rows make the UUIDs belong to the company; a UUID found in neither the documents
        // nor the stamping journal is refused before the dialogs.
        InsertarFilaValida(bd, QStringLiteral("facturas"), {{"factura", "1-A"}, {"uuid", kFactura}});
        InsertarFilaValida(bd, QStringLiteral("facturas"), {{"factura", "2-A"}, {"uuid", kFacturaPruebas}});
        InsertarFilaValida(bd, QStringLiteral("facturas"), {{"factura", "3-A"}, {"uuid", kFacturaCancelada}});
        InsertarFilaValida(bd, QStringLiteral("facturas"), {{"factura", "4-A"}, {"uuid", kFacturaSinProveedor}});
        InsertarFilaValida(bd, QStringLiteral("notas cliente"), {{"nota", "1-NC"}, {"uuid", kNota}});

        // A window whose focus shows where the operation left it.
        m_ventana = std::make_unique<QWidget>();
        auto *capa = new QVBoxLayout(m_ventana.get());
        m_otro = new QLineEdit;
        m_control = new QLineEdit;
        capa->addWidget(m_otro);
        capa->addWidget(m_control);
        m_ventana->show();
        // The focus starts on the other box, so finding it on m_control afterwards means that the
        // operation moved it there.
        m_otro->setFocus();
    }

    void cleanup()
    {
        // The false client goes first, while everything it could be used with still exists; the
        // folder goes last, after the session has been closed.
        SustituirClienteTimbrado({});
        m_ventana.reset();
        m_s.reset();
        m_dir.reset();
    }

    // Every prompt in order, the provider asked with the trimmed values and
    // the flag of the stamping rule, the reply shown as it stands, and an
    // accepted cancellation recorded on its document only.
    void cancelacion_data()
    {
        QTest::addColumn<int>("documento");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("produccion"); // Empresa.PacProduccion
        QTest::addColumn<int>("bandera");        // the flag sent
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("registrada");
        const int f = int(DocumentoCancelacion::Factura), n = int(DocumentoCancelacion::NotaCredito);
        // Blanks before and a tab after the UUID, as when it is pasted; the questions, the request
        // and the record have to carry it trimmed.
        QTest::newRow("factura") << f << "  " + kFactura + "\t"
                                 << "S" << 1 << "201" << true;
        QTest::newRow("nota de crédito") << n << kNota << "S" << 1 << "201" << true;
        QTest::newRow("factura timbrada en pruebas") << f << kFacturaPruebas << "N" << 0 << "201" << true;
        // Only "S" means production here: an empty flag is sent as 0, the same as "N".
        QTest::newRow("bandera vacía es pruebas") << f << kFacturaPruebas << "" << 0 << "201" << true;
        // A 202 is recorded like a 201, so a stamp cancelled elsewhere ends up marked on its
        // document.
        QTest::newRow("ya cancelada") << f << kFacturaCancelada << "S" << 1 << "202" << true;
        // This row and the next ask for the wrong register, one in each direction. The reply is
        // still shown, but a 205 leaves the document unmarked.
        QTest::newRow("timbrada en el otro registro") << f << kFacturaPruebas << "S" << 1 << "205" << false;
        QTest::newRow("producción pedida en pruebas") << f << kFactura << "N" << 0 << "205" << false;
        QTest::newRow("desconocida por el proveedor") << f << kFacturaSinProveedor << "S" << 1 << "205" << false;
    }

    void cancelacion()
    {
        QFETCH(int, documento);
        QFETCH(QString, tecleado);
        QFETCH(QString, produccion);
        QFETCH(int, bandera);
        QFETCH(QString, codigo);
        QFETCH(bool, registrada);
        const auto d = DocumentoCancelacion(documento);
        const QString uuid = tecleado.trimmed();
        const QVariantList antes = registro(d, uuid);
        // The UUID goes in as typed and the password with a blank at each end; the request checked
        // below must have both without them.
        guionCompleto(tecleado, m_key, QStringLiteral(" clave de la llave "));
        // One second of slack, because the stored time may lose its fraction: a start at
        // 10:30:15.800 and a stored 10:30:15.000 would otherwise look out of order, while
        // 10:30:14.800 is still before it.
        const QDateTime desde = QDateTime::currentDateTime().addSecs(-1);

        CancelarFolioFiscal(d, contexto(produccion), m_control);

        const QList<InterfazGuion::Mostrado> &m = guion().mostrados();
        QCOMPARE(guion().faltantes(), 0);
        QCOMPARE(guion().pendientes(), 0);
        // Eight in all: the UUID box, two file dialogs, three confirmations, the password box and
        // the provider's reply. The indexes below depend on this order.
        QCOMPARE(m.size(), 8);
        QCOMPARE(m[0].clase, InterfazGuion::Clase::Entrada);
        QCOMPARE(m[0].titulo, QStringLiteral("Veltrano"));
        QCOMPARE(m[0].texto, QStringLiteral("Folio Fiscal / UUID por CANCELAR"));
        QCOMPARE(m[0].propuesta, QString());
        const QStringList titulos{QStringLiteral("Archivo Certificado"), QStringLiteral("Archivo Llave")};
        const QStringList filtros{QStringLiteral("Archivos Certificado|*.cer"), QStringLiteral("Archivos Llave|*.key")};
        // Certificate at m[1] and key at m[2]; both open in the certificates' folder with the
        // filter as propuesta and no file name proposed.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(m[1 + i].clase, InterfazGuion::Clase::AbrirArchivo);
            QCOMPARE(m[1 + i].titulo, titulos[i]);
            QCOMPARE(m[1 + i].propuesta, filtros[i]);
            QCOMPARE(m[1 + i].carpeta, m_dir->path());
            QCOMPARE(m[1 + i].nombre, QString());
        }
        const QStringList preguntas{QStringLiteral("CANCELAR"), QStringLiteral("Seguro CANCELAR"),
                                    QStringLiteral("Por CANCELAR")};
        // The confirmations are m[3] to m[5]. They differ in their first words alone, and each
        // shows the trimmed UUID, so the user sees what is about to be cancelled.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(m[3 + i].texto, preguntas[i] + QStringLiteral(" Folio Fiscal / UUID\n\n") + uuid);
            QCOMPARE(m[3 + i].icono, Icono::Critico);
            QCOMPARE(m[3 + i].botones, Botones::SiNoCancelar);
            QCOMPARE(m[3 + i].titulo, QStringLiteral("Veltrano"));
        }
        QCOMPARE(m[6].clase, InterfazGuion::Clase::EntradaOculta);
        QCOMPARE(m[6].texto, QStringLiteral("Contraseña de la llave privada"));
        QCOMPARE(m[6].textoRespuesta, QString()); // the typed password is kept nowhere

        QCOMPARE(m_proveedor.llamadas.size(), 1);
        const LlamadaCancelacion &l = m_proveedor.llamadas.first();
        QCOMPARE(l.usuario, QStringLiteral("cuenta-acme"));
        QCOMPARE(l.contrasena, QStringLiteral("secreto de la cuenta"));
        QCOMPARE(l.certificado, m_cer);
        QCOMPARE(l.llave, m_key);
        // The typed password had a blank at each end; the provider gets it trimmed, which is also
        // the form that opens the key.
        QCOMPARE(l.contrasenaLlave, QStringLiteral("clave de la llave"));
        QCOMPARE(l.uuid, uuid);
        QCOMPARE(l.produccion, bandera);
        // Exactly one change to the wait pointer and one back, so no prompt or reply leaves it
        // waiting.
        QCOMPARE(guion().cursores(),
                 (QList<InterfazGuion::Cursor>{InterfazGuion::Cursor::Espera, InterfazGuion::Cursor::Normal}));

        // The box shows a readable text and keeps the raw reply in its details; the raw form is
        // what gets checked for its code and stored on the document.
        const QString respuesta = m[7].detalles;
        QCOMPARE(m[7].texto, TextoRespuestaProveedor(respuesta));
        QCOMPARE(CodigoRespuestaProveedor(respuesta), codigo);
        QVERIFY(respuesta.startsWith(QStringLiteral("<Codigo>") + codigo + QStringLiteral("</Codigo>")));
        QCOMPARE(m[7].icono, Icono::Ninguno);
        QCOMPARE(m[7].botones, Botones::Aceptar);

        // Read again from the database: the cancellation has to fill its own two columns and leave
        // the status and the UUID as they were.
        const QVariantList despues = registro(d, uuid);
        QCOMPARE(despues.value(2), antes.value(2)); // status and stamp stay
        QCOMPARE(despues.value(3), antes.value(3));
        if (registrada) {
            const QDateTime momento = despues.value(0).toDateTime();
            QVERIFY2(momento >= desde && momento <= QDateTime::currentDateTime(), qPrintable(momento.toString()));
            QCOMPARE(despues.value(1).toString(), respuesta);
            // One marked document over both tables, so the update did not reach the other invoices
            // or the credit note.
            QCOMPARE(cancelacionesRegistradas(), 1);
        } else {
            QVERIFY(despues.value(0).isNull());
            QCOMPARE(cancelacionesRegistradas(), 0);
        }
        // focusWidget() gives the child that last took the focus within its window, so this holds
        // even if the desktop did not make the window active.
        QCOMPARE(m_ventana->focusWidget(), m_control);
    }

    // Each refusal of the user ends the operation at once and silently, with
    // nothing sent and the focus given back.
    void renuncias_data()
    {
        // The rows go through the prompts in order, each one stopping one or more steps later than
        // the first. Both No and Cancelar are tried, as either has to end the operation.
        QTest::addColumn<QStringList>("pasos"); // t:text, r:path, si, no, cancelar
        const QString u = QStringLiteral("t:") + kFactura;
        QTest::newRow("uuid vacío") << QStringList{"t:"};
        QTest::newRow("uuid en blanco") << QStringList{"t:   "};
        // "r:" with nothing after it is an empty path, what a file dialog gives when it is
        // dismissed.
        QTest::newRow("certificado no elegido") << QStringList{u, "r:"};
        QTest::newRow("llave no elegida") << QStringList{u, "r:cer", "r:"};
        QTest::newRow("no a la primera") << QStringList{u, "r:cer", "r:key", "no"};
        QTest::newRow("cancelar a la primera") << QStringList{u, "r:cer", "r:key", "cancelar"};
        QTest::newRow("no a la segunda") << QStringList{u, "r:cer", "r:key", "si", "no"};
        QTest::newRow("cancelar a la tercera") << QStringList{u, "r:cer", "r:key", "si", "si", "cancelar"};
        QTest::newRow("no a la tercera") << QStringList{u, "r:cer", "r:key", "si", "si", "no"};
        // Two blanks count as no password, since the typed text is trimmed before it is looked at.
        QTest::newRow("contraseña vacía") << QStringList{u, "r:cer", "r:key", "si", "si", "si", "t:  "};
    }

    void renuncias()
    {
        QFETCH(QStringList, pasos);
        // Turns the steps into scripted answers. The two exact names "r:cer" and "r:key" are
        // compared before the "r:" prefix, which would otherwise take them as paths called "cer"
        // and "key".
        for (const QString &p : std::as_const(pasos)) {
            if (p.startsWith(QLatin1String("t:")))
                guion().escribir(p.mid(2));
            else if (p == QLatin1String("r:cer"))
                guion().elegirRuta(m_cer);
            else if (p == QLatin1String("r:key"))
                guion().elegirRuta(m_key);
            else if (p.startsWith(QLatin1String("r:")))
                guion().elegirRuta(p.mid(2));
            else
                guion().responder(p == QLatin1String("si")   ? Respuesta::Si
                                  : p == QLatin1String("no") ? Respuesta::No
                                                             : Respuesta::Cancelar);
        }

        CancelarFolioFiscalFactura(contexto(), m_control);

        QCOMPARE(guion().faltantes(), 0);
        QCOMPARE(guion().pendientes(), 0);
        // One prompt per step and none after the refusal: "no a la segunda" has five steps, so the
        // third confirmation must not appear.
        QCOMPARE(guion().mostrados().size(), pasos.size());
        QCOMPARE(cuadrosDeAviso(), 0);
        QVERIFY(m_proveedor.llamadas.isEmpty());
        QCOMPARE(cancelacionesRegistradas(), 0);
        // Giving up moves the focus to the control as a finished cancellation does, although
        // nothing was sent.
        QCOMPARE(m_ventana->focusWidget(), m_control);
    }

    // A UUID that stamps no document of the list's kind in this company is
    // refused right after its box: one warning, no dialog, nothing sent.
    void uuidAjeno_data()
    {
        QTest::addColumn<int>("documento");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("aviso");
        const int f = int(DocumentoCancelacion::Factura), n = int(DocumentoCancelacion::NotaCredito);
        const QString deFactura = QStringLiteral("Este folio fiscal / UUID no corresponde a una factura de la empresa");
        const QString deNota = QStringLiteral(
            "Este folio fiscal / UUID no corresponde a una nota de crédito de la empresa");
        // The crossed rows use UUIDs that do exist in the company, but on the other kind of
        // document, so the search must be limited to the table of the list that asked.
        QTest::newRow("desconocido en facturas") << f << kAjena << deFactura;
        QTest::newRow("de una nota en facturas") << f << kNota << deFactura;
        QTest::newRow("de una factura en notas") << n << kFactura << deNota;
        QTest::newRow("desconocido en notas") << n << kAjena << deNota;
    }

    void uuidAjeno()
    {
        QFETCH(int, documento);
        QFETCH(QString, uuid);
        QFETCH(QString, aviso);
        // The whole script is loaded although one answer is enough: if the operation wrongly went
        // on, it would find answers, reach the provider and fail the checks below. The answers
        // left over are therefore not checked.
        guionCompleto(uuid, m_key, QStringLiteral("clave de la llave"));

        CancelarFolioFiscal(DocumentoCancelacion(documento), contexto(), m_control);

        const QList<InterfazGuion::Mostrado> &m = guion().mostrados();
        // The UUID box and the warning, nothing else: the refusal comes before the first file
        // dialog.
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[1].texto, aviso);
        QCOMPARE(m[1].icono, Icono::Exclamacion);
        QCOMPARE(m[1].botones, Botones::Aceptar);
        QVERIFY(m_proveedor.llamadas.isEmpty());
        QCOMPARE(cancelacionesRegistradas(), 0);
    }

    // A stamp that no document stores but the stamping journal keeps (one
    // another workstation stored first, or whose store never finished) is
    // cancelled like a stored one; the journal of the other kind does not
    // count.
    void uuidHuerfano_data()
    {
        QTest::addColumn<QString>("donde");
        QTest::addColumn<int>("documento");
        QTest::addColumn<bool>("enviada");
        const int f = int(DocumentoCancelacion::Factura), n = int(DocumentoCancelacion::NotaCredito);
        QTest::newRow("en la tabla de la bitácora") << "tabla" << f << true;
        QTest::newRow("sólo en el archivo de la bitácora") << "archivo" << f << true;
        // The entry below is always noted for "facturas", so asking for it as a credit note has to
        // find nothing and send nothing.
        QTest::newRow("de una factura, pedida como nota") << "tabla" << n << false;
    }
    void uuidHuerfano()
    {
        QFETCH(QString, donde);
        QFETCH(int, documento);
        QFETCH(bool, enviada);
        // The provider does know this stamp, in production, so whether it gets cancelled depends
        // on the program finding it in the journal.
        m_proveedor.timbres.insert(kAjena, 1);
        const QString respuesta = QStringLiteral("<Codigo>200</Codigo><UUID>") + kAjena
                                  + QStringLiteral("</UUID><FechaTimbrado>2026-12-17T10:00:00</FechaTimbrado>"
                                                   "<CertificadoSAT>20001000000300022323</CertificadoSAT>"
                                                   "<SelloSAT>c2VsbG8=</SelloSAT><QRCode>?re=A</QRCode>");
        // The entry gives the UUID nowhere but inside the provider's reply, so the operation has
        // to find it in that text. Invoice "9-A" is not among the rows of init().
        const AsientoTimbrado asiento{QStringLiteral("facturas"), QStringLiteral("9-A"), QStringLiteral("c2VsbG8="),
                                      respuesta, QDateTime::currentDateTime()};
        // The journal is kept in a table and in a file, and either one alone must be enough. The
        // file's path comes from the same folders the operation will receive.
        if (donde == QLatin1String("tabla"))
            QVERIFY(AnotarEnTablaTimbrado(m_s->bd(), asiento));
        else
            AnotarEnArchivoTimbrado(RutaBitacoraTimbrado(contexto().carpetas), asiento);
        guionCompleto(kAjena, m_key, QStringLiteral("clave de la llave"));

        CancelarFolioFiscal(DocumentoCancelacion(documento), contexto(), m_control);

        QCOMPARE(m_proveedor.llamadas.size(), enviada ? 1 : 0);
        if (enviada) {
            QCOMPARE(m_proveedor.llamadas.first().uuid, kAjena);
            QVERIFY(m_proveedor.cancelados.contains(kAjena));
            // The last thing shown is the provider's reply, so 201 here means that the
            // cancellation went through to its end.
            QCOMPARE(CodigoRespuestaProveedor(guion().ultimo().detalles), QStringLiteral("201"));
        }
    }

    // The key is opened with the typed password and matched with the chosen
    // certificate before anything is sent.
    void llaveRechazada_data()
    {
        QTest::addColumn<bool>("otraLlave");
        QTest::addColumn<QString>("contrasena");
        QTest::addColumn<QString>("mensaje");
        // The first row takes the right key with a wrong password. The second takes the other key
        // with that key's own password, so it opens and just the match with the certificate can
        // fail.
        QTest::newRow("contraseña equivocada") << false << "clave equivocada"
                                               << "La contraseña de la llave privada no es válida";
        QTest::newRow("llave de otro certificado") << true << "otra clave"
                                                   << "La llave privada no corresponde al certificado";
    }

    void llaveRechazada()
    {
        QFETCH(bool, otraLlave);
        QFETCH(QString, contrasena);
        QFETCH(QString, mensaje);
        guionCompleto(kFactura, otraLlave ? m_keyOtro : m_key, contrasena);

        CancelarFolioFiscalFactura(contexto(), m_control);

        // Seven prompts and one message: the key is checked after the password has been typed, and
        // the refusal takes the place of the provider's reply.
        QCOMPARE(guion().mostrados().size(), 8);
        QCOMPARE(guion().ultimo().texto, mensaje);
        QCOMPARE(guion().ultimo().icono, Icono::Ninguno);
        QCOMPARE(cuadrosDeAviso(), 1);
        QVERIFY(m_proveedor.llamadas.isEmpty());
        QCOMPARE(cancelacionesRegistradas(), 0);
        // The typed password must not turn up in any text shown, the error message included.
        for (const InterfazGuion::Mostrado &m : guion().mostrados())
            QVERIFY(!m.texto.contains(contrasena));
    }

    // A provider that cannot be reached: the error is shown, the pointer is
    // back, nothing is recorded and the focus stays where it was.
    void falloDelProveedor()
    {
        // Set after init(), which starts each test with a provider that answers.
        m_proveedor.falla = true;
        guionCompleto(kFactura, m_key, QStringLiteral("clave de la llave"));

        CancelarFolioFiscalFactura(contexto(), m_control);

        // The request did go out, so the error comes from the provider's side and not from the
        // checks on the key or the UUID.
        QCOMPARE(m_proveedor.llamadas.size(), 1);
        QCOMPARE(guion().ultimo().icono, Icono::Critico);
        QVERIFY2(guion().ultimo().texto.contains(QStringLiteral("No se pudo conectar con el proveedor de timbrado")),
                 qPrintable(guion().ultimo().texto));
        // The pointer must return to normal even though the client threw while it was on wait.
        QCOMPARE(guion().cursores().constLast(), InterfazGuion::Cursor::Normal);
        QCOMPARE(cancelacionesRegistradas(), 0);
        // Unlike a finished or abandoned cancellation, a failure does not move the focus to the
        // control that was passed.
        QCOMPARE(m_ventana->focusWidget(), m_otro);
    }

    // A company database made before the two columns existed gets them when
    // it is opened, on both tables, and records a cancellation afterwards.
    void baseAnterior()
    {
        // Dropping the two columns from both tables turns the session's database into one of the
        // earlier shape; the rows of init() stay in it.
        const BaseDatos &bd = m_s->bd();
        for (const QString &t : {QStringLiteral("[facturas]"), QStringLiteral("[notas cliente]")})
            for (const QString &c : {QStringLiteral("cancelacionsat"), QStringLiteral("acusecancelacion")})
                bd.ejecutar(QStringLiteral("alter table %1 drop column %2").arg(t, c));

        QStringList agregadas = Esquema::delPrograma().agregarColumnasNuevasEn(bd);
        // Sorted so that the comparison does not depend on the order in which the tables and
        // columns are gone through.
        agregadas.sort();
        QCOMPARE(agregadas, (QStringList{"facturas.acusecancelacion", "facturas.cancelacionsat",
                                         "notas cliente.acusecancelacion", "notas cliente.cancelacionsat"}));
        // A second run finds nothing to add, so opening the company again and again does not try
        // to create the columns twice.
        QCOMPARE(Esquema::delPrograma().agregarColumnasNuevasEn(bd), QStringList{});

        const QDateTime momento(QDate(2026, 12, 17), QTime(10, 30, 15));
        // The result is the number of documents marked, one here. The time has whole seconds, so
        // it can be compared exactly once it has been stored and read back.
        QCOMPARE(RegistrarCancelacion(bd, DocumentoCancelacion::NotaCredito, kNota, momento, QStringLiteral("acuse")),
                 1);
        const QVariantList r = registro(DocumentoCancelacion::NotaCredito, kNota);
        QCOMPARE(r.value(0).toDateTime(), momento);
        QCOMPARE(r.value(1).toString(), QStringLiteral("acuse"));
        // Recording on a credit note leaves the invoices' new column null, so the update keeps to
        // the table of its kind.
        QVERIFY(registro(DocumentoCancelacion::Factura, kFactura).value(0).isNull());
    }

    // The credit-note list is still to come: the routine it will call, on the
    // demo company with its electronic credit-note series' own certificate,
    // key and password.
    void notaEnEmpresaDemo()
    {
        QTemporaryDir instalacion;
        UsarInstalacionDePrueba(instalacion);
        // A database apart from the session's. The context is pointed at it below, and the result
        // is read through this bd because registro() looks in the session's.
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        CargarEmpresaDemo(bd);
        AgregarSeriesElectronicasDemo(bd);

        Consulta q(bd, QStringLiteral("select c.certificado, c.llave, c.password from certificados c, [folios notas] f "
                                      "where c.documento = 1 and c.numero = f.numero and upper(f.esquema) = 'CFDI'"));
        q.ejecutar();
        QVERIFY(q.siguiente());
        // Written over the pair made in init(), at the same paths, so that guionCompleto picks the
        // demo certificate without changes.
        EscribirArchivoPrueba(m_cer, q.valor(0).toByteArray());
        EscribirArchivoPrueba(m_key, q.valor(1).toByteArray());
        // The column keeps the password as a stored secret; LeerSecreto gives it back as the user
        // would type it.
        const QString contrasena = LeerSecreto(q.valor(2).toString());
        const QString uuid = QStringLiteral("DE300000-0000-4000-8000-000000000001");
        InsertarFilaValida(bd, QStringLiteral("notas cliente"), {{"nota", "1-DEMO"}, {"uuid", uuid}});
        ContextoCancelacion ctx = contexto();
        ctx.bd = bd;
        ctx.empresa.PacProduccion = bd.escalar(QStringLiteral("select pacproduccion from empresa")).toString();
        // The stamp goes into the register that the demo company's own flag will ask for, so the
        // reply is 201 whichever way that flag is set.
        m_proveedor.timbres.insert(uuid, ctx.empresa.PacProduccion == QLatin1String("S") ? 1 : 0);
        guionCompleto(uuid, m_key, contrasena);

        CancelarFolioFiscalNota(ctx, m_control);

        QCOMPARE(guion().faltantes(), 0);
        QCOMPARE(m_proveedor.llamadas.size(), 1);
        QCOMPARE(CodigoRespuestaProveedor(guion().ultimo().detalles), QStringLiteral("201"));
        // The document keeps the reply exactly as the box's details show it.
        QCOMPARE(
            bd.escalar(QStringLiteral("select acusecancelacion from [notas cliente] where nota = '1-DEMO'")).toString(),
            guion().ultimo().detalles);
        QCOMPARE(m_ventana->focusWidget(), m_control);
    }

    // The invoice list's cancel action, as the program fills it at start-up,
    // runs the cancellation on the session's company and folders.
    void desdeListaFacturas()
    {
        // Fills the list's actions as at start-up; the check before the call makes sure that the
        // cancel action is among them.
        InstalarPrograma();
        Entorno &e = entorno();
        // The action receives just the list, so the account and the certificates' folder have to
        // reach it through the session's environment. These are set before it is called.
        e.empresa = contexto().empresa;
        e.carpetas.Cer = m_dir->path();
        guionCompleto(kFactura, m_key, QStringLiteral("clave de la llave"));
        FrmFacturas lista;

        QVERIFY(accionesFacturas().cancelarFolioFiscal);
        accionesFacturas().cancelarFolioFiscal(lista);

        QCOMPARE(m_proveedor.llamadas.size(), 1);
        QCOMPARE(m_proveedor.llamadas.first().usuario, QStringLiteral("cuenta-acme"));
        // The second prompt is the certificate dialog; its folder shows that the environment's Cer
        // was used.
        QCOMPARE(guion().mostrados().at(1).carpeta, m_dir->path());
        QCOMPARE(CodigoRespuestaProveedor(guion().ultimo().detalles), QStringLiteral("201"));
        // Read from the session's database, which the action had to find by itself: no context
        // with a database was passed to it.
        QVERIFY(!registro(DocumentoCancelacion::Factura, kFactura).value(0).isNull());
    }
};

VELTRANO_PRUEBA(TstCancelacion)
#include "tst_cancelacion.moc"
