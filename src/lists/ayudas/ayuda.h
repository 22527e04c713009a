#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <optional>

struct Entorno;

// The record a lookup pop-up works from: the caller (or PrepararAyuda) fills
// the query and the layout of up to nine columns, the pop-up lists the query's
// rows and hands the chosen row back in Elegido and Resultado.
struct Ayuda
{
    bool Elegido = false;                // out: the user chose a row
    QString Consulta;                    // column n of the list is column n of its result
    QVariantList Valores;                // the values bound to Consulta's "?", in order
    qint32 Numero = 0;                   // value to find on opening; 0: find Texto
    QString Texto;                       // text to find when Numero is 0
    int ColumnaBusqueda = 0;             // list column (1 to 9) where Numero/Texto is sought
    int ColumnaInicial = 0;              // list column (1 to 9) of the cursor once loaded
    QString Titulo;                      // caption of the pop-up
    std::array<int, 9> Anchos{};         // twips; 0: the column is not laid out
    std::array<QString, 9> Encabezados;  // may hold CR LF: two lines
    std::array<int, 9> Alineaciones{};   // 1 left, 4 centred, 7 right
    std::array<QString, 9> Formatos;     // display format; empty for none
    int Alto = 0;                        // list height in twips
    QString Fuente;                      // font name of the list
    QString TamanoFuente;                // point size as text
    int AltoEncabezado = 0;              // header row height; 0: the grid's own
    std::array<QVariant, 9> Resultado{}; // out: slot n holds column n + 1
    QString TextoBuscado;                // last text typed into a search prompt
};

enum class TipoAyuda {
    Clientes,
    Agentes,
    Proveedores,
    Marcas,
    Lineas,
    Ubicaciones,
    Productos,
    ProductosPrecios,
    Productos2,
    ProductosAlmacenes,
    Produccion,
    AgentesTpv,
    ProductosTpvPorProducto,
    ProductosTpvPorCodigo,
    RemisionesTpv1,
    RemisionesTpv2,
    RemisionesTpv3,
    FacturasCliente,
    FacturasClienteProductos,
    FacturasProveedor,
    FacturasProveedorProductos,
    OrdenesCompra,
    Cotizaciones,
    Pedidos,
    Reportes,
    Series,
    FoliosFacturas,
    FoliosNotas,
    SeriesRegistradasFacturas,
    SeriesRegistradasRemisiones,
    Bancos,
    Categorias,
    Periodos,
    Metodos,
    Usuarios,
};

Q_DECLARE_METATYPE(TipoAyuda)

// Every kind, in the order above.
const std::array<TipoAyuda, 35> &TiposAyuda();
// The kind's name as callers write it ("CLIENTES", "PRODUCTOS TPV x Codigo"...).
QString NombreTipoAyuda(TipoAyuda tipo);
// The kind named exactly (case matters) `nombre`; nothing for any other text.
std::optional<TipoAyuda> TipoAyudaDeNombre(const QString &nombre);

// What the caller passes for one lookup.
struct ArgumentosAyuda
{
    qint32 Numero = 0;    // copied to Ayuda.Numero
    QString Texto;        // copied to Ayuda.Texto; narrows the product kinds
    qint32 Cliente = 0;   // customer of the invoice, quotation and order kinds
    qint32 Proveedor = 0; // supplier of the purchase and purchase-order kinds
    QString Clave;        // invoice or purchase whose lines are listed
    QString Documento;    // `series`.`documento` ("SERIES"); table name ("PERIODOS")
    int Alto = 0;         // list height of the two sale-screen product kinds
};

// A pattern for " like ? escape '\'" (ComparacionContiene) that holds `texto`
// anywhere: a "%" or "_" typed by the user means itself.
QString PatronContiene(const QString &texto);
QString ComparacionContiene();

// What the lookup reads from the session, the company and the screen.
struct EntornoAyuda
{
    int Tienda = 1;                   // the user's store: stock column almacen1 to almacen5
    bool MuchosProductos = false;     // the product table holds more than 20000 rows
    bool ConsecutivoEnCodigo = false; // product codes are consecutive numbers
    QString FiltroSeries;             // the user's invoice-series condition
    QVariantList FiltroSeriesValores; // its bound values
    int AnchoPantalla = 12000;        // the screen's width in twips
};

// Fills `ayuda` for `tipo`: the query (with its bound values), title, font and
// the layout of its columns; the layout of a previous lookup is cleared first.
// Elegido, Resultado and TextoBuscado are left as they are. No database work.
void PrepararAyuda(Ayuda &ayuda, TipoAyuda tipo, const ArgumentosAyuda &argumentos, const EntornoAyuda &contexto);

// The lookup values of a session: the user's store and invoice-series
// condition, the catalog's size, the company's code numbering and the width of
// the screen. Windows call it with the session they run in.
EntornoAyuda EntornoAyudaDe(const Entorno &entorno);

// The program's one lookup record: each lookup prepares it anew, and the last
// text typed into a search prompt stays in it for the next prompt, in lookups
// and list windows alike. Windows hand it to the lookups they open.
Ayuda &AyudaPrograma();
