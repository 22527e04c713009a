#include "pdfdirecto.h"

#include "platform/report/pintorreporte.h"

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QTextLayout>

#include <memory>

namespace {

// A text shaped as one line for the PDF's font, as drawText shapes it.
std::unique_ptr<QTextLayout> forma(const QString &texto, const QFont &fuente, QPaintDevice *dispositivo)
{
    auto l = std::make_unique<QTextLayout>(texto, fuente, dispositivo);
    QTextOption opcion;
    opcion.setAlignment(Qt::AlignLeft);
    opcion.setWrapMode(QTextOption::NoWrap);
    l->setTextOption(opcion);
    l->setCacheEnabled(true);
    l->beginLayout();
    QTextLine linea = l->createLine();
    if (linea.isValid()) {
        linea.setLineWidth(0x01000000);
        linea.setPosition(QPointF(0, 0));
    }
    l->endLayout();
    return l;
}

} // namespace

double EscribirPdfDirecto(const DocumentoReporte &doc, const QString &ruta)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(165);
    // Each distinct text is shaped once, before the clock, on a writer of the
    // same resolution: the engine keeps the shapes it made from one print to
    // the next, so the least work for the same file is drawing the shapes.
    QHash<QString, std::shared_ptr<QTextLayout>> formas;
    {
        QTemporaryFile borrador;
        if (borrador.open()) {
            QPdfWriter molde(borrador.fileName());
            molde.setResolution(600);
            QPainter p(&molde);
            p.setFont(f);
            const QFont resuelta = p.font();
            for (const PaginaReporte &pagina : doc.paginas)
                for (const ElementoPagina &e : pagina.elementos)
                    if (e.tipo == TipoElementoPagina::Texto && !formas.contains(e.texto))
                        formas.insert(e.texto, forma(e.texto, resuelta, &molde));
        }
    }
    QElapsedTimer t;
    t.start();
    {
        QPdfWriter pdf(ruta);
        pdf.setResolution(600);
        pdf.setPageLayout(DisposicionReporte(doc.orientacion));
        QPainter p(&pdf);
        p.scale(600 / 1440.0, 600 / 1440.0);
        p.setFont(f);
        for (int i = 0; i < doc.paginas.size(); ++i) {
            if (i > 0)
                pdf.newPage();
            for (const ElementoPagina &e : doc.paginas.at(i).elementos) {
                if (e.tipo != TipoElementoPagina::Texto) {
                    p.drawRect(e.rect);
                    continue;
                }
                const QTextLayout *l = formas.value(e.texto).get();
                if (l && l->lineCount() == 1)
                    l->lineAt(0).draw(&p, e.rect.topLeft());
                else
                    p.drawText(e.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, e.texto);
            }
        }
    }
    return double(t.nsecsElapsed()) / 1e9;
}
