#include "cajanotas.h"

#include "common/sesion/empresa.h"
#include "common/texto/texto.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QSignalBlocker>

CajaNotas::CajaNotas(int longitud, const QColor *colorFoco, const Empresa *empresa, QWidget *padre)
    : QPlainTextEdit(padre)
    , m_longitud(longitud)
    , m_colorFoco(colorFoco)
    , m_empresa(empresa)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Connected first, so that every later listener of the change reads the
    // text already cased and cut.
    connect(this, &QPlainTextEdit::textChanged, this, &CajaNotas::alCambiar);
}

void CajaNotas::setText(const QString &texto)
{
    if (texto != toPlainText())
        setPlainText(texto);
}

void CajaNotas::alCambiar()
{
    QString texto = toPlainText();
    QString nuevo = texto;
    if (m_empresa && m_empresa->Utilizar_Mayusculas)
        nuevo = nuevo.toUpper();
    // Typing or pasting past what the column holds keeps the first part, as a
    // line box's length limit does.
    if (m_longitud > 0 && nuevo.size() > m_longitud)
        nuevo.truncate(m_longitud);
    if (nuevo == texto)
        return;
    const int cursor = textCursor().position();
    {
        const QSignalBlocker bloqueo(this);
        setPlainText(nuevo);
    }
    QTextCursor c = textCursor();
    c.setPosition(qMin(cursor, int(nuevo.size())));
    setTextCursor(c);
}

void CajaNotas::limpiar()
{
    setText(LimpiarTexto(toPlainText()));
}

void CajaNotas::colorDeFondo(const QColor &color)
{
    QPalette paleta = palette();
    paleta.setColor(QPalette::Base, color);
    setPalette(paleta);
}

void CajaNotas::focusInEvent(QFocusEvent *evento)
{
    limpiar();
    if (m_colorFoco)
        colorDeFondo(*m_colorFoco);
    // The whole text selected, so that typing replaces it as in a line box.
    if (evento->reason() != Qt::PopupFocusReason)
        selectAll();
    QPlainTextEdit::focusInEvent(evento);
}

void CajaNotas::focusOutEvent(QFocusEvent *evento)
{
    if (evento->reason() != Qt::PopupFocusReason) {
        limpiar();
        colorDeFondo(QApplication::palette(this).color(QPalette::Base));
    }
    QPlainTextEdit::focusOutEvent(evento);
}
