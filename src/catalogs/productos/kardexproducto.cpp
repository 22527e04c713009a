/*
 * Gathers one product's movements from adjustments, purchases, transfers, remisiones, production
 * and customer and supplier notes into a single work table, and reads them back with a running
 * balance. A fixed list of sources holds one select per kind of movement, each answering the same
 * five columns by position, so that one loop can bind, read and store them alike. The company
 * database is only read; the rows go to the work database. There CrearTablaKardex has to run
 * first, then GenerarKardex for one product and warehouse, then LeerKardex.
 */
#include "kardexproducto.h"

#include "platform/error.h"

#include <QVariantList>

namespace {

// How a source takes the warehouse: as its number, as the purchase's
// movement text ("ALMACEN" and the number), or not at all.
enum class ParametroAlmacen { Numero, Texto, Ninguno };

// Two sources may share a label (the two TRASPASO) or a kind number (the three with 5), so neither
// identifies a source by itself.
struct FuenteKardex
{
    // Stored as Movimiento and looked up by the panel to find the document's table, so a text
    // changed here has to change there too.
    QString movimiento;
    // The second sort key, after the date: on equal dates a higher number stands nearer the top of
    // the history and is counted later.
    int tipo;
    QString sentencia; // numero, fecha, entradas, salidas, status
    ParametroAlmacen almacen;
    int almacenMaximo; // the source counts in warehouses 1 to this one
};

// The lines of a document kind in one warehouse, with their document's status:
// its number, the line's date, what enters and what leaves.
QString lineasDeDocumento(const char *detalles, const char *documentos, const char *clave, const char *entradas,
                          const char *salidas, const char *almacen)
{
    // For purchases this gives "select d.compra, d.fecha, d.cantidad, 0, h.status from [compras
    // detalles] d left join [compras] h on h.compra = d.compra where d.codigo = ? and d.almacen =
    // ?". The left join keeps a line whose document row is absent, with a null status. The product
    // code is the first marker and the warehouse the second, the order in which GenerarKardex
    // binds them.
    return QStringLiteral("select d.%3, d.fecha, %4, %5, h.status from [%1] d left join [%2] h on h.%3 = d.%3 "
                          "where d.codigo = ? and d.%6 = ?")
        .arg(QLatin1String(detalles), QLatin1String(documentos), QLatin1String(clave), QLatin1String(entradas),
             QLatin1String(salidas), QLatin1String(almacen));
}

// In the order the history is written: for movements of one date and kind
// the order of insertion decides. Finished goods enter when the order is
// finished, on that date, as the stock itself counts them; the components
// leave on their own lines' dates.
const QList<FuenteKardex> &fuentesKardex()
{
    using P = ParametroAlmacen;
    // A transfer line is read by two sources, once by its destination `a` and once by its origin
    // `de`: 10 units from warehouse 1 to 2 are an exit of 10 in the history of 1 and an entry of
    // 10 in that of 2.
    static const QList<FuenteKardex> fuentes = {
        {QStringLiteral("INVENTARIO"), 1,
         lineasDeDocumento("ajustes de inventario detalles", "ajustes de inventario", "ajuste", "d.entradas",
                           "d.salidas", "almacen"),
         P::Numero, 5},
        {QStringLiteral("COMPRA"), 2,
         lineasDeDocumento("compras detalles", "compras", "compra", "d.cantidad", "0", "almacen"), P::Numero, 5},
        {QStringLiteral("TRASPASO"), 3,
         lineasDeDocumento("traspasos detalles", "traspasos", "traspaso", "d.cantidad", "0", "a"), P::Numero, 5},
        {QStringLiteral("TRASPASO"), 4,
         lineasDeDocumento("traspasos detalles", "traspasos", "traspaso", "0", "d.cantidad", "de"), P::Numero, 5},
        {QStringLiteral("REMISION"), 5,
         lineasDeDocumento("remisiones detalles", "remisiones", "remision", "0", "d.cantidad", "almacen"), P::Numero,
         5},
        {QStringLiteral("PRODUCCION PT"), 5,
         QStringLiteral("select produccion, termino, cantidad, 0, status from produccion where codigo = ? and termino "
                        "is not null"),
         P::Ninguno, 1},
        {QStringLiteral("PRODUCCION"), 5,
         QStringLiteral("select d.produccion, d.fecha, 0, d.consumo, h.status from [produccion detalles] d "
                        "left join produccion h on h.produccion = d.produccion where d.codigo = ?"),
         P::Ninguno, 1},
        {QStringLiteral("NC CLIENTE"), 7,
         QStringLiteral("select d.nota, d.fecha, d.cantidad, 0, h.status from [notas cliente detalles] d "
                        "inner join [notas cliente] h on h.nota = d.nota inner join facturas f on f.factura = "
                        "d.factura where d.codigo = ? and h.tienda = ? and f.depto = 'PRODUCTOS' "
                        "order by h.fecha, h.serie, h.folio"),
         P::Numero, 3},
        {QStringLiteral("NC PROVEEDOR"), 8,
         QStringLiteral("select d.nota, d.fecha, 0, d.cantidad, h.status from [notas proveedor detalles] d "
                        "left join [notas proveedor] h on h.nota = d.nota inner join compras c on c.compra = "
                        "d.compra where d.codigo = ? and c.movimiento = ?"),
         P::Texto, 3},
    };
    return fuentes;
}

QString textoKardex(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

} // namespace

void CrearTablaKardex(const BaseDatos &trabajo)
{
    UnidadDeTrabajo t(trabajo);
    // Item grows with each insert and so records the order of insertion, which LeerKardex uses as
    // its last sort key.
    trabajo.ejecutar(QStringLiteral(
        "create table kardex (Movimiento varchar(50) default '', Numero varchar(21) default '', Fecha datetime, "
        "Codigo varchar(20) default '', Unidad varchar(5) default '', Producto varchar(100) default '', "
        "Marca varchar(60) default '', Linea varchar(60) default '', Entradas double default 0, "
        "Salidas double default 0, Cantidad double default 0, Precio double default 0, Costo double default 0, "
        "Venta double default 0, CostoTotal double default 0, VentaTotal double default 0, "
        "Descuento double default 0, Status varchar(20) default '', Tipo smallint default 0, "
        "Item integer primary key autoincrement)"));
    trabajo.ejecutar(QStringLiteral("create index Fecha on kardex (Fecha)"));
    t.confirmar();
}

ProductoKardex LeerDatosProducto(const BaseDatos &bd, const QString &codigo)
{
    // Left joins, so that a product without a known brand or line is still found; those names then
    // come back null and become empty texts.
    Consulta c(bd, QStringLiteral("select p.codigo, p.unidad, p.producto, m.nombre, l.nombre from productos p "
                                  "left join marcas m on m.numero = p.marca left join lineas l on l.numero = p.linea "
                                  "where p.codigo = ?"));
    c << codigo;
    c.ejecutar();
    ProductoKardex p;
    if (c.siguiente()) {
        p.Codigo = textoKardex(c.valor(0));
        p.Unidad = textoKardex(c.valor(1));
        p.Producto = textoKardex(c.valor(2));
        p.Marca = textoKardex(c.valor(3));
        p.Linea = textoKardex(c.valor(4));
    }
    return p;
}

// The sources are searched by `codigo`, while the stored rows carry the fields of `producto`; for
// a code without a product row, movements can still be found and are stored with those fields
// empty. Rows are added to what the table already holds, so a second run on the same table would
// count the movements twice.
void GenerarKardex(const BaseDatos &bd, const BaseDatos &trabajo, const ProductoKardex &producto, const QString &codigo,
                   int almacen)
{
    struct FilaFuente
    {
        QVariant numero, fecha, entradas, salidas, status;
    };
    for (const FuenteKardex &f : fuentesKardex()) {
        // Warehouse 1 takes all nine sources, 2 and 3 leave out the two of production, and 4 and 5
        // leave out the notes as well. A number below 1 takes none.
        if (almacen < 1 || almacen > f.almacenMaximo)
            continue;
        // One value per marker of the statement, in the same order: the production sources have
        // only the code, the others the code and the warehouse.
        QVariantList valores{codigo};
        if (f.almacen == ParametroAlmacen::Numero)
            valores << almacen;
        else if (f.almacen == ParametroAlmacen::Texto)
            valores << QVariant(QStringLiteral("ALMACEN") + QString::number(almacen));
        // The source is read whole before it is written, so that it lands
        // whole or not at all.
        QList<FilaFuente> filas;
        {
            Consulta c(bd, f.sentencia, Lectura::Completa);
            c.enlazar(valores);
            c.ejecutar();
            while (c.siguiente())
                filas.append({c.valor(0), c.valor(1), c.valor(2), c.valor(3), c.valor(4)});
        }
        if (filas.isEmpty())
            continue;
        UnidadDeTrabajo t(trabajo);
        // The columns not named here, such as Precio and Costo, keep their default of 0. The
        // values below follow this column list one by one.
        Consulta alta(trabajo,
                      QStringLiteral("insert into kardex (Movimiento, Numero, Fecha, Codigo, Unidad, Producto, "
                                     "Marca, Linea, Entradas, Salidas, Status, Tipo) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const FilaFuente &r : filas) {
            // One type of date for every source, so that the dates sort as dates.
            const QVariant fecha = r.fecha.isNull() ? QVariant() : QVariant(r.fecha.toDateTime());
            // A null quantity becomes 0 and a null text an empty one, so neither disturbs the sums
            // or the display.
            alta << f.movimiento << textoKardex(r.numero) << fecha << producto.Codigo << producto.Unidad
                 << producto.Producto << producto.Marca << producto.Linea << r.entradas.toDouble()
                 << r.salidas.toDouble() << textoKardex(r.status) << f.tipo;
            alta.ejecutar();
        }
        t.confirmar();
    }
}

QList<MovimientoKardex> LeerKardex(const BaseDatos &trabajo)
{
    QList<MovimientoKardex> filas;
    // The panel relies on this order: its first row is the latest movement. SQLite sorts nulls
    // lowest, so rows without a date come last here and are counted first in the balance.
    Consulta c(trabajo, QStringLiteral("select Movimiento, Numero, Fecha, Entradas, Salidas, Status from kardex "
                                       "order by Fecha desc, Tipo desc, Item desc"));
    c.ejecutar();
    while (c.siguiente()) {
        MovimientoKardex m;
        m.Movimiento = textoKardex(c.valor(0));
        m.Numero = textoKardex(c.valor(1));
        m.Fecha = c.valor(2).toDateTime();
        m.Entradas = c.valor(3).toDouble();
        m.Salidas = c.valor(4).toDouble();
        m.Status = textoKardex(c.valor(5));
        filas.append(m);
    }
    double entradas = 0, salidas = 0;
    // Walks from the oldest row at the end to the newest at the front. An entry of 100, an exit of
    // 30 and an entry of 5 give balances of 100, 70 and 75, and the 75 lands in the first row, the
    // one the panel shows as current stock.
    for (auto it = filas.rbegin(); it != filas.rend(); ++it) {
        entradas += it->Entradas;
        salidas += it->Salidas;
        it->Existencias = entradas - salidas;
    }
    return filas;
}
