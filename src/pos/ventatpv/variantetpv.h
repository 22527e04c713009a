#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What sets the three sale screens apart. One window class serves the three;
// everything in which FrmTpv1 (prices without tax and a discount per line),
// FrmTpv2 (prices with tax) and FrmTpv3 (quantity first, changes of a saved
// sale) differ is data here, read by the rules and the window.

// One grid column of a sale screen (columns 1 on; 0 holds the row numbers).
struct ColumnaTpv
{
    QString titulo;
    int ancho = 0;      // design width in twips
    int alineacion = 1; // AlineacionRejilla code
    QString formato;
    bool oculta = false;
};

// When the quantity of a line is emphasised (bold, red).
enum class ResaltarCantidad { MayorQueUno, IgualAUno };

struct VarianteTpv
{
    int pantalla = 2;    // 1, 2 or 3
    QString nombre;      // "FrmTpv1"
    qint16 tipoPartidas; // the grid kind
    QList<ColumnaTpv> columnas;

    // Column numbers of the grid; 0 where the screen has no such column.
    int colCodigo = 0, colProducto = 0, colUnidad = 0, colExisten = 0, colCantidad = 0, colPrecio = 0, colDcto = 0,
        colImporte = 0, colTotal = 0, colImpuesto = 0, colCosto = 0;
    // The column whose text makes a row a line: the code, on FrmTpv3 the
    // quantity.
    int colLlena = 1;

    bool precioConImpuesto = true; // the price column includes the tax
    bool admiteCambios = false;    // "Venta Cambios": a saved sale reopened for changes
    bool entradaPorCaja = true;    // lines enter through the code box
    bool textoLimpio = false;      // code, description and unit cleaned at entry

    // Enter: wrap to column 1 of the next row when the current column is
    // above `mayor`, else move one right and wrap when that reaches `destino`.
    int enterMayorRejilla = 0, enterDestinoRejilla = 0;
    int enterMayorEditor = 0, enterDestinoEditor = 0;
    // The defaults are those of the screens that take a code first
    // (FrmTpv1, FrmTpv2); FrmTpv3 sets its own.
    int ultimaColumnaContorno = 7;         // the current row's outline, from column 1
    QList<int> columnasAyudaProductos{1};  // F1 opens the product lookup there
    QList<int> columnasQuitarFila{1};      // Delete removes the row there
    QList<int> columnasPonerCero{5, 6, 7}; // Delete writes "0" there (on a line)
    int largoCodigo = 0, largoCantidad = 12, largoPrecio = 12, largoDcto = 0; // editor limits; 0 none

    // The emphasis of each line.
    QList<int> columnasFuente12{5};
    ResaltarCantidad resaltarCantidad = ResaltarCantidad::MayorQueUno;
    bool colorearExistencia = true; // stock below quantity in light green
    bool precioEnRojo = false;      // price 0 or less: yellow on red

    // The header box: "Código:" (20 characters) or "Referencia:" (50), and
    // FrmTpv3's observations box.
    QString etiquetaDatos0 = QStringLiteral("Código:");
    int largoDatos0 = 20;
    bool cajaObservaciones = false;
};

// The descriptor of PantallaPorDefaultEnTpv's value: 1 FrmTpv1, 3 FrmTpv3,
// any other FrmTpv2.
const VarianteTpv &VarianteDeTpv(int pantalla);
