/*
 * Builds foot buttons and their row, and attaches to each button an event filter that handles Esc.
 * The filter calls `destino` at each press rather than at installation, so the answer may change
 * while the window is open.
 */
#include "botonespie.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// The Esc of one button; it lives as long as the button.
class FiltroEscape : public QObject
{
public:
    FiltroEscape(const std::function<QWidget *()> &destino, QObject *boton)
        : QObject(boton)
        , m_destino(destino)
    {}

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(evento)->key() != Qt::Key_Escape)
            return false;
        if (QWidget *w = m_destino())
            w->setFocus();
        // Consumed even when there is no destination; otherwise the key could go on to a dialog,
        // which Esc closes.
        return true;
    }

private:
    std::function<QWidget *()> m_destino;
};

} // namespace

QPushButton *BotonPie(const QString &texto, QWidget *padre)
{
    auto *boton = new QPushButton(texto, padre);
    boton->setObjectName(QString(texto).remove(QLatin1Char('&')));
    boton->setAutoDefault(false);
    return boton;
}

QHBoxLayout *FilaBotones(std::initializer_list<QPushButton *> botones, QObject *filtro)
{
    auto *fila = new QHBoxLayout;
    fila->addStretch(1);
    for (QPushButton *boton : botones) {
        if (filtro)
            boton->installEventFilter(filtro);
        fila->addWidget(boton);
    }
    return fila;
}

void EscapeDeBotones(std::initializer_list<QPushButton *> botones, const std::function<QWidget *()> &destino)
{
    // Qt runs the filter installed last first, so Esc stops here before a filter installed earlier
    // sees it.
    for (QPushButton *boton : botones)
        boton->installEventFilter(new FiltroEscape(destino, boton));
}
