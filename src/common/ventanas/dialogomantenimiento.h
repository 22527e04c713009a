#pragma once

#include "platform/db/basedatos.h"

#include "common/ventanas/dialogoproceso.h"

class QLabel;
class QProgressBar;

// A maintenance run over one company base, shown modally from the maintenance
// menu: its message in 18-point bold over a bar of `pasos` steps in the colour
// of the program's progress bars, in a fixed 360 x 130 window. The run itself
// (ejecutar) is each window's own.
class DialogoMantenimiento : public DialogoProceso
{
    Q_OBJECT
public:
    DialogoMantenimiento(const QString &nombre, const QString &titulo, const QString &mensaje, int pasos,
                         const BaseDatos &bd, QWidget *parent = nullptr);

    QLabel *Msg;
    QProgressBar *Barra;

protected:
    BaseDatos m_bd;
};
