#pragma once

#include "platform/db/basedatos.h"

#include <QString>

#include <array>

// A store's ticket data (table `ticket`, one row per store number): what the
// store ticket window shows and saves.

// The texts of the window: boxes 0 to 6 (customer, sale screen, ticket number,
// cash drawer, top and bottom margin lines, printer) and header and footer
// lines 1 to 9 (index 0 unused). A store without a row shows these.
struct DatosTicketTienda
{
    std::array<QString, 7> datos{QStringLiteral("0"),
                                 QStringLiteral("2"),
                                 QStringLiteral("1"),
                                 QStringLiteral("N"),
                                 QStringLiteral("6"),
                                 QStringLiteral("6"),
                                 QString()};
    std::array<QString, 10> encabezado;
    std::array<QString, 10> pie;
};

// The most characters of a header or footer line.
inline constexpr int kLargoLineaTicket = 40;

// The text a line cell keeps after an edit or a paste: cut to 40 characters
// and cleaned (LimpiarTexto).
QString LineaTicketEditada(const QString &texto);

// Fills `d` from the store's row: the numbers as plain whole-number text
// (ValorNumerico), the drawer and the printer cleaned, the lines as stored
// (null shows empty); answers false and leaves `d` when the store has no row.
// A failure throws ErrorVeltrano; what was filled before it stays.
bool LeerTicketTienda(const BaseDatos &bd, qint16 tienda, DatosTicketTienda &d);

// Writes the store's row in one unit of work, under a lock on the store, so
// that two workstations saving at once neither add two rows nor refuse each
// other: updated when it exists, added otherwise. Numbers as whole numbers
// (a number the column cannot hold throws), the lines cleaned. Throws
// ErrorVeltrano; nothing is written then.
void GuardarTicketTienda(const BaseDatos &bd, qint16 tienda, const DatosTicketTienda &d);
