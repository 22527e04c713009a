// The purchase add window's two imports on both database kinds: the open
// lines of a supplier's purchase order from the current row down, and a
// supplier's CFDI 3.2 / CFD 2.2 file made by the program's own writer; hostile
// or malformed files refused with their Spanish message and the grid, the
// invoice box and the totals untouched.
#include "compraprueba.h"
#include "facturaproveedorprueba.h"
#include "sesionprueba.h"

#include "alabrirse.h"
#include "capturas.h"
#include "codificacionesprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"

#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/xml/lecturaexterna.h"
#include "purchasing/compras/frmcompra.h"
#include "purchasing/importacion/facturaproveedor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// Joins the texts of the asked columns of one row, in the order they are asked, so a single
// QCOMPARE checks a whole line and a failure names the cell that differs.
QStringList celdas(const Rejilla &g, int fila, const QList<int> &columnas)
{
    QStringList r;
    for (int c : columnas)
        r << g.texto(fila, c);
    return r;
}

// The rows whose column 13 names the order.
QList<int> filasDeOrden(const Rejilla &g, const QString &orden)
{
    // Starts below the fixed rows so the header is never matched. The rows come out in ascending
    // order, and the list is empty when the order is nowhere in the grid.
    QList<int> r;
    for (int f = g.filasFijas(); f < g.filas(); ++f)
        if (g.texto(f, 13) == orden)
            r << f;
    return r;
}

// The first concept's attribute `nombre` with the value `valor`, or without
// it when `valor` is null.
void cambiarEnPrimerConcepto(QByteArray &xml, const QByteArray &nombre, const QByteArray &valor)
{
    // The trailing space matters: without it the search would stop at the enclosing
    // "<cfdi:Conceptos>".
    const qsizetype concepto = xml.indexOf("<cfdi:Concepto ");
    // The leading space makes the name match as a whole attribute and not as the tail of a longer
    // one.
    const QByteArray atributo = " " + nombre + "=\"";
    const qsizetype inicio = xml.indexOf(atributo, concepto);
    // A failed QVERIFY leaves this helper only: the failure is recorded, but the calling test goes
    // on with the XML unedited.
    QVERIFY(concepto > 0 && inicio > concepto);
    // One past the closing quote. For ` cantidad="2"` the search starts after the opening quote,
    // finds the one behind the 2, and the span to replace covers the leading space, name, both
    // quotes and value.
    const qsizetype fin = xml.indexOf('"', inicio + atributo.size()) + 1;
    // Null and empty differ here: QByteArray() removes the attribute together with its leading
    // space, while an empty but non-null value would write `nombre=""`.
    xml.replace(inicio, fin - inicio, valor.isNull() ? QByteArray() : atributo + valor + "\"");
}

// The concepts of the writer's invoices: a product by its main code, the
// same product by an alternate code, a second product; all taxed.
QList<ConceptoProveedor> conceptosDePrueba()
{
    // Each entry is code, description, unit, quantity, price and tax. The amounts are 2 x 10.5 =
    // 21, 4 x 3 = 12 and 1.5 x 20 = 30, which give the 63.00 that facturaDelEscritor expects.
    // Other cases count on these being exactly three and on P1 being first.
    return {{QStringLiteral("P1"), QStringLiteral("TORNILLO DEL PROVEEDOR"), QStringLiteral("PZA"), 2, 10.5, 16},
            {QStringLiteral("ALT1"), QStringLiteral("TORNILLO CON OTRO CODIGO"), QStringLiteral("PZA"), 4, 3, 16},
            {QStringLiteral("P2"), QStringLiteral("ARANDELA"), QStringLiteral("PZA"), 1.5, 20, 16}};
}

} // namespace

// Drives FrmComprasA through its two imports. Each data row runs between init and cleanup with its
// own SesionPrueba, whose InterfazGuion both answers the file dialog with a path queued beforehand
// and records what was shown. The order cases pick from the list window through an AlAbrirse
// handler; the XML cases take the writer's invoice, edit its bytes, write it to m_dir and import
// it by the button, by ImportarFacturaXml or by AbrirFacturaXml alone. Only the button route
// leaves a dialog entry in the record, so those tests skip the first text.
class TstImportacionCompra : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Holds the XML files under test; shared by all rows, so a name used again finds whatever the
    // previous row left there.
    QTemporaryDir m_dir;
    // The installation the invoice writer works in. It is prepared once in initTestCase and
    // outlives the per-row sessions.
    QTemporaryDir m_instalacion;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The writer's CFDI of the test concepts, made once per run: every case
    // edits its own copy.
    QByteArray plantilla()
    {
        // Kept across rows although the session is not. An empty result is not kept, so the next
        // call tries the writer again. The first call needs bd(), hence a live m_sesion: QtTest
        // runs the _data functions before init, so this must be called from test bodies and not
        // from there.
        static QByteArray bytes;
        if (bytes.isEmpty())
            bytes = FacturaDelEscritor(m_instalacion, bd(), true, conceptosDePrueba());
        return bytes;
    }

    // Writes the bytes under m_dir and gives back the full path. The name is chosen by the caller
    // because the refusal messages quote it.
    QString archivo(const QString &nombre, const QByteArray &bytes)
    {
        const QString ruta = m_dir.filePath(nombre);
        EscribirFacturaProveedor(ruta, bytes);
        return ruta;
    }

    // An add window of supplier 7 whose grid already holds a line, and an
    // invoice number typed: what a refused import must leave.
    void conLineaPrevia(FrmComprasA &v)
    {
        // Setting the text from code moves no focus, so salirDeCaja is called by hand for the
        // window to take the supplier in.
        v.Datos(1)->setText(QStringLiteral("7"));
        v.salirDeCaja(1);
        // Puts product P2 in row 1 with quantity 3, the very cells hostiles compares after a
        // refusal.
        v.BuscarProducto(QStringLiteral("P2"), 1, 3);
        v.Datos(3)->setText(QStringLiteral("F-PREVIA"));
        // Brings the totals up to date with the line just added, so that a total noted before an
        // import is one the import could visibly change.
        v.CalcularTotales();
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_instalacion); }
    void init()
    {
        // init runs before each data row, so messages, dialogs and queued paths are counted from a
        // new session and not from the row before.
        m_sesion = std::make_unique<SesionPrueba>();
        SesionDeCompras(bd());
        // A third product, so that the order in ordenes has lines that can be told apart by code.
        ProductoCompraPrueba(bd(), QStringLiteral("P3"));
    }
    void cleanup()
    {
        // Has to come before the reset, since ui() reads through m_sesion. If the comparison fails
        // the function returns here and the old session stays until the next init replaces it.
        QCOMPARE(ui().faltantes(), 0);
        m_sesion.reset();
    }

    // ---- purchase-order lines

    void ordenes_data()
    {
        QTest::addColumn<int>("proveedor");
        QTest::addColumn<QString>("orden");
        // The rows where the cursor stands for each press of the button, one import per entry;
        // "filas" lists the rows that must name the order once all presses are done.
        QTest::addColumn<QList<int>>("desde");
        QTest::addColumn<QList<int>>("filas");
        // Order 1-O: three open lines and one with nothing left to receive.
        QTest::newRow("tres-abiertas-desde-la-fila-5") << 7 << "1-O" << QList<int>{5} << QList<int>{5, 6, 7};
        // The second import starts at row 4, right below the three lines of the first, so the
        // order fills rows 1 to 6 without a gap.
        QTest::newRow("la-misma-orden-dos-veces") << 7 << "1-O" << QList<int>{1, 4} << QList<int>{1, 2, 3, 4, 5, 6};
        // Row 49 is the last of a grid of 50 rows counting the header: only the first open line
        // fits, the other two are dropped and the grid does not grow.
        QTest::newRow("en-la-ultima-fila") << 7 << "1-O" << QList<int>{49} << QList<int>{49};
        // The order is still listed and can be chosen; choosing it writes nothing because its one
        // line has nothing left to receive.
        QTest::newRow("sin-lineas-abiertas") << 7 << "2-O" << QList<int>{1} << QList<int>{};
        // Supplier 0 counts as no supplier: the list must not open at all.
        QTest::newRow("sin-proveedor") << 0 << "1-O" << QList<int>{1} << QList<int>{};
    }
    void ordenes()
    {
        QFETCH(int, proveedor);
        QFETCH(QString, orden);
        QFETCH(QList<int>, desde);
        QFETCH(QList<int>, filas);
        // Four lines with different quantities, 3, 4, 5 and 6, so that the quantity alone tells
        // which line landed in a row, even for the two that share product P1.
        OrdenCompraPrueba(bd(), QStringLiteral("1-O"), 7,
                          {{QStringLiteral("P1"), 3},
                           {QStringLiteral("P2"), 4},
                           {QStringLiteral("P3"), 5},
                           {QStringLiteral("P1"), 6}});
        // Closes the P2 line, item 2. It lies between open ones, which shows that the import skips
        // it without leaving an empty row in its place.
        bd().ejecutar(QStringLiteral("update [ordenes de compra detalles] set surtir = 0, impuesto = 16 "
                                     "where orden = '1-O' and item = 2"));
        // Gives the lines a tax of 16, the figure expected in column 10 and in the total.
        bd().ejecutar(QStringLiteral("update [ordenes de compra detalles] set impuesto = 16 where orden = '1-O'"));
        OrdenCompraPrueba(bd(), QStringLiteral("2-O"), 7, {{QStringLiteral("P1"), 2}});
        // Leaves 2-O with its status untouched but no quantity to receive, so it is offered in the
        // list and yields no lines.
        bd().ejecutar(QStringLiteral("update [ordenes de compra detalles] set surtir = 0 where orden = '2-O'"));
        // Neither another supplier's order nor a supplied one is offered.
        OrdenCompraPrueba(bd(), QStringLiteral("3-O"), 8, {{QStringLiteral("P1"), 1}});
        // Same supplier as 1-O, so only its SURTIDO status can keep it off the list; 3-O is kept
        // off by its supplier.
        OrdenCompraPrueba(bd(), QStringLiteral("4-O"), 7, {{QStringLiteral("P1"), 1}}, QStringLiteral("SURTIDO"));

        FrmComprasA v;
        v.show();
        // The case without supplier looks at QApplication::focusWidget(), which is null as long as
        // no window of the program is active.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setText(QString::number(proveedor));
        v.salirDeCaja(1);
        // What an overwritten row had, and a discount that stays.
        v.BuscarProducto(QStringLiteral("P2"), 6, 9);
        // Column 7 of row 5 is a discount in percent. The import writes over the row's product
        // cells but leaves this one, and the total below depends on it.
        v.Fg1->fijarTexto(5, 7, QStringLiteral("10"));
        int listas = 0;
        // The handler has to exist before the click, because the list opens and is answered while
        // click() is still running. A QCOMPARE or QVERIFY that fails inside leaves only the
        // lambda, and then ElegirFila is not reached.
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            ++listas;
            QCOMPARE(t.windowTitle(), QStringLiteral("Ordenes de Compra"));
            for (const char *ajena : {"3-O", "4-O"})
                QCOMPARE(t.Fg1->buscarFila(QString::fromLatin1(ajena), t.Fg1->filasFijas(), 1), -1);
            // Looks for the order in column 1, below the header. -1 means not found, as the loop
            // above expects for the orders that must not be offered.
            const int f = t.Fg1->buscarFila(orden, t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            // ElegirFila takes no row number, so the cell is selected first.
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        for (int fila : desde) {
            // Starts in column 4 so that the move is visible: after an import the cursor is in
            // column 1, while a press refused for lack of a supplier leaves it in 4.
            v.Fg1->fijarCelda(fila, 4);
            v.Ordenes->click();
            QCOMPARE(v.Fg1->columna(), proveedor ? 1 : 4);
        }
        // One exclamation message, no list, and the focus back in the supplier's box. The
        // remaining checks are about imported lines, so the case ends here.
        if (!proveedor) {
            QCOMPARE(listas, 0);
            QCOMPARE(ui().textos(),
                     QStringList{QStringLiteral("Se requiere un proveedor para mostrar ordenes de compra")});
            QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
            QCOMPARE(QApplication::focusWidget(), v.Datos(1));
            return;
        }
        // One opening of the list per press, and no message even when the chosen order had no open
        // lines.
        QCOMPARE(listas, desde.size());
        QCOMPARE(ui().textos(), QStringList());
        QCOMPARE(filasDeOrden(*v.Fg1, orden), filas);
        QCOMPARE(v.Fg1->filas(), 50);
        // The open lines in item order, each as the order holds it; the
        // totals recomputed.
        const QList<QStringList> lineas{{"P1", "P1", "PZA", "3", "10", "16", "1-O"},
                                        {"P3", "P3", "PZA", "5", "10", "16", "1-O"},
                                        {"P1", "P1", "PZA", "6", "10", "16", "1-O"}};
        for (int i = 0; i < filas.size(); ++i)
            QCOMPARE(celdas(*v.Fg1, filas.at(i), {1, 2, 3, 4, 5, 10, 13}), lineas.at(i % 3));
        // Worked total: row 5 is 3 x 10 = 30 less its 10 percent, 27; rows 6 and 7 are 50 and 60.
        // That makes 137, plus 16 percent tax, 21.92, gives 158.92. The P2 line with quantity 9
        // that stood in row 6 no longer counts.
        if (orden == QLatin1String("1-O") && desde.constFirst() == 5) {
            QCOMPARE(v.Fg1->texto(5, 7), QStringLiteral("10"));
            QCOMPARE(v.Fg1->texto(5, 8), QStringLiteral("3"));
            QCOMPARE(v.Fg1->texto(6, 1), QStringLiteral("P3"));
            QCOMPARE(v.Total->text(), QStringLiteral("158.92"));
        }
        // With nothing to import, the line already in row 6 must survive.
        if (filas.isEmpty())
            QCOMPARE(v.Fg1->texto(6, 1), QStringLiteral("P2"));
    }

    // An order imported twice counts twice against its fill once saved.
    void ordenDosVecesAlGuardar()
    {
        // A single line of 4, so each import takes one row and the result of the subtraction is
        // easy to follow.
        OrdenCompraPrueba(bd(), QStringLiteral("1-O"), 7, {{QStringLiteral("P1"), 4}});
        FrmComprasA v;
        v.show();
        v.Datos(1)->setText(QStringLiteral("7"));
        v.salirDeCaja(1);
        // Takes the first row the list offers, without looking for the number. The same handler
        // serves both openings.
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            t.Fg1->fijarCelda(t.Fg1->filasFijas(), 1);
            t.ElegirFila(true);
        });
        for (int fila : {1, 2}) {
            v.Fg1->fijarCelda(fila, 1);
            // Calls the window's method directly in place of the button, once with the cursor in
            // row 1 and once in row 2.
            v.MostrarOrdenesCompra();
        }
        QCOMPARE(filasDeOrden(*v.Fg1, QStringLiteral("1-O")), (QList<int>{1, 2}));
        v.Datos(2)->setText(QStringLiteral("R-1"));
        v.Datos(5)->setText(QStringLiteral("DOS VECES"));
        v.Guardar->click();
        QCOMPARE(ui().textos(), QStringList());
        // Each saved line subtracts its own 4: 4 - 4 - 4 = -4. The pending quantity is not held at
        // zero, so a purchase above what was ordered shows as a negative figure.
        QCOMPARE(bd().escalar(QStringLiteral("select surtir from [ordenes de compra detalles] where orden = '1-O'"))
                     .toDouble(),
                 -4.0);
        // The order is closed although its pending quantity went below zero and did not stop
        // exactly there.
        QCOMPARE(bd().escalar(QStringLiteral("select status from [ordenes de compra] where orden = '1-O'")).toString(),
                 QStringLiteral("SURTIDO"));
    }

    // ---- the supplier's XML

    void facturaDelEscritor_data()
    {
        QTest::addColumn<bool>("cfdi");
        QTest::newRow("cfdi-3.2") << true;
        QTest::newRow("cfd-2.2") << false;
    }
    void facturaDelEscritor()
    {
        QFETCH(bool, cfdi);
        // Asks the writer directly instead of using plantilla(), which holds the CFDI kind only.
        const QByteArray xml = FacturaDelEscritor(m_instalacion, bd(), cfdi, conceptosDePrueba());
        QVERIFY(!xml.isEmpty());
        QVERIFY(xml.contains(cfdi ? "version=\"3.2\"" : "version=\"2.2\""));
        // The file has to carry taxes; otherwise the zeros checked in column 10 would prove
        // nothing about the import leaving them out.
        QVERIFY(xml.contains("Traslado"));
        const QString ruta = archivo(QStringLiteral("A1234.xml"), xml);

        FrmComprasA v;
        v.show();
        conLineaPrevia(v);
        // Puts the cursor away from the start: unlike the order import, this one ignores the
        // current row, fills from row 1 and ends at cell 1,1.
        v.Fg1->fijarCelda(7, 3);
        // Queued before the click, since the file dialog is answered during it.
        ui().elegirRuta(ruta);
        v.Facturas->click();
        const InterfazGuion::Mostrado &dialogo = ui().mostrados().constFirst();
        QCOMPARE(dialogo.clase, InterfazGuion::Clase::AbrirArchivo);
        QCOMPARE(dialogo.titulo, QStringLiteral("Importar Productos"));
        QCOMPARE(dialogo.propuesta, QStringLiteral("Archivos XML|*.xml"));
        QCOMPARE(dialogo.nombre, QString());
        // The file dialog is the only thing shown: a successful import gives no message.
        QCOMPARE(ui().mostrados().size(), 1);

        // Series "A" and folio "1234" joined, in place of the F-PREVIA typed before.
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("A1234"));
        // The grid is resized to kFilasFacturaXml lines plus the header, and column 0 numbers them
        // down to the last one.
        QCOMPARE(v.Fg1->filas(), 1 + kFilasFacturaXml);
        QCOMPARE(v.Fg1->texto(kFilasFacturaXml, 0), QString::number(kFilasFacturaXml));
        QCOMPARE(v.Fg1->colorFondo(0, 1), ColorMarcaEditable);
        QCOMPARE(v.Fg1->fila(), 1);
        QCOMPARE(v.Fg1->columna(), 1);
        // The concepts in order; only a main code is recognised; no tax.
        QCOMPARE(celdas(*v.Fg1, 1, {0, 1, 2, 3, 4, 5, 10, 11}),
                 (QStringList{"1", "P1", "PRODUCTO P1", "PZA", "2", "10.5", "0", "0"}));
        // ALT1 is an alternate code, so the line keeps the code, quantity and price of the file
        // but its name and unit stay blank.
        QCOMPARE(celdas(*v.Fg1, 2, {1, 2, 3, 4, 5, 10}), (QStringList{"ALT1", "", "", "4", "3", "0"}));
        QCOMPARE(celdas(*v.Fg1, 3, {1, 2, 3, 4, 5, 10}), (QStringList{"P2", "PRODUCTO P2", "PZA", "1.5", "20", "0"}));
        // The line that was there before is gone.
        QCOMPARE(v.Fg1->texto(4, 1), QString());
        // 21 + 12 + 30 = 63. With the tax of each line at 0, the total equals the amount.
        QCOMPARE(v.Importe->text(), QStringLiteral("63.00"));
        QCOMPARE(v.Iva->text(), QStringLiteral("0.00"));
        QCOMPARE(v.Total->text(), QStringLiteral("63.00"));

        // The alternate code typed again is looked up by any code, then saved
        // with the lines numbered in the concepts' order.
        v.Fg1->fijarTexto(2, 1, QStringLiteral("ALT1"));
        // Writing the cell's text alone starts no lookup; ending the edit does. This time ALT1 is
        // resolved to its product.
        v.terminarEdicion(2, 1);
        // Written again after the lookup, so the quantity saved does not depend on what the lookup
        // left in the cell.
        v.Fg1->fijarTexto(2, 4, QStringLiteral("4"));
        v.CalcularTotales();
        v.Datos(5)->setText(QStringLiteral("IMPORTADA"));
        v.Guardar->click();
        // The first text belongs to the file dialog; there must be none after it.
        QCOMPARE(ui().textos().mid(1), QStringList());
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // Ordered by item because the check is about numbering as well as content: item 1 has to
        // be the first concept, and so on.
        Consulta c(bd(), QStringLiteral("select item, codigo, cantidad, precio, impuesto from [compras detalles] "
                                        "order by item"));
        c.ejecutar();
        QStringList guardadas;
        while (c.siguiente())
            guardadas << QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(c.valor(0).toInt())
                             .arg(c.valor(1).toString())
                             .arg(c.valor(2).toDouble())
                             .arg(c.valor(3).toDouble())
                             .arg(c.valor(4).toDouble());
        // The code typed again took the supplier's product price and tax.
        QCOMPARE(guardadas, (QStringList{"1 P1 2 10.5 0", "2 P1 4 50 16", "3 P2 1.5 20 0"}));
        QCOMPARE(bd().escalar(QStringLiteral("select factura from compras")).toString(), QStringLiteral("A1234"));
    }

    // Cancelling the dialog keeps the grid as it was.
    void dialogoCancelado()
    {
        FrmComprasA v;
        v.show();
        conLineaPrevia(v);
        // An empty path is how the scripted dialog answers when the user cancels.
        ui().elegirRuta(QString());
        v.Facturas->click();
        // Still the 50 rows of a new window: the resize to kFilasFacturaXml must not happen before
        // there is a file to read.
        QCOMPARE(v.Fg1->filas(), 50);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P2"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("F-PREVIA"));
        QCOMPARE(v.Fg1->fila(), 1);
        QCOMPARE(v.Fg1->columna(), 1);
    }

    // Files the import accepts although the Part's reading by position
    // would not: found by name, with optional series and folio.
    void aceptados_data()
    {
        // "buscado" is the text to find in the template, "puesto" what takes its place, and
        // "factura" the invoice number expected in the box afterwards.
        QTest::addColumn<QByteArray>("buscado");
        QTest::addColumn<QByteArray>("puesto");
        QTest::addColumn<QString>("factura");
        // A comment and a processing instruction come before the issuer, so it is no longer the
        // first node inside the root.
        QTest::newRow("comentario-antes-de-emisor") << QByteArray("<cfdi:Emisor")
                                                    << QByteArray("<!-- copia del proveedor --><?aviso uno?>"
                                                                  "<cfdi:Emisor")
                                                    << "A1234";
        QTest::newRow("sin-serie") << QByteArray(" serie=\"A\"") << QByteArray() << "1234";
        // With neither series nor folio the number is empty, and it still replaces the F-PREVIA
        // typed before the import.
        QTest::newRow("sin-serie-ni-folio") << QByteArray(" serie=\"A\" folio=\"1234\"") << QByteArray() << "";
        // The series alone has 20 characters; with "1234" behind it the number would have 24, and
        // the box keeps the first 20.
        QTest::newRow("numero-de-mas-de-20")
            << QByteArray(" serie=\"A\"") << QByteArray(" serie=\"SERIE-DEL-PROVEEDOR-\"") << "SERIE-DEL-PROVEEDOR-";
        // Blanks around the figure and zeros after the point are accepted, and the grid shows
        // plain "2".
        QTest::newRow("cantidad-con-blancos")
            << QByteArray("cantidad=\"2\"") << QByteArray("cantidad=\" 2.000 \"") << "A1234";
        QTest::newRow("cantidad-con-signo") << QByteArray("cantidad=\"2\"") << QByteArray("cantidad=\"+2\"") << "A1234";
    }
    void aceptados()
    {
        QFETCH(QByteArray, buscado);
        QFETCH(QByteArray, puesto);
        QByteArray xml = plantilla();
        // Guards the row itself: were the writer's text to change, the replacement would do
        // nothing and the case would pass without testing anything.
        QVERIFY(xml.contains(buscado));
        xml.replace(buscado, puesto);
        const QString raro = QStringLiteral("P\"1\\,{x}");
        ProductoCompraPrueba(bd(), raro);
        FrmComprasA v;
        conLineaPrevia(v);
        // Called without the dialog, so on success the list of texts is wholly empty; on failure
        // those texts are printed as the reason.
        QVERIFY2(v.ImportarFacturaXml(archivo(QStringLiteral("aceptada.xml"), xml)),
                 qPrintable(ui().textos().join(QLatin1Char('|'))));
        QCOMPARE(ui().textos(), QStringList());
        QTEST(v.Datos(3)->text(), "factura");
        const QString codigo = puesto.contains("&quot;") ? raro : QStringLiteral("P1");
        QCOMPARE(celdas(*v.Fg1, 1, {1, 2, 4, 5}), (QStringList{codigo, "PRODUCTO " + codigo, "2", "10.5"}));
        // The third concept has to be in its row too, which shows that reading went on past the
        // edited part.
        QCOMPARE(v.Fg1->texto(3, 1), QStringLiteral("P2"));
    }

    // The largest quantity and price a purchase holds come in as the file
    // writes them and read back as the same figures.
    void cifrasEnElLimite()
    {
        QByteArray xml = plantilla();
        // Four decimals and ten figures, within each limit that hostiles checks; one
        // ten-thousandth more would be 1000000, which is refused there.
        cambiarEnPrimerConcepto(xml, "cantidad", "999999.9999");
        cambiarEnPrimerConcepto(xml, "valorUnitario", "999999.9999");
        FrmComprasA v;
        QVERIFY2(v.ImportarFacturaXml(archivo(QStringLiteral("limite.xml"), xml)),
                 qPrintable(ui().textos().join(QLatin1Char('|'))));
        // The exact check is this one on the text. QCOMPARE of two doubles, as used below, allows
        // a tiny relative difference.
        QCOMPARE(celdas(*v.Fg1, 1, {4, 5}), (QStringList{"999999.9999", "999999.9999"}));
        QCOMPARE(ValorNumerico(v.Fg1->texto(1, 4)), 999999.9999);
        QCOMPARE(ValorNumerico(v.Fg1->texto(1, 5)), 999999.9999);
    }

    // The writer's invoice put into each coding a supplier's file may come
    // in: read alike, and the files shaped to keep the parser busy refused
    // in every one of them through the purchase window's own call.
    void codificaciones_data()
    {
        QTest::addColumn<QString>("caso");
        // The coding travels as its index in CodificacionesDePrueba(); the row's name carries its
        // label, so a failure tells which one it was.
        QTest::addColumn<int>("codificacion");
        const QList<CodificacionPrueba> &todas = CodificacionesDePrueba();
        for (int i = 0; i < todas.size(); ++i)
            for (const char *caso : {"valida", "atributos", "espacios", "profundidad"})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(caso), QLatin1String(todas.at(i).fila))))
                    << QString::fromLatin1(caso) << i;
    }
    void codificaciones()
    {
        QFETCH(QString, caso);
        QFETCH(int, codificacion);
        const QByteArray base = plantilla();
        QVERIFY(!base.isEmpty());
        // Drops the writer's own XML declaration, because Declarado puts on one that suits the
        // coding.
        const QByteArray cuerpo = base.mid(base.indexOf("<cfdi:Comprobante"));
        const auto repetido = Repetido;
        QByteArray xml = cuerpo;
        // After the one line of the declaration.
        const int linea = LineaDe(cuerpo, "</cfdi:Comprobante>") + 1;
        const QString sinCfdi = QStringLiteral(": no es un CFD ni un CFDI y no se lee.");
        // Stays empty for "valida", and that is how the end of the test tells a file to accept
        // from one to refuse.
        QString mensaje;
        if (caso == QLatin1String("atributos")) {
            // Goes inside the root's own start tag, the first line of the body, hence the fixed
            // "línea 2" in the message.
            xml.insert(xml.indexOf(" version="), repetido(200000, " a#=\"\""));
            mensaje = QStringLiteral("El archivo \"hostil.xml\" trae en la línea 2 un elemento con más de %1 atributos")
                          .arg(kAtributosMaximosXml)
                      + sinCfdi;
        } else if (caso == QLatin1String("espacios")) {
            // 250 nested elements with 30 declarations each, 7500 in scope if the reader went all
            // the way down. The nesting stays under the 300 of the depth case, so the limit on
            // namespaces is the one that has to answer.
            QByteArray espacios;
            for (int i = 0; i < 250; ++i)
                espacios += "<cfdi:Addenda" + repetido(30, " xmlns:p#=\"urn:p" + QByteArray::number(i) + "-#\"") + ">";
            xml.insert(xml.indexOf("</cfdi:Comprobante>"), espacios + repetido(250, "</cfdi:Addenda>"));
            mensaje = QStringLiteral("El archivo \"hostil.xml\" declara en la línea %1 más de %2 espacios de nombres a "
                                     "la vez")
                          .arg(linea)
                          .arg(kEspaciosMaximosXml)
                      + sinCfdi;
        } else if (caso == QLatin1String("profundidad")) {
            // The tags are balanced; the nesting alone is too deep. The reader reports that as a
            // badly formed XML and not with a message of its own.
            xml.insert(xml.indexOf("</cfdi:Comprobante>"),
                       repetido(300, "<cfdi:Addenda>") + repetido(300, "</cfdi:Addenda>"));
            mensaje = QStringLiteral(
                          "El archivo \"hostil.xml\" no es un XML bien formado: el error está en la línea %1.")
                          .arg(linea);
        }
        xml = Declarado(CodificacionesDePrueba().at(codificacion), xml);
        // Reads the file without any window. A refusal is an empty optional plus one message, and
        // no file dialog precedes it in the record.
        const std::optional<FacturaProveedor> f = AbrirFacturaXml(archivo(QStringLiteral("hostil.xml"), xml), bd());
        if (mensaje.isEmpty()) {
            QVERIFY2(f, qPrintable(ui().textos().join(QLatin1Char('|'))));
            QCOMPARE(f->factura, QStringLiteral("A1234"));
            QCOMPARE(f->conceptos.size(), 3);
            QCOMPARE(f->conceptos.at(0).codigo, QStringLiteral("P1"));
            QCOMPARE(f->conceptos.at(2).codigo, QStringLiteral("P2"));
            return;
        }
        QVERIFY(!f);
        QCOMPARE(ui().textos(), QStringList{mensaje});
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
    }

    // Hostile and malformed files: each refused with its message, the grid,
    // the invoice box and the totals as they were.
    void hostiles_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        // %L stands for a line number that is only known once the writer's file exists; hostiles
        // fills it in.
        const QString concepto1 = QStringLiteral(
            "El concepto 1 (\"TORNILLO DEL PROVEEDOR\"), en la línea %L del archivo "
            "\"hostil.xml\",");
        const QString doctype = QStringLiteral("El archivo \"hostil.xml\" trae una declaración de tipo de documento "
                                               "(DOCTYPE) en la línea 2: no se lee un XML con DOCTYPE.");
        QTest::newRow("entidad-externa") << "entidad-externa" << doctype;
        QTest::newRow("entidades-anidadas") << "entidades-anidadas" << doctype;
        QTest::newRow("doctype-sin-declaraciones") << "doctype" << doctype;
        QTest::newRow("17-mb") << "17-mb"
                               << "El archivo \"hostil.xml\" mide más de 16 MB: no se lee.";
        QTest::newRow("tuberia") << "tuberia"
                                 << "\"hostil.xml\" no es un archivo común sino una tubería: no se lee.";
        QTest::newRow("carpeta") << "carpeta"
                                 << "\"hostil.xml\" no es un archivo común sino una carpeta: no se lee.";
        QTest::newRow("no-existe") << "no-existe"
                                   << "No se encuentra el archivo \"hostil.xml\".";
        // One more than the 4999 a purchase admits.
        QTest::newRow("5000-conceptos") << "5000-conceptos"
                                        << "El archivo \"hostil.xml\" tiene 5000 conceptos y una compra admite "
                                           "hasta 4999: no se importa.";
        QTest::newRow("sin-noidentificacion")
            << "sin-noidentificacion" << concepto1 + " no tiene \"noIdentificacion\" (el código del producto).";
        QTest::newRow("sin-cantidad") << "sin-cantidad" << concepto1 + " no tiene \"cantidad\" (la cantidad).";
        QTest::newRow("sin-valorunitario")
            << "sin-valorunitario" << concepto1 + " no tiene \"valorUnitario\" (el precio).";
        QTest::newRow("cantidad-con-coma")
            << "cantidad-con-coma"
            << concepto1
                   + " tiene en \"cantidad\" (la cantidad) el valor \"1,5\", que no es un número como lo escribe el "
                     "comprobante: dígitos con punto decimal, sin comas (por ejemplo 1250.50).";
        // A general number parser would take "1e3" as 1000; here only digits with a decimal point
        // count as a number.
        QTest::newRow("precio-con-exponente")
            << "precio-con-exponente"
            << concepto1
                   + " tiene en \"valorUnitario\" (el precio) el valor \"1e3\", que no es un número como lo escribe "
                     "el comprobante: dígitos con punto decimal, sin comas (por ejemplo 1250.50).";
        // The letters A to U are 21, one above the limit.
        QTest::newRow("codigo-de-21") << "codigo-de-21"
                                      << concepto1
                                             + " tiene el código \"ABCDEFGHIJKLMNOPQRSTU\", de más de 20 caracteres.";
        QTest::newRow("raiz-3.3") << "raiz-3.3"
                                  << "El archivo \"hostil.xml\" es un comprobante de la versión \"3.3\": sólo se "
                                     "importan CFD 2.2 y CFDI 3.2.";
        QTest::newRow("otra-raiz") << "otra-raiz"
                                   << "El archivo \"hostil.xml\" no es un CFD 2.2 ni un CFDI 3.2: su elemento raíz es "
                                      "\"Factura\".";
        // The element's name is right but it belongs to no namespace, and that alone makes it a
        // foreign root.
        QTest::newRow("comprobante-sin-espacio")
            << "comprobante-sin-espacio"
            << "El archivo \"hostil.xml\" no es un CFD 2.2 ni un CFDI 3.2: su elemento raíz es \"Comprobante\".";
        QTest::newRow("sin-conceptos") << "sin-conceptos"
                                       << "El archivo \"hostil.xml\" no tiene el elemento Conceptos.";
        QTest::newRow("otro-elemento-en-conceptos")
            << "otro-elemento-en-conceptos"
            << "El archivo \"hostil.xml\" tiene dentro de Conceptos el elemento \"Parte\" (línea %L), que no es un "
               "Concepto.";
        QTest::newRow("no-es-xml")
            << "no-es-xml"
            << "El archivo \"hostil.xml\" no es un XML bien formado: el error está en la línea 1.";
        QTest::newRow("mal-cerrado") << "mal-cerrado"
                                     << "El archivo \"hostil.xml\" no es un XML bien formado: el error está en la "
                                        "línea 4.";
        QTest::newRow("entidad-sin-declarar") << "entidad-sin-declarar"
                                              << "El archivo \"hostil.xml\" no es un XML bien formado: el error está "
                                                 "en la línea %L.";
        QTest::newRow("vacio") << "vacio"
                               << "El archivo \"hostil.xml\" está vacío.";
        // Amounts a purchase cannot hold exactly, or that no purchase has.
        const QString cantidad = concepto1
                                 + QStringLiteral(" tiene en \"cantidad\" (la cantidad) el valor \"%1\", que %2.");
        const QString precio = concepto1
                               + QStringLiteral(" tiene en \"valorUnitario\" (el precio) el valor \"%1\", que %2.");
        const QString cifras = QStringLiteral("tiene más de 15 cifras significativas: un documento no guarda "
                                              "exactamente un número así");
        const QString sobreCantidad = QStringLiteral("pasa del máximo que admite: 999,999.9999");
        const QString sobrePrecio = QStringLiteral("pasa del máximo que admite: 999,999.9999");
        const QString negativo = QStringLiteral("no puede ser menor que cero");
        const QString cero = QStringLiteral("no puede ser cero");
        // A 1 and 998 twos: 999 figures, all of them significant.
        const QString digitos999 = QStringLiteral("1") + QString(998, QLatin1Char('2'));
        // Sixteen digits but a single significant one, since trailing zeros do not count. The
        // message is therefore the one about the maximum and not the one about 15 figures.
        QTest::newRow("cantidad-1e15") << "cantidad:1000000000000000"
                                       << cantidad.arg(QStringLiteral("1000000000000000"), sobreCantidad);
        QTest::newRow("cantidad-1e16") << "cantidad:10000000000000000"
                                       << cantidad.arg(QStringLiteral("10000000000000000"), sobreCantidad);
        QTest::newRow("cantidad-sobre-el-maximo")
            << "cantidad:1000000" << cantidad.arg(QStringLiteral("1000000"), sobreCantidad);
        QTest::newRow("cantidad-18-cifras")
            << "cantidad:1.23456789012345678" << cantidad.arg(QStringLiteral("1.23456789012345678"), cifras);
        // Far over the maximum as well, yet the rule on significant figures is the one that
        // answers.
        QTest::newRow("cantidad-999-cifras") << "cantidad:" + digitos999 << cantidad.arg(digitos999, cifras);
        QTest::newRow("cantidad-negativa") << "cantidad:-5" << cantidad.arg(QStringLiteral("-5"), negativo);
        // Minus zero is reported as zero, not as a negative amount.
        QTest::newRow("cantidad-menos-cero") << "cantidad:-0" << cantidad.arg(QStringLiteral("-0"), cero);
        QTest::newRow("cantidad-cero") << "cantidad:0" << cantidad.arg(QStringLiteral("0"), cero);
        QTest::newRow("cantidad-cero-con-decimales") << "cantidad:0.000" << cantidad.arg(QStringLiteral("0.000"), cero);
        QTest::newRow("precio-1e15") << "valorUnitario:1000000000000000"
                                     << precio.arg(QStringLiteral("1000000000000000"), sobrePrecio);
        QTest::newRow("precio-sobre-el-maximo")
            << "valorUnitario:1000000" << precio.arg(QStringLiteral("1000000"), sobrePrecio);
        QTest::newRow("precio-18-cifras")
            << "valorUnitario:123.456789012345678" << precio.arg(QStringLiteral("123.456789012345678"), cifras);
        QTest::newRow("precio-negativo") << "valorUnitario:-5" << precio.arg(QStringLiteral("-5"), negativo);
        QTest::newRow("precio-menos-cero") << "valorUnitario:-0" << precio.arg(QStringLiteral("-0"), cero);
        QTest::newRow("precio-cero") << "valorUnitario:0" << precio.arg(QStringLiteral("0"), cero);
        // Past a double's range: out of bounds, not the zero a failed reading
        // would leave; and more decimals than a purchase line keeps.
        const QString ceros400 = QStringLiteral("1") + QString(400, QLatin1Char('0'));
        // Again 999 digits, but with one significant figure, so it ends in the other message than
        // digitos999 does.
        const QString ceros998 = QStringLiteral("1") + QString(998, QLatin1Char('0'));
        // Four hundred threes: beyond a double too, but with 400 significant figures, so the
        // figures rule answers first.
        const QString cifras400 = QString(400, QLatin1Char('3'));
        QTest::newRow("cantidad-1e400") << "cantidad:" + ceros400 << cantidad.arg(ceros400, sobreCantidad);
        QTest::newRow("cantidad-1-y-998-ceros") << "cantidad:" + ceros998 << cantidad.arg(ceros998, sobreCantidad);
        QTest::newRow("cantidad-400-cifras") << "cantidad:" + cifras400 << cantidad.arg(cifras400, cifras);
        QTest::newRow("precio-1e400") << "valorUnitario:" + ceros400 << precio.arg(ceros400, sobrePrecio);
        // 5 + 10 digits are exactly 15 figures, which that rule lets through, and the value is
        // under the maximum: only the count of decimals can refuse it. Quantities admit 8 and
        // prices 4.
        QTest::newRow("cantidad-diez-decimales")
            << "cantidad:12345.6789012345"
            << cantidad.arg(QStringLiteral("12345.6789012345"), QStringLiteral("tiene más de 8 decimales"));
        QTest::newRow("precio-diez-decimales")
            << "valorUnitario:12345.6789012345"
            << precio.arg(QStringLiteral("12345.6789012345"), QStringLiteral("tiene más de 4 decimales"));
    }
    void hostiles()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        const QString ruta = m_dir.filePath(QStringLiteral("hostil.xml"));
        // Clears the path in both forms, file or pipe and folder. The removal at the end of the
        // test does not delete a folder, and a row that fails earlier never gets there; without
        // this, "no-existe" would find the folder "carpeta" left behind.
        QFile::remove(ruta);
        QDir(ruta).removeRecursively();
        const QByteArray base = plantilla();
        QVERIFY(!base.isEmpty());
        const QByteArray cuerpo = base.mid(base.indexOf("<cfdi:Comprobante"));
        const QByteArray declaracion("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        QByteArray xml = base;
        // The first concept's line in the unedited file. It holds for the edits that add no line
        // breaks before it; the cases whose error lies elsewhere set it again below.
        int linea = LineaDe(base, "<cfdi:Concepto ");
        // Changes the first occurrence only. Its QVERIFY2 returns from the lambda alone, so a text
        // not found is recorded as a failure while the test carries on.
        auto cambiar = [&](const QByteArray &de, const QByteArray &a) {
            QVERIFY2(xml.contains(de), de.constData());
            const qsizetype p = xml.indexOf(de);
            xml.replace(p, de.size(), a);
        };
        if (caso == QLatin1String("entidad-externa")) {
            // xml is rebuilt first and edited after, so that the reference lands in the file that
            // declares the entity.
            xml = declaracion + "<!DOCTYPE cfdi:Comprobante [<!ENTITY robo SYSTEM \"file:///etc/passwd\">]>\n" + cuerpo;
            cambiar("noIdentificacion=\"P1\"", "noIdentificacion=\"&robo;\"");
        } else if (caso == QLatin1String("entidades-anidadas")) {
            QByteArray entidades = "<!ENTITY e0 \"risa\">";
            // Each entity names the one before it twice, so e9 would unfold into 2^9 = 512 copies
            // of e0.
            for (int i = 1; i < 10; ++i)
                entidades += QStringLiteral("<!ENTITY e%1 \"").arg(i).toLatin1() + QByteArray("&e")
                             + QByteArray::number(i - 1) + ";" + QByteArray("&e") + QByteArray::number(i - 1) + ";\">";
            xml = declaracion + "<!DOCTYPE cfdi:Comprobante [" + entidades + "]>\n" + cuerpo;
            cambiar("descripcion=\"TORNILLO DEL PROVEEDOR\"", "descripcion=\"&e9;\"");
        } else if (caso == QLatin1String("doctype")) {
            // Declares nothing itself and only points to an external DTD: the mere presence of a
            // DOCTYPE has to be enough.
            xml = declaracion + "<!DOCTYPE cfdi:Comprobante SYSTEM \"http://127.0.0.1:9/cfdi.dtd\">\n" + cuerpo;
        } else if (caso == QLatin1String("5000-conceptos")) {
            const qsizetype inicio = xml.indexOf("<cfdi:Concepto ");
            const qsizetype fin = xml.indexOf("/>", inicio) + 2;
            const QByteArray uno = xml.mid(inicio, fin - inicio);
            // The template already has 3 concepts; 4997 copies of the first, put right after it,
            // make 5000.
            xml.insert(fin, uno.repeated(5000 - 3));
        } else if (caso == QLatin1String("sin-noidentificacion")) {
            cambiarEnPrimerConcepto(xml, "noIdentificacion", QByteArray());
        } else if (caso == QLatin1String("sin-cantidad")) {
            cambiarEnPrimerConcepto(xml, "cantidad", QByteArray());
        } else if (caso == QLatin1String("sin-valorunitario")) {
            cambiarEnPrimerConcepto(xml, "valorUnitario", QByteArray());
        } else if (caso == QLatin1String("cantidad-con-coma")) {
            cambiarEnPrimerConcepto(xml, "cantidad", "1,5");
        } else if (caso == QLatin1String("precio-con-exponente")) {
            cambiarEnPrimerConcepto(xml, "valorUnitario", "1e3");
        } else if (caso == QLatin1String("codigo-de-21")) {
            cambiarEnPrimerConcepto(xml, "noIdentificacion", "ABCDEFGHIJKLMNOPQRSTU");
        } else if (caso == QLatin1String("raiz-3.3")) {
            cambiar("version=\"3.2\"", "Version=\"3.3\"");
        } else if (caso == QLatin1String("otra-raiz")) {
            xml = declaracion + "<Factura folio=\"1\"/>\n";
        } else if (caso == QLatin1String("comprobante-sin-espacio")) {
            xml = declaracion + "<Comprobante version=\"3.2\" folio=\"1\"><Conceptos/></Comprobante>\n";
        } else if (caso == QLatin1String("sin-conceptos")) {
            const qsizetype inicio = xml.indexOf("<cfdi:Conceptos>");
            // Takes in the closing tag too, so what remains is well formed and only lacks the
            // element.
            const qsizetype fin = xml.indexOf("</cfdi:Conceptos>") + int(qstrlen("</cfdi:Conceptos>"));
            xml.remove(inicio, fin - inicio);
        } else if (caso == QLatin1String("otro-elemento-en-conceptos")) {
            cambiar("<cfdi:Concepto ", "<cfdi:Parte cantidad=\"1\" descripcion=\"X\"/><cfdi:Concepto ");
        } else if (caso == QLatin1String("no-es-xml")) {
            xml = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
        } else if (caso == QLatin1String("mal-cerrado")) {
            xml = declaracion
                  + "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\">\n"
                    "<cfdi:Conceptos>\n</cfdi:Comprobante>\n";
        } else if (caso == QLatin1String("entidad-sin-declarar")) {
            cambiar("descripcion=\"ARANDELA\"", "descripcion=\"&arandela;\"");
            // Looked up in the unedited file, where the text still exists; the edit does not move
            // any line.
            linea = LineaDe(base, "descripcion=\"ARANDELA\"");
        } else if (caso == QLatin1String("vacio")) {
            xml.clear();
        } else if (caso.contains(QLatin1Char(':'))) {
            // Split at the first colon: "cantidad:-5" gives the attribute cantidad and the value
            // -5. The value is never null, so the attribute is rewritten and not removed.
            cambiarEnPrimerConcepto(xml, caso.section(QLatin1Char(':'), 0, 0).toLatin1(),
                                    caso.section(QLatin1Char(':'), 1).toLatin1());
        }
        if (caso == QLatin1String("17-mb")) {
            EscribirFacturaProveedor(ruta, base);
            QFile f(ruta);
            // A valid invoice stretched to 17 MB, so its size is the only reason to refuse it.
            QVERIFY(f.resize(17 * 1024 * 1024));
        } else if (caso == QLatin1String("tuberia")) {
            // Nobody ever writes into it: a reader that opened it would wait.
            QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
        } else if (caso == QLatin1String("carpeta")) {
            QVERIFY(QDir().mkpath(ruta));
        } else if (caso != QLatin1String("no-existe")) {
            // "no-existe" is the one case that gets here and writes nothing; the path was cleared
            // at the start.
            EscribirFacturaProveedor(ruta, xml);
        }
        if (caso == QLatin1String("otro-elemento-en-conceptos"))
            linea = LineaDe(xml, "<cfdi:Parte ");
        // Messages without %L pass through unchanged.
        mensaje.replace(QLatin1String("%L"), QString::number(linea));

        FrmComprasA v;
        v.show();
        conLineaPrevia(v);
        // Noted after the previous line was added and totalled, to compare once the import has
        // been refused.
        const QString total = v.Total->text();
        ui().elegirRuta(ruta);
        v.Facturas->click();
        // The file's refusal alone: it carries no error number to show.
        QCOMPARE(ui().textos().mid(1), QStringList{mensaje});
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(v.Fg1->filas(), 50);
        QCOMPARE(celdas(*v.Fg1, 1, {1, 2, 4}), (QStringList{"P2", "PRODUCTO P2", "3"}));
        // Row 2 still empty: no concept was written before the refusal, even in files where the
        // fault comes after concepts that read well.
        QCOMPARE(v.Fg1->texto(2, 1), QString());
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("F-PREVIA"));
        QCOMPARE(v.Total->text(), total);
        QFile::remove(ruta);
    }
};

VELTRANO_PRUEBA(TstImportacionCompra)
#include "tst_importacioncompra.moc"
