#pragma once

#include <QDialog>
#include <QString>

class CajaContrasena;

// The expected password of a guard whose password is not set anywhere (the
// manager's, while no user is a manager and the installation sets none): no
// typed text opens it, the empty one included.
inline const QString kContrasenaNoEstablecida = QStringLiteral("\x01sin-contrasena");
class QLabel;

// How a stored password hash is verified: against the typed text exactly (a
// user's password), or against the typed text upper-cased (the operation
// passwords a list keeps, hashed in capitals because the prompt always
// compared them in capitals).
enum class HashAutorizacion { Exacto, Mayusculas };

// Whether a typed password opens an operation guarded by `esperada`. A stored
// password hash verifies the typed text as `hash` says. A password kept in the
// clear (the installation's, one named by a list) matches the typed text
// exactly or, as the old upper-casing prompt compared, its upper-case form:
// the typed text itself, or with the company's capitals setting on the typed
// text upper-cased too. An empty expected password opens with an empty box;
// kContrasenaNoEstablecida opens with nothing.
bool AutorizacionCorresponde(const QString &esperada, const QString &tecleada, bool mayusculas,
                             HashAutorizacion hash = HashAutorizacion::Exacto);

// The password prompt ("Permisos"): shows Dialogo.Mensaje, takes a password and
// sets Dialogo.Aceptado when it opens Dialogo.ContrasenaEsperada. It has no
// buttons: Enter checks, Esc (or the close box) leaves with Dialogo.Aceptado as
// it was.
class MDIInicioAutorizacion : public QDialog
{
    Q_OBJECT
public:
    explicit MDIInicioAutorizacion(QWidget *parent = nullptr);

    // The check that Enter runs: closes the dialog on a right password, or
    // warns and selects the typed text for the next try.
    void ValidarAutorizacion();

    // The callers' sequence: fills the slots, clears Dialogo.Aceptado, shows the
    // prompt modally and answers Dialogo.Aceptado.
    static bool Pedir(const QString &mensaje, const QString &contrasenaEsperada, QWidget *parent = nullptr,
                      HashAutorizacion hash = HashAutorizacion::Exacto);

    QLabel *Tl;
    CajaContrasena *Autorizar;
    // How an expected password hash is verified.
    HashAutorizacion FormaHash = HashAutorizacion::Exacto;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
