/*
 * Gives the obsolete-stock windows their common way to run a statement, fill the grid and set its
 * columns, and implements the window that selects products by category or by a last purchase at
 * least a year old. In that window MostrarReporte first settles the date range, then runs the
 * statement, then sets the columns, and only for a print groups the rows by brand. A category that
 * cannot be resolved ends the run before the grid is touched.
 */
#include "ventanasinventario.h"

#include "reports/inventario/rejillainventario.h"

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
#include "printing/marco/inicioreporte.h"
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

using namespace AlineacionRejilla;

// The caller's function builds the statement and is told whether the print's two brand columns are
// wanted. For the grid alone the statement goes straight to the grid and the result is null; for a
// print the rows are read once and shared, so grid and paper show the same data. Callers may
// dereference the result only when imprimir is true.
std::shared_ptr<const FilasReporte>
VentanaReporteObsoletos::mostrarObsoletos(const BaseDatos &bd, bool imprimir,
                                          const std::function<SentenciaInventario(bool)> &sentencia)
{
    const SentenciaInventario s = sentencia(imprimir);
    if (!imprimir) {
        mostrarEnRejilla(s.sql, s.valores);
        return {};
    }
    auto filas = std::make_shared<const FilasReporte>(LeerFilasPlanas(bd, s.sql, s.valores));
    // Hides the brand's number and name that end a print's rows: the 15 columns read for the
    // category report leave 13 for the grid, as many as aplicarColumnasObsoletos describes.
    mostrarEnRejilla(filas, filas->columnas().mid(0, filas->columnas().size() - 2));
    return filas;
}

// Columns are matched to the statement by position: eight common ones, the report's own, then
// stock, cost and total. A column added to a select needs its entry here or in propias at the same
// place.
void VentanaReporteObsoletos::aplicarColumnasObsoletos(const QString &nombreLinea, const QList<ColumnaGrid> &propias,
                                                       int altoEncabezado)
{
    QList<ColumnaGrid> columnas{
        {QStringLiteral("Codigo"), Izquierda, 1800, {}}, {QStringLiteral("Producto"), Izquierda, 4600, {}},
        {QStringLiteral("Marca"), Centro, 1200, {}},     {QStringLiteral("Nombre de Marca"), Izquierda, 2600, {}},
        {QStringLiteral("Linea"), Centro, 1200, {}},     {nombreLinea, Izquierda, 2600, {}},
        {QStringLiteral("Unidad"), Centro, 900, {}},     {QStringLiteral("Ubicacion"), Izquierda, 1200, {}}};
    columnas << propias << ColumnaGrid{QStringLiteral("Existencias\rAlmacen1"), Derecha, 1500, kImporteInventario}
             << ColumnaGrid{QStringLiteral("Costo"), Derecha, 1500, kImporteInventario}
             << ColumnaGrid{QStringLiteral("Costo Total"), Derecha, 1500, kImporteInventario};
    AplicarColumnasInventario(*Fg1, columnas, altoEncabezado);
}

RptObsoletosProductos::RptObsoletosProductos(QWidget *padre)
    : VentanaReporteObsoletos(QStringLiteral("rptObsoletosProductos"), QStringLiteral("Obsoletos Productos"), padre)
{
    agregarCaja(0, QStringLiteral("Categoría:"), QString(), QStringLiteral("Categorías de obsoletos"),
                QStringLiteral("A"));
    Desde = new QCheckBox(QStringLiteral("DESDE HACE UN AÑO"));
    Desde->setObjectName(QStringLiteral("Desde"));
    agregarControl(Desde);
    nuevaFila();
    agregarLista(2, QStringLiteral("Reporte"), {QStringLiteral("OBSOLETOS")});
}

void RptObsoletosProductos::ElegirSerie()
{
    ElegirDeAyuda(Datos(0), TipoAyuda::Categorias, AyudaPrograma(), entorno().base, EntornoAyudaDe(entorno()));
}

void RptObsoletosProductos::MostrarReporte(bool Imprimir)
{
    const BaseDatos &bd = entorno().base;
    const QDate hoy = Ahora().date();
    const QString categoria = leerTexto(0);
    // Left empty when the box is ticked, which SentenciaObsoletos reads as any purchase up to
    // limite.
    std::optional<VentanaObsoletos> ventana;
    const QDate limite = RestarMeses(hoy, 12);
    if (Desde->isChecked()) {
        m_titulo = TituloUnAno(limite);
    } else {
        // A category that is not there (or a table that cannot be read)
        // stops the run: no other category's window under its name.
        QList<CategoriaObsoletos> categorias;
        try {
            categorias = LeerCategoriasObsoletos(bd);
        } catch (const ErrorVeltrano &e) {
            DetenerConAviso(*this, e.descripcion());
            return;
        }
        ventana = RangoCategoria(categorias, categoria, hoy);
        if (!ventana) {
            DetenerConAviso(*this, QStringLiteral("No existe ésta categoría para reporte de obsoletos"));
            return;
        }
        // Set only once the window is known, so a stopped run keeps the earlier title.
        m_titulo = TituloCategoria(categoria, *ventana);
    }
    const std::shared_ptr<const FilasReporte> filas = mostrarObsoletos(
        bd, Imprimir, [&](bool impresion) { return SentenciaObsoletos(bd, ventana, limite, hoy, impresion); });
    aplicarColumnasObsoletos(QStringLiteral("Nombre de Línea"),
                             {{QStringLiteral("Fecha\rUltima Compra"), Centro, 1800, kFechaInventario},
                              {QStringLiteral("Días\rObsoleto"), Centro, 1200, {}}},
                             540);
    if (Imprimir) {
        DatosReporte datos;
        datos.Titulo = m_titulo;
        // Every brand of the catalogue heads its group, listed products or not.
        datos.Filas = std::make_shared<const FilasReporte>(PorMarcas(bd, *filas, false));
        imprimir(LayoutInventario(QStringLiteral("PrnObsoletos1")), datos);
    }
}
