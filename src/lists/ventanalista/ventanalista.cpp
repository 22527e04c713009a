#include "ventanalista.h"

#include "platform/grid/rejilla.h"

#include <QFrame>
#include <QToolBar>
#include <QVBoxLayout>

// The controls only: the loading, the keys and the layout come with the list
// window's own work.

VentanaLista::VentanaLista(const QString &caption, bool periodo, QWidget *padre)
    : QWidget(padre)
    , CoolBar1(new QFrame(this))
    , Toolbar1(new QToolBar(CoolBar1))
    , Frame1(new QFrame(this))
    , Fg1(new Rejilla(Frame1))
    , m_periodo(periodo)
{
    setWindowTitle(caption);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Fg1->setObjectName(QStringLiteral("Fg1"));
    Fg1->fijarFilasFijas(3);
    Fg1->fijarFilas(3);
    Fg1->fijarColumnasFijas(1);
    auto *capaBarra = new QVBoxLayout(CoolBar1);
    capaBarra->setContentsMargins(0, 0, 0, 0);
    capaBarra->addWidget(Toolbar1);
    auto *capaMarco = new QVBoxLayout(Frame1);
    capaMarco->setContentsMargins(0, 0, 0, 0);
    capaMarco->addWidget(Fg1);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(CoolBar1);
    capa->addWidget(Frame1, 1);
}

VentanaLista::~VentanaLista() = default;

void VentanaLista::Form_Load()
{}

void VentanaLista::keyPressEvent(QKeyEvent *evento)
{
    QWidget::keyPressEvent(evento);
}

void VentanaLista::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
}

void VentanaLista::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
}

bool VentanaLista::event(QEvent *evento)
{
    return QWidget::event(evento);
}
