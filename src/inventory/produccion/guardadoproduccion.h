#pragma once

#include "datosproduccion.h"

#include "common/documentos/guardadodocumento.h"
#include "common/sesion/empresa.h"
#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "platform/ui/interfazusuario.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The production order: its key and statuses, the cost chain, the stock it
// takes from and gives to warehouse 1, the checks of its windows, the save of
// a new or a changed order and the finish dialog's store. Nothing here shows
// a box: a refusal comes back to the window, and a failure throws
// ErrorVeltrano after the unit of work rolled back.

inline constexpr QStringView kEnProceso{u"EN PROCESO"};
inline constexpr QStringView kCerrada{u"CERRADA"};
inline constexpr QStringView kBajaProduccion{u"BAJA"};

inline constexpr QStringView kSinObservacionProduccion{u"Se requiere la entrada de una observación"};
inline constexpr QStringView kFueraDeFechaProduccion{u"Este movimiento se encuentra fuera de fecha"};
inline constexpr QStringView kSinPermisoAltaProduccion{u"Este usuario no tiene permisos para el registro de altas"};
inline constexpr QStringView kSinPermisoCambioProduccion{u"Este usuario no tiene permisos para cambios de registros"};
inline constexpr QStringView kProduccionCancelada{u"Esta orden de producción se encuentra cancelada"};
inline constexpr QStringView kProduccionTerminada{u"Esta orden de producción se encuentra terminada"};

// The key: the folio, "-" and the series (15 of series A gives "15-A").
QString ClaveProduccion(qint32 folio, const QString &serie);

// Guardar is enabled while the status reads "EN PROCESO", the folio and the
// customer read above 0, the finished product is not empty and the quantity
// reads above 0 (texts as the boxes hold them, read with ValorNumerico).
bool PermiteGuardarProduccion(const QString &status, const QString &folio, const QString &cliente,
                              const QString &codigo, const QString &cantidad);

// The cost chain of one line for the quantity to produce `cantidadOrden`.
CostoPartidaProduccion CalcularCostoPartida(double cantidadOrden, double cantidad, double costo);
// The order's cost: the sum of the lines' totals, Round(.., 2). The label
// shows it and the save stores it.
double CostoOrden(const DatosProduccion &d);

// Where a refused check leaves the user.
enum class FocoProduccion { Queda, Observaciones, Rejilla };

using RechazoProduccion = RechazoDocumento<FocoProduccion>;

// The checks of the record between the module right and the list's password
// line, in the windows' order: the observation and, in the edit window
// (`alta` false), the month of the window's date against `hoy` (the
// database's date) for a user who is neither administrator nor manager. The
// module right (ValidarPermiso), the grid's ValidarPartidas and the list's
// VerificarSeguridad are the window's, since they read widgets or ask.
std::optional<RechazoProduccion> RevisarProduccion(const DatosProduccion &d, bool alta, const Sesion &sesion,
                                                   const QDate &hoy);

// What the save works with besides the window's values.
struct ContextoGuardadoProduccion : ContextoGuardadoDocumento
{
    // Edit window: the stored date as it was loaded (the month lock checks it
    // as well as the window's date).
    QDate fechaCargada;
};

// A refusal of the save itself (the order deleted, cancelled or finished
// elsewhere since it was loaded) is shown by the window like a check's.
using ResultadoGuardadoProduccion = ResultadoGuardadoDocumento<RechazoProduccion>;

// The save of the add window (`alta` true) or of the edit window, as one
// unit of work. An add takes the next folio of the series under the series'
// lock, writes the header ("EN PROCESO"), the lines through the cost chain
// and takes their consumption from warehouse 1. An edit re-reads and locks
// the stored row (gone, not "EN PROCESO" or finished since it was loaded
// refuses, nothing written), rewrites the header keeping `Termino` and the
// cancel reason, gives the stored consumption back, replaces the lines and
// takes the new consumption. Both then update the finished product's cost
// and prices with the cost of one unit. Anything that fails rolls
// everything back and throws.
ResultadoGuardadoProduccion GuardarProduccion(const ContextoGuardadoProduccion &ctx, const DatosProduccion &d,
                                              bool alta);

// Warehouse 1 by the stored lines of order `clave`: per code, the sum of its
// lines' consumption leaves ('-') or comes back ('+'), one statement for all
// codes; a code no product has moves nothing.
void MoverConsumosProduccion(const BaseDatos &bd, const QString &clave, QChar signo);
// Warehouse 1 of the order's finished product by its quantity: enters ('+')
// or leaves ('-').
void MoverProductoTerminado(const BaseDatos &bd, const QString &clave, QChar signo);

// True when order `clave` has a finish date; false when it has none or no
// such order exists. A read failure throws.
bool ProduccionTerminada(const BaseDatos &bd, const QString &clave);

// The finish dialog's opening: the stored finish date, none when the order
// has none or does not exist.
std::optional<QDateTime> LeerTermino(const BaseDatos &bd, const QString &clave);

struct ResultadoTerminoProduccion
{
    bool encontrada = false;                  // false: the order is gone, nothing changed
    std::optional<RechazoProduccion> rechazo; // a cancelled order
};

// The finish dialog's Aceptar, one unit of work: the order's row read and
// locked; a cancelled order refused; `termino` set finishes or re-dates the
// order ("CERRADA"), none reopens it or leaves it open ("EN PROCESO"); the
// finished quantity moves into or out of warehouse 1 only when the order
// changes between finished and not finished; the cancel reason emptied.
ResultadoTerminoProduccion TerminarProduccion(const BaseDatos &bd, const QString &clave,
                                              const std::optional<QDateTime> &termino);
