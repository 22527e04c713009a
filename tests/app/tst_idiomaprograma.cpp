// The program's language for Qt's own widgets: whatever the machine's
// settings (the tests run under the C locale), calendars, date boxes and the
// file dialog write dates, month and day names in Spanish, and numbers keep
// the point as decimal separator.
#include "app/inicio/inicio.h"

#include "registropruebas.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QToolButton>
#include <QtTest>

class TstIdiomaPrograma : public QObject
{
    Q_OBJECT

    QLocale m_antes;

private Q_SLOTS:
    void init()
    {
        m_antes = QLocale();
        FijarIdiomaPrograma();
    }
    void cleanup() { QLocale::setDefault(m_antes); }

    void fechasEnEspanol()
    {
        const QLocale l;
        QCOMPARE(l.language(), QLocale::Spanish);
        QCOMPARE(l.monthName(12), QStringLiteral("diciembre"));
        QCOMPARE(l.dayName(1), QStringLiteral("lunes"));
        QDateEdit caja;
        caja.setDisplayFormat(QStringLiteral("dd/MMMM/yyyy"));
        caja.setDate(QDate(2026, 12, 19));
        QCOMPARE(caja.text(), QStringLiteral("19/diciembre/2026"));
        QCalendarWidget calendario;
        calendario.setSelectedDate(QDate(2026, 12, 19));
        auto *mes = calendario.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(mes);
        QCOMPARE(mes->text(), QStringLiteral("diciembre"));
    }

    // The point stays the decimal separator, so the number boxes and the
    // regional check of the login read what the program writes.
    void puntoDecimal()
    {
        const QLocale l;
        QCOMPARE(l.decimalPoint(), QStringLiteral("."));
        QCOMPARE(l.toString(1.5, 'f', 2), QStringLiteral("1.50"));
        bool ok = false;
        QCOMPARE(l.toDouble(QStringLiteral("2.25"), &ok), 2.25);
        QVERIFY(ok);
    }
};

VELTRANO_PRUEBA(TstIdiomaPrograma)
#include "tst_idiomaprograma.moc"
