#pragma once

#include <QString>

#include <optional>

class BaseDatos;

// The user accounts: the login columns of `usuarios` (name, password, store,
// administrator and manager flags) and the first menu string of a new user.
// The flags hold "S" or the empty text, never "N". A password is stored as its
// salted hash (HashContrasena) and never read back: an administrator who must
// change one types a new one.

// An account as the user list and the account windows show it.
struct CuentaUsuario
{
    QString Usuario;
    int Tienda = 1;
    QString Administrador; // "S" or empty
    QString Gerente;       // "S" or empty
    // Read from the table: whether a password is stored.
    bool TieneContrasena = false;
};

// The user list's statement: every account for an administrator, only the
// logged user's (bound as the one value) for anybody else.
QString SentenciaListaUsuarios(bool administrador);

// A flag box's text as stored: "S" when it is exactly "S", else empty.
QString BanderaCuenta(const QString &texto);

// The menu string of a new account: 255 "1" for an administrator or a
// manager, 255 "0" otherwise.
QString PermisosMenuNuevo(const QString &administrador, const QString &gerente);

// The administrator flag of a new account: "S" while no account is an
// administrator (the first administrator is made whatever was typed),
// otherwise the typed flag. Throws ErrorVeltrano when the table cannot be read.
QString AdministradorInicial(const BaseDatos &bd, const QString &tecleado);

// The stores of the five warehouses, in both account windows.
bool TiendaAceptada(double tienda);
inline constexpr QStringView kAvisoTienda{u"Se requiere la entrada de la tienda 1, 2, 3, 4 o 5"};

// Adds the account with the password's hash, the administrator flag decided
// by AdministradorInicial at the moment of the save and its first menu
// string, in one unit of work; answers the account as stored. A name that
// exists already is refused by the table's unique key and an empty password
// is refused before anything is written: both throw ErrorVeltrano.
CuentaUsuario AgregarUsuario(const BaseDatos &bd, const CuentaUsuario &cuenta, const QString &contrasena);

// The account of that name; none when there is no such row. Throws
// ErrorVeltrano when the table cannot be read.
std::optional<CuentaUsuario> LeerCuentaUsuario(const BaseDatos &bd, const QString &usuario);

// Writes the store and the manager flag of the account named `cuenta.Usuario`
// and, when `contrasenaNueva` is not empty, the new password's hash; an empty
// one keeps the stored password. The administrator flag and the rights are
// never changed here. An account left without a password is refused with
// ErrorVeltrano, as is a failing statement.
void GuardarCuentaUsuario(const BaseDatos &bd, const CuentaUsuario &cuenta, const QString &contrasenaNueva);
