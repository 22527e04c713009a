#pragma once

#include <functional>

class FrmReporte;
class QWidget;

// The property box's cell-button action on the current object: row `fila`
// of the property grid, column `columna`. The objects' double-clicks call
// it; until the property box installs its own it answers "Disponible
// próximamente".
using AccionBotonPropiedad = std::function<void(FrmReporte *ventana, int fila, int columna)>;
AccionBotonPropiedad &AccionPulsarBotonPropiedad();
void PulsarBotonPropiedad(FrmReporte *ventana, int fila, int columna);

// The designer window that holds the widget; null for a canvas on its own.
FrmReporte *VentanaDe(const QWidget *w);
