#include "formaspequenas.h"

#include <QWidget>

bool ValidarDatos()
{
    return true;
}

void SoltarPanel(QWidget *panel, int boton)
{
    if (!panel || boton != 1)
        return;
    panel->setVisible(true);
    panel->raise();
}
