#pragma once

#include "common/sesion/comprobante.h"
#include "common/sesion/empresa.h"
#include "fiscal/documento/comprobantexml.h"
#include "fiscal/emision/resultadoemision.h"
#include "fiscal/emision/solicitudemision.h"
#include "fiscal/timbrado/respuestatimbrado.h"
#include "platform/db/basedatos.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A saved electronic document read back from its rows, as stamping and
// regeneration rebuild it: the values the issue took from the window, the
// company and the customer come from what was stored with the document.

// Where a document kind lives and how its messages name it.
struct TablasDocumento
{
    DocumentoEmision documento;
    QString tabla;        // the header table, as written in statements
    QString columnaClave; // its key column
    QString columnaSerie; // the series number
    QString resumen;      // the summary-line table
    QString detalles;     // the detail-line table
    QString nombre;       // "factura" or "nota", as the messages say it
    QString bitacora;     // the document's name in the stamping journal
    bool retenciones;     // whether the header holds the three retentions
};

const TablasDocumento &TablasFactura();
const TablasDocumento &TablasNota();

struct DocumentoGuardado
{
    Comprobante c; // amounts as stored, in pesos; the stored seal and certificate
    Empresa emisor;
    ReceptorEmision receptor;
    RespuestaTimbrado timbre; // the stored stamp (the cadena and QR text are not read)
    qint32 numeroSerie = 0;
    QDateTime hora;
};

// Fills `d` from the header row `fila` (every column of it). A numeric or
// date column without a value is an error.
void CargarEncabezadoGuardado(const Consulta &fila, const TablasDocumento &t, DocumentoGuardado &d);

// The document's concepts: its first summary row alone, else every detail
// row in ascending item order; and the amounts of every detail row, from
// which the document states its own (yielding once per detail row). False
// when neither table holds a row of it.
bool CargarConceptosGuardados(const BaseDatos &bd, const TablasDocumento &t, const QString &clave,
                              QList<Concepto> &conceptos, QList<PartidaComprobante> &partidas);

ReceptorXml ReceptorXmlDe(const ReceptorEmision &r);

// Writes the file whole: the bytes go to a temporary file that then takes
// the name, so a reader never sees half a document and a failure leaves the
// previous file. Throws ErrorVeltrano.
void EscribirArchivoEntero(const QString &ruta, const QByteArray &bytes);
