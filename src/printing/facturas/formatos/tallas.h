#pragma once

#include "common/sesion/basetemporal.h"
#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "printing/facturas/comandosimpresion.h"

#include <QString>

// The print of an invoice of a company that sells by sizes: the invoice
// copied into a throw-away work database, its header in the table `f` and
// its lines in `fd`, each line with its grid of sizes written out as text.

// The grid of sizes of one line: the sizes from `ti` to `tf`, each over the
// quantities of its whole and its half size, taken in order from the lists
// `ent` and `med` (comma-separated; a list without more commas gives its
// last value again). Every number stands in a field of two characters; the
// header line, a rule of "-" as long as it, the quantities and a closing
// ".", after three empty lines, all apart by CR LF. Empty when `ti` and `tf`
// are both 0.
QString ArmarPuntos(int ti, int tf, const QString &ent, const QString &med);

// Makes the work database of the invoice `factura` read on `base`: a new
// work file (it becomes `guardada`, which keeps it until the next work file
// is named), with the tables `f` (the header, one row; none when no invoice
// has that key) and `fd` (the lines in their item order). The tables carry
// the peso figures the print's figures routine converts (the rate, the
// retentions, each line's price, amount and discount); the columns in the
// invoice's currency (`Descuento1`, `SubTotal1`, `Iva1`, `Total1`, a line's
// `Precio1` and `SubTotal1`) are left for that routine. Answers the file's
// path. Throws ErrorVeltrano with the failure's description; the driver shows
// it alone and prints nothing.
QString CrearBaseTallas(const BaseDatos &base, const QString &factura, BaseTemporal &guardada);
