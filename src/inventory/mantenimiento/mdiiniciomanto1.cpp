#include "mdiiniciomanto1.h"

#include "mantenimientoinventario.h"

#include "common/sesion/entorno.h"
#include "common/ventanas/barraprogreso.h"

#include <QProgressBar>

MDIInicioManto1::MDIInicioManto1(QWidget *parent)
    : MDIInicioManto1(entorno().base, parent)
{}

MDIInicioManto1::MDIInicioManto1(const BaseDatos &bd, QWidget *parent)
    : DialogoProceso(QStringLiteral("MDIInicioManto1"), QStringLiteral("Inventario de PRODUCTOS"), parent)
    , Msg(crearMensaje(QStringLiteral("Msg"), QStringLiteral("¡ Inventariando !"), 18))
    , Barra(crearBarra(QStringLiteral("Barra")))
    , m_bd(bd)
{
    Barra->setRange(0, PasosMantenimientoInventario());
    Barra->setValue(0);
    ColorearBarraProgreso(Barra, ColorBarraProgreso);
    setFixedSize(360, 130);
}

void MDIInicioManto1::ejecutar()
{
    // A failure leaves here for the window's MostrarError, which closes it.
    MantenimientoInventario(m_bd, [this](int paso, const QString &texto) { iniciarPaso(paso, texto); });
    Barra->setValue(Barra->maximum());
}
