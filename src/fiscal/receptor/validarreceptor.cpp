/*
 * Checks the customer of a document about to be issued and fills the result's receiver from the
 * customer's row. ValidarReceptor finds the row, stores it in the shared issue state and refuses
 * on the first missing datum. ValidarLimiteCredito reads that stored receiver, so it has to run
 * afterwards: without one the limit counts as 0 and nothing is refused.
 */
#include "fiscal/emision/estadoemision.h"

#include "common/texto/texto.h"
#include "fiscal/documento/textofiscal.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

QString textoDe(const QVariantList &fila, int i)
{
    const QVariant &v = fila.at(i);
    return v.isNull() ? QString() : v.toString();
}

// The customer's row: the one the series check read along with the series
// when it did, otherwise read here. Empty: no such customer.
QVariantList filaCliente(EstadoEmision &e, qint64 numero)
{
    // The row read earlier serves once. Moving from an optional leaves it engaged, so the reset is
    // what marks it as used; the number is compared because the customer may differ from the one
    // read then.
    std::optional<EstadoEmision::ClienteLeido> leido = std::move(e.clienteLeido);
    e.clienteLeido.reset();
    if (leido && leido->numero == numero)
        return std::move(leido->fila);
    Consulta q(e.ctx.bd,
               QStringLiteral("select ") + ColumnasReceptor() + QStringLiteral(" from clientes where numero = ?"),
               Preparacion::PorConexion);
    q << numero;
    q.ejecutar();
    return q.siguiente() ? q.filaActual() : QVariantList();
}

} // namespace

// The order is a contract: ValidarReceptor decodes by position, also a row that was read in
// advance.
QString ColumnasReceptor()
{
    return QStringLiteral("saldo, credito, rfc, nombre, calle, noexterior, nointerior, colonia, "
                          "localidad, referencia, municipio, estado, pais, codigopostal, contacto, "
                          "telefonos, celular, nextel, email1, email2, email3");
}

bool ValidarReceptor(EstadoEmision &e)
{
    // A box that holds no whole number names no customer.
    bool esNumero = false;
    const qint64 numero = e.v.cliente.trimmed().toLongLong(&esNumero);
    const QVariantList fila = esNumero ? filaCliente(e, numero) : QVariantList();
    if (fila.isEmpty()) {
        e.v.cliente = QStringLiteral("0");
        e.v.nombreCliente = QStringLiteral("F1");
        e.solicitud.escribirCliente(e.v.cliente, e.v.nombreCliente);
        if (e.esFactura()) {
            e.solicitud.escribirAgente(QString::number(e.v.agenteCliente));
            e.solicitud.escribirPlazo(QString::number(e.v.plazoCliente));
        } else if (e.documento == DocumentoEmision::Remision) {
            e.solicitud.escribirPlazo(QString::number(e.v.plazoCliente));
        }
        // Set for credit notes too, though their window gets no term written.
        e.v.plazo = QString::number(e.v.plazoCliente);
        e.r.clienteInexistente = true;
        return e.rechazar(QStringLiteral("Se requiere la entrada de un cliente"));
    }
    ReceptorEmision r;
    r.Saldo = ValorNumerico(fila.at(0));
    r.Credito = ValorNumerico(fila.at(1));
    QString *campos[] = {&r.Rfc,     &r.Nombre,       &r.Calle,      &r.NoExterior, &r.NoInterior,
                         &r.Colonia, &r.Localidad,    &r.Referencia, &r.Municipio,  &r.Estado,
                         &r.Pais,    &r.CodigoPostal, &r.Contacto,   &r.Telefonos,  &r.Celular,
                         &r.Nextel,  &r.Email1,       &r.Email2,     &r.Email3};
    // Columns 0 and 1 are the amounts, so the texts start at 2: i = 0 takes rfc and i = 18 takes
    // email3.
    for (int i = 0; i < int(std::size(campos)); ++i)
        *campos[i] = textoDe(fila, i + 2);
    // Stored before the checks, so a refusal below still leaves the receiver in the result.
    e.r.receptor = r;

    // What the electronic document's schema takes of the receiver: an RFC of
    // its pattern (capitals only), and a name of more than blanks.
    if (!e.revisarRfc(r.Rfc, QStringLiteral("este cliente")))
        return false;
    if (e.electronico() && !r.Nombre.isEmpty() && VacioEnXml(r.Nombre))
        return e.rechazar(QStringLiteral("Se requiere la entrada de un nombre de cliente"));
    // Required under every scheme, and the order decides which message shows when several are
    // missing.
    const std::pair<const QString *, const char *> domicilio[] = {
        {&r.Calle, "Se requiere la entrada de una nombre de Calle"},
        {&r.NoExterior, "Se requiere la entrada de un No. Exterior"},
        {&r.Colonia, "Se requiere la entrada de una Colonia"},
        {&r.Municipio, "Se requiere la entrada de un Municipio"},
        {&r.Estado, "Se requiere la entrada de un Estado"},
        {&r.Pais, "Se requiere la entrada de un País"},
    };
    for (const auto &[campo, mensaje] : domicilio)
        if (campo->isEmpty())
            return e.rechazar(QString::fromUtf8(mensaje));
    // Only the length counts: four characters are refused.
    if (r.CodigoPostal.size() != 5)
        return e.rechazar(QStringLiteral("Se requiere la entrada de un Código Postal"));
    return true;
}

bool ValidarLimiteCredito(EstadoEmision &e)
{
    const double limite = e.r.receptor ? e.r.receptor->Credito : 0;
    const bool remision = e.documento == DocumentoEmision::Remision;
    // A delivery note compares the balance in the customer's row, the others the one the window
    // gave.
    const double saldo = remision ? (e.r.receptor ? e.r.receptor->Saldo : 0) : ValorNumerico(e.v.saldo);
    const double plazo = ValorNumerico(e.v.plazo);
    const double cliente = ValorNumerico(e.v.cliente);
    // A zero limit, term or customer number skips the check. With a limit of 1000, a balance of
    // 1000 passes and 1000.01 is refused.
    if (limite != 0 && plazo != 0 && cliente != 0 && saldo > limite)
        return e.rechazar(QStringLiteral("Límite de crédito excedido ! ! !"));
    return true;
}

// The match is exact, capitals included; any other addenda, or none, answers true.
bool RequiereXml(EstadoEmision &e)
{
    return e.v.addendaCliente != QLatin1String("QUALITAS") && e.v.addendaCliente != QLatin1String("INBURSA");
}
