#pragma once

#include <QString>

// The text between the first `apertura` and the first `cierre` after it,
// unchanged (no trimming, no decoding); empty when either is missing. The
// searches are exact and case-sensitive and reach any position of a reply
// of any length.
QString ExtraerEtiqueta(const QString &respuesta, const QString &apertura, const QString &cierre);

// The values cut from a stamping provider's reply.
struct RespuestaTimbrado
{
    QString UUID, FechaTimbrado, CadenaOriginal, CertificadoSAT, SelloSAT, QRCode;
    QString Codigo, Mensaje;

    // A stamp counts when all but the cadena original have a value.
    bool completa() const
    {
        return !FechaTimbrado.isEmpty() && !UUID.isEmpty() && !CertificadoSAT.isEmpty() && !SelloSAT.isEmpty()
               && !QRCode.isEmpty();
    }
};

RespuestaTimbrado CortarRespuestaTimbrado(const QString &respuesta);

// What a provider's reply says, in words: its code and its message, for the
// box whose details hold the whole reply.
QString TextoRespuestaProveedor(const QString &respuesta);
