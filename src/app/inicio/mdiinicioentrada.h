#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// What the load of the login window decided.
enum class InicioEntrada {
    Terminar,       // the program ends (number format, no database chosen)
    EntradaDirecta, // no user is an administrator: the main window opens at once
    Login,          // the window stays open for the user and password
};

// The login window ("Veltrano"), the program's first window: its load prepares
// the workstation part of the session and chooses the company database; then
// the user logs in, or enters directly while no user is an administrator.
class MDIInicioEntrada : public QWidget
{
    Q_OBJECT
public:
    explicit MDIInicioEntrada(QWidget *parent = nullptr);

    // The load. Shows its messages and dialogs through ui().
    InicioEntrada cargar();

    // "Entrar": checks the user and password; on success emits accesoConcedido
    // and closes.
    void Entrar();

    QLabel *Nombre;      // the computer's name
    QLabel *Path;        // the database path; a double click forgets the choice
    QLineEdit *Datos[2]; // 0 user, 1 password
    QPushButton *Aceptar;
    QPushButton *Salir;

Q_SIGNALS:
    // The user may enter: the main window opens (before this window closes, so
    // that the program does not end with it).
    void accesoConcedido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void habilitarEntrar();
};
