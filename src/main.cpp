/*
 * Fixes the process time zone before Qt starts, names the application, and returns what
 * IniciarPrograma gives as the exit code.
 */
#include "app/inicio/inicio.h"
#include "platform/manejadores/fuentesexternas.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    FijarZonaHorariaDelProceso();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Veltrano"));
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QApplication::setApplicationVersion(QStringLiteral(VELTRANO_VERSION));
    return IniciarPrograma(app);
}
