#pragma once

#include "platform/db/basedatos.h"
#include "platform/error.h"

#include <QString>

#include <functional>

// Work on a file-kind company database as a whole file (copies, compaction),
// which statements alone cannot do. Everything here speaks to SQLite itself,
// so no other folder needs it.

// How an online copy shares the file with the workstations that keep saving:
// it copies a step of pages under a read lock, lets the lock go, pauses, and
// goes on; it gives up once the limit has passed.
struct PasosCopia
{
    int paginas = 256; // pages per step
    int pausaMs = 5;   // pause after each step, without any lock
    int limiteMs = 60000;
    // Called after each step, with no lock held (tests write there).
    std::function<void()> entrePasos;
};

// The file is busy longer than a copy may wait, or taken whole by this same
// program (an upkeep run): nothing was copied.
class BaseOcupada : public ErrorVeltrano
{
public:
    using ErrorVeltrano::ErrorVeltrano;
};

// Copies the database file `origen` into the file `destino` (missing or
// empty) as one committed state of the database: when another connection
// commits between two steps the copy starts again, within the limit. Throws
// BaseOcupada at once when this program holds the file taken (BaseTomada),
// or when the limit passes; ErrorVeltrano for any other failure.
void CopiarBaseEnLinea(const QString &origen, const QString &destino, const PasosCopia &pasos = {});

// A file-kind database taken whole for upkeep: its own connection, in
// exclusive locking mode, which keeps every other connection out until this
// object goes. While it lives the lock counts as held (BloqueosRetenidos), and
// CopiarBaseEnLinea refuses the file at once instead of waiting on it.
class BaseTomada
{
public:
    // Opens and takes the file. Throws BaseOcupada when another connection is
    // reading or writing it (a statement just finishing gets `esperaMs`), and
    // ErrorVeltrano when it does not open.
    explicit BaseTomada(const QString &ruta, int esperaMs = 2000);
    ~BaseTomada();
    BaseTomada(const BaseTomada &) = delete;
    BaseTomada &operator=(const BaseTomada &) = delete;

    // Keep no copy of it: the file is let go when this object goes.
    const BaseDatos &bd() const { return m_bd; }

    // A compacted copy of the database into the file `destino` (missing or
    // empty).
    void compactarEn(const QString &destino) const;
    // Writes the pages of the compacted copy `copia` over the database, in one
    // transaction of this connection: the file stays where it is, connections
    // left open on it go on, and a failure leaves it as it was. Refuses a copy
    // that is not whole.
    void reponerDesde(const QString &copia) const;

private:
    BaseDatos m_bd;
    QString m_clave;
};

// Whether this program holds the file taken (a BaseTomada of it is alive).
bool BaseTomadaPorEstePrograma(const QString &ruta);
