#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Rejilla;

// "Tallas": the pairs of one invoice line over its range of sizes, a whole
// and a half row per size; exchanged through tallasElegidas().
class MDIInicioPuntos : public QDialog
{
    Q_OBJECT
public:
    explicit MDIInicioPuntos(QWidget *padre = nullptr);

    QLineEdit *Datos(int i) const { return i == 0 ? m_inicial : m_final; }
    Rejilla *Fg1() const { return m_fg1; }
    QLabel *Cantidad() const { return m_cantidad; }

    // The size rows for the two boxes' range, rebuilt only when their count
    // differs; then the total again.
    void construirFilas();
    int recontar();
    void aceptar();

private:
    void siguienteCelda();

    QLineEdit *m_inicial;
    QLineEdit *m_final;
    Rejilla *m_fg1;
    QLabel *m_cantidad;
    QPushButton *m_aceptar;
    QPushButton *m_cancelar;
};
