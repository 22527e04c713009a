#include "cambiocodigos.h"

#include "platform/error.h"

bool CambioPendiente::pendiente() const
{
    return !actual.trimmed().isEmpty() && !nuevo.trimmed().isEmpty();
}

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

CambioPendiente LeerCambioPendiente(const BaseDatos &bd)
{
    CambioPendiente c;
    Consulta q(bd, QStringLiteral("select [codigo nuevo], [codigo actual] from empresa where numero = 1"));
    q.ejecutar();
    if (q.siguiente()) {
        // As stored: the statements must find the rows that hold exactly it.
        c.nuevo = q.valor(0).toString();
        c.actual = q.valor(1).toString();
    }
    return c;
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
        UnidadDeTrabajo t(bd);
        if (p.tabla == QLatin1String("productos") && otroProductoConCodigo(bd, cambio))
            throw ErrorVeltrano(QStringLiteral("Ya existe un producto con el código %1: el código %2 no se cambia, "
                                               "porque los movimientos de los dos productos quedarían juntos.")
                                    .arg(cambio.nuevo, cambio.actual));
        bd.ejecutar(QStringLiteral("update [%1] set [%2] = ? where [%2] = ?").arg(p.tabla, p.columna),
                    {cambio.nuevo, cambio.actual});
        if (observador.antesDeConfirmar)
            observador.antesDeConfirmar(paso);
        t.confirmar();
    }
    BorrarCambioPendiente(bd);
}
