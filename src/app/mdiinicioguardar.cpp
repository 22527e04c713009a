/*
 * Shows a small modal notice while one backup copy is taken, then closes itself. The first
 * showEvent queues ejecutar on the event loop, and ejecutar makes the copy and accepts the dialog.
 * m_iniciada keeps a second show from starting another copy, and m_enCurso makes reject and
 * closeEvent hold the window open meanwhile.
 */
#include "mdiinicioguardar.h"

#include "app/respaldos.h"
#include "common/entorno.h"
#include "common/errores.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

MDIInicioGuardar::MDIInicioGuardar(QWidget *parent)
    : QDialog(parent)
    , m_msg(new QLabel(QStringLiteral("¡ Guardando Base de Datos !"), this))
{
    setObjectName(QStringLiteral("MDIInicioGuardar"));
    setWindowTitle(QStringLiteral("Guardar"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_msg->setObjectName(QStringLiteral("Msg"));
    m_msg->setAlignment(Qt::AlignCenter);
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPointSize(16);
    letra.setBold(true);
    m_msg->setFont(letra);

    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 20, 24, 20);
    columna->addWidget(m_msg);
    setFixedSize(380, 100);
}

void MDIInicioGuardar::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_iniciada)
        return;
    m_iniciada = true;
    // The copy starts once the window is up, from the event loop of exec().
    QTimer::singleShot(0, this, &MDIInicioGuardar::ejecutar);
}

void MDIInicioGuardar::ejecutar()
{
    m_enCurso = true;
    // Lets the notice paint before the copy occupies this thread.
    QCoreApplication::processEvents();
    ConManejoDeErrores([this] {
        const Entorno &e = entorno();
        // The assignment happens only when the copy succeeds, so an error leaves the path empty.
        m_copia = GuardarCopiaRespaldo(e.conexion, e.carpetas.Bak);
    });
    // Lowered before accept() so that the guards in reject and closeEvent no longer hold the
    // window.
    m_enCurso = false;
    accept();
}

// The copy cannot be stopped half-way: Escape and the close box wait for it.
void MDIInicioGuardar::reject()
{
    if (!m_enCurso)
        QDialog::reject();
}

void MDIInicioGuardar::closeEvent(QCloseEvent *evento)
{
    if (m_enCurso)
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}
