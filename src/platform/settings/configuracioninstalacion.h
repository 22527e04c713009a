#pragma once

#include <QByteArray>
#include <QString>

// The installation's settings: values that belong to the installation rather
// than to a company database or a user, such as the database password of the
// file kind and the key that protects the secrets stored in the database.
//
// They are read from the system-wide file /etc/xdg/Veltrano/instalacion.ini,
// which the person who installs the program writes, overridden key by key by
// the user's ~/.config/Veltrano/instalacion.ini. A key present in the user's
// file wins even when its text is empty. There are no built-in values: a key
// missing from both files reads as the empty text. The manager password that
// applies while no user is a manager is the one exception: it is read from the
// system-wide file only, since any user can edit their own file.
//
// Both files hold the installation key and the database password. The program
// writes the user's file readable and writable by its owner only (0600); it
// creates the system-wide file owner-only too and keeps the group read its
// administrator gives the program's users (for example root:veltrano, 0640),
// never any access for others.
//
// The files are Qt's INI format. A value written by hand that holds a comma or
// a semicolon, or starts or ends with a blank, goes between double quotes
// (contrasenaBase="a,b;c"): unquoted, a comma makes a list, which reading
// refuses with an error, and a semicolon starts a comment. escribirUsuario
// quotes as needed; the Base64 text of a key needs no quotes.
class ConfiguracionInstalacion
{
public:
    static constexpr QLatin1StringView kContrasenaBase{"contrasenaBase"};
    static constexpr QLatin1StringView kClaveInstalacion{"claveInstalacion"};
    // The stamping provider: its address, its name as messages show it, the
    // seconds to reach it and to wait for a whole reply, and a CA bundle to
    // trust instead of the system's.
    static constexpr QLatin1StringView kTimbradoDireccion{"timbradoDireccion"};
    static constexpr QLatin1StringView kTimbradoProveedor{"timbradoProveedor"};
    static constexpr QLatin1StringView kTimbradoSegundosConexion{"timbradoSegundosConexion"};
    static constexpr QLatin1StringView kTimbradoSegundosTotal{"timbradoSegundosTotal"};
    static constexpr QLatin1StringView kTimbradoCertificadosCa{"timbradoCertificadosCa"};
    // The provider's stamp certificate (.cer), with which a received stamp's
    // SAT seal is verified; empty: not verified.
    static constexpr QLatin1StringView kTimbradoCertificadoProveedor{"timbradoCertificadoProveedor"};

    // Any value by its key, the user's file first; empty when missing.
    // Throws ErrorVeltrano for an unquoted value with commas (see above).
    static QString valor(const QString &clave);

    // The database password of the file kind: the connection string carries
    // it, and it is the manager password while no user is a manager.
    static QString contrasenaBase();

    // The system-wide file's path, and whether it is there but this user may
    // not read it (its group not yet given to the user): its values then
    // read as missing.
    static QString rutaSistema();
    static bool sistemaIlegible();

    // A value of the system-wide file alone; empty when missing there.
    static QString valorSistema(const QString &clave);

    // The manager password while no user is a manager: the database password
    // of the system-wide file only; empty (which grants nothing) when unset.
    static QString contrasenaGerente();

    // The installation key (stored as Base64 text): the decoded bytes, empty
    // when the key is not set. Throws ErrorVeltrano when the stored text is
    // not Base64 or does not decode to the 32 bytes of an AES-256 key.
    static QByteArray claveInstalacion();

    // Writes a value into the user's file, owner-only; throws ErrorVeltrano
    // when it cannot be written.
    static void escribirUsuario(const QString &clave, const QString &valor);
    // The same into the system-wide file (root only, outside tests).
    static void escribirSistema(const QString &clave, const QString &valor);

    // A fresh random installation key (32 bytes from the system's secure
    // generator) as the Base64 text to store under kClaveInstalacion.
    static QString generarClaveInstalacion();

    // Tests only: reads the system-wide and per-user files below these two
    // folders instead of /etc/xdg and the user's home. Call it before the
    // first use; it affects the whole process.
    static void usarCarpetasDePrueba(const QString &carpetaSistema, const QString &carpetaUsuario);
};
