#pragma once

#include "printing/marco/datosreporte.h"
#include "reports/compras/sentenciascompras.h"
#include "reports/ventana/ventanareporte.h"

#include <functional>

class QCheckBox;

// The payables and purchasing report windows: each one's filters, statements
// and layouts over the shared report window. A run reads the filters into a
// FiltrosCompras, fills the grid from the option's statement (F5) or, printing,
// from the one read of the grid and the print (Ctrl+1), lays out its columns
// and hands the option's title, command and rows to its layout.
class VentanaCompras : public VentanaReporte
{
    Q_OBJECT
public:
    // What a window's options run: the grid's statement and columns, the
    // print's command, title and layout by the option's index.
    struct Reporte
    {
        std::function<SentenciaCompras(int, const FiltrosCompras &)> rejilla;
        std::function<QList<ColumnaRejillaCompras>(int)> columnas;
        std::function<ComandoJerarquico(int, const FiltrosCompras &)> comando;
        // The one statement a print run reads for the grid and the print.
        std::function<LecturaCompartidaCompras(int, const FiltrosCompras &)> lectura;
        std::function<QString(int, const FiltrosCompras &)> titulo;
        std::function<QString(int)> layout;
        // Every heading centred, whatever its column's alignment.
        bool encabezadosCentrados = false;
        // The list that chooses the option, and those of the type, the
        // status and the warehouse (-1: none).
        int lista = 9;
        int listaTipo = -1;
        int listaStatus = -1;
        int listaAlmacen = -1;
    };

    VentanaCompras(const QString &nombre, const QString &caption, Reporte reporte, QWidget *padre = nullptr);

    void MostrarReporte(bool Imprimir) override;

    // The filters as the boxes and lists hold them, each box cleaned and
    // written back.
    virtual FiltrosCompras leerFiltros();

    // The last print handed over: the layout's name and what it was given.
    QString layoutEntregado;
    DatosReporte datosEntregados;

protected:
    // Shows the option's layout with the run's data.
    virtual void mostrarLayout(const QString &nombre, const DatosReporte &datos);
    // The chosen item of list `indice`, empty for its first ("TODOS").
    QString elegido(int indice) const;
    // The supplier box (with that tool tip) and, on a new row, the period.
    void proveedorYPeriodo(const QString &ayuda);
    // The purchases' and the orders' filters: supplier, period, type,
    // status and option lists.
    void filtrosDocumento(const QStringList &status, const QStringList &opciones);

private:
    void aplicarColumnas(int indice);

    Reporte m_reporte;
};

// "Relación de Cuentas x Pagar": the supplier payments' lines by supplier or
// bank, and the payment list.
class RptCxP : public VentanaCompras
{
    Q_OBJECT
public:
    explicit RptCxP(QWidget *padre = nullptr);
};

// "Relación de ContraRecibos": a summary of each counter-receipt's purchases,
// or its lines by supplier.
class RptContraRecibos : public VentanaCompras
{
    Q_OBJECT
public:
    explicit RptContraRecibos(QWidget *padre = nullptr);
};

// "Relación de Notas Crédito Proveedores": the notes or their lines by
// supplier.
class RptNotasProveedores : public VentanaCompras
{
    Q_OBJECT
public:
    explicit RptNotasProveedores(QWidget *padre = nullptr);
};

// "Relación de Compras": the purchases, their lines or their balances by
// supplier, of one type and status.
class RptCompras : public VentanaCompras
{
    Q_OBJECT
public:
    explicit RptCompras(QWidget *padre = nullptr);
};

// "Relación de Ordenes de Compra": the orders or their lines with what is
// still to be received, by supplier.
class RptOrdenesCompra : public VentanaCompras
{
    Q_OBJECT
public:
    explicit RptOrdenesCompra(QWidget *padre = nullptr);
};

// "Productos + Comprados": the products bought ranked by quantity (or
// total), by brand, line, supplier or code, printed on the most-sold
// products' layouts.
class RptProductosComprados : public VentanaCompras
{
    Q_OBJECT
public:
    explicit RptProductosComprados(QWidget *padre = nullptr);

    QCheckBox *Checar;

    FiltrosCompras leerFiltros() override;

protected:
    void mostrarLayout(const QString &nombre, const DatosReporte &datos) override;
};
