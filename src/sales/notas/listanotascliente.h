#pragma once

#include "lists/ventanalista/ventanalista.h"

// The credit-note list as the list-window base gives it ("Notas Cliente",
// every column of the notes by default): its Altas and Cambios open the note
// windows, Bajas cancels through the generic cancel, Cerrar closes it.
class ListaNotasCliente : public VentanaLista
{
    Q_OBJECT
public:
    explicit ListaNotasCliente(QWidget *padre = nullptr);

    void AbrirAltas();
    void AbrirCambios();
    void CerrarLista();

protected:
    bool teclaLista(int clave, Qt::KeyboardModifiers modificadores) override;
};
