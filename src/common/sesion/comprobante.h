#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One concept of an electronic document: a line, or the single summary
// concept of a document issued with a description.
struct Concepto
{
    QString NoIdentificacion;
    QString Descripcion;
    QString Unidad;
    double Cantidad = 0;
    double ValorUnitario = 0;
    double Importe = 0;
};

// The amounts of one line of the document in pesos, as the line computed
// them: the document's subtotal, discount and taxes are derived from them.
struct PartidaComprobante
{
    double Importe = 0;   // quantity times price, before the discount
    double Descuento = 0; // the line's discount amount
    double Iva = 0;       // the line's VAT amount
};

// The electronic document being issued, stamped or regenerated. Texts hold
// the values as the document writes them; amounts are in pesos as stored
// (the document builders state a foreign-currency document's amounts in its
// currency). Password holds the key's password in the clear, in memory only:
// it is never stored from here.
struct Comprobante
{
    QString Version;
    QString Serie;
    QString Folio;
    QString Fecha; // "yyyy-mm-ddThh:nn:ss"
    QString Sello;
    QString NoAprobacion;
    QString AnoAprobacion;
    QString FormaDePago;
    QString NoCertificado;
    QString Certificado;
    QString CondicionesDePago;
    QString SubTotal;
    QString Descuento;
    QString MotivoDescuento;
    QString Total;
    QString MetodoDePago;
    QString TipoDeComprobante; // "ingreso" or "egreso"
    QString RegimenFiscal;
    QString LugarExpedicion;
    QString NumCtaPago;
    QString TipoCambio; // four decimals
    QString Moneda;
    QString CadenaOriginal;
    QDateTime ValidoDesde, ValidoHasta;
    QString ArchivoCertificado;
    QString ArchivoLlave;
    QString Password;
    QString AlgoritmoSelloDigital;
    QList<Concepto> Conceptos;
    QList<PartidaComprobante> Partidas; // the document's lines, whatever its concepts
    double TasaIva = 0;
    double TotalIva = 0;
    double RetencionIsr = 0, RetencionIva = 0, RetencionCed = 0;
    QString AlgoritmoHash; // "sha-1"
};

// The session's Comprobante (entorno().comprobante): the windows that issue,
// stamp or regenerate a document keep it there, and only windows and app
// reach it (the routines take and answer it).
Comprobante &ComprobanteSesion();
