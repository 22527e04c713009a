/*
 * Shows the company's name, the version and two logos that slide by turns, and loads the session
 * while being built. The load reports back through the private PresentacionSesion overrides, which
 * write straight into the widgets, so these must be complete before CargarSesion is called.
 * Afterwards a timer advances the marquee state and colocarImagenes() copies it to the two labels.
 */
#include "mdiiniciopresentacion.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Positions are kept in twips and divided by this to place the widgets: 4635 / 15 puts a logo at
// 309.
constexpr int kTwipsPorPunto = 15;
constexpr QSize kTamanoImagen(84, 84);

// The picture both image boxes carry until the company logo replaces it.
QPixmap imagenIncorporada()
{
    QPixmap p(kTamanoImagen);
    // A new pixmap's contents are undefined, so it is cleared first; the corners outside the
    // rounded square then stay transparent.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(99, 0, 193));
    g.drawRoundedRect(QRectF(2, 2, kTamanoImagen.width() - 4, kTamanoImagen.height() - 4), 14, 14);
    QFont letra(QStringLiteral("Liberation Serif"));
    // Sized in pixels, not points, so the letter fits the 84-pixel square whatever the screen's
    // resolution.
    letra.setPixelSize(58);
    letra.setBold(true);
    g.setFont(letra);
    g.setPen(Qt::white);
    g.drawText(QRect(QPoint(0, 0), kTamanoImagen), Qt::AlignCenter, QStringLiteral("V"));
    return p;
}

} // namespace

void PasoMarquesina(Marquesina &m)
{
    if (m.visible1) {
        // The limit is tested before the move. From 225, 294 ticks bring Image1 to 4635; the next
        // one hides it and leaves it at 230 + 15 = 245 for its next turn, and Image2 first moves
        // on the tick after that.
        if (m.izquierda1 > 4630) {
            m.visible1 = false;
            m.izquierda1 = 230;
        }
        m.izquierda1 += 15;
    } else {
        // The mirror case: Image2 goes from 4635 down to 225, then is hidden and left at 4630 - 15
        // = 4615.
        if (m.izquierda2 < 230) {
            m.visible1 = true;
            m.izquierda2 = 4630;
        }
        m.izquierda2 -= 15;
    }
}

// The logos are children of Escena, so their positions are relative to it and Escena must stay
// declared before them in the class.
MDIInicioPresentacion::MDIInicioPresentacion(QWidget *parent)
    : QDialog(parent)
    , Titulo(new QLineEdit(this))
    , Version(new QLabel(this))
    , Escena(new QWidget(this))
    , Image1(new QLabel(Escena))
    , Image2(new QLabel(Escena))
    , Aceptar(new QPushButton(QStringLiteral("Aceptar"), this))
    , m_timer1(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Veltrano"));

    Titulo->setReadOnly(true);
    Titulo->setAlignment(Qt::AlignCenter);
    Titulo->setFrame(false);
    QFont fuenteTitulo(QStringLiteral("Liberation Sans"));
    fuenteTitulo.setPointSize(12);
    fuenteTitulo.setBold(true);
    Titulo->setFont(fuenteTitulo);

    const QPixmap incorporada = imagenIncorporada();
    for (QLabel *imagen : {Image1, Image2}) {
        imagen->setFixedSize(kTamanoImagen);
        imagen->setAlignment(Qt::AlignCenter);
        imagen->setPixmap(incorporada);
    }
    // The scene spans both resting places of the logos.
    Escena->setFixedSize(4635 / kTwipsPorPunto + kTamanoImagen.width() + 16, kTamanoImagen.height() + 8);
    colocarImagenes();

    Version->setAlignment(Qt::AlignCenter);

    auto *diseno = new QVBoxLayout(this);
    diseno->addWidget(Titulo);
    diseno->addWidget(Escena, 0, Qt::AlignHCenter);
    diseno->addWidget(Version);
    diseno->addWidget(Aceptar, 0, Qt::AlignHCenter);
    diseno->setSizeConstraint(QLayout::SetFixedSize);

    connect(Aceptar, &QPushButton::clicked, this, &QDialog::accept);
    // A tick moves 15 twips, one unit of the screen position, so a crossing of 294 ticks takes
    // about three seconds.
    m_timer1->setInterval(10);
    connect(m_timer1, &QTimer::timeout, this, &MDIInicioPresentacion::avanzarMarquesina);

    // Every showing loads the session anew, before the window is displayed.
    CargarSesion(this);
    m_timer1->start();
}

void MDIInicioPresentacion::mostrarVersion(const QString &texto)
{
    Version->setText(texto);
}

void MDIInicioPresentacion::mostrarTitulo(const QString &titulo)
{
    Titulo->setText(titulo);
    // setText leaves the cursor at the end, which would show only the tail of a name longer than
    // the box.
    Titulo->setCursorPosition(0);
}

void MDIInicioPresentacion::mostrarLogotipo(const QString &archivo)
{
    const QPixmap logo(archivo);
    if (logo.isNull())
        return; // not a picture: the built-in one stays
    // The proportions are kept, so a 200 by 100 logo becomes 84 by 42 and the label centres it.
    const QPixmap escalado = logo.scaled(kTamanoImagen, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(escalado);
    Image2->setPixmap(escalado);
    m_conLogotipo = true;
}

void MDIInicioPresentacion::avanzarMarquesina()
{
    PasoMarquesina(m_marquesina);
    colocarImagenes();
}

void MDIInicioPresentacion::colocarImagenes()
{
    const Marquesina &m = m_marquesina;
    Image1->move(m.izquierda1 / kTwipsPorPunto, 4);
    Image2->move(m.izquierda2 / kTwipsPorPunto, 4);
    Image1->setVisible(m.visible1);
    Image2->setVisible(!m.visible1);
}
