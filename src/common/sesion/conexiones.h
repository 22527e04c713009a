#pragma once

struct Conexion;

// Builds the session's two connection strings from the chosen database: for a
// database file, the strings on that file with the installation's database
// password; for a server, the first two lines of the connection file as they stand.
// A missing or unreadable connection file throws, leaving both strings as they were.
void CrearCadenasConexion(Conexion &conexion);
