// A customer's price agreements in its edit window: the brand grid filled by
// one statement, the level and discount rules, the product rows, the changed
// marks, and the rewrite of only a changed grid's table inside the
// customer's save, on both database kinds.
#include "catalogs/clientes/convenioscliente.h"
#include "catalogs/clientes/frmclientesc.h"
#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <QtTest>

#include <memory>

// Drives the customer edit window against a freshly built session and compares what its two grids
// show with what a save leaves in the tables. The window tests call datos() first, because it
// inserts the rows and names customer 4 as the current record before FrmClientesC is built. They
// then change cells through editar() or real key clicks, save with GuardarRegistro(), and read the
// tables back through utilidades() and precios() as lists of "a|b|c" strings. The rule for a typed
// level or discount is also tested on its own, without a window. The session in m_sesion is
// replaced for each test, so no rows carry over.
class TstConveniosCliente : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Turns each value into a number and prints it with up to 15 significant digits, so the
    // comparison does not depend on how a database kind types or pads its columns: a stored 5.00
    // reads "5" and 2.5 reads "2.5". It suits numeric columns; precios() builds its own strings
    // because its first column is a text code.
    QStringList filas(const QString &sql)
    {
        Consulta c(bd(), sql);
        c.ejecutar();
        QStringList r;
        while (c.siguiente()) {
            QStringList campos;
            for (int i = 0; i < c.columnas(); ++i)
                campos << QString::number(ValorNumerico(c.valor(i)), 'g', 15);
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }

    // The order by brand matters, since the tests compare the whole list and a list comparison is
    // sensitive to order. With the rows of datos() the result is the single entry "2|3|5": brand
    // 2, level 3, discount 5.
    QStringList utilidades()
    {
        return filas(QStringLiteral("select marca, utilidad, dcto from [clientes utilidades] where cliente = 4 "
                                    "order by marca"));
    }

    // Sorted by `item` first, so the list shows the stored row order as well as the prices:
    // datos() gives "A1|12.5|1" and then "ZZ|9|2".
    QStringList precios()
    {
        Consulta c(bd(), QStringLiteral("select codigo, precio, item from [productos precios] where cliente = 4 "
                                        "order by item, codigo"));
        c.ejecutar();
        QStringList r;
        while (c.siguiente())
            r << c.valor(0).toString() + QLatin1Char('|') + QString::number(ValorNumerico(c.valor(1)), 'g', 15)
                     + QLatin1Char('|') + QString::number(ValorNumerico(c.valor(2)), 'g', 15);
        return r;
    }

    // Customer 4 with an agreement on brand 2 and fixed prices of A1 and of
    // ZZ, a product that no longer exists.
    void datos()
    {
        // Brand m gets a first level of 10 times m, so brand 2 has 20, the figure carga() expects
        // in column 3 of its row.
        for (int m : {1, 2, 3})
            InsertarFilaValida(bd(), QStringLiteral("marcas"),
                               {{"numero", m}, {"nombre", QStringLiteral("MARCA %1").arg(m)}, {"utilidad1", 10.0 * m}});
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", "A1"}, {"producto", "TORNILLO"}, {"marca", 1}});
        InsertarFilaValida(bd(), QStringLiteral("productos"), {{"codigo", "B2"}, {"producto", "TUERCA"}, {"marca", 2}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 4},
                            {"nombre", "ACME"},
                            {"rfc", "ACM800101AB1"},
                            {"calle", "REFORMA"},
                            {"noexterior", "10"},
                            {"colonia", "CENTRO"},
                            {"localidad", "PUEBLA"},
                            {"municipio", "PUEBLA"},
                            {"estado", "PUEBLA"},
                            {"pais", "MEXICO"},
                            {"codigopostal", "72000"},
                            {"metodo", 2},
                            {"status", "ALTA"}});
        bd().ejecutar(QStringLiteral("insert into [clientes utilidades] (cliente, marca, utilidad, dcto) "
                                     "values (4, 2, 3, 5)"));
        bd().ejecutar(QStringLiteral("insert into [productos precios] (cliente, codigo, precio, item) "
                                     "values (4, 'A1', 12.5, 1)"));
        bd().ejecutar(QStringLiteral("insert into [productos precios] (cliente, codigo, precio, item) "
                                     "values (4, 'ZZ', 9, 2)"));
        // The window takes the customer to edit from here, so this has to be set before
        // FrmClientesC is constructed.
        entorno().registroActual.Numero = 4;
    }

    // Looks the brand up by its number in column 1, below the fixed heading rows, so the tests do
    // not rely on the order in which the grid lists the brands. It gives -1 when no row matches;
    // the callers ask for brands 1 to 3, which datos() inserts.
    int filaMarca(Rejilla &g, const QString &marca)
    {
        for (int f = g.filasFijas(); f < g.filas(); ++f)
            if (g.texto(f, 1) == marca)
                return f;
        return -1;
    }

    // Stands in for a user's edit without opening an editor. The signal is emitted by hand once
    // the text is in the cell, so the handler that applies the window's rules reads the new text
    // and may replace or clear it; the tests read the cell again afterwards for that reason.
    void editar(Rejilla &g, int fila, int columna, const QString &texto)
    {
        g.fijarCelda(fila, columna);
        g.fijarTexto(fila, columna, texto);
        Q_EMIT g.despuesDeEditar(fila, columna);
    }

private Q_SLOTS:
    // QtTest runs this before every test function and every data row. The rights and the user are
    // set after the session exists and before a test builds its window.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().permisosUsuario.Clientes = QStringLiteral("SSS");
        entorno().sesion.Usuario = QStringLiteral("JUAN");
    }

    void cleanup() { m_sesion.reset(); }

    // The level rows pass the same text as level and as edited text, because there the edited cell
    // is the level itself. The discount rows pass the brand's level beside the discount typed:
    // with no level "5" becomes empty, while with level 2 "1,010.5" stays as "1010.5", without its
    // thousands comma.
    void textoTrasEditar_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("editado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("nivel-7") << "7"
                                 << "7"
                                 << "";
        QTest::newRow("nivel-3") << "3"
                                 << "3"
                                 << "3";
        QTest::newRow("nivel-0") << "0"
                                 << "0"
                                 << "";
        QTest::newRow("descuento-sin-nivel") << ""
                                             << "5"
                                             << "";
        QTest::newRow("descuento-con-nivel") << "2"
                                             << "1,010.5"
                                             << "1010.5";
    }

    void textoTrasEditar()
    {
        QFETCH(QString, nivel);
        QFETCH(QString, editado);
        QTEST(TextoTrasEditarUtilidad(nivel, editado), "queda");
    }

    // Both grids as stored: one row per brand, the products that exist,
    // 99 empty rows after them; nothing marked.
    void carga()
    {
        datos();
        FrmClientesC v;
        QCOMPARE(v.Fg1->filas() - 1, 3);
        const int f = filaMarca(*v.Fg1, QStringLiteral("2"));
        QCOMPARE(v.Fg1->texto(f, 2), QStringLiteral("MARCA 2"));
        QCOMPARE(v.Fg1->texto(f, 3), QStringLiteral("20"));
        QCOMPARE(v.Fg1->texto(f, 8), QStringLiteral("3"));
        QCOMPARE(v.Fg1->texto(f, 9), QStringLiteral("5"));
        QCOMPARE(v.Fg1->texto(filaMarca(*v.Fg1, QStringLiteral("1")), 8), QString());
        // One heading row, the row of A1 and 99 empty rows make 101. ZZ gets no row because no
        // product has that code, so row 2 is already empty.
        QCOMPARE(v.Fg2->filas(), 101);
        QCOMPARE(v.Fg2->texto(1, 1), QStringLiteral("A1"));
        QCOMPARE(v.Fg2->texto(1, 2), QStringLiteral("TORNILLO"));
        QCOMPARE(v.Fg2->texto(1, 3), QStringLiteral("12.5"));
        QCOMPARE(v.Fg2->texto(2, 1), QString());
        QVERIFY(!v.utilidadesCambiadas() && !v.preciosCambiados());
    }

    // A cell being edited shows the session's focus colour; the cell keeps
    // its own colour once the edit ends.
    void celdaEditadaConColorDeFoco()
    {
        datos();
        entorno().sesion.ColorFoco = QColor(255, 240, 200);
        FrmClientesC v;
        v.show();
        v.TabStrip1->setCurrentIndex(2);
        Rejilla &g = *v.Fg1;
        const int f = filaMarca(g, QStringLiteral("2"));
        // Taken before the edit starts, to have the cell's own colour for the comparison after
        // Esc.
        const QColor propio = g.colorFondo(f, 8);
        g.setFocus();
        g.fijarCelda(f, 8);
        g.editarCelda();
        // The check is repeated while events are processed, so the test does not depend on the
        // editor opening within the call itself. The closing after Esc is awaited in the same way.
        QTRY_VERIFY(g.editando());
        auto *editor = g.findChild<QLineEdit *>();
        QVERIFY(editor);
        QCOMPARE(editor->palette().color(QPalette::Base), QColor(255, 240, 200));
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!g.editando());
        QCOMPARE(g.colorFondo(f, 8), propio);
    }

    // Untouched grids leave both tables as they were, the row of the
    // deleted product included.
    void sinCambiosNoReescribe()
    {
        datos();
        // Read before the window is built. ZZ is the telling row: the grid does not show it, so a
        // rewrite from the grid would lose it, and its survival proves the table was left alone.
        const QStringList antesU = utilidades(), antesP = precios();
        FrmClientesC v;
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(utilidades(), antesU);
        QCOMPARE(precios(), antesP);
    }

    // Levels 1 to 5 only; a discount needs a level; Delete on a level
    // removes that brand's agreement at save.
    void reglasDeMarcas()
    {
        datos();
        FrmClientesC v;
        v.show();
        v.TabStrip1->setCurrentIndex(2);
        Rejilla &g = *v.Fg1;
        const int m1 = filaMarca(g, QStringLiteral("1")), m2 = filaMarca(g, QStringLiteral("2")),
                  m3 = filaMarca(g, QStringLiteral("3"));
        editar(g, m1, 8, QStringLiteral("7"));
        QCOMPARE(g.texto(m1, 8), QString());
        // The refused level leaves the cell as empty as it was, yet the grid now counts as
        // changed: the mark follows the edit, not a comparison with the stored values.
        QVERIFY(v.utilidadesCambiadas());
        // Brand 1 still has no level after the refused 7, so its discount is cleared too.
        editar(g, m1, 9, QStringLiteral("4"));
        QCOMPARE(g.texto(m1, 9), QString());
        editar(g, m3, 8, QStringLiteral("5"));
        editar(g, m3, 9, QStringLiteral("2.5"));
        g.fijarCelda(m2, 8);
        QTest::keyClick(&g, Qt::Key_Delete);
        QCOMPARE(g.texto(m2, 8), QString());
        QVERIFY(v.GuardarRegistro());
        // Brand 1 ends without a level and brand 2 lost its own, so neither has a row; brand 3
        // alone is written, with level 5 and discount 2.5.
        QCOMPARE(utilidades(), QStringList{"3|5|2.5"});
        QVERIFY(!v.preciosCambiados());
        // Two rows means ZZ is still there: rewriting the brand table does not bring a rewrite of
        // the prices with it.
        QCOMPARE(precios().size(), 2);
    }

    // A code that no product has empties its row, an existing one fills it
    // with the price 0; Delete on a code removes the row, so the rows after
    // it are stored with their new grid row as `Item`; the deleted product's
    // row goes with the rewrite.
    void reglasDePrecios()
    {
        datos();
        FrmClientesC v;
        v.show();
        v.TabStrip1->setCurrentIndex(3);
        Rejilla &g = *v.Fg2;
        editar(g, 2, 1, QStringLiteral("NOEXISTE"));
        QCOMPARE(g.texto(2, 1), QString());
        editar(g, 3, 1, QStringLiteral("b2"));
        QCOMPARE(g.texto(3, 1), QStringLiteral("B2"));
        QCOMPARE(g.texto(3, 2), QStringLiteral("TUERCA"));
        QCOMPARE(g.texto(3, 3), QStringLiteral("0"));
        editar(g, 3, 3, QStringLiteral("$7.25"));
        QCOMPARE(g.texto(3, 3), QStringLiteral("7.25"));
        // Row 4 has no code, so a price typed there does not stay.
        editar(g, 4, 3, QStringLiteral("8"));
        QCOMPARE(g.texto(4, 3), QString());
        // Row 2 was left empty by the refused code. Deleting it moves B2 up from row 3 to row 2,
        // which is why the save stores it with `item` 2 and not 3.
        g.fijarCelda(2, 1);
        QTest::keyClick(&g, Qt::Key_Delete);
        QCOMPARE(g.texto(2, 1), QStringLiteral("B2"));
        QVERIFY(v.preciosCambiados());
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(precios(), (QStringList{"A1|12.5|1", "B2|7.25|2"}));
        QCOMPARE(utilidades(), QStringList{"2|3|5"});
    }

    // A product chosen with F1 is stored even without a further edit.
    void productoElegidoSeGuarda()
    {
        datos();
        FrmClientesC v;
        v.show();
        v.TabStrip1->setCurrentIndex(3);
        Rejilla &g = *v.Fg2;
        g.fijarCelda(2, 1);
        // Set without the signal that editar() sends, so the code's rule has not run yet and the
        // name and the changed mark must come from the F1 choice.
        g.fijarTexto(2, 1, QStringLiteral("B2"));
        bool elegido = false;
        // Has to be queued before the F1 click: the list is modal and the click does not return
        // until it closes, so the timer fires inside the list's own event loop and picks the row
        // there. If no list is open, `elegido` stays false and the check after the click fails.
        QTimer::singleShot(0, this, [&] {
            auto *lista = qobject_cast<MDIInicioTablas *>(QApplication::activeModalWidget());
            if (!lista)
                return;
            QTest::keyClick(lista->Fg1, Qt::Key_Return);
            elegido = true;
        });
        QTest::keyClick(&g, Qt::Key_F1);
        QVERIFY(elegido);
        QCOMPARE(g.texto(2, 2), QStringLiteral("TUERCA"));
        QVERIFY(v.preciosCambiados());
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(precios(), (QStringList{"A1|12.5|1", "B2|0|2"}));
    }

    // A rewrite that fails takes back the whole save: the customer row too.
    void reescrituraFallidaDeshaceTodo()
    {
        datos();
        FrmClientesC v;
        v.Datos(1)->setText(QStringLiteral("OTRO NOMBRE"));
        editar(*v.Fg1, filaMarca(*v.Fg1, QStringLiteral("1")), 8, QStringLiteral("2"));
        editar(*v.Fg2, 1, 3, QStringLiteral("99"));
        // Dropped only after the window has loaded its grids, so that the failure comes from the
        // save and not from the load.
        bd().ejecutar(QStringLiteral("drop table [productos precios]"));
        ui().limpiar();
        QVERIFY(!v.GuardarRegistro());
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(bd().escalar(QStringLiteral("select nombre from clientes where numero = 4")).toString(),
                 QStringLiteral("ACME"));
        QCOMPARE(utilidades(), QStringList{"2|3|5"});
        // Both marks outlive the failed save, so the window still knows that the two grids hold
        // changes not yet stored.
        QVERIFY(v.utilidadesCambiadas() && v.preciosCambiados());
    }
};

VELTRANO_PRUEBA(TstConveniosCliente)
#include "tst_convenioscliente.moc"
