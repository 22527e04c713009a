// The inventory adjustment windows offscreen on both database kinds: the add
// window for the warehouse chosen, the edit window's four states, the grid's
// rules (codes, the warehouse's stock, rounding, the after-edit table, keys,
// paste), the series lookup of the folio, saves through Guardar with their
// checks in order, the stock history's viewer, and pictures to look at.
#include "ajusteprueba.h"
#include "sesionprueba.h"

#include "alabrirse.h"
#include "capturas.h"
#include "registropruebas.h"
#include "respuestaspermisos.h"

#include "catalogs/herramientas/altarapida.h"
#include "catalogs/herramientas/mdiinicioagregar.h"
#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "inventory/ajustes/frmajuste.h"
#include "inventory/ajustes/guardadoajuste.h"
#include "inventory/instalarinventario.h"
#include "inventory/listas/frmlistainventario.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/definiciones/definiciones.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Runs the add and edit windows of inventory adjustments against a new database per test and looks
// at their boxes, the grid, the messages and the stored rows. Windows take their input from the
// shared session state: the warehouse chosen for an add and the adjustment's key for an edit, so a
// test sets these before it builds the window. Grid tests either set a cell and call
// terminarEdicion, as an edit would, or call CalcularTotales after direct changes. Answers to
// questions are queued beforehand, and modal windows are handled by AlAbrirse callbacks set up
// before they open.
class TstFrmAjustes : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // A stored adjustment 1-A of warehouse 2: P1 (stock then 10) in by 3 and
    // out by 1 at 10.5, P2 out by 2.
    QString guardado(const QString &status = QStringLiteral("ALTA"))
    {
        // Stored through the save function without a window. Store 3 differs from the session's
        // store 1, so estados can tell the stored value from a default.
        ContextoGuardadoAjuste ctx;
        ctx.bd = bd();
        ctx.sesion.Tienda = 3;
        ctx.sesion.Usuario = QStringLiteral("ALMACEN");
        ctx.sesion.Equipo = QStringLiteral("CAJA1");
        // Items 1 and 3 leave a gap on purpose; estados checks that the grid shows them in rows 1
        // and 2.
        DatosAjuste d = DatosAjustePrueba(
            QDate::currentDate(), 2,
            {PartidaAjustePrueba(1, "P1", 3, 1, 10.5, 10), PartidaAjustePrueba(3, "P2", 0, 2, 20, 4)});
        const ResultadoGuardadoAjuste r = GuardarAjuste(ctx, d);
        // The cancelled state is written straight into the table, since the save itself stores an
        // ALTA.
        if (status == kBajaAjuste)
            bd().ejecutar(bd().traducir(QStringLiteral("update [ajustes de inventario] set status = 'BAJA', "
                                                       "[motivo de baja] = 'ERROR DE CONTEO'")));
        return r.clave;
    }

    // The cells of one row in column order: code, name, unit, stock, units in, units out, new
    // stock and cost.
    static QStringList fila(const FrmAjuste &v, int f)
    {
        QStringList r;
        for (int c = 1; c <= 8; ++c)
            r << v.Fg1->texto(f, c);
        return r;
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.sesion.PermitirGuardar = true;
        e.sesion.Tienda = 1;
        e.sesion.Usuario = QStringLiteral("ALMACEN");
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.seriesPredeterminadas.Ajustes = QStringLiteral("A");
        // The first letter is the right to add; guardarDesdeVentana turns it to N to be refused.
        e.permisosUsuario.Ajustes = QStringLiteral("SSS");
        e.registroActual.AlmacenElegido = QStringLiteral("ALMACEN1");
        // P1 has different stocks in warehouses 1 and 4 and a second code, so the tests can see
        // which column was read and that ALT1 leads to P1.
        ProductoAjustePrueba(bd(), QStringLiteral("P1"),
                             {{"codigo2", QStringLiteral("ALT1")}, {"almacen1", 10}, {"almacen4", 4}, {"costo", 10.5}});
        ProductoAjustePrueba(bd(), QStringLiteral("P2"), {{"costo", 33}, {"almacen1", 1}});
    }
    void cleanup() { m_sesion.reset(); }

    void registradas()
    {
        InstalarInventario();
        for (const char *nombre : {"FrmAjustesA", "FrmAjustesC", "MDIInicioManto1"}) {
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(nombre));
            QVERIFY(f);
            // The factory gets no parent, so the test owns the window and has to destroy it.
            std::unique_ptr<QWidget> v(f(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(nombre));
            if (QString::fromLatin1(nombre) == QLatin1String("MDIInicioManto1"))
                QCOMPARE(v->windowTitle(), QStringLiteral("Inventario de PRODUCTOS"));
        }
        QVERIFY(manejadores().documentosSoloLectura.value(QStringLiteral("ajustes de inventario")));
    }

    // ---- opening

    void apertura()
    {
        // With 1-A stored, the add window has to propose folio 2.
        guardado();
        entorno().registroActual.AlmacenElegido = QStringLiteral("ALMACEN3");
        FrmAjustesA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Ajustes de Inventario  ALTAS"));
        QCOMPARE(v.Serie->text(), QStringLiteral("A"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("2"));
        QVERIFY(v.Datos(0)->isReadOnly());
        QCOMPARE(v.Almacen->text(), QStringLiteral("ALMACEN3"));
        QCOMPARE(v.Status->text(), QStringLiteral("ALTA"));
        QCOMPARE(v.Fecha->date(), QDate::currentDate());
        // The count includes the header row, so the lines are rows 1 to 499.
        QCOMPARE(v.Fg1->filas(), 500);
        QCOMPARE(v.Fg1->colorFondo(0, 1), ColorMarcaEditable);
        QVERIFY(v.Guardar->isEnabled());
        // The folio box emptied disables Guardar; F8 unlocks it.
        v.Datos(0)->setFocus();
        // The folio starts read-only, so the box has to be unlocked before the user could change
        // it.
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(!v.Datos(0)->isReadOnly());
        v.Datos(0)->setText(QString());
        QVERIFY(!v.Guardar->isEnabled());
        // A folio of 0 is treated like an empty one; Guardar comes back with 99.
        v.Datos(0)->setText(QStringLiteral("0"));
        QVERIFY(!v.Guardar->isEnabled());
        v.Datos(0)->setText(QStringLiteral("99"));
        QVERIFY(v.Guardar->isEnabled());
    }

    // The folio's lookup offers the series of the adjustments' default and
    // takes the chosen one's next folio from the adjustments.
    void seriesDelFolio()
    {
        bd().ejecutar(QStringLiteral("insert into series (documento, serie, nombre, item) values "
                                     "('ajustes', 'B', 'SERIE B', 2)"));
        // Folio 4 of series B makes 5 the next one, apart from series A, which has no adjustments
        // here.
        InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario"),
                           {{"ajuste", "4-B"}, {"serie", "B"}, {"folio", 4}, {"status", "ALTA"}});
        FrmAjustesA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QStringList ofrecidas;
        // The callback picks B in the modal list while the F1 key is still being handled. It
        // collects the series offered, and they are compared once the list has closed.
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            for (int f = t.Fg1->filasFijas(); f < t.Fg1->filas(); ++f)
                ofrecidas << t.Fg1->texto(f, 1);
            const int f = t.Fg1->buscarFila(QStringLiteral("B"), t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        v.Datos(0)->setFocus();
        QTest::keyClick(v.Datos(0), Qt::Key_F1);
        QCOMPARE(lista.abiertos, 1);
        QCOMPARE(ofrecidas, QStringList({"A", "B"}));
        QCOMPARE(v.Serie->text(), QStringLiteral("B"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("5"));
    }

    // One row per state of the edit window. The case is the stored status, except for "visor",
    // which opens an ALTA read-only, and "sin-clave", which asks for a key that is not there.
    void estados_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<QString>("folio");
        QTest::newRow("editable") << "ALTA" << true << true << "1";
        QTest::newRow("baja") << "BAJA" << true << false << "1";
        QTest::newRow("solo-lectura") << "visor" << false << false << "1";
        QTest::newRow("no-encontrado") << "sin-clave" << true << false << "0";
    }
    void estados()
    {
        QFETCH(QString, caso);
        QFETCH(bool, visible);
        QFETCH(bool, habilitado);
        const QString clave = guardado(caso == kBajaAjuste ? caso : QStringLiteral("ALTA"));
        // Just 1-A is stored, so 9-A finds nothing.
        entorno().registroActual.Ajuste = caso == QLatin1String("sin-clave") ? QStringLiteral("9-A") : clave;
        FrmAjustesC v(nullptr, caso == QLatin1String("visor"));
        // isVisible is false for the children of a window not shown, so the window has to be shown
        // before Guardar and the notes are checked.
        v.show();
        QCOMPARE(v.windowTitle(), QStringLiteral("Ajustes de Inventario  CAMBIOS"));
        QCOMPARE(v.Guardar->isVisible(), visible);
        QCOMPARE(v.Guardar->isEnabled(), habilitado);
        QCOMPARE(v.Fg1->colorFondo(0, 1), habilitado ? ColorMarcaEditable : ColorMarcaConsulta);
        QTEST(v.Datos(0)->text(), "folio");
        // The second note holds the reason for cancelling and appears for a cancelled adjustment
        // alone.
        QCOMPARE(v.Notas(2)->isVisible(), caso == kBajaAjuste);
        // When the key is not found the window still opens, with the default series, the warehouse
        // of the session, store 0, folio 0 and an empty grid. Guardar stays disabled, so nothing
        // can be stored from it.
        if (caso == QLatin1String("sin-clave")) {
            QCOMPARE(v.Serie->text(), QStringLiteral("A"));
            QCOMPARE(v.Status->text(), QStringLiteral("ALTA"));
            QCOMPARE(v.Almacen->text(), QStringLiteral("ALMACEN1"));
            QCOMPARE(v.Tienda->text(), QStringLiteral("0"));
            QCOMPARE(v.Fg1->texto(1, 1), QString());
        } else {
            QCOMPARE(v.Almacen->text(), QStringLiteral("ALMACEN2"));
            QCOMPARE(v.Tienda->text(), QStringLiteral("3"));
            // Existencia Nueva from the stored stock and quantities; the item
            // gap closes in the grid.
            QCOMPARE(fila(v, 1), QStringList({"P1", "PRODUCTO P1", "PZA", "10", "3", "1", "12", "10.5"}));
            // Stored item 3 shows in row 2, and its new stock is 4 + 0 - 2 = 2.
            QCOMPARE(fila(v, 2), QStringList({"P2", "PRODUCTO P2", "PZA", "4", "0", "2", "2", "20"}));
            // (3 - 1) x 10.5 = 21 for P1 and (0 - 2) x 20 = -40 for P2 make -19.00. The costs are
            // the stored ones: P2 costs 33 in the catalog.
            QCOMPARE(v.Total->text(), QStringLiteral("-19.00"));
            // Two more rows than the 500 of an add window, for the two stored lines.
            QCOMPARE(v.Fg1->filas(), 502);
        }
        if (caso == kBajaAjuste)
            QCOMPARE(v.Notas(2)->texto(), QStringLiteral("ERROR DE CONTEO"));
        // Typing never enables what the state does not allow.
        v.Notas(1)->fijarTexto(QStringLiteral("OTRA"));
        // A change in the note would normally count as something to save, so it is tried in all
        // four states.
        QCOMPARE(v.Guardar->isEnabled(), habilitado);
    }

    // A step of the load that fails is shown and skipped; the next ones run.
    void cargaConPasoFallido()
    {
        entorno().registroActual.Ajuste = guardado();
        // A null quantity in the second line makes the reading of the lines fail after the first
        // one is already in the grid.
        bd().ejecutar(bd().traducir(QStringLiteral("update [ajustes de inventario detalles] set salidas = null "
                                                   "where item = 3")));
        FrmAjustesC v;
        // The load runs in the constructor, so the message is there before the window is shown.
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        // The header loaded; the first line came before the failing one, and
        // the steps after the lines ran.
        QCOMPARE(v.Almacen->text(), QStringLiteral("ALMACEN2"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("1"));
        QCOMPARE(v.Fg1->texto(2, 1), QString());
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        // The total was worked out after the failure, from the one line that loaded: (3 - 1) x
        // 10.5 = 21.00.
        QCOMPARE(v.Total->text(), QStringLiteral("21.00"));
    }

    // ---- the grid

    void rejilla_data()
    {
        QTest::addColumn<QString>("almacen");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("entradas");
        QTest::addColumn<QString>("salidas");
        QTest::addColumn<QStringList>("esperado"); // columns 1 to 8 after the recalculation
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("mensaje");
        // The second code typed is replaced by the product's main code.
        QTest::newRow("codigo-alterno") << "ALMACEN1"
                                        << "ALT1"
                                        << ""
                                        << "" << QStringList{"P1", "PRODUCTO P1", "PZA", "10", "0", "0", "10", "10.5"}
                                        << "0.00"
                                        << "";
        // The stock comes from the column of the chosen warehouse: 4 here, against 10 in warehouse
        // 1.
        QTest::newRow("almacen4") << "ALMACEN4"
                                  << "P1"
                                  << ""
                                  << "" << QStringList{"P1", "PRODUCTO P1", "PZA", "4", "0", "0", "4", "10.5"} << "0.00"
                                  << "";
        // New stock 10 + 3 - 1 = 12; total (3 - 1) x 10.5 = 21.00.
        QTest::newRow("entrada-y-salida")
            << "ALMACEN1"
            << "P1"
            << "3"
            << "1" << QStringList{"P1", "PRODUCTO P1", "PZA", "10", "3", "1", "12", "10.5"} << "21.00"
            << "";
        // 10 - 15 = -5 is accepted without a message, since an adjustment may leave negative
        // stock. The total is -15 x 10.5 = -157.50.
        QTest::newRow("existencia-negativa")
            << "ALMACEN1"
            << "P1"
            << "0"
            << "15" << QStringList{"P1", "PRODUCTO P1", "PZA", "10", "0", "15", "-5", "10.5"} << "-157.50"
            << "";
        // 0.125 is exact in binary, a true tie between 0.12 and 0.13, and goes to the even digit.
        // The total uses the rounded quantity: 0.12 x 10.5 = 1.26.
        QTest::newRow("redondeo-al-par-abajo")
            << "ALMACEN1"
            << "P1"
            << "0.125"
            << "" << QStringList{"P1", "PRODUCTO P1", "PZA", "10", "0.12", "0", "10.12", "10.5"} << "1.26"
            << "";
        // The tie at 0.375 goes up to the even 0.38, and 0.38 x 10.5 = 3.99.
        QTest::newRow("redondeo-al-par-arriba")
            << "ALMACEN1"
            << "P1"
            << "0.375"
            << "" << QStringList{"P1", "PRODUCTO P1", "PZA", "10", "0.38", "0", "10.38", "10.5"} << "3.99"
            << "";
        // Answering No empties the row. The 4 typed afterwards disappears as well, because the row
        // has no code.
        QTest::newRow("no-existe") << "ALMACEN1"
                                   << "NOESTA"
                                   << "4"
                                   << "" << QStringList{"", "", "", "", "", "", "", ""} << "0.00"
                                   << "Este código no existe en productos\r\rAgregar código ? NOESTA";
    }
    void rejilla()
    {
        QFETCH(QString, almacen);
        QFETCH(QString, codigo);
        QFETCH(QString, entradas);
        QFETCH(QString, salidas);
        QFETCH(QString, mensaje);
        // Set before the window is built, since the window takes its warehouse from here.
        entorno().registroActual.AlmacenElegido = almacen;
        FrmAjustesA v;
        // The answer waits for the question about the missing code; the rows whose message is
        // empty ask nothing.
        ui().responder(Respuesta::No);
        v.Fg1->fijarTexto(1, 1, codigo);
        // fijarTexto just writes the cell. This call does what follows an edit: it looks up the
        // code, rounds and recalculates.
        v.terminarEdicion(1, 1);
        // The quantities go in after the code, because a number on a row without a code is
        // removed.
        for (const auto &[columna, texto] : {std::pair{5, entradas}, std::pair{6, salidas}})
            if (!texto.isEmpty()) {
                v.Fg1->fijarTexto(1, columna, texto);
                v.terminarEdicion(1, columna);
            }
        QTEST(fila(v, 1), "esperado");
        QTEST(v.Total->text(), "total");
        QCOMPARE(ui().textos().join(QLatin1Char('|')), mensaje);
        if (!mensaje.isEmpty()) {
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
            QCOMPARE(ui().ultimo().botones, Botones::SiNoCancelar);
        }
    }

    // Yes to the missing code's question opens the quick add; the product
    // saved there fills the row with no quantities.
    void altaRapida()
    {
        // Plays the user of the quick add. The missing code arrives in the session's current
        // record, and the code actually saved goes back the same way together with the flag
        // ProductoAgregado.
        AlAbrirse<MDIInicioAgregar> agregar([this](MDIInicioAgregar &d) {
            QCOMPARE(entorno().registroActual.Codigo, QStringLiteral("NUEVO"));
            ProductoAjustePrueba(bd(), QStringLiteral("NUEVO-1"), {{"almacen1", 3}, {"costo", 8}});
            entorno().registroActual.Codigo = QStringLiteral("NUEVO-1");
            resultadoAltaRapida().ProductoAgregado = true;
            d.accept();
        });
        FrmAjustesA v;
        v.show();
        ui().responder(Respuesta::Si);
        // The call brings quantities 4 and 1, yet the row ends with 0 and 0: they are dropped when
        // the product had to be added first.
        v.CargarProductoPartida(QStringLiteral("NUEVO"), 1, 4, 1);
        QCOMPARE(agregar.abiertos, 1);
        QCOMPARE(fila(v, 1), QStringList({"NUEVO-1", "PRODUCTO NUEVO-1", "PZA", "3", "0", "0", "3", "8"}));
    }

    void teclas()
    {
        FrmAjustesA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.CargarProductoPartida(QStringLiteral("P1"), 1, 2, 0);
        v.CalcularTotales();
        v.Fg1->setFocus();
        // Delete in column 1 removes the line, but never the grid's last
        // row; in column 7 it clears nothing; in column 5 it clears the cell
        // and recalculates.
        {
            // A grid of two rows has the header and one line, so that line is the last row and
            // Delete has to leave it.
            FrmAjustesA una;
            una.Fg1->fijarFilas(2);
            una.CargarProductoPartida(QStringLiteral("P2"), 1, 0, 0);
            una.Fg1->fijarCelda(1, 1);
            una.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
            QCOMPARE(una.Fg1->filas(), 2);
            QCOMPARE(una.Fg1->texto(1, 1), QStringLiteral("P2"));
        }
        // Removes the empty row 2: the grid goes from 500 rows to 499, and P1 in row 1 stays.
        v.Fg1->fijarCelda(2, 1);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->filas(), 499);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        // Column 7 is the calculated new stock, 10 + 2 = 12, and cannot be cleared by hand.
        v.Fg1->fijarCelda(1, 7);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, 7), QStringLiteral("12"));
        // With the units in cleared, the new stock falls back to 10 and the total to zero.
        v.Fg1->fijarCelda(1, 5);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, 7), QStringLiteral("10"));
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
        // A number typed on a row without a code disappears.
        v.Fg1->fijarTexto(2, 5, QStringLiteral("7"));
        v.terminarEdicion(2, 5);
        QCOMPARE(v.Fg1->texto(2, 5), QString());
        // Insert outside column 1 does nothing; in column 1 of the last row
        // it appends a row and moves down.
        v.Fg1->fijarCelda(1, 5);
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->filas(), 499);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        // 499 rows with the header make 498 the last one, the place where Insert appends.
        v.Fg1->fijarCelda(498, 1);
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->filas(), 500);
        QCOMPARE(v.Fg1->fila(), 499);
        // Enter on column 8 of the last row goes to column 1 of that row.
        v.Fg1->fijarCelda(499, 8);
        // There is no row below 499, so Enter stays on it and just returns to column 1. From row
        // 1, further down, it goes on to row 2.
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->fila(), 499);
        QCOMPARE(v.Fg1->columna(), 1);
        v.Fg1->fijarCelda(1, 8);
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->fila(), 2);
        QCOMPARE(v.Fg1->columna(), 1);
        // Esc goes to Salir.
        v.teclaRejilla(Qt::Key_Escape, Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), v.Salir);
    }

    void pegar()
    {
        FrmAjustesA v;
        // A line already in the grid with a cost of 77, which is not the catalog's 33. It shows
        // below whether the lines outside the paste are looked up again.
        v.Fg1->fijarTexto(5, 1, QStringLiteral("P2"));
        v.Fg1->fijarTexto(5, 8, QStringLiteral("77"));
        v.Fg1->fijarCelda(1, 1);
        // Three lines pasted at row 1: the column headings, the second code of P1 in lower case
        // with false data, and a code of 21 characters, which is too long to be kept.
        v.PegarPartidas(QStringLiteral("Código <F1>\tProducto\tUda\tExistencia\tEntradas\tSalidas\r\n"
                                       "alt1\tX\tX\t999\t4\t1\r\n")
                        + QString(21, QLatin1Char('C')) + QStringLiteral("\tY\tY\t0\t1\t0\r\n"));
        // The header row is gone; pasted quantities stay; name, unit, stock
        // and cost come from the catalog; the long code's row is emptied.
        QCOMPARE(fila(v, 1), QStringList({"P1", "PRODUCTO P1", "PZA", "10", "4", "1", "13", "10.5"}));
        QCOMPARE(fila(v, 2), QStringList({"", "", "", "", "", "", "", ""}));
        // A line below the pasted block is looked up again: its cost comes
        // back from the catalog (the header row removed moved it up).
        QCOMPARE(fila(v, 4), QStringList({"P2", "PRODUCTO P2", "PZA", "1", "0", "0", "1", "33"}));
        // Just the P1 line moves stock: (4 - 1) x 10.5 = 31.50.
        QCOMPARE(v.Total->text(), QStringLiteral("31.50"));
    }

    // ---- saving through the window

    void guardarDesdeVentana()
    {
        entorno().registroActual.AlmacenElegido = QStringLiteral("ALMACEN4");
        FrmAjustesA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        // Without the add right nothing else is looked at.
        entorno().permisosUsuario.Ajustes = QStringLiteral("NSS");
        v.Guardar->click();
        QCOMPARE(ui().textos(),
                 QStringList{QStringLiteral("Este usuario no tiene permisos para el registro de altas")});
        entorno().permisosUsuario.Ajustes = QStringLiteral("SSS");
        // The messages pile up, so they are cleared for the next comparison to hold the next
        // refusal alone.
        ui().limpiar();
        // No observation.
        v.Guardar->click();
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("Se requiere la entrada de una observación")});
        QCOMPARE(QApplication::focusWidget(), v.Notas(1));
        ui().limpiar();
        // No line.
        v.Notas(1)->fijarTexto(QStringLiteral("CONTEO"));
        v.Guardar->click();
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("Se requiere al menos el registro de una partida")});
        // None of the three refusals has stored an adjustment.
        QCOMPARE(FilasDe(bd(), "select count(*) from [ajustes de inventario]"), QStringList{"0"});
        v.CargarProductoPartida(QStringLiteral("P1"), 1, 0, 0);
        v.Fg1->fijarTexto(1, 6, QStringLiteral("1.5"));
        v.CalcularTotales();
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // The refused attempts used up no folio: the first adjustment stored is 1-A.
        QCOMPARE(entorno().registroActual.Ajuste, QStringLiteral("1-A"));
        // Warehouse 4 goes from 4 to 4 - 1.5 = 2.5, and the 10 of warehouse 1 stay.
        QCOMPARE(ExistenciasDe(bd(), {"P1"}), QStringList{"P1:10,0,0,2.5,0"});
    }

    // Opened from the list whose definition asks the user's password for an
    // add: the grid's refusal does not spare the prompt (both checks run),
    // and only lines with the right password store the adjustment.
    void contrasenaDeLaLista_data()
    {
        QTest::addColumn<bool>("conPartida");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("guardados");
        const QStringList sinPartidas{QStringLiteral("Se requiere al menos el registro de una partida")};
        // With an empty grid the message about the missing line comes whatever is answered to the
        // password, and nothing is stored.
        QTest::newRow("rejilla-vacia-esc") << false << kEscPermisos << sinPartidas << "0";
        QTest::newRow("rejilla-vacia-con-clave") << false << "CLAVE" << sinPartidas << "0";
        QTest::newRow("con-partida-esc") << true << kEscPermisos << QStringList{} << "0";
        QTest::newRow("con-partida-con-clave") << true << "CLAVE" << QStringList{} << "1";
    }
    void contrasenaDeLaLista()
    {
        QFETCH(bool, conPartida);
        QFETCH(QString, respuesta);
        QFETCH(QStringList, textos);
        QFETCH(QString, guardados);
        entorno().sesion.Contrasena = QStringLiteral("CLAVE");
        const QString sentencia = QStringLiteral("select ajuste, serie, folio, fecha, almacen, status, periodo "
                                                 "from [ajustes de inventario]");
        QString seguridad;
        // One entry for each of eleven operations, ended by a carriage return. Entry 0, the add,
        // is the one with the flag that asks for the password.
        for (int operacion = 0; operacion < 11; ++operacion)
            seguridad += (operacion == 0 ? QStringLiteral("|1||0") : QStringLiteral("|0||0")) + QChar(13);
        // The definition is stored before the list is built, under its caption and the default
        // user, so that the list finds this security text when it loads.
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                     "seguridad, ordenar, extender, renglon, altura, posicion) "
                                     "values (?, ?, ?, ?, ?, '', ?, '', 0, 0, 0, 0)"),
                      {DefinicionAjustes().caption, kUsuarioPredeterminado, sentencia,
                       CadenaPredeterminada(bd(), sentencia), sentencia, seguridad});
        FrmListaInventario lista(DefinicionAjustes());
        // The spy exists before the list is shown, so a count that ends early is not missed. The
        // wait below is entered just when no signal has come yet.
        QSignalSpy contadas(&lista, &VentanaLista::filasContadas);
        lista.show();
        QVERIFY(!contadas.isEmpty() || contadas.wait(10000));
        // The list is given as the parent, and this ties the add window to the list's password
        // rule.
        FrmAjustesA v(&lista);
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Notas(1)->fijarTexto(QStringLiteral("CONTEO"));
        if (conPartida) {
            v.CargarProductoPartida(QStringLiteral("P1"), 1, 0, 0);
            v.Fg1->fijarTexto(1, 6, QStringLiteral("1.5"));
            v.CalcularTotales();
        }
        ui().limpiar();
        RespuestasPermisos permisos({respuesta});
        v.Guardar->click();
        QCOMPARE(ui().textos(), textos);
        // Asked exactly once in all four rows, with an empty grid too.
        QCOMPARE(permisos.mensajes, QStringList{QStringLiteral("Escriba la contraseña del usuario")});
        QCOMPARE(permisos.sobrantes(), 0);
        QCOMPARE(FilasDe(bd(), "select count(*) from [ajustes de inventario]"), QStringList{guardados});
        // A dialog that was not accepted keeps the result 0, so the refused rows leave the window
        // open.
        QCOMPARE(v.result(), guardados == QLatin1String("1") ? int(QDialog::Accepted) : 0);
    }

    void cambioFueraDeMes()
    {
        entorno().registroActual.Ajuste = guardado();
        // Two months back is another month on any day of the year.
        bd().ejecutar(bd().traducir(QStringLiteral("update [ajustes de inventario] set fecha = ?")),
                      {QDate::currentDate().addMonths(-2)});
        FrmAjustesC v;
        v.show();
        // An old date does not block the window when it opens; the month is judged when Guardar is
        // pressed.
        QVERIFY(v.Guardar->isEnabled());
        v.Guardar->click();
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("Este movimiento se encuentra fuera de fecha")});
        QCOMPARE(v.result(), 0);
        // Moved into this month, it is stored with the new date.
        v.Fecha->setDate(QDate::currentDate());
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(FilasDe(bd(), "select fecha from [ajustes de inventario]"),
                 QStringList{QDate::currentDate().toString(Qt::ISODate)});
    }

    // The stock history opens an adjustment through the registry, for
    // looking only.
    void visorDelKardex()
    {
        InstalarInventario();
        const QString clave = guardado();
        // Both start at the opposite of what is expected, so a viewer that did not open fails the
        // checks below.
        bool oculto = false, editable = true;
        AlAbrirse<FrmAjustesC> visor([&](FrmAjustesC &v) {
            oculto = v.Guardar->isHidden();
            editable = v.Fg1->colorFondo(0, 1) == ColorMarcaEditable;
            // Leaving through Salir ends the modal viewer and lets the call below return.
            v.Salir->click();
        });
        manejadores().documentosSoloLectura.value(QStringLiteral("ajustes de inventario"))(clave);
        QCOMPARE(visor.abiertos, 1);
        QVERIFY(oculto);
        QVERIFY(!editable);
        // Looking at a document must not leave the session without its permission to save.
        QVERIFY(entorno().sesion.PermitirGuardar);
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // The file names do not depend on the database kind, so one kind is enough.
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        entorno().registroActual.Ajuste = guardado(QStringLiteral("BAJA"));
        QWidget pantalla;
        pantalla.resize(1024, 768);
        FrmAjustesA a(&pantalla);
        // Keeps the window a window of its own although it has a parent.
        a.setWindowFlags(Qt::Dialog);
        a.Notas(1)->fijarTexto(QStringLiteral("CONTEO FISICO DE FIN DE MES"));
        a.CargarProductoPartida(QStringLiteral("P1"), 1, 3, 1);
        a.CargarProductoPartida(QStringLiteral("P2"), 2, 0, 2);
        a.CalcularTotales();
        a.show();
        // The window has to fit a screen of 1024 by 768.
        QVERIFY(a.width() <= 1024 && a.height() <= 768);
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmajustesa.png")));
        // Opens the adjustment whose key was set above, the cancelled one, so the picture includes
        // the reason.
        FrmAjustesC c;
        c.show();
        QVERIFY(c.width() <= 1024 && c.height() <= 768);
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmajustesc.png")));
    }
};

VELTRANO_PRUEBA(TstFrmAjustes)
#include "tst_frmajustes.moc"
