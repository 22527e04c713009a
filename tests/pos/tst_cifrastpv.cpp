// The number cells and boxes of the point of sale and of its settings: keys
// that make no number are refused as typed, a paste that is none is refused
// with a message naming the cell or the box.
#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/configuraciontpv/mdiinicioconfigurar.h"
#include "pos/ventatpv/frmtpv.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

// Drives the real sale and settings windows with simulated keys and pastes, then compares two
// things: the text left in the cell or box, and the list of messages the scripted interface
// collected. init() builds a fresh session with one customer, one user and product P100, and
// cleanup() drops it, so the shared state behind sesionTpv() and entorno() has to be set before a
// window is built. Functions ending in _data feed rows to the function of the same name, and in
// those with a message column an empty one means that nothing may be said.
class TstCifrasTpv : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // bd() and ui() dereference m_sesion, so they hold only between init() and cleanup().
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the lines or messages of the one before.
    void init()
    {
        // The session comes first because the inserts below reach the database through it.
        m_sesion = std::make_unique<SesionPrueba>();
        sesionTpv() = SesionTpv{};
        // A reference into the shared record, taken after the reset above, so these settings are
        // what the windows find there.
        ConfiguracionTpv &t = sesionTpv().configuracionTpv;
        t.Actual.Serie = QStringLiteral("T");
        t.ClientePorDefaultEnTpv = 1;
        t.PermitirModificarPrecioEnTpv = QStringLiteral("S");
        entorno().sesion.Tienda = 1;
        entorno().sesion.Usuario = QStringLiteral("PEPE");
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 1}, {"nombre", "PUBLICO EN GENERAL"}});
        InsertarFilaValida(bd(), QStringLiteral("usuarios"), {{"usuario", "PEPE"}});
        // The figures agree with each other: 100 plus 16 percent tax is the price of 116. The 100
        // in almacen1 matters to cantidadDeEntrada(), where two rows ask for more.
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", "P100"},
                            {"producto", "PRODUCTO P100"},
                            {"unidad", "PZA"},
                            {"precio", 116},
                            {"venta", 100},
                            {"impuesto", 16},
                            {"almacen1", 100}});
    }
    void cleanup()
    {
        sesionTpv() = SesionTpv{};
        m_sesion.reset();
    }
    // Runs once after the last test, when cleanup() has already released the session, and leaves
    // no interface installed.
    void cleanupTestCase() { instalarUi(nullptr); }

    // The quantity cell of a sale line: letters, an exponent and a second
    // point never reach it; a pasted word is refused naming the line.
    void cantidadDeVenta()
    {
        FrmTpv v(2);
        v.show();
        v.activateWindow();
        // QApplication::focusWidget() returns null while no window of the application is active,
        // so the editor could not be found below without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(0)->setText(QStringLiteral("P100"));
        QTest::keyClick(v.Datos(0), Qt::Key_Return);
        QCOMPARE(v.Fg1->texto(1, 5), QStringLiteral("1"));
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, 5);
        v.Fg1->editarCelda();
        QTRY_VERIFY(v.Fg1->editando());
        // The cell editor is reached as the widget holding the focus. The cast gives null if that
        // is not a line edit, which the next check turns into a failure instead of a crash.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->clear();
        // Key by key: 2 enters, x is refused, the point and 5 enter, e is refused, 1 enters, the
        // second point is refused and 0 enters, which leaves 2.510.
        QTest::keyClicks(editor, QStringLiteral("2x.5e1.0"));
        QCOMPARE(editor->text(), QStringLiteral("2.510"));
        QApplication::clipboard()->setText(QStringLiteral("DOS"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        // The whole list is compared, so this also shows that the keys refused above gave no
        // message: the paste is the one thing said.
        QCOMPARE(ui().textos(),
                 QStringList{QStringLiteral("La cantidad de la línea 1, \"DOS\", no es un número: se escribe con "
                                            "dígitos, punto decimal y sin letras (por ejemplo 1250.50).")});
        QCOMPARE(editor->text(), QStringLiteral("2.510"));
    }

    // A paste over the quantity cell of the screen that takes the quantity
    // first: what no quantity holds is refused naming the line, the cell as
    // it was.
    void pegadoEnCantidad_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("exponente") << "1E+16"
                                   << "La cantidad de la línea 1, \"1E+16\", no es un número: se escribe con dígitos, "
                                      "punto decimal y sin letras (por ejemplo 1250.50).";
        // The same amount as the row before, written out in digits: its form is now a number, so
        // it is refused for its size instead.
        QTest::newRow("1e16") << "10000000000000000"
                              << "La cantidad de la línea 1, \"10000000000000000\", pasa del máximo que admite: "
                                 "999,999.9999.";
        // Well under the maximum, but with 18 significant digits against the 15 allowed, so size
        // and precision are seen to be separate checks.
        QTest::newRow("18-cifras") << "0.123456789012345678"
                                   << "La cantidad de la línea 1, \"0.123456789012345678\", tiene más de 15 cifras "
                                      "significativas: un documento no guarda exactamente un número así.";
        QTest::newRow("numero") << "3"
                                << "";
    }
    // The paste goes to the grid itself with no cell editor open, unlike cantidadDeVenta(), which
    // pastes inside the editor.
    void pegadoEnCantidad()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        FrmTpv v(3);
        v.show();
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, 1);
        // Read before the paste, so a refusal is measured against what the cell really held and
        // not against an assumed blank.
        const QString antes = v.Fg1->texto(1, 1);
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(v.Fg1, Qt::Key_V, Qt::ControlModifier);
        if (mensaje.isEmpty()) {
            QCOMPARE(ui().textos(), QStringList());
            QCOMPARE(v.Fg1->texto(1, 1), texto);
            return;
        }
        QCOMPARE(ui().textos(), QStringList{mensaje});
        QCOMPARE(v.Fg1->texto(1, 1), antes);
    }

    // The quantity of an entry in the code box that the rule does not take as
    // typed is said, and the line shows what it took.
    void cantidadDeEntrada_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("larga") << "1234567*P100"
                               << "123456"
                               << "La cantidad escrita, \"1234567\", se toma como 123456: la caja lee la cantidad en "
                                  "sus primeros 6 caracteres.";
        // The first 6 characters of 2.50001 are 2.5000, which the cell shows as 2.5.
        QTest::newRow("decimales") << "2.50001*P100"
                                   << "2.5"
                                   << "La cantidad escrita, \"2.50001\", se toma como 2.5: la caja lee la cantidad en "
                                      "sus primeros 6 caracteres.";
        QTest::newRow("cero") << "0*P100"
                              << "1"
                              << "La cantidad escrita, \"0\", se toma como 1: una línea no se vende con cantidad 0.";
        QTest::newRow("palabra") << "dos*P100"
                                 << "1"
                                 << "La cantidad escrita, \"dos\", se toma como 1: no es un número.";
        QTest::newRow("tal-cual") << "3*P100"
                                  << "3"
                                  << "";
        // Nothing stands before the asterisk, so the quantity is 1 as in the row above, but with
        // no written text to report there is no message.
        QTest::newRow("sin-cantidad") << "*P100"
                                      << "1"
                                      << "";
        // The comma counts as a thousands separator, and the 5 characters fit within the 6 that
        // are read, so 1000 is taken whole and in silence.
        QTest::newRow("miles") << "1,000*P100"
                               << "1000"
                               << "";
    }
    void cantidadDeEntrada()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, cantidad);
        QFETCH(QString, mensaje);
        // The rows for 123456 and 1000 go beyond the 100 in almacen1, so selling without stock is
        // allowed before the window is built.
        entorno().empresa.Guardar_Sin_Existencias = true;
        FrmTpv v(2);
        v.show();
        v.Datos(0)->setText(entrada);
        QTest::keyClick(v.Datos(0), Qt::Key_Return);
        // A list holding one empty string differs from an empty list, so rows without a message
        // need the empty list spelled out.
        QCOMPARE(ui().textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P100"));
        QCOMPARE(v.Fg1->texto(1, 5), cantidad);
    }

    // A number typed on a line without a code is emptied and said; a
    // quantity with more decimals than a sale keeps is said as it is rounded.
    void tecleadoQueCambia_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<bool>("conProducto");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cantidad-sin-codigo") << 2 << false << 5 << "5"
                                             << ""
                                             << "La línea 1 no tiene código: se borra la cantidad escrita (5).";
        QTest::newRow("precio-sin-codigo") << 2 << false << 6 << "12.5"
                                           << ""
                                           << "La línea 1 no tiene código: se borra el precio escrito (12.5).";
        QTest::newRow("descuento-sin-codigo") << 1 << false << 7 << "10"
                                              << ""
                                              << "La línea 1 no tiene código: se borra el descuento escrito (10).";
        // The cell keeps a sale's 8 decimals: the ninth key is refused.
        QTest::newRow("cantidad-9-decimales") << 2 << true << 5 << "1.123456789"
                                              << "1.12345678"
                                              << "";
        // The limit itself: eight decimals go in whole, ending at the same value as the row above,
        // where one more key was typed.
        QTest::newRow("cantidad-8-decimales") << 2 << true << 5 << "1.12345678"
                                              << "1.12345678"
                                              << "";
        QTest::newRow("descuento-con-codigo") << 1 << true << 7 << "10"
                                              << "10"
                                              << "";
    }
    void tecleadoQueCambia()
    {
        QFETCH(int, pantalla);
        QFETCH(bool, conProducto);
        QFETCH(int, columna);
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(QString, mensaje);
        // init() grants changes of price but not of discount, which the rows on column 7 edit.
        sesionTpv().configuracionTpv.PermitirModificarDescuentoEnTpv = QStringLiteral("S");
        FrmTpv v(pantalla);
        v.show();
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        if (conProducto) {
            v.Datos(0)->setText(QStringLiteral("P100"));
            QTest::keyClick(v.Datos(0), Qt::Key_Return);
        }
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, columna);
        v.Fg1->editarCelda();
        QTRY_VERIFY(v.Fg1->editando());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->clear();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter closes the editor, and the cell is read after that, since the emptying is judged
        // on the finished entry and not on the keys.
        QTRY_VERIFY(!v.Fg1->editando());
        QCOMPARE(ui().textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(v.Fg1->texto(1, columna), queda);
    }

    // The settings' "Pantalla de cobro": a digit only, and a pasted letter is
    // refused naming the box by its caption.
    void pantallaDeCobro()
    {
        MDIInicioConfigurar v;
        v.show();
        QLineEdit *cobro = v.Datos[1];
        cobro->clear();
        // The letter and the minus sign are both refused, so the digit 2 is left alone in the box.
        QTest::keyClicks(cobro, QStringLiteral("x-2"));
        QCOMPARE(cobro->text(), QStringLiteral("2"));
        cobro->clear();
        QApplication::clipboard()->setText(QStringLiteral("B"));
        QTest::keyClick(cobro, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ui().textos(),
                 QStringList{QStringLiteral("La casilla \"Pantalla de cobro en Tpv\", \"B\", no es un número: se "
                                            "escribe con dígitos, punto decimal y sin letras (por ejemplo 1250.50).")});
        QCOMPARE(cobro->text(), QString());

        // Two digits do not fit its one: the paste is refused, not cut.
        cobro->setText(QStringLiteral("2"));
        // With the old digit selected the paste would replace it, so the refusal is about the two
        // characters of 12 and not about room taken by the 2.
        cobro->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("12"));
        QTest::keyClick(cobro, Qt::Key_V, Qt::ControlModifier);
        // The list still holds the message about the letter B, so the last entry is the one to
        // compare.
        QCOMPARE(ui().textos().constLast(),
                 QStringLiteral("La casilla \"Pantalla de cobro en Tpv\" admite 1 carácter: \"12\" no cabe en ella."));
        QCOMPARE(cobro->text(), QStringLiteral("2"));
    }

    // A number that names no payment screen is said beside the box: the
    // sale is then saved as soon as it is charged.
    void avisoPantallaDeCobro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("1") << "1"
                           << "";
        QTest::newRow("3") << "3"
                           << "";
        QTest::newRow("0") << "0"
                           << "No hay pantalla de cobro 0: cada venta se guarda al cobrarla, como ticket de contado "
                              "en efectivo.";
        QTest::newRow("7") << "7"
                           << "No hay pantalla de cobro 7: cada venta se guarda al cobrarla, como ticket de contado "
                              "en efectivo.";
        // An empty box counts as 0, so its notice names screen 0 although no digit was typed.
        QTest::newRow("vacia") << ""
                               << "No hay pantalla de cobro 0: cada venta se guarda al cobrarla, como ticket de "
                                  "contado en efectivo.";
    }
    void avisoPantallaDeCobro()
    {
        QFETCH(QString, texto);
        QFETCH(QString, aviso);
        MDIInicioConfigurar v;
        v.show();
        QLineEdit *cobro = v.Datos[1];
        cobro->setFocus();
        cobro->clear();
        // For the empty row this sends no keys, and the notice is the one left by clearing the
        // box.
        QTest::keyClicks(cobro, texto);
        QCOMPARE(v.AvisoCobro->text(), aviso);
        // The notice belongs to the label beside the box: typing a number without a payment screen
        // is accepted and raises no message.
        QCOMPARE(ui().textos(), QStringList());
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is declared in a .cpp:
// without it the code generated for its slots would be missing at link time.
VELTRANO_PRUEBA(TstCifrasTpv)
#include "tst_cifrastpv.moc"
