#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <optional>
#include <utility>

// Values worked out once per key for the life of the process (a certificate
// read, a password deciphered, a group looked up), kept for every thread. The
// lock is held only to look and to keep: a slow step runs outside it, and two
// threads that miss the same key at once both work it out, which is harmless
// for the pure steps this keeps.
template<typename Clave, typename Valor>
class MemoriaDeProceso
{
public:
    std::optional<Valor> buscar(const Clave &clave) const
    {
        QMutexLocker bloqueo(&m_mutex);
        const auto it = m_valores.constFind(clave);
        if (it == m_valores.constEnd())
            return std::nullopt;
        return *it;
    }

    void guardar(const Clave &clave, const Valor &valor)
    {
        QMutexLocker bloqueo(&m_mutex);
        m_valores.insert(clave, valor);
    }

    // The kept value of `clave`, or `calcular()` kept and answered.
    template<typename Calcular>
    Valor valor(const Clave &clave, Calcular &&calcular)
    {
        if (std::optional<Valor> v = buscar(clave))
            return *std::move(v);
        Valor v = std::forward<Calcular>(calcular)();
        guardar(clave, v);
        return v;
    }

private:
    mutable QMutex m_mutex;
    QHash<Clave, Valor> m_valores;
};
