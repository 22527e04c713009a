/*
 * Draws the status bar's pictures and lays out its six panels by hand. The main window's width
 * enters through repartir, which turns it into pixel shares kept in m_anchos; colocar then places
 * the panels from those shares, lending width to the user's panel when its text needs it. Texts
 * and pictures arrive together through mostrar or one at a time through fijarTexto, and a change
 * to panel 6 leads to a new placing. Panel numbers start at 1 outside and array positions at 0
 * inside. No panel shows until repartir has run, because the shares start at zero.
 */
#include "barraestado.h"

#include "common/sesion/entorno.h"
#include "platform/grid/twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kFracciones[6] = {0.58, 0.06, 0.09, 0.10, 0.05, 0.12};
constexpr int kLadoImagen = 16;

// Indexed by panel number minus 1; an empty entry leaves the panel without a tooltip. The text is
// read as UTF-8 because of the "ñ".
const char *const kSugerencias[6] = {"Abrir base de datos", "", "", "", "Cambiar de Año   <F8>", "Abrir usuarios"};

// A database drum: blue for the file kind, green for a server.
void dibujarBase(QPainter &g, const QColor &color, bool servidor)
{
    g.setPen(QPen(color.darker(160), 1));
    g.setBrush(color);
    const QRectF cuerpo(2.5, 3.5, 11, 10);
    g.drawRect(cuerpo);
    g.setBrush(color.lighter(130));
    g.drawEllipse(QRectF(2.5, 1.5, 11, 4));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
    // starting at 180 degrees and spanning 180 draws the lower half, the front edge of a band.
    g.drawArc(QRectF(2.5, 6.5, 11, 4), 180 * 16, 180 * 16);
    g.drawEllipse(QRectF(2.5, 11.5, 11, 4));
    if (servidor) {
        g.setPen(QPen(Qt::white, 1.2));
        g.drawLine(QPointF(8, 14), QPointF(8, 16));
    }
}

// A person; the administrator carries a gold star.
void dibujarUsuario(QPainter &g, bool administrador)
{
    const QColor color = administrador ? QColor(99, 0, 193) : QColor(70, 110, 160);
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    g.drawEllipse(QRectF(4.5, 1, 6, 6));
    QPainterPath cuerpo;
    cuerpo.moveTo(1.5, 15.5);
    cuerpo.cubicTo(1.5, 8, 13.5, 8, 13.5, 15.5);
    cuerpo.closeSubpath();
    g.drawPath(cuerpo);
    if (administrador) {
        g.setBrush(QColor(240, 190, 20));
        g.setPen(QPen(QColor(150, 110, 0), 0.8));
        QPolygonF estrella;
        // Ten corners 36 degrees apart alternate between radius 3.6 and 1.6, which gives five
        // points. The first corner is straight up, at (12, 0.4).
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 1.6 : 3.6;
            const double a = -M_PI / 2 + i * M_PI / 5;
            estrella << QPointF(12 + r * std::cos(a), 4 + r * std::sin(a));
        }
        g.drawPolygon(estrella);
    }
}

} // namespace

QPixmap ImagenPrograma(int imagen)
{
    QPixmap p(kLadoImagen, kLadoImagen);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (imagen) {
    case BarraEstadoPrincipal::kImagenArchivo:
        dibujarBase(g, QColor(60, 120, 210), false);
        break;
    case BarraEstadoPrincipal::kImagenServidor:
        dibujarBase(g, QColor(40, 150, 90), true);
        break;
    case BarraEstadoPrincipal::kImagenAdministrador:
        dibujarUsuario(g, true);
        break;
    case BarraEstadoPrincipal::kImagenUsuario:
        dibujarUsuario(g, false);
        break;
    // Numbers without a drawing, 0 among them, give a null pixmap, which fijarImagen takes as the
    // sign to hide the picture.
    default:
        g.end();
        return QPixmap();
    }
    return p;
}

std::array<int, 6> AnchosPaneles(int anchoTwips)
{
    // Each share is cut to a whole number, so the sum can fall slightly short. For 1075 twips, W
    // is 1015 and the widths are 588, 60, 91, 101, 50 and 121, together 1011.
    const double w = qMax(0, anchoTwips - 60);
    std::array<int, 6> anchos{};
    for (int i = 0; i < 6; ++i)
        anchos[i] = int(kFracciones[i] * w);
    return anchos;
}

// ------------------------------------------------------------------ PanelEstado

PanelEstado::PanelEstado(int indice, QWidget *padre)
    : QFrame(padre)
    , m_indice(indice)
    , m_dibujo(new QLabel(this))
    , m_texto(new QLabel(this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setObjectName(QStringLiteral("Panel%1").arg(indice));
    setToolTip(QString::fromUtf8(kSugerencias[indice - 1]));
    m_dibujo->setFixedSize(kLadoImagen, kLadoImagen);
    m_dibujo->hide();
    // Paths and user names are data: as plain text, characters such as "<" are shown and not read
    // as markup.
    m_texto->setTextFormat(Qt::PlainText);
    // A long path must not widen the panel: the bar sets every width.
    m_texto->setMinimumWidth(0);
    m_texto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(3, 1, 3, 1);
    fila->setSpacing(3);
    fila->addWidget(m_dibujo);
    fila->addWidget(m_texto, 1);
}

QString PanelEstado::texto() const
{
    return m_texto->text();
}

void PanelEstado::fijarTexto(const QString &texto)
{
    m_texto->setText(texto);
}

int PanelEstado::anchoNecesario() const
{
    const QMargins m = layout()->contentsMargins();
    int ancho = m.left() + m.right() + 2 * frameWidth() + m_texto->fontMetrics().horizontalAdvance(m_texto->text());
    // isHidden() tells whether the picture itself was hidden, so the width is also right before
    // the window is first shown, when isVisible() would still be false. A picture adds 16 pixels
    // and the spacing of 3.
    if (!m_dibujo->isHidden())
        ancho += m_dibujo->width() + layout()->spacing();
    return ancho + 2;
}

void PanelEstado::fijarImagen(int imagen)
{
    m_imagen = imagen;
    const QPixmap dibujo = ImagenPrograma(imagen);
    m_dibujo->setPixmap(dibujo);
    m_dibujo->setVisible(!dibujo.isNull());
}

void PanelEstado::mouseDoubleClickEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton)
        Q_EMIT dobleClic(m_indice);
    QFrame::mouseDoubleClickEvent(evento);
}

// --------------------------------------------------------- BarraEstadoPrincipal

BarraEstadoPrincipal::BarraEstadoPrincipal(QWidget *padre)
    : QStatusBar(padre)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    // The panels are placed by hand (repartir), not through the bar's own
    // layout, which would share the width out by its own rules.
    for (int i = 0; i < 6; ++i) {
        m_paneles[i] = new PanelEstado(i + 1, this);
        connect(m_paneles[i], &PanelEstado::dobleClic, this, &BarraEstadoPrincipal::dobleClicPanel);
    }
}

PanelEstado *BarraEstadoPrincipal::panel(int indice) const
{
    // Any number outside 1 to 6 gives null, and texto and fijarTexto rely on that to ignore a
    // wrong panel.
    return indice >= 1 && indice <= 6 ? m_paneles[indice - 1] : nullptr;
}

QString BarraEstadoPrincipal::texto(int panel) const
{
    const PanelEstado *p = this->panel(panel);
    return p ? p->texto() : QString();
}

void BarraEstadoPrincipal::fijarTexto(int panel, const QString &texto)
{
    if (PanelEstado *p = this->panel(panel))
        p->fijarTexto(texto);
    // Panel 6 is the one whose text affects the widths, so the others need no new placing.
    if (panel == 6)
        colocar();
}

void BarraEstadoPrincipal::mostrar(const BarraEstado &valores)
{
    // Panels 3 and 4 are left alone, so a session reload keeps their texts. The placing comes last
    // because it measures both the text and the picture of panel 6.
    m_paneles[0]->fijarTexto(valores.Panel1);
    m_paneles[0]->fijarImagen(valores.ImagenPanel1);
    m_paneles[1]->fijarTexto(valores.Panel2);
    m_paneles[4]->fijarTexto(valores.Panel5);
    m_paneles[5]->fijarTexto(valores.Panel6);
    m_paneles[5]->fijarImagen(valores.ImagenPanel6);
    colocar();
}

void BarraEstadoPrincipal::repartir(int anchoPixeles)
{
    const std::array<int, 6> anchos = AnchosPaneles(PixelesATwips(anchoPixeles));
    for (int i = 0; i < 6; ++i)
        m_anchos[i] = TwipsAPixeles(anchos[i]);
    colocar();
}

void BarraEstadoPrincipal::resizeEvent(QResizeEvent *evento)
{
    QStatusBar::resizeEvent(evento);
    // The shares are reused as they stand: this adapts the panels to a new height, while a new
    // width takes effect through repartir.
    colocar();
}

// Works on a copy of m_anchos, so borrowed width does not pile up from call to call and a shorter
// name gives it back.
void BarraEstadoPrincipal::colocar()
{
    // The user's panel shows the whole name: what it lacks of its share is
    // taken from the path's panel, which is the widest and reads well cut.
    std::array<int, 6> anchos = m_anchos;
    if (anchos[5] > 0) {
        // At most half of the path's panel is lent. With shares of 580 and 120, a need of 150
        // gives 550 and 150, while a need of 500 is held to 290 and gives 290 and 410.
        const int falta = qMin(m_paneles[5]->anchoNecesario() - anchos[5], anchos[0] / 2);
        if (falta > 0) {
            anchos[5] += falta;
            anchos[0] -= falta;
        }
    }
    int x = 0;
    for (int i = 0; i < 6; ++i) {
        m_paneles[i]->setGeometry(x, 0, anchos[i], height());
        m_paneles[i]->setVisible(anchos[i] > 0);
        x += anchos[i];
    }
}

QSize BarraEstadoPrincipal::sizeHint() const
{
    // The panels are outside the bar's layout, so the height must come from here: picture or font,
    // whichever is taller, plus 8. A 20-pixel font gives 28.
    return QSize(400, qMax(kLadoImagen, fontMetrics().height()) + 8);
}

QSize BarraEstadoPrincipal::minimumSizeHint() const
{
    return sizeHint();
}

BarraEstado &barraEstado()
{
    // One record for the whole program, made on the first call. Writing to it does not repaint the
    // bar; mostrar or fijarTexto must follow.
    static BarraEstado b;
    return b;
}
