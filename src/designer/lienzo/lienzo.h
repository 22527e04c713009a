#pragma once

#include "bandas.h"
#include "panelobjeto.h"

#include <QLabel>
#include <QWidget>

#include <array>

class QRubberBand;

// A bar of the canvas that is dragged: pressed, it starts its own drag on
// the canvas; its moves and its release go to the canvas's drag.
class BarraArrastre : public QLabel
{
    Q_OBJECT
public:
    BarraArrastre(Lienzo &lienzo, const QString &texto, QWidget *padre);

protected:
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

    Lienzo &m_lienzo;
};

// A title bar e(i) over its band: pressed and dragged, it sets the height of
// the band above it.
class TituloSeccion : public BarraArrastre
{
    Q_OBJECT
public:
    TituloSeccion(Lienzo &lienzo, int indice, const QString &texto, QWidget *padre);
    int indice() const { return m_indice; }
    // Painted as the active section's bar, or as the others.
    void marcar(bool activo);
    bool activo() const { return m_activo; }

protected:
    void mousePressEvent(QMouseEvent *evento) override;

private:
    int m_indice;
    bool m_activo = false;
};

// A section pane p(s), holding the section's objects.
class PanelSeccion : public QWidget
{
    Q_OBJECT
public:
    PanelSeccion(Lienzo &lienzo, int seccion, QWidget *padre);
    int seccion() const { return m_seccion; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    Lienzo &m_lienzo;
    int m_seccion;
};

// A ruler in centimetres: the horizontal one above the bands, or one beside
// each band counting from 0 at its pane's top.
class Regla : public QWidget
{
    Q_OBJECT
public:
    Regla(bool horizontal, QWidget *padre);
    // Its length in twips (the report width, or the pane's height).
    void fijarLargo(int twips);
    int largo() const { return m_largo; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    bool m_horizontal;
    int m_largo = 0;
    // Kept: a family the system lacks is looked for again in each new font.
    QFont m_letra;
};

// The width bar bv: dragged, it sets the report width.
class BarraAncho : public BarraArrastre
{
    Q_OBJECT
public:
    BarraAncho(Lienzo &lienzo, QWidget *padre);

protected:
    void mousePressEvent(QMouseEvent *evento) override;
};

// The designer's canvas: the horizontal ruler, the title bars e(0) to e(7),
// the section panes p(0) to p(6) with their rulers, the width bar and the
// eight grab handles, over the document the window holds. Every place is
// kept in twips (Bandas, Geometria) and shown at 15 twips to the pixel.
class Lienzo : public QWidget
{
    Q_OBJECT
public:
    explicit Lienzo(DocumentoFormato &documento, QWidget *padre = nullptr);

    DocumentoFormato &documento() const { return *m_documento; }
    void fijarDocumento(DocumentoFormato &documento) { m_documento = &documento; }

    Bandas bandas;
    Regla *hRuler;
    std::array<TituloSeccion *, Bandas::kTitulos> e{};
    std::array<PanelSeccion *, kSeccionesFormato> p{};
    std::array<Regla *, kSeccionesFormato> vRuler{};
    BarraAncho *bv;
    // Border(1) to Border(8) at 0 to 7.
    std::array<QWidget *, 8> Border{};

    // ---- the band stack
    // Grows the bands and the width to their objects, lays every part out
    // again, writes the heights and the width into the document and redraws
    // the rulers; warns once when the canvas passes its bounds.
    void AcomodarSecciones();
    void AjustarSecciones();
    void DibujarReglas();
    void DesmarcarSecciones();
    void MarcarSeccionActiva();
    void UbicarSeccionActiva();
    // The first free number 1 to 50 of the array `nombre` ("es3") in the
    // active section; 51 when all fifty are taken.
    int IndiceLibre(const QString &nombre) const;
    // The back to the start: no objects, the bands and width bar at their
    // first places, no warning given yet.
    void Vaciar();

    // ---- the objects
    PanelObjeto *objeto(TipoObjeto tipo, int seccion, int numero) const;
    // Makes the object's pane from its record (replacing one already there).
    PanelObjeto *agregarObjeto(TipoObjeto tipo, int seccion, int numero);
    void quitarObjeto(TipoObjeto tipo, int seccion, int numero);
    // Every live object of the section.
    QList<PanelObjeto *> objetosDeSeccion(int seccion) const;
    int cuentaObjetos() const;

    // ---- moving objects (the press, move and release of an object)
    void TomarObjeto(PanelObjeto &objeto, Qt::MouseButton boton, int x, int y);
    void MoverObjeto(PanelObjeto &objeto, int x, int y);
    void SoltarObjeto(PanelObjeto &objeto);
    void TraerAlFrente(PanelObjeto &objeto);
    void VerBordes(bool visible);
    void UbicarBordes(const PanelObjeto &objeto);
    bool objetoEnArrastre() const { return m_objetoEnArrastre; }
    // The drag layers: while the front object of a section is dragged or
    // resized, it moves with its handles in a pane of its own laid exactly
    // over its section's pane and stacked right above it, so that its moves
    // leave the section's pane and its other objects untouched (Qt
    // otherwise looks through every object of the section for what covers
    // what at every move). A layer is empty and invisible to the mouse
    // otherwise, and always shown: a layer shown or laid out anew repaints
    // its whole section. `agarre` is the part the press holds (the object
    // or a handle): it keeps the mouse while it changes panes.
    void levantarObjeto(PanelObjeto &objeto, QWidget *agarre);
    // Back to the front of its section's pane, the handles above it.
    void devolverObjeto(PanelObjeto &objeto);
    // Whether a dragged pane is being moved between its section's pane and
    // the drag layer (its hiding then ends no drag).
    bool cambiandoDeCapa() const { return m_cambiandoDeCapa; }

    // ---- dragging bars: the press on e(i) or bv, and the drop on whatever
    // lies under `puntoLienzo` (pixels of the canvas).
    void TomarTitulo(int i, int agarreX, int agarreY);
    void TomarBarra(int agarreX, int agarreY);
    void SoltarArrastre(const QPoint &puntoLienzo);
    void MoverArrastre(const QPoint &puntoLienzo);
    // The drop decided by the control it lands on and the point inside it
    // (twips); nullptr for the background, with the point on the window's
    // scale.
    void SoltarSobre(QWidget *destino, int x, int y);

    // The widest and tallest the visible part of the canvas is, in twips,
    // for the bounds' warnings; the canvas's parent's size by default.
    std::function<QSize()> areaVisible;

Q_SIGNALS:
    // A click on the background or the horizontal ruler.
    void reporteElegido();
    // A click on a pane, or the press on the title bar below it.
    void seccionElegida(int seccion);
    // The click that follows an object's release.
    void objetoElegido(PanelObjeto *objeto);
    // The bands were stacked again.
    void seccionesAcomodadas();

protected:
    void mousePressEvent(QMouseEvent *evento) override;

private:
    void colocar(QWidget *w, int izquierda, int arriba, int ancho, int alto);
    // Whether the eight handles are the last children of their pane, in
    // their order.
    bool bordesAlFrente() const;
    void comprobarLimites();
    // Whether no other object of its pane stands above it.
    bool alFrente(const PanelObjeto &objeto) const;
    // The object and the handles in `desde` into `hacia`, at the front.
    void pasarDeCapa(PanelObjeto &objeto, QWidget *desde, QWidget *hacia);

    DocumentoFormato *m_documento;
    std::array<std::array<std::array<PanelObjeto *, kObjetosPorSeccion + 1>, kSeccionesFormato>, kTiposObjeto>
        m_objetos{};

    bool m_objetoEnArrastre = false;
    std::array<QWidget *, kSeccionesFormato> m_capas{};
    bool m_cambiandoDeCapa = false;
    int m_arrastreX = 0, m_arrastreY = 0;

    // The bar being dragged: 0 to 7 a title bar, 8 the width bar, -1 none.
    int m_barra = -1;
    int m_agarreX = 0, m_agarreY = 0;
    QRubberBand *m_fantasma;

    bool m_avisoAncho = false, m_avisoAlto = false;

    friend class PanelObjeto;
};
