#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class BaseDatos;

// The balances maintenance run: rebuilds, over the whole database, every stored
// balance and derived status that saves keep one document at a time, in seven
// steps: invoice and purchase balances, purchase-order and customer-order
// statuses, the invoiced mark of the current year's delivery notes, then the
// customer and supplier balances (which sum the document balances just made).
// It recomputes no document totals and touches no stock.

// The captions of the seven steps, in order.
const QStringList &PasosMantenimientoSaldos();

// Runs the seven steps. Before each, antesDePaso gets the step's number (1 to 7)
// and caption. Each step is its own unit of work: a failing step is shown through
// MostrarError and leaves its rows as they were, and the run goes on with the
// next step. Answers the number of steps that failed. Not to be called inside a
// unit of work of the caller: a failing step would fail the caller's too.
int EjecutarMantenimientoSaldos(const BaseDatos &bd,
                                const std::function<void(int paso, const QString &titulo)> &antesDePaso = {});
