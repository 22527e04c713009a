#pragma once

#include "pos/ventatpv/variantetpv.h"

#include <QColor>
#include <QList>
#include <QSqlRecord>
#include <QString>

#include <functional>

class BaseDatos;
class Rejilla;

// The rules of a sale screen that need no window: the entry text, the product
// and agent reads, the sale colour, the Enter walk, the totals and the sale
// check. The window calls them with what it holds and shows the result.

// The states of a sale screen, as its Status label reads.
inline const QString kVentaNormal = QStringLiteral("Venta Normal");
inline const QString kVentaConsulta = QStringLiteral("Venta Consulta");
inline const QString kVentaCambios = QStringLiteral("Venta Cambios");
inline const QString kSoloConsulta = QStringLiteral("Esta venta es solamente de consulta");
// Whether the lines of a sale in that state may be changed.
bool VentaModificable(const VarianteTpv &v, const QString &status);

// The quantity of an entry "3*A1": what stands before the first "*" (the "*"
// included), of that the first six characters read as a number; 1 without a
// "*" and when the number is 0.
double ExtraerCantidad(const QString &texto);
// The code of an entry: what follows the first "*" (the whole text without
// one) through LimpiarCodigo.
QString ExtraerCodigo(const QString &texto);
// What the cashier is told when the quantity an entry takes is not the one
// typed before its "*" (a longer one cut to its first characters, a 0 or a
// word taken as 1): the typed text, the quantity taken and why, in Spanish;
// empty when they agree or no quantity was typed.
QString AvisoCantidadTpv(const QString &texto);

// The stock column of a store: "almacen1" to "almacen5". Any other store
// number throws ErrorVeltrano: no such column exists.
QString ColumnaExistenciaTienda(int tienda);

// A product as a sale line takes it.
struct ProductoTpv
{
    bool encontrado = false;
    QSqlRecord fila;       // every column of the row
    QString Codigo;        // the main code
    double Existencia = 0; // the store's stock column
    // The stored texts: ValorNumerico reads them where a number is needed.
    QString texto(const char *columna) const;
};

// The product read of SentenciaProducto, written so that the alternate codes
// are found through their indexes: every column of the products whose main
// code or one of its alternates equals `codigo` (bound).
struct SentenciaSql;
SentenciaSql SentenciaProductoTpv(const QString &codigo);

// The product whose main code or one of its three alternates is `codigo`
// (bound); among several, the lowest main code. The stock is the store's
// column. A database failure, or a store without a stock column, throws.
ProductoTpv LeerProductoTpv(const BaseDatos &bd, const QString &codigo, int tienda);

// The agent of a store: the number of its only agent (any status); 0 when it
// has none or several. A failure throws.
qint32 AgenteDeTienda(const BaseDatos &bd, int tienda);

// The pastel of a new sale, from the random-draw seam: red 201 to 225, green
// and blue 231 to 255.
QColor ColorVentaTpv();

// The changing picture of a sale screen: the file "<n>.jpg" of the folder
// "imagenes" under `carpetaPrograma`, n drawn from 1 to 50 by the random-draw
// seam; empty when that file does not exist (the picture then stays).
QString ImagenTpv(const QString &carpetaPrograma);

// Where Enter moves the cursor from (fila, columna), on the grid or inside the
// editor: one column right or column 1 of the next row (the same row when it
// is the last one).
struct CeldaTpv
{
    int fila = 1, columna = 1;
    bool operator==(const CeldaTpv &o) const = default;
};
CeldaTpv SiguienteCeldaTpv(const VarianteTpv &v, int fila, int columna, int ultimaFila, bool enEditor);

// One line as the totals computed it, with its emphasis.
struct LineaTotalTpv
{
    int fila = 0;
    double cantidad = 0, precio = 0, existencia = 0, descuentoPorciento = 0, impuesto = 0, costo = 0;
    double importe = 0, total = 0; // the amount and the line total written back
    bool cantidadResaltada = false;
    bool sinExistencia = false; // stock below quantity (only while the sale is new)
    bool precioEnRojo = false;
};

struct TotalesVentaTpv
{
    double Importe = 0, Descuento = 0, SubTotal = 0, Iva = 0, Total = 0;
    QList<LineaTotalTpv> lineas;
};

// The lines and totals of the grid, each line as the sale's note stores it
// (PartidaGuardada): FrmTpv1 adds the tax to prices without it; FrmTpv2 and
// FrmTpv3 take the tax out of prices with it, that price without tax being
// the one the note's amounts follow from. Rows whose filled-line column is
// empty are skipped. `ventaNormal`: the screen's state is "Venta Normal".
TotalesVentaTpv CalcularTotalesVenta(const VarianteTpv &v, const Rejilla &grid, bool ventaNormal);
// Writes the rounded values back into their cells and gives each line its
// emphasis (fonts, colours) as the variant says.
void AplicarTotalesVenta(const VarianteTpv &v, Rejilla &grid, const TotalesVentaTpv &t, bool ventaNormal);

// The agent and customer check of a sale: the refusal's text, empty when the
// sale may go on. FrmTpv3 has no agent check.
QString RechazoVentaTpv(const VarianteTpv &v, qint32 agente, double cliente);

// The lines that need the manager: with a code and a negative quantity or
// price, in order.
QList<int> LineasNegativasTpv(const VarianteTpv &v, const Rejilla &grid);
// Asks `autorizar` once per such line, in order; false at the first refusal.
bool AutorizarNegativosTpv(const VarianteTpv &v, const Rejilla &grid, const std::function<bool()> &autorizar);
