#pragma once

#include <QByteArray>
#include <QString>

// The private-key check that the issue makes on a series' files and the
// cancellation makes on the files the user chose: the key must open with the
// password and be the private half of the certificate. Answers the empty text
// when both hold, else the message for the user.
QString RevisarLlavePrivada(const QByteArray &llave, const QString &contrasena, const QByteArray &certificado);
