/*
 * Chooses the client that talks to the stamping provider and gathers its settings.
 * CrearClienteTimbrado asks the replacement slot first and, only when that is empty, builds the
 * HTTP client from LeerConfiguracionTimbrado. The settings are read again for each such client, so
 * a changed value takes effect with the next one.
 */
#include "clientetimbrado.h"

#include "clientetimbradohttp.h"
#include "platform/settings/configuracioninstalacion.h"

namespace {

FabricaClienteTimbrado &fabricaSustitutaTimbrado()
{
    static FabricaClienteTimbrado fabrica;
    return fabrica;
}

// Missing text, "abc", "0" and "-5" all give the default; " 30 " is trimmed and gives 30.
int segundosTimbrado(const QString &clave, int predeterminado)
{
    bool ok = false;
    const int n = ConfiguracionInstalacion::valor(clave).trimmed().toInt(&ok);
    return ok && n > 0 ? n : predeterminado;
}

// A variable that holds only blanks counts as unset and falls through to the installation's files.
QString entornoOAjusteTimbrado(const char *variable, const QString &clave)
{
    const QString entorno = qEnvironmentVariable(variable).trimmed();
    return entorno.isEmpty() ? ConfiguracionInstalacion::valor(clave).trimmed() : entorno;
}

} // namespace

ConfiguracionTimbrado LeerConfiguracionTimbrado()
{
    ConfiguracionTimbrado c;
    c.direccion = entornoOAjusteTimbrado("VELTRANO_TIMBRADO_DIRECCION", ConfiguracionInstalacion::kTimbradoDireccion);
    c.proveedor = entornoOAjusteTimbrado("VELTRANO_TIMBRADO_PROVEEDOR", ConfiguracionInstalacion::kTimbradoProveedor);
    if (c.proveedor.isEmpty())
        c.proveedor = QStringLiteral("Proveedor de timbrado");
    // The struct's own initial values, 10 and 60, are the fallbacks.
    c.segundosConexion = segundosTimbrado(ConfiguracionInstalacion::kTimbradoSegundosConexion, c.segundosConexion);
    c.segundosTotal = segundosTimbrado(ConfiguracionInstalacion::kTimbradoSegundosTotal, c.segundosTotal);
    c.certificadosCa = ConfiguracionInstalacion::valor(ConfiguracionInstalacion::kTimbradoCertificadosCa).trimmed();
    c.certificadoProveedor = entornoOAjusteTimbrado("VELTRANO_TIMBRADO_CERTIFICADO",
                                                    ConfiguracionInstalacion::kTimbradoCertificadoProveedor);
    return c;
}

std::unique_ptr<ClienteTimbrado> CrearClienteTimbrado()
{
    if (fabricaSustitutaTimbrado())
        return fabricaSustitutaTimbrado()();
    return std::make_unique<ClienteTimbradoHttp>(LeerConfiguracionTimbrado());
}

void SustituirClienteTimbrado(FabricaClienteTimbrado fabrica)
{
    fabricaSustitutaTimbrado() = std::move(fabrica);
}
