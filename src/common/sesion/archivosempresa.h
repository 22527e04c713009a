#pragma once

#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"

#include <QString>

// Makes sure the company logo is on disk: sets Carpetas.Logotipo to the
// company's temporary folder followed by "/logo.tmp"; when no file is there it
// writes the bytes of `empresa.logotipo` (row 1) into it, and writes nothing
// when the company has no logo. A file already there is kept as it is (the
// company window rewrites it whenever the logo changes). Answers true, also
// without a logo; a failure is shown and logged by MostrarError and answers false.
// Without an absolute temporary folder Carpetas.Logotipo is empty and nothing
// is written (never into the process's current folder).
bool ExtraerLogotipo(const BaseDatos &bd, Carpetas &carpetas);

// Deletes every file in the company's temporary folder, whoever made it, so
// that the print-outs rewrite their work files (the logo, a series' image)
// from the database. A file that cannot be deleted stays; nothing is reported.
void VaciarCarpetaTemporal(const Carpetas &carpetas);

// Hands a file to the desktop to open with the program associated with its
// type (issued PDF and XML files). The outcome is not looked at.
void AbrirArchivo(const QString &archivo);
