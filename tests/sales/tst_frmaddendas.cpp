// The addenda capture windows as a user meets them: the invoice window's
// Addenda button opening the window of the customer's kind; Coppel's loads
// (first ever, the latest proposal, a reopened invoice), its checks in order
// with the focus, its grid's keys and after-edit rule, and its save from the
// invoice window's boxes; Quálitas' and Inbursa's loads, checks, casing,
// formats and update-or-add saves.
#include "sales/addendas/frmaddendacoppel.h"
#include "sales/addendas/frmaddendainbursa.h"
#include "sales/addendas/frmaddendaqualitas.h"
#include "sales/facturas/campofecha.h"
#include "sales/facturas/frmfacturasc.h"
#include "sales/instalarventas.h"

#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"

#include "alabrirse.h"
#include "facturaprueba.h"
#include "ordentabulacion.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <memory>

namespace {

// Key of the invoice under test: number 12 of series A. The Coppel tests save invoice 12 and
// expect the addenda under this text, while the Quálitas and Inbursa tests put it in the current
// record themselves. The other keys used here, 1-A and 2-A, stand for other invoices.
const QString kFactura = QStringLiteral("12-A");

// The suffix goes into nearly every text, so a loaded value tells which row it came from: "2"
// gives PROV-2, BODEGA 2, 80002 and B2. The supplier type (2) and the lots (3) are the same in all
// rows.
void encabezadoCoppel(const BaseDatos &bd, const QString &factura, const QDate &fechaPedido, const QString &sufijo)
{
    InsertarFilaValida(bd, QStringLiteral("addenda coppel"),
                       {{"factura", factura},
                        {"pedido", QString(QStringLiteral("PED-") + sufijo)},
                        {"referenciapedido", QString(QStringLiteral("REF-") + sufijo)},
                        {"proveedor", QString(QStringLiteral("PROV-") + sufijo)},
                        {"tipoproveedor", 2},
                        {"nombrebodega", QString(QStringLiteral("BODEGA ") + sufijo)},
                        {"direccion", QString(QStringLiteral("CALLE ") + sufijo)},
                        {"ciudad", QString(QStringLiteral("CIUDAD ") + sufijo)},
                        {"codigopostal", QString(QStringLiteral("8000") + sufijo)},
                        {"numerobodega", QString(QStringLiteral("B") + sufijo)},
                        {"cantidadlotes", 3},
                        {"fechapedido", fechaPedido}});
}

// Writes a line of kFactura, whatever other headers exist. Only item, style and price vary; the
// fixed 25, PROPIO and 2 are what the load and key tests expect to read back.
void lineaCoppel(const BaseDatos &bd, int item, const QString &estilo, double precio)
{
    InsertarFilaValida(bd, QStringLiteral("addenda coppel detalles"),
                       {{"factura", kFactura},
                        {"item", item},
                        {"estilocoppel", estilo},
                        {"talla", "25"},
                        {"estiloempresa", "PROPIO"},
                        {"paresporpunto", 2},
                        {"precioporpunto", precio}});
}

// Takes the box accessor as a function, so one helper reads windows of different classes. The
// texts come back in the order of cajas, which the expected lists must follow.
QStringList textosDatos(const std::function<QLineEdit *(int)> &datos, const QList<int> &cajas)
{
    QStringList r;
    for (int i : cajas)
        r << datos(i)->text();
    return r;
}

// Box numbers of the Quálitas window, with gaps between its pages: 0 to 6, 10 to 15, 20 to 22 and
// 30. The lists of 17 texts in the tests pair with this list by position and not by box number, so
// the eighth text belongs to box 10.
const QList<int> kCajasQualitas{0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 20, 21, 22, 30};

} // namespace

// Each test builds an addenda window on a fresh session, fills or loads its boxes, and then checks
// texts, messages, focus and stored rows. Coppel's window is built on an invoice window and takes
// amounts from it. Quálitas' and Inbursa's have no such parent and find their invoice through the
// current record, which must therefore be set before construction. Save tests go through Guardar
// twice with new windows, to show that a second save updates the row of that invoice instead of
// adding one.
class TstFrmAddendas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Both accessors dereference m_sesion, so they can be used from init until cleanup and not
    // outside that span.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The invoice edit window on a stamped CFDI invoice of customer 8.
    std::unique_ptr<FrmFacturasC> facturaCoppel()
    {
        // The UUID marks the invoice as stamped, and customer 8 is the one to whom boton() gives
        // an addenda kind. The key goes into the current record before the window is built, since
        // the window receives no argument.
        entorno().registroActual.Factura = FacturaGuardadaPrueba(bd(), 12,
                                                                 {{"uuid", QStringLiteral("X-1")}, {"cliente", 8}});
        // Callers keep the returned pointer in a local declared before the addenda window, so the
        // invoice window outlives the one built on it.
        return std::make_unique<FrmFacturasC>();
    }

    // Every header box of the Coppel window filled so that the checks pass.
    static void llenarCoppel(FrmAddendaCoppel &w)
    {
        // The position in the list is the box number. Boxes 3 and 9 hold numbers and must not be 0
        // to pass. The mixed case of "Ref uno" is kept on purpose, because guardarCoppel checks
        // that it is stored as written.
        const QStringList textos{"PED-9",   "Ref uno",  "PROV-1", "2",  "Bodega",
                                 "Calle 1", "Culiacán", "80000",  "12", "3"};
        for (int i = 0; i < textos.size(); ++i)
            w.Datos(i)->setText(textos.at(i));
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.empresa.Impuesto = 16;
        // Several tests depend on this setting: "est-1" ending as EST-1 in the Coppel grid, "abc"
        // typed as ABC in Quálitas, and the letter box of Inbursa, which switches it off for one
        // row.
        e.empresa.Utilizar_Mayusculas = true;
        e.sesion.PermitirGuardar = true;
        // The series has to exist under the letter A, because the invoice key under test ends in
        // it.
        SerieFacturaPrueba(bd(), 1, QStringLiteral("A"), QStringLiteral("CFDI"));
        ClientePrueba(bd(), 7);
        InstalarVentas();
    }
    void cleanup()
    {
        // guardarQualitas replaces the global clock. Qt Test runs cleanup after a failed test as
        // well, so putting it back here keeps a fixed date from reaching the next test.
        fuentesExternas().reloj = nullptr;
        m_sesion.reset();
    }

    // The Addenda button of a stamped invoice opens the window of the
    // customer's kind; another kind is told it has none.
    void boton_data()
    {
        // AXXA is a kind without a window here. Its empty window name makes the test expect the
        // message instead.
        QTest::addColumn<QString>("addenda");
        QTest::addColumn<QString>("ventana"); // empty: a message instead
        QTest::newRow("coppel") << "COPPEL"
                                << "FrmAddendaCoppel";
        QTest::newRow("qualitas") << "QUALITAS"
                                  << "FrmAddendaQualitas";
        QTest::newRow("inbursa") << "INBURSA"
                                 << "FrmAddendaInbursa";
        QTest::newRow("axxa") << "AXXA"
                              << "";
    }
    // Follows the path from customer to window: the kind is stored with the customer, the invoice
    // belongs to that customer, and the button picks the dialog by the kind.
    void boton()
    {
        QFETCH(QString, addenda);
        QFETCH(QString, ventana);
        ClientePrueba(bd(), 8, {{"addenda", addenda}});
        // A work order is left in the current record so that the Quálitas row can show it being
        // cleared. Starting from an empty one would prove nothing.
        entorno().registroActual.Orden = QStringLiteral("OT-1");
        auto factura = facturaCoppel();
        QVERIFY(MostrarActiva(*factura));
        QString abierta;
        // Listens for any QDialog, so a window of the wrong kind is caught too and reported by its
        // object name. Rejecting it lets the click return.
        AlAbrirse<QDialog> alAbrirse([&](QDialog &d) {
            abierta = d.objectName();
            d.reject();
        });
        factura->Addenda->click();
        // In the message case no dialog opens, so abierta stays empty and equals the empty
        // expected name.
        QCOMPARE(abierta, ventana);
        if (ventana.isEmpty()) {
            QCOMPARE(ui().textos(), QStringList{QStringLiteral("Este cliente no tiene asignada ninguna addenda")});
        } else {
            QVERIFY(ui().mostrados().isEmpty());
        }
        // Quálitas opens with no work order: no vehicle is copied.
        if (addenda == QLatin1String("QUALITAS"))
            QVERIFY(entorno().registroActual.Orden.isEmpty());
        // Asks the invoice window for its own focus widget, which should be the grid once the
        // dialog or the message is gone. The null check comes first because the next line
        // dereferences it.
        QVERIFY(factura->focusWidget());
        QCOMPARE(factura->focusWidget()->objectName(), QStringLiteral("Fg1"));
    }

    // ---- Coppel

    void cargaCoppel_data()
    {
        // Three starting points: no addenda stored, addendas of other invoices, and one of this
        // invoice. "hoy" tells whether the order date is today's or the stored one, and "filas"
        // counts the heading row.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("datos");
        QTest::addColumn<bool>("hoy");
        QTest::addColumn<int>("filas");
        // The two number boxes, 3 and 9, start at 0 while the text boxes start empty.
        const QStringList vacios{"", "", "", "0", "", "", "", "", "", "0"};
        QTest::newRow("primera") << "primera" << vacios << true << 500;
        // The supplier and warehouse boxes come from 2-A, the later of the two rows. What belongs
        // to a single order does not carry over: the order number and reference stay empty, and
        // the lots are 0 although the row holds 3.
        QTest::newRow("propuesta") << "propuesta" << QStringList{"",        "",         "PROV-2", "2",  "BODEGA 2",
                                                                 "CALLE 2", "CIUDAD 2", "80002",  "B2", "0"}
                                   << true << 500;
        // Here everything comes from the stored addenda, lots included. The grid has three rows,
        // the heading and two lines, instead of the 500 of a new capture.
        QTest::newRow("reabierta") << "reabierta" << QStringList{"PED-1",   "REF-1",    "PROV-1", "2",  "BODEGA 1",
                                                                 "CALLE 1", "CIUDAD 1", "80001",  "B1", "3"}
                                   << false << 3;
    }
    void cargaCoppel()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, datos);
        QFETCH(bool, hoy);
        QFETCH(int, filas);
        if (caso == QLatin1String("propuesta")) {
            encabezadoCoppel(bd(), QStringLiteral("1-A"), QDate(2026, 1, 13), QStringLiteral("1"));
            encabezadoCoppel(bd(), QStringLiteral("2-A"), QDate(2026, 2, 13), QStringLiteral("2"));
        } else if (caso == QLatin1String("reabierta")) {
            encabezadoCoppel(bd(), kFactura, QDate(2026, 1, 13), QStringLiteral("1"));
            // Items with a gap, stored out of order.
            lineaCoppel(bd(), 3, QStringLiteral("EST-3"), 5);
            lineaCoppel(bd(), 1, QStringLiteral("EST-1"), 1234.5);
        }
        // Built after the rows are stored, since the load under test happens while the addenda
        // window is constructed.
        auto factura = facturaCoppel();
        FrmAddendaCoppel w(factura.get());
        QCOMPARE(textosDatos([&](int i) { return w.Datos(i); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), datos);
        QCOMPARE(w.FechaPedido->date(), hoy ? QDate::currentDate() : QDate(2026, 1, 13));
        QCOMPARE(w.Fg1->filas(), filas);
        // Column 0 numbers the lines from 1, so the last of 500 rows shows 499.
        QCOMPARE(w.Fg1->texto(1, 0), QStringLiteral("1"));
        QCOMPARE(w.Fg1->texto(filas - 1, 0), QString::number(filas - 1));
        if (caso == QLatin1String("reabierta")) {
            QCOMPARE(w.Fg1->textoRango(1, 1, 2, 5),
                     QStringLiteral("EST-1\t25\tPROPIO\t2\t1234.5\rEST-3\t25\tPROPIO\t2\t5"));
            // A further line with Insert on column 1 of the last one.
            w.Fg1->fijarCelda(2, 1);
            QVERIFY(w.teclaRejilla(Qt::Key_Insert, Qt::NoModifier));
            QCOMPARE(w.Fg1->filas(), 4);
            // The added row is numbered straight away, continuing the column.
            QCOMPARE(w.Fg1->texto(3, 0), QStringLiteral("3"));
        }
        QVERIFY(ui().mostrados().isEmpty());
    }

    // The checks in their order: the first empty box (or a number box at
    // 0) refuses with its message and takes the focus.
    void validacionCoppel_data()
    {
        // Each row spoils a single box. Boxes 3 and 9 are numbers: a letter in box 3 turns into 0
        // when the box is left, and is then refused like an empty one.
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("pedido") << 0 << ""
                                << "Se requiere la entrada de un Pedido";
        QTest::newRow("referencia") << 1 << ""
                                    << "Se requiere la entrada de una Referencia";
        QTest::newRow("proveedor") << 2 << ""
                                   << "Se requiere la entrada de un Proveedor";
        QTest::newRow("tipo-proveedor-letra") << 3 << "x"
                                              << "Se requiere la entrada de un Tipo Proveedor";
        QTest::newRow("bodega") << 4 << ""
                                << "Se requiere la entrada de Nombre Bodega";
        QTest::newRow("direccion") << 5 << ""
                                   << "Se requiere la entrada de una Dirección";
        QTest::newRow("ciudad") << 6 << ""
                                << "Se requiere la entrada de una Ciudad";
        QTest::newRow("codigo-postal") << 7 << ""
                                       << "Se requiere la entrada de un Código Postal";
        QTest::newRow("numero-bodega") << 8 << ""
                                       << "Se requiere la entrada de Número de Bodega";
        QTest::newRow("lotes-cero") << 9 << "0"
                                    << "Se requiere la Cantidad Lotes Mayor a Cero";
    }
    void validacionCoppel()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        auto factura = facturaCoppel();
        FrmAddendaCoppel w(factura.get());
        // The window must be active, because the number boxes are formatted when they lose the
        // focus and the refusal is checked by where the focus lands.
        QVERIFY(MostrarActiva(w));
        llenarCoppel(w);
        // A later box empty too: the earlier refusal comes first.
        if (caja < 8)
            w.Datos(8)->clear();
        // The focus goes in before the text is written, so that moving on to Guardar really leaves
        // this box.
        w.Datos(caja)->setFocus();
        w.Datos(caja)->setText(texto);
        w.Guardar->setFocus(); // leaving the box formats it
        w.Guardar->click();
        // Exactly one message: the checks stop at the first refusal although box 8 was emptied
        // too. For cases 8 and 9 box 8 is not cleared beforehand, since an empty box 8 would be
        // refused before box 9 is reached.
        QCOMPARE(ui().textos(), QStringList{mensaje});
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(NombreConFoco(), QStringLiteral("Datos%1").arg(caja));
        QVERIFY(w.isVisible());
        // The refusal must come before any write, so the table is still empty.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [addenda coppel]")).toInt(), 0);
    }

    // A cell once its edit ends.
    void trasEditarCoppel_data()
    {
        // The style in column 1 decides whether a line exists. Without it, whatever is typed in
        // another column is cleared. With it, texts are put in upper case, an empty number becomes
        // 0 and 1,234.50 is reduced to 1234.5.
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("estilo");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("estilo-minusculas") << 1 << ""
                                           << " est-1 "
                                           << "EST-1";
        QTest::newRow("estilo-empresa") << 3 << "E"
                                        << "propio"
                                        << "PROPIO";
        QTest::newRow("precio-con-miles") << 5 << "E"
                                          << "1,234.50"
                                          << "1234.5";
        QTest::newRow("pares-vacio") << 4 << "E"
                                     << ""
                                     << "0";
        QTest::newRow("talla-sin-estilo") << 2 << ""
                                          << "25"
                                          << "";
        QTest::newRow("numero-sin-estilo") << 9 << ""
                                           << "5"
                                           << "";
    }
    void trasEditarCoppel()
    {
        QFETCH(int, columna);
        QFETCH(QString, estilo);
        QFETCH(QString, tecleado);
        auto factura = facturaCoppel();
        FrmAddendaCoppel w(factura.get());
        // The style goes in first and the edited cell second. In the column 1 row both writes hit
        // the same cell, so the typed " est-1 " replaces the empty style before the rule runs.
        w.Fg1->fijarTexto(4, 1, estilo);
        w.Fg1->fijarTexto(4, columna, tecleado);
        w.terminarEdicion(4, columna);
        QTEST(w.Fg1->texto(4, columna), "queda");
    }

    // The grid's keys on two stored lines.
    void teclasCoppel_data()
    {
        // Rows are counted with the heading, so two stored lines make three. "celda" is where the
        // cursor ends, while "texto" is read from the cell where it started.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("lineas");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("filas");     // rows afterwards
        QTest::addColumn<QString>("celda"); // "fila,columna" afterwards
        QTest::addColumn<QString>("texto"); // of the starting cell afterwards
        QTest::newRow("insert-columna-1") << int(Qt::Key_Insert) << 2 << 1 << 1 << 4 << "1,1"
                                          << "";
        QTest::newRow("insert-otra-columna") << int(Qt::Key_Insert) << 2 << 1 << 2 << 3 << "1,2"
                                             << "25";
        QTest::newRow("delete-columna-1") << int(Qt::Key_Delete) << 2 << 1 << 1 << 2 << "1,1"
                                          << "EST-2";
        // The only line left cannot be deleted: the grid stays at two rows, and EST-1 stays in
        // place.
        QTest::newRow("delete-ultima-linea") << int(Qt::Key_Delete) << 1 << 1 << 1 << 2 << "1,1"
                                             << "EST-1";
        // Outside column 1 Delete depends on the column: the size and the company style keep their
        // text, while the price in column 5 is emptied.
        QTest::newRow("delete-talla") << int(Qt::Key_Delete) << 2 << 1 << 2 << 3 << "1,2"
                                      << "25";
        QTest::newRow("delete-estilo-empresa") << int(Qt::Key_Delete) << 2 << 1 << 3 << 3 << "1,3"
                                               << "PROPIO";
        QTest::newRow("delete-numero") << int(Qt::Key_Delete) << 2 << 1 << 5 << 3 << "1,5"
                                       << "";
        QTest::newRow("enter") << int(Qt::Key_Return) << 2 << 1 << 3 << 3 << "1,4"
                               << "PROPIO";
        // Enter in column 11 wraps to column 1 of the next line. On the last line there is no next
        // one, so the cursor goes back to column 1 of the same line and no row is added.
        QTest::newRow("enter-ultima-columna") << int(Qt::Key_Return) << 2 << 1 << 11 << 3 << "2,1"
                                              << "0";
        QTest::newRow("enter-ultima-fila") << int(Qt::Key_Return) << 2 << 2 << 11 << 3 << "2,1"
                                           << "0";
    }
    void teclasCoppel()
    {
        QFETCH(int, tecla);
        QFETCH(int, lineas);
        QFETCH(int, fila);
        QFETCH(int, columna);
        // The header and lines are stored first so that the window opens with exactly these lines.
        // An unsaved addenda would open with 500 rows and hide the changes in the count.
        encabezadoCoppel(bd(), kFactura, QDate(2026, 1, 13), QStringLiteral("1"));
        for (int i = 1; i <= lineas; ++i)
            lineaCoppel(bd(), i, QStringLiteral("EST-%1").arg(i), 5);
        auto factura = facturaCoppel();
        FrmAddendaCoppel w(factura.get());
        w.Fg1->fijarCelda(fila, columna);
        // The key must be reported as handled even in the rows where it changes nothing.
        QVERIFY(w.teclaRejilla(tecla, Qt::NoModifier));
        QTEST(w.Fg1->filas(), "filas");
        QTEST(QStringLiteral("%1,%2").arg(w.Fg1->fila()).arg(w.Fg1->columna()), "celda");
        QTEST(w.Fg1->texto(fila, columna), "texto");
    }

    // Ctrl+V writes the clipboard's tab-separated text from the current
    // cell on, as pasted; Ctrl+C copies the selection only.
    void portapapelesCoppel()
    {
        auto factura = facturaCoppel();
        FrmAddendaCoppel w(factura.get());
        // Two lines with two cells each, separated by the line ending that Windows programs put on
        // the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("est-9\t30\r\nest-10\t31"));
        w.Fg1->fijarCelda(2, 1);
        QVERIFY(w.teclaRejilla(Qt::Key_V, Qt::ControlModifier));
        // The codes stay in lower case: a paste does not run the after-edit rule that would turn
        // est-9 into EST-9.
        QCOMPARE(w.Fg1->textoRango(2, 1, 3, 2), QStringLiteral("est-9\t30\rest-10\t31"));
        // The row after the pasted block must stay empty, which shows that two lines of text fill
        // two rows, 2 and 3.
        QCOMPARE(w.Fg1->texto(4, 1), QString());
        w.Fg1->seleccionar(3, 1, 3, 2);
        QVERIFY(w.teclaRejilla(Qt::Key_C, Qt::ControlModifier));
        const QString copiado = QApplication::clipboard()->text();
        // Checked by content and not by equality, so the test does not depend on a trailing line
        // ending. The absence of est-9 shows that row 2, outside the selection, was not copied.
        QVERIFY2(copiado.contains(QStringLiteral("est-10\t31")) && !copiado.contains(QStringLiteral("est-9")),
                 qPrintable(copiado));
    }

    // Esc in a box and in the grid goes to Salir, on the buttons to the
    // grid; Enter in a box goes to the next one.
    void focoCoppel()
    {
        auto factura = facturaCoppel();
        FrmAddendaCoppel w(factura.get());
        QVERIFY(MostrarActiva(w));
        // The window opens with the focus in the first box, before any key is sent.
        QCOMPARE(NombreConFoco(), QStringLiteral("Datos0"));
        QCOMPARE(FocoTrasTecla(w.Datos(0), Qt::Key_Escape), QStringLiteral("Salir"));
        QCOMPARE(FocoTrasTecla(w.Fg1, Qt::Key_Escape), QStringLiteral("Salir"));
        QCOMPARE(FocoTrasTecla(w.Salir, Qt::Key_Escape), QStringLiteral("Fg1"));
        QCOMPARE(FocoTrasTecla(w.Datos(2), Qt::Key_Return), QStringLiteral("Datos3"));
        QCOMPARE(FocoTrasTecla(w.Datos(3), Qt::Key_Up), QStringLiteral("Datos2"));
        // Tab inside the grid walks its cells: the order up to it, and on
        // from the buttons.
        QCOMPARE(OrdenTabulacion(w.Datos(0)).mid(0, 12),
                 (QStringList{"Datos0", "FechaPedido", "Datos1", "Datos2", "Datos3", "Datos4", "Datos5", "Datos6",
                              "Datos7", "Datos8", "Datos9", "Fg1"}));
        // From the buttons the order closes the circle: after Salir comes the first box again.
        QCOMPARE(OrdenTabulacion(w.Guardar).mid(0, 3), (QStringList{"Guardar", "Salir", "Datos0"}));
        // Typed text keeps its case whatever the company setting.
        w.Datos(1)->setFocus();
        // Typed with key events and not with setText, because a case conversion tied to typing
        // would not show otherwise. The company setting for capitals is on in init.
        QTest::keyClicks(w.Datos(1), QStringLiteral("Ref mixta"));
        QCOMPARE(w.Datos(1)->text(), QStringLiteral("Ref mixta"));
        QVERIFY(w.isVisible());
    }

    // Guardar: the boxes, the invoice window's amounts as it shows them and
    // its date, the order date (a 13th) as a date, the lines with an
    // "Estilo Coppel"; no XML file is told and the window closes. Saved
    // again, one header and the last lines.
    void guardarCoppel()
    {
        // A single invoice window serves both passes, so the amounts and the date are the same
        // each time and only the addenda changes.
        auto factura = facturaCoppel();
        // Written with thousands separators, as the window shows them. The checks below expect
        // numbers in the table, so 1,160.00 has to be stored as 1160.
        factura->Importe->setText(QStringLiteral("1,000.00"));
        factura->SubTotal->setText(QStringLiteral("1,000.00"));
        factura->Iva->setText(QStringLiteral("160.00"));
        factura->Total->setText(QStringLiteral("1,160.00"));
        // 1 December would turn into 12 January if day and month were swapped in storage, so the
        // later check on the date would notice it.
        factura->Fecha->setDateTime(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
        // The first pass stores a new addenda and the second reopens it. A new window each time
        // means that the second pass sees what was stored and not what an earlier window
        // remembered.
        for (int vez = 1; vez <= 2; ++vez) {
            FrmAddendaCoppel w(factura.get());
            llenarCoppel(w);
            w.Datos(0)->setText(QStringLiteral("PED-%1").arg(vez));
            w.FechaPedido->setDate(QDate(2026, 12, 13));
            if (vez == 1) {
                w.Fg1->fijarTexto(1, 1, QStringLiteral("EST-1"));
                w.Fg1->fijarTexto(1, 5, QStringLiteral("1234.5"));
                // Pasted values without a style are not stored.
                w.Fg1->fijarTexto(2, 5, QStringLiteral("7"));
                w.Fg1->fijarTexto(3, 1, QStringLiteral("EST-3"));
            } else {
                // Heading plus two lines: EST-1 and EST-3 were stored, and the price without a
                // style in row 2 was dropped.
                QCOMPARE(w.Fg1->filas(), 3);
                // Removes EST-3, now in row 2, so that the second save has fewer lines than the
                // first. A save that only added or updated lines would leave the old one in the
                // table.
                w.Fg1->fijarCelda(2, 1);
                QVERIFY(w.teclaRejilla(Qt::Key_Delete, Qt::NoModifier));
            }
            // Clears what the previous pass showed, so that the list compared next holds the
            // messages of this save alone.
            ui().limpiar();
            w.Guardar->click();
            QCOMPARE(ui().textos(), QStringList{QStringLiteral("No se encontró la factura en formato XML")});
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
            // The notice about the XML does not undo the save: the window still closes as
            // accepted.
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [addenda coppel]")).toInt(), 1);
        Consulta h(bd(), QStringLiteral("select pedido, referenciapedido, tipoproveedor, importe, total, iva, "
                                        "fechafactura, fechapedido, cantidadlotes from [addenda coppel] "
                                        "where factura = ?"));
        // The key is bound to the question mark before the query runs, and siguiente has to
        // succeed before any column is read.
        h << kFactura;
        h.ejecutar();
        QVERIFY(h.siguiente());
        QCOMPARE(h.valor(0).toString(), QStringLiteral("PED-2"));
        QCOMPARE(h.valor(1).toString(), QStringLiteral("Ref uno"));
        QCOMPARE(h.valor(2).toInt(), 2);
        QCOMPARE(h.valor(3).toDouble(), 1000.0);
        QCOMPARE(h.valor(4).toDouble(), 1160.0);
        QCOMPARE(h.valor(5).toDouble(), 160.0);
        QCOMPARE(h.valor(6).toDate(), QDate(2026, 12, 1));
        QCOMPARE(h.valor(7).toDate(), QDate(2026, 12, 13));
        QCOMPARE(h.valor(8).toInt(), 3);
        Consulta l(bd(), QStringLiteral("select item, estilocoppel, precioporpunto from [addenda coppel detalles] "
                                        "where factura = ? order by item"));
        l << kFactura;
        l.ejecutar();
        QVERIFY(l.siguiente());
        QCOMPARE(l.valor(0).toInt(), 1);
        QCOMPARE(l.valor(1).toString(), QStringLiteral("EST-1"));
        QCOMPARE(l.valor(2).toDouble(), 1234.5);
        // One line is left, which proves that the deleted EST-3 is gone from the detail table.
        QVERIFY(!l.siguiente());
    }

    // ---- Quálitas

    void cargaQualitas_data()
    {
        // The 17 texts follow kCajasQualitas. An empty capture starts with autos, INC 0001, client
        // type 0 and office 000, and the rest is blank.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("datos");
        QTest::addColumn<QString>("vehiculo");
        QTest::addColumn<QString>("contacto");
        QTest::newRow("vacia") << "vacia" << QStringList{"", "autos", "", "0001", "0", "", "", "",   "",
                                                         "", "",      "", "",     "",  "", "", "000"}
                               << "PARTICULAR"
                               << "matriz";
        // The latest row's supplier data; the work order's vehicle, its
        // colour without a value copied as empty.
        QTest::newRow("propuesta") << "propuesta" << QStringList{"Q2",    "autos",      "",        "0001", "0",  "",
                                                                 "",      "NISSAN",     "TSURU",   "2010", "",   "VIN1",
                                                                 "ABC12", "CONTACTO 2", "c2@x.mx", "333",  "002"}
                                   << "PARTICULAR"
                                   << "agencia";
        // An addenda already stored wins over the work order: the vehicle is FORD FIESTA although
        // OT-7 is the current order.
        QTest::newRow("reabierta") << "reabierta"
                                   << QStringList{"Q1",          "autos", "1234567890", "0002", "1",    "12345678901",
                                                  "10987654321", "FORD",  "FIESTA",     "2015", "ROJO", "VIN9",
                                                  "XYZ9",        "PEPE",  "p@x.mx",     "555",  "001"}
                                   << "PUBLICO FEDERAL (CARGA)"
                                   << "otro";
    }
    void cargaQualitas()
    {
        QFETCH(QString, caso);
        // Stores an addenda whose supplier code, contact and office depend on the suffix, while
        // policy and vehicle are fixed. In the proposal case the fixed FORD must not appear,
        // because the vehicle has to come from the work order, and neither must the policy number.
        auto fila = [&](const QString &factura, const QDate &fecha, const QString &sufijo, const QString &contacto) {
            InsertarFilaValida(
                bd(), QStringLiteral("addenda qualitas"),
                {{"factura", factura},
                 {"fecha", fecha},
                 {"codigo", QString(QStringLiteral("Q") + sufijo)},
                 {"poliza_tipo", "autos"},
                 {"poliza_numero", "1234567890"},
                 {"poliza_inc", "0002"},
                 {"poliza_tpocliente", "1"},
                 {"poliza_nroreporte", "12345678901"},
                 {"poliza_nrosiniestro", "10987654321"},
                 {"vehiculo_marca", "FORD"},
                 {"vehiculo_modelo", "FIESTA"},
                 {"vehiculo_ano", "2015"},
                 {"vehiculo_color", "ROJO"},
                 {"vehiculo_nroserie", "VIN9"},
                 {"vehiculo_placa", "XYZ9"},
                 {"contacto_nombre", sufijo == QLatin1String("1") ? QStringLiteral("PEPE")
                                                                  : QString(QStringLiteral("CONTACTO ") + sufijo)},
                 {"contacto_email", sufijo == QLatin1String("1")
                                        ? QStringLiteral("p@x.mx")
                                        : QString(QStringLiteral("c") + sufijo + QStringLiteral("@x.mx"))},
                 {"contacto_telefono", sufijo == QLatin1String("1") ? QStringLiteral("555") : QStringLiteral("333")},
                 {"personalizados_oficinaentregafactura", QString(QStringLiteral("00") + sufijo)},
                 {"vehiculo_tipo", "PUBLICO FEDERAL (CARGA)"},
                 {"contacto_tipo", contacto}});
        };
        if (caso == QLatin1String("propuesta")) {
            // 2-A is the later row, so its code Q2, office 002 and contact type are proposed, and
            // those of 1-A are not.
            fila(QStringLiteral("1-A"), QDate(2026, 1, 13), QStringLiteral("1"), QStringLiteral("otro"));
            fila(QStringLiteral("2-A"), QDate(2026, 2, 13), QStringLiteral("2"), QStringLiteral("agencia"));
            InsertarFilaValida(bd(), QStringLiteral("ordenes de trabajo"),
                               {{"orden", "OT-7"},
                                {"marca", "NISSAN"},
                                {"modelo", "TSURU"},
                                {"año", "2010"},
                                {"color", QVariant()},
                                {"vin", "VIN1"},
                                {"placas", "ABC12"}});
        } else if (caso == QLatin1String("reabierta")) {
            fila(kFactura, QDate(2026, 1, 13), QStringLiteral("1"), QStringLiteral("otro"));
        }
        // The window receives no invoice window, so both the invoice and the work order are read
        // from the current record. OT-7 is set in every case but stored only for the proposal;
        // with no such order in the table, the vehicle boxes stay blank.
        entorno().registroActual.Factura = kFactura;
        entorno().registroActual.Orden = QStringLiteral("OT-7");
        FrmAddendaQualitas w;
        QTEST(textosDatos([&](int i) { return w.Datos(i); }, kCajasQualitas), "datos");
        QTEST(w.Combo1->currentText(), "vehiculo");
        QTEST(w.Combo2->currentText(), "contacto");
        // The tab pages count from 0 and the frames from 1, so page 0 shows Frame 1. isHidden is
        // used because this window is not shown, which would make isVisible false for both frames.
        QCOMPARE(w.TabStrip1->currentIndex(), 0);
        QVERIFY(!w.Frame.at(1)->isHidden());
        QVERIFY(w.Frame.at(2)->isHidden());
        QVERIFY(ui().mostrados().isEmpty());
    }

    // Each row spoils one box and names the page where that box lives. The lengths are exact:
    // "auto" is one character short of 5, and "00001" is one over the 4 of INC. The client type
    // takes 0 or 1, so 2 is refused.
    void validacionQualitas_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("pagina");
        QTest::newRow("codigo") << 0 << ""
                                << "Se requiere la entrada de un código" << 0;
        QTest::newRow("tipo-poliza") << 1 << "auto"
                                     << "Se requiere la entrada de 5 caracteres en\r\rTipo de Póliza" << 0;
        QTest::newRow("inc-cinco") << 3 << "00001"
                                   << "Se requiere la entrada de 4 caracteres en\r\rINC" << 0;
        QTest::newRow("tipo-cliente-2") << 4 << "2"
                                        << "Se requiere la entrada de 0 = Asegurado / 1 = Tercero en\r\rTipo de Cliente"
                                        << 0;
        QTest::newRow("siniestro") << 6 << "123"
                                   << "Se requiere la entrada de 11 caracteres en\r\rNúmero de Siniestro" << 0;
        QTest::newRow("marca") << 10 << ""
                               << "Se requiere la entrada de una marca" << 1;
        QTest::newRow("placa") << 15 << ""
                               << "Se requiere la entrada de un número de placa" << 1;
        QTest::newRow("nombre") << 20 << ""
                                << "Se requiere la entrada de una nombre" << 2;
        QTest::newRow("telefono") << 22 << ""
                                  << "Se requiere la entrada de un teléfono" << 2;
        QTest::newRow("oficina") << 30 << ""
                                 << "Se requiere la entrada de una oficina entrega factura" << 3;
    }
    void validacionQualitas()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(int, pagina);
        entorno().registroActual.Factura = kFactura;
        FrmAddendaQualitas w;
        QVERIFY(MostrarActiva(w));
        const QStringList validos{"Q1",          "autos", "1234567890", "0001", "0",    "12345678901",
                                  "10987654321", "FORD",  "KA",         "2015", "ROJO", "VIN",
                                  "XY1",         "PEPE",  "p@x.mx",     "555",  "000"};
        // Texts and box numbers are paired by position. A complete valid set goes in first, so
        // that the spoiled box is the only reason for a refusal.
        for (int i = 0; i < kCajasQualitas.size(); ++i)
            w.Datos(kCajasQualitas.at(i))->setText(validos.at(i));
        w.Datos(caja)->setText(texto);
        // The user stands on another page when Guardar is clicked.
        w.TabStrip1->setCurrentIndex(3 - pagina);
        w.Guardar->click();
        QCOMPARE(ui().textos(), QStringList{mensaje});
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        // The test moved to page 3 - pagina before the click: 3 for page 0, 2 for page 1. That is
        // never the expected page, so being there now shows that the refusal itself turned the
        // page.
        QCOMPARE(w.TabStrip1->currentIndex(), pagina);
        QVERIFY(!w.Frame.at(pagina + 1)->isHidden());
        // A box can take the focus only when its page is showing, so the page has to change before
        // the focus is set.
        QCOMPARE(NombreConFoco(), QStringLiteral("Datos%1").arg(caja));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [addenda qualitas]")).toInt(), 0);
    }

    // The policy type and the e-mail always lower case, the rest upper case
    // under the company setting; the client type becomes "0" when left with
    // a letter.
    void casosCajasQualitas()
    {
        entorno().registroActual.Factura = kFactura;
        FrmAddendaQualitas w;
        QVERIFY(MostrarActiva(w));
        // The box starts with "autos", so it is emptied before typing. Otherwise the typed letters
        // would add to the default.
        w.Datos(1)->clear();
        QTest::keyClicks(w.Datos(1), QStringLiteral("AUTOS"));
        QCOMPARE(w.Datos(1)->text(), QStringLiteral("autos"));
        w.Datos(2)->setFocus();
        QTest::keyClicks(w.Datos(2), QStringLiteral("abc"));
        QCOMPARE(w.Datos(2)->text(), QStringLiteral("ABC"));
        w.Datos(4)->setFocus();
        w.Datos(4)->clear();
        QTest::keyClicks(w.Datos(4), QStringLiteral("x"));
        // Moving to box 5 is what makes the window look at box 4: the letter typed there is
        // replaced by 0 at that moment.
        w.Datos(5)->setFocus();
        QCOMPARE(w.Datos(4)->text(), QStringLiteral("0"));
        // Box 21 is on the third page, and a box on a hidden page cannot receive the keys, so the
        // page is selected first.
        w.TabStrip1->setCurrentIndex(2);
        w.Datos(21)->setFocus();
        QTest::keyClicks(w.Datos(21), QStringLiteral("Ventas@X.MX"));
        QCOMPARE(w.Datos(21)->text(), QStringLiteral("ventas@x.mx"));
        QCOMPARE(FocoTrasTecla(w.Datos(21), Qt::Key_Escape), QStringLiteral("Salir"));
        // Datos0 lies on the first page while the third one is current, so this also covers the
        // way back from Salir across pages.
        QCOMPARE(FocoTrasTecla(w.Salir, Qt::Key_Escape), QStringLiteral("Datos0"));
    }

    // Saved twice: one row with the later values and date.
    void guardarQualitas()
    {
        entorno().registroActual.Factura = kFactura;
        const QStringList validos{"Q1",          "autos", "1234567890", "0001", "1",    "12345678901",
                                  "10987654321", "FORD",  "KA",         "2015", "ROJO", "VIN",
                                  "XY1",         "PEPE",  "p@x.mx",     "555",  "000"};
        for (int vez = 1; vez <= 2; ++vez) {
            // Fixes the clock at 13 December for the first pass and 14 December for the second, so
            // the stored date shows which save wrote it. The pass number is captured by value
            // because the function stays in the global after the loop variable is gone.
            fuentesExternas().reloj = [vez] { return QDateTime(QDate(2026, 12, 12 + vez), QTime(9, 0)); };
            FrmAddendaQualitas w;
            for (int i = 0; i < kCajasQualitas.size(); ++i)
                w.Datos(kCajasQualitas.at(i))->setText(validos.at(i));
            // The brand and both lists change between passes, so the final row can be traced to
            // the second save. In that pass the lists stand at positions 2 and 4, read back below
            // as PUBLICO FEDERAL (CARGA) and empleado.
            w.Datos(10)->setText(vez == 1 ? QStringLiteral("FORD") : QStringLiteral("NISSAN"));
            w.Combo1->setCurrentIndex(vez);
            w.Combo2->setCurrentIndex(vez + 2);
            w.Guardar->click();
            // A successful save says nothing here, unlike Coppel's, which reports on the XML file.
            QVERIFY(ui().mostrados().isEmpty());
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [addenda qualitas]")).toInt(), 1);
        Consulta c(bd(), QStringLiteral("select fecha, version, id, vehiculo_marca, poliza_tpocliente, vehiculo_tipo, "
                                        "contacto_tipo, contacto_email from [addenda qualitas] where factura = ?"));
        c << kFactura;
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toDate(), QDate(2026, 12, 14));
        // Version and id come from no box or list in this test: the save writes them itself.
        QCOMPARE(c.valor(1).toString(), QStringLiteral("1.0"));
        QCOMPARE(c.valor(2).toString(), QStringLiteral("ID6"));
        QCOMPARE(c.valor(3).toString(), QStringLiteral("NISSAN"));
        QCOMPARE(c.valor(4).toString(), QStringLiteral("1"));
        QCOMPARE(c.valor(5).toString(), QStringLiteral("PUBLICO FEDERAL (CARGA)"));
        QCOMPARE(c.valor(6).toString(), QStringLiteral("empleado"));
        QCOMPARE(c.valor(7).toString(), QStringLiteral("p@x.mx"));
    }

    // ---- Inbursa

    // The deductible as the box shows it once left, and as it is stored.
    void deducibleInbursa_data()
    {
        // An empty deductible counts as 0.00, and a negative one is accepted and formatted like
        // any other number.
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("miles") << "1500"
                               << "1,500.00";
        QTest::newRow("vacio") << ""
                               << "0.00";
        QTest::newRow("negativo") << "-5"
                                  << "-5.00";
    }
    void deducibleInbursa()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        entorno().registroActual.Factura = kFactura;
        {
            // The inner block destroys this window before the second one is built, so the value
            // checked at the end has to come from the table.
            FrmAddendaInbursa w;
            QVERIFY(MostrarActiva(w));
            w.Datos(0)->setText(QStringLiteral("E1"));
            w.Datos(1)->setText(QStringLiteral("S1"));
            // The focus goes into the box before the text and then on to box 3, because the amount
            // is formatted when the box is left.
            w.Datos(2)->setFocus();
            w.Datos(2)->setText(tecleado);
            w.Datos(3)->setFocus();
            QCOMPARE(w.Datos(2)->text(), queda);
            w.Guardar->click();
            QVERIFY(ui().mostrados().isEmpty());
        }
        // The column is compared as text: 1500 is stored as "1,500.00", with its separator,
        // exactly as the box shows it.
        QCOMPARE(bd().escalar(QStringLiteral("select deducible_importe from [addenda inbursa]")).toString(), queda);
        FrmAddendaInbursa otra;
        QCOMPARE(otra.Datos(2)->text(), queda);
    }

    // The letter box: a lower-case a becomes "A" under the company setting;
    // without it the letter is refused.
    void afectadoInbursa_data()
    {
        // The check takes capital letters, so the result depends on whether typing converts the
        // "a" before Guardar looks at it.
        QTest::addColumn<bool>("mayusculas");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("con-mayusculas") << true << "";
        QTest::newRow("sin-mayusculas") << false << "Se requiere la entrada de Asegurado o Tercero";
    }
    void afectadoInbursa()
    {
        QFETCH(bool, mayusculas);
        QFETCH(QString, mensaje);
        // Overrides the value given in init, and does so before the window is built.
        entorno().empresa.Utilizar_Mayusculas = mayusculas;
        entorno().registroActual.Factura = kFactura;
        FrmAddendaInbursa w;
        QVERIFY(MostrarActiva(w));
        w.Datos(0)->setText(QStringLiteral("E1"));
        w.Datos(1)->setText(QStringLiteral("S1"));
        w.Datos(3)->setFocus();
        // The box starts with "A", which would pass by itself, so it is emptied before the letter
        // is typed.
        w.Datos(3)->clear();
        QTest::keyClicks(w.Datos(3), QStringLiteral("a"));
        w.Guardar->click();
        QCOMPARE(ui().textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        if (!mensaje.isEmpty())
            QCOMPARE(NombreConFoco(), QStringLiteral("Datos3"));
        // The number of rows follows the message: one when the save went through, none when it was
        // refused.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [addenda inbursa]")).toInt(),
                 mensaje.isEmpty() ? 1 : 0);
    }

    // Defaults whatever other invoices hold; the checks in order; saved
    // twice, one row with the later values.
    void guardarInbursa()
    {
        // A row of another invoice with values unlike the defaults. The 0.00 and A checked below
        // show that Inbursa's window proposes nothing from earlier addendas, as Coppel's and
        // Quálitas' do.
        InsertarFilaValida(bd(), QStringLiteral("addenda inbursa"),
                           {{"factura", "1-A"},
                            {"siniestro_emisor", "OTRO"},
                            {"siniestro_numero", "OTRO"},
                            {"deducible_importe", "9.00"},
                            {"siniestro_afectado", "T"}});
        entorno().registroActual.Factura = kFactura;
        {
            FrmAddendaInbursa w;
            QCOMPARE(textosDatos([&](int i) { return w.Datos(i); }, {0, 1, 2, 3}), (QStringList{"", "", "0.00", "A"}));
            // Two clicks on the same window: the first stops at the empty issuer, and once that is
            // filled the second stops at the claim number. The messages add up in the list in that
            // order.
            w.Guardar->click();
            w.Datos(0)->setText(QStringLiteral("E1"));
            w.Guardar->click();
            QCOMPARE(ui().textos(), (QStringList{"Se requiere la entrada de un número de emisor",
                                                 "Se requiere la entrada de un número de siniestro"}));
        }
        // A new window for each save, with a different claim number to tell the saves apart. Boxes
        // 2 and 3 are left as the window gives them, which is enough to pass the checks.
        for (const char *numero : {"S1", "S2"}) {
            FrmAddendaInbursa w;
            w.Datos(0)->setText(QStringLiteral("E1"));
            w.Datos(1)->setText(QLatin1String(numero));
            w.Guardar->click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        // Filtered by invoice because the row of 1-A is in the table too.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [addenda inbursa] where factura = ?"), {kFactura})
                     .toInt(),
                 1);
        QCOMPARE(
            bd().escalar(QStringLiteral("select siniestro_numero from [addenda inbursa] where factura = ?"), {kFactura})
                .toString(),
            QStringLiteral("S2"));
    }
};

// The moc output follows because TstFrmAddendas, a Q_OBJECT class, is defined in this source file,
// and its generated code needs the definition above.
VELTRANO_PRUEBA(TstFrmAddendas)
#include "tst_frmaddendas.moc"
