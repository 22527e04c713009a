#pragma once

#include "lists/ventanalista/ventanalista.h"

// The tender list ("Licitaciones"). Its twelve toolbar positions are part of
// every stored list definition (rights letter n and password line n belong to
// position n), separators counted: 1 "Altas", 2 "Bajas" with "Borrar", 3
// "Cambios", 4 a separator, 5 "Copiar", 6 "Ver" with "Diseño" (both the
// comparison), 7 "Código" with "Descripción", 8 a separator, 9 "Licitar", 10
// a separator, 11 "Cerrar", 12 a separator.
//
// Every operation applies its own guard whatever starts it: its button
// enabled, a data row where it works on the current tender, and the list's
// password line where it asks for one (9 before the bid window).
class FrmLicitaciones : public VentanaLista
{
    Q_OBJECT
public:
    explicit FrmLicitaciones(QWidget *padre = nullptr);

    void AbrirLicitar();
    // Builds the cheapest-bid comparison of the current tender and hands its
    // rows to the print "PrnLicitacion1".
    void ImprimirComparativo();
    void BuscarFolio();
    void BuscarProveedor();
    void BuscarCodigo();
    void BuscarDescripcion();

    void Buscar() override { BuscarFolio(); }

private:
    void buscarProducto(bool porCodigo);
};
