#pragma once

#include <QLineEdit>

struct Sesion;

// Shows every character of a box as "+" (the login's user box is masked too).
void EnmascararConMas(QLineEdit *caja);

// A password box: every typed character shows as "+", and its text is exactly
// what was typed (never trimmed, cleaned or upper-cased), so a password can be
// compared with its stored hash. It takes the focus colour of `sesion` (the
// window passes the session's record, read at each focus) while it has the
// focus and selects its whole text when it gets it.
class CajaContrasena : public QLineEdit
{
    Q_OBJECT
public:
    explicit CajaContrasena(const Sesion &sesion, QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    const Sesion &m_sesion;
    QPalette m_paletaNormal;
};
