/*
 * Polls on a 5 ms timer for an active modal password prompt and types the next scripted answer
 * into it, since the code that opened the prompt may be waiting on it.
 */
#include "respuestaspermisos.h"

#include "common/sesion/cajacontrasena.h"
#include "common/sesion/entorno.h"
#include "common/sesion/mdiinicioautorizacion.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

RespuestasPermisos::RespuestasPermisos(QStringList respuestas)
    : m_respuestas(std::move(respuestas))
{
    connect(&m_reloj, &QTimer::timeout, this, &RespuestasPermisos::responder);
    m_reloj.start(5);
}

void RespuestasPermisos::responder()
{
    auto *d = qobject_cast<MDIInicioAutorizacion *>(QApplication::activeModalWidget());
    if (!d || !d->isVisible())
        return;
    // A prompt left open by a wrong answer comes back on a later tick; it gets another answer but
    // no second record.
    if (d != m_ultimo) {
        m_ultimo = d;
        mensajes << d->Tl->text();
        esperadas << entorno().dialogo.ContrasenaEsperada;
    }
    // With the script used up, Esc is sent so that the prompt is not left waiting for text.
    QString respuesta = kEscPermisos;
    if (m_respuestas.isEmpty())
        sinGuion = true;
    else
        respuesta = m_respuestas.takeFirst();
    if (respuesta == kEscPermisos) {
        QTest::keyClick(d->Autorizar, Qt::Key_Escape);
        return;
    }
    QTest::keyClicks(d->Autorizar, respuesta);
    QTest::keyClick(d->Autorizar, Qt::Key_Return);
}
