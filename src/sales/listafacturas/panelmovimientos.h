#pragma once

#include "lists/ventanalista/panelmovimientoslista.h"
#include "sales/listafacturas/accionesfacturas.h"

#include <QString>

class BaseDatos;

// The statement of the movements that lower an invoice's balance: one row
// per payment line naming the invoice (its amount applied), and one row per
// credit note naming it (the note's whole total). Two payment lines of one
// amount are two rows. The key is bound twice, once per branch.
QString SentenciaMovimientosFactura();

// The floating panel of an invoice's payments and credit notes over the
// invoice list: a payment opens in the customer payment window and a credit
// note in the customer credit-note window, both without Guardar; Image2
// shows the payment's voucher or previews the note.
class PanelMovimientos : public PanelMovimientosLista
{
    Q_OBJECT
public:
    PanelMovimientos(std::function<EntornoMovimientos()> entorno, QWidget *padre);

    // Opens the current movement's edit window for reading: the save is off
    // while it shows, and on again on every way out.
    void AbrirMovimiento() override;
    // The voucher of the current payment, or the preview of the current
    // credit note.
    void ImprimirMovimiento() override;
};
