/*
 * Puts together the header and line queries behind four purchasing print-outs. Each function
 * passes ComandoDocumentoImpreso the two statements, the key's value and the name of the column
 * that relates them. The values travel apart from the SQL text, at the question marks, and the
 * tables and columns are fixed in the code.
 */
#include "printing/documentos/comprascomandos.h"

#include "printing/documentos/comundocumentos.h"

// The lines of the order, the purchase and the credit note come in the order
// they were entered (`item`), on either kind of database.

namespace {

// The document of `tabla` (its alias `alias`) whose `clave` is bound, with
// its supplier's name and number as `nombreproveedor`.
QString encabezadoConProveedor(const QString &tabla, const QString &alias, const QString &clave)
{
    // For a purchase this ends in "from compras c, proveedores l where c.proveedor = l.numero and
    // c.compra = ?". The four texts are replaced in a single pass, so a percent sign inside one of
    // them is not taken for another placeholder.
    return QStringLiteral("select %1.*, %2 as nombreproveedor from %3 %1, proveedores l where %1.proveedor = "
                          "l.numero and %1.%4 = ?")
        .arg(alias, NombreConNumero(QStringLiteral("l")), tabla, clave);
}

} // namespace

ComandoJerarquico ComandoOrdenCompraImpresa(const QString &orden)
{
    return ComandoDocumentoImpreso(
        encabezadoConProveedor(QStringLiteral("[ordenes de compra]"), QStringLiteral("p"), QStringLiteral("orden")),
        LineasConProducto(QStringLiteral("[ordenes de compra detalles]"), QStringLiteral("orden")), orden,
        QStringLiteral("orden"));
}

ComandoJerarquico ComandoCompraImpresa(const QString &compra)
{
    return ComandoDocumentoImpreso(
        encabezadoConProveedor(QStringLiteral("compras"), QStringLiteral("c"), QStringLiteral("compra")),
        QStringLiteral("select * from [compras detalles] where compra = ? order by item"), compra,
        QStringLiteral("compra"));
}

ComandoJerarquico ComandoNotaProveedorImpresa(const QString &nota)
{
    // Selects the supplier's columns one by one instead of the combined `nombreproveedor`, because
    // the layout prints each in its own cell.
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
    // Lines that share a date have no fixed order among themselves. The aliases `fac` and `rem`
    // are the names the layout's cells ask for.
    return ComandoDocumentoImpreso(
        encabezadoConProveedor(QStringLiteral("contrarecibos"), QStringLiteral("c"), QStringLiteral("contrarecibo")),
        QStringLiteral("select d.*, c.factura as fac, c.remision as rem from [contrarecibos detalles] d, compras c "
                       "where d.compra = c.compra and d.contrarecibo = ? order by d.fecha"),
        contraRecibo, QStringLiteral("contrarecibo"));
}
