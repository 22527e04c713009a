#pragma once

#include "fiscal/emision/solicitudemision.h"
#include "pos/cobro/frmtpvguardar.h"

#include <optional>

class QTimer;

// Payment screen 1: the sale's kind, customer, credit days, payment method,
// account digits, payment conditions and reference. Leaving the customer
// box proposes that customer's own credit days, payment method and account;
// the conditions follow the days. Guardar checks the boxes, then the
// customer's fiscal data and, on a credit sale, the credit limit
// (EmitirIngresoREMISION, to which the dialog is the issue request); a
// refusal blinks in Msg1.
class FrmTpvGuardar1
    : public FrmTpvGuardar
    , public SolicitudEmision
{
    Q_OBJECT
public:
    explicit FrmTpvGuardar1(FrmTpv &llamador, QWidget *padre = nullptr);

    QLabel *Nombre(int indice) const; // 0 the customer's name, 5 the method's
    QLabel *Msg1 = nullptr;
    QTimer *Timer = nullptr;

    void guardar() override;
    // One tick of Msg1's blinking (the Timer's timeout).
    void parpadear();
    // The payment texts of an accepted dialog.
    const std::optional<PagoDialogo> &pago() const { return m_pago; }

    // SolicitudEmision
    ValoresSolicitud valores() const override;
    void escribirFolio(const QString &) override {}
    void escribirTipoCambio(const QString &) override {}
    void escribirCliente(const QString &numero, const QString &nombre) override;
    void escribirPlazo(const QString &plazo) override;

protected:
    void alSalirDeCaja(int indice) override;
    void dobleClic(int indice) override;

private:
    void salirDeCliente();
    void salirDeCuenta();
    void actualizarGuardar();

    QLabel *m_nombre0 = nullptr;
    QLabel *m_nombre5 = nullptr;
    int m_intervalo = 0;
    std::optional<PagoDialogo> m_pago;
};
