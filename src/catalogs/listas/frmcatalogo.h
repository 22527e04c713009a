#pragma once

#include "catalogs/listas/catalogoslista.h"
#include "lists/ventanalista/ventanalista.h"

class QAction;

// The list window of a simple catalog (customers, suppliers, agents, banks,
// brands, lines), built on the list-window base from its row of
// CatalogosLista(). Its toolbar positions are part of every stored list
// definition (rights letter n and password line n belong to position n), so
// the gaps and separators count: 1 "Altas", 2 "Bajas" with "Borrar" under it,
// 3 "Cambios", 4 a gap, 5 "Copiar", 6 "Ver", 7 a separator, then "Cerrar" and
// a separator (the customers put "Mvtos" and a separator before "Cerrar").
//
// Each operation checks, in this order, that its button is enabled, that the
// list holds a data row and, for cancel, delete, copy and print, the list's
// password for its position; the first check that fails ends it silently.
class FrmCatalogo : public VentanaLista
{
    Q_OBJECT
public:
    FrmCatalogo(const CatalogoLista &catalogo, QWidget *padre = nullptr);

    const CatalogoLista &catalogo() const { return m_catalogo; }
    // The toolbar button at position n (1 on), gaps and separators counted.

    void AbrirAltas();
    void AbrirCambios();
    // The list base's copy, and the grid takes the focus back.
    void CopiarSeleccion();
    void ImprimirCatalogo();
    void BuscarNumero();
    void BuscarRfc();
    void BuscarNombre();
    void Buscar() override { BuscarNombre(); }

protected:
    bool teclaLista(int clave, Qt::KeyboardModifiers modificadores) override;

private:
    const CatalogoLista &m_catalogo;
};
