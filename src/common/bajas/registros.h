#pragma once

#include "common/sesion/permisos.h"
#include "common/sesion/sesion.h"

#include <QList>
#include <QString>
#include <QVariant>

class BaseDatos;

// The list operations that work on a kind of record.
enum class OperacionRegistro {
    Baja,   // the cancel: status, reason, lines and recomputations
    Borrado // the delete of the record and what hangs from it
};

// The record kinds of the list operations that cancel and delete: the kind is
// the list window's name without its first three letters, upper-cased
// ("FrmRemisiones" gives "REMISIONES"). Each kind names its list window, its
// tables, the list column that holds its key (the same column in the header
// and the detail table), the slot of RegistroActual that receives the key, and
// the user's rights value whose second letter allows cancelling and deleting.
struct TipoRegistro
{
    QString tipo;     // "REMISIONES"
    QString ventana;  // "FrmRemisiones"
    QString tabla;    // header table, "remisiones"
    QString detalles; // detail table, "remisiones detalles"; empty for a catalog
    QString columna;  // key column, "remision"
    // The totals table that goes with the record when it is deleted, before
    // its lines ("facturas resumen"); empty for most kinds.
    QString resumen;
    // The detail column that names the document each line was drawn from
    // ("orden" for a purchase), whose balances or status a cancel or a delete
    // recomputes; empty where the lines name none.
    QString vinculo;
    // The key is read as a 32-bit whole number (`numero` of catalogs and
    // series) instead of a text.
    bool numerica = false;
    // A document: cancelled with its reason, lines and recomputations; a
    // catalog row only changes its status.
    bool documento = false;
    // Users are deleted, never cancelled; tenders are cancelled, never
    // deleted.
    bool baja = true;
    bool borrado = true;
    // None for users, whom only an administrator deletes.
    QString PermisosUsuario::*permisos = nullptr;
    // The slot of a text key; a numeric key goes to RegistroActual::Numero.
    QString RegistroActual::*ranura = nullptr;

    bool admite(OperacionRegistro operacion) const { return operacion == OperacionRegistro::Baja ? baja : borrado; }
};

// Every kind of either operation, in the order of the main menu's modules.
const QList<TipoRegistro> &TiposRegistro();

// The kind of `tipo` ("FACTURAS") that `operacion` works on, or null for a
// kind it does not know or does not take.
const TipoRegistro *BuscarTipoRegistro(const QString &tipo, OperacionRegistro operacion);

// The kind named by a list window's name: from its fourth character on,
// upper-cased; the empty text for a name of three characters or fewer.
QString TipoRegistroDeVentana(const QString &nombreVentana);

// The key as the kind reads it from the text of a list cell: the text as it
// is, or for a numeric key a 32-bit whole number (blanks around it and a
// thousands separator allowed). A text that is no such number fails with
// ErrorVeltrano "No coinciden los tipos" (13).
QVariant LeerClaveRegistro(const TipoRegistro &tipo, const QString &texto);

// Stores the key in the kind's slot of RegistroActual.
void GuardarClaveRegistro(RegistroActual &registro, const TipoRegistro &tipo, const QVariant &clave);

// The documents the lines of `clave` were drawn from, as a key list
// (DocumentosRelacionados over the kind's link column); the empty text for a
// kind whose lines name none.
QString DocumentosVinculados(const BaseDatos &bd, const TipoRegistro &tipo, const QString &clave);

// The rights value of the kind in the user's rights.
QString PermisosDeTipo(const PermisosUsuario &permisos, const TipoRegistro &tipo);
