/*
 * Runs a row count on a pool thread and brings the answer back to the thread that asked. The task
 * fills the count's fields, queues the notice and then releases a semaphore. esperar takes that
 * semaphore, after which the fields may be read and the connection returns to its session.
 */
#include "cuentarejilla.h"

#include "platform/db/cadenaado.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QThreadPool>

#include <utility>

bool CuentaRejilla::aparte(const BaseDatos &sesion)
{
    return sesion.esServidor() || sesion.registroAnticipado();
}

std::shared_ptr<CuentaRejilla> CuentaRejilla::iniciar(const BaseDatos &sesion, const QString &cuenta,
                                                      const QVariantList &valores, QObject *receptor, Aviso alTerminar)
{
    auto c = std::make_shared<CuentaRejilla>();
    const bool servidor = sesion.esServidor();
    if (servidor) {
        c->m_duena = sesion;
        c->m_conexion = sesion.conexionInactiva();
        c->m_conexion.pasarAHilo(nullptr);
    }
    const DestinoConexion destino = sesion.destino();
    QThread *hilo = QThread::currentThread();
    // The task holds the count to its last step; the receptor waits for it
    // (esperar) before it goes, so the answer may be posted to it.
    QThreadPool::globalInstance()->start(
        [c, servidor, destino, cuenta, valores, receptor, hilo, alTerminar = std::move(alTerminar)] {
            try {
                const QVariant v = EscalarEnTarea(c->m_conexion, servidor, destino, cuenta, valores);
                // A null answer counts as 0, while a failed count leaves m_filas at -1 and sets
                // m_error.
                c->m_filas = v.isNull() ? 0 : v.toLongLong();
            } catch (const ErrorVeltrano &e) {
                c->m_error = e;
            } catch (const std::exception &e) {
                c->m_error = ErrorVeltrano(QString::fromLocal8Bit(e.what()));
            }
            c->m_conexion.pasarAHilo(hilo);
            QMetaObject::invokeMethod(
                receptor, [c, alTerminar] { alTerminar(c); }, Qt::QueuedConnection);
            // Comes last, so that all the task wrote is visible to the thread that acquires it.
            c->m_terminada.release();
        });
    return c;
}

void CuentaRejilla::esperar()
{
    // The task releases the semaphore once, so a second acquire would block for good.
    if (m_esperada)
        return;
    m_terminada.acquire();
    m_esperada = true;
    if (m_conexion.abierta())
        m_duena.devolverConexion(std::exchange(m_conexion, BaseDatos()));
}
