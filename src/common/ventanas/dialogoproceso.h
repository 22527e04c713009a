#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// A modal window that does its work once, as soon as it is up and painted, and
// closes itself at the end. While it runs, Escape and the close box wait for
// its end; a work that may stop half-way gives the window a "&Detener" button
// (crearDetener) and tests detenido() between its steps. A failure that escapes the work
// goes to MostrarError, and the window closes all the same.
//
// Its face is a message in large bold letters, with a bar under it where the
// work has steps: the window makes them through crearMensaje and crearBarra,
// which lay them out one under the other, and keeps them as its own controls.
class DialogoProceso : public QDialog
{
    Q_OBJECT
public:
    // `nombre` is the window's design name, `titulo` its caption.
    DialogoProceso(const QString &nombre, const QString &titulo, QWidget *parent = nullptr);

public Q_SLOTS:
    void reject() override;

Q_SIGNALS:
    // A step is about to start; the window already shows it (iniciarPaso).
    void pasoIniciado(int paso, const QString &texto);

protected:
    // The work. The window has painted once before it starts and closes
    // (accept) when it returns.
    virtual void ejecutar() = 0;

    // The message: centred, in bold "Liberation Sans" of `puntos` points.
    QLabel *crearMensaje(const QString &nombre, const QString &texto, int puntos);
    // The bar under the message, without its percentage; iniciarPaso moves it.
    QProgressBar *crearBarra(const QString &nombre);
    // Step `paso` (from 1) is about to start and the window shows its text:
    // the bar counts the steps before it as done, pasoIniciado is emitted and
    // the window repaints before the step runs.
    void iniciarPaso(int paso, const QString &texto);

    // "&Detener": asks "Detener éste módulo actual" (Yes, No, Cancel); Yes
    // sets the stop flag, which the work clears when its loop starts.
    QPushButton *crearDetener();
    void preguntarDetener();
    void limpiarDetener() { m_detenido = false; }
    bool detenido() const { return m_detenido; }
    // Before item `hechos` (from 0) of `total`: yields to the window system so
    // that "&Detener" can be clicked, answers false once stopped, else shows
    // hechos / total x 100 on the bar.
    bool seguir(int hechos, int total);

    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void correr();

    QVBoxLayout *m_columna;
    QProgressBar *m_barra = nullptr;
    bool m_iniciado = false;
    bool m_enCurso = false;
    bool m_detenido = false;
};
