#pragma once

#include "datosnotaproveedor.h"

#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "purchasing/comun/pasosguardado.h"

#include <QDate>
#include <QString>

#include <optional>

// The checks and the saves of the supplier credit-note windows. The window
// hands over its values (a DatosNotaProveedor) and shows what comes back;
// nothing here shows a box, since the saves run inside one unit of work.

inline constexpr QStringView kAltaNotaProveedor{u"ALTA"};
inline constexpr QStringView kBajaNotaProveedor{u"BAJA"};
inline constexpr QStringView kProntoPagoProveedor{u"DPPP"};
inline constexpr QStringView kDescripcionProntoPagoProveedor{u"DESCUENTO POR PRONTO PAGO"};
// The supplier's number of the note is kept to the box's length.
inline constexpr int kLargoNotaProveedor = 50;

// Where a refused check leaves the user.
enum class FocoNotaProveedor { Queda, NotaProveedor, Obs, Rejilla };

using RechazoNotaProveedor = RechazoDocumento<FocoNotaProveedor>;

// The note key: the folio, "-" and the series.
QString ClaveNotaProveedor(qint32 folio, const QString &serie);

// The next folio of the series among the supplier notes (1 when none).
qint32 SiguienteFolioNotaProveedor(const BaseDatos &bd, const QString &serie);

// Guardar of the add window: folio and supplier both other than 0.
bool PuedeGuardarNotaProveedorAlta(const QString &folio, const QString &proveedor);
// Guardar of the edit window (NotaModificable): status "ALTA", folio and
// supplier above 0.
bool NotaModificable(const QString &status, const QString &folio, const QString &proveedor);

// The supplier's number of the note as stored: cleaned and cut to 50.
QString NotaProveedorGuardada(const QString &texto);

// The header checks after the module right, in the windows' order: the
// supplier's note number, the observation, then (edit window, unless
// administrator or manager) the month of the window's date against `hoy`,
// the database's date.
std::optional<RechazoNotaProveedor> ValidarEncabezadoNotaProveedor(const DatosNotaProveedor &d, const Sesion &sesion,
                                                                   bool alta, const QDate &hoy);

// A refusal of the save itself (a folio taken, a line whose purchase may not
// be credited, a purchase credited beyond its balance, a note changed
// elsewhere) is shown like a check's after the rollback.
using ResultadoGuardadoNotaProveedor = ResultadoGuardadoDocumento<RechazoNotaProveedor>;

// The add save, one unit of work: the next folio of the series under the
// series' lock, the header ("ALTA", the user's store), the lines (`Item` as
// the grid numbers them), the note's totals, the balances of the credited
// purchases and of the supplier, and the goods taken out of the warehouse of
// each line's purchase. Lines naming a purchase that is gone, cancelled or
// another supplier's are refused, and so is a purchase left below zero; a
// refusal leaves nothing; anything that fails rolls everything back and
// throws ErrorVeltrano.
ResultadoGuardadoNotaProveedor GuardarNotaProveedor(const BaseDatos &bd, const Sesion &sesion,
                                                    const DatosNotaProveedor &d);

// The edit save, one unit of work: the stored row re-read and locked (gone or
// "BAJA" refuses, and so does a stored date outside the month of `hoy` for a
// user neither administrator nor manager); the stored lines' goods given back,
// the header written (key, series, folio, status and store as stored), the
// lines replaced, then totals, balances of the purchases of the old and the
// new lines and of the stored and the current supplier, and the new lines'
// goods taken out last. Stored lines of a purchase settled since stay.
ResultadoGuardadoNotaProveedor GuardarCambiosNotaProveedor(const BaseDatos &bd, const Sesion &sesion,
                                                           const QString &clave, const DatosNotaProveedor &d,
                                                           const QDate &hoy);

// The stock of the note's stored lines: each product leaves (`signo` -1) or
// comes back to (+1) the warehouse its line's purchase moved ("ALMACEN1" to
// "ALMACEN5"), by the sum of its lines there. Lines of a "GASTOS" purchase, of
// a purchase that no longer exists, and codes no product has move nothing.
void AfectarInventarioNotaProveedor(const BaseDatos &bd, const QString &clave, int signo);
