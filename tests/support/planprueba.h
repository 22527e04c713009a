#pragma once

#include "platform/db/basedatos.h"

#include <QStringList>
#include <QVariantList>

// The plan the database chooses for a statement (already in the kind's form),
// one step a line. On the server the planner is told to avoid whole-table
// reads wherever an index can serve, so that the plan of an empty test table
// shows whether such an index exists at all.
QStringList PlanDePrueba(const BaseDatos &bd, const QString &sentencia, const QVariantList &valores);

// The first step of `plan` that reads table `tabla` whole (SQLite's "SCAN"
// without an index, the server's "Seq Scan"); empty when there is none.
QString PasoSinIndice(const QStringList &plan, const QString &tabla);
