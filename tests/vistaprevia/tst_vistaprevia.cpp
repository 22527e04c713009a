// The invoice preview drawn in code on both kinds of database: its rows in
// the invoice's currency, the blocks per delivery note with their sums, the
// QR picture, words and legend by scheme, the page it draws, two previews
// on their own invoices, the toolbar's PDF with the open dialog, the page
// backgrounds in the PDF, and the hand-off to the desktop's mail client.
#include "common/sesion/entorno.h"
#include "fiscal/documento/monedadocumento.h"
#include "fiscal/timbrado/documentoguardado.h"
#include "platform/manejadores/manejadores.h"
#include "platform/qr/crearcbb.h"
#include "platform/report/vistapreviareporte.h"
#include "printing/destinatarios/mdiiniciodestinatarios.h"
#include "printing/vistaprevia/consultavistafactura.h"
#include "printing/vistaprevia/correoescritorio.h"
#include "printing/vistaprevia/datosvistafactura.h"
#include "printing/vistaprevia/disenovistafactura.h"
#include "printing/vistaprevia/mdiinicioreportes2.h"
#include "printing/vistaprevia/vistapreviaactual.h"
#include "sales/listafacturas/accionesfacturas.h"

#include "facturavistaprueba.h"

#include "alabrirse.h"
#include "capturas.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace {

const QString kTimbrar = QStringLiteral("Se requiere que se TIMBRE esta factura");

void serie(const BaseDatos &bd)
{
    InsertarFilaValida(bd, QStringLiteral("folios facturas"),
                       {{"numero", 3},
                        {"serie", "A"},
                        {"esquema", "CFDI"},
                        {"domicilio", "CALLE 1"},
                        {"leyenda1", "EMPRESA SA"},
                        {"leyenda2", "LEYENDA DOS"},
                        {"leyenda3", "LEYENDA TRES"},
                        {"imprimirlogotipo", "N"}});
}

QString leerTexto(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The first page of the PDF as a grey picture at 40 dots per inch.
QImage pintarPdf(const QString &pdf, const QString &carpeta)
{
    const QString base = carpeta + QStringLiteral("/pagina");
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("40"),
                                                   QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The box of the pixels that differ between two pictures of a page.
QRect diferencia(const QImage &a, const QImage &b)
{
    QRect r;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 10)
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

// The page as the blocks print: "[key]" a delivery note's heading, the code
// of each line, "=sum" the block's closing sum and "Total" the invoice's
// totals block.
QStringList bloques(const PaginaReporte &pagina)
{
    static const QRegularExpression codigo(QStringLiteral("^P\\d+$"));
    QStringList r;
    for (const ElementoPagina &e : pagina.elementos) {
        if (e.seccion == QLatin1String("grEncabezado") && e.control == QLatin1String("d"))
            r << QLatin1Char('[') + e.texto + QLatin1Char(']');
        else if (e.seccion == QLatin1String("Detalle") && codigo.match(e.texto).hasMatch())
            r << e.texto;
        else if (e.seccion == QLatin1String("grPie") && e.tipo == TipoElementoPagina::Texto)
            r << QLatin1Char('=') + e.texto;
        else if (e.seccion == QLatin1String("gf") && e.texto == QLatin1String("Total $"))
            r << QStringLiteral("Total");
    }
    return r;
}

QList<MDIInicioReportes2 *> abiertas()
{
    QList<MDIInicioReportes2 *> r;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *v = qobject_cast<MDIInicioReportes2 *>(w))
            r << v;
    }
    return r;
}

} // namespace

class TstVistaPrevia : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<QTemporaryDir> m_dir;
    AccionesFacturas m_acciones;
    QStringList m_abiertos;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }
    QString xml() const { return entorno().carpetas.Xml; }
    QString pdf(const QString &clave) const { return xml() + QLatin1Char('/') + clave + QStringLiteral(".pdf"); }

    MDIInicioReportes2 *abrir(const QString &clave)
    {
        MDIInicioReportes2 *v = MDIInicioReportes2::Reporte(QStringLiteral("facturas"), clave);
        if (v)
            v->resize(1024, 768);
        return v;
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_dir = std::make_unique<QTemporaryDir>();
        Carpetas &c = entorno().carpetas;
        c.Tmp = m_dir->filePath(QStringLiteral("Tmp"));
        c.Xml = m_dir->filePath(QStringLiteral("Xml"));
        QDir().mkpath(c.Tmp);
        QDir().mkpath(c.Xml);
        m_acciones = accionesFacturas();
        m_abiertos.clear();
        accionesFacturas().abrirArchivo = [this](const QString &archivo) { m_abiertos << archivo; };
        serie(bd());
    }
    void cleanup()
    {
        for (MDIInicioReportes2 *v : abiertas())
            delete v;
        accionesFacturas() = m_acciones;
        m_sesion.reset();
        m_dir.reset();
    }

    // A dollar invoice whose lines, converted one by one, add up to other
    // figures than its stored totals converted: every figure of the rows is
    // the one its fiscal file states, the block's sum is the lines' and the
    // words state the stored peso total.
    void cifrasEnMoneda()
    {
        // Four lines of 10 pesos with 0.5 off and 1.52 of VAT at 17.5: each
        // 0.57, 0.03 and 0.09; the peso totals would give 2.17 and 0.35.
        factura(bd(), QStringLiteral("15-A"),
                {{"moneda", "USD"},
                 {"tipocambio", 17.5},
                 {"subtotal", 38.0},
                 {"descuento", 2.0},
                 {"iva", 6.08},
                 {"total", 40.58},
                 {"retencion iva $", 3.5}});
        for (int i = 1; i <= 4; ++i)
            linea(bd(), QStringLiteral("15-A"), i, 2, 5, QVariant(), 0.5, 1.52);

        Comprobante c;
        c.Moneda = QStringLiteral("USD");
        c.TipoCambio = QStringLiteral("17.5");
        c.RetencionIva = 3.5;
        QVERIFY(CargarConceptosGuardados(bd(), TablasFactura(), QStringLiteral("15-A"), c.Conceptos, c.Partidas));
        const MonedaDocumento archivo(c, true);

        const FilasReporte filas = LeerFilasVistaFactura(bd(), QStringLiteral("15-A"));
        QCOMPARE(filas.filas(), 4);
        const auto cifra = [&filas](int fila, const char *campo) {
            return filas.valor(fila, QLatin1String(campo)).toDouble();
        };
        QCOMPARE(cifra(0, "ftotal"), archivo.total().toDouble());
        QCOMPARE(cifra(0, "fiva"), archivo.totalTrasladados().toDouble());
        QCOMPARE(cifra(0, "fdescuento"), archivo.descuento().toDouble());
        QCOMPARE(cifra(0, "fsubtotal"), archivo.subTotal().toDouble() - archivo.descuento().toDouble());
        QCOMPARE(cifra(3, "fsubtotal"), 2.16);
        QCOMPARE(cifra(3, "fiva"), 0.36);
        QCOMPARE(cifra(3, "ftotal"), 2.32);
        QCOMPARE(cifra(0, "retencion iva $"), 0.2);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(cifra(i, "dimporte"), archivo.conceptos().at(i).importe.toDouble());
            QCOMPARE(cifra(i, "dprecio"), archivo.conceptos().at(i).valorUnitario.toDouble());
            QCOMPARE(cifra(i, "dsubtotal"), 0.54);
        }

        const DatosVistaFactura datos = PrepararDatosFactura(bd(), entorno().carpetas, QStringLiteral("15-A"));
        QCOMPARE(datos.importeLetra, QStringLiteral("(Cuarenta Pesos 58/100 M.N.)"));
        QVERIFY(datos.conRetenciones);

        MDIInicioReportes2 *v = abrir(QStringLiteral("15-A"));
        QVERIFY(v);
        const QStringList textos = v->documentoMostrado().paginas.value(0).textos();
        for (const char *t : {"0.12", "2.16", "0.36", "2.32", "0.20", "0.57", "=2.28", "(Cuarenta Pesos 58/100 M.N.)",
                              "Retención IVA $", "Retención ISR $", "Retención CED $"}) {
            const QString buscado = QString::fromUtf8(t);
            const bool hay = buscado.startsWith(QLatin1Char('='))
                                 ? bloques(v->documentoMostrado().paginas.value(0)).contains(buscado)
                                 : textos.contains(buscado);
            QVERIFY2(hay, qPrintable(buscado + QStringLiteral(" falta en: ") + textos.join(QLatin1Char('|'))));
        }
        QVERIFY(!textos.contains(QStringLiteral("2.17")));
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // A foreign currency without an exchange rate cannot be drawn: the
    // engine's error box, a blank sheet, the window still open; an invoice
    // without lines shows its blank sheet without a message.
    void sinFilasQueMostrar()
    {
        factura(bd(), QStringLiteral("15-A"), {{"moneda", "USD"}, {"tipocambio", 0.0}});
        linea(bd(), QStringLiteral("15-A"), 1, 1, 100);
        factura(bd(), QStringLiteral("16-A"));
        MDIInicioReportes2 *v = abrir(QStringLiteral("15-A"));
        QVERIFY(v);
        QCOMPARE(ui().mostrados().size(), 1);
        QVERIFY2(ui().ultimo().texto.startsWith(QStringLiteral("Error ")), qPrintable(ui().ultimo().texto));
        QCOMPARE(int(ui().ultimo().icono), int(Icono::Ninguno));
        QCOMPARE(v->documentoMostrado().paginas.size(), 1);
        QVERIFY(v->documentoMostrado().paginas.first().elementos.isEmpty());
        QVERIFY(v->textoEstado().startsWith(QStringLiteral("Hecho en ")));
        QVERIFY(v->isVisible());
        MDIInicioReportes2 *sinLineas = abrir(QStringLiteral("16-A"));
        QVERIFY(sinLineas);
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(sinLineas->documentoMostrado().paginas.size(), 1);
    }

    // Lines of two delivery notes and lines typed on the invoice (no key or
    // an empty one) print in three blocks ordered by key, the lines in item
    // order within each, each closed by its sum; the totals once at the end.
    void bloquesPorRemision()
    {
        factura(bd(), QStringLiteral("15-A"));
        linea(bd(), QStringLiteral("15-A"), 1, 1, 10, QStringLiteral("2-R"));
        linea(bd(), QStringLiteral("15-A"), 2, 1, 1);
        linea(bd(), QStringLiteral("15-A"), 3, 2, 3, QStringLiteral("1-R"));
        linea(bd(), QStringLiteral("15-A"), 4, 1, 20, QStringLiteral("2-R"));
        linea(bd(), QStringLiteral("15-A"), 5, 1, 2, QStringLiteral(""));
        MDIInicioReportes2 *v = abrir(QStringLiteral("15-A"));
        QVERIFY(v);
        QCOMPARE(v->documentoMostrado().paginas.size(), 1);
        QCOMPARE(
            bloques(v->documentoMostrado().paginas.first()),
            (QStringList{"[]", "P2", "P5", "=3.00", "[1-R]", "P3", "=6.00", "[2-R]", "P1", "P4", "=30.00", "Total"}));
    }

    void datosFactura_data()
    {
        QTest::addColumn<QVariantMap>("cambios");
        QTest::addColumn<QString>("rechazo");
        QTest::addColumn<QString>("qr"); // the QR's text; "cbb" the series' image; "" none
        QTest::addColumn<QString>("leyenda");
        QTest::addColumn<bool>("retenciones");
        const QString cfdi = QStringLiteral("Esta factura es una representación impresa de un CFDi");
        const QString cfd = QStringLiteral("Esta factura es una representación impresa de un CFD");
        const QString texto = QStringLiteral("?re=XABC010101AB1&rr=XAXX010101000&tt=0000000116.000000&id=");
        // clang-format off
        QTest::newRow("cfdi timbrada") << QVariantMap{} << "" << texto + kUuid << cfdi << false;
        QTest::newRow("cfdi sin timbre") << QVariantMap{{"uuid", ""}} << kTimbrar << "" << cfdi << false;
        QTest::newRow("cfdi cancelada sin timbre") << QVariantMap{{"uuid", QVariant()}, {"status", "BAJA"}} << "" << texto << cfdi << false;
        QTest::newRow("cfd") << QVariantMap{{"esquema", "CFD"}, {"uuid", ""}} << "" << "" << cfd << false;
        QTest::newRow("cbb con imagen de la serie") << QVariantMap{{"esquema", "CBB"}, {"uuid", ""}} << "" << "cbb" << "" << false;
        QTest::newRow("nota") << QVariantMap{{"esquema", "NOTA"}, {"uuid", ""}} << "" << "" << "" << false;
        // In dollars at 17.5 the file states 5.71 + 0.91.
        QTest::newRow("cfdi en dólares") << QVariantMap{{"moneda", "USD"}, {"tipocambio", 17.5}} << "" << QStringLiteral("?re=XABC010101AB1&rr=XAXX010101000&tt=0000000006.620000&id=") + kUuid << cfdi << false;
        // The file states the total less the retention.
        QTest::newRow("una retención") << QVariantMap{{"retencion ced $", 0.01}} << "" << QStringLiteral("?re=XABC010101AB1&rr=XAXX010101000&tt=0000000115.990000&id=") + kUuid << cfdi << true;
        // clang-format on
    }
    // What the page takes from the invoice besides its rows, by scheme.
    void datosFactura()
    {
        QFETCH(QVariantMap, cambios);
        QFETCH(QString, rechazo);
        QFETCH(QString, qr);
        QFETCH(QString, leyenda);
        QFETCH(bool, retenciones);
        factura(bd(), QStringLiteral("15-A"), cambios);
        linea(bd(), QStringLiteral("15-A"), 1, 1, 100, QVariant(), 0, 16);
        QImage imagenSerie(12, 12, QImage::Format_RGB32);
        imagenSerie.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        imagenSerie.save(&buffer, "PNG");
        InsertarFilaValida(bd(), QStringLiteral("cbb"), {{"numero", 3}, {"documento", 0}, {"cbb", png}});

        const DatosVistaFactura d = PrepararDatosFactura(bd(), entorno().carpetas, QStringLiteral("15-A"));
        QVERIFY(d.existe);
        QCOMPARE(d.rechazo, rechazo);
        QCOMPARE(d.conRetenciones, retenciones);
        QCOMPARE(d.importeLetra, QStringLiteral("(Ciento DieciSeis Pesos 00/100 M.N.)"));
        if (qr.isEmpty())
            QVERIFY(d.qr.isNull());
        else if (qr == QLatin1String("cbb"))
            QCOMPARE(d.qr.convertToFormat(QImage::Format_RGB32), imagenSerie);
        else
            QCOMPARE(d.qr, ImagenQR(qr));

        // The page: the refusal first, the legend at the foot, the QR box
        // with its picture or empty, the retention rows.
        MDIInicioReportes2 *v = abrir(QStringLiteral("15-A"));
        QVERIFY(v);
        QCOMPARE(ui().textos(), rechazo.isEmpty() ? QStringList() : QStringList{rechazo});
        if (!rechazo.isEmpty())
            QCOMPARE(int(ui().ultimo().icono), int(Icono::Critico));
        const PaginaReporte &pagina = v->documentoMostrado().paginas.value(0);
        const ElementoPagina *pie = pagina.deControl(QStringLiteral("p1"));
        QCOMPARE(pie ? pie->texto : QString(), leyenda);
        const ElementoPagina *cbb = pagina.deControl(QStringLiteral("cbb"));
        QVERIFY(cbb);
        QCOMPARE(cbb->imagen.isNull(), qr.isEmpty());
        QCOMPARE(pagina.buscar(QStringLiteral("Retención ISR $")) != nullptr, retenciones);
    }

    // The page of one invoice: its series' texts, the receiver with the
    // postal code by kind, the invoice's own regime and no other document's,
    // the caption, the toolbar by index, the status text and Esc.
    void pagina()
    {
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 2}, {"nombre", "AGENTE DOS"}});
        factura(bd(), QStringLiteral("15-A"), {{"receptornointerior", "3"}});
        linea(bd(), QStringLiteral("15-A"), 1, 1, 100, QVariant(), 0, 16);
        // The regime of another document issued in this run.
        entorno().comprobante.RegimenFiscal = QStringLiteral("REGIMEN DE OTRO DOCUMENTO");
        MDIInicioReportes2 *v = abrir(QStringLiteral("15-A"));
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Factura 15-A"));
        QCOMPARE(VistaPreviaActual().NombreDocumento, QStringLiteral("facturas"));
        QCOMPARE(VistaPreviaActual().NumeroDocumento, QStringLiteral("15-A"));
        const QStringList textos = v->documentoMostrado().paginas.value(0).textos();
        const bool servidor = bd().esServidor();
        const QString calle = QStringLiteral("REFORMA No. 10 Int. 3   Col: CENTRO");
        const QStringList esperados{QStringLiteral("EMPRESA SA"),
                                    QStringLiteral("CALLE 1"),
                                    QStringLiteral("F A C T U R A"),
                                    QStringLiteral("15-A"),
                                    QStringLiteral("CLIENTE UNO ( 7 ) "),
                                    servidor ? calle + QStringLiteral(" CP 72000") : calle,
                                    servidor ? QStringLiteral("PUEBLA, PUEBLA")
                                             : QStringLiteral("PUEBLA, PUEBLA CP 72000"),
                                    QStringLiteral("AGENTE DOS"),
                                    QStringLiteral("30 Dias"),
                                    QStringLiteral("PRODUCTO 1"),
                                    QStringLiteral("116.00"),
                                    QStringLiteral("Régimen Fiscal: GENERAL"),
                                    QStringLiteral("LEYENDA DOS"),
                                    QStringLiteral("LEYENDA TRES"),
                                    kUuid,
                                    QStringLiteral("SELLO-DEL-SAT")};
        for (const QString &t : esperados)
            QVERIFY2(textos.contains(t), qPrintable(t + QStringLiteral(" falta en: ") + textos.join(QLatin1Char('|'))));
        QVERIFY(!textos.contains(QStringLiteral("REGIMEN DE OTRO DOCUMENTO")));
        QVERIFY(!textos.contains(QStringLiteral("Retención IVA $")));
        // The company has no logo: the picture box stays empty.
        const ElementoPagina *logo = v->documentoMostrado().paginas.value(0).deControl(QStringLiteral("p"));
        QVERIFY(logo && logo->imagen.isNull());

        const QList<std::pair<QString, QString>> botones{
            {"Normal", "Ctrl-3"}, {"Copia", ""}, {"Original", ""},  {"", ""}, {"Pdf", ""}, {"Enviar", "Ctrl-I"},
            {"Outlook", ""},      {"", ""},      {"Decimales", ""}, {"", ""}, {"", ""},    {"Cerrar", "Esc"}};
        for (int i = 0; i < botones.size(); ++i) {
            QAction *a = v->boton(i + 1);
            QVERIFY(a);
            QCOMPARE(a->text(), botones.at(i).first);
            if (!botones.at(i).second.isEmpty())
                QCOMPARE(a->toolTip(), botones.at(i).second);
        }
        QVERIFY(v->boton(4)->isSeparator() && v->boton(8)->isSeparator());
        QCOMPARE(v->boton(1)->menu()->actions().size(), 2);
        QCOMPARE(v->boton(9)->menu()->actions().first()->text(), QStringLiteral("Cantidad"));
        QVERIFY2(QRegularExpression(QStringLiteral("^Hecho en \\d*\\.\\d{0,2} segundos$"))
                     .match(v->textoEstado())
                     .hasMatch(),
                 qPrintable(v->textoEstado()));

        // Esc from the pages closes the whole window.
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v));
        QPointer<MDIInicioReportes2> vigilada(v);
        v->vista()->vista()->setFocus();
        QTest::keyClick(v->vista()->vista(), Qt::Key_Escape);
        QTRY_VERIFY(vigilada.isNull());
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // Only invoices open a preview, the kind compared in lower case; every
    // call opens one more.
    void soloFacturas()
    {
        factura(bd(), QStringLiteral("15-A"));
        linea(bd(), QStringLiteral("15-A"), 1, 1, 100);
        QVERIFY(!MDIInicioReportes2::Reporte(QStringLiteral("remisiones"), QStringLiteral("1-R")));
        QCOMPARE(VistaPreviaActual().NombreDocumento, QStringLiteral("remisiones"));
        QVERIFY(abiertas().isEmpty());
        QVERIFY(MDIInicioReportes2::Reporte(QStringLiteral("Facturas"), QStringLiteral("15-A")));
        QVERIFY(MDIInicioReportes2::Reporte(QStringLiteral("facturas"), QStringLiteral("15-A")));
        QCOMPARE(abiertas().size(), 2);
    }

    // Two previews on invoices A and B: each redraws, exports and offers the
    // files of its own invoice.
    void dosVistas()
    {
        factura(bd(), QStringLiteral("15-A"));
        linea(bd(), QStringLiteral("15-A"), 1, 1, 1234.5);
        factura(bd(), QStringLiteral("16-A"), {{"esquema", "CFD"}});
        linea(bd(), QStringLiteral("16-A"), 1, 1, 99);
        MDIInicioReportes2 *a = abrir(QStringLiteral("15-A"));
        MDIInicioReportes2 *b = abrir(QStringLiteral("16-A"));
        QVERIFY(a && b);
        a->boton(2)->trigger();
        b->boton(9)->trigger();
        QCOMPARE(a->indiceFondo(), kFondoCopia);
        QCOMPARE(a->formatoPrecio(), QStringLiteral("#,##0.00"));
        QCOMPARE(b->indiceFondo(), kFondoNormal);
        QCOMPARE(b->formatoPrecio(), QStringLiteral("#,##0.0000"));
        QVERIFY(a->documentoMostrado().paginas.value(0).buscar(QStringLiteral("1,234.50")));
        QVERIFY(b->documentoMostrado().paginas.value(0).buscar(QStringLiteral("99.0000")));
        QVERIFY(!a->documentoMostrado().fondo.isNull());
        QVERIFY(b->documentoMostrado().fondo.isNull());

        ui().elegirRuta(QString()).elegirRuta(QString());
        a->boton(5)->trigger();
        b->boton(5)->trigger();
        QCOMPARE(ui().faltantes(), 0);
        QCOMPARE(ui().mostrados().size(), 2);
        QCOMPARE(ui().mostrados().at(0).nombre, QStringLiteral("*15-A*"));
        QCOMPARE(ui().mostrados().at(1).nombre, QStringLiteral("*16-A*"));
        QVERIFY(leerTexto(pdf(QStringLiteral("15-A"))).contains(QStringLiteral("15-A")));
        QVERIFY(leerTexto(pdf(QStringLiteral("16-A"))).contains(QStringLiteral("99.0000")));
    }

    // "Pdf": the shown document beside the XML as <key>.pdf, then the open
    // dialog on the folder's files of the key; the file chosen opens, a
    // cancelled dialog opens nothing; a missing folder says so.
    void pdf()
    {
        factura(bd(), QStringLiteral("15-A"));
        linea(bd(), QStringLiteral("15-A"), 1, 1, 100, QVariant(), 0, 16);
        MDIInicioReportes2 *v = abrir(QStringLiteral("15-A"));
        QVERIFY(v);
        ui().elegirRuta(pdf(QStringLiteral("15-A")));
        v->AbrirPdfXml();
        QCOMPARE(ui().faltantes(), 0);
        const InterfazGuion::Mostrado &dialogo = ui().ultimo();
        QCOMPARE(int(dialogo.clase), int(InterfazGuion::Clase::AbrirArchivo));
        QCOMPARE(dialogo.titulo, QStringLiteral("Facturas en Formato Acrobat Pdf"));
        QCOMPARE(dialogo.propuesta, QStringLiteral("Facturas en PDF / XML (*.pdf)(*.xml)|*.pdf;*.xml"));
        QCOMPARE(dialogo.carpeta, xml());
        QCOMPARE(dialogo.nombre, QStringLiteral("*15-A*"));
        QCOMPARE(m_abiertos, QStringList{pdf(QStringLiteral("15-A"))});
        QFile archivo(pdf(QStringLiteral("15-A")));
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QVERIFY(archivo.read(4) == "%PDF");
        QVERIFY(leerTexto(pdf(QStringLiteral("15-A"))).contains(QStringLiteral("Régimen Fiscal: GENERAL")));
        // Its QR code reads back as the invoice's fiscal text.
        if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
            QTemporaryDir dibujo;
            const QString png = dibujo.filePath(QStringLiteral("pagina"));
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-singlefile"),
                               QStringLiteral("-png"), pdf(QStringLiteral("15-A")), png});
            QProcess zbar;
            zbar.start(QStringLiteral("zbarimg"),
                       {QStringLiteral("--quiet"), QStringLiteral("--raw"), png + QStringLiteral(".png")});
            QVERIFY(zbar.waitForFinished(20000));
            QCOMPARE(QString::fromLatin1(zbar.readAllStandardOutput()).trimmed(),
                     QStringLiteral("?re=XABC010101AB1&rr=XAXX010101000&tt=0000000116.000000&id=") + kUuid);
        }
        // The QR, the page's one picture, is kept lossless.
        QProcess imagenes;
        imagenes.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf(QStringLiteral("15-A"))});
        QVERIFY(imagenes.waitForFinished(20000));
        const QStringList listadas =
            QString::fromLatin1(imagenes.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QCOMPARE(listadas.size(), 1);
        QCOMPARE(listadas.first().simplified().section(QLatin1Char(' '), 8, 8) == QLatin1String("jpeg"), false);

        ui().elegirRuta(QString());
        v->AbrirPdfXml();
        QCOMPARE(m_abiertos.size(), 1);

        ui().limpiar();
        const QString falta = m_dir->filePath(QStringLiteral("no/existe"));
        entorno().carpetas.Xml = falta;
        v->AbrirPdfXml();
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("No se encuentra la carpeta\n\n") + falta});
        QCOMPARE(int(ui().ultimo().icono), int(Icono::Exclamacion));
        QVERIFY(!QFileInfo::exists(falta));
    }

    // An unstamped CFDI: drawn without QR after the message, and its Pdf,
    // Enviar and Outlook refuse it with that message, writing nothing;
    // Enviar opens no recipients dialog.
    void sinTimbreNoSale()
    {
        const Manejadores antes = manejadores();
        const auto restaurar = qScopeGuard([&antes] { manejadores() = antes; });
        InstalarDestinatarios();
        AlAbrirse<MDIInicioDestinatarios> dialogo([](MDIInicioDestinatarios &d) { d.Cancelar()->click(); });
        factura(bd(), QStringLiteral("15-A"), {{"uuid", ""}});
        linea(bd(), QStringLiteral("15-A"), 1, 1, 100);
        MDIInicioReportes2 *v = abrir(QStringLiteral("15-A"));
        QVERIFY(v);
        for (int boton : {5, 6, 7})
            v->boton(boton)->trigger();
        QCOMPARE(dialogo.abiertos, 0);
        // Nor does the preview surface print it or save it elsewhere.
        for (QAction *a : v->vista()->barra()->actions()) {
            QVERIFY(a->text() != QLatin1String("PDF"));
            if (a->text() == QLatin1String("Imprimir"))
                QVERIFY(!a->isEnabled());
        }
        QCOMPARE(ui().textos(), QStringList(4, kTimbrar));
        QCOMPARE(ui().faltantes(), 0);
        QVERIFY(QDir(xml()).isEmpty());
        QVERIFY(m_abiertos.isEmpty());
    }

    // The PDF of "Enviar" is written by the call that answers true; a path
    // it cannot write answers false after the message. The preview's own
    // toolbar keeps no second PDF button nor Cerrar.
    void exportarPdf()
    {
        factura(bd(), QStringLiteral("15-A"));
        linea(bd(), QStringLiteral("15-A"), 1, 1, 100);
        MDIInicioReportes2 *v = abrir(QStringLiteral("15-A"));
        QVERIFY(v);
        QVERIFY(v->ExportarPdf(pdf(QStringLiteral("15-A"))));
        QVERIFY(leerTexto(pdf(QStringLiteral("15-A"))).contains(QStringLiteral("15-A")));
        QVERIFY(QDir(xml()).mkdir(QStringLiteral("ocupado.pdf")));
        QVERIFY(!v->ExportarPdf(xml() + QStringLiteral("/ocupado.pdf")));
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(int(ui().ultimo().icono), int(Icono::Critico));
        for (QAction *a : v->vista()->barra()->actions())
            QVERIFY(a->text() != QLatin1String("PDF") && a->text() != QLatin1String("Cerrar"));
    }

    // The backgrounds and "Decimales" in the PDF: the page's texts, one
    // picture more for a background, the orange outlined word across the page ("Copia"
    // narrower than "Original"); "Decimales" then "Copia" keeps four
    // decimals with the copy background, "Decimales" alone has none.
    void fondosPdf()
    {
        factura(bd(), QStringLiteral("15-A"));
        linea(bd(), QStringLiteral("15-A"), 1, 1, 1234.5);
        MDIInicioReportes2 *v = abrir(QStringLiteral("15-A"));
        QVERIFY(v);
        QTemporaryDir dibujos;
        const QString ruta = pdf(QStringLiteral("15-A"));
        const auto exportar = [&](std::initializer_list<int> botones) {
            for (int b : botones)
                v->boton(b)->trigger();
            ui().elegirRuta(QString());
            v->boton(5)->trigger();
            return std::make_pair(leerTexto(ruta), pintarPdf(ruta, dibujos.path()));
        };
        const auto [textoNormal, normal] = exportar({1});
        QVERIFY(!normal.isNull());
        QVERIFY(textoNormal.contains(QStringLiteral("1,234.50")));
        QVERIFY(textoNormal.contains(QStringLiteral("Esta factura es una representación impresa de un CFDi")));

        const auto [textoCopia, copia] = exportar({2});
        const auto [textoOriginal, original] = exportar({3});
        QCOMPARE(textoCopia, textoNormal);
        QCOMPARE(textoOriginal, textoNormal);
        const QRect palabraCopia = diferencia(normal, copia);
        const QRect palabraOriginal = diferencia(normal, original);
        QVERIFY(palabraCopia.width() > normal.width() / 3);
        QVERIFY(palabraOriginal.width() > palabraCopia.width());
        // Across the middle of the page.
        QVERIFY(palabraCopia.contains(normal.rect().center()));

        const auto [textoDecimales, decimales] = exportar({9});
        QVERIFY(textoDecimales.contains(QStringLiteral("1,234.5000")));
        QVERIFY(!diferencia(normal, decimales).contains(normal.rect().center()));
        const auto [textoAmbos, ambos] = exportar({2});
        QCOMPARE(textoAmbos, textoDecimales);
        QVERIFY(!diferencia(copia, ambos).contains(normal.rect().center()));
        QVERIFY(diferencia(decimales, ambos).contains(normal.rect().center()));
        QCOMPARE(ui().faltantes(), 0);
    }

    void correoEscritorio_data()
    {
        QTest::addColumn<QString>("salida"); // the fake's exit code; empty: no program on the path
        QTest::addColumn<bool>("aviso");
        QTest::newRow("el cliente abre el mensaje") << "0" << false;
        QTest::newRow("ningún cliente responde") << "3" << true;
        QTest::newRow("sin xdg-email") << "" << true;
    }
    // "Outlook": the PDF written to the XML folder and handed to the
    // desktop's mail client with the subject, body, attachment and the
    // placeholder recipient, as an argument list; a message when none
    // answers.
    void correoEscritorio()
    {
        QFETCH(QString, salida);
        QFETCH(bool, aviso);
        factura(bd(), QStringLiteral("15-A"));
        linea(bd(), QStringLiteral("15-A"), 1, 1, 100);
        QTemporaryDir bin;
        const QString argumentos = bin.filePath(QStringLiteral("argumentos.txt"));
        if (!salida.isEmpty()) {
            QFile falso(bin.filePath(QStringLiteral("xdg-email")));
            QVERIFY(falso.open(QIODevice::WriteOnly));
            falso.write(
                QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n").arg(argumentos, salida).toUtf8());
            falso.close();
            falso.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray ruta = qgetenv("PATH");
        const auto restaurar = qScopeGuard([&ruta] { qputenv("PATH", ruta); });
        qputenv("PATH", QFile::encodeName(bin.path()) + (salida.isEmpty() ? QByteArray() : ":" + ruta));
        MDIInicioReportes2 *v = abrir(QStringLiteral("15-A"));
        QVERIFY(v);
        v->boton(7)->trigger();
        const QString archivo = pdf(QStringLiteral("15-A"));
        QVERIFY(QFileInfo::exists(archivo));
        if (aviso) {
            QTRY_COMPARE(ui().mostrados().size(), 1);
            QCOMPARE(ui().ultimo().texto, MensajeSinClienteCorreo(archivo));
            QCOMPARE(int(ui().ultimo().icono), int(Icono::Critico));
        }
        if (!salida.isEmpty()) {
            QTRY_VERIFY(QFileInfo(argumentos).size() > 0);
            QFile f(argumentos);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                     (QStringList{"--subject", "Asunto del mensaje", "--body", "Este es el texto del mensaje",
                                  "--attach", archivo, "destinatario@example.com"}));
        }
        // Any late message would show now.
        QTest::qWait(100);
        QCOMPARE(ui().mostrados().size(), aviso ? 1 : 0);
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 2}, {"nombre", "AGENTE DOS"}});
        factura(bd(), QStringLiteral("15-A"),
                {{"retencion iva $", 10.67}, {"total", 1311.73}, {"subtotal", 1140.0}, {"iva", 182.4}});
        linea(bd(), QStringLiteral("15-A"), 1, 2, 250, QStringLiteral("1-R"), 0, 80);
        linea(bd(), QStringLiteral("15-A"), 2, 1, 40, QVariant(), 0, 6.4);
        linea(bd(), QStringLiteral("15-A"), 3, 3, 200, QStringLiteral("2-R"), 0, 96);
        MDIInicioReportes2 *v = abrir(QStringLiteral("15-A"));
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        QApplication::processEvents();
        v->grab().save(CarpetaCapturas() + QStringLiteral("/vistaprevia-factura.png"));
        for (const auto &[boton, nombre] : {std::pair{1, "normal"}, {2, "copia"}, {3, "original"}, {9, "decimales"}}) {
            v->boton(boton)->trigger();
            ui().elegirRuta(QString());
            v->boton(5)->trigger();
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf("15-A"),
                               CarpetaCapturas() + QStringLiteral("/vistaprevia-pdf-") + QLatin1String(nombre)});
        }
    }
};

VELTRANO_PRUEBA(TstVistaPrevia)
#include "tst_vistaprevia.moc"
