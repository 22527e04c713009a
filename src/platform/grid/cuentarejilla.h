#pragma once

#include "platform/db/basedatos.h"
#include "platform/error.h"

#include <QSemaphore>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QObject;

// A count of a bound grid's rows run in a thread of the pool, so that the
// grid's first screen never waits for it. It runs on a connection of its
// own: on the server kind an idle one the session keeps (or one the task
// opens), which then joins the session's idle ones for the next long read;
// on the file kind one the task opens and closes (cheap to open).
class CuentaRejilla
{
public:
    // Whether a count for a read on `sesion` may run apart: where the grid
    // reads on a connection of its own anyway (the server kind, a file in
    // write-ahead log mode), a count on another one sees what the read sees.
    static bool aparte(const BaseDatos &sesion);

    // Starts `cuenta` (a "select count(*) ..." with `valores` bound) on a
    // thread of the pool; `alTerminar` runs later with the count on the
    // calling thread, through `receptor`'s event loop, unless `receptor` is
    // gone. Whoever holds the count must call esperar() before `receptor`
    // goes.
    using Aviso = std::function<void(const std::shared_ptr<CuentaRejilla> &)>;
    static std::shared_ptr<CuentaRejilla> iniciar(const BaseDatos &sesion, const QString &cuenta,
                                                  const QVariantList &valores, QObject *receptor, Aviso alTerminar);

    // Waits for the task and gives its connection back, on the thread that
    // started it; then filas() or error() holds its answer.
    void esperar();
    qint64 filas() const { return m_filas; }
    const std::optional<ErrorVeltrano> &error() const { return m_error; }

private:
    QSemaphore m_terminada;
    bool m_esperada = false;
    qint64 m_filas = -1;
    std::optional<ErrorVeltrano> m_error;
    BaseDatos m_duena;    // server kind: the session whose idle connections it joins
    BaseDatos m_conexion; // server kind: the connection the count ran on
};
