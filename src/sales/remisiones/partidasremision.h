#pragma once

#include "common/productos/preguntaagregar.h"

#include <QString>

#include <functional>
#include <optional>

class BaseDatos;
class Rejilla;
struct ClienteActual;

// The lines of the delivery-note grid: a line filled from the catalogue, its
// stock check, the text a cell keeps after an edit, the import of an order's
// pending lines and the three price tools. The window shows the messages these
// answer; nothing here shows a box.

// Line `fila` takes the product whose main or alternate code is `codigo`: its
// main code, name and unit, the quantity, the customer's special price (or the
// price of the customer's level for the product's brand) and discount, its tax
// rate, cost and commission, and its stock in the warehouse column of store
// `tienda`; other cells stay. An empty tax rate, cost, commission or stock
// reads 0. `limpiarTextos` (the add window) cleans the three texts. A code no
// product has clears the line and answers false; a failure throws before the
// line is written.
bool LlenarPartida(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                   ClienteActual &cliente, int tienda, bool limpiarTextos);

// The per-line stock check: a quantity above the line's stock (column 18),
// unless the company saves without stock, becomes 0 and answers the message
// to show. On a coded line the quantity is written back as a number.
std::optional<QString> ChecarExistenciaPartida(Rejilla &grid, int fila, bool guardarSinExistencias);

// The text a cell of columns 2 to 15 keeps once edited: emptied on a line
// without a code; descriptions and units cleaned and upper-cased; the price
// raised to the product's floor (AjustarPrecioAlCosto); discount and
// commission as plain numbers; quantity and tax rate as typed (the stock check
// and the totals write them back).
QString TextoTrasEditarRemision(const BaseDatos &bd, const Rejilla &grid, int fila, int columna);

// The pending lines (quantity still to deliver above 0, in line order, whose
// code is a product) of order `pedido`, with their unit cost, written from the grid's current row
// down to its last row without adding rows; `porFila` runs after each row is
// written (the stock check). Answers how many lines were written.
int CargarPartidasPedido(const BaseDatos &bd, Rejilla &grid, const QString &pedido, int tienda,
                         const std::function<void(int fila)> &porFila);

// "&Descuento >>": the answer's first three characters, trimmed, as the
// discount of every coded line; false (nothing changed) for an empty answer.
bool AplicarDescuentoPartidas(Rejilla &grid, const QString &respuesta);

// "&Utilidad >>": the price of line `fila` from its unit cost and the answered
// profit percentage by the company's method (margin on price or markup on
// cost; neither leaves the price). Answers the refusal to show, if any;
// `cambia` says whether the totals must run again.
struct RespuestaUtilidad
{
    bool cambia = false;
    QString rechazo;
};
RespuestaUtilidad AplicarUtilidadPartida(Rejilla &grid, int fila, const QString &respuesta, bool financiera,
                                         bool aritmetica);
inline constexpr QStringView kUtilidadMinima{u"La utilidad mínima es del 10%"};
inline constexpr QStringView kUtilidadMaxima{u"La utilidad debe ser menor al 100%"};

// "%": every coded line's discount turned into a lower price from the
// product's catalogue sale price; a code no product has is left. A failure
// throws; the lines done keep their new price.
void AplicarDescuentoEnPrecio(const BaseDatos &bd, Rejilla &grid);
