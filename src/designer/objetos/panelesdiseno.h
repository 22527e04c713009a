#pragma once

#include "designer/lienzo/panelobjeto.h"

#include <QImage>
#include <QPainter>

#include <memory>

class ControlPanel;

// The panes of the six kinds of design object. Each draws from its own
// record in the document into a drawing it keeps (the pane repaints from it
// until it is drawn again), over the record's back colour, or over nothing
// for shapes and lines, which show only their figure.
class PanelDiseno : public PanelObjeto
{
    Q_OBJECT
public:
    PanelDiseno(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre);

    const FilaFormato &registro() const;

    // The kind's drawing with its outline, as a show or an apply draws it.
    virtual void DibujarContorno() = 0;
    // The drawing while a grab handle is held: the same as at rest unless
    // the kind shows its pane's own frame then.
    virtual void DibujarRedimension() { DibujarContorno(); }
    // Whether every move of a resize redraws it (its drawing depends on the
    // size).
    virtual bool redibujarAlRedimensionar() const { return true; }
    // The picture or figure control inside, sized and styled from the
    // record; nothing for the kinds without one.
    virtual void ColocarControl() {}
    // The property row a double-click at `punto` (pixels of the pane) opens.
    virtual int filaDobleClic(const QPoint &punto) const = 0;

    // The geometry, the record's colours and font, the drawing and the
    // control inside.
    void aplicar(const FilaFormato &fila) override;
    // DibujarContorno, unless the drawing kept is already that of the
    // record as it stands at the pane's present size.
    void MostrarContorno();

    const QImage &dibujo() const
    {
        asegurarDibujo();
        return m_dibujo;
    }
    // The pane's back colour; invalid for none.
    QColor fondo() const { return m_fondo; }
    // Whether it shows its own single frame instead of its outline.
    bool bordePropio() const
    {
        asegurarDibujo();
        return m_bordePropio;
    }

protected:
    // The drawing an apply asked for, made now if it is still owed.
    void asegurarDibujo() const;
    // A drawing being made, cleared to the back colour at the pane's size
    // (or the size an owed drawing was due at), kept as the pane's drawing
    // when it ends. Painted on an image every pane shares: a painter's
    // first use of a new image makes its painting engine, which cost more
    // than most drawings themselves.
    // While the pane is first painted with a drawing owed, the drawing is
    // painted straight onto the pane instead and kept at the next paint.
    class Dibujo
    {
    public:
        explicit Dibujo(PanelDiseno &panel);
        ~Dibujo();
        Dibujo(const Dibujo &) = delete;
        Dibujo &operator=(const Dibujo &) = delete;

        QPainter &pintor() { return m_directo ? *m_directo : m_pintor; }
        QSize size() const { return m_tamano; }
        int width() const { return m_tamano.width(); }
        int height() const { return m_tamano.height(); }

    private:
        PanelDiseno &m_panel;
        QSize m_tamano;
        QPainter m_pintor;
        QPainter *m_directo;
    };

    void fijarFondo(const QColor &fondo);
    void fijarBordePropio(bool propio);
    // The record's colours and font onto the pane.
    virtual void tomarAtributos(const FilaFormato &) {}
    // Whether the click that follows a press at `punto` sends the pane
    // behind the other objects of its section.
    virtual bool alFondoConClic(const QPoint &) const { return false; }
    // The picture or figure control inside, painted over the drawing.
    virtual const ControlPanel *control() const { return nullptr; }

    void dibujar(QPainter &pintor) override;
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
    void dibujarContornoVigente();
    void repintarSiCambia();
    // Paints the owed drawing onto the pane's painter without keeping it.
    void pintarDibujoPendiente(QPainter &pintor);

    QImage m_dibujo;
    QColor m_fondo;
    bool m_bordePropio = false;
    // An apply keeps the record and size its outline drawing is due for and
    // draws it when first painted or looked at: most of a large format's
    // objects lie outside the visible part of the canvas when it opens.
    bool m_dibujoPendiente = false;
    // Whether the drawing (made or owed) is DibujarContorno's of
    // m_registroDibujo at m_tamanoDibujo; any other drawing clears it.
    bool m_dibujoVigente = false;
    FilaFormato m_registroDibujo;
    QSize m_tamanoDibujo;
    // While the owed drawing is made: the record it is made from.
    const FilaFormato *m_registroFuente = nullptr;
    // While it is painted straight onto the pane: the pane's painter.
    QPainter *m_pintorDirecto = nullptr;
    // Whether the drawing owed has been painted once without being kept.
    bool m_pendientePintado = false;
    bool m_presionado = false;
    QPoint m_presion;
};

// A label, a data field or a function: a text placed by its alignment on
// the pane's back colour, in the record's font and text colour.
class PanelTexto : public PanelDiseno
{
    Q_OBJECT
public:
    using PanelDiseno::PanelDiseno;

    // Contorno true: the outline by the border code; false: the pane's own
    // single frame.
    void DibujarTexto(bool contorno);
    void DibujarContorno() override { DibujarTexto(true); }
    void DibujarRedimension() override { DibujarTexto(false); }
    bool redibujarAlRedimensionar() const override { return false; }

    virtual QString texto() const = 0;
    // The record's font, as the text is drawn in it.
    const QFont &letra() const { return m_letra; }
    // Where the text last started, twips from the pane's left edge.
    int izquierdaTexto() const
    {
        asegurarDibujo();
        return m_izquierdaTexto;
    }

protected:
    // The pen of border code 0: dotted for a label, solid for the others.
    virtual Qt::PenStyle estiloSinBorde() const { return Qt::SolidLine; }
    // The record's text colour column and its first font column (name,
    // bold, italic, size).
    virtual int columnaColorTexto() const { return 16; }
    virtual int columnaFuente() const { return 19; }
    void tomarAtributos(const FilaFormato &fila) override;

private:
    int m_izquierdaTexto = 0;
    // The record's text colour and font. Kept here rather than set on the
    // pane as its palette and font: setting both on each of a large
    // format's panes took a tenth of its opening.
    QColor m_colorTexto;
    QFont m_letra;
};

class PanelEtiqueta : public PanelTexto
{
    Q_OBJECT
public:
    using PanelTexto::PanelTexto;
    void DibujarEtiqueta(bool contorno) { DibujarTexto(contorno); }
    QString texto() const override;
    int filaDobleClic(const QPoint &) const override;

protected:
    Qt::PenStyle estiloSinBorde() const override { return Qt::DotLine; }
    int columnaColorTexto() const override { return 17; }
    int columnaFuente() const override { return 20; }
};

class PanelDato : public PanelTexto
{
    Q_OBJECT
public:
    using PanelTexto::PanelTexto;
    void DibujarDato(bool contorno) { DibujarTexto(contorno); }
    QString texto() const override;
    int filaDobleClic(const QPoint &) const override;
};

class PanelFuncion : public PanelDato
{
    Q_OBJECT
public:
    using PanelDato::PanelDato;
    void DibujarFuncion(bool contorno) { DibujarTexto(contorno); }
    QString texto() const override;
    int filaDobleClic(const QPoint &) const override { return 19; }
};

// A control inside a pane (an image's picture, a shape's figure): a place
// of its own in the pane, drawn by the pane over its drawing and clipped to
// that place, as a child widget shows. Not a widget of its own: as widgets,
// a large format's pictures and figures cost about as much again to make
// and to paint as their panes. It takes no mouse events: the pane takes
// them and knows where its control lies.
class ControlPanel
{
public:
    explicit ControlPanel(QWidget &panel)
        : m_panel(panel)
    {}
    virtual ~ControlPanel() = default;
    ControlPanel(const ControlPanel &) = delete;
    ControlPanel &operator=(const ControlPanel &) = delete;

    // Its place in the pane's pixels.
    QRect geometry() const { return m_lugar; }
    QSize size() const { return m_lugar.size(); }
    QRect rect() const { return {QPoint(0, 0), m_lugar.size()}; }
    void setGeometry(const QRect &lugar);
    // It shows with its pane.
    bool isVisible() const { return m_panel.isVisible(); }
    // Its place painted again.
    void update() { m_panel.update(m_lugar); }
    // Paints it at its place with a painter of the pane.
    void pintarEnPanel(QPainter &pintor) const;

protected:
    // Its look, in its own coordinates (0, 0 at its place's corner).
    virtual void pintar(QPainter &pintor) const = 0;

private:
    QWidget &m_panel;
    QRect m_lugar;
};

// The image control inside an image pane: the picture, unscaled at its own
// size or stretched over the control.
class ControlImagen : public ControlPanel
{
public:
    using ControlPanel::ControlPanel;
    void fijarImagen(const QImage &imagen, bool estirar);
    const QImage &imagen() const { return m_imagen; }
    bool estirada() const { return m_estirar; }

protected:
    void pintar(QPainter &pintor) const override;

private:
    QImage m_imagen;
    bool m_estirar = false;
};

class PanelImagen : public PanelDiseno
{
    Q_OBJECT
public:
    PanelImagen(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre);

    void DibujarBordeImagen();
    // Reads the picture again from the images folder and places it by the
    // size mode and the alignment.
    void ColocarImagen();
    void DibujarContorno() override { DibujarBordeImagen(); }
    void ColocarControl() override { ColocarImagen(); }
    int filaDobleClic(const QPoint &punto) const override;

    const std::unique_ptr<ControlImagen> Imagen;
    // Whether the point (pixels of the pane) lies on the picture.
    bool sobreImagen(const QPoint &punto) const;

protected:
    void tomarAtributos(const FilaFormato &fila) override;
    bool alFondoConClic(const QPoint &punto) const override { return !sobreImagen(punto); }
    const ControlPanel *control() const override { return Imagen.get(); }

private:
    // The name whose refusal was last shown: each show places the picture
    // again, and the refusal is said once.
    QString m_rechazada;
};

// The shape control inside a shape pane: the figure, filled or not, with or
// without its outline.
class ControlShape : public ControlPanel
{
public:
    using ControlPanel::ControlPanel;

    int figura = 0;
    bool relleno = false;
    QColor colorRelleno;
    int borde = 0;
    QColor colorBorde;

protected:
    void pintar(QPainter &pintor) const override;
};

class PanelShape : public PanelDiseno
{
    Q_OBJECT
public:
    PanelShape(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre);

    void DibujarBordeShape();
    void ColocarShape();
    void DibujarContorno() override { DibujarBordeShape(); }
    void ColocarControl() override { ColocarShape(); }
    int filaDobleClic(const QPoint &) const override { return 9; }

    const std::unique_ptr<ControlShape> Shape;

protected:
    bool alFondoConClic(const QPoint &) const override { return true; }
    const ControlPanel *control() const override { return Shape.get(); }
};

class PanelLinea : public PanelDiseno
{
    Q_OBJECT
public:
    PanelLinea(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre);

    void DibujarLinea();
    void DibujarContorno() override { DibujarLinea(); }
    int filaDobleClic(const QPoint &) const override { return 9; }
};

// Registers the six kinds' panes with the canvas.
void RegistrarPanelesDiseno();
