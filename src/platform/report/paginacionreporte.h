#pragma once

#include "platform/report/disenoreporte.h"
#include "platform/report/filasreporte.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <initializer_list>
#include <iterator>
#include <memory>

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

class PaginasDiferidas;

// The pages of a document, read as a list. Laid out at once (PaginarReporte)
// they are all held; laid out on demand (PaginarReporteDiferido) only their
// number is known at first, from the heights of the bands, and each page is
// laid out the first time it is read, then kept: the preview of a report of
// a thousand pages lays out the pages it shows. Copies share the pages laid
// out, which never change.
class PaginasDocumento
{
public:
    PaginasDocumento() = default;
    PaginasDocumento(QList<PaginaReporte> paginas);
    PaginasDocumento(std::initializer_list<PaginaReporte> paginas)
        : m_hechas(paginas)
    {}
    explicit PaginasDocumento(std::shared_ptr<PaginasDiferidas> diferidas);

    qsizetype size() const;
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    const PaginaReporte &at(qsizetype i) const;
    const PaginaReporte &operator[](qsizetype i) const { return at(i); }
    const PaginaReporte &first() const { return at(0); }
    const PaginaReporte &last() const { return at(size() - 1); }
    // The page, or an empty one past the last.
    PaginaReporte value(qsizetype i) const;
    // Adds a page after the last (the pages on demand are all laid out first).
    void append(PaginaReporte pagina);
    // Whether the page has been laid out already.
    bool hecha(qsizetype i) const;

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PaginaReporte;
        using difference_type = qsizetype;
        using pointer = const PaginaReporte *;
        using reference = const PaginaReporte &;
        const_iterator() = default;
        const_iterator(const PaginasDocumento *paginas, qsizetype i)
            : m_paginas(paginas)
            , m_i(i)
        {}
        reference operator*() const { return m_paginas->at(m_i); }
        pointer operator->() const { return &m_paginas->at(m_i); }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator r = *this;
            ++m_i;
            return r;
        }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator &o) const { return m_i != o.m_i; }

    private:
        const PaginasDocumento *m_paginas = nullptr;
        qsizetype m_i = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QList<PaginaReporte> m_hechas; // every page, when none is left on demand
    std::shared_ptr<PaginasDiferidas> m_diferidas;
};

struct DocumentoReporte
{
    OrientacionReporte orientacion = OrientacionReporte::Vertical;
    PaginasDocumento paginas;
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

// The same pages and the same conditions, each page laid out only when it is
// first read: the layout and the rows are kept with the document, the number
// of pages counted from the bands' heights (only the growing texts are read
// for it), and the first page laid out at once, so that a failure of the
// layout's own rules shows here.
DocumentoReporte PaginarReporteDiferido(DisenoReporte diseno, FilasReporte filas, const QDateTime &momento);

// The label text with its page codes replaced.
QString ResolverCodigosPagina(const QString &texto, int pagina, int paginas, const QDateTime &momento);

// Throws ErrorVeltrano numbered kReporteMasAnchoQuePapel when the report is
// wider than the paper (in twips, portrait) of the printer it goes to; an
// empty paper is not known and passes.
void ComprobarPapelReporte(const DocumentoReporte &documento, const QSize &papel);
