#pragma once

#include "accounts/pagos/guardadopago.h"
#include "ventanapago.h"

class QPlainTextEdit;

// The payment edit window of either side: `FrmCxCc` ("Cuentas x Cobrar a
// Clientes CAMBIOS") and `FrmCxPc` ("Cuentas x Pagar a Proveedores  CAMBIOS"),
// on the payment whose key is in RegistroActual.Pago. The lines are shown
// read-only; the save rewrites the header only. Guardar is hidden while
// Sesion.PermitirGuardar is false (opened from a related-movements grid) and
// disabled for a cancelled or missing payment.
class FrmPagoCambios : public VentanaPago
{
    Q_OBJECT
public:
    FrmPagoCambios(LadoPago lado, QWidget *padre = nullptr);

    QPlainTextEdit *Motivo = nullptr; // the cancellation reason, shown only

    void CargarPago();
    void SumarAbonos();
    void GuardarPago();
    DatosPago datos() const;

protected:
    bool conAyuda(int indice) const override;

private:
    int columnaAbono() const { return lado() == LadoPago::Clientes ? 8 : 9; }
    void teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida) override;

    QString m_clave;
    PagoCargado m_cargado;
};
