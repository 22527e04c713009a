#pragma once

#include "common/sesion/sesion.h"

#include <QString>

class BaseDatos;

// Who enters the program: the set-up entry while no user is an administrator,
// otherwise the user and password checked against `usuarios` on the company
// database. The login window copies what these answer into the session.

// What `usuarios` says about the passwords that authorise: whether any user is
// an administrator, and the stored texts the password prompt verifies against.
// With an administrator: the administrator's password, and the manager's (the
// last manager by user name; while no user is a manager, the database password
// of the system-wide installation settings, or kContrasenaNoEstablecida when
// it is not set there). Without one both are empty.
struct Administradores
{
    bool HayAdministrador = false;
    QString ContrasenaAdministrador;
    QString ContrasenaGerente;
};

// Reads `usuarios`. Throws ErrorVeltrano when the table cannot be read.
Administradores LeerAdministradores(const BaseDatos &base);

// The session takes the two passwords; without an administrator the user's
// own password is cleared too.
void TomarAdministradores(const Administradores &administradores, Sesion &sesion);

// The set-up entry of a database without an administrator: "ADMINISTRADOR"
// with every right, store 1, no password.
void EntrarSinUsuario(Sesion &sesion);

enum class ResultadoAcceso { Aceptado, UsuarioNoRegistrado, ContrasenaNoValida };

// The answer of the login. With Aceptado, the row's user as stored, flags,
// password (the stored hash) and store, as the session takes them.
struct Acceso
{
    ResultadoAcceso Resultado = ResultadoAcceso::UsuarioNoRegistrado;
    QString Usuario;
    bool Administrador = false;
    bool Gerente = false;
    QString Contrasena;
    int Tienda = 1;
    // The stored password was kept in the clear and is now its hash: the
    // administrator's or the manager's password may be the one rewritten.
    bool ContrasenaReescrita = false;
};

// The login: the row of `usuarios` whose user equals the typed name (by the
// database's comparison) and whose password matches the typed one exactly. On
// success a password an older database kept in the clear is replaced by its
// hash. Throws ErrorVeltrano when the table cannot be read or written or the
// row's store is not a number.
Acceso ValidarUsuario(const BaseDatos &base, const QString &usuario, const QString &contrasena);

// The session takes the user the login accepted.
void TomarAcceso(const Acceso &acceso, Sesion &sesion);

// Whether a typed password opens a user's stored one: a stored hash verifies
// the typed text exactly; a value an older database kept in the clear matches
// the typed text or the typed text upper-cased (the old login upper-cased what
// was typed). An empty stored password never matches.
bool ContrasenaDeUsuarioCorresponde(const QString &almacenada, const QString &tecleada);
