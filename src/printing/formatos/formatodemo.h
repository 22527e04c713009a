#pragma once

#include "platform/db/basedatos.h"

// The demo company's designed invoice format: when the company's CFDI series
// of invoices has no stored format, one is saved for it (key Facturas- and
// the series) with this workstation's printer row: the issuer, folio, date
// and customer in the group header, the lines in the detail, the totals and
// the amount in words in the group footer. Nothing changes when the series
// has its format or the company has no CFDI series of invoices.
void AgregarFormatoDemo(const BaseDatos &bd, const QString &equipo);
