#pragma once

#include "lists/ventanalista/ventanalista.h"

// What sets the counter-receipt list apart from the supplier credit-note list.
struct DefinicionListaContraRecibos
{
    QString nombre;          // the window's name: "FrmContraRecibos", "FrmNotasProveedor"
    QString caption;         // its list in `tablas`: "ContraRecibos", "Notas Proveedor"
    QString clave;           // the key column: "contrarecibo", "nota"
    QString detalles;        // the lines' table, its plain name
    QString altas, cambios;  // the add and edit windows
    QString reporte;         // the built-in print-out
    int documento = 0;       // the designed formats' document kind; 0: "Diseño" prints the built-in one
    QString segundaBusqueda; // the drop-down item of "Compra" (F7)
    QString cerrar;          // the caption of button 9
    bool notas = false;
};
const DefinicionListaContraRecibos &DefinicionContraRecibos();
const DefinicionListaContraRecibos &DefinicionNotasProveedor();

// The counter-receipt ("ContraRecibos") and supplier credit-note ("Notas
// Proveedor") list windows, one class with the two definitions, built as the
// purchase-order list. Their toolbar positions are part of every stored list
// definition (rights letter n and password line n belong to position n),
// separators counted: 1 "Altas", 2 "Bajas" with "Borrar", 3 "Cambios", 4 a
// gap, 5 "Copiar", 6 "Ver" with "Diseño", 7 "Compra" with "Factura/Remisión"
// (counter-receipts) or "Código" (notes), 8 a separator, 9 "Cerrar" or
// "Salir", 10 a separator.
//
// Every operation applies its own guard whatever starts it (button, key or
// context menu): its button enabled, a data row where it works on the current
// document, and the list's password line where it asks for one. The add
// operation asks the password of line 1 before the add window opens (the
// window asks it again when it saves). No colours: a row shows its values.
class FrmListaContraRecibos : public VentanaLista
{
    Q_OBJECT
public:
    FrmListaContraRecibos(const DefinicionListaContraRecibos &definicion, QWidget *padre = nullptr);

    const DefinicionListaContraRecibos &definicion() const { return m_def; }

    void AbrirAltas();
    void AbrirCambios();
    // Modo 1 the fixed layout, any other the designed format (the fixed
    // layout again for counter-receipts).
    void VerDocumento(int modo);
    void ImprimirDocumento(const QString &clave, int modo);
    void BuscarFolio();
    void BuscarProveedor();
    // F6: the documents with a line on a purchase holding the answer (a
    // note's line also by its invoice).
    void BuscarCompra();
    // F7 of the counter-receipts: a line whose invoice or delivery note holds
    // the answer.
    void BuscarFacturaRemision();
    // F7 of the notes: a line of that product code.
    void BuscarCodigo();

    void Buscar() override { BuscarFolio(); }

private:
    void buscarEnLineas(const QString &pregunta, const QString &condicionLinea, int valores, bool exacto);
    QString claveActual();

    const DefinicionListaContraRecibos &m_def;
};

// The two windows by the names the program opens them with.
class FrmContraRecibos : public FrmListaContraRecibos
{
    Q_OBJECT
public:
    explicit FrmContraRecibos(QWidget *padre = nullptr)
        : FrmListaContraRecibos(DefinicionContraRecibos(), padre)
    {}
};

class FrmNotasProveedor : public FrmListaContraRecibos
{
    Q_OBJECT
public:
    explicit FrmNotasProveedor(QWidget *padre = nullptr)
        : FrmListaContraRecibos(DefinicionNotasProveedor(), padre)
    {}
};
