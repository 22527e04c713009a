#pragma once

#include "platform/db/basedatos.h"

#include <QString>

class NodoXml;

// Interfactura's addenda of a CFD 2.2 invoice to a customer of the kind
// "AXXA". The invoice's amounts and lines are those of the sealed document
// `raiz` being issued (a new invoice has no stored rows yet, and an edited
// one still holds the old ones); the claim, vehicle and policy data come
// from the invoice's [addenda axxa] row, which another application fills.
// Without that row nothing is appended. A value the addenda needs that the
// row leaves empty throws ErrorVeltrano naming the invoice and the column.
// `esquema` is the location written in xsi:schemaLocation.
void AgregarAddendaInterfactura(const BaseDatos &bd, const QString &clave, NodoXml &raiz, const QString &esquema);

// The installation setting that holds that location.
inline constexpr QLatin1StringView kEsquemaInterfactura{"esquemaInterfactura"};
