#pragma once

#include <QString>
#include <Qt>

struct Empresa;
class QLineEdit;
class QWidget;

// The text-box side of the text routines: thin wrappers that apply them to a
// QLineEdit. A password box (one marked by MarcarContrasena) is never upper-
// or lower-cased nor cleaned: a password is exactly what was typed. The mark
// is a property of the box, not its echo mode, so a password shown in the
// clear ("Mostrar") stays a password, and a box masked for privacy only (the
// login's user name) is cleaned like any other.

bool EsCajaContrasena(const QLineEdit *caja);

// Marks a box as a password box and masks it.
void MarcarContrasena(QLineEdit *caja);

// Marks a box that is masked for privacy but holds no password (the login's
// user name): it is trimmed, cleaned and cased like any other box.
void MarcarSoloEnmascarada(QLineEdit *caja);

// Upper-cases the box's text in place, keeping the caret where it was, when
// the company setting Utilizar_Mayusculas is on; nothing when it is off.
void AplicarMayusculas(QLineEdit *caja, const Empresa &empresa);
// Lower-cases it in place, always (the e-mail boxes).
void AplicarMinusculas(QLineEdit *caja);
// Applies the rule above at every change of the box's text; `empresa` (the
// window passes the session's record) is read at each change.
void ActivarMayusculas(QLineEdit *caja, const Empresa &empresa);
void ActivarMinusculas(QLineEdit *caja);

// The box's text becomes FormatearNumero of its text ("0" or "#,##0.00").
void FormatearNumero(QLineEdit *caja, bool entero);

// The box's text cleaned for storing (LimpiarTexto), or as typed for a
// password box.
QString LimpiarTexto(const QLineEdit *caja, bool soloLetras = false);

// Keys in entry windows: Enter and the Down arrow move the focus to the next
// control, the Up arrow to the previous one, Esc to the window's "Salir"
// button; none of them types a character.
enum class AccionTecla { Ninguna, Siguiente, Anterior, Salir };
AccionTecla AccionDeTecla(int tecla, Qt::KeyboardModifiers modificadores);
// Gives a box those keys; salir may be null (Esc then does nothing).
void InstalarTeclasEntrada(QWidget *caja, QWidget *salir);
