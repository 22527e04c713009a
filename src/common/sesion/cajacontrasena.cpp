#include "cajacontrasena.h"

#include "common/sesion/sesion.h"
#include "common/texto/entradatexto.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// The password character comes from the style: this one draws "+" and never
// shows the last typed character in the clear.
class EstiloContrasena : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *opcion, const QWidget *widget,
                  QStyleHintReturn *retorno) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '+';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, opcion, widget, retorno);
    }
};

} // namespace

void EnmascararConMas(QLineEdit *caja)
{
    // Based on the application's own style, so the box looks like its neighbours.
    auto *estilo = new EstiloContrasena(QStyleFactory::create(QApplication::style()->name()));
    estilo->setParent(caja);
    caja->setStyle(estilo);
    caja->setEchoMode(QLineEdit::Password);
}

CajaContrasena::CajaContrasena(const Sesion &sesion, QWidget *parent)
    : QLineEdit(parent)
    , m_sesion(sesion)
{
    EnmascararConMas(this);
    MarcarContrasena(this);
    m_paletaNormal = palette();
}

void CajaContrasena::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    const QColor foco = m_sesion.ColorFoco;
    if (foco.isValid()) {
        QPalette p = m_paletaNormal;
        p.setColor(QPalette::Base, foco);
        setPalette(p);
    }
    selectAll();
}

void CajaContrasena::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    setPalette(m_paletaNormal);
}
