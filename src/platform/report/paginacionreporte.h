#pragma once

#include "platform/report/disenoreporte.h"
#include "platform/report/filasreporte.h"

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>

// The pages of a report: every control of every band placed where it prints,
// in twips from the paper's top left corner, with its text resolved. The
// preview, the printer and the PDF file all paint this one model.

enum class BandaReporte {
    EncabezadoReporte,
    EncabezadoPagina,
    EncabezadoGrupo,
    Detalle,
    PieGrupo,
    PiePagina,
    PieReporte,
};

enum class TipoElementoPagina { Texto, Linea, Caja };

struct ElementoPagina
{
    TipoElementoPagina tipo = TipoElementoPagina::Texto;
    BandaReporte banda = BandaReporte::Detalle;
    // The detail row it prints (counted over all detail rows, from 0), or the
    // group for a group band; -1 for the other bands.
    int fila = -1;
    QString control; // the control's name
    QRect rect;
    QString texto;
    QString fuente;
    double puntos = 8;
    bool negrita = false;
    AlineacionReporte alineacion = AlineacionReporte::Izquierda;
    QColor color;
    bool ajustar = false;  // the text breaks into lines within its width
    bool etiqueta = false; // a label's caption, whose page codes are resolved
};

struct PaginaReporte
{
    QList<ElementoPagina> elementos;

    // The texts of the page, in the order they were placed.
    QStringList textos() const;
    // The first text element whose text is that one; null when none is.
    const ElementoPagina *buscar(const QString &texto) const;
};

struct DocumentoReporte
{
    OrientacionReporte orientacion = OrientacionReporte::Vertical;
    QList<PaginaReporte> paginas;

    int anchoPapel() const { return AnchoPapel(orientacion); }
    int altoPapel() const { return AltoPapel(orientacion); }
};

// Lays the rows out on pages in two passes: the bands first, then the page
// codes of the labels ("%p" the page, "%P" the pages, "%d" the short date and
// "%T" the long time of `momento`). Throws ErrorVeltrano numbered
// kReporteSinFilas when there are no rows and kReporteMasAnchoQuePapel when
// the bands and margins are wider than the paper.
DocumentoReporte PaginarReporte(const DisenoReporte &diseno, const FilasReporte &filas, const QDateTime &momento);

// The label text with its page codes replaced.
QString ResolverCodigosPagina(const QString &texto, int pagina, int paginas, const QDateTime &momento);
