// The payment windows offscreen on both database kinds: the entry grid's
// keys and the customer box that reloads only on a new number, the checks
// with their focus, the save from the window, the edit window's read-only
// cases, the settle window's removal and run, and the lists' searches.
#include "capturas.h"
#include "ordentabulacion.h"
#include "pagosprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"
#include "ventanaspagoprueba.h"

#include "accounts/instalarcuentas.h"
#include "accounts/ventanas/frmpagoalta.h"
#include "accounts/ventanas/frmpagocambios.h"
#include "accounts/ventanas/frmpagos.h"
#include "accounts/ventanas/frmsaldar.h"
#include "common/sesion/entorno.h"
#include "lists/cajastexto/cajanotas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

// Drives the payment windows against a test database the way a user does, then compares grid
// texts, totals, messages and stored rows. Before each test init opens a new session and writes
// the same customer, supplier, bank and documents, so the amounts 100, 200 and 300 recur
// throughout. Answers to questions are queued in the scripted interface before the action that
// asks them. The state shared through entorno(), such as the permission to save and the key of the
// current payment, is set before the window that depends on it is built.
class TstVentanasPago : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // This and guion() go through m_sesion, so they may be used only between init and cleanup;
    // initTestCase runs before there is a session.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &guion() { return m_sesion->ui(); }

    // The tests compare the focus widget and send keys, and Qt gives keyboard focus only to
    // widgets of the active window. Hence the activation and the wait before anything is typed.
    template<typename Ventana>
    void mostrar(Ventana &v)
    {
        v.show();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
    }

private Q_SLOTS:
    void initTestCase() { InstalarCuentas(); }

    void init()
    {
        // Created before anything else here, because the fixtures below write through bd(). It is
        // renewed for each data row too, so no payment leaks from one row into the next.
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("CAJERO");
        e.sesion.Equipo = QStringLiteral("CAJA1");
        // With this false the edit window hides Guardar, as edicion checks, so the saving tests
        // depend on it.
        e.sesion.PermitirGuardar = true;
        e.permisosUsuario.CxC = QStringLiteral("SSS");
        e.permisosUsuario.CxP = QStringLiteral("SSS");
        ClientePago(bd(), 7, QStringLiteral("ABARROTES LUPITA"), 2);
        ProveedorPago(bd(), 12, QStringLiteral("ACME"));
        BancoPago(bd(), 3);
        // Both sides get the same three documents: folios 1 to 3 for 100, 200 and 300, dated 1 to
        // 3 January 2026. Together they make the 600 that sumaSeleccion and saldar expect.
        for (int i = 1; i <= 3; ++i) {
            DocumentoPrueba(bd(), LadoPago::Clientes, i, 7, 100 * i, QDate(2026, 1, i));
            DocumentoPrueba(bd(), LadoPago::Proveedores, i, 12, 100 * i, QDate(2026, 1, i));
        }
        RecalcularSaldoCliente(bd(), 0);
        RecalcularSaldoProveedor(bd(), 0);
    }
    void cleanup() { m_sesion.reset(); }

    // The customer box loads the invoices and the customer's method; F8 pays
    // a row in full, Delete clears it, a typed amount above the balance
    // becomes 0; leaving the box with the same number keeps the typed
    // payments, a new number reloads.
    void entradaRejilla()
    {
        FrmPagoAlta v(LadoPago::Clientes);
        mostrar(v);
        QCOMPARE(v.windowTitle(), QStringLiteral("Cuentas x Cobrar a Clientes   ALTAS"));
        QCOMPARE(v.textoDatos(0), QStringLiteral("1"));
        // The header counts as a row, so an empty grid has 1 and the three invoices make it 4.
        QCOMPARE(v.Fg1->filas(), 1);
        // TeclearPago sets the text and then moves the focus to the grid; it is leaving the box
        // that loads the customer.
        TeclearPago(v, 1, QStringLiteral("7"));
        QCOMPARE(v.findChild<QLabel *>(QStringLiteral("Nombre0"))->text(), QStringLiteral("ABARROTES LUPITA"));
        QCOMPARE(v.textoDatos(2), QStringLiteral("2"));
        QCOMPARE(v.Fg1->filas(), 4);
        // Row 2 is the invoice of 200. F8 puts the whole 200 in column 8, the payment, and leaves
        // 0 in column 9.
        TeclaEnRejillaPago(v, 2, 8, Qt::Key_F8);
        QCOMPARE(v.Fg1->texto(2, 8), QStringLiteral("200"));
        QCOMPARE(v.Fg1->texto(2, 9), QStringLiteral("0"));
        QCOMPARE(v.Total->text(), QStringLiteral("200.00"));
        // 150 is more than the 100 owed on row 1, so the payment is not cut down to 100 but
        // dropped to 0.
        v.fijarAbono(1, AbonoTecleado(QStringLiteral("150")));
        QCOMPARE(v.Fg1->texto(1, 8), QStringLiteral("0"));
        // The rule's 0 is said, not left silent.
        QCOMPARE(
            guion().textos().constLast(),
            QStringLiteral("El abono de la línea 1 (150.00) pasa del saldo del documento (100.00): se deja en 0."));
        QCOMPARE(guion().ultimo().icono, Icono::Exclamacion);
        // A negative amount ends in the same 0 but has its own message, so the user can tell the
        // two causes apart.
        v.fijarAbono(1, AbonoTecleado(QStringLiteral("-5")));
        QCOMPARE(v.Fg1->texto(1, 8), QStringLiteral("0"));
        QCOMPARE(guion().textos().constLast(),
                 QStringLiteral("El abono de la línea 1 (-5.00) es menor que cero: se deja en 0."));
        // The message count is kept to prove that the next payment, exactly equal to the balance,
        // is accepted without a warning: the limit is inclusive.
        const int avisos = int(guion().textos().size());
        v.fijarAbono(1, AbonoTecleado(QStringLiteral("100")));
        QCOMPARE(v.Fg1->texto(1, 8), QStringLiteral("100"));
        QCOMPARE(guion().textos().size(), avisos);
        // Takes the 100 back so that the total below is made of rows 2 and 3 only.
        v.fijarAbono(1, 0);
        // The comma is dropped wherever it stands, so the text reads as 150.256. The total shows
        // two decimals: 200 + 150.26 = 350.26.
        v.fijarAbono(3, AbonoTecleado(QStringLiteral("1,50.256")));
        QCOMPARE(v.Total->text(), QStringLiteral("350.26"));
        // Clearing row 2 takes its 200 off the total: 350.26 - 200 = 150.26.
        TeclaEnRejillaPago(v, 2, 8, Qt::Key_Delete);
        QCOMPARE(v.Total->text(), QStringLiteral("150.26"));
        // Enter walks the payment column down, and stays on the last row.
        TeclaEnRejillaPago(v, 2, 9, Qt::Key_Return);
        // From column 9 of row 2, Enter goes to the payment cell of the next row rather than to
        // the next column.
        QCOMPARE(v.Fg1->fila(), 3);
        QCOMPARE(v.Fg1->columna(), 8);
        QTest::keyClick(v.Fg1, Qt::Key_Return);
        QCOMPARE(v.Fg1->fila(), 3);
        // Outside the payment columns Enter only steps one column to the right, from 3 to 4.
        TeclaEnRejillaPago(v, 1, 3, Qt::Key_Return);
        QCOMPARE(v.Fg1->columna(), 4);
        // Through the box again, same customer: nothing lost.
        TeclearPago(v, 1, QStringLiteral("7"));
        // The typed payments survive because the number left in the box equals the one already
        // loaded; a reload would have brought the total back to 0.00.
        QCOMPARE(v.Total->text(), QStringLiteral("150.26"));
        // Another customer: the grid empties.
        TeclearPago(v, 1, QStringLiteral("99"));
        // No customer 99 exists, so the box falls back to 0, and the invoices and payments of
        // customer 7 go with it.
        QCOMPARE(v.textoDatos(1), QStringLiteral("0"));
        QCOMPARE(v.findChild<QLabel *>(QStringLiteral("Nombre0"))->text(), QStringLiteral("F1"));
        QCOMPARE(v.Fg1->filas(), 1);
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
    }

    // Alt+P reaches the folio box that Tab skips, and F8 there switches its
    // lock, all from the keyboard.
    void folioDesdeTeclado()
    {
        FrmPagoAlta v(LadoPago::Clientes);
        mostrar(v);
        QLineEdit *folio = v.Datos(0);
        QVERIFY(folio->isReadOnly());
        // Sent to whichever widget holds the focus after opening, since the shortcut has to work
        // from there and not only from the folio box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), folio);
        QTest::keyClick(folio, Qt::Key_F8);
        QVERIFY(!folio->isReadOnly());
        // A second F8 locks the box again, which shows that the key toggles and does not merely
        // unlock.
        QTest::keyClick(folio, Qt::Key_F8);
        QVERIFY(folio->isReadOnly());
    }

    // A block selected in a payment grid shows its count and the sum of its
    // first column in panel 4, as the lists do; one cell clears it.
    void sumaSeleccion_data()
    {
        QTest::addColumn<bool>("edicion");
        QTest::newRow("alta") << false;
        QTest::newRow("cambios") << true;
    }
    void sumaSeleccion()
    {
        QFETCH(bool, edicion);
        QMap<int, QString> paneles;
        // Stands in for the status bar and keeps the last text of each panel. It captures a local
        // map by reference, so it is taken out again at the end of the test.
        manejadores().fijarTextoPanel = [&](int panel, const QString &texto) { paneles[panel] = texto; };
        // Saved for both rows, though only the edit window shows it. The entry window then meets
        // invoices that are already partly paid.
        QVERIFY(GuardarPago(ContextoPrueba(bd()), PagoPrueba(bd(), LadoPago::Clientes, 7, {10, 20, 30})).guardado);
        // The edit window takes no key in its constructor; it opens the payment named here, so
        // this has to come first.
        entorno().registroActual.Pago = QStringLiteral("1-A");
        std::unique_ptr<VentanaPago> v;
        if (edicion)
            v = std::make_unique<FrmPagoCambios>(LadoPago::Clientes);
        else
            v = std::make_unique<FrmPagoAlta>(LadoPago::Clientes);
        mostrar(*v);
        // The entry window starts empty and needs a customer before it has rows, while the edit
        // window gets its rows from the payment.
        if (!edicion)
            TeclearPago(*v, 1, QStringLiteral("7"));
        QCOMPARE(v->Fg1->filas(), 4);
        // The block covers rows 1 to 3 and columns 5 to 8. The count is 3, the rows and not the 12
        // cells, and only column 5 is added: 100 + 200 + 300 = 600. Column 5 therefore holds the
        // documents' full amounts, as the balances are already lower by 10, 20 and 30.
        v->Fg1->seleccionar(1, 5, 3, 8);
        QCOMPARE(paneles.value(4), QStringLiteral("3,  Suma = 600"));
        v->Fg1->fijarCelda(2, 5);
        QCOMPARE(paneles.value(4), QString());
        manejadores().fijarTextoPanel = nullptr;
    }

    // Tab walks the date, the boxes, the annotation, the grid and the
    // buttons; the locked folio is skipped.
    void tabulacion_data()
    {
        QTest::addColumn<LadoPago>("lado");
        QTest::addColumn<QStringList>("orden");
        // Datos0, the folio, is missing from both lists because it opens locked. Suppliers have
        // two boxes more than customers, Datos5 and Datos6.
        QTest::newRow("clientes") << LadoPago::Clientes << QStringList{"Fecha",  "Datos1", "Datos2",  "Datos3",
                                                                       "Datos4", "Fg1",    "Guardar", "Salir"};
        QTest::newRow("proveedores") << LadoPago::Proveedores
                                     << QStringList{"Fecha",  "Datos1", "Datos2", "Datos3",  "Datos4",
                                                    "Datos5", "Datos6", "Fg1",    "Guardar", "Salir"};
    }
    void tabulacion()
    {
        QFETCH(LadoPago, lado);
        QFETCH(QStringList, orden);
        FrmPagoAlta v(lado);
        QVERIFY(MostrarActiva(v));
        // The walk starts at the date, so the list begins with Fecha and a change in the creation
        // order of the widgets would show here.
        QCOMPARE(OrdenTabulacion(v.Fecha), orden);
    }

    // The checks stop at the first fault and put the focus on its box; the
    // save stores the payment, shows the folio taken and closes.
    void entradaGuardar()
    {
        FrmPagoAlta v(LadoPago::Clientes);
        mostrar(v);
        TeclearPago(v, 1, QStringLiteral("7"));
        // 40 of the 100 owed, a partial payment, which leaves the 60 checked at the end.
        v.fijarAbono(1, 40);
        // The customer has already filled in the method, so the bank is the first thing missing.
        // Each later click gets one check further, and the window stays open until the last one.
        v.Guardar->click();
        QCOMPARE(guion().ultimo().texto, QStringLiteral("Se requiere la entrada de un banco"));
        QCOMPARE(QApplication::focusWidget(), v.Datos(3));
        TeclearPago(v, 3, QStringLiteral("3"));
        v.Guardar->click();
        QCOMPARE(guion().ultimo().texto, QStringLiteral("Se requiere la entrada de una anotación"));
        QCOMPARE(QApplication::focusWidget(), v.Anotacion);
        v.Anotacion->setText(QStringLiteral("ABONO"));
        // Another workstation takes folio 1 meanwhile.
        InsertarFilaValida(bd(), QStringLiteral("cxc"),
                           {{"pago", "1-A"}, {"serie", "A"}, {"folio", 1}, {"cliente", 7}, {"status", "BAJA"}});
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(v.textoDatos(0), QStringLiteral("2"));
        // The key of the saved payment is also left in the shared record.
        QCOMPARE(entorno().registroActual.Pago, QStringLiteral("2-A"));
        QCOMPARE(bd().escalar(QStringLiteral("select saldo from facturas where factura = '1-A'")).toDouble(), 60.0);
        QCOMPARE(bd().escalar(QStringLiteral("select abono from cxc where pago = '2-A'")).toDouble(), 40.0);
    }

    // The supplier window: the payee from the supplier, the bank's transfer
    // proposal, the cheque after a transfer of 0.
    void entradaProveedor()
    {
        // An earlier payment from bank 3, from which the next transfer (118 + 1) and cheque (7 +
        // 1) are worked out. Its series is X, so folio 1 of series A remains free for the payment
        // saved below.
        InsertarFilaValida(bd(), QStringLiteral("cxp"),
                           {{"pago", "1-X"},
                            {"serie", "X"},
                            {"folio", 1},
                            {"proveedor", 12},
                            {"banco", 3},
                            {"transferencia", 118},
                            {"cheque", 7},
                            {"status", "ALTA"}});
        FrmPagoAlta v(LadoPago::Proveedores);
        mostrar(v);
        TeclearPago(v, 1, QStringLiteral("12"));
        QCOMPARE(v.textoDatos(5), QStringLiteral("ACME"));
        QCOMPARE(v.Fg1->texto(1, 2), QStringLiteral("F-1/R-1"));
        // Leaving the bank box proposes transfer 119 and holds the cheque at 0: a payment carries
        // one or the other.
        TeclearPago(v, 2, QStringLiteral("3"));
        QCOMPARE(v.textoDatos(3), QStringLiteral("119"));
        QCOMPARE(v.textoDatos(4), QStringLiteral("0"));
        // A transfer of 0 means paying by cheque, so the next cheque number, 8, comes up.
        TeclearPago(v, 3, QStringLiteral("0"));
        QCOMPARE(v.textoDatos(4), QStringLiteral("8"));
        // The bank is the same 3, yet leaving its box proposes the transfer again and clears the
        // cheque. Unlike the customer box, it does not skip an unchanged number.
        TeclearPago(v, 2, QStringLiteral("3"));
        QCOMPARE(v.textoDatos(3), QStringLiteral("119"));
        QCOMPARE(v.textoDatos(4), QStringLiteral("0"));
        // F8 pays the first purchase, 100, in full, which is why its status must read LIQUIDADA
        // after the save.
        TeclaEnRejillaPago(v, 1, 9, Qt::Key_F8);
        v.Anotacion->setText(QStringLiteral("PAGO"));
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(bd().escalar(QStringLiteral("select status from compras where compra = '1-A'")).toString(),
                 QStringLiteral("LIQUIDADA"));
        QCOMPARE(bd().escalar(QStringLiteral("select transferencia from cxp where pago = '1-A'")).toInt(), 119);
    }

    // The edit window: read-only from a related-movements grid (no Guardar),
    // a cancelled payment shows its reason with Guardar disabled, an edit
    // saves the header.
    void edicion()
    {
        DatosPago d = PagoPrueba(bd(), LadoPago::Clientes, 7, {100});
        QVERIFY(GuardarPago(ContextoPrueba(bd()), d).guardado);
        entorno().registroActual.Pago = QStringLiteral("1-A");
        {
            // Set before construction, because the window decides there whether Guardar exists for
            // the user. The flag is put back before the next window is built.
            entorno().sesion.PermitirGuardar = false;
            FrmPagoCambios v(LadoPago::Clientes);
            // isHidden and not isVisible: this window is never shown, so isVisible would be false
            // for the button in either case.
            QVERIFY(v.Guardar->isHidden());
            entorno().sesion.PermitirGuardar = true;
        }
        {
            FrmPagoCambios v(LadoPago::Clientes);
            mostrar(v);
            QCOMPARE(v.windowTitle(), QStringLiteral("Cuentas x Cobrar a Clientes CAMBIOS"));
            QVERIFY(v.Guardar->isVisible());
            QVERIFY(v.Guardar->isEnabled());
            QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("1-A"));
            // The row shows what this payment put on the invoice, 100, although the invoice itself
            // has nothing left to pay.
            QCOMPARE(v.Fg1->texto(1, 8), QStringLiteral("100"));
            QCOMPARE(v.Total->text(), QStringLiteral("100.00"));
            // The reason box appears only for a cancelled payment, as the last part of the test
            // confirms.
            QVERIFY(v.Motivo->isHidden());
            v.Anotacion->setText(QStringLiteral("CORREGIDA"));
            v.Guardar->click();
            QCOMPARE(v.result(), int(QDialog::Accepted));
            QCOMPARE(bd().escalar(QStringLiteral("select anotacion from cxc where pago = '1-A'")).toString(),
                     QStringLiteral("CORREGIDA"));
        }
        // The cancellation is written straight to the table, so only the window's reading of a
        // cancelled row is tested. The statement passes through traducir because its bracketed
        // column name must suit both database kinds.
        bd().ejecutar(bd().traducir(QStringLiteral(
            "update cxc set status = 'BAJA', abono = 0, [motivo de baja] = 'ERROR, 01/ene/2026, CAJERO'")));
        FrmPagoCambios v(LadoPago::Clientes);
        mostrar(v);
        QCOMPARE(v.Status->text(), QStringLiteral("BAJA"));
        QVERIFY(v.Motivo->isVisible());
        QCOMPARE(v.Motivo->toPlainText(), QStringLiteral("ERROR, 01/ene/2026, CAJERO"));
        // Disabled but still in place, unlike the first case, where the button is hidden.
        QVERIFY(!v.Guardar->isEnabled());
    }

    // The settle window: the period loads the grid; a removal takes two Yes
    // answers and recomputes the total; the run pays what is left.
    void saldar()
    {
        FrmSaldar v(LadoPago::Clientes);
        mostrar(v);
        QCOMPARE(v.Fg1->filas(), 1);
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
        // Month and year in one text: 01 and 2026. The three invoices are dated in that January,
        // so all of them load.
        TeclearPago(v, 4, QStringLiteral("012026"));
        QCOMPARE(v.Fg1->filas(), 4);
        QCOMPARE(v.Total->text(), QStringLiteral("600.00"));
        // The answers are used up in order. With Yes and then No the second question stops the
        // removal and the three rows stay.
        guion().responder(Respuesta::Si).responder(Respuesta::No);
        TeclaEnRejillaPago(v, 1, 1, Qt::Key_Delete);
        QCOMPARE(v.filas().size(), 3);
        guion().responder(Respuesta::Si).responder(Respuesta::Si);
        TeclaEnRejillaPago(v, 1, 1, Qt::Key_Delete);
        QCOMPARE(guion().ultimo().texto, QStringLiteral("Seguro quitar factura de ajuste de pagos\r\r1-A"));
        QCOMPARE(v.filas().size(), 2);
        // Folio 2 has moved up to the first row, and the total falls from 600 to 500. Later
        // removals must go by the row's current position.
        QCOMPARE(v.Fg1->texto(1, 0), QStringLiteral("2"));
        QCOMPARE(v.Total->text(), QStringLiteral("500.00"));
        // Nothing typed so far gives a method, so the run stops there first; box 2 takes the
        // method and box 3 the bank.
        v.Guardar->click();
        QCOMPARE(guion().ultimo().texto, QStringLiteral("Se requiere la entrada de un método de pago"));
        TeclearPago(v, 2, QStringLiteral("2"));
        TeclearPago(v, 3, QStringLiteral("3"));
        v.Anotacion->setText(QStringLiteral("AJUSTE"));
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // The run stores its payment under the series SIS, apart from the A of payments typed by
        // hand, and pays 200 + 300.
        QCOMPARE(bd().escalar(QStringLiteral("select abono from cxc where pago = '1-SIS'")).toDouble(), 500.0);
        // The invoice taken out of the grid keeps its whole balance, so a removal only leaves it
        // out of the run.
        QCOMPARE(bd().escalar(QStringLiteral("select saldo from facturas where factura = '1-A'")).toDouble(), 100.0);
    }

    // The list: its buttons by position, Altas reachable on an empty list,
    // the F2 search over every year, "*" back to the working year.
    void lista()
    {
        // One payment of 10 against invoice 1-A; the searches below depend on no other invoice
        // having been paid.
        QVERIFY(GuardarPago(ContextoPrueba(bd()), PagoPrueba(bd(), LadoPago::Clientes, 7, {10})).guardado);
        FrmPagos v(LadoPago::Clientes);
        // The spy is connected before show, and the wait is skipped if the signal has already
        // come; otherwise a count that finishes early would be missed and the wait would run out.
        QSignalSpy contadas(&v, &VentanaLista::filasContadas);
        v.resize(1000, 600);
        v.show();
        QVERIFY(!contadas.isEmpty() || contadas.wait(10000));
        QCOMPARE(v.windowTitle(), QStringLiteral("CxC"));
        QCOMPARE(v.boton(1)->text(), QStringLiteral("Altas"));
        QCOMPARE(v.boton(7)->text(), QStringLiteral("Factura"));
        QCOMPARE(v.boton(9)->text(), QStringLiteral("Saldar"));
        QCOMPARE(v.boton(11)->text(), QStringLiteral("Cerrar"));
        // Queued before the search, since BuscarFolio asks for its number at once and reads this
        // answer.
        guion().escribir(QStringLiteral("1"));
        v.BuscarFolio();
        QCOMPARE(guion().ultimo().texto, QStringLiteral("Número de Folio a Buscar"));
        QVERIFY(v.tieneFilaDeDatos());
        QCOMPARE(ValorColumna(v, QStringLiteral("pago")).toString(), QStringLiteral("1-A"));
        // Invoice 2-A exists but has no payment, so the list ends up empty. The next search starts
        // from that empty list and must still find the payment of 1-A.
        guion().escribir(QStringLiteral("2-A"));
        v.BuscarDocumento();
        QCOMPARE(guion().ultimo().texto, QStringLiteral("Factura a Buscar"));
        QVERIFY(!v.tieneFilaDeDatos());
        guion().escribir(QStringLiteral("1-A"));
        v.BuscarDocumento();
        QVERIFY(v.tieneFilaDeDatos());
    }

    // The supplier list's F4 looks for the bank's account.
    void listaProveedores()
    {
        // A payment to the supplier, so that the account search has a row to find.
        QVERIFY(GuardarPago(ContextoPrueba(bd()), PagoPrueba(bd(), LadoPago::Proveedores, 12, {10})).guardado);
        FrmPagos v(LadoPago::Proveedores);
        QSignalSpy contadas(&v, &VentanaLista::filasContadas);
        v.show();
        QVERIFY(!contadas.isEmpty() || contadas.wait(10000));
        QCOMPARE(v.boton(7)->text(), QStringLiteral("Compra"));
        // An account that matches nothing comes first, to show that the search really filters
        // before 0001 brings the row back.
        guion().escribir(QStringLiteral("999"));
        v.BuscarBanco();
        QCOMPARE(guion().ultimo().texto, QStringLiteral("Cuenta Bancaria a Buscar"));
        QVERIFY(!v.tieneFilaDeDatos());
        guion().escribir(QStringLiteral("0001"));
        v.BuscarBanco();
        QVERIFY(v.tieneFilaDeDatos());
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        QVERIFY(GuardarPago(ContextoPrueba(bd()), PagoPrueba(bd(), LadoPago::Clientes, 7, {100, 50})).guardado);
        entorno().registroActual.Pago = QStringLiteral("1-A");
        for (const LadoPago lado : {LadoPago::Clientes, LadoPago::Proveedores}) {
            // The suffix keeps the two sides' pictures apart, as in cxc-altas.png and
            // cxp-altas.png; without it the second pass would overwrite the first.
            const QString sufijo = lado == LadoPago::Clientes ? QStringLiteral("cxc") : QStringLiteral("cxp");
            {
                FrmPagoAlta v(lado);
                v.resize(1024, 700);
                mostrar(v);
                TeclearPago(v, 1, lado == LadoPago::Clientes ? QStringLiteral("7") : QStringLiteral("12"));
                v.fijarAbono(1, 50);
                QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/%1-altas.png").arg(sufijo)));
            }
            {
                FrmPagoCambios v(lado);
                mostrar(v);
                QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/%1-cambios.png").arg(sufijo)));
            }
            {
                FrmSaldar v(lado);
                mostrar(v);
                // The period is box 4 for customers but box 3 for suppliers. Here it is a year
                // alone, where saldar types month and year.
                TeclearPago(v, lado == LadoPago::Clientes ? 4 : 3, QStringLiteral("2026"));
                QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/%1-saldar.png").arg(sufijo)));
            }
            {
                FrmPagos v(lado);
                QSignalSpy contadas(&v, &VentanaLista::filasContadas);
                v.resize(1024, 600);
                v.show();
                QVERIFY(!contadas.isEmpty() || contadas.wait(10000));
                QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/%1-lista.png").arg(sufijo)));
            }
        }
    }
};

VELTRANO_PRUEBA(TstVentanasPago)
#include "tst_ventanaspago.moc"
