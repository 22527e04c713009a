/*
 * Starts the desktop's mail program as a child process with the PDF on its argument list and
 * returns while it runs; a failed start or a bad ending comes back later, through the process's
 * signals, as the message handed to `alFallar`.
 */
#include "printing/vistaprevia/correoescritorio.h"

#include <QCoreApplication>
#include <QProcess>

QStringList ArgumentosCorreoEscritorio(const QString &pdf)
{
    return {QStringLiteral("--subject"),    QStringLiteral("Asunto del mensaje"),
            QStringLiteral("--body"),       QStringLiteral("Este es el texto del mensaje"),
            QStringLiteral("--attach"),     pdf,
            kDestinatarioEjemplo.toString()};
}

QString MensajeSinClienteCorreo(const QString &pdf)
{
    return QStringLiteral("Ningún programa de correo de este equipo respondió para abrir el mensaje.\n\n"
                          "El archivo PDF quedó en:\n")
           + pdf;
}

void EntregarAlClienteDeCorreo(const QString &pdf, const std::function<void(const QString &mensaje)> &alFallar)
{
    // Owned by the application, not by the window: the client may outlive
    // the preview that opened it.
    auto *proceso = new QProcess(QCoreApplication::instance());
    proceso->setProcessChannelMode(QProcess::ForwardedChannels);
    const auto fallar = [pdf, alFallar] {
        if (alFallar)
            alFallar(MensajeSinClienteCorreo(pdf));
    };
    QObject::connect(proceso, &QProcess::errorOccurred, proceso, [proceso, fallar](QProcess::ProcessError error) {
        // A crash raises both errorOccurred and finished, while a failed start raises
        // errorOccurred alone. Passing over a crash here leaves it to the finished handler, so the
        // process is released once and `alFallar` is called once.
        if (error != QProcess::FailedToStart)
            return;
        proceso->deleteLater();
        fallar();
    });
    QObject::connect(proceso, &QProcess::finished, proceso, [proceso, fallar](int codigo, QProcess::ExitStatus estado) {
        proceso->deleteLater();
        if (estado != QProcess::NormalExit || codigo != 0)
            fallar();
    });
    proceso->start(kProgramaCorreoEscritorio.toString(), ArgumentosCorreoEscritorio(pdf));
}
