#pragma once

#include "catalogs/edicion/frmedicioncatalogo.h"

// What the agent add and edit windows share: the boxes of the agent's data
// (Datos(0) to Datos(11) and the store Datos(25)) with their columns, tags and
// lengths, the e-mail box always lower-cased, and the store rule of the save.
// Neither window checks a field beyond the right and the list's password.
class FrmAgentesComun : public FrmEdicionCatalogo
{
    Q_OBJECT
public:
    FrmAgentesComun(Modo modo, QWidget *padre = nullptr);

protected:
    // The notes box, whose index differs between the windows.
    void agregarAnotaciones(int indice);
    void completarValores(QVariantMap &valores) override;
};
