#pragma once

#include "printing/marco/definicionreporte.h"
#include "printing/marco/tablareporte.h"

#include <QList>
#include <QString>

// The most-sold (and most-purchased) products layouts: grouped by brand
// (PrnVendidas1), by product line (PrnVendidas2), by customer or supplier
// (PrnVendidas3), and one flat list by code with cost, price and stock
// (PrnVendidas4). Each opens the command its caller hands over: the grouped
// ones a parent with `Nombre` and the chapter `registro` with `Codigo`,
// `Producto`, `Unidad`, `Linea` or `Marca`, `Cantidad`, `SubTotal`, `IVA`
// and `Total`; the flat one plain rows with `Codigo`, `Producto`, `Unidad`,
// `Marca`, `Linea`, `Cantidad`, `Costo`, `Venta` and `Existencias`.
const QList<TablaReporte> &TablasVendidas();

// The layout of that name; throws ErrorVeltrano for a name that is none of
// them.
const DefinicionReporte &LayoutVendidas(const QString &nombre);
