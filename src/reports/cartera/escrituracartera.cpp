/*
 * Runs one table write at a time on a worker thread and carries its exception back to the thread
 * that waits. The worker sets m_falla and others read it only after the join, so no lock is
 * needed.
 */
#include "escrituracartera.h"

#include "common/sesion/basetemporal.h"

#include <QDebug>

EscrituraCartera::~EscrituraCartera()
{
    unir();
    if (m_falla) {
        try {
            std::rethrow_exception(m_falla);
        } catch (const std::exception &e) {
            qWarning("La tabla de trabajo no se escribió: %s", e.what());
        }
    }
}

void EscrituraCartera::unir()
{
    if (m_hilo.joinable())
        m_hilo.join();
}

void EscrituraCartera::empezar(const QString &archivo, LadoCartera lado, TipoCartera tipo,
                               std::shared_ptr<const TrabajoCartera> filas, std::shared_ptr<const void> soltar)
{
    // Assigning to a std::thread that is still joinable would end the program; a pending failure
    // thrown here also keeps the new write from starting.
    esperar();
    m_hilo = std::thread([this, archivo, lado, tipo, filas = std::move(filas), soltar = std::move(soltar)]() mutable {
        try {
            // A connection serves only the thread that opened it.
            const BaseDatos trabajo = AbrirBaseTemporal(archivo);
            CrearTablaCartera(trabajo, lado, tipo);
            EscribirCartera(trabajo, lado, tipo, *filas);
        } catch (...) {
            m_falla = std::current_exception();
        }
        // Outside the try, so it runs after a failure too, once the connection has gone out of
        // scope.
        soltar.reset();
    });
}

void EscrituraCartera::esperar()
{
    unir();
    if (m_falla)
        std::rethrow_exception(std::exchange(m_falla, nullptr));
}
