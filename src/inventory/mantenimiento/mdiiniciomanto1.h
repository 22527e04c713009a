#pragma once

#include "platform/db/basedatos.h"

#include "common/ventanas/dialogomantenimiento.h"

// "Inventario de PRODUCTOS": the stock maintenance run, shown modally from the
// maintenance menu. Once shown it runs the run (MantenimientoInventario),
// moving its bar as each table and then the stock start (pasoIniciado comes
// then), and closes itself at the end: no question before, no message after.
// A failure stops the run, is shown by MostrarError, and the window closes
// all the same; the years already set stay, the stock stays as it was.
class MDIInicioManto1 : public DialogoMantenimiento
{
    Q_OBJECT
public:
    explicit MDIInicioManto1(QWidget *parent = nullptr);
    explicit MDIInicioManto1(const BaseDatos &bd, QWidget *parent = nullptr);

protected:
    void ejecutar() override;
};
