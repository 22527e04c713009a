#pragma once

#include <QList>
#include <QString>

class BaseDatos;

// The stock each kind of document moves, one rule per kind. A document's save
// applies its rule to its lines, its cancel and its delete take back exactly
// what the rule gives for the lines as they stand, and the full rebuild sums
// the rule over every stored line; so the stock after any save, cancel or
// delete is what the rebuild gives.
//
// A rule is a set of terms, each one stock movement of one kind of line: the
// product it moves, the warehouse (1 to 5; any other value moves nothing) and
// the signed quantity. The rules:
// - purchase lines: plus the quantity in the line's own warehouse (a purchase
//   booked as expenses stores warehouse 0 and moves nothing);
// - adjustment lines: plus the entries less the exits in the line's warehouse;
// - delivery-note lines (the point of sale's sales among them): minus the
//   quantity in the line's warehouse, its store's;
// - transfer lines: minus the quantity in the warehouse it leaves, plus in
//   the one it reaches (0, outside every warehouse, moves nothing);
// - customer credit-note lines: plus the returned quantity in the warehouse
//   of the line's store, whatever the credited invoice is;
// - supplier credit-note lines: minus the quantity in the warehouse its
//   purchase moved ("ALMACEN" and the number), none for an expenses purchase
//   or a line whose purchase no longer exists (a cancelled note names "BAJA");
// - production: the consumption of its lines out of warehouse 1 and, once the
//   order has its finish date, its quantity of the finished product into it.
// A cancel leaves the quantities at 0, so a cancelled document counts 0.
struct TerminoExistencias
{
    const char *tipo;      // the record kind whose lines these are ("COMPRAS")
    const char *desde;     // the lines, with what the term joins
    const char *documento; // the lines' document key
    const char *codigo;    // the product moved
    const char *almacen;   // the warehouse moved
    const char *cantidad;  // the signed quantity
    const char *condicion; // a further condition on the lines, or null
    bool produccion;       // one of the production movements of warehouse 1
};

// Every term, by kind. Fixed text: keys and codes are bound by the callers.
const QList<TerminoExistencias> &TerminosExistencias();

// The rows (codigo, w, q) of one term: the product, the warehouse and the
// signed quantity of every line that meets `restriccion`, a condition written
// with "{almacen}", "{codigo}" and "{documento}" where the term's expressions
// go (such as "({almacen}) between 1 and 5 and {en:{codigo}}" for
// EjecutarPorClaves, or "{documento} = ?").
QString MovimientosDelTermino(const TerminoExistencias &t, const QString &restriccion);

// Whether documents of the record kind move stock.
bool MueveExistencias(const QString &tipo);

// Applies (signo +1) or takes back (-1) the stock that the stored lines of one
// document of kind `tipo` move by its rule, in one statement over all five
// warehouses: a product on several lines moves by each; a code that is no
// product moves nothing; a kind that moves no stock changes nothing. The key
// is bound. A failure throws ErrorVeltrano.
void MoverExistenciasDocumento(const BaseDatos &bd, const QString &tipo, const QString &clave, int signo);
