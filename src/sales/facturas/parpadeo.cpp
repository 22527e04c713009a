/*
 * Keeps the label, the timer and the caller's interval in step: each tick takes its state from
 * SiguientePaso, so 2500 leads to 250 hidden, then 2500 shown, until a 0 stops the cycle.
 */
#include "parpadeo.h"

#include "reglasfacturas.h"

#include <QLabel>
#include <QTimer>

void FijarParpadeo(QLabel &aviso, QTimer &timer, int &intervalo, int nuevo)
{
    intervalo = nuevo;
    if (nuevo == 0) {
        timer.stop();
        aviso.hide();
    } else {
        timer.start(nuevo);
    }
}

void AvanzarParpadeo(QLabel &aviso, QTimer &timer, int &intervalo)
{
    const PasoParpadeo paso = SiguientePaso(intervalo);
    aviso.setVisible(paso.visible);
    intervalo = paso.intervalo;
    if (paso.intervalo == 0)
        timer.stop();
    else
        timer.start(paso.intervalo);
}
