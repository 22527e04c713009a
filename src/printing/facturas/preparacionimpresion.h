#pragma once

#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "printing/facturas/impresionfolio.h"

#include <QString>
#include <QVariant>

#include <optional>

// What the print-out of an invoice or a customer credit note prepares before
// its layout opens: the document's check, its QR or series image and the
// print settings of its series.

// The document a print-out is of.
enum class DocumentoImpreso { Factura, Nota };

// The text a CFDI's QR code carries: "?re=" the issuer's RFC, "&rr=" the
// receiver's, "&tt=" the total with ten integer digits and six decimals,
// "&id=" the UUID. The total is the one the document's fiscal file states,
// in its currency. An RFC of exactly 12 characters (a legal person's) gets
// an "X" in front; a missing value adds nothing.
QString TextoQrCfdi(const QVariant &emisorRfc, const QVariant &receptorRfc, const QVariant &total,
                    const QVariant &uuid);

// What the check of a document found.
struct RevisionImpresion
{
    bool existe = false; // a row with the key
    QString esquema;     // upper-cased: "CBB", "NOTA", "CFD", "CFDI"
    QString depto;       // upper-cased: "LIBRE", "PRODUCTOS" (invoices)
    qint32 numeroSerie = 0;
    QString textoQr; // a CFDI's QR text; empty when its figures cannot be stated
    // Why it may not print (a CFDI neither stamped nor cancelled); empty
    // when it may.
    QString rechazo;
};

inline constexpr QStringView kMensajeTimbrarFactura{u"Se requiere que se TIMBRE esta factura"};
inline constexpr QStringView kMensajeTimbrarNota{u"Se requiere que se TIMBRE esta nota de crédito"};

// Reads the document by its key (bound). A CFDI without UUID (empty or
// missing) that is not cancelled ("BAJA") is refused; a cancelled one
// prints with an empty identifier in its QR text.
RevisionImpresion ChecarDocumento(const BaseDatos &bd, DocumentoImpreso documento, const QString &clave);
inline RevisionImpresion ChecarFactura(const BaseDatos &bd, const QString &factura)
{
    return ChecarDocumento(bd, DocumentoImpreso::Factura, factura);
}
inline RevisionImpresion ChecarNota(const BaseDatos &bd, const QString &nota)
{
    return ChecarDocumento(bd, DocumentoImpreso::Nota, nota);
}

// The series' print settings of `[folios facturas]` or `[folios notas]`:
// the texts (empty for a missing value), the logo only for "S", the three
// positions as whole numbers (0 for a missing value or one out of range).
// Nothing for a series without a row: it prints with empty texts, no logo
// and every position 0 (a default ImpresionFolio).
std::optional<ImpresionFolio> CargarImpresionFolio(const BaseDatos &bd, DocumentoImpreso documento, qint32 numeroSerie);

// The work file of a CBB series' image: the temporary folder, "cbb", the
// series number and "i.tmp" for an invoice series, "e.tmp" for a credit-note
// series.
QString RutaImagenCbb(const Carpetas &carpetas, DocumentoImpreso documento, qint32 numeroSerie);

// Puts the series' image into its work file and answers the path: a file
// already there is used as it is (the folder is emptied at start-up, so a
// run prints the image as first extracted); otherwise the stored image of
// `cbb` is written whole. Answers the empty text when the series has no
// image. Throws ErrorVeltrano when the file cannot be written.
QString ExtraerImagenCbb(const BaseDatos &bd, const Carpetas &carpetas, DocumentoImpreso documento, qint32 numeroSerie);

// Whether the document prints its summary row instead of its lines.
bool TieneResumen(const BaseDatos &bd, const QString &factura);
bool TieneResumenNota(const BaseDatos &bd, const QString &nota);

// Whether every line of the invoice comes from a delivery note that
// `remisiones` holds: only then do its grouped layouts print every line.
bool LineasDeRemisiones(const BaseDatos &bd, const QString &factura);
