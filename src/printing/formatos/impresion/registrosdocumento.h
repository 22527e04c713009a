#pragma once

#include "platform/db/basedatos.h"
#include "platform/report/filasreporte.h"
#include "printing/formatos/formatoactual.h"

#include <QString>

#include <functional>

// The document's rows for its format: the header statement's rows, each with
// its chapter "registro" of the detail statement's rows of the same `no_`,
// both statements wrapped for the document's key (bound, never spliced) and
// read whole in one snapshot, so that a document saved meanwhile is read
// whole, before or after its save. `lectura` is a connection that can only
// read: the statements are the user's. Throws ErrorVeltrano naming the
// format's key and the statement the database refused, with its text.
// `entreLecturas`, when given, runs once the header's read has begun and
// before the lines are read (where another workstation's save would fall).
FilasReporte LeerRegistrosDocumento(const BaseDatos &lectura, const FormatoActual &formato, const QString &clave,
                                    const std::function<void()> &entreLecturas = {});
