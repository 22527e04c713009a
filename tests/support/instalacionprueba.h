#pragma once

class QTemporaryDir;

// Points the installation's settings at two folders inside `carpeta` and
// gives the installation a fresh key, so that the secrets a test stores are
// protected as the program protects them.
void UsarInstalacionDePrueba(const QTemporaryDir &carpeta);

// A test class's own installation, for its initTestCase: Qt's standard
// folders in test mode and the installation's settings in `carpeta`, which
// the class keeps for all its tests.
void EmpezarInstalacionDePrueba(const QTemporaryDir &carpeta);
