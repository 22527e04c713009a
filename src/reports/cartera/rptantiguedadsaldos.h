#pragma once

#include "reports/cartera/antiguedad.h"
#include "reports/ventana/ventanareporte.h"

class QCheckBox;

// "Antiguedad de Saldos": every customer's balance at a cut-off day, by
// customer or by invoice.
class RptAntiguedadSaldos : public VentanaReporte
{
    Q_OBJECT
public:
    explicit RptAntiguedadSaldos(QWidget *padre = nullptr);

    QCheckBox *Check; // "SALDOS MAYOR A CERO"

    void MostrarReporte(bool Imprimir) override;

    // CondicionesReporte's cleaning: the customer box and the series box
    // written back, on every run.
    FiltrosAntiguedad CondicionesReporte();
};
