#pragma once

#include "platform/db/basedatos.h"
#include "pos/ventatpv/manejadorestpv.h"
#include "pos/ventatpv/variantetpv.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class Rejilla;

// The saves of a counter sale: a new sale stored as a delivery note, and a
// saved sale changed on FrmTpv3 stored again under its key; and the reads that
// open a saved sale. They work over the sale's values and show nothing: a
// refusal comes back in the result, a failure throws ErrorVeltrano after the
// unit of work rolled back.

inline const QString kPorFacturarVenta = QStringLiteral("POR FACTURAR");

// One line of a sale as its grid holds it. `Precio` is the grid's price: with
// tax on FrmTpv2 and FrmTpv3, without it on FrmTpv1.
struct LineaVentaTpv
{
    int Item = 0;
    QString Codigo, Descripcion, Unidad;
    double Cantidad = 0, Precio = 0, Dcto = 0, Impuesto = 0, Costo = 0;
};

// The rows of the grid that make lines: on FrmTpv1 and FrmTpv2 those with a
// code, on FrmTpv3 those with a code and a quantity; texts cleaned.
QList<LineaVentaTpv> LineasDeVentaTpv(const VarianteTpv &v, const Rejilla &grid);
// The header's tax rate: the first rate above 0 down the tax column; 0 none.
double ImpuestoDeVentaTpv(const VarianteTpv &v, const Rejilla &grid);

// What a new sale's save stores, besides the lines.
struct VentaTpvAGuardar
{
    int pantalla = 2; // 1, 2 or 3: the screen's price and agent rules
    QString serie;
    CobroVenta cobro;
    // FrmTpv1 and FrmTpv2: the store's agent found at checkout. FrmTpv3 stores
    // the agent of the sale's customer, read inside the save.
    qint32 agente = 0;
    double impuesto = 0; // the header's rate (ImpuestoDeVentaTpv)
    QList<LineaVentaTpv> lineas;
    // The terminal setting GuardarPrecioModificadoEnProductos is "S".
    bool guardarPrecios = false;
    bool guardarSinExistencias = true; // the company's setting
    QString usuario, equipo;
    int tienda = 1;
    QDateTime hora; // the screen's clock at the save
};

struct ResultadoVentaTpv
{
    bool guardada = false;
    QString clave;
    qint32 folio = 0;
    // A refusal found inside the unit (rolled back), shown by the screen as a
    // warning; the sale stays on the screen.
    QString rechazo;
};

// The save of a new sale, one unit of work: the next folio of the series under
// the series' lock, the header, the lines (prices without tax), the price
// write-back, the totals, the stock of the sale's codes taken off the store's
// column in one statement, and the refusal of a code left below zero unless
// the company saves without stock.
ResultadoVentaTpv GuardarVentaTpv(const BaseDatos &bd, const VentaTpvAGuardar &venta);

// The price write-back of a sale's lines, when the setting asks for it: only
// a price above 0 that differs from the one the product gives the line (its
// price with tax; on FrmTpv1 the customer's price by level), so that a
// customer's price never becomes the list price. FrmTpv1 sets `venta` to the
// price and `precio` with the product's tax; FrmTpv2 and FrmTpv3 set `precio`
// and `venta` without the tax, in one statement. A code on several lines
// keeps the last line's price.
void ActualizarPreciosProductosTpv(const BaseDatos &bd, int pantalla, qint32 cliente,
                                   const QList<LineaVentaTpv> &lineas);

// A saved sale as the screens open it.
struct LineaGuardadaTpv
{
    LineaVentaTpv linea;   // Precio without tax, as stored
    double existencia = 0; // the user's store column; 0 for a product gone
    QString pedido;
};

struct VentaGuardadaTpv
{
    bool encontrada = false; // the header row exists
    QString serie, remision, tipo, referencia, obs, status;
    qint32 folio = 0, cliente = 0;
    QDateTime hora; // `hora`, or `fecha` at 00:00 when it is empty
    QList<LineaGuardadaTpv> lineas;
};

// The header of the key; `encontrada` false when there is none. A failure
// throws.
VentaGuardadaTpv LeerEncabezadoVentaTpv(const BaseDatos &bd, const QString &clave);
// Every line of the key in `item` order, with the stock of its code in the
// store's column (0 for a code no product has). A failure throws.
QList<LineaGuardadaTpv> LeerLineasVentaTpv(const BaseDatos &bd, const QString &clave, int tienda);

// The screen's state after opening a stored sale: "Venta Cambios" only on
// FrmTpv3, for a sale stored exactly "POR FACTURAR", a user with the delivery
// notes' edit right, and no line with a discount (FrmTpv3 has no discount
// column and would lose it); "Venta Consulta" otherwise.
QString EstadoAlAbrirVentaTpv(const VarianteTpv &v, const QString &status, const QString &permisosRemisiones,
                              const QList<LineaGuardadaTpv> &lineas);

// The grid filled with the stored lines: 500 rows more than lines, row i line
// i. FrmTpv1 shows the price without tax and the discount; FrmTpv2 and FrmTpv3
// the price net of the discount with tax.
void LlenarRejillaVentaTpv(const VarianteTpv &v, Rejilla &grid, const QList<LineaGuardadaTpv> &lineas);

// A sale changed on FrmTpv3, stored again under its key.
struct CambiosVentaTpv
{
    QString clave;
    QString referencia, observaciones;
    double impuesto = 0;
    QList<LineaVentaTpv> lineas;
    // The lines as opened, (code, customer order) in their order: a new line
    // of a code that a stored line had keeps that line's order.
    QList<std::pair<QString, QString>> cargadas;
    bool guardarSinExistencias = true;
    QString usuario, equipo;
    int tienda = 1;
    QDateTime hora; // the stored date and time, kept
};

// The re-save, one unit of work: the header re-read and locked (refused when
// gone, invoiced or cancelled since it was opened), the stored lines' stock
// given back to their own store columns, the header rewritten, the lines
// replaced (carrying the header's customer and the orders they served), the
// totals, the stock of the new lines off the user's store, the refusal of a
// code left below zero, and the fill of the orders of the old and new lines.
ResultadoVentaTpv GuardarCambiosVentaTpv(const BaseDatos &bd, const CambiosVentaTpv &cambios);
