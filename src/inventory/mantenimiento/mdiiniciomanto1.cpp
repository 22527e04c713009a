/*
 * Shows the stock maintenance run as a dialog. The constructors give the base the number of steps,
 * and ejecutar passes each step notice to iniciarPaso; the bar is filled to its maximum only once
 * the run has returned.
 */
#include "mdiiniciomanto1.h"

#include "mantenimientoinventario.h"

#include "common/sesion/entorno.h"

#include <QProgressBar>

MDIInicioManto1::MDIInicioManto1(QWidget *parent)
    : MDIInicioManto1(entorno().base, parent)
{}

MDIInicioManto1::MDIInicioManto1(const BaseDatos &bd, QWidget *parent)
    : DialogoMantenimiento(QStringLiteral("MDIInicioManto1"), QStringLiteral("Inventario de PRODUCTOS"),
                           QStringLiteral("¡ Inventariando !"), PasosMantenimientoInventario(), bd, parent)
{}

void MDIInicioManto1::ejecutar()
{
    // A failure leaves here for the window's MostrarError, which closes it.
    MantenimientoInventario(m_bd, [this](int paso, const QString &texto) { iniciarPaso(paso, texto); });
    Barra->setValue(Barra->maximum());
}
