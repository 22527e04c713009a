#include "platform/manejadores/manejadores.h"
#include "printing/destinatarios/enviocorreo.h"

// Until the recipients dialog and its send arrive, "Enviar" of the invoice
// preview says so.
void EnviarCorreoVistaPrevia(QWidget *, const QString &, const QString &, const std::function<bool(const QString &)> &)
{
    AvisarNoDisponible();
}
