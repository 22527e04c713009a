#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "registropruebas.h"
#include <QScopeGuard>
#include <QtTest>

#include <ctime>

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

    // The process's time zone: an unset TZ comes to name the system's file,
    // giving the same local times as before; a TZ already set stays.
    void zonaHorariaDelProceso()
    {
        const QByteArray guardada = qgetenv("TZ");
        const auto restaurar = qScopeGuard([&] {
            qputenv("TZ", guardada);
            tzset();
        });
        const QDateTime instante = QDateTime::fromSecsSinceEpoch(1767225600); // 2026-01-01 00:00 UTC
        qunsetenv("TZ");
        tzset();
        const int desfase = instante.toLocalTime().offsetFromUtc();
        FijarZonaHorariaDelProceso();
        QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
        QCOMPARE(instante.toLocalTime().offsetFromUtc(), desfase);

        qputenv("TZ", "America/Mexico_City");
        tzset();
        FijarZonaHorariaDelProceso();
        QCOMPARE(qgetenv("TZ"), QByteArray("America/Mexico_City"));
        QCOMPARE(instante.toLocalTime().offsetFromUtc(), -6 * 3600);
    }
};

VELTRANO_PRUEBA(TstManejadores)
#include "tst_manejadores.moc"
