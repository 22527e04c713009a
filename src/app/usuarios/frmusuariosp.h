#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QToolButton;

// The rights editor ("Usuarios  PERMISOS"): the rights of the user chosen in
// the user box (the list's current row when it opens), written on "&Guardar"
// into that user and every user selected in the list beside it. The menu
// rights are the check marks of copies of the main window's four menus; the
// module, series and data rights are boxes on four tabs. The four check boxes
// are commands, never stored. The rights of a logged user change in memory
// at the next session load.
class FrmUsuariosP : public QDialog
{
    Q_OBJECT
public:
    explicit FrmUsuariosP(QWidget *padre = nullptr);

    QLabel *Label2;
    QComboBox *Usuario;
    QToolButton *Usuarios;
    QListWidget *Lista;
    QCheckBox *Check0;
    QCheckBox *Check1;
    QCheckBox *Check2;
    QCheckBox *Check3;
    QMenuBar *Menus;
    std::array<QMenu *, 4> mnu{}; // mnuReg, mnuCat, mnuRte, mnuUtil
    QTabWidget *TabStrip1;
    // Boxes 1 to 15, 20 to 28 and 30 to 42; the other indices are null.
    std::array<QLineEdit *, 43> Datos{};
    QPushButton *Guardar;
    QPushButton *Salir;

    void CargarUsuarios();
    void MostrarPermisos();
    void GuardarPermisosUsuarios();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLineEdit *caja(int indice, int largo, const QString &inicial);
    void marcarTodos(bool marcar);
    void seleccionarLista(bool todos);
};
