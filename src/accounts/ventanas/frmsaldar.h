#pragma once

#include "accounts/pagos/guardadopago.h"
#include "ventanapago.h"

// The settle window of either side: `FrmCxCs` ("SALDAR Cuentas x Cobrar de
// Clientes") and `FrmCxPs` ("SALDAR Cuentas x Pagar de Proveedores"). The
// user gives a period ("aaaa" or "mmaaaa"), optionally a customer (supplier)
// and balance bounds, removes the rows that must stay open, and the run
// writes one payment of series "SIS" per customer (supplier) listed.
class FrmSaldar : public VentanaPago
{
    Q_OBJECT
public:
    FrmSaldar(LadoPago lado, QWidget *padre = nullptr);

    void CargarPorSaldar();
    void SumarSaldos();
    // Delete in the grid: the current row leaves it after two questions.
    void QuitarFila();
    void Saldar();

    const QList<FilaSaldar> &filas() const { return m_filas; }

protected:
    void despuesDeSalir(int indice) override;
    QWidget *focoDe(FocoPago foco) const override;

private:
    void llenarRejilla();
    void teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida) override;
    int indicePeriodo() const { return lado() == LadoPago::Clientes ? 4 : 3; }

    QList<FilaSaldar> m_filas;
    QList<int> m_numeros; // the row numbers of the last load, kept through removals
};
