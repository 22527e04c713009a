// The stock reports on a hand-computed company of each kind, on 15 May 2013:
// the cost and count sheets (brand "12abc", the location equal or contained,
// 5 and -7 in two warehouses, 0.004, a product whose line has no row, a
// brand without products), the movements (an adjustment of 2 in and 5 out at
// 10, two equal purchase lines, an alternate code, the three transfer kinds,
// no kind ticked), and the obsolete stock by age (the categories stacked back
// from today, the day running on past a month's end) and by purchase type.
#include "common/sesion/entorno.h"
#include "common/ventanas/impresoras.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/inventario/sentenciasinventario.h"
#include "reports/inventario/ventanasinventario.h"

#include "capturas.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sesionprueba.h"
#include "vistasreporte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <QtTest>

#include <memory>

// Drives four report windows (cost and count, movements, obsolete by age, obsolete by purchase
// type) over a few products whose results were worked out by hand. Before each test a new database
// gets brands and the products P1 to P5, the clock is held at one moment and the printers are
// replaced; the seed methods add what a given report needs and run before its window opens. A test
// sets the window's controls, then calls ejecutar(false) for the grid alone or sends Ctrl+1 for
// grid and print. Results are read back as displayed text from the grid and from the single open
// preview.
class TstReportesInventario : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Holds the program's clock for one test; made after the session and released before it.
    std::unique_ptr<RelojFijo> m_reloj;
    QTemporaryDir m_pdfs;
    // Shared with fuentesExternas(), which lets go of it in cleanup; this reference keeps the
    // object until the next init replaces it.
    std::shared_ptr<ImpresorasFalsas> m_impresoras;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Inserts one product with the columns the reports read. Its sale price is twice the cost, and
    // whatever is passed in mas is added to the row or replaces the value set here.
    void producto(const QString &codigo, int marca, int linea, const QString &ubicacion, double a1, double a2,
                  double a3, double costo, const QVariantMap &mas = {})
    {
        QVariantMap v{{"codigo", codigo},
                      {"producto", QString("PRODUCTO " + codigo)},
                      {"unidad", "PZA"},
                      {"marca", marca},
                      {"linea", linea},
                      {"ubicacion", ubicacion},
                      {"almacen1", a1},
                      {"almacen2", a2},
                      {"almacen3", a3},
                      {"costo", costo},
                      {"venta", double(costo * 2)},
                      {"codigo1", ""},
                      {"codigo2", ""},
                      {"codigo3", ""}};
        // QVariantMap::insert replaces the value of a key already present, so the caller's columns
        // win over the defaults above.
        for (auto i = mas.cbegin(); i != mas.cend(); ++i)
            v.insert(i.key(), i.value());
        InsertarFilaValida(bd(), QStringLiteral("productos"), v);
    }

    // Opens a window at a set size and hands it to the caller, who destroys it by letting the
    // pointer go. It is activated because the tests send it key presses; failing to become active
    // only leaves a warning and the test goes on.
    template<typename V>
    std::unique_ptr<V> abrir()
    {
        auto v = std::make_unique<V>();
        v->resize(1000, 700);
        v->show();
        v->activateWindow();
        if (!QTest::qWaitForWindowActive(v.get()))
            qWarning("sin activar");
        return v;
    }

    // The displayed text of one column below the fixed rows. Sort it when the test is about which
    // rows are listed and not about their order.
    static QStringList columna(const Rejilla &g, int c, bool ordenar = false)
    {
        QStringList r;
        for (int f = g.filasFijas(); f < g.filas(); ++f)
            r << g.textoMostrado(f, c);
        if (ordenar)
            r.sort();
        return r;
    }

    // Every row's cells, sorted: rows that tie on the grid's order may come in
    // either order from the statement.
    static QStringList celdas(const Rejilla &g)
    {
        QStringList r;
        for (int f = g.filasFijas(); f < g.filas(); ++f) {
            QStringList fila;
            // Column 0 is left out. The bar between cells keeps different rows apart: without it
            // "1" and "23" would read the same as "12" and "3".
            for (int c = 1; c < g.columnas(); ++c)
                fila << g.textoMostrado(f, c);
            r << fila.join(QLatin1Char('|'));
        }
        r.sort();
        return r;
    }

    // Null unless exactly one preview is open, so a print that opens two fails a test just as one
    // that opens none. A test that prints twice must delete the first preview in between.
    FrmVistaReporte *unaVista()
    {
        const QList<FrmVistaReporte *> vistas = VistasReporte(true);
        return vistas.size() == 1 ? vistas.first() : nullptr;
    }

private Q_SLOTS:
    // Qt then answers with test locations for the standard paths, which keeps the user's own
    // settings and data out of the tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // Set before any window opens, because the windows take their opening dates from it. The
        // age ranges, the day counts and the dates in the titles expected below all follow from
        // this day; moving it means working them out again.
        m_reloj = std::make_unique<RelojFijo>(QDate(2013, 5, 15), QTime(9, 30));
        Entorno &e = entorno();
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.empresa.Empresa = QStringLiteral("EL BAJIO");
        // The only printer on offer is a fake one, with its output file in the temporary folder,
        // so results do not depend on the printers of the machine.
        m_impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("PDF"), QSize(12240, 15840), m_pdfs.filePath("inv.pdf"), {}}},
            QStringLiteral("PDF"));
        fuentesExternas().impresoras = m_impresoras;
        FijarImpresoraEnUso(QString());

        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 1}, {"nombre", "ACME"}});
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 2}, {"nombre", "BOSCH"}});
        // No product has this brand: it shows which prints give a heading to a brand with nothing
        // to list.
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 3}, {"nombre", "VACIA"}});
        // The number 12 gives the typed "12abc" a brand to match. Had only the first digit been
        // read, the products of brand 1 would be listed instead.
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 12}, {"nombre", "DOCE"}});
        InsertarFilaValida(bd(), QStringLiteral("lineas"), {{"numero", 1}, {"nombre", "FILTROS"}});
        // 5 and -7: in the grid of warehouses 1 and 2, out of its print.
        producto("P1", 1, 1, "A1", 5, -7, 0, 10);
        // Its location contains A1 without being equal to it. Warehouses 1 and 2 hold 2 + 3 = 5,
        // which at 100 make the 500.00 of the cost print; warehouse 2 alone gives 300.00.
        producto("P2", 1, 1, "PASILLO A1-3", 2, 3, 4, 100);
        // 0.004 in warehouse 2: rounds to nothing in that print.
        producto("P4", 2, 1, "B2", 0, 0.004, 0, 1000);
        // Its line has no row: in no grid, in the prints of its brand.
        producto("P5", 2, 99, "B3", 3, 0, 0, 2);
        producto("P3", 12, 1, "C1", 1, 0, 0, 1);
    }

    void cleanup()
    {
        // Previews are windows apart from the report that opened them and can outlive it, so they
        // are deleted here, while the session and the database still exist.
        qDeleteAll(VistasReporte(false));
        QCOMPARE(ui().faltantes(), 0);
        fuentesExternas().impresoras = nullptr;
        FijarImpresoraEnUso(QString());
        // The reverse of init: first the clock, then the session that was there before it.
        m_reloj.reset();
        m_sesion.reset();
    }

    // ---------------------------------------------------------------- cost

    void costoRejilla_data()
    {
        // The position chosen in Combo(2), which decides the kind of sheet; 5 is the cyclic count.
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("ubicacion");
        QTest::addColumn<bool>("igual");
        QTest::addColumn<QStringList>("codigos");
        // What the brand box must show after the run, since running the report rewrites what was
        // typed.
        QTest::addColumn<QString>("queda");
        QTest::newRow("todas") << 0 << ""
                               << "" << true << QStringList{"P1", "P2", "P3", "P4"} << "0";
        // The leading digits are kept and the rest dropped: 12 is left in the box and only P3, the
        // product of that brand, is listed.
        QTest::newRow("12abc") << 0 << "12abc"
                               << "" << true << QStringList{"P3"} << "12";
        // 0 or less, or letters, still in the box: every brand.
        QTest::newRow("-1") << 0 << "-1"
                            << "" << true << QStringList{"P1", "P2", "P3", "P4"} << "-1";
        // Reads as zero and loses its sign in the box, whereas -1 above stays as typed; both list
        // the products of all brands.
        QTest::newRow("-0") << 0 << "-0"
                            << "" << true << QStringList{"P1", "P2", "P3", "P4"} << "0";
        QTest::newRow("abc") << 0 << "abc"
                             << "" << true << QStringList{"P1", "P2", "P3", "P4"} << "0";
        QTest::newRow("igual A1") << 0 << "0"
                                  << "A1" << true << QStringList{"P1"} << "0";
        // The same text as the row above with Igual unticked: P2 joins because PASILLO A1-3
        // contains A1.
        QTest::newRow("contiene A1") << 0 << "0"
                                     << "A1" << false << QStringList{"P1", "P2"} << "0";
        // Warehouse 2 holds -7 of P1, 3 of P2, none of P3 and 0.004 of P4. The grid lists the
        // stocks above zero without rounding first, so P4 stays, unlike in the print of the same
        // warehouse.
        QTest::newRow("almacen2 con 0.004") << 2 << "0"
                                            << "" << true << QStringList{"P2", "P4"} << "0";
        // P2 is the only product with stock in warehouse 3.
        QTest::newRow("almacen3") << 3 << "0"
                                  << "" << true << QStringList{"P2"} << "0";
        QTest::newRow("existencias") << 4 << "0"
                                     << "" << true << QStringList{"P1", "P2", "P3", "P4"} << "0";
        QTest::newRow("conteo sin condicion") << 5 << "0"
                                              << "" << true << QStringList{"P1", "P2", "P3", "P4"} << "0";
        QTest::newRow("conteo marca -2") << 5 << "-2"
                                         << "" << true << QStringList{"P1", "P2", "P3", "P4"} << "-2";
    }
    void costoRejilla()
    {
        QFETCH(int, indice);
        QFETCH(QString, marca);
        QFETCH(QString, ubicacion);
        QFETCH(bool, igual);
        QFETCH(QStringList, codigos);
        QFETCH(QString, queda);
        auto v = abrir<RptCostoInventario>();
        v->Combo(2)->setCurrentIndex(indice);
        v->Datos(0)->setText(marca);
        v->Datos(2)->setText(ubicacion);
        v->Igual->setChecked(igual);
        QVERIFY(v->ejecutar(false));
        // Sorted, since these cases are about which products are listed and not about their order.
        QCOMPARE(columna(*v->Fg1, 1, true), codigos);
        // Read after the run: setting the text by code leaves it as typed, and it is ejecutar that
        // puts the number back.
        QCOMPARE(v->Datos(0)->text(), queda);
    }

    // The count sheet's grid has no column layout of its own: the stock
    // shows as stored, 0.004 of warehouse 2 too.
    void conteoMuestraLaExistencia()
    {
        auto v = abrir<RptCostoInventario>();
        v->Combo(2)->setCurrentIndex(ConteoCiclico);
        // Position 1 is the second warehouse, ALMACEN2, whose column then comes last in the grid.
        v->Combo(0)->setCurrentIndex(1);
        QVERIFY(v->ejecutar(false));
        const int fila = v->Fg1->buscarFila(QStringLiteral("P4"), 1, 1);
        QVERIFY(fila > 0);
        const int ultima = v->Fg1->columnas() - 1;
        // The heading is the bare column name, which shows that no layout was applied; with one,
        // the stock would come out rounded to two decimals.
        QCOMPARE(v->Fg1->texto(0, ultima), QStringLiteral("almacen2"));
        QCOMPARE(v->Fg1->textoMostrado(fila, ultima), QStringLiteral("0.004"));
    }

    void costoNegativoEnLaRejilla()
    {
        auto v = abrir<RptCostoInventario>();
        v->Datos(2)->setText(QStringLiteral("A1"));
        QVERIFY(v->ejecutar(false));
        // The heading row and P1 alone: Igual is ticked when the window opens, so P2, which merely
        // contains A1, is left out.
        QCOMPARE(v->Fg1->filas(), 2);
        QCOMPARE(v->Fg1->texto(0, 10), QStringLiteral("Existencia\rAlmacen1"));
        // 5 at 10 and -7 at 10.
        QCOMPARE(v->Fg1->textoMostrado(1, 13), QStringLiteral("50.00"));
        QCOMPARE(v->Fg1->textoMostrado(1, 14), QStringLiteral("-70.00"));
        // 50 - 70: the negative stock of warehouse 2 is taken off the total and not counted as
        // zero.
        QCOMPARE(v->Fg1->textoMostrado(1, 15), QStringLiteral("-20.00"));
    }

    void costoImpresiones_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("almacen");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<QStringList>("codigos");
        // Group footers, brand by brand, as stock and then cost. For the total cost: ACME has 5 of
        // P2 at 100 = 500; BOSCH has 0.004 at 1000 = 4 plus 3 at 2 = 6, so 3.00 and 10.00; DOCE
        // has 1 at 1. The 0.004 vanishes from the printed stock but still counts in the cost.
        QTest::addColumn<QStringList>("pies");
        // The sum of warehouses 1 and 2 decides: P1 (5 - 7) is left out, P4
        // (0.004) and P5 (its line missing) are in; the empty brand heads
        // nothing.
        QTest::newRow("costo total") << 0 << 0 << "PrnInventario2"
                                     << "COSTO DEL INVENTARIO DE ALMACEN1 Y ALMACEN2 AL DIA DE 15 may 2013"
                                     << QStringList{"ACME", "BOSCH", "DOCE"} << QStringList{"P2", "P4", "P5", "P3"}
                                     << QStringList{"5.00", "500.00", "3.00", "10.00", "1.00", "1.00"};
        // With one warehouse the stock is rounded before it is judged: 0.004 becomes 0.00, P4
        // drops out and the BOSCH group goes with it. What remains is P2, 3 at 100.
        QTest::newRow("almacen2 redondeado")
            << 2 << 0 << "PrnInventario2"
            << "COSTO DEL INVENTARIO DE ALMACEN2 AL DIA DE 15 may 2013" << QStringList{"ACME"} << QStringList{"P2"}
            << QStringList{"3.00", "300.00"};
        // The same groups and products as the total cost, P1 left out again, but with no footers
        // since this sheet adds nothing up.
        QTest::newRow("existencias") << 4 << 0 << "PrnInventario1"
                                     << "EXISTENCIAS DE PRODUCTOS" << QStringList{"ACME", "BOSCH", "DOCE"}
                                     << QStringList{"P2", "P4", "P5", "P3"} << QStringList{};
        // No brand groups here, and the order is that of the locations: A1, B2, B3, C1, PASILLO
        // A1-3. That is why P3 comes after P5 and P2 ends the list.
        QTest::newRow("conteo almacen2") << 5 << 1 << "PrnInventario4"
                                         << "CONTEO CICLICO DE ALMACEN2 AL DIA DE: 15 may 2013" << QStringList{}
                                         << QStringList{"P1", "P4", "P5", "P3", "P2"} << QStringList{};
    }
    void costoImpresiones()
    {
        QFETCH(int, indice);
        QFETCH(int, almacen);
        QFETCH(QString, layout);
        QFETCH(QString, titulo);
        QFETCH(QStringList, grupos);
        QFETCH(QStringList, codigos);
        QFETCH(QStringList, pies);
        auto v = abrir<RptCostoInventario>();
        v->Combo(2)->setCurrentIndex(indice);
        v->Combo(0)->setCurrentIndex(almacen);
        // Ctrl+1 on the grid runs the report and opens its preview, the same path a user takes
        // from the keyboard.
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        FrmVistaReporte *vista = unaVista();
        QVERIFY(vista);
        QCOMPARE(vista->nombre(), layout);
        const DocumentoReporte &doc = vista->documento();
        QCOMPARE(doc.paginas.first().deControl(QStringLiteral("Titulo1"))->texto, titulo);
        QCOMPARE(TextosDeBanda(doc, BandaReporte::EncabezadoGrupo), grupos);
        QCOMPARE(DetalleReporte(doc, QStringLiteral("Codigo")), codigos);
        QCOMPARE(TextosDeBanda(doc, BandaReporte::PieGrupo), pies);
        // The three brands added up: 5 + 3.004 + 1 = 9.004, shown as 9.00, and 500 + 10 + 1 = 511.
        if (indice == CostoTotal) {
            // The report's sums alone: no caption and no rules.
            QCOMPARE(TextosDeBanda(doc, BandaReporte::PieReporte), (QStringList{"9.00", "511.00"}));
            for (const PaginaReporte &p : doc.paginas)
                for (const ElementoPagina &e : p.elementos)
                    QVERIFY(e.banda != BandaReporte::PieReporte || e.tipo == TipoElementoPagina::Texto);
        }
        // Warehouse 2 in the order of the locations: P1 -7, P4 0.004 shown as 0.00, P5 and P3
        // nothing, P2 3. The print rounds what the grid of this same sheet shows in full.
        if (indice == ConteoCiclico)
            QCOMPARE(DetalleReporte(doc, QStringLiteral("existen")),
                     (QStringList{"-7.00", "0.00", "0.00", "0.00", "3.00"}));
    }

    // F1 in the boxes whose look-ups the frame does not know.
    void busquedas()
    {
        QStringList titulos;
        // A look-up is modal, so the key press does not return until it closes. The timer has to
        // be armed before the key is sent: it fires inside the dialog's own event loop, notes the
        // title and closes it. Without it the test would wait for ever.
        const auto cerrarLista = [&] {
            QTimer::singleShot(0, this, [&] {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    titulos << w->windowTitle();
                    w->close();
                }
            });
        };
        auto c = abrir<RptCostoInventario>();
        cerrarLista();
        QTest::keyClick(c->Datos(2), Qt::Key_F1);
        c.reset();
        seedObsoletos();
        auto o = abrir<RptObsoletosProductos>();
        cerrarLista();
        QTest::keyClick(o->Datos(0), Qt::Key_F1);
        // One title for each key press, in order; a look-up that did not open would leave the list
        // short.
        QCOMPARE(titulos, (QStringList{"Ubicaciones", "Obsoletos"}));
    }

    void ubicaciones()
    {
        auto v = abrir<RptCostoInventario>();
        // The warehouse list and the location's lookup kind.
        QCOMPARE(v->Combo(0)->count(), 3);
        QCOMPARE(v->Combo(0)->itemText(2), QStringLiteral("ALMACEN3"));
        // The six kinds of sheet, positions 0 to 5, that the data rows above choose by number.
        QCOMPARE(v->Combo(2)->count(), 6);
        // Equal is the opening choice; the test of negative costs relies on it without setting it.
        QVERIFY(v->Igual->isChecked());
    }

    // ---------------------------------------------------------------- movements

    void movimientos_data()
    {
        // The positions of the boxes to tick; the test unticks the others.
        QTest::addColumn<QList<int>>("tipos");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("movimientos");
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<QStringList>("salidas");
        QTest::addColumn<QStringList>("subtotales");
        // A single adjustment line carries both quantities, and its subtotal is the net: (2 - 5)
        // at 10 = -30.
        QTest::newRow("ajuste") << QList<int>{0} << "" << QStringList{"AJUSTES"} << QStringList{"2.00"}
                                << QStringList{"5.00"} << QStringList{"-30.00"};
        // Two lines of one purchase with the same product, quantity and price must give two rows,
        // 3 at 4 = 12 each. A statement that dropped repeated rows would lose one of them.
        QTest::newRow("dos lineas iguales")
            << QList<int>{1} << "" << QStringList{"COMPRAS", "COMPRAS"} << QStringList{"3.00", "3.00"}
            << QStringList{"0.00", "0.00"} << QStringList{"12.00", "12.00"};
        // ALT2 leads to P2, whose only purchase is dated 1 June. The empty list thus proves two
        // things: the purchases of P1 are filtered out by code and that of P2 by date.
        QTest::newRow("codigo alterno") << QList<int>{1} << "ALT2" << QStringList{} << QStringList{} << QStringList{}
                                        << QStringList{};
        // A transfer between own warehouses gives one row, counted as going out. Its subtotal is
        // positive, 1 at 5, whereas the net outflow of an adjustment is negative; the same holds
        // for the 2 sent to FORANEO below.
        QTest::newRow("entre almacenes") << QList<int>{3} << "" << QStringList{"TRASPASO R-S/O"} << QStringList{"0.00"}
                                         << QStringList{"1.00"} << QStringList{"5.00"};
        QTest::newRow("a foraneo") << QList<int>{4} << "" << QStringList{"TRASPASO R-F"} << QStringList{"0.00"}
                                   << QStringList{"2.00"} << QStringList{"10.00"};
        // Coming from FORANEO the quantity counts as going in: 4 at 5 = 20.
        QTest::newRow("de foraneo") << QList<int>{5} << "" << QStringList{"TRASPASO F-R"} << QStringList{"4.00"}
                                    << QStringList{"0.00"} << QStringList{"20.00"};
    }
    void movimientos()
    {
        QFETCH(QList<int>, tipos);
        QFETCH(QString, codigo);
        QFETCH(QStringList, movimientos);
        QFETCH(QStringList, entradas);
        QFETCH(QStringList, salidas);
        QFETCH(QStringList, subtotales);
        seedMovimientos();
        auto v = abrir<RptMvtosInventario>();
        // The period opens as the whole month of the held clock, from its first day to its last.
        QCOMPARE(v->Fecha(0)->date(), QDate(2013, 5, 1));
        QCOMPARE(v->Fecha(1)->date(), QDate(2013, 5, 31));
        // All seven boxes are set, ticked or not, because the purchases box is already ticked when
        // the window opens and would add its rows to the other cases.
        for (int i = 0; i < 7; ++i)
            v->Check(i)->setChecked(tipos.contains(i));
        if (!codigo.isEmpty()) {
            // The alternate code becomes the main code once the box is left.
            v->Datos(1)->setText(codigo);
            // Called directly, so the test does not depend on the focus really leaving the box.
            v->BuscarProducto();
            QCOMPARE(v->Datos(1)->text(), QStringLiteral("P2"));
            QCOMPARE(v->Producto->text(), QStringLiteral("PRODUCTO P2"));
        }
        QVERIFY(v->ejecutar(false));
        QCOMPARE(columna(*v->Fg1, 1), movimientos);
        QCOMPARE(columna(*v->Fg1, 7), entradas);
        QCOMPARE(columna(*v->Fg1, 8), salidas);
        QCOMPARE(columna(*v->Fg1, 11), subtotales);
        if (tipos == QList<int>{0}) {
            QCOMPARE(v->Fg1->textoMostrado(1, 9), QStringLiteral("10.00"));
            QCOMPARE(v->Fg1->textoMostrado(1, 10), QStringLiteral("0.00"));
        }
    }

    void movimientosSinTipo()
    {
        seedMovimientos();
        auto v = abrir<RptMvtosInventario>();
        // The window has already run by itself with the purchases ticked, and Tag holds the number
        // of rows: the two lines of purchase 1-C. The rows must therefore be in the database
        // before it opens.
        QCOMPARE(v->Tag, QStringLiteral("2"));
        v->Check(1)->setChecked(false);
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Se requiere elegir un tipo de movimiento"));
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        // The two rows listed on opening are gone: a refused run clears the grid down to its
        // headings and opens no preview.
        QCOMPARE(v->Fg1->filas(), v->Fg1->filasFijas());
        QVERIFY(VistasReporte(true).isEmpty());
    }

    void movimientosImpresion()
    {
        seedMovimientos();
        auto v = abrir<RptMvtosInventario>();
        v->Check(1)->setChecked(false);
        v->Check(4)->setChecked(true);
        v->Check(5)->setChecked(true);
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        FrmVistaReporte *vista = unaVista();
        QVERIFY(vista);
        QCOMPARE(vista->nombre(), QStringLiteral("PrnInventario3"));
        const DocumentoReporte &doc = vista->documento();
        // The kinds by name on both kinds.
        QCOMPARE(TextosDeBanda(doc, BandaReporte::EncabezadoGrupo), (QStringList{"TRASPASO F-R", "TRASPASO R-F"}));
        // Sorted as text, not as numbers, which is why 10.00 stands before 2.00 in the expected
        // list.
        QStringList pies = TextosDeBanda(doc, BandaReporte::PieGrupo);
        pies.sort();
        // Out under Salidas, in under Entradas.
        QCOMPARE(pies, (QStringList{"0.00", "0.00", "10.00", "2.00", "20.00", "4.00"}));
        // Both groups together: 4 in, 2 out, and 20 + 10 = 30 in subtotals.
        QCOMPARE(TextosDeBanda(doc, BandaReporte::PieReporte), (QStringList{"4.00", "2.00", "30.00"}));
    }

    // The movements' print (every status whole) and the cost print (its
    // report footer without caption or rules), as they print.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        seedMovimientos();
        auto m = abrir<RptMvtosInventario>();
        for (int i = 0; i < 7; ++i)
            m->Check(i)->setChecked(true);
        QTest::keyClick(m->Fg1, Qt::Key_1, Qt::ControlModifier);
        QVERIFY(unaVista());
        QVERIFY(
            GuardarPaginaReporte(unaVista()->documento(), 0, QDir(CarpetaCapturas()).filePath("PrnInventario3.png")));
        // The first preview has to go before the second print, or unaVista would find two and
        // return null.
        qDeleteAll(VistasReporte(false));
        auto c = abrir<RptCostoInventario>();
        QTest::keyClick(c->Fg1, Qt::Key_1, Qt::ControlModifier);
        QVERIFY(unaVista());
        QVERIFY(
            GuardarPaginaReporte(unaVista()->documento(), 0, QDir(CarpetaCapturas()).filePath("PrnInventario2.png")));
    }

    // Ctrl+1 reads once for the grid and the print: the grid shows what F5
    // shows (the print's group columns not among its columns), the print
    // its groups.
    void rejillaAlImprimir_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QStringList>("grupos");
        // Purchases are there without being ticked by the test, as the box starts ticked; the
        // other two come from boxes 4 and 5.
        QTest::newRow("movimientos") << "movimientos" << QStringList{"COMPRAS", "TRASPASO F-R", "TRASPASO R-F"};
        // Every brand heads its group, listed products or not.
        QTest::newRow("obsoletos") << "obsoletos" << QStringList{"ACME", "BOSCH", "VACIA", "DOCE"};
        QTest::newRow("obsoletos lpa") << "lpa" << QStringList{"ACME", "BOSCH", "VACIA", "DOCE"};
        // The count sheet's print keeps the product whose line has no row.
        QTest::newRow("conteo") << "conteo" << QStringList{};
    }
    void rejillaAlImprimir()
    {
        QFETCH(QString, ventana);
        QFETCH(QStringList, grupos);
        // Held by the base class so that one set of checks serves the different windows; each
        // branch sets its own controls first and then hands the window over.
        std::unique_ptr<VentanaReporte> v;
        if (ventana == QLatin1String("movimientos")) {
            seedMovimientos();
            auto m = abrir<RptMvtosInventario>();
            m->Check(4)->setChecked(true);
            m->Check(5)->setChecked(true);
            v = std::move(m);
        } else if (ventana == QLatin1String("obsoletos")) {
            seedObsoletos();
            auto o = abrir<RptObsoletosProductos>();
            // With this box ticked the report goes by the year-old limit and needs no category in
            // Datos(0).
            o->Desde->setChecked(true);
            v = std::move(o);
        } else if (ventana == QLatin1String("lpa")) {
            seedObsoletosLpa();
            v = abrir<RptObsoletosLpa>();
        } else {
            auto c = abrir<RptCostoInventario>();
            c->Combo(2)->setCurrentIndex(ConteoCiclico);
            v = std::move(c);
        }
        QVERIFY(v->ejecutar(false));
        // The grid from a run without print, kept as the reference for the run that prints.
        const QStringList sola = celdas(*v->Fg1);
        const int columnas = v->Fg1->columnas();
        QVERIFY(v->ejecutar(true));
        // Checked before the cells: group columns of the print slipping into the grid would show
        // up here as a larger count.
        QCOMPARE(v->Fg1->columnas(), columnas);
        QCOMPARE(celdas(*v->Fg1), sola);
        // Tag counts the rows of the grid, not those of the print, which for the count sheet has
        // one more: P5.
        QCOMPARE(v->Tag, QString::number(sola.size()));
        FrmVistaReporte *vista = unaVista();
        QVERIFY(vista);
        QCOMPARE(TextosDeBanda(vista->documento(), BandaReporte::EncabezadoGrupo), grupos);
        if (ventana == QLatin1String("conteo"))
            QCOMPARE(DetalleReporte(vista->documento(), QStringLiteral("Codigo")),
                     (QStringList{"P1", "P4", "P5", "P3", "P2"}));
    }

    // ---------------------------------------------------------------- obsolete by age

    void restarMeses_data()
    {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<int>("meses");
        QTest::addColumn<QDate>("esperada");
        QTest::newRow("15 may - 3") << QDate(2013, 5, 15) << 3 << QDate(2013, 2, 15);
        // This case and the next are the very steps by which categories B and C are reached from
        // 15 May 2013 in the ranges below.
        QTest::newRow("14 feb - 6") << QDate(2013, 2, 14) << 6 << QDate(2012, 8, 14);
        QTest::newRow("13 ago - 12") << QDate(2012, 8, 13) << 12 << QDate(2011, 8, 13);
        // 31 February 2013 is three days past the month's end, so the result is 3 March.
        // QDate::addMonths would stop at 28 February instead and must not take the place of this
        // calculation.
        QTest::newRow("31 mar - 1 corre") << QDate(2013, 3, 31) << 1 << QDate(2013, 3, 3);
        // 2011 has no 29 February, and the day left over falls on 1 March.
        QTest::newRow("29 feb - 12 corre") << QDate(2012, 2, 29) << 12 << QDate(2011, 3, 1);
        QTest::newRow("enero - 1") << QDate(2013, 1, 10) << 1 << QDate(2012, 12, 10);
    }
    void restarMeses()
    {
        QFETCH(QDate, fecha);
        QFETCH(int, meses);
        // QTEST compares the result with the data column named here.
        QTEST(RestarMeses(fecha, meses), "esperada");
    }

    void rangoCategoria_data()
    {
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fin");
        QTest::newRow("A") << "A" << QDate(2013, 5, 15) << QDate(2013, 2, 15) << QDate(2013, 5, 15);
        // B ends the day before A begins, 14 February 2013, and goes back its own 6 months from
        // there, not from today. The ranges thus neither overlap nor leave a day out.
        QTest::newRow("B") << "B" << QDate(2013, 5, 15) << QDate(2012, 8, 14) << QDate(2013, 2, 14);
        // C is stacked on B in the same way: it ends on 13 August 2012 and goes back 12 months.
        QTest::newRow("C") << "C" << QDate(2013, 5, 15) << QDate(2011, 8, 13) << QDate(2012, 8, 13);
        // Letter case counts, so "b" finds no category; the invalid dates stand for no range at
        // all.
        QTest::newRow("minuscula") << "b" << QDate(2013, 5, 15) << QDate() << QDate();
    }
    void rangoCategoria()
    {
        QFETCH(QString, categoria);
        QFETCH(QDate, hoy);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fin);
        const QList<CategoriaObsoletos> c{{"A", 3}, {"B", 6}, {"C", 12}};
        const std::optional<VentanaObsoletos> v = RangoCategoria(c, categoria, hoy);
        // Whether there is a range is settled first, and its dates are read only if there is one.
        QCOMPARE(v.has_value(), inicio.isValid());
        if (v) {
            QCOMPARE(v->inicio, inicio);
            QCOMPARE(v->fin, fin);
        }
        // One month on 31 March.
        const std::optional<VentanaObsoletos> m = RangoCategoria({{"A", 1}}, "A", QDate(2013, 3, 31));
        QCOMPARE(m->inicio, QDate(2013, 3, 3));
    }

    void obsoletosPorEdad_data()
    {
        QTest::addColumn<QString>("categoria");
        // Whether Desde is ticked. The category is then ignored, as the "Z" of that case shows,
        // and products bought a year ago or earlier are listed; O3, bought on 15 May 2012, falls
        // exactly on the limit and is included.
        QTest::addColumn<bool>("unAno");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("titulo");
        // O2 was bought on 14 February 2013, the last day of B, so the end of the range counts as
        // inside. The title names the later date first.
        QTest::newRow("B") << "B" << false << QStringList{"O2"}
                           << "OBSOLETOS DE PRODUCTOS DE LA CATEGORIA '*B*' DE LA FECHA 14/02/2013 A LA FECHA "
                              "14/08/2012";
        // Only O1, bought on 1 March 2013, is in the last three months; O2 misses the range by one
        // day.
        QTest::newRow("A") << "A" << false << QStringList{"O1"}
                           << "OBSOLETOS DE PRODUCTOS DE LA CATEGORIA '*A*' DE LA FECHA 15/05/2013 A LA FECHA "
                              "15/02/2013";
        // O5 has no date at all.
        QTest::newRow("un año") << "Z" << true << QStringList{"O3"}
                                << "OBSOLETOS DE PRODUCTOS DE HACE UN AÑO A LA FECHA 15/05/2012";
    }
    void obsoletosPorEdad()
    {
        QFETCH(QString, categoria);
        QFETCH(bool, unAno);
        QFETCH(QStringList, codigos);
        QFETCH(QString, titulo);
        seedObsoletos();
        auto v = abrir<RptObsoletosProductos>();
        v->Datos(0)->setText(categoria);
        v->Desde->setChecked(unAno);
        QVERIFY(v->ejecutar(false));
        QCOMPARE(columna(*v->Fg1, 1), codigos);
        QCOMPARE(v->titulo(), titulo);
    }

    void obsoletosDias()
    {
        seedObsoletos();
        auto v = abrir<RptObsoletosProductos>();
        v->Datos(0)->setText(QStringLiteral("B"));
        QVERIFY(v->ejecutar(false));
        // Bought on 14 February 2013: 90 days to 15 May.
        QCOMPARE(v->Fg1->textoMostrado(1, 10), QStringLiteral("90"));
        // The stock of O2 in warehouse 1 at its cost: 4 at 10.
        QCOMPARE(v->Fg1->textoMostrado(1, 13), QStringLiteral("40.00"));
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        FrmVistaReporte *vista = unaVista();
        QVERIFY(vista);
        QCOMPARE(vista->nombre(), QStringLiteral("PrnObsoletos1"));
        // Every brand heads its group, listed products or not.
        QCOMPARE(TextosDeBanda(vista->documento(), BandaReporte::EncabezadoGrupo),
                 (QStringList{"ACME", "BOSCH", "VACIA", "DOCE"}));
        // The groups of brands without products add nothing, so the report total is that of O2
        // alone.
        QCOMPARE(TextosDeBanda(vista->documento(), BandaReporte::PieReporte), QStringList{"40.00"});
    }

    void obsoletosSinCategoria_data()
    {
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<bool>("vaciarTabla");
        QTest::newRow("minuscula") << "b" << false;
        QTest::newRow("no existe") << "Z" << false;
        // A valid letter with no categories in the table must end in the same message as an
        // unknown one.
        QTest::newRow("tabla vacia") << "A" << true;
    }
    void obsoletosSinCategoria()
    {
        QFETCH(QString, categoria);
        QFETCH(bool, vaciarTabla);
        seedObsoletos();
        if (vaciarTabla)
            bd().ejecutar(QStringLiteral("delete from obsoletos"));
        auto v = abrir<RptObsoletosProductos>();
        // Drops whatever was shown while the window opened, so that the list compared below holds
        // only the messages of Ctrl+1.
        ui().limpiar();
        v->Datos(0)->setText(categoria);
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        // The whole list is compared: the message must come once, although the key asks for both
        // grid and print.
        QCOMPARE(ui().textos(), QStringList{"No existe ésta categoría para reporte de obsoletos"});
        QCOMPARE(v->Fg1->filas(), v->Fg1->filasFijas());
        QVERIFY(VistasReporte(true).isEmpty());
    }

    // ---------------------------------------------------------------- by purchase type

    void obsoletosLpa_data()
    {
        // Position in the list of types; -1 leaves the window as it opened, and the days and cost
        // of that row are then not used.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("diasVenta");
        QTest::addColumn<QString>("costo");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("lpa al abrir") << -1 << "365"
                                      << "500.00" << QStringList{"L1"};
        // Exactly 365 days since the last sale do not qualify.
        QTest::newRow("365 exactos") << 1 << "364"
                                     << "500.00" << QStringList{"L1", "L2"};
        // The limit of 1500 shuts out L1, which costs 500, and keeps L2.
        QTest::newRow("costo 1500") << 1 << "364"
                                    << "1500" << QStringList{"L2"};
        // With no lower limit on the cost L4, at 100, comes in too.
        QTest::newRow("sin costo") << 1 << "364"
                                   << "0" << QStringList{"L1", "L2", "L4"};
        // TALLER is reached from two positions of the list, 9 and 12, and both must find the same
        // product.
        QTest::newRow("taller primero") << 9 << "364"
                                        << "0" << QStringList{"L3"};
        QTest::newRow("taller segundo") << 12 << "364"
                                        << "0" << QStringList{"L3"};
        // The blank entry lists just the product whose purchase has a blank type; it does not mean
        // every type.
        QTest::newRow("tipo vacio") << 0 << "364"
                                    << "0" << QStringList{"L5"};
    }
    void obsoletosLpa()
    {
        QFETCH(int, tipo);
        QFETCH(QString, diasVenta);
        QFETCH(QString, costo);
        QFETCH(QStringList, codigos);
        seedObsoletosLpa();
        auto v = abrir<RptObsoletosLpa>();
        QCOMPARE(v->Combo(1)->currentText(), QStringLiteral("LPA"));
        QCOMPARE(v->Combo(1)->count(), 13);
        // Without this block the grid is compared as the window filled it on opening, with no run
        // asked for by the test.
        if (tipo >= 0) {
            v->Combo(1)->setCurrentIndex(tipo);
            v->Datos(2)->setText(diasVenta);
            v->Datos(4)->setText(costo);
            QVERIFY(v->ejecutar(false));
        }
        QCOMPARE(columna(*v->Fg1, 1), codigos);
        // Running the report also rewrites the cost box as an amount with thousands and decimals.
        if (costo == QLatin1String("1500"))
            QCOMPARE(v->Datos(4)->text(), QStringLiteral("1,500.00"));
    }

    void obsoletosLpaImpresion()
    {
        seedObsoletosLpa();
        auto v = abrir<RptObsoletosLpa>();
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        FrmVistaReporte *vista = unaVista();
        QVERIFY(vista);
        const DocumentoReporte &doc = vista->documento();
        QCOMPARE(doc.orientacion, OrientacionReporte::Horizontal);
        const PaginaReporte &p = doc.paginas.first();
        // Both headings carry the day of the held clock, so they are filled in at print time and
        // are not constant text.
        QCOMPARE(p.deControl(QStringLiteral("e7"))->texto, QStringLiteral("Dias Obsoletos al 15 may 2013"));
        QCOMPARE(p.deControl(QStringLiteral("e8"))->texto, QStringLiteral("Dias Obsoletos al 15 may 2013"));
        // Every brand forms a group here, as designed.
        QCOMPARE(TextosDeBanda(doc, BandaReporte::EncabezadoGrupo), (QStringList{"ACME", "BOSCH", "VACIA", "DOCE"}));
        // Four brands head a group, yet only one product is printed, the same one the grid lists
        // on opening.
        QCOMPARE(DetalleReporte(doc, QStringLiteral("Codigo")), QStringList{"L1"});
    }

    // No product of the chosen type: the print says there is nothing to
    // report instead of a page of empty brand headings.
    void obsoletosLpaImpresionSinProductos()
    {
        seedObsoletosLpa();
        auto v = abrir<RptObsoletosLpa>();
        v->Combo(1)->setCurrentIndex(10); // COLISION: no purchase of that type
        // An empty result is not a failure for the grid: the run still returns true, and only the
        // print gives the message.
        QVERIFY(v->ejecutar(false));
        QCOMPARE(columna(*v->Fg1, 1), QStringList{});
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(ui().textos(), QStringList{"No existen registros en la base de datos"});
        QVERIFY(VistasReporte(true).isEmpty());
    }

private:
    // Adds one adjustment, one purchase of two lines and three transfers, all of P1 on 10 May,
    // inside the period the window opens with. Call it before opening the window, which runs at
    // once.
    void seedMovimientos()
    {
        bd().ejecutar(QStringLiteral("update productos set codigo2 = 'ALT2' where codigo = 'P2'"));
        const QDate dia(2013, 5, 10);
        InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario"),
                           {{"ajuste", "1-A"}, {"fecha", dia}, {"status", "ALTA"}});
        InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario detalles"),
                           {{"ajuste", "1-A"},
                            {"item", 1},
                            {"codigo", "P1"},
                            {"descripcion", "UNO"},
                            {"entradas", 2.0},
                            {"salidas", 5.0},
                            {"costo", 10.0}});
        InsertarFilaValida(bd(), QStringLiteral("compras"), {{"compra", "1-C"}, {"fecha", dia}, {"tipo", "LPA"}});
        // The two lines differ only in their item number, so their rows in the report come out
        // identical.
        for (int i = 0; i < 2; ++i)
            InsertarFilaValida(bd(), QStringLiteral("compras detalles"),
                               {{"compra", "1-C"},
                                {"item", i + 1},
                                {"codigo", "P1"},
                                {"descripcion", "UNO"},
                                {"cantidad", 3.0},
                                {"precio", 4.0},
                                {"descuento", 0.0},
                                {"subtotal", 12.0}});
        // Origin and destination make the three kinds. The quantities 1, 2 and 4 differ so that
        // each transfer can be told apart in rows and totals.
        const QList<std::tuple<QString, QString, QString, double>> traspasos{{"1-T", "ALMACEN1", "ALMACEN2", 1.0},
                                                                             {"2-T", "ALMACEN1", "FORANEO", 2.0},
                                                                             {"3-T", "FORANEO", "ALMACEN1", 4.0}};
        for (const auto &[clave, de, a, cantidad] : traspasos) {
            InsertarFilaValida(bd(), QStringLiteral("traspasos"),
                               {{"traspaso", clave}, {"fecha", dia}, {"de", de}, {"a", a}});
            InsertarFilaValida(bd(), QStringLiteral("traspasos detalles"),
                               {{"traspaso", clave},
                                {"item", 1},
                                {"codigo", "P1"},
                                {"descripcion", "UNO"},
                                {"cantidad", cantidad},
                                {"precio", 5.0},
                                {"descuento", 0.0},
                                {"subtotal", double(cantidad * 5)}});
        }
        // A month later: outside the period.
        InsertarFilaValida(bd(), QStringLiteral("compras"),
                           {{"compra", "2-C"}, {"fecha", QDate(2013, 6, 1)}, {"tipo", "LPA"}});
        InsertarFilaValida(bd(), QStringLiteral("compras detalles"),
                           {{"compra", "2-C"}, {"item", 1}, {"codigo", "P2"}, {"cantidad", 1.0}});
    }

    // Sets categories of 3, 6 and 12 months and gives each product a purchase date, or none,
    // chosen against 15 May 2013. Changing the months or the held clock moves the ranges and with
    // them the products expected.
    void seedObsoletos()
    {
        // Only the three categories inserted here may count, since the ranges are stacked on one
        // another and an extra one could shift them.
        bd().ejecutar(QStringLiteral("delete from obsoletos"));
        InsertarFilaValida(bd(), QStringLiteral("obsoletos"), {{"categoria", "A"}, {"mes", 3}});
        InsertarFilaValida(bd(), QStringLiteral("obsoletos"), {{"categoria", "B"}, {"mes", 6}});
        InsertarFilaValida(bd(), QStringLiteral("obsoletos"), {{"categoria", "C"}, {"mes", 12}});
        producto("O1", 1, 1, "X", 1, 0, 0, 10, {{"fecha ultima compra", QDate(2013, 3, 1)}});
        // The last day of category B, and 90 days before the held clock.
        producto("O2", 1, 1, "X", 4, 0, 0, 10, {{"fecha ultima compra", QDate(2013, 2, 14)}});
        producto("O3", 1, 1, "X", 1, 0, 0, 10, {{"fecha ultima compra", QDate(2012, 5, 15)}});
        // No stock in warehouse 1 however old.
        producto("O4", 1, 1, "X", 0, 9, 0, 10, {{"fecha ultima compra", QDate(2013, 2, 14)}});
        producto("O5", 1, 1, "X", 3, 0, 0, 10);
        // The date is cleared after the insert, so that the product has none whatever the insert
        // put in the column.
        bd().ejecutar(
            bd().traducir(QStringLiteral("update productos set [fecha ultima compra] = null where codigo = 'O5'")));
        // Keeps P1 to P5 out of the lists: 1 June 2012 is before the ranges of A and B and yet
        // less than a year before 15 May 2013. The column name has spaces, so the statement is
        // written in brackets and goes through traducir.
        bd().ejecutar(
            bd().traducir(QStringLiteral("update productos set [fecha ultima compra] = ? where codigo like 'P%'")),
            {QDate(2012, 6, 1)});
    }

    void seedObsoletosLpa()
    {
        // Must be the same day init gives the clock, since the ages below are counted back from
        // it.
        const QDate hoy(2013, 5, 15);
        // Adds a product with 2 in warehouse 1, last sold the given days ago, and as many
        // purchases of the given type as asked, 400 days back. The first purchase is POR PAGAR and
        // any further one BAJA.
        const auto prod = [&](const QString &codigo, double costo, int diasVenta, const QString &tipo, int compras) {
            producto(codigo, 1, 1, "X", 2, 0, 0, costo,
                     {{"fecha ultima venta", QVariant(hoy.addDays(-diasVenta))},
                      {"fecha ultima compra", QVariant(hoy.addDays(-400))}});
            for (int i = 0; i < compras; ++i) {
                // Code and pass number make each key unique: L1-0 and L1-1.
                const QString clave = QStringLiteral("%1-%2").arg(codigo).arg(i);
                InsertarFilaValida(bd(), QStringLiteral("compras"),
                                   {{"compra", clave},
                                    {"fecha", hoy.addDays(-400)},
                                    {"tipo", tipo},
                                    {"status", i == 0 ? "POR PAGAR" : "BAJA"}});
                InsertarFilaValida(bd(), QStringLiteral("compras detalles"),
                                   {{"compra", clave}, {"item", 1}, {"codigo", codigo}, {"cantidad", 1.0}});
            }
        };
        // Two purchases of the type, one of them cancelled: listed once.
        prod("L1", 500, 400, "LPA", 2);
        // Sold exactly 365 days ago: left out by a limit of 365 and listed with 364. It is also
        // the only one that reaches the cost of 1500.
        prod("L2", 1500, 365, "LPA", 1);
        // Old enough for the list but cheap, so it shows only when the cost limit is 0.
        prod("L4", 100, 400, "LPA", 1);
        prod("L3", 100, 400, "TALLER", 1);
        prod("L5", 100, 400, "", 1);
    }
};

VELTRANO_PRUEBA(TstReportesInventario)
#include "tst_reportesinventario.moc"
