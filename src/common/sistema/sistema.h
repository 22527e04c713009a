#pragma once

#include <QString>

// The workstation's name (the host name).
QString NombreEquipo();

// Copies origen onto destino, replacing an existing file without asking. The
// new file appears whole or not at all. Failures go to MostrarError; answers
// whether the copy was made.
bool CopiarArchivo(const QString &origen, const QString &destino);
