#pragma once

#include "platform/db/basedatos.h"
#include "platform/error.h"

#include <QString>
#include <QStringList>

#include <functional>

struct Conexion;

// Upkeep of the file-kind company database: its integrity rules, three
// compacted copies in the "bak" folder and the compaction of the file itself.

// A refusal of the integrity pass, with the table and column it stopped at
// (both empty when the database did not open).
class ErrorReglasIntegridad : public ErrorVeltrano
{
public:
    ErrorReglasIntegridad(const QString &descripcion, const QString &tabla, const QString &campo)
        : ErrorVeltrano(descripcion)
        , m_tabla(tabla.toLower())
        , m_campo(campo.toLower())
    {}
    const QString &tabla() const { return m_tabla; }
    const QString &campo() const { return m_campo; }
    // The text of its message box: the description, a blank line, "Tabla: ..."
    // and "Campo: ...".
    QString texto() const;

private:
    QString m_tabla;
    QString m_campo;
};

// A compaction that does not start: a server-kind database, or a file that
// another workstation or window is using. Nothing was changed.
class CompactacionRechazada : public ErrorVeltrano
{
public:
    using ErrorVeltrano::ErrorVeltrano;
};

// Gives every table of an open file-kind database the integrity rules of its
// columns (ReglasIntegridad: required, empty text, default value, validation
// rule), and sets the stored catalog rows without a status to "ALTA". SQLite
// cannot change a column's rules in place, so a table whose definition lacks
// them is rebuilt in one unit of work: a new table with the rules, its rows
// copied, the old one dropped, the new one renamed, its indexes made again. A
// table that already has its rules is left as it is. Stored rows that would
// break a new rule are never changed or dropped: the table keeps its old form
// and the pass stops there, with the table and column. Answers the rebuilt
// tables; throws ErrorReglasIntegridad at the first refusal (the tables done
// before it keep their rules).
QStringList AplicarReglasIntegridad(const BaseDatos &bd);

// The three copy names: "<carpetaBak>/<nombreBase>.bk1" to ".bk3".
QStringList NombresCopiasCompactadas(const QString &carpetaBak, const QString &nombreBase);

// The whole run on the session's file-kind database. The caller closes its own
// connection first and opens it again afterwards. In order: the exclusive lock
// (BaseTomada; refused: CompactacionRechazada, nothing changed); the integrity
// pass, whose refusal the run goes on after; then, when the folder
// `carpetaBak` exists, the partial copies that cut-off runs left are removed,
// the three compacted copies made (each written beside its name and renamed
// over the old copy) and the database file compacted from the first copy. The
// refusal of the integrity pass goes to `alFallarReglas` once the file is let
// go, so its box never keeps other workstations out. The file is compacted in place, inside one transaction of
// the database under the lock: it is never deleted nor half-written, and a
// workstation that still holds it open (idle, so no lock could tell) goes on
// with the same file. Throws ErrorVeltrano when a copy or the compaction fails.
void CompactarBaseArchivo(const Conexion &conexion, const QString &carpetaBak,
                          const std::function<void(const ErrorReglasIntegridad &)> &alFallarReglas);
