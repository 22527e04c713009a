#pragma once

#include <QLineEdit>

// Shows every character of a box as "+" (the login's user box is masked too).
void EnmascararConMas(QLineEdit *caja);

// A password box: every typed character shows as "+", and its text is exactly
// what was typed (never trimmed, cleaned or upper-cased), so a password can be
// compared with its stored hash. It takes the session's focus colour while it
// has the focus and selects its whole text when it gets it.
class CajaContrasena : public QLineEdit
{
    Q_OBJECT
public:
    explicit CajaContrasena(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QPalette m_paletaNormal;
};
