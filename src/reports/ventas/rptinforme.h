#pragma once

#include "reports/ventana/ventanareporte.h"
#include "reports/ventas/informesat.h"

class QLabel;

// "Informe SAT": the invoices and customer credit notes of one month and
// scheme, their print under the issuer's fiscal data, and the month's file
// for the tax authority in the company's backup folder.
class RptInforme : public VentanaReporte
{
    Q_OBJECT
public:
    explicit RptInforme(QWidget *padre = nullptr);

    QLabel *Archivo;

    void MostrarReporte(bool Imprimir) override;
    void ImprimirReporte();
    // Writes the month's file after two questions; a month or scheme other
    // than the last run's is run first, so the file holds the month it is
    // named after.
    void CrearInformeArchivo();
    void ActualizarNombreInforme();
    void AbrirInformes();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    FiltroInforme filtroActual() const;

    bool m_primera = true;
    // The month and scheme of the grid's rows.
    std::optional<FiltroInforme> m_ultimo;
    SentenciaVentas m_sentencia;
    // The rows of the last run, which its print takes.
    std::shared_ptr<const FilasReporte> m_filas;
};
