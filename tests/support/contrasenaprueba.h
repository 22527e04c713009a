#pragma once

#include "platform/secretos/secretos.h"

#include <QHash>
#include <QString>

// The stored form of a fixture user's password. Deriving it takes the
// login's fraction of a second on purpose; a fixture's users need a valid
// stored hash, not a fresh salt each, so each password is derived once per
// test program.
inline QString HashContrasenaPrueba(const QString &contrasena)
{
    static QHash<QString, QString> derivadas;
    auto d = derivadas.constFind(contrasena);
    if (d == derivadas.constEnd())
        d = derivadas.insert(contrasena, HashContrasena(contrasena));
    return *d;
}
