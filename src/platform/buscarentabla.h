#pragma once

// The first row of a fixed table (a list of records the program defines)
// whose member `campo` equals `valor`, or null: the look-up of a kind, a menu
// or a rule by its name.
template<typename Tabla, typename Fila, typename Campo, typename Valor>
const Fila *BuscarEnTabla(const Tabla &tabla, Campo Fila::*campo, const Valor &valor)
{
    for (const Fila &f : tabla)
        if (f.*campo == valor)
            return &f;
    return nullptr;
}
