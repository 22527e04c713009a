#pragma once

#include <QString>

#include <functional>
#include <memory>

// The stamping provider as the stamping and cancellation routines see it:
// two operations that hand the provider a request and answer its reply text.
// The wire format and its replies are described in docs/timbrado.md.
class ClienteTimbrado
{
public:
    virtual ~ClienteTimbrado() = default;

    // Sends the sealed document of the file `rutaXml` to be stamped, in
    // production when `produccion` is 1, in the provider's test register
    // otherwise. Answers the reply as a text of tag pairs; the empty text
    // when the provider answered nothing. Throws ErrorVeltrano with a Spanish
    // description (reason and address) when the provider could not be
    // reached or its answer was not a reply.
    virtual QString timbrar(const QString &usuario, const QString &contrasena, const QString &rutaXml,
                            qint32 produccion) = 0;

    // Asks the provider to cancel the stamp `uuid`. The key opens here with
    // its password and must belong to the certificate; only the certificate
    // and a signature made with the key leave the machine. Answers and throws
    // as timbrar; a key that does not open or belongs to another certificate
    // is refused before anything is sent.
    virtual QString cancelar(const QString &usuario, const QString &contrasena, const QString &rutaCertificado,
                             const QString &rutaLlave, const QString &contrasenaLlave, const QString &uuid,
                             qint32 produccion) = 0;
};

// Where the provider is and how long to wait for it: the installation's
// settings, the address and the provider's name overridden by the
// environment values VELTRANO_TIMBRADO_DIRECCION and
// VELTRANO_TIMBRADO_PROVEEDOR when they are set, and the provider's stamp
// certificate by VELTRANO_TIMBRADO_CERTIFICADO.
struct ConfiguracionTimbrado
{
    QString direccion;            // "https://host[:port][/path]"; plain http to this machine only
    QString proveedor;            // the provider's name as messages show it
    int segundosConexion = 10;    // limit to reach the provider
    int segundosTotal = 60;       // limit for the whole request and its reply
    QString certificadosCa;       // a CA bundle file to trust instead of the system's; empty: the system's
    QString certificadoProveedor; // the provider's stamp certificate file; empty: stamps are not verified
};

ConfiguracionTimbrado LeerConfiguracionTimbrado();

// A client for one call: the one a test put in place, else the HTTP client
// of the installation's settings. Throws ErrorVeltrano when no address is
// set or the address is not one the client may use.
std::unique_ptr<ClienteTimbrado> CrearClienteTimbrado();

// Tests put a client of their own in place of the HTTP one; an empty
// function puts the HTTP one back.
using FabricaClienteTimbrado = std::function<std::unique_ptr<ClienteTimbrado>()>;
void SustituirClienteTimbrado(FabricaClienteTimbrado fabrica);
