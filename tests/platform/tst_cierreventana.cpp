// Closing a window of the main area: through its frame when it has one.
#include "platform/ui/cierreventana.h"

#include "registropruebas.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <QtTest>

class TstCierreVentana : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enElArea()
    {
        QMdiArea area;
        auto *ventana = new QWidget;
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow *sub = area.addSubWindow(ventana);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QPointer<QMdiSubWindow> marco(sub);
        CerrarVentana(*ventana);
        QTRY_VERIFY(marco.isNull());
        QVERIFY(area.subWindowList().isEmpty());
    }

    void sola()
    {
        QWidget ventana;
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        CerrarVentana(ventana);
        QVERIFY(!ventana.isVisible());
    }

    // A window inside some other widget closes alone; its holder stays.
    void dentroDeOtra()
    {
        QWidget padre;
        auto *ventana = new QWidget(&padre);
        padre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&padre));
        CerrarVentana(*ventana);
        QVERIFY(!ventana->isVisible());
        QVERIFY(padre.isVisible());
    }
};

VELTRANO_PRUEBA(TstCierreVentana)
#include "tst_cierreventana.moc"
