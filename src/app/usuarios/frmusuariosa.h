#pragma once

#include "app/usuarios/ventanacuentausuario.h"

// The add window of an account ("Usuarios  ALTAS"): a new user with a
// password, a store and the two flags; the first account of a table without
// administrators becomes one. After the save the list gets the new row.
class FrmUsuariosA : public VentanaCuentaUsuario
{
    Q_OBJECT
public:
    explicit FrmUsuariosA(FrmUsuarios &lista);

protected:
    bool guardable() const override;
    void guardar() override;
};
