#pragma once

#include "platform/report/filasreporte.h"

#include <QtTest>

// The rows of one read against those of the command read whole: every field
// of the command's rows, by name, and of their child rows.
inline void mismasFilas(const FilasReporte &una, const FilasReporte &comando)
{
    QCOMPARE(una.filas(), comando.filas());
    QCOMPARE(una.tieneHijos(), comando.tieneHijos());
    for (int f = 0; f < comando.filas(); ++f) {
        for (const QString &c : comando.columnas())
            QCOMPARE(una.valor(f, c), comando.valor(f, c));
        if (comando.tieneHijos())
            mismasFilas(una.hijos(f), comando.hijos(f));
    }
}
