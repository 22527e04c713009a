/*
 * Describes the look-up lists of the program: for a given type it fills an Ayuda with the SQL
 * statement, the values to bind, the title, the sizes and the columns. PrepararAyuda is the
 * centre: it clears what an earlier list left, then a switch hands over to one builder or fills
 * the list in place. Builders read the request from ArgumentosAyuda and the store, company
 * settings and screen width from EntornoAyuda, which EntornoAyudaDe collects beforehand. No query
 * runs here, so each statement must agree with its column list and with the order of its bound
 * values.
 */
#include "lists/ayudas/ayuda.h"

#include "common/documentos/numeracion.h"
#include "common/sesion/entorno.h"
#include "platform/grid/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <initializer_list>

namespace {

constexpr int kIzq = 1;
constexpr int kCen = 4;
constexpr int kDer = 7;

// Splits a heading over two lines. Lists with such a heading also set AltoEncabezado to 570, where
// the others leave it at 0.
const QString kCrLf = QStringLiteral("\r\n");
const QString kMoneda = QStringLiteral("#,##0.00");
const QString kMiles = QStringLiteral("#,##0");
const QString kFecha = QStringLiteral("dd mmm yyyy");

// One column of a list. Its place in the list passed to fijarColumnas must be the place of its
// field in the select, because nothing else ties the two together. An omitted `formato` stays
// empty.
struct ColumnaAyuda
{
    QString encabezado;
    int ancho;
    int alineacion;
    QString formato = {};
};

// One row of the table that links a type to its text name. The same table serves both directions
// and also gives the order of TiposAyuda, so a new type needs a row here and a higher count in
// each array of 35.
struct NombreDeTipo
{
    TipoAyuda tipo;
    const char *nombre;
};

// clang-format off
constexpr std::array<NombreDeTipo, 35> kNombresAyuda{{
    {TipoAyuda::Clientes, "CLIENTES"},
    {TipoAyuda::Agentes, "AGENTES"},
    {TipoAyuda::Proveedores, "PROVEEDORES"},
    {TipoAyuda::Marcas, "MARCAS"},
    {TipoAyuda::Lineas, "LINEAS"},
    {TipoAyuda::Ubicaciones, "UBICACIONES"},
    {TipoAyuda::Productos, "PRODUCTOS"},
    {TipoAyuda::ProductosPrecios, "PRODUCTOS PRECIOS"},
    {TipoAyuda::Productos2, "PRODUCTOS 2"},
    {TipoAyuda::ProductosAlmacenes, "PRODUCTOS ALMACENES"},
    {TipoAyuda::Produccion, "PRODUCCION"},
    {TipoAyuda::AgentesTpv, "AGENTES TPV"},
    {TipoAyuda::ProductosTpvPorProducto, "PRODUCTOS TPV x Producto"},
    {TipoAyuda::ProductosTpvPorCodigo, "PRODUCTOS TPV x Codigo"},
    {TipoAyuda::RemisionesTpv1, "REMISIONES TPV 1"},
    {TipoAyuda::RemisionesTpv2, "REMISIONES TPV 2"},
    {TipoAyuda::RemisionesTpv3, "REMISIONES TPV 3"},
    {TipoAyuda::FacturasCliente, "FACTURAS CLIENTE"},
    {TipoAyuda::FacturasClienteProductos, "FACTURAS CLIENTE PRODUCTOS"},
    {TipoAyuda::FacturasProveedor, "FACTURAS PROVEEDOR"},
    {TipoAyuda::FacturasProveedorProductos, "FACTURAS PROVEEDOR PRODUCTOS"},
    {TipoAyuda::OrdenesCompra, "ORDENESCOMPRA"},
    {TipoAyuda::Cotizaciones, "COTIZACIONES"},
    {TipoAyuda::Pedidos, "PEDIDOS"},
    {TipoAyuda::Reportes, "REPORTES"},
    {TipoAyuda::Series, "SERIES"},
    {TipoAyuda::FoliosFacturas, "FOLIOS FACTURAS"},
    {TipoAyuda::FoliosNotas, "FOLIOS NOTAS"},
    {TipoAyuda::SeriesRegistradasFacturas, "SERIES REGISTRADAS FACTURAS"},
    {TipoAyuda::SeriesRegistradasRemisiones, "SERIES REGISTRADAS REMISIONES"},
    {TipoAyuda::Bancos, "BANCOS"},
    {TipoAyuda::Categorias, "CATEGORIAS"},
    {TipoAyuda::Periodos, "PERIODOS"},
    {TipoAyuda::Metodos, "METODOS"},
    {TipoAyuda::Usuarios, "USUARIOS"},
}};
// clang-format on

// The statement, title, size, height and the cursor and search columns.
void fijarAyuda(Ayuda &a, const QString &consulta, const QString &titulo, const char *tamano, int alto, int inicial,
                int busqueda)
{
    // Leaves Valores and AltoEncabezado alone, so a builder may set those before or after this
    // call. The cursor and search columns count from 1: the invoice lines search on 7, the last of
    // their seven columns.
    a.Consulta = consulta;
    a.Titulo = titulo;
    a.TamanoFuente = QString::fromLatin1(tamano);
    a.Alto = alto;
    a.ColumnaInicial = inicial;
    a.ColumnaBusqueda = busqueda;
}

void fijarColumnas(Ayuda &a, std::initializer_list<ColumnaAyuda> columnas)
{
    // Columns are stored from index 0 without a check against the array size, so a list must not
    // be longer than the arrays; the longest here has nine columns. Entries past the end of the
    // list are not touched and keep the blanks PrepararAyuda wrote.
    int i = 0;
    for (const ColumnaAyuda &c : columnas) {
        a.Encabezados[i] = c.encabezado;
        a.Anchos[i] = c.ancho;
        a.Alineaciones[i] = c.alineacion;
        a.Formatos[i] = c.formato;
        ++i;
    }
}

QString existencia(int almacen)
{
    // Warehouse 3 gives "Existencia" on the first line and "Almacen3" on the second.
    return QStringLiteral("Existencia") + kCrLf + QStringLiteral("Almacen") + QString::number(almacen);
}

// The first n rows: both kinds end the statement with "limit n".
QString primeros(const QString &consulta, int n)
{
    // The limit is added at the very end, so the statement must already hold its where and order
    // by.
    return consulta + QStringLiteral(" limit ") + QString::number(n);
}

// A width scaled to the screen, to the nearest twip with halves to the even
// neighbour.
int anchoEnPantalla(int base, int anchoPantalla)
{
    // Base widths are meant for a screen 12000 twips wide. On one of 15360, a base of 1500 gives
    // 1500 * 15360 / 12000 = 1920. With the default rounding mode a result of 1500.5 becomes 1500
    // and 1501.5 becomes 1502.
    return static_cast<int>(std::nearbyint(static_cast<double>(base) * anchoPantalla / 12000.0));
}

// A table name written in brackets; a closing bracket cannot be part of it.
QString tablaEntreCorchetes(const QString &nombre)
{
    // A table name cannot be bound to a "?" as a value can, so it has to be written into the
    // statement. Both brackets are dropped before the new pair is put around it: "a]b" gives
    // "[ab]".
    QString n = nombre;
    n.remove(QLatin1Char(']'));
    n.remove(QLatin1Char('['));
    return QLatin1Char('[') + n + QLatin1Char(']');
}

// Product list with two warehouses, cost and sale price. The text narrows it by code; without a
// text, a company with many products gets only the rows of marca 1, which keeps the list short.
void prepararProductos(Ayuda &a, const ArgumentosAyuda &g, const EntornoAyuda &c)
{
    // The text "DPPP" counts as no text here, so it opens the unfiltered list instead of searching
    // for a code.
    const bool codigo = !g.Texto.isEmpty() && g.Texto != QLatin1String("DPPP");
    QString q = QStringLiteral("select codigo, marca, producto, unidad, almacen1, almacen2, pt, costo, venta "
                               "from productos");
    if (codigo) {
        q += QStringLiteral(" where codigo") + ComparacionContiene();
        // Only the first four characters are searched, anywhere in the code: "ABCDEF" binds
        // "%ABCD%" and so also finds "XABCD1".
        a.Valores << PatronContiene(g.Texto.left(4));
    } else if (c.MuchosProductos) {
        q += QStringLiteral(" where marca = 1");
    }
    // With the consecutive number in the code the rows go by marca and code; otherwise pt comes
    // first and the name orders the rows within each pt value.
    q += c.ConsecutivoEnCodigo ? QStringLiteral(" order by marca, codigo") : QStringLiteral(" order by pt, producto");
    fijarAyuda(a, q, QStringLiteral("Productos"), "10", 7050, 3, 1);
    a.AltoEncabezado = 570;
    fijarColumnas(a, {{QStringLiteral("Código <F2>"), 1400, kIzq},
                      {QStringLiteral("Marca <F3>"), 1200, kCen},
                      {QStringLiteral("Producto <F4>"), 3600, kIzq},
                      {QStringLiteral("Uda"), 900, kCen},
                      {existencia(1), 1300, kDer, kMoneda},
                      {existencia(2), 1200, kDer, kMoneda},
                      {QStringLiteral("Producto") + kCrLf + QStringLiteral("Terminado"), 1300, kCen},
                      {QStringLiteral("Costo $"), 1200, kDer, kMoneda},
                      {QStringLiteral("Venta $"), 1600, kDer, kMoneda}});
}

// Same idea as prepararProductos, but limited to rows with pt = 'S' and showing the name from
// marcas instead of its number. The join drops a product whose marca has no row there. "DPPP" has
// no special meaning in this list and is searched like any other text.
void prepararProduccion(Ayuda &a, const ArgumentosAyuda &g, const EntornoAyuda &c)
{
    QString q = QStringLiteral("select r.codigo, m.nombre, r.producto, r.unidad, r.almacen1, r.almacen2, r.almacen3, "
                               "r.costo, r.venta from productos r, marcas m where r.marca=m.numero and r.pt = 'S'");
    // The statement already has a where, so both branches add their condition with "and". The
    // restriction to marca 1 applies only when there is no text, so a search by code looks through
    // every marca.
    if (!g.Texto.isEmpty()) {
        q += QStringLiteral(" and r.codigo") + ComparacionContiene();
        a.Valores << PatronContiene(g.Texto.left(4));
        if (c.ConsecutivoEnCodigo)
            q += QStringLiteral(" order by r.marca, r.codigo");
    } else {
        if (c.MuchosProductos)
            q += QStringLiteral(" and r.marca = 1");
        q += c.ConsecutivoEnCodigo ? QStringLiteral(" order by r.marca, r.codigo")
                                   : QStringLiteral(" order by r.producto");
    }
    fijarAyuda(a, q, QStringLiteral("Producto Terminado"), "10", 7050, 3, 1);
    a.AltoEncabezado = 570;
    fijarColumnas(a, {{QStringLiteral("Código <F2>"), 1400, kIzq},
                      {QStringLiteral("Marca"), 1200, kIzq},
                      {QStringLiteral("Producto <F4>"), 3600, kIzq},
                      {QStringLiteral("Uda"), 900, kCen},
                      {existencia(1), 1300, kDer, kMoneda},
                      {existencia(2), 1200, kDer, kMoneda},
                      {existencia(3), 1300, kDer, kMoneda},
                      {QStringLiteral("Costo $"), 1200, kDer, kMoneda},
                      {QStringLiteral("Venta $"), 1600, kDer, kMoneda}});
}

// Stock of the five warehouses per product, without cost or price. It follows the text rules of
// prepararProductos, "DPPP" included, but joins marcas for the name, so its conditions are added
// with "and".
void prepararAlmacenes(Ayuda &a, const ArgumentosAyuda &g, const EntornoAyuda &c)
{
    QString q = QStringLiteral("select r.codigo, m.nombre, r.producto, r.almacen1, r.almacen2, r.almacen3, "
                               "r.almacen4, r.almacen5 from productos r, marcas m where r.marca=m.numero");
    if (!g.Texto.isEmpty() && g.Texto != QLatin1String("DPPP")) {
        q += QStringLiteral(" and r.codigo") + ComparacionContiene();
        a.Valores << PatronContiene(g.Texto.left(4));
    } else if (c.MuchosProductos) {
        q += QStringLiteral(" and r.marca = 1");
    }
    q += c.ConsecutivoEnCodigo ? QStringLiteral(" order by r.marca, r.codigo") : QStringLiteral(" order by r.producto");
    fijarAyuda(a, q, QStringLiteral("Productos Almacenes"), "10", 7050, 3, 1);
    a.AltoEncabezado = 570;
    fijarColumnas(a, {{QStringLiteral("Código <F2>"), 1400, kIzq},
                      {QStringLiteral("Marca"), 1200, kIzq},
                      {QStringLiteral("Producto <F4>"), 3600, kIzq},
                      {existencia(1), 1300, kDer, kMoneda},
                      {existencia(2), 1300, kDer, kMoneda},
                      {existencia(3), 1300, kDer, kMoneda},
                      {existencia(4), 1300, kDer, kMoneda},
                      {existencia(5), 1600, kDer, kMoneda}});
}

// Point-of-sale product list, searched by code or by product name according to `porCodigo`. Its
// height comes from the caller and its widths follow the screen, unlike the fixed sizes of the
// other product lists.
void prepararProductosTpv(Ayuda &a, bool porCodigo, const ArgumentosAyuda &g, const EntornoAyuda &c)
{
    // The store number becomes part of a column name, almacen1 to almacen5, so it must stay in
    // that range. Store 3 reads almacen3; 0 or 7 falls back to almacen1.
    const int tienda = (c.Tienda >= 1 && c.Tienda <= 5) ? c.Tienda : 1;
    QString q = QStringLiteral("select codigo, marca, producto, impuesto, ubicacion, almacen") + QString::number(tienda)
                + QStringLiteral(", precio from productos");
    // The whole text is searched here, not just its first four characters, because it may be part
    // of a product name.
    if (!g.Texto.isEmpty()) {
        q += (porCodigo ? QStringLiteral(" where codigo") : QStringLiteral(" where producto")) + ComparacionContiene();
        a.Valores << PatronContiene(g.Texto);
    } else if (c.MuchosProductos) {
        q += QStringLiteral(" where marca = 1");
    }
    q += c.ConsecutivoEnCodigo ? QStringLiteral(" order by marca,codigo") : QStringLiteral(" order by producto");
    // The limit goes on after the order by, so it keeps the first 32767 rows in the chosen order.
    fijarAyuda(a, primeros(q, 32767), QStringLiteral("Productos Tpv"), "12", g.Alto, 3, 1);
    const int p = c.AnchoPantalla;
    fijarColumnas(a, {{QStringLiteral("Código <F2>"), anchoEnPantalla(1500, p), kIzq},
                      {QStringLiteral("Marca <F3>"), anchoEnPantalla(1000, p), kCen, QStringLiteral("0")},
                      {QStringLiteral("Producto <F4>"), anchoEnPantalla(5000, p), kIzq},
                      {QStringLiteral("Impuesto %"), anchoEnPantalla(900, p), kCen, kMoneda},
                      {QStringLiteral("Ubicación"), anchoEnPantalla(1000, p), kIzq, QStringLiteral("0")},
                      {QStringLiteral("Existen"), anchoEnPantalla(900, p), kDer, kMoneda},
                      {QStringLiteral("Precio Neto $"), anchoEnPantalla(1600, p), kDer, kMoneda}});
}

// Folio ranges with status 'ALTA', for invoices or credit notes, with how many folios each range
// holds, how many are taken and how many are left. A range from 101 to 150 holds 150 - 101 + 1 =
// 50; with 12 documents counted against it, 38 are left.
void prepararFolios(Ayuda &a, bool facturas, const EntornoAyuda &c)
{
    // Counts the documents that point to the range of the outer row: invoices through `ingreso`,
    // notes through `egreso`. The inner table is named x, so f.numero still means the outer range.
    const QString ocupados = facturas
                                 ? QStringLiteral("(select count(*) from facturas x where x.ingreso = f.numero)")
                                 : QStringLiteral("(select count(*) from [notas cliente] x where x.egreso = f.numero)");
    // Both kinds repeat the count for `quedan`: a column alias cannot be read
    // within the same select list.
    QString q = QStringLiteral("select f.numero, f.serie, f.esquema, f.folioinicial, f.foliofinal, "
                               "f.foliofinal-f.folioinicial+1, ");
    q += ocupados;
    q += QStringLiteral(" as ocupados, f.foliofinal-f.folioinicial+1-");
    q += ocupados;
    q += QStringLiteral(" as quedan from ");
    q += facturas ? QStringLiteral("[folios facturas]") : QStringLiteral("[folios notas]");
    q += QStringLiteral(" f where f.status = 'ALTA'");
    // The filter text is appended right behind the status condition, so it has to bring its own
    // leading space and "and". Its values are added with it because its "?" marks need them in the
    // same order. The notes list is not filtered.
    if (facturas) {
        q += c.FiltroSeries;
        a.Valores << c.FiltroSeriesValores;
    }
    q += QStringLiteral(" order by f.numero");
    fijarAyuda(a, q,
               facturas ? QStringLiteral("Folios Facturas (Ingreso)")
                        : QStringLiteral("Folios Notas de Crédito (Egreso)"),
               "8", 3600, 1, 1);
    fijarColumnas(a, {{QStringLiteral("Número"), 900, kCen},
                      {QStringLiteral("Serie"), 1200, kCen},
                      {QStringLiteral("Esquema"), 900, kCen},
                      {QStringLiteral("Folio Inicial"), 1100, kCen, kMiles},
                      {QStringLiteral("Folio Final"), 1100, kCen, kMiles},
                      {QStringLiteral("Cantidad"), 900, kCen, kMiles},
                      {QStringLiteral("Ocupados"), 1100, kCen, kMiles},
                      {QStringLiteral("Quedan"), 1500, kCen, kMiles}});
}

// Lines of one invoice or one purchase, chosen by Clave, which fills the single "?" of either
// statement. Both selects return the same seven fields in the same order, so one column list
// serves both with small differences in width and format.
void prepararDetalles(Ayuda &a, bool factura, const ArgumentosAyuda &g)
{
    a.Valores << g.Clave;
    // Rows are ordered by item in both cases, but the invoice list searches on column 7, the item,
    // while the purchase list searches on column 1, the code.
    fijarAyuda(a,
               factura ? QStringLiteral("select codigo, descripcion, unidad, cantidad, precio, total, item from "
                                        "[facturas detalles] where factura = ? order by item")
                       : QStringLiteral("select codigo, descripcion, unidad, cantidad, precio, total, item from "
                                        "[compras detalles] where compra = ? order by item"),
               factura ? QStringLiteral("Productos x Cobrar") : QStringLiteral("Productos x Pagar"), "10", 7050, 1,
               factura ? 7 : 1);
    fijarColumnas(
        a, {{QStringLiteral("Código"), 1600, kIzq},
            {QStringLiteral("Descripción"), factura ? 4800 : 4300, kIzq},
            {QStringLiteral("Unidad"), 900, kCen},
            {QStringLiteral("Cantidad"), 900, kDer, kMoneda},
            {QStringLiteral("Precio $"), factura ? 1300 : 1500, kDer, factura ? kMoneda : QStringLiteral("#,##0.0000")},
            {QStringLiteral("Total $"), factura ? 1300 : 1500, kDer, kMoneda},
            {QStringLiteral("Item"), 1200, kCen, QStringLiteral("0")}});
}

// Accounts of a customer or a supplier: invoices in one case, purchases in the other. Both selects
// give eight fields in the same order, so totals, payments, discounts and balance share their
// columns.
void prepararCuentas(Ayuda &a, bool cliente, const ArgumentosAyuda &g)
{
    QString q;
    if (cliente) {
        q = QStringLiteral("select factura, depto, fecha, plazo, total, abonos, descuentos, saldo from facturas");
        // A customer number below 1 means no particular customer: the list then goes by status,
        // and no value is bound because that condition has no "?". A number from 1 on filters by
        // customer and binds it.
        if (g.Cliente < 1) {
            q += QStringLiteral(" where status = 'POR COBRAR'");
        } else {
            q += QStringLiteral(" where cliente = ?");
            a.Valores << g.Cliente;
        }
    } else {
        // Invoice and delivery note are joined into one field, for example "120/45", to fill the
        // second column, which holds `depto` in the customer's list.
        q = QStringLiteral("select compra, factura || '/' || remision, fecha, plazo, total, abonos, descuentos, saldo "
                           "from compras where proveedor = ? and status = 'POR PAGAR'");
        a.Valores << g.Proveedor;
    }
    // Serie and folio only order the rows; they are not selected, so the column list does not
    // mention them.
    q += QStringLiteral(" order by serie, folio");
    fijarAyuda(a, q, cliente ? QStringLiteral("Facturas x Cobrar") : QStringLiteral("Compras x Pagar"), "10", 7050, 1,
               1);
    fijarColumnas(a, {{cliente ? QStringLiteral("Factura") : QStringLiteral("Compra"), 1500, kCen},
                      {cliente ? QStringLiteral("Depto") : QStringLiteral("Factura/Remisión"), 1800, kCen},
                      {QStringLiteral("Fecha"), 1400, kCen, kFecha},
                      {QStringLiteral("Plazo"), 1000, kCen, cliente ? QStringLiteral("0") : QString()},
                      {QStringLiteral("Total $"), 1400, kDer, kMoneda},
                      {QStringLiteral("Abonos $"), 1400, kDer, kMoneda},
                      {QStringLiteral("Descuentos $"), 1500, kDer, kMoneda},
                      {QStringLiteral("Saldo $"), 1850, kDer, kMoneda}});
}

// Open quotations or orders of one customer, with the customer's name from clientes. Each
// statement has a single "?", filled by Cliente, so the one value added first serves both. The
// fifth field differs: the type for a quotation, the reference for an order.
void prepararCotizacionesPedidos(Ayuda &a, bool cotizaciones, const ArgumentosAyuda &g)
{
    a.Valores << g.Cliente;
    // Quotations are open with status 'ALTA'; orders with 'POR SURTIR' or 'BACKORDER'. The
    // brackets around those two are needed: without them the "or" would let in every 'BACKORDER'
    // order, whoever its customer is, paired with each row of clientes.
    fijarAyuda(a,
               cotizaciones
                   ? QStringLiteral("select o.cotizacion, o.fecha, o.cliente, l.nombre, o.tipo, o.total from "
                                    "cotizaciones o, clientes l where o.cliente = l.numero and o.cliente = ? "
                                    "and o.status = 'ALTA'")
                   : QStringLiteral("select o.pedido, o.fecha, o.cliente, l.nombre, o.referencia, o.total from "
                                    "pedidos o, clientes l where o.cliente = l.numero and o.cliente = ? "
                                    "and (o.status = 'POR SURTIR' or o.status = 'BACKORDER')"),
               cotizaciones ? QStringLiteral("Cotizaciones") : QStringLiteral("Pedidos"), "10", 7050, 1, 1);
    fijarColumnas(a, {{cotizaciones ? QStringLiteral("Cotización") : QStringLiteral("Pedido"), 1200, kCen},
                      {QStringLiteral("Fecha"), 1500, kCen, kFecha},
                      {QStringLiteral("Cliente"), 1200, kCen},
                      {QStringLiteral("Nombre"), cotizaciones ? 3900 : 4500, kIzq},
                      {cotizaciones ? QStringLiteral("Tipo") : QStringLiteral("Referencia"), cotizaciones ? 2100 : 1500,
                       cotizaciones ? kCen : kIzq},
                      {QStringLiteral("Total $"), 2000, kDer, kMoneda}});
}

// Shared by the three remission lists, which differ only in their title.
void prepararRemisionesTpv(Ayuda &a, const QString &titulo)
{
    // Sorting by hora downwards before the limit makes the 10000 rows kept the ones with the
    // highest hora.
    fijarAyuda(a,
               primeros(QStringLiteral("select remision, fecha, total, referencia, tipo, usuario, status from "
                                       "remisiones order by hora desc"),
                        10000),
               titulo, "10", 7050, 1, 1);
    fijarColumnas(a, {{QStringLiteral("Remisión <F2>"), 1800, kCen},
                      {QStringLiteral("Fecha"), 1500, kCen, kFecha},
                      {QStringLiteral("Total $"), 1400, kDer, kMoneda},
                      {QStringLiteral("Referencia <F4>"), 2600, kIzq},
                      {QStringLiteral("Tipo"), 1500, kCen},
                      {QStringLiteral("Usuario"), 2000, kCen},
                      {QStringLiteral("Status"), 2600, kCen}});
}

// Customers and suppliers have the same five fields here, so one builder serves both. `tabla` is
// written straight into the statement and must be a fixed name given by the code, as both callers
// do. The cursor starts on the name, while the search column is the number.
void prepararPersonas(Ayuda &a, const QString &tabla, const QString &titulo)
{
    fijarAyuda(
        a, QStringLiteral("select numero, nombre, rfc, tipo, saldo from ") + tabla + QStringLiteral(" order by numero"),
        titulo, "10", 7050, 2, 1);
    fijarColumnas(a, {{QStringLiteral("Número <F2>"), 1500, kCen},
                      {QStringLiteral("Nombre <F4>"), 5200, kIzq},
                      {QStringLiteral("Rfc <F3>"), 2000, kIzq},
                      {QStringLiteral("Tipo"), 1200, kCen},
                      {QStringLiteral("SALDO $"), 2000, kDer, kMoneda}});
}

// Lists each serie once as used in the given table, so a serie with no document there does not
// appear. As in prepararPersonas, the table name goes into the statement as it is.
void prepararSeriesRegistradas(Ayuda &a, const QString &tabla, const QString &titulo)
{
    fijarAyuda(a, QStringLiteral("select distinct serie from ") + tabla + QStringLiteral(" order by serie"), titulo,
               "12", 3200, 1, 1);
    fijarColumnas(a, {{QStringLiteral("Series"), 2600, kCen}});
}

} // namespace

// Builds the value for a "contains" search in which the user's own "%" and "_" are plain
// characters. "50%_a" gives "%50\%\_a%". An empty text gives "%%", which matches any value that is
// not null. It has to be used with ComparacionContiene, which declares the backslash as the escape
// character.
QString PatronContiene(const QString &texto)
{
    QString t = texto;
    // The backslash must be doubled first. Done last, it would also double the ones added before
    // "%" and "_", and those would act as wildcards again.
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('%'), QLatin1String("\\%"));
    t.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// The condition to put right after a column name. It holds one "?", so each use needs one
// PatronContiene value added to Valores at the matching position. The doubled backslash in the
// source is a single one in the SQL.
QString ComparacionContiene()
{
    return QStringLiteral(" like ? escape '\\'");
}

// The one Ayuda shared by the whole program, created on the first call and alive until the program
// ends. Every caller gets the same object, so preparing a list overwrites the one prepared before
// it.
Ayuda &AyudaPrograma()
{
    static Ayuda ayuda;
    return ayuda;
}

// Gathers what the builders need from the session, the company and the user's permissions. The
// result is filled once per call, so a later change of store or settings calls for a new one.
EntornoAyuda EntornoAyudaDe(const Entorno &e)
{
    EntornoAyuda c;
    c.Tienda = e.sesion.Tienda;
    c.MuchosProductos = e.sesion.MuchosProductos;
    c.ConsecutivoEnCodigo = e.empresa.Utilizar_Consecutivo_En_Codigo;
    // Text and values come from the same filter and must stay together: the values fill the "?"
    // marks of that text.
    const SentenciaSql filtro = FiltroSeriesUsuario(e.permisosUsuario);
    c.FiltroSeries = filtro.texto;
    c.FiltroSeriesValores = filtro.valores;
    // Without a screen primaryScreen gives null, and the width keeps the default of EntornoAyuda.
    // The pixels are turned into twips because anchoEnPantalla compares the width with 12000
    // twips.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        c.AnchoPantalla = PixelesATwips(pantalla->geometry().width());
    return c;
}

// The types in the order of the name table, copied out once on the first call and then returned by
// reference.
const std::array<TipoAyuda, 35> &TiposAyuda()
{
    static const std::array<TipoAyuda, 35> tipos = [] {
        std::array<TipoAyuda, 35> t{};
        for (std::size_t i = 0; i < kNombresAyuda.size(); ++i)
            t[i] = kNombresAyuda[i].tipo;
        return t;
    }();
    return tipos;
}

// Gives the table's name for a type, or a null QString when the type has no row. The names are
// plain Latin-1 text, which is why fromLatin1 is enough.
QString NombreTipoAyuda(TipoAyuda tipo)
{
    for (const NombreDeTipo &n : kNombresAyuda)
        if (n.tipo == tipo)
            return QString::fromLatin1(n.nombre);
    return {};
}

// The reverse of NombreTipoAyuda. The comparison is exact, capitals and spaces included:
// "PRODUCTOS TPV x Codigo" is found, "productos tpv x codigo" gives nullopt.
std::optional<TipoAyuda> TipoAyudaDeNombre(const QString &nombre)
{
    for (const NombreDeTipo &n : kNombresAyuda)
        if (nombre == QLatin1String(n.nombre))
            return n.tipo;
    return std::nullopt;
}

// Fills `a` for one type of list. The same Ayuda may be used again and again, so everything a
// builder sets only in part is cleared first, and the switch comes last.
void PrepararAyuda(Ayuda &a, TipoAyuda tipo, const ArgumentosAyuda &g, const EntornoAyuda &c)
{
    // A list sets only the columns it has. Without this reset, a two-column list prepared after
    // one of nine would keep seven old headings, widths and formats.
    a.Anchos.fill(0);
    a.AltoEncabezado = 0;
    a.Encabezados.fill(QString());
    a.Formatos.fill(QString());
    a.Alineaciones.fill(0);
    // Builders append their values, so old ones left here would come first and be bound to the
    // wrong "?" marks.
    a.Valores.clear();
    a.Numero = g.Numero;
    a.Texto = g.Texto;
    a.Fuente = QStringLiteral("MS Sans Serif");

    // There is no default, which lets a compiler warn about a type without a case. Such a type
    // would leave the earlier statement and title in place with the columns already cleared.
    switch (tipo) {
    case TipoAyuda::Clientes:
        prepararPersonas(a, QStringLiteral("clientes"), QStringLiteral("Clientes"));
        break;
    case TipoAyuda::Proveedores:
        prepararPersonas(a, QStringLiteral("proveedores"), QStringLiteral("Proveedores"));
        break;
    case TipoAyuda::Agentes:
        fijarAyuda(a, QStringLiteral("select numero, nombre, rfc from agentes order by numero"),
                   QStringLiteral("Agentes"), "12", 7050, 2, 1);
        fijarColumnas(a, {{QStringLiteral("Número <F2>"), 1800, kCen},
                          {QStringLiteral("Nombre <F4>"), 7150, kIzq},
                          {QStringLiteral("R.F.C."), 2900, kIzq}});
        break;
    case TipoAyuda::AgentesTpv:
        fijarAyuda(a, QStringLiteral("select numero, nombre from agentes where tienda = ? order by numero"),
                   QStringLiteral("Agentes"), "12", 6200, 1, 1);
        // The store limits the agents to those of the current one. Adding it after fijarAyuda is
        // fine, since that call does not touch Valores.
        a.Valores << c.Tienda;
        fijarColumnas(a, {{QStringLiteral("Número"), 1500, kCen}, {QStringLiteral("Nombre"), 6300, kIzq}});
        break;
    case TipoAyuda::Marcas:
        fijarAyuda(a,
                   QStringLiteral("select numero, nombre, utilidad1, utilidad2, utilidad3, utilidad4, utilidad5 "
                                  "from marcas order by numero"),
                   QStringLiteral("Marcas"), "12", 7050, 2, 1);
        fijarColumnas(a, {{QStringLiteral("Número"), 1500, kCen},
                          {QStringLiteral("Marca"), 3800, kIzq},
                          {QStringLiteral("Util 1 %"), 1200, kDer, kMoneda},
                          {QStringLiteral("Util 2 %"), 1200, kDer, kMoneda},
                          {QStringLiteral("Util 3 %"), 1200, kDer, kMoneda},
                          {QStringLiteral("Util 4 %"), 1200, kDer, kMoneda},
                          {QStringLiteral("Util 5 %"), 1800, kDer, kMoneda}});
        break;
    case TipoAyuda::Lineas:
        fijarAyuda(a, QStringLiteral("select numero, nombre from lineas order by numero"), QStringLiteral("Lineas"),
                   "12", 6200, 2, 1);
        fijarColumnas(a, {{QStringLiteral("Número"), 1500, kCen}, {QStringLiteral("Línea"), 6300, kIzq}});
        break;
    case TipoAyuda::Bancos:
        fijarAyuda(a, QStringLiteral("select numero, nombre from bancos order by numero"), QStringLiteral("Bancos"),
                   "12", 3600, 2, 1);
        fijarColumnas(a, {{QStringLiteral("Número"), 1200, kCen}, {QStringLiteral("Banco"), 4600, kIzq}});
        break;
    case TipoAyuda::Metodos:
        fijarAyuda(a, QStringLiteral("select numero, nombre from metodos order by numero"),
                   QStringLiteral("Métodos de Pago"), "12", 3200, 2, 1);
        fijarColumnas(a, {{QStringLiteral("Número"), 1200, kCen}, {QStringLiteral("Método de Pago"), 4800, kIzq}});
        break;
    case TipoAyuda::Series:
        // The rows follow `item`, the order stored with the series, not the letters of the serie.
        // Documento is bound as a value here, while the Periodos case uses it as a table name.
        fijarAyuda(a, QStringLiteral("select serie, nombre from series where documento = ? order by item"),
                   QStringLiteral("Series"), "12", 3200, 2, 1);
        a.Valores << g.Documento;
        fijarColumnas(a, {{QStringLiteral("Serie"), 1800, kCen}, {QStringLiteral("Nombre"), 4600, kIzq}});
        break;
    case TipoAyuda::Usuarios:
        fijarAyuda(a, QStringLiteral("select usuario from usuarios order by usuario"), QStringLiteral("Usuarios"), "12",
                   4600, 1, 1);
        fijarColumnas(a, {{QStringLiteral("Usuario"), 4600, kIzq}});
        break;
    case TipoAyuda::Ubicaciones:
        // One row for each ubicacion with the sum of almacen1 alone; stock in the other four
        // warehouses is not counted.
        fijarAyuda(a, QStringLiteral("select ubicacion, sum(almacen1) from productos group by ubicacion"),
                   QStringLiteral("Ubicaciones"), "12", 3600, 1, 1);
        fijarColumnas(a, {{QStringLiteral("Ubicación"), 3600, kIzq}, {QStringLiteral("Existencias"), 2800, kCen}});
        break;
    case TipoAyuda::Categorias:
        fijarAyuda(a, QStringLiteral("select categoria, mes from obsoletos order by categoria"),
                   QStringLiteral("Obsoletos"), "12", 3600, 1, 1);
        fijarColumnas(a, {{QStringLiteral("Categoría"), 1500, kCen}, {QStringLiteral("Mes"), 1500, kCen}});
        break;
    case TipoAyuda::Periodos:
        // Documento is the table whose periods are listed, hence the brackets, which also allow a
        // name with spaces. The descending order puts the highest period first.
        fijarAyuda(a,
                   QStringLiteral("select distinct periodo from ") + tablaEntreCorchetes(g.Documento)
                       + QStringLiteral(" order by periodo desc"),
                   QStringLiteral("Periodos"), "12", 3600, 1, 1);
        fijarColumnas(a, {{QStringLiteral("Periodos"), 2600, kCen}});
        break;
    case TipoAyuda::SeriesRegistradasFacturas:
        prepararSeriesRegistradas(a, QStringLiteral("facturas"), QStringLiteral("Series Facturas"));
        break;
    case TipoAyuda::SeriesRegistradasRemisiones:
        prepararSeriesRegistradas(a, QStringLiteral("remisiones"), QStringLiteral("Series Remisiones"));
        break;
    case TipoAyuda::Reportes:
        // The inner select must return a single value per report, so "limit 1" picks one printer
        // when several are stored. A report without a printer is still listed, with an empty
        // second field. The name reporte.reporte is qualified because a bare `reporte` would mean
        // the column of impresoras.
        fijarAyuda(a,
                   QStringLiteral("select reporte, (select impresora from impresoras where reporte = "
                                  "reporte.reporte limit 1) from reporte order by reporte"),
                   QStringLiteral("Reportes"), "12", 4600, 1, 1);
        fijarColumnas(a, {{QStringLiteral("Reporte"), 2600, kIzq}, {QStringLiteral("Impresora"), 5200, kIzq}});
        break;
    case TipoAyuda::FoliosFacturas:
        prepararFolios(a, true, c);
        break;
    case TipoAyuda::FoliosNotas:
        prepararFolios(a, false, c);
        break;
    case TipoAyuda::FacturasCliente:
        prepararCuentas(a, true, g);
        break;
    case TipoAyuda::FacturasProveedor:
        prepararCuentas(a, false, g);
        break;
    case TipoAyuda::FacturasClienteProductos:
        prepararDetalles(a, true, g);
        break;
    case TipoAyuda::FacturasProveedorProductos:
        prepararDetalles(a, false, g);
        break;
    case TipoAyuda::OrdenesCompra:
        // The brackets keep the supplier condition in force for both statuses; without them every
        // 'POR SURTIR' order would be listed, whoever its supplier is.
        fijarAyuda(a,
                   QStringLiteral("select orden, fecha, referencia, tipo, total from [ordenes de compra] where "
                                  "(status = 'POR SURTIR' or status = 'BACKORDER') and proveedor = ?"),
                   QStringLiteral("Ordenes de Compra"), "10", 3600, 1, 1);
        a.Valores << g.Proveedor;
        fijarColumnas(a, {{QStringLiteral("Orden"), 1500, kCen},
                          {QStringLiteral("Fecha"), 2100, kCen, kFecha},
                          {QStringLiteral("Referencia"), 1500, kCen},
                          {QStringLiteral("Tipo"), 1500, kCen},
                          {QStringLiteral("Total $"), 1800, kDer, kMoneda}});
        break;
    case TipoAyuda::Cotizaciones:
        prepararCotizacionesPedidos(a, true, g);
        break;
    case TipoAyuda::Pedidos:
        prepararCotizacionesPedidos(a, false, g);
        break;
    case TipoAyuda::Productos:
        prepararProductos(a, g, c);
        break;
    case TipoAyuda::Produccion:
        prepararProduccion(a, g, c);
        break;
    case TipoAyuda::ProductosAlmacenes:
        prepararAlmacenes(a, g, c);
        break;
    case TipoAyuda::ProductosPrecios:
        // The join gives one row per entry in the price table: a product with three prices appears
        // three times, and one with none does not appear.
        fijarAyuda(a,
                   QStringLiteral("select e.codigo, p.marca, p.producto, p.unidad, p.almacen1, e.precio from "
                                  "productos p, [productos precios] e where p.codigo = e.codigo order by p.producto"),
                   QStringLiteral("Productos Precios"), "10", 7050, 3, 1);
        a.AltoEncabezado = 570;
        fijarColumnas(a, {{QStringLiteral("Código <F2>"), 1800, kIzq},
                          {QStringLiteral("Marca <F3>"), 1300, kCen},
                          {QStringLiteral("Producto <F4>"), 5200, kIzq},
                          {QStringLiteral("Uda"), 900, kCen},
                          {existencia(1), 1300, kDer, kMoneda},
                          {QStringLiteral("Precio $"), 1600, kDer, kMoneda}});
        break;
    case TipoAyuda::Productos2:
        // A plain product list that uses neither the text nor the many-products setting, so it
        // always covers the whole table. Its headings have one line, so the heading height stays
        // at 0.
        fijarAyuda(a,
                   QStringLiteral("select codigo, marca, producto, almacen1, costo, venta, zona from productos "
                                  "order by producto"),
                   QStringLiteral("Productos"), "10", 7050, 3, 1);
        fijarColumnas(a, {{QStringLiteral("Codigo"), 1500, kIzq},
                          {QStringLiteral("Marca"), 1200, kCen},
                          {QStringLiteral("Producto"), 4600, kIzq},
                          {QStringLiteral("Existen"), 1500, kDer, kMoneda},
                          {QStringLiteral("Costo $"), 1200, kDer, kMoneda},
                          {QStringLiteral("Venta $"), 1500, kDer, kMoneda},
                          {QStringLiteral("Zona"), 1800, kCen}});
        break;
    // Both point-of-sale lists come from the same builder; the flag only decides whether the text
    // is looked for in the product name or in the code.
    case TipoAyuda::ProductosTpvPorProducto:
        prepararProductosTpv(a, false, g, c);
        break;
    case TipoAyuda::ProductosTpvPorCodigo:
        prepararProductosTpv(a, true, g, c);
        break;
    case TipoAyuda::RemisionesTpv1:
        prepararRemisionesTpv(a, QStringLiteral("Remisión a Editar"));
        break;
    case TipoAyuda::RemisionesTpv2:
        prepararRemisionesTpv(a, QStringLiteral("Remisión a Imprimir"));
        break;
    case TipoAyuda::RemisionesTpv3:
        prepararRemisionesTpv(a, QStringLiteral("Remisión a Imprimir en Zonas"));
        break;
    }
}
