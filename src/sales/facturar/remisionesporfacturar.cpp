/*
 * Reads the pending notes of a store, applies the one-customer rule to the ticked ones and reads
 * what a transfer needs. The window keeps the list and passes it in; nothing here holds state
 * between calls or touches the screen. The two reads use bound parameters and turn each row into a
 * plain struct.
 */
#include "remisionesporfacturar.h"

#include "common/documentos/lecturapartida.h"
#include "common/texto/texto.h"
#include "platform/redondeo.h"

QList<RemisionPendiente> CargarRemisionesPendientes(const BaseDatos &bd, int tienda)
{
    // The inner join drops a note whose customer is not in clientes, and a null tipo fails the <>
    // test, so such notes are not listed.
    Consulta c(bd, QStringLiteral("select r.remision, r.fecha, r.cliente, c.nombre, r.total, r.plazo, r.tipo "
                                  "from remisiones r inner join clientes c on c.numero = r.cliente "
                                  "where r.status = 'POR FACTURAR' and r.tipo <> 'COTIZACION' and r.tienda = ? "
                                  "order by r.hora desc"));
    c << tienda;
    c.ejecutar();
    QList<RemisionPendiente> lista;
    while (c.siguiente()) {
        RemisionPendiente r;
        r.Remision = LimpiarTexto(c.valor(0));
        r.Fecha = c.valor(1).toDate();
        r.Cliente = qint32(ValorNumerico(c.valor(2)));
        r.Nombre = LimpiarTexto(c.valor(3));
        r.Total = ValorNumerico(c.valor(4));
        r.Plazo = int(ValorNumerico(c.valor(5)));
        r.Tipo = LimpiarTexto(c.valor(6));
        lista << r;
    }
    return lista;
}

void MarcarRemisionesCliente(QList<RemisionPendiente> &lista, qint32 cliente)
{
    for (RemisionPendiente &r : lista)
        r.Facturar = r.Cliente == cliente;
}

SeleccionRemisiones RecalcularSeleccion(const QList<RemisionPendiente> &lista)
{
    SeleccionRemisiones s;
    qint32 cliente = 0;
    // A flag of its own tells "nothing ticked" from a ticked note whose customer number is 0.
    bool hayCliente = false;
    for (const RemisionPendiente &r : lista)
        if (r.Facturar) {
            cliente = r.Cliente;
            hayCliente = true;
            break;
        }
    s.aceptar = hayCliente;
    for (int i = 0; i < lista.size(); ++i) {
        const RemisionPendiente &r = lista.at(i);
        if (!r.Facturar)
            continue;
        if (r.Cliente != cliente) {
            s.aceptar = false;
            s.otroCliente = i;
            return s;
        }
        // Each total is rounded before it is added, so the sum matches the amounts as shown:
        // 10.004 twice gives 20.00, while rounding the raw sum would give 20.01.
        s.total += Round(r.Total, 2);
    }
    return s;
}

TraspasoRemisiones LeerTraspasoRemisiones(const BaseDatos &bd, const QString &remisionEncabezado,
                                          const QStringList &remisiones)
{
    TraspasoRemisiones t;
    Consulta c(bd, QStringLiteral("select cliente, agente, plazo, pedido, [orden de compra], [solicitado por], "
                                  "referencia, [enviar a], metodo, numctapago, condicionesdepago, tipo "
                                  "from remisiones where remision = ?"));
    c << remisionEncabezado;
    c.ejecutar();
    if (c.siguiente()) {
        t.encabezado = true;
        t.Cliente = qint32(ValorNumerico(c.valor(0)));
        t.Agente = qint32(ValorNumerico(c.valor(1)));
        t.Plazo = qint32(ValorNumerico(c.valor(2)));
        t.Pedido = LimpiarTexto(c.valor(3));
        t.OrdenDeCompra = LimpiarTexto(c.valor(4));
        t.SolicitadoPor = LimpiarTexto(c.valor(5));
        t.Referencia = LimpiarTexto(c.valor(6));
        t.EnviarA = LimpiarTexto(c.valor(7));
        t.Metodo = qint32(ValorNumerico(c.valor(8)));
        t.NumCtaPago = LimpiarTexto(c.valor(9));
        t.CondicionesDePago = LimpiarTexto(c.valor(10));
        t.Tipo = LimpiarTexto(c.valor(11));
    }
    // Without notes the query below would end in "in ()", which is not valid SQL; the header read
    // so far is still returned.
    if (remisiones.isEmpty())
        return t;
    // Ordered by the note keys as text, then by item; the keys are bound.
    QString marcas;
    // Filled in step with the question marks: three notes give "?, ?, ?" and three values in the
    // same order.
    QVariantList valores;
    for (const QString &r : remisiones) {
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        valores << r;
    }
    Consulta d(bd, QStringLiteral("select codigo, descripcion, unidad, cantidad, precio, dcto, impuesto, costo, "
                                  "remision, com from [remisiones detalles] where remision in (%1) "
                                  "order by remision, item")
                       .arg(marcas));
    d.enlazar(valores);
    d.ejecutar();
    while (d.siguiente()) {
        LineaRemision l;
        // Reading starts at column 0 of the select, while remision and com are taken at 8 and 9,
        // so a change in the column order must be made here too.
        LeerProductoGuardado(d, 0, l);
        l.Remision = LimpiarTexto(d.valor(8));
        l.Com = ValorNumerico(d.valor(9));
        t.lineas << l;
    }
    return t;
}
