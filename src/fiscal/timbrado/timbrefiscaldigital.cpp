/*
 * Copies the provider's stamp into a sealed document as a tfd:TimbreFiscalDigital element under a
 * new Complemento of the root, taking each value of the response as it comes.
 */
#include "fiscal/timbrado/timbrefiscaldigital.h"

#include "platform/xml/documentoxml.h"

void AgregarTimbreFiscalDigital(NodoXml &raiz, const QString &selloCfd, const RespuestaTimbrado &timbre)
{
    NodoXml complemento = raiz.agregarElemento(QStringLiteral("Complemento"));
    complemento.agregarSangria(2);
    NodoXml tfd = complemento.agregarElemento(QStringLiteral("TimbreFiscalDigital"), QStringLiteral("tfd"),
                                              kEspacioTfd);
    // schemaLocation is a pair split by a space: the namespace, then its schema's location, built
    // here by adding the xsd file name to that same namespace.
    tfd.fijarAtributo(QStringLiteral("xsi"), QStringLiteral("schemaLocation"),
                      kEspacioTfd + QLatin1Char(' ') + kEspacioTfd + QStringLiteral("/TimbreFiscalDigital.xsd"));
    tfd.fijarAtributo(QStringLiteral("selloCFD"), selloCfd);
    tfd.fijarAtributo(QStringLiteral("FechaTimbrado"), timbre.FechaTimbrado);
    tfd.fijarAtributo(QStringLiteral("UUID"), timbre.UUID);
    tfd.fijarAtributo(QStringLiteral("noCertificadoSAT"), timbre.CertificadoSAT);
    tfd.fijarAtributo(QStringLiteral("version"), QStringLiteral("1.0"));
    tfd.fijarAtributo(QStringLiteral("selloSAT"), timbre.SelloSAT);
    raiz.agregarSangria(0);
}
