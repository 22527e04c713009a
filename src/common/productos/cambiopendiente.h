#pragma once

#include "platform/db/basedatos.h"

#include <QString>

// The product-code change waiting in the company row (`empresa`, numero 1):
// `[codigo actual]` is the code being replaced, `[codigo nuevo]` the code that
// replaces it. The pair stays there from the moment the change is asked for
// until every table has followed, so a change cut short is taken up again.

struct CambioPendiente
{
    QString actual; // the code to replace
    QString nuevo;  // the code that replaces it
    // Both codes hold a text.
    bool pendiente() const;
};

// The pending change of the company row; both empty without a company row.
CambioPendiente LeerCambioPendiente(const BaseDatos &bd);

// While a change is pending both of its codes are reserved: the rows not yet
// moved still name the product by the old code, and the product row takes the
// new one, so a product given either code meanwhile would inherit the other's
// lines, or stop the change for good. Whether `codigo` is reserved, compared
// as the database compares codes.
bool CodigoReservadoPorCambio(const BaseDatos &bd, const QString &codigo);

// Every save that gives a product a code (a new product, a product's code
// change) calls this first, inside its unit of work: throws ErrorVeltrano
// when the code is reserved by the pending change.
void ComprobarCodigoNoReservado(const BaseDatos &bd, const QString &codigo);
