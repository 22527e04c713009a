#pragma once

#include <QString>

// The session's database choice and its two connection strings.
// Kind "Access" is a company database in one file (SQLite here); kind "Sql" is a
// company database on a server (PostgreSQL here), reached through a two-line
// connection file whose first line is the connection string.
struct Conexion
{
    QString Tipo; // "Access", "Sql" or anything else (no database)
    bool SqlServer = false;
    bool Access = false;
    QString RutaBase;            // the database file or the connection file
    QString NombreBase;          // file title of RutaBase
    QString CarpetaDatos;        // data root; the "Inicio" tree lies below it
    QString CadenaConexion;      // ADO-style connection string
    QString CadenaConexionShape; // the data-shaping connection string
};
