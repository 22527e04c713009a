/*
 * Works out the price and discount a customer gets for a product. A price stored for that customer
 * and code wins; otherwise the customer's level for the product's brand decides, and failing that
 * the product's own prices. PrecioDeProducto ties these steps together, while AjustarPrecioAlCosto
 * separately checks a given price against the product's cost.
 */
#include "preciocliente.h"

#include "common/sesion/errores.h"
#include "platform/error.h"

#include <QSqlField>

namespace {

// The program's long-standing text for an empty value where a number is needed.
ErrorVeltrano usoDeNulo()
{
    return ErrorVeltrano(QStringLiteral("Uso no válido de Null"), 94);
}

QVariant columna(const QSqlRecord &fila, const QString &nombre)
{
    // Without this check a missing column would read as null, and numeroOCero would quietly turn
    // it into a price of 0.
    const int i = fila.indexOf(nombre);
    if (i < 0)
        throw ErrorVeltrano(QStringLiteral("No existe la columna en el resultado: ") + nombre, 3265);
    return fila.value(i);
}

// A number that must be there.
double numero(const QVariant &v)
{
    if (v.isNull())
        throw usoDeNulo();
    return v.toDouble();
}

// A number read as the tolerant reader does: empty gives 0.
double numeroOCero(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

PrecioCliente LeerPrecioEspecial(const BaseDatos &bd, qint32 cliente, const QString &codigo)
{
    Consulta c(bd, QStringLiteral("select precio from [productos precios] where cliente = ? and codigo = ?"));
    c << cliente << codigo;
    c.ejecutar();
    PrecioCliente p;
    // The row's existence decides, not its value: an empty stored price still counts as special,
    // at 0.
    p.especial = c.siguiente();
    p.Precio = p.especial ? numeroOCero(c.valor(0)) : 0.0;
    return p;
}

PrecioCliente CalcularPrecioCliente(const BaseDatos &bd, qint32 cliente, const QSqlRecord &producto)
{
    Consulta c(bd, QStringLiteral("select utilidad, dcto from [clientes utilidades] where cliente = ? and marca = ?"));
    c << cliente << columna(producto, QStringLiteral("marca"));
    c.ejecutar();
    double precio = 0;
    double descuento = 0;
    if (c.siguiente()) {
        const QVariant utilidad = c.valor(0);
        const int nivel = utilidad.isNull() ? 0 : utilidad.toInt();
        // Level 2 reads precio2 and requires a discount; an empty level, 0 or 6 takes venta and
        // leaves the discount at 0.
        if (nivel >= 1 && nivel <= 5) {
            precio = numeroOCero(columna(producto, QStringLiteral("precio%1").arg(nivel)));
            descuento = numero(c.valor(1));
        } else {
            precio = numeroOCero(columna(producto, QStringLiteral("venta")));
        }
    } else {
        // All three are read before choosing, so an empty precio or impuesto throws even when
        // venta alone would decide.
        const double venta = numero(columna(producto, QStringLiteral("venta")));
        const double conImpuesto = numero(columna(producto, QStringLiteral("precio")));
        const double impuesto = numero(columna(producto, QStringLiteral("impuesto")));
        if (venta > 0) {
            precio = venta;
        } else {
            const double factor = 1 + impuesto / 100;
            if (factor == 0)
                throw ErrorVeltrano(QStringLiteral("División por cero"), 11);
            // With venta 0, a precio of 116 and an impuesto of 16 give 116 / 1.16 = 100.
            precio = qMax(conImpuesto / factor, venta);
        }
    }
    PrecioCliente p;
    p.Precio = precio;
    p.Descuento = descuento;
    return p;
}

double AjustarPrecioAlCosto(const BaseDatos &bd, const QString &codigo, double precio)
{
    double resultado = precio;
    // `resultado` is assigned last, after both numbers are read, so a failure inside leaves the
    // typed price.
    ConManejoDeErrores([&] {
        Consulta c(bd, QStringLiteral("select costo, impuesto from productos where codigo = ?"));
        if (!c.primeraFila({codigo}))
            return;
        const double costo = numero(c.valor(0));
        if (precio >= costo)
            return;
        // Cost 100 and tax 16 turn a typed 90 into 116; a typed 100 stays, since the comparison
        // uses the cost without tax.
        resultado = costo * (1 + numero(c.valor(1)) / 100);
    });
    return resultado;
}

PrecioCliente PrecioDeProducto(const BaseDatos &bd, const Consulta &producto, qint32 cliente, const QString &codigo)
{
    // The current row is copied under its column names because CalcularPrecioCliente looks columns
    // up by name.
    QSqlRecord fila;
    for (int i = 0; i < producto.columnas(); ++i) {
        QSqlField campo(producto.campo(i).nombre);
        campo.setValue(producto.valor(i));
        fila.append(campo);
    }
    // A fixed price is stored under the main code: a product typed by an
    // alternate code finds none.
    const PrecioCliente especial = LeerPrecioEspecial(bd, cliente, codigo);
    return especial.especial ? especial : CalcularPrecioCliente(bd, cliente, fila);
}

PrecioCliente PrecioDeProducto(const BaseDatos &bd, const Consulta &producto, const QString &codigo,
                               ClienteActual &cliente)
{
    // If this throws, `cliente` keeps its earlier Precio and Descuento.
    const PrecioCliente precio = PrecioDeProducto(bd, producto, cliente.Numero, codigo);
    cliente.Precio = precio.Precio;
    cliente.Descuento = precio.Descuento;
    return precio;
}
