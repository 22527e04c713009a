#pragma once

#include "common/sesion/basetemporal.h"
#include "reports/cartera/cartera.h"
#include "reports/cartera/escrituracartera.h"
#include "reports/ventana/ventanareporte.h"

class QRadioButton;

// The four windows of the open credit balances in columns at a cut-off day:
// "Vencimiento de Cartera de Clientes" (rptVencimientoCobranza), "Proyección
// de Cobranza a Clientes" (rptProyeccionCobranza), "Vencimiento de Cartera a
// Proveedores" (rptVencimientoPagos) and "Proyección de Pagos a Proveedores"
// (rptProyeccionPagos). Every run writes a new work database; the grid and
// the print show the rows it wrote, kept from the run.
class RptCartera : public VentanaReporte
{
    Q_OBJECT
public:
    RptCartera(LadoCartera lado, TipoCartera tipo, QWidget *padre = nullptr);

    // "Vigentes", "Suspendidos", "Todos" (the customers' overdue only).
    QRadioButton *Option1[3] = {nullptr, nullptr, nullptr};
    // "Por Fecha Compra", "Por Fecha ContraRecibo" (the suppliers' projection).
    QRadioButton *Opcion[2] = {nullptr, nullptr};

    void MostrarReporte(bool Imprimir) override;

    // The filters as the boxes hold them, each box cleaned and written back.
    FiltrosCartera leerFiltros();

    LadoCartera lado() const { return m_lado; }
    TipoCartera tipo() const { return m_tipo; }
    // The work database of the last run, once its table is written (a
    // failure of the write thrown here). The one way to it: its table is
    // written apart while the window already shows the run.
    const BaseTemporal &trabajo();
    // The write of the last run's work table, for whoever waits for it.
    EscrituraCartera &escritura() { return m_escritura; }

protected:
    // A window closing waits for its work table; a failure of the write is
    // shown first.
    void closeEvent(QCloseEvent *evento) override;

private:
    QString mensajeVacio() const;
    void aplicarColumnas(bool detalles);

    LadoCartera m_lado;
    TipoCartera m_tipo;
    // Before the write, so the write is waited for before the file goes.
    BaseTemporal m_trabajo;
    // The rows the grid and the print show.
    std::shared_ptr<const TrabajoCartera> m_filas;
    EscrituraCartera m_escritura;
};
