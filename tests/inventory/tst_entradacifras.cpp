// The number cells of a document window (an inventory adjustment): keys that
// make no number are refused as typed, a paste that is none is refused with a
// message naming the cell, and the grid does not move when it takes the
// focus.
#include "ajusteprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include "common/sesion/entorno.h"
#include "inventory/ajustes/frmajuste.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

#include <memory>

class TstEntradaCifras : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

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
        e.permisosUsuario.Ajustes = QStringLiteral("SSS");
        e.registroActual.AlmacenElegido = QStringLiteral("ALMACEN1");
        ProductoAjustePrueba(bd(), QStringLiteral("P1"), {{"almacen1", 10}, {"costo", 10.5}});
    }
    void cleanup() { m_sesion.reset(); }

    // The frame above the grid shows the current cell's text: a cell with a
    // text and one without must leave the rows where they were, so that the
    // row under the mouse is the row clicked.
    void rejillaQuietaAlEnfocarse()
    {
        FrmAjustesA v;
        v.resize(900, 600);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.Fg1->fijarTexto(1, 1, QStringLiteral("P1"));
        v.Fg1->fijarTexto(1, 2, QStringLiteral("PRODUCTO P1"));
        v.Fg1->fijarCelda(2, 1);
        v.Datos(0)->setFocus();
        QApplication::processEvents();
        const QPoint punto = v.Fg1->viewport()->mapTo(&v, v.Fg1->visualRect(v.Fg1->model()->index(2, 1)).center());
        auto filaBajo = [&] { return v.Fg1->indexAt(v.Fg1->viewport()->mapFrom(&v, punto)).row(); };
        const int fila = filaBajo();
        QCOMPARE(fila, 2);
        // The focus comes back to the grid on a cell with a text, then moves
        // to an empty one, then back.
        for (int columna : {1, 3, 2}) {
            v.Fg1->setFocus();
            v.Fg1->fijarCelda(1, columna);
            QApplication::processEvents();
            QCOMPARE(filaBajo(), fila);
        }
    }

    // Keys typed into a number cell: those that cannot make a number of the
    // column's field are refused as they come; the rest stay as typed.
    void tecleoEnCeldas_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("editor");
        QTest::newRow("letras") << 5 << "1a2b"
                                << "12";
        QTest::newRow("exponente") << 5 << "1e5"
                                   << "15";
        QTest::newRow("segundo-punto") << 5 << "1.2.3"
                                       << "1.23";
        QTest::newRow("blanco-y-signo-de-pesos") << 5 << " $7"
                                                 << "7";
        QTest::newRow("1e15-se-detiene-en-el-maximo") << 5 << "1000000000000000"
                                                      << "100000";
        QTest::newRow("miles-con-coma") << 5 << "1,234.5"
                                        << "1,234.5";
        QTest::newRow("salida-negativa") << 6 << "-5"
                                         << "-5";
        QTest::newRow("menos-cero") << 6 << "-0"
                                    << "-0";
        QTest::newRow("cero") << 6 << "0"
                              << "0";
        QTest::newRow("costo-sobre-el-maximo") << 8 << "12345678"
                                               << "123456";
        QTest::newRow("costo-con-letra") << 8 << "10.5x"
                                         << "10.5";
    }

    void tecleoEnCeldas()
    {
        QFETCH(int, columna);
        QFETCH(QString, teclas);
        FrmAjustesA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, columna);
        for (QChar c : teclas) {
            QWidget *foco = QApplication::focusWidget();
            QVERIFY(foco);
            QTest::keyClicks(foco, QString(c));
        }
        QVERIFY(v.Fg1->editando());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTEST(editor->text(), "editor");
        QCOMPARE(ui().textos(), QStringList());
    }

    // A paste into the grid: a text that lands in a number cell and is no
    // number its field holds is refused whole with a message naming the
    // cell, before any line changes; a number (zero and negatives included)
    // goes in.
    void pegadoEnRejilla_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        const QString cantidad = QStringLiteral("La cantidad de la línea 1, \"%1\", %2.");
        const QString noNumero = QStringLiteral("no es un número: se escribe con dígitos, punto decimal y sin "
                                                "letras (por ejemplo 1250.50)");
        const QString cifras = QStringLiteral("tiene más de 15 cifras significativas: un documento no guarda "
                                              "exactamente un número así");
        const QString maximo = QStringLiteral("pasa del máximo que admite: 999,999.9999");
        const QString digitos999 = QString(999, QLatin1Char('9'));
        QTest::newRow("exponente") << "1E+16" << cantidad.arg(QStringLiteral("1E+16"), noNumero);
        QTest::newRow("letras") << "DOCE" << cantidad.arg(QStringLiteral("DOCE"), noNumero);
        QTest::newRow("1e15") << "1000000000000000" << cantidad.arg(QStringLiteral("1000000000000000"), maximo);
        QTest::newRow("1e16") << "10000000000000000" << cantidad.arg(QStringLiteral("10000000000000000"), maximo);
        QTest::newRow("18-cifras") << "123456789012345678"
                                   << cantidad.arg(QStringLiteral("123456789012345678"), cifras);
        QTest::newRow("999-cifras") << digitos999 << cantidad.arg(digitos999, cifras);
        const QString ceros400 = QStringLiteral("1") + QString(400, QLatin1Char('0'));
        QTest::newRow("1e400") << ceros400 << cantidad.arg(ceros400, maximo);
        QTest::newRow("diez-decimales") << "12345.6789012345"
                                        << cantidad.arg(QStringLiteral("12345.6789012345"),
                                                        QStringLiteral("tiene más de 8 decimales"));
        QTest::newRow("segunda-celda") << "1\tX"
                                       << QStringLiteral("La cantidad de la línea 1, \"X\", %1.").arg(noNumero);
        QTest::newRow("segunda-linea") << "1\n2x"
                                       << QStringLiteral("La cantidad de la línea 2, \"2x\", %1.").arg(noNumero);
        QTest::newRow("numero") << "12.5" << QString();
        QTest::newRow("con-miles") << "1,234.5" << QString();
        QTest::newRow("en-el-maximo") << "999999.9999" << QString();
        QTest::newRow("negativo") << "-5" << QString();
        QTest::newRow("menos-cero") << "-0" << QString();
        QTest::newRow("cero") << "0" << QString();
        QTest::newRow("vacio") << "" << QString();
    }

    void pegadoEnRejilla()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        FrmAjustesA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.Fg1->fijarTexto(1, 1, QStringLiteral("P1"));
        v.Fg1->fijarTexto(1, 5, QStringLiteral("3"));
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, 5);
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(v.Fg1, Qt::Key_V, Qt::ControlModifier);
        if (mensaje.isEmpty()) {
            QCOMPARE(ui().textos(), QStringList());
            return;
        }
        QCOMPARE(ui().textos(), QStringList{mensaje});
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(v.Fg1->texto(1, 5), QStringLiteral("3"));
        QCOMPARE(v.Fg1->texto(1, 6), QString());
        QCOMPARE(v.Fg1->texto(2, 5), QString());
    }

    // A paste into an open cell editor that is no number is refused with
    // the message; one that is goes in.
    void pegadoEnEditor()
    {
        FrmAjustesA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(3, 5);
        QTest::keyClicks(v.Fg1, QStringLiteral("1"));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QApplication::clipboard()->setText(QStringLiteral("1e16"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ui().textos(),
                 QStringList{QStringLiteral("La cantidad de la línea 3, \"1e16\", no es un número: se escribe con "
                                            "dígitos, punto decimal y sin letras (por ejemplo 1250.50).")});
        QCOMPARE(editor->text(), QStringLiteral("1"));
        QApplication::clipboard()->setText(QStringLiteral("2.5"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->text(), QStringLiteral("12.5"));
        QCOMPARE(ui().textos().size(), 1);
    }
};

VELTRANO_PRUEBA(TstEntradaCifras)
#include "tst_entradacifras.moc"
