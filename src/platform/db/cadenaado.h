#pragma once

#include <QMap>
#include <QString>

// Where a connection string leads. The file kind carries the path of the company
// database file; the server kind carries the server's address and login.
struct DestinoConexion
{
    bool archivo = false; // true: company database in one file
    QString rutaArchivo;
    // File kind: a throw-away work database, whose journal its owner chooses
    // (the company database's is chosen when it opens).
    bool deTrabajo = false;
    // A connection that can only read, for the statements users write (see
    // lecturausuario.h); on the server kind its login is the read-only one.
    bool soloLectura = false;
    QString servidor;
    int puerto = 5432;
    QString base;
    QString usuario;
    QString contrasena;
};

// Reads "Key=Value;Key=Value" into a map whose keys are lower case. Values may be
// written between double or single quotes (doubled quotes inside stand for one),
// so a catalog or password holding ";" survives.
QMap<QString, QString> LeerCadenaAdo(const QString &cadena);

// Interprets the connection string of either kind. A string whose provider is the
// Jet provider (or that carries "Jet OLEDB:" keys) is the file kind: its
// "Data Source" is the file path, taken whole even when it holds blanks. Any other
// provider is the server kind: "Data Source=host[,port]", "Initial Catalog",
// "User ID" and "password".
DestinoConexion InterpretarCadenaConexion(const QString &cadena);

// Writes a value for an ADO-style string, quoting it when it holds ";" or quotes.
QString ValorAdo(const QString &valor);

// Where a connection file leads: its first line is the connection string.
// Throws ErrorVeltrano when the file cannot be read or its first line is
// empty.
DestinoConexion DestinoDeArchivoConexion(const QString &ruta);
// Where the company database chosen by its path leads, as the database
// choice tells them apart by the name: a connection file (".txt") or the
// database file itself.
DestinoConexion DestinoDeRuta(const QString &ruta);
