#pragma once

#include "lists/bajas/dialogocaja.h"

// The reason of a document's cancellation ("Motivo de Baja"): a reason of up
// to 150 characters; "&Aceptar" is enabled only while the box holds text, and
// hands back through Dialogo.Aceptado and Dialogo.Motivo the reason composed
// with the workstation's date and the user (MotivoDeBaja). "&Cancelar", Esc on
// a closed box or the close box leave Dialogo.Motivo as it was.
class MDIInicioMotivo : public DialogoCaja
{
    Q_OBJECT
public:
    explicit MDIInicioMotivo(QWidget *padre = nullptr);

    QLabel *Label1;
    CajaMultilinea *Datos;

private:
    void aceptar();
};
