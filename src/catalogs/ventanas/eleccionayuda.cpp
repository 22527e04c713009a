/*
 * Runs one lookup from preparation to pick, inside a single error boundary.
 */
#include "eleccionayuda.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "lists/ayudas/mdiiniciotablas.h"

void ElegirEnAyuda(QWidget *ventana, const Entorno &e, TipoAyuda tipo, const ArgumentosAyuda &argumentos,
                   const std::function<void(const Ayuda &)> &tomar)
{
    // This is a reference to a shared record, so `tomar` sees the pick in place, not a copy.
    Ayuda &ayuda = AyudaPrograma();
    const EntornoAyuda contexto = EntornoAyudaDe(e);
    ConManejoDeErrores([&] {
        PrepararAyuda(ayuda, tipo, argumentos, contexto);
        if (MDIInicioTablas::Mostrar(ayuda, e.base, contexto, ventana))
            tomar(ayuda);
    });
}
