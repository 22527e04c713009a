// The mails the recipients dialog prepares, sent for real to a mail server
// the test runs on 127.0.0.1: from the invoice list (its Enviar, the dialog,
// the PDF printed for the send), from the invoice preview's hand-over
// (EnviarCorreoVistaPrevia with a stand-in preview and its export) and from
// the preview window itself (its Enviar button, the dialog, the page as
// shown with its background), on both kinds of database. What arrives: the
// recipients with the customer's name, the sender typed in the dialog as
// From while the login stays the company's, the PDF written in this send and
// never an older one, the XML. On the demo company the invoice list's Enviar,
// and its Ver then the preview's Enviar, open the dialog over a sealed
// invoice, rebuild its XML and send to the test server; an unstamped CFDI's
// preview refuses to mail it.
#include "common/sesion/entorno.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/mail/correo.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "printing/destinatarios/enviocorreo.h"
#include "printing/destinatarios/mdiiniciodestinatarios.h"
#include "printing/vistaprevia/mdiinicioreportes2.h"
#include "printing/vistaprevia/vistapreviaactual.h"
#include "sales/instalarventas.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/frmfacturas.h"
#include "sales/listanotas/frmnotascliente.h"

#include "../fiscal/demofacturacion.h"
#include "../platform/sumiderosmtpprueba.h"
#include "../sales/listafacturasprueba.h"
#include "../sales/listanotasprueba.h"
#include "../vistaprevia/facturavistaprueba.h"

#include "alabrirse.h"
#include "capturas.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "principalprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// One message as the test server received it, decoded as a reader sees it.
struct CorreoLlegado
{
    QString sobre;    // the envelope's sender
    QStringList para; // the envelope's recipients
    QString de, a;    // the From and To headers
    QString asunto;
    QString cuerpo;
    QStringList adjuntos;       // "name:content" of each attachment, in order
    QList<QByteArray> archivos; // each attachment's bytes, in order
};

CorreoLlegado leerCorreo(const MensajeRecibido &r)
{
    CorreoLlegado c;
    c.sobre = r.de;
    c.para = r.para;
    const ParteMime todo = LeerParteMime(r.datos);
    c.de = DecodificarPalabrasCorreo(EncabezadoMime(todo.encabezados, "From"));
    c.a = DecodificarPalabrasCorreo(EncabezadoMime(todo.encabezados, "To"));
    c.asunto = DecodificarPalabrasCorreo(EncabezadoMime(todo.encabezados, "Subject"));
    const QList<ParteMime> partes = PartesMime(todo);
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i == 0) {
            c.cuerpo = QString::fromUtf8(partes[i].contenido).trimmed();
            continue;
        }
        static const QRegularExpression nombre(QStringLiteral("filename=\"([^\"]+)\""));
        const QString disposicion = QString::fromLatin1(EncabezadoMime(partes[i].encabezados, "Content-Disposition"));
        c.adjuntos << nombre.match(disposicion).captured(1) + QLatin1Char(':') + QString::fromUtf8(partes[i].contenido);
        c.archivos << partes[i].contenido;
    }
    return c;
}

// What a poppler tool prints about the PDF of those bytes (its path between
// the two lists of arguments).
QString herramientaPdf(const QString &programa, const QStringList &antes, const QByteArray &pdf,
                       const QStringList &despues = {})
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("adjunto.pdf"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    QProcess p;
    p.start(programa, antes + QStringList{ruta} + despues);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString textoPdf(const QByteArray &pdf)
{
    return herramientaPdf(QStringLiteral("pdftotext"), {QStringLiteral("-layout")}, pdf, {QStringLiteral("-")});
}

// The pictures the PDF draws (a page background is one more), as
// "pdfimages -list" lists them; their transparency masks do not count.
int imagenesPdf(const QByteArray &pdf)
{
    static const QRegularExpression imagen(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s"),
                                           QRegularExpression::MultilineOption);
    const QString lista = herramientaPdf(QStringLiteral("pdfimages"), {QStringLiteral("-list")}, pdf);
    int n = 0;
    for (auto it = imagen.globalMatch(lista); it.hasNext(); it.next())
        ++n;
    return n;
}

const QString kTimbrar = QStringLiteral("Se requiere que se TIMBRE esta factura");

const QString kLogin = QStringLiteral("ventas@acme.mx");
const QString kContrasena = QStringLiteral("clave del correo");

} // namespace

class TstCorreoDestinatarios : public QObject
{
    Q_OBJECT

    QTemporaryDir m_certificados;
    QTemporaryDir m_config;
    CertificadoTlsPrueba m_tls;
    std::unique_ptr<ServidorEnHilo<SumideroSmtp>> m_sumidero;
    quint16 m_puerto = 0;
    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<QTemporaryDir> m_carpeta;
    Manejadores m_antes;
    AccionesFacturas m_accionesAntes;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    QString ruta(const QString &archivo) const { return entorno().carpetas.Xml + QLatin1Char('/') + archivo; }

    static void escribir(const QString &ruta, const QByteArray &contenido)
    {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    // The sends go to the test server, trusting its certificate.
    void enviarAlSumidero()
    {
        accionesFacturas().enviarCorreo = [this](CuentaCorreo cuenta, const MensajeCorreo &mensaje) {
            cuenta.certificadosCa = m_tls.archivoCa;
            cuenta.segundosConexion = 5;
            cuenta.segundosTotal = 20;
            return EnviarCorreo(cuenta, mensaje);
        };
    }

    void cuentaDeCorreo(Empresa &empresa) const
    {
        empresa.ServidorSMTP = QStringLiteral("127.0.0.1");
        empresa.PuertoSMTP = QString::number(m_puerto);
        empresa.De = kLogin;
        empresa.Password = kContrasena;
    }

    // A fresh company database of the run's kind, its XML folder, the
    // company's mail account at the test server and the dialog installed.
    void sesionConCorreo()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_carpeta = std::make_unique<QTemporaryDir>();
        Entorno &e = entorno();
        e.carpetas.Xml = m_carpeta->path();
        e.empresa.Empresa = QStringLiteral("ACME");
        e.empresa.Nombre = QStringLiteral("ACME SA DE CV");
        cuentaDeCorreo(e.empresa);
        InstalarDestinatarios();
        enviarAlSumidero();
    }

    QList<CorreoLlegado> llegados()
    {
        QList<CorreoLlegado> r;
        QMutexLocker l(&(*m_sumidero)->mutex);
        for (const MensajeRecibido &m : (*m_sumidero)->mensajes)
            r << leerCorreo(m);
        return r;
    }

    QString usuarioDelSumidero()
    {
        QMutexLocker l(&(*m_sumidero)->mutex);
        return (*m_sumidero)->usuario;
    }

    void factura(const QString &clave, const QString &status)
    {
        InsertarFilaValida(bd(), QStringLiteral("facturas"),
                           {{"factura", clave},
                            {"serie", "A"},
                            {"esquema", "CFDI"},
                            {"cliente", 7},
                            {"status", status},
                            {"periodo", 2026},
                            {"fecha", QDate(2026, 3, 10)},
                            {"receptornombre", QStringLiteral("JOSÉ PÉREZ")}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_certificados.isValid());
        EmpezarInstalacionDePrueba(m_config);
        m_tls = CrearCertificadoTlsPrueba(m_certificados, QStringLiteral("servidor"));
    }

    void init()
    {
        m_sumidero = std::make_unique<ServidorEnHilo<SumideroSmtp>>(m_tls, AjustesSumidero{});
        m_puerto = m_sumidero->escuchar();
        QVERIFY(m_puerto);
        m_antes = manejadores();
        m_accionesAntes = accionesFacturas();
        CorreoDocumentoActual() = CorreoDocumento{};
        VistaPreviaActual() = VistaPrevia{};
    }

    void cleanup()
    {
        manejadores() = m_antes;
        accionesFacturas() = m_accionesAntes;
        CorreoDocumentoActual() = CorreoDocumento{};
        VistaPreviaActual() = VistaPrevia{};
        m_sesion.reset();
        m_carpeta.reset();
        m_sumidero.reset();
        instalarUi(nullptr);
    }

    // ---------------------------------------------------------------- the list

    void desdeLaLista_data()
    {
        QTest::addColumn<QString>("clave");        // A-1, or A-5 (cancelled) whose stored XML goes unchanged
        QTest::addColumn<bool>("imprime");         // the print-out writes the PDF
        QTest::addColumn<bool>("xml");             // "&Xml" ticked
        QTest::addColumn<QString>("remitente");    // typed after F8; empty: the company's
        QTest::addColumn<int>("respuesta");        // to "send the XML alone?": -1 not asked, 0 No, 1 Sí
        QTest::addColumn<QStringList>("adjuntos"); // empty: nothing sent
        const QString pdf1 = "A-1.pdf:%PDF-nuevo", pdf5 = "A-5.pdf:%PDF-nuevo", xml5 = "A-5.xml:<guardado/>";
        QTest::newRow("pdf") << "A-1" << true << false << "" << -1 << QStringList{pdf1};
        QTest::newRow("pdf-y-xml") << "A-5" << true << true << "" << -1 << QStringList{pdf5, xml5};
        QTest::newRow("remitente-escrito") << "A-1" << true << false << "cobranza@acme.mx" << -1 << QStringList{pdf1};
        QTest::newRow("sin-pdf-ni-xml") << "A-1" << false << false << "" << -1 << QStringList{};
        QTest::newRow("solo-xml-si") << "A-5" << false << true << "" << 1 << QStringList{xml5};
        QTest::newRow("solo-xml-no") << "A-5" << false << true << "" << 0 << QStringList{};
    }

    void desdeLaLista()
    {
        QFETCH(QString, clave);
        QFETCH(bool, imprime);
        QFETCH(bool, xml);
        QFETCH(QString, remitente);
        QFETCH(int, respuesta);
        QFETCH(QStringList, adjuntos);
        sesionConCorreo();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("JUAN");
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        InstalarVentas();
        InsertarFilaValida(
            bd(), QStringLiteral("clientes"),
            {{"numero", 7}, {"email1", "uno@cliente.mx"}, {"email2", ""}, {"email3", "Tres@Cliente.mx"}});
        factura(QStringLiteral("A-1"), QStringLiteral("POR COBRAR"));
        factura(QStringLiteral("A-5"), QStringLiteral("BAJA"));
        DefinirListaFacturas(bd(), QStringLiteral("select factura, serie, folio, cliente, fecha, esquema, uuid, "
                                                  "status, periodo from facturas"));
        // An older PDF of the key, from an earlier print.
        escribir(ruta(clave + ".pdf"), "%PDF-viejo");
        escribir(ruta(QStringLiteral("A-5.xml")), "<guardado/>");
        QStringList impresos;
        accionesFacturas().verFactura = [&](const QString &c, int, bool, const QString &) {
            impresos << c;
            if (imprime)
                escribir(ruta(c + ".pdf"), "%PDF-nuevo");
            return imprime;
        };
        auto lista = AbrirListaFacturas(QDate(2026, 3, 10));
        QVERIFY(lista);
        const int fila = lista->Fg1->buscarFila(clave, lista->Fg1->filasFijas(),
                                                lista->Fg1->indiceCampo(QStringLiteral("factura")));
        QVERIFY(fila > 0);
        lista->Fg1->fijarCelda(fila, 1);
        if (respuesta >= 0)
            ui().responder(respuesta == 1 ? Respuesta::Si : Respuesta::No);

        AlAbrirse<MDIInicioDestinatarios> dialogo([&](MDIInicioDestinatarios &d) {
            QCOMPARE(d.objectName(), QStringLiteral("MDIInicioDestinatarios"));
            QCOMPARE(d.Datos(4)->text(), clave);
            if (!remitente.isEmpty()) {
                QTest::keyClick(d.Datos(0), Qt::Key_F8);
                d.Datos(0)->setText(remitente);
            }
            d.Xml()->setChecked(xml);
            d.Aceptar()->click();
        });
        lista->Enviar();
        QCOMPARE(dialogo.abiertos, 1);
        QCOMPARE(impresos, QStringList{clave});
        QCOMPARE(ui().faltantes(), 0);
        QCOMPARE(ui().pendientes(), 0);

        const QList<CorreoLlegado> correos = llegados();
        QCOMPARE(correos.size(), adjuntos.isEmpty() ? 0 : 1);
        if (respuesta >= 0) {
            const auto &pregunta = ui().mostrados().first();
            QCOMPARE(
                pregunta.texto,
                QStringLiteral("No se generó el archivo PDF del documento.\n\n¿Desea enviar sólo el archivo XML?"));
            QCOMPARE(pregunta.botones, Botones::SiNoPorOmisionNo);
        }
        if (adjuntos.isEmpty()) {
            for (const auto &m : ui().mostrados())
                QVERIFY(m.texto != QStringLiteral("E-mail enviado correctamente"));
            return;
        }
        const CorreoLlegado &m = correos.first();
        const QString de = remitente.isEmpty() ? kLogin : remitente;
        QCOMPARE(m.sobre, de);
        QCOMPARE(m.de, QStringLiteral("\"ACME\" <") + de + QLatin1Char('>'));
        QCOMPARE(usuarioDelSumidero(), kLogin);
        QCOMPARE(m.para, (QStringList{"uno@cliente.mx", "Tres@Cliente.mx"}));
        QCOMPARE(m.a, QStringLiteral("JOSÉ PÉREZ <uno@cliente.mx>, JOSÉ PÉREZ <Tres@Cliente.mx>"));
        QCOMPARE(m.asunto, QStringLiteral("Su factura electrónica de ACME"));
        QCOMPARE(m.cuerpo, QStringLiteral("SU FACTURA No. ") + clave + QStringLiteral(" DE ACME SA DE CV"));
        QCOMPARE(m.adjuntos, adjuntos);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("E-mail enviado correctamente"));
        QCOMPARE(e.empresa.De, kLogin);
    }

    // ---------------------------------------------------------------- the preview

    // The preview's hand-over: its own kind and key for the dialog, the PDF
    // as its export writes it now, both paths emptied after the attempt.
    void desdeLaVistaPrevia_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("exporta");
        QTest::addColumn<QStringList>("adjuntos");
        QTest::newRow("a1") << "A-1" << true << QStringList{"A-1.pdf:%PDF-vista"};
        QTest::newRow("a2") << "A-2" << true << QStringList{"A-2.pdf:%PDF-vista"};
        QTest::newRow("sin-exportar") << "A-1" << false << QStringList{};
    }

    void desdeLaVistaPrevia()
    {
        QFETCH(QString, clave);
        QFETCH(bool, exporta);
        QFETCH(QStringList, adjuntos);
        sesionConCorreo();
        Entorno &e = entorno();
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 7}, {"email1", "uno@cliente.mx"}});
        factura(QStringLiteral("A-1"), QStringLiteral("POR COBRAR"));
        factura(QStringLiteral("A-2"), QStringLiteral("POR COBRAR"));
        escribir(ruta(clave + ".pdf"), "%PDF-viejo");
        // What the other windows left in the shared slots is not the preview's.
        e.registroActual.Factura = QStringLiteral("A-9");
        QWidget vista;
        vista.setObjectName(QStringLiteral("MDIInicioReportes2"));
        QStringList exportados;
        AlAbrirse<MDIInicioDestinatarios> dialogo([&](MDIInicioDestinatarios &d) {
            QCOMPARE(d.objectName(), QStringLiteral("MDIInicioDestinatarios2"));
            QCOMPARE(d.Datos(4)->text(), clave);
            QCOMPARE(d.Datos(1)->text(), QStringLiteral("uno@cliente.mx"));
            d.Aceptar()->click();
        });
        EnviarCorreoVistaPrevia(
            &vista, QStringLiteral("facturas"), clave,
            [&](const QString &archivo) {
                exportados << QFileInfo(archivo).fileName();
                if (exporta)
                    escribir(archivo, "%PDF-vista");
                return exporta;
            },
            entorno().empresa, entorno().clienteActual);
        QCOMPARE(dialogo.abiertos, 1);
        QCOMPARE(VistaPreviaActual().NombreDocumento, QStringLiteral("facturas"));
        QCOMPARE(VistaPreviaActual().NumeroDocumento, clave);
        QCOMPARE(exportados, QStringList{clave + ".pdf"});
        const QList<CorreoLlegado> correos = llegados();
        QCOMPARE(correos.size(), adjuntos.isEmpty() ? 0 : 1);
        if (!adjuntos.isEmpty()) {
            QCOMPARE(correos.first().adjuntos, adjuntos);
            QCOMPARE(correos.first().a, QStringLiteral("JOSÉ PÉREZ <uno@cliente.mx>"));
            QCOMPARE(usuarioDelSumidero(), kLogin);
        }
        QCOMPARE(CorreoDocumentoActual().ArchivoPdf, QString());
        QCOMPARE(CorreoDocumentoActual().ArchivoXml, QString());
        QCOMPARE(ui().faltantes(), 0);
    }

    // Cancelled, the preview exports and sends nothing.
    void vistaPreviaCancelada()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        InstalarDestinatarios();
        enviarAlSumidero();
        bool exportado = false;
        AlAbrirse<MDIInicioDestinatarios> dialogo([](MDIInicioDestinatarios &d) { d.Cancelar()->click(); });
        QWidget vista;
        EnviarCorreoVistaPrevia(
            &vista, QStringLiteral("facturas"), QStringLiteral("A-1"),
            [&](const QString &) {
                exportado = true;
                return true;
            },
            entorno().empresa, entorno().clienteActual);
        QCOMPARE(dialogo.abiertos, 1);
        QVERIFY(!exportado);
        QCOMPARE(llegados().size(), 0);
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // The preview window itself, on a stamped CFDI: the background chosen on
    // its toolbar, its "Enviar" button, the real dialog accepted; the mail
    // carries the page as shown, written in this send over an older file,
    // with the background when one was chosen, and the XML rebuilt from the
    // database when ticked.
    void vistaPreviaReal_data()
    {
        QTest::addColumn<int>("fondo");         // the toolbar's button pressed first: 1 "Normal", 2 "Copia"
        QTest::addColumn<bool>("xml");          // "&Xml" ticked
        QTest::addColumn<QString>("remitente"); // typed after F8; empty: the company's
        QTest::newRow("normal") << 1 << false << "";
        QTest::newRow("copia-y-xml") << 2 << true << "";
        QTest::newRow("remitente-escrito") << 1 << true << "cobranza@acme.mx";
    }

    void vistaPreviaReal()
    {
        QFETCH(int, fondo);
        QFETCH(bool, xml);
        QFETCH(QString, remitente);
        sesionConCorreo();
        InsertarFilaValida(bd(), QStringLiteral("folios facturas"),
                           {{"numero", 3}, {"serie", "A"}, {"esquema", "CFDI"}, {"imprimirlogotipo", "N"}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 7}, {"email1", "uno@cliente.mx"}, {"email3", "tres@cliente.mx"}});
        const QString clave = QStringLiteral("15-A");
        ::factura(bd(), clave, {{"receptornombre", QStringLiteral("JOSÉ PÉREZ")}});
        linea(bd(), clave, 1, 1, 100, QVariant(), 0, 16);
        escribir(ruta(clave + ".pdf"), "%PDF-viejo");
        escribir(ruta(clave + ".xml"), "<viejo/>");
        QPointer<MDIInicioReportes2> vista = MDIInicioReportes2::Reporte(QStringLiteral("facturas"), clave);
        QVERIFY(vista);
        const auto cerrar = qScopeGuard([&vista] { delete vista; });
        vista->boton(fondo)->trigger();
        // What other windows left in the shared slots is not the preview's.
        VistaPreviaActual().NumeroDocumento = QStringLiteral("A-9");

        AlAbrirse<MDIInicioDestinatarios> dialogo([&](MDIInicioDestinatarios &d) {
            QCOMPARE(d.objectName(), QStringLiteral("MDIInicioDestinatarios2"));
            QCOMPARE(d.parentWidget(), vista.data());
            QCOMPARE(d.Datos(4)->text(), clave);
            QVERIFY(d.Xml()->isVisible());
            if (!remitente.isEmpty()) {
                QTest::keyClick(d.Datos(0), Qt::Key_F8);
                d.Datos(0)->setText(remitente);
            }
            d.Xml()->setChecked(xml);
            d.Aceptar()->click();
        });
        vista->boton(6)->trigger();
        QCOMPARE(dialogo.abiertos, 1);
        QCOMPARE(ui().faltantes(), 0);
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("E-mail enviado correctamente")});

        const QList<CorreoLlegado> correos = llegados();
        QCOMPARE(correos.size(), 1);
        const CorreoLlegado &m = correos.first();
        const QString de = remitente.isEmpty() ? kLogin : remitente;
        QCOMPARE(m.sobre, de);
        QCOMPARE(m.de, QStringLiteral("\"ACME\" <") + de + QLatin1Char('>'));
        QCOMPARE(usuarioDelSumidero(), kLogin);
        QCOMPARE(entorno().empresa.De, kLogin);
        QCOMPARE(m.para, (QStringList{"uno@cliente.mx", "tres@cliente.mx"}));
        QCOMPARE(m.a, QStringLiteral("JOSÉ PÉREZ <uno@cliente.mx>, JOSÉ PÉREZ <tres@cliente.mx>"));
        QCOMPARE(m.asunto, QStringLiteral("Su factura electrónica de ACME"));
        QCOMPARE(m.cuerpo, QStringLiteral("SU FACTURA No. 15-A DE ACME SA DE CV"));
        QCOMPARE(m.adjuntos.size(), xml ? 2 : 1);
        QVERIFY(m.adjuntos[0].startsWith(clave + QStringLiteral(".pdf:%PDF")));
        const QString texto = textoPdf(m.archivos[0]);
        QVERIFY2(texto.contains(clave) && texto.contains(QStringLiteral("116.00")), qPrintable(texto));
        // The page's pictures, and the background's over them when chosen.
        vista->boton(1)->trigger();
        QVERIFY(vista->ExportarPdf(ruta(QStringLiteral("normal.pdf"))));
        QFile normal(ruta(QStringLiteral("normal.pdf")));
        QVERIFY(normal.open(QIODevice::ReadOnly));
        const QByteArray bytesNormal = normal.readAll();
        const int sinFondo = imagenesPdf(bytesNormal);
        // The QR code at least.
        QVERIFY(sinFondo >= 1);
        QCOMPARE(imagenesPdf(m.archivos[0]), sinFondo + (fondo == 2 ? 1 : 0));
        if (xml) {
            QVERIFY(m.adjuntos[1].startsWith(clave + QStringLiteral(".xml:")));
            QVERIFY(m.adjuntos[1].contains(kUuid));
            QVERIFY(!m.adjuntos[1].contains(QStringLiteral("<viejo/>")));
        }
        QCOMPARE(CorreoDocumentoActual().ArchivoPdf, QString());
        QCOMPARE(CorreoDocumentoActual().ArchivoXml, QString());
    }

    // ---------------------------------------------------------------- the demo

    // On the demo company: an invoice issued from the list, then either the
    // list's Ctrl+I or its Ver (Ctrl+1) with "Copia" and "Enviar" on the
    // preview: the dialog over it with the customer's addresses, "&Xml"
    // ticked, and the mail at the test server with the PDF written for the
    // send and the XML rebuilt from the database over a damaged file. A CFDI
    // that is not stamped yet is refused by the preview, with no dialog and
    // no mail (a CFD one is sealed when saved).
    void demo_data()
    {
        QTest::addColumn<QString>("serie"); // FD: CFD, sealed; FE: CFDI, saved and not stamped
        QTest::addColumn<bool>("vista");    // through the preview; else the list's own Enviar
        QTest::newRow("lista") << "FD" << false;
        QTest::newRow("vista-previa") << "FD" << true;
        QTest::newRow("vista-previa-sin-timbre") << "FE" << true;
    }

    void demo()
    {
        QFETCH(QString, serie);
        QFETCH(bool, vista);
        const bool timbrar = serie == QLatin1String("FE");
        DemoFacturacionPrueba demo;
        enviarAlSumidero();
        PrincipalPrueba v;
        FrmFacturas *lista = AbrirListaFacturasDemo(v);
        QVERIFY(lista);
        v.resize(1024, 768);
        AlAbrirse<FrmFactura> alta([&](FrmFactura &f) {
            LlenarFacturaDemo(f, serie, QStringLiteral("2"));
            f.Guardar->click();
            if (f.isVisible())
                f.reject();
        });
        lista->Fg1->setFocus();
        QTest::keyClick(lista->Fg1, Qt::Key_Insert);
        QCOMPARE(alta.abiertos, 1);
        const QString clave = QStringLiteral("1-") + serie;
        const QString xml = entorno().carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml");
        QVERIFY2(QFileInfo::exists(xml), qPrintable(demo.ui.textos().join(QLatin1Char('|'))));
        escribir(xml, "<dañado/>");
        Empresa &empresa = entorno().empresa;
        cuentaDeCorreo(empresa);
        const int fila = lista->Fg1->buscarFila(clave, lista->Fg1->filasFijas(),
                                                lista->Fg1->indiceCampo(QStringLiteral("factura")));
        QVERIFY(fila > 0);
        lista->Fg1->fijarCelda(fila, 1);
        demo.ui.limpiar();

        const bool capturar = demo.base.tipo() == TipoBase::Access;
        AlAbrirse<MDIInicioDestinatarios> dialogo([&](MDIInicioDestinatarios &d) {
            QCOMPARE(d.objectName(),
                     vista ? QStringLiteral("MDIInicioDestinatarios2") : QStringLiteral("MDIInicioDestinatarios"));
            QCOMPARE(d.Datos(0)->text(), kLogin);
            QCOMPARE(d.Datos(1)->text(), QStringLiteral("compras@cva.example"));
            QCOMPARE(d.Datos(2)->text(), QStringLiteral("pagos@cva.example"));
            QCOMPARE(d.Datos(4)->text(), clave);
            QVERIFY(d.Xml()->isVisible());
            d.Xml()->setChecked(true);
            QVERIFY(d.Frame3()->isVisible());
            if (capturar)
                QVERIFY(GuardarImagenSobre(v, d,
                                           vista ? QStringLiteral("destinatarios2-demo.png")
                                                 : QStringLiteral("destinatarios-demo.png")));
            d.Aceptar()->click();
        });
        lista->Fg1->setFocus();
        if (vista) {
            QTest::keyClick(lista->Fg1, Qt::Key_1, Qt::ControlModifier);
            auto *preview = qobject_cast<MDIInicioReportes2 *>(v.Area->activeSubWindow()->widget());
            QVERIFY(preview);
            QCOMPARE(preview->numeroDocumento(), clave);
            QCOMPARE(demo.ui.textos(), timbrar ? QStringList{kTimbrar} : QStringList{});
            if (!timbrar)
                preview->boton(2)->trigger();
            QApplication::processEvents();
            if (capturar)
                QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/vistaprevia-enviar-") + serie
                                      + QStringLiteral("-demo.png")));
            auto *barra = preview->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
            QVERIFY(barra);
            QWidget *enviar = barra->widgetForAction(preview->boton(6));
            QVERIFY(enviar && enviar->isVisible());
            QTest::mouseClick(enviar, Qt::LeftButton);
        } else {
            QTest::keyClick(lista->Fg1, Qt::Key_I, Qt::ControlModifier);
        }
        const QList<CorreoLlegado> correos = llegados();
        if (timbrar) {
            QCOMPARE(dialogo.abiertos, 0);
            QCOMPARE(correos.size(), 0);
            QCOMPARE(demo.ui.textos(), (QStringList{kTimbrar, kTimbrar}));
            QCOMPARE(int(demo.ui.ultimo().icono), int(Icono::Critico));
            v.Area->closeAllSubWindows();
            return;
        }
        QCOMPARE(dialogo.abiertos, 1);
        QVERIFY2(correos.size() == 1, qPrintable(demo.ui.textos().join(QLatin1Char('|'))));
        const CorreoLlegado &m = correos.first();
        QCOMPARE(m.para, (QStringList{"compras@cva.example", "pagos@cva.example"}));
        QCOMPARE(m.asunto, QStringLiteral("Su factura electrónica de FERRETERÍA LA ESCUADRA"));
        QCOMPARE(m.adjuntos.size(), 2);
        QVERIFY(m.adjuntos[0].startsWith(clave + QStringLiteral(".pdf:%PDF")));
        QVERIFY(textoPdf(m.archivos[0]).contains(clave));
        QVERIFY(m.adjuntos[1].startsWith(clave + QStringLiteral(".xml:")));
        QVERIFY(m.adjuntos[1].contains(QStringLiteral("<Comprobante")));
        QVERIFY(m.adjuntos[1].contains(QStringLiteral("sello=\"")));
        QVERIFY(!m.adjuntos[1].contains(QStringLiteral("dañado")));
        QCOMPARE(demo.ui.textos(), QStringList{QStringLiteral("E-mail enviado correctamente")});
        v.Area->closeAllSubWindows();
    }

    // ---------------------------------------------------------------- the credit-note list

    // The credit-note list's Enviar (Ctrl+I) through the real dialog to the
    // test server: the customer's addresses as recipients, each with the
    // note's receiver name; the PDF written for this send with the chosen
    // watermark, then the XML of a CFD or CFDI note whose file exists; the
    // server's refusal in the box; the login always the company's account.
    void notaDesdeLaLista_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QStringList>("correos"); // the customer's Email1 to Email3
        QTest::addColumn<bool>("xml");            // "&Xml" ticked (when offered)
        QTest::addColumn<bool>("conArchivoXml");  // the note's XML file exists
        QTest::addColumn<bool>("imprime");        // the print-out writes the PDF
        QTest::addColumn<QString>("remitente");   // typed after F8; empty: the company's
        QTest::addColumn<int>("respuesta");       // to "send the XML alone?": -1 not asked, 0 No, 1 Sí
        QTest::addColumn<QString>("rechazo");     // the server's refusal of the recipients
        QTest::addColumn<QStringList>("para");    // empty: nothing arrives
        QTest::addColumn<QStringList>("adjuntos");
        const QString pdf = "15-NC.pdf:%PDF-nota Copia", xml = "15-NC.xml:<nota/>";
        const QStringList tres{"uno@cliente.mx", "dos@cliente.mx", "tres@cliente.mx"};
        QTest::newRow("tres-destinatarios")
            << "CFDI" << tres << true << true << true << "" << -1 << "" << tres << QStringList{pdf, xml};
        QTest::newRow("solo-el-segundo") << "CFDI" << QStringList{"", "dos@cliente.mx", ""} << false << true << true
                                         << "" << -1 << "" << QStringList{"dos@cliente.mx"} << QStringList{pdf};
        QTest::newRow("nota-sin-xml") << "NOTA" << tres << true << true << true << "" << -1 << "" << tres
                                      << QStringList{pdf};
        QTest::newRow("xml-inexistente") << "CFD" << tres << true << false << true << "" << -1 << "" << tres
                                         << QStringList{pdf};
        QTest::newRow("sin-pdf-no") << "CFDI" << tres << true << true << false << "" << 0 << "" << QStringList{}
                                    << QStringList{};
        QTest::newRow("sin-pdf-solo-xml")
            << "CFDI" << tres << true << true << false << "" << 1 << "" << tres << QStringList{xml};
        QTest::newRow("sin-pdf-ni-xml") << "NOTA" << tres << false << true << false << "" << -1 << "" << QStringList{}
                                        << QStringList{};
        QTest::newRow("remitente-escrito")
            << "CFDI" << tres << false << true << true << "cobranza@acme.mx" << -1 << "" << tres << QStringList{pdf};
        QTest::newRow("rechazo") << "CFDI" << tres << false << true << true << "" << -1 << "550 5.1.1 Buzón inexistente"
                                 << QStringList{} << QStringList{};
    }

    void notaDesdeLaLista()
    {
        QFETCH(QString, esquema);
        QFETCH(QStringList, correos);
        QFETCH(bool, xml);
        QFETCH(bool, conArchivoXml);
        QFETCH(bool, imprime);
        QFETCH(QString, remitente);
        QFETCH(int, respuesta);
        QFETCH(QString, rechazo);
        QFETCH(QStringList, para);
        QFETCH(QStringList, adjuntos);
        if (!rechazo.isEmpty()) {
            AjustesSumidero a;
            a.rechazarEn = "RCPT";
            a.respuestaRechazo = rechazo.toUtf8();
            m_sumidero = std::make_unique<ServidorEnHilo<SumideroSmtp>>(m_tls, a);
            m_puerto = m_sumidero->escuchar();
        }
        sesionConCorreo();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("JUAN");
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        InstalarVentas();
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 7}, {"email1", correos[0]}, {"email2", correos[1]}, {"email3", correos[2]}});
        const QString clave = QStringLiteral("15-NC");
        InsertarFilaValida(bd(), QStringLiteral("notas cliente"),
                           {{"nota", clave},
                            {"serie", "NC"},
                            {"folio", 15},
                            {"esquema", esquema},
                            {"cliente", 7},
                            {"status", "ALTA"},
                            {"periodo", 2026},
                            {"fecha", QDate(2026, 3, 10)},
                            {"receptornombre", QStringLiteral("JOSÉ PÉREZ")}});
        DefinirListaNotas(bd());
        // An older PDF of the key, from an earlier print, never goes.
        escribir(ruta(clave + ".pdf"), "%PDF-viejo");
        if (conArchivoXml)
            escribir(ruta(clave + ".xml"), "<nota/>");
        QStringList impresos;
        accionesFacturas().verNota = [&](const QString &c, int formato, bool pdf, const QString &marca) {
            impresos << QStringLiteral("%1:%2:%3:%4").arg(c).arg(formato).arg(pdf).arg(marca);
            if (imprime)
                escribir(ruta(c + ".pdf"), "%PDF-nota " + marca.toUtf8());
            return imprime;
        };
        auto lista = AbrirListaNotas(QDate(2026, 3, 10));
        QVERIFY(lista);
        lista->Fg1->fijarCelda(lista->Fg1->filasFijas(), 1);
        if (respuesta >= 0)
            ui().responder(respuesta == 1 ? Respuesta::Si : Respuesta::No);

        AlAbrirse<MDIInicioDestinatarios> dialogo([&](MDIInicioDestinatarios &d) {
            QCOMPARE(d.objectName(), QStringLiteral("MDIInicioDestinatarios"));
            QCOMPARE(d.tipo(), DocumentoCorreo::Nota);
            QCOMPARE(d.Datos(4)->text(), clave);
            QCOMPARE(d.Xml()->isVisible(), esquema != QLatin1String("NOTA"));
            if (!remitente.isEmpty()) {
                QTest::keyClick(d.Datos(0), Qt::Key_F8);
                d.Datos(0)->setText(remitente);
            }
            d.Xml()->setChecked(xml);
            d.Pdf(2)->setChecked(true);
            d.Aceptar()->click();
        });
        lista->Fg1->setFocus();
        QTest::keyClick(lista->Fg1, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(dialogo.abiertos, 1);
        QCOMPARE(e.registroActual.Nota, clave);
        QCOMPARE(impresos, QStringList{clave + ":1:1:Copia"});
        QCOMPARE(ui().faltantes(), 0);
        QCOMPARE(ui().pendientes(), 0);
        if (respuesta >= 0) {
            QCOMPARE(ui().mostrados().first().botones, Botones::SiNoPorOmisionNo);
            QCOMPARE(
                ui().mostrados().first().texto,
                QStringLiteral("No se generó el archivo PDF del documento.\n\n¿Desea enviar sólo el archivo XML?"));
        }

        const QList<CorreoLlegado> correosLlegados = llegados();
        QCOMPARE(correosLlegados.size(), para.isEmpty() ? 0 : 1);
        // The login is the company's account whatever the dialog's sender.
        if (!adjuntos.isEmpty() || !rechazo.isEmpty())
            QCOMPARE(usuarioDelSumidero(), kLogin);
        QCOMPARE(e.empresa.De, kLogin);
        if (!rechazo.isEmpty()) {
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
            QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
            QVERIFY2(ui().ultimo().texto.contains(rechazo), qPrintable(ui().ultimo().texto));
            QVERIFY(QFileInfo::exists(ruta(clave + ".pdf")));
            return;
        }
        if (para.isEmpty()) {
            for (const auto &m : ui().mostrados())
                QVERIFY(m.texto != QStringLiteral("E-mail enviado correctamente"));
            return;
        }
        const CorreoLlegado &m = correosLlegados.first();
        const QString de = remitente.isEmpty() ? kLogin : remitente;
        QCOMPARE(m.sobre, de);
        QCOMPARE(m.de, QStringLiteral("\"ACME\" <") + de + QLatin1Char('>'));
        QCOMPARE(m.para, para);
        QStringList a;
        for (const QString &direccion : para)
            a << QStringLiteral("JOSÉ PÉREZ <") + direccion + QLatin1Char('>');
        QCOMPARE(m.a, a.join(QStringLiteral(", ")));
        QCOMPARE(m.asunto, QStringLiteral("Su factura electrónica de ACME"));
        QCOMPARE(m.cuerpo, QStringLiteral("SU NOTA DE CREDITO No. 15-NC DE ACME SA DE CV"));
        QCOMPARE(m.adjuntos, adjuntos);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("E-mail enviado correctamente"));
        QCOMPARE(ui().ultimo().icono, Icono::Informacion);
    }
};

VELTRANO_PRUEBA(TstCorreoDestinatarios)
#include "tst_correodestinatarios.moc"
