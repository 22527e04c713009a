// The stock maintenance run on both database kinds: every document's year
// from its date (tenders kept), the stock of every product rebuilt and
// rounded to 2 decimals the same on both kinds, two runs alike, a failure
// leaving the stock as it was, and its window running when shown and
// closing itself.
#include "ajusteprueba.h"
#include "sesionprueba.h"

#include "inventory/ajustes/guardadoajuste.h"
#include "inventory/mantenimiento/mantenimientoinventario.h"
#include "inventory/mantenimiento/mdiiniciomanto1.h"
#include "platform/error.h"

#include "registropruebas.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TstMantenimientoInventario : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // An adjustment of warehouse `almacen` with one line per quantity in.
    void ajuste(int almacen, const QList<std::pair<QString, double>> &lineas)
    {
        QList<PartidaAjuste> partidas;
        for (const auto &[codigo, cantidad] : lineas)
            partidas << PartidaAjustePrueba(int(partidas.size()) + 1, codigo, cantidad, 0);
        ContextoGuardadoAjuste ctx;
        ctx.bd = bd();
        ctx.sesion.Tienda = 1;
        ctx.sesion.Usuario = QStringLiteral("ALMACEN");
        ctx.sesion.Equipo = QStringLiteral("CAJA1");
        DatosAjuste d = DatosAjustePrueba(QDate(2026, 2, 3), almacen, partidas);
        QVERIFY(GuardarAjuste(ctx, d).guardado);
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        for (const char *c : {"P1", "P2", "P3"})
            ProductoAjustePrueba(bd(), QString::fromLatin1(c));
    }
    void cleanup() { m_sesion.reset(); }

    void periodos()
    {
        QCOMPARE(TablasPeriodo().size(), 14);
        QStringList tablas = TablasPeriodo();
        tablas << QStringLiteral("licitaciones");
        for (const QString &t : std::as_const(tablas))
            InsertarFilaValida(bd(), t, {{"fecha", QDate(2025, 12, 31)}, {"periodo", 2020}});
        MantenimientoInventario(bd());
        for (const QString &t : std::as_const(TablasPeriodo()))
            QVERIFY2(FilasDe(bd(), QStringLiteral("select periodo from [%1]").arg(t)) == QStringList{"2025"},
                     qPrintable(t));
        QCOMPARE(FilasDe(bd(), QStringLiteral("select periodo from licitaciones")), QStringList{"2020"});
    }

    void existencias_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("redondeo-arriba") << "2.126"
                                         << "P1:2.13,0,0,0,0|P2:0,0,0,0,5|P3:0,0,0,0,0";
        QTest::newRow("medio-al-par") << "2.125"
                                      << "P1:2.12,0,0,0,0|P2:0,0,0,0,5|P3:0,0,0,0,0";
    }
    void existencias()
    {
        QFETCH(QString, caso);
        // Quantities of more than 2 decimals stored by another program's
        // lines: the run rounds the sums.
        ajuste(1, {{"P1", 1}, {"P1", 1}});
        bd().ejecutar(bd().traducir(QStringLiteral("update [ajustes de inventario detalles] set entradas = ? "
                                                   "where item = 2")),
                      {caso.toDouble() - 1});
        ajuste(5, {{"P2", 5}});
        // Stock no movement explains goes; a product without lines ends at 0.
        bd().ejecutar(QStringLiteral("update productos set almacen3 = 7, almacen4 = 1.5"));
        MantenimientoInventario(bd());
        QTEST(ExistenciasDe(bd(), {"P1", "P2", "P3"}).join(QLatin1Char('|')), "esperado");
        // A second run changes nothing.
        MantenimientoInventario(bd());
        QTEST(ExistenciasDe(bd(), {"P1", "P2", "P3"}).join(QLatin1Char('|')), "esperado");
    }

    // A failure in the rebuild leaves the five columns of every product as
    // they were; the years already set stay.
    void fallaSinRastro()
    {
        ajuste(2, {{"P1", 4}});
        InsertarFilaValida(bd(), QStringLiteral("facturas"), {{"fecha", QDate(2025, 1, 2)}, {"periodo", 2020}});
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 1, almacen2 = 2, almacen3 = 3, almacen4 = 4, "
                                     "almacen5 = 5"));
        bd().ejecutar(bd().traducir(QStringLiteral("drop table [traspasos detalles]")));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, MantenimientoInventario(bd()));
        QCOMPARE(ExistenciasDe(bd(), {"P1", "P2"}), QStringList({"P1:1,2,3,4,5", "P2:1,2,3,4,5"}));
        QCOMPARE(FilasDe(bd(), QStringLiteral("select periodo from facturas")), QStringList{"2025"});
    }

    void ventana()
    {
        ajuste(1, {{"P3", 2.5}});
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 99"));
        MDIInicioManto1 v(bd());
        QCOMPARE(v.windowTitle(), QStringLiteral("Inventario de PRODUCTOS"));
        QCOMPARE(v.Msg->text(), QStringLiteral("¡ Inventariando !"));
        QSignalSpy pasos(&v, &DialogoProceso::pasoIniciado);
        QCOMPARE(v.exec(), int(QDialog::Accepted));
        QCOMPARE(pasos.size(), 15);
        QCOMPARE(pasos.first().at(1).toString(), QStringLiteral("ordenes de compra"));
        QCOMPARE(m_sesion->ui().textos(), QStringList());
        QCOMPARE(ExistenciasDe(bd(), {"P1", "P3"}), QStringList({"P1:0,0,0,0,0", "P3:2.5,0,0,0,0"}));
    }

    // The failure is shown, and the window closes all the same.
    void ventanaConFalla()
    {
        bd().ejecutar(bd().traducir(QStringLiteral("drop table [traspasos detalles]")));
        MDIInicioManto1 v(bd());
        v.exec();
        QVERIFY(!v.isVisible());
        QCOMPARE(m_sesion->ui().mostrados().size(), 1);
        QCOMPARE(m_sesion->ui().ultimo().icono, Icono::Critico);
    }
};

VELTRANO_PRUEBA(TstMantenimientoInventario)
#include "tst_mantenimientoinventario.moc"
