#pragma once

#include "common/sesion/basetemporal.h"
#include "reports/cobranza/sentenciascxc.h"
#include "reports/ventana/ventanareporte.h"

class QGroupBox;
class QRadioButton;

// "Relación de Cuentas x Cobrar": the payments of a period grouped by
// customer, agent, method or bank, the payment list, and the agents'
// commissions by day ranges or per invoice.
class RptCxC : public VentanaReporte
{
    Q_OBJECT
public:
    explicit RptCxC(QWidget *padre = nullptr);

    QGroupBox *Frame2;     // "Mostrar", for the two commission choices
    QRadioButton *Option1; // "Todas sus facturas"
    QRadioButton *Option2; // "Solo facturas con pago"

    void MostrarReporte(bool Imprimir) override;

    // The filters as the boxes hold them, each box cleaned and written back.
    FiltrosCxC leerFiltros();

protected:
    void listaElegida(int indice, int elemento) override;

private:
    void mostrarComisiones(int indice, const FiltrosCxC &filtros, bool imprimir);
    void aplicarColumnas(int indice);

    // The work database of the last commissions run, which the grid reads.
    BaseTemporal m_trabajo;
};
