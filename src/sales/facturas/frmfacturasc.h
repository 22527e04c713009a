#pragma once

#include "frmfactura.h"

// "Facturas  CAMBIOS": the invoice whose key the list put in
// RegistroActual.Factura.
class FrmFacturasC : public FrmFactura
{
    Q_OBJECT
public:
    explicit FrmFacturasC(QWidget *padre = nullptr)
        : FrmFactura(Modo::Cambio, padre)
    {}
};
