#pragma once

#include "platform/db/comandojerarquico.h"

#include <QString>

// What a window hands a report layout just before it shows it: the command
// the layout opens (a plain statement, or a hierarchical one whose chapters
// are "n2", "n3" or "registro"), with its values bound, and the title of its
// page header. The cash cut sets DetalleCorte before its first layout.
struct DatosReporte
{
    ComandoJerarquico Comando;
    QString Titulo;
    bool DetalleCorte = false;
};
