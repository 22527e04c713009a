#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/filasreporte.h"

#include <QString>

// The rows of the invoice preview: one per line of the invoice, in item
// order, each with the invoice's columns the page prints, its receiver's
// columns and the line's own. The invoice key is a bound value.
//
// Row columns: the invoice's `factura`, `fecha`, `plazo`, `hora`, `moneda`,
// `tipocambio`, `receptorrfc`, `metododepago`, `numctapago`,
// `condicionesdepago`, `formadepago`, `status`, the stamp's `uuid`,
// `fechatimbrado`, `nocertificadosat`, `nocertificado`, `sello`, `sellosat`,
// `cadenaoriginalsat` and the three retentions; the receiver's
// `receptorcliente`, `telefonos`, `nombreagente`, `direccion`, `municipio`,
// `plazodias`, `regimen` (ExpresionesCliente); the totals `fdescuento`,
// `fsubtotal` (net of the discount, as the stored subtotal), `fiva`,
// `ftotal`; and per line `cantidad`, `codigo`, `concepto`, `unidad`,
// `ddcto`, `dprecio`, `dsubtotal`, `dimporte` and `remision` (empty for a
// line typed on the invoice).

// The receiver's columns in the form of the database kind: the postal code
// ends the address line on the server kind and the city line on the file
// kind.
QString ExpresionesCliente(TipoBase tipo);

// The statement in both forms, the key bound.
ComandoJerarquico ComandoVistaFactura(const QString &factura);

// Replaces the amounts of the rows by the invoice's own figures in its
// currency, as its fiscal file states them (ConvertirCifras): every line
// converted once, the totals the sums of the converted lines, the three
// retentions converted one by one. Throws ErrorVeltrano for a foreign currency without a
// positive exchange rate.
void LlenarCifrasVistaFactura(ConjuntoJerarquico &filas);

// Reads the statement and fills the figures. Throws ErrorVeltrano.
FilasReporte LeerFilasVistaFactura(const BaseDatos &bd, const QString &factura);
