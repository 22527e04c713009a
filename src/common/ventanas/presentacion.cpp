#include "presentacion.h"

#include "common/sesion/errores.h"
#include "platform/error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void MostrarPresentacion(const std::function<QWidget *()> &crearPresentacion)
{
    QPointer<QWidget> presentacion;
    ConManejoDeErrores([&] {
        presentacion = crearPresentacion ? crearPresentacion() : nullptr;
        if (!presentacion)
            throw ErrorVeltrano(QStringLiteral("No se puede mostrar la presentación"), -1);
        presentacion->show();
        QCoreApplication::processEvents();
        // Half a second on screen. The user's input waits meanwhile, as it
        // would behind a busy wait, but painting and timers go on.
        QEventLoop espera;
        QTimer::singleShot(500, &espera, &QEventLoop::quit);
        espera.exec(QEventLoop::ExcludeUserInputEvents);
        presentacion->close();
    });
    // Deleted on success and on failure alike (unless a close already did it).
    delete presentacion.data();
}
