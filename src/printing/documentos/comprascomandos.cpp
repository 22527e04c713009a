#include "printing/documentos/comprascomandos.h"

#include "printing/documentos/comundocumentos.h"

// The lines of the order, the purchase and the credit note come in the order
// they were entered (`item`), on either kind of database.

ComandoJerarquico ComandoOrdenCompraImpresa(const QString &orden)
{
    return ComandoDocumentoImpreso(
        QStringLiteral("select p.*, %1 as nombreproveedor from [ordenes de compra] p, proveedores l where "
                       "p.proveedor = l.numero and p.orden = ?")
            .arg(NombreConNumero(QStringLiteral("l"))),
        QStringLiteral("select d.*, (select m.nombre from marcas m, productos r where r.codigo = d.codigo and "
                       "r.marca = m.numero) as marca, (select l.nombre from lineas l, productos r where r.codigo = "
                       "d.codigo and r.linea = l.numero) as linea, (select r.ubicacion from productos r where "
                       "r.codigo = d.codigo) as ubicacion from [ordenes de compra detalles] d where d.orden = ? "
                       "order by d.item"),
        orden, QStringLiteral("orden"));
}

ComandoJerarquico ComandoCompraImpresa(const QString &compra)
{
    return ComandoDocumentoImpreso(
        QStringLiteral("select c.*, %1 as nombreproveedor from compras c, proveedores l where c.proveedor = "
                       "l.numero and c.compra = ?")
            .arg(NombreConNumero(QStringLiteral("l"))),
        QStringLiteral("select * from [compras detalles] where compra = ? order by item"), compra,
        QStringLiteral("compra"));
}

ComandoJerarquico ComandoNotaProveedorImpresa(const QString &nota)
{
    return ComandoDocumentoImpreso(
        QStringLiteral("select n.*, l.nombre, l.calle, l.colonia, l.municipio, l.estado, l.rfc, l.noexterior, "
                       "l.nointerior, l.codigopostal from [notas proveedor] n, proveedores l where n.proveedor = "
                       "l.numero and n.nota = ?"),
        QStringLiteral("select d.*, c.remision as rem, c.factura as fac from [notas proveedor detalles] d, compras "
                       "c where d.compra = c.compra and d.nota = ? order by d.item"),
        nota, QStringLiteral("nota"));
}

ComandoJerarquico ComandoContraReciboImpreso(const QString &contraRecibo)
{
    return ComandoDocumentoImpreso(
        QStringLiteral("select c.*, %1 as nombreproveedor from contrarecibos c, proveedores l where c.proveedor = "
                       "l.numero and c.contrarecibo = ?")
            .arg(NombreConNumero(QStringLiteral("l"))),
        QStringLiteral("select d.*, c.factura as fac, c.remision as rem from [contrarecibos detalles] d, compras c "
                       "where d.compra = c.compra and d.contrarecibo = ? order by d.fecha"),
        contraRecibo, QStringLiteral("contrarecibo"));
}
