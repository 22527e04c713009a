#include "instalacionprueba.h"

#include "platform/settings/configuracioninstalacion.h"

#include <QTemporaryDir>

void UsarInstalacionDePrueba(const QTemporaryDir &carpeta)
{
    ConfiguracionInstalacion::usarCarpetasDePrueba(carpeta.filePath(QStringLiteral("sistema")),
                                                   carpeta.filePath(QStringLiteral("usuario")));
    ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kClaveInstalacion,
                                              ConfiguracionInstalacion::generarClaveInstalacion());
}
