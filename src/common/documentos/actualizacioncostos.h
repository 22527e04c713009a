#pragma once

#include "common/sesion/empresa.h"
#include "platform/db/basedatos.h"

#include <QList>
#include <QString>

// After goods come in (a purchase line into stock, a finished production
// order): the product's cost and its prices follow the incoming unit cost
// before tax, as the company's settings say.
//
// Nothing happens when EnCompras_Modificar_Costos_y_Precios is off, when the
// code matches no product's main code, when the cost is 0 or below, when
// neither cost rule lets it on (last cost: always; highest cost: only a cost
// strictly above the stored one; the last-cost rule wins when both are on) and
// when neither margin method is on. Otherwise it writes, in one statement,
// `costo` = c, `venta` = the level-1 price, `precio` = (1 + impuesto / 100) ×
// venta and `precio1` to `precio5`, each level's price from its own margin u:
// financial c / ((100 − u) / 100) (the financial method wins when both are on),
// arithmetic (1 + u / 100) × c. Nothing is rounded. A level whose margin is
// empty keeps its stored price (level 1 also keeps venta and precio).
//
// Runs inside the caller's unit of work (it opens one of its own when the
// caller has none); the product row is locked from the read to the write on
// the server kind, so a save on another workstation cannot be lost in between.
// A database failure throws ErrorVeltrano, which stops the caller's save. So
// does a margin of 100 under the financial method ("División por cero", 11):
// the product keeps all its stored values, the caller's unit rolls back, and
// the caller's window shows the error after the rollback, never while the
// product row is locked.
void ActualizarCostoYPrecios(const BaseDatos &bd, const Empresa &empresa, const QString &codigo, double costo);

// One line of a document that brings goods in: its code as typed and its unit
// cost before tax.
struct CostoPartida
{
    QString codigo;
    double costo = 0;
};

// ActualizarCostoYPrecios for every line of a document, in line order, in a
// few statements instead of a read and a write per line: the products the
// lines name are read (and locked on the server kind) together, the rules
// above followed line after line in memory (a code on two lines: the later
// line meets the cost the earlier one left, so the last cost or the highest
// one wins), and every product that changes is written in one statement per
// batch. The stored results are those of calling ActualizarCostoYPrecios for
// each line in order, and so are its errors: a margin of 100 under the
// financial method stops it before anything is written.
void ActualizarCostosYPreciosDocumento(const BaseDatos &bd, const Empresa &empresa,
                                       const QList<CostoPartida> &partidas);

// What ActualizarCostosYPreciosDocumento writes, read (and locked on the server
// kind) and followed as there, answered instead of written: for each product
// that changes, in the order its first line names it, the values of its row
// as FilaCostosYPrecios binds them (its stored code, its cost, venta and
// precio, and the five levels; a Null keeps the stored value). Empty when the
// settings change nothing. The caller writes them, in its own statement.
QList<QVariantList> CostosYPreciosDocumento(const BaseDatos &bd, const Empresa &empresa,
                                            const QList<CostoPartida> &partidas);

// The server kind's row of those values in a list of values: the code as the
// code column's type, the eight figures as double precision.
QString FilaCostosYPrecios();
