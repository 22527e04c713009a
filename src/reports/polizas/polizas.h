#pragma once

#include "platform/db/comandojerarquico.h"
#include "platform/report/disenoreporte.h"
#include "platform/report/filasreporte.h"
#include "printing/marco/definicionreporte.h"

#include <QString>

class BaseDatos;
struct Carpetas;
struct Empresa;

// The income voucher (a customer payment, "PrnCxC0") and the expense
// voucher (a supplier payment, "PrnCxP0"): one hierarchical command each,
// the payment's key bound, and their own bands.

// The payment (one row) with its lines in the chapter "registro".
ComandoJerarquico ComandoPrnCxC0(const QString &pago);
ComandoJerarquico ComandoPrnCxP0(const QString &pago);

enum class TipoPoliza { Ingreso, Egreso };

DisenoReporte DisenoPoliza(TipoPoliza tipo);

// The voucher's captions from the payment's row: the company heading (with
// the logo when the company prints its headings, else the name centred over
// the whole width), the voucher number, the status, the amount in words in
// pesos, and the payment's number in the footer (the cheque's, or the
// transfer's, on the expense voucher).
void ReglasPoliza(DisenoReporte &diseno, const FilasReporte &filas, TipoPoliza tipo, const Empresa &empresa,
                  const BaseDatos &bd, Carpetas &carpetas);

// The voucher as FrmVistaReporte shows it for the payment `pago`.
DefinicionReporte DefinicionPoliza(TipoPoliza tipo, const QString &pago);
