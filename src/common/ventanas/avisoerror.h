#pragma once

#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

#include <exception>

// The boundary of an operation whose failure is only shown: runs it, and a
// failure shows its description alone in a critical box (no number and no
// error log, unlike MostrarError) and ends it. Answers whether it finished.
template<typename F>
bool ConAvisoDeError(F &&operacion)
{
    try {
        operacion();
        return true;
    } catch (const ErrorVeltrano &error) {
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
    } catch (const std::exception &error) {
        MsgBox(QString::fromUtf8(error.what()), Botones::Aceptar, Icono::Critico);
    }
    return false;
}
