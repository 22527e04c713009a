#pragma once

// The main window for the tests that reach the program through it.
#include "app/inicio/cargasesion.h"
#include "app/inicio/mdiiniciopresentacion.h"
#include "app/ventanaprincipal/mdiinicio.h"

// The main window as the program opens it, its session loaded by the same
// load the splash window's making runs, but without the splash's half second
// on screen at start (that start is MDIInicio's own test). A reload from the
// menus still shows the splash window, as the program does.
class PrincipalPrueba : public MDIInicio
{
public:
    PrincipalPrueba()
        : MDIInicio([this](bool inicio) {
            if (inicio) {
                CargarSesion(nullptr);
                return;
            }
            MDIInicioPresentacion presentacion(this);
            presentacion.exec();
        })
    {}
};
