#include "mdiiniciomanto2.h"

#include "common/documentos/mantenimientosaldos.h"
#include "common/sesion/entorno.h"
#include "common/ventanas/barraprogreso.h"
#include "platform/ui/interfazusuario.h"

#include <QProgressBar>

MDIInicioManto2::MDIInicioManto2(QWidget *parent)
    : MDIInicioManto2(entorno().base, parent)
{}

MDIInicioManto2::MDIInicioManto2(const BaseDatos &bd, QWidget *parent)
    : DialogoProceso(QStringLiteral("MDIInicioManto2"), QStringLiteral("Saldos y Pagos"), parent)
    , Msg(crearMensaje(QStringLiteral("Msg"), QStringLiteral("¡ Saldos !"), 18))
    , Barra(crearBarra(QStringLiteral("Barra")))
    , m_bd(bd)
{
    Barra->setRange(0, PasosMantenimientoSaldos().size());
    Barra->setValue(0);
    ColorearBarraProgreso(Barra, ColorBarraProgreso);
    setFixedSize(360, 130);
}

void MDIInicioManto2::ejecutar()
{
    const int fallidos = EjecutarMantenimientoSaldos(m_bd, [this](int paso, const QString &titulo) {
        setWindowTitle(titulo);
        iniciarPaso(paso, titulo);
    });
    Barra->setValue(Barra->maximum());
    accept();
    const int pasos = static_cast<int>(PasosMantenimientoSaldos().size());
    if (fallidos == 0)
        MsgBox(QStringLiteral("Saldos y pagos recalculados: se terminaron los %1 pasos").arg(pasos), Botones::Aceptar,
               Icono::Informacion);
    else
        MsgBox(QStringLiteral("Saldos y pagos: se terminaron %1 de %2 pasos; los que fallaron dejaron sus datos como "
                              "estaban")
                   .arg(pasos - fallidos)
                   .arg(pasos),
               Botones::Aceptar, Icono::Exclamacion);
}
