#pragma once

#include "reports/remisiones/rptlecturacompartida.h"

// What tells the delivery-note report windows apart: their report list and
// the routines of their report, each over the entry and the filters read.
struct InformeRemisiones
{
    const QStringList &(*entradas)();
    std::optional<LecturaCompartida> (*lectura)(const BaseDatos &bd, int entrada, const FiltrosRemisiones &filtros);
    SentenciaVentas (*sentencia)(const BaseDatos &bd, int entrada, const FiltrosRemisiones &filtros);
    QList<ColumnaRejillaVentas> (*columnas)(int entrada);
    // Empty for an entry that prints nothing.
    QString (*layout)(int entrada);
    QString (*titulo)(int entrada, const QDate &desde, const QDate &hasta);
    ComandoJerarquico (*comando)(const BaseDatos &bd, int entrada, const FiltrosRemisiones &filtros);
};

// A delivery-note report window: the customer, agent and method boxes, the
// period, the type and status lists and the report list, read into the
// notes' filters; ConsultarReporte fills the grid and, when printing, goes
// on to ImprimirReporte with the filters it read.
class VentanaRemisiones : public VentanaLecturaCompartida
{
    Q_OBJECT
public:
    VentanaRemisiones(const QString &nombre, const QString &caption, const InformeRemisiones &informe,
                      QWidget *padre = nullptr);

    void MostrarReporte(bool Imprimir) final;
    // A print reads once for the grid and the print; the grid alone shows
    // its first screen at once.
    void ConsultarReporte(bool Imprimir);
    // The print of the filters read last: the rows the run read for it
    // (read here when none).
    void ImprimirReporte(std::shared_ptr<const FilasReporte> filas = {});

    const FiltrosRemisiones &filtros() const { return m_filtros; }

protected:
    FiltrosRemisiones leerFiltros();
    void imprimirLayout(const QString &layout, const QString &titulo, const ComandoJerarquico &comando,
                        std::shared_ptr<const FilasReporte> filas);

    FiltrosRemisiones m_filtros;

private:
    InformeRemisiones m_informe;
};

// "Relación de Remisiones Clientes".
class RptRemisionesClientes : public VentanaRemisiones
{
    Q_OBJECT
public:
    explicit RptRemisionesClientes(QWidget *padre = nullptr);
};

// "Relación de Remisiones por Agentes".
class RptRemisionesAgentes : public VentanaRemisiones
{
    Q_OBJECT
public:
    explicit RptRemisionesAgentes(QWidget *padre = nullptr);
};
