#pragma once

#include "catalogs/listas/catalogoslista.h"
#include "lists/ventanalista/ventanalista.h"

class QAction;
class PanelKardex;

// The product list window ("Productos"). Its twelve toolbar positions are
// part of every stored list definition (rights letter n and password line n
// belong to position n), gaps and separators counted: 1 "Altas", 2 "Bajas"
// with "Borrar", 3 "Cambios" with "Modo Precios", 4 a gap, 5 "Copiar", 6
// "Ver" with the four print variants, 7 a separator, 8 "Cambiar", 9
// "Kardex", 10 a separator, 11 "Cerrar", 12 a separator.
//
// Its key is the text code: the change operation hands the code of the
// current row as stored to the edit window, or to the price window while the
// price mode is on. The price mode belongs to the run, not to the window, so
// closing and opening the list keeps it.
class FrmProductos : public VentanaLista
{
    Q_OBJECT
public:
    explicit FrmProductos(QWidget *padre = nullptr);

    static bool ModoPrecios();
    static void fijarModoPrecios(bool activo);

    void AbrirAltas();
    void AbrirCambios();
    void CambiarModoPrecios();
    // The list base's copy, and the grid takes the focus back.
    void CopiarSeleccion();
    void ImprimirProductos(int variante);
    void AbrirCambioCodigo();
    void MostrarKardex();
    void BuscarCodigo();
    void BuscarMarca();
    void BuscarDescripcion();

    void Buscar() override { BuscarDescripcion(); }

    // The floating stock-history panel (hidden until MostrarKardex).
    PanelKardex *Frame2 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool teclaLista(int clave, Qt::KeyboardModifiers modificadores) override;
    bool event(QEvent *evento) override;

private:
    bool m_panelColocado = false;
};

// The product catalog's row for the add and edit windows' base: its window
// names, list caption, table and module rights.
const CatalogoLista &CatalogoProductos();
