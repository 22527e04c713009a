#pragma once

class QTemporaryDir;

// Points the installation's settings at two folders inside `carpeta` and
// gives the installation a fresh key, so that the secrets a test stores are
// protected as the program protects them.
void UsarInstalacionDePrueba(const QTemporaryDir &carpeta);
