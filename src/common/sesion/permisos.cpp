/*
 * Maps an operation letter to a position in a rights string and to the warning shown when that
 * position does not allow it.
 */
#include "permisos.h"

#include "platform/ui/interfazusuario.h"

// With "SNS", operation "B" reads index 1, finds "N" and warns.
bool ValidarPermiso(const QString &permisos, const QString &operacion)
{
    qsizetype posicion;
    QString negativa;
    if (operacion == QLatin1String("A")) {
        posicion = 0;
        negativa = QStringLiteral("Este usuario no tiene permisos para el registro de altas");
    } else if (operacion == QLatin1String("B")) {
        posicion = 1;
        negativa = QStringLiteral("Este usuario no tiene permisos para bajas de registros");
    } else if (operacion == QLatin1String("C")) {
        posicion = 2;
        negativa = QStringLiteral("Este usuario no tiene permisos para cambios de registros");
    } else {
        // Leaves before the test below, as posicion has no value for an unknown letter.
        return false;
    }
    // Exactly an upper-case "S"; a value too short refuses.
    if (posicion < permisos.size() && permisos.at(posicion) == QLatin1Char('S'))
        return true;
    ui().mensaje(negativa, Botones::Aceptar, Icono::Exclamacion, QStringLiteral("Veltrano"));
    return false;
}
