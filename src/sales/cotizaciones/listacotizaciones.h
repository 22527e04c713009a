#pragma once

#include "lists/ventanalista/ventanalista.h"

// The list of the quotations ("Cotizaciones") or of the orders ("Pedidos") of
// the working year on the list-window base, with its add (Insert) and edit
// (Enter, a double click) buttons opening the document windows and Cerrar
// (Esc). The searches, prints, cancel and delete of these lists come with
// their own windows.
class ListaCotizaciones : public VentanaLista
{
    Q_OBJECT
public:
    ListaCotizaciones(bool pedidos, QWidget *padre = nullptr);

    void AbrirAltas();
    void AbrirCambios();
    // Closes the list's frame window, never the main window around it.
    void CerrarLista();

protected:
    bool teclaLista(int clave, Qt::KeyboardModifiers modificadores) override;

private:
    bool m_pedidos;
};
