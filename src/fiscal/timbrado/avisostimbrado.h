#pragma once

#include "platform/ui/interfazusuario.h"

#include <QCoreApplication>
#include <QString>

// The boxes, pointer and yields of stamping and regeneration: every box
// carries the single button OK.

inline void AvisoErrorTimbrado(const QString &texto)
{
    MsgBox(texto, Botones::Aceptar, Icono::Critico);
}

inline void AvisoAdvertenciaTimbrado(const QString &texto)
{
    MsgBox(texto, Botones::Aceptar, Icono::Exclamacion);
}

inline void AvisoSimpleTimbrado(const QString &texto)
{
    MsgBox(texto, Botones::Aceptar, Icono::Ninguno);
}

// The hourglass for the whole operation, the default pointer at every exit.
struct PunteroTimbrado
{
    PunteroTimbrado() { ui().cursorEspera(); }
    ~PunteroTimbrado() { ui().cursorNormal(); }
    PunteroTimbrado(const PunteroTimbrado &) = delete;
    PunteroTimbrado &operator=(const PunteroTimbrado &) = delete;
};

// Timers and painting run; the user's input waits, so nothing can start a
// second stamping or regeneration meanwhile.
inline void CederTimbrado()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
