#pragma once

#include "platform/report/disenoreporte.h"
#include "printing/facturas/impresionfolio.h"

#include <QImage>
#include <QString>

// The page of the invoice preview, built in code for each drawing: the
// company block and the receiver's box (report header), one band per line
// (detail), a block per delivery note headed by its key and closed by the
// sum of its amounts (group "gr" on `remision`, sorted), the totals, legends
// and stamp data after the last line (footer of group "gf" on `factura`) and
// the scheme's legend at the foot of every page, on Letter paper with
// half-inch margins.

inline constexpr QStringView kFormatoPrecio{u"#,##0.00"};
// After "Decimales": prices and amounts with four decimals.
inline constexpr QStringView kFormatoPrecioDecimales{u"#,##0.0000"};

// The page backgrounds of the toolbar: 0 none ("Normal"), 1 "Copia", 2
// "Original".
inline constexpr int kFondoNormal = 0;
inline constexpr int kFondoCopia = 1;
inline constexpr int kFondoOriginal = 2;

// The background picture of that index, the size of the paper: the word in
// big grey letters slanted upward across the page; a null picture for 0 (or
// any other index).
QImage FondoVistaPrevia(int indice);

// The legend at the foot of every page by the invoice's scheme (upper-cased):
// the printed representation of a CFDi or of a CFD; none for a CBB or a
// NOTA invoice.
QString LeyendaRepresentacionImpresa(const QString &esquema);

// What the page shows besides its rows.
struct EntradaVistaFactura
{
    ImpresionFolio folio; // prints Leyenda1, Domicilio, Leyenda2 and Leyenda3
    QString esquema;
    QString importeLetra;
    bool conRetenciones = false; // the three retention rows
    QImage logotipo;
    QImage qr;
    QString formatoPrecio = kFormatoPrecio.toString();
    int fondo = kFondoNormal;
};

DisenoReporte DisenoVistaFactura(const EntradaVistaFactura &entrada);
