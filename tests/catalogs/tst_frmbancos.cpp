// The bank add and edit windows: the number and account proposed, the add
// window's Guardar rule, the number taken again at save with the account
// shown, the edit of name, account and status with the proposed account for
// an empty one, and the change right, on both database kinds.
#include "capturas.h"
#include "catalogs/bancos/frmbancosa.h"
#include "catalogs/bancos/frmbancosc.h"
#include "common/sesion/entorno.h"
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

// Checks the bank windows by building them over rows inserted by banco(), filling their boxes in
// code, saving, and reading single columns back with columna(). The add window works out its
// proposals from the banks present when it is built, so rows inserted before or after that moment
// play different parts in a test. The edit window takes its bank from the current record's number,
// which must be set before it is constructed. Rights and the capitals setting live in the shared
// environment, where init() gives them defaults and a test overrides them before it opens its
// window.
class TstFrmBancos : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Inserts a bank that needs nothing but a number. Entries in `mas` replace the defaults with
    // the same key, so {"status", "BAJA"} overrides "ALTA" while the name stays "BANCO 12" for
    // number 12.
    void banco(int numero, const QVariantMap &mas = {})
    {
        QVariantMap v = {{"numero", numero}, {"nombre", QStringLiteral("BANCO %1").arg(numero)}, {"status", "ALTA"}};
        v.insert(mas);
        InsertarFilaValida(bd(), QStringLiteral("bancos"), v);
    }

    // The column name is joined into the statement because a placeholder can stand for a value but
    // not for a column; the number is bound. Callers pass fixed column names.
    QVariant columna(int numero, const QString &nombre)
    {
        return bd().escalar(QStringLiteral("select ") + nombre + QStringLiteral(" from bancos where numero = ?"),
                            {numero});
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().permisosUsuario.Bancos = QStringLiteral("SSS");
        entorno().sesion.Usuario = QStringLiteral("JUAN");
        entorno().empresa.Utilizar_Mayusculas = true;
    }

    void cleanup() { m_sesion.reset(); }

    // The proposed account ends in the proposed number padded to six digits: with banks 1 to 7 the
    // number is 8 and the account ends in 000008.
    void valoresIniciales_data()
    {
        QTest::addColumn<int>("existentes");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("cuenta");
        QTest::newRow("vacia") << 0 << "1"
                               << "100-002-000001";
        QTest::newRow("siete") << 7 << "8"
                               << "100-002-000008";
    }

    void valoresIniciales()
    {
        QFETCH(int, existentes);
        // Does not run at all for the row with 0 existing banks, which leaves the table empty and
        // the first number at 1.
        for (int i = 1; i <= existentes; ++i)
            banco(i);
        FrmBancosA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Bancos  ALTAS"));
        QTEST(v.Datos(0)->text(), "numero");
        QTEST(v.Datos(2)->text(), "cuenta");
        QCOMPARE(v.Datos(1)->text(), QString());
        QCOMPARE(v.Datos(0)->maxLength(), 5);
        QCOMPARE(v.Datos(1)->maxLength(), 30);
        QCOMPARE(v.Datos(2)->maxLength(), 20);
    }

    // Guardar in the add window: a name and a number other than 0.
    void reglaGuardar_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("sin-nombre") << "1"
                                    << "" << false;
        QTest::newRow("numero-cero") << "0"
                                     << "BANORTE" << false;
        QTest::newRow("completo") << "1"
                                  << "BANORTE" << true;
    }

    void reglaGuardar()
    {
        QFETCH(QString, numero);
        QFETCH(QString, nombre);
        FrmBancosA v;
        // The number is set last, so the button is read after both boxes have their final text;
        // each refused row breaks one of the two conditions and meets the other.
        v.Datos(1)->setText(nombre);
        v.Datos(0)->setText(numero);
        QTEST(v.Guardar->isEnabled(), "habilitado");
    }

    // Another workstation took the number shown: the next free one is
    // stored, with the account shown; the name's apostrophes go on leaving.
    void numeroTomadoAlGuardar()
    {
        for (int i = 1; i <= 7; ++i)
            banco(i);
        // Built with seven banks present, so it shows number 8 and the account ending in 000008.
        FrmBancosA v;
        v.Datos(1)->setText(QStringLiteral("ban'orte°"));
        // The window is never shown, so the box is told directly that it lost the focus.
        // sendEvent() delivers at once and does not take the event over; the temporary pointer
        // frees it at the end of the statement.
        QApplication::sendEvent(v.Datos(1), std::make_unique<QFocusEvent>(QEvent::FocusOut).get());
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("BANORTE"));
        // Inserted after the window has proposed 8, which is what makes the number on screen out
        // of date by the time of the save.
        banco(8);
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("9"));
        QCOMPARE(columna(9, QStringLiteral("nombre")).toString(), QStringLiteral("BANORTE"));
        // Number and account part ways here: the bank is stored as 9 but keeps the account built
        // for 8, because only the number is taken again.
        QCOMPARE(columna(9, QStringLiteral("cuenta")).toString(), QStringLiteral("100-002-000008"));
        QCOMPARE(columna(9, QStringLiteral("status")).toString(), QStringLiteral("ALTA"));
    }

    void nombreComoSeTeclea()
    {
        // Changed before the window is built. The name is then typed key by key instead of set as
        // a whole, so it passes through the box's key handling as a user's typing would.
        entorno().empresa.Utilizar_Mayusculas = false;
        FrmBancosA v;
        QTest::keyClicks(v.Datos(1), QStringLiteral("Banorte"));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("Banorte"));
    }

    // The edit: an empty account shows the proposed one and is stored; the
    // status stays "BAJA" unless the label is clicked; the change right.
    void cambio_data()
    {
        // The third letter of the rights decides: "SSN" has the other two and is refused, while
        // "NNS" has that one alone and saves. The refused row also clicks the status, to show that
        // a click by itself writes nothing.
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<bool>("clic");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<QString>("status");
        QTest::newRow("baja-se-queda") << "SSS" << false << true << "BAJA";
        QTest::newRow("baja-reactivada") << "SSS" << true << true << "ALTA";
        QTest::newRow("sin-derecho-de-cambio") << "SSN" << true << false << "BAJA";
        QTest::newRow("solo-cambio") << "NNS" << false << true << "BAJA";
    }

    void cambio()
    {
        QFETCH(QString, permisos);
        QFETCH(bool, clic);
        QFETCH(bool, guardado);
        // The empty account makes the window propose one, which ends in 000012 for bank 12. It
        // reaches the table only through a save, so a refused save leaves the column empty.
        banco(12, {{"cuenta", ""}, {"status", "BAJA"}});
        entorno().permisosUsuario.Bancos = permisos;
        entorno().registroActual.Numero = 12;
        FrmBancosC v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Bancos  CAMBIOS"));
        QCOMPARE(v.Datos(2)->text(), QStringLiteral("100-002-000012"));
        QCOMPARE(v.Status->text(), QStringLiteral("BAJA"));
        if (clic)
            QTest::mouseClick(v.Status, Qt::LeftButton);
        v.Datos(1)->setText(QStringLiteral("BANCO DOCE"));
        // Drops messages from before the save, so the list compared below holds only what
        // GuardarRegistro() showed: nothing when it succeeds, the refusal when the right is
        // missing.
        ui().limpiar();
        QCOMPARE(v.GuardarRegistro(), guardado);
        QCOMPARE(ui().textos(),
                 guardado ? QStringList{} : QStringList{"Este usuario no tiene permisos para cambios de registros"});
        QTEST(columna(12, QStringLiteral("status")).toString(), "status");
        // An empty string and a null one compare as equal in Qt, so the refused case holds whether
        // the column comes back empty or null.
        QCOMPARE(columna(12, QStringLiteral("cuenta")).toString(),
                 guardado ? QStringLiteral("100-002-000012") : QString());
        QCOMPARE(columna(12, QStringLiteral("nombre")).toString(),
                 guardado ? QStringLiteral("BANCO DOCE") : QStringLiteral("BANCO 12"));
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // Runs for one database kind, as the pictures are saved under fixed names and a second run
        // would write over the first.
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        banco(1);
        FrmBancosA a;
        a.show();
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmbancosa.png")));
        entorno().registroActual.Numero = 1;
        FrmBancosC c;
        c.show();
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmbancosc.png")));
    }
};

VELTRANO_PRUEBA(TstFrmBancos)
#include "tst_frmbancos.moc"
