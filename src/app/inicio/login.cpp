#include "login.h"

#include "common/sesion/entorno.h"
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

bool HayAdministrador()
{
    const BaseDatos &base = entorno().base;
    // A fixed order, so that "the last manager" is the same on every start and
    // on both kinds of database.
    Consulta q(base, QStringLiteral("select [contraseña], administrador, gerente from usuarios order by usuario"));
    q.ejecutar();
    bool hayAdministrador = false;
    bool hayFilas = false;
    QString administrador;
    QString gerente;
    while (q.siguiente()) {
        if (!hayFilas) {
            hayFilas = true;
            gerente = ConfiguracionInstalacion::contrasenaGerente();
            if (gerente.isEmpty())
                gerente = kContrasenaNoEstablecida;
        }
        if (esS(q.valor(1))) {
            administrador = q.valor(0).toString();
            hayAdministrador = true;
        } else if (esS(q.valor(2))) {
            gerente = q.valor(0).toString();
        }
    }
    Sesion &s = entorno().sesion;
    if (hayAdministrador) {
        s.ContrasenaAdministrador = administrador;
        s.ContrasenaGerente = gerente;
    } else {
        s.ContrasenaAdministrador.clear();
        s.ContrasenaGerente.clear();
        s.Contrasena.clear();
    }
    return hayAdministrador;
}

void EntrarSinUsuario()
{
    Sesion &s = entorno().sesion;
    s.Usuario = QStringLiteral("ADMINISTRADOR");
    s.Administrador = true;
    s.Gerente = false;
    s.Tienda = 1;
    s.Contrasena.clear();
    s.ContrasenaAdministrador.clear();
    s.ContrasenaGerente.clear();
    s.EntradaDirecta = true;
}

bool ContrasenaDeUsuarioCorresponde(const QString &almacenada, const QString &tecleada)
{
    if (almacenada.isEmpty())
        return false;
    if (EsHashContrasena(almacenada))
        return VerificarContrasena(tecleada, almacenada);
    return almacenada == tecleada || almacenada == tecleada.toUpper();
}

ResultadoAcceso ValidarUsuario(const QString &usuario, const QString &contrasena)
{
    const BaseDatos &base = entorno().base;
    Consulta q(base, QStringLiteral("select usuario, [contraseña], administrador, gerente, tienda "
                                    "from usuarios where usuario = ?"));
    q << usuario;
    q.ejecutar();
    if (!q.siguiente())
        return ResultadoAcceso::UsuarioNoRegistrado;
    const QString almacenada = q.valor(1).toString();
    if (!ContrasenaDeUsuarioCorresponde(almacenada, contrasena))
        return ResultadoAcceso::ContrasenaNoValida;

    const QString nombre = q.valor(0).toString();
    bool esNumero = false;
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
        unidad.confirmar();
    }

    Sesion &s = entorno().sesion;
    s.Usuario = nombre;
    s.Administrador = esS(q.valor(2));
    s.Gerente = esS(q.valor(3));
    s.Contrasena = guardada;
    s.Tienda = tienda;
    s.EntradaDirecta = false;
    if (guardada != almacenada)
        HayAdministrador(); // the administrator's or manager's password may be the one just rehashed
    return ResultadoAcceso::Aceptado;
}
