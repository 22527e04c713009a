// The income and expense vouchers on a real company database of each kind:
// the command's rows with the key bound, a payment of three lines, a
// cancelled one, a bank and a method missing from their catalogues, the
// amount in words (zero too), the two heading modes without a logo, the
// cheque or transfer label, the callers' handlers, and a second voucher
// while the first preview is open.
#include "common/sesion/entorno.h"
#include "common/texto/importeconletra.h"
#include "common/ventanas/impresoras.h"
#include "platform/db/comandojerarquico.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/instalarreportes.h"
#include "reports/polizas/polizas.h"

#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sesionprueba.h"
#include "vistasreporte.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

#include <memory>

namespace {

// Prints payment vouchers from rows written straight into a test database and checks the text and
// position of the controls on the resulting pages. init() builds the session, fixes the clock,
// registers the reports and inserts the catalogue rows plus two customer payments; most tests then
// ask for a voucher by payment key through mostrar(), which goes by the handler registry, and read
// the pages with textoDe() and DetalleReporte(). comando() skips the preview and checks the rows
// behind it. cleanup() closes the previews and puts the shared handlers back.
QString textoDe(const DocumentoReporte &doc, const QString &control)
{
    for (const PaginaReporte &p : doc.paginas) {
        if (const ElementoPagina *e = p.deControl(control))
            return e->texto;
    }
    // A text no control is expected to hold, so a control missing from the document cannot pass
    // for one that is present but empty, a difference bajaSinCatalogosYCero() relies on.
    return QStringLiteral("<ninguno>");
}

} // namespace

// bd() and ui() go through m_sesion, so they can be used only between init() and cleanup(). Qt
// Test runs that pair around each test function and again for each data row, so a row starts from
// a newly filled database.
class TstPolizas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<RelojFijo> m_reloj;
    QTemporaryDir m_carpeta;
    // A copy of the handler registry as it was before InstalarReportes(), which cleanup() assigns
    // back.
    Manejadores m_antes;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Writes the payment's heading to cxc and one cxc detalles row per line. The total is stored
    // as given and not added up from the lines, so the caller has to keep them in agreement: P-1
    // passes 250 for lines of 100, 100 and 50. The customer is always number 1.
    void pago(const QString &clave, double abono, const QString &status, int metodo, int banco,
              const QList<std::pair<QString, double>> &lineas)
    {
        InsertarFilaValida(bd(), QStringLiteral("cxc"),
                           {{"pago", clave},
                            {"fecha", QDate(2026, 3, 2)},
                            {"abono", abono},
                            {"status", status},
                            {"cliente", 1},
                            {"metodo", metodo},
                            {"banco", banco},
                            {"anotacion", "ABONO"}});
        int item = 0;
        for (const auto &[factura, importe] : lineas)
            InsertarFilaValida(bd(), QStringLiteral("cxc detalles"),
                               {{"pago", clave},
                                {"item", ++item},
                                {"factura", factura},
                                {"abono", importe},
                                {"cliente", 1},
                                {"fecha", QDate(2026, 3, 2)}});
    }

    // A supplier payment with one line for the full 1160. Supplier 4, bank 2 and purchase C-1 are
    // rows that init() inserts, so this must run after it; the test passes 0 for whichever of
    // cheque and transferencia does not apply.
    void pagoProveedor(const QString &clave, int cheque, int transferencia)
    {
        InsertarFilaValida(bd(), QStringLiteral("cxp"),
                           {{"pago", clave},
                            {"fecha", QDate(2026, 3, 2)},
                            {"abono", 1160.0},
                            {"status", "ALTA"},
                            {"proveedor", 4},
                            {"banco", 2},
                            {"cheque", cheque},
                            {"transferencia", transferencia},
                            {"beneficiario", "ACEROS DEL NORTE"},
                            {"anotacion", "PAGO"}});
        InsertarFilaValida(bd(), QStringLiteral("cxp detalles"),
                           {{"pago", clave},
                            {"item", 1},
                            {"compra", "C-1"},
                            {"abono", 1160.0},
                            {"proveedor", 4},
                            {"fecha", QDate(2026, 3, 2)}});
    }

    // Returns null both when the handler reports failure and when the number of previews found is
    // not exactly one. The second case is what lets segundaPolizaConLaPrimeraAbierta() notice a
    // duplicate preview.
    FrmVistaReporte *mostrar(const QString &nombre, const QString &pago)
    {
        if (!LlamarManejador(manejadores().reportes, nombre, pago))
            return nullptr;
        const QList<FrmVistaReporte *> v = VistasReporte(true);
        return v.size() == 1 ? v.first() : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_reloj = std::make_unique<RelojFijo>(QDate(2026, 3, 17));
        m_antes = manejadores();
        InstalarReportes();
        Entorno &e = entorno();
        e.empresa.Nombre = QStringLiteral("COMERCIAL DEL BAJIO SA DE CV");
        // Nothing here writes this file, so the tests run with a logo path that leads to no
        // picture.
        e.carpetas.Logotipo = m_carpeta.filePath(QStringLiteral("logotipo.jpg"));
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 2}, {"nombre", "BANCO DOS"}, {"cuenta", "123"}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 1}, {"nombre", "JOSE PEREZ"}, {"cuenta", "1105-01"}});
        InsertarFilaValida(bd(), QStringLiteral("proveedores"),
                           {{"numero", 4}, {"nombre", "ACEROS DEL NORTE"}, {"cuenta", "2101-04"}});
        // The supplier's payment line names only the purchase; R-77 and F-900, which the expense
        // voucher must print, are stored in this row alone.
        InsertarFilaValida(bd(), QStringLiteral("compras"),
                           {{"compra", "C-1"}, {"remision", "R-77"}, {"factura", "F-900"}, {"proveedor", 4}});
        // Two lines of one amount and one of another.
        pago(QStringLiteral("P-1"), 250, QStringLiteral("ALTA"), 3, 2, {{"A-1", 100}, {"A-1", 100}, {"A-2", 50}});
        // Cancelled, of zero, its method and bank in no catalogue.
        pago(QStringLiteral("P-2"), 0, QStringLiteral("BAJA"), 99, 9, {{"A-1", 0}});
    }

    void cleanup()
    {
        // The previews go first, while the handlers, the clock and the database they were opened
        // with still exist.
        qDeleteAll(VistasReporte(false));
        QCOMPARE(ui().faltantes(), 0);
        manejadores() = m_antes;
        m_reloj.reset();
        m_sesion.reset();
    }

    // The voucher's rows of a payment, with the method, bank and customer.
    void comando()
    {
        const ConjuntoJerarquico c = LeerComandoJerarquico(bd(), ComandoPrnCxC0(QStringLiteral("P-1")));
        QCOMPARE(c.filas.size(), std::size_t(1));
        const FilasReporte filas(c);
        QCOMPARE(filas.valor(0, "pago").toString(), QStringLiteral("P-1"));
        QCOMPARE(filas.valor(0, "abono").toDouble(), 250.0);
        QCOMPARE(filas.valor(0, "anotacion").toString(), QStringLiteral("ABONO"));
        QCOMPARE(filas.valor(0, "metodo de pago").toString(), QStringLiteral("METODO DE PAGO: CHEQUE"));
        QCOMPARE(filas.valor(0, "banco").toString(), QStringLiteral("BANCO DOS"));
        // On the heading row cuenta is the bank's account, 123; in the registro rows below the
        // same column name carries the customer's, 1105-01.
        QCOMPARE(filas.valor(0, "cuenta").toString(), QStringLiteral("123"));
        const FilasReporte *registro = filas.capitulo(QStringLiteral("registro"), 0);
        QVERIFY(registro);
        QStringList r;
        // Each row becomes one string, so a mismatch shows the whole row. QString::number writes
        // the amount as 100, without the two decimals the printed voucher has.
        for (int i = 0; i < registro->filas(); ++i)
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(registro->valor(i, "pago").toString(), registro->valor(i, "cuenta").toString(),
                          registro->valor(i, "nombrecliente").toString(),
                          QString::number(registro->valor(i, "cargo").toDouble()),
                          registro->valor(i, "factura").toString());
        // The two equal lines of invoice A-1 stay two rows; a statement that grouped or removed
        // duplicates would return two rows in all, not three.
        QCOMPARE(r, (QStringList{"P-1|1105-01|JOSE PEREZ ( 1 ) |100|A-1", "P-1|1105-01|JOSE PEREZ ( 1 ) |100|A-1",
                                 "P-1|1105-01|JOSE PEREZ ( 1 ) |50|A-2"}));
        // A key that looks like SQL is only a key.
        QCOMPARE(LeerComandoJerarquico(bd(), ComandoPrnCxC0(QStringLiteral("P-1' or '1'='1"))).filas.size(),
                 std::size_t(0));
    }

    void ingresoDeTresLineas()
    {
        FrmVistaReporte *v = mostrar(QStringLiteral("PrnCxC0"), QStringLiteral("P-1"));
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("CxC"));
        const DocumentoReporte &doc = v->documento();
        QCOMPARE(textoDe(doc, "EMPRESA"), QStringLiteral("COMERCIAL DEL BAJIO SA DE CV"));
        QCOMPARE(textoDe(doc, "Poliza"), QStringLiteral("POLIZA DE INGRESO No. P-1"));
        QCOMPARE(textoDe(doc, "Status"), QStringLiteral("ALTA"));
        QCOMPARE(textoDe(doc, "Letra"), ImporteConLetra(250, QStringLiteral("MXN")));
        // The expected value above comes from ImporteConLetra() itself, so a change in its
        // currency or cents wording would show only against this fixed text.
        QVERIFY(textoDe(doc, "Letra").contains(QStringLiteral("Pesos 00/100 M.N.")));
        QCOMPARE(textoDe(doc, "Metodo de Pago"), QStringLiteral("METODO DE PAGO: CHEQUE"));
        // On an income voucher the cheque control holds the payment's own key, and Etiqueta names
        // it as a payment number.
        QCOMPARE(textoDe(doc, "cheque"), QStringLiteral("P-1"));
        QCOMPARE(textoDe(doc, "Etiqueta"), QStringLiteral("Número de Pago"));
        // The bank charged with the whole amount, each invoice credited.
        QCOMPARE(textoDe(doc, "Banco"), QStringLiteral("BANCO DOS"));
        QCOMPARE(DetalleReporte(doc, "Factura"), (QStringList{"A-1", "A-1", "A-2"}));
        QCOMPARE(DetalleReporte(doc, "Cargo"), (QStringList{"100.00", "100.00", "50.00"}));
        QCOMPARE(DetalleReporte(doc, "NombreCliente").first(), QStringLiteral("JOSE PEREZ ( 1 ) "));
        QVERIFY(doc.paginas.first().buscar(QStringLiteral("250.00")));
    }

    // P-2 has method 99 and bank 9, which match no catalogue row. The heading row must survive
    // that, with the two names blank, since dropping it would leave no rows and no preview.
    void bajaSinCatalogosYCero()
    {
        FrmVistaReporte *v = mostrar(QStringLiteral("PrnCxC0"), QStringLiteral("P-2"));
        QVERIFY(v);
        const DocumentoReporte &doc = v->documento();
        QCOMPARE(textoDe(doc, "Status"), QStringLiteral("BAJA"));
        QCOMPARE(textoDe(doc, "Banco"), QString());
        QCOMPARE(textoDe(doc, "Metodo de Pago"), QString());
        QCOMPARE(textoDe(doc, "Letra"), ImporteConLetra(0, QStringLiteral("MXN")));
        QVERIFY(!textoDe(doc, "Letra").isEmpty());
    }

    // Without the heading option the titles start at 720 and are 10800 wide. With it they give up
    // 1200 on the left for the picture's frame: 720 + 1200 = 1920 and 10800 - 1200 = 9600, so the
    // right edge stays at 11520 in both rows.
    void encabezados_data()
    {
        QTest::addColumn<bool>("imprimir");
        QTest::addColumn<int>("izquierda");
        QTest::addColumn<int>("ancho");
        QTest::newRow("sin encabezados") << false << 720 << 10800;
        QTest::newRow("con encabezados, sin logotipo") << true << 720 + 1200 << 9600;
    }
    void encabezados()
    {
        QFETCH(bool, imprimir);
        QFETCH(int, izquierda);
        QFETCH(int, ancho);
        entorno().empresa.ImprimirEncabezados = imprimir;
        FrmVistaReporte *v = mostrar(QStringLiteral("PrnCxC0"), QStringLiteral("P-1"));
        QVERIFY(v);
        const PaginaReporte &p = v->documento().paginas.first();
        const ElementoPagina *empresa = p.deControl(QStringLiteral("EMPRESA"));
        QCOMPARE(empresa->rect.left(), izquierda);
        QCOMPARE(empresa->rect.width(), ancho);
        QCOMPARE(p.deControl(QStringLiteral("Poliza"))->rect.left(), izquierda);
        // No logo stored: the frame, when shown, holds no picture.
        const ElementoPagina *logo = p.deControl(QStringLiteral("Image1"));
        // Image1 must exist exactly when headings are printed; with the option off it is left out
        // of the page altogether and not merely left empty.
        QCOMPARE(logo != nullptr, imprimir);
        if (logo)
            QVERIFY(logo->imagen.isNull());
        QVERIFY(ui().mostrados().isEmpty());
    }

    // The number that is not zero decides both the label and the value shown: 1234 with 0 gives
    // the cheque's, 0 with 555 the transfer's.
    void chequeOTransferencia_data()
    {
        QTest::addColumn<int>("cheque");
        QTest::addColumn<int>("transferencia");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("numero");
        QTest::newRow("cheque") << 1234 << 0 << "Número de Cheque"
                                << "1234";
        QTest::newRow("transferencia") << 0 << 555 << "Número de Transferencia"
                                       << "555";
    }
    void chequeOTransferencia()
    {
        QFETCH(int, cheque);
        QFETCH(int, transferencia);
        QFETCH(QString, etiqueta);
        QFETCH(QString, numero);
        pagoProveedor(QStringLiteral("E-1"), cheque, transferencia);
        FrmVistaReporte *v = mostrar(QStringLiteral("PrnCxP0"), QStringLiteral("E-1"));
        QVERIFY(v);
        const DocumentoReporte &doc = v->documento();
        QCOMPARE(textoDe(doc, "Poliza"), QStringLiteral("POLIZA DE EGRESO No. E-1"));
        QCOMPARE(textoDe(doc, "Etiqueta"), etiqueta);
        QCOMPARE(textoDe(doc, "cheque"), numero);
        QCOMPARE(textoDe(doc, "Beneficiario"), QStringLiteral("BENEFICIARIO: ACEROS DEL NORTE"));
        QCOMPARE(DetalleReporte(doc, "Remision"), QStringList{"R-77"});
        QCOMPARE(DetalleReporte(doc, "Factura"), QStringList{"F-900"});
        QCOMPARE(DetalleReporte(doc, "NombreProveedor"), QStringList{"ACEROS DEL NORTE ( 4 ) "});
        QCOMPARE(textoDe(doc, "Letra"), ImporteConLetra(1160, QStringLiteral("MXN")));
    }

    void pagoQueNoExiste()
    {
        // mostrar() can return null for more than one reason, so the message text is checked too,
        // to tie the refusal to the empty result.
        QVERIFY(!mostrar(QStringLiteral("PrnCxC0"), QStringLiteral("NO-EXISTE")));
        QCOMPARE(ui().ultimo().texto, QStringLiteral("No existen registros en la base de datos"));
    }

    // A second voucher while the first one's preview is open shows the
    // second payment, in the one preview of that name.
    void segundaPolizaConLaPrimeraAbierta()
    {
        // This preview has to stay open. A second one beside it would make two, and the next
        // mostrar() would return null.
        QVERIFY(mostrar(QStringLiteral("PrnCxC0"), QStringLiteral("P-1")));
        FrmVistaReporte *v = mostrar(QStringLiteral("PrnCxC0"), QStringLiteral("P-2"));
        QVERIFY(v);
        QCOMPARE(textoDe(v->documento(), "Poliza"), QStringLiteral("POLIZA DE INGRESO No. P-2"));
    }
};

VELTRANO_PRUEBA(TstPolizas)
#include "tst_polizas.moc"
