#pragma once

#include <QString>
#include <QtGlobal>

struct ClienteActual;

// The exchange record of the sale screens: the customer of the sale and what
// the customer brings to it.
struct VentaTpv
{
    qint32 Cliente = 0;
    qint32 Agente = 0;
    qint32 Metodo = 0;
    QString NumCtaPago;
};

// A customer found by a customer box of a sale screen becomes the sale's
// customer, with the customer's agent, payment method and account.
void TomarClienteEnVenta(const ClienteActual &cliente, VentaTpv &venta);
