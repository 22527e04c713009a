#pragma once

#include "frmfactura.h"

// "Facturas  ALTAS": a new invoice, opened by the invoice list's add button.
class FrmFacturasA : public FrmFactura
{
    Q_OBJECT
public:
    explicit FrmFacturasA(QWidget *padre = nullptr)
        : FrmFactura(Modo::Alta, padre)
    {}
};
