/*
 * Fills the shared report table with handlers that ask `layout` for the definition when the report
 * opens, not at registration.
 */
#include "registroreportes.h"

#include "printing/marco/frmvistareporte.h"

void RegistrarLayouts(const QList<TablaReporte> &tablas, const DefinicionReporte &(*layout)(const QString &nombre))
{
    for (const TablaReporte &t : tablas) {
        const QString nombre = t.nombre;
        manejadores().reportes.insert(nombre,
                                      [nombre, layout](const QString &) { FrmVistaReporte::Mostrar(layout(nombre)); });
    }
}
