#include "reportenotascliente.h"

#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "reports/remisiones/sentenciasremisiones.h"

#include <QComboBox>
#include <QToolBar>

RptNotasClientes::RptNotasClientes(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptNotasClientes"), QStringLiteral("Relación de Notas Crédito Clientes"), padre)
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
    const SentenciaVentas s = SentenciaNotasCliente(entrada, f);
    if (!Imprimir) {
        // The grid alone shows its first screen at once.
        mostrarEnRejilla(s.sql, s.valores);
        AplicarColumnasVentas(*Fg1, ColumnasNotasCliente(entrada));
        return;
    }
    // One read for the grid and the print: the grid's rows are the print's
    // lines.
    DatosReporte datos;
    datos.Comando = ComandoNotasCliente(entrada, f);
    const FilasCompartidas leidas = LeerCompartida(entorno().base, LecturaDeRegistro(datos.Comando));
    mostrarEnRejilla(leidas.rejilla, leidas.columnasRejilla);
    AplicarColumnasVentas(*Fg1, ColumnasNotasCliente(entrada));
    datos.Titulo = TituloNotasCliente(entrada, f.desde, f.hasta);
    datos.Filas = leidas.impresion;
    imprimir(LayoutNotasCliente(entrada), datos);
}
