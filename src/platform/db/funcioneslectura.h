#pragma once

#include <atomic>

struct sqlite3;

// The file kind's read-only connection stops a statement that passes its time
// limit from outside it (BaseDatos' clock interrupts the engine), but the
// engine only looks at that between the steps of its program: one call of a
// function that works for minutes on one value would run to its end. These
// take the place, on that connection, of the engine's functions whose work
// grows with the product of their arguments' lengths: instr, replace and the
// trims search in linear time, and LIKE and GLOB (whose patterns may need
// that product however they are matched) give up as soon as `alto` is set,
// failing the statement as an interrupted one.
void RegistrarFuncionesDetenibles(sqlite3 *db, const std::atomic<bool> *alto);

// Every this many steps of their work the functions above look at `alto`.
inline constexpr int kPasosEntreAltos = 1 << 16;

// Counts the steps of a function's work and answers true once `alto` is set.
class AltoDeFuncion
{
public:
    explicit AltoDeFuncion(const std::atomic<bool> *alto)
        : m_alto(alto)
    {}
    bool operator()()
    {
        if (++m_pasos < kPasosEntreAltos)
            return false;
        m_pasos = 0;
        m_detenida = m_alto && m_alto->load(std::memory_order_relaxed);
        return m_detenida;
    }
    bool detenida() const { return m_detenida; }

private:
    const std::atomic<bool> *m_alto;
    int m_pasos = 0;
    bool m_detenida = false;
};
