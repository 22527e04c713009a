#pragma once

#include "app/usuarios/ventanacuentausuario.h"

#include <optional>

// The edit window of an account ("Usuarios  CAMBIOS"), on the list's current
// row. The name and the administrator flag are never changed here. Anybody
// may set a new password (empty boxes keep the stored one); an administrator
// may also change the store and the manager flag, and tick "&Mostrar" to see
// what is typed. After the save the list's current row is rewritten.
class FrmUsuariosC : public VentanaCuentaUsuario
{
    Q_OBJECT
public:
    explicit FrmUsuariosC(FrmUsuarios &lista);

    QCheckBox *Mostrar;

    // The load: the account of the list's current row into the boxes.
    void LeerUsuario();

protected:
    bool guardable() const override;
    void guardar() override;

private:
    bool m_leido = false;
    bool m_tieneContrasena = false;
};
