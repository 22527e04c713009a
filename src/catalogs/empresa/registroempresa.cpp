/*
 * Moves the one company row between the database and the texts of the input boxes, with a single
 * table of boxes driving the defaults, the read and the write. A read turns columns into texts but
 * reports the two passwords only as present or absent. Validation stands apart and is not run by
 * the save, so a caller must check the texts first. The save resolves the secrets, makes sure the
 * row exists and then updates it in one statement. The mail presets are a separate helper that
 * mixes installation settings with fixed hosts and ports.
 */
#include "registroempresa.h"

#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/secretos/secretos.h"
#include "platform/settings/configuracioninstalacion.h"

namespace {

// A NULL column and an empty one both come out as empty text, so the boxes don't tell them apart.
QString textoColumna(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A stored secret to write: the protected text, or nothing to keep it.
std::optional<QString> secretoAGuardar(const ContrasenaEmpresa &c, const QString &claveInstalacion)
{
    // The optional separates "leave the column alone" from "write this text": Nuevo with an empty
    // text still returns a value, so the column is written.
    switch (c.modo) {
    case SecretoEmpresa::Conservar:
        return std::nullopt;
    case SecretoEmpresa::Nuevo:
        return ProtegerSecreto(c.texto);
    case SecretoEmpresa::Instalacion:
        // The setting goes through LeerSecreto first because it may itself be kept protected;
        // protecting it as it stands could wrap it twice.
        return ProtegerSecreto(LeerSecreto(ConfiguracionInstalacion::valor(claveInstalacion)));
    }
    return std::nullopt;
}

} // namespace

// Built once on the first call and shared afterwards, so the reference stays good for the whole
// run. The indices have gaps: position 15 in the list holds box 20, so find a box by its indice,
// not by its position.
const QList<CajaEmpresa> &CajasEmpresa()
{
    static const QList<CajaEmpresa> cajas = {
        {1, "Empresa", 150, ""},
        {2, "Nombre", 150, ""},
        {3, "Rfc", 20, ""},
        {4, "Calle", 100, ""},
        {5, "NoExterior", 10, ""},
        {6, "NoInterior", 10, ""},
        {7, "Colonia", 100, ""},
        {8, "Localidad", 100, ""},
        {9, "Referencia", 100, ""},
        {10, "Municipio", 50, ""},
        {11, "Estado", 50, ""},
        {12, "Pais", 50, ""},
        {13, "CodigoPostal", 5, ""},
        {14, "Telefonos", 100, ""},
        {15, "Email", 50, ""},
        {20, "ExpedidoEnCalle", 100, ""},
        {21, "ExpedidoEnNoExterior", 10, ""},
        {22, "ExpedidoEnNoInterior", 10, ""},
        {23, "ExpedidoEnColonia", 100, ""},
        {24, "ExpedidoEnLocalidad", 100, ""},
        {25, "ExpedidoEnReferencia", 100, ""},
        {26, "ExpedidoEnMunicipio", 50, ""},
        {27, "ExpedidoEnEstado", 50, ""},
        {28, "ExpedidoEnPais", 50, ""},
        {29, "ExpedidoEnCodigoPostal", 5, ""},
        {30, "Impuesto", 100, "16.00"},
        {31, "Aplicar_Retenciones", 1, "N"},
        {40, "EnCompras_Modificar_Costos_y_Precios", 1, "S"},
        {41, "EnCompras_Modificar_Al_Ultimo_Costo", 1, "S"},
        {42, "EnCompras_Modificar_Al_Costo_Mas_Alto", 1, "N"},
        {43, "Aplicar_Utilidad_Financiera", 1, "S"},
        {44, "Aplicar_Utilidad_Aritmetica", 1, "N"},
        {45, "ImprimirEncabezados", 1, "N"},
        {46, "Utilizar_Consecutivo_En_Codigo", 1, "N"},
        {47, "Revision", 100, ""},
        {48, "Pagos", 100, ""},
        {49, "RealizarPago", 255, ""},
        {50, "ServidorSMTP", 50, ""},
        {51, "PuertoSMTP", 10, ""},
        {52, "De", 100, ""},
        {53, "Password", 50, ""},
        {54, "Autenticacion", 1, "S"},
        {60, "PacUsuario", 100, ""},
        {61, "PacPassword", 50, ""},
        {62, "PacProduccion", 1, "N"},
        {80, "Aplicar_Utilidades_De_Marcas_En_Productos", 1, "N"},
    };
    return cajas;
}

// These are the boxes with a length of 1 in the table, holding "S" or "N" at first. A new flag box
// has to be added here as well as there.
bool EsBanderaEmpresa(int i)
{
    return i == 31 || (i >= 40 && i <= 46) || i == 54 || i == 62 || i == 80;
}

DatosEmpresa DatosEmpresaIniciales()
{
    DatosEmpresa d;
    for (const CajaEmpresa &c : CajasEmpresa())
        d.insert(c.indice, QString::fromUtf8(c.inicio));
    return d;
}

std::optional<EmpresaGuardada> LeerRegistroEmpresa(const BaseDatos &bd)
{
    Consulta c(bd, QStringLiteral("select * from empresa where numero = 1"));
    // No row is an ordinary result, distinct from a row whose columns are all empty.
    if (!c.primeraFila())
        return std::nullopt;
    EmpresaGuardada g;
    for (const CajaEmpresa &caja : CajasEmpresa()) {
        const QString texto = textoColumna(c.valor(QLatin1String(caja.columna)));
        // The password boxes get no entry in datos, so looking up 53 or 61 there gives an empty
        // text; only the two booleans tell whether something is stored.
        if (caja.indice == kCajaContrasenaCorreo)
            g.contrasenaCorreo = !texto.isEmpty();
        else if (caja.indice == kCajaContrasenaPac)
            g.contrasenaPac = !texto.isEmpty();
        else if (caja.indice == kCajaImpuesto)
            g.datos.insert(caja.indice, FormatearNumero(texto, false));
        else if (caja.indice == 31)
            g.datos.insert(caja.indice, LimpiarTexto(texto));
        else
            g.datos.insert(caja.indice, texto);
    }
    const QVariant logo = c.valor(QStringLiteral("Logotipo"));
    if (!logo.isNull())
        g.logotipo = logo.toByteArray();
    return g;
}

QStringList ValidarRegistroEmpresa(const DatosEmpresa &d)
{
    const QString rfc = d.value(3);
    // This return comes before the address checks, so a company without an RFC can be saved with a
    // blank address.
    if (rfc.isEmpty())
        return {};
    switch (RevisarRfc(rfc)) {
    case RevisionRfc::Valido:
        break;
    case RevisionRfc::MesInvalido:
        return {QStringLiteral("El mes no corresponde al RFC"), QStringLiteral("El RFC de éste cliente no es válido")};
    case RevisionRfc::DiaInvalido:
        return {QStringLiteral("El día no corresponde al RFC"), QStringLiteral("El RFC de éste cliente no es válido")};
    case RevisionRfc::Invalido:
        return {QStringLiteral("El RFC de éste cliente no es válido")};
    }
    // Checked in this order, stopping at the first empty one: with both Calle and Colonia blank,
    // only the Calle message is returned. The place-of-issue boxes (20 to 29) are not checked.
    const std::pair<int, const char *> requeridos[] = {
        {4, "Se requiere la entrada de una nombre de Calle"},
        {5, "Se requiere la entrada de un No. Exterior"},
        {7, "Se requiere la entrada de una Colonia"},
        {8, "Se requiere la entrada de una Localidad"},
        {10, "Se requiere la entrada de un Municipio"},
        {11, "Se requiere la entrada de un Estado"},
        {12, "Se requiere la entrada de un País"},
        {13, "Se requiere la entrada de un Código Postal"},
    };
    for (const auto &[caja, mensaje] : requeridos)
        if (d.value(caja).isEmpty())
            return {QString::fromUtf8(mensaje)};
    return {};
}

void GuardarRegistroEmpresa(const BaseDatos &bd, const DatosEmpresa &datos, const ContrasenaEmpresa &correo,
                            const ContrasenaEmpresa &pac, const LogotipoEmpresa &logotipo)
{
    // The secrets are protected before the unit opens: a missing installation
    // key stops the save with nothing written.
    const std::optional<QString> correoGuardado = secretoAGuardar(correo, kCorreoContrasena);
    const std::optional<QString> pacGuardado = secretoAGuardar(pac, kPacContrasenaPrueba);

    UnidadDeTrabajo t(bd);
    // A missing row is inserted first with only its starting values, so the update below serves
    // both a new and an existing company.
    if (bd.escalar(QStringLiteral("select count(*) from empresa where numero = 1")).toInt() == 0) {
        Registro r(bd, QStringLiteral("empresa"));
        InicializarRegistro(r);
        r.fijar(QStringLiteral("numero"), 1);
        r.insertar();
    }
    QStringList asignaciones;
    QVariantList valores;
    // Adds the placeholder and its value together, which keeps the two lists in step; the values
    // are bound by position. Column names are joined into the SQL text, so they must come from
    // code and never from input.
    const auto asignar = [&](const QString &columna, const QVariant &valor) {
        asignaciones << columna.toLower() + QStringLiteral(" = ?");
        valores << valor;
    };
    for (const CajaEmpresa &caja : CajasEmpresa()) {
        const QString columna = QString::fromLatin1(caja.columna);
        if (caja.indice == kCajaContrasenaCorreo) {
            // Without a value the column is left out of the update, and the stored password stays
            // as it was.
            if (correoGuardado)
                asignar(columna, *correoGuardado);
        } else if (caja.indice == kCajaContrasenaPac) {
            if (pacGuardado)
                asignar(columna, *pacGuardado);
        } else if (caja.indice == kCajaImpuesto) {
            asignar(columna, ValorNumerico(datos.value(caja.indice)));
        } else {
            // Text beyond the box's length is cut without notice: "123456" in CodigoPostal is
            // stored as "12345". A box missing from datos is written as empty rather than kept, so
            // callers pass the full set.
            asignar(columna, datos.value(caja.indice).left(caja.largo));
        }
    }
    // Has no box in the table, so it is set by hand on each save.
    asignar(QStringLiteral("Utilizar_Mayusculas"), QStringLiteral("S"));
    // Conservar matches neither branch and leaves the stored logo untouched. Quitar binds a null
    // of byte-array type, which the read then reports as an empty logo.
    if (logotipo.modo == LogotipoEmpresa::Modo::Nuevo)
        asignar(QStringLiteral("Logotipo"), logotipo.bmp);
    else if (logotipo.modo == LogotipoEmpresa::Modo::Quitar)
        asignar(QStringLiteral("Logotipo"), QVariant(QMetaType(QMetaType::QByteArray)));
    bd.ejecutar(QStringLiteral("update empresa set %1 where numero = 1").arg(asignaciones.join(QStringLiteral(", "))),
                valores);
    // An error thrown before this point leaves the function with the unit unconfirmed.
    t.confirmar();
}

QList<PresetCorreo> PresetsCorreo()
{
    // An empty setting falls back to the given host. The "Veltrano" entry skips this helper, so
    // its host is empty when the setting is.
    const auto host = [](QLatin1StringView clave, const char *porOmision) {
        const QString v = ConfiguracionInstalacion::valor(clave);
        return v.isEmpty() ? QString::fromLatin1(porOmision) : v;
    };
    return {
        {QStringLiteral("Hotmail"), host(kSmtpHotmail, "smtp.live.com"), QStringLiteral("25"), false},
        {QStringLiteral("Yahoo"), host(kSmtpYahoo, "smtp.mail.yahoo.com"), QStringLiteral("465"), false},
        {QStringLiteral("Gmail"), host(kSmtpGmail, "smtp.gmail.com"), QStringLiteral("465"), false},
        {QStringLiteral("Veltrano"), ConfiguracionInstalacion::valor(kCorreoServidor), QStringLiteral("587"), true},
        {QStringLiteral("Otros"), QString(), QString(), false},
    };
}

// Returns a position in the PresetsCorreo list, so both orders must change together. The first
// word found wins and case counts: "smtp.gmail.com" gives 2, while "SMTP.GMAIL.COM" or an empty
// host gives 4, "Otros".
int PresetDeServidor(const QString &servidor)
{
    const char *palabras[] = {"live", "yahoo", "gmail", "veltrano"};
    for (int i = 0; i < 4; ++i)
        if (servidor.contains(QLatin1String(palabras[i]), Qt::CaseSensitive))
            return i;
    return 4;
}
