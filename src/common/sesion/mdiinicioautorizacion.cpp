/*
 * Asks for a password in a modal box and judges it against an expected one. Pedir loads the shared
 * Dialogo slots before it builds the window, because the constructor copies the message from them.
 * Enter runs the check, which leaves its result in the same slots for Pedir to return.
 */
#include "mdiinicioautorizacion.h"

#include "common/sesion/cajacontrasena.h"
#include "common/sesion/entorno.h"
#include "platform/secretos/secretos.h"
#include "platform/ui/interfazusuario.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

bool AutorizacionCorresponde(const QString &esperada, const QString &tecleada, bool mayusculas, HashAutorizacion hash)
{
    // Tested first, since the plain comparison below would accept the marker's own text.
    if (esperada == kContrasenaNoEstablecida)
        return false;
    // The mayusculas setting plays no part for a hash; only the caller's choice of
    // HashAutorizacion decides whether capitals are applied.
    if (EsHashContrasena(esperada))
        return VerificarContrasena(hash == HashAutorizacion::Mayusculas ? tecleada.toUpper() : tecleada, esperada);
    const QString esperadaMayusculas = esperada.toUpper();
    // With "Clave" expected, "Clave" and "CLAVE" match, while "clave" matches only when mayusculas
    // is true.
    return tecleada == esperada || tecleada == esperadaMayusculas
           || (mayusculas && tecleada.toUpper() == esperadaMayusculas);
}

MDIInicioAutorizacion::MDIInicioAutorizacion(QWidget *parent)
    : QDialog(parent)
    , Tl(new QLabel(this))
    , Autorizar(new CajaContrasena(entorno().sesion, this))
{
    setObjectName(QStringLiteral("MDIInicioAutorizacion"));
    setWindowTitle(QStringLiteral("Permisos"));
    setModal(true);
    Tl->setObjectName(QStringLiteral("Tl"));
    Autorizar->setObjectName(QStringLiteral("Autorizar"));
    Tl->setText(entorno().dialogo.Mensaje);
    Tl->setWordWrap(true);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Tl);
    capa->addWidget(Autorizar);
    setMinimumWidth(300);
    Autorizar->setFocus();
}

void MDIInicioAutorizacion::ValidarAutorizacion()
{
    Dialogo &d = entorno().dialogo;
    d.Aceptado = false;
    if (AutorizacionCorresponde(d.ContrasenaEsperada, Autorizar->text(), entorno().empresa.Utilizar_Mayusculas,
                                FormaHash)) {
        d.Aceptado = true;
        accept();
        return;
    }
    MsgBox(QStringLiteral("Esta contraseña no corresponde para una autorización"), Botones::Aceptar,
           Icono::Exclamacion);
    Autorizar->setFocus();
    Autorizar->selectAll();
}

void MDIInicioAutorizacion::keyPressEvent(QKeyEvent *event)
{
    // Handled here and not passed on, so a wrong password leaves the prompt open.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ValidarAutorizacion();
        return;
    }
    // Esc (and the close box) reject, leaving Dialogo.Aceptado untouched.
    QDialog::keyPressEvent(event);
}

bool MDIInicioAutorizacion::Pedir(const QString &mensaje, const QString &contrasenaEsperada, QWidget *parent,
                                  HashAutorizacion hash)
{
    Dialogo &d = entorno().dialogo;
    d.Mensaje = mensaje;
    d.ContrasenaEsperada = contrasenaEsperada;
    d.Aceptado = false;
    MDIInicioAutorizacion dialogo(parent);
    // Set before exec, because the check reads it when Enter is pressed.
    dialogo.FormaHash = hash;
    dialogo.exec();
    // Esc leaves the false stored above, so it counts as a refusal.
    return entorno().dialogo.Aceptado;
}
