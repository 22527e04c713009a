/*
 * Owns the single, initially empty table that registration and lookups share.
 */
#include "manejadorestpv.h"

ManejadoresTpv &manejadoresTpv()
{
    static ManejadoresTpv m;
    return m;
}
