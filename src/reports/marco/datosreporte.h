#pragma once

#include <QString>

// What a window hands a report layout just before it shows it: the command
// the layout opens (a plain statement, or a data-shaping command whose child
// rows are named "registro") and the title of its page header. The cash cut
// sets DetalleCorte before its first layout.
struct DatosReporte
{
    QString Comando;
    QString Titulo;
    bool DetalleCorte = false;
};
