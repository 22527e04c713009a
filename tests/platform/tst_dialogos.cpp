// The pieces the program's small dialogs share: a dialog Esc does not close,
// command buttons Enter does not press, and a box's focus colour.
#include "platform/ui/dialogos.h"

#include "contadorteclas.h"
#include "registropruebas.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <QtTest>

// The tests show real windows and wait until they are exposed, because keys and focus behave as in
// use only then.
class TstDialogos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escNoCierra()
    {
        // A plain QDialog calls reject() on Esc, which hides it.
        DialogoSinEscape d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        // Rejected is also the result a dialog starts with, so this only rules out an acceptance;
        // the visibility check is what shows that Esc did nothing.
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // Any other key is the dialog's as ever: Enter presses its default button.
    void enterSigue()
    {
        DialogoSinEscape d;
        auto *boton = new QPushButton(QStringLiteral("&Aceptar"), &d);
        boton->setDefault(true);
        QSignalSpy pulsado(boton, &QPushButton::clicked);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(&d, Qt::Key_Return);
        QCOMPARE(pulsado.count(), 1);
    }

    // Buttons in a QDialog have autoDefault on unless told otherwise, and Enter in a box then
    // presses one of them. PrepararBotones must turn that off.
    void botones()
    {
        QDialog d;
        auto *caja = new QLineEdit(&d);
        auto *a = new QPushButton(QStringLiteral("&Aceptar"), &d);
        auto *b = new QPushButton(QStringLiteral("&Cancelar"), &d);
        ContadorTeclas contador;
        PrepararBotones({a, b}, &contador);
        QVERIFY(!a->autoDefault());
        QVERIFY(!b->autoDefault());
        QSignalSpy pulsadoA(a, &QPushButton::clicked);
        QSignalSpy pulsadoB(b, &QPushButton::clicked);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Focus on an autoDefault button makes it the dialog's default, so a takes the focus first
        // to give Enter something to press by mistake.
        a->setFocus();
        caja->setFocus();
        // Enter in the box presses neither, even the one last focused.
        QTest::keyClick(caja, Qt::Key_Return);
        QCOMPARE(pulsadoA.count() + pulsadoB.count(), 0);
        // One key on each button makes 2. The Enter typed in caja is not counted, as the counter
        // was given for the buttons only.
        QTest::keyClick(a, Qt::Key_X);
        QTest::keyClick(b, Qt::Key_Y);
        QCOMPARE(contador.teclas, 2);
    }

    void pintarFoco_data()
    {
        QTest::addColumn<bool>("foco");
        QTest::addColumn<QColor>("colorFoco");
        QTest::addColumn<QColor>("esperado");
        const QColor normal(Qt::white), amarillo(255, 255, 192);
        QTest::newRow("con foco y color") << true << amarillo << amarillo;
        // An invalid QColor stands for no focus colour, and the box keeps its normal one even with
        // the focus.
        QTest::newRow("con foco sin color") << true << QColor() << normal;
        QTest::newRow("sin foco") << false << amarillo << normal;
    }

    void pintarFoco()
    {
        QFETCH(bool, foco);
        QFETCH(QColor, colorFoco);
        QFETCH(QColor, esperado);
        QLineEdit caja;
        PintarFoco(caja, foco, colorFoco, Qt::white);
        QCOMPARE(caja.palette().color(QPalette::Base), esperado);
    }
};

VELTRANO_PRUEBA(TstDialogos)
#include "tst_dialogos.moc"
