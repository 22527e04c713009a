// The demo company's stock on both database kinds stands on documents: the
// stock maintenance run on a fresh demo changes no product's stock in any
// warehouse, and each product's stock history of each warehouse ends at the
// stock the product shows.
#include "empresademo.h"
#include "sesionprueba.h"

#include "catalogs/productos/kardexproducto.h"
#include "common/sesion/basetemporal.h"
#include "common/sesion/entorno.h"
#include "inventory/mantenimiento/mantenimientoinventario.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

namespace {

// Every product's stock in the five warehouses, by code.
QMap<QString, QList<double>> existencias(const BaseDatos &bd)
{
    QMap<QString, QList<double>> r;
    Consulta c(bd, QStringLiteral("select codigo, almacen1, almacen2, almacen3, almacen4, almacen5 from productos"));
    c.ejecutar();
    while (c.siguiente()) {
        QList<double> a;
        for (int i = 1; i <= 5; ++i)
            a << c.valor(i).toDouble();
        r.insert(c.valor(0).toString(), a);
    }
    return r;
}

} // namespace

class TstExistenciasDemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        CargarEmpresaDemo(bd());
    }
    void cleanup() { m_sesion.reset(); }

    void reconstruccionSinCambios()
    {
        const QMap<QString, QList<double>> antes = existencias(bd());
        // The demo has stock to explain: the hammer in the warehouses of
        // stores 1 and 2.
        QCOMPARE(antes.value(QStringLiteral("HM-0001")), (QList<double>{24, 6, 0, 0, 0}));
        MantenimientoInventario(bd());
        const QMap<QString, QList<double>> despues = existencias(bd());
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            QVERIFY2(despues.value(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(despues.size(), antes.size());
    }

    void historialSumaLaExistencia()
    {
        const QMap<QString, QList<double>> actual = existencias(bd());
        for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
            const ProductoKardex p = LeerDatosProducto(bd(), it.key());
            for (int almacen = 1; almacen <= 5; ++almacen) {
                BaseTemporal t = CrearBaseTemporal(entorno().baseTemporal);
                CrearTablaKardex(t.bd);
                GenerarKardex(bd(), t.bd, p, it.key(), almacen);
                const QList<MovimientoKardex> m = LeerKardex(t.bd);
                // Newest first: the first row carries the running stock.
                const double saldo = m.isEmpty() ? 0 : m.first().Existencias;
                QVERIFY2(qFuzzyCompare(1 + saldo, 1 + it.value().at(almacen - 1)),
                         qPrintable(QStringLiteral("%1 almacén %2: %3").arg(it.key()).arg(almacen).arg(saldo)));
            }
        }
    }
};

VELTRANO_PRUEBA(TstExistenciasDemo)
#include "tst_existenciasdemo.moc"
