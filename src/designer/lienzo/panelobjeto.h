#pragma once

#include "printing/formatos/documentoformato.h"

#include <QHash>
#include <QWidget>

#include <functional>

class Lienzo;
class QPainter;

// One design object on the canvas: a pane inside its section's pane p(s),
// at the place and size (twips) of its record. This base pane carries what
// every kind shares: the press, move and release of a drag (which the
// canvas's TomarObjeto, MoverObjeto and SoltarObjeto carry out), the click
// that selects it, and a plain outline as its drawing.
//
// How a kind plugs in: derive from PanelObjeto, override dibujar() to draw
// the kind (and aplicar() to take the record's colours, font, caption or
// picture, calling PanelObjeto::aplicar() for the place and size), and
// register a creator under the first letter of the kind's stored `Control`
// word ('E' Etiqueta, 'D' Dato, 'I' Imagen, 'S' Shape, 'L' Línea, 'F'
// Función) in CreadoresPanel(), from the kinds' own Instalar... function:
//
//     CreadoresPanel().insert(QLatin1Char('E'), [](Lienzo &l, const DatosPanel &d, QWidget *padre) {
//         return new PanelEtiqueta(l, d, padre);
//     });
//
// The canvas then makes every object of that kind (read with a format, or
// added) through the creator, and every kind without one as a plain
// PanelObjeto. A shape frame (its array name begins with "s") goes behind
// the other objects of its pane when pressed; every other kind comes to the
// front.
struct DatosPanel
{
    TipoObjeto tipo = TipoObjeto::Etiqueta;
    int seccion = 0;
    int numero = 0;
};

class PanelObjeto : public QWidget
{
    Q_OBJECT
public:
    PanelObjeto(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre);

    TipoObjeto tipo() const { return m_datos.tipo; }
    int seccion() const { return m_datos.seccion; }
    int numero() const { return m_datos.numero; }
    // The name of its array on the canvas: the kind's letter in lower case,
    // "s" and the section ("es3", "fs4").
    QString nombreArreglo() const;

    // Its place and size in its pane, in twips; setting them moves it.
    const Geometria &geometria() const { return m_geometria; }
    void fijarGeometria(const Geometria &geometria);

    // Takes the object's record: here its Height, Left, Top and Width.
    virtual void aplicar(const FilaFormato &fila);

    Lienzo &lienzo() const { return m_lienzo; }

protected:
    // The object's look, painted in its own pixels; a plain dotted outline
    // here.
    virtual void dibujar(QPainter &pintor);

    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    Lienzo &m_lienzo;
    DatosPanel m_datos;
    Geometria m_geometria;
    bool m_presionado = false;
};

// Makes the pane of one kind of object inside `padre` (its section's pane).
using CreadorPanel = std::function<PanelObjeto *(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre)>;

// The creators by the first letter of the kind's `Control` word.
QHash<QChar, CreadorPanel> &CreadoresPanel();
// The kind's letter ('E', 'D', 'I', 'S', 'L', 'F').
QChar LetraTipo(TipoObjeto tipo);
// The pane of the object through its kind's creator, a plain PanelObjeto
// without one.
PanelObjeto *CrearPanel(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre);
