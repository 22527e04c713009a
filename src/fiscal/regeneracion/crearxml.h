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

// The same two for a stored credit note (`notas cliente` and its lines), in
// the form it was issued and stamped in; messages name it "nota".
bool CrearXmlCFDiNota(const ContextoRegeneracion &ctx, const QString &clave);
bool CrearXmlCFDNota(const ContextoRegeneracion &ctx, const QString &clave);

// What AsegurarArchivoXmlFactura found.
enum class EstadoArchivoXml {
    Vigente,      // the file states the stored seal and stamp
    Reconstruido, // it was missing or stale and has been written again
    Fallido,      // it was missing or stale and could not be written (the boxes said why)
    NoAplica,     // no such invoice, not electronic, or cancelled: nothing to check
};

// The one check that whatever needs an invoice's XML file (stamping, the
// preview, the mail) runs first: the file must exist, parse and state the
// stored seal and, for a stamped CFDI, the stored stamp (UUID and seal); an
// unstamped one has no stamp. A file that is missing or stale (a save or a
// stamping cut short between its database commit and its file) is rebuilt
// from the stored rows by CrearXmlCFDi or CrearXmlCFD, which report their
// failures. Nothing is shown when the file holds.
EstadoArchivoXml AsegurarArchivoXmlFactura(const ContextoRegeneracion &ctx, const QString &clave);

// The same check and rebuild for a stored credit note, CFD or CFDI, through
// CrearXmlCFDiNota or CrearXmlCFDNota.
EstadoArchivoXml AsegurarArchivoXmlNota(const ContextoRegeneracion &ctx, const QString &clave);
