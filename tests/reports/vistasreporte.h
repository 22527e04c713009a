#pragma once

#include "platform/report/paginacionreporte.h"
#include "printing/marco/frmvistareporte.h"

#include <QApplication>
#include <QList>
#include <QStringList>

// What the report tests read of the previews and their pages.

// The layouts' previews that exist (hidden ones too, for the clean-up), or
// only those on screen.
inline QList<FrmVistaReporte *> VistasReporte(bool soloVisibles)
{
    QList<FrmVistaReporte *> r;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *v = qobject_cast<FrmVistaReporte *>(w);
            v && (!soloVisibles || !v->testAttribute(Qt::WA_WState_Hidden)))
            r << v;
    }
    return r;
}

// The detail texts of one field down every page, in order.
inline QStringList DetalleReporte(const DocumentoReporte &doc, const QString &control)
{
    QStringList r;
    for (const PaginaReporte &p : doc.paginas) {
        for (const ElementoPagina &e : p.elementos) {
            if (e.banda == BandaReporte::Detalle && e.control.compare(control, Qt::CaseInsensitive) == 0)
                r << e.texto;
        }
    }
    return r;
}

// The texts a kind of band printed, on one page or down every page.
inline QStringList TextosDeBanda(const PaginaReporte &p, BandaReporte banda)
{
    QStringList r;
    for (const ElementoPagina &e : p.elementos) {
        if (e.banda == banda && e.tipo == TipoElementoPagina::Texto)
            r << e.texto;
    }
    return r;
}

inline QStringList TextosDeBanda(const DocumentoReporte &doc, BandaReporte banda)
{
    QStringList r;
    for (const PaginaReporte &p : doc.paginas)
        r += TextosDeBanda(p, banda);
    return r;
}
