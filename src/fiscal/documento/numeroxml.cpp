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
    return SinCerosDecimales(QString::number(v, 'f', decimales));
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
    // Written in a buffer on the stack: a document writes some four figures
    // a concept. Beyond twenty decimals the buffer would not do (no document
    // carries that many).
    if (decimales > 20) {
        const bool negativo = unidades < 0;
        QString digitos = QString::number(negativo ? -unidades : unidades);
        if (digitos.size() <= decimales)
            digitos.prepend(QString(decimales - digitos.size() + 1, QLatin1Char('0')));
        digitos.insert(digitos.size() - decimales, QLatin1Char('.'));
        digitos = SinCerosDecimales(digitos);
        if (negativo && digitos != QLatin1String("0"))
            digitos.prepend(QLatin1Char('-'));
        return digitos;
    }
    const bool negativo = unidades < 0;
    quint64 resto = negativo ? 0 - quint64(unidades) : quint64(unidades);
    // The digits from the right, padded with zeros to one whole digit.
    char digitos[48];
    char *const fin = digitos + sizeof digitos;
    char *inicio = fin;
    do {
        *--inicio = char('0' + resto % 10);
        resto /= 10;
    } while (resto != 0);
    const int cifras = qMax(decimales, 0);
    while (fin - inicio <= cifras)
        *--inicio = '0';
    char *const punto = fin - cifras;
    char *finDecimales = fin;
    while (finDecimales > punto && finDecimales[-1] == '0')
        --finDecimales;

    char texto[56];
    char *p = texto;
    if (negativo)
        *p++ = '-';
    for (const char *d = inicio; d < punto; ++d)
        *p++ = *d;
    if (finDecimales > punto) {
        *p++ = '.';
        for (const char *d = punto; d < finDecimales; ++d)
            *p++ = *d;
    }
    return QString::fromLatin1(texto, p - texto);
}

QString TextoDecimal(double valor, int decimales)
{
    return TextoUnidades(UnidadesDecimales(valor, decimales), decimales);
}
