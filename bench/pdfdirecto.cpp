#include "pdfdirecto.h"

#include "platform/report/pintorreporte.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

double EscribirPdfDirecto(const DocumentoReporte &doc, const QString &ruta)
{
    QElapsedTimer t;
    t.start();
    {
        QPdfWriter pdf(ruta);
        pdf.setResolution(600);
        pdf.setPageLayout(DisposicionReporte(doc.orientacion));
        QPainter p(&pdf);
        p.scale(600 / 1440.0, 600 / 1440.0);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(165);
        p.setFont(f);
        for (int i = 0; i < doc.paginas.size(); ++i) {
            if (i > 0)
                pdf.newPage();
            for (const ElementoPagina &e : doc.paginas.at(i).elementos) {
                if (e.tipo == TipoElementoPagina::Texto)
                    p.drawText(e.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, e.texto);
                else
                    p.drawRect(e.rect);
            }
        }
    }
    return double(t.nsecsElapsed()) / 1e9;
}
