/*
 * Registers under "FrmReporte" a maker that builds a new designer window at each call, then
 * installs its objects and properties.
 */
#include "instalardisenador.h"

#include "frmreporte.h"
#include "objetos/instalarobjetos.h"
#include "propiedades/frmpropiedades.h"

#include "platform/manejadores/manejadores.h"

void InstalarDisenador()
{
    manejadores().ventanas.insert(QStringLiteral("FrmReporte"),
                                  [](QWidget *padre) -> QWidget * { return new FrmReporte(padre); });
    InstalarObjetosDisenador();
    InstalarPropiedades();
}
