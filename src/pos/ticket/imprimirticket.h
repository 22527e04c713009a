#pragma once

#include "pos/configuraciontpv/configuraciontpv.h"

#include <QString>
#include <QStringList>

#include <optional>

class BaseDatos;
class InterfazUsuario;

// A ticket print as a sale screen asks for it.
struct PeticionTicket
{
    QString remision;         // the delivery note's key
    bool imprimir = false;    // the originals and copies
    bool zonas = false;       // the zone tickets
    bool reimpresion = false; // the sale is printed again
    bool abrirCajon = false;  // pulse the drawer first (a save; never a reprint)
    QString tipo;             // "TICKET", "NOTA" or "COTIZACION"; another text keeps the current set
};

struct ResultadoTicket
{
    bool confirmado = false; // the originals and copies went ahead (asked and Yes, or not asked)
    QString impresora;       // the point of sale's printer left current
    ImpresionTpv actual;     // the print set left current
};

// The ticket printing run: makes the set of the sale's kind current, pulses
// the drawer, asks when the set or a reprint says so, prints the originals
// and the copies on their printers in their layouts, then the zone tickets.
// `impresoraActual` is the point of sale's current printer (empty: the
// system's default); it never touches the printer that reports print on.
// A failure in a piece is shown by the piece; anything else reaches the caller.
ResultadoTicket ImprimirTicket(const BaseDatos &bd, const PeticionTicket &peticion, const ConfiguracionTpv &conf,
                               const QString &impresoraActual, InterfazUsuario &ui);

// The cash-drawer pulse when the set says "S": the port looked at is that of
// the set's printer of originals (the current printer when that name is
// empty); a port other than LPT1's device shows a warning and sends nothing.
// A failure of the device shows its description alone.
void AbrirCajonDinero(const ImpresionTpv &impresion, const QString &impresoraActual, InterfazUsuario &ui);

// The seven bytes of the drawer-kick command: ESC p 0 60 210, CR LF.
QByteArray PulsoCajon();

// The printer a configured name chooses: an empty name the current one, else
// the installed printer it names (exactly first, else by part) or the path it
// is. Empty when none.
std::optional<QString> ElegirImpresoraTicket(const QString &nombre, const QString &impresoraActual);

// The eleven lines of the warning for a printer that is not installed.
QString AvisoImpresoraFaltante(const QString &nombre);

// The printer a print goes to: the name, or the system's default when empty.
// Throws ErrorVeltrano when there is none.
QString ImpresoraDeSalida(const QString &impresoraActual);
