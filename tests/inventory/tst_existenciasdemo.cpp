// The demo company's stock on both database kinds stands on documents: the
// stock maintenance run on a fresh demo changes no product's stock in any
// warehouse, and each product's stock history of each warehouse ends at the
// stock the product shows.
#include "ajusteprueba.h"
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

// Every product's code, in order.
QStringList codigos(const BaseDatos &bd)
{
    QStringList r;
    Consulta c(bd, QStringLiteral("select codigo from productos order by codigo"));
    c.ejecutar();
    while (c.siguiente())
        r << c.valor(0).toString();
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
        const QStringList antes = ExistenciasDe(bd(), codigos(bd()));
        // The demo has stock to explain: the hammer in the warehouses of
        // stores 1 and 2.
        QVERIFY(antes.contains(QStringLiteral("HM-0001:24,6,0,0,0")));
        MantenimientoInventario(bd());
        QCOMPARE(ExistenciasDe(bd(), codigos(bd())), antes);
    }

    void historialSumaLaExistencia()
    {
        for (const QString &codigo : codigos(bd())) {
            const ProductoKardex p = LeerDatosProducto(bd(), codigo);
            for (int almacen = 1; almacen <= 5; ++almacen) {
                const double existencia =
                    bd().escalar(QStringLiteral("select almacen%1 from productos where codigo = ?").arg(almacen),
                                 {codigo})
                        .toDouble();
                BaseTemporal t = CrearBaseTemporal(entorno().baseTemporal);
                CrearTablaKardex(t.bd);
                GenerarKardex(bd(), t.bd, p, codigo, almacen);
                const QList<MovimientoKardex> m = LeerKardex(t.bd);
                // Newest first: the first row carries the running stock.
                const double saldo = m.isEmpty() ? 0 : m.first().Existencias;
                QVERIFY2(qFuzzyCompare(1 + saldo, 1 + existencia),
                         qPrintable(QStringLiteral("%1 almacén %2: %3").arg(codigo).arg(almacen).arg(saldo)));
            }
        }
    }
};

VELTRANO_PRUEBA(TstExistenciasDemo)
#include "tst_existenciasdemo.moc"
