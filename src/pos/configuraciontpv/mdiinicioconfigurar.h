#pragma once

#include "pos/configuraciontpv/guardadoconfiguraciontpv.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class Rejilla;

// "Configurar  TPV": the terminal settings of the user chosen in `Usuario`
// (the logged user when it opens): ten boxes and the grid of the three print
// sets. "Guardar" writes them into the shown user's row and the rows of the
// users marked in `Lista` (only the administrator's while the administrator is
// shown), reloads the logged user's settings and closes. Esc in a box or the
// grid goes to "Salir", and on "Salir" (where the window opens) closes it
// without saving.
class MDIInicioConfigurar : public QDialog
{
    Q_OBJECT
public:
    explicit MDIInicioConfigurar(QWidget *padre = nullptr);
    ~MDIInicioConfigurar() override;

    QLabel *Label1;
    QComboBox *Usuario;
    QToolButton *Usuarios;
    QCheckBox *Check0;
    QListWidget *Lista;
    std::array<QLabel *, 10> Etiq{};
    std::array<QLineEdit *, 10> Datos{};
    std::array<QLabel *, 2> Nombre{};
    // Beside "Pantalla de cobro": what its number does when it names no
    // payment screen.
    QLabel *AvisoCobro;
    Rejilla *Fg1;
    QPushButton *Guardar;
    QPushButton *Salir;

    void CargarUsuarios();
    void MostrarConfiguracion();
    void GuardarConfiguracion();

    // What the boxes and the grid hold, and the other way round.
    TextosConfiguracionTpv textos() const;
    void mostrarTextos(const TextosConfiguracionTpv &t);
    // The grid's Enter: the next cell, row by row, the last one back to column
    // 1 of its own row.
    void siguienteCelda();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construirRejilla();
    void marcarUsuarios();
    bool pegadoLargo(QLineEdit *caja);
    void teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida);
};
