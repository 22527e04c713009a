#pragma once

#include <QString>

// The part of a line that the sales-priced documents (invoices, delivery
// notes, transfers) share: the line number shown in column 0, the product,
// and the figures the totals chain starts from. Each document's line adds
// its own fields after these.
struct PartidaVenta
{
    int Item = 0;
    QString Codigo, Descripcion, Unidad;
    double Cantidad = 0, Precio = 0, Dcto = 0, Impuesto = 0, Costo = 0, Com = 0;
};
