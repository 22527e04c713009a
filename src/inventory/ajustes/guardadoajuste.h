#pragma once

#include "datosajuste.h"

#include "common/documentos/guardadodocumento.h"
#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "platform/ui/interfazusuario.h"

#include <QDate>
#include <QString>

#include <optional>

// The checks and the saves of the inventory adjustment windows. The window
// hands over its values (a DatosAjuste) and shows what comes back; nothing
// here shows a box, since the saves run inside one unit of work.

inline constexpr QStringView kAltaAjuste{u"ALTA"};
inline constexpr QStringView kBajaAjuste{u"BAJA"};

// The table names, fixed: the series default comes from the `series` rows of
// "ajustes", the folios from the adjustments' own table.
inline const QString kTablaAjustes = QStringLiteral("ajustes de inventario");
inline const QString kDocumentoSeriesAjustes = QStringLiteral("ajustes");

// Where a refused check leaves the user.
enum class FocoAjuste { Queda, Obs, Rejilla };

using RechazoAjuste = RechazoDocumento<FocoAjuste>;

// The adjustment key: the folio, "-" and the series.
QString ClaveAjuste(qint32 folio, const QString &serie);

// The edit window stores an adjustment only while it reads "ALTA" with a
// folio above 0.
bool AjusteModificable(const QString &status, const QString &folio);

// The warehouse number of the adjustment's "ALMACEN1".."ALMACEN5"; 0 for any
// other text.
int NumeroAlmacenAjuste(const QString &almacen);

// The checks of the values, after the module right and before the grid's and
// the list's password: an observation (blanks count as empty), then on the
// edit window (`cambio`) the month rule: unless the user is an administrator
// or a manager, the date in the window must fall in the month of `hoy` (the
// database's date). The date stored before is not looked at: a document moved
// into this month is stored. The first fault answers.
std::optional<RechazoAjuste> RevisarAjuste(const DatosAjuste &d, const Sesion &sesion, bool cambio, const QDate &hoy);

// What the saves work with besides the window's values.
struct ContextoGuardadoAjuste
{
    BaseDatos bd;
    Sesion sesion;
    // Edit window: the key handed over by the list.
    QString clave;
};

// A refusal of the save itself (a folio taken, the adjustment cancelled or
// deleted elsewhere, no warehouse) is shown like a check's.
using ResultadoGuardadoAjuste = ResultadoGuardadoDocumento<RechazoAjuste>;

// The add save, one unit of work: the next folio of the series under the
// series' lock (whatever the folio box holds), the header ("ALTA", the
// user's store), the lines, the total and the stock of the adjustment's
// warehouse moved by each product's entries less exits. A refusal leaves
// nothing; anything that fails rolls everything back and throws
// ErrorVeltrano.
ResultadoGuardadoAjuste GuardarAjuste(const ContextoGuardadoAjuste &ctx, const DatosAjuste &d);

// The edit save, one unit of work: the stored header re-read and locked (gone
// or "BAJA" refuses), updated, the stock of the stored lines taken off, the
// lines replaced, the total, and the stock of the new lines applied last.
// Key, series, folio, warehouse and store stay as stored.
ResultadoGuardadoAjuste GuardarCambiosAjuste(const ContextoGuardadoAjuste &ctx, const DatosAjuste &d);

// The stock statement: warehouse column `almacen` (1 to 5) of every product
// on the adjustment's stored lines changes by the sum of their entries less
// exits, taken off (`signo` '-') or applied ('+'). One statement; a code on
// several lines moves by their sum; a code that is no product moves nothing.
void AfectarInventario(const BaseDatos &bd, const QString &ajuste, int almacen, QChar signo);
