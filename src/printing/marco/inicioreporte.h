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
