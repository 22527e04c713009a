#pragma once

#include "platform/ui/dialogos.h"

#include <optional>

class QPlainTextEdit;
class QPushButton;

// "Título": a label's caption in a box of several lines, with the codes
// that printing fills in listed beside it. Ctrl+Enter starts a new line; a
// plain Enter moves on to the next control.
class FrmReporteTitulo : public DialogoSinEscape
{
    Q_OBJECT
public:
    FrmReporteTitulo(const QString &titulo, const QColor &colorFoco, QWidget *padre = nullptr);

    static std::optional<QString> Pedir(const QString &titulo, const QColor &colorFoco, QWidget *padre = nullptr);

    QPlainTextEdit *Datos;
    QPushButton *Aceptar;
    QPushButton *Cancelar;

    const std::optional<QString> &resultado() const { return m_resultado; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void limpiar();
    QColor m_colorFoco;
    std::optional<QString> m_resultado;
};
