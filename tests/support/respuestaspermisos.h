#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class MDIInicioAutorizacion;

// The text that stands for leaving a password prompt with Esc.
inline const QString kEscPermisos = QStringLiteral("<Esc>");

// Answers the password prompts (MDIInicioAutorizacion) in order as they show:
// a text is typed and sent with Enter, kEscPermisos leaves. A wrong text
// leaves the prompt open for the next answer. Records each prompt's message
// and expected password once.
class RespuestasPermisos : public QObject
{
public:
    explicit RespuestasPermisos(QStringList respuestas);

    QStringList mensajes;
    QStringList esperadas;
    int sobrantes() const { return int(m_respuestas.size()); }
    bool sinGuion = false; // a prompt showed with no answer left

private:
    void responder();

    QStringList m_respuestas;
    QTimer m_reloj;
    QPointer<MDIInicioAutorizacion> m_ultimo;
};
