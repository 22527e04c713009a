#pragma once

#include <QDialog>

#include <array>

class FrmUsuarios;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the add and the edit window of an account share: the six boxes
// (name, password, its confirmation, store, administrator and manager flags)
// with their labels, "Guardar" enabled by the window's save rule, "Salir",
// and the keys of entry windows. The name and the flags take the company's
// upper-casing and the cleaning of every entry box; the password boxes keep
// exactly what was typed and show "+" for each character.
class VentanaCuentaUsuario : public QDialog
{
    Q_OBJECT
public:
    std::array<QLineEdit *, 6> Datos{};
    std::array<QLabel *, 6> Etiquetas{};
    QPushButton *Guardar;
    QPushButton *Salir;

protected:
    VentanaCuentaUsuario(FrmUsuarios &lista, const QString &titulo);

    // Whether "Guardar" may be pressed with what the boxes hold.
    virtual bool guardable() const = 0;
    // "Guardar": validates, saves and closes, or warns and stays open.
    virtual void guardar() = 0;

    // The store box as a number, after the box's own formatting.
    double tienda() const;
    // The store check of both windows: a refused store warns and takes the
    // focus to the box.
    bool ValidarTienda();
    // Writes columns 1 to 4 of grid row `fila` of the list.
    void escribirFila(int fila);
    void evaluarGuardar();

    bool eventFilter(QObject *objeto, QEvent *evento) override;

    FrmUsuarios &m_lista;
};
