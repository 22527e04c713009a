/*
 * Runs the balances steps on the database given at construction and reports each one through the
 * window's title and progress. The run answers how many steps failed, and that number chooses
 * between an information box and a warning with the count.
 */
#include "mdiiniciomanto2.h"

#include "common/documentos/mantenimientosaldos.h"
#include "common/sesion/entorno.h"
#include "platform/ui/interfazusuario.h"

#include <QProgressBar>

MDIInicioManto2::MDIInicioManto2(QWidget *parent)
    : MDIInicioManto2(entorno().base, parent)
{}

MDIInicioManto2::MDIInicioManto2(const BaseDatos &bd, QWidget *parent)
    : DialogoMantenimiento(QStringLiteral("MDIInicioManto2"), QStringLiteral("Saldos y Pagos"),
                           QStringLiteral("¡ Saldos !"), PasosMantenimientoSaldos().size(), bd, parent)
{}

void MDIInicioManto2::ejecutar()
{
    // The callback runs as each step is announced and works on this window, which outlives the
    // call.
    const int fallidos = EjecutarMantenimientoSaldos(m_bd, [this](int paso, const QString &titulo) {
        setWindowTitle(titulo);
        iniciarPaso(paso, titulo);
    });
    Barra->setValue(Barra->maximum());
    // Closes the window first, so that the result box does not appear over a finished progress
    // bar.
    accept();
    const int pasos = static_cast<int>(PasosMantenimientoSaldos().size());
    // With seven steps and two failures the warning reads 5 of 7; with none, the information box
    // gives all 7.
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
