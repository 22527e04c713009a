#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Rejilla;

// The frame the data-field picker and the printer picker share: a list with
// its numbered fixed column, the current row's text below it, Aceptar and
// Cancelar. Enter or a double-click on a row accepts the current row, Esc
// closes with no result; the cursor stays on column 1.
class FrmReporteLista : public QDialog
{
    Q_OBJECT
public:
    FrmReporteLista(const QString &titulo, const QString &encabezado, int anchoTexto, QWidget *padre);

    Rejilla *Lista;
    QLineEdit *Texto;
    QLabel *Status;
    QVBoxLayout *Botones;
    QPushButton *Aceptar;
    QPushButton *Cancelar;

    const std::optional<QString> &resultado() const { return m_resultado; }

protected:
    // A row with its number and text.
    void agregar(int numero, const QString &texto);
    // Wide enough, from its opening size, to show every column whole beside
    // the vertical scroll bar.
    void ajustarAncho();
    // The current row: the first whose text equals `buscado` in any case,
    // else row 1; rows beyond 3 scrolled to show three above it.
    void ubicar(const QString &buscado);
    void aceptarFila();
    void terminar(const QString &resultado);
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    // The row ubicar chose, scrolled into view once the list has its size.
    int m_ubicada = 0;
    std::optional<QString> m_resultado;
};
