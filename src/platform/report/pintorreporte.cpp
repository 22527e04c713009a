#include "pintorreporte.h"
#include "platform/permisosarchivo.h"

#include "platform/error.h"
#include "platform/printers/impresoras.h"
#include "platform/report/erroresreporte.h"
#include "platform/ui/interfazusuario.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>
#include <QThread>

#include <cmath>

namespace {

constexpr double kTwipsPorPulgada = 1440.0;
// The pen of rules and boxes: one point.
constexpr int kGrosorTwips = 20;

Qt::Alignment alineacionQt(AlineacionReporte a)
{
    switch (a) {
    case AlineacionReporte::Centro:
        return Qt::AlignHCenter;
    case AlineacionReporte::Derecha:
        return Qt::AlignRight;
    case AlineacionReporte::Izquierda:
        break;
    }
    return Qt::AlignLeft;
}

// One line of a text shaped for its font, as QPainter::drawText shapes a
// single line (tabs and breaks as spaces, no wrap, left-aligned, the
// painter's direction): a list repeats its texts row after row and page
// after page, and each is shaped once and painted from that shape wherever
// it is drawn again, on any painter of the same resolution.
struct LineaCompuesta
{
    QTextLayout disposicion;
    qreal avance = 0;      // the advance of the whole line, trailing spaces with it
    qreal ancho = 0;       // its natural width
    qreal alto = 0;        // its height, unrounded
    bool sencilla = false; // one line with ink: painted from here
    // Its glyphs where the line places them, for the screen's painter, which
    // puts them down without walking the line again.
    QList<QGlyphRun> glifos;
};

// A line's key among the shapes: the number of its font (as the painter
// resolved it for its device) and its text.
struct ClaveLinea
{
    int letra = 0;
    QString texto;
    bool operator==(const ClaveLinea &o) const { return letra == o.letra && texto == o.texto; }
};

size_t qHash(const ClaveLinea &c, size_t semilla = 0)
{
    return qHashMulti(semilla, c.letra, c.texto);
}

class LineasCompuestas
{
public:
    // The number of a font, named by its key (its face, size, style, the
    // device's resolution and the painter's direction), the same for as
    // long as the application runs.
    int letra(const QString &clave)
    {
        auto i = m_letras.constFind(clave);
        if (i == m_letras.cend())
            i = m_letras.insert(clave, int(m_letras.size()) + 1);
        return i.value();
    }

    // The line of that text for the font numbered `letra` (the painter's
    // font, its resolution and direction), shaped on first use.
    const LineaCompuesta &linea(const QPainter &pintor, int letra, const QString &texto)
    {
        ClaveLinea clave{letra, texto};
        if (const LineaCompuesta *hecha = m_lineas.object(clave))
            return *hecha;
        auto *l = new LineaCompuesta;
        componer(*l, pintor.font(), pintor.layoutDirection(), texto);
        const LineaCompuesta &r = *l;
        m_lineas.insert(std::move(clave), l);
        return r;
    }

    static LineasCompuestas *deEsteHilo()
    {
        // The shapes hold the fonts' engines: only the application's thread
        // keeps them, and they go before its fonts do.
        static LineasCompuestas *lineas = nullptr;
        if (!qApp || QThread::currentThread() != qApp->thread())
            return nullptr;
        if (!lineas) {
            lineas = new LineasCompuestas;
            qAddPostRoutine([] {
                delete lineas;
                lineas = nullptr;
            });
        }
        return lineas;
    }

private:
    static void componer(LineaCompuesta &l, const QFont &fuente, Qt::LayoutDirection direccion, QString texto)
    {
        for (QChar &c : texto) {
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
                c = QLatin1Char(' ');
        }
        l.disposicion.setText(texto);
        l.disposicion.setFont(fuente);
        QTextOption opcion;
        opcion.setTextDirection(direccion);
        opcion.setAlignment(Qt::AlignLeft);
        l.disposicion.setTextOption(opcion);
        l.disposicion.setCacheEnabled(true);
        l.disposicion.beginLayout();
        for (QTextLine linea = l.disposicion.createLine(); linea.isValid(); linea = l.disposicion.createLine()) {
            linea.setLineWidth(0x01000000);
            linea.setPosition(QPointF(0, 0));
        }
        l.disposicion.endLayout();
        if (l.disposicion.lineCount() != 1)
            return;
        const QTextLine linea = l.disposicion.lineAt(0);
        l.avance = linea.horizontalAdvance();
        l.ancho = linea.naturalTextWidth();
        l.alto = linea.ascent() + linea.descent() + (linea.leadingIncluded() ? std::max(0.0, linea.leading()) : 0.0);
        // A text of another length variant, or of only spaces, goes the
        // painter's own way.
        l.sencilla = direccion != Qt::RightToLeft && l.ancho > 0 && !texto.contains(QChar(0x9c));
        if (l.sencilla)
            l.glifos = linea.glyphRuns();
    }

    // About the texts of a dozen pages of a list.
    QCache<ClaveLinea, LineaCompuesta> m_lineas{8192};
    QHash<QString, int> m_letras;
};

// What the painter holds for the texts of this page: their font, set again
// (and its number among the shapes found again) only when a text asks for
// another, and the pen of their colour, set again when a text of another
// colour comes or when rules and boxes have set theirs.
struct LetraPintada
{
    QString fuente; // as the layout names it
    int pixeles = 0;
    bool negrita = false;
    bool cursiva = false;
    int numero = 0;
    bool puesta = false;
    QColor tinta;
    bool tintaPuesta = false;
};

// The shapes of the lines of one text, found once for it: its lines are
// looked up to decide whether they fit and painted from the same shapes.
// Kept for texts of a few lines, far fewer than the shapes kept, so that
// none of them is dropped while the text is painted.
constexpr int kLineasRecordadas = 8;

// The lines as the layout broke them: never broken again here, so that every
// device prints the same lines.
void pintarTexto(QPainter &pintor, const ElementoPagina &e, LetraPintada &letra)
{
    if (e.fondo.isValid())
        pintor.fillRect(e.rect, e.fondo);
    if (e.borde.isValid()) {
        pintor.setPen(QPen(e.borde, kGrosorTwips));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRect(e.rect);
        letra.tintaPuesta = false;
    }
    LineasCompuestas *compuestas = LineasCompuestas::deEsteHilo();
    const int pixeles = std::max(1, int(std::lround(e.puntos * 20)));
    if (!letra.puesta || letra.pixeles != pixeles || letra.negrita != e.negrita || letra.cursiva != e.cursiva
        || letra.fuente != e.fuente) {
        QFont fuente(FamiliaFuenteReporte(e.fuente));
        fuente.setPixelSize(pixeles);
        fuente.setBold(e.negrita);
        fuente.setItalic(e.cursiva);
        pintor.setFont(fuente);
        letra.fuente = e.fuente;
        letra.pixeles = pixeles;
        letra.negrita = e.negrita;
        letra.cursiva = e.cursiva;
        letra.puesta = true;
        // The font as the painter resolved it for its device.
        if (compuestas)
            letra.numero = compuestas->letra(pintor.font().key() + QLatin1Char('\x1f')
                                             + QString::number(pintor.device()->logicalDpiY())
                                             + QLatin1Char(pintor.layoutDirection() == Qt::RightToLeft ? 'r' : 'l'));
    }
    if (!letra.tintaPuesta || letra.tinta != e.color) {
        pintor.setPen(e.color);
        letra.tinta = e.color;
        letra.tintaPuesta = true;
    }
    const int alto = int(e.lineas.size()) * e.interlineado;
    int y = e.rect.top();
    if (e.alineacionVertical == AlineacionVerticalReporte::Centro)
        y += (e.rect.height() - alto) / 2;
    else if (e.alineacionVertical == AlineacionVerticalReporte::Abajo)
        y += e.rect.height() - alto;
    const bool recordar = compuestas && e.lineas.size() <= kLineasRecordadas;
    const LineaCompuesta *recordadas[kLineasRecordadas] = {};
    const auto compuesta = [&](qsizetype i) -> const LineaCompuesta & {
        if (recordar && recordadas[i])
            return *recordadas[i];
        const LineaCompuesta &l = compuestas->linea(pintor, letra.numero, e.lineas.at(i));
        if (recordar)
            recordadas[i] = &l;
        return l;
    };
    // Text beyond its control's box is cut, as the columns of a list must
    // never run into each other; a text within its box needs no cut, which
    // a PDF file would carry for every text.
    bool cabe = alto <= e.rect.height();
    if (cabe) {
        if (compuestas) {
            for (qsizetype i = 0; cabe && i < e.lineas.size(); ++i)
                cabe = e.lineas.at(i).isEmpty() || compuesta(i).avance <= e.rect.width();
        } else {
            const QFontMetricsF medida(pintor.font());
            for (const QString &linea : e.lineas)
                cabe = cabe && medida.horizontalAdvance(linea) <= e.rect.width();
        }
    }
    if (!cabe) {
        pintor.save();
        pintor.setClipRect(e.rect);
    }
    const int banderas = int(alineacionQt(e.alineacion)) | Qt::AlignTop | Qt::TextSingleLine;
    const bool conPluma = pintor.pen().style() != Qt::NoPen;
    // A PDF file or a printer is given the line itself, its characters with
    // its glyphs, so that its text can be found and copied there.
    const bool enPantalla = pintor.paintEngine() && pintor.paintEngine()->type() == QPaintEngine::Raster;
    for (qsizetype i = 0; i < e.lineas.size(); ++i) {
        const QString &linea = e.lineas.at(i);
        const QRect caja(e.rect.left(), y, e.rect.width(), e.interlineado);
        y += e.interlineado;
        if (linea.isEmpty() || !conPluma)
            continue;
        // A line that fits its box is painted from its shape where
        // QPainter::drawText places it; any other takes drawText's own way,
        // cut at its box.
        const LineaCompuesta *l = cabe && compuestas ? &compuesta(i) : nullptr;
        if (!l || !l->sencilla || l->ancho > caja.width() || l->alto > caja.height()) {
            pintor.drawText(caja, banderas, linea);
            continue;
        }
        qreal x = caja.left();
        if (e.alineacion == AlineacionReporte::Derecha)
            x += caja.width() - l->avance;
        else if (e.alineacion == AlineacionReporte::Centro)
            x += (caja.width() - l->avance) / 2;
        if (enPantalla) {
            // The line's own painting takes its place in 64ths of a dot,
            // the fraction cut off.
            const QPointF en(int(x * 64) / 64.0, caja.top());
            for (const QGlyphRun &g : l->glifos)
                pintor.drawGlyphRun(en, g);
        } else {
            l->disposicion.lineAt(0).draw(&pintor, QPointF(x, caja.top()));
        }
    }
    if (!cabe)
        pintor.restore();
}

void pintarForma(QPainter &pintor, const ElementoPagina &e)
{
    pintor.setPen(QPen(e.color, kGrosorTwips));
    pintor.setBrush(e.fondo.isValid() ? QBrush(e.fondo) : QBrush(Qt::NoBrush));
    QRect caja = e.rect;
    const bool cuadrada = e.forma == FormaReporte::Cuadrado || e.forma == FormaReporte::Circulo
                          || e.forma == FormaReporte::CuadradoRedondeado;
    if (cuadrada) {
        const int lado = std::min(caja.width(), caja.height());
        caja = QRect(caja.center().x() - lado / 2, caja.center().y() - lado / 2, lado, lado);
    }
    const double radio = std::min(caja.width(), caja.height()) / 8.0;
    switch (e.forma) {
    case FormaReporte::Rectangulo:
    case FormaReporte::Cuadrado:
        pintor.drawRect(caja);
        break;
    case FormaReporte::Ovalo:
    case FormaReporte::Circulo:
        pintor.drawEllipse(caja);
        break;
    case FormaReporte::RectanguloRedondeado:
    case FormaReporte::CuadradoRedondeado:
        pintor.drawRoundedRect(caja, radio, radio);
        break;
    }
}

} // namespace

QPageLayout DisposicionReporte(OrientacionReporte orientacion)
{
    return QPageLayout(QPageSize(QPageSize::Letter),
                       orientacion == OrientacionReporte::Vertical ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0));
}

void PintarPaginaReporte(QPainter &pintor, const PaginaReporte &pagina, double dpiX, double dpiY, const QImage &fondo)
{
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.scale(dpiX / kTwipsPorPulgada, dpiY / kTwipsPorPulgada);
    if (!fondo.isNull()) {
        const QRectF papel = pintor.worldTransform().inverted().mapRect(QRectF(pintor.viewport()));
        pintor.drawImage(papel, fondo);
    }
    LetraPintada letra;
    for (const ElementoPagina &e : pagina.elementos) {
        switch (e.tipo) {
        case TipoElementoPagina::Texto:
            pintarTexto(pintor, e, letra);
            break;
        case TipoElementoPagina::Linea:
            pintor.setPen(QPen(e.color, kGrosorTwips));
            letra.tintaPuesta = false;
            if (e.inclinacion == InclinacionLinea::Descendente)
                pintor.drawLine(e.rect.topLeft(), e.rect.topLeft() + QPoint(e.rect.width(), e.rect.height()));
            else
                pintor.drawLine(e.rect.topLeft() + QPoint(0, e.rect.height()),
                                e.rect.topLeft() + QPoint(e.rect.width(), 0));
            break;
        case TipoElementoPagina::Caja:
            pintarForma(pintor, e);
            letra.tintaPuesta = false;
            break;
        case TipoElementoPagina::Imagen:
            pintor.save();
            pintor.setClipRect(e.rect);
            if (e.fondo.isValid())
                pintor.fillRect(e.rect, e.fondo);
            // A PDF stores a colour picture as JPEG unless told otherwise,
            // which blurs a bar code's modules; scaling with smoothing
            // greys their edges on any device.
            if (e.codigoBarras) {
                pintor.setRenderHint(QPainter::LosslessImageRendering);
                pintor.setRenderHint(QPainter::SmoothPixmapTransform, false);
            }
            if (!e.imagen.isNull())
                pintor.drawImage(QRectF(e.rectImagen.translated(e.rect.topLeft())), e.imagen);
            pintor.restore();
            if (e.borde.isValid()) {
                pintor.setPen(QPen(e.borde, kGrosorTwips));
                pintor.setBrush(Qt::NoBrush);
                pintor.drawRect(e.rect);
            }
            letra.tintaPuesta = false;
            break;
        }
    }
    pintor.restore();
}

void PintarReporte(const DocumentoReporte &documento, QPagedPaintDevice &dispositivo, int desde, int hasta)
{
    const int total = int(documento.paginas.size());
    const int primera = desde > 0 ? std::min(desde, total) : 1;
    const int ultima = hasta > 0 ? std::min(hasta, total) : total;
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        throw ErrorVeltrano(QStringLiteral("No se pudo abrir el dispositivo de impresión"));
    const double dpiX = dispositivo.logicalDpiX();
    const double dpiY = dispositivo.logicalDpiY();
    for (int p = primera; p <= ultima; ++p) {
        if (p > primera)
            dispositivo.newPage();
        PintarPaginaReporte(pintor, documento.paginas.at(p - 1), dpiX, dpiY, documento.fondo);
    }
    pintor.end();
}

void ImprimirReporte(const DocumentoReporte &documento, QPrinter &impresora)
{
    impresora.setFullPage(true);
    impresora.setPageLayout(DisposicionReporte(documento.orientacion));
    int desde = 0;
    int hasta = 0;
    if (impresora.printRange() == QPrinter::PageRange) {
        desde = impresora.fromPage();
        hasta = impresora.toPage();
    }
    PintarReporte(documento, impresora, desde, hasta);
}

void GuardarReportePdf(const DocumentoReporte &documento, const QString &ruta, const QString &titulo)
{
    QSaveFile archivo(ruta);
    // It prints the company's documents and lists: its owner's (and the
    // installation group's) alone, as the XML beside it.
    if (!archivo.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(archivo, ruta))
        throw ErrorVeltrano(QStringLiteral("No se pudo escribir el archivo ") + ruta + QStringLiteral(": ")
                            + archivo.errorString());
    {
        QPdfWriter pdf(&archivo);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("Veltrano"));
        pdf.setResolution(600);
        pdf.setPageLayout(DisposicionReporte(documento.orientacion));
        PintarReporte(documento, pdf);
    }
    if (!archivo.commit())
        throw ErrorVeltrano(QStringLiteral("No se pudo escribir el archivo ") + ruta + QStringLiteral(": ")
                            + archivo.errorString());
}

bool ImprimirReporteEn(const DocumentoReporte &documento, const QString &impresora, const QString &titulo,
                       bool conDialogo)
{
    if (Impresoras().nombres().isEmpty())
        throw ErrorVeltrano(TextoReporteSinImpresora(), kReporteSinImpresora);
    QPrinter destino(QPrinter::HighResolution);
    Impresoras().preparar(destino, impresora);
    destino.setDocName(titulo);
    destino.setFullPage(true);
    destino.setPageLayout(DisposicionReporte(documento.orientacion));
    destino.setFromTo(1, int(documento.paginas.size()));
    if (conDialogo && !ui().elegirImpresora(destino))
        return false;
    // The paper of the printer the job goes to: the one the dialog chose.
    QString usada = destino.outputFormat() == QPrinter::NativeFormat ? destino.printerName() : QString();
    if (usada.isEmpty())
        usada = impresora.isEmpty() ? ImpresoraPredeterminada() : impresora;
    ComprobarPapelReporte(documento, PapelImpresora(usada));
    ImprimirReporte(documento, destino);
    return true;
}
