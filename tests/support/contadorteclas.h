#pragma once

#include <QEvent>
#include <QObject>

// Counts the key presses of the objects it hears (installed as their event
// filter); lets every event through.
class ContadorTeclas : public QObject
{
public:
    int teclas = 0;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress)
            ++teclas;
        return false;
    }
};
