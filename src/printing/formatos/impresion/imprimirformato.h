#pragma once

#include "tipodocumentoreporte.h"

#include "platform/db/basedatos.h"

#include <QString>

// What printing a document with its format needs of the session: the
// company's connection and this workstation's name.
struct EntornoFormato
{
    BaseDatos bd;
    QString equipo;
    QString imagenes = QString(); // the images folder of the formats' pictures
};

// Prints or previews one document (kind 1 to 14, its key: folio, "-" and
// series) with the format designed for its kind and series, in this
// workstation's mode on its printer for the format (the printer in use for
// "Default" and without a setting): "SN" (and any other mode) a preview of
// its own, "SS" and "NS" the printer dialog, "NN" straight to the printer.
// A workstation with no printer previews all the same (the preview writes
// the PDF); the modes that print then say there is no printer. The format
// prints as the designer opens it: the objects the designer leaves out are
// told and left out, and a format it refuses whole does not print. Everything
// is read anew for each print, the format in one snapshot and the document
// in another. Each refusal or failure shows its one message. Answers false
// when nothing was printed or shown, except after the paper check's warning
// (the format is wider than the printer's paper), which answers true.
bool ImprimirFormato(const EntornoFormato &entorno, int tipo, const QString &clave);
inline bool ImprimirFormato(const EntornoFormato &entorno, TipoDocumentoReporte tipo, const QString &clave)
{
    return ImprimirFormato(entorno, int(tipo), clave);
}

// The paper warning: the printer's width and the width the format needs
// (its width and side margins), in twips.
QString MensajeAnchoPapel(int anchoImpresora, int anchoFormato);
