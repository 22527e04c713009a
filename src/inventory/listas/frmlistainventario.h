#pragma once

#include "lists/ventanalista/ventanalista.h"

// What sets the transfer list apart from the adjustment list.
struct DefinicionListaInventario
{
    QString nombre;         // the window's name: "FrmTraspasos", "FrmAjustes"
    QString caption;        // its list in `tablas`: "Traspasos", "Ajustes de Inventario"
    QString clave;          // the key column: "traspaso", "ajuste"
    QString tabla;          // the header table as a statement writes it
    QString detalles;       // the lines' table, its plain name
    QString altas, cambios; // the add and edit windows
    QString reporte;        // the built-in print-out
    int documento = 0;      // the designed formats' document kind
    bool ajustes = false;
};
const DefinicionListaInventario &DefinicionTraspasos();
const DefinicionListaInventario &DefinicionAjustes();

// The transfer ("Traspasos") and adjustment ("Ajustes de Inventario") list
// windows, one class with the two definitions. Their toolbar positions are
// part of every stored list definition (rights letter n and password line n
// belong to position n), separators counted: 1 "Altas" (the adjustments'
// with a menu of the five warehouses), 2 "Bajas" with "Borrar", 3 "Cambios",
// 4 a separator, 5 "Copiar", 6 "Ver" with "Diseño", 7 "Código" with
// "Descripción", 8 a separator, 9 "Cerrar".
//
// Every operation applies its own guard whatever starts it (button, menu,
// key or context menu): its button enabled, a data row where it works on the
// current document, and the list's password line where it asks for one.
class FrmListaInventario : public VentanaLista
{
    Q_OBJECT
public:
    FrmListaInventario(const DefinicionListaInventario &definicion, QWidget *padre = nullptr);

    const DefinicionListaInventario &definicion() const { return m_def; }

    // `almacen` 1 to 5: the adjustment's warehouse (the transfer window
    // chooses its own places).
    void AbrirAltas(int almacen = 1);
    void AbrirCambios();
    // `modo` 1: the built-in print-out; 2: the user's designed format.
    void Imprimir(int modo);
    void BuscarFolio();
    void BuscarOrigen();  // F3: "de" of a transfer, "almacen" of an adjustment
    void BuscarDestino(); // F4: "a" of a transfer
    void BuscarCodigo();
    void BuscarDescripcion();

    void Buscar() override { BuscarFolio(); }

protected:
    bool teclaLista(int clave, Qt::KeyboardModifiers modificadores) override;
    bool event(QEvent *evento) override;

private:
    void buscarProducto(bool porCodigo);
    QString claveActual();

    const DefinicionListaInventario &m_def;
};

// The two windows by the names the program opens them with.
class FrmTraspasos : public FrmListaInventario
{
    Q_OBJECT
public:
    explicit FrmTraspasos(QWidget *padre = nullptr)
        : FrmListaInventario(DefinicionTraspasos(), padre)
    {}
};

class FrmAjustes : public FrmListaInventario
{
    Q_OBJECT
public:
    explicit FrmAjustes(QWidget *padre = nullptr)
        : FrmListaInventario(DefinicionAjustes(), padre)
    {}
};
