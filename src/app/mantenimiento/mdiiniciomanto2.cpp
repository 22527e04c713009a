#include "mdiiniciomanto2.h"

#include "common/documentos/mantenimientosaldos.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/ventanas/barraprogreso.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

MDIInicioManto2::MDIInicioManto2(QWidget *parent)
    : MDIInicioManto2(entorno().base, parent)
{}

MDIInicioManto2::MDIInicioManto2(const BaseDatos &bd, QWidget *parent)
    : DialogoProceso(parent)
    , m_bd(bd)
    , m_msg(new QLabel(QStringLiteral("¡ Saldos !"), this))
    , m_barra(new QProgressBar(this))
{
    setObjectName(QStringLiteral("MDIInicioManto2"));
    setWindowTitle(QStringLiteral("Saldos y Pagos"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_msg->setObjectName(QStringLiteral("Msg"));
    m_msg->setAlignment(Qt::AlignCenter);
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPointSize(18);
    letra.setBold(true);
    m_msg->setFont(letra);

    m_barra->setRange(0, PasosMantenimientoSaldos().size());
    m_barra->setValue(0);
    m_barra->setTextVisible(false);
    ColorearBarraProgreso(m_barra, ColorBarraProgreso);

    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 20, 24, 20);
    columna->setSpacing(14);
    columna->addWidget(m_msg);
    columna->addWidget(m_barra);
    setFixedSize(360, 130);
}

void MDIInicioManto2::ejecutar()
{
    ConManejoDeErrores([this] {
        EjecutarMantenimientoSaldos(m_bd, [this](int paso, const QString &titulo) {
            setWindowTitle(titulo);
            m_barra->setValue(paso - 1);
            Q_EMIT pasoIniciado(paso, titulo);
            QCoreApplication::processEvents();
        });
        m_barra->setValue(m_barra->maximum());
    });
}
