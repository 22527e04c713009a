#include "fiscal/documento/numeroxml.h"

#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <cmath>

QString NumeroXml(double valor)
{
    if (!std::isfinite(valor))
        throw ErrorVeltrano(QStringLiteral("Importe no válido en el documento"));
    // Rounded to 15 significant digits first, then written in full.
    const double v = QString::number(valor, 'g', 15).toDouble();
    if (v == 0)
        return QStringLiteral("0");
    const int enteros = int(std::floor(std::log10(std::fabs(v)))) + 1;
    const int decimales = std::max(0, 15 - enteros);
    QString texto = QString::number(v, 'f', decimales);
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    if (texto == QLatin1String("-0"))
        return QStringLiteral("0");
    return texto;
}

MonedaDocumento::MonedaDocumento(const QString &moneda, const QString &tipoCambio)
    : m_extranjera(moneda != QLatin1String("MXN"))
{
    if (!m_extranjera)
        return;
    m_tipoCambio = ValorNumerico(tipoCambio);
    if (!(m_tipoCambio > 0))
        throw ErrorVeltrano(QStringLiteral("Se requiere un tipo de cambio mayor a 0 para la moneda ") + moneda);
}

double MonedaDocumento::importe(double pesos) const
{
    return m_extranjera ? Round(pesos / m_tipoCambio, 2) : pesos;
}

double MonedaDocumento::valorUnitario(double pesos) const
{
    return m_extranjera ? Round(pesos / m_tipoCambio, 4) : pesos;
}
