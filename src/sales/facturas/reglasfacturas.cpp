/*
 * Holds the decisions of the invoice windows as free functions that know no widget: boxes arrive
 * as text, and answers go back as values for the window to apply. Two of them read the database,
 * for the series and the next folio; the rest depend on their arguments alone. Expected refusals
 * are returned as values or text, not thrown.
 */
#include "reglasfacturas.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"

std::optional<SerieFactura> LeerSerieFactura(const BaseDatos &bd, qint32 ingreso, const PermisosUsuario &permisos)
{
    const SentenciaSql filtro = FiltroSeriesUsuario(permisos);
    // The user's filter is appended after the condition on numero, so ingreso must be bound first
    // and the filter's values after it.
    Consulta c(bd, QStringLiteral("select serie, esquema from [folios facturas] where status = 'ALTA' and numero = ?")
                       + filtro.texto);
    c << ingreso;
    c.enlazar(filtro.valores).ejecutar();
    if (!c.siguiente())
        return std::nullopt;
    return SerieFactura{LimpiarTexto(c.valor(0)), LimpiarTexto(c.valor(1))};
}

qint32 SiguienteFolioFactura(const BaseDatos &bd, const QString &serie)
{
    // An empty series is the empty text, never Null: the invoices stored
    // without series have their own folios.
    const QString valor = serie.isNull() ? QStringLiteral("") : serie;
    return SiguienteNumero(bd, QStringLiteral("folio"), QStringLiteral("facturas"), QStringLiteral("serie"), valor);
}

bool PuedeGuardarFactura(const QString &status, const QString &folio, const QString &cliente, const QString &uuid)
{
    // A uuid of blanks counts as none, while a single visible character disables saving.
    return status == kPorCobrar && ValorNumerico(folio) > 0 && ValorNumerico(cliente) > 0 && uuid.trimmed().isEmpty();
}

QString CondicionesPorPlazo(const QString &plazo)
{
    return ValorNumerico(plazo) == 0 ? QStringLiteral("CONTADO") : QStringLiteral("CREDITO");
}

QString CuentaPagoAlSalir(const QString &texto)
{
    // The length is taken untrimmed: "123" is cleared and "1234" is kept.
    return texto.size() <= 3 ? QString() : texto;
}

std::optional<double> PorcentajeRespondido(const QString &respuesta, QStringView fueraDeRango, QString &rechazo)
{
    const QString texto = respuesta.trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    const double porcentaje = ValorNumerico(texto);
    // Both ends are accepted, so 0 and 100 are valid answers.
    if (porcentaje < 0 || porcentaje > 100) {
        rechazo = fueraDeRango.toString();
        return std::nullopt;
    }
    return porcentaje;
}

RespuestaRetencion AplicarRetencion(const QString &respuesta, double subtotal)
{
    RespuestaRetencion r;
    // A refusal lands directly in r.rechazo while cambia stays false, which is how a caller tells
    // it from an empty answer, where both stay unset. With a subtotal of 1000, an answer of 10
    // gives 100.
    if (const auto porcentaje = PorcentajeRespondido(respuesta, kRetencionFueraDeRango, r.rechazo)) {
        r.cambia = true;
        r.importe = TextoDeNumero(subtotal * *porcentaje / 100);
    }
    return r;
}

double SaldoProyectado(qint32 cliente, qint32 plazo, double saldo, double credito, double total)
{
    return saldo + (cliente != 0 && plazo != 0 && credito != 0 ? total : 0);
}

bool VerificarCredito(const QString &saldoMostrado, double totalAnterior, qint32 cliente, qint32 plazo, double credito)
{
    // The earlier total is taken out so an edit is not counted twice: 1200 shown less 200 leaves
    // 1000, which a limit of 1000 still allows because only a greater balance fails.
    const double saldo = ValorNumerico(saldoMostrado) - totalAnterior;
    return !(saldo > credito && cliente != 0 && plazo != 0 && credito != 0);
}

PasoParpadeo SiguientePaso(int intervalo)
{
    // The returned interval is how long the returned state lasts, so the label shows for 2500 ms
    // and hides for 250. A cycle started with 250 therefore shows the label on its first tick.
    if (intervalo == 250)
        return {2500, true};
    if (intervalo != 0)
        return {250, false};
    return {0, false};
}
