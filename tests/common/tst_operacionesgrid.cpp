// The shared grid operations: the context-menu cursor, removing rows, the
// clipboard text, the one sort direction, the saved filter, and the detail
// grid's insert, delete, clear, code search and first positive value.
#include "baseprueba.h"
#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "filaprueba.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QTest>

#include <memory>

namespace {

using Filas = QList<QStringList>;

// A grid with one fixed row of captions and one fixed column; body cells
// named after their place ("f,c") unless given.
std::unique_ptr<Rejilla> lista(int filas, int columnas)
{
    // Sizes count the fixed row and column: lista(4, 3) has data rows 1 to 3 and data columns 1
    // and 2. Row 0 and column 0 get no text here, so a test that needs captions writes them
    // itself. The caller owns the grid through the returned pointer.
    auto g = std::make_unique<Rejilla>();
    g->fijarColumnas(columnas);
    g->fijarFilas(filas);
    g->fijarFilasFijas(1);
    g->fijarColumnasFijas(1);
    for (int f = 1; f < filas; ++f)
        for (int c = 1; c < columnas; ++c)
            g->fijarTexto(f, c, QStringLiteral("%1,%2").arg(f).arg(c));
    // The grid is given a size and shown because some tests click on cells or read the scroll
    // position, which need a laid-out widget.
    g->resize(600, 300);
    g->show();
    return g;
}

// A delivery-note detail grid with the given codes in column 1.
std::unique_ptr<Rejilla> partidas(const QStringList &codigos, bool editable = true)
{
    // The order matters to the tests: the design comes first, then the rows and texts, and
    // ConfigurarPartidas last, so that it runs over the lines already filled in.
    auto g = std::make_unique<Rejilla>();
    DisenarPartidas(*g, TipoPartidas::Remisiones);
    // One more row than there are codes, for the row of captions; code i therefore sits in row i +
    // 1.
    g->fijarFilas(int(codigos.size()) + 1);
    for (int i = 0; i < codigos.size(); ++i) {
        g->fijarTexto(i + 1, 1, codigos.at(i));
        g->fijarTexto(i + 1, 2, QStringLiteral("Descripción %1").arg(i + 1));
    }
    ConfigurarPartidas(*g, TipoPartidas::Remisiones, editable);
    g->resize(600, 300);
    g->show();
    return g;
}

// Reads one column from row 1 down, so it assumes a single fixed row. A grid with captions only
// gives an empty list.
QStringList columna(const Rejilla &g, int c)
{
    QStringList r;
    for (int f = 1; f < g.filas(); ++f)
        r << g.texto(f, c);
    return r;
}

// The model does not count fixed rows or columns, while the tests use grid coordinates. With one
// of each, grid cell (3, 2) is model index (2, 1).
QModelIndex indice(const Rejilla &g, int fila, int columna)
{
    return g.model()->index(fila - g.filasFijas(), columna - g.columnasFijas());
}

} // namespace

// Qt Test runs these slots in the order they are declared, calling init and cleanup around each
// one, and around each row of those with a _data companion. The session and the scripted interface
// are set up again each time, but the sort direction is kept by the library from one test to the
// next.
class TstOperacionesGrid : public QObject
{
    Q_OBJECT

    InterfazGuion *m_ui = nullptr;
    // Lives as long as the test object and is deleted with it, so every session of the run writes
    // its errors to the same temporary folder.
    QTemporaryDir m_dir;
    // Optional so that init can build a new session for each test and cleanup can end it at a
    // fixed moment.
    std::optional<SesionLimpia> m_sesion;

private Q_SLOTS:
    // Test mode makes the standard writable locations point to separate test folders, away from
    // the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // emplace destroys any session left over before it builds the new one, so two never overlap.
    void init()
    {
        m_sesion.emplace();
        (*m_sesion)->carpetas.Errores = m_dir.path();
        (*m_sesion)->sesion.Usuario = QStringLiteral("SUPERVISOR");
        // Only a pointer to the installed object is kept; this class does not own it.
        m_ui = &InterfazGuion::instalar();
    }

    void cleanup()
    {
        // The session ends before the check because QCOMPARE returns from the function when it
        // fails, which would skip any line after it.
        m_sesion.reset();
        // Placed in cleanup so that it holds for every test and every data row, without each one
        // repeating it.
        QCOMPARE(m_ui->faltantes(), 0);
    }

    // First of the run: the direction starts ascending, so the first sort is
    // descending, whichever grid; the next one flips it for every grid.
    void ordenarPorColumnaVoltea()
    {
        auto a = lista(4, 3);
        const QStringList valores = {"2", "3", "1"};
        for (int f = 1; f <= 3; ++f)
            a->fijarTexto(f, 1, valores.at(f - 1));
        // The current cell chooses the column to sort. It starts on row 3 so that the later check
        // for row 1 proves that sorting moved the cursor to the top.
        a->fijarCelda(3, 1);
        OrdenarPorColumna(*a);
        QVERIFY(OrdenPorColumnaDescendente());
        QCOMPARE(columna(*a, 1), (QStringList{"3", "2", "1"}));
        QCOMPARE(a->fila(), 1);
        QCOMPARE(a->columna(), 1);
        // Only the range of each channel is checked, 231 to 255, so any pale tint passes and a
        // dark or saturated one fails.
        const QColor alterno = a->colorFondoAlterno();
        for (int componente : {alterno.red(), alterno.green(), alterno.blue()})
            QVERIFY(componente >= 231 && componente <= 255);

        // A second grid, sorted by another column, shows that the direction belongs neither to the
        // grid nor to the column: the same values 2, 3, 1 now come out as 1, 2, 3.
        auto b = lista(4, 3);
        for (int f = 1; f <= 3; ++f)
            b->fijarTexto(f, 2, valores.at(f - 1));
        b->fijarCelda(1, 2);
        OrdenarPorColumna(*b);
        QVERIFY(!OrdenPorColumnaDescendente());
        QCOMPARE(columna(*b, 2), (QStringList{"1", "2", "3"}));
    }

    void ordenarPorColumnaEnlazada()
    {
        BasePrueba p;
        const QStringList nombres = {"BETA", "ALFA", "GAMA"};
        for (int i = 0; i < nombres.size(); ++i)
            InsertarFilaValida(p.bd(), QStringLiteral("bancos"), {{"numero", i + 1}, {"nombre", nombres.at(i)}});
        // Starts with nothing but the fixed row and column; binding to the query brings the three
        // data rows and the two field columns, numero in 1 and nombre in 2.
        Rejilla g;
        g.fijarFilas(1);
        g.fijarColumnas(1);
        g.fijarFilasFijas(1);
        g.fijarColumnasFijas(1);
        g.enlazar(p.bd(), QStringLiteral("select numero, nombre from bancos"));
        g.fijarCelda(3, 2);
        // The direction on entry depends on the sorts already run, so each pass asks for it after
        // sorting and picks the expected list from the answer. Since every call flips it, two
        // passes cover both directions.
        for (int vez = 0; vez < 2; ++vez) {
            OrdenarPorColumna(g);
            const QStringList esperado = OrdenPorColumnaDescendente() ? QStringList{"GAMA", "BETA", "ALFA"}
                                                                      : QStringList{"ALFA", "BETA", "GAMA"};
            QCOMPARE(columna(g, 2), esperado);
            QCOMPARE(g.fila(), 1);
            // The caption must stay in row 0 and not be sorted in with the names.
            QCOMPARE(g.texto(0, 2), QStringLiteral("nombre"));
        }
    }

    // Every grid shows the program's formats once this library is loaded.
    void formatoCompartido()
    {
        BasePrueba p;
        InsertarFilaValida(p.bd(), QStringLiteral("facturas"),
                           {{"factura", QStringLiteral("1-A")},
                            {"fecha", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
                            {"total", 1234.5}});
        Rejilla g;
        g.fijarFilas(1);
        g.fijarColumnas(1);
        g.fijarFilasFijas(1);
        g.fijarColumnasFijas(1);
        g.enlazar(p.bd(), QStringLiteral("select fecha, total from facturas"));
        g.fijarFormatoColumna(1, QStringLiteral("Short Date"));
        g.fijarFormatoColumna(2, QStringLiteral("#,##0.00"));
        // For a date, the stored text and the shown text are the same. For the number below they
        // differ: texto keeps 1234.5, while textoMostrado applies the column format and gives
        // 1,234.50.
        QCOMPARE(g.texto(1, 1), QStringLiteral("15/03/2024"));
        QCOMPARE(g.textoMostrado(1, 1), QStringLiteral("15/03/2024"));
        QCOMPARE(g.texto(1, 2), QStringLiteral("1234.5"));
        QCOMPARE(g.textoMostrado(1, 2), QStringLiteral("1,234.50"));
    }

    void quitarSaltosDeLinea_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // Each break character becomes its own space, so a CR LF pair leaves two spaces and not
        // one.
        QTest::newRow("cr_lf") << QStringLiteral("Existencia\r\nActual") << QStringLiteral("Existencia  Actual");
        QTest::newRow("lf") << QStringLiteral("A\nB") << QStringLiteral("A B");
        QTest::newRow("cr") << QStringLiteral("A\rB") << QStringLiteral("A B");
        QTest::newRow("sin_saltos") << QStringLiteral("Total $") << QStringLiteral("Total $");
    }

    void quitarSaltosDeLinea()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(QuitarSaltosDeLinea(texto), esperado);
    }

    void copiar_data()
    {
        QTest::addColumn<bool>("completo");
        QTest::addColumn<bool>("porFilas");
        QTest::addColumn<QList<int>>("seleccion"); // fila, columna, filaSel, columnaSel
        QTest::addColumn<int>("lineasVacias");     // last lines whose column 1 is empty
        QTest::addColumn<QString>("esperado");
        // The caption breaks must be gone because \r separates the lines of the copied text and a
        // break inside a caption would look like a new line. The double space comes from the CR LF
        // in the second caption.
        const QString encabezado = QStringLiteral("Código\tExistencia  Actual\tA B");
        // Row 4 has an empty column 1 and is left out, although its columns 2 and 3 still hold
        // text. The selection, a single cell, plays no part in a complete copy.
        QTest::newRow("completo_sin_lineas_vacias")
            << true << false << QList<int>{1, 1, 1, 1} << 1
            << encabezado + QStringLiteral("\r1,1\t1,2\t1,3\r2,1\t2,2\t2,3\r3,1\t3,2\t3,3");
        // With column 1 empty in all four data rows, only the captions are left, with no \r after
        // them.
        QTest::newRow("completo_columna_1_vacia") << true << false << QList<int>{1, 1, 1, 1} << 4 << encabezado;
        // A single cell is copied bare, without its caption; larger selections carry the captions
        // of their columns.
        QTest::newRow("una_celda") << false << false << QList<int>{2, 2, 2, 2} << 0 << QStringLiteral("2,2");
        QTest::newRow("rectangulo") << false << false << QList<int>{1, 2, 2, 3} << 0
                                    << QStringLiteral("Existencia  Actual\tA B\r1,2\t1,3\r2,2\t2,3");
        // The same block as the row above, selected from the opposite corner; the text must not
        // depend on the direction of the selection.
        QTest::newRow("rectangulo_invertido") << false << false << QList<int>{2, 3, 1, 2} << 0
                                              << QStringLiteral("Existencia  Actual\tA B\r1,2\t1,3\r2,2\t2,3");
        // In row mode the columns of the selection are ignored: rows 3 to 2, both in column 2,
        // give rows 2 and 3 with all three columns.
        QTest::newRow("filas") << false << true << QList<int>{3, 2, 2, 2} << 0
                               << encabezado + QStringLiteral("\r2,1\t2,2\t2,3\r3,1\t3,2\t3,3");
    }

    void copiar()
    {
        QFETCH(bool, completo);
        QFETCH(bool, porFilas);
        QFETCH(QList<int>, seleccion);
        QFETCH(int, lineasVacias);
        QFETCH(QString, esperado);
        auto g = lista(5, 4);
        g->fijarTexto(0, 1, QStringLiteral("Código"));
        g->fijarTexto(0, 2, QStringLiteral("Existencia\r\nActual"));
        g->fijarTexto(0, 3, QStringLiteral("A\nB"));
        // Empties column 1 from the bottom up: a count of 1 clears row 4, a count of 4 clears rows
        // 4 to 1.
        for (int i = 0; i < lineasVacias; ++i)
            g->fijarTexto(4 - i, 1, QString());
        if (porFilas)
            g->fijarModoSeleccion(Rejilla::ModoSeleccion::Filas);
        g->seleccionar(seleccion.at(0), seleccion.at(1), seleccion.at(2), seleccion.at(3));
        CopiarAlPortapapeles(*g, completo);
        // The clipboard and the function that builds the text are both compared with the same
        // string, so the two cannot drift apart.
        QCOMPARE(QGuiApplication::clipboard()->text(), esperado);
        QCOMPARE(TextoParaPortapapeles(*g, completo), esperado);
        QVERIFY(!m_ui->enEspera());
    }

    void quitarFilas()
    {
        auto g = lista(6, 3);
        // Selected upwards, from row 4 to row 2, to check that the order of the ends does not
        // matter. Rows 2, 3 and 4 go; rows 1 and 5 stay, which with the captions makes 3.
        g->seleccionar(4, 1, 2, 2);
        QuitarFilas(*g);
        QCOMPARE(g->filas(), 3);
        QCOMPARE(columna(*g, 1), (QStringList{"1,1", "5,1"}));
        QVERIFY(!m_ui->enEspera());
        // A grid without data rows: nothing to remove, nothing shown.
        auto vacia = lista(1, 3);
        QuitarFilas(*vacia);
        QCOMPARE(vacia->filas(), 1);
        QVERIFY(m_ui->mostrados().isEmpty());
    }

    void ubicarCeldaDelMouse_data()
    {
        QTest::addColumn<bool>("porFilas");
        QTest::addColumn<int>("filaRaton"); // -1 the header row
        QTest::addColumn<int>("columnaRaton");
        QTest::addColumn<int>("filaFinal");
        QTest::addColumn<int>("columnaFinal");
        QTest::addColumn<int>("filasSeleccionadas");
        // The selection before the click: current (2, 1) stretched to (4, 2).
        QTest::newRow("encabezado") << false << -1 << 2 << 2 << 1 << 3;
        // A click outside the selected rows moves the cursor to the clicked cell and leaves only
        // that row selected.
        QTest::newRow("fuera_de_las_filas") << false << 6 << 3 << 6 << 3 << 1;
        // A click inside the selection keeps both the cursor at (2, 1) and the three selected
        // rows, so a menu action can still apply to all of them.
        QTest::newRow("dentro_del_rectangulo") << false << 3 << 2 << 2 << 1 << 3;
        // Row 3 is within the selection, but column 3 lies outside its columns 1 and 2, so the
        // click counts as outside.
        QTest::newRow("dentro_filas_fuera_columnas") << false << 3 << 3 << 3 << 3 << 1;
        // The same cell (3, 3) as in the row above, but in row mode only the row decides, so it
        // counts as inside.
        QTest::newRow("por_filas_dentro") << true << 3 << 3 << 2 << 1 << 3;
        QTest::newRow("por_filas_fuera") << true << 5 << 2 << 5 << 2 << 1;
    }

    void ubicarCeldaDelMouse()
    {
        QFETCH(bool, porFilas);
        QFETCH(int, filaRaton);
        QFETCH(int, columnaRaton);
        QFETCH(int, filaFinal);
        QFETCH(int, columnaFinal);
        QFETCH(int, filasSeleccionadas);
        auto g = lista(8, 4);
        // The window has to be exposed first: the click points below are worked out from the
        // positions of cells and header sections on screen.
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        if (porFilas)
            g->fijarModoSeleccion(Rejilla::ModoSeleccion::Filas);
        g->seleccionar(2, 1, 4, 2);
        if (filaRaton < 0) {
            // Header sections leave out the fixed column, so grid column 2 is section 1. The 4
            // pixels move the point off the section's left edge.
            const int x = g->horizontalHeader()->sectionViewportPosition(columnaRaton - 1) + 4;
            QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(x, 3));
        } else {
            QTest::mouseClick(g->viewport(), Qt::RightButton, Qt::NoModifier,
                              g->visualRect(indice(*g, filaRaton, columnaRaton)).center());
        }
        LimpiarOpcionesMenu(entorno().dialogo);
        // The function is given no coordinates, so the right click above has to come first.
        UbicarCeldaDelMouse(*g);
        QCOMPARE(g->fila(), filaFinal);
        QCOMPARE(g->columna(), columnaFinal);
        const SeleccionRejilla s = g->seleccion();
        // Both ends are included: rows 2 to 4 give 4 - 2 + 1 = 3.
        QCOMPARE(s.fila2 - s.fila1 + 1, filasSeleccionadas);
    }

    void limpiarOpcionesMenu()
    {
        // A different position is set in each array, so clearing only one of them, or only the
        // first entries, would fail the loop below.
        entorno().dialogo.MenuContextual[7] = true;
        entorno().dialogo.MenuMovimientos[3] = true;
        LimpiarOpcionesMenu(entorno().dialogo);
        for (int i = 0; i < 9; ++i) {
            QVERIFY(!entorno().dialogo.MenuContextual[size_t(i)]);
            QVERIFY(!entorno().dialogo.MenuMovimientos[size_t(i)]);
        }
    }

    void leerFiltroYOrden_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("ordenEsperado");
        // The condition is what follows "as t where", with its leading space kept; the order comes
        // back as it was saved.
        QTest::newRow("filtro_guardado") << QStringLiteral(
            "SUPERVISOR") << QStringLiteral("select t.* from (select * from clientes) as t where t.nombre like 'A%'")
                                         << QStringLiteral("nombre") << QStringLiteral(" t.nombre like 'A%'")
                                         << QStringLiteral("nombre");
        // The inner where belongs to the base query and must not be taken for the user's filter;
        // only the one after "as t" counts.
        QTest::newRow("where_en_la_consulta")
            << QStringLiteral("SUPERVISOR")
            << QStringLiteral("select t.* from (select * from clientes where tipo = 'A') as t where t.saldo > 0")
            << QString() << QStringLiteral(" t.saldo > 0") << QString();
        // Without "as t where" the condition is empty, yet the saved order is still returned.
        QTest::newRow("sin_as_t_where") << QStringLiteral("SUPERVISOR")
                                        << QStringLiteral("select * from clientes where numero > 5")
                                        << QStringLiteral("numero desc") << QString() << QStringLiteral("numero desc");
        // The saved row is another user's, so nothing is found and both results come back empty.
        QTest::newRow("de_otro_usuario") << QStringLiteral("OTRO")
                                         << QStringLiteral("select t.* from (x) as t where t.a = 1")
                                         << QStringLiteral("a") << QString() << QString();
    }

    void leerFiltroYOrden()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, busqueda);
        QFETCH(QString, orden);
        QFETCH(QString, condicion);
        QFETCH(QString, ordenEsperado);
        BasePrueba p;
        InsertarFilaValida(
            p.bd(), QStringLiteral("tablas"),
            {{"tabla", QStringLiteral("Clientes")}, {"usuario", usuario}, {"busqueda", busqueda}, {"ordenar", orden}});
        // Both start with a marker text, so an empty result proves that the function wrote it and
        // did not just leave the variable alone.
        QString b = QStringLiteral("antes"), o = QStringLiteral("antes");
        LeerFiltroYOrden(p.bd(), QStringLiteral("SUPERVISOR"), QStringLiteral("Clientes"), b, o);
        QCOMPARE(b, condicion);
        QCOMPARE(o, ordenEsperado);
        // A failure is shown and leaves both as they were.
        b = o = QStringLiteral("antes");
        // A default-constructed database makes the read fail.
        LeerFiltroYOrden(BaseDatos(), QStringLiteral("SUPERVISOR"), QStringLiteral("Clientes"), b, o);
        QCOMPARE(b, QStringLiteral("antes"));
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
        m_ui->limpiar();
    }

    void insertarPartida_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<int>("filaFinal");
        // On the last line the new one goes below it, and the cursor moves down to row 4.
        QTest::newRow("ultima_fila_agrega") << 3 << 1 << true << QStringList{"L1", "L2", "L3", ""} << 4;
        // On any earlier line the new one goes above: L2 moves to row 3 and the cursor, still on
        // row 2, is now on the empty line.
        QTest::newRow("fila_media_inserta_arriba") << 2 << 1 << true << QStringList{"L1", "", "L2", "L3"} << 2;
        // Inserting works from column 1 only; in column 2 the lines and the cursor stay as they
        // were.
        QTest::newRow("columna_2_nada") << 2 << 2 << true << QStringList{"L1", "L2", "L3"} << 2;
        QTest::newRow("solo_consulta_nada") << 3 << 1 << false << QStringList{"L1", "L2", "L3"} << 3;
    }

    void insertarPartida()
    {
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(bool, editable);
        QFETCH(QStringList, codigos);
        QFETCH(int, filaFinal);
        auto g = partidas({"L1", "L2", "L3"}, editable);
        g->fijarCelda(fila, columna);
        InsertarPartida(*g, TipoPartidas::Remisiones);
        // The :: is needed because the local int columna, fetched above, hides the function of the
        // same name.
        QCOMPARE(::columna(*g, 1), codigos);
        QCOMPARE(g->fila(), filaFinal);
        // Numbers and tints cover the new line.
        QCOMPARE(::columna(*g, 0).last(), QString::number(g->filas() - 1));
        // Column 12 of the last line must have the totals tint, whether that line was just added
        // or was there from the start.
        QCOMPARE(g->colorFondo(g->filas() - 1, 12), ColorTotales);
    }

    void eliminarPartida_data()
    {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QStringList>("quedan");
        QTest::newRow("quita_la_actual") << QStringList{"L1", "L2", "L3"} << true << QStringList{"L1", "L3"};
        QTest::newRow("dos_lineas") << QStringList{"L1", "L2"} << true << QStringList{"L1"};
        // The last remaining line is not removed, and here it keeps its code as well.
        QTest::newRow("la_unica_se_queda") << QStringList{"L1"} << true << QStringList{"L1"};
        QTest::newRow("solo_consulta_nada") << QStringList{"L1", "L2", "L3"} << false << QStringList{"L1", "L2", "L3"};
    }

    void eliminarPartida()
    {
        QFETCH(QStringList, codigos);
        QFETCH(bool, editable);
        QFETCH(QStringList, quedan);
        auto g = partidas(codigos, editable);
        // Row 2 where there is one, otherwise row 1: with a single code the grid has 2 rows and
        // qMin(2, 1) gives 1.
        g->fijarCelda(qMin(2, g->filas() - 1), 1);
        EliminarPartida(*g, TipoPartidas::Remisiones);
        QCOMPARE(columna(*g, 1), quedan);
        QStringList numeros;
        // The numbers in column 0 must run from 1 without gaps: once L2 is gone, L3 changes from 3
        // to 2.
        for (int i = 1; i <= quedan.size(); ++i)
            numeros << QString::number(i);
        QCOMPARE(columna(*g, 0), numeros);
    }

    void limpiarCelda_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("queda");
        // Column 4 can be cleared and column 6 cannot, though both hold the same "9" on the same
        // line; in a read-only grid even column 4 keeps its text.
        QTest::newRow("columna_marcada") << 4 << true << QString();
        QTest::newRow("columna_sin_marca") << 6 << true << QStringLiteral("9");
        QTest::newRow("solo_consulta") << 4 << false << QStringLiteral("9");
    }

    void limpiarCelda()
    {
        QFETCH(int, columna);
        QFETCH(bool, editable);
        QFETCH(QString, queda);
        auto g = partidas({"L1", "L2"}, editable);
        g->fijarTexto(2, columna, QStringLiteral("9"));
        g->fijarCelda(2, columna);
        LimpiarCelda(*g);
        QCOMPARE(g->texto(2, columna), queda);
    }

    void limpiarFila()
    {
        auto g = partidas({"L1", "L2"});
        // Gives column 12 a value, so that the loop below proves it is emptied while its tint
        // stays.
        g->fijarTexto(2, 12, QStringLiteral("116"));
        LimpiarFila(*g, 2);
        for (int c = 1; c < g->columnas(); ++c)
            QCOMPARE(g->texto(2, c), QString());
        // The line number in column 0 survives; only columns 1 onwards are emptied.
        QCOMPARE(g->texto(2, 0), QStringLiteral("2"));
        QCOMPARE(g->colorFondo(2, 12), ColorTotales);
        QCOMPARE(g->texto(1, 1), QStringLiteral("L1"));
    }

    void buscarCodigo_data()
    {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<QList<int>>("marcadas");
        QTest::addColumn<QString>("mensaje");
        // The search ignores case, so "b" finds "B". A single match is marked without any message.
        QTest::newRow("una_vez_sin_mensaje")
            << QStringList{"A", "B", "C"} << QStringLiteral("b") << QList<int>{2} << QString();
        // All three matches are coloured, and the message gives the code in capitals although it
        // was typed in lower case.
        QTest::newRow("tres_veces") << QStringList{"X", "ABC", "Y", "ABC", "ABC"} << QStringLiteral("abc")
                                    << QList<int>{2, 4, 5} << QStringLiteral("El código ABC fué encontrado 3 veces");
        QTest::newRow("ninguna") << QStringList{"A", "B"} << QStringLiteral("Z") << QList<int>{} << QString();
        // An empty search must not match the line whose code is empty.
        QTest::newRow("vacio") << QStringList{"A", ""} << QString() << QList<int>{} << QString();
    }

    void buscarCodigo()
    {
        QFETCH(QStringList, codigos);
        QFETCH(QString, buscado);
        QFETCH(QList<int>, marcadas);
        QFETCH(QString, mensaje);
        auto g = partidas(codigos);
        // The cursor starts away from the expected matches, so finding it on the first one later
        // shows that the search moved it.
        g->fijarCelda(1, 3);
        BuscarCodigoEnPartidas(*g, buscado);
        const QColor azul(0, 0, 255);
        for (int f = 1; f < g->filas(); ++f) {
            const bool marcada = marcadas.contains(f);
            // Comparing two booleans checks both ways: a matching line must be blue and any other
            // must not. The first and last columns stand for the whole line.
            QCOMPARE(g->colorTexto(f, 1) == azul, marcada);
            QCOMPARE(g->colorTexto(f, g->columnas() - 1) == azul, marcada);
            // Only the first match gets a border; with no matches, no line may have one.
            QCOMPARE(!g->borde(f, 1).vacio(), !marcadas.isEmpty() && f == marcadas.first());
        }
        if (!marcadas.isEmpty()) {
            QCOMPARE(g->fila(), marcadas.first());
            const BordeCelda b = g->borde(marcadas.first(), 1);
            QCOMPARE(b.color, QColor(0, 0, 125));
            QCOMPARE(b.izquierda, quint8(1));
        }
        QCOMPARE(m_ui->mostrados().size(), mensaje.isEmpty() ? 0 : 1);
        if (!mensaje.isEmpty()) {
            QCOMPARE(m_ui->ultimo().texto, mensaje);
            QCOMPARE(m_ui->ultimo().icono, Icono::Informacion);
            QCOMPARE(m_ui->ultimo().titulo, QStringLiteral("Veltrano"));
        }
    }

    void buscarCodigoLejos()
    {
        QStringList codigos;
        // Eighty lines do not fit in a grid 300 pixels high, so reaching C30 forces it to scroll.
        for (int i = 1; i <= 80; ++i)
            codigos << QStringLiteral("C%1").arg(i);
        auto g = partidas(codigos);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        BuscarCodigoEnPartidas(*g, QStringLiteral("C30"));
        QCOMPARE(g->fila(), 30);
        QCOMPARE(g->filaSuperior(), 28); // two lines above it show
    }

    void primerValorPositivo_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<double>("esperado");
        // The zero after the 16 must not replace it: the first positive value ends the search.
        QTest::newRow("cero_16_cero") << QStringList{"0", "16", "0"} << 16.0;
        QTest::newRow("todos_cero") << QStringList{"0", "0"} << 0.0;
        QTest::newRow("sin_lineas") << QStringList{} << 0.0;
        // With no positive value the result is the last one read, here -3, and not zero.
        QTest::newRow("negativos_da_el_ultimo") << QStringList{"-5", "-3"} << -3.0;
        // Empty and non-numeric texts count as zero and are passed over; the comma in "1,234.5" is
        // read as a thousands separator.
        QTest::newRow("textos") << QStringList{"", "abc", "1,234.5"} << 1234.5;
    }

    void primerValorPositivo()
    {
        QFETCH(QStringList, valores);
        QFETCH(double, esperado);
        // Twelve columns so that column 10 exists, and one row more than the values for the
        // captions; an empty list leaves no data rows at all.
        auto g = lista(int(valores.size()) + 1, 12);
        for (int i = 0; i < valores.size(); ++i)
            g->fijarTexto(i + 1, 10, valores.at(i));
        QCOMPARE(PrimerValorPositivo(*g, 10), esperado);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file
// and not in a header.
VELTRANO_PRUEBA(TstOperacionesGrid)
#include "tst_operacionesgrid.moc"
