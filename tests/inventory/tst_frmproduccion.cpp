// The production order windows offscreen on both database kinds: the add
// window's opening and its Guardar switch, the finished product and its bill
// of materials, the component grid's after-edit rules, keys, lookups and
// paste, the cost chain as the cells and the label show it, the checks of
// each window in order with the list's password, the edit window in each
// status and after a failed load, and saves through both windows.
#include "ajusteprueba.h"
#include "produccionprueba.h"
#include "sesionprueba.h"

#include "alabrirse.h"
#include "capturas.h"
#include "ordentabulacion.h"
#include "registropruebas.h"
#include "respuestaspermisos.h"

#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "inventory/instalarinventario.h"
#include "inventory/listas/frmlistainventario.h"
#include "inventory/produccion/frmproduccion.h"
#include "inventory/produccion/guardadoproduccion.h"
#include "inventory/produccion/partidasproduccion.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/bajas/mdiiniciodescripcion.h"
#include "lists/definiciones/definiciones.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace CP = ColumnasProduccion;

namespace {

// A grid line as "code|description|unit|quantity|consumption|cost|total".
QString LineaProduccion(const Rejilla &g, int f)
{
    // Seven cells are joined, Codigo to Total, so a line with nothing in it reads as six bars,
    // "||||||"; the tests use that string for an empty or emptied line. The loop needs the column
    // constants to run without gaps from Codigo to Total.
    QStringList v;
    for (int c = CP::Codigo; c <= CP::Total; ++c)
        v << g.texto(f, c);
    return v.join(QLatin1Char('|'));
}

QStringList LineasProduccion(const Rejilla &g)
{
    // Starting after the fixed rows leaves the headings out, but empty lines are kept: a grid of
    // 100 rows gives 99 strings. Tests that compare the whole list therefore need a grid without
    // spare lines, or must trim it first as productoTerminado does.
    QStringList r;
    for (int f = g.filasFijas(); f < g.filas(); ++f)
        r << LineaProduccion(g, f);
    return r;
}

} // namespace

// Each test function, and each of its data rows, runs between its own init and cleanup, so the
// orders, stock and messages of one case do not reach the next. The helpers below either store an
// order without a window (guardada), fill the boxes without leaving them (llenar) or type as a
// user would (teclearYSalir); which one a test picks decides which rules of the window have run.
class TstFrmProduccion : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // A copy of the program-wide handlers taken in init and put back in cleanup, because
    // registradas and visorDesdeKardex call InstalarInventario, which registers its windows there.
    Manejadores m_antes;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // A stored order 1-A: 10 of PT with its bill, 2 of X at 5.125 and 0.5 of
    // Y at 2 (consumption 20 and 5, cost 102.5 + 10).
    QString guardada(const QString &status = QStringLiteral("EN PROCESO"), const QDate &fecha = QDate::currentDate())
    {
        // The order is saved by GuardarProduccion directly, under user OTRO and machine PLANTA2
        // and not the session's PRODUCCION and PLANTA1. Reading the stored user afterwards tells
        // whether a window wrote the order again. The save also moves stock: X goes from 100 to 80
        // and Y from 50 to 45, the starting point of the sums in guardarCambio.
        ContextoGuardadoProduccion ctx;
        ctx.bd = bd();
        ctx.sesion.Usuario = QStringLiteral("OTRO");
        ctx.sesion.Equipo = QStringLiteral("PLANTA2");
        const ResultadoGuardadoProduccion r = GuardarProduccion(
            ctx,
            DatosProduccionPrueba(10,
                                  {PartidaProduccionPrueba(1, QStringLiteral("X"), 2, 5.125),
                                   PartidaProduccionPrueba(2, QStringLiteral("Y"), 0.5, 2)},
                                  fecha),
            true);
        // The status is written straight into the table after a normal save, so lines and stock
        // stay as the order in process left them. The update has no condition and touches every
        // stored order, which is fine while the test has saved just this one. A reason is written
        // for BAJA and an empty text for other statuses.
        if (status != kEnProceso)
            bd().ejecutar(QStringLiteral("update produccion set status = ?, [motivo de baja] = ?"),
                          {status, status == kBajaProduccion ? QStringLiteral("ERROR DE CAPTURA") : QString()});
        return r.clave;
    }

    // The add window with every box filled (customer 7, PT, 10 units, an
    // observation) but no line.
    static void llenar(FrmProduccionOrden &v)
    {
        // The texts are set and not typed, so the rules for leaving a box do not run: PT's bill of
        // materials is not brought into the grid. The "sin-lineas" case of revisionAlta depends on
        // this, and imagenesParaMirar has to call the product search itself.
        v.Datos(1)->setText(QStringLiteral("7"));
        v.Datos(2)->setText(QStringLiteral("PT"));
        v.Datos(3)->setText(QStringLiteral("10"));
        v.Notas(6)->fijarTexto(QStringLiteral("LOTE 1"));
    }

    // The box `indice` typed into and left with Enter, in a shown window.
    static void teclearYSalir(FrmProduccionOrden &v, int indice, const QString &texto)
    {
        // The focus comes first because the rule under test runs when the box loses it, and
        // selecting everything makes the typed text replace the old one, such as the initial
        // "0.00". A read-only box ignores the typing, so the edit window's tests press F8 before
        // they call this for the quantity.
        QLineEdit *caja = v.Datos(indice);
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }

    int contarOrdenes() { return bd().escalar(QStringLiteral("select count(*) from produccion")).toInt(); }

private Q_SLOTS:
    // Called before every test function and every data row. It builds a new database session,
    // resets the shared environment to a user who may do everything, and loads the small catalogue
    // that the expected figures of all the tests are worked out from.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // The copy has to be taken before a test can install handlers, otherwise cleanup would put
        // the changed ones back.
        m_antes = manejadores();
        Entorno &e = entorno();
        e.sesion.PermitirGuardar = true;
        e.sesion.Usuario = QStringLiteral("PRODUCCION");
        e.sesion.Equipo = QStringLiteral("PLANTA1");
        // An administrator by default; the two revision tests turn this off before they set their
        // own permission letters.
        e.sesion.Administrador = true;
        e.seriesPredeterminadas.Produccion = QStringLiteral("A");
        // The letters are read by position: the first is the right to add (the "NSS" case is
        // refused when adding) and the third the right to change (the "SSN" case is refused when
        // changing).
        e.permisosUsuario.Produccion = QStringLiteral("SSS");
        // estadosCambio leaves a searched text here, and the edit window colours and selects the
        // lines with that code; clearing it keeps a later test from opening on an unexpected line.
        AyudaPrograma().TextoBuscado.clear();
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 1}, {"nombre", QStringLiteral("GENERAL")}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 7}, {"nombre", QStringLiteral("CLIENTE SIETE")}});
        // PT is the finished product, with 5 in stock, and PTALT is one of its alternate codes.
        // The finished-product box must not accept PTALT, while a grid line does accept ALTX for
        // X, so the two alternate codes test opposite rules.
        ProductoProduccion(
            bd(), QStringLiteral("PT"), 5,
            {{"pt", QStringLiteral("S")}, {"codigo1", QStringLiteral("PTALT")}, {"costo", 0}, {"marca", 1}});
        ProductoProduccion(bd(), QStringLiteral("X"), 100,
                           {{"codigo2", QStringLiteral("ALTX")}, {"costo", 5.125}, {"marca", 1}});
        // Y is measured in KG where the stored orders of guardada carry PZA for it; the difference
        // shows whether a line came from the catalogue or from the saved order.
        ProductoProduccion(bd(), QStringLiteral("Y"), 50,
                           {{"costo", 2}, {"unidad", QStringLiteral("KG")}, {"marca", 1}});
        // Z has no bill of materials.
        ProductoProduccion(bd(), QStringLiteral("Z"), 0, {{"pt", QStringLiteral("S")}, {"costo", 1}, {"marca", 1}});
        // The bill of PT per unit made: 2 of X, 0.5 of Y and 9 of NOESTA. NOESTA is not in the
        // catalogue, so an exploded bill has two lines and not three; it comes last, so the
        // numbering of the other two is unaffected.
        for (const auto &[item, componente, cantidad] :
             {std::tuple{1, "X", 2.0}, std::tuple{2, "Y", 0.5}, std::tuple{3, "NOESTA", 9.0}})
            InsertarFilaValida(bd(), QStringLiteral("productos consumos"),
                               {{"codigo", QStringLiteral("PT")},
                                {"equivale", QString::fromLatin1(componente)},
                                {"cantidad", cantidad},
                                {"item", item}});
    }
    // The handlers are put back before the session and its database go, so nothing a test
    // registered is left in the program-wide table for the next one.
    void cleanup()
    {
        manejadores() = m_antes;
        m_sesion.reset();
    }

    void registradas()
    {
        // Installing the inventory module must register both windows under their own object names
        // and a read-only opener for orders. The factories get no parent, so the test owns the
        // windows and the unique_ptr destroys them.
        InstalarInventario();
        for (const char *nombre : {"FrmProduccionA", "FrmProduccionC"}) {
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(nombre));
            QVERIFY(f);
            std::unique_ptr<QWidget> v(f(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(nombre));
        }
        QVERIFY(manejadores().documentosSoloLectura.value(QStringLiteral("produccion")));
    }

    // ---- the add window

    void apertura_data()
    {
        // The stored order 1-A exists before the window opens, so series A proposes folio 2, an
        // empty default series falls back to A and also gives 2, and series B, which has no
        // orders, starts at 1.
        QTest::addColumn<QString>("predeterminada");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("folio");
        QTest::newRow("serie-a-con-orden") << "A"
                                           << "A"
                                           << "2";
        QTest::newRow("sin-serie") << ""
                                   << "A"
                                   << "2";
        QTest::newRow("serie-nueva") << "B"
                                     << "B"
                                     << "1";
    }
    void apertura()
    {
        QFETCH(QString, predeterminada);
        guardada();
        // The default series has to be in place before the window is built, since the series and
        // the next folio are already compared right after it is shown.
        entorno().seriesPredeterminadas.Produccion = predeterminada;
        FrmProduccionA v;
        QVERIFY(MostrarActiva(v));
        QCOMPARE(v.windowTitle(), QStringLiteral("Producción  ALTAS"));
        QTEST(v.Serie->text(), "serie");
        QTEST(v.Datos(0)->text(), "folio");
        QVERIFY(v.Datos(0)->isReadOnly());
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        // "F1" is what the name labels show while no customer or product has been found;
        // productoTerminado expects the same text again after a code that is not accepted.
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("F1"));
        QCOMPARE(v.Nombre(1)->text(), QStringLiteral("F1"));
        QCOMPARE(v.Unidad->text(), QStringLiteral("?"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("0.00"));
        QCOMPARE(v.Status->text(), QStringLiteral("EN PROCESO"));
        QCOMPARE(v.Costo->text(), QStringLiteral("0.00"));
        QCOMPARE(v.ModificarConsumos->text(), QStringLiteral("CONSUMOS DE PRODUCTO TERMINADO"));
        QCOMPARE(v.Fecha->date(), QDate::currentDate());
        // One heading row and 99 empty lines. A grid filled from a bill is resized to its lines
        // instead, so the row count tells the two apart in later tests.
        QCOMPARE(v.Fg1->filas(), 100);
        QCOMPARE(v.Fg1->texto(0, CP::Codigo), QStringLiteral("Código <F1>"));
        // The heading colour marks the columns that can be typed into. Consumo and Total are
        // computed from the others and must not carry it.
        for (int c = CP::Codigo; c <= CP::Total; ++c)
            QCOMPARE(v.Fg1->colorFondo(0, c) == ColorMarcaEditable, c != CP::Consumo && c != CP::Total);
        QVERIFY(!v.Guardar->isEnabled());
        QCOMPARE(QApplication::focusWidget(), v.Datos(1));
        // F8 unlocks the folio and locks it again; Esc goes to Salir.
        v.Datos(0)->setFocus();
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(!v.Datos(0)->isReadOnly());
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(v.Datos(0)->isReadOnly());
        QTest::keyClick(v.Datos(0), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v.Salir);
        // Enter moves on, Up back; with Ctrl held Enter and Down do nothing.
        QCOMPARE(FocoTrasTecla(v.Datos(1), Qt::Key_Return), QStringLiteral("Datos2"));
        QCOMPARE(FocoTrasTecla(v.Datos(1), Qt::Key_Up), QStringLiteral("Datos0"));
        QCOMPARE(FocoTrasTecla(v.Datos(1), Qt::Key_Return | Qt::ControlModifier), QStringLiteral("Datos1"));
        QCOMPARE(FocoTrasTecla(v.Datos(1), Qt::Key_Down | Qt::ControlModifier), QStringLiteral("Datos1"));
        QCOMPARE(FocoTrasTecla(v.Fecha, Qt::Key_Return), QStringLiteral("Fg1"));
    }

    void guardarHabilitado_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("todo-lleno") << -1 << "" << true;
        QTest::newRow("cliente-cero") << 1 << "0" << false;
        QTest::newRow("folio-cero") << 0 << "0" << false;
        QTest::newRow("sin-producto") << 2 << "" << false;
        QTest::newRow("cantidad-cero") << 3 << "0.00" << false;
        QTest::newRow("cantidad-negativa") << 3 << "-1" << false;
    }
    void guardarHabilitado()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        // The window is not shown and no box is left with a key, so the switch has to react to the
        // change of the text alone.
        FrmProduccionA v;
        llenar(v);
        if (caja >= 0)
            v.Datos(caja)->setText(texto);
        QTEST(v.Guardar->isEnabled(), "habilitado");
    }

    // Leaving the finished-product box: the main code only, then the bill of
    // materials replaces the lines whenever the text names a product that
    // has one.
    void productoTerminado_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<QStringList>("lineas");
        // The line entered by hand: 7 per unit for 10 units is a consumption of 70, which at cost
        // 1 totals 70. It must survive whenever the code typed has no bill to replace it.
        const QStringList aMano{"Z|PRODUCTO Z|PZA|7|70|1|70"};
        // PT's bill for 10 units: X is 2 x 10 = 20 at 5.125, or 102.5, and Y is 0.5 x 10 = 5 at 2,
        // or 10. NOESTA is absent because the catalogue does not have it.
        const QStringList explotada{"X|PRODUCTO X|PZA|2|20|5.125|102.5", "Y|PRODUCTO Y|KG|0.5|5|2|10"};
        QTest::newRow("con-consumos") << "pt"
                                      << "PT"
                                      << "PRODUCTO PT"
                                      << "PZA" << explotada;
        QTest::newRow("sin-consumos") << "Z"
                                      << "Z"
                                      << "PRODUCTO Z"
                                      << "PZA" << aMano;
        // An alternate code does not name a finished product: the box is emptied, the name goes
        // back to "F1", the unit is blank and the grid is left alone, just as with an unknown
        // code.
        QTest::newRow("solo-codigo-alterno") << "PTALT"
                                             << ""
                                             << "F1"
                                             << "" << aMano;
        QTest::newRow("desconocido") << "NADA"
                                     << ""
                                     << "F1"
                                     << "" << aMano;
    }
    void productoTerminado()
    {
        QFETCH(QString, tecleado);
        QFETCH(QStringList, lineas);
        // With the company's capitals on, "pt" typed in lower case has to end as PT in the box.
        entorno().empresa.Utilizar_Mayusculas = true;
        FrmProduccionA v;
        QVERIFY(MostrarActiva(v));
        v.Datos(3)->setText(QStringLiteral("10"));
        // A line entered by hand, its per-unit quantity then changed.
        v.BuscarComponente(QStringLiteral("Z"), 1, 0);
        // fijarTexto changes the cell without running the after-edit rules; terminarEdicion runs
        // them, as when the user finishes typing. Without the second call the consumption and
        // total would not follow the 7.
        v.Fg1->fijarTexto(1, CP::Cantidad, QStringLiteral("7"));
        v.terminarEdicion(1, CP::Cantidad);
        teclearYSalir(v, 2, tecleado);
        // Enter goes on to the quantity box in every case, also when the code was refused and the
        // box emptied.
        QCOMPARE(QApplication::focusWidget(), v.Datos(3));
        QTEST(v.Datos(2)->text(), "codigo");
        QTEST(v.Nombre(1)->text(), "nombre");
        QTEST(v.Unidad->text(), "unidad");
        // A replaced grid holds exactly the bill's lines (the component
        // missing from the catalogue left out), numbered; one left alone
        // keeps its 99 lines.
        QStringList vistas = LineasProduccion(*v.Fg1);
        // Trailing empty lines are dropped, but never below the expected count. An extra line with
        // data, or an empty one in the middle, therefore still makes the comparison fail.
        while (vistas.size() > lineas.size() && vistas.constLast() == QLatin1String("||||||"))
            vistas.removeLast();
        QCOMPARE(vistas, lineas);
        // A bill of two lines leaves 3 rows with the heading; a grid that was not replaced keeps
        // its 100. The size of the expected list is enough to tell the cases apart, as the line by
        // hand is just one.
        QCOMPARE(v.Fg1->filas(), lineas.size() == 2 ? 3 : 100);
        QCOMPARE(v.Fg1->texto(2, 0), QStringLiteral("2"));
        QCOMPARE(v.Costo->text(), lineas.size() == 2 ? QStringLiteral("112.50") : QStringLiteral("70.00"));
    }

    // Leaving the box again after the lines were edited gives the bill back.
    void salirOtraVezReemplaza()
    {
        // The order is for 1 unit, so consumption equals the per-unit quantity. The edited X line
        // gives 9 x 5.125 = 46.125, and Y's line is deleted.
        FrmProduccionA v;
        QVERIFY(MostrarActiva(v));
        v.Datos(3)->setText(QStringLiteral("1"));
        teclearYSalir(v, 2, QStringLiteral("PT"));
        v.Fg1->fijarTexto(1, CP::Cantidad, QStringLiteral("9"));
        v.terminarEdicion(1, CP::Cantidad);
        v.Fg1->fijarCelda(2, CP::Codigo);
        // The key handler is called directly, so the grid does not need the focus. Deleting on the
        // code column removes the whole line, and the list below shows no empty one in its place.
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(LineasProduccion(*v.Fg1), QStringList{"X|PRODUCTO X|PZA|9|9|5.125|46.125"});
        // The text of the box is unchanged this time: leaving it is what brings the bill back, and
        // the edits made to the lines are lost. The cost returns to 10.25 + 1 = 11.25.
        v.Datos(2)->setFocus();
        QTest::keyClick(v.Datos(2), Qt::Key_Return);
        QCOMPARE(LineasProduccion(*v.Fg1),
                 (QStringList{"X|PRODUCTO X|PZA|2|2|5.125|10.25", "Y|PRODUCTO Y|KG|0.5|0.5|2|1"}));
        QCOMPARE(v.Costo->text(), QStringLiteral("11.25"));
    }

    // The quantity box: its format on leaving, the number the chain uses, the
    // label with thousands.
    void cantidadYCosto_data()
    {
        // "cantidad" and "costo" go into the grid line and "tecleado" into the box of units to
        // make. The "miles" case guards the thousands separator: the box is rewritten as 1,234.50,
        // and the calculation must still take 1234.5 from it.
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("costo");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("miles") << "1234.5"
                               << "1,234.50"
                               << "1"
                               << "1"
                               << "X|PRODUCTO X|PZA|1|1234.5|1|1234.5"
                               << "1,234.50";
        QTest::newRow("ejemplo") << "10"
                                 << "10.00"
                                 << "2"
                                 << "5.125"
                                 << "X|PRODUCTO X|PZA|2|20|5.125|102.5"
                                 << "102.50";
        // The per-unit quantity keeps 8 decimals (0.123456789 becomes 0.12345679) and the cost 4
        // (1.23456 becomes 1.2346). Their product, 0.15241975..., is rounded to 4 decimals in the
        // cell, 0.1524, and to 2 in the label, 0.15.
        QTest::newRow("ocho-y-cuatro-decimales") << "1"
                                                 << "1.00"
                                                 << "0.123456789"
                                                 << "1.23456"
                                                 << "X|PRODUCTO X|PZA|0.12345679|0.12345679|1.2346|0.1524"
                                                 << "0.15";
    }
    void cantidadYCosto()
    {
        QFETCH(QString, cantidad);
        QFETCH(QString, costo);
        FrmProduccionA v;
        QVERIFY(MostrarActiva(v));
        // The third argument is the per-unit quantity of the new line. It starts at 0 and the loop
        // then writes the quantity and the cost of the case, running the after-edit rules for
        // both.
        v.BuscarComponente(QStringLiteral("X"), 1, 0);
        for (const auto &[columna, texto] : {std::pair{CP::Cantidad, cantidad}, std::pair{CP::Costo, costo}}) {
            v.Fg1->fijarTexto(1, columna, texto);
            v.terminarEdicion(1, columna);
        }
        QFETCH(QString, tecleado);
        // Until this point the order is for 0.00 units, so the line's consumption is zero. Leaving
        // the box has to recompute the lines already in the grid as well as the label.
        teclearYSalir(v, 3, tecleado);
        QTEST(v.Datos(3)->text(), "caja");
        QTEST(LineaProduccion(*v.Fg1, 1), "linea");
        QTEST(v.Costo->text(), "etiqueta");
    }

    // ---- the grid

    void trasEditar_data()
    {
        // "conCodigo" starts from a line of Y with 1 per unit, and "columna" is the column number,
        // 1 for the code up to 6 for the cost. Column 5, the consumption, has no case because it
        // is computed and not typed.
        QTest::addColumn<bool>("conCodigo");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("linea");
        // The typed code is trimmed, matched whatever its case and replaced by the main code. The
        // quantity of the new line stays at 0, so the totals are 0 too.
        QTest::newRow("codigo-alterno") << false << 1 << " altx "
                                        << "X|PRODUCTO X|PZA|0|0|5.125|0";
        QTest::newRow("codigo-desconocido") << true << 1 << "NOESTA"
                                            << "||||||";
        QTest::newRow("codigo-borrado") << true << 1 << ""
                                        << "||||||";
        // Spaces around the text and the apostrophe are removed and the rest is put in capitals;
        // the figures of the line do not change.
        QTest::newRow("descripcion") << true << 2 << " tornillo' "
                                     << "Y|TORNILLO|KG|1|10|2|20";
        QTest::newRow("descripcion-sin-codigo") << false << 2 << "tornillo"
                                                << "||||||";
        QTest::newRow("unidad") << true << 3 << "lt"
                                << "Y|PRODUCTO Y|LT|1|10|2|20";
        QTest::newRow("cantidad") << true << 4 << "1.5"
                                  << "Y|PRODUCTO Y|KG|1.5|15|2|30";
        QTest::newRow("cantidad-no-numero") << true << 4 << "abc"
                                            << "Y|PRODUCTO Y|KG|0|0|2|0";
        // A line without a code cannot hold other data: whatever is typed in its description,
        // quantity or cost is wiped.
        QTest::newRow("cantidad-sin-codigo") << false << 4 << "3"
                                             << "||||||";
        QTest::newRow("costo") << true << 6 << "3.5"
                               << "Y|PRODUCTO Y|KG|1|10|3.5|35";
        QTest::newRow("costo-sin-codigo") << false << 6 << "3"
                                          << "||||||";
    }
    void trasEditar()
    {
        QFETCH(bool, conCodigo);
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        FrmProduccionA v;
        // The units to make are set before the line is loaded, so Y starts as 1 x 10 = 10 at 2, or
        // 20, and the cases can show how a single edit changes those numbers.
        v.Datos(3)->setText(QStringLiteral("10"));
        if (conCodigo)
            v.BuscarComponente(QStringLiteral("Y"), 1, 1);
        v.Fg1->fijarTexto(1, columna, tecleado);
        v.terminarEdicion(1, columna);
        QTEST(LineaProduccion(*v.Fg1, 1), "linea");
        // The rules correct or empty the cell without a message, even for an unknown code or a
        // quantity that is not a number.
        QCOMPARE(ui().textos(), QStringList{});
    }

    void teclaSuprimir_data()
    {
        // Delete means something different by column: on the code it removes the line, on the
        // quantity or the cost it writes 0 and recomputes, and on the description, the unit and
        // the computed consumption it changes nothing. Clearing either factor of X takes its
        // 102.50 off the cost and leaves Y's 10.00.
        QTest::addColumn<int>("columna");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("costo");
        const QString x = QStringLiteral("X|PRODUCTO X|PZA|2|20|5.125|102.5");
        const QString y = QStringLiteral("Y|PRODUCTO Y|KG|0.5|5|2|10");
        QTest::newRow("codigo-quita-la-linea") << 1 << QStringList{y} << "10.00";
        QTest::newRow("descripcion-nada") << 2 << QStringList{x, y} << "112.50";
        QTest::newRow("unidad-nada") << 3 << QStringList{x, y} << "112.50";
        QTest::newRow("cantidad") << 4 << QStringList{"X|PRODUCTO X|PZA|0|0|5.125|0", y} << "10.00";
        QTest::newRow("consumo-calculado") << 5 << QStringList{x, y} << "112.50";
        QTest::newRow("costo") << 6 << QStringList{"X|PRODUCTO X|PZA|2|20|0|0", y} << "10.00";
    }
    void teclaSuprimir()
    {
        QFETCH(int, columna);
        FrmProduccionA v;
        QVERIFY(MostrarActiva(v));
        v.Datos(3)->setText(QStringLiteral("10"));
        teclearYSalir(v, 2, QStringLiteral("PT"));
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, columna);
        // The key goes to the grid widget itself and not to teclaRejilla, so this also proves that
        // the grid hands its keys to the window.
        QTest::keyClick(v.Fg1, Qt::Key_Delete);
        QTEST(LineasProduccion(*v.Fg1), "lineas");
        QTEST(v.Costo->text(), "costo");
    }

    void teclasRejilla()
    {
        FrmProduccionA v;
        QVERIFY(MostrarActiva(v));
        v.BuscarComponente(QStringLiteral("Y"), 1, 1);
        v.Fg1->setFocus();
        // Enter: one column to the right, from the last to the next line's
        // code; the last line's row stays.
        v.Fg1->fijarCelda(1, CP::Unidad);
        QTest::keyClick(v.Fg1, Qt::Key_Return);
        QCOMPARE(v.Fg1->columna(), CP::Cantidad);
        v.Fg1->fijarCelda(1, CP::Total);
        QTest::keyClick(v.Fg1, Qt::Key_Return);
        QCOMPARE(std::pair(v.Fg1->fila(), v.Fg1->columna()), std::pair(2, CP::Codigo));
        v.Fg1->fijarCelda(99, CP::Total);
        QTest::keyClick(v.Fg1, Qt::Key_Return);
        QCOMPARE(std::pair(v.Fg1->fila(), v.Fg1->columna()), std::pair(99, CP::Codigo));
        // Insert on the code column puts an empty line at the current one;
        // elsewhere it does nothing.
        v.Fg1->fijarCelda(1, CP::Cantidad);
        QTest::keyClick(v.Fg1, Qt::Key_Insert);
        QCOMPARE(v.Fg1->filas(), 100);
        v.Fg1->fijarCelda(1, CP::Codigo);
        QTest::keyClick(v.Fg1, Qt::Key_Insert);
        QCOMPARE(v.Fg1->texto(1, CP::Codigo), QString());
        QCOMPARE(v.Fg1->texto(2, CP::Codigo), QStringLiteral("Y"));
        QCOMPARE(v.Fg1->filas(), 101);
        // Escape is a round trip: from the grid to Salir, and from Salir back to the grid.
        QTest::keyClick(v.Fg1, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v.Salir);
        QTest::keyClick(v.Salir, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v.Fg1);
    }

    // F1 on a line looks up the products (any code, the catalogue's cost),
    // except in the computed consumption.
    void ayudaEnRejilla_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("abiertas");
        QTest::addColumn<QString>("linea");
        QTest::newRow("codigo") << 1 << 1 << "X|PRODUCTO X|PZA|0|0|5.125|0";
        QTest::newRow("costo") << 6 << 1 << "X|PRODUCTO X|PZA|0|0|5.125|0";
        QTest::newRow("consumo") << 5 << 0 << "||||||";
    }
    void ayudaEnRejilla()
    {
        QFETCH(int, columna);
        FrmProduccionA v;
        QVERIFY(MostrarActiva(v));
        // The reaction has to be set up before F1 is pressed, because it acts on the lookup while
        // that window is open: it finds X among the rows after the headings and picks it.
        AlAbrirse<MDIInicioTablas> lista([](MDIInicioTablas &t) {
            const int f = t.Fg1->buscarFila(QStringLiteral("X"), t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, columna);
        QTest::keyClick(v.Fg1, Qt::Key_F1);
        QTEST(lista.abiertos, "abiertas");
        QTEST(LineaProduccion(*v.Fg1, 1), "linea");
        // After a pick the cursor stands on the description, whichever column F1 was pressed in.
        // Without a lookup the position is not checked.
        if (lista.abiertos)
            QCOMPARE(v.Fg1->columna(), CP::Descripcion);
    }

    // F1 in the header boxes: the customer's lookup, the finished products'
    // lookup, and nothing elsewhere.
    void ayudaEnCajas_data()
    {
        // "abiertas" is how many lookups F1 must open and "texto" what the box holds afterwards.
        // In the edit window the customer can still be looked up, but the finished product cannot:
        // its box is read-only there.
        QTest::addColumn<bool>("alta");
        QTest::addColumn<int>("caja");
        QTest::addColumn<int>("abiertas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("folio") << true << 0 << 0 << "1";
        QTest::newRow("cliente") << true << 1 << 1 << "7";
        QTest::newRow("producto-terminado") << true << 2 << 1 << "PT";
        QTest::newRow("cantidad") << true << 3 << 0 << "0.00";
        QTest::newRow("operador-inicia") << true << 4 << 0 << "";
        QTest::newRow("operador-termina") << true << 5 << 0 << "";
        QTest::newRow("cambios-cliente") << false << 1 << 1 << "7";
        QTest::newRow("cambios-producto-terminado") << false << 2 << 0 << "PT";
        QTest::newRow("cambios-cantidad") << false << 3 << 0 << "10.00";
    }
    void ayudaEnCajas()
    {
        QFETCH(bool, alta);
        QFETCH(int, caja);
        // The edit window reads the current order's key while it is being built, so the key has to
        // be set before the constructor runs.
        if (!alta)
            entorno().registroActual.Produccion = guardada();
        std::unique_ptr<FrmProduccionOrden> v;
        if (alta)
            v = std::make_unique<FrmProduccionA>();
        else
            v = std::make_unique<FrmProduccionC>();
        QVERIFY(MostrarActiva(*v));
        const QString buscado = caja == 1 ? QStringLiteral("7") : QStringLiteral("PT");
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            const int f = t.Fg1->buscarFila(buscado, t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        v->Datos(caja)->setFocus();
        QTest::keyClick(v->Datos(caja), Qt::Key_F1);
        QFETCH(int, abiertas);
        QCOMPARE(lista.abiertos, abiertas);
        QTEST(v->Datos(caja)->text(), "texto");
        // The customer's name is waited for and not compared at once, so the test does not depend
        // on the label being filled before F1 returns.
        if (caja == 1)
            QTRY_COMPARE(v->Nombre(0)->text(), QStringLiteral("CLIENTE SIETE"));
        if (alta && caja == 2) {
            // The pick explodes the bill and goes on to the quantity.
            QCOMPARE(v->Nombre(1)->text(), QStringLiteral("PRODUCTO PT"));
            QCOMPARE(v->focusWidget(), v->Datos(3));
            QCOMPARE(v->Fg1->filas(), 3);
        }
    }

    // The quantity to produce takes only the keys of a number; a pasted word
    // is refused naming the box by its caption.
    void cantidadAProducir()
    {
        FrmProduccionA v;
        // Letters are dropped as they are typed, the "e" of an exponent included, so "1x2.5e"
        // leaves 12.5. A paste arrives as a whole instead, and it is refused with a message that
        // leaves the box empty.
        v.Datos(3)->clear();
        QTest::keyClicks(v.Datos(3), QStringLiteral("1x2.5e"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("12.5"));
        v.Datos(3)->clear();
        QApplication::clipboard()->setText(QStringLiteral("DOS"));
        QTest::keyClick(v.Datos(3), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ui().textos(),
                 QStringList{QStringLiteral("La casilla \"Cantidad a Producir\", \"DOS\", no es un número: se "
                                            "escribe con dígitos, punto decimal y sin letras (por ejemplo 1250.50).")});
        QCOMPARE(v.Datos(3)->text(), QString());
    }

    void pegar()
    {
        FrmProduccionA v;
        v.Datos(3)->setText(QStringLiteral("2"));
        v.Fg1->fijarCelda(1, CP::Codigo);
        // For 2 units: "altx" becomes X with 4 x 2 = 8 at the catalogue's 5.125, or 41, and the
        // pasted cost of 99 is not used. "y" gives 0.5 x 2 = 1 at 2, or 2, and the label adds both
        // to 43.00. The 21-character code empties its own line without stopping the rows after it.
        v.PegarPartidas(QStringLiteral("Código <F1>\tDescripción\tUda\tCantidad\r\n"
                                       "altx\tX\tX\t4\t0\t99\r\n")
                        + QString(21, QLatin1Char('C')) + QStringLiteral("\tY\tY\t1\r\ny\t\t\t0.5\r\n"));
        // The caption row gone, the code loaded with its pasted quantity and
        // its catalogue cost, the long code's line emptied.
        QCOMPARE(LineaProduccion(*v.Fg1, 1), QStringLiteral("X|PRODUCTO X|PZA|4|8|5.125|41"));
        QCOMPARE(LineaProduccion(*v.Fg1, 2), QStringLiteral("||||||"));
        QCOMPARE(LineaProduccion(*v.Fg1, 3), QStringLiteral("Y|PRODUCTO Y|KG|0.5|1|2|2"));
        QCOMPARE(v.Costo->text(), QStringLiteral("43.00"));
        QCOMPARE(ui().textos(), QStringList{});
    }

    // The "..." of the description: the dialog on a line with a code only.
    void descripcion_data()
    {
        QTest::addColumn<bool>("conCodigo");
        QTest::addColumn<int>("abiertos");
        QTest::addColumn<QString>("queda");
        QTest::newRow("con-codigo") << true << 1 << "Tornillo de acero";
        QTest::newRow("sin-codigo") << false << 0 << "";
    }
    void descripcion()
    {
        QFETCH(bool, conCodigo);
        // Without the company's capitals the dialog keeps what was typed.
        entorno().empresa.Utilizar_Mayusculas = false;
        FrmProduccionA v;
        QVERIFY(MostrarActiva(v));
        if (conCodigo)
            v.BuscarComponente(QStringLiteral("X"), 1, 1);
        // The dialog works on the line of the current cell; with no code there it must not open,
        // and the description stays empty.
        v.Fg1->fijarCelda(1, CP::Descripcion);
        // Set up before the call because the dialog is answered while it is open. It must start
        // from the description already in the line and hand the new one back on Aceptar.
        AlAbrirse<MDIInicioDescripcion> dialogo([](MDIInicioDescripcion &d) {
            QCOMPARE(d.Datos0->texto(), QStringLiteral("PRODUCTO X"));
            d.Datos0->fijarTexto(QStringLiteral("Tornillo de acero"));
            d.Aceptar->click();
        });
        v.EditarDescripcion();
        QTEST(dialogo.abiertos, "abiertos");
        QTEST(v.Fg1->texto(1, CP::Descripcion), "queda");
    }

    // ---- the checks, in order: the first refusal wins

    void revisionAlta_data()
    {
        // Cases are listed in the order of the checks, and the first two also break later ones, so
        // the expected message proves which check comes first. In "unidad", "-" means no line is
        // entered at all, while an empty text means a line whose unit is blanked.
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QString>("obs");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("enObservaciones");
        QTest::newRow("sin-derecho-de-alta") << "NSS"
                                             << ""
                                             << "-"
                                             << "Este usuario no tiene permisos para el registro de altas" << false;
        // The other two permission letters are N here, and the refusal is still about the
        // observation: adding needs the first letter alone.
        QTest::newRow("sin-observacion") << "SNN"
                                         << ""
                                         << "-"
                                         << "Se requiere la entrada de una observación" << true;
        QTest::newRow("linea-sin-unidad") << "SSS"
                                          << "LOTE"
                                          << ""
                                          << "Se requiere una descripción ó unidad para la fila: 1" << false;
        QTest::newRow("sin-lineas") << "SSS"
                                    << "LOTE"
                                    << "-"
                                    << "Se requiere al menos el registro de una partida" << false;
    }
    void revisionAlta()
    {
        QFETCH(QString, obs);
        QFETCH(QString, unidad);
        entorno().sesion.Administrador = false;
        QFETCH(QString, permisos);
        entorno().permisosUsuario.Produccion = permisos;
        FrmProduccionA v;
        QVERIFY(MostrarActiva(v));
        // All the boxes are filled first so that Guardar is enabled and the click reaches the
        // checks; the observation of the case then replaces the usual one.
        llenar(v);
        v.Notas(6)->fijarTexto(obs);
        if (unidad != QLatin1String("-")) {
            v.BuscarComponente(QStringLiteral("X"), 1, 2);
            v.Fg1->fijarTexto(1, CP::Unidad, unidad);
        }
        v.Guardar->click();
        // Joining the messages with a bar makes a second one show up in the comparison, so exactly
        // one refusal is accepted.
        QTEST(ui().textos().join(QLatin1Char('|')), "mensaje");
        // A missing observation puts the focus in its box so that it can be typed at once; the
        // other refusals must not send it there.
        QTEST(QApplication::focusWidget() == v.Notas(6), "enObservaciones");
        QVERIFY(v.isVisible());
        QCOMPARE(contarOrdenes(), 0);
    }

    void revisionCambio_data()
    {
        // "meses" moves the order's date away from today. The first three cases set it two months
        // back and all of them leave no lines, so each refusal has to win over the later ones.
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QString>("obs");
        QTest::addColumn<int>("meses");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin-derecho-de-cambio")
            << "SSN"
            << "" << -2 << "Este usuario no tiene permisos para cambios de registros";
        QTest::newRow("sin-observacion") << "SSS"
                                         << "" << -2 << "Se requiere la entrada de una observación";
        QTest::newRow("fuera-de-mes") << "SSS"
                                      << "CAMBIO" << -2 << "Este movimiento se encuentra fuera de fecha";
        QTest::newRow("sin-lineas") << "SSS"
                                    << "CAMBIO" << 0 << "Se requiere al menos el registro de una partida";
    }
    void revisionCambio()
    {
        QFETCH(QString, obs);
        QFETCH(int, meses);
        entorno().registroActual.Produccion = guardada();
        entorno().sesion.Administrador = false;
        QFETCH(QString, permisos);
        entorno().permisosUsuario.Produccion = permisos;
        FrmProduccionC v;
        QVERIFY(MostrarActiva(v));
        // Guardar is enabled even for the user without the right to change: that right is checked
        // on the click and not on opening the window.
        QVERIFY(v.Guardar->isEnabled());
        v.Notas(6)->fijarTexto(obs);
        v.Fecha->setDate(QDate::currentDate().addMonths(meses));
        // Every later check would refuse too: no line is left.
        for (int f = 1; f < v.Fg1->filas(); ++f)
            LimpiarFila(*v.Fg1, f);
        // The stored lines are read before the click and compared after it, because a refused save
        // must leave both the lines and the header's observation as they were.
        const QStringList antes = FilasDe(bd(), QStringLiteral("select * from [produccion detalles] order by item"));
        v.Guardar->click();
        QTEST(ui().textos().join(QLatin1Char('|')), "mensaje");
        QVERIFY(v.isVisible());
        QCOMPARE(FilasDe(bd(), QStringLiteral("select * from [produccion detalles] order by item")), antes);
        QCOMPARE(FilasDe(bd(), QStringLiteral("select obs from produccion")), QStringList{"ORDEN DE PRUEBA"});
    }

    // The password the list asks for adding (operation 1) or changing (3),
    // after every other check.
    void contrasenaDeLaLista_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("guardada");
        QTest::newRow("alta-esc") << true << kEscPermisos << false;
        QTest::newRow("alta-con-clave") << true << "CLAVE" << true;
        QTest::newRow("cambio-esc") << false << kEscPermisos << false;
        QTest::newRow("cambio-con-clave") << false << "CLAVE" << true;
    }
    void contrasenaDeLaLista()
    {
        QFETCH(bool, alta);
        QFETCH(QString, respuesta);
        QFETCH(bool, guardada);
        entorno().sesion.Contrasena = QStringLiteral("CLAVE");
        // The test column "guardada" hides the method of the same name inside this function, so
        // the call needs this->.
        if (!alta)
            entorno().registroActual.Produccion = this->guardada();
        // An inventory list over the orders stands in for theirs.
        const QString sentencia = QStringLiteral("select produccion, serie, folio, fecha, cliente, codigo, status "
                                                 "from produccion");
        // The list's security text has one entry for each of the 11 operations, ended by a
        // carriage return. The entry with "|1||0" asks for the password: the first when adding,
        // the third when changing.
        QString seguridad;
        for (int operacion = 1; operacion <= 11; ++operacion)
            seguridad += (operacion == (alta ? 1 : 3) ? QStringLiteral("|1||0") : QStringLiteral("|0||0")) + QChar(13);
        // The list takes its statement and security from this row, stored under the caption of its
        // definition for the default user, so the row has to exist before the list is built.
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                     "seguridad, ordenar, extender, renglon, altura, posicion) "
                                     "values (?, ?, ?, ?, ?, '', ?, '', 0, 0, 0, 0)"),
                      {DefinicionAjustes().caption, kUsuarioPredeterminado, sentencia,
                       CadenaPredeterminada(bd(), sentencia), sentencia, seguridad});
        FrmListaInventario lista(DefinicionAjustes());
        QSignalSpy contadas(&lista, &VentanaLista::filasContadas);
        lista.show();
        // The rows may have been counted before or after this point. Looking at the signals
        // already received first avoids waiting 10 seconds for one that has passed.
        QVERIFY(!contadas.isEmpty() || contadas.wait(10000));
        const int filasAntes = lista.Fg1->filas();
        std::unique_ptr<FrmProduccionOrden> v;
        if (alta) {
            v = std::make_unique<FrmProduccionA>(&lista);
            // The order is complete, with boxes, observation and a line, so no other check refuses
            // it and the password is the last thing between the click and the save.
            llenar(*v);
            v->BuscarComponente(QStringLiteral("X"), 1, 1);
        } else {
            v = std::make_unique<FrmProduccionC>(&lista);
        }
        QVERIFY(MostrarActiva(*v));
        // Messages from before this point are cleared, so the empty list expected below speaks of
        // the save alone.
        ui().limpiar();
        RespuestasPermisos permisos({respuesta});
        v->Guardar->click();
        QCOMPARE(ui().textos(), QStringList{});
        QCOMPARE(permisos.mensajes, QStringList{QStringLiteral("Escriba la contraseña del usuario")});
        // Esc at the password must not accept the window, and nothing is written: the stored order
        // keeps user OTRO, or there is no order at all when adding. With the password the row
        // carries PRODUCCION.
        QCOMPARE(v->result(), guardada ? int(QDialog::Accepted) : 0);
        QCOMPARE(FilasDe(bd(), QStringLiteral("select count(*), max(usuario) from produccion")),
                 QStringList{guardada ? QStringLiteral("1|PRODUCCION")
                                      : (alta ? QStringLiteral("0|null") : QStringLiteral("1|OTRO"))});
        // A new order comes into the list as a row of its own.
        QCOMPARE(lista.Fg1->filas(), filasAntes + (alta && guardada ? 1 : 0));
    }

    // ---- the edit window

    void estadosCambio_data()
    {
        // "caso" is either the status to store or one of two special words: "sin-clave" opens a
        // key that has no order, and "visor" opens an order in process with Guardar hidden.
        // Visible and enabled are separate columns because the viewer hides the button without
        // disabling it.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<QString>("folio");
        QTest::newRow("en-proceso") << "EN PROCESO" << true << true << "1";
        QTest::newRow("cerrada") << "CERRADA" << true << false << "1";
        QTest::newRow("baja") << "BAJA" << true << false << "1";
        QTest::newRow("clave-inexistente") << "sin-clave" << true << false << "0";
        QTest::newRow("desde-el-kardex") << "visor" << false << true << "1";
    }
    void estadosCambio()
    {
        QFETCH(QString, caso);
        QFETCH(bool, visible);
        QFETCH(bool, habilitado);
        // True for the three cases whose text is a real status; the two special words store an
        // ordinary order in process.
        const bool status = caso != QLatin1String("sin-clave") && caso != QLatin1String("visor");
        const QString clave = guardada(status ? caso : kEnProceso.toString());
        entorno().registroActual.Produccion = caso == QLatin1String("sin-clave") ? QStringLiteral("9-A") : clave;
        // Lower case on purpose: the line of Y must still be found, coloured and made the current
        // one.
        AyudaPrograma().TextoBuscado = QStringLiteral("y");
        FrmProduccionC v(nullptr, caso == QLatin1String("visor"));
        QVERIFY(MostrarActiva(v));
        QCOMPARE(v.windowTitle(), QStringLiteral("Producción  CAMBIOS"));
        QCOMPARE(!v.Guardar->isHidden(), visible);
        QCOMPARE(v.Guardar->isEnabled(), habilitado);
        QVERIFY(!v.cargaIncompleta());
        // The grid can be typed into exactly when the order can be saved.
        QCOMPARE(v.Fg1->colorFondo(0, CP::Codigo), habilitado ? ColorMarcaEditable : ColorMarcaConsulta);
        QTEST(v.Datos(0)->text(), "folio");
        QVERIFY(v.Datos(0)->isReadOnly());
        QVERIFY(v.Datos(2)->isReadOnly());
        QVERIFY(v.Datos(3)->isReadOnly());
        QCOMPARE(v.Notas(7)->isVisible(), caso == QLatin1String("BAJA"));
        QCOMPARE(ui().textos(), QStringList{});
        // A key without an order opens without a message, with zeros in the boxes and a grid of
        // the heading and one empty line. The checks that follow need a loaded order, so the case
        // ends here.
        if (caso == QLatin1String("sin-clave")) {
            QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
            QCOMPARE(v.Datos(3)->text(), QStringLiteral("0.00"));
            QCOMPARE(v.Fg1->filas(), 2);
            return;
        }
        QCOMPARE(v.Serie->text(), QStringLiteral("A"));
        QCOMPARE(v.Status->text(), status ? caso : kEnProceso.toString());
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("7"));
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("CLIENTE SIETE"));
        QCOMPARE(v.Datos(2)->text(), QStringLiteral("PT"));
        QCOMPARE(v.Nombre(1)->text(), QStringLiteral("PRODUCTO PT"));
        QCOMPARE(v.Unidad->text(), QStringLiteral("PZA"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("10.00"));
        QCOMPARE(v.Datos(4)->text(), QStringLiteral("JUAN"));
        QCOMPARE(v.Datos(5)->text(), QStringLiteral("PEDRO"));
        QCOMPARE(v.Notas(6)->texto(), QStringLiteral("ORDEN DE PRUEBA"));
        if (caso == QLatin1String("BAJA"))
            QCOMPARE(v.Notas(7)->texto(), QStringLiteral("ERROR DE CAPTURA"));
        // Y shows PZA, as the order was stored, and not the catalogue's KG: opening an order takes
        // its lines as they were saved.
        QCOMPARE(LineasProduccion(*v.Fg1),
                 (QStringList{"X|PRODUCTO X|PZA|2|20|5.125|102.5", "Y|PRODUCTO Y|PZA|0.5|5|2|10"}));
        QCOMPARE(v.Costo->text(), QStringLiteral("112.50"));
        // The lines of the code last searched in a list are marked blue.
        QCOMPARE(v.Fg1->colorTexto(2, CP::Codigo), QColor(0, 0, 255));
        QCOMPARE(v.Fg1->fila(), 2);
        // Every change of a header box decides Guardar again.
        v.Datos(1)->setText(QStringLiteral("0"));
        QVERIFY(!v.Guardar->isEnabled());
        v.Datos(1)->setText(QStringLiteral("7"));
        QCOMPARE(v.Guardar->isEnabled(), habilitado);
        // A read-only grid takes neither a paste nor a picked product.
        v.Fg1->fijarCelda(1, CP::Codigo);
        v.PegarPartidas(QStringLiteral("Z\t\t\t3"));
        AlAbrirse<MDIInicioTablas> lista([](MDIInicioTablas &t) {
            t.Fg1->fijarCelda(t.Fg1->buscarFila(QStringLiteral("Z"), t.Fg1->filasFijas(), 1), 1);
            t.ElegirFila(true);
        });
        v.AyudaProduccion(QStringLiteral("P"));
        QCOMPARE(v.Fg1->texto(1, CP::Codigo), habilitado ? QStringLiteral("Z") : QStringLiteral("X"));
    }

    // A step of the load that fails is shown, the next ones run, and the
    // window stays read-only: a half-read order is never saved over.
    void cargaIncompleta()
    {
        const QString clave = guardada();
        entorno().registroActual.Produccion = clave;
        // Dropping the table makes just the reading of the lines fail. The database belongs to
        // this test's session, so no other test is affected.
        bd().ejecutar(QStringLiteral("drop table [produccion detalles]"));
        FrmProduccionC v;
        QVERIFY(v.cargaIncompleta());
        // Exactly one critical message for the failed step; the customer and the product's name
        // are still there because the remaining steps ran.
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("7"));
        QCOMPARE(v.Nombre(1)->text(), QStringLiteral("PRODUCTO PT"));
        QVERIFY(!v.Guardar->isEnabled());
        QCOMPARE(v.Fg1->colorFondo(0, CP::Codigo), ColorMarcaConsulta);
        // Typing into the header does not bring Guardar back.
        v.Datos(1)->setText(QStringLiteral("7"));
        QVERIFY(!v.Guardar->isEnabled());
    }

    // F8 unlocks the quantity; the lines keep their per-unit quantities.
    void cambioDeCantidad()
    {
        // The stored order for 10 units is raised to 12: X becomes 2 x 12 = 24 at 5.125, or 123,
        // and Y 0.5 x 12 = 6 at 2, or 12, which makes 135.00. The per-unit quantities, 2 and 0.5,
        // are the inputs and stay.
        entorno().registroActual.Produccion = guardada();
        FrmProduccionC v;
        QVERIFY(MostrarActiva(v));
        v.Datos(3)->setFocus();
        QTest::keyClick(v.Datos(3), Qt::Key_F8);
        QVERIFY(!v.Datos(3)->isReadOnly());
        teclearYSalir(v, 3, QStringLiteral("12"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("12.00"));
        QCOMPARE(LineasProduccion(*v.Fg1),
                 (QStringList{"X|PRODUCTO X|PZA|2|24|5.125|123", "Y|PRODUCTO Y|PZA|0.5|6|2|12"}));
        QCOMPARE(v.Costo->text(), QStringLiteral("135.00"));
        // Leaving the box does not lock it again; F8 has to be pressed a second time.
        v.Datos(3)->setFocus();
        QTest::keyClick(v.Datos(3), Qt::Key_F8);
        QVERIFY(v.Datos(3)->isReadOnly());
    }

    // ---- saving through the windows

    void guardarAlta()
    {
        // With the capitals on, "pt", "juan" and "altx" are typed in lower case and must be stored
        // as PT, JUAN and, through its alternate code, X.
        entorno().empresa.Utilizar_Mayusculas = true;
        FrmProduccionA v;
        QVERIFY(MostrarActiva(v));
        teclearYSalir(v, 1, QStringLiteral("7"));
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("CLIENTE SIETE"));
        teclearYSalir(v, 2, QStringLiteral("pt"));
        // The product was entered while the order was still for 0.00 units, so the bill's lines
        // get their real consumption when this box is left.
        teclearYSalir(v, 3, QStringLiteral("10"));
        teclearYSalir(v, 4, QStringLiteral("juan"));
        v.Notas(6)->fijarTexto(QStringLiteral("LOTE 1"));
        // A component typed by its alternate code on a line added after the
        // bill's last.
        v.Fg1->fijarCelda(2, CP::Codigo);
        QTest::keyClick(v.Fg1, Qt::Key_Insert);
        QCOMPARE(v.Fg1->fila(), 3);
        v.Fg1->fijarTexto(3, CP::Codigo, QStringLiteral("altx"));
        v.terminarEdicion(3, CP::Codigo);
        // The code left the quantity at 0. With 0.2 x 10 = 2 at 5.125 the line adds 10.25 to the
        // 112.50 of the bill, which gives 122.75. The same component may stand on two lines.
        v.Fg1->fijarTexto(3, CP::Cantidad, QStringLiteral("0.2"));
        v.terminarEdicion(3, CP::Cantidad);
        QCOMPARE(v.Costo->text(), QStringLiteral("122.75"));
        QVERIFY(v.Guardar->isEnabled());
        v.Guardar->click();
        QCOMPARE(ui().textos(), QStringList{});
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // The window leaves the key of the new order, folio and series, as the current record.
        QCOMPARE(entorno().registroActual.Produccion, QStringLiteral("1-A"));
        QCOMPARE(FilasDe(bd(), QStringLiteral("select produccion, serie, folio, cliente, codigo, cantidad, "
                                              "operadorinicia, obs, costo, status, usuario, equipo from produccion")),
                 QStringList{"1-A|A|1|7|PT|10|JUAN|LOTE 1|122.75|EN PROCESO|PRODUCCION|PLANTA1"});
        // Both lines of X are stored separately with their own item numbers, and Y carries the
        // catalogue's KG because this order was built from the bill.
        QCOMPARE(FilasDe(bd(), QStringLiteral("select item, codigo, descripcion, unidad, cantidad, consumo, costo, "
                                              "total from [produccion detalles] order by item")),
                 (QStringList{"1|X|PRODUCTO X|PZA|2|20|5.125|102.5", "2|Y|PRODUCTO Y|KG|0.5|5|2|10",
                              "3|X|PRODUCTO X|PZA|0.2|2|5.125|10.25"}));
        // X gives 20 and 2, Y 5; the finished product waits for its finish.
        QCOMPARE(Almacen1(bd(), {"PT", "X", "Y"}), (QStringList{"PT:5", "X:78", "Y:45"}));
    }

    // Two changes are saved together, a new quantity and a removed line, to prove that the stock
    // is corrected from the old consumption and not just lowered by the new one.
    void guardarCambio()
    {
        entorno().registroActual.Produccion = guardada();
        FrmProduccionC v;
        QVERIFY(MostrarActiva(v));
        // The quantity box opens locked in the edit window; without F8 the 12 would not get in and
        // the order would stay at 10.
        v.Datos(3)->setFocus();
        QTest::keyClick(v.Datos(3), Qt::Key_F8);
        teclearYSalir(v, 3, QStringLiteral("12"));
        // Y's line goes; its consumption comes back whole.
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(2, CP::Codigo);
        QTest::keyClick(v.Fg1, Qt::Key_Delete);
        v.Guardar->click();
        QCOMPARE(ui().textos(), QStringList{});
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // The cost is X's total alone, 24 x 5.125 = 123, and the user is now PRODUCCION and no
        // longer OTRO, who stored the order.
        QCOMPARE(FilasDe(bd(), QStringLiteral("select cantidad, costo, status, usuario from produccion")),
                 QStringList{"12|123|EN PROCESO|PRODUCCION"});
        QCOMPARE(FilasDe(bd(), QStringLiteral("select item, codigo, consumo, total from [produccion detalles]")),
                 QStringList{"1|X|24|123"});
        // X: 100 - 20 + 20 - 24; Y: 50 - 5 + 5; the finished product as it was.
        QCOMPARE(Almacen1(bd(), {"PT", "X", "Y"}), (QStringList{"PT:5", "X:76", "Y:50"}));
    }

    void visorDesdeKardex()
    {
        const QString clave = guardada();
        InstalarInventario();
        // Prepared before the opener is called: it checks the viewer while it is open and closes
        // it with reject, so that the call can return.
        AlAbrirse<FrmProduccionC> visor([](FrmProduccionC &v) {
            QVERIFY(v.Guardar->isHidden());
            QCOMPARE(v.Datos(2)->text(), QStringLiteral("PT"));
            v.reject();
        });
        manejadores().documentosSoloLectura.value(QStringLiteral("produccion"))(clave);
        QCOMPARE(visor.abiertos, 1);
        // The order being viewed is also the current record afterwards.
        QCOMPARE(entorno().registroActual.Produccion, clave);
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // The windows look the same for this purpose on both database kinds, so the images are
        // taken on Access alone.
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        // A cancelled order is used so that the picture of the edit window also shows the box with
        // the reason, which other statuses hide.
        entorno().registroActual.Produccion = guardada(QStringLiteral("BAJA"));
        QWidget pantalla;
        pantalla.resize(1024, 768);
        FrmProduccionA a(&pantalla);
        // Set before show, because changing the flags of a widget hides it. The flag keeps the add
        // window a window of its own although it has a parent.
        a.setWindowFlags(Qt::Dialog);
        llenar(a);
        // llenar sets the texts without leaving the boxes, so the bill and the totals have to be
        // asked for here, in this order, for the picture to have lines and a cost.
        a.BuscarProductoTerminado(QStringLiteral("PT"));
        a.CalcularTotales();
        a.show();
        QVERIFY(a.width() <= 1024 && a.height() <= 768);
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmproducciona.png")));
        FrmProduccionC c;
        c.show();
        QVERIFY(c.width() <= 1024 && c.height() <= 768);
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmproduccionc.png")));
    }
};

// The include of the .moc after this is required because the Q_OBJECT class is declared in this
// source and not in a header.
VELTRANO_PRUEBA(TstFrmProduccion)
#include "tst_frmproduccion.moc"
