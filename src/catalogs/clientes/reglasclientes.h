#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class BaseDatos;

// The rules of the customer windows that need no screen.

// The generic RFCs of over-the-counter sales and of foreign customers.
inline constexpr QStringView kRfcMostrador{u"XAXX010101000"};
inline constexpr QStringView kRfcExtranjero{u"XEXX010101000"};

// The RFC as stored: without dashes, dots and blanks.
QString LimpiarRfc(const QString &rfc);

// The date an RFC codes, as "dd mmm yyyy" with the fixed Spanish month names:
// the six digits after its three (company) or four (person) letters; years 00
// to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999; a day past the month's end
// runs into the next month. Empty for an RFC of any other length.
QString FechaDeRfc(const QString &rfc);

// The ledger account proposed for a customer: "100-003-" and the number in at
// least six digits.
QString CuentaCliente(qint64 numero);

// The account digits as kept: three characters or fewer are no account.
QString DigitosCuenta(const QString &texto);

// The field checks before a customer is saved, after the RFC was accepted, in
// their order: the first one that fails, with its message and the box to put
// the focus in. `datos` holds the boxes' texts by index.
struct RechazoCliente
{
    QString mensaje;
    int caja = 0;
};
std::optional<RechazoCliente> RevisarCamposCliente(const QStringList &datos);
