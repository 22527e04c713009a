// Stamped invoices and credit notes in pesos, dollars and euros printed to
// PDF on every layout that draws their QR, and read back from outside: the
// QR as zbarimg decodes it against the stamped file, the figures of the
// sizes layout as pdftotext reads them against the file's, the stamp block
// laid out whole with 2048-bit seals, and the pictures the PDF keeps.
#include "../fiscal/escenariotimbrado.h"

#include "common/sesion/basetemporal.h"
#include "fiscal/instalarfiscal.h"
#include "platform/report/paginacionreporte.h"
#include "printing/facturas/formatos/formatosfijos.h"
#include "printing/facturas/formatos/tallas.h"
#include "printing/facturas/verdocumento.h"
#include "printing/marco/inicioreporte.h"

#include "capturas.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString kUuidTimbre = QStringLiteral("7A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");

// A stamp reply whose seal is as long as a 2048-bit one (344 characters of
// base64), as the tax authority's are.
QString respuestaTimbre()
{
    const auto etiqueta = [](const char *nombre, const QString &valor) -> QString {
        const QString n = QLatin1String(nombre);
        return QLatin1Char('<') + n + QLatin1Char('>') + valor + QStringLiteral("</") + n + QLatin1Char('>');
    };
    QByteArray sello(256, '\0');
    for (int i = 0; i < sello.size(); ++i)
        sello[i] = char((i * 73 + 11) % 256);
    return etiqueta("Codigo", QStringLiteral("200")) + etiqueta("UUID", kUuidTimbre)
           + etiqueta("FechaTimbrado", QStringLiteral("2026-12-17T10:00:00"))
           + etiqueta("CadenaOriginal", CadenaTimbrePrueba(kUuidTimbre))
           + etiqueta("CertificadoSAT", QStringLiteral("20001000000300022323"))
           + etiqueta("SelloSAT", QString::fromLatin1(sello.toBase64())) + etiqueta("QRCode", QStringLiteral("?re=A"));
}

// What the stamped file states, read as any reader of the file reads it.
struct Archivo
{
    QString emisor, receptor, total, subTotal, descuento, trasladados, uuid;
    QMap<QString, QString> retenciones; // by tax: "IVA", "ISR"
    QStringList valoresUnitarios, importes;
};

Archivo leerArchivo(const QString &ruta)
{
    QFile f(ruta);
    Archivo a;
    if (!f.open(QIODevice::ReadOnly))
        return a;
    QXmlStreamReader x(&f);
    bool enRetenciones = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && x.name() == QLatin1String("Retenciones"))
            enRetenciones = false;
        if (!x.isStartElement())
            continue;
        const QXmlStreamAttributes at = x.attributes();
        const auto v = [&at](const char *n) { return at.value(QLatin1String(n)).toString(); };
        const QStringView nombre = x.name();
        if (nombre == QLatin1String("Comprobante")) {
            a.total = v("total");
            a.subTotal = v("subTotal");
            a.descuento = v("descuento");
        } else if (nombre == QLatin1String("Emisor")) {
            a.emisor = v("rfc");
        } else if (nombre == QLatin1String("Receptor")) {
            a.receptor = v("rfc");
        } else if (nombre == QLatin1String("Concepto")) {
            a.valoresUnitarios << v("valorUnitario");
            a.importes << v("importe");
        } else if (nombre == QLatin1String("Impuestos")) {
            a.trasladados = v("totalImpuestosTrasladados");
        } else if (nombre == QLatin1String("Retenciones")) {
            enRetenciones = true;
        } else if (enRetenciones && nombre == QLatin1String("Retencion")) {
            const QString impuesto = v("impuesto");
            a.retenciones.insert(
                impuesto, QString::number(a.retenciones.value(impuesto).toDouble() + v("importe").toDouble(), 'f', 2));
        } else if (nombre == QLatin1String("TimbreFiscalDigital")) {
            a.uuid = v("UUID");
        }
    }
    return a;
}

// The QR text of a CFDI by the fiscal rule: the RFCs (a 12-character one
// with an "X" in front), the file's total with ten integer digits and six
// decimals, the stamp's UUID.
QString qrDelArchivo(const Archivo &a)
{
    const auto rfc = [](const QString &r) -> QString { return r.size() == 12 ? QLatin1Char('X') + r : r; };
    return QStringLiteral("?re=") + rfc(a.emisor) + QStringLiteral("&rr=") + rfc(a.receptor) + QStringLiteral("&tt=")
           + QString::asprintf("%017.6f", a.total.toDouble()) + QStringLiteral("&id=") + a.uuid;
}

// A figure as the layouts print it: two decimals with thousands commas.
QString impreso(const QString &cifra)
{
    return QLocale(QLocale::English).toString(cifra.toDouble(), 'f', 2);
}

QString correr(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every QR that zbarimg finds on the pages of the PDF drawn at 300 dpi, in
// the grey levels zbar reads; uncompressed, as compressing the pictures was
// most of the drawing's time.
QStringList qrDelPdf(const QString &pdf, const QString &carpeta)
{
    const QString prefijo = carpeta + QStringLiteral("/pagina");
    correr(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), pdf, prefijo});
    QStringList r;
    const QStringList paginas = QDir(carpeta).entryList({QStringLiteral("pagina*.pgm")}, QDir::Files, QDir::Name);
    for (const QString &pagina : paginas) {
        const QString leido = correr(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                                 carpeta + QLatin1Char('/') + pagina});
        for (const QString &l : leido.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            r << l;
    }
    return r;
}

QString texto(const QString &pdf)
{
    return correr(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The figure printed right after the caption on its line.
QString cifraTras(const QString &textoPdf, const QString &patron)
{
    const QRegularExpression re(patron + QStringLiteral("\\s+(-?[\\d,]+\\.\\d\\d)"));
    return re.match(textoPdf).captured(1);
}

} // namespace

class TstImpresionTimbrada : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<EscenarioTimbrado> m_esc;
    std::unique_ptr<QTemporaryDir> m_dir;
    Carpetas m_carpetas;
    BaseTemporal m_tallas;

    const BaseDatos &bd() const { return m_sesion->bd(); }

    // A document issued and stamped: three lines whose amounts, converted one
    // by one, add up to other figures than the peso sums converted; on an
    // invoice withheld VAT and income tax.
    QString timbrado(bool esNota, const QString &moneda, const QString &tipoCambio)
    {
        const auto ajuste = [&](ValoresSolicitud &v) {
            v.moneda = moneda;
            v.tipoCambio = tipoCambio;
            v.lineas.clear();
            for (int i = 1; i <= 3; ++i) {
                const QString codigo = QStringLiteral("ZAP-%1").arg(i);
                v.lineas << (esNota ? LineaNota(QStringLiteral("1-A"), codigo, QStringLiteral("ZAPATO"),
                                                QStringLiteral("PAR"), 1, 100.07)
                                    : LineaFactura(codigo, QStringLiteral("ZAPATO"), QStringLiteral("PAR"), 1, 100.07));
            }
            if (!esNota) {
                v.retencionIva = QStringLiteral("10");
                v.retencionIsr = QStringLiteral("7.5");
            }
        };
        const QString clave = esNota ? m_esc->nota(1, {}, ajuste) : m_esc->factura(1, {}, ajuste);
        if (clave.isEmpty())
            return {};
        ClienteTimbradoFijo cliente(respuestaTimbre());
        const bool hecho = esNota ? TimbrarNota(m_esc->timbrado(), clave) : TimbrarFactura(m_esc->timbrado(), clave);
        return hecho ? clave : QString();
    }

    EntornoImpresion entorno(bool tallas)
    {
        EntornoImpresion e;
        e.bd = bd();
        e.carpetas = &m_carpetas;
        e.empresa = QStringLiteral("CALZADO DEMO");
        e.nombreEmpresa = QStringLiteral("CALZADO DEMO SA DE CV");
        e.tallas = tallas;
        return e;
    }

    // Prints the document to its PDF: formato 1 normal, 2 grouped (its lines
    // made of a delivery note on file), "tallas" the sizes layout.
    QString imprimir(bool esNota, const QString &clave, const QString &layout)
    {
        if (layout == QLatin1String("agrupado")) {
            InsertarFilaValida(bd(), QStringLiteral("remisiones"),
                               {{"remision", "1-R"}, {"pedido", "P1"}, {"obs", "ENTREGA"}});
            bd().ejecutar(
                bd().traducir(QStringLiteral("update [facturas detalles] set remision = ? where factura = ?")),
                {QStringLiteral("1-R"), clave});
        }
        EntornoImpresion e = entorno(layout == QLatin1String("tallas"));
        const int formato = layout == QLatin1String("agrupado") ? 2 : 1;
        const bool hecho = esNota ? VerNota(e, clave, formato, true, QString())
                                  : VerFactura(e, clave, formato, true, QString());
        return hecho ? m_carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".pdf") : QString();
    }

private Q_SLOTS:
    void initTestCase() { InstalarFiscal(); }
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_esc = std::make_unique<EscenarioTimbrado>(bd());
        m_esc->notaSerie();
        m_dir = std::make_unique<QTemporaryDir>();
        m_carpetas = m_esc->c;
        m_carpetas.Tmp = m_dir->filePath(QStringLiteral("Tmp"));
        QDir().mkpath(m_carpetas.Tmp);
        creacionBaseTallas() = [this](const BaseDatos &base, const QString &factura) -> std::optional<BaseDatos> {
            return BaseDatos::abrirArchivoDeTrabajo(CrearBaseTallas(base, factura, m_tallas));
        };
    }
    void cleanup()
    {
        creacionBaseTallas() = nullptr;
        m_tallas = BaseTemporal{};
        m_esc.reset();
        m_sesion.reset();
        m_dir.reset();
    }

    // The QR that the printed page carries is the one its stamped file
    // makes: the file's total in the file's currency.
    void qrDelImpreso_data()
    {
        QTest::addColumn<bool>("esNota");
        QTest::addColumn<QString>("moneda");
        QTest::addColumn<QString>("tipoCambio");
        QTest::addColumn<QString>("layout");
        for (const auto &[moneda, cambio] : {std::pair{"MXN", "1"}, {"USD", "13.5876"}, {"EUR", "21.3"}}) {
            for (const char *layout : {"normal", "agrupado", "tallas"})
                QTest::addRow("factura %s %s", moneda, layout) << false << moneda << cambio << layout;
            QTest::addRow("nota %s", moneda) << true << moneda << cambio << "normal";
        }
    }
    void qrDelImpreso()
    {
        QFETCH(bool, esNota);
        QFETCH(QString, moneda);
        QFETCH(QString, tipoCambio);
        QFETCH(QString, layout);
        const QString clave = timbrado(esNota, moneda, tipoCambio);
        QVERIFY(!clave.isEmpty());
        const Archivo archivo = leerArchivo(m_esc->rutaXml(clave));
        QCOMPARE(archivo.uuid, kUuidTimbre);
        const QString pdf = imprimir(esNota, clave, layout);
        QVERIFY(QFileInfo::exists(pdf));
        QCOMPARE(qrDelPdf(pdf, m_dir->path()), QStringList{qrDelArchivo(archivo)});
    }

    // Every figure the sizes layout prints is the one the file states: the
    // totals, each retention, each line's unit value and amount, and the
    // cents of the amount in words and of the promissory note.
    void cifrasDeTallas_data()
    {
        QTest::addColumn<QString>("moneda");
        QTest::addColumn<QString>("tipoCambio");
        QTest::newRow("pesos") << "MXN"
                               << "1";
        QTest::newRow("dólares") << "USD"
                                 << "13.5876";
        QTest::newRow("euros") << "EUR"
                               << "21.3";
    }
    void cifrasDeTallas()
    {
        QFETCH(QString, moneda);
        QFETCH(QString, tipoCambio);
        const QString clave = timbrado(false, moneda, tipoCambio);
        QVERIFY(!clave.isEmpty());
        const Archivo a = leerArchivo(m_esc->rutaXml(clave));
        const QString pdf = imprimir(false, clave, QStringLiteral("tallas"));
        QVERIFY(QFileInfo::exists(pdf));
        const QString t = texto(pdf);
        const double descuento = a.descuento.toDouble();
        QCOMPARE(cifraTras(t, QStringLiteral("(?<!Sub)Total \\$")), impreso(a.total));
        QCOMPARE(cifraTras(t, QStringLiteral("(?<!Retención )IVA \\$")), impreso(a.trasladados));
        QCOMPARE(cifraTras(t, QStringLiteral("SubTotal \\$")),
                 impreso(QString::number(a.subTotal.toDouble() - descuento, 'f', 4)));
        QCOMPARE(cifraTras(t, QStringLiteral("Descuento \\$")), impreso(a.descuento));
        QCOMPARE(cifraTras(t, QStringLiteral("Retención IVA \\$")),
                 impreso(a.retenciones.value(QStringLiteral("IVA"))));
        QCOMPARE(cifraTras(t, QStringLiteral("Retención ISR \\$")),
                 impreso(a.retenciones.value(QStringLiteral("ISR"))));
        QCOMPARE(cifraTras(t, QStringLiteral("la cantidad de \\$")), impreso(a.total));
        const QString centavos = impreso(a.total).section(QLatin1Char('.'), 1);
        QVERIFY2(t.contains(QLatin1Char(' ') + centavos + QStringLiteral("/100")), qPrintable(t));
        QCOMPARE(a.importes.size(), 3);
        for (int i = 0; i < a.importes.size(); ++i) {
            QVERIFY2(t.contains(impreso(a.valoresUnitarios.at(i))), qPrintable(a.valoresUnitarios.at(i) + t));
            QVERIFY2(t.contains(impreso(a.importes.at(i))), qPrintable(a.importes.at(i) + t));
        }
    }

    // With 2048-bit seals every text of the stamp block prints whole, each
    // below the one above it: the seal, the stamp's seal and its cadena
    // never reach the caption under them.
    void bloqueDelTimbre_data()
    {
        QTest::addColumn<bool>("esNota");
        QTest::addColumn<QString>("layout");
        QTest::newRow("factura normal") << false << "normal";
        QTest::newRow("factura agrupada") << false << "agrupado";
        QTest::newRow("factura por tallas") << false << "tallas";
        QTest::newRow("nota") << true << "normal";
    }
    void bloqueDelTimbre()
    {
        QFETCH(bool, esNota);
        QFETCH(QString, layout);
        const QString clave = timbrado(esNota, QStringLiteral("USD"), QStringLiteral("13.5876"));
        QVERIFY(!clave.isEmpty());
        QVERIFY(imprimir(esNota, clave, layout).endsWith(QStringLiteral(".pdf")));
        EntornoImpresion e = entorno(layout == QLatin1String("tallas"));
        const DocumentoImpreso documento = esNota ? DocumentoImpreso::Nota : DocumentoImpreso::Factura;
        std::optional<PreparacionImpresion> prep = PrepararImpresion(
            e, {documento, clave, layout == QLatin1String("agrupado") ? 2 : 1, false, QString()});
        QVERIFY(prep);
        DisenoReporte diseno = DisenoFormatoFijo(prep->eleccion.formato);
        AbrirFormatoFijo(diseno, prep->filas, prep->entrada);
        const DocumentoReporte impreso = PaginarReporte(diseno, prep->filas, QDateTime::currentDateTime());
        // The stamp block stands in the document's footer.
        const auto buscar = [&impreso](const char *control) -> std::pair<int, const ElementoPagina *> {
            for (int p = 0; p < impreso.paginas.size(); ++p) {
                for (const ElementoPagina &e : impreso.paginas.at(p).elementos) {
                    if (e.control == QLatin1String(control) && e.seccion == QStringLiteral("Sección7"))
                        return {p, &e};
                }
            }
            return {-1, nullptr};
        };
        const QString tabla = esNota ? QStringLiteral("[notas cliente]") : QStringLiteral("facturas");
        const QString columnaClave = esNota ? QStringLiteral("nota") : QStringLiteral("factura");
        const auto guardado = [&](const char *columna) {
            return bd()
                .escalar(QStringLiteral("select ") + QLatin1String(columna) + QStringLiteral(" from ") + tabla
                             + QStringLiteral(" where ") + columnaClave + QStringLiteral(" = ?"),
                         {clave})
                .toString();
        };
        QCOMPARE(guardado("sellosat").size(), 344);
        const char *orden[] = {"e19", "Texto14", "Etiqueta19", "Texto15", "e18", "Texto13"};
        const std::map<QString, QString> textos{{QStringLiteral("Texto14"), guardado("sello")},
                                                {QStringLiteral("Texto15"), guardado("sellosat")},
                                                {QStringLiteral("Texto13"), guardado("cadenaoriginalsat")}};
        for (std::size_t i = 0; i < std::size(orden); ++i) {
            const auto [pagina, e] = buscar(orden[i]);
            QVERIFY2(e, orden[i]);
            // A seal prints whole, over as many lines as it takes.
            const auto texto = textos.find(QLatin1String(orden[i]));
            if (texto != textos.end()) {
                QCOMPARE(e->lineas.join(QString()), texto->second);
                QVERIFY(e->rect.height() >= int(e->lineas.size()) * e->interlineado);
            }
            if (i == 0)
                continue;
            const auto [paginaArriba, arriba] = buscar(orden[i - 1]);
            QCOMPARE(paginaArriba, pagina);
            QVERIFY2(arriba->rect.bottom() < e->rect.top(), orden[i]);
        }
    }

    // The bar codes the PDF keeps are stored losslessly: the QR of a CFDI
    // invoice or credit note and a CBB series' picture, never as JPEG.
    void codigosSinPerdida_data()
    {
        QTest::addColumn<bool>("esNota");
        QTest::addColumn<bool>("cbb");
        QTest::addColumn<QSize>("tamano");
        QTest::newRow("qr de la factura") << false << false << QSize(129, 129);
        QTest::newRow("qr de la nota") << true << false << QSize(129, 129);
        QTest::newRow("imagen cbb de la serie") << false << true << QSize(150, 150);
    }
    void codigosSinPerdida()
    {
        QFETCH(bool, esNota);
        QFETCH(bool, cbb);
        QFETCH(QSize, tamano);
        const QString clave = timbrado(esNota, QStringLiteral("MXN"), QStringLiteral("1"));
        QVERIFY(!clave.isEmpty());
        if (cbb) {
            // A series picture in colour, as a scanner gives it.
            QImage imagen(tamano, QImage::Format_RGB32);
            imagen.fill(QColor(250, 250, 245));
            for (int i = 0; i < tamano.width(); i += 10)
                for (int y = 0; y < tamano.height(); ++y)
                    imagen.setPixelColor(i, y, QColor(20, 20, 60));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            imagen.save(&buffer, "PNG");
            InsertarFilaValida(bd(), QStringLiteral("cbb"), {{"numero", 1}, {"documento", 0}, {"cbb", png}});
            bd().ejecutar(QStringLiteral("update facturas set esquema = 'CBB' where factura = ?"), {clave});
        }
        const QString pdf = imprimir(esNota, clave, QStringLiteral("normal"));
        QVERIFY(QFileInfo::exists(pdf));
        const QStringList filas = correr(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .mid(2);
        QCOMPARE(filas.size(), 1);
        // page num type width height color comp bpc enc ...
        const QStringList columnas = filas.first().simplified().split(QLatin1Char(' '));
        QCOMPARE(QSize(columnas.at(3).toInt(), columnas.at(4).toInt()), tamano);
        QVERIFY2(columnas.at(8) != QLatin1String("jpeg"), qPrintable(filas.first()));
    }

    // The stamped dollar invoice and credit note at 150 dpi, to look at
    // their stamp blocks.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        for (const bool esNota : {false, true}) {
            const QString clave = timbrado(esNota, QStringLiteral("USD"), QStringLiteral("13.5876"));
            const QString pdf = imprimir(esNota, clave, QStringLiteral("normal"));
            QFile::copy(pdf,
                        CarpetaCapturas() + (esNota ? QStringLiteral("/nota.pdf") : QStringLiteral("/factura.pdf")));
            correr(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf,
                    CarpetaCapturas() + (esNota ? QStringLiteral("/timbre-nota") : QStringLiteral("/timbre-factura"))});
        }
    }
};

VELTRANO_PRUEBA(TstImpresionTimbrada)
#include "tst_impresiontimbrada.moc"
