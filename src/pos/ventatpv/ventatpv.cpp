/*
 * Copies four customer fields into the shared sale record; its other fields stay untouched.
 */
#include "ventatpv.h"

#include "common/documentos/preciocliente.h"

void TomarClienteEnVenta(const ClienteActual &cliente, VentaTpv &venta)
{
    venta.Cliente = cliente.Numero;
    venta.Agente = cliente.Agente;
    venta.Metodo = cliente.Metodo;
    venta.NumCtaPago = cliente.NumCtaPago;
}
