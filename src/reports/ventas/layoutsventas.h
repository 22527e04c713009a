#pragma once

#include "common/sesion/empresa.h"
#include "printing/marco/definicionreporte.h"
#include "printing/marco/tablareporte.h"

#include <QHash>
#include <QList>
#include <QString>

// The sales layouts as tables: the invoices by customer (PrnFacturas1 to
// PrnFacturas4, PrnFacturas6 to PrnFacturas9; PrnFacturas7 to PrnFacturas9
// also print the delivery-note totals), by agent (PrnAgentes1 to
// PrnAgentes3), the products by brand (PrnVentasMarcas1) and the monthly
// report for the tax authority (PrnInforme1). Each opens the command handed
// over in DatosReporte.
const QList<TablaReporte> &TablasVentas();

// The layout of that name; throws ErrorVeltrano for a name that is none of
// them.
const DefinicionReporte &LayoutVentas(const QString &nombre);

// The issuer's fiscal data that PrnInforme1 prints in its report header, in
// its labels e1 to e8, from the company's record.
QHash<QString, QString> EtiquetasInforme(const Empresa &emisor);
