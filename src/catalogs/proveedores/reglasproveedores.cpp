/*
 * Supplies the supplier windows with the proposed account, the ordered address checks and the
 * default days of credit, all computed from the arguments alone.
 */
#include "reglasproveedores.h"

#include "catalogs/edicion/datosfiscales.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"

QString CuentaProveedor(qint64 numero)
{
    return CuentaPropuesta(QStringLiteral("200-100-"), numero);
}

std::optional<RechazoProveedor> RevisarCamposProveedor(const QStringList &datos)
{
    if (const std::optional<CampoFaltante> f = RevisarDomicilioFiscal(datos))
        return RechazoProveedor{f->mensaje, f->caja};
    // Reached once the fiscal address passes; value(12) also gives an empty text for a shorter
    // list.
    if (datos.value(12).isEmpty())
        return RechazoProveedor{QStringLiteral("Se requiere la entrada de un Código Postal"), 12};
    return std::nullopt;
}

QString PlazoProveedor(const QString &texto)
{
    return ValorNumerico(texto) == 0 ? QStringLiteral("5") : texto;
}
