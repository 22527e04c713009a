#pragma once

#include "printing/formatos/propiedadesformato.h"

#include <array>
#include <functional>

class FrmReporte;

// What the designer's controls and property box (their own folders) hand
// the window: the commands that add each kind of object, the property box's
// show and hide, and what the box does when the selection changes. Each is
// empty until its part is installed; the window's button or menu item then
// answers "Disponible próximamente".
struct AccionesDisenador
{
    // By kind, in the order of TipoObjeto.
    std::array<std::function<void(FrmReporte &)>, kTiposObjeto> agregar;
    std::function<void(FrmReporte &)> mostrarPropiedades;
    // After every change of the selection (report, section or object).
    std::function<void(FrmReporte &)> seleccionCambiada;
    // After every restack of the bands: the property box shows the report's
    // new width or the active section's new height.
    std::function<void(FrmReporte &)> seccionesAcomodadas;
};

AccionesDisenador &accionesDisenador();
