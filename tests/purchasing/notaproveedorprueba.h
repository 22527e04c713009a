#pragma once

#include "compraprueba.h"

#include "common/documentos/numeracion.h"
#include "platform/error.h"
#include "purchasing/compras/guardadocompra.h"
#include "purchasing/notasproveedor/datosnotaproveedor.h"

#include <QDate>
#include <QStringList>

// What the supplier credit-note tests share: the purchases they credit, a
// note as its window hands it over, and the stored balances and stock read
// back as text.

// Purchases of the add save, series A: 1-A of supplier 7 into warehouse 1
// (P1 10 at 100 and P1 3 at 50: 1,334.00), 2-A of supplier 7 into warehouse
// 2 (P1 10 at 100: 1,160.00), 3-A of supplier 7 booked as "GASTOS" (P2 5 at
// 100: 580.00), 4-A of supplier 8 into warehouse 1 (P1 1 at 100: 116.00).
inline void ComprasDeNotasPrueba(const BaseDatos &bd, const QDate &fecha)
{
    ContextoGuardadoCompra ctx;
    ctx.bd = bd;
    ctx.sesion.Usuario = QStringLiteral("COMPRAS");
    ctx.sesion.Equipo = QStringLiteral("CAJA1");
    ctx.sesion.Tienda = 1;
    const QList<DatosCompra> compras{
        DatosCompraPrueba(
            fecha, 1, {PartidaPrueba(1, QStringLiteral("P1"), 10, 100), PartidaPrueba(2, QStringLiteral("P1"), 3, 50)}),
        DatosCompraPrueba(fecha, 2, {PartidaPrueba(1, QStringLiteral("P1"), 10, 100)}),
        DatosCompraPrueba(fecha, 0, {PartidaPrueba(1, QStringLiteral("P2"), 5, 100)}),
        DatosCompraPrueba(fecha, 1, {PartidaPrueba(1, QStringLiteral("P1"), 1, 100)}, 8),
    };
    for (const DatosCompra &d : compras) {
        const ResultadoGuardadoCompra r = GuardarCompra(ctx, d);
        if (!r.guardado)
            throw ErrorVeltrano(QStringLiteral("Compra de prueba: ") + (r.rechazo ? r.rechazo->mensaje : QString()));
    }
}

inline PartidaNotaProveedor PartidaNotaProveedorPrueba(int item, const QString &compra, const QString &codigo,
                                                       double cantidad, double precio, double impuesto = 16)
{
    PartidaNotaProveedor p;
    p.Item = item;
    p.Compra = compra;
    p.Factura = QStringLiteral("/R-100");
    p.Codigo = codigo;
    p.Descripcion = codigo == QLatin1String("DPPP") ? QStringLiteral("DESCUENTO POR PRONTO PAGO")
                                                    : QStringLiteral("PRODUCTO ") + codigo;
    p.Unidad = codigo == QLatin1String("DPPP") ? QStringLiteral("UNI") : QStringLiteral("PZA");
    p.Cantidad = cantidad;
    p.Precio = precio;
    p.Impuesto = impuesto;
    return p;
}

// A note of supplier `proveedor` dated `fecha`, with the given lines.
inline DatosNotaProveedor DatosNotaProveedorPrueba(const QDate &fecha, const QList<PartidaNotaProveedor> &partidas,
                                                   int proveedor = 7)
{
    DatosNotaProveedor d;
    d.Serie = QStringLiteral("A");
    d.Folio = 1;
    d.Proveedor = proveedor;
    d.NotaProveedor = QStringLiteral("NC-0457");
    d.Obs = QStringLiteral("NOTA DE PRUEBA");
    d.Fecha = fecha;
    d.Status = QStringLiteral("ALTA");
    d.Partidas = partidas;
    for (const PartidaNotaProveedor &p : partidas)
        if (p.Impuesto > 0) {
            d.Impuesto = p.Impuesto;
            break;
        }
    return d;
}

// "compra=saldo:status" of every purchase, in key order.
inline QStringList SaldosCompras(const BaseDatos &bd)
{
    Consulta c(bd, QStringLiteral("select compra, saldo, status from compras order by compra"));
    c.ejecutar();
    QStringList r;
    while (c.siguiente())
        r << c.valor(0).toString() + QLatin1Char('=') + QString::number(c.valor(1).toDouble(), 'f', 2)
                 + QLatin1Char(':') + c.valor(2).toString();
    return r;
}

// "numero=saldo" of every supplier.
inline QStringList SaldosDeProveedores(const BaseDatos &bd)
{
    Consulta c(bd, QStringLiteral("select numero, saldo from proveedores order by numero"));
    c.ejecutar();
    QStringList r;
    while (c.siguiente())
        r << c.valor(0).toString() + QLatin1Char('=') + QString::number(c.valor(1).toDouble(), 'f', 2);
    return r;
}

// "codigo:a1,a2" of the listed products: the two warehouses the purchases fill.
inline QStringList ExistenciasNotas(const BaseDatos &bd, const QStringList &codigos)
{
    QStringList r;
    for (const QString &codigo : codigos) {
        Consulta c(bd, QStringLiteral("select almacen1, almacen2 from productos where codigo = ?"));
        c << codigo;
        c.ejecutar();
        QStringList v;
        if (c.siguiente())
            for (int i = 0; i < 2; ++i)
                v << QString::number(c.valor(i).toDouble(), 'g', 12);
        r << codigo + QLatin1Char(':') + v.join(QLatin1Char(','));
    }
    return r;
}
