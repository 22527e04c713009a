/*
 * Reads, adds and changes user accounts and decides the starting rights of a new one. Flags pass
 * through BanderaCuenta on their way to the table, so it receives S or an empty text. Both writing
 * functions work inside a UnidadDeTrabajo and call confirmar last, so an error on the way leaves
 * before the confirmation.
 */
#include "cuentasusuario.h"

#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/secretos/secretos.h"

namespace {

constexpr int kLargoPermisosNuevos = 255;

const QString kSinContrasena = QStringLiteral("El usuario requiere una contraseña");

bool banderaActiva(const QString &texto)
{
    return texto == QLatin1String("S");
}

} // namespace

// The caller must bind the user name only when the flag is false; the administrator's statement
// has no placeholder.
QString SentenciaListaUsuarios(bool administrador)
{
    QString sql = QStringLiteral("select Usuario, Tienda, Administrador, Gerente from usuarios");
    if (!administrador)
        sql += QStringLiteral(" where usuario = ?");
    return sql;
}

// The comparison is exact: a lower-case s, N or SI all become empty.
QString BanderaCuenta(const QString &texto)
{
    return banderaActiva(texto) ? QStringLiteral("S") : QString();
}

QString PermisosMenuNuevo(const QString &administrador, const QString &gerente)
{
    const bool todos = banderaActiva(administrador) || banderaActiva(gerente);
    return QString(kLargoPermisosNuevos, todos ? QLatin1Char('1') : QLatin1Char('0'));
}

QString AdministradorInicial(const BaseDatos &bd, const QString &tecleado)
{
    const int administradores = bd.escalar(QStringLiteral("select count(*) from usuarios where administrador = 'S'"))
                                    .toInt();
    return administradores == 0 ? QStringLiteral("S") : BanderaCuenta(tecleado);
}

bool TiendaAceptada(double tienda)
{
    return tienda > 0 && tienda <= 5;
}

CuentaUsuario AgregarUsuario(const BaseDatos &bd, const CuentaUsuario &cuenta, const QString &contrasena)
{
    // Checked before the unit of work opens, so a refusal never reaches the database.
    if (contrasena.isEmpty())
        throw ErrorVeltrano(kSinContrasena);
    CuentaUsuario guardada = cuenta;
    guardada.Gerente = BanderaCuenta(cuenta.Gerente);
    guardada.TieneContrasena = true;
    UnidadDeTrabajo t(bd);
    // Counted inside the same unit of work as the insert, and before it, so the new account does
    // not count itself.
    guardada.Administrador = AdministradorInicial(bd, cuenta.Administrador);
    // The menu string follows the flag as decided, not as typed: a first account entered with a
    // blank flag becomes administrator and gets 255 ones.
    bd.ejecutar(QStringLiteral("insert into usuarios (usuario, [contraseña], tienda, administrador, gerente, permisos) "
                               "values (?, ?, ?, ?, ?, ?)"),
                {guardada.Usuario, HashContrasena(contrasena), guardada.Tienda, guardada.Administrador,
                 guardada.Gerente, PermisosMenuNuevo(guardada.Administrador, guardada.Gerente)});
    t.confirmar();
    return guardada;
}

std::optional<CuentaUsuario> LeerCuentaUsuario(const BaseDatos &bd, const QString &usuario)
{
    Consulta q(bd, QStringLiteral("select usuario, [contraseña], tienda, administrador, gerente "
                                  "from usuarios where usuario = ?"));
    if (!q.primeraFila({usuario}))
        return std::nullopt;
    CuentaUsuario c;
    c.Usuario = q.valor(0).toString();
    // Only whether a password is stored leaves this function; the stored hash is not handed on.
    c.TieneContrasena = !q.valor(1).toString().isEmpty();
    c.Tienda = q.valor(2).toInt();
    c.Administrador = q.valor(3).toString();
    c.Gerente = q.valor(4).toString();
    return c;
}

// The two statements differ only in the password column. Neither sets the administrator flag, so a
// changed cuenta.Administrador is ignored here.
void GuardarCuentaUsuario(const BaseDatos &bd, const CuentaUsuario &cuenta, const QString &contrasenaNueva)
{
    UnidadDeTrabajo t(bd);
    if (contrasenaNueva.isEmpty()) {
        const QString almacenada = bd.escalar(QStringLiteral("select [contraseña] from usuarios where usuario = ?"),
                                              {cuenta.Usuario})
                                       .toString();
        // With no new password typed, the account must already have one; the error leaves before
        // the update, so the store and manager flag stay as they were.
        if (almacenada.isEmpty())
            throw ErrorVeltrano(kSinContrasena);
        bd.ejecutar(QStringLiteral("update usuarios set tienda = ?, gerente = ? where usuario = ?"),
                    {cuenta.Tienda, BanderaCuenta(cuenta.Gerente), cuenta.Usuario});
    } else {
        bd.ejecutar(QStringLiteral("update usuarios set [contraseña] = ?, tienda = ?, gerente = ? where usuario = ?"),
                    {HashContrasena(contrasenaNueva), cuenta.Tienda, BanderaCuenta(cuenta.Gerente), cuenta.Usuario});
    }
    t.confirmar();
}
