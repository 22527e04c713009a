#include "instalarlistas.h"

#include "lists/bajas/mdiiniciobajas.h"
#include "lists/filtro/mdiiniciofiltrar.h"
#include "platform/manejadores/manejadores.h"

void InstalarListas()
{
    InstalarBajas();
    manejadores().ventanas.insert(QStringLiteral("MDIInicioFiltrar"),
                                  [](QWidget *padre) -> QWidget * { return new MDIInicioFiltrar(padre); });
}
