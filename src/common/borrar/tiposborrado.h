#pragma once

#include "common/sesion/permisos.h"

#include <QList>
#include <QString>

// The record kinds that a list window deletes: the kind is the window's name
// without its first three letters, upper-cased ("FrmFacturas" gives
// "FACTURAS"). Each names the list column that holds the record's key and the
// user's rights of its module.
struct TipoBorrado
{
    QString tipo;
    QString columna; // the key column of the list
    // The module rights whose second letter allows deleting; none for users,
    // whom only an administrator deletes.
    QString PermisosUsuario::*permisos = nullptr;
    // The key is a catalog or series number (a 32-bit whole number); else a
    // text: a document key, a product code or a user name.
    bool numerico = false;
};

// Every kind, in the order the program lists them.
const QList<TipoBorrado> &TiposBorrado();
// The kind of that name; nullptr for a kind that is not deleted (tenders).
const TipoBorrado *BuscarTipoBorrado(const QString &tipo);
// The kind of a list window from its name.
QString TipoDeVentana(const QString &nombreVentana);
