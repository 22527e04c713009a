#include "mdiiniciocambiar.h"

#include "common/sesion/entorno.h"
#include "common/ventanas/barraprogreso.h"
#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

MDIInicioCambiar::MDIInicioCambiar(QWidget *parent)
    : MDIInicioCambiar(entorno().base, parent)
{}

MDIInicioCambiar::MDIInicioCambiar(const BaseDatos &bd, QWidget *parent)
    : DialogoProceso(parent)
    , m_bd(bd)
    , m_status(new QLabel(QStringLiteral("?"), this))
    , m_pg(new QProgressBar(this))
{
    setObjectName(QStringLiteral("MDIInicioCambiar"));
    setWindowTitle(QStringLiteral("Cambiar códigos"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setAlignment(Qt::AlignCenter);
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPointSize(12);
    letra.setBold(true);
    m_status->setFont(letra);

    m_pg->setObjectName(QStringLiteral("Pg"));
    m_pg->setTextVisible(false);
    m_pg->setVisible(false);

    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 20, 24, 20);
    columna->setSpacing(14);
    columna->addWidget(m_status);
    columna->addWidget(m_pg);
    setFixedSize(380, 120);
}

void MDIInicioCambiar::ejecutar()
{
    try {
        const CambioPendiente cambio = LeerCambioPendiente(m_bd);
        if (cambio.pendiente()) {
            ColorearFondoProgreso(m_pg, entorno().sesion.ColorFoco);
            ColorearBarraProgreso(m_pg, ColorBarraProgreso);
            m_pg->setRange(0, PasosCambioCodigo().size());
            m_pg->setValue(0);
            m_pg->setVisible(true);
            ObservadorCambio o = m_observador;
            o.alIniciar = [this](int paso, const QString &tabla) {
                m_status->setText(tabla);
                m_pg->setValue(paso - 1);
                Q_EMIT pasoIniciado(paso, tabla);
                QCoreApplication::processEvents();
            };
            CambiarCodigo(m_bd, cambio, o);
            m_pg->setValue(m_pg->maximum());
            entorno().dialogo.CodigoCambiado = true;
        }
    } catch (const ErrorVeltrano &e) {
        // Shown only: the change stays pending and runs again at the next start.
        MsgBox(e.descripcion(), Botones::Aceptar, Icono::Critico);
    } catch (const std::exception &e) {
        MsgBox(QString::fromUtf8(e.what()), Botones::Aceptar, Icono::Critico);
    }
}
