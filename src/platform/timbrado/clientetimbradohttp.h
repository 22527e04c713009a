#pragma once

#include "clientetimbrado.h"

#include <QByteArray>
#include <QList>

// The stamping provider over HTTP (libcurl): each operation is one
// multipart POST to the address of the settings plus "/timbrar" or
// "/cancelar", answered by a text of tag pairs (docs/timbrado.md). https is
// always verified; plain http is accepted only for an address of this
// machine. No redirect is followed.
class ClienteTimbradoHttp : public ClienteTimbrado
{
public:
    // Throws ErrorVeltrano when the address is empty or not one the client
    // may use.
    explicit ClienteTimbradoHttp(ConfiguracionTimbrado configuracion);

    QString timbrar(const QString &usuario, const QString &contrasena, const QString &rutaXml,
                    qint32 produccion) override;
    QString cancelar(const QString &usuario, const QString &contrasena, const QString &rutaCertificado,
                     const QString &rutaLlave, const QString &contrasenaLlave, const QString &uuid,
                     qint32 produccion) override;

    // The text a cancellation signs: "CANCELAR|", the UUID, "|" and the
    // request's time ("yyyy-MM-ddTHH:mm:ssZ", UTC), in UTF-8.
    static QByteArray TextoFirmaCancelacion(const QString &uuid, const QString &fecha);

private:
    // A form field; a file when `archivo` names it.
    struct Campo
    {
        QByteArray nombre;
        QByteArray valor;
        QString archivo;
        QByteArray tipo;
    };
    QString enviar(const QString &operacion, const QList<Campo> &campos) const;

    ConfiguracionTimbrado m_configuracion;
    QByteArray m_base; // the address without its trailing "/"
};
