/*
 * Reads a stored document in two steps and paints its lines. The header comes from one joined
 * statement that also brings the agent and the customer, and LeerEncabezadoCotizacion keeps just
 * the header part of that result. The lines come from a second statement, whose list
 * LlenarPartidas writes into the grid. The design passed in supplies the table, the key column and
 * the grid columns, so the same code serves quotations and orders.
 */
#include "lecturacotizacion.h"

#include "common/documentos/lecturapartida.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "reglascotizaciones.h"

#include <QColor>

std::optional<EncabezadoLeido> LeerEncabezadoConCatalogos(const BaseDatos &bd, const DisenoCotizacion &diseno,
                                                          const QString &clave)
{
    const QStringList columnas = ColumnasClienteLeido();
    // Both numbers are unique keys of their catalogs: one row at most each.
    // The text is made once per table, as its compiled form is kept per
    // connection.
    auto sentencia = [&] {
        QString columnasCliente;
        for (const QString &columna : columnas)
            columnasCliente += QStringLiteral(", k.") + columna;
        // The left joins keep the header row even when its agent or customer is no longer in the
        // catalogue; the joined columns are then null. The customer's columns come last because
        // their number depends on ColumnasClienteLeido.
        return QStringLiteral("select h.serie, h.folio, h.cliente, h.agente, h.plazo, h.referencia, h.obs, "
                              "h.[motivo de baja], h.fecha, h.tipo, h.tienda, h.total, h.status, "
                              "a.numero, a.nombre%3 from %1 h left join agentes a on a.numero = h.agente "
                              "left join clientes k on k.numero = h.cliente where h.%2 = ?")
            .arg(diseno.tabla, diseno.columnaClave, columnasCliente);
    };
    // One text for quotations and one for orders, kept for the life of the program. The first
    // design of a kind makes the text for all later ones, so designs with the same `pedido` must
    // share their table and key column.
    static QString textos[2];
    QString &guardada = textos[diseno.pedido ? 1 : 0];
    if (guardada.isEmpty())
        guardada = sentencia();
    Consulta c(bd, guardada, Preparacion::PorConexion);
    if (!c.primeraFila({clave}))
        return std::nullopt;
    EncabezadoLeido leido;
    DatosCotizacion &d = leido.datos;
    d.Pedido = diseno.pedido;
    d.Clave = clave;
    // By position, in the order of the select: a name would be looked up
    // through a fresh copy of the result's columns each time.
    enum {
        // These follow the select one by one, from 0 for Serie to 14 for NombreAgente; a column
        // added to the select must be added here at the same place. ColumnasCliente, 15, is where
        // the customer's columns begin: the one at index 2 of `columnas` is read at 17.
        Serie,
        Folio,
        Cliente,
        Agente,
        Plazo,
        Referencia,
        Obs,
        MotivoBaja,
        Fecha,
        Tipo,
        Tienda,
        Total,
        Status,
        NumeroAgente,
        NombreAgente,
        ColumnasCliente
    };
    auto numero = [&](int columna) { return qint32(ValorNumerico(c.valor(columna))); };
    auto texto = [&](int columna) { return LimpiarTexto(c.valor(columna)); };
    d.Serie = texto(Serie);
    d.Folio = numero(Folio);
    d.Cliente = numero(Cliente);
    d.Agente = numero(Agente);
    d.Plazo = numero(Plazo);
    d.Referencia = texto(Referencia);
    d.Obs = texto(Obs);
    d.MotivoBaja = texto(MotivoBaja);
    d.Tipo = texto(Tipo);
    d.Fecha = c.valor(Fecha).toDateTime();
    d.Tienda = int(ValorNumerico(c.valor(Tienda)));
    const QString status = texto(Status);
    if (diseno.pedido) {
        d.Status = status;
    } else {
        // Whatever is not exactly "BAJA" once cleaned, an empty status included, becomes "ALTA".
        d.Status = status == QLatin1String("BAJA") ? QStringLiteral("BAJA") : QStringLiteral("ALTA");
        d.TotalOriginal = ValorNumerico(c.valor(Total));
    }
    // Tells two cases apart: a null number in the header leaves the record absent, while a number
    // without a catalogue row gives a record with `existe` false and the number kept.
    if (!c.valor(Agente).isNull()) {
        RegistroLeido a;
        a.tabla = QStringLiteral("agentes");
        a.numero = d.Agente;
        a.existe = !c.valor(NumeroAgente).isNull();
        a.nombre = c.valor(NombreAgente);
        leido.agente = a;
    }
    if (!c.valor(Cliente).isNull()) {
        RegistroLeido k;
        k.tabla = QStringLiteral("clientes");
        k.numero = d.Cliente;
        // The first customer column stands for the whole joined row, so the list of columns must
        // begin with one that is never null in an existing customer.
        k.existe = !c.valor(ColumnasCliente).isNull();
        k.nombre = c.valor(ColumnasCliente + int(columnas.indexOf(QStringLiteral("nombre"))));
        QList<QVariant> valores;
        valores.reserve(columnas.size());
        for (int i = 0; i < columnas.size(); ++i)
            valores << c.valor(ColumnasCliente + i);
        try {
            if (k.existe)
                k.cliente = ClienteDeValores(valores);
            // Assigned after the conversion, so a refused customer leaves this field absent while
            // the header and the agent are still returned.
            leido.cliente = k;
        } catch (const ErrorVeltrano &) {
            // A record the boxes' own lookup would refuse: left to that
            // lookup, which shows the failure at its step as before.
        }
    }
    return leido;
}

std::optional<DatosCotizacion> LeerEncabezadoCotizacion(const BaseDatos &bd, const DisenoCotizacion &diseno,
                                                        const QString &clave)
{
    std::optional<EncabezadoLeido> leido = LeerEncabezadoConCatalogos(bd, diseno, clave);
    if (!leido)
        return std::nullopt;
    return std::move(leido->datos);
}

QList<PartidaCotizacion> LeerPartidasCotizacion(const BaseDatos &bd, const DisenoCotizacion &diseno,
                                                const QString &clave)
{
    // Quotations select a constant 0 here, which keeps Surtir at position 9 and Com at 10 for both
    // kinds.
    const QString surtir = diseno.pedido ? QStringLiteral("d.surtir") : QStringLiteral("0");
    Consulta c(bd,
               QStringLiteral("select d.item, d.codigo, d.descripcion, d.unidad, d.cantidad, d.precio, "
                              "d.dcto, d.impuesto, d.costo, %1, d.com from [%2 detalles] d where d.%3 = ? "
                              "order by d.item")
                   .arg(surtir, diseno.tabla, diseno.columnaClave),
               Preparacion::PorConexion);
    c << clave;
    c.ejecutar();
    QList<PartidaCotizacion> partidas;
    while (c.siguiente()) {
        PartidaCotizacion p;
        LeerPartidaGuardada(c, p);
        p.Surtir = ValorNumerico(c.valor(9));
        p.Com = ValorNumerico(c.valor(10));
        partidas << p;
    }
    return partidas;
}

void LlenarPartidas(Rejilla &grid, const DisenoCotizacion &diseno, const QList<PartidaCotizacion> &partidas)
{
    if (partidas.isEmpty())
        return;
    // Lives until the method returns, so it covers the resize as well as every cell written below.
    const Rejilla::CambiosAgrupados cambios(grid);
    // Row 0 is the header, so line i goes to row i + 1: three lines make a grid of four rows.
    grid.fijarFilas(int(partidas.size()) + 1);
    const int ultima = grid.columnas() - 1;
    for (int i = 0; i < partidas.size(); ++i) {
        const PartidaCotizacion &p = partidas.at(i);
        const int f = i + 1;
        grid.fijarTexto(f, 1, p.Codigo);
        grid.fijarTexto(f, 2, p.Descripcion);
        grid.fijarTexto(f, 3, p.Unidad);
        if (diseno.pedido)
            grid.fijarTexto(f, diseno.surtir(), TextoDePartida(p.Surtir));
        // TextoDePartida gives the form that EsTextoDeNumero recognises, which lets
        // CalcularPartidasCotizacion leave unchanged inputs alone when it later runs over these
        // rows.
        grid.fijarTexto(f, diseno.cantidad(), TextoDePartida(p.Cantidad));
        grid.fijarTexto(f, diseno.precio(), TextoDePartida(p.Precio));
        grid.fijarTexto(f, diseno.dcto(), TextoDePartida(p.Dcto));
        grid.fijarTexto(f, diseno.impuesto(), TextoDePartida(p.Impuesto));
        grid.fijarTexto(f, diseno.costo(), TextoDePartida(p.Costo));
        grid.fijarTexto(f, diseno.com(), TextoDePartida(p.Com));
        // Both colours are set explicitly, so a row that was red before turns black when its new
        // line has nothing left to deliver.
        ColorearFilaCotizacion(grid, f, ultima, diseno.pedido && p.Surtir > 0 ? QColor(255, 0, 0) : QColor(Qt::black));
    }
}
