// The invoice grid on both database kinds: a line filled from the catalogue
// (main and alternate codes, special price, brand level, free line, re-typed
// codes), the end of a cell edit, the key table, the product list and the
// paste of lines.
#include "sales/facturas/frmfacturasa.h"
#include "sales/facturas/frmfacturasc.h"
#include "sales/facturas/partidasfactura.h"

#include "common/documentos/partidas.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/bajas/mdiiniciodescripcion.h"
#include "platform/grid/rejilla.h"

#include "alabrirse.h"
#include "capturas.h"
#include "facturaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Reads the given columns of one line in the order asked for, so that a single comparison covers
// the line and a failure shows which value differs.
QStringList linea(const Rejilla &g, int f, const QList<int> &columnas)
{
    QStringList r;
    for (int c : columnas)
        r << g.texto(f, c);
    return r;
}

// Types a code into a line as the end of a cell edit leaves it.
void teclearCodigo(FrmFactura &v, int fila, const QString &codigo)
{
    // The raw text has to be in the cell first, because terminarEdicion() receives just the row
    // and column and works on what the cell holds.
    v.Fg1->fijarTexto(fila, 1, codigo);
    v.terminarEdicion(fila, 1);
}

} // namespace

// Every row starts from the catalogue that init() writes into a fresh session: two products, and
// one client with a special price for the first and a brand level for the second. The expected
// figures in the tables below all rest on those few rows.
class TstPartidasFactura : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // The company's tax rate. It is what a line without a catalogue product gets in column 10,
        // and it enters the totals: 2 x 100 becomes 232.00.
        entorno().empresa.Impuesto = 16;
        // A100 can be found by either code, but a line typed as ALT-100 is expected to end up
        // holding the main code.
        ProductoPrueba(bd(), QStringLiteral("A100"), {{"codigo2", "ALT-100"}});
        // With no sale price, B200 has to be priced from its 232, which includes the 16 percent
        // tax: 232 / 1.16 = 200.
        ProductoPrueba(bd(), QStringLiteral("B200"),
                       {{"marca", 2}, {"venta", 0}, {"precio", 232}, {"impuesto", 16}, {"costo", 10}});
        ClientePrueba(bd(), 7);
        // Stored under the main code, which matters in pegado(): a line pasted with the alternate
        // code does not get this price.
        InsertarFilaValida(bd(), QStringLiteral("productos precios"),
                           {{"cliente", 7}, {"codigo", "A100"}, {"precio", 77.5}, {"item", 1}});
        // Brand 2 is that of B200, so this row changes B200 for client 7 and leaves A100 alone.
        InsertarFilaValida(bd(), QStringLiteral("clientes utilidades"),
                           {{"cliente", 7}, {"marca", 2}, {"utilidad", 3}, {"dcto", 4}});
    }
    void cleanup() { m_sesion.reset(); }

    void asignarProducto_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QString>("codigo");
        // columns 1, 2, 3, 4, 5, 7, 10, 13, 15
        QTest::addColumn<QStringList>("esperado");
        // Names shared by the rows below; the quantity in column 4 is 0 in all of them, since a
        // newly typed code does not bring one.
        const QString a = QStringLiteral("PRODUCTO A100"), b = QStringLiteral("PRODUCTO B200");
        QTest::newRow("codigo-principal")
            << 0 << "A100" << QStringList{"A100", a, "PZA", "0", "100", "0", "16", "50", "5"};
        QTest::newRow("codigo-alterno") << 0 << "ALT-100"
                                        << QStringList{"A100", a, "PZA", "0", "100", "0", "16", "50", "5"};
        // The client's own 77.5 takes the place of the 100 that the same code gives without a
        // client.
        QTest::newRow("precio-especial") << 7 << "A100"
                                         << QStringList{"A100", a, "PZA", "0", "77.5", "0", "16", "50", "5"};
        // The brand row decides here: the price is 70 instead of the 200 worked out for no client,
        // and its dcto of 4 lands in column 7.
        QTest::newRow("nivel-de-marca") << 7 << "B200"
                                        << QStringList{"B200", b, "PZA", "0", "70", "4", "16", "10", "5"};
        QTest::newRow("sin-venta-precio-sin-iva")
            << 0 << "B200" << QStringList{"B200", b, "PZA", "0", "200", "0", "16", "10", "5"};
        // A code missing from the catalogue is kept as a free line with unit PIEZA, the company's
        // tax, and no description, price or cost.
        QTest::newRow("linea-libre") << 7 << "NOEXISTE"
                                     << QStringList{"NOEXISTE", "", "PIEZA", "0", "0", "0", "16", "0", "0"};
    }

    void asignarProducto()
    {
        QFETCH(int, cliente);
        QFETCH(QString, codigo);
        // Client 0 has neither special prices nor brand levels. The client is set before the code
        // is typed because the price is chosen while the line is being filled.
        entorno().clienteActual.Numero = cliente;
        FrmFacturasA v;
        teclearCodigo(v, 3, codigo);
        QTEST(linea(*v.Fg1, 3, {1, 2, 3, 4, 5, 7, 10, 13, 15}), "esperado");
    }

    // A catalogue product starts the line afresh, with quantity 0 and its own unit. A free code
    // has nothing to bring, so the typed 10 and CAJA stay.
    void recapturaDeCodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("unidad");
        QTest::newRow("producto-existente") << "A100"
                                            << "0"
                                            << "PZA";
        QTest::newRow("codigo-libre") << "LIBRE1"
                                      << "10"
                                      << "CAJA";
    }

    // A line with quantity 10 and a typed unit gets a new code.
    void recapturaDeCodigo()
    {
        FrmFacturasA v;
        teclearCodigo(v, 1, QStringLiteral("B200"));
        v.Fg1->fijarTexto(1, 3, QStringLiteral("CAJA"));
        v.Fg1->fijarTexto(1, 4, QStringLiteral("10"));
        // Both codes are typed in small letters and expected in capitals, so the lookup of a100
        // must still find A100.
        teclearCodigo(v, 1,
                      QTest::currentDataTag() == QByteArray("codigo-libre") ? QStringLiteral("libre1")
                                                                            : QStringLiteral("a100"));
        // These compare with the data columns of the same names, not with the literals typed
        // above.
        QTEST(v.Fg1->texto(1, 1), "codigo");
        QTEST(v.Fg1->texto(1, 4), "cantidad");
        QTEST(v.Fg1->texto(1, 3), "unidad");
    }

    // Emptying the code has to clear the whole line and also recalculate the total; otherwise the
    // invoice would go on charging for a line that no longer shows.
    void codigoBorrado()
    {
        FrmFacturasA v;
        teclearCodigo(v, 1, QStringLiteral("A100"));
        v.Fg1->fijarTexto(1, 4, QStringLiteral("2"));
        v.terminarEdicion(1, 4);
        // 2 x 100 = 200, plus 16 percent tax, gives 232.00.
        QCOMPARE(v.Total->text(), QStringLiteral("232.00"));
        teclearCodigo(v, 1, QString());
        // Column 0 is left out because it carries the line number, which stays.
        for (int c = 1; c <= 22; ++c)
            QVERIFY2(v.Fg1->texto(1, c).isEmpty(), qPrintable(QString::number(c)));
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
    }

    // A comma is a thousands mark and is dropped, so "1,5" becomes 15 and not 1.5. Only the first
    // point counts: "2.5.1" gives 2.51. Text without digits gives 0, and on a line without a code
    // whatever was typed is emptied. Descriptions go to capitals and lose their apostrophes.
    void finDeEdicion_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("conCodigo");
        QTest::addColumn<QString>("queda");
        QTest::newRow("cantidad-con-coma") << 4 << "1,5" << true << "15";
        QTest::newRow("cantidad-dos-puntos") << 4 << "2.5.1" << true << "2.51";
        QTest::newRow("precio-con-miles") << 5 << "1,250.50" << true << "1250.5";
        QTest::newRow("sin-digitos") << 7 << "abc" << true << "0";
        QTest::newRow("sin-codigo") << 4 << "3" << false << "";
        QTest::newRow("descripcion") << 2 << "tornillo 'largo'" << true << "TORNILLO LARGO";
        QTest::newRow("descripcion-sin-codigo") << 2 << "algo" << false << "";
    }

    void finDeEdicion()
    {
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(bool, conCodigo);
        FrmFacturasA v;
        // Any code will do to make the line accept values; LIBRE is not in the catalogue, so no
        // product data gets mixed into the cell under test.
        if (conCodigo)
            teclearCodigo(v, 2, QStringLiteral("LIBRE"));
        v.Fg1->fijarTexto(2, columna, tecleado);
        v.terminarEdicion(2, columna);
        QTEST(v.Fg1->texto(2, columna), "queda");
    }

    void teclas_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("filas");     // data lines after the key
        QTest::addColumn<int>("filaFinal"); // cursor after the key
        QTest::addColumn<int>("columnaFinal");
        QTest::addColumn<QString>("celda"); // the text of (fila, columna) after the key
        // Enter steps to the next column and leaves the cell as it was.
        QTest::newRow("enter-columna-5") << 2 << 5 << int(Qt::Key_Return) << 5 << 2 << 6 << "100";
        // Column 18 is where Enter wraps to column 1 of the following line. The next row is the
        // limit: on the last line the cursor goes back to column 1 of that line and no line is
        // added.
        QTest::newRow("enter-columna-18") << 2 << 18 << int(Qt::Key_Return) << 5 << 3 << 1 << "";
        QTest::newRow("enter-18-ultima") << 5 << 18 << int(Qt::Key_Return) << 5 << 5 << 1 << "";
        QTest::newRow("insert-columna-5") << 3 << 5 << int(Qt::Key_Insert) << 5 << 3 << 5 << "100";
        QTest::newRow("insert-columna-1") << 3 << 1 << int(Qt::Key_Insert) << 6 << 3 << 1 << "";
        QTest::newRow("insert-ultima") << 5 << 1 << int(Qt::Key_Insert) << 6 << 6 << 1 << "C5";
        QTest::newRow("delete-columna-1") << 3 << 1 << int(Qt::Key_Delete) << 4 << 2 << 1 << "C4";
        // Outside column 1 Delete depends on the column: the description is kept, the quantity
        // becomes 0, and the amount in column 6 does not change.
        QTest::newRow("delete-columna-2") << 3 << 2 << int(Qt::Key_Delete) << 5 << 3 << 2 << "LINEA C3";
        QTest::newRow("delete-columna-4") << 3 << 4 << int(Qt::Key_Delete) << 5 << 3 << 4 << "0";
        QTest::newRow("delete-columna-6") << 3 << 6 << int(Qt::Key_Delete) << 5 << 3 << 6 << "100";
        QTest::newRow("escape") << 3 << 4 << int(Qt::Key_Escape) << 5 << 3 << 4 << "1";
    }

    void teclas()
    {
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(int, tecla);
        FrmFacturasA v;
        v.show();
        // A simulated key reaches the widget through the focus, and the focus needs an active
        // window. The Escape case also checks where the focus ends.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        // Six rows are the caption and five lines. The grid is set up again after the resize so
        // that the new rows get their configuration.
        v.Fg1->fijarFilas(6);
        ConfigurarPartidas(*v.Fg1, TipoPartidas::Facturas, true);
        for (int f = 1; f <= 5; ++f) {
            teclearCodigo(v, f, QStringLiteral("C%1").arg(f));
            v.Fg1->fijarTexto(f, 2, QStringLiteral("LINEA C%1").arg(f));
            v.Fg1->fijarTexto(f, 4, QStringLiteral("1"));
            v.Fg1->fijarTexto(f, 5, QStringLiteral("100"));
        }
        // The texts above were written straight into the cells, so the amounts have to be worked
        // out here; the 100 expected in column 6 is 1 x 100.
        v.CalcularTotales();
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(fila, columna);
        QTest::keyClick(v.Fg1, Qt::Key(tecla));
        QTEST(v.Fg1->filas() - 1, "filas");
        QTEST(v.Fg1->fila(), "filaFinal");
        QTEST(v.Fg1->columna(), "columnaFinal");
        // Reads the cell where the key was pressed, not where the cursor ended, to show what the
        // key did to that position.
        QTEST(v.Fg1->texto(fila, columna), "celda");
        if (tecla == Qt::Key_Escape)
            QVERIFY(v.Salir->hasFocus());
        // The lines stay numbered in order.
        for (int f = 1; f < v.Fg1->filas(); ++f)
            QCOMPARE(v.Fg1->texto(f, 0), QString::number(f));
    }

    void menu_data()
    {
        // The column "ranura" is the index of the chosen item in the array of nine flags that the
        // menu handler receives.
        QTest::addColumn<int>("ranura");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("lineas");     // data lines afterwards
        QTest::addColumn<QString>("codigo"); // code of line 2 afterwards
        QTest::addColumn<QString>("portapapeles");
        QTest::newRow("copiar-una-celda") << 0 << 1 << 3 << "C2"
                                          << "C2";
        // The pasted fields are code, description, unit and quantity, parted by tabs; the two
        // empty ones in the middle are filled from the catalogue.
        QTest::newRow("pegar") << 1 << 1 << 3 << "A100"
                               << "A100\t\t\t2";
        QTest::newRow("insertar") << 3 << 1 << 4 << ""
                                  << "";
        // As with the Insert key, the item does nothing away from column 1.
        QTest::newRow("insertar-fuera-de-columna-1") << 3 << 4 << 3 << "C2"
                                                     << "";
        QTest::newRow("eliminar") << 4 << 1 << 2 << "C3"
                                  << "";
        // The menu reaches the product list from column 3 too, where F1 does not;
        // listaDeProductos() checks both ways.
        QTest::newRow("productos-desde-columna-3") << 6 << 3 << 3 << "B200"
                                                   << "";
    }

    // The items of the grid's context menu, as the menu leaves them chosen.
    void menu()
    {
        QFETCH(int, ranura);
        QFETCH(int, columna);
        QFETCH(QString, portapapeles);
        FrmFacturasA v;
        v.Fg1->fijarFilas(4);
        ConfigurarPartidas(*v.Fg1, TipoPartidas::Facturas, true);
        for (int f = 1; f <= 3; ++f)
            teclearCodigo(v, f, QStringLiteral("C%1").arg(f));
        v.Fg1->fijarCelda(2, columna);
        if (ranura == 1)
            QApplication::clipboard()->setText(portapapeles);
        if (ranura == 6) // the list opens on the line's code: an empty line lists every product
            v.Fg1->fijarTexto(2, 1, QString());
        // Has to exist before the menu action, because it is what answers the product list when
        // that opens. It picks B200 by its code and not by a fixed row, so the order of the list
        // does not matter.
        AlAbrirse<MDIInicioTablas> lista([](MDIInicioTablas &t) {
            const int f = t.Fg1->buscarFila(QStringLiteral("B200"), t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        // One flag is raised and the other eight stay false, as when the user chooses a single
        // item.
        std::array<bool, 9> elegidos{};
        elegidos[size_t(ranura)] = true;
        v.atenderMenuMovimientos(elegidos);
        QTEST(v.Fg1->filas() - 1, "lineas");
        QTEST(v.Fg1->texto(2, 1), "codigo");
        // Demands 0 in the other cases, so an item that opened the list by mistake would fail even
        // if the lines came out right.
        QCOMPARE(lista.abiertos, ranura == 6 ? 1 : 0);
        if (ranura == 0)
            QCOMPARE(QApplication::clipboard()->text(), portapapeles);
    }

    // Moving the cursor has two effects: the frame's title takes the text of the description cell,
    // and the grid becomes editable or not by column. Column 6 is calculated, so it must refuse
    // typing.
    void leyendaDeLaCelda()
    {
        FrmFacturasA v;
        teclearCodigo(v, 1, QStringLiteral("A100"));
        v.Fg1->fijarCelda(1, 2);
        QCOMPARE(v.Frame1->title(), QStringLiteral("PRODUCTO A100"));
        QVERIFY(v.Fg1->editable());
        v.Fg1->fijarCelda(1, 6);
        QVERIFY(!v.Fg1->editable());
    }

    void unaSolaLinea()
    {
        FrmFacturasA v;
        v.Fg1->fijarFilas(2);
        ConfigurarPartidas(*v.Fg1, TipoPartidas::Facturas, true);
        teclearCodigo(v, 1, QStringLiteral("A100"));
        v.Fg1->fijarCelda(1, 1);
        // The key counts as handled although nothing is deleted. The last line is kept with its
        // code, so the grid does not end up with the caption alone.
        QVERIFY(v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier));
        QCOMPARE(v.Fg1->filas(), 2);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("A100"));
    }

    void listaDeProductos_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("porMenu");
        QTest::addColumn<int>("abiertas");
        // F1 is tied to the code column, whereas the menu opens the list wherever the cursor is.
        QTest::newRow("f1-columna-1") << 1 << false << 1;
        QTest::newRow("f1-columna-3") << 3 << false << 0;
        QTest::newRow("menu-columna-3") << 3 << true << 1;
    }

    void listaDeProductos()
    {
        QFETCH(int, columna);
        QFETCH(bool, porMenu);
        QFETCH(int, abiertas);
        FrmFacturasA v;
        v.Fg1->fijarCelda(2, columna);
        AlAbrirse<MDIInicioTablas> lista([](MDIInicioTablas &t) {
            const int f = t.Fg1->buscarFila(QStringLiteral("B200"), t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        if (porMenu)
            v.ElegirProducto(QStringLiteral("P"));
        else
            v.teclaRejilla(Qt::Key_F1, Qt::NoModifier);
        QCOMPARE(lista.abiertos, abiertas);
        if (abiertas) {
            QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("B200"));
            // A chosen product fills the line as a typed code does, with quantity 0, and the
            // cursor moves on from the code to column 2 even when it started in column 3.
            QCOMPARE(v.Fg1->texto(2, 4), QStringLiteral("0"));
            QCOMPARE(v.Fg1->columna(), 2);
        } else {
            QVERIFY(v.Fg1->texto(2, 1).isEmpty());
        }
    }

    void descripcionSinCodigo()
    {
        FrmFacturasA v;
        v.Fg1->fijarCelda(1, 2);
        // If the dialog did open, this would reject it so that the run does not hang on a modal
        // window; the count of 0 is what decides the test.
        AlAbrirse<QDialog> dialogo([](QDialog &d) { d.reject(); });
        v.EditarDescripcion(false);
        QCOMPARE(dialogo.abiertos, 0);
    }

    void descripciones_data()
    {
        QTest::addColumn<bool>("encabezado");
        QTest::addColumn<int>("maximo");
        // The two texts have different limits: 255 characters for a line's description and 1024
        // for the one of the whole invoice.
        QTest::newRow("de-la-linea") << false << 255;
        QTest::newRow("de-la-factura") << true << 1024;
    }

    // The dialog's text comes back as accepted, in mixed case.
    void descripciones()
    {
        QFETCH(bool, encabezado);
        QFETCH(int, maximo);
        // Without the company's capitals the dialog keeps what was typed, and
        // so does the window.
        entorno().empresa.Utilizar_Mayusculas = false;
        FrmFacturasA v;
        teclearCodigo(v, 1, QStringLiteral("A100"));
        v.Fg1->fijarCelda(1, 2);
        AlAbrirse<MDIInicioDescripcion> dialogo([&](MDIInicioDescripcion &d) {
            QCOMPARE(d.Datos0->maximo(), maximo);
            d.Datos0->fijarTexto(QStringLiteral("Tornillo de Acero"));
            d.Aceptar->click();
        });
        v.EditarDescripcion(encabezado);
        QCOMPARE(dialogo.abiertos, 1);
        // The invoice's text lands in Notas(6) and a line's text in column 2 of the current line.
        QCOMPARE(encabezado ? v.Notas(6)->texto() : v.Fg1->texto(1, 2), QStringLiteral("Tornillo de Acero"));
        // The flag in the shared session must be down again after the dialog, or it would carry
        // over to the next one opened.
        QVERIFY(!entorno().dialogo.DescripcionLarga);
    }

    void pegado()
    {
        FrmFacturasA v;
        // Set before the paste, so client 7's special price applies to the lines it fills.
        entorno().clienteActual.Numero = 7;
        // Below the block, a line with a typed price that the paste leaves alone.
        teclearCodigo(v, 10, QStringLiteral("A100"));
        v.Fg1->fijarTexto(10, 5, QStringLiteral("55"));
        v.Fg1->fijarTexto(10, 4, QStringLiteral("1"));
        v.Fg1->fijarCelda(2, 1);
        // Lines end in a carriage return and fields in a tab. The third code has 21 characters and
        // its line is expected to come out blank instead of holding a cut code.
        const QString texto = QStringLiteral("Código <F1>\tDescripción\tUda\tCantidad\r"
                                             "a100\tX\tX\t3\r"
                                             "ALT-100\t\t\t2\r"
                                             "X23456789012345678901\tY\tPZA\t4\r"
                                             "NUEVO\tCOSA\t\t5\r");
        v.PegarPartidas(texto);
        // The header row went; the lines moved up into its place.
        QCOMPARE(linea(*v.Fg1, 2, {1, 2, 4, 5}), (QStringList{"A100", "PRODUCTO A100", "3", "77.5"}));
        // The special price is the code's as pasted: the alternate code has none.
        QCOMPARE(linea(*v.Fg1, 3, {1, 4, 5}), (QStringList{"A100", "2", "100"}));
        QCOMPARE(linea(*v.Fg1, 4, {1, 2, 4}), (QStringList{"", "", ""}));
        // A free line keeps its pasted description, gets PIEZA for the missing unit and the
        // company's 16 percent.
        QCOMPARE(linea(*v.Fg1, 5, {1, 2, 3, 4, 10}), (QStringList{"NUEVO", "COSA", "PIEZA", "5", "16"}));
        // The line below the block keeps its typed price.
        int abajo = -1;
        for (int f = 6; f < v.Fg1->filas(); ++f)
            if (v.Fg1->texto(f, 1) == QLatin1String("A100"))
                abajo = f;
        QVERIFY(abajo > 0);
        QCOMPARE(v.Fg1->texto(abajo, 5), QStringLiteral("55"));
        // 3 x 77.5 + 2 x 100 + 5 x 0 + 1 x 55 = 487.50, and with 16 percent tax 565.50. The
        // untouched line below the block is part of the sum.
        QCOMPARE(v.Total->text(), QStringLiteral("565.50"));
    }

    void pegadoPorCtrlV()
    {
        FrmFacturasA v;
        v.Fg1->fijarCelda(1, 1);
        QApplication::clipboard()->setText(QStringLiteral("B200\t\t\t2"));
        // Must report the key as handled; the text then takes the same form as in the menu's
        // paste, with the quantity in the fourth field.
        QVERIFY(v.teclaRejilla(Qt::Key_V, Qt::ControlModifier));
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("B200"));
        QCOMPARE(v.Fg1->texto(1, 4), QStringLiteral("2"));
    }

    void pegadoEnRemisiones()
    {
        FrmFacturasA v;
        // With this text in Depto the paste is refused as a whole, and even a code that exists in
        // the catalogue leaves the line empty.
        v.Depto->setText(QStringLiteral("PRODUCTOS"));
        v.Fg1->fijarCelda(1, 1);
        v.PegarPartidas(QStringLiteral("A100\t\t\t2"));
        QVERIFY(v.Fg1->texto(1, 1).isEmpty());
    }

    void bordeDeFila()
    {
        FrmFacturasA v;
        v.Fg1->fijarCelda(2, 3);
        v.Fg1->fijarCelda(4, 3);
        // The border marks the whole current row, so it is read in column 5 although the cursor is
        // in column 3. The row the cursor left must lose it, or two rows would look current.
        QCOMPARE(v.Fg1->borde(4, 5).color, QColor(0, 0, 125));
        QVERIFY(!v.Fg1->borde(4, 5).vacio());
        QVERIFY(v.Fg1->borde(2, 5).vacio());
    }
};

VELTRANO_PRUEBA(TstPartidasFactura)
#include "tst_partidasfactura.moc"
