#pragma once

#include "lists/ayudas/ayuda.h"

#include <functional>

class Entorno;
class QWidget;

// The program's lookup of `tipo` (AyudaPrograma), prepared with `argumentos`
// and the context of the session `e`, shown over `ventana` on its company
// database.
// When the user picks a row, `tomar` gets the lookup record, the pick in its
// Resultado. The whole step is one error boundary: a failure of the lookup or
// of `tomar` is shown (MostrarError) and ends it.
void ElegirEnAyuda(QWidget *ventana, const Entorno &e, TipoAyuda tipo, const ArgumentosAyuda &argumentos,
                   const std::function<void(const Ayuda &)> &tomar);
