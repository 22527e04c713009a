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
    const QString buscado = nombreImpresora.toUpper();
    for (const QString &nombre : nombres) {
        if (nombre.toUpper().contains(buscado)) {
            impresoraEnUso() = nombre;
            return true;
        }
    }
    return false;
}

QString ImpresoraEnUso()
{
    return impresoraEnUso();
}

void FijarImpresoraEnUso(const QString &nombre)
{
    impresoraEnUso() = nombre;
}
