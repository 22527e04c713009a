#pragma once

#include <QHash>
#include <QString>

#include <functional>

class FrmTpv;

// The steps of a sale screen that other parts of the point of sale carry out:
// the checkout ("CobrarVenta"), the opening of a saved sale ("AbrirVenta")
// and the ticket print ("ImprimirTicket"). Each registers under its name in
// InstalarPuntoDeVenta; a step not registered yet answers "Disponible
// próximamente". Tests put their own.

// A ticket print: the delivery note's key, the three flags, and whether the
// cash drawer opens first (a sale's save asks for it; a reprint does not, so
// reprinting an old ticket never opens the drawer).
struct SolicitudTicket
{
    QString clave;
    bool imprimir = false;
    bool zonas = false;
    bool reimpresion = false;
    bool abrirCajon = false;
};

struct ManejadoresTpv
{
    // "CobrarVenta", "AbrirVenta": on the screen that asks.
    QHash<QString, std::function<void(FrmTpv &)>> operaciones;
    // "ImprimirTicket": answers whether the originals and copies went ahead.
    QHash<QString, std::function<bool(const SolicitudTicket &)>> impresiones;
};

ManejadoresTpv &manejadoresTpv();

inline const QString kCobrarVenta = QStringLiteral("CobrarVenta");
inline const QString kAbrirVenta = QStringLiteral("AbrirVenta");
inline const QString kImprimirTicket = QStringLiteral("ImprimirTicket");
