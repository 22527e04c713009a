/*
 * Shows the inventory's cost in a grid and prints it, in the form picked from the window's report
 * list. Each run reads the filters into one FiltrosCosto, fills the grid for the chosen form,
 * names and formats the columns to match, and stops there unless a print was asked for. The list's
 * position steers all of it: statement, columns, title, printed rows and layout. Grid and print
 * work from the same filters, and in one case from the same read.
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

RptCostoInventario::RptCostoInventario(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptCostoInventario"), QStringLiteral("Costo del Inventario"), padre)
{
    // The numbers given to the boxes are the ones leerFiltros reads back: 0 and 1 as numbers, 2 as
    // text.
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
    // The elements have to stand in the order of the constants CostoTotal, RelacionExistencias and
    // ConteoCiclico, because MostrarReporte compares the bare list position with them.
    agregarLista(2, QStringLiteral("Reporte"), ElementosCosto());
}

// Serves box 2, the location, which has no catalogue tag of its own as the brand and line boxes
// do.
void RptCostoInventario::ElegirSerie()
{
    ElegirDeAyuda(Datos(2), TipoAyuda::Ubicaciones, AyudaPrograma(), entorno().base, EntornoAyudaDe(entorno()));
}

FiltrosCosto RptCostoInventario::leerFiltros()
{
    FiltrosCosto f;
    f.marca = leerNumero(0);
    f.linea = leerNumero(1);
    f.ubicacion = leerTexto(2);
    f.igual = Igual->isChecked();
    // The list counts from 0 and the warehouses from 1, so ALMACEN2, at index 1, gives 2.
    // Reordering the list's entries would change which warehouse is read.
    f.almacen = Combo(0)->currentIndex() + 1;
    return f;
}

void RptCostoInventario::MostrarReporte(bool Imprimir)
{
    // Choice and filters are taken once, up front, and serve the grid, the title and the print
    // alike.
    const int indice = Combo(2)->currentIndex();
    const FiltrosCosto f = leerFiltros();
    const BaseDatos &bd = entorno().base;
    // The count sheet's Ctrl+1 reads once for its grid and its print on the
    // file kind. The server sorts that read of every product by location and
    // code under its case-insensitive comparison, which took longer than the
    // print's read by location beside the grid's own cursor (3.4 against
    // 2.6 s for 100,000 products), so there the two keep their reads. The
    // other choices' grids show other rows than their prints and keep their
    // lazy first screen, as F5 does.
    std::shared_ptr<const FilasReporte> impresion;
    if (Imprimir && indice == ConteoCiclico && !bd.esServidor()) {
        // One read is split in two: r.rejilla goes to the grid with its own column list, and
        // r.impresion is kept for the print at the end.
        const SentenciaInventario c = SentenciaCompartidaConteo(bd, f);
        const FilasConteo r = RepartirConteo(LeerFilasPlanas(bd, c.sql, c.valores));
        mostrarEnRejilla(r.rejilla, r.columnasRejilla);
        impresion = r.impresion;
    } else {
        // Here impresion stays null, which is what later tells the print to read its own rows.
        const SentenciaInventario s = SentenciaRejillaCosto(bd, indice, f);
        mostrarEnRejilla(s.sql, s.valores);
    }
    const QList<ColumnaGrid> comunes{
        {QStringLiteral("Codigo"), Izquierda, 1800, {}},    {QStringLiteral("Producto"), Izquierda, 3600, {}},
        {QStringLiteral("Unidad"), Centro, 1200, {}},       {QStringLiteral("Impuesto"), Centro, 900, {}},
        {QStringLiteral("Ubicacion"), Izquierda, 1500, {}}, {QStringLiteral("Marca"), Centro, 1200, {}}};
    QList<ColumnaGrid> c = comunes;
    // The carriage return breaks the caption, and %1 takes a warehouse number: arg(2) gives
    // "Existencia" above "Almacen2".
    const QString existencia = QStringLiteral("Existencia\rAlmacen%1");
    if (indice == CostoTotal || indice == RelacionExistencias) {
        c << ColumnaGrid{QStringLiteral("Nombre de Marca"), Izquierda, 2200, {}}
          << ColumnaGrid{QStringLiteral("Linea"), Centro, 1200, {}}
          << ColumnaGrid{QStringLiteral("Nombre de Linea"), Izquierda, 2600, {}}
          << ColumnaGrid{existencia.arg(1), Derecha, 1500, kImporteInventario}
          << ColumnaGrid{existencia.arg(2), Derecha, 1500, kImporteInventario}
          << ColumnaGrid{QStringLiteral("Costo Unitario"), Derecha, 1500, kImporteInventario}
          << ColumnaGrid{QStringLiteral("Costo Almacen1"), Derecha, 2000, kImporteInventario}
          << ColumnaGrid{QStringLiteral("Costo Almacen2"), Derecha, 1500, kImporteInventario}
          << ColumnaGrid{QStringLiteral("Costo Total $"), Derecha, 1500, kImporteInventario};
    } else if (indice == ConteoCiclico) {
        // No column layout of its own: only the names.
        c.clear();
        // Only the caption is taken over from the shared columns. Copying the whole entry would
        // bring along a width such as 1800, and with it the layout this choice does without.
        for (const ColumnaGrid &k : comunes)
            c << ColumnaGrid{k.caption, 0, 0, {}};
        c << ColumnaGrid{QStringLiteral("Nombre de Marca"), 0, 0, {}} << ColumnaGrid{QStringLiteral("Linea"), 0, 0, {}}
          << ColumnaGrid{QStringLiteral("Nombre de Linea"), 0, 0, {}}
          << ColumnaGrid{QStringLiteral("Fecha Ultima Compra"), 0, 0, {}}
          << ColumnaGrid{QStringLiteral("Fecha Ultima Venta"), 0, 0, {}}
          << ColumnaGrid{QStringLiteral("almacen%1").arg(f.almacen), 0, 0, {}};
    } else {
        // The list position doubles as the warehouse number in the stock caption: position 2 reads
        // "Almacen2", whatever the warehouse list says. A choice that reaches this branch must
        // therefore stand at its warehouse's number in the report list.
        c << ColumnaGrid{QStringLiteral("Nombre de Marca"), Izquierda, 2600, {}}
          << ColumnaGrid{QStringLiteral("Linea"), Centro, 1200, {}}
          << ColumnaGrid{QStringLiteral("Nombre de Linea"), Izquierda, 2600, {}}
          << ColumnaGrid{existencia.arg(indice), Derecha, 1500, kImporteInventario}
          << ColumnaGrid{QStringLiteral("Costo Unitario"), Derecha, 1500, kImporteInventario}
          << ColumnaGrid{QStringLiteral("Costo Total $"), Derecha, 1500, kImporteInventario};
    }
    AplicarColumnasInventario(*Fg1, c, 540);
    // Without a layout of its own the count sheet shows its figures as stored,
    // not in the formats an earlier entry left on the columns.
    if (indice == ConteoCiclico)
        for (int k = 1; k < Fg1->columnas(); ++k)
            Fg1->fijarFormatoColumna(k, QString());
    if (!Imprimir)
        return;
    DatosReporte datos;
    datos.Titulo = TituloCosto(indice, f.almacen, Ahora().date());
    // Rows already read for the count sheet are used as they are; otherwise FilasCosto reads them
    // with the same choice and filters the grid had.
    datos.Filas = impresion ? impresion : std::make_shared<const FilasReporte>(FilasCosto(bd, indice, f));
    imprimir(LayoutInventario(LayoutCosto(indice)), datos);
}
