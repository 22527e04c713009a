#include "entorno.h"

Entorno &entorno()
{
    static Entorno e;
    return e;
}
