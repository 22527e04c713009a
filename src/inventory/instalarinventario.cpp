/*
 * Fills the shared registry returned by manejadores() with the inventory's functions: the stock
 * rebuilds, the factories that create its windows by name, and the read-only document viewers.
 * Callers can then reach them through the registry without including the inventory's headers. It
 * has to run before one of these entries is looked up.
 */
#include "instalarinventario.h"

#include "inventory/ajustes/frmajuste.h"
#include "inventory/existencias/recalculoexistencias.h"
#include "inventory/listas/frmlistainventario.h"
#include "inventory/mantenimiento/mdiiniciomanto1.h"
#include "inventory/produccion/frmproduccion.h"
#include "inventory/produccion/frmproducciont.h"
#include "inventory/traspasos/frmtraspaso.h"
#include "platform/manejadores/manejadores.h"

void InstalarInventario()
{
    // For warehouse 1 the first two work as a pair, and the production step adds to the column, so
    // running it twice would count its movements twice. The third does both in one call when given
    // 1.
    manejadores().recalcularAlmacen = &RecalcularAlmacen;
    manejadores().recalcularProduccion = &RecalcularProduccion;
    manejadores().recalcularExistencias = &RecalcularExistenciasAlmacenes;
    Manejadores &m = manejadores();
    // The add and edit names must match the strings in the list definitions, which go to
    // AbrirVentanaModal as they stand.
    m.ventanas.insert(QStringLiteral("FrmAjustesA"),
                      [](QWidget *padre) -> QWidget * { return new FrmAjustesA(padre); });
    m.ventanas.insert(QStringLiteral("FrmAjustesC"),
                      [](QWidget *padre) -> QWidget * { return new FrmAjustesC(padre); });
    m.ventanas.insert(QStringLiteral("MDIInicioManto1"),
                      [](QWidget *padre) -> QWidget * { return new MDIInicioManto1(padre); });
    // The key is the plain table name, without the brackets that DefinicionAjustes puts around it
    // for statements.
    m.documentosSoloLectura.insert(QStringLiteral("ajustes de inventario"), &VerAjusteSoloLectura);
    m.ventanas.insert(QStringLiteral("FrmTraspasos"),
                      [](QWidget *padre) -> QWidget * { return new FrmTraspasos(padre); });
    m.ventanas.insert(QStringLiteral("FrmTraspasosA"),
                      [](QWidget *padre) -> QWidget * { return new FrmTraspasosA(padre); });
    m.ventanas.insert(QStringLiteral("FrmTraspasosC"),
                      [](QWidget *padre) -> QWidget * { return new FrmTraspasosC(padre); });
    m.ventanas.insert(QStringLiteral("FrmAjustes"), [](QWidget *padre) -> QWidget * { return new FrmAjustes(padre); });
    m.ventanas.insert(QStringLiteral("FrmProduccion"),
                      [](QWidget *padre) -> QWidget * { return new FrmProduccion(padre); });
    m.documentosSoloLectura.insert(QStringLiteral("traspasos"), &VerTraspasoSoloLectura);
    m.ventanas.insert(QStringLiteral("FrmProduccionA"),
                      [](QWidget *padre) -> QWidget * { return new FrmProduccionA(padre); });
    m.ventanas.insert(QStringLiteral("FrmProduccionC"),
                      [](QWidget *padre) -> QWidget * { return new FrmProduccionC(padre); });
    m.documentosSoloLectura.insert(QStringLiteral("produccion"), &VerProduccionSoloLectura);
    m.ventanas.insert(QStringLiteral("FrmProduccionT"),
                      [](QWidget *padre) -> QWidget * { return new FrmProduccionT(padre); });
}
