#pragma once

#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"

#include <QString>

// What a regeneration works with: the session's connection and the
// company's folders (the XML folder receives the file).
struct ContextoRegeneracion
{
    BaseDatos bd;
    Carpetas carpetas;
};

// Writes again the XML file of the stored CFDI invoice of `clave` from its
// rows alone: the stored seal and certificate, and the stored stamp as its
// complement when it has one. Makes no seal and changes no row. A customer
// addenda that the file being replaced holds stays, as the root's last
// element. Reports every refusal and failure in a box; answers whether the
// file was written.
bool CrearXmlCFDi(const ContextoRegeneracion &ctx, const QString &clave);

// The same for a stored CFD invoice, with its own approval number and year;
// a CFD document has no stamp.
bool CrearXmlCFD(const ContextoRegeneracion &ctx, const QString &clave);
