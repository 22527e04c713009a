#include "fiscal/documento/numeroxml.h"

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

qint64 UnidadesDecimales(double valor, int decimales)
{
    // Round(x, d) is x times 10^d rounded to a whole number and divided back;
    // the whole number is what is kept here.
    const double unidades = Round(valor * redondeo::potenciaDiez(decimales), 0);
    // Below 2^53 every whole number is exact in a double.
    if (!std::isfinite(unidades) || std::fabs(unidades) >= 9007199254740992.0)
        throw ErrorVeltrano(QStringLiteral("Importe no válido en el documento: ") + QString::number(valor, 'g', 17));
    return qint64(unidades);
}

QString TextoUnidades(qint64 unidades, int decimales)
{
    const bool negativo = unidades < 0;
    QString digitos = QString::number(negativo ? -unidades : unidades);
    if (decimales > 0) {
        if (digitos.size() <= decimales)
            digitos.prepend(QString(decimales - digitos.size() + 1, QLatin1Char('0')));
        digitos.insert(digitos.size() - decimales, QLatin1Char('.'));
        while (digitos.endsWith(QLatin1Char('0')))
            digitos.chop(1);
        if (digitos.endsWith(QLatin1Char('.')))
            digitos.chop(1);
    }
    if (negativo && digitos != QLatin1String("0"))
        digitos.prepend(QLatin1Char('-'));
    return digitos;
}

QString TextoDecimal(double valor, int decimales)
{
    return TextoUnidades(UnidadesDecimales(valor, decimales), decimales);
}
