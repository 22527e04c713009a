#pragma once

#include "datosremision.h"

#include "common/documentos/guardadodocumento.h"
#include "common/sesion/empresa.h"
#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "platform/ui/interfazusuario.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The checks and the saves of the delivery-note windows, over the note's
// values. The point of sale calls the same save. Nothing here shows a box: a
// refusal comes back to the window, and a failure throws ErrorVeltrano after
// the unit of work rolled back.

inline constexpr QStringView kPorFacturarRemision{u"POR FACTURAR"};

// Where a refused check leaves the user: the header tab it selects (0 none),
// the input that takes the focus and, for a line, its grid row.
enum class FocoRemision { Rejilla, Folio, Cliente, Observaciones, Tipo, Metodo };

struct RechazoRemision
{
    QString mensaje;
    Icono icono = Icono::Exclamacion;
    int pagina = 0;
    FocoRemision foco = FocoRemision::Rejilla;
    int fila = 0; // the line's grid row, 0 none
};

// What the checks and the save work with besides the note.
struct ContextoGuardadoRemision : ContextoGuardadoDocumento
{
    // Edit window: the date the note was loaded with (the month lock
    // compares it).
    QDateTime fechaCargada;
    // The workstation's clock at the save (the note's `hora`); now when null.
    QDateTime ahora;
};

// The key of a delivery note: the folio, "-" and the series, the "-" also
// when the series is empty.
QString ClaveRemision(qint32 folio, const QString &serie);

// Guardar is enabled while the status is "POR FACTURAR" and the folio and the
// customer are above 0.
bool PuedeGuardarRemision(const QString &status, const QString &folio, const QString &cliente);

// The checks that need no answer from the user, in their order: the credit
// warning standing, the folio, the suspended customer, the observation, the
// type, the payment method, the month (edit; `hoy` is the database's date), the
// lines and the stock of the store (`tienda`: the user's on an add, the note's
// on an edit, which also gives back the stored lines). The first fault
// answers; a failed read throws ErrorVeltrano.
std::optional<RechazoRemision> RevisarRemision(const ContextoGuardadoRemision &ctx, const DatosRemision &d, bool alta,
                                               int tienda, const QDate &hoy);

// Whether the note gives goods back (a line with a negative quantity), which
// only an administrator or a manager may do without the manager's password.
bool DevuelveMercancia(const DatosRemision &d);

// A refusal of the save itself (a note changed elsewhere, stock taken by
// another workstation meanwhile) is shown by the window like a check's.
using ResultadoGuardadoRemision = ResultadoGuardadoDocumento<RechazoRemision>;

// The save of the add window (`alta` true) or of the edit window, as one unit
// of work: the next folio of the series under the series' lock and its
// existence (add), or the stored row re-read and locked (edit: refused when it
// is gone, cancelled or invoiced); the header, the lines, the totals, the stock
// of the note's codes in the note's store (an edit gives the stored lines back
// first) and the fill of the customer orders the old and new lines name. Stock
// left below zero for a code of the note refuses the save unless the company
// saves without stock. Anything that fails rolls everything back and throws.
ResultadoGuardadoRemision GuardarRemision(const ContextoGuardadoRemision &ctx, const DatosRemision &d, bool alta);

// Moves the stock of a stored note's lines in the warehouse column of store
// `tienda`: out (signo -1) or back in (+1), one statement of per-code sums.
void AplicarExistenciasRemision(const BaseDatos &bd, const QString &clave, int tienda, int signo);
// Takes a stored note's stock out of store `tienda` (as AplicarExistenciasRemision
// with signo -1) and, with `revisar`, answers the first code in code order the
// take-out left below zero, with its stock, read under the rows it locked. On
// the server kind both go in one statement: the take-out answers the rows it
// wrote, so no product is looked up twice.
std::optional<std::pair<QString, double>> SacarExistenciasRemision(const BaseDatos &bd, const QString &clave,
                                                                   int tienda, bool revisar);
