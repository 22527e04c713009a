#include "dialogoproceso.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

void DialogoProceso::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_iniciado)
        return;
    m_iniciado = true;
    // Start from the event loop of exec(), once the window is shown.
    QTimer::singleShot(0, this, &DialogoProceso::correr);
}

void DialogoProceso::correr()
{
    m_enCurso = true;
    QCoreApplication::processEvents();
    ejecutar();
    m_enCurso = false;
    accept();
}

void DialogoProceso::reject()
{
    if (!m_enCurso)
        QDialog::reject();
}

void DialogoProceso::closeEvent(QCloseEvent *evento)
{
    if (m_enCurso)
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}
