#pragma once

#include "platform/db/basedatos.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The one row per invoice that each addenda capture keeps (Coppel's header,
// Quálitas, Inbursa). The tables have no unique key: the writer takes the
// invoice's `facturas` row lock first, so that two workstations saving one
// invoice's addenda take turns and never add two rows.

// Locks the invoice's row for the caller's unit of work (nothing to lock
// when the invoice is not stored).
void BloquearFacturaAddenda(const BaseDatos &bd, const QString &factura);

// Updates the row of `factura` in `tabla` with `columnas` = `valores`, or
// adds it (its other columns initialised) when the invoice has none. Runs in
// the caller's unit of work.
void EscribirFilaAddenda(const BaseDatos &bd, const QString &tabla, const QString &factura, const QStringList &columnas,
                         const QVariantList &valores);
