#pragma once

#include "platform/report/disenoreporte.h"
#include "platform/report/filasreporte.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// The pages of a report: every control of every band placed where it prints,
// in twips from the paper's top left corner, with its text resolved and
// broken into the lines it prints in. The preview, the printer and the PDF
// file all paint this one model.

enum class BandaReporte {
    EncabezadoReporte,
    EncabezadoPagina,
    EncabezadoGrupo,
    Detalle,
    PieGrupo,
    PiePagina,
    PieReporte,
};

enum class TipoElementoPagina { Texto, Linea, Caja, Imagen };

struct ElementoPagina
{
    TipoElementoPagina tipo = TipoElementoPagina::Texto;
    BandaReporte banda = BandaReporte::Detalle;
    // The detail row it prints (counted over all detail rows, from 0), or the
    // group for a group band; -1 for the other bands.
    int fila = -1;
    QString control; // the control's name
    QString seccion; // its band's name
    QRect rect;
    QString texto;
    QStringList lineas;   // the text as it prints, one line each
    int interlineado = 0; // the height of one line
    QString fuente;       // as the layout names it (FamiliaFuenteReporte gives the face)
    double puntos = 8.25;
    bool negrita = false;
    bool cursiva = false;
    AlineacionReporte alineacion = AlineacionReporte::Izquierda;
    AlineacionVerticalReporte alineacionVertical = AlineacionVerticalReporte::Arriba;
    QColor color;
    QColor fondo;          // invalid: transparent
    QColor borde;          // invalid: none
    bool ajustar = false;  // the text grew into lines within its width
    bool etiqueta = false; // a label's caption, whose page codes are resolved
    InclinacionLinea inclinacion = InclinacionLinea::Descendente;
    FormaReporte forma = FormaReporte::Rectangulo;
    QImage imagen;
    bool codigoBarras = false; // kept lossless and drawn unsmoothed
    QRect rectImagen;          // where the picture lands, from the control's top left corner; cut at rect
};

struct PaginaReporte
{
    QList<ElementoPagina> elementos;

    // The texts of the page, in the order they were placed.
    QStringList textos() const;
    // The first text element whose text is that one; null when none is.
    const ElementoPagina *buscar(const QString &texto) const;
    // The first element of that control; null when none is.
    const ElementoPagina *deControl(const QString &control) const;
};

struct DocumentoReporte
{
    OrientacionReporte orientacion = OrientacionReporte::Vertical;
    QList<PaginaReporte> paginas;
    QImage fondo;       // behind each page
    int anchoUsado = 0; // the bands and their side margins

    int anchoPapel() const { return AnchoPapel(orientacion); }
    int altoPapel() const { return AltoPapel(orientacion); }
};

// Lays the rows out on pages in two passes: the bands first, then the page
// codes of the labels ("%p" the page, "%P" the pages, "%d" the short date,
// "%D" the long date and "%T" the long time of `momento`). Throws
// ErrorVeltrano numbered kReporteSinFilas when there are no rows and
// kReporteMasAnchoQuePapel when the bands and margins are wider than the
// paper.
DocumentoReporte PaginarReporte(const DisenoReporte &diseno, const FilasReporte &filas, const QDateTime &momento);

// The label text with its page codes replaced.
QString ResolverCodigosPagina(const QString &texto, int pagina, int paginas, const QDateTime &momento);

// Throws ErrorVeltrano numbered kReporteMasAnchoQuePapel when the report is
// wider than the paper (in twips, portrait) of the printer it goes to; an
// empty paper is not known and passes.
void ComprobarPapelReporte(const DocumentoReporte &documento, const QSize &papel);
