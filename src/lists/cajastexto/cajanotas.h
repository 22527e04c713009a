#pragma once

#include <QPlainTextEdit>

struct Empresa;
class QColor;

// A notes box: text of several lines, wrapped, with a vertical scroll bar,
// that otherwise behaves as the windows' line boxes do. Its text is cleaned on
// entering and leaving (LimpiarTexto keeps the line breaks inside), it takes
// the session's focus colour while it has the focus, it holds at most
// `longitud` characters (what the column stores), and it follows the
// company's upper-case setting. Tab moves the focus as in a line box.
class CajaNotas : public QPlainTextEdit
{
    Q_OBJECT
public:
    // `colorFoco` and `empresa` are read at each focus and change: the session
    // fills them after the window exists.
    CajaNotas(int longitud, const QColor *colorFoco, const Empresa *empresa, QWidget *padre = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &texto);
    int maxLength() const { return m_longitud; }

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    void alCambiar();
    void limpiar();
    void colorDeFondo(const QColor &color);

    int m_longitud;
    const QColor *m_colorFoco;
    const Empresa *m_empresa;
};
