#pragma once

#include "datoscompra.h"

#include "common/sesion/empresa.h"
#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "purchasing/comun/pasosguardado.h"

#include <QDate>
#include <QString>

#include <optional>

// The checks and the saves of the purchase windows. The window hands over its
// values (a DatosCompra) and shows what comes back; nothing here shows a box,
// since the saves run inside one unit of work.

inline constexpr QStringView kPorPagar{u"POR PAGAR"};
inline constexpr QStringView kLiquidada{u"LIQUIDADA"};
inline constexpr QStringView kBajaCompra{u"BAJA"};
inline constexpr QStringView kGastos{u"GASTOS"};
inline constexpr QStringView kAlmacen{u"ALMACEN"};

// Where a refused check leaves the user.
enum class FocoCompra { Queda, Tipo, Remision, Obs, Rejilla };

using RechazoCompra = RechazoDocumento<FocoCompra>;

// The purchase key: the folio, "-" and the series (the folio alone without
// a series).
QString ClaveCompra(qint32 folio, const QString &serie);

// Guardar is enabled while the status is "POR PAGAR" and the folio and the
// supplier read above 0.
bool PuedeGuardarCompra(const QString &status, const QString &folio, const QString &proveedor);

// An expiry cell as a date: dd/MM/yyyy (one-digit day and month too) or
// yyyy-MM-dd; nothing for a text that reads as no date. An empty text is no
// expiry and never comes here.
std::optional<QDate> FechaCaducidad(const QString &texto);

// What the saves work with besides the window's values.
struct ContextoGuardadoCompra : ContextoGuardadoDocumento
{
    // Edit window: the supplier as loaded.
    qint32 proveedorAnterior = 0;
};

// The checks after the module right, in the windows' order: purchase type,
// delivery note or invoice, observations, (edit) the month lock against the
// database's date `hoy`, an expiry date that reads as no date, then the stock
// check of a purchase that moves stock (the stored lines taken back on an
// edit). The first fault answers; a failed read throws ErrorVeltrano.
std::optional<RechazoCompra> ValidarCompra(const BaseDatos &bd, const DatosCompra &d, const Empresa &empresa,
                                           const Sesion &sesion);
std::optional<RechazoCompra> ValidarCambioCompra(const BaseDatos &bd, const DatosCompra &d, const Empresa &empresa,
                                                 const Sesion &sesion, const QString &clave, const QDate &hoy);

// A refusal of the save itself (a folio taken, a purchase or an order changed
// elsewhere, stock taken meanwhile) is shown like a check's.
using ResultadoGuardadoCompra = ResultadoGuardadoDocumento<RechazoCompra>;

// The add save, one unit of work: the next folio of the series under the
// series' lock, the header and lines, the product suppliers, cost and prices,
// the totals, the purchase's and the supplier's balances, the stock of the
// store's warehouse and the fill of the orders its lines name. A refusal
// leaves nothing; anything that fails rolls everything back and throws
// ErrorVeltrano.
ResultadoGuardadoCompra GuardarCompra(const ContextoGuardadoCompra &ctx, const DatosCompra &d);

// The edit save, one unit of work: the stored row re-read and locked (gone,
// "BAJA" or "LIQUIDADA" refuses), the stock of the stored lines taken out, the
// lines replaced, then as the add save; the former supplier's balance and the
// orders of the stored lines too. Key, series, folio, store and movement stay
// as stored.
ResultadoGuardadoCompra GuardarCambiosCompra(const ContextoGuardadoCompra &ctx, const DatosCompra &d);

// The stock statement: the stock column `almacen` (1 to 5) of every product
// on the purchase's stored lines of that warehouse changes by the sum of
// their quantities, taken out (`signo` '-') or put in ('+').
void ActualizarExistenciasCompra(const BaseDatos &bd, const QString &compra, int almacen, QChar signo);

// The products of a purchase's stored lines: `proveedor1` takes the
// supplier, whose former one moves to `proveedor2` unless it already was this
// supplier, the last cost the price of the product's last line and the
// last-purchase date the date.
void ActualizarProveedorProducto(const BaseDatos &bd, const QString &compra, qint32 proveedor, const QDate &fecha);

// The price to propose for a product: the price of the supplier's latest
// purchase line of the code by date (any status), else `costo`.
double UltimoPrecioProveedor(const BaseDatos &bd, qint32 proveedor, const QString &codigo, double costo);
