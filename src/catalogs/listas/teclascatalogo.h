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

// Runs the key on a catalog list: the window's own rows `propias` first (its
// first searches and its print-outs), then the rows every catalog shares: Esc
// closes, Insert adds, Enter edits, Delete cancels and Ctrl+Delete deletes
// the current row, Ctrl+C copies and Ctrl+Space sorts; F4 (the list's Buscar),
// F5 (the list again), Ctrl+F9 (the list designer) and Ctrl+B (the column
// filter) are the list base's own, which `deLaBase` runs. False when the key
// is none of the list's.
template<typename Ventana, std::size_t N>
bool TeclaDeCatalogo(Ventana &ventana, const TeclaCatalogo<Ventana> (&propias)[N], int clave,
                     Qt::KeyboardModifiers modificadores, const std::function<void()> &deLaBase)
{
    using M = ModificadoresTecla;
    static const TeclaCatalogo<Ventana> comunes[] = {
        {Qt::Key_Escape, M::Cualquiera, &Ventana::CerrarLista},
        {Qt::Key_Insert, M::Cualquiera, &Ventana::AbrirAltas},
        {Qt::Key_Return, M::Cualquiera, &Ventana::AbrirCambios},
        {Qt::Key_Enter, M::Cualquiera, &Ventana::AbrirCambios},
        {Qt::Key_Delete, M::ConCtrl, &Ventana::BorrarRegistro},
        {Qt::Key_Delete, M::SinCtrl, &Ventana::DarDeBaja},
        {Qt::Key_F4, M::Ninguno, nullptr},
        {Qt::Key_F5, M::Ninguno, nullptr},
        {Qt::Key_F9, M::ConCtrl, nullptr},
        {Qt::Key_B, M::ConCtrl, nullptr},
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
    if (!fila)
        fila = buscar(comunes);
    if (!fila)
        return false;
    if (fila->operacion)
        fila->operacion(ventana);
    else
        deLaBase();
    return true;
}
