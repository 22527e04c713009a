// Values kept once per key for the process.
#include "platform/memoriaproceso.h"

#include "registropruebas.h"
#include <QString>

#include <QtTest>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

// Drives a keyed store in which valor works out a missing entry with the callable it is given and
// later answers with the kept one, while buscar only looks and guardar writes without computing.
// Each case builds its own store, so none depends on another. The callables count their own calls,
// and that count shows whether a value was worked out again.
class TstMemoriaProceso : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unaVezPorClave()
    {
        MemoriaDeProceso<QString, int> m;
        int llamadas = 0;
        // The result follows the call count: a second computation for "a" would give 20 instead of
        // the kept 10.
        const auto contar = [&] { return ++llamadas * 10; };
        QCOMPARE(m.valor(QStringLiteral("a"), contar), 10);
        QCOMPARE(m.valor(QStringLiteral("a"), contar), 10);
        QCOMPARE(m.valor(QStringLiteral("b"), contar), 20);
        QCOMPARE(llamadas, 2);
        QCOMPARE(m.buscar(QStringLiteral("a")), std::optional<int>(10));
        QCOMPARE(m.buscar(QStringLiteral("c")), std::nullopt);
    }

    void guardarReemplaza()
    {
        MemoriaDeProceso<QString, int> m;
        m.guardar(QStringLiteral("a"), 1);
        m.guardar(QStringLiteral("a"), 2);
        QCOMPARE(m.valor(QStringLiteral("a"), [] { return 3; }), 2);
    }

    // A value that says "none" (a certificate that could not be read) is kept
    // as well: it is not worked out again.
    void valorVacioSeGuarda()
    {
        MemoriaDeProceso<int, std::optional<int>> m;
        int llamadas = 0;
        const auto nada = [&]() -> std::optional<int> {
            ++llamadas;
            return std::nullopt;
        };
        QCOMPARE(m.valor(7, nada), std::nullopt);
        QCOMPARE(m.valor(7, nada), std::nullopt);
        QCOMPARE(llamadas, 1);
        // Two optionals are nested here: the outer one says the key is present, the inner one is
        // the kept nullopt.
        QVERIFY(m.buscar(7).has_value());
    }

    void entreHilos()
    {
        MemoriaDeProceso<int, int> m;
        std::atomic<int> llamadas = 0;
        std::atomic<int> errores = 0;
        std::vector<std::thread> hilos;
        for (int h = 0; h < 8; ++h)
            hilos.emplace_back([&] {
                for (int i = 0; i < 200; ++i) {
                    const int clave = i % 4;
                    const int v = m.valor(clave, [&] {
                        ++llamadas;
                        return clave * clave;
                    });
                    // Mismatches are counted here and checked after the joins, since a QCOMPARE
                    // inside the lambda would leave just that lambda.
                    if (v != clave * clave)
                        ++errores;
                }
            });
        for (std::thread &t : hilos)
            t.join();
        QCOMPARE(errores.load(), 0);
        QVERIFY(llamadas >= 4);
        for (int clave = 0; clave < 4; ++clave)
            QCOMPARE(m.buscar(clave), std::optional<int>(clave * clave));
    }
};

VELTRANO_PRUEBA(TstMemoriaProceso)
#include "tst_memoriaproceso.moc"
