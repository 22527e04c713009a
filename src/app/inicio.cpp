#include "inicio.h"

#include "app/mdiinicio.h"
#include "app/mdiinicioentrada.h"
#include "platform/ui/interfazqt.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>

#include <clocale>

void AbrirVentanaPrincipal()
{
    auto *ventana = new MDIInicio;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->show();
}

int IniciarPrograma(QApplication &app)
{
    // The login window refuses a machine whose number format writes a comma
    // (it reads the regional settings through QLocale::system(), which this
    // does not change). The C library (libxml2, libxslt, printf-style
    // formatting) follows the locale Qt set at start: its numbers are pinned to
    // the point whatever the machine's settings.
    std::setlocale(LC_NUMERIC, "C");
    instalarUi(std::make_unique<InterfazQt>());
    auto *entrada = new MDIInicioEntrada;
    entrada->setAttribute(Qt::WA_DeleteOnClose);
    switch (entrada->cargar()) {
    case InicioEntrada::Terminar:
        delete entrada;
        return 0;
    case InicioEntrada::EntradaDirecta:
        delete entrada;
        AbrirVentanaPrincipal();
        break;
    case InicioEntrada::Login:
        QObject::connect(entrada, &MDIInicioEntrada::accesoConcedido, &AbrirVentanaPrincipal);
        entrada->show();
        break;
    }
    return app.exec();
}
