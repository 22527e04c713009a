#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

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

// What an accepted checkout hands the save: the kind and the payment values
// of this sale alone, so that a save never takes what another sale or
// document left in the shared records.
struct CobroVenta
{
    QString tipo; // "TICKET", "NOTA" or "COTIZACION"
    qint32 cliente = 0;
    qint16 plazo = 0;  // credit days; 0 a cash sale
    qint32 metodo = 2; // payment method number
    QString metodoDePago = QStringLiteral("EFECTIVO");
    QString condicionesDePago = QStringLiteral("CONTADO");
    QString numCtaPago = QStringLiteral("NO APLICA");
    QString referencia;
    QString observaciones;
};

struct ManejadoresTpv
{
    // "CobrarVenta", "AbrirVenta": on the screen that asks.
    QHash<QString, std::function<void(FrmTpv &)>> operaciones;
    // "ImprimirTicket": answers whether the originals and copies went ahead.
    QHash<QString, std::function<bool(const SolicitudTicket &)>> impresiones;
    // "GuardarVenta" (a new sale) and "GuardarCambiosVenta" (a saved sale
    // changed on FrmTpv3): after an accepted checkout, on the screen that
    // asks, with what the checkout accepted.
    QHash<QString, std::function<void(FrmTpv &, const CobroVenta &)>> guardados;
};

ManejadoresTpv &manejadoresTpv();

inline const QString kCobrarVenta = QStringLiteral("CobrarVenta");
inline const QString kAbrirVenta = QStringLiteral("AbrirVenta");
inline const QString kGuardarVenta = QStringLiteral("GuardarVenta");
inline const QString kGuardarCambiosVenta = QStringLiteral("GuardarCambiosVenta");
inline const QString kImprimirTicket = QStringLiteral("ImprimirTicket");
