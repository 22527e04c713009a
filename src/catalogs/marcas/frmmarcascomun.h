#pragma once

#include "catalogs/edicion/frmedicioncatalogo.h"

#include <array>

class Rejilla;

// What the brand add and edit windows share: the number, the name, the
// highest margin Datos(2) and the grid Fg1 of the margins of levels 2 to 5,
// kept as a non-increasing chain (LimitarUtilidades) when the window starts,
// when Datos(2) is left and after every grid edit; the grid's keys and its
// copy entry; the margins the save stores; and the refusal of a margin of 100
// or more under the financial pricing method.
class FrmMarcasComun : public FrmEdicionCatalogo
{
    Q_OBJECT
public:
    FrmMarcasComun(Modo modo, QWidget *padre = nullptr);

    Rejilla *Fg1;

    // The margin chain over Datos(2) and the grid.
    void LimitarUtilidades();
    // The five margins as the save reads them: Datos(2), then rows 1 to 4.
    std::array<double, 5> utilidades() const;

protected:
    void alCargar(Consulta &fila) override;
    bool validar() override;
    void completarValores(QVariantMap &valores) override;
    void alSalirDeCaja(int indice) override;
    // Starts the window and runs the chain over what it shows.
    void iniciarMarca();

private:
    void crearRejilla();
    void siguienteFila();
    void menuRejilla(const QPoint &posicion);
};
