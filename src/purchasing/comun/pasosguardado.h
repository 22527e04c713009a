#pragma once

#include "common/documentos/encabezadodocumento.h"
#include "common/documentos/guardadodocumento.h"

#include <QStringList>
#include <QVariantList>

struct PartidaCalculada;

// What the saves of the purchasing documents (purchases, orders, supplier
// notes, counter-receipts) take alike besides the steps of every document's
// save (guardadodocumento.h) and the header row's (encabezadodocumento.h).

// The figures of a line through the totals chain, as the purchasing detail
// tables store them side by side: the columns "cantidad", "precio",
// "importe", "dcto", "descuento", "subtotal", "impuesto", "iva" and "total",
// and a line's values for them in that order.
const QStringList &ColumnasCifrasPartidaCompras();
QVariantList CifrasPartidaCompras(const PartidaCalculada &c);
