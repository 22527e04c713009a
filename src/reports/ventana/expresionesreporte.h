#pragma once

#include "platform/db/basedatos.h"

#include <QString>

// Expressions that the sales and delivery-note reports put in their
// statements alike, over a document table aliased "f" (invoices or notes):
// written once, each kind's form where they differ.

// A document's profit over its subtotal, 0 for a subtotal of 0.
QString UtilidadDocumento();

// A group's profit over its subtotal. Over no document at all the server's
// form gives nothing and the file's 0, as the two were designed.
QString UtilidadGrupo(const BaseDatos &bd);

// A group's name: the catalogue's name under `alias`, " ( ", its number, " ) ".
QString NombreConNumero(const QString &alias);

// The document's date plus its term in days: a date on the server; on the
// file kind the day's serial, which the layouts' date formats read as that day.
QString VenceDocumento(const BaseDatos &bd);
