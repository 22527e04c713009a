#include "instalarlistas.h"

#include "common/bajas/registros.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "lists/borrar/mdiinicioborrar.h"
#include "lists/filtro/mdiiniciofiltrar.h"
#include "lists/formato/mdiinicioformato.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/manejadores/manejadores.h"

void InstalarListas()
{
    InstalarBajas();
    manejadores().ventanas.insert(QStringLiteral("MDIInicioFiltrar"),
                                  [](QWidget *padre) -> QWidget * { return new MDIInicioFiltrar(padre); });
    // The designer opens over the list that asked for it (its parent), with
    // the two columns that list's query must keep.
    manejadores().ventanas.insert(QStringLiteral("MDIInicioFormato"), [](QWidget *padre) -> QWidget * {
        auto *lista = qobject_cast<VentanaLista *>(padre);
        return lista ? MDIInicioFormato::Formato(*lista, lista->Requerido1, lista->Requerido2, lista) : nullptr;
    });
    for (const TipoRegistro &t : TiposRegistro())
        if (t.admite(OperacionRegistro::Borrado))
            manejadores().borrar.insert(t.tipo, &MDIInicioBorrar::Borrar);
}
