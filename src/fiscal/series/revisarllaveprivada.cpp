#include "revisarllaveprivada.h"

#include "platform/certificados/certificados.h"
#include "platform/memoriaproceso.h"

#include <QCryptographicHash>

namespace {

QString revisar(const QByteArray &llave, const QString &contrasena, const QByteArray &certificado)
{
    const LlavePrivada abierta = AbrirLlavePrivada(llave, contrasena);
    if (!abierta.abierta())
        return QStringLiteral("La contraseña de la llave privada no es válida");
    if (!LlaveDeCertificado(abierta, certificado))
        return QStringLiteral("La llave privada no corresponde al certificado");
    return QString();
}

} // namespace

QString RevisarLlavePrivada(const QByteArray &llave, const QString &contrasena, const QByteArray &certificado)
{
    // The verdict depends on the three alone; it is kept for the process by a
    // digest of them, never by the password itself.
    static MemoriaDeProceso<QByteArray, QString> revisadas;
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(llave);
    h.addData(QByteArrayView("\0", 1));
    h.addData(contrasena.toUtf8());
    h.addData(QByteArrayView("\0", 1));
    h.addData(certificado);
    return revisadas.valor(h.result(), [&] { return revisar(llave, contrasena, certificado); });
}
