#pragma once

#include <QString>
#include <QtGlobal>

// The two conditions of the report engine that a layout's start-up handles by
// number (ErrorVeltrano::numero), each with a message of its own; any other
// failure of the engine keeps its own text.
inline constexpr qint32 kReporteSinFilas = 8520;         // the layout has no rows
inline constexpr qint32 kReporteMasAnchoQuePapel = 8542; // the layout does not fit the paper
inline constexpr qint32 kReporteSinImpresora = 482;      // the workstation has no printer to print on

// What a print with no printer installed tells the user: the preview and its
// PDF need none.
inline QString TextoReporteSinImpresora()
{
    return QStringLiteral("No hay ninguna impresora instalada en este equipo.\n"
                          "La vista previa puede guardar el documento en PDF.");
}
