#pragma once

#include "platform/db/sistemadered.h"

// For the life of the object every database file counts as one on a network
// file system (or, with false, on a local disk): the file keeps the rollback
// journal and the grid reads it in pages, as on a network share, without one.
class RedForzada
{
public:
    explicit RedForzada(bool enRed = true)
        : m_antes(FijarDeteccionSistemaDeRed([enRed](const QString &) { return enRed; }))
    {}
    ~RedForzada() { FijarDeteccionSistemaDeRed(m_antes); }

    RedForzada(const RedForzada &) = delete;
    RedForzada &operator=(const RedForzada &) = delete;

private:
    DeteccionSistemaDeRed m_antes;
};
