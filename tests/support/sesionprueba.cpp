#include "sesionprueba.h"

#include "common/sesion/entorno.h"

SesionPrueba::SesionPrueba()
{
    entorno() = Entorno{};
    m_ui = &InterfazGuion::instalar();
    entorno().conexion = m_base.conexion();
    entorno().base = m_base.bd();
}

SesionPrueba::~SesionPrueba()
{
    // The session lets go of the database before the test database goes.
    entorno().base = BaseDatos();
}
