/*
 * Lists the stock movements of a period by brand, product and ticked movement type, and prints
 * them from the same read. The checkboxes are built from MovimientosInventario, and a run turns
 * them into flags in that same order. BuscarProducto settles the product box after typing or a
 * lookup, replacing the text with the code found or emptying it. A run without a movement type
 * stops at a warning before any statement is sent.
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

RptMvtosInventario::RptMvtosInventario(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptMvtosInventario"), QStringLiteral("Movimientos al Inventario"), padre)
{
    agregarCaja(0, QStringLiteral("Marca:"), QStringLiteral("1,marcas"), QStringLiteral("Catálogo de marcas"));
    // A box without a catalogue tag: F1 comes to ElegirSerie, the product
    // lookup here; the frame's series label gives way to Producto.
    agregarCaja(1, QStringLiteral("Código:"), QString(), QStringLiteral("Catálogo de productos"), QString());
    if (Nombre(2))
        Nombre(2)->hide();
    Producto = new QLabel(QStringLiteral("F1"));
    Producto->setObjectName(QStringLiteral("Producto"));
    Producto->setMinimumWidth(180);
    agregarControl(Producto);
    nuevaFila();
    agregarPeriodo();
    nuevaFila();
    const QList<MovimientoInventario> &tipos = MovimientosInventario();
    for (int i = 0; i < tipos.size(); ++i) {
        auto *c = new QCheckBox(tipos.at(i).caja);
        c->setObjectName(QStringLiteral("Check%1").arg(i));
        // Only the type at position 1 starts ticked, so the window does not open in the state that
        // ends in the warning.
        c->setChecked(i == 1);
        agregarControl(c);
        // Kept in the order of tipos: flag i in the filters stands for type i, so boxes must not
        // be added or sorted apart from that list.
        m_checks << c;
        // Positions 0 to 3 fill the first row of boxes; the rest go below.
        if (i == 3)
            nuevaFila();
    }
    // The signal comes on Enter or when the box loses focus, not on each key. The setText calls in
    // BuscarProducto do not raise it, so the search does not set itself off again.
    connect(Datos(1), &QLineEdit::editingFinished, this, &RptMvtosInventario::BuscarProducto);
}

void RptMvtosInventario::ElegirSerie()
{
    ElegirDeAyuda(Datos(1), TipoAyuda::Productos, AyudaPrograma(), entorno().base, EntornoAyudaDe(entorno()));
    // Text set by the lookup raises no editingFinished, so the search is called here; without it
    // the label would keep the previous product's name.
    BuscarProducto();
}

void RptMvtosInventario::BuscarProducto()
{
    QLineEdit *caja = Datos(1);
    ConManejoDeErrores([&] {
        const SentenciaSql s = SentenciaProducto(caja->text());
        Consulta c(entorno().base, s.texto);
        // Box and label change together: a match writes the stored code and the product's name,
        // and a miss empties the box and puts "F1" back, so an unknown code does not stay behind
        // as a filter.
        if (c.primeraFila(s.valores)) {
            caja->setText(c.valor(QStringLiteral("codigo")).toString());
            Producto->setText(c.valor(QStringLiteral("producto")).toString());
        } else {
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
    // std::as_const keeps the loop from detaching the shared list, which would copy it just to
    // read the ticks.
    for (QCheckBox *c : std::as_const(m_checks))
        f.tipos << c->isChecked();
    const ConsultaMovimientosInventario consulta = ConsultaMovimientos(entorno().base, f);
    // Has to come before either statement is used, as an empty consulta has no movement type to
    // read.
    if (consulta.vacia()) {
        DetenerConAviso(*this, QStringLiteral("Se requiere elegir un tipo de movimiento"));
        return;
    }
    // F5 shows the grid's first screen at once; Ctrl+1 reads the rows once
    // for the grid (every column but the last, the print's group) and the
    // print.
    std::shared_ptr<const FilasReporte> filas;
    if (Imprimir) {
        filas = std::make_shared<const FilasReporte>(
            LeerFilasPlanas(entorno().base, consulta.compartida.sql, consulta.compartida.valores));
        // Leaves out the last column by count: of 13 columns read, mid(0, 12) keeps the twelve
        // captioned below. The group must stay last in the shared statement, or the grid would
        // lose another column.
        mostrarEnRejilla(filas, filas->columnas().mid(0, filas->columnas().size() - 1));
    } else {
        mostrarEnRejilla(consulta.detalle.sql, consulta.detalle.valores);
    }
    // One set of captions serves both ways of filling the grid, so detalle has to give the same
    // columns in the same order as compartida without its last.
    AplicarColumnasInventario(*Fg1,
                              {{QStringLiteral("Movimiento"), Centro, 2000, {}},
                               {QStringLiteral("Folio"), Centro, 1500, {}},
                               {QStringLiteral("Fecha"), Centro, 1500, kFechaInventario},
                               {QStringLiteral("Marca"), Izquierda, 2000, {}},
                               {QStringLiteral("Codigo"), Izquierda, 2000, {}},
                               {QStringLiteral("Descripcion"), Izquierda, 4600, {}},
                               {QStringLiteral("Entradas"), Derecha, 1500, kImporteInventario},
                               {QStringLiteral("Salidas"), Derecha, 1500, kImporteInventario},
                               {QStringLiteral("Precio"), Derecha, 1500, kImporteInventario},
                               {QStringLiteral("Descuento"), Derecha, 1500, kImporteInventario},
                               {QStringLiteral("SubTotal"), Derecha, 1500, kImporteInventario},
                               {QStringLiteral("Status"), Centro, 2000, {}}},
                              0);
    if (Imprimir) {
        DatosReporte datos;
        // filas is set here, since the same Imprimir test filled it above. The printed rows are
        // built as a new set from it, and the const rows shared with the grid stay as read.
        datos.Filas = std::make_shared<const FilasReporte>(FilasMovimientos(entorno().base, *filas));
        imprimir(LayoutInventario(QStringLiteral("PrnInventario3")), datos);
    }
}
