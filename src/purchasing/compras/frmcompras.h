#pragma once

#include "lists/ventanalista/ventanalista.h"

class PanelMovimientosCompra;

// The purchase list window ("Compras"). Its twelve toolbar positions are
// part of every stored list definition (rights letter n and password line n
// belong to position n), separators counted: 1 "Altas" with "Gastos", 2
// "Bajas" with "Borrar", 3 "Cambios", 4 a separator, 5 "Copiar", 6 "Ver" with
// "Diseño", 7 "Código" with "Descripción", 8 a separator, 9 "Mvtos", 10 a
// separator, 11 "Cerrar", 12 a separator.
//
// Every operation applies its own guard whatever starts it (button, menu
// item, key or context menu): its button enabled, a data row where it works
// on the current purchase, and the list's password line where it asks for
// one. A failed guard ends the operation without a message of its own.
class FrmCompras : public VentanaLista
{
    Q_OBJECT
public:
    explicit FrmCompras(QWidget *padre = nullptr);
    ~FrmCompras() override;

    // The add window for goods into the store's warehouse ("ALMACEN") or
    // for an expense ("GASTOS"); adding needs no data row.
    void AbrirAltas(const QString &almacen);
    void AbrirCambios();
    // 1: the fixed layout "PrnVerCompras1"; 2: the user's designed format of
    // purchases (document kind 2), the grid focused when nothing printed.
    void Imprimir(int modo);
    void BuscarFolio();
    void BuscarProveedor();
    void BuscarRemisionFactura();
    void BuscarCodigo();
    void BuscarDescripcion();
    // Shows the payments and credit-notes panel over the list's right side,
    // filled for the current purchase; it follows the list while it shows.
    void MostrarMovimientos();

    void Buscar() override { BuscarRemisionFactura(); }

    // The floating payments and credit-notes panel (hidden until Mvtos).
    PanelMovimientosCompra *Frame2 = nullptr;

private:
    void buscarEnLineas(bool porCodigo);
    QString compraActual();
};

// A purchase shown from the stock history: the edit window by a flag of
// its own, without Guardar, whatever the session's save switch says.
void VerCompraSoloLectura(const QString &clave);

// A supplier payment ("FrmCxPc", key in RegistroActual.Pago) or supplier
// credit note ("FrmNotasProveedorC", RegistroActual.Nota) shown modally by its
// edit window with the session's save switched off, and back however it
// ends: the read-only viewers of those documents while their own
// subsystems register none.
void VerPagoProveedorSoloLectura(const QString &clave);
void VerNotaProveedorSoloLectura(const QString &clave);
