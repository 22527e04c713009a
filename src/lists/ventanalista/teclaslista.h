#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QtGlobal>

#include <cstddef>
#include <span>
#include <utility>

// A list window's key table: each key with how it looks at Shift, Ctrl and
// Alt and the operation it starts, the first row that matches winning.

enum class ModificadoresTecla {
    Cualquiera, // whatever is held
    Ninguno,    // no Shift, Ctrl or Alt
    ConCtrl,    // Ctrl held, whatever else is
    SinCtrl,    // Ctrl not held
};

// Whether the keyboard modifiers held match the row's demand (the keypad's
// marker is never a modifier).
inline bool CumpleModificadores(ModificadoresTecla demanda, Qt::KeyboardModifiers modificadores)
{
    const Qt::KeyboardModifiers m = modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = m & Qt::ControlModifier;
    switch (demanda) {
    case ModificadoresTecla::Cualquiera:
        return true;
    case ModificadoresTecla::Ninguno:
        return m == Qt::NoModifier;
    case ModificadoresTecla::ConCtrl:
        return ctrl;
    case ModificadoresTecla::SinCtrl:
        return !ctrl;
    }
    return false;
}

// One row: a null operation is a key the list base handles itself.
template<typename Ventana>
struct TeclaLista
{
    int tecla;
    ModificadoresTecla modificadores;
    void (*operacion)(Ventana &);
};

// The row of `tabla` for the key, or null when the list does not handle it.
template<typename Ventana>
const TeclaLista<Ventana> *BuscarTeclaLista(std::span<const TeclaLista<Ventana>> tabla, int clave,
                                            Qt::KeyboardModifiers modificadores)
{
    for (const TeclaLista<Ventana> &t : tabla)
        if (t.tecla == clave && CumpleModificadores(t.modificadores, modificadores))
            return &t;
    return nullptr;
}
template<typename Ventana, std::size_t N>
const TeclaLista<Ventana> *BuscarTeclaLista(const TeclaLista<Ventana> (&tabla)[N], int clave,
                                            Qt::KeyboardModifiers modificadores)
{
    return BuscarTeclaLista(std::span<const TeclaLista<Ventana>>(tabla), clave, modificadores);
}

// The searches and print-outs every document list puts on the same keys: F2
// the folio, F3 the partner, F4 the list's other search, F6 and F7 the lines'
// code and description (most lists), all bare; Ctrl+1 and Ctrl+2 print in
// mode 1 and 2, whatever else is held. A null member is a key the list leaves
// alone (or gives in its own table).
template<typename Ventana>
struct BusquedasLista
{
    using Busqueda = void (Ventana::*)();
    Busqueda f2, f3, f4, f6, f7;
    void (Ventana::*imprimir)(int modo);

    // Whether the list has the key; with `ventana`, runs it there.
    bool tecla(int clave, Qt::KeyboardModifiers modificadores, Ventana *ventana) const
    {
        const std::pair<int, Busqueda> busquedas[] = {
            {Qt::Key_F2, f2}, {Qt::Key_F3, f3}, {Qt::Key_F4, f4}, {Qt::Key_F6, f6}, {Qt::Key_F7, f7}};
        for (const auto &[tecla, busqueda] : busquedas)
            if (tecla == clave && busqueda && CumpleModificadores(ModificadoresTecla::Ninguno, modificadores)) {
                if (ventana)
                    (ventana->*busqueda)();
                return true;
            }
        if (!imprimir || (clave != Qt::Key_1 && clave != Qt::Key_2)
            || !CumpleModificadores(ModificadoresTecla::ConCtrl, modificadores))
            return false;
        if (ventana)
            (ventana->*imprimir)(clave == Qt::Key_1 ? 1 : 2);
        return true;
    }
};

// A shortcut override for a key that `esPropia(clave, modificadores)` says
// is the list's is accepted (true), so that while the list is active its keys
// are its own, ahead of the main menu's shortcuts on the same keys.
template<typename EsPropia>
bool ReclamarTecla(QEvent *evento, EsPropia esPropia)
{
    if (evento->type() != QEvent::ShortcutOverride)
        return false;
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    if (!esPropia(tecla->key(), tecla->modifiers()))
        return false;
    evento->accept();
    return true;
}

// The same for the keys of `tabla`.
template<typename Ventana, std::size_t N>
bool ReclamarTeclaLista(const TeclaLista<Ventana> (&tabla)[N], QEvent *evento)
{
    return ReclamarTecla(evento, [&tabla](int clave, Qt::KeyboardModifiers modificadores) {
        return BuscarTeclaLista(tabla, clave, modificadores) != nullptr;
    });
}
