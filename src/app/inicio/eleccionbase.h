#pragma once

#include <QColor>
#include <QLocale>
#include <QString>

class BaseDatos;

// The workstation part of the start and the choice of the company database:
// the stored choice is read and tested, and as long as no working database is
// found the user picks one in an open-file dialog. Messages, input boxes and
// the dialog go through ui(); the choice lives in entorno().conexion and, once
// it passes, the open connection in entorno().base.

// True when the number format of the machine writes 1.5 with a comma, which
// the program cannot work with; the user has then been told how to fix it.
bool ChecarSeparadorDecimal(const QLocale &regional = QLocale::system());

// Draws the session's focus colour among the seven pastel colours.
void ElegirColorFoco();
// The colour of a draw from 1 to 7.
QColor ColorFocoDeSorteo(int sorteo);

// The outcome of one pass of the choice: the stored database works, the next
// pass must test a new choice, or the program ends (nothing chosen, or the
// stored settings could not be read or written).
enum class EleccionBase { Lista, OtraVez, Terminar };
EleccionBase ElegirBaseDatos();

// Builds the connection strings of the stored choice and tests them; the
// connection of a database that passes becomes entorno().base. A failed test of
// a server database reached through port 1433 offers to rewrite the connection
// file with a new address.
bool ProbarBaseDatos();

// Whether the database just opened on Conexion.CadenaConexion holds the table
// (names compared upper-cased); when it does not, a critical box says so. A
// failure to read the table list is shown and answers false.
bool ExisteTabla(const BaseDatos &base, const QString &nombre);

// Asks for the server's new public address and, when a valid one is given,
// rewrites the connection file.
void PedirNuevaIp();
// An address the prompt accepts: letters, digits, "." and "-" only, with
// exactly three points. Anything else could carry keys into the connection
// string.
bool DireccionValida(const QString &direccion);
// Points both connection strings at the new address, keeping the file's own
// catalog, login and password, and writes them to the connection file
// Conexion.RutaBase (atomically, keeping the file's permissions).
// Throws ErrorVeltrano when the file cannot be written.
void ReescribirArchivoConexion(const QString &direccion);

// The value of a key (given in lower case) in Conexion.CadenaConexion: the
// text after the first "=" that follows the key's first occurrence, up to the
// next "," or ";", trimmed; empty when the key or the "=" is missing. The
// comma stops "data source" before the port.
QString ValorEnCadenaConexion(const QString &clave);

// Forgets the stored choice of every database and tells the user so; false
// (after showing the error) when the settings cannot be written.
bool OlvidarBaseDatos();
