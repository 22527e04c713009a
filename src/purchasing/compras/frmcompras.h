#pragma once

#include "lists/ventanalista/ventanalista.h"

// The list window over "Compras" on the list framework: the stand-in for the
// purchase list of its own, so that the purchase windows are reachable from
// "&Registros" > "&Compras". Its toolbar keeps the positions the stored list
// definitions give rights and passwords to: 1 "Altas" (its menu item
// "Gastos"), 2 "Bajas" (its menu item "Borrar"), 3 "Cambios", 4 a separator,
// then "Cerrar" at 11 after the positions the full list fills.
class FrmCompras : public VentanaLista
{
    Q_OBJECT
public:
    explicit FrmCompras(QWidget *padre = nullptr);

    // The add window for goods into the store's warehouse ("ALMACEN") or
    // for an expense ("GASTOS"); adding needs no data row.
    void AbrirAltas(const QString &almacen);
    void AbrirCambios();
    void DarDeBaja();
    void BorrarRegistro();

protected:
    bool teclaLista(int clave, Qt::KeyboardModifiers modificadores) override;
};

// A purchase shown from the stock history: the edit window by a flag of
// its own, without Guardar, whatever the session's save switch says.
void VerCompraSoloLectura(const QString &clave);
