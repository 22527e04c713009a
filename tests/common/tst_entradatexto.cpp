// The text routines on real text boxes: case while typing, number display,
// password boxes left alone, and the keys of entry windows.
#include "common/sesion/empresa.h"
#include "common/texto/entradatexto.h"

#include "registropruebas.h"
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <QtTest>

class TstEntradaTexto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mayusculasAlTeclear_data()
    {
        QTest::addColumn<bool>("utilizarMayusculas");
        QTest::addColumn<bool>("contrasena"); // marked as a password box
        QTest::addColumn<QLineEdit::EchoMode>("eco");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("activadas") << true << false << QLineEdit::Normal << "HOLAX MUÑDO";
        QTest::newRow("desactivadas") << false << false << QLineEdit::Normal << "holax muñdo";
        QTest::newRow("contrasena") << true << true << QLineEdit::Password << "holax muñdo";
        // "Mostrar" ticked: the password shows in the clear and is still one.
        QTest::newRow("contrasena_mostrada") << true << true << QLineEdit::Normal << "holax muñdo";
        // Masked for privacy only: an ordinary box.
        QTest::newRow("solo_enmascarada") << true << false << QLineEdit::Password << "HOLAX MUÑDO";
    }

    // The text is replaced as it is typed and the caret stays where the user
    // is typing, not at the end.
    void mayusculasAlTeclear()
    {
        QFETCH(bool, utilizarMayusculas);
        QFETCH(bool, contrasena);
        QFETCH(QLineEdit::EchoMode, eco);
        QFETCH(QString, esperado);
        Empresa empresa;
        empresa.Utilizar_Mayusculas = utilizarMayusculas;
        QLineEdit caja;
        if (contrasena)
            MarcarContrasena(&caja);
        caja.setEchoMode(eco);
        caja.setText(QStringLiteral("hola muñdo"));
        ActivarMayusculas(&caja, empresa);
        caja.setCursorPosition(4);
        QTest::keyClicks(&caja, QStringLiteral("x"));
        QCOMPARE(caja.text(), esperado);
        QCOMPARE(caja.cursorPosition(), 5);
    }

    void minusculasSiempre()
    {
        QLineEdit caja;
        ActivarMinusculas(&caja);
        QTest::keyClicks(&caja, QStringLiteral("Ventas@Empresa.MX"));
        QCOMPARE(caja.text(), QStringLiteral("ventas@empresa.mx"));

        QLineEdit contrasena;
        MarcarContrasena(&contrasena);
        contrasena.setEchoMode(QLineEdit::Normal);
        ActivarMinusculas(&contrasena);
        QTest::keyClicks(&contrasena, QStringLiteral("AbC"));
        QCOMPARE(contrasena.text(), QStringLiteral("AbC"));
    }

    void formatearNumeroEnCaja()
    {
        QLineEdit caja;
        caja.setText(QStringLiteral("1234.6"));
        FormatearNumero(&caja, false);
        QCOMPARE(caja.text(), QStringLiteral("1,234.60"));
        // The formatted text reads back to the same figure.
        FormatearNumero(&caja, true);
        QCOMPARE(caja.text(), QStringLiteral("1235"));
        caja.setText(QStringLiteral("sin cifra"));
        FormatearNumero(&caja, false);
        QCOMPARE(caja.text(), QStringLiteral("0.00"));
    }

    void limpiarContrasena()
    {
        QLineEdit caja;
        caja.setText(QStringLiteral(" O'Brien° "));
        QCOMPARE(LimpiarTexto(&caja), QStringLiteral("OBrien"));
        MarcarContrasena(&caja);
        QCOMPARE(caja.echoMode(), QLineEdit::Password);
        QCOMPARE(LimpiarTexto(&caja), QStringLiteral(" O'Brien° "));
        QCOMPARE(LimpiarTexto(&caja, true), QStringLiteral(" O'Brien° "));
        // Shown in the clear, it is still a password: blanks, apostrophes,
        // backticks and degree signs stay.
        caja.setEchoMode(QLineEdit::Normal);
        caja.setText(QStringLiteral(" `O'Brien° "));
        QCOMPARE(LimpiarTexto(&caja), QStringLiteral(" `O'Brien° "));
        // A box masked for privacy only is cleaned like any other.
        QLineEdit enmascarada;
        enmascarada.setEchoMode(QLineEdit::Password);
        enmascarada.setText(QStringLiteral(" O'Brien° "));
        QCOMPARE(LimpiarTexto(&enmascarada), QStringLiteral("OBrien"));
    }

    void accionDeTecla_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
        QTest::addColumn<AccionTecla>("accion");
        QTest::newRow("enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << AccionTecla::Siguiente;
        QTest::newRow("enter_teclado_numerico")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << AccionTecla::Siguiente;
        QTest::newRow("abajo") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << AccionTecla::Siguiente;
        QTest::newRow("arriba") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << AccionTecla::Anterior;
        QTest::newRow("escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << AccionTecla::Salir;
        QTest::newRow("letra") << int(Qt::Key_A) << Qt::KeyboardModifiers() << AccionTecla::Ninguna;
        QTest::newRow("control_enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                       << AccionTecla::Ninguna;
    }

    void accionDeTecla()
    {
        QFETCH(int, tecla);
        QFETCH(Qt::KeyboardModifiers, modificadores);
        QFETCH(AccionTecla, accion);
        QCOMPARE(AccionDeTecla(tecla, modificadores), accion);
    }

    // Down and Enter go forward in the tab order (skipping a disabled box),
    // Up goes back, Esc goes to "Salir"; none of them changes the text.
    void teclasEnVentana()
    {
        QWidget ventana;
        auto *capa = new QVBoxLayout(&ventana);
        QLineEdit *cajas[4];
        for (auto &c : cajas) {
            c = new QLineEdit;
            capa->addWidget(c);
        }
        cajas[2]->setEnabled(false);
        auto *salir = new QPushButton(QStringLiteral("Salir"));
        capa->addWidget(salir);
        for (QLineEdit *c : cajas)
            InstalarTeclasEntrada(c, salir);
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));

        cajas[0]->setFocus();
        cajas[0]->setText(QStringLiteral("uno"));
        QTest::keyClick(cajas[0], Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), cajas[1]);
        QTest::keyClick(cajas[1], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), cajas[3]);
        QTest::keyClick(cajas[3], Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), cajas[1]);
        QTest::keyClick(cajas[1], Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), salir);
        QCOMPARE(cajas[0]->text(), QStringLiteral("uno"));
        QTest::keyClicks(cajas[3], QStringLiteral("a"));
        QCOMPARE(cajas[3]->text(), QStringLiteral("a"));
    }
};

VELTRANO_PRUEBA(TstEntradaTexto)
#include "tst_entradatexto.moc"
