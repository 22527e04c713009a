// The price-level picker on both database kinds: the levels it offers (no
// product, cost or first margin 0, with and without VAT), the choice by Enter
// and double click, Esc, and a failed load after a good one.
#include "catalogs/herramientas/mdiinicioprecios.h"
#include "catalogs/herramientas/preciosnivel.h"
#include "platform/grid/rejilla.h"

#include "alabrirse.h"
#include "capturas.h"
#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

using Niveles = QList<double>;

// Checks the price-level picker at two depths: CargarNivelesPrecio directly, by its five returned
// values, and the dialog itself through the static MDIInicioPrecios::Precios. Before each data row
// init builds a new SesionPrueba, and cleanup drops it. For the dialog, an AlAbrirse object has to
// exist before Precios is called, because its lambda drives the window once it opens. The outcome
// is read afterwards from precioElegido(), which successive calls share.
class TstMDIInicioPrecios : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    void producto(const QString &codigo, const QVariantMap &mas)
    {
        QVariantMap v = {{"codigo", codigo},   {"codigo1", QString(QStringLiteral("ALT-") + codigo)},
                         {"status", "ALTA"},   {"costo", 50.0},
                         {"venta", 90.0},      {"precio", 104.4},
                         {"impuesto", 16.0},   {"utilidad1", 30.0},
                         {"utilidad2", 20.0},  {"utilidad3", 10.0},
                         {"utilidad4", 5.0},   {"utilidad5", 1.0},
                         {"precio1", 71.0},    {"precio2", 62.5},
                         {"precio3", 10.1234}, {"precio4", 52.0},
                         {"precio5", 51.0}};
        // QVariantMap::insert replaces keys already present, so the caller's value wins: {"costo",
        // 0.0} turns the 50 into 0 and leaves the other columns alone.
        v.insert(mas);
        InsertarFilaValida(bd(), QStringLiteral("productos"), v);
    }

private Q_SLOTS:
    void init() { m_sesion = std::make_unique<SesionPrueba>(); }
    void cleanup() { m_sesion.reset(); }

    void niveles_data()
    {
        QTest::addColumn<QVariantMap>("columnas");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("neto");
        QTest::addColumn<Niveles>("esperados");
        QTest::newRow("sin-iva") << QVariantMap{} << "P1" << false << Niveles{71, 62.5, 10.1234, 52, 51};
        // The VAT price is expected unrounded: 10.1234 * 1.16 gives 11.743144, not a value cut to
        // two decimals.
        QTest::newRow("con-iva") << QVariantMap{} << "P1" << true
                                 << Niveles{71 * 1.16, 62.5 * 1.16, 10.1234 * 1.16, 52 * 1.16, 51 * 1.16};
        QTest::newRow("sin-producto") << QVariantMap{} << "NADA" << true << Niveles{0, 0, 0, 0, 0};
        // The stored product has this text in codigo1, yet the levels are 0: the lookup goes by
        // codigo alone.
        QTest::newRow("codigo-alterno") << QVariantMap{} << "ALT-P1" << false << Niveles{0, 0, 0, 0, 0};
        // With no cost the stored precio1 to precio5 are ignored and each level becomes venta, 90.
        QTest::newRow("costo-0") << QVariantMap{{"costo", 0.0}} << "P1" << false << Niveles{90, 90, 90, 90, 90};
        // A first margin of 0 has the same effect even though the other four margins are set;
        // 104.4 is the stored precio and also 90 * 1.16.
        QTest::newRow("utilidad-0-con-iva")
            << QVariantMap{{"utilidad1", 0.0}} << "P1" << true << Niveles{104.4, 104.4, 104.4, 104.4, 104.4};
    }

    void niveles()
    {
        QFETCH(QVariantMap, columnas);
        QFETCH(QString, codigo);
        QFETCH(bool, neto);
        QFETCH(Niveles, esperados);
        producto(QStringLiteral("P1"), columnas);
        const std::array<double, 5> n = CargarNivelesPrecio(bd(), codigo, neto);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(n[i], esperados[i]);
    }

    void elegir_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("tecla"); // 0: double click
        QTest::addColumn<bool>("elegido");
        QTest::addColumn<double>("venta");
        QTest::newRow("enter-sin-moverse") << 1 << int(Qt::Key_Return) << true << 71.0 * 1.16;
        QTest::newRow("enter-nivel-3") << 3 << int(Qt::Key_Return) << true << 11.743144;
        QTest::newRow("doble-clic") << 2 << 0 << true << 72.5;
        // The 0.0 here is a filler: elegir compares venta only when a level was chosen.
        QTest::newRow("esc") << 2 << int(Qt::Key_Escape) << false << 0.0;
    }

    void elegir()
    {
        QFETCH(int, fila);
        QFETCH(int, tecla);
        producto(QStringLiteral("P1"), {});
        // The chosen price outlives a call, so it is cleared to keep an earlier row's value from
        // passing as this one's.
        precioElegido().Venta = 0;
        AlAbrirse<MDIInicioPrecios> accion([&](MDIInicioPrecios &v) {
            QCOMPARE(v.Fg1()->fila(), 1);
            QCOMPARE(v.Fg1()->texto(1, 1), QStringLiteral("Precio 1"));
            // Only one data row reaches level 3, so the picture is saved once per pass over the
            // table.
            if (fila == 3)
                QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/mdiinicioprecios.png")));
            v.Fg1()->fijarCelda(fila, 1);
            if (tecla == 0)
                Q_EMIT v.Fg1()->dobleClic();
            else
                QTest::keyClick(v.Fg1(), Qt::Key(tecla));
        });
        MDIInicioPrecios::Precios(QStringLiteral("P1"), true);
        QCOMPARE(accion.abiertos, 1);
        QTEST(precioElegido().Elegido, "elegido");
        QFETCH(double, venta);
        if (precioElegido().Elegido)
            QCOMPARE(precioElegido().Venta, venta);
    }

    void cargaFallida()
    {
        producto(QStringLiteral("P1"), {});
        producto(QStringLiteral("P2"), {});
        // A null in one level is what makes the load of P2 fail, while P1 still loads.
        bd().ejecutar(QStringLiteral("update productos set precio2 = null where codigo = 'P2'"));
        AlAbrirse<MDIInicioPrecios> accion([](MDIInicioPrecios &v) { v.elegir(); });
        MDIInicioPrecios::Precios(QStringLiteral("P1"), false);
        QVERIFY(precioElegido().Elegido);
        // The order matters: the good call leaves Elegido true, so finding it false afterwards
        // proves that the failed call reset it. The count of 1 shows that no window opened for P2.
        MDIInicioPrecios::Precios(QStringLiteral("P2"), false);
        QCOMPARE(accion.abiertos, 1);
        QVERIFY(!precioElegido().Elegido);
        QCOMPARE(m_sesion->ui().ultimo().icono, Icono::Critico);
    }
};

VELTRANO_PRUEBA(TstMDIInicioPrecios)
#include "tst_mdiinicioprecios.moc"
