/*
 * Both answers hang on one environment variable, read afresh on every call; unset and empty count
 * the same.
 */
#include "capturas.h"

#include <QDir>
#include <QTemporaryDir>

QString CarpetaCapturas()
{
    const QString elegida = qEnvironmentVariable("VELTRANO_CAPTURAS");
    if (elegida.isEmpty()) {
        // Static, so later calls get the same folder and it outlives each caller.
        static const QTemporaryDir propia(QDir::tempPath() + QStringLiteral("/veltrano-capturas-XXXXXX"));
        return propia.path();
    }
    const QString tipo = qEnvironmentVariable("VELTRANO_TIPO_PRUEBA").toLower();
    const QString carpeta = QDir(elegida).filePath(tipo.isEmpty() ? QStringLiteral("sin-base") : tipo);
    QDir().mkpath(carpeta);
    return carpeta;
}

bool ImagenesPedidas()
{
    return !qEnvironmentVariable("VELTRANO_CAPTURAS").isEmpty();
}
