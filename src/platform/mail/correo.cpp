#include "correo.h"

QString EnviarCorreo(const CuentaCorreo &, const MensajeCorreo &)
{
    return QStringLiteral("Disponible próximamente");
}
