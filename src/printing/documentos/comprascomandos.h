#pragma once

#include "platform/db/comandojerarquico.h"

#include <QString>

// The commands of the purchasing documents' print-outs: the document's
// header as chapter "n1" (one row, with the supplier's looked-up name or
// address) and its lines as chapter "n2", related on the document's key,
// which both statements take bound. A header whose supplier row is missing
// gives no row.

// `nombreproveedor`; the lines with their product's `marca`, `linea` and
// `ubicacion` (empty when the product is missing).
ComandoJerarquico ComandoOrdenCompraImpresa(const QString &orden);
// `nombreproveedor`.
ComandoJerarquico ComandoCompraImpresa(const QString &compra);
// The supplier's fiscal address field by field; each line with its
// purchase's delivery-note (`rem`) and invoice (`fac`) numbers, a line whose
// purchase is missing left out.
ComandoJerarquico ComandoNotaProveedorImpresa(const QString &nota);
// `nombreproveedor`; each line with its purchase's `fac` and `rem`, a line
// whose purchase is missing left out, the lines by date.
ComandoJerarquico ComandoContraReciboImpreso(const QString &contraRecibo);
