#pragma once

#include "printing/formatos/documentoformato.h"

#include <QObject>
#include <QPoint>

class Lienzo;
class PanelDiseno;

// One move of grab handle `borde` (1 to 8, clockwise from the top-left
// corner) by dx, dy twips from its grab point: each edge the handle carries
// moves while the object's size on that axis stays above 0, and stays where
// it is otherwise. `movido` answers how far the handle itself moved.
Geometria MoverBorde(int borde, Geometria objeto, int dx, int dy, QPoint &movido);

// The resize of the selected object by the eight grab handles of the
// canvas: press, move and release on a handle. One per canvas, made with
// its first design object.
class BordesObjeto : public QObject
{
    Q_OBJECT
public:
    static BordesObjeto &De(Lienzo &lienzo);

    // Places the eight handles around the object; shows or hides them.
    void ColocarBordes(const PanelDiseno &objeto);
    void MostrarBordes(bool mostrar);

    // The handle's press, move and release, with the pointer in twips of
    // the active section's pane.
    void Presionar(int borde, Qt::MouseButton boton, const QPoint &punto);
    void Mover(const QPoint &punto);
    void Soltar();

    bool Redimensionando = false;
    // The press point, in twips of the section's pane.
    QPoint PuntoBorde;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit BordesObjeto(Lienzo &lienzo);
    // The selected object: the kind's current object of the active section.
    PanelDiseno *seleccionado(TipoObjeto *tipo = nullptr) const;

    Lienzo &m_lienzo;
    int m_borde = 0;
    Qt::MouseButton m_boton = Qt::NoButton;
    // How far the pressed handle has followed the pointer.
    QPoint m_aceptado;
};
