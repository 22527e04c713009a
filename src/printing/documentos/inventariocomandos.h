#pragma once

#include "platform/db/comandojerarquico.h"

#include <QString>

// The commands of the stock documents' print-outs: the document's header as
// chapter "n1" (one row) and its lines as chapter "n2", related on the
// document's key, which both statements take bound; the lines in the order
// they were entered.

// `productoterminado` (the finished product's code, "  -  " and its name),
// its `unidad`, and `nombrecliente` (the customer's name and number); an
// order whose product or customer row is missing gives no row.
ComandoJerarquico ComandoProduccionImpresa(const QString &produccion);
// The lines with their product's `marca`, `linea` and `ubicacion`.
ComandoJerarquico ComandoTraspasoImpreso(const QString &traspaso);
// The lines with their product's `ubicacion` and `total`, the quantity added
// less the quantity removed times the unit cost (a missing one counting 0):
// the lines add up to the header's `total`.
ComandoJerarquico ComandoAjusteImpreso(const QString &ajuste);
