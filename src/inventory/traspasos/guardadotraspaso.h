#pragma once

#include "datostraspaso.h"

#include "common/documentos/guardadodocumento.h"
#include "common/sesion/empresa.h"
#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "platform/ui/interfazusuario.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The transfer between stock places: its places and key, the checks of its
// windows and the save of a new or a changed transfer with its stock
// movement. Nothing here shows a box: a refusal comes back to the window, and
// a failure throws ErrorVeltrano after the unit of work rolled back.

inline constexpr QStringView kAplicado{u"APLICADO"};
inline constexpr QStringView kBajaTraspaso{u"BAJA"};
inline constexpr QStringView kForaneo{u"FORANEO"};

// The six places of the two lists, in their order: "ALMACEN1" to "ALMACEN5"
// and "FORANEO".
const QStringList &LugaresTraspaso();
// The number a line stores for a place: 1 to 5 for the warehouses, 0 for
// "FORANEO", -1 for any other text.
int NumeroLugar(const QString &lugar);

// The key: the folio, "-" and the series (15 of series A gives "15-A").
QString ClaveTraspaso(qint32 folio, const QString &serie);

// Guardar is enabled while the status is "APLICADO" and the folio reads
// above 0.
bool PuedeGuardarTraspaso(const QString &status, const QString &folio);

inline constexpr QStringView kDiferenteTipo{u"El traspaso debe ser de diferente tipo"};
inline constexpr QStringView kSinObservacionAlta{u"Se requiere la entrada de una observación"};
// The edit window's own wording.
inline constexpr QStringView kSinObservacionCambio{u"Se requiera la entrada de una observación"};
inline constexpr QStringView kFueraDeFechaTraspaso{u"Este movimiento se encuentra fuera de fecha"};

// The refusal of a line whose quantity is above the stock of warehouse
// `almacen` (1 to 5): for warehouse 1 with the line's row and code.
QString MensajeExistenciasInsuficientes(int almacen, int fila, const QString &codigo);

// Where a refused check leaves the user.
enum class FocoTraspaso { Queda, Observaciones, Rejilla };

using RechazoTraspaso = RechazoDocumento<FocoTraspaso>;

// The checks between the module right and the lines, in the windows' order:
// two different places, the observation and, in the edit window (`alta`
// false), the month of the date against `hoy` (the database's date) for a
// user who is neither administrator nor manager.
std::optional<RechazoTraspaso> RevisarTraspaso(const DatosTraspaso &d, bool alta, const Sesion &sesion,
                                               const QDate &hoy);

// What the save works with besides the window's values.
using ContextoGuardadoTraspaso = ContextoGuardadoDocumento;

// A refusal of the save itself (a transfer changed elsewhere, stock taken
// meanwhile) is shown by the window like a check's.
using ResultadoGuardadoTraspaso = ResultadoGuardadoDocumento<RechazoTraspaso>;

// The save of the add window (`alta` true) or of the edit window, as one
// unit of work. An add takes the next folio of the series under the series'
// lock; an edit re-reads and locks the stored row (gone or cancelled since
// it was loaded refuses), rewrites the header keeping its store, and moves
// the stored lines' stock back with the places stored at that moment before
// the lines are replaced. Then the lines, RecalcularTotalesTraspaso and the
// new movement. A source warehouse left below zero and lower than before
// for a code of the transfer refuses the save, unless the company saves
// without stock or the source is "FORANEO". Anything that fails rolls
// everything back and throws.
ResultadoGuardadoTraspaso GuardarTraspaso(const ContextoGuardadoTraspaso &ctx, const DatosTraspaso &d, bool alta);

// The stock movement of the stored lines of transfer `clave`: per code, the
// sum of its quantities leaves the source column and enters the destination
// column (`signo` '+'), or goes back ('-'), both columns in one statement;
// place 0 ("FORANEO") has no column and only the other side moves. A pair of
// equal places or a number outside 0 to 5 throws ErrorVeltrano.
void MoverExistenciasTraspaso(const BaseDatos &bd, const QString &clave, int de, int a, QChar signo);
