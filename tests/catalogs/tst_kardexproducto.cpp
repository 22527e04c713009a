// The stock-history panel of the product list on a real company database of
// the kind the run asks for, offscreen: one movement of each source for one
// product, read per warehouse (each source's warehouse rule, the order of
// movements of one date, the totals and balances, the stretch since the last
// valid count, production counted when finished, cancelled documents), a code
// no product has, an empty history, a failing source, the panel's own work
// database, the drag, the read-only viewers and the print hand-over.
#include "capturas.h"
#include "catalogs/instalarcatalogos.h"
#include "catalogs/productos/frmproductos.h"
#include "catalogs/productos/kardexproducto.h"
#include "catalogs/productos/panelkardex.h"
#include "common/sesion/entorno.h"
#include "lists/definiciones/definiciones.h"
#include "platform/grid/rejilla.h"
#include "platform/grid/twips.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "listaproductosprueba.h"
#include "sesionprueba.h"
#include "tablaprueba.h"

#include "registropruebas.h"
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolButton>

#include <QtTest>

#include <memory>

namespace {

// Shared by movements that must be put in order by something other than the date: six of the ten
// rows of warehouse 1 fall on it, so the order inside one day is tested.
const QDate kDia(2026, 1, 10);

QVariantMap filaKardex(const char *tabla, QVariantMap valores)
{
    return FilaDe(QString::fromUtf8(tabla), std::move(valores));
}

} // namespace

// The usual path of a test is to fill the database, define the product list, open it, set its row
// and call MostrarKardex, then read the panel Frame2 of that window. codigoSinProducto instead
// calls the generating functions directly, and arrastre tries the dragging functions on a plain
// widget.
class TstKardexProducto : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Copy of the handlers as they were before the test. Some tests register lambdas that hold
    // references to their local lists, and those would dangle once the test returned, so cleanup
    // puts this copy back.
    Manejadores m_antes;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    void producto(const QString &codigo)
    {
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", codigo},
                            {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)},
                            {"unidad", "PZA"},
                            {"marca", 1},
                            {"linea", 1},
                            {"status", "ALTA"}});
    }

    // P1 has one movement of each source; P2 one purchase; the others are
    // there to be left out (another warehouse, a service invoice, an order
    // still in process).
    void fixture()
    {
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 1}, {"nombre", "MARCA UNO"}});
        InsertarFilaValida(bd(), QStringLiteral("lineas"), {{"numero", 1}, {"nombre", "LINEA UNO"}});
        producto(QStringLiteral("P1"));
        producto(QStringLiteral("P2"));
        const QDate d = kDia;
        // Headers come before the details that name them, and the invoices and purchase 1-C before
        // the credit notes that refer to them. A database that enforces such relations would
        // refuse the reverse order.
        InsertarFilasValidas(
            bd(),
            {
                // An early purchase, before the last valid count.
                filaKardex("compras", {{"compra", "0-C"}, {"movimiento", "ALMACEN1"}, {"status", "POR PAGAR"}}),
                filaKardex("compras detalles", {{"compra", "0-C"},
                                                {"fecha", QDate(2026, 1, 1)},
                                                {"codigo", "P1"},
                                                {"cantidad", 2},
                                                {"almacen", 1}}),
                filaKardex("ajustes de inventario", {{"ajuste", "1-A"}, {"status", "ALTA"}}),
                filaKardex("ajustes de inventario detalles", {{"ajuste", "1-A"},
                                                              {"fecha", QDate(2026, 1, 5)},
                                                              {"codigo", "P1"},
                                                              {"entradas", 10},
                                                              {"salidas", 0},
                                                              {"almacen", 1}}),
                // A cancelled count: its line left at 0, listed, never the end of the stretch.
                filaKardex("ajustes de inventario", {{"ajuste", "2-A"}, {"status", "BAJA"}}),
                filaKardex("ajustes de inventario detalles", {{"ajuste", "2-A"},
                                                              {"fecha", QDate(2026, 1, 20)},
                                                              {"codigo", "P1"},
                                                              {"entradas", 0},
                                                              {"salidas", 0},
                                                              {"almacen", 1}}),
                filaKardex("ajustes de inventario", {{"ajuste", "4-A"}, {"status", "ALTA"}}),
                filaKardex("ajustes de inventario detalles", {{"ajuste", "4-A"},
                                                              {"fecha", QDate(2026, 2, 1)},
                                                              {"codigo", "P1"},
                                                              {"entradas", 7},
                                                              {"salidas", 0},
                                                              {"almacen", 4}}),
                filaKardex("compras", {{"compra", "1-C"}, {"movimiento", "ALMACEN1"}, {"status", "POR PAGAR"}}),
                filaKardex("compras detalles",
                           {{"compra", "1-C"}, {"fecha", d}, {"codigo", "P1"}, {"cantidad", 5}, {"almacen", 1}}),
                filaKardex("compras detalles",
                           {{"compra", "1-C"}, {"fecha", d}, {"codigo", "P2"}, {"cantidad", 9}, {"almacen", 1}}),
                filaKardex("traspasos", {{"traspaso", "1-T"}, {"status", "APLICADO"}}),
                filaKardex("traspasos detalles",
                           {{"traspaso", "1-T"}, {"fecha", d}, {"codigo", "P1"}, {"cantidad", 3}, {"de", 2}, {"a", 1}}),
                filaKardex("remisiones", {{"remision", "1-R"}, {"status", "POR FACTURAR"}}),
                filaKardex("remisiones detalles",
                           {{"remision", "1-R"}, {"fecha", d}, {"codigo", "P1"}, {"cantidad", 2}, {"almacen", 1}}),
                // Finished on the 12th: counted then. Still in process: not counted.
                filaKardex("produccion", {{"produccion", "1-P"},
                                          {"codigo", "P1"},
                                          {"cantidad", 4},
                                          {"fecha", QDate(2026, 1, 8)},
                                          {"termino", QDate(2026, 1, 12)},
                                          {"status", "CERRADA"}}),
                filaKardex("produccion", {{"produccion", "2-P"},
                                          {"codigo", "P1"},
                                          {"cantidad", 100},
                                          {"fecha", QDate(2026, 1, 8)},
                                          {"status", "EN PROCESO"}}),
                filaKardex(
                    "produccion",
                    {{"produccion", "3-P"}, {"codigo", "P2"}, {"cantidad", 1}, {"fecha", d}, {"status", "EN PROCESO"}}),
                filaKardex("produccion detalles",
                           {{"produccion", "3-P"}, {"fecha", d}, {"codigo", "P1"}, {"consumo", 1}}),
                filaKardex("facturas", {{"factura", "1-F"}, {"depto", "PRODUCTOS"}}),
                filaKardex("facturas", {{"factura", "2-F"}, {"depto", "SERVICIOS"}}),
                filaKardex("notas cliente", {{"nota", "1-NC"}, {"tienda", 1}, {"fecha", d}}),
                filaKardex("notas cliente detalles",
                           {{"nota", "1-NC"}, {"fecha", d}, {"codigo", "P1"}, {"cantidad", 1}, {"factura", "1-F"}}),
                filaKardex("notas cliente", {{"nota", "2-NC"}, {"tienda", 1}, {"fecha", d}}),
                filaKardex("notas cliente detalles",
                           {{"nota", "2-NC"}, {"fecha", d}, {"codigo", "P1"}, {"cantidad", 50}, {"factura", "2-F"}}),
                filaKardex("notas cliente", {{"nota", "4-NC"}, {"tienda", 4}, {"fecha", d}}),
                filaKardex("notas cliente detalles",
                           {{"nota", "4-NC"}, {"fecha", d}, {"codigo", "P1"}, {"cantidad", 50}, {"factura", "1-F"}}),
                filaKardex("notas proveedor", {{"nota", "1-NP"}}),
                filaKardex("notas proveedor detalles",
                           {{"nota", "1-NP"}, {"fecha", d}, {"codigo", "P1"}, {"cantidad", 1}, {"compra", "1-C"}}),
            });
    }

    void definirLista(const QString &permisos = QString())
    {
        // Sorting by code puts P1 on the first data row and P2 on the next, the two rows that the
        // tests pick by position.
        DefinirListaProductos(bd(), QStringLiteral("select codigo, producto, marca from productos order by codigo"),
                              permisos);
    }

    static std::unique_ptr<FrmProductos> abrirLista() { return AbrirListaProductos(); }

    // The data rows of the panel's grid, columns 0 to 7 joined by "|".
    static QStringList filasPanel(const PanelKardex &p)
    {
        // Row 0 is the caption, so an empty history gives an empty list. The columns are the
        // running number, movement, document, date, entries, exits, balance and status.
        QStringList r;
        for (int f = 1; f < p.Fg2->filas(); ++f) {
            QStringList c;
            for (int k = 0; k < 8; ++k)
                c << p.Fg2->texto(f, k);
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }

    // Looks at column 1 because the balance cell of the first data row, column 6, has its own
    // yellow background and would not show whether the row is painted.
    static bool pintada(const PanelKardex &p, int fila)
    {
        return p.Fg2->colorFondo(fila, 1) == entorno().sesion.ColorFoco;
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // Taken before InstalarCatalogos, so that whatever handlers the installation registers are
        // undone by cleanup too.
        m_antes = manejadores();
        Entorno &e = entorno();
        e.permisosUsuario.Productos = QStringLiteral("SSS");
        e.sesion.Usuario = QStringLiteral("JUAN");
        // A known colour that differs from the yellow of the balance cell, so that pintada can
        // tell the painted rows from the rest.
        e.sesion.ColorFoco = QColor(200, 230, 255);
        InstalarCatalogos();
    }

    void cleanup()
    {
        manejadores() = m_antes;
        // The pending print-out is kept outside the test class and holds a work database, so
        // without this reset the one left by impresion would reach the next test.
        KardexPendiente() = ImpresionKardex{};
        m_sesion.reset();
    }

    void historiaPorAlmacen_data()
    {
        // Rows are listed newest first, but the balance runs from the bottom up. For warehouse 1
        // it goes 2, 12, 17, 20, 18, 17, 18, 17, 21 and stays 21 at the cancelled count, whose
        // line is 0. The entries 2+10+5+3+1+4 make 25, the exits 2+1+1 make 4, and 25-4 is the
        // final 21.00. Inside 10 January the order goes by source: purchase, transfer, remision,
        // production, customer note, supplier note.
        QTest::addColumn<int>("almacen");
        QTest::addColumn<QStringList>("filas");
        // The stretch runs down to the last valid count and includes it. In warehouse 1 that is
        // 1-A, the ninth row, so purchase 0-C under it stays plain, and the cancelled 2-A at the
        // top does not end the stretch. Warehouse 2 has no count, so nothing is painted; in
        // warehouse 4 the count is the one row there is.
        QTest::addColumn<int>("pintadas"); // data rows painted from the top
        QTest::addColumn<QStringList>("totales");
        // The finished 1-P enters on its end date, the 12th, and not on the 8th when it began. The
        // unfinished 2-P adds nothing, yet 3-P, also in process, does take out the 1 piece of P1
        // it consumed: consumption counts before the order is finished, output does not.
        QTest::newRow("almacen1") << 1 << QStringList{"10|INVENTARIO|2-A|20 ene 2026|0.00|0.00|21.00|BAJA",
                                                      "9|PRODUCCION PT|1-P|12 ene 2026|4.00|0.00|21.00|CERRADA",
                                                      "8|NC PROVEEDOR|1-NP|10 ene 2026|0.00|1.00|17.00|ALTA",
                                                      "7|NC CLIENTE|1-NC|10 ene 2026|1.00|0.00|18.00|ALTA",
                                                      "6|PRODUCCION|3-P|10 ene 2026|0.00|1.00|17.00|EN PROCESO",
                                                      "5|REMISION|1-R|10 ene 2026|0.00|2.00|18.00|POR FACTURAR",
                                                      "4|TRASPASO|1-T|10 ene 2026|3.00|0.00|20.00|APLICADO",
                                                      "3|COMPRA|1-C|10 ene 2026|5.00|0.00|17.00|POR PAGAR",
                                                      "2|INVENTARIO|1-A|05 ene 2026|10.00|0.00|12.00|ALTA",
                                                      "1|COMPRA|0-C|01 ene 2026|2.00|0.00|2.00|POR PAGAR"}
                                  << 9 << QStringList{"25", "4", "21.00"};
        // The same transfer seen from its other end: the 3 pieces that enter warehouse 1 leave
        // warehouse 2, where with no earlier stock the balance goes below zero.
        QTest::newRow("almacen2") << 2 << QStringList{"1|TRASPASO|1-T|10 ene 2026|0.00|3.00|-3.00|APLICADO"} << 0
                                  << QStringList{"0", "3", "-3.00"};
        // Credit note 4-NC of tienda 4 is absent here as well as from warehouse 1. Had its 50
        // pieces been counted, the balance would read 57.00.
        QTest::newRow("almacen4") << 4 << QStringList{"1|INVENTARIO|4-A|01 feb 2026|7.00|0.00|7.00|ALTA"} << 1
                                  << QStringList{"7", "0", "7.00"};
        QTest::newRow("almacen5-vacio") << 5 << QStringList{} << 0 << QStringList{"0", "0", "0.00"};
    }

    void historiaPorAlmacen()
    {
        QFETCH(int, almacen);
        QFETCH(QStringList, filas);
        QFETCH(int, pintadas);
        QFETCH(QStringList, totales);
        fixture();
        definirLista();
        auto lista = abrirLista();
        QVERIFY(lista);
        // The first row after the fixed ones is P1. It is set before the panel is shown, because
        // MostrarKardex builds the history of the list's current row.
        lista->Fg1->fijarFila(lista->Fg1->filasFijas());
        lista->MostrarKardex();
        PanelKardex *p = lista->Frame2;
        QVERIFY(p->isVisible());
        QCOMPARE(p->Almacen->currentText(), QStringLiteral("ALMACEN1"));
        QCOMPARE(p->x(), lista->Frame1->width() - p->width());
        // The panel opens on ALMACEN1, so the other warehouses have to be chosen. QComboBox emits
        // activated for a user's choice and not for setCurrentIndex, hence the explicit signal.
        // The index is the warehouse less one: warehouse 4 is index 3.
        if (almacen != 1) {
            p->Almacen->setCurrentIndex(almacen - 1);
            Q_EMIT p->Almacen->activated(almacen - 1);
        }
        QCOMPARE(p->Codigo->text(), QStringLiteral("P1"));
        QCOMPARE(p->Producto->text(), QStringLiteral("PRODUCTO P1"));
        QCOMPARE(filasPanel(*p), filas);
        for (int f = 1; f < p->Fg2->filas(); ++f)
            QCOMPARE(pintada(*p, f), f <= pintadas);
        QCOMPARE((QStringList{p->Entradas->text(), p->Salidas->text(), p->Existencias->text()}), totales);
        // The newest row carries the current balance, and its cell is marked in red on yellow.
        // With no movements there is no such row to look at.
        if (!filas.isEmpty()) {
            QCOMPARE(p->Fg2->colorFondo(1, 6), QColor(255, 255, 0));
            QCOMPARE(p->Fg2->colorTexto(1, 6), QColor(255, 0, 0));
        }
        // The work table holds the product's data on every row.
        QCOMPARE(ValoresDeConsulta(p->trabajo().bd, QStringLiteral("select distinct Codigo || '/' || Unidad || "
                                                                   "'/' || Marca || '/' || Linea from kardex")),
                 filas.isEmpty() ? QStringList{} : QStringList{"P1/PZA/MARCA UNO/LINEA UNO"});
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // A code no product has still gets its history; the panel shows no
    // product.
    void codigoSinProducto()
    {
        // The code exists in a purchase but not in productos. The steps are called directly
        // because the list, which reads productos, could not offer such a row.
        InsertarFilasValidas(
            bd(),
            {filaKardex("compras", {{"compra", "9-C"}, {"status", "POR PAGAR"}}),
             filaKardex("compras detalles",
                        {{"compra", "9-C"}, {"fecha", kDia}, {"codigo", "ZZ"}, {"cantidad", 6}, {"almacen", 1}})});
        BaseTemporal t = CrearBaseTemporal(entorno().baseTemporal);
        CrearTablaKardex(t.bd);
        const ProductoKardex p = LeerDatosProducto(bd(), QStringLiteral("ZZ"));
        QVERIFY(p.Codigo.isEmpty() && p.Producto.isEmpty() && p.Unidad.isEmpty());
        // The code goes in apart from the product data, since p came back empty; taking it from
        // p.Codigo would leave nothing to search for.
        GenerarKardex(bd(), t.bd, p, QStringLiteral("ZZ"), 1);
        const QList<MovimientoKardex> m = LeerKardex(t.bd);
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().Numero, QStringLiteral("9-C"));
        QCOMPARE(m.first().Existencias, 6.0);
    }

    // A source that fails is shown; the rows of the sources before it stay on
    // the panel with their balances.
    void fuenteQueFalla()
    {
        fixture();
        definirLista();
        auto lista = abrirLista();
        QVERIFY(lista);
        lista->Fg1->fijarFila(lista->Fg1->filasFijas());
        // Dropped after the list is open and before the history is built, so the failure happens
        // in the middle of the sources.
        BorrarTabla(bd(), QStringLiteral("traspasos detalles"));
        lista->MostrarKardex();
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QStringList movimientos;
        for (int f = 1; f < lista->Frame2->Fg2->filas(); ++f)
            movimientos << lista->Frame2->Fg2->texto(f, 1);
        // Adjustments and purchases are read before transfers and stay; no movement of another
        // source appears. The balance covers what was read: 2 + 10 + 5 = 17.00, with the cancelled
        // count adding 0.
        QCOMPARE(movimientos, (QStringList{"INVENTARIO", "COMPRA", "INVENTARIO", "COMPRA"}));
        QCOMPARE(lista->Frame2->Existencias->text(), QStringLiteral("17.00"));
    }

    // The panel follows the list's row while it shows, and builds nothing
    // while it is hidden; each build is a new work database the panel keeps,
    // whatever other work databases are made meanwhile.
    void sigueALaLista()
    {
        fixture();
        definirLista();
        auto lista = abrirLista();
        QVERIFY(lista);
        lista->Fg1->fijarFila(lista->Fg1->filasFijas());
        lista->MostrarKardex();
        PanelKardex *p = lista->Frame2;
        QCOMPARE(p->y(), lista->Frame1->y());
        // The file name serves as the mark of a build: a new name means the history was generated
        // again, the same name that it was not.
        const QString primero = p->trabajo().Archivo;
        // Moving the list's row is enough to rebuild. P2 gives two grid rows, the caption and its
        // purchase; its order 3-P is still in process and is not counted.
        lista->Fg1->fijarFila(lista->Fg1->filasFijas() + 1);
        QCOMPARE(p->Codigo->text(), QStringLiteral("P2"));
        QCOMPARE(p->Fg2->filas(), 2);
        QVERIFY(p->trabajo().Archivo != primero);
        // Another run's work database leaves the panel's alone.
        BaseTemporal otra = CrearBaseTemporal(entorno().baseTemporal);
        QVERIFY(QFile::exists(p->trabajo().Archivo));
        QCOMPARE(LeerKardex(p->trabajo().bd).size(), 1);
        // The move sets the height that the panel must return to when shown again; the x of 10
        // must give way to the right edge.
        p->move(10, 40);
        p->Cerrar->click();
        QVERIFY(!p->isVisible());
        QCOMPARE(p->Fg2->filas(), 1);
        const QString cerrado = p->trabajo().Archivo;
        lista->Fg1->fijarFila(lista->Fg1->filasFijas());
        // While the panel is hidden, the row change must leave both the work database and the code
        // as they were: still P2 although the list is back on P1.
        QCOMPARE(p->trabajo().Archivo, cerrado);
        QCOMPARE(p->Codigo->text(), QStringLiteral("P2"));
        // Shown again it starts on the first warehouse.
        p->Almacen->setCurrentIndex(3);
        lista->MostrarKardex();
        QCOMPARE(p->Almacen->currentIndex(), 0);
        QCOMPARE(p->Codigo->text(), QStringLiteral("P1"));
        // At the right edge of the list, at the height where it was left.
        QCOMPARE(p->pos(), QPoint(lista->Frame1->width() - p->width(), 40));
    }

    // The guards of position 9: the button, a data row, then the password.
    void guardas()
    {
        fixture();
        definirLista(QStringLiteral("111111110111"));
        auto lista = abrirLista();
        QVERIFY(lista);
        // The ninth digit of the permissions is 0, so button 9 starts disabled, and Ctrl+A must
        // respect that. No panel appears, and the empty file name shows that no work database was
        // built either.
        QTest::keyClick(lista->Fg1, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!lista->Frame2->isVisible());
        QVERIFY(lista->Frame2->trabajo().Archivo.isEmpty());
        // Enabling the button is the sole change, so the second key press shows that the button
        // was what stopped the first.
        lista->boton(9)->setEnabled(true);
        QTest::keyClick(lista->Fg1, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(lista->Frame2->isVisible());
    }

    void listaVacia()
    {
        definirLista();
        auto lista = abrirLista();
        QVERIFY(lista);
        // With no products there is no data row, so the call must return before it builds a work
        // database, not merely hide an empty panel.
        lista->MostrarKardex();
        QVERIFY(!lista->Frame2->isVisible());
        QVERIFY(lista->Frame2->trabajo().Archivo.isEmpty());
    }

    // Press with the left button, drop on the list grid: the panel lands at
    // the drop point less the grab point and 60 twips each way.
    void arrastre()
    {
        QWidget padre;
        padre.resize(800, 600);
        QWidget panel(&padre);
        padre.show();
        ArrastrePanel a;
        bool iniciado = false;
        // Button 2, the right one, must start nothing. The callback stands for the start of the
        // drag and just sets a flag, so no real drag loop runs in the test.
        ArrastrarPanel(&panel, a, 2, 300, 150, [&] { iniciado = true; });
        QVERIFY(panel.isVisible());
        QVERIFY(!iniciado);
        ArrastrarPanel(&panel, a, 1, 300, 150, [&] { iniciado = true; });
        QVERIFY(iniciado);
        QVERIFY(!panel.isVisible());
        // In twips the result is 3000 - 300 - 60 = 2640 across and 1500 - 150 - 60 = 1290 down,
        // turned into pixels at the end. The 300 and 150 are the grab point that the press with
        // the left button left in `a`.
        SoltarPanelEnLista(&panel, a, 3000, 1500);
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.pos(), QPoint(TwipsAPixeles(3000 - 300 - 60), TwipsAPixeles(1500 - 150 - 60)));
        panel.hide();
        // Ending the drag shows a panel that is still hidden and leaves it where it was, so a drag
        // that ends without a drop does not lose the panel.
        TerminarArrastrePanel(&panel);
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.pos(), QPoint(TwipsAPixeles(3000 - 300 - 60), TwipsAPixeles(1500 - 150 - 60)));
    }

    // A drop of the dragged panel on the list grid reaches the window.
    void soltarSobreLaLista()
    {
        producto(QStringLiteral("P1"));
        definirLista();
        auto lista = abrirLista();
        QVERIFY(lista);
        lista->MostrarKardex();
        PanelKardex *p = lista->Frame2;
        QVERIFY(p->isVisible());
        ArrastrarPanel(p, p->arrastre(), 1, 150, 90, {});
        auto *datos = new QMimeData;
        datos->setData(QString::fromLatin1(kTipoPanelArrastrado), QByteArray("Frame2"));
        const QPoint enVista(100, 80);
        // The drop reaches the widget the drag entered.
        QDragEnterEvent entrar(enVista, Qt::MoveAction, datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lista->Fg1->viewport(), &entrar);
        QVERIFY(entrar.isAccepted());
        QDropEvent soltar(enVista, Qt::MoveAction, datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lista->Fg1->viewport(), &soltar);
        // The events carry positions in the viewport, while the panel is placed from the point in
        // the whole grid, so the drop point is mapped before the expected position is worked out.
        const QPoint enRejilla = lista->Fg1->viewport()->mapTo(lista->Fg1, enVista);
        QVERIFY(p->isVisible());
        QCOMPARE(p->pos(), QPoint(TwipsAPixeles(PixelesATwips(enRejilla.x()) - 150 - 60),
                                  TwipsAPixeles(PixelesATwips(enRejilla.y()) - 90 - 60)));
        // The drag and drop events do not take ownership of the data, so the test deletes it after
        // the last event that points to it.
        delete datos;
    }

    // Each movement opens its document's viewer with the row's key; a kind
    // without a viewer says so; the caption row opens nothing.
    void visores_data()
    {
        // PRODUCCION and PRODUCCION PT both open a production document but from different rows:
        // one is the order that consumed P1, 3-P, the other the order that made it, 1-P.
        QTest::addColumn<QString>("movimiento");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("inventario") << "INVENTARIO"
                                    << "ajustes de inventario";
        QTest::newRow("compra") << "COMPRA"
                                << "compras";
        QTest::newRow("remision") << "REMISION"
                                  << "remisiones";
        QTest::newRow("traspaso") << "TRASPASO"
                                  << "traspasos";
        QTest::newRow("produccion") << "PRODUCCION"
                                    << "produccion";
        QTest::newRow("produccion-pt") << "PRODUCCION PT"
                                       << "produccion";
        QTest::newRow("nc-cliente") << "NC CLIENTE"
                                    << "notas cliente";
        QTest::newRow("nc-proveedor") << "NC PROVEEDOR"
                                      << "notas proveedor";
    }

    void visores()
    {
        QFETCH(QString, movimiento);
        QFETCH(QString, tabla);
        fixture();
        definirLista();
        auto lista = abrirLista();
        QVERIFY(lista);
        lista->Fg1->fijarFila(lista->Fg1->filasFijas());
        lista->MostrarKardex();
        PanelKardex *p = lista->Frame2;
        QStringList abiertos;
        const QStringList tablas = {"ajustes de inventario", "compras",        "remisiones", "traspasos", "produccion",
                                    "notas cliente",         "notas proveedor"};
        // A recorder replaces the viewer of all seven tables, not just of the expected one, so
        // that opening a wrong document shows up in the list. Each notes its table and the key it
        // received.
        for (const QString &t : tablas)
            manejadores().documentosSoloLectura.insert(t, [t, &abiertos](const QString &clave) {
                abiertos << t + QLatin1Char(':') + clave;
                QVERIFY(entorno().sesion.PermitirGuardar);
            });
        const int fila = p->Fg2->buscarFila(movimiento, 1, 1);
        QVERIFY(fila > 0);
        p->Fg2->fijarFila(fila);
        p->AbrirDocumentoKardex();
        // The key is read from the grid row that was found, so for INVENTARIO, which has two rows,
        // the check holds for whichever one buscarFila returned.
        QCOMPARE(abiertos, QStringList{tabla + QLatin1Char(':') + p->Fg2->texto(fila, 2)});
        // Without a viewer for the kind yet.
        manejadores().documentosSoloLectura.remove(tabla);
        p->AbrirDocumentoKardex();
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Disponible próximamente"));
        QVERIFY(entorno().sesion.PermitirGuardar);
    }

    void sinFilaNoAbreNada()
    {
        producto(QStringLiteral("P1"));
        definirLista();
        auto lista = abrirLista();
        QVERIFY(lista);
        // P1 has no movements here, so the grid has its caption alone and opening must do nothing,
        // without even the message used for a kind with no viewer.
        lista->MostrarKardex();
        lista->Frame2->AbrirDocumentoKardex();
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // The print-out gets the panel's work database and warehouse, and the
    // file outlives the next build while the print-out holds it.
    void impresion()
    {
        fixture();
        definirLista();
        auto lista = abrirLista();
        QVERIFY(lista);
        lista->Fg1->fijarFila(lista->Fg1->filasFijas());
        lista->MostrarKardex();
        PanelKardex *p = lista->Frame2;
        QStringList argumentos;
        // Takes the place of the print-out and records the file it is given, so the test can
        // compare it with the panel's own.
        manejadores().reportes.insert(QStringLiteral("PrnProductos0"),
                                      [&argumentos](const QString &archivo) { argumentos << archivo; });
        p->Image1->click();
        const QString archivo = p->trabajo().Archivo;
        QCOMPARE(argumentos, QStringList{archivo});
        QCOMPARE(KardexPendiente().Almacen, QStringLiteral("ALMACEN1"));
        // Choosing P2 makes the panel change to a new work database. The old file remains because
        // KardexPendiente still holds it, and its 10 rows are P1's history in warehouse 1, where
        // P2's would be a single row.
        lista->Fg1->fijarFila(lista->Fg1->filasFijas() + 1);
        QVERIFY(p->trabajo().Archivo != archivo);
        QVERIFY(QFile::exists(archivo));
        QCOMPARE(LeerKardex(KardexPendiente().trabajo.bd).size(), 10);
    }

    // The copy button and Ctrl+C in the grid both copy the selection.
    void copiar_data()
    {
        QTest::addColumn<bool>("tecla");
        QTest::newRow("boton") << false;
        QTest::newRow("ctrl-c") << true;
    }

    void copiar()
    {
        QFETCH(bool, tecla);
        fixture();
        definirLista();
        auto lista = abrirLista();
        QVERIFY(lista);
        lista->Fg1->fijarFila(lista->Fg1->filasFijas());
        lista->MostrarKardex();
        PanelKardex *p = lista->Frame2;
        // Rows 2 to 3 and columns 1 to 2: the movement and document of 1-P and 1-NP. Row 1, the
        // cancelled count 2-A, is outside and must not be copied.
        p->Fg2->seleccionar(2, 1, 3, 2);
        // Puts a known text in first, so that what an earlier run left in the clipboard cannot
        // pass for a copy.
        QApplication::clipboard()->setText(QStringLiteral("-"));
        if (tecla)
            QTest::keyClick(p->Fg2, Qt::Key_C, Qt::ControlModifier);
        else
            p->CopiarFg2->click();
        const QString copiado = QApplication::clipboard()->text();
        QVERIFY2(copiado.contains(QStringLiteral("PRODUCCION PT\t1-P")), qPrintable(copiado));
        QVERIFY2(copiado.contains(QStringLiteral("NC PROVEEDOR\t1-NP")), qPrintable(copiado));
        QVERIFY(!copiado.contains(QStringLiteral("2-A")));
        QCOMPARE(ui().mostrados().size(), 0);
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        fixture();
        definirLista();
        auto lista = abrirLista();
        QVERIFY(lista);
        lista->Fg1->fijarFila(lista->Fg1->filasFijas());
        lista->MostrarKardex();
        QCoreApplication::processEvents();
        QVERIFY(lista->grab().save(CarpetaCapturas() + QStringLiteral("/frmproductos-kardex.png")));
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so its moc output has to be included after it,
// as the next line does.
VELTRANO_PRUEBA(TstKardexProducto)
#include "tst_kardexproducto.moc"
