#pragma once

#include "reports/cartera/cartera.h"

#include <QString>

#include <exception>
#include <memory>
#include <thread>

// The work table of a run written on a thread of its own, over a connection
// to the work file that the thread opens itself, so the window shows the
// run's rows (kept from the read) without waiting for the table. Whoever
// reads the table, or starts a new run on the file, or lets the file go,
// waits for it first (esperar).
class EscrituraCartera
{
public:
    EscrituraCartera() = default;
    EscrituraCartera(const EscrituraCartera &) = delete;
    EscrituraCartera &operator=(const EscrituraCartera &) = delete;
    // Waits for a write still running; a failure not yet asked for is only
    // logged then.
    ~EscrituraCartera();

    // Waits for the write before (throwing its failure), then makes the
    // table and writes `filas` into the work file `archivo`: CrearTablaCartera
    // and EscribirCartera, one unit of work.
    // `soltar`, what the run before leaves (its rows, the hold on its work
    // file), is let go on that thread once it has written: freeing tens of
    // thousands of rows, or closing and deleting a file, is a wait of its own.
    void empezar(const QString &archivo, LadoCartera lado, TipoCartera tipo,
                 std::shared_ptr<const TrabajoCartera> filas, std::shared_ptr<const void> soltar = {});
    // Whether a write has started and not been waited for.
    bool enCurso() const { return m_hilo.joinable(); }
    // Waits for the write; throws its failure, once.
    void esperar();

private:
    void unir();

    std::thread m_hilo;
    std::exception_ptr m_falla;
};
