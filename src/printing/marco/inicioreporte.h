#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/disenoreporte.h"
#include "platform/report/filasreporte.h"

#include <QString>

// The start-up every report layout shares, apart from its window.

// Opens the command on the connection, its values bound, and reads every row
// (and every chapter's rows) into memory, so the preview no longer needs the
// connection. Throws ErrorVeltrano on a statement the database refuses.
FilasReporte LeerFilasReporte(const BaseDatos &base, const ComandoJerarquico &comando);

// The rows of one plain statement, its values bound, read to its end once
// (on the file kind stepped as they come rather than gathered first): the
// rows a report window shows in its grid and hands its print alike. Throws
// ErrorVeltrano on a statement the database refuses.
FilasReporte LeerFilasPlanas(const BaseDatos &base, const QString &sql, const QVariantList &valores = {});

// The rows a hierarchical command of one chapter would give, built from the
// rows of its child statement alone when each line carries its group's
// columns after its own (columns primeraDeGrupo on): one parent row of the
// group's columns for each distinct value of the first of them, ordered by
// that value (CompararValoresReporte), its lines in their own order under
// the chapter. A null group heads no line, as a relation on a null relates
// nothing; it goes first, or last with nulosAlFinal (the server's order of
// nulls). The lines' rows are the rows read, shared, not copied; they name
// their own columns only (a name a line and its group both have is the
// line's there, the group's in its parent row).
FilasReporte AgruparFilasReporte(const FilasReporte &lineas, int primeraDeGrupo, bool nulosAlFinal,
                                 const QString &capitulo = QStringLiteral("registro"));

// The parent's rows with their child rows under the chapter "registro", as
// a hierarchical command relates them: the child rows whose `columnaHijo`
// holds (as text) the parent row's `columnaPadre`, in their order; a null
// relates to nothing. The child rows are shared, not copied.
FilasReporte RelacionarFilas(FilasReporte padre, const FilasReporte &hijos, const QString &columnaPadre,
                             const QString &columnaHijo);

// The captions that the start-up sets: `EMPRESA` the company's trade name,
// `Emitio` the workstation and user, and `Titulo1` the title when
// `conTitulo` (a layout with a fixed title keeps its own).
void FijarEtiquetasReporte(DisenoReporte &diseno, const QString &empresa, const QString &emitio, bool conTitulo,
                           const QString &titulo);

// Who printed: the workstation, "\" and the user.
QString TextoEmitio(const QString &equipo, const QString &usuario);

// The message of the two conditions a layout answers itself (no rows, a
// paper narrower than the layout, naming the printer); empty for any other.
QString AvisoErrorReporte(qint32 numero, const QString &impresora);
