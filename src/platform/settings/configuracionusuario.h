#pragma once

#include <QString>

// The per-user store of the database used last: application "Veltrano",
// section "Quva", text values named by the callers ("MDB0" to "MDB3").
//
// It lives in the user's own settings file (native format; on Linux
// ~/.config/Veltrano/Veltrano.conf). Only that file is read: a system-wide or
// organisation-wide file is never consulted, so once the choice is forgotten
// nothing can bring an old one back.
class ConfiguracionUsuario
{
public:
    // The stored text, or the empty text when the value does not exist.
    static QString leer(const QString &valor);

    // Stores the text; throws ErrorVeltrano when the settings file cannot be written.
    static void escribir(const QString &valor, const QString &texto);

    // Removes every stored value of the application "Veltrano" (every section,
    // not only "Quva"); throws ErrorVeltrano when the file cannot be written.
    static void borrarTodo();

    // Tests only: keeps the per-user settings files below `carpeta` instead of
    // the user's home. Call it before the first use; it affects the whole process.
    static void usarCarpetaDePrueba(const QString &carpeta);
};
