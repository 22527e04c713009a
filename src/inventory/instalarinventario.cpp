#include "instalarinventario.h"

#include "inventory/ajustes/frmajuste.h"
#include "inventory/existencias/recalculoexistencias.h"
#include "inventory/mantenimiento/mdiiniciomanto1.h"
#include "platform/manejadores/manejadores.h"

void InstalarInventario()
{
    manejadores().recalcularAlmacen = &RecalcularAlmacen;
    manejadores().recalcularProduccion = &RecalcularProduccion;
    manejadores().recalcularExistencias = &RecalcularExistenciasAlmacenes;
    Manejadores &m = manejadores();
    m.ventanas.insert(QStringLiteral("FrmAjustesA"),
                      [](QWidget *padre) -> QWidget * { return new FrmAjustesA(padre); });
    m.ventanas.insert(QStringLiteral("FrmAjustesC"),
                      [](QWidget *padre) -> QWidget * { return new FrmAjustesC(padre); });
    m.ventanas.insert(QStringLiteral("MDIInicioManto1"),
                      [](QWidget *padre) -> QWidget * { return new MDIInicioManto1(padre); });
    m.documentosSoloLectura.insert(QStringLiteral("ajustes de inventario"), &VerAjusteSoloLectura);
}
