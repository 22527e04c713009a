/*
 * Drives four invoice report windows through one shared flow, each window bringing its own
 * controls and its own set of functions for statement, read, columns, layout, title and command. A
 * query takes the chosen entry and the filters off the controls, fills the grid, sets its columns
 * and, on request, prints. The filters, the read and any shared rows of the last query stay in the
 * window, so a print can reuse those rows instead of running the statement again. Printing takes
 * the stored filters, so a query has to come first. Controls are found by number, which ties each
 * constructor to the reading of the filters.
 */
#include "ventanaventas.h"

#include "common/rejilla/combotipos.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"
#include "printing/marco/inicioreporte.h"
#include "reports/productos/layoutsvendidas.h"
#include "reports/ventas/layoutsventas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QToolBar>

namespace {

const QStringList kDepartamentos{QStringLiteral("TODOS"), QStringLiteral("PRODUCTOS"), QStringLiteral("LIBRE")};
const QStringList kStatus{QStringLiteral("TODOS"), QStringLiteral("POR COBRAR"), QStringLiteral("LIQUIDADO"),
                          QStringLiteral("BAJA")};
const QStringList kDocumentos{QStringLiteral("TODOS"), QStringLiteral("FACTURAS"), QStringLiteral("INTERNOS")};

// The type list's first item, "TODOS", names no type.
QString tipoElegido(const QComboBox *combo)
{
    return combo->currentIndex() > 0 ? combo->currentText() : QString();
}

} // namespace

VentanaVentas::VentanaVentas(const QString &nombre, const QString &caption, Reporte reporte, QWidget *padre,
                             bool seisBotones)
    : VentanaReporte(nombre, caption, padre)
    , m_reporte(std::move(reporte))
{
    if (seisBotones)
        Toolbar1->removeAction(boton(7));
}

void VentanaVentas::MostrarReporte(bool Imprimir)
{
    ConsultarReporte(Imprimir);
}

void VentanaVentas::ConsultarReporte(bool Imprimir)
{
    // List 9 holds the report entries. Its index is the entry number given to every function in
    // m_reporte, so the order of its items must follow the matching enum.
    const int entrada = Combo(9)->currentIndex();
    const FiltrosVentas f = leerFiltros();
    // Only a run that prints reads for the print, and only where the entry
    // prints.
    mostrarEntrada(Imprimir && m_reporte.layout(entrada) ? m_reporte.lectura(entrada, f) : LecturaVentas{},
                   m_reporte.rejilla(entrada, f), Imprimir);
    AplicarColumnasVentas(*Fg1, m_reporte.columnas(entrada));
    if (Imprimir)
        ImprimirReporte();
}

void VentanaVentas::ImprimirReporte()
{
    const int entrada = Combo(9)->currentIndex();
    const DefinicionReporte *layout = m_reporte.layout(entrada);
    // Tested before the read is asked for, because an entry without a layout has no print read
    // either.
    if (!layout) {
        MsgBox(QStringLiteral("Este reporte no tiene impresión"), Botones::Aceptar, Icono::Informacion);
        return;
    }
    // Takes the filters kept by the last query, not the boxes as they are now, so the title's
    // dates and the rows agree with what was consulted. The entry and the check boxes are read
    // afresh; if they have changed since, the statement no longer matches the kept one and the
    // rows are read again.
    imprimirLayout(*layout, m_reporte.titulo(entrada, m_filtros.desde, m_filtros.hasta),
                   m_reporte.comando(entrada, m_filtros), m_reporte.lectura(entrada, m_filtros));
}

void VentanaVentas::agregarFiltrosFacturas(const QString &departamento, const QStringList &entradas)
{
    // The numbers given here are the ones leerFiltros reads in its branch without brands: boxes 0
    // customer, 1 agent, 2 series; lists 0 department, 1 status, 2 documents, 3 type. Renumbering
    // a control means changing both places.
    agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"), QStringLiteral("Catálogo de clientes"));
    agregarCaja(1, QStringLiteral("Agente:"), QStringLiteral("1,agentes"), QStringLiteral("Catálogo de agentes"));
    agregarCaja(2, QStringLiteral("Serie:"), QString(), QStringLiteral("Series"), QString());
    nuevaFila();
    agregarPeriodo();
    agregarLista(0, departamento, kDepartamentos);
    agregarLista(1, QStringLiteral("Status"), kStatus);
    // A third row keeps the window within 1024 pixels.
    nuevaFila();
    agregarLista(2, QStringLiteral("Documentos"), kDocumentos);
    llenarTipos(agregarLista(3, QStringLiteral("Tipo"), {}));
    agregarLista(9, QStringLiteral("Reporte"), entradas);
}

void VentanaVentas::llenarTipos(QComboBox *combo)
{
    ConManejoDeErrores([&] { LlenarTipos(entorno().base, combo, QStringLiteral("TODOS")); });
}

FiltrosVentas VentanaVentas::leerFiltros()
{
    // The brand window numbers its controls differently, so the same number means another filter
    // there: list 0 is the type in that window and the department in the others.
    const bool marcas = m_reporte.marcas;
    FiltrosVentas f;
    f.desde = Desde();
    f.hasta = Hasta();
    f.cliente = leerNumero(0);
    f.agente = leerNumero(1);
    if (marcas) {
        // Elsewhere brand and line keep their default 0, which filters nothing; box 2 is the
        // series there.
        f.marca = leerNumero(2);
        f.linea = leerNumero(3);
        f.tipo = tipoElegido(Combo(0));
        f.depto = Combo(1)->currentText();
        f.status = Combo(2)->currentText();
        f.documentos = Combo(3)->currentText();
    } else {
        f.depto = Combo(0)->currentText();
        f.status = Combo(1)->currentText();
        f.documentos = Combo(2)->currentText();
        f.tipo = tipoElegido(Combo(3));
    }
    f.serie = leerTexto(marcas ? 4 : 2);
    // Kept for ImprimirReporte, which does not read the controls for its filters.
    m_filtros = f;
    return f;
}

QCheckBox *VentanaVentas::agregarCasillaDerecha(const QString &nombre, const QString &caption, bool marcada)
{
    // The row's room before it pushes the box to the panel's right edge.
    auto *caja = new QWidget;
    auto *fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addStretch(1);
    auto *casilla = new QCheckBox(caption, caja);
    casilla->setObjectName(nombre);
    casilla->setChecked(marcada);
    fila->addWidget(casilla);
    // Focus given to the container passes on to the check box, as the container is what joins the
    // row.
    caja->setFocusProxy(casilla);
    agregarControl(caja);
    return casilla;
}

void VentanaVentas::mostrarEntrada(const LecturaVentas &lectura, const SentenciaVentas &rejilla, bool imprimir)
{
    // Dropped before anything is read: if this query fails, a later print finds no rows and reads
    // its own, never those of an earlier query.
    m_leidas.reset();
    if (imprimir && lectura.compartida) {
        // One run of the statement serves both grid and print. The rows are held whole, with the
        // group and print-only columns, and the grid is told which columns to show.
        auto leidas = std::make_shared<const FilasReporte>(
            LeerFilasPlanas(entorno().base, lectura.sentencia.sql, lectura.sentencia.valores));
        mostrarEnRejilla(leidas, ColumnasRejillaLeidas(*leidas, lectura));
        m_leidas = std::move(leidas);
    } else {
        // The grid runs its own statement here and m_leidas stays empty, so a print that follows
        // does its own read.
        mostrarEnRejilla(rejilla.sql, rejilla.valores);
    }
    m_lectura = lectura;
}

void VentanaVentas::imprimirLayout(const DefinicionReporte &layout, const QString &titulo,
                                   const ComandoJerarquico &comando, const LecturaVentas &lectura)
{
    const BaseDatos &bd = entorno().base;
    DatosReporte datos;
    datos.Titulo = titulo;
    datos.Comando = comando;
    // The kept rows serve only if they exist and come from the same text, the same bound values
    // and the same number of group columns. After a query of January, a print still on January
    // matches; ticking a box that alters the statement does not.
    const bool mismaLectura = m_leidas && lectura.sentencia.sql == m_lectura.sentencia.sql
                              && lectura.sentencia.valores == m_lectura.sentencia.valores
                              && lectura.columnasGrupo == m_lectura.columnasGrupo;
    // With 0 group columns the rows pass on as they are, shared and not copied. With 2, say, they
    // first go through FilasDeImpresion, which groups them in memory without another run of the
    // lines' statement.
    if (mismaLectura && lectura.columnasGrupo == 0)
        datos.Filas = m_leidas;
    else if (mismaLectura)
        datos.Filas = std::make_shared<const FilasReporte>(FilasDeImpresion(bd, *m_leidas, lectura));
    else
        datos.Filas = std::make_shared<const FilasReporte>(LeerFilasImpresion(bd, lectura));
    imprimir(layout, datos);
}

// ---------------------------------------------------------------- by customer

RptVentasClientes::RptVentasClientes(QWidget *padre)
    : VentanaVentas(QStringLiteral("rptVentasClientes"), QStringLiteral("Relación de Ventas Clientes"),
                    {[this](int e, const FiltrosVentas &f) {
                         // Resumen is assigned only in the constructor's body, after the base has
                         // stored these functions, so none that reads it may be called while the
                         // base is being built.
                         return SentenciaVentasClientes(entorno().base, e, Resumen->isChecked(), f);
                     },
                     [this](int e, const FiltrosVentas &f) {
                         return LecturaVentasClientes(entorno().base, e, Resumen->isChecked(), f);
                     },
                     [this](int e) { return ColumnasVentasClientes(e, Resumen->isChecked()); },
                     [](int e) -> const DefinicionReporte * {
                         // An empty layout name marks an entry that does not print; the null
                         // pointer makes ImprimirReporte show its message and stops the query from
                         // asking for a print read.
                         const QString layout = LayoutVentasClientes(e);
                         // The caller uses this address after the function returns, so
                         // LayoutVentas has to answer a reference to a definition that outlives
                         // the call.
                         return layout.isEmpty() ? nullptr : &LayoutVentas(layout);
                     },
                     TituloVentasClientes,
                     [](int e, const FiltrosVentas &f) { return ComandoVentasClientes(entorno().base, e, f); }},
                    padre)
{
    agregarFiltrosFacturas(QStringLiteral("Departamento"), EntradasVentasClientes());
    Resumen = agregarCasillaDerecha(QStringLiteral("Resumen"), QStringLiteral("Resumen"), true);
}

// ---------------------------------------------------------------- by agent

RptVentasAgentes::RptVentasAgentes(QWidget *padre)
    : VentanaVentas(QStringLiteral("rptVentasAgentes"), QStringLiteral("Relación de Ventas por Agentes"),
                    {[](int, const FiltrosVentas &f) { return SentenciaVentasAgentes(f); },
                     // The grid lists the invoices with their customer, the
                     // prints join the agents: the two read apart.
                     [](int e, const FiltrosVentas &f) { return LecturaVentasAgentes(entorno().base, e, f); },
                     [](int) { return ColumnasVentasAgentes(); },
                     [](int e) { return &LayoutVentas(LayoutVentasAgentes(e)); }, TituloVentasAgentes,
                     [](int e, const FiltrosVentas &f) { return ComandoVentasAgentes(entorno().base, e, f); }},
                    padre)
{
    // The grid's statement and columns ignore the entry, so the grid is the same for all the
    // entries; the choice changes only what is printed.
    agregarFiltrosFacturas(QStringLiteral("Depto"), EntradasVentasAgentes());
}

// ---------------------------------------------------------------- by brand

RptVentasMarcas::RptVentasMarcas(QWidget *padre)
    : VentanaVentas(QStringLiteral("rptVentasMarcas"), QStringLiteral("Relación de Ventas por Marcas"),
                    {[](int, const FiltrosVentas &f) { return SentenciaVentasMarcas(f); },
                     [](int, const FiltrosVentas &f) { return LecturaVentasMarcas(SentenciaVentasMarcas(f)); },
                     [](int) { return ColumnasVentasMarcas(); },
                     [](int) { return &LayoutVentas(QStringLiteral("PrnVentasMarcas1")); },
                     [](int, const QDate &desde, const QDate &hasta) { return TituloVentasMarcas(desde, hasta); },
                     [](int, const FiltrosVentas &f) {
                         // The print's command is the grid's own statement, built again from the
                         // same filters.
                         const SentenciaVentas s = SentenciaVentasMarcas(f);
                         return ComandoJerarquico(s.sql, s.valores);
                     },
                     // The brand and line boxes read too.
                     true},
                    padre, false)
{
    // Numbered for the brands branch of leerFiltros: boxes 2 and 3 are brand and line, and the
    // series moves to 4. The lists are added in screen order, not in number order.
    agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"), QStringLiteral("Catálogo de clientes"));
    agregarCaja(1, QStringLiteral("Agente:"), QStringLiteral("1,agentes"), QStringLiteral("Catálogo de agentes"));
    nuevaFila();
    agregarCaja(2, QStringLiteral("Marca:"), QStringLiteral("1,marcas"), QStringLiteral("Catálogo de marcas"));
    agregarCaja(3, QStringLiteral("Línea:"), QStringLiteral("1,lineas"), QStringLiteral("Catálogo de líneas"));
    agregarCaja(4, QStringLiteral("Serie:"), QString(), QString(), QString());
    nuevaFila();
    agregarPeriodo();
    agregarLista(2, QStringLiteral("Status"), kStatus);
    nuevaFila();
    llenarTipos(agregarLista(0, QStringLiteral("Tipo"), {}));
    agregarLista(1, QStringLiteral("Departamento"), kDepartamentos);
    agregarLista(3, QStringLiteral("Documentos"), kDocumentos);
    // A single entry, so the index is 0 and the functions above can ignore it.
    agregarLista(9, QStringLiteral("Reporte"), {QStringLiteral("RELACION")});
}

// ---------------------------------------------------------------- most sold

RptProductosVendidos::RptProductosVendidos(QWidget *padre)
    : VentanaVentas(QStringLiteral("rptProductosVendidos"), QStringLiteral("Productos + Vendidos"),
                    {[this](int e, const FiltrosVentas &f) { return SentenciaVendidos(e, Checar->isChecked(), f); },
                     [this](int e, const FiltrosVentas &f) { return LecturaVendidos(e, Checar->isChecked(), f); },
                     ColumnasVendidos, [](int e) { return &LayoutVendidas(LayoutVendidos(e)); }, TituloVendidos,
                     [this](int e, const FiltrosVentas &f) { return ComandoVendidos(e, Checar->isChecked(), f); }},
                    padre)
{
    agregarFiltrosFacturas(QStringLiteral("Departamento"), EntradasVendidos());
    // Starts unticked and is read at each call, so changing it between query and print can change
    // the statement, and the print then reads anew.
    Checar = agregarCasillaDerecha(QStringLiteral("Checar"), QStringLiteral("Ordenar Por Total"), false);
}
