/*
 * Holds the customer rules as plain functions on text, so the windows can apply them without
 * passing widgets. The RFC is cleaned first and then read for its date; the field checks assume an
 * RFC already accepted.
 */
#include "reglasclientes.h"

#include "catalogs/edicion/datosfiscales.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"

#include <QDate>

QString LimpiarRfc(const QString &rfc)
{
    QString r = rfc;
    r.remove(QLatin1Char('-'));
    r.remove(QLatin1Char('.'));
    r.remove(QLatin1Char(' '));
    return r;
}

QString FechaDeRfc(const QString &rfc)
{
    // LetrasRfc gives the position where the date digits start, and 0 means there is no date to
    // read.
    const int inicio = LetrasRfc(rfc);
    if (inicio == 0)
        return QString();
    bool bien = false;
    const int anio = rfc.mid(inicio, 2).toInt(&bien);
    if (!bien)
        return QString();
    const int mes = rfc.mid(inicio + 2, 2).toInt(&bien);
    if (!bien || mes < 1 || mes > 12)
        return QString();
    const int dia = rfc.mid(inicio + 4, 2).toInt(&bien);
    if (!bien)
        return QString();
    // Counting days from the first of the month accepts any day number: "290231" starts at 1
    // February 2029, adds 30 days and gives 3 March 2029.
    const QDate fecha = QDate(anio < 30 ? 2000 + anio : 1900 + anio, mes, 1).addDays(dia - 1);
    return QStringLiteral("%1 %2 %3")
        .arg(fecha.day(), 2, 10, QLatin1Char('0'))
        .arg(NombreMesCorto(fecha.month()))
        .arg(fecha.year());
}

QString CuentaCliente(qint64 numero)
{
    return CuentaPropuesta(QStringLiteral("100-003-"), numero);
}

QString DigitosCuenta(const QString &texto)
{
    return texto.size() <= 3 ? QString() : texto;
}

std::optional<RechazoCliente> RevisarCamposCliente(const QStringList &datos)
{
    const auto texto = [&datos](int i) { return datos.value(i); };
    if (const std::optional<CampoFaltante> f = RevisarDomicilioFiscal(datos))
        return RechazoCliente{f->mensaje, f->caja};
    if (texto(12).size() != 5)
        return RechazoCliente{QStringLiteral("Se requiere la entrada de un Código Postal"), 12};
    // Zero passes, since it stands for free credit; just a negative amount is refused.
    if (ValorNumerico(texto(14)) < 0)
        return RechazoCliente{QStringLiteral("Se requiere la entrada de un Crédito Máximo"), 14};
    if (ValorNumerico(texto(16)) == 0)
        return RechazoCliente{QStringLiteral("Se requiere la entrada de un Método de Pago"), 16};
    return std::nullopt;
}
