#pragma once

#include "reports/ventana/ventanareporte.h"
#include "reports/ventas/sentenciasventas.h"

class QCheckBox;

// A sales report window: the report window with the run split as the sales
// reports have it (ConsultarReporte fills the grid and, when printing, goes
// on to ImprimirReporte with the filters it read), the tool bar of six
// buttons, and the invoice filters these windows share.
class VentanaVentas : public VentanaReporte
{
    Q_OBJECT
public:
    VentanaVentas(const QString &nombre, const QString &caption, QWidget *padre, bool seisBotones = true);

    void MostrarReporte(bool Imprimir) final;
    virtual void ConsultarReporte(bool Imprimir) = 0;
    virtual void ImprimirReporte() = 0;

    // The filters of the last run (or of the boxes now, before any).
    const FiltrosVentas &filtros() const { return m_filtros; }

protected:
    // "Cliente:" Datos(0), "Agente:" Datos(1), "Serie:" Datos(2); the period;
    // "Departamento" Combo(0), "Status" Combo(1), "Documentos" Combo(2),
    // "Tipo" Combo(3) with the company's types, "Reporte" Combo(9).
    void agregarFiltrosFacturas(const QString &departamento, const QStringList &entradas);
    // The boxes cleaned and written back, the lists' texts; `marcas` reads
    // the brand and line boxes of the sales by brand too.
    FiltrosVentas leerFiltros(int cajaSerie = 2, bool marcas = false);
    // The company's types after "TODOS".
    void llenarTipos(QComboBox *combo);
    // A check box at the right end of the current filter row.
    QCheckBox *agregarCasillaDerecha(const QString &nombre, const QString &caption, bool marcada);
    // The grid of a run: when it prints and the print takes the same rows,
    // from the rows of the entry's read (kept for the print); else from the
    // grid's own statement, whose first screen shows at once. Then the
    // grid's columns and, when printing, ImprimirReporte.
    void mostrarEntrada(const LecturaVentas &lectura, const SentenciaVentas &rejilla, bool imprimir,
                        const QList<ColumnaRejillaVentas> &columnas);
    // Shows the layout of the last run with its title and command, the rows
    // of the read (those of the last run's when it is the same read).
    void imprimirLayout(const DefinicionReporte &layout, const QString &titulo, const ComandoJerarquico &comando,
                        const LecturaVentas &lectura);

    FiltrosVentas m_filtros;

private:
    LecturaVentas m_lectura;
    std::shared_ptr<const FilasReporte> m_leidas;
};

// "Relación de Ventas Clientes": the invoices of a period seen by customer.
class RptVentasClientes : public VentanaVentas
{
    Q_OBJECT
public:
    explicit RptVentasClientes(QWidget *padre = nullptr);
    QCheckBox *Resumen;
    void ConsultarReporte(bool Imprimir) override;
    void ImprimirReporte() override;
};

// "Relación de Ventas por Agentes".
class RptVentasAgentes : public VentanaVentas
{
    Q_OBJECT
public:
    explicit RptVentasAgentes(QWidget *padre = nullptr);
    void ConsultarReporte(bool Imprimir) override;
    void ImprimirReporte() override;
};

// "Relación de Ventas por Marcas": one row per invoice and product.
class RptVentasMarcas : public VentanaVentas
{
    Q_OBJECT
public:
    explicit RptVentasMarcas(QWidget *padre = nullptr);
    void ConsultarReporte(bool Imprimir) override;
    void ImprimirReporte() override;
};

// "Productos + Vendidos": the products sold in a period, most first.
class RptProductosVendidos : public VentanaVentas
{
    Q_OBJECT
public:
    explicit RptProductosVendidos(QWidget *padre = nullptr);
    QCheckBox *Checar;
    void ConsultarReporte(bool Imprimir) override;
    void ImprimirReporte() override;
};
