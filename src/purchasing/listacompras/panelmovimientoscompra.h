#pragma once

#include "lists/ventanalista/panelmovimientoslista.h"

#include <QString>

// The statement of the movements applied to a purchase: one row per supplier
// payment line naming the purchase ("CxP", the amount of that line), and one
// row per supplier credit note naming it ("NC PROVEEDOR", the note's whole
// total, however many of its lines name the purchase). Two payment lines of
// one amount are two rows. The key is bound twice, once per branch.
QString SentenciaMovimientosCompra();

// The floating panel of a purchase's payments and credit notes over the
// purchase list. A double click opens the payment (document "cxp") or the
// credit note ("notas proveedor") through the program's read-only viewers,
// with the key in RegistroActual.Pago or .Nota and the save switched off
// while it shows; Image2 prints the payment's voucher ("PrnCxP0") or the
// note ("PrnVerNotasProveedor1") by its key.
class PanelMovimientosCompra : public PanelMovimientosLista
{
    Q_OBJECT
public:
    PanelMovimientosCompra(std::function<EntornoMovimientos()> entorno, QWidget *padre);

    void AbrirMovimiento() override;
    void ImprimirMovimiento() override;
};
