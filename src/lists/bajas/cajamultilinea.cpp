/*
 * Inside the editor a line break is a single LF; it becomes CR LF only where text leaves the box
 * or is measured. Every change arrives at alCambiar through textChanged, which applies capitals
 * and the length limit and writes back only when the result differs. The focus events clean the
 * text through limpiar, whose rewrite passes through alCambiar too. Keys that move the focus are
 * consumed before the base class sees them.
 */
#include "cajamultilinea.h"

#include "common/sesion/empresa.h"
#include "common/texto/texto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>

CajaMultilinea::CajaMultilinea(int maximo, const Empresa &empresa, const QColor &colorFoco, QWidget *padre)
    : QPlainTextEdit(padre)
    , m_maximo(maximo)
    , m_empresa(empresa)
    , m_colorFoco(colorFoco)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::textChanged, this, &CajaMultilinea::alCambiar);
}

QString CajaMultilinea::ConRetornos(const QString &texto)
{
    QString t = texto;
    // Existing CR LF pairs are collapsed first, otherwise they would turn into CR CR LF.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

QString CajaMultilinea::texto() const
{
    return ConRetornos(toPlainText());
}

void CajaMultilinea::fijarTexto(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(t);
}

void CajaMultilinea::alCambiar()
{
    if (m_cambiando)
        return;
    // The setPlainText below emits textChanged again; the flag makes that nested call return at
    // once.
    m_cambiando = true;
    const QString actual = toPlainText();
    QString nuevo = m_empresa.Utilizar_Mayusculas ? actual.toUpper() : actual;
    QTextCursor cursor = textCursor();
    int posicion = cursor.position();
    // Past the maximum, what was just typed or pasted before the caret goes.
    const int exceso = int(ConRetornos(nuevo).size()) - m_maximo;
    if (exceso > 0) {
        // Walks back from the caret until the excess is covered, a break counting 2: with a
        // maximum of 10 and 12 stored characters, one break just before the caret is enough.
        int quitar = 0;
        int largo = 0;
        while (largo < exceso && quitar < posicion) {
            ++quitar;
            largo += nuevo.at(posicion - quitar) == QLatin1Char('\n') ? 2 : 1;
        }
        nuevo.remove(posicion - quitar, quitar);
        posicion -= quitar;
        // When too little text stands before the caret, the rest is cut from the end.
        while (int(ConRetornos(nuevo).size()) > m_maximo)
            nuevo.chop(1);
    }
    if (nuevo != actual) {
        setPlainText(nuevo);
        cursor = textCursor();
        cursor.setPosition(qMin(posicion, int(nuevo.size())));
        setTextCursor(cursor);
    }
    m_cambiando = false;
}

void CajaMultilinea::pintarFondo(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void CajaMultilinea::limpiar()
{
    const QString limpio = LimpiarTexto(texto());
    if (limpio != texto())
        fijarTexto(limpio);
}

void CajaMultilinea::focusInEvent(QFocusEvent *evento)
{
    QPlainTextEdit::focusInEvent(evento);
    limpiar();
    pintarFondo(m_colorFoco);
    // Selecting comes last because a rewrite in limpiar would drop the selection.
    selectAll();
}

void CajaMultilinea::focusOutEvent(QFocusEvent *evento)
{
    limpiar();
    // The application's palette is asked, since the box's own still holds the focus colour.
    pintarFondo(QApplication::palette(this).color(QPalette::Base));
    QPlainTextEdit::focusOutEvent(evento);
}

void CajaMultilinea::keyPressEvent(QKeyEvent *evento)
{
    const int tecla = evento->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (tecla == Qt::Key_Escape) {
        if (m_salir)
            m_salir->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Tested before plain Enter, which ignores modifiers and would move the focus instead.
    if (enter && m_saltoConCtrl && (evento->modifiers() & Qt::ControlModifier)) {
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    if (enter || (!m_saltoConCtrl && tecla == Qt::Key_Down)) {
        focusNextChild();
        return;
    }
    if (!m_saltoConCtrl && tecla == Qt::Key_Up) {
        focusPreviousChild();
        return;
    }
    QPlainTextEdit::keyPressEvent(evento);
}
