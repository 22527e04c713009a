#pragma once

#include "platform/manejadores/manejadores.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>

class ErrorVeltrano;

// The common error handler: the pointer back to the arrow, the description and
// number in a critical box titled "Veltrano", and the description in the
// month's error log. The operation that trapped the error ends afterwards.
void MostrarError(const ErrorVeltrano &error);
// Any other exception that reaches an operation's boundary: its what() text,
// with the number -1.
void MostrarError(const std::exception &error);

// The boundary of an operation that reports its own failures: runs it, hands any
// failure to MostrarError and answers whether it finished.
template<typename F>
bool ConManejoDeErrores(F &&operacion)
{
    try {
        operacion();
        return true;
    } catch (const std::exception &error) {
        MostrarError(error);
    }
    return false;
}

// Appends one line to the month's error log. A failure to write shows
// "Error en bitácora" and is otherwise dropped: the caller goes on.
void EscribirBitacora(const QString &texto);

// Where the log writes and what each line names comes from
// Manejadores::destinoBitacora, which the program links to the session at
// start; it is asked at every line, so a new session load or login is
// followed at once. The date and time come from Ahora() (FuentesExternas).

// The log's folder: the destination's folder once the session has set it;
// before that (database choice, login) a folder "Errores" in the user's
// application data.
QString CarpetaBitacora();
// "errores_" + month abbreviation + year + ".txt", e.g. errores_dic2026.txt.
QString NombreBitacora(const QDate &fecha);
// A log line without its CR LF.
QString LineaBitacora(const DestinoBitacora &destino, const QString &texto, const QDateTime &momento);
// "dd/mmmm/yyyy hh:mm:ss am/pm", Spanish month names, 12-hour clock.
QString FechaHoraBitacora(const QDateTime &momento);
