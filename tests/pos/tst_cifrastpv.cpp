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
#include <QLineEdit>
#include <QtTest>

#include <memory>

class TstCifrasTpv : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        sesionTpv() = SesionTpv{};
        ConfiguracionTpv &t = sesionTpv().configuracionTpv;
        t.Actual.Serie = QStringLiteral("T");
        t.ClientePorDefaultEnTpv = 1;
        t.PermitirModificarPrecioEnTpv = QStringLiteral("S");
        entorno().sesion.Tienda = 1;
        entorno().sesion.Usuario = QStringLiteral("PEPE");
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 1}, {"nombre", "PUBLICO EN GENERAL"}});
        InsertarFilaValida(bd(), QStringLiteral("usuarios"), {{"usuario", "PEPE"}});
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
    void cleanupTestCase() { instalarUi(nullptr); }

    // The quantity cell of a sale line: letters, an exponent and a second
    // point never reach it; a pasted word is refused naming the line.
    void cantidadDeVenta()
    {
        FrmTpv v(2);
        v.show();
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(0)->setText(QStringLiteral("P100"));
        QTest::keyClick(v.Datos(0), Qt::Key_Return);
        QCOMPARE(v.Fg1->texto(1, 5), QStringLiteral("1"));
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, 5);
        v.Fg1->editarCelda();
        QTRY_VERIFY(v.Fg1->editando());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("2x.5e1.0"));
        QCOMPARE(editor->text(), QStringLiteral("2.510"));
        QApplication::clipboard()->setText(QStringLiteral("DOS"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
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
        QTest::newRow("1e16") << "10000000000000000"
                              << "La cantidad de la línea 1, \"10000000000000000\", pasa del máximo que admite: "
                                 "999,999.9999.";
        QTest::newRow("18-cifras") << "0.123456789012345678"
                                   << "La cantidad de la línea 1, \"0.123456789012345678\", tiene más de 15 cifras "
                                      "significativas: un documento no guarda exactamente un número así.";
        QTest::newRow("numero") << "3"
                                << "";
    }
    void pegadoEnCantidad()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        FrmTpv v(3);
        v.show();
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, 1);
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

    // The settings' "Pantalla de cobro": a digit only, and a pasted letter is
    // refused naming the box by its caption.
    void pantallaDeCobro()
    {
        MDIInicioConfigurar v;
        v.show();
        QLineEdit *cobro = v.Datos[1];
        cobro->clear();
        QTest::keyClicks(cobro, QStringLiteral("x-2"));
        QCOMPARE(cobro->text(), QStringLiteral("2"));
        cobro->clear();
        QApplication::clipboard()->setText(QStringLiteral("B"));
        QTest::keyClick(cobro, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ui().textos(),
                 QStringList{QStringLiteral("La casilla \"Pantalla de cobro en Tpv\", \"B\", no es un número: se "
                                            "escribe con dígitos, punto decimal y sin letras (por ejemplo 1250.50).")});
        QCOMPARE(cobro->text(), QString());
    }
};

VELTRANO_PRUEBA(TstCifrasTpv)
#include "tst_cifrastpv.moc"
