/*
 * Pairs the nine detail columns with a line's values by position alone, so both lists must keep
 * the same order and length.
 */
#include "pasosguardado.h"

#include "common/documentos/totales.h"

const QStringList &ColumnasCifrasPartidaCompras()
{
    static const QStringList columnas{"cantidad", "precio",   "importe", "dcto", "descuento",
                                      "subtotal", "impuesto", "iva",     "total"};
    return columnas;
}

QVariantList CifrasPartidaCompras(const PartidaCalculada &c)
{
    return {c.cantidad, c.precio, c.importe, c.dcto, c.descuento, c.subtotal, c.impuesto, c.iva, c.total};
}
