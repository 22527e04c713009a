#pragma once

#include "fiscal/emision/resultadoemision.h"
#include "fiscal/regeneracion/crearxml.h"

#include "common/documentos/letrasseries.h"

#include <QString>

// A save puts a document's sealed file in place after its commit, by renaming
// the file it wrote aside before it (`<clave>.xml.~tmp-XXXXXX`, in the XML
// folder). A program killed in between leaves the committed document without
// its file (or with the one of its previous version) and the file written
// aside, which nothing else removes; a computer that loses its power right
// after the rename may leave the file empty, its bytes never reaching the
// disk.
//
// The check below mends both, and stays cheap however long the company's
// history: it reads no document of the past. A file written aside marks the
// one document at risk (the save writes it before the commit, so every kill
// between the commit and the rename leaves it), and the most recent documents
// by date (kDocumentosRecientesXml invoices and as many credit notes, through
// the index on their date) are the only ones whose file a lost power may have
// taken. Each goes through AsegurarArchivoXmlFactura or
// AsegurarArchivoXmlNota, which rebuild a missing or stale file from its rows.

// How many of the latest invoices and of the latest credit notes are checked.
inline constexpr int kDocumentosRecientesXml = 20;

struct RevisionArchivosXml
{
    int temporales = 0;    // files written aside, removed
    int revisados = 0;     // documents checked
    int reconstruidos = 0; // files written again
    bool fallido = false;  // a rebuild failed (its boxes said why); the rest wait for the next check
    // Letters of both an invoice series and a credit-note series: named in a
    // box; their latest documents are not checked (their files are one).
    QList<LetrasCompartidas> compartidas;
};

// Whether `nombre` is a file a save or a rebuild wrote aside: a file name
// followed by kMarcaTemporal and six letters or digits, or (older copies and
// the PDFs) by "." and six signs that are not a word of one case. `archivo`
// receives the name it would have become.
bool EsArchivoAparte(const QString &nombre, QString *archivo = nullptr);

// Rebuilds the file of every document at risk (above) that lacks it or whose
// file does not state its stored seal and stamp, then removes the files
// written aside of the company's XML folder. Stops rebuilding at the first
// failure. Run by the session load and after a save whose file could not be
// placed.
RevisionArchivosXml RevisarArchivosXml(const ContextoRegeneracion &ctx);

// The window's step after an accepted save: puts the sealed file in place
// (ColocarXml) and, when that fails, shows why and runs RevisarArchivosXml.
void ColocarXmlGuardado(const ContextoRegeneracion &ctx, const ResultadoEmision &emision);
