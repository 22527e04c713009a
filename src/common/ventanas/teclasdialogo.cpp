#include "teclasdialogo.h"

#include <QKeyEvent>

bool RetenerTeclaDeCierre(QKeyEvent &evento)
{
    const int tecla = evento.key();
    if (tecla != Qt::Key_Escape && tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    evento.accept();
    return true;
}
