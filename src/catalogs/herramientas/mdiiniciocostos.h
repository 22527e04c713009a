#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class Rejilla;

// "Actualizar Costos" and its twin "Actualizar Precios": a pasted grid of
// codes and new costs (net prices) applied to the catalog row by row, or,
// with "A&gregar Productos", the listed products the catalog lacks added. A
// row turns red only when its product was stored; the closing message counts
// the rows that could not be.
class MDIInicioCostos : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kFilas = 50000;

    // netos: the net-price window (MDIInicioNetos).
    explicit MDIInicioCostos(bool netos, QWidget *padre = nullptr);

    Rejilla *Fg1() const { return m_fg1; }
    QLineEdit *Actualizar() const { return m_actualizar; }
    QCheckBox *Agregar() const { return m_agregar; }
    QPushButton *Guardar() const { return m_guardar; }

    // Ctrl+V: tab-separated text from the current cell, then the rows from
    // the current one down cleaned of header lines and over-long codes.
    void PegarPartidas(const QString &texto);
    // "Guardar": the update run or the quick-insert run.
    void guardar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The refusal of the first row whose value is no value above zero.
    QString rechazoDeValores() const;
    void correrActualizacion();
    void correrAlta();
    void siguienteCelda();
    void despuesDeEditar(int fila, int columna);

    bool m_netos;
    Rejilla *m_fg1;
    QLineEdit *m_actualizar = nullptr;
    QCheckBox *m_agregar;
    QPushButton *m_guardar;
    QPushButton *m_salir;
};
