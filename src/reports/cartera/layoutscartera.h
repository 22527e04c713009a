#pragma once

#include "printing/marco/definicionreporte.h"
#include "printing/marco/tablareporte.h"

#include <QHash>
#include <QList>
#include <QString>

// The layouts of the overdue, projection and aging reports and of the
// invoices handed to an agent, as tables: PrnVencimiento1 to 4 and
// PrnProyeccion1 to 4 (customers 1 and 2, suppliers 3 and 4, summary and
// detail), PrnAntiguedad1 and 2, PrnCxC7. Each opens the command handed over
// in DatosReporte.
const QList<TablaReporte> &TablasCartera();

// The layout of that name; throws ErrorVeltrano for a name that is none of
// them.
const DefinicionReporte &LayoutCartera(const QString &nombre);

// The bucket headings Sdo1 to Sdo4 for the run's day limits, as the boxes
// hold them: " a 15 Días", " a 30 Días", " a 45 Días", " + 45 Días".
QHash<QString, QString> EtiquetasRangos(const QString &dias1, const QString &dias2, const QString &dias3);
