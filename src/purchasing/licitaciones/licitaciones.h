#pragma once

#include "platform/db/basedatos.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// Tenders: a list of products and quantities on which suppliers bid a price
// each, behind their own password; the comparison takes the cheapest bid of
// every line. The rules here take what they need and touch no widget; the
// tender windows and the tender list call them.

inline constexpr QStringView kAltaLicitacion{u"ALTA"};

// One tender line as the windows show and store it. `Producto` is the
// catalog's description (empty when the product is gone), never stored.
struct PartidaLicitacion
{
    QString Codigo;
    QString Producto;
    QString Unidad;
    double Cantidad = 0;
};

// A stored tender as the edit and bid windows load it. A key that is not
// stored leaves `Existe` false and the initial values.
struct Licitacion
{
    bool Existe = false;
    QString Clave;
    QString Serie = QStringLiteral("A");
    qint32 Folio = 0;
    QDate Fecha;
    QString Status = kAltaLicitacion.toString();
    QString MotivoBaja;
    QList<PartidaLicitacion> Partidas;
};

// "folio-serie", the key of a tender.
QString ClaveLicitacion(qint32 folio, const QString &serie);

// The highest folio of the series plus one (1 for the first).
qint32 SiguienteFolioLicitacion(const BaseDatos &bd, const QString &serie);

// The tender of `clave` with its lines in the order they were stored. A line
// whose product is no longer in the catalog is read too, without a
// description, so that an edit keeps it.
Licitacion LeerLicitacion(const BaseDatos &bd, const QString &clave);

// Whether an edit window may store the tender it loaded: status "ALTA" and a
// folio above 0.
bool PuedeGuardarLicitacion(const QString &status, const QString &folio);

// What the add and edit windows hand to their saves.
struct DatosLicitacion
{
    QString Serie;
    qint32 Folio = 0;
    QDate Fecha;
    QString Equipo;
    QString Usuario;
    QList<PartidaLicitacion> Partidas; // the grid's lines with a code, in grid order
};

// The answer of a save: stored, or refused with the Spanish message to show.
// A new tender refused because another workstation took its key meanwhile
// carries the series' next folio for the window to offer.
struct ResultadoLicitacion
{
    bool Guardada = false;
    QString Clave;
    QString Rechazo;
    qint32 SiguienteFolio = 0;
};

// Stores a new tender and its lines in one unit. Its key is taken in the
// series' turn: a key already stored is refused with a message naming it.
// Database failures throw ErrorVeltrano and store nothing.
ResultadoLicitacion GuardarLicitacionNueva(const BaseDatos &bd, const DatosLicitacion &datos);

// Rewrites the date of the stored tender `clave` and replaces its lines, in
// one unit that first re-reads and locks the header: a tender deleted or
// cancelled since the window loaded it is refused, never revived. Series,
// folio and status stay the stored ones.
ResultadoLicitacion GuardarCambiosLicitacion(const BaseDatos &bd, const QString &clave, const DatosLicitacion &datos);

// ---- bids

// A supplier as the bid window asks for its password: its number, its name
// cleaned, and its stored password (a salted hash, or an older clear text,
// cleaned). `Existe` false for a number that is no supplier.
struct ProveedorLicitacion
{
    bool Existe = false;
    qint32 Numero = 0;
    QString Nombre;
    QString Clave;
};
ProveedorLicitacion BuscarProveedorLicitacion(const BaseDatos &bd, qint32 numero);

// One stored bid: price and promotion (0 and empty when there is none).
struct PrecioProveedor
{
    double Precio = 0;
    QString Promocion;
};
PrecioProveedor LeerPrecioProveedor(const BaseDatos &bd, const QString &licitacion, qint32 proveedor,
                                    const QString &codigo);
// Every stored bid of the supplier on the tender, the first row of each code
// (one read for the whole grid).
QHash<QString, PrecioProveedor> LeerPreciosProveedor(const BaseDatos &bd, const QString &licitacion, qint32 proveedor);

// A priced line of the bid window.
struct LineaPrecio
{
    QString Codigo;
    double Precio = 0;
    QString Promocion;
};
// Replaces the supplier's bid on the tender in one unit: its former rows go
// and a row is added for every line priced above 0, in order. No line priced
// deletes the former bid. A failure leaves the former rows.
void GuardarPreciosProveedor(const BaseDatos &bd, const QString &licitacion, qint32 proveedor,
                             const QList<LineaPrecio> &lineas);

// A line of the bid window's totals: quantity, price and their product, the
// product taken from the unrounded values and then each rounded to 2
// decimals (a half to the even digit).
struct TotalLineaPrecio
{
    double Cantidad = 0;
    double Precio = 0;
    double Total = 0;
};
TotalLineaPrecio CalcularLineaPrecio(double cantidad, double precio);

// ---- the cheapest-bid comparison

// The rows of the comparison print: the suppliers who bid on the tender
// (`padre`: proveedor, nombre; by number) and, for each tender line with a
// bid, the cheapest (`registro`: codigo, proveedor, cantidad, precio, total,
// producto, unidad; in line order). Equal lowest prices go to the lowest
// supplier number.
struct ComparativoLicitacion
{
    QString Licitacion;
    QString Titulo;
    QList<QVariantMap> padre;
    QList<QVariantMap> registro;
};

// Builds the comparison of tender `clave` in the shared work table
// [licitaciones precios b] (emptied first, also for a tender without lines)
// and reads the print's rows, all in one unit that holds the work table for
// itself: two workstations comparing at once each get their own tender.
ComparativoLicitacion ConstruirComparativo(const BaseDatos &bd, const QString &clave, const QString &titulo);

// The comparison handed to the print "PrnLicitacion1", which reads it here
// when it opens.
ComparativoLicitacion &ComparativoLicitacionPendiente();

// The catalog product of a tender line: its code exactly as typed, the main
// code only (the alternate codes are not searched).
struct ProductoLicitacion
{
    QString Codigo;
    QString Producto;
    QString Unidad;
};
std::optional<ProductoLicitacion> LeerProductoLicitacion(const BaseDatos &bd, const QString &codigo);
