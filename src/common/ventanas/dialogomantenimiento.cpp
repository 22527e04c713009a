/*
 * Builds the window of a maintenance run; the message is created before the bar, and that order
 * places it above.
 */
#include "dialogomantenimiento.h"

#include "common/ventanas/barraprogreso.h"

#include <QProgressBar>

DialogoMantenimiento::DialogoMantenimiento(const QString &nombre, const QString &titulo, const QString &mensaje,
                                           int pasos, const BaseDatos &bd, QWidget *parent)
    : DialogoProceso(nombre, titulo, parent)
    , Msg(crearMensaje(QStringLiteral("Msg"), mensaje, 18))
    , Barra(crearBarra(QStringLiteral("Barra")))
    , m_bd(bd)
{
    // The range counts steps, as iniciarPaso() does, not the percentage seguir() writes.
    Barra->setRange(0, pasos);
    Barra->setValue(0);
    ColorearBarraProgreso(Barra, ColorBarraProgreso);
    setFixedSize(360, 130);
}
