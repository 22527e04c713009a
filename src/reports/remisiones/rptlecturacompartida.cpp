/*
 * Fills a report window's grid and, when a print is asked for, feeds both from one read of the
 * database. mostrarLectura chooses between the grid's own statement and the shared rows and hands
 * back the print's part; mostrarDocumentos calls it, then sets the columns and opens the layout
 * with those rows.
 */
#include "rptlecturacompartida.h"

#include "common/sesion/entorno.h"

#include <QToolBar>

#include <cmath>

void VentanaLecturaCompartida::agregarPeriodoYCliente()
{
    Toolbar1->removeAction(boton(7));
    agregarPeriodo();
    agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"), QStringLiteral("Catálogo de clientes"));
}

void VentanaLecturaCompartida::leerPeriodoYCliente(PeriodoYCliente &filtros)
{
    filtros.desde = Desde();
    filtros.hasta = Hasta();
    // The flag needs a positive value with a fraction: 12.5 differs from its floor 12 and sets it,
    // while 12, 0 and -3.5 leave it false.
    const double cliente = leerValor(0);
    filtros.clienteConDecimales = cliente > 0.0 && cliente != std::floor(cliente);
    filtros.cliente = leerNumero(0);
}

std::shared_ptr<const FilasReporte>
VentanaLecturaCompartida::mostrarLectura(const std::optional<LecturaCompartida> &lectura,
                                         const SentenciaVentas &rejilla)
{
    if (!lectura) {
        mostrarEnRejilla(rejilla.sql, rejilla.valores);
        // A null pointer tells the caller that no rows were read for a print.
        return {};
    }
    const FilasCompartidas leidas = LeerCompartida(entorno().base, *lectura);
    mostrarEnRejilla(leidas.rejilla, leidas.columnasRejilla);
    return leidas.impresion;
}

void VentanaLecturaCompartida::mostrarDocumentos(bool conImpresion, const SentenciaVentas &rejilla,
                                                 const QList<ColumnaRejillaVentas> &columnas,
                                                 const ComandoJerarquico &comando, const QString &titulo,
                                                 const DefinicionReporte &layout)
{
    std::optional<LecturaCompartida> lectura;
    if (conImpresion)
        lectura = LecturaDeRegistro(comando);
    const std::shared_ptr<const FilasReporte> filas = mostrarLectura(lectura, rejilla);
    AplicarColumnasVentas(*Fg1, columnas);
    if (!conImpresion)
        return;
    DatosReporte datos;
    datos.Comando = comando;
    datos.Titulo = titulo;
    datos.Filas = filas;
    imprimir(layout, datos);
}
