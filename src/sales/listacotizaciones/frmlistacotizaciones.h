#pragma once

#include "lists/ventanalista/marcafilas.h"
#include "lists/ventanalista/ventanalista.h"

#include <optional>

// What sets the order list apart from its twin, the quotation list.
struct DefinicionListaCotizaciones
{
    QString nombre;         // the window's name: "FrmCotizaciones", "FrmPedidos"
    QString caption;        // its list in `tablas`: "Cotizaciones", "Pedidos"
    QString clave;          // the key column: "cotizacion", "pedido"
    QString detalles;       // the lines' table, its plain name
    QString altas, cambios; // the add and edit windows
    QString ayudaAltas;     // the hint of "Altas"
    QString ayudaVer;       // the hint of "Ver"
    QString reporte1;       // print mode 1: the built-in print-out
    QString reporte3;       // print mode 3: the second print-out; empty, the designed format
    int documento = 0;      // the designed formats' document kind (modes 2, and 3 without a second print-out)
    bool pedidos = false;   // F4 by reference, the rows coloured by status
};
const DefinicionListaCotizaciones &DefinicionCotizaciones();
const DefinicionListaCotizaciones &DefinicionPedidos();

// The colours of a customer order's row by its status: "POR SURTIR" red with
// white text, "BACKORDER" yellow with black text, any other none.
std::optional<ColoresFila> ColoresEstadoPedido(const QString &status);

// The quotation ("Cotizaciones") and customer order ("Pedidos") list windows,
// one class with the two definitions. Their toolbar positions are part of
// every stored list definition (rights letter n and password line n belong
// to position n), separators counted: 1 "Altas", 2 "Bajas" with "Borrar",
// 3 "Cambios", 4 a separator, 5 "Copiar", 6 "Ver" with "Diseño" (and, for
// quotations, "Código"), 7 "Código" with "Descripción", 8 a separator,
// 9 "Cerrar".
//
// Every operation applies its own guard whatever starts it (button, menu,
// key or context menu): its button enabled, a data row where it works on the
// current document, and the list's password line where it asks for one.
// The orders still to be served are painted as the grid reads them, after
// every load, search and sort, and a row the add, edit or cancel rewrites is
// painted again by its new status.
class FrmListaCotizaciones : public VentanaLista
{
    Q_OBJECT
public:
    FrmListaCotizaciones(const DefinicionListaCotizaciones &definicion, QWidget *padre = nullptr);

    const DefinicionListaCotizaciones &definicion() const { return m_def; }

    void AbrirAltas();
    void AbrirCambios();
    // The cancel of the list base, and the cancelled row painted again.
    void DarDeBaja();
    // `modo` 1: the built-in print-out; 2: the designed format; 3: the
    // quotations' second print-out.
    void VerDocumento(int modo);
    void ImprimirDocumento(const QString &clave, int modo);
    void BuscarFolio();
    void BuscarCliente();
    void BuscarAgente();     // F4 of the quotations
    void BuscarReferencia(); // F4 of the orders
    void BuscarCodigo();
    void BuscarDescripcion();
    void ColorearPedidos();

    void Buscar() override;

    MarcaFilas *marca() const { return m_marca; }

private:
    // After a search: a load read the grid again and gets its colours.
    void colorearSiRecargada();
    // Rows the window rewrote (a save, a cancel) take the colours of their
    // new status, the old ones taken off first.
    void colorearFilas(int desde, int hasta);
    void buscarEnLineas(bool porCodigo);
    QString claveActual();

    const DefinicionListaCotizaciones &m_def;
    MarcaFilas *m_marca = nullptr;
    ReglaColorFila m_regla;
};

// The two windows by the names the program opens them with.
class FrmCotizaciones : public FrmListaCotizaciones
{
    Q_OBJECT
public:
    explicit FrmCotizaciones(QWidget *padre = nullptr)
        : FrmListaCotizaciones(DefinicionCotizaciones(), padre)
    {}
};

class FrmPedidos : public FrmListaCotizaciones
{
    Q_OBJECT
public:
    explicit FrmPedidos(QWidget *padre = nullptr)
        : FrmListaCotizaciones(DefinicionPedidos(), padre)
    {}
};
