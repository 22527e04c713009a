/*
 * Runs the year lookup with the text of status panel 5 as the value to find, and writes the first
 * result column back there only after a choice.
 */
#include "lists/ayudas/elegirperiodo.h"

#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/manejadores/manejadores.h"

bool ElegirPeriodo(const QString &lista, Ayuda &ayuda, const BaseDatos &base, QWidget *padre)
{
    ArgumentosAyuda argumentos;
    argumentos.Documento = lista;
    argumentos.Texto = TextoPanel(5);
    const EntornoAyuda contexto;
    PrepararAyuda(ayuda, TipoAyuda::Periodos, argumentos, contexto);
    if (!MDIInicioTablas::Mostrar(ayuda, base, contexto, padre))
        return false;
    FijarTextoPanel(5, ayuda.Resultado[0].toString());
    return true;
}
