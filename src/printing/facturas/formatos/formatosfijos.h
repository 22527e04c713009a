#pragma once

#include "platform/report/disenoreporte.h"
#include "platform/report/filasreporte.h"
#include "printing/facturas/impresionfolio.h"

#include <QString>

// What a fixed invoice or credit-note layout reads besides its rows, set by
// the print-out driver before the layout opens.
struct EntradaFormatoFijo
{
    ImpresionFolio folio;
    QString logotipo;      // the company logo's file; empty when there is none to print
    QString imagenCbb;     // the QR or CBB picture of this print; empty when none
    QString nombreEmpresa; // the company's legal name, the payee of the promissory note
    QString realizarPago;  // where customers pay; empty, no payment place prints
    QString emitio;        // who prints (TextoEmitio), for the layouts that name them
};

// Whether `nombre` ("PrnVerFacturaCFDiNormal", "PrnVerNotaCBBNormal", ...) is
// one of the fixed layouts.
bool EsFormatoFijo(const QString &nombre);

// The layout's bands as designed. Throws ErrorVeltrano for a name that is not
// a fixed layout.
DisenoReporte DisenoFormatoFijo(const QString &nombre);

// The preview's title: "Facturas" or "Notas".
QString TituloFormatoFijo(const QString &nombre);

// The open rules over the rows read (at least one document row): company
// block, legends, logo, picture and the layout's own rules. Throws
// ErrorVeltrano with its message when a rule fails; nothing is printed then.
void AbrirFormatoFijo(DisenoReporte &diseno, const FilasReporte &filas, const EntradaFormatoFijo &entrada);
