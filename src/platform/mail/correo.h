#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The mail account a message goes out through.
struct CuentaCorreo
{
    QString servidor;          // host name
    int puerto = 587;          // 465: TLS from the first byte; any other port: STARTTLS
    QString usuario;           // login name
    QString contrasena;        // never logged nor shown
    int segundosConexion = 15; // limit to reach the server
    int segundosTotal = 120;   // limit for the whole send
    QString certificadosCa;    // a CA bundle file to trust instead of the system's (tests); empty: the system's
};

// A display name and an address.
struct DireccionCorreo
{
    QString nombre;
    QString direccion;
};

struct MensajeCorreo
{
    DireccionCorreo remitente;
    QList<DireccionCorreo> para; // in order
    QString asunto;
    QString cuerpo;       // plain text
    QStringList adjuntos; // file paths, in order; the type follows the extension
};

// Sends the message. Answers the empty text when the server took it, else a
// Spanish description of the failure with the server's reply when there is one.
QString EnviarCorreo(const CuentaCorreo &cuenta, const MensajeCorreo &mensaje);
