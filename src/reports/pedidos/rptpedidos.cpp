/*
 * Puts up the filter window of the customer orders report and turns its choices into one report
 * call. The constructor adds the lists at positions 0, 1 and 2, and MostrarReporte reads them back
 * through the same positions.
 */
#include "reportepedidos.h"

#include "platform/grid/rejilla.h"

#include <QComboBox>

RptPedidos::RptPedidos(QWidget *padre)
    : VentanaLecturaCompartida(QStringLiteral("rptPedidos"), QStringLiteral("Relación de Pedidos de Clientes"), padre)
{
    agregarPeriodoYCliente();
    nuevaFila();
    agregarLista(0, QStringLiteral("Tipo"), TiposPedidos());
    agregarLista(1, QStringLiteral("Status"), StatusPedidos());
    agregarLista(2, QStringLiteral("Reporte"), {QStringLiteral("RELACION"), QStringLiteral("DETALLES")});
}

void RptPedidos::MostrarReporte(bool Imprimir)
{
    FiltrosPedidos f;
    leerPeriodoYCliente(f);
    // Position 0 of the type list gives an empty type, whatever its caption; the status is passed
    // as its text even at position 0.
    f.tipo = Combo(0)->currentIndex() > 0 ? Combo(0)->currentText() : QString();
    f.status = Combo(1)->currentText();
    m_filtros = f;
    const int entrada = Combo(2)->currentIndex() == 0 ? PeRelacion : PeDetalles;
    // The grid's rows are the print's lines.
    mostrarDocumentos(Imprimir, SentenciaPedidos(entrada, f), ColumnasPedidos(entrada), ComandoPedidos(entrada, f),
                      TituloPedidos(entrada, f.desde, f.hasta), LayoutPedidos(entrada));
}
