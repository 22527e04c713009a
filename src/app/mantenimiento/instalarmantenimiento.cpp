/*
 * Fills the program's registry so that the upkeep windows can be made by name, each through a
 * factory function, and so that the code change can be run through one callback.
 */
#include "instalarmantenimiento.h"

#include "app/mantenimiento/mdiiniciocambiar.h"
#include "app/mantenimiento/mdiiniciocompactar.h"
#include "app/mantenimiento/mdiinicioguardar.h"
#include "app/mantenimiento/mdiiniciomanto2.h"
#include "platform/manejadores/manejadores.h"

namespace {

template<typename T>
QWidget *crear(QWidget *padre)
{
    // With only the parent given, MDIInicioGuardar keeps its default `avisar` of true, so a copy
    // made from here ends with a box.
    return new T(padre);
}

} // namespace

void InstalarMantenimiento()
{
    Manejadores &m = manejadores();
    m.ventanas.insert(QStringLiteral("MDIInicioGuardar"), &crear<MDIInicioGuardar>);
    m.ventanas.insert(QStringLiteral("MDIInicioCompactar"), &crear<MDIInicioCompactar>);
    m.ventanas.insert(QStringLiteral("MDIInicioManto2"), &crear<MDIInicioManto2>);
    m.ventanas.insert(QStringLiteral("MDIInicioCambiar"), &crear<MDIInicioCambiar>);
    // exec() holds the caller until the window has closed, so the change has run or failed on
    // return.
    m.cambioCodigos = [] {
        MDIInicioCambiar ventana;
        ventana.exec();
    };
}
