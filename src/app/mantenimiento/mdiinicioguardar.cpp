/*
 * Makes one backup copy of the session's database, keeps its path and, when asked to, closes the
 * window and tells the user where the copy is.
 */
#include "mdiinicioguardar.h"

#include "app/mantenimiento/respaldos.h"
#include "common/sesion/entorno.h"
#include "platform/ui/interfazusuario.h"

#include <QDir>

MDIInicioGuardar::MDIInicioGuardar(QWidget *parent, bool avisar)
    : DialogoProceso(QStringLiteral("MDIInicioGuardar"), QStringLiteral("Guardar"), parent)
    , Msg(crearMensaje(QStringLiteral("Msg"), QStringLiteral("¡ Guardando Base de Datos !"), 16))
    , m_avisar(avisar)
{
    setFixedSize(380, 100);
}

void MDIInicioGuardar::ejecutar()
{
    const Entorno &e = entorno();
    // Stored before `m_avisar` is tested, so copia() answers in the silent mode too. An exception
    // here skips the box.
    m_copia = GuardarCopiaRespaldo(e.conexion, e.carpetas.Bak);
    if (!m_avisar)
        return;
    // The user learns where the copy went once the window has gone.
    accept();
    MsgBox(QStringLiteral("Se guardó la copia de la base de datos en ") + QDir::toNativeSeparators(m_copia),
           Botones::Aceptar, Icono::Informacion);
}
