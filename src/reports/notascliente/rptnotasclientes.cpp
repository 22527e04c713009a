#include "reportenotascliente.h"

#include "platform/grid/rejilla.h"

#include <QComboBox>
#include <QToolBar>

RptNotasClientes::RptNotasClientes(QWidget *padre)
    : VentanaLecturaCompartida(QStringLiteral("rptNotasClientes"), QStringLiteral("Relación de Notas Crédito Clientes"),
                               padre)
{
    Toolbar1->removeAction(boton(7));
    agregarPeriodo();
    agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"), QStringLiteral("Catálogo de clientes"));
    agregarLista(9, QStringLiteral("Reporte"), {QStringLiteral("RESUMEN"), QStringLiteral("DETALLES")});
}

void RptNotasClientes::MostrarReporte(bool Imprimir)
{
    FiltrosNotasCliente f;
    f.desde = Desde();
    f.hasta = Hasta();
    f.cliente = leerNumero(0);
    const int entrada = Combo(9)->currentIndex() == 0 ? NcResumen : NcDetalles;
    // The grid's rows are the print's lines.
    mostrarDocumentos(Imprimir, SentenciaNotasCliente(entrada, f), ColumnasNotasCliente(entrada),
                      ComandoNotasCliente(entrada, f), TituloNotasCliente(entrada, f.desde, f.hasta),
                      LayoutNotasCliente(entrada));
}
