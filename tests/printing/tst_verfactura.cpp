// The print-out drivers of invoices and credit notes on both kinds of
// database: the document's check and its QR picture, the series' print
// settings and image, the logo, the layout road with its command and rows,
// the figures in the document's currency against its fiscal file, and the
// PDF file.
#include "fiscal/documento/monedadocumento.h"
#include "fiscal/timbrado/documentoguardado.h"
#include "platform/manejadores/manejadores.h"
#include "printing/facturas/cifrasimpresion.h"
#include "printing/facturas/verdocumento.h"
#include "printing/marco/frmvistareporte.h"

#include "capturas.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both row builders store this UUID and revision_data expects it as the id of the QR text, so the
// rows and the expected values change together.
const QString kUuid = QStringLiteral("6F3E5A2B-1C4D-4E8F-9A0B-1C2D3E4F5A6B");

// An invoice of series 3 with the values given over a stamped CFDI in pesos.
void factura(const BaseDatos &bd, const QString &clave, const QVariantMap &cambios = {})
{
    // The defaults agree with each other: 100 of subtotal plus 16 of VAT is 116, the same as one
    // line of 1 x 100 with 16 of VAT. Only the header row is written here, and a test that needs
    // lines adds them with linea, under the same key.
    QVariantMap v{{"factura", clave},
                  {"esquema", "CFDI"},
                  {"ingreso", 3},
                  {"depto", "PRODUCTOS"},
                  {"emisorrfc", "ABC010101AB1"},
                  {"receptorrfc", "XAXX010101000"},
                  {"total", 116.0},
                  {"subtotal", 100.0},
                  {"descuento", 0.0},
                  {"iva", 16.0},
                  {"uuid", kUuid},
                  {"status", "POR COBRAR"},
                  {"moneda", "MXN"},
                  {"tipocambio", 1.0},
                  {"cliente", 7},
                  {"agente", 2},
                  {"plazo", 30},
                  {"fecha", QDate(2026, 12, 1)},
                  {"receptornombre", "CLIENTE UNO"},
                  {"receptorcalle", "REFORMA"},
                  {"receptornoexterior", "10"},
                  {"receptornointerior", ""},
                  {"receptorcolonia", "CENTRO"},
                  {"receptormunicipio", "PUEBLA"},
                  {"receptorestado", "PUEBLA"},
                  {"receptorcodigopostal", "72000"},
                  {"regimenfiscal", "GENERAL"},
                  {"retencion isr $", 0.0},
                  {"retencion iva $", 0.0},
                  {"retencion ced $", 0.0}};
    // QVariantMap::insert replaces the value of a key already there, so the caller's values win
    // over the defaults. A null QVariant replaces too, which is how a test stores an empty column.
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("facturas"), v);
}

// The credit-note counterpart of factura. Its series goes in "egreso" instead of "ingreso", and
// the row carries no agent, term, date or withheld taxes, so a set of changes written for an
// invoice may name columns that do not belong here.
void nota(const BaseDatos &bd, const QString &clave, const QVariantMap &cambios = {})
{
    QVariantMap v{{"nota", clave},
                  {"esquema", "CFDI"},
                  {"egreso", 3},
                  {"emisorrfc", "ABC010101AB1"},
                  {"receptorrfc", "XAXX010101000"},
                  {"total", 116.0},
                  {"subtotal", 100.0},
                  {"descuento", 0.0},
                  {"iva", 16.0},
                  {"uuid", kUuid},
                  {"status", "ALTA"},
                  {"moneda", "MXN"},
                  {"tipocambio", 1.0},
                  {"cliente", 7},
                  {"receptornombre", "CLIENTE UNO"},
                  {"receptorcalle", "REFORMA"},
                  {"receptornoexterior", "10"},
                  {"receptornointerior", "B"},
                  {"receptorcolonia", "CENTRO"},
                  {"receptormunicipio", "PUEBLA"},
                  {"receptorestado", "PUEBLA"},
                  {"receptorcodigopostal", "72000"},
                  {"regimenfiscal", "GENERAL"}};
    // As in factura, the caller's values replace the defaults, the key included.
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("notas cliente"), v);
}

// A line with its amounts as the totals chain stores them.
void linea(const BaseDatos &bd, const QString &tabla, const QString &columna, const QString &clave, int item,
           double cantidad, double precio, double descuento, double iva, const QString &remision = QString())
{
    // The amount is before discount, and the rest follows from it: 2 x 5 with 0.5 off and 1.52 of
    // VAT stores 10 as importe, 9.5 as subtotal and 11.02 as total.
    const double importe = cantidad * precio;
    // The caller names the key column, "factura" or "nota", because the two kinds of line live in
    // different tables. The code is derived from the item number, P1 for item 1, so a test can
    // tell from the codes which lines were printed and in what order. The VAT is an amount, not a
    // rate.
    QVariantMap v{{columna, clave},
                  {"item", item},
                  {"codigo", QStringLiteral("P%1").arg(item)},
                  {"cantidad", cantidad},
                  {"precio", precio},
                  {"importe", importe},
                  {"descuento", descuento},
                  {"subtotal", importe - descuento},
                  {"iva", iva},
                  {"total", importe - descuento + iva}};
    // Without a delivery note the column is left out of the insert instead of being given an empty
    // text.
    if (!remision.isEmpty())
        v.insert(QStringLiteral("remision"), remision);
    InsertarFilaValida(bd, tabla, v);
}

// Writes a series row into the table the caller names, since invoices and credit notes keep their
// series apart. The default alignments 1 and 8 are not zero on purpose of the checks: a value read
// from the row can be told from the 0 that stands for an empty or missing one.
void serie(const BaseDatos &bd, const QString &tabla, int numero, const QVariantMap &cambios = {})
{
    QVariantMap v{{"numero", numero},         {"serie", "A"},        {"esquema", "CFDI"},   {"domicilio", "CALLE 1"},
                  {"leyenda1", "EMPRESA SA"}, {"leyenda2", "L2"},    {"leyenda3", "L3"},    {"imprimirlogotipo", "N"},
                  {"ubicarlogotipo", 0},      {"alinearempresa", 1}, {"alinearlogotipo", 8}};
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, tabla, v);
}

// Collects one column of a report level as texts, in row order. The loop tests the pointer first,
// so a chapter that does not exist gives an empty list and the comparison fails instead of the
// test crashing.
QStringList valoresDe(const FilasReporte *f, const QString &campo)
{
    QStringList r;
    for (int i = 0; f && i < f->filas(); ++i)
        r << f->valor(i, campo).toString();
    return r;
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each row of its
// _data table, so every case starts with its own session and folders. Most tests store rows with
// the builders above, then call preparar to look at the layout, rows and pictures, or VerFactura
// and VerNota to run the whole print. The helpers stay outside the slots section, as Qt Test would
// run a private slot without arguments as a test.
class TstVerFactura : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Owns the temporary folder on disk; destroying it removes the folder with the files the
    // prints left there.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The print environment holds a pointer to this member, not a copy. The drivers read the paths
    // from it and leave the current picture in ImagenCbb, where the tests check it.
    Carpetas m_carpetas;
    // The calls received by the designed-format handler, as kind and key, in order. m_tallas does
    // the same for the keys handed to the sizes print.
    QList<std::pair<int, QString>> m_disenados;
    QStringList m_tallas;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Builds the environment the drivers take. Since carpetas points to the member, a path changed
    // after this call is seen by an environment already built; pdf() depends on that to make its
    // second write fail.
    EntornoImpresion entorno(bool tallas = false)
    {
        EntornoImpresion e;
        e.bd = bd();
        e.carpetas = &m_carpetas;
        e.empresa = QStringLiteral("EMPRESA DEMO");
        e.emitio = QStringLiteral("EQUIPO\\USUARIO");
        e.tallas = tallas;
        return e;
    }

    // Runs only the preparation, so a test can examine the chosen layout in eleccion, the settings
    // and pictures in entrada and the rows in filas without opening a preview or writing a PDF.
    // The answer is empty when the document is not to be printed on this road, so has_value must
    // be checked before reading it.
    std::optional<PreparacionImpresion> preparar(DocumentoImpreso documento, const QString &clave, int formato = 1,
                                                 bool tallas = false)
    {
        EntornoImpresion e = entorno(tallas);
        return PrepararImpresion(e, {documento, clave, formato, false, QString()});
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and data row. The order matters in part: the
    // folder must exist before the paths are taken from it.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_dir = std::make_unique<QTemporaryDir>();
        // A fresh value also clears ImagenCbb, so a picture path left by one test cannot satisfy
        // or spoil the checks of the next.
        m_carpetas = Carpetas{};
        m_carpetas.Tmp = m_dir->filePath(QStringLiteral("Tmp"));
        m_carpetas.Xml = m_dir->filePath(QStringLiteral("Xml"));
        QDir().mkpath(m_carpetas.Tmp);
        QDir().mkpath(m_carpetas.Xml);
        m_disenados.clear();
        m_tallas.clear();
        // Stands in for the designed-format print: it notes what was asked and answers false, so
        // no designed format is really printed and the test can check the kind and key that
        // arrived.
        manejadores().imprimirFormato = [this](int tipo, const QString &clave) {
            m_disenados.append({tipo, clave});
            return false;
        };
        // Notes the key and answers no database, so the sizes print stops there and preparar comes
        // back empty.
        creacionBaseTallas() = [this](const BaseDatos &, const QString &factura) -> std::optional<BaseDatos> {
            m_tallas << factura;
            return std::nullopt;
        };
    }
    // Both handlers are global and capture this object, so they are emptied before the members
    // they use go away. Qt Test calls this after a failed test as well, so nothing of it passes to
    // the next case. The session is released before the folder is removed.
    void cleanup()
    {
        manejadores().imprimirFormato = nullptr;
        creacionBaseTallas() = nullptr;
        m_sesion.reset();
        m_dir.reset();
    }

    // Each row gives the changes to a stamped CFDI and what the check must answer. For a row that
    // does not exist only existe counts, because the test ends there.
    void revision_data()
    {
        QTest::addColumn<int>("documento");
        QTest::addColumn<QVariantMap>("cambios");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("rechazo");
        QTest::addColumn<QString>("idQr");
        // The kind travels as an int, a type Qt Test already knows, so the enum needs no metatype
        // registration; the test casts it back.
        const int f = int(DocumentoImpreso::Factura), n = int(DocumentoImpreso::Nota);
        // clang-format off
        QTest::newRow("cfdi timbrada") << f << QVariantMap{} << true << "CFDI" << "" << kUuid;
        // The scheme is stored in lower case and must come back as "CFDI", with the QR text built
        // as for the usual spelling.
        QTest::newRow("esquema en minúsculas") << f << QVariantMap{{"esquema", "cfdi"}} << true << "CFDI" << "" << kUuid;
        // An unstamped CFDI is refused, yet its QR text is still built, with nothing after "id=".
        QTest::newRow("sin timbre") << f << QVariantMap{{"uuid", ""}} << true << "CFDI" << "Se requiere que se TIMBRE esta factura" << "";
        // A null UUID must count as unstamped just as an empty text does.
        QTest::newRow("uuid nulo") << f << QVariantMap{{"uuid", QVariant()}} << true << "CFDI" << "Se requiere que se TIMBRE esta factura" << "";
        // With status BAJA the missing stamp is no reason to refuse, so a cancelled invoice can
        // still be printed.
        QTest::newRow("cancelada sin timbre") << f << QVariantMap{{"uuid", ""}, {"status", "BAJA"}} << true << "CFDI" << "" << "";
        // The stamp is asked of a CFDI only; a CBB document passes without one and has no QR text.
        QTest::newRow("cbb sin timbre") << f << QVariantMap{{"uuid", ""}, {"esquema", "CBB"}} << true << "CBB" << "" << "";
        QTest::newRow("nota sin timbre") << n << QVariantMap{{"uuid", ""}} << true << "CFDI" << "Se requiere que se TIMBRE esta nota de crédito" << "";
        QTest::newRow("nota cancelada") << n << QVariantMap{{"uuid", ""}, {"status", "BAJA"}} << true << "CFDI" << "" << "";
        // The invoice is stored as 16-A while the test asks for its own key, so the check finds no
        // document.
        QTest::newRow("otra clave") << f << QVariantMap{{"factura", "16-A"}} << false << "" << "" << "";
        // clang-format on
    }
    void revision()
    {
        QFETCH(int, documento);
        QFETCH(QVariantMap, cambios);
        QFETCH(bool, existe);
        QFETCH(QString, esquema);
        QFETCH(QString, rechazo);
        QFETCH(QString, idQr);
        const auto doc = DocumentoImpreso(documento);
        // The apostrophe makes sure the key reaches the database as a value: pasted bare into the
        // SQL text it would end the literal early.
        const QString clave = QStringLiteral("15-O'A");
        // One line of 100 with 16 of VAT: the file states 116.
        if (doc == DocumentoImpreso::Factura) {
            // The key comes from the changes when they name one, and from the test otherwise. That
            // is how the last data row stores another invoice while the line and the check keep
            // using clave.
            factura(bd(), cambios.value(QStringLiteral("factura"), clave).toString(), cambios);
            linea(bd(), QStringLiteral("facturas detalles"), QStringLiteral("factura"), clave, 1, 1, 100, 0, 16);
        } else {
            nota(bd(), clave, cambios);
            linea(bd(), QStringLiteral("notas cliente detalles"), QStringLiteral("nota"), clave, 1, 1, 100, 0, 16);
        }
        const RevisionImpresion r = ChecarDocumento(bd(), doc, clave);
        QCOMPARE(r.existe, existe);
        if (!existe)
            return;
        QCOMPARE(r.esquema, esquema);
        // The series number comes from "ingreso" for an invoice and from "egreso" for a credit
        // note; both builders store 3.
        QCOMPARE(r.numeroSerie, 3);
        QCOMPARE(r.rechazo, rechazo);
        // The QR text has fixed widths. The issuer's RFC of 12 characters gets a leading X to
        // reach 13, while the receiver's already has 13 and stays as it is. The total takes ten
        // digits, a point and six decimals, so 116 becomes 0000000116.000000.
        if (esquema == QLatin1String("CFDI"))
            QCOMPARE(r.textoQr, QStringLiteral("?re=XABC010101AB1&rr=XAXX010101000&tt=0000000116.000000&id=") + idQr);
        else
            QVERIFY(r.textoQr.isEmpty());
    }

    // A refused document shows its message and nothing else; a missing one
    // nothing at all. Neither leaves a PDF or a picture.
    void rechazos()
    {
        // Neither lines nor a series row are stored: the refusal has to come from the header
        // alone, before anything else is needed.
        factura(bd(), QStringLiteral("15-A"), {{"uuid", ""}});
        EntornoImpresion e = entorno();
        QVERIFY(!VerFactura(e, QStringLiteral("15-A"), 1, true, QString()));
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("Se requiere que se TIMBRE esta factura")});
        QCOMPARE(int(ui().ultimo().icono), int(Icono::Critico));
        QVERIFY(!VerFactura(e, QStringLiteral("99-A"), 1, true, QString()));
        // The count is still the one message of the refusal, so the missing key added none.
        QCOMPARE(ui().mostrados().size(), 1);
        QVERIFY(QDir(m_carpetas.Xml).isEmpty());
        QVERIFY(QDir(m_carpetas.Tmp).isEmpty());
        QVERIFY(m_carpetas.ImagenCbb.isEmpty());
    }

    void impresionFolio_data()
    {
        QTest::addColumn<QVariantMap>("cambios");
        QTest::addColumn<bool>("logotipo");
        QTest::addColumn<int>("ubicar");
        QTest::addColumn<int>("alinearEmpresa");
        QTest::addColumn<int>("alinearLogotipo");
        // clang-format off
        QTest::newRow("S imprime el logotipo") << QVariantMap{{"imprimirlogotipo", "S"}, {"ubicarlogotipo", 1}} << true << 1 << 1 << 8;
        // Only the capital S turns the logo on; the comparison is case-sensitive.
        QTest::newRow("s minúscula no") << QVariantMap{{"imprimirlogotipo", "s"}} << false << 0 << 1 << 8;
        // A null flag reads as no logo.
        QTest::newRow("vacío no") << QVariantMap{{"imprimirlogotipo", QVariant()}} << false << 0 << 1 << 8;
        // Null alignments read as 0, not as the 1 and 8 that serie stores by default.
        QTest::newRow("alineación vacía es 0") << QVariantMap{{"alinearempresa", QVariant()}, {"alinearlogotipo", QVariant()}} << false << 0 << 0 << 0;
        QTest::newRow("centro") << QVariantMap{{"alinearempresa", 2}} << false << 0 << 2 << 8;
        // A position outside its range falls back to 0 without touching the others: 5 and 9 are
        // both refused, the company's alignment stays 1, and the rows above show that 8 is still
        // accepted for the logo.
        QTest::newRow("fuera de rango es 0") << QVariantMap{{"ubicarlogotipo", 5}, {"alinearlogotipo", 9}} << false << 0 << 1 << 0;
        // clang-format on
    }
    // Only the invoice table gets a row of series 3, so the same number asked for a credit note at
    // the end must find nothing.
    void impresionFolio()
    {
        QFETCH(QVariantMap, cambios);
        QFETCH(bool, logotipo);
        QFETCH(int, ubicar);
        QFETCH(int, alinearEmpresa);
        QFETCH(int, alinearLogotipo);
        serie(bd(), QStringLiteral("folios facturas"), 3, cambios);
        const std::optional<ImpresionFolio> f = CargarImpresionFolio(bd(), DocumentoImpreso::Factura, 3);
        QVERIFY(f.has_value());
        QCOMPARE(f->Domicilio, QStringLiteral("CALLE 1"));
        QCOMPARE(f->Leyenda1, QStringLiteral("EMPRESA SA"));
        QCOMPARE(f->Leyenda2, QStringLiteral("L2"));
        QCOMPARE(f->Leyenda3, QStringLiteral("L3"));
        QCOMPARE(f->ImprimirLogotipo, logotipo);
        QCOMPARE(int(f->UbicarLogoTipo), ubicar);
        QCOMPARE(int(f->AlinearEmpresa), alinearEmpresa);
        QCOMPARE(int(f->AlinearLogotipo), alinearLogotipo);
        // The credit-note series are their own table.
        QVERIFY(!CargarImpresionFolio(bd(), DocumentoImpreso::Nota, 3).has_value());
    }

    // Without a series row: empty texts, no logo, every position 0, no
    // series image.
    void serieSinFila()
    {
        // A print of series 4 first: nothing of its settings stays for the next.
        serie(bd(), QStringLiteral("folios facturas"), 4,
              {{"alinearempresa", 2}, {"ubicarlogotipo", 1}, {"alinearlogotipo", 5}});
        // Series 4 has its row, and the scheme NOTA needs no series image, so this print sets up
        // values that could linger.
        factura(bd(), QStringLiteral("14-B"), {{"esquema", "NOTA"}, {"ingreso", 4}});
        linea(bd(), QStringLiteral("facturas detalles"), QStringLiteral("factura"), QStringLiteral("14-B"), 1, 1, 100,
              0, 16);
        const auto antes = preparar(DocumentoImpreso::Factura, QStringLiteral("14-B"));
        QVERIFY(antes.has_value());
        // This shows that the settings of series 4 were really read; without it the zeros expected
        // below would prove nothing about what is carried over.
        QCOMPARE(antes->entrada.folio.AlinearEmpresa, qint16(2));
        factura(bd(), QStringLiteral("15-A"), {{"esquema", "CBB"}});
        linea(bd(), QStringLiteral("facturas detalles"), QStringLiteral("factura"), QStringLiteral("15-A"), 1, 1, 100,
              0, 16);
        // The image for series 3 is on file, yet it must not be used: without a series row the
        // print carries no picture.
        GuardarCbbPrueba(3, 0);
        const auto p = preparar(DocumentoImpreso::Factura, QStringLiteral("15-A"));
        QVERIFY(p.has_value());
        QCOMPARE(p->entrada.folio.Leyenda1, QString());
        QCOMPARE(p->entrada.folio.AlinearEmpresa, qint16(0));
        QCOMPARE(p->entrada.folio.UbicarLogoTipo, qint16(0));
        QCOMPARE(p->entrada.folio.AlinearLogotipo, qint16(0));
        QVERIFY(!p->entrada.folio.ImprimirLogotipo);
        QVERIFY(p->entrada.imagenCbb.isEmpty());
        QVERIFY(m_carpetas.ImagenCbb.isEmpty());
    }

    // A CBB series' image goes to a file of the series and the document
    // kind, written once per run; a CFD or NOTA document has no picture.
    void imagenesCbb()
    {
        // Invoices and credit notes both have a series 3, so the picture files must differ by
        // document kind and not by number alone.
        serie(bd(), QStringLiteral("folios facturas"), 3, {{"esquema", "CBB"}});
        serie(bd(), QStringLiteral("folios notas"), 3, {{"esquema", "CBB"}});
        // The table's documento is 0 for invoices and 1 for credit notes. The differing bytes show
        // which of the two images ended up in a file.
        GuardarCbbPrueba(3, 0, "factura");
        GuardarCbbPrueba(3, 1, "nota");
        factura(bd(), QStringLiteral("15-A"), {{"esquema", "CBB"}});
        factura(bd(), QStringLiteral("16-A"), {{"esquema", "CBB"}});
        factura(bd(), QStringLiteral("17-A"), {{"esquema", "CFD"}});
        nota(bd(), QStringLiteral("5-A"), {{"esquema", "CBB"}});
        for (const char *f : {"15-A", "16-A", "17-A"})
            linea(bd(), QStringLiteral("facturas detalles"), QStringLiteral("factura"), QLatin1String(f), 1, 1, 100, 0,
                  16);
        linea(bd(), QStringLiteral("notas cliente detalles"), QStringLiteral("nota"), QStringLiteral("5-A"), 1, 1, 100,
              0, 16);

        const QString archivoFactura = m_carpetas.Tmp + QStringLiteral("/cbb3i.tmp");
        auto p = preparar(DocumentoImpreso::Factura, QStringLiteral("15-A"));
        QVERIFY(p.has_value());
        QCOMPARE(p->entrada.imagenCbb, archivoFactura);
        QCOMPARE(m_carpetas.ImagenCbb, archivoFactura);
        QCOMPARE(leer(archivoFactura), QByteArray("factura"));
        // The second print of the run reads the file, not the table.
        bd().ejecutar(bd().traducir(QStringLiteral("update cbb set cbb = ? where documento = 0")),
                      {QByteArray("cambiada")});
        // The table now holds other bytes. Finding the old ones in the file shows that the second
        // invoice of the series reused what the first had written.
        p = preparar(DocumentoImpreso::Factura, QStringLiteral("16-A"));
        QCOMPARE(p->entrada.imagenCbb, archivoFactura);
        QCOMPARE(leer(archivoFactura), QByteArray("factura"));

        p = preparar(DocumentoImpreso::Nota, QStringLiteral("5-A"));
        QVERIFY(p.has_value());
        QCOMPARE(p->entrada.imagenCbb, m_carpetas.Tmp + QStringLiteral("/cbb3e.tmp"));
        QCOMPARE(leer(p->entrada.imagenCbb), QByteArray("nota"));

        // The credit note before this one left its picture in the folders; a CFD print has to
        // clear that path as well as its own.
        p = preparar(DocumentoImpreso::Factura, QStringLiteral("17-A"));
        QVERIFY(p.has_value());
        QVERIFY(p->entrada.imagenCbb.isEmpty());
        QVERIFY(m_carpetas.ImagenCbb.isEmpty());
    }

    // A CFDI's QR picture is a file of this print alone, gone once the print
    // is over.
    void imagenQrPorImpresion()
    {
        factura(bd(), QStringLiteral("15-A"));
        linea(bd(), QStringLiteral("facturas detalles"), QStringLiteral("factura"), QStringLiteral("15-A"), 1, 1, 100,
              0, 16);
        // Declared outside the block because the path is needed after the preparation that owns
        // the picture is gone.
        QString ruta;
        {
            const auto p = preparar(DocumentoImpreso::Factura, QStringLiteral("15-A"));
            QVERIFY(p.has_value());
            ruta = p->entrada.imagenCbb;
            QVERIFY(ruta.startsWith(m_carpetas.Tmp + QLatin1Char('/')));
            // Reading the picture also proves it exists, since a missing or unreadable file gives
            // a null image of size 0 x 0.
            QCOMPARE(QImage(ruta, "BMP").size(), QSize(129, 129));
            // The second preparation is made while the first is still alive, so two prints of the
            // same invoice must not share or overwrite one file.
            const auto otra = preparar(DocumentoImpreso::Factura, QStringLiteral("15-A"));
            QVERIFY(otra->entrada.imagenCbb != ruta);
        }
        // Leaving the block destroyed both preparations, and the picture went with its own.
        QVERIFY(!QFileInfo::exists(ruta));
    }

    void logotipo_data()
    {
        QTest::addColumn<QString>("imprimir");
        QTest::addColumn<QByteArray>("logo");
        QTest::addColumn<bool>("conLogo");
        QTest::newRow("no se imprime") << "N" << QByteArray("LOGO") << false;
        // The series asks for a logo the company does not have: the print goes on without it, and
        // the test also requires that no message is shown.
        QTest::newRow("la empresa no tiene") << "S" << QByteArray() << false;
        QTest::newRow("se imprime") << "S" << QByteArray("LOGO") << true;
    }
    void logotipo()
    {
        QFETCH(QString, imprimir);
        QFETCH(QByteArray, logo);
        QFETCH(bool, conLogo);
        // With no logo in the data row the column is left out, so the company exists but has no
        // picture.
        QVariantMap empresa{{"numero", 1}};
        if (!logo.isEmpty())
            empresa.insert(QStringLiteral("logotipo"), logo);
        InsertarFilaValida(bd(), QStringLiteral("empresa"), empresa);
        serie(bd(), QStringLiteral("folios facturas"), 3, {{"imprimirlogotipo", imprimir}});
        // A NOTA document has neither a QR nor a series picture, so the logo is the only image in
        // play here.
        factura(bd(), QStringLiteral("15-A"), {{"esquema", "NOTA"}});
        linea(bd(), QStringLiteral("facturas detalles"), QStringLiteral("factura"), QStringLiteral("15-A"), 1, 1, 100,
              0, 16);
        const auto p = preparar(DocumentoImpreso::Factura, QStringLiteral("15-A"));
        QVERIFY(p.has_value());
        // The logo reaches the layout as the path of a file, whose bytes are compared below with
        // those stored for the company.
        QCOMPARE(!p->entrada.logotipo.isEmpty(), conLogo);
        if (conLogo)
            QCOMPARE(leer(p->entrada.logotipo), logo);
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // The roads that need the database: the grouped layout only when every
    // line is of a delivery note on file, the summary row, the designed
    // format and the sizes print through their seams.
    void caminos()
    {
        InsertarFilaValida(bd(), QStringLiteral("remisiones"), {{"remision", "1-R"}, {"pedido", "P1"}, {"obs", "OBS"}});
        factura(bd(), QStringLiteral("15-A"));
        linea(bd(), QStringLiteral("facturas detalles"), QStringLiteral("factura"), QStringLiteral("15-A"), 1, 1, 100,
              0, 16, QStringLiteral("1-R"));
        // Option 2 asks for the grouped layout. The single line belongs to 1-R, which is on file,
        // so the request is granted.
        auto p = preparar(DocumentoImpreso::Factura, QStringLiteral("15-A"), 2);
        QVERIFY(p.has_value());
        QCOMPARE(p->eleccion.formato, QStringLiteral("PrnVerFacturaCFDiAgrupar"));
        // The grouped rows have three levels: the document row, its delivery notes in n2, and the
        // lines of each note in n3. The 0 picks the parent row whose chapter is wanted.
        const FilasReporte *remisiones = p->filas.capitulo(QStringLiteral("n2"), 0);
        QCOMPARE(valoresDe(remisiones, QStringLiteral("remision")), QStringList{QStringLiteral("1-R")});
        QCOMPARE(valoresDe(remisiones, QStringLiteral("pedido")), QStringList{QStringLiteral("P1")});
        QCOMPARE(valoresDe(remisiones->capitulo(QStringLiteral("n3"), 0), QStringLiteral("codigo")),
                 QStringList{QStringLiteral("P1")});

        // A line of no delivery note on file: every line on the normal layout.
        linea(bd(), QStringLiteral("facturas detalles"), QStringLiteral("factura"), QStringLiteral("15-A"), 2, 1, 50, 0,
              8, QStringLiteral("9-R"));
        // One line outside the notes on file is enough to drop the grouping. Now n2 holds the
        // lines themselves, P1 and P2, so neither is lost from the print.
        p = preparar(DocumentoImpreso::Factura, QStringLiteral("15-A"), 2);
        QCOMPARE(p->eleccion.formato, QStringLiteral("PrnVerFacturaCFDiNormal"));
        QCOMPARE(valoresDe(p->filas.capitulo(QStringLiteral("n2"), 0), QStringLiteral("codigo")),
                 (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));

        // Option 4 and the sizes print go to their seams.
        QVERIFY(!preparar(DocumentoImpreso::Factura, QStringLiteral("15-A"), 4).has_value());
        // Invoices go to the designed format as kind 7. The handler answered false, so there is
        // nothing left to prepare.
        QCOMPARE(m_disenados, (QList<std::pair<int, QString>>{{7, QStringLiteral("15-A")}}));
        QVERIFY(!preparar(DocumentoImpreso::Factura, QStringLiteral("15-A"), 3, true).has_value());
        QCOMPARE(m_tallas, QStringList{QStringLiteral("15-A")});

        // A summary row prints alone, on the normal layout, whatever was asked.
        InsertarFilaValida(bd(), QStringLiteral("facturas resumen"),
                           {{"factura", "15-A"},
                            {"item", 1},
                            {"codigo", "CORTE"},
                            {"cantidad", 1},
                            {"precio", 150},
                            {"importe", 150},
                            {"descuento", 0},
                            {"subtotal", 150},
                            {"iva", 24},
                            {"total", 174}});
        // Option 4 and the sizes print are both asked for, and either would have gone to its
        // handler and come back empty. The summary row comes first, so a preparation is returned,
        // and n2 holds CORTE in place of P1 and P2.
        p = preparar(DocumentoImpreso::Factura, QStringLiteral("15-A"), 4, true);
        QVERIFY(p.has_value());
        QCOMPARE(p->eleccion.formato, QStringLiteral("PrnVerFacturaCFDiNormal"));
        QCOMPARE(valoresDe(p->filas.capitulo(QStringLiteral("n2"), 0), QStringLiteral("codigo")),
                 QStringList{QStringLiteral("CORTE")});

        // Credit notes: option 2 goes to the designed format of kind 12.
        nota(bd(), QStringLiteral("5-A"));
        linea(bd(), QStringLiteral("notas cliente detalles"), QStringLiteral("nota"), QStringLiteral("5-A"), 1, 1, 100,
              0, 16);
        QVERIFY(!preparar(DocumentoImpreso::Nota, QStringLiteral("5-A"), 2).has_value());
        QCOMPARE(m_disenados.last(), (std::pair<int, QString>{12, QStringLiteral("5-A")}));
        // Still the single call made before the summary row existed: neither the summary print nor
        // the credit note reached the sizes print.
        QCOMPARE(m_tallas.size(), 1);
        QCOMPARE(ui().faltantes(), 0);
    }

    // The document row's computed columns; the postal code follows the
    // colony on the server kind and the state on the file kind.
    void columnasEncabezado()
    {
        // The numbers 7 and 2 are the customer and agent that factura stores by default; the
        // telephone and the agent's name are looked up through them.
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 7}, {"telefonos", "222 1"}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 2}, {"nombre", "AGENTE DOS"}});
        // The invoice has an interior number and the credit note below has none, so both forms of
        // the address are covered, with and without the "Int." part.
        factura(bd(), QStringLiteral("15-A"), {{"receptornointerior", "3"}});
        linea(bd(), QStringLiteral("facturas detalles"), QStringLiteral("factura"), QStringLiteral("15-A"), 1, 1, 100,
              0, 16);
        nota(bd(), QStringLiteral("5-A"), {{"receptornointerior", ""}});
        linea(bd(), QStringLiteral("notas cliente detalles"), QStringLiteral("nota"), QStringLiteral("5-A"), 1, 1, 100,
              0, 16);
        const bool servidor = bd().esServidor();
        const auto f = preparar(DocumentoImpreso::Factura, QStringLiteral("15-A"));
        QVERIFY(f.has_value());
        const FilasReporte &n1 = f->filas;
        QCOMPARE(n1.valor(0, QStringLiteral("receptorcliente")).toString(), QStringLiteral("CLIENTE UNO ( 7 ) "));
        QCOMPARE(n1.valor(0, QStringLiteral("telefonos")).toString(), QStringLiteral("222 1"));
        QCOMPARE(n1.valor(0, QStringLiteral("nombreagente")).toString(), QStringLiteral("AGENTE DOS"));
        QCOMPARE(n1.valor(0, QStringLiteral("atendio")).toString(), QStringLiteral("AGENTE DOS"));
        QCOMPARE(n1.valor(0, QStringLiteral("plazodias")).toString(), QStringLiteral("30 Dias"));
        QCOMPARE(n1.valor(0, QStringLiteral("regimen")).toString(), QStringLiteral("Régimen Fiscal: GENERAL"));
        // The due date is the invoice date plus its term: 1 December 2026 and 30 days give 31
        // December.
        QCOMPARE(n1.valor(0, QStringLiteral("vence")).toDate(), QDate(2026, 12, 31));
        const QString calle = QStringLiteral("REFORMA No. 10 Int. 3   Col: CENTRO");
        QCOMPARE(n1.valor(0, QStringLiteral("direccion")).toString(),
                 servidor ? calle + QStringLiteral(" CP 72000") : calle);
        QCOMPARE(n1.valor(0, QStringLiteral("municipio")).toString(),
                 servidor ? QStringLiteral("PUEBLA, PUEBLA") : QStringLiteral("PUEBLA, PUEBLA CP 72000"));
        QCOMPARE(valoresDe(n1.capitulo(QStringLiteral("n2"), 0), QStringLiteral("metododepago")).size(), 1);

        // For a credit note the postal code follows the colony on both kinds of database, so these
        // two expectations do not depend on servidor.
        const auto n = preparar(DocumentoImpreso::Nota, QStringLiteral("5-A"));
        QVERIFY(n.has_value());
        QCOMPARE(n->filas.valor(0, QStringLiteral("direccion")).toString(),
                 QStringLiteral("REFORMA No. 10   Col: CENTRO CP 72000"));
        QCOMPARE(n->filas.valor(0, QStringLiteral("municipio")).toString(), QStringLiteral("PUEBLA, PUEBLA"));
        // A column that is not in the row answers -1: a credit note has no due date.
        QCOMPARE(n->filas.columna(QStringLiteral("vence")), -1);
    }

    // A foreign-currency document whose lines, converted one by one, add up
    // to other figures than its converted totals: every figure the print's
    // rows carry is the one its fiscal file states, and the lines add up to
    // the subtotal.
    void monedaExtranjera_data()
    {
        QTest::addColumn<int>("documento");
        QTest::newRow("factura") << int(DocumentoImpreso::Factura);
        QTest::newRow("nota de crédito") << int(DocumentoImpreso::Nota);
    }
    void monedaExtranjera()
    {
        QFETCH(int, documento);
        const auto doc = DocumentoImpreso(documento);
        const bool esFactura = doc == DocumentoImpreso::Factura;
        const QString clave = QStringLiteral("15-A");
        // Four lines of 10 pesos with 0.5 off and 1.52 of VAT at 17.5:
        // each 0.57, 0.03 and 0.09; the peso totals would give 2.29 and 0.35.
        const QVariantMap usd{{"moneda", "USD"},       {"tipocambio", 17.5}, {"subtotal", 38.0},
                              {"descuento", 2.0},      {"iva", 6.08},        {"total", esFactura ? 40.58 : 44.08},
                              {"retencion iva $", 3.5}};
        // The stored header agrees with the four lines in pesos: 4 x 9.5 is 38, 4 x 1.52 is 6.08,
        // together 44.08. The invoice withholds 3.5 and so totals 40.58.
        QVariantMap cambios = usd;
        if (esFactura) {
            factura(bd(), clave, cambios);
        } else {
            // The credit note withholds nothing in this case, which is also why its total is the
            // full 44.08.
            cambios.remove(QStringLiteral("retencion iva $"));
            nota(bd(), clave, cambios);
        }
        const TablasDocumento &t = esFactura ? TablasFactura() : TablasNota();
        // The table name in t.detalles has a delimiter at each end, and mid drops the first and
        // last characters because linea takes the bare name. Each line is 2 x 5, 10 pesos before
        // discount.
        for (int i = 1; i <= 4; ++i)
            linea(bd(), t.detalles.mid(1, t.detalles.size() - 2), t.columnaClave, clave, i, 2, 5, 0.5, 1.52);

        // The file's figures, as its builder states them.
        Comprobante c;
        // Only what the conversion needs is filled in: currency, rate, withheld VAT and, from the
        // stored lines, the concepts. The expected figures thus come from the same class and the
        // same rows as the fiscal file.
        c.Moneda = QStringLiteral("USD");
        c.TipoCambio = QStringLiteral("17.5");
        c.RetencionIva = esFactura ? 3.5 : 0;
        QVERIFY(CargarConceptosGuardados(bd(), t, clave, c.Conceptos, c.Partidas));
        const MonedaDocumento archivo(c, esFactura);

        const auto p = preparar(doc, clave);
        QVERIFY(p.has_value());
        const FilasReporte &n1 = p->filas;
        const auto cifra = [](const QString &texto) { return texto.toDouble(); };
        // QCOMPARE allows a small relative difference between doubles, so a figure got by
        // subtraction, such as 2.28 - 0.12, still matches 2.16.
        QCOMPARE(n1.valor(0, QStringLiteral("total1")).toDouble(), cifra(archivo.total()));
        QCOMPARE(n1.valor(0, QStringLiteral("iva1")).toDouble(), cifra(archivo.totalTrasladados()));
        QCOMPARE(n1.valor(0, QStringLiteral("descuento1")).toDouble(), cifra(archivo.descuento()));
        // The print's subtotal is net of discount while the file's is not: 2.28 less 0.12 is 2.16.
        QCOMPARE(n1.valor(0, QStringLiteral("subtotal1")).toDouble(),
                 cifra(archivo.subTotal()) - cifra(archivo.descuento()));
        // By hand: 4 x 0.57 - 4 x 0.03 + 4 x 0.09 (- 0.20 withheld); the
        // stored subtotal and VAT converted alone would give 2.17 and 0.35.
        QCOMPARE(n1.valor(0, QStringLiteral("subtotal1")).toDouble(), 2.16);
        QCOMPARE(n1.valor(0, QStringLiteral("iva1")).toDouble(), 0.36);
        QCOMPARE(n1.valor(0, QStringLiteral("total1")).toDouble(), esFactura ? 2.32 : 2.52);
        if (esFactura) {
            QCOMPARE(n1.valor(0, QStringLiteral("retencion iva $")).toDouble(),
                     cifra(archivo.retenciones().at(0).importe));
            // 3.5 pesos at 17.5 are exactly 0.20 dollars, the only tax withheld in this document.
            QCOMPARE(n1.valor(0, QStringLiteral("retencion iva $")).toDouble(), 0.2);
        }
        const FilasReporte *lineas = n1.capitulo(QStringLiteral("n2"), 0);
        // The count is checked before the loop, which reads four rows by position.
        QCOMPARE(lineas->filas(), 4);
        double suma = 0;
        // Row i of the print is compared with concept i of the file, so both have to keep the same
        // order of lines.
        for (int i = 0; i < 4; ++i) {
            const MonedaDocumento::ConceptoTexto &k = archivo.conceptos().at(i);
            QCOMPARE(lineas->valor(i, QStringLiteral("importe1")).toDouble(), cifra(k.importe));
            QCOMPARE(lineas->valor(i, QStringLiteral("precio1")).toDouble(), cifra(k.valorUnitario));
            // An invoice is added up from its net subtotals, 4 x 0.54 = 2.16, and a credit note
            // from its amounts before discount, 4 x 0.57 = 2.28.
            if (esFactura)
                suma += lineas->valor(i, QStringLiteral("subtotal1")).toDouble();
            else
                suma += lineas->valor(i, QStringLiteral("importe1")).toDouble();
        }
        // The expected sum follows the same choice: the net subtotal printed for an invoice, the
        // file's gross subtotal for a credit note.
        const double esperada = esFactura ? n1.valor(0, QStringLiteral("subtotal1")).toDouble()
                                          : cifra(archivo.subTotal());
        // Compared in whole cents, because adding doubles leaves tiny remainders that are no
        // difference in money.
        QCOMPARE(qRound64(suma * 100), qRound64(esperada * 100));

        // The printed page shows those figures, not the totals converted alone.
        EntornoImpresion e = entorno();
        // Here the whole driver runs and writes the PDF named after the key, so the check covers
        // the page itself and not just the rows behind it.
        QVERIFY(esFactura ? VerFactura(e, clave, 1, true, QString()) : VerNota(e, clave, 1, true, QString()));
        QProcess pdftotext;
        // The final "-" sends the text to standard output, and -layout keeps the words placed as
        // on the page. The test needs pdftotext on the machine: if it cannot start,
        // waitForFinished answers false and the test fails.
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), m_carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".pdf"),
                         QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished());
        const QString impreso = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // An invoice line prints its amount less its discount (0.57 - 0.03).
        const QStringList cifras{QStringLiteral("2.16"), QStringLiteral("0.36"),
                                 esFactura ? QStringLiteral("0.54") : QStringLiteral("0.57"),
                                 esFactura ? QStringLiteral("2.32") : QStringLiteral("2.52")};
        // On failure the message names the missing figure and includes the page's whole text, so
        // the cause can be seen without opening the PDF.
        for (const QString &cifra : cifras)
            QVERIFY2(impreso.contains(cifra), qPrintable(cifra + QStringLiteral(" falta en:\n") + impreso));
        // 2.17 is 38 / 17.5, the stored subtotal converted alone; finding it would mean the page
        // does not follow the file.
        QVERIFY2(!impreso.contains(QStringLiteral("2.17")), qPrintable(impreso));
    }

    // The PDF of the key in the XML folder, written whole; a failed write
    // says so once and answers false.
    void pdf()
    {
        factura(bd(), QStringLiteral("15-A"));
        linea(bd(), QStringLiteral("facturas detalles"), QStringLiteral("factura"), QStringLiteral("15-A"), 1, 1, 100,
              0, 16);
        EntornoImpresion e = entorno();
        QVERIFY(VerFactura(e, QStringLiteral("15-A"), 1, true, QStringLiteral("Copia")));
        const QString ruta = m_carpetas.Xml + QStringLiteral("/15-A.pdf");
        QVERIFY(QFileInfo::exists(ruta));
        // A PDF begins with these bytes, so an empty or foreign file would not pass.
        QVERIFY(leer(ruta).startsWith("%PDF"));
        QCOMPARE(ui().mostrados().size(), 0);

        // The folder's parent does not exist either, so the file cannot be created. The
        // environment built above sees the new path through its pointer to m_carpetas.
        m_carpetas.Xml = m_dir->filePath(QStringLiteral("no/existe"));
        QVERIFY(!VerFactura(e, QStringLiteral("15-A"), 1, true, QString()));
        // The first print showed no message, so this one belongs to the failed write, and it is
        // shown once.
        QCOMPARE(ui().mostrados().size(), 1);
        QVERIFY(ui().ultimo().texto.contains(QStringLiteral("No se pudo escribir el archivo")));
    }

    // The preview opens maximised and modeless; the driver answers false.
    void vistaPrevia()
    {
        nota(bd(), QStringLiteral("5-A"));
        linea(bd(), QStringLiteral("notas cliente detalles"), QStringLiteral("nota"), QStringLiteral("5-A"), 1, 1, 100,
              0, 16);
        EntornoImpresion e = entorno();
        // With the PDF argument false the driver opens the preview. Its false answer here means
        // that no PDF was made, not that the print was refused.
        QVERIFY(!VerNota(e, QStringLiteral("5-A"), 1, false, QString()));
        // The driver gives back no window, so it is looked up by the name of its layout among the
        // windows open.
        FrmVistaReporte *vista = abierta(QStringLiteral("PrnVerNotaCFDiNormal"));
        QVERIFY(vista);
        QVERIFY(vista->isMaximized());
        QCOMPARE(vista->windowModality(), Qt::NonModal);
        QVERIFY(QDir(m_carpetas.Xml).isEmpty());
        // Closed by hand because it is modeless: nothing else in the test would end it, and
        // abierta could find it in a later one.
        vista->close();
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // Makes pictures of the preview and of the PDF for a person to look at. Their content is not
    // compared with anything; the test only requires that the preview opens and the PDF is
    // written.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        factura(bd(), QStringLiteral("15-A"));
        linea(bd(), QStringLiteral("facturas detalles"), QStringLiteral("factura"), QStringLiteral("15-A"), 1, 1, 100,
              0, 16);
        EntornoImpresion e = entorno();
        VerFactura(e, QStringLiteral("15-A"), 1, false, QString());
        FrmVistaReporte *vista = abierta(QStringLiteral("PrnVerFacturaCFDiNormal"));
        QVERIFY(vista);
        // The preview opens maximised, so it is first put back to normal for the fixed size to
        // take effect and the captures to be comparable.
        vista->showNormal();
        vista->resize(1024, 768);
        // Lets the pending resize and paint events run, so that the capture shows the window at
        // its new size.
        QApplication::processEvents();
        vista->grab().save(CarpetaCapturas() + QStringLiteral("/vistaprevia_factura.png"));
        vista->close();
        QVERIFY(VerFactura(e, QStringLiteral("15-A"), 1, true, QStringLiteral("Original")));
        // Turns the PDF into PNG images at 50 dots per inch. The last argument is a prefix, to
        // which pdftoppm adds the page number and the extension; execute waits until it ends.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                           m_carpetas.Xml + QStringLiteral("/15-A.pdf"),
                           CarpetaCapturas() + QStringLiteral("/pdf_factura")});
    }

private:
    // Finds the visible preview with the given layout name, or answers null if there is none, so
    // callers check it before use.
    static FrmVistaReporte *abierta(const QString &nombre)
    {
        // Qt also lists top-level widgets that are hidden or already closed, hence the visibility
        // test.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *v = qobject_cast<FrmVistaReporte *>(w);
            if (v && v->nombre() == nombre && v->isVisible())
                return v;
        }
        return nullptr;
    }
    // Stores a series image as documento 0 for invoices or 1 for credit notes. The bytes need not
    // be a real picture, because the tests only compare them or expect them not to be used.
    void GuardarCbbPrueba(int numero, int documento, const QByteArray &bytes = QByteArray("imagen"))
    {
        InsertarFilaValida(bd(), QStringLiteral("cbb"), {{"numero", numero}, {"documento", documento}, {"cbb", bytes}});
    }
    // A file that cannot be opened reads as empty, so a missing one shows up as a failed
    // comparison with the expected bytes.
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The class has Q_OBJECT and is declared in a source file, so the moc include below has to stay,
// after the class definition; without it the class's meta-object would be undefined.
VELTRANO_PRUEBA(TstVerFactura)
#include "tst_verfactura.moc"
