/*
 * Ties one design object's pane to its record and to the canvas. CrearPanel makes the pane,
 * aplicar() reads its place from the record into fijarGeometria(), and dibujar() is the step a
 * kind overrides to change its look. Mouse events go on to the canvas in twips, while m_presionado
 * marks an open press, so that a drag whose release is lost still ends, and ends once.
 */
#include "panelobjeto.h"

#include "escala.h"
#include "lienzo.h"

#include <QMouseEvent>
#include <QPainter>

PanelObjeto::PanelObjeto(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre)
    : QWidget(padre)
    , m_lienzo(lienzo)
    , m_datos(datos)
{
    QString nombre = nombreArreglo();
    nombre += QString::number(datos.numero);
    setObjectName(nombre);
    setMouseTracking(false);
}

QString PanelObjeto::nombreArreglo() const
{
    return QString(LetraTipo(m_datos.tipo).toLower()) + QLatin1Char('s') + QString::number(m_datos.seccion);
}

void PanelObjeto::fijarGeometria(const Geometria &g)
{
    // The twips are kept as given, so rounding to pixels does not add up over moves; a height of 0
    // still shows as one pixel.
    m_geometria = g;
    setGeometry(Pixeles(g.izquierda), Pixeles(g.arriba), std::max(Pixeles(g.ancho), 1), std::max(Pixeles(g.alto), 1));
}

void PanelObjeto::aplicar(const FilaFormato &fila)
{
    const int c = Clase(m_datos.tipo).columnaAlto;
    const auto entero = [&](int col) {
        // Stored places are whole twips: read as such without the slower
        // number parse, which gives the same for them.
        bool ok = false;
        const int n = fila[col].toInt(&ok);
        // A text such as "120.6" fails toInt and rounds to 121; one that is no number gives 0.
        return ok ? n : int(std::lround(fila[col].toDouble()));
    };
    fijarGeometria({entero(c), entero(c + 1), entero(c + 2), entero(c + 3)});
    update();
}

void PanelObjeto::dibujar(QPainter &pintor)
{
    pintor.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    // A one-pixel pen draws the right and bottom lines one pixel past the rectangle, so it is
    // shrunk to keep them inside the pane.
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PanelObjeto::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    dibujar(pintor);
}

void PanelObjeto::mousePressEvent(QMouseEvent *evento)
{
    m_presionado = true;
    const QPointF p = evento->position();
    m_lienzo.TomarObjeto(*this, evento->button(), Twips(p.x()), Twips(p.y()));
    evento->accept();
}

void PanelObjeto::mouseMoveEvent(QMouseEvent *evento)
{
    const QPointF p = evento->position();
    m_lienzo.MoverObjeto(*this, Twips(p.x()), Twips(p.y()));
    evento->accept();
}

void PanelObjeto::mouseReleaseEvent(QMouseEvent *evento)
{
    // Cleared before SoltarObjeto, so that a Hide or UngrabMouse arriving during it does not end
    // the drag a second time. It is already false when event() ended the press, and then nothing
    // is selected.
    const bool clic = m_presionado;
    m_presionado = false;
    m_lienzo.SoltarObjeto(*this);
    evento->accept();
    // The click that follows the release selects the object.
    if (clic)
        Q_EMIT m_lienzo.objetoElegido(this);
}

bool PanelObjeto::event(QEvent *evento)
{
    // A release lost to another window (the focus went elsewhere mid-drag)
    // still ends the drag where the object is.
    switch (evento->type()) {
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
        if (m_presionado && !m_lienzo.cambiandoDeCapa()) {
            m_presionado = false;
            if (m_lienzo.objetoEnArrastre())
                m_lienzo.SoltarObjeto(*this);
        }
        break;
    default:
        break;
    }
    return QWidget::event(evento);
}

QHash<QChar, CreadorPanel> &CreadoresPanel()
{
    // Built at the first call, so kinds can register during static initialization in whatever
    // order.
    static QHash<QChar, CreadorPanel> creadores;
    return creadores;
}

QChar LetraTipo(TipoObjeto tipo)
{
    return Clase(tipo).palabra.at(0);
}

PanelObjeto *CrearPanel(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre)
{
    // An unregistered letter gives an empty function; that and a creator returning null both fall
    // through to the plain pane.
    const CreadorPanel creador = CreadoresPanel().value(LetraTipo(datos.tipo));
    if (creador) {
        if (PanelObjeto *panel = creador(lienzo, datos, padre))
            return panel;
    }
    return new PanelObjeto(lienzo, datos, padre);
}
