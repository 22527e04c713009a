#pragma once

#include "lists/ventanalista/ventanalista.h"

class QAction;

// The user list ("Usuarios"): a fixed list of its own, not a configurable
// list of `tablas`. It shows the accounts (every account to an administrator,
// only their own to anybody else) and is the way into the account windows,
// the rights editor and the delete of users. It offers no search, filter,
// working year, print or list designer, so the list keys of the base do not
// reach it.
class FrmUsuarios : public VentanaLista
{
    Q_OBJECT
public:
    explicit FrmUsuarios(QWidget *padre = nullptr);

    // The load: the fixed query over the logged user's accounts, the column
    // layout, and the buttons a user who is not an administrator does not get.
    void Form_Load() override;

    // Toolbar button n (1 to 9, separators counted).

    // The list's actions; each acts only while its button is visible, and all
    // but Altas only while the grid holds a data row.
    void Altas();
    void Borrar();
    void Cambios();
    void Copiar();
    void Permisos();

protected:
    // This list's own keys, never the list keys of the base.
    bool teclaLista(int clave, Qt::KeyboardModifiers modificadores) override;
    bool event(QEvent *evento) override;

private:
    bool hayFilas() const;
    bool puede(int n) const;
    void menuContextual();
};
