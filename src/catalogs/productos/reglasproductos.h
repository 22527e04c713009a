#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class BaseDatos;

// The product record's rules that the add and edit windows call: the code
// proposal, the existence and alternate-code checks, the ordered refusals
// before a save, the side tables of prices per customer and components, and
// the display rules of the edit window. Codes travel as values, bound.

// The sequence of a brand's next code: its products counted, whatever their
// status, plus 1.
qint64 ContarProductosMarca(const BaseDatos &bd, qint64 marca);
// The proposed code of a new product of the brand: the brand number, "-" and
// the sequence in five digits (more when it needs them), the sequence moved
// past codes already taken; empty for a brand of 0 or less.
QString ProponerCodigo(const BaseDatos &bd, qint64 marca);
bool ExisteCodigo(const BaseDatos &bd, const QString &codigo);

// Another product that holds `alterno` as one of its alternate codes.
struct ProductoAlterno
{
    QString codigo, producto;
};
std::optional<ProductoAlterno> CodigoAlternoOcupado(const BaseDatos &bd, const QString &alterno,
                                                    const QString &codigoPropio);
// The warning text of such a product.
QString AvisoCodigoAlterno(const ProductoAlterno &otro);

// The checks of an add or an edit after the module right, in their order:
// the code reserved for credit notes, the brand, the line. The message and the
// box that takes the focus.
struct RechazoProducto
{
    QString mensaje;
    int caja = 0;
};
std::optional<RechazoProducto> RevisarProducto(const QString &codigo, double marca, double linea);

// Deletes every row of `tabla` whose `columna` equals `valor` (table and
// column fixed by the caller, the value bound), inside the caller's unit.
void BorrarRenglones(const BaseDatos &bd, const QString &tabla, const QString &columna, const QString &valor);

// A product's prices per customer, in grid order, of existing customers.
struct PrecioParaCliente
{
    qint64 cliente = 0;
    QString nombre;
    double precio = 0;
};
QList<PrecioParaCliente> LeerPreciosProducto(const BaseDatos &bd, const QString &codigo);
// A product's components, in grid order, of existing products.
struct Consumo
{
    QString equivale, producto;
    double cantidad = 0;
};
QList<Consumo> LeerConsumosProducto(const BaseDatos &bd, const QString &codigo);

// One grid row as typed: its key text (customer number, component code), its
// value text (price, quantity) and its grid row, the stored `Item`.
struct RenglonLado
{
    QString clave, valor;
    int item = 0;
};
// Replace the product's rows of the side table by the rows given that hold a
// key, inside the caller's unit of work.
void GuardarPreciosProducto(const BaseDatos &bd, const QString &codigo, const QList<RenglonLado> &filas);
void GuardarConsumosProducto(const BaseDatos &bd, const QString &codigo, const QList<RenglonLado> &filas);

// The days since the last purchase while warehouse 1 holds stock; 0 without
// stock; none without a purchase date.
std::optional<qint64> DiasObsoleto(const QDate &hoy, const QVariant &fechaUltimaCompra, double almacen1);
// The print zone of what the zone box holds: "ZONA" and two digits.
QString ZonaDeTexto(const QString &texto);
// The picture of a product in the images folder: "<code>.jpg" with the code
// cleaned (LimpiarTexto) as the picture sweep names it, or a file whose name
// differs from it only in letter case; empty when none.
QString RutaImagenProducto(const QString &carpeta, const QString &codigo);
