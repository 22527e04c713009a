#pragma once

#include "ventanapago.h"

// The payment entry window of either side: `FrmCxCa` ("Cuentas x Cobrar a
// Clientes   ALTAS") and `FrmCxPa` ("Cuentas x Pagar a Proveedores  ALTAS").
// The user chooses the customer (supplier), types the payment of each open
// document in the grid (F8 pays one in full, Delete clears it) and saves one
// payment of series "A"; the list that opened it shows the new row.
class FrmPagoAlta : public VentanaPago
{
    Q_OBJECT
public:
    FrmPagoAlta(LadoPago lado, QWidget *padre = nullptr);

    // The grid's payment column and the balance after it.
    int columnaAbono() const { return lado() == LadoPago::Clientes ? 8 : 9; }

    // Reloads the grid for the customer (supplier) box, dropping every
    // payment typed; lays it out and recomputes the total.
    void MostrarDocumentosPendientes();
    // Applies the payment column's rules and shows the total.
    void RecalcularAbonos();
    void SiguienteTransferencia();
    void SiguienteCheque();
    // Writes a payment into a grid row (as typed, F8 or Delete) and recomputes.
    void fijarAbono(int fila, double abono);
    void GuardarPago();

    const QList<DocumentoPago> &documentos() const { return m_documentos; }
    DatosPago datos() const;

protected:
    void despuesDeSalir(int indice) override;

private:
    void llenarRejilla();
    void teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida) override;

    QList<DocumentoPago> m_documentos;
    qint32 m_socioCargado = -1;
    qint32 m_transferenciaPropuesta = 0;
    qint32 m_chequePropuesto = 0;
};
