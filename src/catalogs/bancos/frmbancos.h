#pragma once

#include "lists/ventanalista/ventanalista.h"

// The banks list ("Bancos"): the catalog of the banks that payments name,
// shown through the list-window base from its definition in `tablas`.
class FrmBancos : public VentanaLista
{
    Q_OBJECT
public:
    explicit FrmBancos(QWidget *padre = nullptr);

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void cerrarLista();
};
