/*
 * Points the already reset session at the test database.
 */
#include "sesionprueba.h"

SesionPrueba::SesionPrueba()
{
    m_ui = &InterfazGuion::instalar();
    entorno().conexion = m_base.conexion();
    entorno().base = m_base.bd();
}

SesionPrueba::~SesionPrueba() = default;
