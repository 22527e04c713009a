#pragma once

#include "catalogs/productos/preciosproducto.h"

#include "platform/db/basedatos.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The routines behind the pasted-grid windows that update costs and net
// prices of many products at once, and add the listed products the catalog
// lacks. Codes and values always travel bound.

// What became of one product of an update run. Only Guardado stored a row;
// the window paints a row red only then and counts the others apart.
enum class ResultadoActualizacion { Guardado, SinProducto, SinMetodo, UtilidadRechazada };

// A new cost for one product: Costo and the five level prices from the
// product's own stored margins by the method (no rounding); with
// actualizarNeto also Venta at margin 1 and Precio = f x Venta. An empty
// margin (or VAT rate) gives an empty price. Nothing is written without a
// method, for an unknown code, for a cost of 0 or less, or when a margin
// cannot be priced (financial 100 or more). One statement, which lands whole
// by itself.
ResultadoActualizacion ActualizarCosto(const BaseDatos &bd, MetodoUtilidad metodo, const QString &codigo, double costo,
                                       bool actualizarNeto);

// The saves of a run over many products grouped into few units of work: a
// product's save lands whole or not at all, as on its own, but the run pays
// one commit per group instead of one per product (on the file kind each
// commit waits for the disk). The run confirms the group before it yields to
// the window system and at its end, so no unit stays open while the window
// answers the user, and a product saved and painted is stored when the run
// is left.
//
// A save that fails rolls the group back; the group's earlier saves run again
// in a unit of their own, which is confirmed, and then the failure goes on to
// the caller: the products before it stay saved and the failed one keeps its
// values, as when each product was its own unit.
class TandaProductos
{
public:
    explicit TandaProductos(const BaseDatos &bd)
        : m_bd(bd)
    {}

    // Runs one product's save inside the group's unit (opened when none is
    // open) and answers what it answers.
    ResultadoActualizacion guardar(const std::function<ResultadoActualizacion()> &paso);
    // Confirms the open group, if any.
    void confirmar();

private:
    BaseDatos m_bd;
    std::optional<UnidadDeTrabajo> m_unidad;
    std::vector<std::function<ResultadoActualizacion()>> m_hechos;
};

// A new net price for one product, in one statement: Precio = neto and Venta
// = neto / (1 + Impuesto / 100) with the stored rate, unrounded. Answers
// whether a product had the code.
bool ActualizarPrecioNeto(const BaseDatos &bd, const QString &codigo, double neto);

// One grid row read for the quick insert: the code upper-cased (20), the
// value (cost or net price), the description (100) and unit (5) upper-cased,
// brand and line as whole numbers, the VAT rate.
struct FilaPegada
{
    QString codigo;
    double valor = 0;
    QString producto, unidad;
    qint64 marca = 0, linea = 0;
    double impuesto = 0;
};

// Reads grid columns 1 to 7 of grid row `fila` as the quick insert does. A
// cell holding a tab or a line break (a CR LF pair in the description or unit
// is removed first), or a brand or line number beyond the 32-bit range,
// throws ErrorVeltrano naming the row.
FilaPegada LeerFilaPegada(const QString &codigo, const QString &valor, const QString &producto, const QString &unidad,
                          const QString &marca, const QString &linea, const QString &impuesto, int fila = 0);

// Adds the product of a row when the code is new (with the value as its cost,
// or with neto as its net price and the price without VAT from it) and answers
// nothing; when the code exists nothing changes and the stored values come
// back for the row (the value being Costo, or Precio with neto).
std::optional<FilaPegada> InsertarProductoFaltante(const BaseDatos &bd, const FilaPegada &fila, bool neto);

// Whether a pasted code line is to be emptied: a header line ("CÓDIGO",
// "CODIGO", "<F1>"), an empty code or one longer than 20 characters.
bool CodigoPegadoRechazado(const QString &texto);
