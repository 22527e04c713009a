/*
 * Decides who enters and with which rights, from the usuarios table. LeerAdministradores and
 * ValidarUsuario answer plain results, and the two Tomar functions copy those into the session, so
 * a check can fail without touching it. ValidarUsuario also writes to the table when it accepts a
 * password that is not yet stored as a hash.
 */
#include "login.h"

#include "common/sesion/mdiinicioautorizacion.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/secretos/secretos.h"
#include "platform/settings/configuracioninstalacion.h"

namespace {

bool esS(const QVariant &valor)
{
    return valor.toString() == QLatin1String("S");
}

} // namespace

Administradores LeerAdministradores(const BaseDatos &base)
{
    // A fixed order, so that "the last manager" is the same on every start and
    // on both kinds of database.
    Consulta q(base, QStringLiteral("select [contraseña], administrador, gerente from usuarios order by usuario"));
    q.ejecutar();
    bool hayFilas = false;
    Administradores a;
    QString gerente;
    while (q.siguiente()) {
        // The configured manager password is only a starting value, looked up once there is at
        // least one user. A manager's row found later replaces it.
        if (!hayFilas) {
            hayFilas = true;
            gerente = ConfiguracionInstalacion::contrasenaGerente();
            if (gerente.isEmpty())
                gerente = kContrasenaNoEstablecida;
        }
        // A row marked both administrator and manager counts only as administrator. With several
        // administrators, the last by name gives the password.
        if (esS(q.valor(1))) {
            a.ContrasenaAdministrador = q.valor(0).toString();
            a.HayAdministrador = true;
        } else if (esS(q.valor(2))) {
            gerente = q.valor(0).toString();
        }
    }
    if (a.HayAdministrador)
        a.ContrasenaGerente = gerente;
    return a;
}

void TomarAdministradores(const Administradores &administradores, Sesion &sesion)
{
    sesion.ContrasenaAdministrador = administradores.ContrasenaAdministrador;
    sesion.ContrasenaGerente = administradores.ContrasenaGerente;
    // TomarAcceso sets this same field, so calling this function after it, with no administrator
    // in the table, would erase the password just taken.
    if (!administradores.HayAdministrador)
        sesion.Contrasena.clear();
}

void EntrarSinUsuario(Sesion &s)
{
    s.Usuario = QStringLiteral("ADMINISTRADOR");
    s.Administrador = true;
    s.Gerente = false;
    s.Tienda = 1;
    s.Contrasena.clear();
    s.ContrasenaAdministrador.clear();
    s.ContrasenaGerente.clear();
    // This flag tells such a session from one filled by TomarAcceso, which sets it to false.
    s.EntradaDirecta = true;
}

bool ContrasenaDeUsuarioCorresponde(const QString &almacenada, const QString &tecleada)
{
    // Without this, an empty stored password would equal an empty typed one in the comparison
    // below.
    if (almacenada.isEmpty())
        return false;
    if (EsHashContrasena(almacenada))
        return VerificarContrasena(tecleada, almacenada);
    // Typing "abc" matches a stored "abc" or "ABC", but typing "ABC" does not match a stored
    // "abc".
    return almacenada == tecleada || almacenada == tecleada.toUpper();
}

Acceso ValidarUsuario(const BaseDatos &base, const QString &usuario, const QString &contrasena)
{
    Consulta q(base, QStringLiteral("select usuario, [contraseña], administrador, gerente, tienda "
                                    "from usuarios where usuario = ?"));
    q << usuario;
    q.ejecutar();
    Acceso acceso;
    if (!q.siguiente()) {
        acceso.Resultado = ResultadoAcceso::UsuarioNoRegistrado;
        return acceso;
    }
    const QString almacenada = q.valor(1).toString();
    if (!ContrasenaDeUsuarioCorresponde(almacenada, contrasena)) {
        acceso.Resultado = ResultadoAcceso::ContrasenaNoValida;
        return acceso;
    }

    const QString nombre = q.valor(0).toString();
    bool esNumero = false;
    // The store is checked before the password is rewritten, so a user refused here keeps the row
    // unchanged. A null store gives an empty text and is refused too.
    const int tienda = q.valor(4).toString().toInt(&esNumero);
    if (!esNumero)
        throw ErrorVeltrano(QStringLiteral("La tienda del usuario ") + nombre + QStringLiteral(" no es un número"), 13);

    QString guardada = almacenada;
    if (!EsHashContrasena(almacenada)) {
        // The hash of the text as typed: the old box upper-cased it behind the
        // "+" signs, so users typed their passwords in whatever case they liked,
        // and what they typed now is what they will type next time.
        guardada = HashContrasena(contrasena);
        UnidadDeTrabajo unidad(base);
        base.ejecutar(QStringLiteral("update usuarios set [contraseña] = ? where usuario = ?"), {guardada, nombre});
        // If the update throws, no Acceso is returned and the user does not get in, even though
        // the password matched.
        unidad.confirmar();
    }

    acceso.Resultado = ResultadoAcceso::Aceptado;
    acceso.Usuario = nombre;
    acceso.Administrador = esS(q.valor(2));
    acceso.Gerente = esS(q.valor(3));
    acceso.Contrasena = guardada;
    acceso.Tienda = tienda;
    // True only when the hash was just written. An Administradores read before that may still hold
    // the old text.
    acceso.ContrasenaReescrita = guardada != almacenada;
    return acceso;
}

void TomarAcceso(const Acceso &acceso, Sesion &s)
{
    // The administrator and manager passwords are left alone here, since TomarAdministradores sets
    // them.
    s.Usuario = acceso.Usuario;
    s.Administrador = acceso.Administrador;
    s.Gerente = acceso.Gerente;
    s.Contrasena = acceso.Contrasena;
    s.Tienda = acceso.Tienda;
    s.EntradaDirecta = false;
}
