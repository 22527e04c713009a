#pragma once

#include "platform/db/basedatos.h"

#include <QString>

#include <functional>
#include <memory>

class ArchivoTemporalBloqueado;

// A throw-away work database of one report run, the stock history, the filter
// dialog or an invoice print with sizes: a SQLite file in the user's temp folder
// (QDir::tempPath()) named "QUVA", a number from 1 to 30000 in upper-case
// hexadecimal and ".TMP".
//
// The file is made exclusively (two running programs never share one) and an
// advisory lock (flock) is held on it while any copy of its BaseTemporal lives:
// the clean-up of every running program deletes only the files of this kind
// whose lock nobody holds. When the last copy goes, the connection closes first
// and then the file is deleted.
//
// The session keeps the most recently named one (its Archivo and lock, without a
// connection) until the next NuevoArchivoTemporal, so a report can still open
// the file by its path after the run that filled it; the caller passes that
// slot as `guardada`.
struct BaseTemporal
{
    // Held before bd so that it goes after it: the connection closes before
    // the lock is let go and the file removed.
    std::shared_ptr<ArchivoTemporalBloqueado> bloqueo;
    QString Archivo; // the full path; empty when none has been named
    BaseDatos bd;    // the work database, file kind (CrearBaseTemporal opens it)
};

// Draws a new name, creates the empty file exclusively under the lock, makes it
// `guardada` (letting go of the hold on the previous one) and then starts
// deleting the stale files of this kind in the folder, those whose lock no
// program holds, on a thread of its own (EsperarLimpiezaTemporal waits for
// it). Failures of the clean-up are ignored. Answers the path; the caller
// makes the database there. Throws ErrorVeltrano when no file can be created.
QString NuevoArchivoTemporal(BaseTemporal &guardada);

// Waits until the clean-up the last NuevoArchivoTemporal started is over.
void EsperarLimpiezaTemporal();

// NuevoArchivoTemporal, with the new file opened as a database of the file kind
// so work tables can be made there. Keep the answer while the work lasts; a
// connection to it must not outlive the last copy.
BaseTemporal CrearBaseTemporal(BaseTemporal &guardada);

// A connection of the file kind to a work file that NuevoArchivoTemporal
// made, set for a file nobody needs after a crash (CrearBaseTemporal opens
// its own this way): for a thread that writes the file over a connection of
// its own, or a reader that comes after the run.
BaseDatos AbrirBaseTemporal(const QString &archivo);
