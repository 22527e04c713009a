#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/filasreporte.h"

#include <QHash>
#include <QString>

#include <memory>

// What a window hands a report layout just before it shows it: the command
// the layout opens (a plain statement, or a hierarchical one whose chapters
// are "n2", "n3" or "registro"), with its values bound, and the title of its
// page header. The cash cut sets DetalleCorte before its first layout.
struct DatosReporte
{
    ComandoJerarquico Comando;
    QString Titulo;
    // Captions of the layout set by label name after the title, from the
    // run's own values (the day limits of a bucket layout's headings).
    QHash<QString, QString> Etiquetas;
    bool DetalleCorte = false;
    // The database the command reads when it is not the company's: the
    // work database of a computed report's run.
    BaseDatos Base;
    // The rows of the command when the window has read them already (in
    // fewer statements than the command's): the layout reads no other.
    std::shared_ptr<const FilasReporte> Filas;
};
