/*
 * Looks for a pending code change when the dialog runs and carries it out on the database given at
 * construction. Progress comes back through an observer that moves the bar and the table name; the
 * session flag is set only after the whole change has returned.
 */
#include "mdiiniciocambiar.h"

#include "common/sesion/entorno.h"
#include "common/ventanas/avisoerror.h"
#include "common/ventanas/barraprogreso.h"

#include <QLabel>
#include <QProgressBar>

MDIInicioCambiar::MDIInicioCambiar(QWidget *parent)
    : MDIInicioCambiar(entorno().base, parent)
{}

MDIInicioCambiar::MDIInicioCambiar(const BaseDatos &bd, QWidget *parent)
    : DialogoProceso(QStringLiteral("MDIInicioCambiar"), QStringLiteral("Cambiar códigos"), parent)
    , Status(crearMensaje(QStringLiteral("Status"), QStringLiteral("?"), 12))
    , Pg(crearBarra(QStringLiteral("Pg")))
    , m_bd(bd)
{
    Pg->setVisible(false);
    setFixedSize(380, 120);
}

void MDIInicioCambiar::ejecutar()
{
    // A failure is shown only: the change stays pending and runs again at the
    // next start.
    ConAvisoDeError([this] {
        const CambioPendiente cambio = LeerCambioPendiente(m_bd);
        if (cambio.pendiente()) {
            ColorearFondoProgreso(Pg, entorno().sesion.ColorFoco);
            ColorearBarraProgreso(Pg, ColorBarraProgreso);
            Pg->setRange(0, PasosCambioCodigo().size());
            Pg->setValue(0);
            Pg->setVisible(true);
            // A copy, so that callbacks set through fijarObservador stay in force while alIniciar
            // alone is replaced, and the member is left as it was.
            ObservadorCambio o = m_observador;
            o.alIniciar = [this](int paso, const QString &tabla) {
                Status->setText(tabla);
                iniciarPaso(paso, tabla);
            };
            CambiarCodigo(m_bd, cambio, o);
            Pg->setValue(Pg->maximum());
            // Must stay after CambiarCodigo: an exception from it skips this line.
            entorno().dialogo.CodigoCambiado = true;
        }
    });
}
