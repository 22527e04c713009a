/*
 * Holds the process's one registry and wraps its panel functions, so that callers need not test
 * for an empty one.
 */
#include "manejadores.h"

#include "platform/ui/interfazusuario.h"

Manejadores &manejadores()
{
    static Manejadores m;
    return m;
}

void AvisarNoDisponible()
{
    MsgBox(kDisponibleProximamente.toString(), Botones::Aceptar, Icono::Informacion, QStringLiteral("Veltrano"));
}

QString TextoPanel(int panel)
{
    const auto &f = manejadores().textoPanel;
    // Empty text can mean either a blank panel or no reader installed; callers cannot tell which.
    return f ? f(panel) : QString();
}

void FijarTextoPanel(int panel, const QString &texto)
{
    if (const auto &f = manejadores().fijarTextoPanel)
        f(panel, texto);
}

void MostrarUsuarioEnPanel(const QString &usuario, bool administrador)
{
    if (const auto &f = manejadores().mostrarUsuarioPanel)
        f(usuario, administrador);
}
