#pragma once

#include <QList>
#include <QString>

class BaseDatos;
struct Ayuda;
struct FiltroReconstruido;

// The column filter's routines that touch a database: the field list it
// offers (F2), kept in a work table of a throw-away database and shown in the
// lookup pop-up, and the store of a rebuilt filter in the user's row of
// `tablas`.

// One field of the list, as the field list shows it.
struct CampoFiltro
{
    int Posicion = 0; // its column in the list's grid (the first field is 1)
    QString Campo;    // its name
    int Tipo = 0;     // its ADO type number
    QString Dato;     // its text in the list's current row, or "*"
};

// Makes the work table `campos` (Campo, Tipo, Dato, Posicion, with an index
// on Posicion) in `trabajo`, a throw-away work database, and writes one row
// per field, the texts cut to 255 characters. A failure throws ErrorVeltrano.
void CrearTablaCampos(const BaseDatos &trabajo, const QList<CampoFiltro> &campos);

// Lays the lookup record out for the field list over that table, opening on
// the field `nombre`.
void PrepararAyudaCampos(Ayuda &ayuda, const QString &nombre);

// Writes the rebuilt column text, the statement and the cursor column into
// the row of list `tabla` and user `usuario`, in one unit of work; answers
// false, writing nothing, when the row is not there. The statement must be
// one query that only reads (BaseDatos::comprobarLectura): it is checked
// before anything is written. A failure throws ErrorVeltrano.
bool GuardarFiltro(const BaseDatos &bd, const QString &tabla, const QString &usuario, const FiltroReconstruido &filtro,
                   int posicion);
