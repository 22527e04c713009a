#include "mdiinicioguardar.h"

#include "app/mantenimiento/respaldos.h"
#include "common/sesion/entorno.h"

MDIInicioGuardar::MDIInicioGuardar(QWidget *parent)
    : DialogoProceso(QStringLiteral("MDIInicioGuardar"), QStringLiteral("Guardar"), parent)
    , Msg(crearMensaje(QStringLiteral("Msg"), QStringLiteral("¡ Guardando Base de Datos !"), 16))
{
    setFixedSize(380, 100);
}

void MDIInicioGuardar::ejecutar()
{
    const Entorno &e = entorno();
    m_copia = GuardarCopiaRespaldo(e.conexion, e.carpetas.Bak);
}
