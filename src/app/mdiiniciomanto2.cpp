/*
 * Runs the balance maintenance behind a modal window with a progress bar and closes when it ends.
 * The first showEvent queues ejecutar, which passes EjecutarMantenimientoSaldos a callback that
 * moves the title and the bar and emits pasoIniciado at each step. The work runs on the window's
 * own thread, so m_enCurso has to block closing while the callback processes events.
 */
#include "mdiiniciomanto2.h"

#include "common/entorno.h"
#include "common/errores.h"
#include "common/mantenimientosaldos.h"
#include "common/rutinas.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

// Works on the session's database; the other constructor takes the database from its caller.
MDIInicioManto2::MDIInicioManto2(QWidget *parent)
    : MDIInicioManto2(entorno().base, parent)
{
}

MDIInicioManto2::MDIInicioManto2(const BaseDatos &bd, QWidget *parent)
    : QDialog(parent)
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

    // One unit per maintenance step, so the bar's maximum is the number of steps.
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

void MDIInicioManto2::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_iniciada)
        return;
    m_iniciada = true;
    // Run once the window is up and painted, from the event loop of exec().
    QTimer::singleShot(0, this, &MDIInicioManto2::ejecutar);
}

void MDIInicioManto2::ejecutar()
{
    m_enCurso = true;
    ConManejoDeErrores([this] {
        QCoreApplication::processEvents();
        EjecutarMantenimientoSaldos(m_bd, [this](int paso, const QString &titulo) {
            setWindowTitle(titulo);
            // The bar counts finished steps: when step 3 begins it shows 2.
            m_barra->setValue(paso - 1);
            Q_EMIT pasoIniciado(paso, titulo);
            // Without this the new title and bar would not be painted until the run ended. It also
            // delivers key presses and close requests, which reject and closeEvent turn away.
            QCoreApplication::processEvents();
        });
        // The callback stops one short of the end, so the last step is counted here, and only when
        // the run returned without an error.
        m_barra->setValue(m_barra->maximum());
    });
    m_enCurso = false;
    accept();
}

// The run cannot be stopped half-way: Escape and the close box wait for its end.
void MDIInicioManto2::reject()
{
    if (!m_enCurso)
        QDialog::reject();
}

void MDIInicioManto2::closeEvent(QCloseEvent *evento)
{
    if (m_enCurso)
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}
