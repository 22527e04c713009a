#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class BaseDatos;

// The rules of the supplier windows that need no screen.

// The ledger account proposed for a supplier: "200-100-" and the number in at
// least six digits.
QString CuentaProveedor(qint64 numero);

// The address checks before a supplier is saved, after the RFC was accepted,
// in their order: the first one that fails, with its message and the box to
// put the focus in. `datos` holds the boxes' texts by index. Any postal code
// of 1 to 5 characters passes.
struct RechazoProveedor
{
    QString mensaje;
    int caja = 0;
};
std::optional<RechazoProveedor> RevisarCamposProveedor(const QStringList &datos);

// The days of credit a supplier is stored with: none typed gives 5.
QString PlazoProveedor(const QString &texto);
