/*
 * Keeps one Comprobante, built on the first call, for all callers.
 */
#include "common/sesion/comprobante.h"

Comprobante &ComprobanteSesion()
{
    static Comprobante c;
    return c;
}
