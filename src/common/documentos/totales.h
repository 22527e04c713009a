#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <vector>

class BaseDatos;

// Document totals: every document with priced lines stores, on each line and on
// its header, amounts that follow from a few inputs of each line by one chain of
// formulas and rounding points. After a window has written a document's header
// and lines, it calls the routine of the document's kind, which rounds the lines'
// inputs, derives their amounts, writes them back and writes the sums into the
// header.
//
// Every routine here writes inside the caller's unit of work (an inner
// UnidadDeTrabajo joins the caller's), so a save, its recomputation and the
// balances that follow land together or not at all; a failure throws
// ErrorVeltrano and leaves nothing of the recomputation. A line whose input is
// Null fails with "Uso no válido de Null" (94): Null is never read as 0.
//
// Table and column names are fixed by the calling code; the document key always
// travels as a bound value.

// One line through the chain. The short chain is the first nine values; the full
// chain (invoices, delivery notes, quotations, transfers) adds cost, commission
// and profit. The windows use it to show a line as the recomputation will store it.
struct PartidaCalculada
{
    double cantidad = 0;   // 8 decimals
    double precio = 0;     // 4
    double importe = 0;    // cantidad x precio, 4
    double dcto = 0;       // discount percent, 2
    double descuento = 0;  // importe x dcto / 100, 4
    double subtotal = 0;   // importe - descuento, 4
    double impuesto = 0;   // VAT rate, 2
    double iva = 0;        // subtotal x impuesto / 100, 4
    double total = 0;      // subtotal + iva, 4
    double costo = 0;      // unit cost, 2
    double costototal = 0; // cantidad x costo, 2
    double com = 0;        // commission percent, 2
    double comision = 0;   // subtotal x com / 100, 2
    double utilidad = 0;   // subtotal - costototal - comision, 2
};

PartidaCalculada CalcularPartida(double cantidad, double precio, double dcto, double impuesto, double costo = 0,
                                 double com = 0);

// A line as a save stores it and the recomputation then leaves it: the chain on
// the window's inputs, and again on the rounded inputs it stores, as the
// recomputation reads them back. A save that writes its lines this way knows
// its totals without reading them back (SumarPartidas).
PartidaCalculada PartidaGuardada(double cantidad, double precio, double dcto, double impuesto, double costo = 0,
                                 double com = 0);

// The sums of a document's lines that its header stores.
struct SumasPartidas
{
    double importe = 0, descuento = 0, subtotal = 0, iva = 0, total = 0;
    double costototal = 0, comision = 0, utilidad = 0;
};

// A header figure from a double sum of line amounts, or from a retention taken
// from one: the figure to the four decimals the amounts carry (Round). The
// double sum can fall a hair below the decimal figure the lines make
// (71866610.594 + 0.0005 + 0.0005 is 71866610.59499998), and a figure kept so
// shows a cent below its file and page wherever it is rounded to cents.
double CifraCabecera(double suma);

// Every sum of a window's totals (importe, descuento, subtotal, iva, total,
// and costo, comision and utilidad where it has them) as CifraCabecera gives
// it, so that a window shows the figures its document stores.
template<typename Sumas>
void CifrasCabecera(Sumas &s)
{
    for (double *x : {&s.importe, &s.descuento, &s.subtotal, &s.iva, &s.total})
        *x = CifraCabecera(*x);
    if constexpr (requires { s.utilidad; })
        for (double *x : {&s.costo, &s.comision, &s.utilidad})
            *x = CifraCabecera(*x);
}

// A line's amounts added to a window's sums: importe to total, and where the
// sums have them its cost total, commission and profit (costo, comision,
// utilidad).
template<typename Sumas>
void SumarLinea(Sumas &s, const PartidaCalculada &p)
{
    s.importe += p.importe;
    s.descuento += p.descuento;
    s.subtotal += p.subtotal;
    s.iva += p.iva;
    s.total += p.total;
    if constexpr (requires { s.utilidad; }) {
        s.costo += p.costototal;
        s.comision += p.comision;
        s.utilidad += p.utilidad;
    }
}

// A line for the sums: its item (Null sorts first) and its amounts.
struct PartidaSumada
{
    QVariant item;
    PartidaCalculada p;
};

// The sums of the lines, added one by one in item order as the recomputation
// adds them (see RecalcularTotalesFactura), so that the same lines give the same
// last bit whoever forms them, each then taken to its header figure
// (CifraCabecera). `completa` is the full chain's (cost, commission and profit
// summed too).
SumasPartidas SumarPartidas(std::vector<PartidaSumada> lineas, bool completa = true);

// The header columns an invoice's totals take from its lines' sums: the eight
// sums, the total less the three retentions (to four decimals, as the sums),
// and the retentions.
QList<QPair<QString, QVariant>> ColumnasTotalesFactura(const SumasPartidas &s, double retencionIsr, double retencionIva,
                                                       double retencionCed);

// The invoice's one summary row of [facturas resumen] ("CORTE") for a non-empty
// description, written or rewritten from the lines' sums as
// RecalcularTotalesFactura writes it; nothing for an empty one.
void EscribirResumenFactura(const BaseDatos &bd, const QString &tabla, const QString &clave, const QString &documento,
                            const SumasPartidas &s, double retencionIsr, double retencionIva, double retencionCed,
                            const QString &descripcion, const QDateTime &fecha, double impuesto, int tienda);

// The documents that a document's lines point to, as a key list ("'12-A','15-A'";
// "''" when the lines point to none): the distinct values of the detail column
// `vinculo` among the lines of `documento` in the detail table of `tabla`. Taken
// before the lines change, and passed to the balance or status routine of the
// linked kind. Throws on failure: it never answers an empty text, which those
// routines read as every document.
QString DocumentosRelacionados(const BaseDatos &bd, const QString &tabla, const QString &clave,
                               const QString &documento, const QString &vinculo);

// Invoices ("facturas", "factura"): full chain; the header total is the sum of
// the lines' totals less the three retention amounts, to four decimals as every
// header sum (CifraCabecera); the retentions are stored too. With
// a description, the invoice's one summary row of [facturas resumen] ("CORTE") is
// written or rewritten; with an empty one that table is not touched. The summary
// row carries the company's VAT rate (`impuesto`, in percent) and the logged
// user's store (`tienda`).
void RecalcularTotalesFactura(const BaseDatos &bd, const QString &tabla, const QString &clave, const QString &documento,
                              double retencionIsr, double retencionIva, double retencionCed, const QString &descripcion,
                              const QDateTime &fecha, double impuesto, int tienda);

// Sales documents.
void RecalcularTotalesRemision(const BaseDatos &bd, const QString &tabla, const QString &clave,
                               const QString &documento);
void RecalcularTotalesCotizacion(const BaseDatos &bd, const QString &tabla, const QString &clave,
                                 const QString &documento);
void RecalcularTotalesPedido(const BaseDatos &bd, const QString &pedido);
// Customer credit notes: short chain and, with a description, the note's one
// summary row of [notas cliente resumen] ("NOTA"), with the company's VAT rate
// and the user's store as for invoices. The date comes before the description
// here.
void RecalcularTotalesNotaCliente(const BaseDatos &bd, const QString &tabla, const QString &clave,
                                  const QString &documento, const QDateTime &fecha, const QString &descripcion,
                                  double impuesto, int tienda);

// Purchase and stock documents.
// Purchases: total less the retention, to four decimals; the retention is
// stored in `retencion`.
void RecalcularTotalesCompra(const BaseDatos &bd, const QString &tabla, const QString &clave, const QString &documento,
                             double retencion);
void RecalcularTotalesOrdenCompra(const BaseDatos &bd, const QString &orden);
// Supplier credit notes: total less the retention, to four decimals; the
// note's own `retencion` column keeps what the window wrote.
void RecalcularTotalesNotaProveedor(const BaseDatos &bd, const QString &tabla, const QString &clave,
                                    const QString &documento, double retencion);
void RecalcularTotalesTraspaso(const BaseDatos &bd, const QString &tabla, const QString &clave,
                               const QString &documento);
// Stock adjustments: `total` = the sum of (entradas - salidas) x costo over the
// lines (an empty cost counts 0), the signed value of the stock moved; no line
// is written and nothing is rounded.
void RecalcularTotalAjuste(const BaseDatos &bd, const QString &ajuste);
