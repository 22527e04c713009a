/*
 * Runs the two delivery-note report windows with one class, VentanaRemisiones, whose
 * InformeRemisiones holds the routines that differ between customers and agents. ConsultarReporte
 * reads the filters, fills the grid and, for a print, passes the rows it got to ImprimirReporte,
 * which picks layout, title and command and hands them to imprimirLayout. m_filtros carries the
 * last filters read from one step to the next, so a print matches the grid it follows.
 */
#include "rptremisiones.h"

#include "common/rejilla/combotipos.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"
#include "printing/marco/inicioreporte.h"
#include "reports/remisiones/layoutsremisiones.h"
#include "reports/ventas/layoutsventas.h"

#include <QComboBox>
#include <QToolBar>

VentanaRemisiones::VentanaRemisiones(const QString &nombre, const QString &caption, const InformeRemisiones &informe,
                                     QWidget *padre)
    : VentanaLecturaCompartida(nombre, caption, padre)
    , m_informe(informe)
{
    Toolbar1->removeAction(boton(7));
    agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"), QStringLiteral("Catálogo de clientes"));
    agregarCaja(1, QStringLiteral("Agente:"), QStringLiteral("1,agentes"), QStringLiteral("Catálogo de agentes"));
    nuevaFila();
    agregarCaja(2, QStringLiteral("Método:"), QStringLiteral("1,metodos"),
                QStringLiteral("Catálogo de métodos de pago"));
    agregarPeriodo();
    nuevaFila();
    QComboBox *tipos = agregarLista(3, QStringLiteral("Tipo"), {});
    ConManejoDeErrores([&] { LlenarTipos(entorno().base, tipos, QStringLiteral("TODOS")); });
    agregarLista(1, QStringLiteral("Status"), StatusRemisiones());
    // The position picked in this list is the entry number handed to the routines of m_informe, so
    // the order of entradas() has to agree with the numbers those routines switch on.
    agregarLista(9, QStringLiteral("Reporte"), m_informe.entradas());
}

void VentanaRemisiones::MostrarReporte(bool Imprimir)
{
    ConsultarReporte(Imprimir);
}

void VentanaRemisiones::ConsultarReporte(bool Imprimir)
{
    const int entrada = Combo(9)->currentIndex();
    const BaseDatos &base = entorno().base;
    const FiltrosRemisiones f = leerFiltros();
    // With no print the read is nullopt, which makes mostrarLectura run the grid's own statement
    // and return null; an entry without a shared read takes the same path even when printing.
    std::shared_ptr<const FilasReporte> filas = mostrarLectura(
        Imprimir ? m_informe.lectura(base, entrada, f) : std::nullopt, m_informe.sentencia(base, entrada, f));
    AplicarColumnasVentas(*Fg1, m_informe.columnas(entrada));
    if (Imprimir)
        ImprimirReporte(std::move(filas));
}

void VentanaRemisiones::ImprimirReporte(std::shared_ptr<const FilasReporte> filas)
{
    const int entrada = Combo(9)->currentIndex();
    const QString layout = m_informe.layout(entrada);
    // Tested before the command is asked for, because an entry without a layout may have an empty
    // command: PAGOS fills the grid, then ends in this message.
    if (layout.isEmpty()) {
        MsgBox(QStringLiteral("Este reporte no tiene impresión"), Botones::Aceptar, Icono::Informacion);
        return;
    }
    imprimirLayout(layout, m_informe.titulo(entrada, m_filtros.desde, m_filtros.hasta),
                   m_informe.comando(entorno().base, entrada, m_filtros), std::move(filas));
}

FiltrosRemisiones VentanaRemisiones::leerFiltros()
{
    FiltrosRemisiones f;
    f.cliente = leerNumero(0);
    f.agente = leerNumero(1);
    f.metodo = leerNumero(2);
    f.desde = Desde();
    f.hasta = Hasta();
    f.status = Combo(1)->currentText();
    // The type list's first item names no type; a type of the company named
    // "TODOS" further down is a type like any other.
    f.tipo = Combo(3)->currentIndex() > 0 ? Combo(3)->currentText() : QString();
    // Kept for ImprimirReporte, which builds its title and command from m_filtros and does not
    // read the boxes again.
    m_filtros = f;
    return f;
}

void VentanaRemisiones::imprimirLayout(const QString &layout, const QString &titulo, const ComandoJerarquico &comando,
                                       std::shared_ptr<const FilasReporte> filas)
{
    // The rows come in null when the entry has no shared read, as with PRODUCTOS by agent, or when
    // ImprimirReporte is called without any; the command is then read here.
    DatosReporte datos;
    datos.Titulo = titulo;
    datos.Comando = comando;
    // Each statement read once, its rows related here.
    datos.Filas = filas ? std::move(filas)
                        : std::make_shared<const FilasReporte>(LeerFilasDeRegistro(entorno().base, comando));
    // The customers' summaries (RESUMEN, MENSUAL, POTENCIALES) print on sales layouts, so the
    // name's prefix decides which table is searched; LayoutRemisiones throws for a name outside
    // its own.
    if (layout.startsWith(QLatin1String("PrnFacturas")))
        imprimir(LayoutVentas(layout), datos);
    else
        imprimir(LayoutRemisiones(layout), datos);
}

// ---------------------------------------------------------------- by customer

RptRemisionesClientes::RptRemisionesClientes(QWidget *padre)
    : VentanaRemisiones(QStringLiteral("rptRemisionesClientes"), QStringLiteral("Relación de Remisiones Clientes"),
                        {EntradasRemisionesClientes, LecturaRemisionesClientes, SentenciaRemisionesClientes,
                         ColumnasRemisionesClientes, LayoutRemisionesClientes, TituloRemisionesClientes,
                         ComandoRemisionesClientes},
                        padre)
{}

// ---------------------------------------------------------------- by agent

RptRemisionesAgentes::RptRemisionesAgentes(QWidget *padre)
    : VentanaRemisiones(
        QStringLiteral("rptRemisionesAgentes"), QStringLiteral("Relación de Remisiones por Agentes"),
        {EntradasRemisionesAgentes, LecturaRemisionesAgentes,
         [](const BaseDatos &, int, const FiltrosRemisiones &f) { return SentenciaRemisionesAgentes(f); },
         // The grid shows the fields as they come.
         [](int) { return QList<ColumnaRejillaVentas>(); }, LayoutRemisionesAgentes, TituloRemisionesAgentes,
         ComandoRemisionesAgentes},
        padre)
{}
