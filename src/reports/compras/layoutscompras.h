#pragma once

#include "printing/marco/definicionreporte.h"
#include "printing/marco/tablareporte.h"

#include <QList>
#include <QString>

// The payables and purchasing layouts as tables: supplier payments by
// supplier, by bank and as a list (PrnCxP1 to PrnCxP3), counter-receipts
// (PrnContraRecibo1/2), supplier credit notes (PrnNotasProveedor1/2),
// purchases (PrnCompras1 to PrnCompras3) and purchase orders
// (PrnOrdenesCompra1/2). Each opens the command handed over in DatosReporte;
// the grouped ones a parent row with the group's heading and the chapter
// `registro`.
const QList<TablaReporte> &TablasCompras();

// The layout of that name as FrmVistaReporte shows it; throws ErrorVeltrano
// for a name that is none of them.
const DefinicionReporte &LayoutCompras(const QString &nombre);
