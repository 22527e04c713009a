#pragma once

#include "lists/ventanalista/marcafilas.h"
#include "lists/ventanalista/ventanalista.h"

#include <optional>

// The colours of a purchase-order row by its status: "POR SURTIR" red with
// white text, "BACKORDER" yellow with black text, any other none.
std::optional<ColoresFila> ColoresEstadoOrden(const QString &status);

// The purchase-order list window ("Ordenes de Compra"). Its ten toolbar
// positions are part of every stored list definition (rights letter n and
// password line n belong to position n), separators counted: 1 "Altas",
// 2 "Bajas" with "Borrar", 3 "Cambios", 4 a separator, 5 "Copiar", 6 "Ver"
// with "Diseño", 7 "Código" with "Descripción", 8 a separator, 9 "Cerrar",
// 10 a separator.
//
// Every operation applies its own guard whatever starts it (button, key or
// context menu): its button enabled, a data row where it works on the current
// order, and the list's password line where it asks for one. Orders still to
// be received are painted as the grid reads them, after every load, search
// and sort; a row the add or edit window refreshes keeps the colours it had.
class FrmOrdenesCompra : public VentanaLista
{
    Q_OBJECT
public:
    explicit FrmOrdenesCompra(QWidget *padre = nullptr);

    // Modo 1 the fixed layout, any other the designed format.
    void VerDocumento(int modo);
    void ImprimirDocumento(const QString &clave, int modo);
    void BuscarFolio();
    void BuscarProveedor();
    void BuscarReferencia();
    void BuscarCodigo();
    void BuscarDescripcion();
    void ColorearEstados();

    void Buscar() override { BuscarReferencia(); }

    MarcaFilas *marca() const { return m_marca; }

private:
    // After a search: a load read the grid again and gets its colours.
    void colorearSiRecargada();
    void buscarEnLineas(bool porCodigo);
    QString ordenActual();

    MarcaFilas *m_marca = nullptr;
};
