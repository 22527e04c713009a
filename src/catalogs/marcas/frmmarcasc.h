#pragma once

#include "catalogs/marcas/frmmarcascomun.h"

// The brand edit window ("Marcas  CAMBIOS"): the brand of
// RegistroActual.Numero, its name locked until F8 in its box, and, when the
// company says so, a save that pushes the brand's margins into all its
// products and prices them by the company's method, with "S" in Datos(3) their
// price without VAT and net price too: brand row, margins and prices in one
// unit of work.
class FrmMarcasC : public FrmMarcasComun
{
    Q_OBJECT
public:
    explicit FrmMarcasC(QWidget *padre = nullptr);

protected:
    void guardarAdemas(const BaseDatos &bd, qint32 numero) override;
    int cajaDeF8(int indice) const override { return indice == 1 ? 1 : -1; }
};
