#pragma once

#include "app/mantenimiento/cambiocodigos.h"
#include "platform/db/basedatos.h"

#include "common/ventanas/dialogoproceso.h"

class QLabel;
class QProgressBar;

// "Cambiar códigos": carries out the product-code change pending in the company
// row (CambiarCodigo) as soon as it is shown, showing each table's name and a
// bar (pasoIniciado comes once they show it), and closes itself. Without a
// pending change it closes at once. When the change is complete
// Dialogo.CodigoCambiado becomes true; a failure is shown in a critical box
// (not logged) and Dialogo.CodigoCambiado keeps its value; the change stays
// pending for the next start, except when another product holds the new code,
// which drops it (CambiarCodigo). Shown modally by the product catalog's
// code-change window and by the session load.
class MDIInicioCambiar : public DialogoProceso
{
    Q_OBJECT
public:
    explicit MDIInicioCambiar(QWidget *parent = nullptr);
    explicit MDIInicioCambiar(const BaseDatos &bd, QWidget *parent = nullptr);

    QLabel *Status;
    QProgressBar *Pg;

    // Tests interrupt the change inside a step through this.
    void fijarObservador(ObservadorCambio observador) { m_observador = std::move(observador); }

protected:
    void ejecutar() override;

private:
    BaseDatos m_bd;
    ObservadorCambio m_observador;
};
