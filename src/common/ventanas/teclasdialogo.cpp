/*
 * Two key filters for entry windows: both answer true only for Escape, Return and the keypad's
 * Enter, whatever the modifiers, so the caller can pass other keys on.
 */
#include "teclasdialogo.h"

#include <QKeyEvent>
#include <QWidget>

bool RetenerTeclaDeCierre(QKeyEvent &evento)
{
    const int tecla = evento.key();
    if (tecla != Qt::Key_Escape && tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    evento.accept();
    return true;
}

bool TeclaSalirOSiguiente(int clave, QWidget *salir, const std::function<void()> &siguiente)
{
    switch (clave) {
    case Qt::Key_Escape:
        salir->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        siguiente();
        return true;
    default:
        return false;
    }
}
