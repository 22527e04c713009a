/*
 * Validates quotations and orders and writes them to the database through one code path, where the
 * Pedido flag picks the table, the key column, the line layout and the totals routine.
 * RevisionesDe gives a window its sequence of checks and RevisarCotizacion answers one header
 * check at a time. Both saves then refuse overlong texts, open a unit of work, write header, lines
 * and totals in that order, and confirm last. A refusal comes back in the result's rechazo with
 * guardado still false, so a caller has to look at those before using the key or folio, which may
 * already be filled in.
 */
#include "guardadocotizacion.h"

#include "common/documentos/detallesdocumento.h"
#include "common/documentos/encabezadodocumento.h"
#include "common/documentos/estatus.h"
#include "common/documentos/guardadodocumento.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/totales.h"
#include "common/texto/texto.h"
#include "platform/error.h"

namespace {

// A text the window never filled is stored empty, as a new row's texts start.
QVariant texto(const QString &valor)
{
    return valor.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(valor);
}

// False when either date is invalid: the first is tested outright, and an invalid second one
// reports year and month 0, which no valid date has. The year counts too, so March of one year
// does not match March of the next.
bool mismoMes(const QDate &a, const QDate &b)
{
    return a.isValid() && a.year() == b.year() && a.month() == b.month();
}

// The document's kind in a refusal, with its article.
QString documentoDe(bool pedido)
{
    return pedido ? QStringLiteral("el pedido") : QStringLiteral("la cotización");
}

// The document's name in a refusal: "la cotización 5-A", "el pedido 5-A".
QString nombreDocumento(bool pedido, const QString &clave)
{
    return documentoDe(pedido) + QLatin1Char(' ') + clave;
}

// The header table; the lines live in the table of the same name followed by " detalles", which
// the insert and the length checks build from this result.
QString tablaDe(bool pedido)
{
    return pedido ? QStringLiteral("pedidos") : QStringLiteral("cotizaciones");
}

// The key column of the header table, which also opens the column list of the lines.
QString columnaDe(bool pedido)
{
    return pedido ? QStringLiteral("pedido") : QStringLiteral("cotizacion");
}

// The statuses in which an edit may still overwrite the document: two for an order, one for a
// quotation. The comparison is exact, so any other spelling or case counts as closed.
bool statusGuardable(bool pedido, const QString &status)
{
    return pedido ? status == QLatin1String("POR SURTIR") || status == QLatin1String("BACKORDER")
                  : status == QLatin1String("ALTA");
}

// Lines per insert statement: a few statements for a long document instead
// of one per line, well under either kind's limit of bound values.
constexpr int kLineasPorInsercion = 100;

// The lines, one row per coded grid line with every column given (as a new
// row starts them), already through the totals chain so that the
// recomputation that follows finds nothing to rewrite. An order's line keeps
// its cost and commission as typed (its totals compute neither); a new
// order stores its quantity as pending, an edited one what "Por Surtir"
// holds, which the fill recomputes right after.
void escribirPartidas(const BaseDatos &bd, const DatosCotizacion &d, const QString &clave, int tienda, bool alta)
{
    // These names and the value lists in the loop below are matched by position. A column added,
    // removed or moved here needs the same change in the list of its kind, or values land in the
    // wrong column.
    const QString columnas =
        d.Pedido
            ? QStringLiteral("pedido, cliente, fecha, item, codigo, descripcion, unidad, surtir, cantidad, "
                             "precio, dcto, impuesto, costo, com, tienda, importe, descuento, subtotal, iva, total")
            : QStringLiteral("cotizacion, fecha, item, codigo, descripcion, unidad, cantidad, precio, dcto, "
                             "impuesto, costo, com, tienda, importe, descuento, subtotal, iva, total, costototal, "
                             "comision, utilidad");
    // The placeholders per row are derived from the column list, one more than its commas: 20 for
    // an order, 21 for a quotation.
    const int porFila = int(columnas.count(QLatin1Char(','))) + 1;
    QStringList marcas(porFila, QStringLiteral("?"));
    const QString fila = QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    // The brackets are needed because the table name contains a space, as in "pedidos detalles".
    const QString inicio = bd.traducir(
        QStringLiteral("insert into [%1 detalles] (%2) values ").arg(tablaDe(d.Pedido), columnas));
    QVariantList valores;
    int enTanda = 0;
    // Sends the rows gathered so far as one statement, repeating the row of placeholders once per
    // line, then empties the batch. With nothing gathered it sends nothing, since an insert
    // without rows is not valid SQL.
    auto insertar = [&] {
        if (enTanda == 0)
            return;
        bd.ejecutar(inicio + QStringList(enTanda, fila).join(QStringLiteral(", ")), valores);
        valores.clear();
        enTanda = 0;
    };
    for (const PartidaCotizacion &p : d.Partidas) {
        const PartidaCalculada c = CalcularPartida(p.Cantidad, p.Precio, p.Dcto, p.Impuesto, p.Costo, p.Com);
        if (d.Pedido)
            valores << QVariantList{clave,           d.Cliente,
                                    d.Fecha.date(),  p.Item,
                                    texto(p.Codigo), texto(p.Descripcion),
                                    texto(p.Unidad), alta ? c.cantidad : p.Surtir,
                                    c.cantidad,      c.precio,
                                    c.dcto,          c.impuesto,
                                    p.Costo,         p.Com,
                                    tienda,          c.importe,
                                    c.descuento,     c.subtotal,
                                    c.iva,           c.total};
        else
            valores << QVariantList{clave,           d.Fecha.date(), p.Item,   texto(p.Codigo), texto(p.Descripcion),
                                    texto(p.Unidad), c.cantidad,     c.precio, c.dcto,          c.impuesto,
                                    c.costo,         c.com,          tienda,   c.importe,       c.descuento,
                                    c.subtotal,      c.iva,          c.total,  c.costototal,    c.comision,
                                    c.utilidad};
        // With 250 lines this fires after the 100th and the 200th, and the call after the loop
        // writes the remaining 50.
        if (++enTanda == kLineasPorInsercion)
            insertar();
    }
    // Writes the last, partly filled batch; it does nothing when the count was an exact multiple
    // of the batch size or the document has no lines.
    insertar();
}

void recalcularTotales(const BaseDatos &bd, bool pedido, const QString &clave)
{
    if (pedido)
        RecalcularTotalesPedido(bd, clave);
    else
        RecalcularTotalesCotizacion(bd, QStringLiteral("cotizaciones"), QStringLiteral("cotizacion"), clave);
}

} // namespace

// The order decides which message a user sees first when several checks would fail. The two order
// windows differ in it: a new order tests Juridico before Referencia, an edited one after. Mes
// appears in the edit windows alone, just ahead of the lines.
QList<RevisionCotizacion> RevisionesDe(VentanaCotizacion ventana)
{
    using R = RevisionCotizacion;
    switch (ventana) {
    case VentanaCotizacion::CotizacionesA:
        return {R::Permiso, R::Juridico, R::Obs, R::Tipo, R::Partidas, R::Seguridad};
    case VentanaCotizacion::CotizacionesC:
        return {R::Permiso, R::Juridico, R::Obs, R::Tipo, R::Mes, R::Partidas, R::Seguridad};
    case VentanaCotizacion::PedidosA:
        return {R::Permiso, R::Credito, R::Tipo, R::Juridico, R::Referencia, R::Obs, R::PartidasYSeguridad};
    case VentanaCotizacion::PedidosC:
        return {R::Permiso, R::Credito, R::Tipo, R::Referencia, R::Juridico, R::Obs, R::Mes, R::PartidasYSeguridad};
    }
    return {};
}

// Built once on the first call and shared afterwards, so the returned reference stays valid. A
// quotation's type must equal one of these entries exactly, including case.
const QStringList &TiposDeVentaCotizacion()
{
    static const QStringList tipos{
        QStringLiteral("DIRECTA"),    QStringLiteral("FACTURA"),  QStringLiteral("NOTA"),
        QStringLiteral("COTIZACION"), QStringLiteral("PEDIDO"),   QStringLiteral("CONSIGNACION"),
        QStringLiteral("TICKET"),     QStringLiteral("SERVICIO"), QStringLiteral("GARANTIA")};
    return tipos;
}

std::optional<RechazoCotizacion> RevisarCotizacion(RevisionCotizacion revision, const BaseDatos &bd,
                                                   const DisenoCotizacion &diseno, const DatosCotizacion &d,
                                                   const Sesion &sesion, const QString &aviso,
                                                   const QDate &fechaCargada, const QDate &hoy)
{
    // Permiso, Partidas, Seguridad and PartidasYSeguridad fall to the default and return nothing,
    // which here means "not tested", not "passed"; the caller has to run those itself.
    switch (revision) {
    case RevisionCotizacion::Credito:
        // Credit and month refusals name no focus, so they take the struct's default, the grid.
        if (d.AvisoCredito)
            return RechazoCotizacion{aviso};
        break;
    // An order's type made up only of spaces counts as missing.
    case RevisionCotizacion::Tipo:
        // A quotation takes a type of the list; an order any typed text.
        if (diseno.pedido ? d.Tipo.trimmed().isEmpty() : !TiposDeVentaCotizacion().contains(d.Tipo))
            return RechazoCotizacion{(diseno.pedido ? kTipoPedidoFaltante : kTipoCotizacionFaltante).toString(),
                                     Icono::Exclamacion, FocoCotizacion::Tipo};
        break;
    case RevisionCotizacion::Juridico:
        if (ClienteEnJuridico(bd, d.Cliente))
            return RechazoCotizacion{kClienteSuspendido.toString(), Icono::Exclamacion, FocoCotizacion::Cliente};
        break;
    case RevisionCotizacion::Referencia:
        if (d.Referencia.isEmpty())
            return RechazoCotizacion{kReferenciaFaltante.toString(), Icono::Exclamacion, FocoCotizacion::Referencia};
        break;
    case RevisionCotizacion::Obs:
        if (d.Obs.isEmpty())
            return RechazoCotizacion{kObservacionFaltante.toString(), Icono::Exclamacion, FocoCotizacion::Obs};
        break;
    // A document stored on 31 March and opened on 1 April is refused even if its date is changed
    // to April, because the stored date already fails.
    case RevisionCotizacion::Mes:
        // Both the stored date and the one shown: a closed month's document
        // is neither changed nor moved out of it.
        if (!sesion.Administrador && !sesion.Gerente
            && (!mismoMes(fechaCargada, hoy) || !mismoMes(d.Fecha.date(), hoy)))
            return RechazoCotizacion{kFueraDeFecha.toString()};
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Line order matters when rates differ: 0, 8, 16 gives 8, while 16, 8 gives 16.
double ImpuestoDelDocumento(const QList<PartidaCotizacion> &partidas)
{
    for (const PartidaCotizacion &p : partidas)
        if (p.Impuesto > 0)
            return p.Impuesto;
    return partidas.isEmpty() ? 0 : partidas.last().Impuesto;
}

namespace {

// The first typed text of the document longer than its column, refused in
// the field's words before the database refuses it in its own.
std::optional<RechazoCotizacion> revisarLargos(const QString &tabla, const DatosCotizacion &d)
{
    // The header texts are measured first; the lines are looked at only when all three fit, and
    // the first line refused ends the search.
    const std::optional<TextoLargo> largo = TextoMasLargoQueSuColumna(
        tabla, {{"referencia", texto(d.Referencia)}, {"obs", texto(d.Obs)}, {"tipo", texto(d.Tipo)}});
    if (!largo) {
        for (const PartidaCotizacion &p : d.Partidas)
            if (const auto m = RechazoDePartida(
                    tabla + QStringLiteral(" detalles"), p.Item,
                    {{"codigo", texto(p.Codigo)}, {"descripcion", texto(p.Descripcion)}, {"unidad", texto(p.Unidad)}},
                    p.Cantidad, p.Precio, p.Dcto))
                return RechazoCotizacion{*m, Icono::Exclamacion, FocoCotizacion::Rejilla};
        return std::nullopt;
    }
    // Only three columns were handed over, so whatever is neither referencia nor obs must be tipo.
    const FocoCotizacion foco = largo->columna == QLatin1String("referencia") ? FocoCotizacion::Referencia
                                : largo->columna == QLatin1String("obs")      ? FocoCotizacion::Obs
                                                                              : FocoCotizacion::Tipo;
    return RechazoCotizacion{largo->mensaje, Icono::Exclamacion, foco};
}

} // namespace

// Folio 5 of series A gives "5-A". The add save passes this function to TomarFolio, so the key is
// built from the folio just taken.
QString ClaveCotizacion(qint32 folio, const QString &serie)
{
    return QString::number(folio) + QLatin1Char('-') + serie;
}

ResultadoGuardadoCotizacion GuardarCotizacion(const BaseDatos &bd, const Sesion &sesion, const DatosCotizacion &d)
{
    ResultadoGuardadoCotizacion res;
    const QString tabla = tablaDe(d.Pedido);
    // The assignment inside the condition is intended: it stores the outcome and tests whether it
    // holds a refusal. Running before the unit of work opens, it turns away an overlong text
    // without taking a folio.
    if ((res.rechazo = revisarLargos(tabla, d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    const FolioNuevo folio = TomarFolio(res, bd, tabla, d.Serie, ClaveCotizacion);
    res.tienda = sesion.Tienda;
    // A key already stored (a row whose folio does not match its key) is
    // refused here rather than by the unique index.
    Consulta existe(bd, QStringLiteral("select count(*) from %1 where %2 = ?").arg(tabla, columnaDe(d.Pedido)));
    // The key and folio in the result were filled in by TomarFolio above. Returning from here
    // leaves the unit unconfirmed, so the folio taken is not kept.
    if (existe.primeraFila({res.clave}) && existe.valor(0).toLongLong() > 0) {
        QString nombre = nombreDocumento(d.Pedido, res.clave);
        // The name starts with a lower-case article, so it is capitalised to open the sentence:
        // "La cotización 5-A ya existe en el sistema".
        nombre[0] = nombre[0].toUpper();
        res.rechazo = RechazoCotizacion{nombre + QStringLiteral(" ya existe en el sistema"), Icono::Critico};
        return res;
    }
    ColumnasDocumento columnas = ColumnasClaveCliente(columnaDe(d.Pedido), res.clave, folio.serie, res.folio, d.Cliente,
                                                      d.Agente, d.Plazo);
    columnas += ColumnasDocumento{
        {"referencia", d.Referencia},
        {"obs", d.Obs},
        {"fecha", d.Fecha.date()},
        {"status", d.Pedido ? QStringLiteral("POR SURTIR") : QStringLiteral("ALTA")},
        {"usuario", sesion.Usuario},
        {"impuesto", ImpuestoDelDocumento(d.Partidas)},
        {"tipo", d.Tipo},
        {"tienda", sesion.Tienda},
        {"periodo", d.Fecha.date().year()},
        {"equipo", sesion.Equipo},
    };
    // The header goes in without amounts; the totals step fills them once the lines are stored, so
    // the three calls must keep this order.
    InsertarEncabezado(bd, tabla, columnas);
    escribirPartidas(bd, d, res.clave, sesion.Tienda, true);
    recalcularTotales(bd, d.Pedido, res.clave);
    unidad.confirmar();
    res.guardado = true;
    return res;
}

ResultadoGuardadoCotizacion GuardarCambiosCotizacion(const BaseDatos &bd, const Sesion &sesion, const QString &clave,
                                                     const DatosCotizacion &d, const QDate &hoy)
{
    ResultadoGuardadoCotizacion res;
    res.clave = clave;
    const QString tabla = tablaDe(d.Pedido);
    const QString columna = columnaDe(d.Pedido);
    if ((res.rechazo = revisarLargos(tabla, d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    // The stored row, locked until the unit ends: a document another
    // workstation cancelled or deleted since it was opened is not written
    // over, and a cancelled one never comes back to life.
    const bool pedido = d.Pedido;
    // The values come back in the order of the names requested, and the code below reads them by
    // position: 1 is tienda, 2 folio, 3 fecha. Without a value the save stops here.
    const std::optional<QVariantList> guardado = ReleerEditable(
        res, bd, tabla, columna, clave,
        {QStringLiteral("status"), QStringLiteral("tienda"), QStringLiteral("folio"), QStringLiteral("fecha")},
        documentoDe(pedido), [pedido](const QString &status) { return statusGuardable(pedido, status); },
        [](const QString &m) {
            return RechazoCotizacion{m, Icono::Critico};
        });
    if (!guardado)
        return res;
    // The lines are rewritten with the document's own store, not the session's, so editing from
    // another store does not move it.
    res.tienda = int(ValorNumerico(guardado->at(1)));
    res.folio = qint32(ValorNumerico(guardado->at(2)));
    // Repeats the month check on the date just re-read under the lock, since the one the window
    // holds dates from its opening and may have changed in between.
    if (!sesion.Administrador && !sesion.Gerente
        && (!mismoMes(guardado->at(3).toDate(), hoy) || !mismoMes(d.Fecha.date(), hoy))) {
        res.rechazo = RechazoCotizacion{kFueraDeFecha.toString()};
        return res;
    }
    // Series, folio, store and status are left out on purpose, so they stay as stored; usuario and
    // equipo become those of the last editor.
    bd.ejecutar(QStringLiteral("update %1 set cliente = ?, agente = ?, plazo = ?, referencia = ?, obs = ?, fecha = ?, "
                               "usuario = ?, impuesto = ?, tipo = ?, periodo = ?, equipo = ? where %2 = ?")
                    .arg(tabla, columna),
                {d.Cliente, d.Agente, d.Plazo, texto(d.Referencia), texto(d.Obs), d.Fecha.date(), texto(sesion.Usuario),
                 ImpuestoDelDocumento(d.Partidas), texto(d.Tipo), d.Fecha.date().year(), texto(sesion.Equipo), clave});
    // The old lines must go first, or the document would hold both sets and its totals would count
    // them together.
    BorrarPartidas(bd, tabla, columna, clave);
    escribirPartidas(bd, d, clave, res.tienda, false);
    recalcularTotales(bd, d.Pedido, clave);
    // Must follow the rewriting of the lines, whose pending quantities were stored as the grid
    // held them. A new order skips this step because its lines start with the whole quantity
    // pending.
    if (d.Pedido)
        RecalcularSurtidoPedido(bd, clave);
    unidad.confirmar();
    res.guardado = true;
    return res;
}

// The edit save calls this before confirming, so the new status is stored or rolled back together
// with the lines it depends on.
void RecalcularSurtidoPedido(const BaseDatos &bd, const QString &pedido)
{
    RecalcularStatusPedidos(bd, ListaClaves({pedido}));
}
