/*
 * Supplies the fiscal-data pieces that catalog windows share: account proposal, duplicate-RFC
 * lookup, address check and box lists. The lists tie box numbers to columns, and the address check
 * uses the same numbers, so both must change together.
 */
#include "datosfiscales.h"

#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/db/sentenciasql.h"

QString CuentaPropuesta(const QString &prefijo, qint64 numero)
{
    // Six is a minimum width: with prefix "100-003-", 42 gives "100-003-000042", while 1234567
    // keeps its seven digits.
    return prefijo + QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

std::optional<qint32> NumeroConRfc(const BaseDatos &bd, const QString &tabla, qint32 numero, const QString &rfc)
{
    if (rfc.isEmpty())
        return std::nullopt;
    // The row's own number is excluded, so editing a record does not report itself. A table name
    // cannot be a bound parameter, hence NombreSql, while the values are bound.
    Consulta c(bd, QStringLiteral("select numero from ") + NombreSql(tabla)
                       + QStringLiteral(" where numero <> ? and rfc <> '' and rfc = ? order by numero limit 1"));
    if (!c.primeraFila({numero, rfc}))
        return std::nullopt;
    return qint32(ValorNumerico(c.valor(0)));
}

std::optional<CampoFaltante> RevisarDomicilioFiscal(const QStringList &datos)
{
    struct Requerido
    {
        int caja;
        const char16_t *mensaje;
    };
    // The interior number (5) and the reference (8) are absent because they may stay empty. The
    // order of the entries decides which message comes first.
    static const Requerido requeridos[] = {
        {3, u"Se requiere la entrada de una nombre de Calle"},
        {4, u"Se requiere la entrada de un No. Exterior"},
        {6, u"Se requiere la entrada de una Colonia"},
        {7, u"Se requiere la entrada de una Localidad"},
        {9, u"Se requiere la entrada de un Municipio"},
        {10, u"Se requiere la entrada de un Estado"},
        {11, u"Se requiere la entrada de un País"},
    };
    for (const Requerido &r : requeridos) {
        // value() yields an empty text past the end of the list, so a short list counts as a
        // missing field.
        if (datos.value(r.caja).isEmpty())
            return CampoFaltante{QString::fromUtf16(r.mensaje), r.caja};
    }
    return std::nullopt;
}

const QList<CajaCatalogo> &CajasDomicilioFiscal()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QList<CajaCatalogo> cajas = {
        {3, u"Calle:", "calle", 100},
        {4, u"No. Exterior:", "noexterior", 10},
        {5, u"No. Interior:", "nointerior", 10},
        {6, u"Colonia:", "colonia", 100},
        {7, u"Localidad:", "localidad", 100},
        {8, u"Referencia:", "referencia", 100},
        {9, u"Municipio:", "municipio", 50},
        {10, u"Estado:", "estado", 50},
        {11, u"País:", "pais", 50},
        {12, u"Código Postal:", "codigopostal", 5},
    };
    return cajas;
}

const QList<CajaCatalogo> &CajasContacto()
{
    static const QList<CajaCatalogo> cajas = {
        {20, u"Contacto:", "contacto", 100},     {21, u"Teléfonos:", "telefonos", 100},
        {22, u"Celular:", "celular", 100},       {23, u"Nextel:", "nextel", 100},
        {24, u"E-Mail 1:", "email1", 100, true}, {25, u"E-Mail 2:", "email2", 100, true},
        {26, u"E-Mail 3:", "email3", 100, true}, {27, u"Tipo:", "tipo", 30},
    };
    return cajas;
}
