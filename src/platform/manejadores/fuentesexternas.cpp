/*
 * The clock, draw and font readers call the replacement held in one shared object, or ask the
 * system when it is empty.
 */
#include "fuentesexternas.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QRandomGenerator>

#include <ctime>

FuentesExternas &fuentesExternas()
{
    static FuentesExternas f;
    return f;
}

QDateTime Ahora()
{
    const auto &r = fuentesExternas().reloj;
    return r ? r() : QDateTime::currentDateTime();
}

int Sorteo(int minimo, int maximo)
{
    const auto &s = fuentesExternas().sorteo;
    // bounded leaves out its upper end, so the added 1 keeps maximo reachable: Sorteo(1, 6) draws
    // from bounded(1, 7).
    return s ? s(minimo, maximo) : int(QRandomGenerator::global()->bounded(minimo, maximo + 1));
}

QStringList NombresImpresoras()
{
    return Impresoras().nombres();
}

QStringList FuentesInstaladas()
{
    const auto &f = fuentesExternas().fuentes;
    return f ? f() : QFontDatabase::families();
}

void FijarZonaHorariaDelProceso()
{
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    // Makes the C library take up the TZ just written.
    tzset();
}
