// The agent add and edit windows: the number stored as shown (F8 to type
// another), the store rule, the commission tiers of the edit window with
// their formats and their design values for columns without a value, F8 in
// each window, the status and its reactivation, and a number another agent
// has refused by the database with nothing written, on both database kinds.
#include "capturas.h"
#include "catalogs/agentes/frmagentesa.h"
#include "catalogs/agentes/frmagentesc.h"
#include "catalogs/agentes/reglasagentes.h"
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

namespace {

void dejarCajaAgente(QLineEdit *caja)
{
    QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &evento);
}

} // namespace

class TstFrmAgentes : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    void agente(int numero, const QVariantMap &mas = {})
    {
        QVariantMap v = {{"numero", numero}, {"nombre", QStringLiteral("AGENTE %1").arg(numero)}, {"status", "ALTA"}};
        v.insert(mas);
        InsertarFilaValida(bd(), QStringLiteral("agentes"), v);
    }

    QVariant columna(int numero, const QString &nombre)
    {
        return bd().escalar(QStringLiteral("select ") + nombre + QStringLiteral(" from agentes where numero = ?"),
                            {numero});
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().permisosUsuario.Agentes = QStringLiteral("SSS");
        entorno().sesion.Usuario = QStringLiteral("JUAN");
        entorno().empresa.Utilizar_Mayusculas = true;
    }

    void cleanup() { m_sesion.reset(); }

    // The store typed, stored by the rule: 1 to 5 as typed, anything else 1.
    void tienda_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<int>("tienda");
        QTest::newRow("sin-tocar") << QString() << 1;
        QTest::newRow("tres") << "3" << 3;
        QTest::newRow("cinco") << "5" << 5;
        QTest::newRow("seis") << "6" << 1;
        QTest::newRow("cero") << "0" << 1;
    }

    void tienda()
    {
        QFETCH(QString, tecleado);
        agente(7);
        FrmAgentesA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Agentes  ALTAS"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("8"));
        QCOMPARE(v.Datos(11)->text(), QStringLiteral("0.00"));
        QCOMPARE(v.Datos(25)->text(), QStringLiteral("0"));
        QVERIFY(!v.Guardar->isEnabled());
        v.Datos(1)->setText(QStringLiteral("LUIS"));
        v.Datos(9)->setText(QStringLiteral("Luis@Ventas.MX"));
        v.Datos(6)->setText(QStringLiteral("cualquier cosa"));
        if (!tecleado.isNull())
            v.Datos(25)->setText(tecleado);
        QVERIFY(v.GuardarRegistro());
        QTEST(columna(8, QStringLiteral("tienda")).toInt(), "tienda");
        QCOMPARE(columna(8, QStringLiteral("email")).toString(), QStringLiteral("luis@ventas.mx"));
        QCOMPARE(columna(8, QStringLiteral("rfc")).toString(), QStringLiteral("CUALQUIER COSA"));
        QCOMPARE(columna(8, QStringLiteral("status")).toString(), QStringLiteral("ALTA"));
        // The add window gives no tiers: the new row starts them at 0.
        QCOMPARE(columna(8, QStringLiteral("dias2")).toInt(), 0);
        QCOMPARE(columna(8, QStringLiteral("comision4")).toDouble(), 0.0);
    }

    // The number stored is the one shown; after F8 another can be typed, and
    // one that another agent has is refused by the database: nothing is
    // written and the window keeps what was typed.
    void numeroMostrado()
    {
        agente(1);
        agente(2);
        FrmAgentesA v;
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("3"));
        QVERIFY(v.Datos(0)->isReadOnly());
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(!v.Datos(0)->isReadOnly());
        v.Datos(0)->setText(QStringLiteral("2"));
        v.Datos(1)->setText(QStringLiteral("REPETIDO"));
        ui().limpiar();
        QVERIFY(!v.GuardarRegistro());
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(columna(2, QStringLiteral("nombre")).toString(), QStringLiteral("AGENTE 2"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from agentes")).toInt(), 2);
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("REPETIDO"));
        v.Datos(0)->setText(QStringLiteral("40"));
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(columna(40, QStringLiteral("nombre")).toString(), QStringLiteral("REPETIDO"));
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(v.Datos(0)->isReadOnly());
    }

    // The tiers as stored, and the design value of a tier column without a
    // value, without an error box; the save stores what the boxes show.
    void tramos()
    {
        agente(4, {{"dias1", 0},
                   {"dias2", 30},
                   {"comision1", 6.5},
                   {"dias3", 20},
                   {"dias4", 10},
                   {"comision2", 4},
                   {"dias5", 76},
                   {"dias6", 105},
                   {"comision3", 3},
                   {"tienda", 2}});
        bd().ejecutar(
            QStringLiteral("update agentes set dias7 = null, dias8 = null, comision4 = null where numero = 4"));
        entorno().registroActual.Numero = 4;
        ui().limpiar();
        FrmAgentesC v;
        QVERIFY(ui().mostrados().isEmpty());
        QCOMPARE(v.windowTitle(), QStringLiteral("Agentes  CAMBIOS"));
        QStringList mostrados;
        for (int i = 12; i <= 23; ++i)
            mostrados << v.Datos(i)->text();
        QCOMPARE(mostrados,
                 (QStringList{"0", "30", "6.50", "20", "10", "4.00", "76", "105", "3.00", "106", "999", "1.00"}));
        QCOMPARE(v.Datos(25)->text(), QStringLiteral("2"));
        v.Datos(15)->setText(QStringLiteral("1.6"));
        dejarCajaAgente(v.Datos(15));
        QCOMPARE(v.Datos(15)->text(), QStringLiteral("2"));
        v.Datos(17)->setText(QStringLiteral("5"));
        dejarCajaAgente(v.Datos(17));
        QCOMPARE(v.Datos(17)->text(), QStringLiteral("5.00"));
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(columna(4, QStringLiteral("dias3")).toInt(), 2);
        QCOMPARE(columna(4, QStringLiteral("comision2")).toDouble(), 5.0);
        QCOMPARE(columna(4, QStringLiteral("dias4")).toInt(), 10);
        QCOMPARE(columna(4, QStringLiteral("dias7")).toInt(), 106);
        QCOMPARE(columna(4, QStringLiteral("dias8")).toInt(), 999);
        QCOMPARE(columna(4, QStringLiteral("comision4")).toDouble(), 1.0);
        QCOMPARE(columna(4, QStringLiteral("tienda")).toInt(), 2);
    }

    // F8 in the edit window locks or unlocks the box it is pressed in, never
    // the number.
    void f8EnCambios()
    {
        agente(4);
        entorno().registroActual.Numero = 4;
        FrmAgentesC v;
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(v.Datos(0)->isReadOnly());
        QVERIFY(!v.Datos(1)->isReadOnly());
        QTest::keyClick(v.Datos(1), Qt::Key_F8);
        QVERIFY(v.Datos(1)->isReadOnly());
        QVERIFY(!v.Datos(2)->isReadOnly());
        QTest::keyClick(v.Datos(1), Qt::Key_F8);
        QVERIFY(!v.Datos(1)->isReadOnly());
        v.Datos(1)->clear();
        QVERIFY(!v.Guardar->isEnabled());
        v.Datos(1)->setText(QStringLiteral("X"));
        QVERIFY(v.Guardar->isEnabled());
    }

    void estado_data()
    {
        QTest::addColumn<bool>("clic");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("baja-se-queda") << false << "BAJA";
        QTest::newRow("baja-reactivada") << true << "ALTA";
    }

    void estado()
    {
        QFETCH(bool, clic);
        agente(4, {{"status", "BAJA"}});
        entorno().registroActual.Numero = 4;
        FrmAgentesC v;
        QCOMPARE(v.Status->text(), QStringLiteral("BAJA"));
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
        agente(1);
        FrmAgentesA a;
        a.show();
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmagentesa.png")));
        entorno().registroActual.Numero = 1;
        FrmAgentesC c;
        c.show();
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmagentesc.png")));
    }
};

VELTRANO_PRUEBA(TstFrmAgentes)
#include "tst_frmagentes.moc"
