/*
 * Puts the credit notes report on screen: the constructor lays out the filters, and MostrarReporte
 * reads them once and derives the rows, columns, print command, title and layout from that one
 * reading, so grid and print agree.
 */
#include "reportenotascliente.h"

#include "platform/grid/rejilla.h"

#include <QComboBox>

RptNotasClientes::RptNotasClientes(QWidget *padre)
    : VentanaLecturaCompartida(QStringLiteral("rptNotasClientes"), QStringLiteral("Relación de Notas Crédito Clientes"),
                               padre)
{
    agregarPeriodoYCliente();
    agregarLista(9, QStringLiteral("Reporte"), {QStringLiteral("RESUMEN"), QStringLiteral("DETALLES")});
}

void RptNotasClientes::MostrarReporte(bool Imprimir)
{
    FiltrosNotasCliente f;
    leerPeriodoYCliente(f);
    // RESUMEN is the first item of list 9. Any other index, including the -1 of a combo with no
    // selection, gives the details.
    const int entrada = Combo(9)->currentIndex() == 0 ? NcResumen : NcDetalles;
    // The grid's rows are the print's lines.
    mostrarDocumentos(Imprimir, SentenciaNotasCliente(entrada, f), ColumnasNotasCliente(entrada),
                      ComandoNotasCliente(entrada, f), TituloNotasCliente(entrada, f.desde, f.hasta),
                      LayoutNotasCliente(entrada));
}
