// The foot buttons of the edit and settings windows: a button's name from its
// caption, never pressed by Enter, the row that stands them on the right in
// their order with the window hearing their keys, and Esc on a button taking
// the focus back instead of closing the window.
#include "catalogs/ventanas/botonespie.h"

#include "contadorteclas.h"
#include "registropruebas.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QtTest>

class TstBotonesPie : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nombreDelTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("sin acelerador") << QStringLiteral("Guardar") << QStringLiteral("Guardar");
        QTest::newRow("con acelerador") << QStringLiteral("&Salir") << QStringLiteral("Salir");
        QTest::newRow("acelerador en medio") << QStringLiteral("Ca&ncelar") << QStringLiteral("Cancelar");
    }
    void nombreDelTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, nombre);
        QDialog ventana;
        QPushButton *boton = BotonPie(texto, &ventana);
        QCOMPARE(boton->parent(), &ventana);
        QCOMPARE(boton->text(), texto);
        QCOMPARE(boton->objectName(), nombre);
        QVERIFY(!boton->autoDefault());
        QVERIFY(!boton->isDefault());
    }

    void filaALaDerecha()
    {
        QDialog ventana;
        auto *guardar = new QPushButton(QStringLiteral("Guardar"), &ventana);
        auto *salir = new QPushButton(QStringLiteral("Salir"), &ventana);
        ContadorTeclas oyente;
        QHBoxLayout *fila = FilaBotones({guardar, salir}, &oyente);
        ventana.setLayout(fila);
        QCOMPARE(fila->count(), 3);
        QVERIFY(fila->itemAt(0)->spacerItem());
        QCOMPARE(fila->itemAt(1)->widget(), guardar);
        QCOMPARE(fila->itemAt(2)->widget(), salir);
        // The row leaves the buttons' own Enter as it was.
        QVERIFY(guardar->autoDefault());
        QTest::keyClick(guardar, Qt::Key_Escape);
        QTest::keyClick(salir, Qt::Key_Escape);
        QCOMPARE(oyente.teclas, 2);
    }

    void escapeRegresa_data()
    {
        QTest::addColumn<bool>("conDestino");
        QTest::newRow("a la caja") << true;
        QTest::newRow("sin caja") << false;
    }
    void escapeRegresa()
    {
        QFETCH(bool, conDestino);
        QDialog ventana;
        auto *caja = new QLineEdit(&ventana);
        QPushButton *guardar = BotonPie(QStringLiteral("Guardar"), &ventana);
        QPushButton *salir = BotonPie(QStringLiteral("Salir"), &ventana);
        auto *capa = new QVBoxLayout(&ventana);
        capa->addWidget(caja);
        capa->addLayout(FilaBotones({guardar, salir}));
        EscapeDeBotones({guardar, salir}, [&]() -> QWidget * { return conDestino ? caja : nullptr; });
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        for (QPushButton *boton : {guardar, salir}) {
            boton->setFocus();
            QTest::keyClick(boton, Qt::Key_Escape);
            QVERIFY(ventana.isVisible());
            QCOMPARE(QApplication::focusWidget(), conDestino ? static_cast<QWidget *>(caja) : boton);
        }
        // Elsewhere Esc is the dialog's as ever.
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_Escape);
        QVERIFY(!ventana.isVisible());
    }
};

VELTRANO_PRUEBA(TstBotonesPie)
#include "tst_botonespie.moc"
