#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class BaseDatos;
class Rejilla;

// A supplier's electronic invoice (CFD 2.2 or CFDI 3.2) read into a new
// purchase. The file is someone else's: it is read and checked whole before
// the purchase grid is touched, and a refused file leaves the grid and the
// invoice box as they were.

// The rows the purchase grid takes for an imported invoice.
inline constexpr int kFilasFacturaXml = 4999;

// One concept of the invoice, as the grid takes it.
struct ConceptoFactura
{
    QString codigo;        // "noIdentificacion"
    QString cantidad;      // as the file writes it
    QString valorUnitario; // as the file writes it
    // The product whose main code the code is; both empty when none is.
    QString producto;
    QString unidad;
};

struct FacturaProveedor
{
    QString factura; // "serie" then "folio", at most 20 characters
    QList<ConceptoFactura> conceptos;
};

// The invoice in `bytes`, the content of the file named `archivo` (its name
// for the messages). The root must be the "Comprobante" of the CFD 2.2 or the
// CFDI 3.2 namespace with its version; its "Conceptos" and their "Concepto"
// elements are found by name, whatever comments or other nodes come before.
// "serie" and "folio" may be missing (read as empty). Every concept needs a
// code ("noIdentificacion") of at most 20 characters, and a "cantidad" and a
// "valorUnitario" that are decimals as the layout writes them ("1.5", never
// "1,5"), above zero and values a purchase holds exactly (CampoCantidad and
// CampoPrecio: their bounds and 15 significant digits); a purchase holds at
// most kFilasFacturaXml concepts. The codes are
// looked up among the products' main codes only, in one statement; the
// invoice's taxes are not read. Throws ErrorVeltrano naming the file, and
// the concept's number and description where one is at fault.
FacturaProveedor ImportarFacturaXml(const QByteArray &bytes, const QString &archivo, const BaseDatos &bd);

// The invoice of the file at `ruta`, read and checked as above; none when it
// cannot be read or is refused, after a critical message that says why (the
// description alone: the file's refusals carry no error number to show)
// and a line in the error log.
std::optional<FacturaProveedor> AbrirFacturaXml(const QString &ruta, const BaseDatos &bd);

// The one statement that looks the codes up among the products' main codes
// (columns codigo, producto, unidad), and the one value it binds: all the
// codes, so that a statement never carries thousands of marks, which costs
// the drivers far more than the read.
struct ConsultaCodigos
{
    QString sentencia;
    QString valor;
};
ConsultaCodigos ConsultaProductosPorCodigo(const BaseDatos &bd, const QStringList &codigos);

// The purchase grid emptied and laid out again with kFilasFacturaXml empty
// line rows, numbered, then one row per concept from row 1: code,
// description, unit, quantity and price. Tax, discount, order, expiry and
// position stay empty.
void LlenarPartidasFactura(Rejilla &grid, const FacturaProveedor &factura);
