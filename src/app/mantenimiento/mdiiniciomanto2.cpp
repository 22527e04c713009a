#include "mdiiniciomanto2.h"

#include "common/documentos/mantenimientosaldos.h"
#include "common/sesion/entorno.h"
#include "common/ventanas/barraprogreso.h"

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
    EjecutarMantenimientoSaldos(m_bd, [this](int paso, const QString &titulo) {
        setWindowTitle(titulo);
        iniciarPaso(paso, titulo);
    });
    Barra->setValue(Barra->maximum());
}
