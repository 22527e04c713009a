/*
 * Builds the main window's toolbar and turns its clicks into numbered signals. The constructor
 * fills fifteen positions in order, some of them separators, and hangs a drop-down menu on buttons
 * 1 and 7. A click on a button emits botonPulsado with its position, and a click on a drop-down
 * item emits itemPulsado with the button and the item, all counted from 1. The accessors use the
 * same numbers and give null for one that does not exist, so other code can show, hide or disable
 * a button without knowing its caption.
 */
#include "barraherramientas.h"

#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <functional>

namespace {

// A 24-pixel picture on a clear ground, drawn by `trazo`; `suave` smooths
// its edges.
QIcon icono(bool suave, const std::function<void(QPainter &)> &trazo)
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the icon; a pixmap
        // should not be copied while it is still being painted.
        QPainter g(&p);
        if (suave)
            g.setRenderHint(QPainter::Antialiasing);
        trazo(g);
    }
    return QIcon(p);
}

// The alignment picture: lines set left, centred or right.
QIcon iconoAlinear(Qt::Alignment lado)
{
    return icono(false, [lado](QPainter &g) {
        g.setPen(QPen(QColor(50, 50, 60), 2));
        const int largos[4] = {18, 12, 16, 10};
        for (int i = 0; i < 4; ++i) {
            const int largo = largos[i];
            // The lines lie between x = 3 and x = 21, and the longest, 18, fills that span on
            // every side. The line of 12 starts at 3 when set left, at 6 when centred and at 9
            // when set right.
            int x = 3;
            if (lado & Qt::AlignHCenter)
                x = (24 - largo) / 2;
            else if (lado & Qt::AlignRight)
                x = 21 - largo;
            g.drawLine(x, 5 + i * 5, x + largo, 5 + i * 5);
        }
    });
}

// The point-of-sale picture: a cash register.
QIcon iconoPuntoDeVenta()
{
    return icono(true, [](QPainter &g) {
        g.setPen(QPen(QColor(60, 40, 100), 1.2));
        g.setBrush(QColor(99, 0, 193));
        g.drawRoundedRect(QRectF(2.5, 12.5, 19, 9), 2, 2);
        g.setBrush(QColor(210, 230, 255));
        g.drawRect(QRectF(5.5, 3.5, 13, 7));
        g.setPen(QPen(Qt::white, 1.5));
        for (int i = 0; i < 3; ++i)
            g.drawPoint(QPointF(7 + i * 5, 16.5));
    });
}

// Closing the active window: a window with a red cross.
QIcon iconoCerrar()
{
    return icono(true, [](QPainter &g) {
        g.setPen(QPen(QColor(60, 60, 80), 1.2));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(2.5, 3.5, 17, 14));
        g.setBrush(QColor(70, 110, 160));
        g.drawRect(QRectF(2.5, 3.5, 17, 3.5));
        // The cross is drawn last so that it lies over the window's corner.
        g.setPen(QPen(QColor(200, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(12, 12), QPointF(21, 21));
        g.drawLine(QPointF(21, 12), QPointF(12, 21));
    });
}

} // namespace

BarraHerramientas::BarraHerramientas(QWidget *padre)
    : QToolBar(padre)
    , m_desplegable1(new QMenu(this))
    , m_desplegable7(new QMenu(this))
{
    setObjectName(QStringLiteral("Toolbar1"));
    setWindowTitle(QStringLiteral("Toolbar1"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(24, 24));
    // The bar is a fixed part of the window: its context menu would let the
    // user hide it.
    toggleViewAction()->setEnabled(false);
    toggleViewAction()->setVisible(false);

    const QStyle *estilo = style();
    auto estandar = [estilo](QStyle::StandardPixmap cual) { return estilo->standardIcon(cual); };
    auto agregar = [this](int indice, const QString &titulo, const QString &sugerencia, const QIcon &icono) {
        QAction *a = addAction(icono, titulo);
        // Without a tip of its own, a button uses its caption with the "&" mnemonic mark removed.
        // The key names passed as tips are only text: no shortcut is set on these actions.
        a->setToolTip(sugerencia.isEmpty() ? QString(titulo).remove(QLatin1Char('&')) : sugerencia);
        a->setObjectName(QStringLiteral("Boton%1").arg(indice));
        // The position is captured by value, since the signal is emitted long after this helper
        // has returned.
        connect(a, &QAction::triggered, this, [this, indice] { Q_EMIT botonPulsado(indice); });
        m_botones[indice - 1] = a;
    };
    auto separar = [this](int indice) { m_botones[indice - 1] = addSeparator(); };

    // Each call appends to the bar, so the order of the calls is the order on screen. The number
    // must match that place, because the main window chooses its action by it.
    agregar(1, QStringLiteral("Pv"), QStringLiteral("F9"), iconoPuntoDeVenta());
    separar(2);
    agregar(3, QStringLiteral("Buscar"), QStringLiteral("F4"), estandar(QStyle::SP_FileDialogContentsView));
    agregar(4, QStringLiteral("Filtrar"), QStringLiteral("Ctrl-B"), estandar(QStyle::SP_FileDialogListView));
    agregar(5, QStringLiteral("Permisos"), QStringLiteral("Ctrl-F9"), estandar(QStyle::SP_FileDialogDetailedView));
    separar(6);
    agregar(7, QStringLiteral("Alinear"), QString(), iconoAlinear(Qt::AlignHCenter));
    separar(8);
    agregar(9, QStringLiteral("Terminar"), QStringLiteral("Alt-F4"), estandar(QStyle::SP_DialogCloseButton));
    separar(10);
    // The two empty buttons keep their places in the numbering, so "&Cerrar" stays at 14.
    agregar(11, QString(), QString(), QIcon());
    agregar(12, QString(), QString(), QIcon());
    separar(13);
    agregar(14, QStringLiteral("&Cerrar"), QStringLiteral("Ctrl-F4"), iconoCerrar());
    separar(15);

    // Positions 11 and 12 have no action; they are not shown.
    m_botones[10]->setVisible(false);
    m_botones[11]->setVisible(false);
    // The administrator's tools wait for the rights load.
    for (int i : {5, 6, 7})
        m_botones[i - 1]->setVisible(false);

    QAction *configurar = m_desplegable1->addAction(QStringLiteral("Configurar"));
    connect(configurar, &QAction::triggered, this, [this] { Q_EMIT itemPulsado(1, 1); });
    // The order matters: the main window turns items 1, 2 and 3 into left, centre and right
    // through a table of its own, so both must change together.
    const std::pair<const char *, Qt::Alignment> lados[] = {
        {"Izquierda", Qt::AlignLeft}, {"Centrar", Qt::AlignHCenter}, {"Derecha", Qt::AlignRight}};
    for (int i = 0; i < 3; ++i) {
        QAction *a = m_desplegable7->addAction(iconoAlinear(lados[i].second), QString::fromLatin1(lados[i].first));
        connect(a, &QAction::triggered, this, [this, i] { Q_EMIT itemPulsado(7, i + 1); });
    }
    for (auto [indice, menu] : {std::pair{1, m_desplegable1}, std::pair{7, m_desplegable7}}) {
        m_botones[indice - 1]->setMenu(menu);
        // The button acts on a click; its arrow opens the drop-down.
        if (auto *b = qobject_cast<QToolButton *>(widgetForAction(m_botones[indice - 1])))
            b->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

QAction *BarraHerramientas::boton(int indice) const
{
    // Separators are returned too, so a caller that wants a real button must test isSeparator().
    return indice >= 1 && indice <= 15 ? m_botones[indice - 1] : nullptr;
}

QMenu *BarraHerramientas::desplegable(int indice) const
{
    return indice == 1 ? m_desplegable1 : indice == 7 ? m_desplegable7 : nullptr;
}

QAction *BarraHerramientas::itemDesplegable(int boton, int item) const
{
    const QMenu *menu = desplegable(boton);
    // The null menu is tested first, since the item count is read through it. Button 7 with item 2
    // gives "Centrar"; button 1 with item 2 gives null, as its menu has one item.
    if (!menu || item < 1 || item > menu->actions().size())
        return nullptr;
    return menu->actions().at(item - 1);
}
