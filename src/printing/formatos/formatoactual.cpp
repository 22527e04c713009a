/*
 * Keeps one format for the whole program, created on the first call.
 */
#include "formatoactual.h"

FormatoActual &FormatoActualPrograma()
{
    static FormatoActual formato;
    return formato;
}
