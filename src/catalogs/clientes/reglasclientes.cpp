#include "reglasclientes.h"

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
    int inicio;
    if (rfc.size() == 12)
        inicio = 3;
    else if (rfc.size() == 13)
        inicio = 4;
    else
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
    const QDate fecha = QDate(anio < 30 ? 2000 + anio : 1900 + anio, mes, 1).addDays(dia - 1);
    return QStringLiteral("%1 %2 %3")
        .arg(fecha.day(), 2, 10, QLatin1Char('0'))
        .arg(NombreMesCorto(fecha.month()))
        .arg(fecha.year());
}

QString CuentaCliente(qint64 numero)
{
    return QStringLiteral("100-003-") + QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

QString DigitosCuenta(const QString &texto)
{
    return texto.size() <= 3 ? QString() : texto;
}

std::optional<qint32> ClienteConRfc(const BaseDatos &bd, qint32 numero, const QString &rfc)
{
    if (rfc.isEmpty())
        return std::nullopt;
    Consulta c(bd, QStringLiteral("select numero from clientes where numero <> ? and rfc <> '' and rfc = ? "
                                  "order by numero limit 1"));
    c << numero << rfc;
    c.ejecutar();
    if (!c.siguiente())
        return std::nullopt;
    return qint32(ValorNumerico(c.valor(0)));
}

std::optional<RechazoCliente> RevisarCamposCliente(const QStringList &datos)
{
    const auto texto = [&datos](int i) { return datos.value(i); };
    struct Requerido
    {
        int caja;
        const char16_t *mensaje;
    };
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
        if (texto(r.caja).isEmpty())
            return RechazoCliente{QString::fromUtf16(r.mensaje), r.caja};
    }
    if (texto(12).size() != 5)
        return RechazoCliente{QStringLiteral("Se requiere la entrada de un Código Postal"), 12};
    if (ValorNumerico(texto(14)) < 0)
        return RechazoCliente{QStringLiteral("Se requiere la entrada de un Crédito Máximo"), 14};
    if (ValorNumerico(texto(16)) == 0)
        return RechazoCliente{QStringLiteral("Se requiere la entrada de un Método de Pago"), 16};
    return std::nullopt;
}
