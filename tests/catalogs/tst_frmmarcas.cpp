// The brand add and edit windows: the number stored as shown, the margin
// chain at load, on leaving the maximum and after grid edits, the grid's
// Enter, the name locked until F8 in the edit window, the status, and the
// edit's save with the push into the brand's products as the company says,
// in one unit of work, with a margin of 100 refused under the financial
// method, on both database kinds.
#include "capturas.h"
#include "catalogs/marcas/frmmarcasa.h"
#include "catalogs/marcas/frmmarcasc.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <QtTest>

#include <memory>

namespace {

// Sends the FocusOut straight to the box, so its leaving code runs even though the tests that use
// this never show the window. sendEvent returns after the event is handled, so the result can be
// read on the next line.
void dejarCajaMarca(QLineEdit *caja)
{
    QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &evento);
}

// Reads the stored cell text, not the displayed one, so "20.00" and "20" count as different. Row 0
// is the heading. Rows 1 to 4 hold utilidad2 to utilidad5, because utilidad1 lives in the box
// Datos(2).
QStringList filasUtilidad(const FrmMarcasComun &v)
{
    QStringList r;
    for (int f = 1; f <= 4; ++f)
        r << v.Fg1->texto(f, 1);
    return r;
}

} // namespace

// QtTest runs init before and cleanup after every test function and every data row, so a test
// starts from its own session. Rows are written straight to the tables, the window is built on
// them, and the outcome is read back with SQL, not from the window alone.
class TstFrmMarcas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    // This and the next accessor dereference m_sesion, so they are valid only between init and
    // cleanup.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The default margins 30, 25, 20, 15, 10 already descend, so the load leaves them alone unless
    // a test breaks the order through mas.
    void marca(int numero, const QVariantMap &mas = {})
    {
        QVariantMap v = {{"numero", numero},  {"nombre", QStringLiteral("MARCA %1").arg(numero)},
                         {"status", "ALTA"},  {"utilidad1", 30.0},
                         {"utilidad2", 25.0}, {"utilidad3", 20.0},
                         {"utilidad4", 15.0}, {"utilidad5", 10.0}};
        // Keys in mas replace the defaults of the same name: {"utilidad2", 20.0} turns the 25 into
        // 20 and leaves the rest.
        v.insert(mas);
        InsertarFilaValida(bd(), QStringLiteral("marcas"), v);
    }

    // Margins of 1 and prices 5, 7 and 8 do not follow from the cost of 100, so a column that the
    // save recalculates is told apart from one it left alone.
    void producto(const QString &codigo, int marca)
    {
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", codigo},
                            {"marca", marca},
                            {"costo", 100.0},
                            {"impuesto", 16.0},
                            {"utilidad1", 1.0},
                            {"utilidad2", 1.0},
                            {"utilidad3", 1.0},
                            {"utilidad4", 1.0},
                            {"utilidad5", 1.0},
                            {"precio1", 5.0},
                            {"venta", 7.0},
                            {"precio", 8.0}});
    }

    // Only valor is bound. The table, key and column names are pasted into the statement, so they
    // must be names written in the test, not data.
    QVariant columna(const QString &tabla, const QString &clave, const QVariant &valor, const QString &nombre)
    {
        return bd().escalar(QStringLiteral("select %1 from %2 where %3 = ?").arg(nombre, tabla, clave), {valor});
    }

    // The list follows the column order, so index 0 is the maximum and indexes 1 to 4 match the
    // grid rows.
    QList<double> margenesMarca(int numero)
    {
        QList<double> r;
        for (int n = 1; n <= 5; ++n)
            r << columna("marcas", "numero", numero, QStringLiteral("utilidad%1").arg(n)).toDouble();
        return r;
    }

private Q_SLOTS:
    // The settings live in the global entorno(), which outlasts a window, so every value a test
    // may change is set again here. The three pricing switches start off and a test turns on just
    // the ones it needs.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.permisosUsuario.Marcas = QStringLiteral("SSS");
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.empresa.Utilizar_Mayusculas = true;
        // edicionDeRejilla compares the cell under edit with this same colour, so the two values
        // must change together.
        e.sesion.ColorFoco = QColor(230, 240, 250);
        e.empresa.Aplicar_Utilidades_De_Marcas_En_Productos = false;
        e.empresa.Aplicar_Utilidad_Financiera = false;
        e.empresa.Aplicar_Utilidad_Aritmetica = false;
    }

    // The windows are locals of the test functions, so they are gone before the session is
    // destroyed here.
    void cleanup() { m_sesion.reset(); }

    // An empty table must give 1, and nine brands must give 10, the first number with two digits.
    // alta then expects the new row under existentes + 1.
    void alta_data()
    {
        QTest::addColumn<int>("existentes");
        QTest::addColumn<QString>("numero");
        QTest::newRow("vacia") << 0 << "1";
        QTest::newRow("nueve") << 9 << "10";
    }

    // The number and design margins; the saved margins are the maximum box
    // and the grid's rows.
    void alta()
    {
        QFETCH(int, existentes);
        for (int i = 1; i <= existentes; ++i)
            marca(i);
        FrmMarcasA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Marcas  ALTAS"));
        QTEST(v.Datos(0)->text(), "numero");
        QVERIFY(v.Datos(0)->isReadOnly());
        QVERIFY(!v.Datos(1)->isReadOnly());
        QCOMPARE(v.Datos(2)->text(), QStringLiteral("30.00"));
        // The box formats its margin with two decimals while the grid cells hold the plain number,
        // hence "30.00" above and "30" here.
        QCOMPARE(filasUtilidad(v), (QStringList{"30", "25", "20", "15"}));
        QCOMPARE(v.Fg1->texto(0, 1), QStringLiteral("Utilidad %"));
        // The displayed text carries the cell format and differs from the stored "30".
        QCOMPARE(v.Fg1->textoMostrado(1, 1), QStringLiteral("30."));
        // Saving stays disabled while the name is empty; typing one enables it.
        QVERIFY(!v.Guardar->isEnabled());
        v.Datos(1)->setText(QStringLiteral("ACME"));
        QVERIFY(v.Guardar->isEnabled());
        // Setting the cell from code opens no editor, so this also shows that the save reads the
        // grid itself.
        v.Fg1->fijarTexto(4, 1, QStringLiteral("12.5"));
        QVERIFY(v.GuardarRegistro());
        const int n = existentes + 1;
        // The box goes to utilidad1 and rows 1 to 4 to utilidad2 to utilidad5: 30, then 30, 25, 20
        // and the 12.5 put in row 4.
        QCOMPARE(margenesMarca(n), (QList<double>{30, 30, 25, 20, 12.5}));
        QCOMPARE(columna("marcas", "numero", n, "status").toString(), QStringLiteral("ALTA"));
        QCOMPARE(columna("marcas", "numero", n, "nombre").toString(), QStringLiteral("ACME"));
    }

    // A number typed after F8 that another brand has: refused by the
    // database, nothing written, the window keeps its entries.
    void numeroRepetido()
    {
        marca(1);
        FrmMarcasA v;
        // The number box opens read-only with the proposed number; F8 unlocks it so that a taken
        // number can be typed.
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(!v.Datos(0)->isReadOnly());
        v.Datos(0)->setText(QStringLiteral("1"));
        v.Datos(1)->setText(QStringLiteral("OTRA"));
        // Drops what the script has recorded so far, so the message checked below comes from the
        // save.
        ui().limpiar();
        QVERIFY(!v.GuardarRegistro());
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(columna("marcas", "numero", 1, "nombre").toString(), QStringLiteral("MARCA 1"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from marcas")).toInt(), 1);
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("OTRA"));
    }

    // Leaving the maximum runs the chain; a negative maximum becomes 0.
    void salirDeLaMaxima_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("maxima");
        QTest::addColumn<QStringList>("filas");
        // Starting from 30, 25, 20, 15, a maximum of 20 pulls down the first two rows and leaves
        // 20 and 15. The first row is expected as "20.00" and the second as "20", so the text form
        // matters and not just the value.
        QTest::newRow("bajar") << "20"
                               << "20.00" << QStringList{"20.00", "20", "20", "15"};
        // Raising the maximum lifts nothing: the rows are capped from above and never pushed up.
        QTest::newRow("subir") << "40"
                               << "40.00" << QStringList{"30", "25", "20", "15"};
        // The -5 becomes 0, and a cap of 0 brings all four rows to 0.
        QTest::newRow("negativa") << "-5"
                                  << "0.00" << QStringList{"0", "0", "0", "0"};
    }

    void salirDeLaMaxima()
    {
        QFETCH(QString, tecleado);
        FrmMarcasA v;
        v.Datos(2)->setText(tecleado);
        dejarCajaMarca(v.Datos(2));
        QTEST(v.Datos(2)->text(), "maxima");
        const QStringList filas = filasUtilidad(v);
        QTEST(filas, "filas");
    }

    // A grid edit: the cell becomes its number and the chain runs; Enter
    // moves down column 1 and stays on the last row.
    void edicionDeRejilla_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QStringList>("filas");
        // A negative cell takes the margin of the row above, here 25, and not 0. The 15 below is
        // under that and stays.
        QTest::newRow("negativa") << 3 << "-5" << QStringList{"30", "25", "25", "15"};
        // 35 exceeds the 30 above it and is cut to 30; the rows below still descend.
        QTest::newRow("sobre-la-de-arriba") << 2 << "35" << QStringList{"30", "30", "20", "15"};
        // Text without a number counts as 0, which is a valid margin, so it stays 0 instead of
        // taking the value above.
        QTest::newRow("texto") << 4 << "abc" << QStringList{"30", "25", "20", "0"};
        // Row 1 has no grid row above it, so its cap is the maximum box, and the cell ends with
        // the box's text "30.00".
        QTest::newRow("primera-sobre-la-maxima") << 1 << "31" << QStringList{"30.00", "25", "20", "15"};
    }

    // The window must be shown and active, because the cell editor is found through the
    // application's focus widget and there is none in an inactive window.
    void edicionDeRejilla()
    {
        QFETCH(int, fila);
        QFETCH(QString, tecleado);
        FrmMarcasA v;
        v.show();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(fila, 1);
        v.Fg1->editarCelda();
        QVERIFY(v.Fg1->editando());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), 6);
        QCOMPARE(v.Fg1->colorFondo(fila, 1), QColor(230, 240, 250));
        // With the old text selected, the typed keys replace it; otherwise they would be mixed
        // with the margin already there.
        editor->selectAll();
        QTest::keyClicks(editor, tecleado);
        QTest::keyClick(editor, Qt::Key_Return);
        // Closing the editor may need turns of the event loop, so this polls instead of checking
        // once. The move to the next row is polled below for the same reason.
        QTRY_VERIFY(!v.Fg1->editando());
        QTEST(filasUtilidad(v), "filas");
        QVERIFY(v.Fg1->colorFondo(fila, 1) != QColor(230, 240, 250));
        // Editing row 3 ends on row 4, and editing row 4 stays there.
        QTRY_COMPARE(v.Fg1->fila(), qMin(fila + 1, 4));
        QCOMPARE(v.Fg1->columna(), 1);
        // This Enter goes to the grid with no editor open, so the plain key must move down too,
        // again stopping at row 4.
        QTest::keyClick(v.Fg1, Qt::Key_Return);
        QCOMPARE(v.Fg1->fila(), qMin(fila + 2, 4));
    }

    // The right button pops up the detail grids' menu over the grid; only
    // "Copiar" acts, copying the selection.
    void menuDeRejilla_data()
    {
        // The numbers are positions in the menu and are cast to ItemMenuMovimientos, so they
        // depend on the order of that enumeration.
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("copia");
        QTest::newRow("copiar") << 1 << true;
        QTest::newRow("pegar") << 2 << false;
        QTest::newRow("productos") << 7 << false;
    }

    void menuDeRejilla()
    {
        QFETCH(int, item);
        QFETCH(bool, copia);
        FrmMarcasA v;
        v.show();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Fg1->seleccionar(2, 1, 3, 1);
        const QString esperado = TextoParaPortapapeles(*v.Fg1, false);
        // The clipboard outlives a test, so a marker is put in it: finding "-" afterwards means
        // that nothing was copied.
        QApplication::clipboard()->setText(QStringLiteral("-"));
        // The timer is queued before the right click because the open menu holds up mouseClick. It
        // fires inside the menu's own event loop and clicks the item there; set after the click,
        // it would come too late.
        QTimer::singleShot(0, [item] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (menu)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ItemMenuMovimientos(item)).center());
        });
        // The model counts the heading as row 0, so index(3, 1) is grid row 3, the second row of
        // the selection.
        const QRect celda = v.Fg1->visualRect(v.Fg1->model()->index(3, 1));
        QTest::mouseClick(v.Fg1->viewport(), Qt::RightButton, {}, celda.center());
        QCOMPARE(QApplication::clipboard()->text(), copia ? esperado : QStringLiteral("-"));
        QVERIFY(esperado.contains(QStringLiteral("25")));
        // Neither pasting nor any other item may alter the grid, and the right click on row 3 must
        // leave the current row at 2.
        QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("25"));
        QCOMPARE(v.Fg1->fila(), 2);
    }

    // Loaded margins that break the chain are corrected on the screen and
    // stored corrected; the name is locked until F8 in its box.
    void cambio()
    {
        // Stored as 30, 20, 25, 15, -3. The 25 is cut to the 20 above it and the -3 takes the 15
        // above it, which gives rows 20, 20, 15, 15.
        marca(5, {{"utilidad2", 20.0}, {"utilidad3", 25.0}, {"utilidad5", -3.0}});
        // The edit window takes its brand from here while it is being built, so this must be set
        // first.
        entorno().registroActual.Numero = 5;
        FrmMarcasC v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Marcas  CAMBIOS"));
        QCOMPARE(v.Datos(2)->text(), QStringLiteral("30.00"));
        QCOMPARE(filasUtilidad(v), (QStringList{"20", "20", "15", "15"}));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("N"));
        QVERIFY(v.Datos(1)->isReadOnly());
        // F8 acts on the box that has it: in the number box it unlocks neither the name nor the
        // number.
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(v.Datos(1)->isReadOnly());
        QTest::keyClick(v.Datos(1), Qt::Key_F8);
        QVERIFY(!v.Datos(1)->isReadOnly());
        QVERIFY(v.Datos(0)->isReadOnly());
        v.Datos(1)->clear();
        QVERIFY(!v.Guardar->isEnabled());
        v.Datos(1)->setText(QStringLiteral("NUEVA"));
        QVERIFY(v.GuardarRegistro());
        // The corrections made on loading are saved although no margin was touched in this window.
        QCOMPARE(margenesMarca(5), (QList<double>{30, 20, 20, 15, 15}));
        QCOMPARE(columna("marcas", "numero", 5, "nombre").toString(), QStringLiteral("NUEVA"));
    }

    void estado_data()
    {
        QTest::addColumn<bool>("clic");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("baja-se-queda") << false << "BAJA";
        QTest::newRow("baja-reactivada") << true << "ALTA";
    }

    // Clicking the status label turns BAJA into ALTA on the screen and the save stores it; without
    // a click the brand stays BAJA.
    void estado()
    {
        QFETCH(bool, clic);
        marca(5, {{"status", "BAJA"}});
        entorno().registroActual.Numero = 5;
        FrmMarcasC v;
        QCOMPARE(v.Status->text(), QStringLiteral("BAJA"));
        if (clic)
            QTest::mouseClick(v.Status, Qt::LeftButton);
        QVERIFY(v.GuardarRegistro());
        QTEST(columna("marcas", "numero", 5, "status").toString(), "resultado");
    }

    // The save pushes into the brand's products as the company says; other
    // brands' products never change.
    void empuje_data()
    {
        QTest::addColumn<bool>("aplicar");
        QTest::addColumn<bool>("financiera");
        QTest::addColumn<bool>("aritmetica");
        QTest::addColumn<QString>("neto");
        QTest::addColumn<QList<double>>("producto"); // utilidad1, utilidad5, precio1, venta, precio
        // 130 * 1.16 = 150.8. Lists of doubles are compared exactly, so the order of the
        // arithmetic here matters down to the last bit.
        const double neto = 130 * (1 + (16 / 100.0));
        // The method and the "S" are both set, yet without the company's switch nothing reaches
        // the products.
        QTest::newRow("sin-aplicar") << false << false << true << "S" << QList<double>{1, 1, 5, 7, 8};
        // Margins are pushed on their own: 30 and 10 arrive, but with no pricing method the prices
        // stay, even with "S".
        QTest::newRow("ningun-metodo") << true << false << false << "S" << QList<double>{30, 10, 5, 7, 8};
        // 100 * (1 + 30 / 100) = 130 goes to precio1. "N" leaves venta and precio alone.
        QTest::newRow("aritmetica") << true << false << true << "N" << QList<double>{30, 10, 130, 7, 8};
        // "S" carries the first price on: venta becomes 130 and precio 150.8 with the 16 of tax.
        QTest::newRow("aritmetica-neto") << true << false << true << "S" << QList<double>{30, 10, 130, 130, neto};
        // Only a capital "S" counts, so this row ends like "N".
        QTest::newRow("s-minuscula") << true << false << true << "s" << QList<double>{30, 10, 130, 7, 8};
        // With both methods on the financial one wins: 100 / 0.70 = 142.86, where the arithmetic
        // one would give 130.
        QTest::newRow("financiera-primero")
            << true << true << true << "N" << QList<double>{30, 10, Round(100 / (70 / 100.0), 2), 7, 8};
    }

    void empuje()
    {
        QFETCH(bool, aplicar);
        QFETCH(bool, financiera);
        QFETCH(bool, aritmetica);
        QFETCH(QString, neto);
        Empresa &e = entorno().empresa;
        // With capitals forced, the "s" row would turn into "S" and test nothing, so init's
        // setting is undone here.
        e.Utilizar_Mayusculas = false;
        e.Aplicar_Utilidades_De_Marcas_En_Productos = aplicar;
        e.Aplicar_Utilidad_Financiera = financiera;
        e.Aplicar_Utilidad_Aritmetica = aritmetica;
        marca(5);
        marca(6);
        producto(QStringLiteral("P5"), 5);
        // P6 belongs to brand 6 and is the control: its five values must come out as they were
        // inserted.
        producto(QStringLiteral("P6"), 6);
        entorno().registroActual.Numero = 5;
        FrmMarcasC v;
        v.Datos(3)->setText(neto);
        QVERIFY(v.GuardarRegistro());
        const QStringList cols = {"utilidad1", "utilidad5", "precio1", "venta", "precio"};
        QList<double> r;
        for (const QString &c : cols)
            r << columna("productos", "codigo", "P5", c).toDouble();
        QTEST(r, "producto");
        QList<double> otra;
        for (const QString &c : cols)
            otra << columna("productos", "codigo", "P6", c).toDouble();
        QCOMPARE(otra, (QList<double>{1, 1, 5, 7, 8}));
    }

    // Under the financial method a margin of 100 or more is refused at either
    // save before anything is written.
    void utilidadFinancieraRechazada()
    {
        // The financial price divides the cost by 1 - margin / 100, which is zero at 100 and
        // negative above it. e refers to the global settings, so the change further down reaches a
        // window that is already open.
        Empresa &e = entorno().empresa;
        e.Aplicar_Utilidades_De_Marcas_En_Productos = true;
        e.Aplicar_Utilidad_Financiera = true;
        marca(5);
        producto(QStringLiteral("P5"), 5);
        entorno().registroActual.Numero = 5;
        FrmMarcasC c;
        // The refusal must put the focus on the maximum box, and that can be checked only in a
        // shown, active window.
        c.show();
        QApplication::setActiveWindow(&c);
        QVERIFY(QTest::qWaitForWindowActive(&c));
        c.Datos(2)->setText(QStringLiteral("100"));
        ui().limpiar();
        QVERIFY(!c.GuardarRegistro());
        QCOMPARE(ui().textos(), QStringList{"Se requiere una utilidad menor a 100 con la utilidad financiera"});
        QCOMPARE(QApplication::focusWidget(), c.Datos(2));
        QCOMPARE(margenesMarca(5).constFirst(), 30.0);
        QCOMPARE(columna("productos", "codigo", "P5", "utilidad1").toDouble(), 1.0);
        FrmMarcasA a;
        a.Datos(1)->setText(QStringLiteral("NUEVA"));
        a.Datos(2)->setText(QStringLiteral("120"));
        ui().limpiar();
        QVERIFY(!a.GuardarRegistro());
        QCOMPARE(ui().textos(), QStringList{"Se requiere una utilidad menor a 100 con la utilidad financiera"});
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from marcas")).toInt(), 1);
        // The same window with the same 120 now saves, so the limit belongs to the financial
        // method and the setting is read at the save.
        e.Aplicar_Utilidad_Financiera = false;
        QVERIFY(a.GuardarRegistro());
    }

    // A failing price statement takes the whole save back: brand row and
    // products as before, the window open with what was typed.
    void precioFallidoDeshaceTodo()
    {
        Empresa &e = entorno().empresa;
        e.Aplicar_Utilidades_De_Marcas_En_Productos = true;
        e.Aplicar_Utilidad_Aritmetica = true;
        marca(5);
        producto(QStringLiteral("P5"), 5);
        entorno().registroActual.Numero = 5;
        FrmMarcasC v;
        v.Datos(1)->setText(QStringLiteral("CAMBIADA"));
        v.Datos(2)->setText(QStringLiteral("40"));
        v.Datos(3)->setText(QStringLiteral("S"));
        // The column goes after the window has loaded, so opening succeeds and the save fails
        // where it needs venta, which the "S" above makes it write.
        bd().ejecutar(QStringLiteral("alter table productos drop column venta"));
        ui().limpiar();
        QVERIFY(!v.GuardarRegistro());
        // One failure gives one message, even though several statements belong to the save.
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(columna("marcas", "numero", 5, "nombre").toString(), QStringLiteral("MARCA 5"));
        QCOMPARE(margenesMarca(5).constFirst(), 30.0);
        QCOMPARE(columna("productos", "codigo", "P5", "utilidad1").toDouble(), 1.0);
        QCOMPARE(columna("productos", "codigo", "P5", "precio1").toDouble(), 5.0);
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("CAMBIADA"));
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // The pictures do not depend on the database kind, so the run on the other kind is skipped
        // and the files are written once.
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        marca(1);
        FrmMarcasA a;
        a.show();
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmmarcasa.png")));
        entorno().registroActual.Numero = 1;
        FrmMarcasC c;
        c.show();
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmmarcasc.png")));
    }
};

VELTRANO_PRUEBA(TstFrmMarcas)
#include "tst_frmmarcas.moc"
