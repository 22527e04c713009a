#include "kardexproducto.h"

#include "platform/error.h"

#include <QVariantList>

namespace {

// How a source takes the warehouse: as its number, as the purchase's
// movement text ("ALMACEN" and the number), or not at all.
enum class ParametroAlmacen { Numero, Texto, Ninguno };

struct FuenteKardex
{
    const char *movimiento;
    int tipo;
    const char *sentencia; // numero, fecha, entradas, salidas, status
    ParametroAlmacen almacen;
    int almacenMaximo; // the source counts in warehouses 1 to this one
};

// In the order the history is written: for movements of one date and kind
// the order of insertion decides. Finished goods enter when the order is
// finished, on that date, as the stock itself counts them; the components
// leave on their own lines' dates.
const FuenteKardex kFuentesKardex[] = {
    {"INVENTARIO", 1,
     "select d.ajuste, d.fecha, d.entradas, d.salidas, h.status from [ajustes de inventario detalles] d "
     "left join [ajustes de inventario] h on h.ajuste = d.ajuste where d.codigo = ? and d.almacen = ?",
     ParametroAlmacen::Numero, 5},
    {"COMPRA", 2,
     "select d.compra, d.fecha, d.cantidad, 0, h.status from [compras detalles] d "
     "left join compras h on h.compra = d.compra where d.codigo = ? and d.almacen = ?",
     ParametroAlmacen::Numero, 5},
    {"TRASPASO", 3,
     "select d.traspaso, d.fecha, d.cantidad, 0, h.status from [traspasos detalles] d "
     "left join traspasos h on h.traspaso = d.traspaso where d.codigo = ? and d.a = ?",
     ParametroAlmacen::Numero, 5},
    {"TRASPASO", 4,
     "select d.traspaso, d.fecha, 0, d.cantidad, h.status from [traspasos detalles] d "
     "left join traspasos h on h.traspaso = d.traspaso where d.codigo = ? and d.de = ?",
     ParametroAlmacen::Numero, 5},
    {"REMISION", 5,
     "select d.remision, d.fecha, 0, d.cantidad, h.status from [remisiones detalles] d "
     "left join remisiones h on h.remision = d.remision where d.codigo = ? and d.almacen = ?",
     ParametroAlmacen::Numero, 5},
    {"PRODUCCION PT", 5,
     "select produccion, termino, cantidad, 0, status from produccion where codigo = ? and termino is not null",
     ParametroAlmacen::Ninguno, 1},
    {"PRODUCCION", 5,
     "select d.produccion, d.fecha, 0, d.consumo, h.status from [produccion detalles] d "
     "left join produccion h on h.produccion = d.produccion where d.codigo = ?",
     ParametroAlmacen::Ninguno, 1},
    {"NC CLIENTE", 7,
     "select d.nota, d.fecha, d.cantidad, 0, h.status from [notas cliente detalles] d "
     "inner join [notas cliente] h on h.nota = d.nota inner join facturas f on f.factura = d.factura "
     "where d.codigo = ? and h.tienda = ? and f.depto = 'PRODUCTOS' order by h.fecha, h.serie, h.folio",
     ParametroAlmacen::Numero, 3},
    {"NC PROVEEDOR", 8,
     "select d.nota, d.fecha, 0, d.cantidad, h.status from [notas proveedor detalles] d "
     "left join [notas proveedor] h on h.nota = d.nota inner join compras c on c.compra = d.compra "
     "where d.codigo = ? and c.movimiento = ?",
     ParametroAlmacen::Texto, 3},
};

QString textoKardex(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

} // namespace

void CrearTablaKardex(const BaseDatos &trabajo)
{
    UnidadDeTrabajo t(trabajo);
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

void GenerarKardex(const BaseDatos &bd, const BaseDatos &trabajo, const ProductoKardex &producto, const QString &codigo,
                   int almacen)
{
    struct FilaFuente
    {
        QVariant numero, fecha, entradas, salidas, status;
    };
    for (const FuenteKardex &f : kFuentesKardex) {
        if (almacen < 1 || almacen > f.almacenMaximo)
            continue;
        QVariantList valores{codigo};
        if (f.almacen == ParametroAlmacen::Numero)
            valores << almacen;
        else if (f.almacen == ParametroAlmacen::Texto)
            valores << QVariant(QStringLiteral("ALMACEN") + QString::number(almacen));
        // The source is read whole before it is written, so that it lands
        // whole or not at all.
        QList<FilaFuente> filas;
        {
            Consulta c(bd, QString::fromLatin1(f.sentencia), Lectura::Completa);
            c.enlazar(valores);
            c.ejecutar();
            while (c.siguiente())
                filas.append({c.valor(0), c.valor(1), c.valor(2), c.valor(3), c.valor(4)});
        }
        if (filas.isEmpty())
            continue;
        UnidadDeTrabajo t(trabajo);
        Consulta alta(trabajo,
                      QStringLiteral("insert into kardex (Movimiento, Numero, Fecha, Codigo, Unidad, Producto, "
                                     "Marca, Linea, Entradas, Salidas, Status, Tipo) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QString movimiento = QString::fromLatin1(f.movimiento);
        for (const FilaFuente &r : filas) {
            // One type of date for every source, so that the dates sort as dates.
            const QVariant fecha = r.fecha.isNull() ? QVariant() : QVariant(r.fecha.toDateTime());
            alta << movimiento << textoKardex(r.numero) << fecha << producto.Codigo << producto.Unidad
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
    for (auto it = filas.rbegin(); it != filas.rend(); ++it) {
        entradas += it->Entradas;
        salidas += it->Salidas;
        it->Existencias = entradas - salidas;
    }
    return filas;
}
