#include "instalarobjetos.h"

#include "objetosdisenador.h"
#include "panelesdiseno.h"

#include "designer/accionesdisenador.h"
#include "designer/frmreporte.h"

void InstalarObjetosDisenador()
{
    RegistrarPanelesDiseno();
    AccionesDisenador &a = accionesDisenador();
    for (const ClaseObjeto &c : ClasesObjeto()) {
        const TipoObjeto tipo = c.tipo;
        a.agregar[std::size_t(IndiceTipo(tipo))] = [tipo](FrmReporte &v) { AgregarObjeto(v, tipo); };
    }
    // Until the property box shows the selection, a selected object is
    // shown on the canvas: its place into its record, its drawing, its
    // handles.
    a.seleccionCambiada = [](FrmReporte &v) {
        TipoObjeto tipo{};
        if (TipoDePalabra(v.Documento.TipoSeleccionado, tipo))
            MostrarObjeto(*v.Canvas, tipo, v.Documento.Actual[std::size_t(IndiceTipo(tipo))]);
    };
}
