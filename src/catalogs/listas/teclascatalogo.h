#pragma once

#include "lists/ventanalista/teclaslista.h"
#include "lists/ventanalista/ventanalista.h"

#include <functional>

// One key of a catalog list (FrmCatalogo, FrmProductos) and the operation it
// starts on the window.
template<typename Ventana>
struct TeclaCatalogo
{
    int tecla;
    ModificadoresTecla modificadores;
    std::function<void(Ventana &)> operacion;
};

// The row of a catalog list for the key: the window's own rows `propias`
// first (its searches, print-outs and designer), then the rows every catalog
// shares: Esc closes, Insert adds, Enter edits, Delete cancels and
// Ctrl+Delete deletes the current row, F5 loads the list again, Ctrl+B
// filters, Ctrl+C copies and Ctrl+Space sorts. Null when the key is none of
// the list's.
template<typename Ventana, std::size_t N>
const TeclaCatalogo<Ventana> *TeclaDeCatalogo(const TeclaCatalogo<Ventana> (&propias)[N], int clave,
                                              Qt::KeyboardModifiers modificadores)
{
    using M = ModificadoresTecla;
    static const TeclaCatalogo<Ventana> comunes[] = {
        {Qt::Key_Escape, M::Cualquiera, &Ventana::CerrarLista},
        {Qt::Key_Insert, M::Cualquiera, &Ventana::AbrirAltas},
        {Qt::Key_Return, M::Cualquiera, &Ventana::AbrirCambios},
        {Qt::Key_Enter, M::Cualquiera, &Ventana::AbrirCambios},
        {Qt::Key_Delete, M::ConCtrl, &Ventana::BorrarRegistro},
        {Qt::Key_Delete, M::SinCtrl, &Ventana::DarDeBaja},
        {Qt::Key_F5, M::Ninguno, RecargarForma},
        {Qt::Key_B, M::ConCtrl, &Ventana::MostrarFiltro},
        {Qt::Key_C, M::ConCtrl, &Ventana::CopiarSeleccion},
        {Qt::Key_Space, M::ConCtrl, OrdenarLista},
    };
    const auto buscar = [clave, modificadores](const auto &tabla) -> const TeclaCatalogo<Ventana> * {
        for (const TeclaCatalogo<Ventana> &t : tabla)
            if (t.tecla == clave && CumpleModificadores(t.modificadores, modificadores))
                return &t;
        return nullptr;
    };
    const TeclaCatalogo<Ventana> *fila = buscar(propias);
    return fila ? fila : buscar(comunes);
}
