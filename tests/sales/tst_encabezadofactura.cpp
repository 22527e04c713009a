// The invoice header inputs on both database kinds: the customer fill, the
// payment conditions by the term, the account digits, the retention prompt,
// the currency, the keys of the boxes, the folio lock, the enabling of
// Guardar and the sizes button.
#include "sales/facturas/frmfacturasa.h"
#include "sales/facturas/frmfacturasc.h"
#include "sales/facturas/reglasfacturas.h"

#include "catalogs/herramientas/mdiiniciopuntos.h"
#include "catalogs/herramientas/tallas.h"
#include "common/documentos/partidas.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"

#include "alabrirse.h"
#include "capturas.h"
#include "facturaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Checks the invoice windows by acting on their widgets and then reading back texts, focus and
// enabled states. Each test starts from a fresh session with one agent, two customers and one
// product, seeded before any window exists. Most tests write a box with setText and then call the
// window's own step for that event (salirDeCaja, ayudaDeCaja, terminarEdicion, teclaRejilla),
// because setText alone does not count as leaving a box. Tests about focus or visibility show the
// window first. Prompts and messages go through the scripted interface of the session, so an
// answer is queued before the step that asks for it.
class TstEncabezadoFactura : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Valid between init and cleanup only: both accessors dereference m_sesion, which holds
    // nothing outside a running test.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Tests that ask isVisible or hasFocus need this. A child of a window that was not shown is
    // not visible, and keyboard focus needs an active window, so the helper waits for activation
    // before the test goes on.
    static void mostrar(QWidget &v)
    {
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // rows stored by another. The session has to be created first, because bd() reads through it.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().empresa.Impuesto = 16;
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 3}, {"nombre", "AGENTE TRES"}});
        // Customer 7 differs from customer 8 in agent, term, method and account, so a fill that
        // mixed up the two would show. Term 0 makes it a cash customer, and agent 3 is the one
        // inserted just above, which lets the name be looked up.
        ClientePrueba(bd(), 7, {{"agente", 3}, {"plazo", 0}, {"metodo", 4}, {"numctapago", "9876"}});
        ClientePrueba(bd(), 8, {{"plazo", 15}});
        ProductoPrueba(bd(), QStringLiteral("A100"));
    }
    // The windows are locals of the test functions, so they are already destroyed when the session
    // goes.
    void cleanup() { m_sesion.reset(); }

    // The third row is the unknown customer: box 1 falls back to 0, the names show the hint F1,
    // and the term becomes 5, which gives CREDITO because it is not 0. Guardar stays disabled
    // there, since customer 0 fails the rule tested in puedeGuardar. Customer 8 is a found
    // customer without an agent, so its agent name shows F1 as well.
    void cliente_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>(
            "esperado"); // box 1, name, agent, its name, term, method, its name, account, conditions
        QTest::addColumn<bool>("guardar");
        QTest::newRow("cliente-de-contado")
            << "7" << QStringList{"7", "CLIENTE 7", "3", "AGENTE TRES", "0", "4", "TRANSFERENCIA", "9876", "CONTADO"}
            << true;
        QTest::newRow("cliente-a-credito")
            << "8" << QStringList{"8", "CLIENTE 8", "0", "F1", "15", "2", "EFECTIVO", "1234", "CREDITO"} << true;
        QTest::newRow("cliente-inexistente")
            << "99" << QStringList{"0", "F1", "0", "F1", "5", "0", "F1", "", "CREDITO"} << false;
    }

    void cliente()
    {
        QFETCH(QString, numero);
        FrmFacturasA v;
        v.Datos(1)->setText(numero);
        v.salirDeCaja(1);
        // The nine boxes are gathered in the order given at the "esperado" column, so one
        // comparison covers the whole fill. A box added here needs its text in the same position
        // of the three rows.
        const QStringList vistos{v.Datos(1)->text(),  v.Nombre(0)->text(), v.Datos(2)->text(),
                                 v.Nombre(1)->text(), v.Datos(3)->text(),  v.Datos(30)->text(),
                                 v.Nombre(5)->text(), v.Datos(31)->text(), v.Datos(32)->text()};
        QTEST(vistos, "esperado");
        QTEST(v.Guardar->isEnabled(), "guardar");
    }

    // In the edit window the customer box only refreshes the name.
    void clienteEnCambios()
    {
        // The edit window takes no argument naming its invoice, so the current record has to be
        // set before the window is built.
        entorno().registroActual.Factura = FacturaGuardadaPrueba(bd(), 12);
        FrmFacturasC v;
        mostrar(v);
        v.Datos(1)->setText(QStringLiteral("8"));
        v.salirDeCaja(1);
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("CLIENTE 8"));
        // Customer 8 has term 15. Reading 30 here shows that the invoice kept its own term and
        // that the fill done in the new-invoice window did not run.
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("30"));
        QCOMPARE(v.Datos(30)->text(), QStringLiteral("2"));
        // F1 in its customer box opens no lookup.
        AlAbrirse<MDIInicioTablas> lista([](MDIInicioTablas &t) { t.ElegirFila(false); });
        v.Datos(1)->setFocus();
        QTest::keyClick(v.Datos(1), Qt::Key_F1);
        QCOMPARE(lista.abiertos, 0);
    }

    // Boxes 3 and 10 recompute the conditions from the term, 0 giving CONTADO and 30 giving
    // CREDITO. Box 4 is the counter-example: the term is 0 there too, yet the typed text has to
    // survive.
    void condiciones_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("plazo");
        QTest::addColumn<QString>("condiciones");
        QTest::newRow("plazo-0") << 3 << "0"
                                 << "CONTADO";
        QTest::newRow("plazo-30") << 3 << "30"
                                  << "CREDITO";
        QTest::newRow("retencion-con-plazo-0") << 10 << "0"
                                               << "CONTADO";
        QTest::newRow("otra-caja") << 4 << "0"
                                   << "A MANO";
    }

    // A condition typed by hand is replaced when the term or a retention box is left.
    void condiciones()
    {
        QFETCH(int, caja);
        QFETCH(QString, plazo);
        FrmFacturasA v;
        v.Datos(32)->setText(QStringLiteral("A MANO"));
        v.Datos(3)->setText(plazo);
        v.salirDeCaja(caja);
        QTEST(v.Datos(32)->text(), "condiciones");
        // The free function knows nothing of boxes, so it is checked against the term alone. For
        // the "otra-caja" row it gives CONTADO although the window keeps A MANO.
        QCOMPARE(CondicionesPorPlazo(plazo),
                 plazo == QLatin1String("0") ? QStringLiteral("CONTADO") : QStringLiteral("CREDITO"));
    }

    // An account shorter than four digits is wiped when the box is left: 123 becomes empty, while
    // 1234 stays. An empty box stays empty.
    void cuenta_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("tres-digitos") << "123"
                                      << "";
        QTest::newRow("cuatro-digitos") << "1234"
                                        << "1234";
        QTest::newRow("vacia") << ""
                               << "";
    }

    void cuenta()
    {
        QFETCH(QString, tecleado);
        FrmFacturasA v;
        v.Datos(31)->setText(tecleado);
        v.salirDeCaja(31);
        QTEST(v.Datos(31)->text(), "queda");
    }

    // The answer is a percentage of a subtotal of 1000, so 10.6667 gives 106.667 at once and
    // 106.67 after leaving the box. Letters count as 0 and write a computed "0", whereas a
    // cancelled prompt leaves the "0.00" that was there. Answers outside 0 to 100 also leave the
    // box alone, but add a message.
    void retencion_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("importe"); // the box right after the prompt
        QTest::addColumn<QString>("alSalir");
        QTest::addColumn<QString>("mensaje"); // a refusal shown, or empty
        QTest::newRow("diez") << "10"
                              << "100"
                              << "100.00"
                              << "";
        QTest::newRow("respuesta-completa") << "10.6667"
                                            << "106.667"
                                            << "106.67"
                                            << "";
        QTest::newRow("cuatro-y-medio") << "4.5"
                                        << "45"
                                        << "45.00"
                                        << "";
        QTest::newRow("letras") << "abc"
                                << "0"
                                << "0.00"
                                << "";
        QTest::newRow("cancelada") << ""
                                   << "0.00"
                                   << "0.00"
                                   << "";
        QTest::newRow("mas-de-cien") << "150"
                                     << "0.00"
                                     << "0.00"
                                     << "El porcentaje de retención debe estar entre 0 y 100";
        QTest::newRow("negativa") << "-5"
                                  << "0.00"
                                  << "0.00"
                                  << "El porcentaje de retención debe estar entre 0 y 100";
    }

    void retencion()
    {
        QFETCH(QString, respuesta);
        QFETCH(QString, mensaje);
        // Set before the window is built, because the visibility of Frame3 is checked straight
        // after construction.
        entorno().empresa.Aplicar_Retenciones = true;
        FrmFacturasA v;
        // This window is not shown, so isVisible would be false for any child. isHidden tells
        // whether the frame itself was hidden explicitly.
        QVERIFY(!v.Frame3->isHidden());
        // One line of quantity 1 (column 4) at price 1000 (column 5). The round subtotal makes the
        // amount ten times the typed percentage: 4.5 gives 45.
        v.Fg1->fijarTexto(1, 1, QStringLiteral("L1"));
        v.Fg1->fijarTexto(1, 4, QStringLiteral("1"));
        v.Fg1->fijarTexto(1, 5, QStringLiteral("1000"));
        v.CalcularTotales();
        QCOMPARE(v.SubTotal->text(), QStringLiteral("1,000.00"));
        // The answer is queued first, because ayudaDeCaja(10) asks for it while it runs.
        ui().escribir(respuesta);
        v.ayudaDeCaja(10);
        const InterfazGuion::Mostrado &pregunta = ui().mostrados().at(0);
        QCOMPARE(pregunta.texto, QStringLiteral("Aplicar al subtotal una retención del  %"));
        QCOMPARE(pregunta.titulo, QStringLiteral("Veltrano"));
        QCOMPARE(pregunta.propuesta, QStringLiteral("0"));
        QTEST(v.Datos(10)->text(), "importe");
        // The prompt itself counts as one shown item. A refused percentage adds a second one,
        // which is then the last.
        QCOMPARE(ui().mostrados().size(), mensaje.isEmpty() ? 1 : 2);
        if (!mensaje.isEmpty())
            QCOMPARE(ui().ultimo().texto, mensaje);
        v.salirDeCaja(10);
        QTEST(v.Datos(10)->text(), "alSalir");
        // The expected total comes from the rounded box and not from the raw percentage: 10.6667
        // leaves 106.67 in the box, so the total is 893.33. No tax is added to this line.
        const double retenido = ValorNumerico(v.Datos(10)->text());
        QCOMPARE(v.Total->text(), FormatoNumero(1000 - retenido, QStringLiteral("#,##0.00")));
    }

    // Index 1 of the currency list reveals box 5 with its label and moves the focus there, and
    // index 0 hides both again. The window must be shown for these checks to mean anything.
    void moneda()
    {
        FrmFacturasA v;
        mostrar(v);
        v.Moneda->setFocus();
        v.Moneda->setCurrentIndex(1);
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the
        // signal is sent by hand after the index is changed.
        Q_EMIT v.Moneda->activated(1);
        QVERIFY(v.Datos(5)->isVisible());
        QVERIFY(v.Label7->isVisible());
        QVERIFY(v.Datos(5)->hasFocus());
        v.Moneda->setCurrentIndex(0);
        Q_EMIT v.Moneda->activated(0);
        QVERIFY(!v.Datos(5)->isVisible());
        QVERIFY(!v.Label7->isVisible());
    }

    // Return and Down go forward and Up goes back, while Escape jumps to Salir. Boxes 6 and 7 keep
    // the focus on Return and Down, since those keys belong to the text being written there.
    void teclas_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("destino"); // object name of the focused widget after the key
        QTest::newRow("enter-cliente") << 1 << int(Qt::Key_Return) << "Datos2";
        QTest::newRow("abajo-agente") << 2 << int(Qt::Key_Down) << "Datos3";
        QTest::newRow("arriba-plazo") << 3 << int(Qt::Key_Up) << "Datos2";
        QTest::newRow("escape") << 4 << int(Qt::Key_Escape) << "Salir";
        QTest::newRow("enter-descripcion") << 6 << int(Qt::Key_Return) << "Datos6";
        QTest::newRow("abajo-observaciones") << 7 << int(Qt::Key_Down) << "Datos7";
    }

    void teclas()
    {
        QFETCH(int, caja);
        QFETCH(int, tecla);
        FrmFacturasA v;
        mostrar(v);
        // Box numbers are shared by two kinds of widget: where Datos has nothing under the number,
        // Notas is asked. The cast gives both branches of the conditional one common pointer type.
        QWidget *w = v.Datos(caja) ? static_cast<QWidget *>(v.Datos(caja)) : v.Notas(caja);
        w->setFocus();
        QTest::keyClick(w, Qt::Key(tecla));
        QTEST(QApplication::focusWidget()->objectName(), "destino");
    }

    // The folio box opens read-only. F8 is pressed twice to show that it switches the lock both
    // ways and does not just open it.
    void candadoDelFolio()
    {
        FrmFacturasA v;
        mostrar(v);
        v.Datos(0)->setFocus();
        QVERIFY(v.Datos(0)->isReadOnly());
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(!v.Datos(0)->isReadOnly());
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(v.Datos(0)->isReadOnly());
    }

    // One complete row, then four rows that each break a single condition: customer 0, folio 0, a
    // settled status, or a UUID present. A failing row therefore points at its own condition.
    void puedeGuardar_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("folio");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("puede");
        QTest::newRow("completa") << "POR COBRAR"
                                  << "5"
                                  << "7"
                                  << "" << true;
        QTest::newRow("sin-cliente") << "POR COBRAR"
                                     << "5"
                                     << "0"
                                     << "" << false;
        QTest::newRow("sin-folio") << "POR COBRAR"
                                   << "0"
                                   << "7"
                                   << "" << false;
        QTest::newRow("liquidada") << "LIQUIDADO"
                                   << "5"
                                   << "7"
                                   << "" << false;
        QTest::newRow("timbrada") << "POR COBRAR"
                                  << "5"
                                  << "7"
                                  << "ABC" << false;
    }

    void puedeGuardar()
    {
        QFETCH(QString, status);
        QFETCH(QString, folio);
        QFETCH(QString, cliente);
        QFETCH(QString, uuid);
        // The rule is checked as a plain function first and then through the button, so a wrong
        // rule can be told from a window that does not apply it.
        QTEST(PuedeGuardarFactura(status, folio, cliente, uuid), "puede");
        FrmFacturasA v;
        v.Status->setText(status);
        v.Datos(0)->setText(folio);
        v.Datos(1)->setText(cliente);
        QTest::keyClick(v.Datos(4), Qt::Key_X); // any typing runs the rule
        // The window is given no UUID in this test, so the "timbrada" row is settled by the
        // function alone.
        if (uuid.isEmpty())
            QTEST(v.Guardar->isEnabled(), "puede");
    }

    // Guardar runs the checks: without the add right the first one refuses.
    void guardarSinPermiso()
    {
        FrmFacturasA v;
        v.Datos(0)->setText(QStringLiteral("5"));
        v.Datos(1)->setText(QStringLiteral("7"));
        // click() does nothing on a disabled button. Folio 5 and customer 7 satisfy the rule, and
        // this call enables Guardar so that the click reaches the checks.
        v.actualizarGuardar();
        v.Guardar->click();
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Este usuario no tiene permisos para el registro de altas"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from facturas")).toInt(), 0);
    }

    // No window is registered under MDIInicioFacturar here, so the button answers with a message
    // and the department keeps its value. The next test registers one and follows the other path.
    void remisionesAunNo()
    {
        FrmFacturasA v;
        v.Remisiones->click();
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Disponible próximamente"));
        QCOMPARE(v.Depto->text(), QStringLiteral("LIBRE"));
    }

    // The delivery-note window fills the header and the lines; the imported
    // lines are then read-only, their description and unit included.
    void importacionDeRemisiones()
    {
        // The registered function receives the invoice window as its parent and writes straight
        // into it. It returns no widget, and reports acceptance through the shared
        // dialogo.Aceptado flag instead. The static_cast relies on the caller being an invoice
        // window.
        manejadores().ventanas.insert(QStringLiteral("MDIInicioFacturar"), [](QWidget *padre) -> QWidget * {
            auto *v = static_cast<FrmFactura *>(padre);
            v->Datos(1)->setText(QStringLiteral("7"));
            v->Datos(2)->setText(QStringLiteral("3"));
            v->Depto->setText(QStringLiteral("PRODUCTOS"));
            // Row 0 is the heading, so three rows hold two lines.
            v->Fg1->fijarFilas(3);
            for (int f = 1; f <= 2; ++f) {
                v->Fg1->fijarTexto(f, 1, QStringLiteral("A100"));
                v->Fg1->fijarTexto(f, 2, QStringLiteral("PRODUCTO A100"));
                v->Fg1->fijarTexto(f, 4, QStringLiteral("2"));
                v->Fg1->fijarTexto(f, 5, QStringLiteral("100"));
                v->Fg1->fijarTexto(f, 10, QStringLiteral("16"));
                v->Fg1->fijarTexto(f, 18, QStringLiteral("R-%1").arg(f));
            }
            entorno().dialogo.Aceptado = true;
            return nullptr;
        });
        FrmFacturasA v;
        v.Remisiones->click();
        // The table of windows is global, so the entry is taken out as soon as the click has
        // returned. Doing it before the first check means that a failed check cannot leave it
        // behind for other tests.
        manejadores().ventanas.remove(QStringLiteral("MDIInicioFacturar"));
        // The registered function wrote the numbers 7 and 3 and no names. These names show that
        // the invoice window looked them up itself after the import.
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("CLIENTE 7"));
        QCOMPARE(v.Nombre(1)->text(), QStringLiteral("AGENTE TRES"));
        QVERIFY(v.Datos(1)->isReadOnly());
        QVERIFY(v.Datos(2)->isReadOnly());
        // Two lines of 2 x 100 make 400, and the 16 in column 10 adds 64.
        QCOMPARE(v.Total->text(), QStringLiteral("464.00"));
        QVERIFY(v.Guardar->isEnabled());
        for (int c : {1, 2, 3, 4, 5, 7, 10, 13, 15})
            QCOMPARE(v.Fg1->colorFondo(0, c), ColorMarcaConsulta);
        QCOMPARE(v.Fg1->fila(), 1);
        v.Fg1->fijarCelda(2, 1);
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->filas(), 3);
        v.PegarPartidas(QStringLiteral("B\t\t\t1"));
        QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("A100"));
        // Partidas counts from 0 and the grid lines from 1, so index 1 is grid row 2, which
        // carries R-2.
        QCOMPARE(v.LeerDatos().Partidas.at(1).Remision, QStringLiteral("R-2"));
    }

    // Accepting the dialog writes the total quantity into column 4 and the size details into
    // columns 19 to 22. Cancelling leaves the quantity at 0, and a line without a code opens no
    // dialog at all.
    void tallas_data()
    {
        QTest::addColumn<bool>("conCodigo");
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QStringList>("esperado"); // columns 4, 19, 20, 21, 22
        QTest::newRow("aceptadas") << true << true << QStringList{"3", "22", "23", "1,2", "0,0"};
        QTest::newRow("canceladas") << true << false << QStringList{"0", "", "", "", ""};
        QTest::newRow("linea-vacia") << false << true << QStringList{"", "", "", "", ""};
    }

    void tallas()
    {
        QFETCH(bool, conCodigo);
        QFETCH(bool, aceptar);
        entorno().empresa.Tallas = true;
        FrmFacturasA v;
        QVERIFY(!v.Puntos->isHidden());
        if (conCodigo) {
            v.Fg1->fijarTexto(1, 1, QStringLiteral("A100"));
            v.terminarEdicion(1, 1);
        }
        v.Fg1->fijarCelda(1, 3);
        // The handler has to exist before Puntos is clicked, because it acts on the dialog while
        // that click is still running.
        AlAbrirse<MDIInicioPuntos> dialogo([&](MDIInicioPuntos &d) {
            if (!aceptar) {
                d.reject();
                return;
            }
            d.Datos(0)->setText(QStringLiteral("22"));
            d.Datos(1)->setText(QStringLiteral("23"));
            // setText does not emit editingFinished, so the end of the size entry is signalled by
            // hand before the quantities are written.
            Q_EMIT d.Datos(1)->editingFinished();
            // Quantities 1 and 2 come back as the list "1,2" and as their sum, 3, in column 4.
            d.Fg1()->fijarTexto(1, 1, QStringLiteral("1"));
            d.Fg1()->fijarTexto(3, 1, QStringLiteral("2"));
            d.aceptar();
        });
        v.Puntos->click();
        QCOMPARE(dialogo.abiertos, conCodigo ? 1 : 0);
        QStringList vistos;
        for (int c : {4, 19, 20, 21, 22})
            vistos << v.Fg1->texto(1, c);
        QTEST(vistos, "esperado");
    }

    // A typed invoice passing the customer's credit: the total and the
    // blinking warning (and its picture when pictures are asked for).
    void avisoDeCreditoConLineas()
    {
        entorno().empresa.Aplicar_Retenciones = true;
        // The balance leaves 200 of credit (5200 - 5000), so the invoice of 754 goes past it.
        ClientePrueba(bd(), 9, {{"saldo", 5000}, {"credito", 5200}, {"plazo", 30}});
        FrmFacturasA v;
        mostrar(v);
        v.Datos(1)->setText(QStringLiteral("9"));
        v.salirDeCaja(1);
        const QStringList codigos{QStringLiteral("A100"), QStringLiteral("LIBRE-1")};
        for (int i = 0; i < codigos.size(); ++i) {
            v.Fg1->fijarTexto(i + 1, 1, codigos.at(i));
            v.terminarEdicion(i + 1, 1);
            v.Fg1->fijarTexto(i + 1, 4, QString::number(i + 2));
            v.terminarEdicion(i + 1, 4);
        }
        v.Fg1->fijarTexto(2, 2, QStringLiteral("SERVICIO DE INSTALACION"));
        v.Fg1->fijarTexto(2, 5, QStringLiteral("150"));
        v.terminarEdicion(2, 5);
        v.Fg1->fijarCelda(2, 2);
        // 2 x 100 plus 3 x 150 make 650, and 16 % tax adds 104.
        QCOMPARE(v.Total->text(), QStringLiteral("754.00"));
        QCOMPARE(v.intervalo(), 500); // 5000 + 754 passes 5200
        // The blink step is called directly so that the test does not wait for a timer. After two
        // steps the warning is in its visible phase.
        v.tic();
        v.tic();
        QVERIFY(v.Msg1->isVisible());
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/facturas-altas-lineas.png")));
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file and not in a header. Its meta-object code needs the full class definition above it.
VELTRANO_PRUEBA(TstEncabezadoFactura)
#include "tst_encabezadofactura.moc"
