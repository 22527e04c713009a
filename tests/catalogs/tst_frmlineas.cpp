// The product-line add and edit windows: the number shown (F8 to type
// another, shown without sign, 0 accepted, one another line has refused by
// the database), the edit window's tab order with both boxes locked and F8 on
// the name only, and the status shown as stored, on both database kinds.
#include "capturas.h"
#include "catalogs/lineas/frmlineasa.h"
#include "catalogs/lineas/frmlineasc.h"
#include "common/sesion/entorno.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QtTest>

#include <memory>

// Drives the add and edit windows through real key and mouse events, then checks three things:
// what the boxes show, what GuardarRegistro returns, and what the lineas table holds afterwards.
// Each test row gets its own session, which supplies both the database and the scripted user
// interface that records messages. Rows are seeded through linea before a window is built, because
// the windows read their starting values from the database. The edit window also takes the line to
// open from entorno().registroActual.Numero, so that must be set before its constructor runs.
class TstFrmLineas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The name is derived from the number, so a test can predict it: 3 gives "LINEA 3", which
    // cambioBloqueado compares.
    void linea(int numero, const QString &status = QStringLiteral("ALTA"))
    {
        InsertarFilaValida(
            bd(), QStringLiteral("lineas"),
            {{"numero", numero}, {"nombre", QStringLiteral("LINEA %1").arg(numero)}, {"status", status}});
    }

    // The column name is joined into the SQL because a placeholder can only stand for a value;
    // pass fixed column names here, never data.
    QVariant columna(int numero, const QString &nombre)
    {
        return bd().escalar(QStringLiteral("select ") + nombre + QStringLiteral(" from lineas where numero = ?"),
                            {numero});
    }

private Q_SLOTS:
    // QtTest calls this before each data row as well as each plain test. The "vacia" row relies on
    // lineas being empty at this point.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().permisosUsuario.Lineas = QStringLiteral("SSS");
        entorno().sesion.Usuario = QStringLiteral("JUAN");
        entorno().empresa.Utilizar_Mayusculas = true;
    }

    // Ends the session before the next init. Assigning over a live one would build the new session
    // while the old still existed.
    void cleanup() { m_sesion.reset(); }

    // The number proposed, typed after F8 and shown without sign, or taken
    // by another line; `guardado` the number stored, -1 for a refusal.
    void alta_data()
    {
        // The types here must match those in QFETCH exactly, and each row must stream its values
        // in this column order.
        QTest::addColumn<QList<int>>("existentes");
        QTest::addColumn<QString>("propuesto");
        QTest::addColumn<QString>("tecleado"); // typed after F8; empty: none
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<int>("guardado");
        QTest::newRow("vacia") << QList<int>{} << "1" << QString() << "1" << 1;
        // The proposal is the highest number plus one, not the first gap: with 1 and 5 stored it
        // is 6, not 2.
        QTest::newRow("mayor-mas-uno") << QList<int>{1, 5} << "6" << QString() << "6" << 6;
        QTest::newRow("negativo") << QList<int>{1} << "2"
                                  << "-7"
                                  << "7" << 7;
        // 0 is no line number: refused, as the file kind's own rule does.
        QTest::newRow("cero") << QList<int>{1} << "2"
                              << "0"
                              << "0" << -1;
        // Number 5 is accepted by the box and refused only on saving, so the table keeps its two
        // rows.
        QTest::newRow("repetido") << QList<int>{1, 5} << "6"
                                  << "5"
                                  << "5" << -1;
    }

    void alta()
    {
        QFETCH(QList<int>, existentes);
        QFETCH(QString, tecleado);
        QFETCH(int, guardado);
        for (int n : existentes)
            linea(n);
        FrmLineasA v;
        v.show();
        QApplication::setActiveWindow(&v);
        // Without an active window focusWidget() returns null and the focus checks below would
        // fail.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QCOMPARE(v.windowTitle(), QStringLiteral("Líneas  ALTAS"));
        QCOMPARE(QApplication::focusWidget(), v.Datos(1));
        QTEST(v.Datos(0)->text(), "propuesto");
        QVERIFY(!v.Guardar->isEnabled());
        QTest::keyClicks(v.Datos(1), QStringLiteral("herramienta"));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("HERRAMIENTA"));
        // Before F8 the number box must ignore typing, so the 9 leaves the proposal unchanged.
        if (!tecleado.isEmpty()) {
            v.Datos(0)->setFocus();
            QTest::keyClicks(v.Datos(0), QStringLiteral("9"));
            QTEST(v.Datos(0)->text(), "propuesto");
            QTest::keyClick(v.Datos(0), Qt::Key_F8);
            // Selected so that the typed text replaces the proposal instead of joining it.
            v.Datos(0)->selectAll();
            QTest::keyClicks(v.Datos(0), tecleado);
            // Once focus has left the box, a typed -7 must read 7.
            v.Datos(1)->setFocus();
        }
        QTEST(v.Datos(0)->text(), "mostrado");
        const int antes = bd().escalar(QStringLiteral("select count(*) from lineas")).toInt();
        // Clears earlier messages, so the count of one below belongs to the save alone.
        ui().limpiar();
        QCOMPARE(v.GuardarRegistro(), guardado >= 0);
        if (guardado >= 0) {
            QCOMPARE(columna(guardado, QStringLiteral("nombre")).toString(), QStringLiteral("HERRAMIENTA"));
            QCOMPARE(columna(guardado, QStringLiteral("status")).toString(), QStringLiteral("ALTA"));
        } else {
            // A refusal gives exactly one critical message, adds no row and leaves the window open
            // with the typed name intact.
            QCOMPARE(ui().mostrados().size(), 1);
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
            QCOMPARE(bd().escalar(QStringLiteral("select count(*) from lineas")).toInt(), antes);
            QVERIFY(v.isVisible());
            QCOMPARE(v.Datos(1)->text(), QStringLiteral("HERRAMIENTA"));
        }
    }

    // The edit window opens on Salir with both boxes locked; F8 in the name
    // box alone unlocks it; emptying it disables Guardar.
    void cambioBloqueado()
    {
        linea(3);
        entorno().registroActual.Numero = 3;
        FrmLineasC v;
        v.show();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QCOMPARE(v.windowTitle(), QStringLiteral("Líneas  CAMBIOS"));
        QCOMPARE(QApplication::focusWidget(), v.Salir);
        QVERIFY(v.Datos(0)->isReadOnly());
        QVERIFY(v.Datos(1)->isReadOnly());
        QVERIFY(v.Guardar->isEnabled());
        // The chain runs Salir, Guardar, name box, with the number box not between them.
        QCOMPARE(v.Salir->nextInFocusChain(), v.Guardar);
        QCOMPARE(v.Guardar->nextInFocusChain(), v.Datos(1));
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(v.Datos(0)->isReadOnly());
        QVERIFY(v.Datos(1)->isReadOnly());
        v.Datos(1)->setFocus();
        QTest::keyClicks(v.Datos(1), QStringLiteral("X"));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("LINEA 3"));
        QTest::keyClick(v.Datos(1), Qt::Key_F8);
        QVERIFY(!v.Datos(1)->isReadOnly());
        // clear() works on a read-only box too, so it is the isReadOnly check above that proves F8
        // unlocked it.
        v.Datos(1)->clear();
        QVERIFY(!v.Guardar->isEnabled());
        QTest::keyClicks(v.Datos(1), QStringLiteral("tornillos"));
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(columna(3, QStringLiteral("nombre")).toString(), QStringLiteral("TORNILLOS"));
        QTest::keyClick(v.Datos(1), Qt::Key_F8);
    }

    // The status label shows the stored text, empty included.
    void estado_data()
    {
        // A QVariant rather than a QString, so that a row can carry a database NULL as well as an
        // empty text.
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<bool>("clic");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("resultado");
        // Showing and saving differ here: the label stays empty, yet saving writes ALTA.
        QTest::newRow("vacio") << QVariant(QStringLiteral("")) << false << ""
                               << "ALTA";
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::QString)) << false << ""
                              << "ALTA";
        QTest::newRow("baja-se-queda") << QVariant(QStringLiteral("BAJA")) << false << "BAJA"
                                       << "BAJA";
        QTest::newRow("baja-reactivada") << QVariant(QStringLiteral("BAJA")) << true << "BAJA"
                                         << "ALTA";
    }

    void estado()
    {
        QFETCH(QVariant, guardado);
        QFETCH(bool, clic);
        // Inserted with a valid status and changed afterwards, so a database that refuses the
        // empty or null value fails inside the try and the row is skipped.
        linea(4, QStringLiteral("ALTA"));
        try {
            bd().ejecutar(QStringLiteral("update lineas set status = ? where numero = 4"), {guardado});
        } catch (const ErrorVeltrano &) {
            QSKIP("esta base no admite un estado vacío");
        }
        entorno().registroActual.Numero = 4;
        FrmLineasC v;
        // Compared before the click, which is why "baja-reactivada" expects BAJA here and ALTA
        // only in the saved row.
        QTEST(v.Status->text(), "etiqueta");
        if (clic)
            QTest::mouseClick(v.Status, Qt::LeftButton);
        QVERIFY(v.GuardarRegistro());
        QTEST(columna(4, QStringLiteral("status")).toString(), "resultado");
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        // Stored before either window is built: the edit window needs a line to open.
        linea(1);
        FrmLineasA a;
        a.show();
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmlineasa.png")));
        entorno().registroActual.Numero = 1;
        FrmLineasC c;
        c.show();
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmlineasc.png")));
    }
};

// The .moc include that follows is required because a Q_OBJECT class is declared in a .cpp;
// without it the meta-object code would be missing at link time.
VELTRANO_PRUEBA(TstFrmLineas)
#include "tst_frmlineas.moc"
