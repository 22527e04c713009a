#include "bordes.h"

#include "objetosdisenador.h"
#include "panelesdiseno.h"

#include "designer/lienzo/bandas.h"
#include "designer/lienzo/escala.h"
#include "designer/lienzo/lienzo.h"

#include "common/sesion/errores.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

// The edges each handle carries: top, left, right, bottom.
struct Aristas
{
    bool arriba, izquierda, derecha, abajo;
};

Aristas aristasDe(int borde)
{
    static const Aristas tabla[8] = {
        {true, true, false, false},  {true, false, false, false}, {true, false, true, false},
        {false, false, true, false}, {false, false, true, true},  {false, false, false, true},
        {false, true, false, true},  {false, true, false, false},
    };
    return borde >= 1 && borde <= 8 ? tabla[borde - 1] : Aristas{false, false, false, false};
}

// One axis of a move: its start edge and then its end edge moved by d where
// they are dragged, each only while the length stays above zero; `movido`
// takes d when either moved.
void moverEje(int &inicio, int &largo, int d, bool porInicio, bool porFin, int &movido)
{
    if (porInicio && largo - d > 0) {
        inicio += d;
        largo -= d;
        movido = d;
    }
    if (porFin && largo + d > 0) {
        largo += d;
        movido = d;
    }
}

} // namespace

Geometria MoverBorde(int borde, Geometria g, int dx, int dy, QPoint &movido)
{
    movido = QPoint(0, 0);
    const Aristas a = aristasDe(borde);
    moverEje(g.arriba, g.alto, dy, a.arriba, a.abajo, movido.ry());
    moverEje(g.izquierda, g.ancho, dx, a.izquierda, a.derecha, movido.rx());
    return g;
}

BordesObjeto::BordesObjeto(Lienzo &lienzo)
    : QObject(&lienzo)
    , m_lienzo(lienzo)
{
    setObjectName(QStringLiteral("BordesObjeto"));
    for (QWidget *b : lienzo.Border)
        b->installEventFilter(this);
}

BordesObjeto &BordesObjeto::De(Lienzo &lienzo)
{
    // Asked for at each object made: made after the canvas's own parts, it
    // stands at the end of the canvas's children, where the look starts.
    const QObjectList &hijos = lienzo.children();
    for (auto it = hijos.crbegin(); it != hijos.crend(); ++it) {
        auto *b = qobject_cast<BordesObjeto *>(*it);
        if (b && b->objectName() == QLatin1String("BordesObjeto"))
            return *b;
    }
    return *new BordesObjeto(lienzo);
}

void BordesObjeto::ColocarBordes(const PanelDiseno &objeto)
{
    m_lienzo.UbicarBordes(objeto);
}

void BordesObjeto::MostrarBordes(bool mostrar)
{
    m_lienzo.VerBordes(mostrar);
}

PanelDiseno *BordesObjeto::seleccionado(TipoObjeto *tipo) const
{
    const DocumentoFormato &d = m_lienzo.documento();
    TipoObjeto t{};
    if (!TipoDePalabra(d.TipoSeleccionado, t))
        return nullptr;
    if (tipo)
        *tipo = t;
    return qobject_cast<PanelDiseno *>(m_lienzo.objeto(t, d.SeccionActiva, d.Actual[std::size_t(IndiceTipo(t))]));
}

void BordesObjeto::Presionar(int borde, Qt::MouseButton boton, const QPoint &punto)
{
    ConManejoDeErrores([&] {
        Redimensionando = true;
        m_borde = borde;
        m_boton = boton;
        m_aceptado = QPoint(0, 0);
        if (PanelDiseno *o = seleccionado())
            o->DibujarRedimension();
        PuntoBorde = punto;
        if (boton != Qt::LeftButton)
            return;
        // The pressed handle stays shown: a hidden widget loses the mouse,
        // and the handle's moves and release must still arrive.
        for (std::size_t b = 0; b < m_lienzo.Border.size(); ++b) {
            if (int(b) + 1 != borde)
                m_lienzo.Border[b]->hide();
        }
    });
}

void BordesObjeto::Mover(const QPoint &puntoDado)
{
    if (!Redimensionando)
        return;
    ConManejoDeErrores([&] {
        PanelDiseno *o = seleccionado();
        if (!o)
            return;
        QPoint punto = puntoDado;
        // In place of holding the pointer inside the band while the left
        // button is down, a point beyond its edges counts as on them.
        if (m_boton == Qt::LeftButton) {
            const int ancho = m_lienzo.bandas.anchoReporte(), alto = m_lienzo.bandas.alto[std::size_t(o->seccion())];
            punto = QPoint(std::clamp(punto.x(), 0, std::max(ancho, 0)), std::clamp(punto.y(), 0, std::max(alto, 0)));
        }
        const int dx = punto.x() - PuntoBorde.x() - m_aceptado.x();
        const int dy = punto.y() - PuntoBorde.y() - m_aceptado.y();
        QPoint movido;
        m_lienzo.levantarObjeto(*o, m_borde >= 1 && m_borde <= 8 ? m_lienzo.Border[std::size_t(m_borde - 1)] : nullptr);
        o->fijarGeometria(MoverBorde(m_borde, o->geometria(), dx, dy, movido));
        m_aceptado += movido;
        ColocarBordes(*o);
        if (o->redibujarAlRedimensionar())
            o->DibujarRedimension();
    });
}

void BordesObjeto::Soltar()
{
    if (!Redimensionando)
        return;
    Redimensionando = false;
    ConManejoDeErrores([&] {
        TipoObjeto tipo{};
        PanelDiseno *o = seleccionado(&tipo);
        if (o)
            m_lienzo.devolverObjeto(*o);
        MostrarBordes(true);
        if (!o)
            return;
        // It ends inside its band as a dropped object does.
        o->fijarGeometria(SoltarDentro(o->geometria(), m_lienzo.bandas.anchoReporte(),
                                       m_lienzo.bandas.alto[std::size_t(o->seccion())]));
        MostrarObjeto(m_lienzo, tipo, o->numero());
        m_lienzo.AcomodarSecciones();
    });
}

bool BordesObjeto::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *borde = qobject_cast<QWidget *>(objeto);
    const auto it = std::find(m_lienzo.Border.begin(), m_lienzo.Border.end(), borde);
    if (!borde || it == m_lienzo.Border.end())
        return QObject::eventFilter(objeto, evento);
    const int numero = int(it - m_lienzo.Border.begin()) + 1;
    const auto enPanel = [&](QEvent *e) {
        const QPointF p = borde->mapToParent(static_cast<QMouseEvent *>(e)->position());
        return QPoint(Twips(p.x()), Twips(p.y()));
    };
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        Presionar(numero, static_cast<QMouseEvent *>(evento)->button(), enPanel(evento));
        return true;
    case QEvent::MouseMove:
        Mover(enPanel(evento));
        return true;
    case QEvent::MouseButtonRelease:
        Soltar();
        return true;
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
        // A release lost to another window ends the resize where it is
        // (a handle taken to the drag layer and back is hidden on the way).
        if (Redimensionando && numero == m_borde && !m_lienzo.cambiandoDeCapa())
            Soltar();
        return false;
    default:
        return QObject::eventFilter(objeto, evento);
    }
}
