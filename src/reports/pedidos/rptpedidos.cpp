#include "reportepedidos.h"

#include "platform/grid/rejilla.h"

#include <QComboBox>
#include <QToolBar>

RptPedidos::RptPedidos(QWidget *padre)
    : VentanaLecturaCompartida(QStringLiteral("rptPedidos"), QStringLiteral("Relación de Pedidos de Clientes"), padre)
{
    Toolbar1->removeAction(boton(7));
    agregarPeriodo();
    agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"), QStringLiteral("Catálogo de clientes"));
    nuevaFila();
    agregarLista(0, QStringLiteral("Tipo"), TiposPedidos());
    agregarLista(1, QStringLiteral("Status"), StatusPedidos());
    agregarLista(2, QStringLiteral("Reporte"), {QStringLiteral("RELACION"), QStringLiteral("DETALLES")});
}

void RptPedidos::MostrarReporte(bool Imprimir)
{
    FiltrosPedidos f;
    f.desde = Desde();
    f.hasta = Hasta();
    f.cliente = leerNumero(0);
    f.tipo = Combo(0)->currentIndex() > 0 ? Combo(0)->currentText() : QString();
    f.status = Combo(1)->currentText();
    m_filtros = f;
    const int entrada = Combo(2)->currentIndex() == 0 ? PeRelacion : PeDetalles;
    // The grid's rows are the print's lines.
    mostrarDocumentos(Imprimir, SentenciaPedidos(entrada, f), ColumnasPedidos(entrada), ComandoPedidos(entrada, f),
                      TituloPedidos(entrada, f.desde, f.hasta), LayoutPedidos(entrada));
}
