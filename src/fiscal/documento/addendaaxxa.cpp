/*
 * Passes the insurer's addenda on to a replaceable hook, and does nothing while none is set.
 */
#include "fiscal/documento/addendaaxxa.h"

namespace {

GanchoAddenda &gancho()
{
    static GanchoAddenda g;
    return g;
}

} // namespace

void AgregarAddendaAxxa(const BaseDatos &bd, const QString &clave, NodoXml &raiz)
{
    if (gancho())
        gancho()(bd, clave, raiz);
}

void FijarGanchoAddendaAxxa(GanchoAddenda g)
{
    gancho() = std::move(g);
}
