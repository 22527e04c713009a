#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The hand-off of a PDF to the desktop's mail client: a new message with the
// file attached, for the user to complete and send. The program sends
// nothing itself.

// The program that opens the message ("xdg-email" of xdg-utils).
inline constexpr QStringView kProgramaCorreoEscritorio{u"xdg-email"};
// The recipient the new message proposes, for the user to replace: an
// address of a domain reserved for examples, which no one receives.
inline constexpr QStringView kDestinatarioEjemplo{u"destinatario@example.com"};

// Its arguments: the subject "Asunto del mensaje", the body "Este es el
// texto del mensaje", the attachment and the proposed recipient. Given as a
// list, never through a shell.
QStringList ArgumentosCorreoEscritorio(const QString &pdf);

// The message when no mail client answers, naming where the file stays.
QString MensajeSinClienteCorreo(const QString &pdf);

// Starts the hand-off and returns at once: the mail client may stay open
// as long as the user likes. When the program cannot start, or ends saying
// it found no client or failed, `alFallar` gets MensajeSinClienteCorreo
// (on the user-interface thread, later).
void EntregarAlClienteDeCorreo(const QString &pdf, const std::function<void(const QString &mensaje)> &alFallar);
