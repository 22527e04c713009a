/*
 * Builds the designs of the quotation and order windows from two functions, each told whether the
 * window edits a stored document. What a function leaves unset keeps the default of
 * DisenoCotizacion. Diseno builds the table on its first call and returns references into it.
 */
#include "disenocotizacion.h"

#include "common/documentos/partidas.h"

namespace {

DisenoCotizacion cotizacion(bool cambios)
{
    DisenoCotizacion d;
    d.ventana = cambios ? VentanaCotizacion::CotizacionesC : VentanaCotizacion::CotizacionesA;
    d.nombre = cambios ? QStringLiteral("FrmCotizacionesC") : QStringLiteral("FrmCotizacionesA");
    d.caption = cambios ? QStringLiteral("Cotizaciones  CAMBIOS") : QStringLiteral("Cotizaciones  ALTAS");
    d.cambios = cambios;
    d.tabla = QStringLiteral("cotizaciones");
    d.columnaClave = QStringLiteral("cotizacion");
    d.tipoPartidas = TipoPartidas::Cotizaciones;
    d.etiquetaFolio = QStringLiteral("Cotización:");
    d.tagFolio = QStringLiteral("1");
    d.tipoInicial = QStringLiteral("DIRECTA");
    d.statusInicial = QStringLiteral("ALTA");
    d.statusGuardar = {QStringLiteral("ALTA")};
    // Off in the edit window, so leaving its customer box keeps the stored agent and term;
    // pedido() leaves the default, on, for both of its windows.
    d.copiaAgenteYPlazo = !cambios;
    d.lineaLibre = cambios;
    d.descuentoGlobal = true;
    d.conservaAzul = cambios;
    d.soloConGuardar = cambios;
    return d;
}

DisenoCotizacion pedido(bool cambios)
{
    DisenoCotizacion d;
    d.ventana = cambios ? VentanaCotizacion::PedidosC : VentanaCotizacion::PedidosA;
    d.nombre = cambios ? QStringLiteral("FrmPedidosC") : QStringLiteral("FrmPedidosA");
    d.caption = cambios ? QStringLiteral("Pedidos  CAMBIOS") : QStringLiteral("Pedidos  ALTAS");
    d.pedido = true;
    d.cambios = cambios;
    d.tabla = QStringLiteral("pedidos");
    d.columnaClave = QStringLiteral("pedido");
    d.tipoPartidas = TipoPartidas::Pedidos;
    d.etiquetaFolio = QStringLiteral("Pedido:");
    d.tagFolio = cambios ? QStringLiteral("1") : QStringLiteral("1,series");
    d.tipoInicial = QStringLiteral("TICKET");
    d.statusInicial = QStringLiteral("POR SURTIR");
    d.statusGuardar = cambios ? QStringList{QStringLiteral("POR SURTIR"), QStringLiteral("BACKORDER")}
                              : QStringList{QStringLiteral("POR SURTIR")};
    // With this shift cantidad() gives 5 instead of 4, which leaves column 4 to surtir().
    d.d = 1;
    d.limpiaTextos = true;
    d.cantidadTrasAlta = true;
    d.listaEspeciales = true;
    d.importarCotizacion = !cambios;
    d.llenaPorSurtir = !cambios;
    d.conservaAzul = cambios;
    return d;
}

} // namespace

const DisenoCotizacion &Diseno(VentanaCotizacion ventana)
{
    // The order must follow the enumerators of VentanaCotizacion, whose value is the index:
    // PedidosA is 2 and takes pedido(false).
    static const DisenoCotizacion disenos[] = {cotizacion(false), cotizacion(true), pedido(false), pedido(true)};
    return disenos[int(ventana)];
}
