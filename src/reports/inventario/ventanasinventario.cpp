/*
 * Builds five stock report windows on a common report frame and runs their queries into a grid. A
 * constructor lays out numbered boxes and lists, and the run reads them back by the same numbers,
 * so the two must change together. A run collects the filters, gets a statement with its bound
 * values and shows it; all but the replenishment window then lay captions, widths and formats over
 * the columns by position. Those four can go on to hand a command to a named print layout, while
 * the replenishment window works towards a CSV file. A run that lacks a needed choice empties the
 * grid and warns before its statement is shown.
 */
#include "ventanasinventario.h"

#include "catalogs/herramientas/archivoscsv.h"
#include "common/documentos/numeracion.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"
#include "reports/inventario/layoutsinventario.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {

using namespace AlineacionRejilla;

// One grid column after the fixed one: caption, alignment, width, format.
struct ColumnaGrid
{
    // A "\r" in a caption starts a new line in the heading, so the header height passed to
    // aplicarColumnas has to fit the tallest caption.
    QString caption;
    int alineacion;
    // Zero or less means caption only: aplicarColumnas then leaves the column's alignment, width
    // and format as they are.
    int ancho;
    // Left empty for text columns; it is still applied when the width is positive.
    QString formato;
};

// The captions the report's statement names (the server kind's quoted names
// come back in lower case), with the widths, alignments and formats.
void aplicarColumnas(Rejilla &g, const QList<ColumnaGrid> &columnas, int altoEncabezado)
{
    // Lives until the function returns, so all the grid changes below fall within its scope.
    const Rejilla::CambiosAgrupados cambios(g);
    // Zero keeps the header row at its present height, which suits captions of one line.
    if (altoEncabezado > 0)
        g.fijarAltoFila(0, altoEncabezado);
    // Grid column 0 is the fixed one, so column c takes entry c - 1. The loop ends at the shorter
    // of the two: 12 entries over a grid of 16 columns set columns 1 to 12 and leave 13 to 15
    // untouched. Entries must therefore follow the order of the statement's columns.
    for (int c = 1; c < g.columnas() && c - 1 < columnas.size(); ++c) {
        const ColumnaGrid &k = columnas.at(c - 1);
        g.fijarTexto(0, c, k.caption);
        if (k.ancho <= 0)
            continue;
        g.fijarAlineacionColumna(c, k.alineacion);
        g.fijarAnchoColumna(c, k.ancho);
        g.fijarFormatoColumna(c, k.formato);
    }
}

// Also used to rewrite the cost box of the purchase type window, not only for grid columns.
const QString kImporte = QStringLiteral("#,##0.00");
// Shared by the date columns and by hoyTitulo, so a change here alters grid and printed titles
// together.
const QString kFecha = QStringLiteral("dd mmm yyyy");

// The lookup of a box whose kind the frame does not know: a chosen row's
// first column goes into the box.
void elegirDeAyuda(QLineEdit *caja, TipoAyuda tipo)
{
    if (!caja)
        return;
    ConManejoDeErrores([&] {
        // The look-up is obtained by reference rather than created here, so PrepararAyuda has to
        // set it up for this kind before it is shown.
        Ayuda &ayuda = AyudaPrograma();
        ArgumentosAyuda a;
        // The look-up is given what the box already holds.
        a.Texto = caja->text();
        const EntornoAyuda contexto = EntornoAyudaDe(entorno());
        PrepararAyuda(ayuda, tipo, a, contexto);
        MDIInicioTablas::Mostrar(ayuda, entorno().base, contexto, caja->window());
        // Read once Mostrar has returned. Without a choice the box keeps its text.
        if (ayuda.Elegido)
            caja->setText(ayuda.Resultado[0].toString());
    });
}

// A run that stops before its statement: the grid emptied, the warning shown.
void detenerConAviso(VentanaReporte &v, const QString &aviso)
{
    // The grid is emptied first and the message comes last, so the user reads the warning over an
    // empty window and not over the rows of an earlier run. The Tag is set before MostrarFilas is
    // called, and since "0" is not an empty text, the window no longer counts as unopened for code
    // that tests Tag.isEmpty().
    v.Fg1->desenlazar();
    v.Tag = QStringLiteral("0");
    v.MostrarFilas();
    MsgBox(aviso, Botones::Aceptar, Icono::Exclamacion);
}

QString hoyTitulo()
{
    // A valid date with an invalid time becomes midnight in QDateTime, so the title carries the
    // day alone.
    return FormatoFecha(QDateTime(Ahora().date(), QTime()), kFecha);
}

} // namespace

// ---------------------------------------------------------------- cost

RptCostoInventario::RptCostoInventario(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptCostoInventario"), QStringLiteral("Costo del Inventario"), padre)
{
    // The numbers given to the boxes and lists here are the ones leerFiltros and MostrarReporte
    // ask for: boxes 0 to 2 and lists 0 and 2. There is no list 1.
    agregarCaja(0, QStringLiteral("Marca:"), QStringLiteral("1,marcas"), QStringLiteral("Catálogo de marcas"));
    agregarCaja(1, QStringLiteral("Línea:"), QStringLiteral("1,lineas"), QStringLiteral("Catálogo de líneas"));
    nuevaFila();
    agregarCaja(2, QStringLiteral("Ubicación:"), QString(), QStringLiteral("Ubicaciones"), QString());
    Igual = new QCheckBox(QStringLiteral("Igual"));
    Igual->setObjectName(QStringLiteral("Igual"));
    Igual->setChecked(true);
    agregarControl(Igual);
    nuevaFila();
    agregarLista(0, QStringLiteral("Almacén"),
                 {QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"), QStringLiteral("ALMACEN3")});
    // The entries stand in the order of IndiceCosto, so the list's current index is used directly
    // as the report choice.
    agregarLista(2, QStringLiteral("Reporte"), ElementosCosto());
}

void RptCostoInventario::ElegirSerie()
{
    // Box 2 is the location box, whose look-up is opened here by kind.
    elegirDeAyuda(Datos(2), TipoAyuda::Ubicaciones);
}

FiltrosCosto RptCostoInventario::leerFiltros()
{
    FiltrosCosto f;
    f.marca = leerNumero(0);
    f.linea = leerNumero(1);
    f.ubicacion = leerTexto(2);
    f.igual = Igual->isChecked();
    // The list counts from 0 and the warehouses from 1: "ALMACEN3" is index 2 and gives 3. Only
    // the cyclic count uses this value for its caption; the cost reports take their warehouse from
    // the report choice.
    f.almacen = Combo(0)->currentIndex() + 1;
    return f;
}

void RptCostoInventario::MostrarReporte(bool Imprimir)
{
    const int indice = Combo(2)->currentIndex();
    // Read once, so that the grid and the print of one run work from the same filters even though
    // their commands are built separately.
    const FiltrosCosto f = leerFiltros();
    const BaseDatos &bd = entorno().base;
    const SentenciaInventario s = SentenciaRejillaCosto(bd, indice, f);
    mostrarEnRejilla(s.sql, s.valores);
    // The six leading captions that the three column layouts below have in common; each branch
    // adds its own after them, in its statement's column order.
    const QList<ColumnaGrid> comunes{
        {QStringLiteral("Codigo"), Izquierda, 1800, {}},    {QStringLiteral("Producto"), Izquierda, 3600, {}},
        {QStringLiteral("Unidad"), Centro, 1200, {}},       {QStringLiteral("Impuesto"), Centro, 900, {}},
        {QStringLiteral("Ubicacion"), Izquierda, 1500, {}}, {QStringLiteral("Marca"), Centro, 1200, {}}};
    QList<ColumnaGrid> c = comunes;
    // The placeholder takes the warehouse number: arg(2) gives "Existencia", a line break and
    // "Almacen2".
    const QString existencia = QStringLiteral("Existencia\rAlmacen%1");
    // Both choices show the two warehouses side by side and share one layout of 15 columns, 6
    // common and 9 of their own.
    if (indice == CostoTotal || indice == RelacionExistencias) {
        c << ColumnaGrid{QStringLiteral("Nombre de Marca"), Izquierda, 2200, {}}
          << ColumnaGrid{QStringLiteral("Linea"), Centro, 1200, {}}
          << ColumnaGrid{QStringLiteral("Nombre de Linea"), Izquierda, 2600, {}}
          << ColumnaGrid{existencia.arg(1), Derecha, 1500, kImporte}
          << ColumnaGrid{existencia.arg(2), Derecha, 1500, kImporte}
          << ColumnaGrid{QStringLiteral("Costo Unitario"), Derecha, 1500, kImporte}
          << ColumnaGrid{QStringLiteral("Costo Almacen1"), Derecha, 2000, kImporte}
          << ColumnaGrid{QStringLiteral("Costo Almacen2"), Derecha, 1500, kImporte}
          << ColumnaGrid{QStringLiteral("Costo Total $"), Derecha, 1500, kImporte};
    } else if (indice == ConteoCiclico) {
        // No column layout of its own: only the names.
        c.clear();
        // The common entries are copied with width 0, which makes aplicarColumnas take their
        // captions and nothing else.
        for (const ColumnaGrid &k : comunes)
            c << ColumnaGrid{k.caption, 0, 0, {}};
        // The last caption follows the chosen warehouse: 2 gives "almacen2".
        c << ColumnaGrid{QStringLiteral("Nombre de Marca"), 0, 0, {}} << ColumnaGrid{QStringLiteral("Linea"), 0, 0, {}}
          << ColumnaGrid{QStringLiteral("Nombre de Linea"), 0, 0, {}}
          << ColumnaGrid{QStringLiteral("Fecha Ultima Compra"), 0, 0, {}}
          << ColumnaGrid{QStringLiteral("Fecha Ultima Venta"), 0, 0, {}}
          << ColumnaGrid{QStringLiteral("almacen%1").arg(f.almacen), 0, 0, {}};
    } else {
        // Left for the single warehouse choices, where the index is also the warehouse number:
        // CostoAlmacen3 is 3 and gives the caption for "Almacen3". Renumbering IndiceCosto would
        // break this.
        c << ColumnaGrid{QStringLiteral("Nombre de Marca"), Izquierda, 2600, {}}
          << ColumnaGrid{QStringLiteral("Linea"), Centro, 1200, {}}
          << ColumnaGrid{QStringLiteral("Nombre de Linea"), Izquierda, 2600, {}}
          << ColumnaGrid{existencia.arg(indice), Derecha, 1500, kImporte}
          << ColumnaGrid{QStringLiteral("Costo Unitario"), Derecha, 1500, kImporte}
          << ColumnaGrid{QStringLiteral("Costo Total $"), Derecha, 1500, kImporte};
    }
    // Has to follow mostrarEnRejilla, because the number of columns in the grid limits how many
    // captions are set.
    aplicarColumnas(*Fg1, c, 540);
    if (!Imprimir)
        return;
    DatosReporte datos;
    datos.Titulo = TituloCosto(indice, f.almacen, Ahora().date());
    // Takes the same choice and filters as the grid, so the paper matches what is on the screen.
    datos.Comando = ComandoCosto(bd, indice, f);
    imprimir(LayoutInventario(LayoutCosto(indice)), datos);
}

// ---------------------------------------------------------------- movements

RptMvtosInventario::RptMvtosInventario(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptMvtosInventario"), QStringLiteral("Movimientos al Inventario"), padre)
{
    agregarCaja(0, QStringLiteral("Marca:"), QStringLiteral("1,marcas"), QStringLiteral("Catálogo de marcas"));
    agregarCaja(1, QStringLiteral("Código:"), QStringLiteral("productos"), QStringLiteral("Catálogo de productos"),
                QString());
    // "F1" is the text shown while no product is found; BuscarProducto puts it back when a code is
    // not recognised.
    Producto = new QLabel(QStringLiteral("F1"));
    Producto->setObjectName(QStringLiteral("Producto"));
    Producto->setMinimumWidth(180);
    agregarControl(Producto);
    nuevaFila();
    agregarPeriodo();
    nuevaFila();
    const QList<MovimientoInventario> &tipos = MovimientosInventario();
    // Boxes are made in the order of MovimientosInventario, and MostrarReporte sends their ticks
    // by position, so m_checks must keep that order.
    for (int i = 0; i < tipos.size(); ++i) {
        auto *c = new QCheckBox(tipos.at(i).caja);
        c->setObjectName(QStringLiteral("Check%1").arg(i));
        // Just the second kind starts ticked, so the window opens with a valid choice.
        c->setChecked(i == 1);
        agregarControl(c);
        m_checks << c;
        // Breaks the line after the fourth box: seven kinds stand as four and three.
        if (i == 3)
            nuevaFila();
    }
    // Qt emits editingFinished on Enter or when the box loses focus, not on setText, so the
    // rewriting done in BuscarProducto does not call it again.
    connect(Datos(1), &QLineEdit::editingFinished, this, &RptMvtosInventario::BuscarProducto);
}

void RptMvtosInventario::BuscarProducto()
{
    QLineEdit *caja = Datos(1);
    ConManejoDeErrores([&] {
        // The typed text goes into the statement's bound values, which must be attached before the
        // query is run.
        const SentenciaSql s = SentenciaProducto(caja->text());
        Consulta c(entorno().base, s.texto);
        c.enlazar(s.valores);
        c.ejecutar();
        // Just the first row counts. Its code replaces the typed one, so a later run filters by
        // the code as the catalogue gives it.
        if (c.siguiente()) {
            caja->setText(c.valor(QStringLiteral("codigo")).toString());
            Producto->setText(c.valor(QStringLiteral("producto")).toString());
        } else {
            // An unknown code is cleared rather than kept, so the next run does not filter by it.
            caja->clear();
            Producto->setText(QStringLiteral("F1"));
        }
    });
}

void RptMvtosInventario::MostrarReporte(bool Imprimir)
{
    FiltrosMovimientos f;
    f.marca = leerNumero(0);
    f.codigo = leerTexto(1);
    f.desde = Desde();
    f.hasta = Hasta();
    for (QCheckBox *c : std::as_const(m_checks))
        f.tipos << c->isChecked();
    const ConsultaMovimientosInventario consulta = ConsultaMovimientos(entorno().base, f);
    // Tested before anything is shown: with no kind ticked the detail has no SQL text to run.
    if (consulta.vacia()) {
        detenerConAviso(*this, QStringLiteral("Se requiere elegir un tipo de movimiento"));
        return;
    }
    // The grid runs the detail alone; the print command below receives the whole query object,
    // which also holds the shared form with the kind added last.
    mostrarEnRejilla(consulta.detalle.sql, consulta.detalle.valores);
    aplicarColumnas(*Fg1,
                    {{QStringLiteral("Movimiento"), Centro, 2000, {}},
                     {QStringLiteral("Folio"), Centro, 1500, {}},
                     {QStringLiteral("Fecha"), Centro, 1500, kFecha},
                     {QStringLiteral("Marca"), Izquierda, 2000, {}},
                     {QStringLiteral("Codigo"), Izquierda, 2000, {}},
                     {QStringLiteral("Descripcion"), Izquierda, 4600, {}},
                     {QStringLiteral("Entradas"), Derecha, 1500, kImporte},
                     {QStringLiteral("Salidas"), Derecha, 1500, kImporte},
                     {QStringLiteral("Precio"), Derecha, 1500, kImporte},
                     {QStringLiteral("Descuento"), Derecha, 1500, kImporte},
                     {QStringLiteral("SubTotal"), Derecha, 1500, kImporte},
                     {QStringLiteral("Status"), Centro, 2000, {}}},
                    0);
    if (Imprimir) {
        DatosReporte datos;
        datos.Comando = ComandoMovimientos(consulta);
        imprimir(LayoutInventario(QStringLiteral("PrnInventario3")), datos);
    }
}

// ---------------------------------------------------------------- obsolete by age

RptObsoletosProductos::RptObsoletosProductos(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptObsoletosProductos"), QStringLiteral("Obsoletos Productos"), padre)
{
    agregarCaja(0, QStringLiteral("Categoría:"), QString(), QStringLiteral("Categorías de obsoletos"),
                QStringLiteral("A"));
    // Inside this class the name Desde means this check box, and hides the Desde() that the
    // movements window calls for its period.
    Desde = new QCheckBox(QStringLiteral("DESDE HACE UN AÑO"));
    Desde->setObjectName(QStringLiteral("Desde"));
    agregarControl(Desde);
    nuevaFila();
    agregarLista(2, QStringLiteral("Reporte"), {QStringLiteral("OBSOLETOS")});
}

void RptObsoletosProductos::ElegirSerie()
{
    // Box 0 is the category box.
    elegirDeAyuda(Datos(0), TipoAyuda::Categorias);
}

void RptObsoletosProductos::MostrarReporte(bool Imprimir)
{
    const BaseDatos &bd = entorno().base;
    const QDate hoy = Ahora().date();
    const QString categoria = leerTexto(0);
    // Stays empty when the one year box is ticked, and that is what makes SentenciaObsoletos go by
    // `limite` instead.
    std::optional<VentanaObsoletos> ventana;
    // Twelve months back from today: 15 May 2024 gives 15 May 2023, while 29 February 2024 runs on
    // to 1 March 2023.
    const QDate limite = RestarMeses(hoy, 12);
    // With the box ticked the category text plays no part and the categories are not read.
    if (Desde->isChecked()) {
        m_titulo = TituloUnAno(limite);
    } else {
        // A category that is not there (or a table that cannot be read)
        // stops the run: no other category's window under its name.
        QList<CategoriaObsoletos> categorias;
        // Handled here and not left to the caller, so that a failed read also empties the grid and
        // leaves no rows of an earlier category on view.
        try {
            categorias = LeerCategoriasObsoletos(bd);
        } catch (const ErrorVeltrano &e) {
            detenerConAviso(*this, e.descripcion());
            return;
        }
        ventana = RangoCategoria(categorias, categoria, hoy);
        // Must come before the title, which dereferences the window. The early returns leave
        // m_titulo with the title of the last run that got this far.
        if (!ventana) {
            detenerConAviso(*this, QStringLiteral("No existe ésta categoría para reporte de obsoletos"));
            return;
        }
        m_titulo = TituloCategoria(categoria, *ventana);
    }
    // Both limits are passed; the date counts only when there is no window.
    const SentenciaInventario s = SentenciaObsoletos(bd, ventana, limite, hoy);
    mostrarEnRejilla(s.sql, s.valores);
    aplicarColumnas(*Fg1,
                    {{QStringLiteral("Codigo"), Izquierda, 1800, {}},
                     {QStringLiteral("Producto"), Izquierda, 4600, {}},
                     {QStringLiteral("Marca"), Centro, 1200, {}},
                     {QStringLiteral("Nombre de Marca"), Izquierda, 2600, {}},
                     {QStringLiteral("Linea"), Centro, 1200, {}},
                     {QStringLiteral("Nombre de Línea"), Izquierda, 2600, {}},
                     {QStringLiteral("Unidad"), Centro, 900, {}},
                     {QStringLiteral("Ubicacion"), Izquierda, 1200, {}},
                     {QStringLiteral("Fecha\rUltima Compra"), Centro, 1800, kFecha},
                     {QStringLiteral("Días\rObsoleto"), Centro, 1200, {}},
                     {QStringLiteral("Existencias\rAlmacen1"), Derecha, 1500, kImporte},
                     {QStringLiteral("Costo"), Derecha, 1500, kImporte},
                     {QStringLiteral("Costo Total"), Derecha, 1500, kImporte}},
                    540);
    if (Imprimir) {
        DatosReporte datos;
        datos.Titulo = m_titulo;
        // With true, just the brands that have rows form groups, unlike the purchase type report
        // below, which passes false.
        datos.Comando = ComandoPorMarcas(s, true);
        imprimir(LayoutInventario(QStringLiteral("PrnObsoletos1")), datos);
    }
}

// ---------------------------------------------------------------- obsolete by purchase type

RptObsoletosLpa::RptObsoletosLpa(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptObsoletosLpa"), QStringLiteral("Obsoletos por tipo de compras"), padre)
{
    agregarCaja(0, QStringLiteral("Marca:"), QStringLiteral("1,marcas"), QStringLiteral("Catálogo de marcas"));
    agregarCaja(1, QStringLiteral("Línea:"), QStringLiteral("1,lineas"), QStringLiteral("Catálogo de líneas"));
    nuevaFila();
    // The texts and the two boxes without captions read as one sentence across the line. Box 2
    // holds the days since the sale and box 3 the days since the purchase; their starting values
    // match the defaults of FiltrosObsoletosLpa.
    agregarTexto(QStringLiteral("Mostrar refacciones a más de:"));
    agregarCajaSinCaption(2, QStringLiteral("1"), QStringLiteral("365"));
    agregarTexto(QStringLiteral("días sobre ventas, y "));
    agregarCajaSinCaption(3, QStringLiteral("1"), QStringLiteral("180"));
    agregarTexto(QStringLiteral("días sobre la última compra"));
    nuevaFila();
    agregarCaja(4, QStringLiteral("Con un costo de inventario mayor o igual a:"), QStringLiteral("2"), QString(),
                QStringLiteral("500.00"));
    agregarLista(1, QStringLiteral("Reporte"), TiposCompraObsoletos());
}

FiltrosObsoletosLpa RptObsoletosLpa::leerFiltros()
{
    FiltrosObsoletosLpa f;
    f.marca = leerNumero(0);
    f.linea = leerNumero(1);
    f.diasVenta = leerNumero(2);
    f.diasCompra = leerNumero(3);
    QLineEdit *costo = Datos(4);
    // The number is taken first and the box is then rewritten in the amount format: 1234.5 becomes
    // "1,234.50". The next run reads that text back, so ValorNumerico has to cope with the
    // thousands separator.
    f.costo = ValorNumerico(costo->text());
    costo->setText(FormatoNumero(f.costo, kImporte));
    // Taken as text, not index, so the two "TALLER" entries give the same filter.
    f.tipo = Combo(1)->currentText();
    return f;
}

void RptObsoletosLpa::MostrarReporte(bool Imprimir)
{
    // The load starts on "LPA", the list's second entry.
    if (Tag.isEmpty() && Combo(1)->currentIndex() == 0)
        Combo(1)->setCurrentIndex(1);
    // Read after the list may have been moved to its second entry, since the purchase type comes
    // from the list. Once Tag holds any text, a choice of the first entry is respected.
    const FiltrosObsoletosLpa f = leerFiltros();
    const QDate hoy = Ahora().date();
    const SentenciaInventario s = SentenciaObsoletosLpa(entorno().base, f, hoy);
    mostrarEnRejilla(s.sql, s.valores);
    // Adds a third line to the two captions that count days, which is why the header below is 810
    // high where the two line headers elsewhere use 540.
    const QString al = QStringLiteral("\ral ") + hoyTitulo();
    aplicarColumnas(*Fg1,
                    {{QStringLiteral("Codigo"), Izquierda, 1800, {}},
                     {QStringLiteral("Producto"), Izquierda, 4600, {}},
                     {QStringLiteral("Marca"), Centro, 1200, {}},
                     {QStringLiteral("Nombre de Marca"), Izquierda, 2600, {}},
                     {QStringLiteral("Linea"), Centro, 1200, {}},
                     {QStringLiteral("Nombre de Linea"), Izquierda, 2600, {}},
                     {QStringLiteral("Unidad"), Centro, 900, {}},
                     {QStringLiteral("Ubicacion"), Izquierda, 1200, {}},
                     {QStringLiteral("Fecha\rUltima Compra"), Centro, 1800, kFecha},
                     {QStringLiteral("Días Obsoleto\rUltima Compra") + al, Centro, 1800, {}},
                     {QStringLiteral("Fecha\rUltima Venta"), Centro, 1800, kFecha},
                     {QStringLiteral("Días Obsoleto\rUltima Venta") + al, Centro, 1500, {}},
                     {QStringLiteral("Existencias\rAlmacen1"), Derecha, 1500, kImporte},
                     {QStringLiteral("Costo"), Derecha, 1500, kImporte},
                     {QStringLiteral("Costo Total"), Derecha, 1500, kImporte}},
                    810);
    if (Imprimir) {
        DatosReporte datos;
        // Uses the type from the filters just run, so title and rows agree.
        datos.Titulo = QStringLiteral("OBSOLETOS DE COMPRAS TIPO ") + f.tipo + QStringLiteral(" AL ") + hoyTitulo();
        // Every brand forms a group, as designed.
        datos.Comando = ComandoPorMarcas(s, false);
        const QString dias = QStringLiteral("Dias Obsoletos al ") + hoyTitulo();
        // Both labels of the layout get the same dated text, one for each count of days.
        datos.Etiquetas.insert(QStringLiteral("e7"), dias);
        datos.Etiquetas.insert(QStringLiteral("e8"), dias);
        imprimir(LayoutInventario(QStringLiteral("PrnObsoletos2")), datos);
    }
}

// ---------------------------------------------------------------- replenishment

RptLpa::RptLpa(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptLpa"), QStringLiteral("Lpa"), padre)
{
    QDateEdit *f = agregarFechaCorte(QStringLiteral("Fecha (dd/mm/aaaa)"));
    f->setDisplayFormat(QStringLiteral("dd MMMM yyyy"));
    agregarTexto(QStringLiteral("Archivo:"));
    // Shows the bare file name until the first PrepararArchivoLpa puts the full path in its place.
    Archivo = agregarTexto(QStringLiteral("Lpa.csv"));
    Archivo->setObjectName(QStringLiteral("Archivo"));
    Archivo->setMinimumWidth(420);
    nuevaFila();
    agregarTexto(QStringLiteral("e = Existencias"));
    agregarTexto(QStringLiteral("p = Pick's"));
    agregarTexto(QStringLiteral("Surtir:  0  = Automático"));
    agregarTexto(QStringLiteral("Surtir:  6  = Bloqueado"));
    fijarEnterEnFecha(true);
    // "Ejecutar", "Abrir", "Archivo LPA", "Copiar", "Cerrar": nothing to print.
    boton(4)->setVisible(false);
    auto *abrir = new QAction(QStringLiteral("Abrir"), Toolbar1);
    abrir->setToolTip(QStringLiteral("Abrir archivo LPA"));
    auto *archivo = new QAction(QStringLiteral("Archivo LPA"), Toolbar1);
    archivo->setToolTip(QStringLiteral("Crear archivo .CSV   Ctrl-S"));
    // Inserting before an action means working backwards: the file action goes before button 3,
    // then the open action before the file action, which leaves "Abrir", "Archivo LPA" and button
    // 3 in that order.
    Toolbar1->insertAction(boton(3), archivo);
    Toolbar1->insertAction(archivo, abrir);
    connect(abrir, &QAction::triggered, this, &RptLpa::AbrirArchivoLpa);
    connect(archivo, &QAction::triggered, this, &RptLpa::CrearArchivoLpa);
}

QString RptLpa::ruta() const
{
    // Joined with Qt's forward slashes, the form used for file checks; callers convert it to
    // native separators when it is shown to the user.
    return QDir(entorno().carpetas.Empresa).filePath(QStringLiteral("Lpa.csv"));
}

QDate RptLpa::fecha() const
{
    // Reads the picker at the moment of the call; no date is kept from a run.
    return DTPicker1->date();
}

// The print flag has no name because it is ignored: a print request does the same as a plain run.
void RptLpa::MostrarReporte(bool)
{
    const Entorno &e = entorno();
    QVariantList valores;
    // SentenciaLpa fills `valores` through the pointer, so it is called in a statement of its own
    // before the values are passed on.
    const QString sql = SentenciaLpa(e.base, fecha(), Ahora().date(), &valores);
    mostrarEnRejilla(sql, valores);
    const Rejilla::CambiosAgrupados cambios(*Fg1);
    // Found by field name and not by position, unlike the other windows, so columns may move
    // without touching this code.
    for (const QString &campo : {QStringLiteral("Ultima Venta"), QStringLiteral("Ultima Compra")}) {
        // Only a position beyond the fixed column 0 is formatted; otherwise the field is skipped.
        const int c = Fg1->indiceCampo(campo);
        if (c > 0)
            Fg1->fijarFormatoColumna(c, QStringLiteral("yyyy/mm/dd"));
    }
    PrepararArchivoLpa();
}

void RptLpa::PrepararArchivoLpa()
{
    // The previous file stays until a new one is written whole.
    Archivo->setText(QDir::toNativeSeparators(ruta()));
}

void RptLpa::CrearArchivoLpa()
{
    PrepararArchivoLpa();
    const QString r = QDir::toNativeSeparators(ruta());
    // "No" and "Cancelar" have the same effect: nothing is written and focus returns to the grid.
    if (MsgBox(QStringLiteral("Crear archivo LPA\r\r") + r, Botones::SiNoCancelar, Icono::Informacion)
        == Respuesta::Si) {
        const QFileInfo antes(ruta());
        // The file's time before the window opens. A file that does not exist gives a null time,
        // which differs from the time of any file written later, so a first file is noticed as
        // well.
        const QDateTime escrito = antes.exists() ? antes.lastModified() : QDateTime();
        AbrirVentanaModal(QStringLiteral("MDIInicioLpa"), this);
        // A fresh QFileInfo is needed, because the earlier one may answer from cached details.
        const QFileInfo despues(ruta());
        // The closing message depends on the file itself: if the window is closed without writing,
        // the time is unchanged and nothing is announced.
        if (despues.exists() && despues.lastModified() != escrito)
            MsgBox(QStringLiteral("El archivo LPA a enviar es\r\r") + r, Botones::Aceptar, Icono::Informacion);
    }
    // Reached whatever the answer was.
    Fg1->setFocus();
}

void RptLpa::AbrirArchivoLpa()
{
    // Failures while opening the file go to the common error handling and do not leave the
    // toolbar's slot.
    ConManejoDeErrores([&] {
        ui().abrirArchivo(QStringLiteral("Archivo LPA"), QStringLiteral("Archivos CSV|*.csv"),
                          entorno().carpetas.Empresa);
    });
}

bool RptLpa::eventFilter(QObject *objeto, QEvent *evento)
{
    // The type check is what makes the cast to QKeyEvent below valid.
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Tests that Ctrl is among the modifiers, so Ctrl+Shift+S works too. Returning true ends
        // the event here, and neither the focused control nor the base class sees it.
        if (k->key() == Qt::Key_S && (k->modifiers() & Qt::ControlModifier)) {
            CrearArchivoLpa();
            return true;
        }
        // Enter in the date box refreshes the path label but is not consumed: it still goes on to
        // the base class filter below.
        if (objeto == DTPicker1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            PrepararArchivoLpa();
    }
    return VentanaReporte::eventFilter(objeto, evento);
}
