#pragma once

#include "printing/marco/definicionreporte.h"
#include "printing/marco/tablareporte.h"

#include <QHash>
#include <QList>
#include <QString>

// The collections layouts as tables: the collections by customer, agent,
// method and bank, the payment list and the commissions (PrnCxC1 to PrnCxC6).
// The projection, overdue and aging layouts and the invoices handed to an
// agent are the portfolio's (reports/cartera/layoutscartera.h). Each opens the
// command handed over in DatosReporte.
const QList<TablaReporte> &TablasCobranza();

// The layout of that name as FrmVistaReporte shows it; throws ErrorVeltrano
// for a name that is none of them.
const DefinicionReporte &LayoutCobranza(const QString &nombre);

// The captions of the four bucket headings (Sdo1 to Sdo4) of the portfolio's
// projection and overdue layouts for the run's day limits: " a 15 Días",
// " a 30 Días", " a 45 Días", " + 45 Días".
QHash<QString, QString> EtiquetasTramos(const QString &dias1, const QString &dias2, const QString &dias3);
