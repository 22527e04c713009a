#pragma once

#include "catalogs/productos/frmproductoscomun.h"

// The product add window ("Productos  ALTAS"): the price page and the page
// "Otros" (alternate codes, description, commission, discount, limits), the
// company's VAT rate to start with, the code proposed from the brand when
// the company numbers codes by brand, and the warnings on a code that exists
// and on an alternate code another product holds. The new row starts at 0
// and empty, is written in one unit of work and appended to the list.
class FrmProductosA : public FrmProductosComun
{
    Q_OBJECT
public:
    explicit FrmProductosA(QWidget *padre = nullptr);

    void ProponerCodigo(qint64 marca);
    void ValidarCodigoNuevo();

protected:
    void IniciarAlta() override;
    QVariant claveNueva(const BaseDatos &bd) override;
    void alSalirDeCaja(int indice) override;
    void completarValores(QVariantMap &valores) override;
};
