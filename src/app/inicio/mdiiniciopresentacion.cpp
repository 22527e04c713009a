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

constexpr int kTwipsPorPunto = 15;
constexpr QSize kTamanoImagen(84, 84);

// The picture both image boxes carry until the company logo replaces it.
QPixmap imagenIncorporada()
{
    QPixmap p(kTamanoImagen);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(99, 0, 193));
    g.drawRoundedRect(QRectF(2, 2, kTamanoImagen.width() - 4, kTamanoImagen.height() - 4), 14, 14);
    QFont letra(QStringLiteral("Liberation Serif"));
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
        if (m.izquierda1 > 4630) {
            m.visible1 = false;
            m.izquierda1 = 230;
        }
        m.izquierda1 += 15;
    } else {
        if (m.izquierda2 < 230) {
            m.visible1 = true;
            m.izquierda2 = 4630;
        }
        m.izquierda2 -= 15;
    }
}

MDIInicioPresentacion::MDIInicioPresentacion(QWidget *parent)
    : QDialog(parent)
    , m_titulo(new QLineEdit(this))
    , m_version(new QLabel(this))
    , m_escena(new QWidget(this))
    , m_imagen1(new QLabel(m_escena))
    , m_imagen2(new QLabel(m_escena))
    , m_aceptar(new QPushButton(QStringLiteral("Aceptar"), this))
    , m_timer1(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Veltrano"));

    m_titulo->setReadOnly(true);
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setFrame(false);
    QFont fuenteTitulo(QStringLiteral("Liberation Sans"));
    fuenteTitulo.setPointSize(12);
    fuenteTitulo.setBold(true);
    m_titulo->setFont(fuenteTitulo);

    const QPixmap incorporada = imagenIncorporada();
    for (QLabel *imagen : {m_imagen1, m_imagen2}) {
        imagen->setFixedSize(kTamanoImagen);
        imagen->setAlignment(Qt::AlignCenter);
        imagen->setPixmap(incorporada);
    }
    // The scene spans both resting places of the logos.
    m_escena->setFixedSize(4635 / kTwipsPorPunto + kTamanoImagen.width() + 16, kTamanoImagen.height() + 8);
    colocarImagenes();

    m_version->setAlignment(Qt::AlignCenter);

    auto *diseno = new QVBoxLayout(this);
    diseno->addWidget(m_titulo);
    diseno->addWidget(m_escena, 0, Qt::AlignHCenter);
    diseno->addWidget(m_version);
    diseno->addWidget(m_aceptar, 0, Qt::AlignHCenter);
    diseno->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_aceptar, &QPushButton::clicked, this, &QDialog::accept);
    m_timer1->setInterval(10);
    connect(m_timer1, &QTimer::timeout, this, &MDIInicioPresentacion::avanzarMarquesina);

    // Every showing loads the session anew, before the window is displayed.
    CargarSesion(this);
    m_timer1->start();
}

void MDIInicioPresentacion::mostrarVersion(const QString &texto)
{
    m_version->setText(texto);
}

void MDIInicioPresentacion::mostrarTitulo(const QString &titulo)
{
    m_titulo->setText(titulo);
    m_titulo->setCursorPosition(0);
}

void MDIInicioPresentacion::mostrarLogotipo(const QString &archivo)
{
    const QPixmap logo(archivo);
    if (logo.isNull())
        return; // not a picture: the built-in one stays
    const QPixmap escalado = logo.scaled(kTamanoImagen, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_imagen1->setPixmap(escalado);
    m_imagen2->setPixmap(escalado);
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
    m_imagen1->move(m.izquierda1 / kTwipsPorPunto, 4);
    m_imagen2->move(m.izquierda2 / kTwipsPorPunto, 4);
    m_imagen1->setVisible(m.visible1);
    m_imagen2->setVisible(!m.visible1);
}
