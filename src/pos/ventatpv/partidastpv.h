#pragma once

#include "platform/db/basedatos.h"
#include "pos/ventatpv/variantetpv.h"

#include <QString>

#include <functional>

class Rejilla;

// The sale grid of the three screens: its layout for a new sale, the entry of
// a product line by code, the stock check of a line, the rules after an edit
// and the Insert and Delete keys. They work on the grid alone with what the
// caller gives them; messages go through the ui layer.

inline constexpr int kFilasVentaTpv = 500; // the header and 499 lines

// The price rights of the user's terminal settings: exactly "S" lets the
// cashier type the price (all three screens) and the discount (FrmTpv1).
struct DerechosTpv
{
    bool precio = true;
    bool descuento = true;
};

// What line entry reads besides the grid.
struct EntradaTpv
{
    BaseDatos bd;
    int tienda = 1;
    bool guardarSinExistencias = true;
    qint32 cliente = 0; // the customer in the screen's own customer box
    // The price prompt; empty asks PedirPrecioTpv.
    std::function<double(const QString &producto)> pedirPrecio;
};

// The layout of a new sale: cells emptied, 500 rows, captions, formats,
// widths, the cursor on row 1 column 1, no outline, the marker on the
// editable headers.
void IniciarPartidasTpv(const VarianteTpv &v, Rejilla &grid, const DerechosTpv &derechos);
// The marker on the headers of the columns the cashier may type into (light
// blue while the sale may change, light pink when it is shown read-only): the
// grid kind's columns, without the price and the discount the user's rights
// withhold.
void MarcarPartidasTpv(const VarianteTpv &v, Rejilla &grid, bool editable, const DerechosTpv &derechos);
// Whether a cell may open its editor: the sale may change and the column's
// header carries the light blue marker.
bool CeldaEditableTpv(const Rejilla &grid, int columna, bool ventaModificable);

// The first row whose code cell is empty; 0 when every row holds a code.
int PrimeraPartidaLibre(const VarianteTpv &v, const Rejilla &grid);
// A line holding `codigo` takes `cantidad` more, unless the stock refuses it;
// the line scrolls to three rows below the top. False when no line holds it.
bool SumarPartidaRepetida(const VarianteTpv &v, Rejilla &grid, const QString &codigo, double cantidad,
                          double existencia, bool guardarSinExistencias);
// The input box for a product without a price; its answer (with tax) read as a
// number, 0 when cancelled.
double PedirPrecioTpv(const QString &producto);
// The cursor onto column 1 of the line holding `codigo`, scrolled into view.
void UbicarPartidaTpv(const VarianteTpv &v, Rejilla &grid, const QString &codigo);
// FrmTpv1, FrmTpv2: the product of `codigo` onto its line (its quantity
// raised) or onto the first free line. False only when no product has the
// code, which a warning says.
bool AgregarPartidaTpv(const VarianteTpv &v, Rejilla &grid, const EntradaTpv &e, double cantidad,
                       const QString &codigo);
// FrmTpv3: the product of `codigo` onto the current row; a code no product has
// empties the row and a warning says so. False when no product was put.
bool LlenarPartidaTpv(const VarianteTpv &v, Rejilla &grid, const EntradaTpv &e, const QString &codigo);
// The stock check of a line whose quantity changed: above the line's stock
// (and the company not saving without stock) the message and quantity 0.
void ChecarExistenciaPartida(const VarianteTpv &v, Rejilla &grid, int fila, bool guardarSinExistencias);

// After an edit of (fila, columna), whose new text is in the cell. `anterior`
// is the cell's text before the edit: a code typed over a line's code gets it
// back, and the product enters as a new entry of quantity 1. The caller then
// recomputes the totals.
void DespuesDeEditarTpv(const VarianteTpv &v, Rejilla &grid, const EntradaTpv &e, int fila, int columna,
                        const QString &anterior);

// Insert in column 1: an empty line at the current one (or after the last).
void InsertarPartidaTpv(const VarianteTpv &v, Rejilla &grid, const DerechosTpv &derechos);
// Delete: removes the line on the columns that remove it, writes "0" on those
// that clear it. The caller then recomputes the totals.
void SuprimirEnPartidaTpv(const VarianteTpv &v, Rejilla &grid, const DerechosTpv &derechos);

// The current row's outline: removed from `anterior`, drawn around `nueva`.
void ContornoFilaTpv(const VarianteTpv &v, Rejilla &grid, int anterior, int nueva);
// FrmTpv3's cost label: the unit cost with tax of a row, "#,##0.00".
QString CostoConImpuestoTpv(const VarianteTpv &v, const Rejilla &grid, int fila);
