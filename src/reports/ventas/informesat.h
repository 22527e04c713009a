#pragma once

#include "platform/db/basedatos.h"
#include "reports/ventas/sentenciasventas.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The monthly report for the tax authority: the invoices and customer
// credit notes of one month and one fiscal scheme, and the text file made
// from them (one line per document, its fields between "|" signs).

struct FiltroInforme
{
    QDate mes; // only its month and year count
    QString esquema;
};

// The figures a document states where its row holds others: a document in
// a foreign currency states them in that currency, converted line by line
// as it was issued; a cancelled CFD or CFDI (whose row was zeroed) states
// the total and tax of its sealed file. `tipo` is "I" for an invoice, "E"
// for a credit note.
struct CifraDeclarada
{
    QString clave;
    QString tipo;
    double total = 0;
    double iva = 0;
};
// The documents of the month and scheme whose stated figures differ from
// their rows, their files read in `carpetaXml`; a cancelled document whose
// file is missing keeps its row's figures. Throws ErrorVeltrano naming the
// document whose file states a figure that is not finite.
QList<CifraDeclarada> CifrasDeclaradasInforme(const BaseDatos &bd, const FiltroInforme &filtro,
                                              const QString &carpetaXml);

// The total and the transferred tax a sealed CFD or CFDI file states; false
// when the file cannot be read.
bool LeerCifrasXml(const QString &archivo, double *total, double *iva);

// The grid's statement: both selections, ordered by the date text; the month
// bound as a half-open range on the invoice's `Hora` and the note's `Fecha`.
SentenciaVentas SentenciaInforme(const BaseDatos &bd, const FiltroInforme &filtro,
                                 const QList<CifraDeclarada> &cifras = {});
QList<ColumnaRejillaVentas> ColumnasInforme();

// The file's bytes from the grid's rows (columns 1 to 9 as shown): each
// field after a "|", the amounts as "0.00", then "||||", every line with CR
// LF, no rows a single CR LF; Windows-1252 without a byte-order mark.
// Throws ErrorVeltrano naming the document and the field whose text holds a
// character the code page lacks, a "|" or a line break.
QByteArray LineasInformeSat(const QList<QStringList> &filas);

// Writes the file whole (the previous one stays until the new one is
// complete); throws ErrorVeltrano when it cannot.
void EscribirInformeSat(const QString &ruta, const QByteArray &contenido);

// The backup folder, "1", the company's RFC, the month as "mmyyyy", ".txt".
QString RutaInforme(const QString &carpetaBak, const QString &rfc, const QDate &mes);
// "INFORME MENSUAL SAT AL MES DE " and the month's name and year in capitals.
QString TituloInforme(const QDate &mes);

inline const QStringList kEsquemasInforme{QStringLiteral("CBB"), QStringLiteral("CFD"), QStringLiteral("CFDi"),
                                          QStringLiteral("NOTA")};
