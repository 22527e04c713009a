#pragma once

#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "printing/facturas/impresionfolio.h"

#include <QImage>
#include <QString>

// What the invoice preview reads of the invoice before it draws the page,
// besides its rows: the amount in words, whether the retention rows print,
// the scheme's legend and the QR picture.
struct DatosVistaFactura
{
    bool existe = false;
    QString esquema; // upper-cased: "CFDI", "CFD", "CBB", "NOTA"
    qint32 numeroSerie = 0;
    QString importeLetra; // the stored peso total in words, always "MXN"
    bool conRetenciones = false;
    QString textoQr; // a CFDI's
    // A CFDI neither stamped nor cancelled: "Se requiere que se TIMBRE esta
    // factura". It shows no QR and no copy of it leaves the program.
    QString rechazo;
    // The picture of the QR box: a stamped (or cancelled) CFDI's code, a
    // CBB series' stored image; none otherwise.
    QImage qr;
};

// Reads the invoice by its key (bound). No row: nothing but existe false.
// Throws ErrorVeltrano on a failed read and when the series' image cannot
// be written to its work file (`carpetas.Tmp`).
DatosVistaFactura PrepararDatosFactura(const BaseDatos &bd, const Carpetas &carpetas, const QString &factura);

// The print settings of the invoice's series (`[folios facturas]`); a series
// without a row prints with empty texts and no logo. Throws ErrorVeltrano.
ImpresionFolio LeerImpresionFolio(const BaseDatos &bd, qint32 numeroSerie);

// The company's logo for the page: ExtraerLogotipo first (which sets
// `carpetas.Logotipo` and shows its own failure), then that file's picture;
// a null picture when there is none.
QImage LogotipoVistaPrevia(const BaseDatos &bd, Carpetas &carpetas);
