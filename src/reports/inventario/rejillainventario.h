#pragma once

#include "lists/ayudas/ayuda.h"
#include "platform/db/basedatos.h"

#include <QList>
#include <QString>

class QLineEdit;
class Rejilla;
class VentanaReporte;

// What the stock report windows share around their grid.

// One grid column after the fixed one: caption, alignment, width, format
// (no width: the caption only).
struct ColumnaGrid
{
    QString caption;
    int alineacion;
    int ancho;
    QString formato;
};

// The captions the report's statement names (the server kind's quoted names
// come back in lower case), with the widths, alignments and formats, and the
// header row's height when given.
void AplicarColumnasInventario(Rejilla &g, const QList<ColumnaGrid> &columnas, int altoEncabezado);

// A run that stops before its statement: the grid emptied, the warning shown.
void DetenerConAviso(VentanaReporte &v, const QString &aviso);

// The lookup of a box whose kind the frame does not know, on the session's
// lookup record and database: a chosen row's first column goes into the box.
void ElegirDeAyuda(QLineEdit *caja, TipoAyuda tipo, Ayuda &ayuda, const BaseDatos &base, const EntornoAyuda &contexto);

// Today as the titles write it, "dd mmm yyyy".
QString HoyTitulo();

inline const QString kImporteInventario = QStringLiteral("#,##0.00");
inline const QString kFechaInventario = QStringLiteral("dd mmm yyyy");
