#pragma once

#include "common/sesion/sesion.h"
#include "lists/ventanalista/marcafilas.h"
#include "lists/ventanalista/ventanalista.h"

#include <optional>

class QDate;
class QVariant;

// How F3 and F4 compare the typed text with their column: contained in it
// (a LIKE pattern), equal to its number, or equal to it.
enum class ComparacionInventario { Contiene, Numero, Igual };

// The search of F3 or F4: an empty column leaves the key to the grid.
struct BusquedaInventario
{
    QString columna;
    QString pregunta;
    ComparacionInventario como = ComparacionInventario::Contiene;
};

// What sets the transfer, adjustment and production lists apart.
struct DefinicionListaInventario
{
    QString nombre;                  // the window's name: "FrmTraspasos", "FrmAjustes", "FrmProduccion"
    QString caption;                 // its list in `tablas`: "Traspasos", "Ajustes de Inventario", "Produccion"
    QString clave;                   // the key column: "traspaso", "ajuste", "produccion"
    QString RegistroActual::*ranura; // where the key goes for the edit window (and the finish dialog)
    QString tabla;                   // the header table as a statement writes it
    QString detalles;                // the lines' table, its plain name
    QString altas, cambios;          // the add and edit windows
    QString reporte;                 // the built-in print-out
    int documento = 0;               // the designed formats' document kind
    QString ayudaBajas, ayudaVer;    // the hints of "Bajas" and "Ver"
    BusquedaInventario f3, f4;
    // The adjustments: the add password asked here too, "Altas" with a menu
    // of the five warehouses.
    bool ajustes = false;
    // The production orders: button 8 "Terminar" (Ctrl+T), Ctrl+3 printing
    // the designed format like Ctrl+2, and the open orders coloured by age.
    bool produccion = false;
};
const DefinicionListaInventario &DefinicionTraspasos();
const DefinicionListaInventario &DefinicionAjustes();
const DefinicionListaInventario &DefinicionProduccion();

// The colours of a production order's row: one "EN PROCESO" dated more than
// 4 days before `hoy` red with white text, one dated 3 days before or less
// (a later date included) yellow with black text; one exactly 4 days old and
// every finished or cancelled order none. The date is read only for an open
// order; one that is no date throws ErrorVeltrano ("No coinciden los tipos").
std::optional<ColoresFila> ColoresProduccion(const QString &status, const QVariant &fecha, const QDate &hoy);

// The transfer ("Traspasos"), adjustment ("Ajustes de Inventario") and
// production ("Produccion") list windows, one class with the three
// definitions. Their toolbar positions are part of every stored list
// definition (rights letter n and password line n belong to position n),
// separators counted: 1 "Altas" (the adjustments' with a menu of the five
// warehouses), 2 "Bajas" with "Borrar", 3 "Cambios", 4 a separator,
// 5 "Copiar", 6 "Ver" with "Diseño", 7 "Código" with "Descripción", then
// for transfers and adjustments 8 a separator and 9 "Cerrar", for
// production 8 "Terminar", 9 a separator and 10 "Cerrar".
//
// Every operation applies its own guard whatever starts it (button, menu,
// key or context menu): its button enabled, a data row where it works on the
// current document, and the list's password line where it asks for one.
//
// The open production orders are coloured by age as the grid reads them
// after the load and after the component searches (F6, F7, "*" too), not
// after the folio, customer and product searches; a sort keeps the colours
// the list showed.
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
    // `modo` 1: the built-in print-out; 2 (and 3 for production): the
    // user's designed format.
    void Imprimir(int modo);
    void BuscarFolio();
    void BuscarOrigen();  // F3: "de", "almacen", "cliente"
    void BuscarDestino(); // F4: "a" of a transfer, "codigo" of a production order
    void BuscarCodigo();
    void BuscarDescripcion();
    // Button 8 of the production list (Ctrl+T): the finish dialog on the
    // current order, after a warning when it is finished already.
    void TerminarProduccion();
    void ColorearProduccion();
    void Ordenar();

    void Buscar() override { BuscarFolio(); }

    MarcaFilas *marca() const { return m_marca; }

private:
    void buscarEnColumna(const BusquedaInventario &busqueda);
    void buscarProducto(bool porCodigo);
    QString claveActual();

    const DefinicionListaInventario &m_def;
    MarcaFilas *m_marca = nullptr;
};

// The three windows by the names the program opens them with.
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

class FrmProduccion : public FrmListaInventario
{
    Q_OBJECT
public:
    explicit FrmProduccion(QWidget *padre = nullptr)
        : FrmListaInventario(DefinicionProduccion(), padre)
    {}
};
