#pragma once

#include "baseprueba.h"
#include "platform/ui/interfazguion.h"

// What a test of a session routine needs: the shared records reset, the scripted
// ui installed, and a fresh company database of the run's kind as the session's
// own (entorno().conexion and entorno().base).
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
    InterfazGuion *m_ui;
};
