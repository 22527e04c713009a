#pragma once

#include "platform/report/paginacionreporte.h"
#include "printing/marco/frmvistareporte.h"
#include "vistasreporte.h"

#include <QApplication>
#include <QList>
#include <QStringList>

// What the tests of the overdue, aging and handed-invoice reports read of
// the previews their prints leave open.

// The texts of one control of a band, page after page.
inline QStringList TextosDeControl(const DocumentoReporte &doc, BandaReporte banda, const QString &control)
{
    QStringList r;
    for (const PaginaReporte &p : doc.paginas) {
        for (const ElementoPagina &e : p.elementos) {
            if (e.banda == banda && e.control.compare(control, Qt::CaseInsensitive) == 0)
                r << e.texto;
        }
    }
    return r;
}
