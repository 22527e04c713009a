#pragma once

#include <QColor>
#include <QPlainTextEdit>

struct Empresa;

// The several-line text box of the small dialogs: the text in the program's
// form (lines separated by CR LF), a maximum length counted on that form, the
// company's capitals setting applied at every change, and the focus handling
// of every input box: entering it cleans the text (LimpiarTexto), paints it
// with the focus colour and selects it whole; leaving it cleans it again and
// gives back the window colour.
//
// Keys: Tab and Shift+Tab move the focus, Esc moves it to the `salir`
// control, Enter to the next control; with `saltoConCtrl` Ctrl+Enter starts a
// new line, otherwise Up and Down move to the previous and the next control.
// None of them types a character.
class CajaMultilinea : public QPlainTextEdit
{
    Q_OBJECT
public:
    CajaMultilinea(int maximo, const Empresa &empresa, const QColor &colorFoco, QWidget *padre = nullptr);

    QString texto() const;
    void fijarTexto(const QString &texto);

    int maximo() const { return m_maximo; }
    void fijarMaximo(int maximo) { m_maximo = maximo; }
    void fijarSalir(QWidget *salir) { m_salir = salir; }
    void fijarSaltoConCtrl(bool saltoConCtrl) { m_saltoConCtrl = saltoConCtrl; }

    // The text as the program stores it: line breaks as CR LF.
    static QString ConRetornos(const QString &texto);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    void alCambiar();
    void pintarFondo(const QColor &color);
    void limpiar();

    int m_maximo;
    const Empresa &m_empresa;
    QColor m_colorFoco;
    QWidget *m_salir = nullptr;
    bool m_saltoConCtrl = false;
    bool m_cambiando = false;
};
