#pragma once

#include "datosorden.h"

#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "purchasing/comun/pasosguardado.h"

#include <QDate>
#include <QString>

#include <optional>

// The checks and the saves of the purchase-order windows. The window hands
// over its values (a DatosOrden) and shows what comes back; nothing here
// shows a box, since the saves run inside one unit of work.

inline constexpr QStringView kPorSurtir{u"POR SURTIR"};
inline constexpr QStringView kBackOrder{u"BACKORDER"};
inline constexpr QStringView kSurtido{u"SURTIDO"};
inline constexpr QStringView kBajaOrden{u"BAJA"};

// Where a refused check leaves the user.
enum class FocoOrden { Queda, Tipo, Referencia, Obs, Rejilla };

using RechazoOrden = RechazoDocumento<FocoOrden>;

// The order key: the folio, "-" and the series.
QString ClaveOrden(qint32 folio, const QString &serie);

// Whether an order of that status may be changed: "POR SURTIR" always,
// "BACKORDER" in the edit window.
bool StatusEditableOrden(const QString &status, bool alta);

// Guardar is enabled while the status may be changed and the folio and the
// supplier read above 0.
bool PuedeGuardarOrden(const QString &status, const QString &folio, const QString &proveedor, bool alta);

// The header checks after the module right, in the windows' order: order
// type, reference, observation, then (edit window, unless administrator or
// manager) the month lock: the stored date and the one shown must both fall
// in the month of `hoy`, the database's date.
std::optional<RechazoOrden> ValidarEncabezadoOrden(const DatosOrden &d, const Sesion &sesion, bool alta,
                                                   const QDate &hoy);

// A refusal of the save itself (a folio taken, an order changed, cancelled or
// removed elsewhere, a month closed meanwhile) is shown like a check's.
using ResultadoGuardadoOrden = ResultadoGuardadoDocumento<RechazoOrden>;

// The add save, one unit of work: the next folio of the series under the
// series' lock, the header ("POR SURTIR"), the lines (`Surtir` their
// quantity, `Item` as the grid numbers them) and the order's totals. A
// refusal leaves nothing; anything that fails rolls everything back and
// throws ErrorVeltrano.
ResultadoGuardadoOrden GuardarOrden(const BaseDatos &bd, const Sesion &sesion, const DatosOrden &d);

// The edit save, one unit of work: the stored row re-read and locked (gone,
// cancelled or no longer "POR SURTIR"/"BACKORDER" refuses, and so does a
// stored date outside the month of `hoy` for a user neither administrator
// nor manager), the header written (key, series, folio, store and status as
// stored), the lines replaced with the stored store, the totals, then the
// fill and status of this one order against the purchases.
ResultadoGuardadoOrden GuardarCambiosOrden(const BaseDatos &bd, const Sesion &sesion, const QString &clave,
                                           const DatosOrden &d, const QDate &hoy);
