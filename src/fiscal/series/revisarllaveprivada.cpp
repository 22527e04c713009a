#include "revisarllaveprivada.h"

#include "platform/certificados/certificados.h"

QString RevisarLlavePrivada(const QByteArray &llave, const QString &contrasena, const QByteArray &certificado)
{
    const LlavePrivada abierta = AbrirLlavePrivada(llave, contrasena);
    if (!abierta.abierta())
        return QStringLiteral("La contraseña de la llave privada no es válida");
    if (!LlaveDeCertificado(abierta, certificado))
        return QStringLiteral("La llave privada no corresponde al certificado");
    return QString();
}
