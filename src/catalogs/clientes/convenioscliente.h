#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class BaseDatos;

// A customer's price agreements: per brand a price level (1 to 5) with a
// discount, in `[clientes utilidades]`; per product a fixed price, in
// `[productos precios]`.

// One brand row of the agreement grid, as one statement over the whole brand
// catalog reads it: the brand's number, name and five margins, and the
// customer's level and discount (null where the customer has none).
struct FilaUtilidadMarca
{
    QString marca, nombre;
    QVariantList utilidades; // utilidad1 to utilidad5
    QVariant nivel, descuento;
};
QList<FilaUtilidadMarca> LeerUtilidadesCliente(const BaseDatos &bd, qint32 cliente);

// The customer's fixed prices of existing products, by brand and code.
struct PrecioProducto
{
    QString codigo, producto;
    double precio = 0;
};
QList<PrecioProducto> LeerPreciosCliente(const BaseDatos &bd, qint32 cliente);

// What a brand row's edited cell keeps: its plain number while the row's
// level is 1 to 5, nothing otherwise.
QString TextoTrasEditarUtilidad(const QString &nivel, const QString &editado);

// Replaces the customer's brand agreements by the rows given (rows without a
// level from 1 to 5 are skipped), and its fixed prices by the rows given
// (rows without a code are skipped; `item` is the grid row). Both run inside
// the caller's unit of work.
struct UtilidadMarca
{
    QString marca, nivel, descuento; // the grid's texts
};
void GuardarUtilidadesCliente(const BaseDatos &bd, qint32 cliente, const QList<UtilidadMarca> &filas);
struct PrecioFijo
{
    QString codigo, precio;
    int item = 0;
};
void GuardarPreciosCliente(const BaseDatos &bd, qint32 cliente, const QList<PrecioFijo> &filas);
