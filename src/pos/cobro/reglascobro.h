#pragma once

#include "pos/ventatpv/manejadorestpv.h"

#include <QString>

#include <optional>

class BaseDatos;
struct ConfiguracionTpv;
struct VarianteTpv;
struct VentaTpv;

// The rules of a sale's checkout that need no window: which payment step a
// screen runs, what it hands the save, the sale kinds a payment dialog
// offers and the checks of the three dialogs. The sale screen and the
// dialogs call them with what they show.

// What the checkout runs, by the screen's state and the user's payment
// screen (ConfiguracionTpv.PantallaDeCobroEnTpv).
enum class PasoCobro {
    SoloConsulta, // the sale on screen is only consulted: refused
    Guardar1,     // FrmTpvGuardar1: customer, days, payment method
    Guardar2,     // FrmTpvGuardar2: amount paid and change
    Guardar3,     // FrmTpvGuardar3: reference and observations
    Directo,      // no dialog: a cash ticket saved at once
};

struct PlanCobro
{
    PasoCobro paso = PasoCobro::SoloConsulta;
    // The save an accepted checkout calls by name: kGuardarVenta, or on
    // FrmTpv3 for a saved sale being changed kGuardarCambiosVenta.
    QString guardado;
    // Where the focus goes at the end: the grid (FrmTpv3) or the code box's
    // focused look.
    bool focoEnRejilla = false;
};

PlanCobro PlanearCobro(const VarianteTpv &v, const QString &status, qint32 pantallaDeCobro);

// The screen's values the checkout fills the exchange record from: its
// customer box, its Total label and, on FrmTpv3, its reference and
// observation boxes.
struct PantallaCobro
{
    QString cliente;
    QString total;
    QString referencia;
    QString observaciones;
};

// Step 5 of the checkout: the customer, reference, observations and total
// of the sale on screen into `venta`, Confirmado false; payment screens 2
// and 3 and the direct save make the sale a "TICKET", and the direct save
// also a cash one (0 days, method 2) already confirmed.
void PrepararVentaTpv(VentaTpv &venta, const VarianteTpv &v, PasoCobro paso, const PantallaCobro &pantalla);

// The payment texts FrmTpvGuardar1 accepted (its method's name, the account
// digits, the conditions), as the customer check filled them.
struct PagoDialogo
{
    QString metodoDePago;
    QString numCtaPago;
    QString condicionesDePago;
};

// What an accepted checkout hands the save: this sale's kind, customer,
// reference and observations from `venta`; with FrmTpvGuardar1's payment,
// its days, method and texts; without it (payment screens 2 and 3, the
// direct save) a cash sale: 0 days, method 2, "EFECTIVO", "CONTADO",
// "NO APLICA", whatever an earlier sale left in the records.
CobroVenta CobroDeVenta(const VentaTpv &venta, const std::optional<PagoDialogo> &pago);

// ---- the sale kinds ("T", "N", "C")

// "TICKET", "NOTA", "COTIZACION" for "T", "N", "C"; empty for anything else.
QString TipoDeLetra(const QString &letra);
// The series of the print set of a kind letter; empty for anything else.
QString SerieDeLetra(const ConfiguracionTpv &t, const QString &letra);

// The kinds a payment dialog offers, as its label Como shows them: the
// user's permitted kinds while the screen reads "Venta Normal", else only
// the letter of the saved sale on screen.
QString TiposOfrecidos(const QString &status, const QString &tiposPermitidos, const QString &tipoFijo);
// The first letter of that list (the kind box's proposal).
QString PrimerTipo(const QString &ofrecidos);
// Whether `letra` is one of the comma-separated letters of the list.
bool TipoOfrecido(const QString &letra, const QString &ofrecidos);

// The kind step of the dialogs: the series and key ("folio-series", the
// next folio of that series among every delivery note) the screen shows
// once the kind box names an offered letter while the screen is a new sale;
// nothing otherwise. A failed read throws.
struct SerieTpv
{
    QString serie;
    QString remision;
};
std::optional<SerieTpv> SerieDeTipo(const BaseDatos &bd, const ConfiguracionTpv &t, const QString &status,
                                    const QString &letra, const QString &ofrecidos);

// ---- the dialogs' checks: the first refusal, with the box that gets the
// focus (its index in the dialog's Datos).

struct RechazoCobro
{
    QString mensaje;
    int foco = 0;
};

struct PagoGuardar1
{
    QString tipo, cliente, metodo, condiciones;
};
std::optional<RechazoCobro> RevisarGuardar1(const QString &ofrecidos, const PagoGuardar1 &p);
// `cambio`: the change box's text.
std::optional<RechazoCobro> RevisarGuardar2(const QString &ofrecidos, const QString &tipo, const QString &cambio);
std::optional<RechazoCobro> RevisarGuardar3(const QString &ofrecidos, const QString &tipo, const QString &referencia);

// FrmTpvGuardar1's box rules: the conditions the days give ("CREDITO" for
// days other than 0, "CONTADO" for 0) and the account digits kept on
// leaving their box (fewer than 4 characters are none).
QString CondicionesDePlazo(const QString &plazo);
QString CuentaDePago(const QString &cuenta);

// FrmTpvGuardar2's change: the amount paid less the total, "#,##0.00".
QString CambioDePago(const QString &pago, double total);
