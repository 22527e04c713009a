#pragma once

#include "platform/manejadores/fuentesexternas.h"

#include <QDate>

// The program's clock fixed on one day for the life of the guard, the
// system's again after it, so a fixed day never leaks into the next test.
class RelojFijo
{
public:
    explicit RelojFijo(const QDate &dia, const QTime &hora = QTime(9, 0))
        : m_antes(fuentesExternas().reloj)
    {
        if (dia.isValid())
            fuentesExternas().reloj = [momento = QDateTime(dia, hora)] { return momento; };
    }
    ~RelojFijo() { fuentesExternas().reloj = m_antes; }
    RelojFijo(const RelojFijo &) = delete;
    RelojFijo &operator=(const RelojFijo &) = delete;

private:
    std::function<QDateTime()> m_antes;
};
