#pragma once

#include "pos/ventatpv/manejadorestpv.h"

class FrmTpv;

// The steps of a sale screen that store and open its sales, as the screen and
// its checkout reach them by name: thin glue between the screen's widgets and
// the saves of guardadoventa.h. Failures are shown here, after the unit of
// work rolled back; the sale then stays on the screen.

// An accepted checkout of a new sale: stored, its ticket printed (the drawer
// opens when its print set says so) and the next sale started. A ticket that
// fails to print after the sale is stored is shown naming the stored key, and
// the next sale still starts.
void GuardarVenta(FrmTpv &pantalla, const CobroVenta &cobro);
// A pick in "Remisión a Editar": the sale of VentaTpv.Remision onto the screen,
// in "Venta Consulta" or, on FrmTpv3, "Venta Cambios". A step that fails is
// shown and the rest still run.
void AbrirVenta(FrmTpv &pantalla);
// An accepted checkout of a sale in "Venta Cambios": stored again under its
// key, the reprint question, and the next sale.
void GuardarCambiosVenta(FrmTpv &pantalla, const CobroVenta &cobro);

// Registers the three steps under their names (part of InstalarPuntoDeVenta).
void InstalarGuardadoVenta();
