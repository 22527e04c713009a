#pragma once

#include "catalogs/proveedores/frmproveedorescomun.h"

class CajaContrasena;

// The supplier edit window ("Proveedores  CAMBIOS"): the supplier of
// RegistroActual.Numero with its status as stored, the proposed account when
// it has none, and the tender password box. The password is kept as a salted
// hash and never shown: the box starts empty, and only a password typed into
// it replaces the stored one. The save recomputes the supplier's balance in
// the same unit of work.
class FrmProveedoresC : public FrmProveedoresComun
{
    Q_OBJECT
public:
    explicit FrmProveedoresC(QWidget *padre = nullptr);

    CajaContrasena *Clave; // Datos(17)

protected:
    void alCargar(Consulta &fila) override;
    void completarValores(QVariantMap &valores) override;
    void guardarAdemas(const BaseDatos &bd, qint32 numero) override;
};
