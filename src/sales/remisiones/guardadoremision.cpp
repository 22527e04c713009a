/*
 * Checks a delivery note and stores it with its lines, totals, stock movement and customer-order
 * status as one unit of work. RevisarRemision only reads and answers the first refusal.
 * GuardarRemision writes the header, then the lines, then has the totals recomputed, and only then
 * moves the stock, because the stock statements sum the quantities found in [remisiones detalles].
 * For the same reason an edit gives the old lines back to stock before it deletes them. A refusal
 * at any step returns before the unit is confirmed, so no part of the note stays behind.
 */
#include "guardadoremision.h"

#include "common/documentos/detallesdocumento.h"
#include "common/documentos/encabezadodocumento.h"
#include "common/documentos/estatus.h"
#include "common/documentos/existenciassalida.h"
#include "common/documentos/guardadodocumento.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/totales.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "sales/facturas/guardadofactura.h"

#include <utility>

namespace {

using ColumnasRemision = ColumnasDocumento;

// The shared document helpers receive the table and its key column by name, so these two strings
// steer the numbering, the header writes, the locked re-read and the deletion of the lines.
const QString kTabla = QStringLiteral("remisiones");
const QString kColumnaClave = QStringLiteral("remision");

// Builds the usual refusal, with the exclamation icon and no grid row. A caller that has a row to
// point at sets fila afterwards, as the description check does.
RechazoRemision rechazo(const QString &mensaje, FocoRemision foco, int pagina = 0)
{
    return RechazoRemision{mensaje, Icono::Exclamacion, pagina, foco, 0};
}

// The header columns both saves write, in the table's order. The add stores
// its new key and folio; the edit writes the stored ones again.
ColumnasRemision columnasEncabezado(const ContextoGuardadoRemision &ctx, const DatosRemision &d, const QString &clave,
                                    qint32 folio, int tienda, const QDateTime &hora)
{
    ColumnasRemision v = ColumnasClaveCliente(kColumnaClave, clave, d.Serie, folio, d.Cliente, d.Agente, d.Plazo);
    v += ColumnasRemision{
        {"pedido", d.Pedido},
        {"obs", d.Obs},
    };
    v += ColumnasEntrega(d);
    // An empty payment account is stored as "NO IDENTIFICADO" and facturada as a typed null date.
    // Writing the status as "POR FACTURAR" on an edit too loses nothing, since releerRemision lets
    // through only notes that already have it. The period is the year of the note's own date: a
    // note dated 31 December 2023 and saved in January keeps 2023.
    v += ColumnasRemision{
        {"metododepago", d.MetodoDePago},
        {"numctapago", d.NumCtaPago.isEmpty() ? QStringLiteral("NO IDENTIFICADO") : d.NumCtaPago},
        {"condicionesdepago", d.CondicionesDePago},
        {"fecha", d.Fecha},
        {"hora", hora},
        {"facturada", QVariant(QMetaType(QMetaType::QDateTime))},
        {"status", kPorFacturarRemision.toString()},
        {"usuario", ctx.sesion.Usuario},
        {"impuesto", d.ImpuestoRemision},
        {"tipo", d.Tipo},
        {"tienda", tienda},
        {"equipo", ctx.sesion.Equipo},
        {"periodo", d.Fecha.year()},
    };
    return v;
}

// The lines, one row per coded grid line, as the totals chain leaves them,
// all in a few statements; answers the customer orders they name.
QStringList escribirPartidas(const BaseDatos &bd, const DatosRemision &d, const QString &clave, int tienda)
{
    // Names and values are paired by position: the 23 names here must stay in the same order as
    // the 23 entries of valores below. The store goes into the column almacen.
    static const QStringList kColumnas{
        QStringLiteral("remision"), QStringLiteral("fecha"),     QStringLiteral("cliente"),
        QStringLiteral("item"),     QStringLiteral("codigo"),    QStringLiteral("descripcion"),
        QStringLiteral("unidad"),   QStringLiteral("cantidad"),  QStringLiteral("precio"),
        QStringLiteral("dcto"),     QStringLiteral("impuesto"),  QStringLiteral("costo"),
        QStringLiteral("com"),      QStringLiteral("pedido"),    QStringLiteral("almacen"),
        QStringLiteral("importe"),  QStringLiteral("descuento"), QStringLiteral("subtotal"),
        QStringLiteral("iva"),      QStringLiteral("total"),     QStringLiteral("costototal"),
        QStringLiteral("comision"), QStringLiteral("utilidad"),
    };
    const FilasRegistro plantilla(bd, QStringLiteral("remisiones detalles"), kColumnas);
    QStringList pedidos;
    QList<QVariantList> filas;
    filas.reserve(d.Partidas.size());
    for (const PartidaRemision &p : d.Partidas) {
        // The amounts written are those CalcularPartida returns, including its own quantity, price
        // and discount, rather than the raw values of the line.
        const PartidaCalculada c = CalcularPartida(p.Cantidad, p.Precio, p.Dcto, p.Impuesto, p.Costo, p.Com);
        const QVariantList valores{
            clave,       d.Fecha,    d.Cliente,  p.Item,  p.Codigo,     p.Descripcion, p.Unidad,   c.cantidad,
            c.precio,    c.dcto,     c.impuesto, c.costo, c.com,        p.Pedido,      tienda,     c.importe,
            c.descuento, c.subtotal, c.iva,      c.total, c.costototal, c.comision,    c.utilidad,
        };
        filas << plantilla.fila(ValoresGuardados(valores));
        // Repeated orders are kept here; GuardarRemision removes them once the orders of the old
        // lines have joined the list.
        if (!p.Pedido.isEmpty())
            pedidos << p.Pedido;
    }
    InsertarFilas(bd, QStringLiteral("[remisiones detalles]"), plantilla.nombres(), filas);
    return pedidos;
}

// The edit's stored row, locked until the unit ends: its folio and store, or
// a refusal when it is gone or may no longer change.
struct FilaGuardada
{
    qint32 folio = 0;
    int tienda = 0;
    std::optional<RechazoRemision> rechazo;
};

// Must run inside the unit of work GuardarRemision has opened, because the lock lasts only as long
// as that unit. The first lambda is the rule for a note that may still change, the second turns
// the helper's message into a critical refusal.
FilaGuardada releerRemision(const BaseDatos &bd, const QString &clave)
{
    FilaGuardada fila;
    const std::optional<QVariantList> guardado = ReleerEditable(
        fila, bd, kTabla, kColumnaClave, clave,
        {QStringLiteral("status"), QStringLiteral("folio"), QStringLiteral("tienda")}, QStringLiteral("la remisión"),
        [](const QString &status) { return status == kPorFacturarRemision; },
        [](const QString &m) {
            return RechazoRemision{m, Icono::Critico, 0, FocoRemision::Rejilla, 0};
        });
    // Folio and store are set only after this test, so the caller has to look at fila.rechazo
    // before it uses them.
    if (!guardado)
        return fila;
    // The positions follow the column list passed above: 0 is the status, 1 the folio and 2 the
    // store.
    fila.folio = qint32(ValorNumerico(guardado->at(1)));
    fila.tienda = int(ValorNumerico(guardado->at(2)));
    return fila;
}

// The first code of the note that the take-out left below zero in the
// store's column, with its stock.
std::optional<std::pair<QString, double>> codigoBajoCero(const BaseDatos &bd, const QString &clave, int tienda)
{
    const QString columna = QStringLiteral("p.") + ColumnaAlmacen(tienda);
    // A null stock counts as 0. Rounding to 8 decimals keeps the residue of floating-point
    // subtraction out of the answer: -0.0000000001 becomes 0 and is not reported as missing stock.
    Consulta c(bd,
               QStringLiteral("select p.codigo, %1 from productos p where p.codigo in "
                              "(select codigo from [remisiones detalles] where remision = ?) "
                              "and %2 < 0 order by p.codigo limit 1")
                   .arg(columna, bd.redondeo(QStringLiteral("coalesce(%1, 0)").arg(columna), 8)),
               Lectura::Perezosa);
    if (!c.primeraFila({clave}))
        return std::nullopt;
    return std::pair{LimpiarTexto(c.valor(0)), ValorNumerico(c.valor(1))};
}

} // namespace

// Folio 125 of series "A" gives "125-A", and with no series "125-". TomarFolioUnico receives this
// same function for the key of a new note.
QString ClaveRemision(qint32 folio, const QString &serie)
{
    return QString::number(folio) + QLatin1Char('-') + serie;
}

bool PuedeGuardarRemision(const QString &status, const QString &folio, const QString &cliente)
{
    return status == kPorFacturarRemision && ValorNumerico(folio) > 0 && ValorNumerico(cliente) > 0;
}

// One negative line is enough, whatever the others add up to: quantities 5 and -1 answer true
// although the note as a whole takes goods out. A quantity of 0 does not count.
bool DevuelveMercancia(const DatosRemision &d)
{
    for (const PartidaRemision &p : d.Partidas)
        if (p.Cantidad < 0)
            return true;
    return false;
}

// The order of the tests decides which message the user sees when several things are wrong. The
// stock comes last, when the note is known to have lines and each has its description and unit.
std::optional<RechazoRemision> RevisarRemision(const ContextoGuardadoRemision &ctx, const DatosRemision &d, bool alta,
                                               int tienda, const QDate &hoy)
{
    if (d.IntervaloAviso > 0)
        return rechazo(d.Aviso, FocoRemision::Rejilla);
    if (!(d.Folio > 0))
        return rechazo(QStringLiteral("Se requiere la entrada de folio mayor a cero"), FocoRemision::Folio);
    if (ClienteEnJuridico(ctx.bd, d.Cliente))
        return rechazo(QStringLiteral("Este cliente se encuentra suspendido"), FocoRemision::Cliente);
    if (d.Obs.trimmed().isEmpty())
        return rechazo(QStringLiteral("Se requiere la entrada de una observación"), FocoRemision::Observaciones);
    if (d.Tipo.trimmed().isEmpty())
        return rechazo(QStringLiteral("Se requiere la entrada de un tipo"), FocoRemision::Tipo);
    // The one check here that also selects a header tab, number 3, along with the focus.
    if (d.Metodo == 0)
        return rechazo(QStringLiteral("Se requiere la entrada de un Método de Pago"), FocoRemision::Metodo, 3);
    // Only an edit has a loaded date to compare with, so an add skips the month lock. Of that
    // check's answer just the message is used.
    if (!alta) {
        if (const auto mes = RevisarMesFactura(ctx.fechaCargada, QDateTime(d.Fecha, QTime()), hoy, ctx.sesion))
            return rechazo(mes->mensaje, FocoRemision::Rejilla);
    }
    // A note without lines passes this loop untouched and is caught by the test after it.
    for (const PartidaRemision &p : d.Partidas) {
        if (p.Descripcion.isEmpty() || p.Unidad.isEmpty()) {
            RechazoRemision r = rechazo(QStringLiteral("Se requiere una descripción ó unidad para la fila: ")
                                            + QString::number(p.Item),
                                        FocoRemision::Rejilla);
            r.fila = p.Item;
            return r;
        }
    }
    if (d.Partidas.isEmpty())
        return rechazo(QStringLiteral("Se requiere al menos el registro de una partida"), FocoRemision::Rejilla);
    QList<CantidadCodigo> lineas;
    for (const PartidaRemision &p : d.Partidas)
        lineas << CantidadCodigo{p.Codigo, p.Cantidad};
    // An add passes an empty key because it has no stored lines. An edit passes its own key so
    // that what the note already took counts as available: with 2 in stock and a stored line of 5,
    // a new quantity of 6 is covered by 7.
    if (const auto existencias = ChecarExistenciasSalida(ctx.bd, kTabla, kColumnaClave, alta ? QString() : ctx.clave,
                                                         tienda, !alta, lineas, ctx.empresa.Guardar_Sin_Existencias))
        return RechazoRemision{*existencias, Icono::Critico, 0, FocoRemision::Rejilla, 0};
    return std::nullopt;
}

// Works from the stored lines, so they must be in the table when it runs: after escribirPartidas
// for a take-out, before BorrarPartidas for a give-back. Two lines of 3 and 2 for one code with
// signo -1 bring a stock of 10 to 5, while a line of -2 raises it by 2.
void AplicarExistenciasRemision(const BaseDatos &bd, const QString &clave, int tienda, int signo)
{
    // One statement for the whole note: a product on several lines moves by
    // the sum of their quantities; a code that is no product moves nothing.
    // Run by every sale and note: compiled once per connection.
    const QString columna = ColumnaAlmacen(tienda);
    // The sign is only a direction: a negative value becomes -1 and anything else, 0 included,
    // becomes 1. The column name goes into the text because a column cannot be a bound parameter,
    // so it has to come from ColumnaAlmacen.
    EjecutarDeLaConexion(bd,
                         bd.traducir(QStringLiteral("update productos set %1 = coalesce(%1, 0) + ? * m.q from "
                                                    "(select codigo, sum(coalesce(cantidad, 0)) as q from "
                                                    "[remisiones detalles] where remision = ? group by codigo) m "
                                                    "where productos.codigo = m.codigo")
                                         .arg(columna)),
                         {signo < 0 ? -1.0 : 1.0, clave});
}

std::optional<std::pair<QString, double>> SacarExistenciasRemision(const BaseDatos &bd, const QString &clave,
                                                                   int tienda, bool revisar)
{
    // Without revisar the answer is empty even when stock falls below zero, which is how a company
    // that saves without stock gets through. On the other database kind the check is a second
    // query after the update.
    if (!revisar || !bd.esServidor()) {
        AplicarExistenciasRemision(bd, clave, tienda, -1);
        return revisar ? codigoBajoCero(bd, clave, tienda) : std::nullopt;
    }
    // The same take-out, answering the rows it wrote: the check reads their
    // new stock there instead of finding each product again by its code.
    const QString columna = ColumnaAlmacen(tienda);
    // The update inside the with clause reaches all the products of the note, although the outer
    // select keeps just the first one below zero.
    Consulta c(bd,
               bd.traducir(QStringLiteral("with s as (update productos set %1 = coalesce(%1, 0) + ? * m.q from "
                                          "(select codigo, sum(coalesce(cantidad, 0)) as q from "
                                          "[remisiones detalles] where remision = ? group by codigo) m "
                                          "where productos.codigo = m.codigo returning productos.codigo, "
                                          "productos.%1) select codigo, %1 from s where %2 < 0 order by codigo limit 1")
                               .arg(columna, bd.redondeo(QStringLiteral("coalesce(%1, 0)").arg(columna), 8))),
               Preparacion::PorConexion);
    // This call is what runs the statement, so the stock has moved whichever way it answers; no
    // row means that no code ended below zero.
    if (!c.primeraFila({-1.0, clave}))
        return std::nullopt;
    return std::pair{LimpiarTexto(c.valor(0)), ValorNumerico(c.valor(1))};
}

// Callers should go by guardado, which is set only at the end: after a stock refusal the key and
// folio in the result may already be filled.
ResultadoGuardadoRemision GuardarRemision(const ContextoGuardadoRemision &ctx, const DatosRemision &d, bool alta)
{
    ResultadoGuardadoRemision res;
    const BaseDatos &bd = ctx.bd;
    QDateTime hora = ctx.ahora.isValid() ? ctx.ahora : QDateTime::currentDateTime();
    // Drops the milliseconds, so 10:15:30.750 is stored as 10:15:30.
    hora.setTime(QTime(hora.time().hour(), hora.time().minute(), hora.time().second()));
    // A text longer than its column is refused in the field's words before
    // the database refuses it in its own.
    if (const auto largo = TextoMasLargoQueSuColumna(
            kTabla, columnasEncabezado(ctx, d, ctx.clave, 0, ctx.sesion.Tienda, hora))) {
        // The header measured here was built with folio 0 and the user's store for this test
        // alone. Only the observation has a focus of its own; another long text leaves the user in
        // the grid.
        res.rechazo = RechazoRemision{
            largo->mensaje, Icono::Exclamacion, 0,
            largo->columna == QLatin1String("obs") ? FocoRemision::Observaciones : FocoRemision::Rejilla, 0};
        return res;
    }
    // Both length checks run before the unit of work opens, so a refusal here takes no folio and
    // locks no row.
    for (const PartidaRemision &p : d.Partidas)
        if (const auto m = RechazoDePartida(
                QStringLiteral("remisiones detalles"), p.Item,
                {{"codigo", p.Codigo}, {"descripcion", p.Descripcion}, {"unidad", p.Unidad}, {"pedido", p.Pedido}},
                p.Cantidad, p.Precio, p.Dcto)) {
            res.rechazo = RechazoRemision{*m, Icono::Exclamacion, 0, FocoRemision::Rejilla, p.Item};
            return res;
        }
    UnidadDeTrabajo unidad(bd);
    int tienda = ctx.sesion.Tienda;
    QStringList pedidos;
    if (alta) {
        // On success res holds the new key and folio, and the header stores those, not the folio
        // in d, which another workstation may have used meanwhile.
        const auto folio = TomarFolioUnico(res, bd, kTabla, d.Serie, QStringLiteral("remisión"), ClaveRemision,
                                           [](const QString &m) {
                                               return RechazoRemision{m, Icono::Critico, 0, FocoRemision::Rejilla, 0};
                                           });
        if (!folio)
            return res;
        InsertarEncabezado(bd, kTabla, columnasEncabezado(ctx, d, res.clave, res.folio, tienda, hora));
    } else {
        const FilaGuardada fila = releerRemision(bd, ctx.clave);
        if (fila.rechazo) {
            res.rechazo = fila.rechazo;
            return res;
        }
        // The folio and the store come from the stored row, whatever the session's store is, so
        // the give-back and the take-out move the same warehouse column.
        res.clave = ctx.clave;
        res.folio = fila.folio;
        tienda = fila.tienda;
        ActualizarEncabezado(bd, kTabla, kColumnaClave, res.clave,
                             columnasEncabezado(ctx, d, res.clave, res.folio, tienda, hora));
        // The orders the stored lines served are recomputed too: a line taken
        // off the note makes its quantity pending again.
        if (const auto anteriores = LeerListaClaves(
                DocumentosRelacionados(bd, kTabla, kColumnaClave, res.clave, QStringLiteral("pedido"))))
            pedidos << *anteriores;
        // With 4 in stock, an old line of 3 and a new one of 5, the column goes from 4 to 7 here
        // and to 2 at the take-out below.
        AplicarExistenciasRemision(bd, res.clave, tienda, +1);
        BorrarPartidas(bd, kTabla, kColumnaClave, res.clave);
    }
    pedidos << escribirPartidas(bd, d, res.clave, tienda);
    RecalcularTotalesRemision(bd, kTabla, kColumnaClave, res.clave);
    // Another workstation may have taken the same stock since the check: the
    // take-out is read back under the rows it locked.
    if (const auto bajo = SacarExistenciasRemision(bd, res.clave, tienda, !ctx.empresa.Guardar_Sin_Existencias)) {
        // Leaving without confirming also undoes the take-out that has just been made.
        res.rechazo = RechazoRemision{MensajeExistenciasNegativas(tienda, bajo->first, bajo->second), Icono::Critico, 0,
                                      FocoRemision::Rejilla, 0};
        return res;
    }
    // Old lines naming order A and new ones naming A and B leave A and B, each once. An order that
    // only the old lines named stays in the list.
    pedidos.removeAll(QString());
    pedidos.removeDuplicates();
    if (!pedidos.isEmpty())
        RecalcularStatusPedidos(bd, ListaClaves(pedidos));
    // Set after the confirmation, so a commit that throws never reports a saved note.
    unidad.confirmar();
    res.guardado = true;
    return res;
}
