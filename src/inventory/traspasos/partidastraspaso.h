#pragma once

#include <QString>

#include <optional>

class BaseDatos;
class Rejilla;

// The lines of the transfer grid: a line filled from the catalogue, its
// per-line stock check, the text a cell keeps after an edit, the line
// arithmetic with the totals, and the discount for every line. The window
// shows the messages these answer; nothing here shows a box.

// The columns of the grid the routines and the window name.
namespace ColumnasTraspaso {
constexpr int Codigo = 1, Descripcion = 2, Unidad = 3, Cantidad = 4, Precio = 5, Dcto = 7, Impuesto = 10, Costo = 13,
              Com = 15, Utilidad = 17, Existencia1 = 18, Obs = 23;
} // namespace ColumnasTraspaso

// Line `fila` takes the product whose main or alternate code is `codigo`: its
// main code, name and unit, the quantity, the price and discount for no
// customer (a transfer sells to nobody), the tax rate (the product's, or
// `impuestoEmpresa` when it is given: the edit window's), cost and commission
// and, with `existencias` (the add window), its stock in the five warehouses
// (columns 18 to 22). A code no product has empties the line and answers
// false; a failure throws before the line is written.
bool CargarProductoPartida(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                           bool existencias, std::optional<double> impuestoEmpresa = std::nullopt);

// The per-line stock check of the add window: with a warehouse as source
// (`almacen` 1 to 5), a quantity above the stock copied into the line refuses
// (the quantity becomes 0) and answers the message to show. Nothing is
// checked from "FORANEO" (0) or when the company saves without stock; then
// the quantity is left as typed. Otherwise the quantity is written back as a
// plain number.
std::optional<QString> ChecarExistenciaPartida(Rejilla &grid, int fila, int almacen, bool guardarSinExistencias);

// The text a cell keeps once edited, for the columns the rules name (price,
// discount, cost, commission, observation): emptied on a line without a code;
// the price raised to the product's floor; the percentages and the cost as
// plain numbers; the observation cleaned. Any other column keeps its text.
QString TextoTrasEditarTraspaso(const BaseDatos &bd, const Rejilla &grid, int fila, int columna);

// Every coded line through the totals chain (columns 4 to 17 written back,
// red text for a line with a quantity and no profit, the default otherwise,
// blue kept for the marked lines when `conservarAzul`); answers the sums of
// amount, discount, subtotal, tax and total.
struct SumasTraspaso
{
    double importe = 0, descuento = 0, subtotal = 0, iva = 0, total = 0;
};
SumasTraspaso CalcularPartidasTraspaso(Rejilla &grid, bool conservarAzul = false);

// "&Descuento >>": the answer's first three characters, trimmed, as the
// discount of every coded line; false (nothing changed) for an empty answer.
bool AplicarDescuentoTraspaso(Rejilla &grid, const QString &respuesta);
