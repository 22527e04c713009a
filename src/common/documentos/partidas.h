#pragma once

#include <QColor>
#include <QList>
#include <QString>

class Rejilla;

// The detail grids of the document windows: their design per kind, the look
// ConfigurarPartidas gives them and the check before a save.

// The detail-grid kind codes.
namespace TipoPartidas {
// The header and footer lines of the store ticket window: the common look,
// no column marked.
constexpr qint16 Ticket = 3;
// The pasted grid of the bulk cost and net-price updates: the common look,
// no column marked, so the shared row operations leave it alone.
constexpr qint16 Actualizar = 17;
constexpr qint16 Compras = 101;
constexpr qint16 OrdenesCompra = 102;
constexpr qint16 Pedidos = 110;
constexpr qint16 Traspasos = 120;
constexpr qint16 Remisiones = 130;
constexpr qint16 Tpv1 = 131;
constexpr qint16 Tpv2 = 132;
constexpr qint16 Tpv3 = 133;
constexpr qint16 Cotizaciones = 140;
constexpr qint16 Produccion = 145;
constexpr qint16 Facturas = 150;
constexpr qint16 FacturasDeRemisiones = 151;
constexpr qint16 PagosClientes = 160;
constexpr qint16 PagosProveedores = 170;
constexpr qint16 NotasCliente = 180;
constexpr qint16 NotasProveedor = 190;
constexpr qint16 Licitaciones = 195;
constexpr qint16 Ajustes = 200;
constexpr qint16 AddendaCoppel = 500;
} // namespace TipoPartidas

// The header colour of a column the user types into: it also tells whether
// the document may be changed (insert, delete and clear obey it).
inline const QColor ColorMarcaEditable{200, 200, 255};
inline const QColor ColorMarcaConsulta{255, 192, 255};
inline const QColor ColorUtilidadFondo{255, 255, 0};
inline const QColor ColorUtilidadTexto{255, 0, 0};
inline const QColor ColorTotales{240, 249, 255};
inline constexpr int AltoFilaTpv = 450; // twips

// What ConfigurarPartidas paints for a kind.
struct ReglasPartidas
{
    QList<int> marcadas;        // columns whose header takes the marker
    bool todasMarcadas = false; // every column from 1 on (the addenda lines)
    int utilidad = -1;          // the profit column, -1 none
    QList<int> totales;         // the two total columns tinted
    bool filasTpv = false;      // every row 450 twips high
};
// The rules of a kind; for 133 the price column takes the marker when the
// user's terminal setting lets the price be typed (PermitirModificarPrecioEnTpv
// exactly "S", which the caller reads). A code outside the table has none.
ReglasPartidas ReglasDePartidas(qint16 tipo, bool precioTpvEditable = false);

// One column of a detail grid's design.
struct ColumnaPartidas
{
    QString titulo;   // a caption on two lines holds a CR LF
    int ancho = 0;    // twips
    QChar alineacion; // 'L', 'C' or 'R'
    QString formato;
    bool oculta = false;
    QString mascara;
    bool tituloCentrado = false; // a caption centred over a left-aligned column
};

// The design of a kind's detail grid, columns 1 on (column 0 is the row
// numbers); the edit windows of some kinds differ (ventanaCambios).
QList<ColumnaPartidas> DisenoPartidas(qint16 tipo, bool ventanaCambios = false);
// Lays a design on a grid: one fixed row and one fixed column, the columns'
// captions, widths, alignments, formats, masks and hidden columns, at least
// one line. The windows call it once when they open, before ConfigurarPartidas.
void DisenarPartidas(Rejilla &grid, qint16 tipo, bool ventanaCambios = false);

// Gives a detail grid the look of its kind: free cell selection, the marker
// on the typed-into columns (RGB(200, 200, 255) editable, RGB(255, 192, 255)
// read-only), the profit header yellow with red text, the total columns and
// the profit column tinted when there are lines, the fonts and the row
// numbers. Failures are shown; the cells painted before stay.
// precioTpvEditable as for ReglasDePartidas.
void ConfigurarPartidas(Rejilla &grid, qint16 tipo, bool editable, bool precioTpvEditable = false);

// The check of the lines before a save: every line with a code (column 1)
// needs columns 2 and 3, and there must be one line. A refusal shows its
// warning, puts the cursor on the line and answers false.
bool ValidarPartidas(Rejilla &grid);

// The global discount prompt's answer, its first three characters read as a
// number, written into the discount column (7) of every line with a code in
// column 1, as one change of the grid. An empty answer changes nothing and
// answers false.
bool AplicarDescuentoGlobal(Rejilla &grid, const QString &respuesta);
