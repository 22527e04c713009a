/*
 * Runs a fixed series of recalculations over the stored balances and statuses, one after another,
 * and counts those that fail. The operations and their captions are two separate lists joined only
 * by position, so a step added, removed or moved in one needs the same change in the other.
 */
#include "mantenimientosaldos.h"

#include "common/documentos/estatus.h"
#include "common/documentos/saldos.h"
#include "common/sesion/errores.h"
#include "platform/db/basedatos.h"

#include <QList>

namespace {

using Operacion = void (*)(const BaseDatos &);

const QList<Operacion> &operaciones()
{
    // None of the lambdas captures anything, which is what lets them convert to the plain function
    // pointers of Operacion.
    static const QList<Operacion> o = {
        [](const BaseDatos &bd) { RecalcularSaldosFacturas(bd, QString()); },
        [](const BaseDatos &bd) { RecalcularSaldosCompras(bd, QString()); },
        [](const BaseDatos &bd) { RecalcularStatusOrdenesCompra(bd, QString()); },
        [](const BaseDatos &bd) { RecalcularStatusPedidos(bd, QString()); },
        [](const BaseDatos &bd) { RecalcularStatusRemisiones(bd, QString()); },
        [](const BaseDatos &bd) { RecalcularSaldoCliente(bd, 0); },
        [](const BaseDatos &bd) { RecalcularSaldoProveedor(bd, 0); },
    };
    return o;
}

} // namespace

const QStringList &PasosMantenimientoSaldos()
{
    static const QStringList p = {
        QStringLiteral("Saldos de FACTURAS"),          QStringLiteral("Saldos de COMPRAS"),
        QStringLiteral("Status de ORDENES DE COMPRA"), QStringLiteral("Status de PEDIDOS"),
        QStringLiteral("Status de REMISIONES"),        QStringLiteral("Saldos de CLIENTES"),
        QStringLiteral("Saldos de PROVEEDORES"),
    };
    return p;
}

int EjecutarMantenimientoSaldos(const BaseDatos &bd,
                                const std::function<void(int paso, const QString &titulo)> &antesDePaso)
{
    int fallidos = 0;
    for (int i = 0; i < operaciones().size(); ++i) {
        // The callback runs outside ConManejoDeErrores: an exception it throws leaves this
        // function, and the remaining steps do not run.
        if (antesDePaso)
            antesDePaso(i + 1, PasosMantenimientoSaldos().at(i));
        // Each operation is one unit of work of its own, so a failure rolls back
        // that step alone.
        if (!ConManejoDeErrores([&] { operaciones().at(i)(bd); }))
            ++fallidos;
    }
    return fallidos;
}
