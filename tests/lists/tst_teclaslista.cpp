// The searches and print-outs the document lists put on the same keys: F2,
// F3, F4, F6 and F7 bare, Ctrl+1 and Ctrl+2 whatever else is held; a key
// whose operation the list leaves out is not the list's.
#include "lists/ventanalista/teclaslista.h"

#include "registropruebas.h"

#include <QStringList>
#include <QtTest>

namespace {

// Sends keys with modifiers from a data table through BusquedasLista::tecla and checks what gets
// claimed and run. The struct below stands in for a list window: its operations only append their
// name to a shared record. Two constant tables bind those operations, one with the print-out and
// one without, and each data row picks one. Both calls to tecla, without a list and with one, must
// give the same answer.
struct ListaPrueba
{
    QStringList hechas;
    void folio() { hechas << QStringLiteral("folio"); }
    void socio() { hechas << QStringLiteral("socio"); }
    void cuarta() { hechas << QStringLiteral("cuarta"); }
    void codigo() { hechas << QStringLiteral("codigo"); }
    void imprimir(int modo) { hechas << QStringLiteral("imprimir %1").arg(modo); }
};

// No F7; with or without the print-outs.
const BusquedasLista<ListaPrueba> kConImprimir{
    &ListaPrueba::folio,   &ListaPrueba::socio, &ListaPrueba::cuarta, &ListaPrueba::codigo, nullptr,
    &ListaPrueba::imprimir};
// The null in the last place is the print-out: Ctrl+1 must then go unclaimed while F2 still
// answers.
const BusquedasLista<ListaPrueba> kSinImprimir{
    &ListaPrueba::folio, &ListaPrueba::socio, &ListaPrueba::cuarta, &ListaPrueba::codigo, nullptr, nullptr};

} // namespace

class TstTeclasLista : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tecla_data()
    {
        QTest::addColumn<bool>("conImprimir");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
        QTest::addColumn<QString>("hecha"); // empty: not the list's key
        // Typed as KeyboardModifiers because a data row must be fed exactly its column's type; the
        // int() around the keys is there for the same reason.
        const Qt::KeyboardModifiers nada = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                                    alt = Qt::AltModifier, teclado = Qt::KeypadModifier;
        QTest::newRow("f2") << true << int(Qt::Key_F2) << nada << QStringLiteral("folio");
        // The keypad flag does not count as a modifier held, unlike Shift, Ctrl or Alt.
        QTest::newRow("f2_teclado") << true << int(Qt::Key_F2) << teclado << QStringLiteral("folio");
        QTest::newRow("f2_shift") << true << int(Qt::Key_F2) << shift << QString();
        QTest::newRow("f2_ctrl") << true << int(Qt::Key_F2) << ctrl << QString();
        QTest::newRow("f3") << true << int(Qt::Key_F3) << nada << QStringLiteral("socio");
        QTest::newRow("f4") << true << int(Qt::Key_F4) << nada << QStringLiteral("cuarta");
        QTest::newRow("f4_alt") << true << int(Qt::Key_F4) << alt << QString();
        QTest::newRow("f5") << true << int(Qt::Key_F5) << nada << QString();
        QTest::newRow("f6") << true << int(Qt::Key_F6) << nada << QStringLiteral("codigo");
        QTest::newRow("f7_sin_operacion") << true << int(Qt::Key_F7) << nada << QString();
        QTest::newRow("ctrl_1") << true << int(Qt::Key_1) << ctrl << QStringLiteral("imprimir 1");
        // The digit becomes the mode, so 2 gives "imprimir 2", and Shift on top of Ctrl does not
        // spoil it.
        QTest::newRow("ctrl_shift_2") << true << int(Qt::Key_2) << (ctrl | shift) << QStringLiteral("imprimir 2");
        QTest::newRow("1") << true << int(Qt::Key_1) << nada << QString();
        QTest::newRow("ctrl_3") << true << int(Qt::Key_3) << ctrl << QString();
        QTest::newRow("ctrl_1_sin_imprimir") << false << int(Qt::Key_1) << ctrl << QString();
        QTest::newRow("f2_sin_imprimir") << false << int(Qt::Key_F2) << nada << QStringLiteral("folio");
    }

    void tecla()
    {
        QFETCH(bool, conImprimir);
        QFETCH(int, tecla);
        QFETCH(Qt::KeyboardModifiers, modificadores);
        QFETCH(QString, hecha);
        const BusquedasLista<ListaPrueba> &busquedas = conImprimir ? kConImprimir : kSinImprimir;
        // Asked without a window, the key is claimed and nothing runs.
        QCOMPARE(busquedas.tecla(tecla, modificadores, nullptr), !hecha.isEmpty());
        ListaPrueba lista;
        QCOMPARE(busquedas.tecla(tecla, modificadores, &lista), !hecha.isEmpty());
        // Comparing the whole record also catches an operation run twice or a second one run
        // beside it.
        QCOMPARE(lista.hechas, hecha.isEmpty() ? QStringList() : QStringList{hecha});
    }
};

VELTRANO_PRUEBA(TstTeclasLista)
#include "tst_teclaslista.moc"
