#pragma once

#include <QByteArray>
#include <QString>

// Passwords and secrets kept in the company database.
//
// Passwords that are only ever compared (user passwords) are stored as a
// salted slow hash: "pbkdf2-sha256$<iterations>$<salt>$<hash>", salt and hash
// in standard Base64. The text has no "|", no line break, no apostrophe and
// no blank, so it travels safely through the program's exports and lists;
// it is at most 100 characters long.
//
// Secrets the program must read back (mail, stamping provider, private-key
// passwords) are protected with AES-256-GCM under the installation key:
// "vt1:" + Base64(nonce | ciphertext | tag). A value without that marker is a
// value an older database kept in the clear and is read back as it is.

// A new salted hash of the password (a fresh random salt each time, so two
// hashes of one password differ). Throws ErrorVeltrano when OpenSSL fails.
QString HashContrasena(const QString &contrasena);

// True when `almacenado` is a well-formed hash of `contrasena`; false for a
// wrong password and for any text that is not a well-formed hash (an old
// value in the clear included: the caller decides what to do with those).
// The comparison takes the same time wherever the hashes differ.
bool VerificarContrasena(const QString &contrasena, const QString &almacenado);

// True when the text is a well-formed hash made by HashContrasena.
bool EsHashContrasena(const QString &almacenado);

// The size of the installation key, an AES-256 key.
inline constexpr int kBytesClave = 32;

// Protects a secret under `clave` (the 32 bytes of an AES-256 key). The empty
// text protects to the empty text: an empty setting means "not set" all
// through the program, and keeping it empty lets a database whose optional
// secrets are blank open on an installation without a key. Throws
// ErrorVeltrano when the key is missing or not 32 bytes long.
QString ProtegerSecreto(const QString &claro, const QByteArray &clave);
// The same under the installation key (ConfiguracionInstalacion).
QString ProtegerSecreto(const QString &claro);

// The clear text of a value made by ProtegerSecreto. A value without the
// marker (an older value kept in the clear, or the empty text) is returned as
// it is and needs no key. A marked value that fails authentication (another
// installation's key, or a damaged value) throws ErrorVeltrano; so does a
// marked value when the key is missing or not 32 bytes long.
QString LeerSecreto(const QString &almacenado, const QByteArray &clave);
// The same under the installation key; the key is only read for marked values.
QString LeerSecreto(const QString &almacenado);

// True when the text carries the marker of a protected value.
bool EsSecretoProtegido(const QString &almacenado);
