#pragma once

#include "platform/db/basedatos.h"

#include "common/ventanas/dialogomantenimiento.h"

// "Saldos y Pagos": the balances maintenance run, shown modally from the
// maintenance menu. Once shown it runs the seven steps (EjecutarMantenimientoSaldos),
// showing each step's caption as its own title before the step starts
// (pasoIniciado comes then), and closes itself at the end; no question before,
// no message after. Failing steps are shown by the run itself and the run goes on.
class MDIInicioManto2 : public DialogoMantenimiento
{
    Q_OBJECT
public:
    explicit MDIInicioManto2(QWidget *parent = nullptr);
    explicit MDIInicioManto2(const BaseDatos &bd, QWidget *parent = nullptr);

protected:
    void ejecutar() override;
};
