#pragma once

#include "common/sesion/entorno.h"

// The session's shared records fresh for one test, without a database: fresh
// when the object is made and again when it goes, which also lets go of any
// connection the test put there before the test's database goes. Keep one per
// test function (made in init, dropped in cleanup) or one in a local scope.
class SesionLimpia
{
public:
    SesionLimpia() { reiniciar(); }
    ~SesionLimpia() { reiniciar(); }

    SesionLimpia(const SesionLimpia &) = delete;
    SesionLimpia &operator=(const SesionLimpia &) = delete;

    Entorno &operator*() const { return entorno(); }
    Entorno *operator->() const { return &entorno(); }

    static void reiniciar() { entorno() = Entorno{}; }
};
