// The payment lists' keys: their own (F2, F3, F4, F6, Ctrl+1, Ctrl+2,
// Ctrl+I) together with those every document list shares (Esc, Insert,
// Enter, Delete, F5, F8, Ctrl+F9, Ctrl+B, Ctrl+C, Ctrl+Space), each with the
// modifiers it takes, and none besides.
#include "registropruebas.h"

#include "accounts/ventanas/frmpagos.h"

#include <QtTest>

// Feeds key and modifier pairs to EsTeclaPagos and compares each answer with the flag expected for
// that pair. Qt Test calls teclas once for each row that teclas_data adds, so covering another key
// takes only another row. The predicate is called directly, with no window or session behind it.
class TstTeclasPagos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void teclas_data()
    {
        // The key travels as int, so each row casts its Qt::Key: a value's type must match its
        // column exactly.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
        QTest::addColumn<bool>("propia");
        // Typed as KeyboardModifiers for the same reason; a bare Qt::ControlModifier is a
        // different type from the column's.
        const Qt::KeyboardModifiers nada = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        QTest::newRow("esc") << int(Qt::Key_Escape) << nada << true;
        QTest::newRow("esc_shift") << int(Qt::Key_Escape) << shift << true;
        QTest::newRow("insert_ctrl") << int(Qt::Key_Insert) << ctrl << true;
        QTest::newRow("enter") << int(Qt::Key_Return) << nada << true;
        // Qt adds KeypadModifier to the numeric pad's Enter, so a strict comparison with
        // NoModifier would lose that key.
        QTest::newRow("enter_teclado") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        QTest::newRow("supr") << int(Qt::Key_Delete) << nada << true;
        QTest::newRow("ctrl_supr") << int(Qt::Key_Delete) << ctrl << true;
        QTest::newRow("f2") << int(Qt::Key_F2) << nada << true;
        // Shift passes with Esc above but not here: modifiers are judged key by key.
        QTest::newRow("f2_shift") << int(Qt::Key_F2) << shift << false;
        QTest::newRow("f4") << int(Qt::Key_F4) << nada << true;
        QTest::newRow("f5") << int(Qt::Key_F5) << nada << true;
        QTest::newRow("f6") << int(Qt::Key_F6) << nada << true;
        QTest::newRow("f7") << int(Qt::Key_F7) << nada << false;
        QTest::newRow("f8") << int(Qt::Key_F8) << nada << true;
        QTest::newRow("f9") << int(Qt::Key_F9) << nada << false;
        QTest::newRow("ctrl_f9") << int(Qt::Key_F9) << ctrl << true;
        QTest::newRow("ctrl_1") << int(Qt::Key_1) << ctrl << true;
        QTest::newRow("ctrl_3") << int(Qt::Key_3) << ctrl << false;
        QTest::newRow("ctrl_b") << int(Qt::Key_B) << ctrl << true;
        QTest::newRow("ctrl_c") << int(Qt::Key_C) << ctrl << true;
        // Without Ctrl the letter is not a list key, and neither is a plain space below.
        QTest::newRow("c") << int(Qt::Key_C) << nada << false;
        QTest::newRow("ctrl_i") << int(Qt::Key_I) << ctrl << true;
        QTest::newRow("ctrl_t") << int(Qt::Key_T) << ctrl << false;
        QTest::newRow("ctrl_espacio") << int(Qt::Key_Space) << ctrl << true;
        QTest::newRow("espacio") << int(Qt::Key_Space) << nada << false;
    }

    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(Qt::KeyboardModifiers, modificadores);
        QFETCH(bool, propia);
        QCOMPARE(EsTeclaPagos(tecla, modificadores), propia);
    }
};

VELTRANO_PRUEBA(TstTeclasPagos)
#include "tst_teclaspagos.moc"
