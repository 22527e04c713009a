#pragma once

class FrmTpv;

// The checkout of a sale screen (F10, "Guardar"): refuses a sale only being
// consulted, finds the sale's agent (the store's only one, else the agent
// lookup), checks the sale, fills VentaTpv, runs the payment step of the
// user's setting (FrmTpvGuardar1, 2 or 3, or a direct cash ticket) and, when
// it is accepted, calls the save by name with this sale's payment: a new
// sale's ("GuardarVenta") or, for a saved sale changed on FrmTpv3, the
// re-save ("GuardarCambiosVenta"). The focus ends in the code box or, on
// FrmTpv3, in the grid.
void CobrarVenta(FrmTpv &v);

// Registers CobrarVenta under its name for the sale screens.
void InstalarCobroTpv();
