#pragma once

#include "platform/db/basedatos.h"

// Drops a table of the test's database (a name in brackets when it has a blank),
// so that a test can make the statements that use it fail. Statements that define
// tables cannot be prepared on the server kind, so it runs as written.
void BorrarTabla(const BaseDatos &bd, const QString &tabla);

// The first column of every row a query gives, as text, in the query's order.
QStringList ValoresDeConsulta(const BaseDatos &bd, const QString &sql);
