#pragma once

#include "datosnota.h"

#include <QString>

#include <optional>

class BaseDatos;
class Rejilla;

// The credit lines of the note grid (kind 180): built from the customer's
// invoices, recomputed by the short line chain, read back for the save.
// Columns: 1 invoice, 2 its origin or "NO EXISTE", 3 code, 4 description,
// 5 unit, 6 quantity, 7 price, 8 amount, 9 discount %, 10 discount,
// 11 subtotal, 12 VAT %, 13 VAT, 14 total, 15 the invoice line's item.
// Failures throw ErrorVeltrano; the window shows them.

inline constexpr QStringView kDescripcionDescuento{u"DESCUENTO POR PRONTO PAGO"};
inline constexpr int kLineasNota = 49; // blank lines of a new note's grid

struct SumasNota
{
    double importe = 0, descuento = 0, subtotal = 0, iva = 0, total = 0;
};

// Every row with an invoice through the short chain, its rounded values
// written back into columns 6 to 14 as plain decimal text; the sums.
SumasNota CalcularTotalesNota(Rejilla &grid);

// Whether no invoice has the key (its customer and status aside);
// DeptoFactura gives the origin of one that exists.
bool FacturaNoExiste(const BaseDatos &bd, const QString &factura);
std::optional<QString> DeptoFactura(const BaseDatos &bd, const QString &factura);

// The prompt-payment discount of an invoice of customer `cliente` into row
// `fila`: its balance less the company's VAT as price. An invoice that is
// not the customer's (or none) clears the row.
void PartidaDescuentoProntoPago(const BaseDatos &bd, Rejilla &grid, int fila, const QString &factura, qint32 cliente,
                                double impuestoEmpresa);
// The discount line of a key no invoice has: "NO EXISTE", price 0.
void PartidaFacturaNoExiste(Rejilla &grid, int fila, const QString &texto, double impuestoEmpresa);
// The row from the catalogue's main code; true (nothing written) when the
// code is no product.
bool PartidaProducto(const BaseDatos &bd, Rejilla &grid, int fila, const QString &codigo);
// One invoice line into row `fila`: by invoice, code and item, or (item
// below 1) the lowest item with that code. Not on the invoice: the product,
// else a discount line keeping quantity and price.
void CopiarPartidaFactura(const BaseDatos &bd, Rejilla &grid, int fila, const QString &factura, const QString &codigo,
                          int item);
// Every line of an invoice of customer `cliente` that is not cancelled,
// replacing the grid's lines; false (the grid emptied to its blank lines)
// when there is none such.
bool CopiarPartidasFactura(const BaseDatos &bd, Rejilla &grid, const QString &factura, qint32 cliente);
inline constexpr QStringView kFacturaNoExiste{u"Esta factura no existe o no está en cobranza"};

// After a paste at row `desde`: a pasted header row removed, then each row
// whose invoice cell is a key kept and completed from its invoice line
// (invoice, code and item, keeping its pasted quantity), any other cleared.
void TratarPegadoNota(const BaseDatos &bd, Rejilla &grid, int desde);

// The credit lines of the grid (rows with an invoice), in order.
QList<PartidaNota> LeerPartidasNota(const Rejilla &grid);
