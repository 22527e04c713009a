#pragma once

#include "sales/addendas/frmaddendaseguro.h"

class QFrame;

// "Datos Addenda Inbursa": the claim data that the insurer Inbursa asks with
// the invoice in RegistroActual.Factura: issuer, claim, deductible and
// whether the insured or a third party was served.
class FrmAddendaInbursa : public FrmAddendaSeguro
{
    Q_OBJECT
public:
    explicit FrmAddendaInbursa(QWidget *padre = nullptr);

    QFrame *Frame1 = nullptr, *Frame2 = nullptr;

    void CargarAddendaInbursa();

protected:
    std::optional<RechazoAddenda> validar(const DatosAddendaSeguro &d) const override;
    void guardar(const DatosAddendaSeguro &d) const override;
};
