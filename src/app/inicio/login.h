#pragma once

#include <QString>

// Who enters the program: the set-up entry while no user is an administrator,
// otherwise the user and password checked against `usuarios` on the session's
// database (entorno().base).

// Reads `usuarios`: sets the administrator's and the manager's passwords of the
// session (the stored texts the password prompt verifies against; while no user
// is a manager, the manager's is the database password of the system-wide
// installation settings, or kContrasenaNoEstablecida when it is not set there) and
// answers whether any user is an administrator. With no administrator the three
// session passwords are empty. Throws ErrorVeltrano when the table cannot be read.
bool HayAdministrador();

// The set-up entry of a database without an administrator: "ADMINISTRADOR"
// with every right, store 1, no password.
void EntrarSinUsuario();

enum class ResultadoAcceso { Aceptado, UsuarioNoRegistrado, ContrasenaNoValida };

// The login: the row of `usuarios` whose user equals the typed name (by the
// database's comparison) and whose password matches the typed one exactly. On
// success the session takes the row's user as stored, flags, password and
// store; a password an older database kept in the clear is replaced by its
// hash. Throws ErrorVeltrano when the table cannot be read or written or the
// row's store is not a number; the session is then left as it was.
ResultadoAcceso ValidarUsuario(const QString &usuario, const QString &contrasena);

// Whether a typed password opens a user's stored one: a stored hash verifies
// the typed text exactly; a value an older database kept in the clear matches
// the typed text or the typed text upper-cased (the old login upper-cased what
// was typed). An empty stored password never matches.
bool ContrasenaDeUsuarioCorresponde(const QString &almacenada, const QString &tecleada);
