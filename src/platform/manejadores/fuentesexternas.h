#pragma once

#include "platform/printers/impresoras.h"

#include <QDateTime>
#include <QStringList>

#include <functional>

// What the program reads from the world outside it and tests must fix: the
// clock, the random draw, the list of printers and the installed fonts. Each
// is empty in the program, which then reads the system's; a test sets the
// ones it needs and empties them again.
struct FuentesExternas
{
    std::function<QDateTime()> reloj;
    // A whole number from minimo to maximo, both included.
    std::function<int(int minimo, int maximo)> sorteo;
    FuenteImpresoras impresoras;
    // The font families installed for the screen, in the system's order.
    std::function<QStringList()> fuentes;
};

FuentesExternas &fuentesExternas();

// The values through the sources above, the system's where one is empty.
QDateTime Ahora();
int Sorteo(int minimo, int maximo);
QStringList NombresImpresoras();
QStringList FuentesInstaladas();

// Reads the system's time zone once for the whole run. With TZ unset the C
// library looks at /etc/localtime again (a file status) for every local time
// it makes, which a report of thousands of dates pays for row by row; naming
// the file in TZ makes it read once. Call first thing in main, before any
// thread starts; a TZ already set is left as it is.
void FijarZonaHorariaDelProceso();
