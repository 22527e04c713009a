// The purchase windows offscreen on both database kinds: the add window in a
// store and as an expense, the edit window's states, the grid's after-edit
// table and keys, the product lookup with the supplier's last price, the
// paste, the totals with the retention, a save through Guardar and a refused
// one, and the list over "Compras" opening them.
#include "compraprueba.h"
#include "sesionprueba.h"

#include "alabrirse.h"
#include "capturas.h"
#include "registropruebas.h"

#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "purchasing/compras/frmcompra.h"
#include "purchasing/compras/frmcompras.h"
#include "purchasing/compras/guardadocompra.h"
#include "purchasing/instalarcompras.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Drives the purchase windows directly, calling their own handlers and reading their boxes and
// grid cells. Each test function and data row gets a new session from init, and cleanup destroys
// it. The inputs travel through shared state: the tests set entorno() and eleccionCompra() first
// and build the window afterwards, and a save leaves its key in entorno(). Where a test needs
// history, guardada stores one purchase through GuardarCompra, which also supplies the last price
// that product lookups find. Messages go to the session's scripted ui(), so an answer has to be
// queued before the call that asks.
class TstFrmCompras : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Both accessors dereference m_sesion, so they are valid only between init and cleanup.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // A stored purchase 1-A of supplier 7 with two lines, through the save.
    QString guardada(const QString &status = QStringLiteral("POR PAGAR"))
    {
        // The context is filled by hand instead of from entorno(), so the stored purchase belongs
        // to store 2 whatever store a test chooses later.
        ContextoGuardadoCompra ctx;
        ctx.bd = bd();
        ctx.sesion.Tienda = 2;
        ctx.sesion.Usuario = QStringLiteral("COMPRAS");
        ctx.sesion.Equipo = QStringLiteral("CAJA2");
        // The arguments of each line are its number, code, quantity and price: 3 at 10 gives 30
        // and 2 at 20 gives 40. The totals checked in estadosCambio depend on these figures.
        DatosCompra d = DatosCompraPrueba(
            QDate::currentDate(), 2,
            {PartidaPrueba(1, QStringLiteral("P1"), 3, 10), PartidaPrueba(2, QStringLiteral("P2"), 2, 20)});
        // Index 1 is the second line, so the edit window must show this expiry in grid row 2,
        // column 14.
        d.Partidas[1].Caducidad = QStringLiteral("05/09/2027");
        d.Retencion = 1.5;
        const ResultadoGuardadoCompra r = GuardarCompra(ctx, d);
        // The purchase is saved as POR PAGAR and only then moved to another status by a direct
        // update. The update has no where clause and touches every purchase in the base, so the
        // helper suits a base that holds just this one. The reason is filled only for a
        // cancellation; other statuses bind a null string.
        if (status != kPorPagar)
            bd().ejecutar(bd().traducir(QStringLiteral("update compras set status = ?, [motivo de baja] = ?")),
                          {status, status == kBajaCompra ? QStringLiteral("ERROR, 01/mar/2026, ADMIN") : QString()});
        // The key joins folio and series, "1-A" for the first purchase, and is the form
        // registroActual.Compra expects.
        return r.clave;
    }

private Q_SLOTS:
    // QtTest runs this before every function and every data row, so no row sees purchases or
    // messages left by another. The session has to exist before SesionDeCompras, because bd()
    // reads through it.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        SesionDeCompras(bd());
    }
    // QtTest calls this after a failed test as well, so the session is released in both cases.
    void cleanup() { m_sesion.reset(); }

    void registradas()
    {
        // The registrations have to be in place before the lookups below can find them.
        InstalarCompras();
        for (const char *nombre : {"FrmCompras", "FrmComprasA", "FrmComprasC"}) {
            // value() gives a default factory for an unknown name, so the check on f reports a
            // missing registration before anything calls it.
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(nombre));
            QVERIFY(f);
            // The factory receives no parent, so the unique_ptr is the window's only owner.
            std::unique_ptr<QWidget> v(f(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(nombre));
        }
        QVERIFY(manejadores().documentosSoloLectura.value(QStringLiteral("compras")));
    }

    // ---- opening

    void apertura_data()
    {
        QTest::addColumn<QString>("eleccion");
        QTest::addColumn<int>("tienda");
        QTest::addColumn<QString>("movimiento");
        QTest::addColumn<QString>("etiqueta");
        // The ALMACEN choice takes the store's number, so store 3 gives ALMACEN3, while GASTOS is
        // shown without a number.
        QTest::newRow("almacen3-en-tienda-3") << "ALMACEN" << 3 << "ALMACEN3"
                                              << "SI Afecta Inventario de:";
        QTest::newRow("gastos") << "GASTOS" << 1 << "GASTOS"
                                << "Movimiento de:";
    }
    void apertura()
    {
        QFETCH(QString, eleccion);
        QFETCH(int, tienda);
        // With 1-A already stored the new window must propose folio 2. That purchase is of store 2
        // and the window opens in store 3 or 1, so the folio does not restart for each store.
        guardada();
        entorno().sesion.Tienda = tienda;
        // The choice and the store are set before the window is built, because the movement, the
        // label and the Ordenes button are checked right after construction.
        eleccionCompra().AlmacenElegido = eleccion;
        FrmComprasA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Compras  ALTAS"));
        QTEST(v.Movimiento->text(), "movimiento");
        QTEST(v.Label0->text(), "etiqueta");
        // isHidden is used because this window is never shown: isVisible would be false for every
        // child, hidden on purpose or not.
        QCOMPARE(v.Ordenes->isHidden(), eleccion == QLatin1String("GASTOS"));
        QCOMPARE(v.Serie->text(), QStringLiteral("A"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("2"));
        QVERIFY(v.Datos(0)->isReadOnly());
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        // This is the term while no supplier is chosen; leaving the box with supplier 8 replaces
        // it with 15 further down.
        QCOMPARE(v.Datos(4)->text(), QStringLiteral("5"));
        QCOMPARE(v.Datos(6)->text(), QStringLiteral("0.00"));
        QCOMPARE(v.Tipo->currentText(), QStringLiteral("DIRECTA"));
        QCOMPARE(v.Status->text(), QStringLiteral("POR PAGAR"));
        QCOMPARE(v.Nombre2->text(), QStringLiteral("F1"));
        QCOMPARE(v.Fecha->date(), QDate::currentDate());
        // The count includes the heading row 0, so 49 rows are left for lines.
        QCOMPARE(v.Fg1->filas(), 50);
        QCOMPARE(v.Fg1->colorFondo(0, 1), ColorMarcaEditable);
        QVERIFY(!v.Guardar->isEnabled());
        // A supplier typed enables Guardar; leaving the box takes its term.
        v.Datos(1)->setText(QStringLiteral("8"));
        // The handlers are called by hand, since setText neither moves the focus nor counts as
        // typing.
        v.actualizarGuardar();
        QVERIFY(v.Guardar->isEnabled());
        v.salirDeCaja(1);
        QCOMPARE(v.Nombre2->text(), QStringLiteral("PROVEEDOR 8"));
        QCOMPARE(v.Datos(4)->text(), QStringLiteral("15"));
        // A number that is no supplier becomes 0 and disables Guardar.
        v.Datos(1)->setText(QStringLiteral("99"));
        v.salirDeCaja(1);
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(v.Nombre2->text(), QStringLiteral("F1"));
        QVERIFY(!v.Guardar->isEnabled());
        // F1 on the supplier opens its lookup while Guardar still waits.
        {
            // The hook is created before the key press and rejects the lookup as soon as it opens,
            // so the test does not wait for a user. Its counter proves that exactly one opened.
            AlAbrirse<MDIInicioTablas> lookup([](MDIInicioTablas &t) { t.reject(); });
            QTest::keyClick(v.Datos(1), Qt::Key_F1);
            QCOMPARE(lookup.abiertos, 1);
        }
        // F8 unlocks the add window's folio.
        v.Datos(0)->setFocus();
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(!v.Datos(0)->isReadOnly());
    }

    void estadosCambio_data()
    {
        // The case is either a real status, which guardada writes, or the name of a situation the
        // test builds itself. The other columns are what the window must show for it.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<QString>("folio");
        QTest::addColumn<QString>("proveedor");
        QTest::newRow("por-pagar") << "POR PAGAR" << true << true << "1"
                                   << "7";
        QTest::newRow("liquidada") << "LIQUIDADA" << true << false << "1"
                                   << "7";
        QTest::newRow("baja") << "BAJA" << true << false << "1"
                              << "7";
        // A key that is not found leaves folio and supplier at 0 and Guardar disabled.
        QTest::newRow("clave-inexistente") << "sin-clave" << true << false << "0"
                                           << "0";
        // Here the purchase loads with its folio, but the missing supplier shows as 0 and that
        // alone disables Guardar.
        QTest::newRow("proveedor-borrado") << "sin-proveedor" << true << false << "1"
                                           << "0";
        // Viewer mode hides Guardar without disabling it, so the grid keeps the editable colour
        // and the supplier lookup still opens.
        QTest::newRow("visor") << "visor" << false << true << "1"
                               << "7";
    }
    void estadosCambio()
    {
        QFETCH(QString, caso);
        QFETCH(bool, visible);
        QFETCH(bool, habilitado);
        // Only the three real statuses reach guardada; the situation names are stored as POR PAGAR
        // so that the status does not affect their result.
        const bool estado = caso == kPorPagar || caso == kLiquidada || caso == kBajaCompra;
        const QString clave = guardada(estado ? caso : QStringLiteral("POR PAGAR"));
        entorno().registroActual.Compra = caso == QLatin1String("sin-clave") ? QStringLiteral("9-A") : clave;
        // The supplier is deleted after the save and before the window opens, so the purchase
        // still refers to number 7 while its row is gone.
        if (caso == QLatin1String("sin-proveedor"))
            bd().ejecutar(QStringLiteral("delete from proveedores where numero = 7"));
        FrmComprasC v(nullptr, caso == QLatin1String("visor"));
        // The window has to be shown because the check on the reason box uses isVisible, which is
        // false for any child of an unshown window.
        v.show();
        QCOMPARE(v.windowTitle(), QStringLiteral("Compras  CAMBIOS"));
        QCOMPARE(!v.Guardar->isHidden(), visible);
        QCOMPARE(v.Guardar->isEnabled(), habilitado);
        QCOMPARE(v.Fg1->colorFondo(0, 1), habilitado ? ColorMarcaEditable : ColorMarcaConsulta);
        QTEST(v.Datos(0)->text(), "folio");
        QTEST(v.Datos(1)->text(), "proveedor");
        QCOMPARE(v.Datos(7)->isVisible(), caso == kBajaCompra);
        {
            // The supplier's lookup opens only while the purchase may change.
            AlAbrirse<MDIInicioTablas> lookup([](MDIInicioTablas &t) { t.reject(); });
            QTest::keyClick(v.Datos(1), Qt::Key_F1);
            QCOMPARE(lookup.abiertos, habilitado ? 1 : 0);
        }
        if (caso == kBajaCompra)
            QCOMPARE(v.Datos(7)->text(), QStringLiteral("ERROR, 01/mar/2026, ADMIN"));
        // Nothing was loaded, so the grid has the heading and one more row, and the checks on
        // stored values below do not apply.
        if (caso == QLatin1String("sin-clave")) {
            QCOMPARE(v.Fg1->filas(), 2);
            return;
        }
        // The stored header and lines, one row per line.
        QCOMPARE(v.Serie->text(), QStringLiteral("A"));
        QCOMPARE(v.Movimiento->text(), QStringLiteral("ALMACEN2"));
        QCOMPARE(v.Tienda->text(), QStringLiteral("2"));
        QCOMPARE(v.Datos(4)->text(), QStringLiteral("30"));
        QCOMPARE(v.Datos(6)->text(), QStringLiteral("1.50"));
        // One heading row plus the two stored lines.
        QCOMPARE(v.Fg1->filas(), 3);
        QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("P2"));
        QCOMPARE(v.Fg1->texto(2, 14), QStringLiteral("05/09/2027"));
        // 30 + 40 + VAT 11.20 less 1.50.
        QCOMPARE(v.Total->text(), QStringLiteral("79.70"));
        // This also holds when the supplier was deleted: the box then shows 0, but the stored
        // number 7 is kept here.
        QCOMPARE(v.ProveedorAnterior, 7);
    }

    // ---- the grid

    void trasEditar_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("codigo"); // the row's code before the edit, "" none
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        // The typed code is trimmed, matched without regard to case and replaced by the main code
        // of the product it is an alternate for.
        QTest::newRow("codigo-alterno") << 1 << ""
                                        << " alt1 "
                                        << "P1";
        // A row without a code accepts no other data, so the typed text is cleared; the quantity
        // row below follows the same rule.
        QTest::newRow("descripcion-sin-codigo") << 2 << ""
                                                << "tornillo"
                                                << "";
        // Descriptions are put in capitals and the backtick is dropped.
        QTest::newRow("descripcion") << 2 << "P1"
                                     << "tornillo`"
                                     << "TORNILLO";
        QTest::newRow("unidad") << 3 << "P1"
                                << "caja"
                                << "CAJA";
        QTest::newRow("cantidad-sin-codigo") << 4 << ""
                                             << "5"
                                             << "";
        // Numbers are rewritten in their shortest form, so 12.50 becomes 12.5, and text that is no
        // number becomes 0.
        QTest::newRow("cantidad") << 4 << "P1"
                                  << "12.50"
                                  << "12.5";
        QTest::newRow("precio-no-numero") << 5 << "P1"
                                          << "abc"
                                          << "0";
        QTest::newRow("iva") << 10 << "P1"
                             << "8"
                             << "8";
        // Unlike the description and the unit, the position keeps its lower case.
        QTest::newRow("posicion") << 15 << "P1"
                                  << "a-1"
                                  << "a-1";
    }
    void trasEditar()
    {
        QFETCH(int, columna);
        QFETCH(QString, codigo);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        FrmComprasA v;
        v.Datos(1)->setText(QStringLiteral("7"));
        // The lookup fills row 1 as a real entry would; without a code the row stays blank for the
        // cases that must be cleared.
        if (!codigo.isEmpty())
            v.BuscarProducto(codigo, 1, 0);
        // fijarTexto only places the text; terminarEdicion then applies the after-edit rules being
        // tested.
        v.Fg1->fijarTexto(1, columna, tecleado);
        v.terminarEdicion(1, columna);
        QCOMPARE(v.Fg1->texto(1, columna), queda);
    }

    void buscarProducto_data()
    {
        QTest::addColumn<bool>("gastos");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("proveedor");
        QTest::addColumn<QStringList>("fila"); // columns 1 to 5 and 10
        QTest::addColumn<QString>("mensaje");
        // The price 10 comes from the purchase stored by guardada, which is of the same supplier.
        QTest::newRow("con-compra-anterior")
            << false << "P1" << 7 << QStringList{"P1", "PRODUCTO P1", "PZA", "0", "10", "16"} << "";
        // The last price is looked up by supplier: supplier 7's purchase has P2 at 20, but
        // supplier 8 has none, so 33 is used.
        QTest::newRow("sin-compra-anterior")
            << false << "P2" << 8 << QStringList{"P2", "PRODUCTO P2", "PZA", "0", "33", "0"} << "";
        // Declining to add the unknown code empties the row, including the quantity that was there
        // before.
        QTest::newRow("no-existe") << false << "NOESTA" << 7 << QStringList{"", "", "", "", "", ""}
                                   << "Este código no existe en productos\r\rAgregar código ? NOESTA";
        // For an expense a single letter stands for the general code GASTOS, while a longer code
        // is kept as typed; neither is searched among the products.
        QTest::newRow("gastos-una-letra") << true << "X" << 7 << QStringList{"GASTOS", "", "PIEZA", "", "", ""} << "";
        QTest::newRow("gastos-codigo") << true << "FLETE" << 7 << QStringList{"FLETE", "", "PIEZA", "", "", ""} << "";
    }
    void buscarProducto()
    {
        QFETCH(bool, gastos);
        QFETCH(QString, codigo);
        QFETCH(int, proveedor);
        QFETCH(QStringList, fila);
        QFETCH(QString, mensaje);
        guardada(); // supplier 7 bought P1 at 10
        eleccionCompra().AlmacenElegido = gastos ? QStringLiteral("GASTOS") : QStringLiteral("ALMACEN");
        FrmComprasA v;
        v.Datos(1)->setText(QString::number(proveedor));
        // The 9 shows what the lookup does with an earlier quantity: a product found overwrites it
        // with the 0 passed in, an unknown code empties it and an expense keeps it.
        v.Fg1->fijarTexto(1, 4, QStringLiteral("9"));
        // The answer is queued before the lookup because the question comes up inside that call.
        ui().responder(Respuesta::No);
        v.BuscarProducto(codigo, 1, 0);
        QStringList celdas;
        for (int c : {1, 2, 3, 4, 5, 10})
            celdas << v.Fg1->texto(1, c);
        // Index 3 of the list is grid column 4, the quantity.
        if (gastos)
            fila[3] = QStringLiteral("9"); // the other cells keep what they had
        QCOMPARE(celdas, fila);
        // With no messages the join is empty, so this also proves that the successful lookups ask
        // nothing.
        QCOMPARE(ui().textos().join(QLatin1Char('|')), mensaje);
        if (!mensaje.isEmpty()) {
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
            QCOMPARE(ui().ultimo().botones, Botones::SiNoCancelar);
        }
    }

    void teclas()
    {
        FrmComprasA v;
        v.show();
        // Focus checks such as the last one here only work in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setText(QStringLiteral("7"));
        v.BuscarProducto(QStringLiteral("P1"), 1, 2);
        v.Fg1->setFocus();
        // Insert outside column 1 inserts nothing; in column 1 it does.
        v.Fg1->fijarCelda(1, 4);
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        v.Fg1->fijarCelda(1, 1);
        // The new blank row goes in at row 1 and pushes P1 to row 2, so the count goes from 50 to
        // 51.
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, 1), QString());
        QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("P1"));
        QCOMPARE(v.Fg1->filas(), 51);
        // Delete in a number column empties the cell; in column 1 removes the row.
        v.Fg1->fijarCelda(2, 4);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(2, 4), QStringLiteral("0"));
        v.Fg1->fijarCelda(1, 1);
        // Removing the blank row 1 brings P1 back up from row 2.
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        // Enter moves on; from the last column to column 1 of the next row.
        v.Fg1->fijarCelda(1, 15);
        // Column 16 is the last one, so the first Enter goes from 15 to 16 and the second wraps to
        // the next row.
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->columna(), 16);
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->fila(), 2);
        QCOMPARE(v.Fg1->columna(), 1);
        // Esc goes to Salir.
        v.teclaRejilla(Qt::Key_Escape, Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), v.Salir);
    }

    void pegar()
    {
        guardada();
        FrmComprasA v;
        // The supplier is set before pasting because the pasted code takes that supplier's last
        // price, the 10 stored by guardada.
        v.Datos(1)->setText(QStringLiteral("7"));
        v.actualizarGuardar();
        // P2 starts in row 4 and must end in row 3. The paste covers rows 1 to 3 with heading,
        // alt1 and long code; dropping the heading moves everything below it up by one.
        v.Fg1->fijarTexto(4, 1, QStringLiteral("P2"));
        v.Fg1->fijarTexto(4, 5, QStringLiteral("77"));
        v.Fg1->fijarCelda(1, 1);
        // The last code has 21 characters, which is too long. The X in the description column must
        // give way to the product's own description, and the closing line break must not add a
        // row.
        v.PegarPartidas(QStringLiteral("Código <F1>\tDescripción\r\nalt1\tX\tX\t4\r\n") + QString(21, QLatin1Char('C'))
                        + QStringLiteral("\tY\tY\t1\r\n"));
        // The header row is gone, the code looked up with its quantity and
        // the supplier's price, the long code's row emptied.
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        QCOMPARE(v.Fg1->texto(1, 2), QStringLiteral("PRODUCTO P1"));
        QCOMPARE(v.Fg1->texto(1, 4), QStringLiteral("4"));
        QCOMPARE(v.Fg1->texto(1, 5), QStringLiteral("10"));
        QCOMPARE(v.Fg1->texto(2, 1), QString());
        QCOMPARE(v.Fg1->texto(2, 2), QString());
        // The row below the pasted block keeps its typed price.
        QCOMPARE(v.Fg1->texto(3, 1), QStringLiteral("P2"));
        QCOMPARE(v.Fg1->texto(3, 5), QStringLiteral("77"));
    }

    // Extreme quantities pasted over the purchase grid: what a purchase
    // cannot hold exactly is refused whole with the cell named, before a
    // line changes; the rest is kept as the figure it is, never in an
    // exponent form read back as another.
    void pegadoDeCifrasExtremas_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("motivo"); // empty: kept
        QTest::addColumn<double>("valor");
        const QString maximo = QStringLiteral("pasa del máximo que admite: 999,999.9999");
        const QString cifras = QStringLiteral("tiene más de 15 cifras significativas: un documento no guarda "
                                              "exactamente un número así");
        // Trailing zeros are not significant digits, so 1 followed by 15 zeros passes the digit
        // rule and is refused for its size.
        QTest::newRow("1e15") << "1000000000000000" << maximo << 0.0;
        QTest::newRow("1e16") << "10000000000000000" << maximo << 0.0;
        // This has 18 digits and also more than 8 decimals; the digit rule is checked first, so
        // its message is the one shown.
        QTest::newRow("18-cifras") << "1.23456789012345678" << cifras << 0.0;
        QTest::newRow("999-cifras") << QString(999, QLatin1Char('8')) << cifras << 0.0;
        // Exponent notation is refused as text, although a numeric conversion would accept it.
        QTest::newRow("exponente") << "1E+16"
                                   << "no es un número: se escribe con dígitos, punto decimal y sin letras (por "
                                      "ejemplo 1250.50)"
                                   << 0.0;
        // This is beyond the range of a double, yet it must get the same message as any other
        // figure over the maximum.
        QTest::newRow("1e400") << QStringLiteral("1") + QString(400, QLatin1Char('0')) << maximo << 0.0;
        QTest::newRow("1-y-998-ceros") << QStringLiteral("1") + QString(998, QLatin1Char('0')) << maximo << 0.0;
        // This breaks both the digit rule and the maximum, and again the digits are reported
        // first.
        QTest::newRow("400-cifras") << QString(400, QLatin1Char('4')) << cifras << 0.0;
        // Commas are read as thousands separators, so the figure is refused for its size and not
        // as something other than a number.
        QTest::newRow("un-millon-con-comas") << "1,000,000" << maximo << 0.0;
        QTest::newRow("letras") << "ABC"
                                << "no es un número: se escribe con dígitos, punto decimal y sin letras (por "
                                   "ejemplo 1250.50)"
                                << 0.0;
        // Exactly 15 digits pass the digit rule, so the 10 decimals are what gets it refused.
        QTest::newRow("diez-decimales") << "12345.6789012345"
                                        << "tiene más de 8 decimales" << 0.0;
        QTest::newRow("ocho-decimales") << "12345.67890123"
                                        << "" << 12345.67890123;
        // The maximum itself is accepted.
        QTest::newRow("en-el-maximo") << "999999.9999"
                                      << "" << 999999.9999;
        // Negative quantities are kept; the limits do not demand a positive figure.
        QTest::newRow("menos-cinco") << "-5"
                                     << "" << -5.0;
        QTest::newRow("menos-cero") << "-0"
                                    << "" << 0.0;
        QTest::newRow("cero") << "0"
                              << "" << 0.0;
    }
    void pegadoDeCifrasExtremas()
    {
        QFETCH(QString, cantidad);
        QFETCH(QString, motivo);
        QFETCH(double, valor);
        FrmComprasA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setText(QStringLiteral("7"));
        v.actualizarGuardar();
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, 1);
        // The text goes through the clipboard and Ctrl+V, so the key handling is tested too, where
        // pegar calls PegarPartidas directly.
        QApplication::clipboard()->setText(QStringLiteral("P1\tX\tX\t") + cantidad);
        QTest::keyClick(v.Fg1, Qt::Key_V, Qt::ControlModifier);
        if (!motivo.isEmpty()) {
            QCOMPARE(ui().textos(),
                     QStringList{QStringLiteral("La cantidad de la línea 1, \"%1\", %2.").arg(cantidad, motivo)});
            // The code was valid, so an empty cell here proves that the refusal came before any
            // part of the line was written.
            QCOMPARE(v.Fg1->texto(1, 1), QString());
            QCOMPARE(v.Fg1->texto(1, 4), QString());
            return;
        }
        QCOMPARE(ui().textos(), QStringList());
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        // This looks at the cell's text, since the numeric comparison that follows could accept an
        // exponent form of the same value.
        QVERIFY2(!v.Fg1->texto(1, 4).contains(QLatin1Char('E')), qPrintable(v.Fg1->texto(1, 4)));
        QCOMPARE(ValorNumerico(v.Fg1->texto(1, 4)), valor);
    }

    void totalesConRetencion()
    {
        FrmComprasA v;
        v.Datos(1)->setText(QStringLiteral("7"));
        v.BuscarProducto(QStringLiteral("P1"), 1, 10);
        // The price is written after the lookup because the lookup fills that cell itself.
        v.Fg1->fijarTexto(1, 5, QStringLiteral("100"));
        v.Datos(6)->setText(QStringLiteral("100"));
        // Leaving the retention box formats it and recalculates: 10 at 100 is 1,000, VAT at 16
        // percent adds 160 and the retention takes off 100, which leaves 1,060.
        v.salirDeCaja(6);
        QCOMPARE(v.Datos(6)->text(), QStringLiteral("100.00"));
        QCOMPARE(v.Importe->text(), QStringLiteral("1,000.00"));
        QCOMPARE(v.Iva->text(), QStringLiteral("160.00"));
        QCOMPARE(v.Total->text(), QStringLiteral("1,060.00"));
        // The line's own total includes VAT but not the retention, which belongs to the whole
        // purchase.
        QCOMPARE(v.Fg1->texto(1, 12), QStringLiteral("1160"));
    }

    // ---- saving through the window

    void guardarDesdeVentana()
    {
        FrmComprasA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setText(QStringLiteral("7"));
        v.salirDeCaja(1);
        v.BuscarProducto(QStringLiteral("P1"), 1, 6);
        v.Datos(2)->setText(QStringLiteral("R-1"));
        v.actualizarGuardar();
        // Observations missing: refused with the focus on them.
        v.Guardar->click();
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("Se requiere la entrada de una observación")});
        QCOMPARE(QApplication::focusWidget(), v.Datos(5));
        // The refused attempt must leave nothing in the base, since the second click saves this
        // same window.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from compras")).toInt(), 0);
        v.Datos(5)->setText(QStringLiteral("PRIMERA"));
        // A term of 0 is not stored as such; the saved purchase has 5.
        v.Datos(4)->setText(QStringLiteral("0"));
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // The save publishes the new key here, the same place the edit window reads it from.
        QCOMPARE(entorno().registroActual.Compra, QStringLiteral("1-A"));
        QCOMPARE(bd().escalar(QStringLiteral("select plazo from compras")).toInt(), 5);
        // The 6 units of the line must reach the stock, so the save is checked beyond the
        // purchase's own table.
        QCOMPARE(bd().escalar(QStringLiteral("select almacen1 from productos where codigo = 'P1'")).toDouble(), 6.0);
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // The pictures are taken on one database kind only, so the run on the other does not
        // repeat them.
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        // Saving first gives the edit window at the end a purchase to open.
        entorno().registroActual.Compra = guardada();
        // This stands in for a 1024 by 768 screen. It is declared before the window that has it as
        // parent, so the window is destroyed first and the parent does not delete it again.
        QWidget pantalla;
        pantalla.resize(1024, 768);
        FrmComprasA a(&pantalla);
        // The flag keeps it a separate window despite its parent. It is set before show because
        // changing the flags hides a widget.
        a.setWindowFlags(Qt::Dialog);
        a.Datos(1)->setText(QStringLiteral("7"));
        a.salirDeCaja(1);
        a.BuscarProducto(QStringLiteral("P1"), 1, 6);
        a.BuscarProducto(QStringLiteral("P2"), 2, 2);
        a.CalcularTotales();
        a.show();
        // The add window has to fit whole on the small screen, so a layout that grows too large
        // fails here before any picture is saved.
        QVERIFY(a.width() <= 1024 && a.height() <= 768);
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmcomprasa.png")));
        FrmComprasC c;
        c.show();
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmcomprasc.png")));
    }
};

// The class is declared in a .cpp with Q_OBJECT, so the generated .moc has to be included after it
// for its slots to be found.
VELTRANO_PRUEBA(TstFrmCompras)
#include "tst_frmcompras.moc"
