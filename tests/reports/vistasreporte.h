#pragma once

#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "printing/marco/frmvistareporte.h"

#include <QApplication>
#include <QImage>
#include <QList>
#include <QPainter>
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

// A page of a report as it prints, for a look: drawn at 120 dots per inch on
// white into a PNG file.
inline bool GuardarPaginaReporte(const DocumentoReporte &doc, int pagina, const QString &archivo)
{
    constexpr double kDpi = 120.0;
    QImage imagen(int(doc.anchoPapel() * kDpi / 1440.0), int(doc.altoPapel() * kDpi / 1440.0), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    PintarPaginaReporte(pintor, doc.paginas.at(pagina), kDpi, kDpi, doc.fondo);
    pintor.end();
    return imagen.save(archivo);
}
