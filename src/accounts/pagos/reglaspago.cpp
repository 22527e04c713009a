/*
 * Turns typed text into amounts, applies payments to document balances and decides whether a
 * payment or a settle run may be saved. The functions work on the values handed to them: the
 * windows supply the total, the rights letters and today's date. Each validation stops at its
 * first refusal, which carries the message and the place for the focus; nullopt means that it
 * passed. The total is taken as given, so RecalcularAbonos has to run before ValidarPago is asked.
 */
#include "reglaspago.h"

#include "common/sesion/sesion.h"
#include "common/texto/texto.h"
#include "platform/redondeo.h"

namespace {

RechazoPago rechazo(const char *mensaje, FocoPago foco)
{
    return RechazoPago{QString::fromUtf8(mensaje), foco};
}

// The letter of a rights value for an operation ("A" 1st, "C" 3rd), "S"
// allowing; the message ValidarPermiso shows on a refusal.
std::optional<RechazoPago> revisarPermiso(const QString &permisos, int letra, const char *mensaje)
{
    // The position counts from 0, so 2 reads the third letter. A rights value too short to have
    // that letter yields an empty text and is refused.
    if (permisos.mid(letra, 1) == QLatin1String("S"))
        return std::nullopt;
    return rechazo(mensaje, FocoPago::Queda);
}

// The header checks both windows share, after the right.
std::optional<RechazoPago> revisarEncabezado(const DatosPago &d)
{
    const bool clientes = d.lado == LadoPago::Clientes;
    if (d.Folio == 0)
        return rechazo("Se requiere un número de pago mayor a cero", FocoPago::Folio);
    if (d.Socio == 0)
        return clientes ? rechazo("Se requiere un número de cliente", FocoPago::Socio)
                        : rechazo("Se requiere un número de proveedor", FocoPago::Socio);
    if (clientes && d.Metodo == 0)
        return rechazo("Se requiere la entrada de un método de pago", FocoPago::Metodo);
    if (d.Banco == 0)
        return rechazo("Se requiere la entrada de un banco", FocoPago::Banco);
    // Trimming first makes a payee of blanks count as missing; the annotation is treated alike.
    if (!clientes && d.Beneficiario.trimmed().isEmpty())
        return rechazo("Se requiere la entrada de un beneficiario", FocoPago::Beneficiario);
    if (d.Anotacion.trimmed().isEmpty())
        return rechazo("Se requiere la entrada de una anotación", FocoPago::Anotacion);
    return std::nullopt;
}

} // namespace

double AbonoTecleado(const QString &texto)
{
    return Round(ValorNumerico(texto), 2);
}

double RecalcularAbonos(QList<DocumentoPago> &documentos)
{
    double total = 0;
    for (DocumentoPago &p : documentos) {
        // Rounding comes before the comparison: against a balance of 100, a payment of 100.004
        // becomes 100 and is accepted, leaving 0, while 120 is dropped and the balance stays 100.
        const double abono = Round(p.Abono, 2);
        if (abono <= 0 || abono > p.Saldo) {
            p.Abono = 0;
            p.SaldoDespues = p.Saldo;
        } else {
            p.Abono = abono;
            p.SaldoDespues = Round(p.Saldo - abono, 2);
        }
        total += p.Abono;
    }
    // Adding cents in binary leaves tiny remainders (0.1 + 0.2 is not exactly 0.3), so the sum is
    // rounded again.
    return Round(total, 2);
}

std::optional<RechazoPago> ValidarPago(const DatosPago &d, double total, const QString &permisos)
{
    if (auto r = revisarPermiso(permisos, 0, "Este usuario no tiene permisos para el registro de altas"))
        return r;
    if (auto r = revisarEncabezado(d))
        return r;
    if (total == 0)
        return d.lado == LadoPago::Clientes
                   ? rechazo("Se requiere la entrada de un abono de cliente", FocoPago::Rejilla)
                   : rechazo("Se requiere la entrada de un abono", FocoPago::Rejilla);
    return std::nullopt;
}

std::optional<RechazoPago> ValidarCambiosPago(const DatosPago &d, double total, const QString &permisos,
                                              const QDate &fechaCargada, const QDate &hoy, const Sesion &sesion)
{
    if (auto r = revisarPermiso(permisos, 2, "Este usuario no tiene permisos para cambios de registros"))
        return r;
    if (auto r = revisarEncabezado(d))
        return r;
    // The focus stays where it is because the lines cannot be edited in that window.
    if (d.lado == LadoPago::Proveedores && total == 0)
        return rechazo("Se requiere la entrada de un abono", FocoPago::Queda);
    if (!sesion.Administrador && !sesion.Gerente) {
        // Year and month are compared as one text: with today in March 2024 both dates must give
        // 202403, so March 2023 is refused. Testing both dates stops an old payment from being
        // moved into this month and a current one from being moved out. An invalid date gives an
        // empty text and is refused too.
        const QString mes = hoy.toString(QStringLiteral("yyyyMM"));
        if (fechaCargada.toString(QStringLiteral("yyyyMM")) != mes || d.Fecha.toString(QStringLiteral("yyyyMM")) != mes)
            return rechazo("Este movimiento se encuentra fuera de fecha", FocoPago::Queda);
    }
    return std::nullopt;
}

bool PuedeGuardar(const DatosPago &d)
{
    if (d.Status != QLatin1String("ALTA") || d.Folio <= 0)
        return false;
    return d.lado == LadoPago::Clientes || (d.Socio > 0 && d.Banco > 0);
}

PeriodoSaldar LeerPeriodoSaldar(const QString &texto)
{
    PeriodoSaldar p;
    // 032024 gives month 3 of 2024; 2024 alone leaves the month at 0.
    if (texto.size() == 6) {
        p.mes = int(Round(ValorNumerico(texto.left(2)), 0));
        p.anio = int(Round(ValorNumerico(texto.mid(2, 4)), 0));
    } else if (texto.size() == 4) {
        p.anio = int(Round(ValorNumerico(texto), 0));
    }
    return p;
}

std::optional<RechazoPago> ValidarSaldar(const EntradaSaldar &e)
{
    if (e.Folio == 0)
        return rechazo("Se requiere un número de pago mayor a cero", FocoPago::Folio);
    if (e.lado == LadoPago::Clientes && e.Metodo == 0)
        return rechazo("Se requiere la entrada de un método de pago", FocoPago::Metodo);
    if (e.Banco == 0)
        return rechazo("Se requiere la entrada de un banco", FocoPago::Banco);
    // These are the two lengths LeerPeriodoSaldar can read.
    if (e.Periodo.size() != 4 && e.Periodo.size() != 6)
        return rechazo("Se requiere la entrada de un periodo", FocoPago::Periodo);
    if (e.Anotacion.trimmed().isEmpty())
        return rechazo("Se requiere la entrada de una anotación", FocoPago::Anotacion);
    if (e.Total == 0 || e.Filas == 0)
        return rechazo("Se requiere la entrada de un abono", FocoPago::Rejilla);
    return std::nullopt;
}
