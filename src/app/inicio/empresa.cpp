/*
 * Turns the single company row into the session's record and keeps the reading apart from the
 * reporting. LeerEmpresa converts the columns straight into the record it will return and stores
 * trouble beside it instead of throwing, so a caller gets the partly read record even after a
 * failure. InformarEmpresaLeida then turns that stored trouble into an exception, which means the
 * record has to be taken from the result before that call. The small conversions do throw, and
 * LeerEmpresa relies on this to stop at the first bad column.
 */
#include "empresa.h"

#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/redondeo.h"
#include "platform/secretos/secretos.h"
#include "platform/settings/configuracioninstalacion.h"

#include <QStringList>

#include <limits>

namespace {

// The errors a conversion of a stored value raises.
ErrorVeltrano tiposNoCoinciden(const QString &texto)
{
    return ErrorVeltrano(QStringLiteral("No coinciden los tipos: ") + texto, 13);
}

// A protected secret of the company: the clear text, or the empty text and
// the field's name noted among the unreadable ones.
void leerSecreto(EmpresaLeida &leida, QString &campo, const QString &almacenado, const QString &nombre)
{
    // Only ErrorVeltrano counts as an unreadable secret. Another kind of exception passes through
    // to LeerEmpresa, where it ends the reading.
    try {
        campo = LeerSecreto(almacenado);
    } catch (const ErrorVeltrano &error) {
        campo.clear();
        leida.ilegibles << nombre;
        // With both passwords unreadable, ilegibles holds two names but causa still describes the
        // mail password, which is read first.
        if (leida.causa.isEmpty())
            leida.causa = error.descripcion();
    }
}

} // namespace

QString TextoEmpresa(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

double NumeroEmpresa(const QVariant &valor)
{
    // The leading "0" makes a null (the empty text) read as 0 and keeps a
    // sign or any other stray character from passing as a number.
    const QString texto = QStringLiteral("0") + TextoEmpresa(valor).trimmed();
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    // The error quotes the stored text without the added "0", so the user sees what the column
    // really holds.
    if (!ok)
        throw tiposNoCoinciden(TextoEmpresa(valor));
    return numero;
}

int EnteroEmpresa(const QVariant &valor)
{
    // The range is checked after rounding and while the value is still a double, because
    // converting a double that does not fit an int is undefined. So 32767.4 passes as 32767, while
    // 32767.5 rounds to 32768 and throws.
    const double numero = Round(NumeroEmpresa(valor), 0);
    if (numero < std::numeric_limits<qint16>::min() || numero > std::numeric_limits<qint16>::max())
        throw ErrorVeltrano(QStringLiteral("Desbordamiento: ") + TextoEmpresa(valor), 6);
    return int(numero);
}

bool BanderaEmpresa(const QVariant &valor)
{
    // The comparison is exact: "s", "S " and a null all read as false.
    return TextoEmpresa(valor) == QLatin1String("S");
}

EmpresaLeida LeerEmpresa(const BaseDatos &bd, Empresa empresa)
{
    EmpresaLeida leida;
    // e refers to the record inside the result, so each field assigned below is already in place
    // when a later column throws.
    Empresa &e = leida.empresa;
    e = std::move(empresa);
    try {
        // The query is made inside the try, so a failure to run it also ends up in fallo, with the
        // record as it was passed in.
        Consulta c(bd, QStringLiteral("select * from empresa where numero = 1"));
        // Without a row the mail account comes from the installation's settings. Its password goes
        // through leerSecreto like a stored one, so an unreadable value is reported in the same
        // way and does not stop the return.
        if (!c.primeraFila()) {
            e.Respaldar = 1;
            e.Impuesto = 16;
            e.Obsoletos = QStringLiteral("Obsoletos");
            e.Utilizar_Mayusculas = true;
            e.Guardar_Sin_Existencias = true;
            e.Tallas = false;
            e.ServidorSMTP = ConfiguracionInstalacion::valor(kCorreoServidor);
            e.PuertoSMTP = QStringLiteral("587");
            e.De = ConfiguracionInstalacion::valor(kCorreoRemitente);
            leerSecreto(leida, e.Password, ConfiguracionInstalacion::valor(kCorreoContrasena),
                        QStringLiteral("la contraseña del correo"));
            return leida;
        }

        // Field by field in this order: a column that fails leaves it and the
        // fields after it as they were.
        const auto texto = [&](QString &campo, const char *columna) {
            // Columns are found by name, not by position, which is what lets the query use "select
            // *". A null replaces the earlier text with an empty one.
            campo = TextoEmpresa(c.valor(QLatin1String(columna)));
        };
        const auto bandera = [&](bool &campo, const char *columna) {
            campo = BanderaEmpresa(c.valor(QLatin1String(columna)));
        };
        texto(e.Rfc, "Rfc");
        texto(e.Empresa, "Empresa");
        texto(e.Nombre, "Nombre");
        texto(e.Calle, "Calle");
        texto(e.NoExterior, "NoExterior");
        texto(e.NoInterior, "NoInterior");
        texto(e.Colonia, "Colonia");
        texto(e.Localidad, "Localidad");
        texto(e.Referencia, "Referencia");
        texto(e.Municipio, "Municipio");
        texto(e.Estado, "Estado");
        texto(e.Pais, "Pais");
        texto(e.CodigoPostal, "CodigoPostal");
        texto(e.ExpedidoEnCalle, "ExpedidoEnCalle");
        texto(e.ExpedidoEnNoExterior, "ExpedidoEnNoExterior");
        texto(e.ExpedidoEnNoInterior, "ExpedidoEnNoInterior");
        texto(e.ExpedidoEnColonia, "ExpedidoEnColonia");
        texto(e.ExpedidoEnLocalidad, "ExpedidoEnLocalidad");
        texto(e.ExpedidoEnReferencia, "ExpedidoEnReferencia");
        texto(e.ExpedidoEnMunicipio, "ExpedidoEnMunicipio");
        texto(e.ExpedidoEnEstado, "ExpedidoEnEstado");
        texto(e.ExpedidoEnPais, "ExpedidoEnPais");
        texto(e.ExpedidoEnCodigoPostal, "ExpedidoEnCodigoPostal");
        texto(e.Email, "Email");
        // These two numbers can fail on their content, unlike the texts and flags around them. If
        // Impuesto holds "abc", the address fields and Respaldar are new, while Impuesto and
        // everything from Obsoletos down, passwords included, keep their earlier values.
        e.Respaldar = EnteroEmpresa(c.valor(QStringLiteral("Respaldar")));
        e.Impuesto = NumeroEmpresa(c.valor(QStringLiteral("Impuesto")));
        texto(e.Obsoletos, "Obsoletos");
        texto(e.Revision, "Revision");
        texto(e.Pagos, "Pagos");
        texto(e.RealizarPago, "RealizarPago");
        // A null flag overwrites an earlier true with false. The defaults of the branch without a
        // row do not apply here, so Utilizar_Mayusculas is true without a row but false when the
        // row holds a null.
        bandera(e.EnCompras_Modificar_Costos_y_Precios, "EnCompras_Modificar_Costos_y_Precios");
        bandera(e.EnCompras_Modificar_Al_Ultimo_Costo, "EnCompras_Modificar_Al_Ultimo_Costo");
        bandera(e.EnCompras_Modificar_Al_Costo_Mas_Alto, "EnCompras_Modificar_Al_Costo_Mas_Alto");
        bandera(e.Aplicar_Retenciones, "Aplicar_Retenciones");
        bandera(e.Aplicar_Utilidades_De_Marcas_En_Productos, "Aplicar_Utilidades_De_Marcas_En_Productos");
        bandera(e.Aplicar_Utilidad_Financiera, "Aplicar_Utilidad_Financiera");
        bandera(e.Aplicar_Utilidad_Aritmetica, "Aplicar_Utilidad_Aritmetica");
        bandera(e.Utilizar_Consecutivo_En_Codigo, "Utilizar_Consecutivo_En_Codigo");
        bandera(e.Utilizar_Mayusculas, "Utilizar_Mayusculas");
        bandera(e.Guardar_Sin_Existencias, "Guardar_Sin_Existencias");
        bandera(e.ImprimirEncabezados, "ImprimirEncabezados");
        bandera(e.Tallas, "Tallas");
        texto(e.ServidorSMTP, "ServidorSMTP");
        texto(e.PuertoSMTP, "PuertoSMTP");
        texto(e.De, "De");
        // The two passwords are kept protected in the row; the record holds
        // them readable for the mail and stamping routines.
        leerSecreto(leida, e.Password, TextoEmpresa(c.valor(QStringLiteral("Password"))),
                    QStringLiteral("la contraseña del correo"));
        texto(e.PacUsuario, "PacUsuario");
        leerSecreto(leida, e.PacPassword, TextoEmpresa(c.valor(QStringLiteral("PacPassword"))),
                    QStringLiteral("la contraseña del proveedor de timbrado"));
        texto(e.PacProduccion, "PacProduccion");
    } catch (const std::exception &) {
        // The exception is kept as it was thrown, so InformarEmpresaLeida can raise it again with
        // its own type and data.
        leida.fallo = std::current_exception();
    }
    return leida;
}

void InformarEmpresaLeida(const EmpresaLeida &leida)
{
    // A failure that ended the reading goes first. Passwords already noted as unreadable are then
    // not mentioned.
    if (leida.fallo)
        std::rethrow_exception(leida.fallo);
    if (leida.ilegibles.isEmpty())
        return;
    // The three texts go in through one arg call, which replaces the markers in a single pass.
    // With chained calls, a "%2" inside the cause would be taken for a marker.
    throw ErrorVeltrano(QStringLiteral("%1 Quedan vacíos: %2. Todas las estaciones que comparten esta base de "
                                       "datos necesitan la misma clave de la instalación (\"%3\" en la "
                                       "configuración de la instalación).")
                            .arg(leida.causa, leida.ilegibles.join(QStringLiteral(", ")),
                                 QString(ConfiguracionInstalacion::kClaveInstalacion)));
}
