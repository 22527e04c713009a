/*
 * Decides how a sale is charged, using only the values passed in plus one folio read from the
 * database. PlanearCobro picks the step, PrepararVentaTpv fills the sale's record for it, and
 * CobroDeVenta turns that record into what the save receives. The remaining functions work out
 * which sale kinds are offered and check the dialogs' texts, returning the first refusal or
 * nothing.
 */
#include "reglascobro.h"

#include "common/documentos/numeracion.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ventatpv/reglasventatpv.h"
#include "pos/ventatpv/variantetpv.h"
#include "pos/ventatpv/ventatpv.h"

#include <QStringList>

PlanCobro PlanearCobro(const VarianteTpv &v, const QString &status, qint32 pantallaDeCobro)
{
    // A new plan means "only consulted" with no save name, so the early return below refuses the
    // checkout.
    PlanCobro plan;
    plan.focoEnRejilla = !v.entradaPorCaja;
    // A sale being changed counts only where the screen variant admits changes; elsewhere that
    // status is refused like any other.
    const bool cambios = v.admiteCambios && status == kVentaCambios;
    if (status != kVentaNormal && !cambios)
        return plan;
    plan.guardado = cambios ? kGuardarCambiosVenta : kGuardarVenta;
    switch (pantallaDeCobro) {
    case 1:
        plan.paso = PasoCobro::Guardar1;
        break;
    case 2:
        plan.paso = PasoCobro::Guardar2;
        break;
    case 3:
        plan.paso = PasoCobro::Guardar3;
        break;
    // Any number other than 1, 2 or 3 saves directly, with no dialog.
    default:
        plan.paso = PasoCobro::Directo;
        break;
    }
    return plan;
}

// The steps fall through from least to most decided: each return leaves the remaining fields to
// the dialog. Fields not assigned keep what an earlier sale left in the record.
void PrepararVentaTpv(VentaTpv &venta, const VarianteTpv &v, PasoCobro paso, const PantallaCobro &pantalla)
{
    venta.Cliente = qint32(ValorNumerico(pantalla.cliente));
    // Only FrmTpv3 has the boxes; the others' sales carry neither.
    venta.Referencia = v.cajaObservaciones ? pantalla.referencia : QString();
    venta.Observaciones = v.cajaObservaciones ? pantalla.observaciones : QString();
    venta.Total = ValorNumerico(pantalla.total);
    // Lowered for every step, so an earlier sale's confirmation cannot count for this one; only
    // the direct save raises it again below.
    venta.Confirmado = false;
    if (paso == PasoCobro::Guardar1)
        return; // the dialog sets the kind
    venta.Tipo = QStringLiteral("TICKET");
    if (paso == PasoCobro::Guardar2 || paso == PasoCobro::Guardar3)
        return;
    venta.Plazo = 0;
    venta.Metodo = 2;
    venta.Confirmado = true;
}

CobroVenta CobroDeVenta(const VentaTpv &venta, const std::optional<PagoDialogo> &pago)
{
    CobroVenta c;
    c.tipo = venta.Tipo;
    c.cliente = venta.Cliente;
    c.referencia = venta.Referencia;
    c.observaciones = venta.Observaciones;
    // Without a payment the record's days and method are skipped, since they may belong to an
    // earlier sale, and the defaults of CobroVenta stand.
    if (pago) {
        c.plazo = venta.Plazo;
        c.metodo = venta.Metodo;
        c.metodoDePago = pago->metodoDePago;
        c.numCtaPago = pago->numCtaPago;
        c.condicionesDePago = pago->condicionesDePago;
    }
    return c;
}

// ---- the sale kinds

QString TipoDeLetra(const QString &letra)
{
    // The comparison is exact: a lower-case "t" or a letter with blanks names no kind.
    if (letra == QLatin1String("T"))
        return QStringLiteral("TICKET");
    if (letra == QLatin1String("N"))
        return QStringLiteral("NOTA");
    if (letra == QLatin1String("C"))
        return QStringLiteral("COTIZACION");
    return {};
}

QString SerieDeLetra(const ConfiguracionTpv &t, const QString &letra)
{
    if (letra == QLatin1String("T"))
        return t.Ticket.Serie;
    if (letra == QLatin1String("N"))
        return t.Nota.Serie;
    if (letra == QLatin1String("C"))
        return t.Cotizacion.Serie;
    return {};
}

QString TiposOfrecidos(const QString &status, const QString &tiposPermitidos, const QString &tipoFijo)
{
    return status == kVentaNormal ? tiposPermitidos : tipoFijo;
}

QString PrimerTipo(const QString &ofrecidos)
{
    // "T,N,C" gives "T"; an empty list gives an empty text.
    return ofrecidos.section(QLatin1Char(','), 0, 0).trimmed();
}

bool TipoOfrecido(const QString &letra, const QString &ofrecidos)
{
    // A letter among the list's letters: neither the comma nor an empty box
    // names a kind.
    if (TipoDeLetra(letra).isEmpty())
        return false;
    // Blanks are trimmed on the list's side only, so "N" is found in "T, N".
    const QStringList letras = ofrecidos.split(QLatin1Char(','));
    for (const QString &l : letras) {
        if (l.trimmed() == letra)
            return true;
    }
    return false;
}

std::optional<SerieTpv> SerieDeTipo(const BaseDatos &bd, const ConfiguracionTpv &t, const QString &status,
                                    const QString &letra, const QString &ofrecidos)
{
    // A saved sale keeps its series and key: nothing is proposed unless the screen is a new sale.
    if (status != kVentaNormal || !TipoOfrecido(letra, ofrecidos))
        return std::nullopt;
    SerieTpv s;
    s.serie = SerieDeLetra(t, letra);
    const qint32 folio = SiguienteNumero(bd, QStringLiteral("folio"), QStringLiteral("remisiones"),
                                         QStringLiteral("serie"), s.serie);
    // With next folio 124 and series "A" the key is "124-A".
    s.remision = QString::number(folio) + QLatin1Char('-') + s.serie;
    return s;
}

// ---- the checks

namespace {

// Shared first check of the three dialogs; the kind box is index 0 in each of them.
std::optional<RechazoCobro> revisarTipo(const QString &ofrecidos, const QString &tipo)
{
    if (TipoOfrecido(tipo, ofrecidos))
        return std::nullopt;
    return RechazoCobro{QStringLiteral("Se requiere la entrada de tipo [") + ofrecidos + QLatin1Char(']'), 0};
}

} // namespace

// The order of the tests decides which message the cashier sees when several boxes are wrong.
std::optional<RechazoCobro> RevisarGuardar1(const QString &ofrecidos, const PagoGuardar1 &p)
{
    if (auto r = revisarTipo(ofrecidos, p.tipo))
        return r;
    if (ValorNumerico(p.cliente) == 0)
        return RechazoCobro{QStringLiteral("Se requiere la entrada de un número de cliente"), 1};
    if (ValorNumerico(p.metodo) == 0)
        return RechazoCobro{QStringLiteral("Se requiere la entrada de un Método de Pago"), 3};
    if (p.condiciones.trimmed().isEmpty())
        return RechazoCobro{QStringLiteral("Se requiere la entrada de Condiciones de Pago"), 2};
    return std::nullopt;
}

std::optional<RechazoCobro> RevisarGuardar2(const QString &ofrecidos, const QString &tipo, const QString &cambio)
{
    if (auto r = revisarTipo(ofrecidos, tipo))
        return r;
    // Reads back the text CambioDePago wrote: paying 100 on a total of 150 gives "-50.00" and is
    // refused, while an exact payment gives 0 and passes.
    if (ValorNumerico(cambio) < 0)
        return RechazoCobro{QStringLiteral("Su pago debe ser mayor o igual al total"), 1};
    return std::nullopt;
}

std::optional<RechazoCobro> RevisarGuardar3(const QString &ofrecidos, const QString &tipo, const QString &referencia)
{
    if (auto r = revisarTipo(ofrecidos, tipo))
        return r;
    if (referencia.trimmed().isEmpty())
        return RechazoCobro{QStringLiteral("Se requiere un nombre de referencia"), 1};
    return std::nullopt;
}

QString CondicionesDePlazo(const QString &plazo)
{
    // Any value other than 0 counts as credit; the test does not look at the sign.
    return ValorNumerico(plazo) != 0 ? QStringLiteral("CREDITO") : QStringLiteral("CONTADO");
}

QString CuentaDePago(const QString &cuenta)
{
    // Counts characters, not digits: "123" becomes empty, "1234" is kept whole.
    return cuenta.size() < 4 ? QString() : cuenta;
}

QString CambioDePago(const QString &pago, double total)
{
    // Paying "200" on a total of 150.50 gives "49.50"; a short payment gives a negative text,
    // which RevisarGuardar2 refuses.
    return FormatoNumero(ValorNumerico(pago) - total, QStringLiteral("#,##0.00"));
}
