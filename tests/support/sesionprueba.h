#pragma once

#include "baseprueba.h"
#include "platform/ui/interfazguion.h"
#include "sesionlimpia.h"

// What a test of a session routine needs: the shared records fresh (SesionLimpia),
// the scripted ui installed, and a fresh company database of the run's kind as
// the session's own (entorno().conexion and entorno().base).
class SesionPrueba
{
public:
    SesionPrueba();
    ~SesionPrueba();

    BasePrueba &base() { return m_base; }
    const BaseDatos &bd() const { return m_base.bd(); }
    InterfazGuion &ui() { return *m_ui; }

private:
    BasePrueba m_base;
    // Made after the database and dropped before it: the session lets go of
    // the connection before the test database goes.
    SesionLimpia m_sesion;
    InterfazGuion *m_ui;
};
