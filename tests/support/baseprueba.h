#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/cadenaado.h"
#include "platform/db/conexion.h"

#include <QTemporaryDir>

// A fresh company database for one test, of the kind the test run asks for
// (VELTRANO_TIPO_PRUEBA = "Access" or "Sql"): a SQLite file in a temporary folder,
// or a new PostgreSQL database copied from a template of the current schema on the
// server that ./test started (VELTRANO_PG_HOST, VELTRANO_PG_PORT, VELTRANO_PG_USER).
// Everything is removed when the object goes.
class BasePrueba
{
public:
    BasePrueba();
    ~BasePrueba();

    const BaseDatos &bd() const { return m_bd; }
    TipoBase tipo() const { return m_tipo; }
    // The database choice as the login leaves it: kind, path (the database file or
    // the connection file) and both connection strings.
    const Conexion &conexion() const { return m_conexion; }
    QString carpeta() const { return m_dir.path(); }

    // Closes the test's connection (for tests that must reopen or copy the file).
    void cerrar() { m_bd = BaseDatos(); }
    void reabrir();

    static TipoBase tipoDePrueba();
    static DestinoConexion servidorDePrueba();

private:
    QTemporaryDir m_dir;
    TipoBase m_tipo;
    BaseDatos m_bd;
    Conexion m_conexion;
    DestinoConexion m_destino;
};
