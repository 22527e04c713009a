/*
 * Keeps one process-wide printer name, which a selection replaces only with a name from the
 * printer list.
 */
#include "impresoras.h"

#include "platform/manejadores/fuentesexternas.h"

namespace {

QString &impresoraEnUso()
{
    static QString enUso; // empty: the system's default printer
    return enUso;
}

} // namespace

bool SeleccionarImpresora(const QString &nombreImpresora)
{
    if (nombreImpresora.isEmpty())
        return true;
    const QStringList nombres = NombresImpresoras();
    const int i = IndiceImpresora(nombres, nombreImpresora);
    if (i < 0)
        return false;
    impresoraEnUso() = nombres.at(i);
    return true;
}

QString ImpresoraEnUso()
{
    return impresoraEnUso();
}

// Stored as given, without a look at the printer list; an empty name goes back to the system's
// default printer.
void FijarImpresoraEnUso(const QString &nombre)
{
    impresoraEnUso() = nombre;
}
