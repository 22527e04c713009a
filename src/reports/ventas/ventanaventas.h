#pragma once

#include "reports/ventana/ventanareporte.h"
#include "reports/ventas/sentenciasventas.h"

#include <functional>

class QCheckBox;

// A sales report window: the report window with the run split as the sales
// reports have it (ConsultarReporte fills the grid and, when printing, goes
// on to ImprimirReporte with the filters it read), the tool bar of six
// buttons, and the invoice filters these windows share.
class VentanaVentas : public VentanaReporte
{
    Q_OBJECT
public:
    // What a window's entries run, by the entry of "Reporte" Combo(9) and
    // the filters read.
    struct Reporte
    {
        std::function<SentenciaVentas(int, const FiltrosVentas &)> rejilla;
        // The read of the print, which a printing run's grid takes too when
        // it is shared.
        std::function<LecturaVentas(int, const FiltrosVentas &)> lectura;
        std::function<QList<ColumnaRejillaVentas>(int)> columnas;
        // None for an entry that prints nothing.
        std::function<const DefinicionReporte *(int)> layout;
        std::function<QString(int, const QDate &, const QDate &)> titulo;
        std::function<ComandoJerarquico(int, const FiltrosVentas &)> comando;
        // The filters read with the brand and line boxes (the sales by
        // brand).
        bool marcas = false;
    };

    VentanaVentas(const QString &nombre, const QString &caption, Reporte reporte, QWidget *padre,
                  bool seisBotones = true);

    void MostrarReporte(bool Imprimir) final;
    void ConsultarReporte(bool Imprimir);
    void ImprimirReporte();

    // The filters of the last run (or of the boxes now, before any).
    const FiltrosVentas &filtros() const { return m_filtros; }

protected:
    // "Cliente:" Datos(0), "Agente:" Datos(1), "Serie:" Datos(2); the period;
    // "Departamento" Combo(0), "Status" Combo(1), "Documentos" Combo(2),
    // "Tipo" Combo(3) with the company's types, "Reporte" Combo(9).
    void agregarFiltrosFacturas(const QString &departamento, const QStringList &entradas);
    // The company's types after "TODOS".
    void llenarTipos(QComboBox *combo);
    // A check box at the right end of the current filter row.
    QCheckBox *agregarCasillaDerecha(const QString &nombre, const QString &caption, bool marcada);

    FiltrosVentas m_filtros;

private:
    // The boxes cleaned and written back, the lists' texts; the brand and
    // line boxes too where the report reads them.
    FiltrosVentas leerFiltros();
    // The grid of a run: when it prints and the print takes the same rows,
    // from the rows of the entry's read (kept for the print); else from the
    // grid's own statement, whose first screen shows at once.
    void mostrarEntrada(const LecturaVentas &lectura, const SentenciaVentas &rejilla, bool imprimir);
    // Shows the layout of the last run with its title and command, the rows
    // of the read (those of the last run's when it is the same read).
    void imprimirLayout(const DefinicionReporte &layout, const QString &titulo, const ComandoJerarquico &comando,
                        const LecturaVentas &lectura);

    Reporte m_reporte;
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
};

// "Relación de Ventas por Agentes".
class RptVentasAgentes : public VentanaVentas
{
    Q_OBJECT
public:
    explicit RptVentasAgentes(QWidget *padre = nullptr);
};

// "Relación de Ventas por Marcas": one row per invoice and product.
class RptVentasMarcas : public VentanaVentas
{
    Q_OBJECT
public:
    explicit RptVentasMarcas(QWidget *padre = nullptr);
};

// "Productos + Vendidos": the products sold in a period, most first.
class RptProductosVendidos : public VentanaVentas
{
    Q_OBJECT
public:
    explicit RptProductosVendidos(QWidget *padre = nullptr);
    QCheckBox *Checar;
};
