/*
 * Reads the two codes of the company row and decides whether they block a product code.
 * ComprobarCodigoNoReservado turns a yes from CodigoReservadoPorCambio into an exception, which
 * stops the save that called it.
 */
#include "cambiopendiente.h"

#include "platform/error.h"

bool CambioPendiente::pendiente() const
{
    // Trimmed for the test only, so a code of blanks counts as none.
    return !actual.trimmed().isEmpty() && !nuevo.trimmed().isEmpty();
}

CambioPendiente LeerCambioPendiente(const BaseDatos &bd)
{
    CambioPendiente c;
    Consulta q(bd, QStringLiteral("select [codigo nuevo], [codigo actual] from empresa where numero = 1"));
    if (q.primeraFila()) {
        // As stored: the statements must find the rows that hold exactly it.
        c.nuevo = q.valor(0).toString();
        c.actual = q.valor(1).toString();
    }
    return c;
}

bool CodigoReservadoPorCambio(const BaseDatos &bd, const QString &codigo)
{
    Consulta q(bd, QStringLiteral("select [codigo actual], [codigo nuevo] from empresa "
                                  "where numero = 1 and ([codigo actual] = ? or [codigo nuevo] = ?)"));
    if (!q.primeraFila({codigo, codigo}))
        return false;
    // A match alone is not enough: an empty `codigo` can find a row with an empty column, and
    // pendiente() then answers false.
    return CambioPendiente{q.valor(0).toString(), q.valor(1).toString()}.pendiente();
}

void ComprobarCodigoNoReservado(const BaseDatos &bd, const QString &codigo)
{
    if (CodigoReservadoPorCambio(bd, codigo))
        throw ErrorVeltrano(QStringLiteral("El código %1 no se puede usar mientras termina el cambio de código "
                                           "pendiente que lo ocupa. Vuelva a intentarlo cuando termine.")
                                .arg(codigo));
}
