/*
 * Writes the SQL of the stock print-outs and leaves it to ComandoDocumentoImpreso to bind the key
 * and relate lines to header.
 */
#include "printing/documentos/inventariocomandos.h"

#include "printing/documentos/comundocumentos.h"

ComandoJerarquico ComandoProduccionImpresa(const QString &produccion)
{
    // The alias given to NombreConNumero has to be the one `clientes` carries in this statement,
    // here l.
    return ComandoDocumentoImpreso(
        QStringLiteral("select p.codigo || '  -  ' || p.producto as productoterminado, p.unidad, o.*, %1 as "
                       "nombrecliente from productos p, produccion o, clientes l where p.codigo = o.codigo and "
                       "o.cliente = l.numero and o.produccion = ?")
            .arg(NombreConNumero(QStringLiteral("l"))),
        QStringLiteral("select d.* from [produccion detalles] d where d.produccion = ? order by d.item"), produccion,
        QStringLiteral("produccion"));
}

ComandoJerarquico ComandoTraspasoImpreso(const QString &traspaso)
{
    return ComandoDocumentoImpreso(
        QStringLiteral("select * from traspasos where traspaso = ?"),
        LineasConProducto(QStringLiteral("[traspasos detalles]"), QStringLiteral("traspaso")), traspaso,
        QStringLiteral("traspaso"));
}

ComandoJerarquico ComandoAjusteImpreso(const QString &ajuste)
{
    // Missing figures become 0 before the arithmetic, since a single null would make the whole
    // total null: entradas null, salidas 3 and costo 10 give (0 - 3) * 10 = -30.
    return ComandoDocumentoImpreso(
        QStringLiteral("select * from [ajustes de inventario] where ajuste = ?"),
        QStringLiteral("select d.*, (coalesce(d.entradas, 0) - coalesce(d.salidas, 0)) * coalesce(d.costo, 0) "
                       "as total, (select r.ubicacion from "
                       "productos r where r.codigo = d.codigo) as ubicacion from [ajustes de inventario detalles] d "
                       "where d.ajuste = ? order by d.item"),
        ajuste, QStringLiteral("ajuste"));
}
