/*
 * Gives a test its own settings folders and installation key; the folders are redirected before
 * the key is written, so that it lands in the test's folder.
 */
#include "instalacionprueba.h"

#include "platform/settings/configuracioninstalacion.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

void UsarInstalacionDePrueba(const QTemporaryDir &carpeta)
{
    ConfiguracionInstalacion::usarCarpetasDePrueba(carpeta.filePath(QStringLiteral("sistema")),
                                                   carpeta.filePath(QStringLiteral("usuario")));
    ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kClaveInstalacion,
                                              ConfiguracionInstalacion::generarClaveInstalacion());
}

void EmpezarInstalacionDePrueba(const QTemporaryDir &carpeta)
{
    QStandardPaths::setTestModeEnabled(true);
    // An invalid folder returns here, before any setting is redirected.
    QVERIFY(carpeta.isValid());
    UsarInstalacionDePrueba(carpeta);
}
