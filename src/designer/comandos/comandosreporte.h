#pragma once

#include "printing/formatos/documentoformato.h"
#include "printing/formatos/formatoactual.h"

#include "platform/db/basedatos.h"

#include <QStringList>

#include <functional>
#include <optional>

// The designer's commands on the format it holds, apart from its window:
// each takes the document, the shared format record and the database, asks
// its questions through the ui layer and answers what happened. The window
// calls them and then shows the result on its canvas.

// The place on the canvas of a live object, nothing for one that is not
// there.
using GeometriaEnLienzo = std::function<std::optional<Geometria>(TipoObjeto tipo, int seccion, int numero)>;

// The series of a format never saved: asks it, and when the key it makes is
// stored already asks twice whether to replace it. True with Clave set to
// the new key; false (nothing changed) on a cancel, an empty series or any
// answer but Sí.
bool PedirSerie(const BaseDatos &bd, FormatoActual &formato);

// The column names (upper case) a format's statement returns, read on the
// read-only connection without reading a row. Throws ErrorVeltrano when the
// database refuses the statement.
QStringList ColumnasDeFormato(const BaseDatos &bd, const QString &sentencia);
// The same statement's fields with their ADO type codes, read the same way.
QList<CampoBase> CamposDeFormato(const BaseDatos &bd, const QString &sentencia);

// The checks before a save, in order, each refusal answered by its message:
// the series of a format never saved (its new key then stays, shown in the
// status bar), a statement with its "|", both statements returning the
// kind's key column, each section's Datos bound to a column of their
// statement (DETALLES for section 3, GRUPO for the others) and the
// Funciones of sections 4 and 6 to one of DETALLES. Throws ErrorVeltrano
// when the database refuses a statement.
bool ValidarReporte(const BaseDatos &bd, DocumentoFormato &documento, FormatoActual &formato);

// The canvas places of the section's live objects written into their
// records.
void CopiarGeometria(DocumentoFormato &documento, int seccion, const GeometriaEnLienzo &enLienzo);

// Whether a save would store the same of both: the report and section
// records and the objects in use (an object added and deleted again, or
// deleted from both, counts as none).
bool MismoDiseno(const DocumentoFormato &uno, const DocumentoFormato &otro);

// The key of a format the window could not read, so that nothing it holds is
// saved over the stored rows without the questions of a first save: the
// kind word of the key ("Facturas" for a key of no kind).
QString ClaveSinSerie(const QString &clave);

// Checks and stores the format under Clave; false when a check refused it
// or the database failed (the failure shown, the stored format as it was).
bool GuardarReporte(const BaseDatos &bd, DocumentoFormato &documento, FormatoActual &formato, const QString &equipo,
                    const GeometriaEnLienzo &enLienzo);

// Stores a saved format under another series of its kind, after two
// questions; a failed save shows "Este diseño reporte no se pudo guardar"
// and keeps the old key. True when stored under the new key.
bool GuardarReporteComo(const BaseDatos &bd, DocumentoFormato &documento, FormatoActual &formato, const QString &equipo,
                        const GeometriaEnLienzo &enLienzo);

// ---- deleting

// Deletes the stored format of Clave, printer rows of every workstation
// included, after three questions; true when deleted (the window then
// starts a new format), false on any answer but Sí or a database failure
// (shown, the format stored as it was).
bool BorrarReporte(const BaseDatos &bd, const FormatoActual &formato);

// Every object of the section marked deleted and its entries taken out of
// the object list, after three questions; true when done.
bool BorrarControlesSeccion(DocumentoFormato &documento, int seccion);

// The selected object marked deleted and its entry taken out of the list;
// the kind, section and number of the object, nothing when none is selected.
struct ObjetoBorrado
{
    TipoObjeto tipo;
    int seccion;
    int numero;
};
std::optional<ObjetoBorrado> BorrarControl(DocumentoFormato &documento);

// The selection back on the report: the six current numbers 0.
void SeleccionarReporteEn(DocumentoFormato &documento);
