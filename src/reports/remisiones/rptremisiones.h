#pragma once

#include "reports/remisiones/rptlecturacompartida.h"

// A delivery-note report window: the customer, agent and method boxes, the
// period, the type and status lists and the report list, read into the
// notes' filters; ConsultarReporte fills the grid and, when printing, goes
// on to ImprimirReporte with the filters it read.
class VentanaRemisiones : public VentanaLecturaCompartida
{
    Q_OBJECT
public:
    VentanaRemisiones(const QString &nombre, const QString &caption, const QStringList &entradas,
                      QWidget *padre = nullptr);

    void MostrarReporte(bool Imprimir) final;
    virtual void ConsultarReporte(bool Imprimir) = 0;
    // The print of the filters read last: the rows the run read for it
    // (read here when none).
    virtual void ImprimirReporte(std::shared_ptr<const FilasReporte> filas = {}) = 0;

    const FiltrosRemisiones &filtros() const { return m_filtros; }

protected:
    FiltrosRemisiones leerFiltros();
    void imprimirLayout(const QString &layout, const QString &titulo, const ComandoJerarquico &comando,
                        std::shared_ptr<const FilasReporte> filas);

    FiltrosRemisiones m_filtros;
};

// "Relación de Remisiones Clientes".
class RptRemisionesClientes : public VentanaRemisiones
{
    Q_OBJECT
public:
    explicit RptRemisionesClientes(QWidget *padre = nullptr);
    void ConsultarReporte(bool Imprimir) override;
    void ImprimirReporte(std::shared_ptr<const FilasReporte> filas = {}) override;
};

// "Relación de Remisiones por Agentes".
class RptRemisionesAgentes : public VentanaRemisiones
{
    Q_OBJECT
public:
    explicit RptRemisionesAgentes(QWidget *padre = nullptr);
    void ConsultarReporte(bool Imprimir) override;
    void ImprimirReporte(std::shared_ptr<const FilasReporte> filas = {}) override;
};
