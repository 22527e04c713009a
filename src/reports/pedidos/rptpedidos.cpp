#include "reportepedidos.h"

#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "reports/remisiones/sentenciasremisiones.h"

#include <QComboBox>
#include <QToolBar>

RptPedidos::RptPedidos(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptPedidos"), QStringLiteral("Relación de Pedidos de Clientes"), padre)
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
    const SentenciaVentas s = SentenciaPedidos(entrada, f);
    if (!Imprimir) {
        // The grid alone shows its first screen at once.
        mostrarEnRejilla(s.sql, s.valores);
        AplicarColumnasVentas(*Fg1, ColumnasPedidos(entrada));
        return;
    }
    // One read for the grid and the print: the grid's rows are the print's
    // lines.
    DatosReporte datos;
    datos.Comando = ComandoPedidos(entrada, f);
    const FilasCompartidas leidas = LeerCompartida(entorno().base, LecturaDeRegistro(datos.Comando));
    mostrarEnRejilla(leidas.rejilla, leidas.columnasRejilla);
    AplicarColumnasVentas(*Fg1, ColumnasPedidos(entrada));
    datos.Titulo = TituloPedidos(entrada, f.desde, f.hasta);
    datos.Filas = leidas.impresion;
    imprimir(LayoutPedidos(entrada), datos);
}
