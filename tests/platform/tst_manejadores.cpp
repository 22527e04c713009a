#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "registropruebas.h"
#include <QtTest>

// A call through the registry reaches the handler its subsystem put there;
// without one the user is told the part is not there yet, and the caller
// learns that nothing ran.
class TstManejadores : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        manejadores() = Manejadores{};
        instalarUi(nullptr);
    }

    void llamarManejador_data()
    {
        QTest::addColumn<bool>("registrado");
        QTest::addColumn<bool>("respuesta");
        QTest::newRow("sin_registrar") << false << false;
        QTest::newRow("registrado_sigue") << true << true;
        QTest::newRow("registrado_se_niega") << true << false;
    }

    void llamarManejador()
    {
        QFETCH(bool, registrado);
        QFETCH(bool, respuesta);
        InterfazGuion &g = InterfazGuion::instalar();
        QWidget *recibida = nullptr;
        QWidget lista;
        if (registrado)
            manejadores().borrar.insert(QStringLiteral("BANCOS"), [&](QWidget *l) {
                recibida = l;
                return respuesta;
            });
        manejadores().borrar.insert(QStringLiteral("VACIO"), {});

        QCOMPARE(LlamarManejador(manejadores().borrar, QStringLiteral("BANCOS"), &lista), registrado && respuesta);
        QCOMPARE(recibida, registrado ? &lista : nullptr);
        QCOMPARE(g.mostrados().size(), registrado ? 0 : 1);
        if (!registrado) {
            QCOMPARE(g.ultimo().texto, QStringLiteral("Disponible próximamente"));
            QCOMPARE(g.ultimo().titulo, QStringLiteral("Veltrano"));
        }
        // A name registered without a function is not there either.
        QVERIFY(!LlamarManejador(manejadores().borrar, QStringLiteral("VACIO"), &lista));
    }

    // A handler that answers nothing counts as run.
    void sinRespuesta()
    {
        InterfazGuion::instalar();
        QString abierta;
        manejadores().reportes.insert(QStringLiteral("facturas"), [&](const QString &clave) { abierta = clave; });
        QVERIFY(LlamarManejador(manejadores().reportes, QStringLiteral("facturas"), QStringLiteral("12-A")));
        QCOMPARE(abierta, QStringLiteral("12-A"));
    }
};

VELTRANO_PRUEBA(TstManejadores)
#include "tst_manejadores.moc"
