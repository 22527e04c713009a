#include "cambiocodigos.h"

#include "platform/error.h"

const QList<PasoCambioCodigo> &PasosCambioCodigo()
{
    static const QList<PasoCambioCodigo> pasos = {
        {QStringLiteral("productos"), QStringLiteral("codigo")},
        {QStringLiteral("ordenes de compra detalles"), QStringLiteral("codigo")},
        {QStringLiteral("compras detalles"), QStringLiteral("codigo")},
        {QStringLiteral("cotizaciones detalles"), QStringLiteral("codigo")},
        {QStringLiteral("pedidos detalles"), QStringLiteral("codigo")},
        {QStringLiteral("remisiones detalles"), QStringLiteral("codigo")},
        {QStringLiteral("facturas detalles"), QStringLiteral("codigo")},
        {QStringLiteral("produccion detalles"), QStringLiteral("codigo")},
        {QStringLiteral("traspasos detalles"), QStringLiteral("codigo")},
        {QStringLiteral("notas cliente detalles"), QStringLiteral("codigo")},
        {QStringLiteral("notas proveedor detalles"), QStringLiteral("codigo")},
        {QStringLiteral("ajustes de inventario detalles"), QStringLiteral("codigo")},
        // The product as a component of other products.
        {QStringLiteral("productos consumos"), QStringLiteral("equivale")},
        // Every other place that names a product by its code: the product's own
        // component list, its per-customer prices, production orders, tenders,
        // and the summary lines of invoices and credit notes.
        {QStringLiteral("productos consumos"), QStringLiteral("codigo")},
        {QStringLiteral("productos precios"), QStringLiteral("codigo")},
        {QStringLiteral("produccion"), QStringLiteral("codigo")},
        {QStringLiteral("licitaciones detalles"), QStringLiteral("codigo")},
        {QStringLiteral("licitaciones precios"), QStringLiteral("codigo")},
        {QStringLiteral("licitaciones precios b"), QStringLiteral("codigo")},
        {QStringLiteral("facturas resumen"), QStringLiteral("codigo")},
        {QStringLiteral("notas cliente resumen"), QStringLiteral("codigo")},
    };
    return pasos;
}

void BorrarCambioPendiente(const BaseDatos &bd)
{
    bd.ejecutar(QStringLiteral("update empresa set [codigo nuevo] = ?, [codigo actual] = ? where numero = 1"),
                {QString(QLatin1String("")), QString(QLatin1String(""))});
}

bool ExisteProducto(const BaseDatos &bd, const QString &codigo)
{
    return bd.escalar(QStringLiteral("select count(*) from productos where codigo = ?"), {codigo}).toLongLong() > 0;
}

namespace {

// Another product than the one being changed holds the new code. Codes compare
// as the database compares them (without regard to case), so a change that only
// alters the case of a code is the same product.
bool otroProductoConCodigo(const BaseDatos &bd, const CambioPendiente &c)
{
    if (!ExisteProducto(bd, c.actual))
        return false; // the product row already carries the new code (a change taken up again)
    return bd.escalar(QStringLiteral("select count(*) from productos where codigo = ? and not (codigo = ?)"),
                      {c.nuevo, c.actual})
               .toLongLong()
           > 0;
}

} // namespace

void CambiarCodigo(const BaseDatos &bd, const CambioPendiente &cambio, const ObservadorCambio &observador)
{
    const QList<PasoCambioCodigo> &pasos = PasosCambioCodigo();
    for (int i = 0; i < pasos.size(); ++i) {
        const int paso = i + 1;
        const PasoCambioCodigo &p = pasos.at(i);
        if (observador.alIniciar)
            observador.alIniciar(paso, p.tabla);
        bool rechazado = false;
        {
            UnidadDeTrabajo t(bd);
            rechazado = p.tabla == QLatin1String("productos") && otroProductoConCodigo(bd, cambio);
            if (!rechazado) {
                bd.ejecutar(QStringLiteral("update [%1] set [%2] = ? where [%2] = ?").arg(p.tabla, p.columna),
                            {cambio.nuevo, cambio.actual});
                if (observador.antesDeConfirmar)
                    observador.antesDeConfirmar(paso);
                t.confirmar();
            }
        }
        if (rechazado) {
            // Nothing has moved (the product row goes first), and no later
            // run could ever do better: the pair goes, or it would come back
            // at every start with nothing able to clear it.
            BorrarCambioPendiente(bd);
            throw ErrorVeltrano(QStringLiteral("Ya existe un producto con el código %1: el código %2 no se cambia, "
                                               "porque los movimientos de los dos productos quedarían juntos. "
                                               "El cambio de código se descarta.")
                                    .arg(cambio.nuevo, cambio.actual));
        }
    }
    BorrarCambioPendiente(bd);
}
