#pragma once

#include <QString>
#include <QtGlobal>

struct ClienteActual;

// The exchange record between a sale screen, its payment dialog, the save and
// the ticket printing: one for the whole run, never reset as a whole. Each
// step writes the fields it owns; the others keep what the last writer left.
struct VentaTpv
{
    qint32 Cliente = 0;
    qint32 Agente = 0; // agent of the customer last found by a customer box
    qint16 Plazo = 0;  // credit days; 0 a cash sale
    QString Tipo;      // "TICKET", "NOTA" or "COTIZACION"
    qint32 Metodo = 0; // payment method number (a 16-bit value)
    QString NumCtaPago;
    QString Referencia;
    QString Observaciones;
    double Total = 0; // the screen's total as shown, two decimals
    QString TipoFijo; // first letter of the Tipo of the saved sale last opened
    bool Confirmado = false;
    QString Remision; // key of the delivery note saved, opened or reprinted
};

// A customer found by a customer box of a sale screen becomes the sale's
// customer, with the customer's agent, payment method and account.
void TomarClienteEnVenta(const ClienteActual &cliente, VentaTpv &venta);
