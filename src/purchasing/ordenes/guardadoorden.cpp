/*
 * Checks purchase orders and writes them to the database, new or changed, with their lines. Both
 * saves follow one path: texts and figures are checked, a unit of work opens, the header is
 * written, then the lines, then the totals, and the unit is confirmed last. A refusal travels back
 * in the result with `guardado` still false, and returning before the confirmation leaves the
 * database as it was. ValidarEncabezadoOrden is a separate step for the caller to run first,
 * because the saves do not repeat its checks for empty texts.
 */
#include "guardadoorden.h"

#include "common/documentos/detallesdocumento.h"
#include "common/documentos/estatus.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/totales.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "platform/error.h"

namespace {

// By default the focus stays where it is and the icon is an exclamation; refusals raised inside a
// unit of work by the folio or the re-read ask for the critical icon.
RechazoOrden rechazoOrden(const QString &mensaje, FocoOrden foco = FocoOrden::Queda, Icono icono = Icono::Exclamacion)
{
    return RechazoOrden{mensaje, icono, foco, 0};
}

// Shared by the header check and the edit save, so a closed month is refused in the same words at
// both points.
const QString kOrdenFueraDeFecha = QStringLiteral("Este movimiento se encuentra fuera de fecha");

// A typed text longer than its column is refused in the field's words before
// the database refuses it in its own.
std::optional<RechazoOrden> revisarLargosOrden(const DatosOrden &d)
{
    // The refusal names the column that failed, and the focus follows it: "obs" and "tipo" are
    // tested by name, which leaves "referencia" as the remaining case.
    if (const auto largo = TextoMasLargoQueSuColumna(QStringLiteral("ordenes de compra"),
                                                     {{"referencia", d.Referencia}, {"obs", d.Obs}, {"tipo", d.Tipo}}))
        return rechazoOrden(largo->mensaje, largo->columna == QLatin1String("obs")    ? FocoOrden::Obs
                                            : largo->columna == QLatin1String("tipo") ? FocoOrden::Tipo
                                                                                      : FocoOrden::Referencia);
    for (const PartidaOrden &p : d.Partidas)
        if (const auto largo = TextoMasLargoEnFila(
                QStringLiteral("ordenes de compra detalles"), p.Item,
                {{"codigo", p.Codigo}, {"descripcion", p.Descripcion}, {"unidad", p.Unidad}}))
            return rechazoOrden(largo->mensaje, FocoOrden::Rejilla);
    // A figure that slipped past the window's checks is refused, never
    // stored as another number.
    for (const PartidaOrden &p : d.Partidas)
        if (const QString m = RechazoDeCifrasDePartida(p.Item, p.Cantidad, p.Precio, p.Dcto); !m.isEmpty())
            return rechazoOrden(m, FocoOrden::Rejilla);
    return std::nullopt;
}

// The lines, one row per coded grid line with every column given (as a new
// row starts them), already through the totals chain so that the
// recomputation that follows finds nothing to rewrite. The add window stores
// the quantity as pending; the edit window what column 4 holds, which the
// fill recomputes right after.
void escribirPartidasOrden(const BaseDatos &bd, const DatosOrden &d, const QString &clave, int tienda, bool alta)
{
    // Names and values are paired by position. Each change here needs the same change in the row
    // built below: eight fixed columns, then the figures in the order CifrasPartidaCompras gives
    // them, then the store.
    static const QStringList columnas = QStringList{"orden",  "proveedor",   "fecha",  "item",
                                                    "codigo", "descripcion", "unidad", "surtir"}
                                        + ColumnasCifrasPartidaCompras() + QStringList{"tienda"};
    QList<QVariantList> filas;
    filas.reserve(d.Partidas.size());
    for (const PartidaOrden &p : d.Partidas) {
        // The amounts are calculated again from quantity, price, discount and rate, not taken from
        // the grid's own totals.
        const PartidaCalculada c = CalcularPartida(p.Cantidad, p.Precio, p.Dcto, p.Impuesto);
        // A new line of 10 units is stored with 10 still to receive. In an edited order the same
        // line with 6 in column 4 is stored with 6.
        filas << QVariantList{clave,
                              d.Proveedor,
                              d.Fecha,
                              p.Item,
                              ValorGuardado(p.Codigo),
                              ValorGuardado(p.Descripcion),
                              ValorGuardado(p.Unidad),
                              alta ? c.cantidad : p.Surtir}
                     + CifrasPartidaCompras(c) + QVariantList{tienda};
    }
    InsertarFilas(bd, QStringLiteral("[ordenes de compra detalles]"), columnas, filas);
}

} // namespace

// Folio 125 of series A gives "125-A".
QString ClaveOrden(qint32 folio, const QString &serie)
{
    return QString::number(folio) + QLatin1Char('-') + serie;
}

// "BACKORDER" counts as editable only when `alta` is false, as a new order has received nothing
// yet.
bool StatusEditableOrden(const QString &status, bool alta)
{
    return status == kPorSurtir || (!alta && status == kBackOrder);
}

// The supplier "0" that a new order starts with fails the last test, so Guardar stays disabled
// until a supplier is entered.
bool PuedeGuardarOrden(const QString &status, const QString &folio, const QString &proveedor, bool alta)
{
    return StatusEditableOrden(status, alta) && ValorNumerico(folio) > 0 && ValorNumerico(proveedor) > 0;
}

// Returns the first refusal only, so the user corrects one field at a time. The month lock needs
// both dates: with `hoy` on 2 April, an order stored on 28 March is refused even if the box now
// shows April, and an April order is refused if the box was moved to May.
std::optional<RechazoOrden> ValidarEncabezadoOrden(const DatosOrden &d, const Sesion &sesion, bool alta,
                                                   const QDate &hoy)
{
    if (d.Tipo.trimmed().isEmpty())
        return rechazoOrden(QStringLiteral("Se requiere la entrada de un tipo de orden de compra"), FocoOrden::Tipo);
    if (d.Referencia.isEmpty())
        return rechazoOrden(QStringLiteral("Se requiere la entrada de una referencia de orden de compra"),
                            FocoOrden::Referencia);
    if (d.Obs.isEmpty())
        return rechazoOrden(QStringLiteral("Se requiere la entrada de una observación"), FocoOrden::Obs);
    // Both the stored date and the one shown: a closed month's order is
    // neither changed nor moved out of it.
    if (!alta && !sesion.Administrador && !sesion.Gerente
        && (!MismoMes(d.FechaCargada, hoy) || !MismoMes(d.Fecha, hoy)))
        return rechazoOrden(kOrdenFueraDeFecha);
    return std::nullopt;
}

ResultadoGuardadoOrden GuardarOrden(const BaseDatos &bd, const Sesion &sesion, const DatosOrden &d)
{
    ResultadoGuardadoOrden res;
    // The assignment inside the condition is intended: it stores the refusal in the result and
    // tests it at once. It runs before the unit opens, so a text that is too long never holds the
    // series lock.
    if ((res.rechazo = revisarLargosOrden(d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    // Also leaves the key, formed by ClaveOrden, in the result, where the lines and the totals
    // take it from. The folio stored is the one obtained here; the one shown in the window is not
    // used.
    const auto folio = TomarFolioUnico(
        res, bd, QStringLiteral("ordenes de compra"), d.Serie, QStringLiteral("orden de compra"), ClaveOrden,
        [](const QString &m) { return rechazoOrden(m, FocoOrden::Queda, Icono::Critico); });
    if (!folio)
        return res;
    // The status is fixed and `d.Status` is ignored, since a new order has nothing received. User,
    // store and computer come from the session, and the period is the year of the order's date: 30
    // December 2024 gives 2024.
    InsertarEncabezado(bd, QStringLiteral("ordenes de compra"),
                       ColumnasFolio(QStringLiteral("orden"), *folio)
                           + ColumnasDocumento{
                               {"proveedor", d.Proveedor},
                               {"referencia", d.Referencia},
                               {"plazo", d.Plazo},
                               {"obs", d.Obs},
                               {"fecha", d.Fecha},
                               {"status", kPorSurtir.toString()},
                               {"usuario", sesion.Usuario},
                               {"impuesto", d.Impuesto},
                               {"tipo", d.Tipo},
                               {"tienda", sesion.Tienda},
                               {"equipo", sesion.Equipo},
                               {"periodo", d.Fecha.year()},
                           });
    escribirPartidasOrden(bd, d, res.clave, sesion.Tienda, true);
    // Comes after the lines because the totals are worked out for the order just stored under this
    // key, and before the confirmation so that both are saved or neither.
    RecalcularTotalesOrdenCompra(bd, res.clave);
    unidad.confirmar();
    res.guardado = true;
    return res;
}

ResultadoGuardadoOrden GuardarCambiosOrden(const BaseDatos &bd, const Sesion &sesion, const QString &clave,
                                           const DatosOrden &d, const QDate &hoy)
{
    ResultadoGuardadoOrden res;
    res.clave = clave;
    if ((res.rechazo = revisarLargosOrden(d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    // The stored row, locked until the unit ends: an order another
    // workstation cancelled, filled or deleted since it was loaded is not
    // written over, and a cancelled one never comes back to life.
    const std::optional<QVariantList> guardado = ReleerEditable(
        res, bd, QStringLiteral("ordenes de compra"), QStringLiteral("orden"), clave,
        {"status", "tienda", "folio", "fecha"}, QStringLiteral("la orden de compra"),
        [](const QString &status) { return StatusEditableOrden(status, false); },
        [](const QString &m) { return rechazoOrden(m, FocoOrden::Queda, Icono::Critico); });
    if (!guardado)
        return res;
    // The positions follow the column list above: 0 status, 1 store, 2 folio, 3 date. The stored
    // store is kept for the new lines, so an edit from another store does not move the order.
    const int tienda = int(ValorNumerico(guardado->at(1)));
    res.folio = qint32(ValorNumerico(guardado->at(2)));
    // The lock is tested again on the date just read from the database, which may differ from the
    // one the window loaded. Returning here abandons the unit before anything is written.
    if (!sesion.Administrador && !sesion.Gerente && !MismoMes(guardado->at(3).toDate(), hoy)) {
        res.rechazo = rechazoOrden(kOrdenFueraDeFecha);
        return res;
    }
    // Key, series, folio, store and status are left out of the update and so stay as stored. The
    // period follows the new date.
    bd.ejecutar(bd.traducir(QStringLiteral(
                    "update [ordenes de compra] set proveedor = ?, referencia = ?, plazo = ?, obs = ?, fecha = ?, "
                    "usuario = ?, impuesto = ?, tipo = ?, equipo = ?, periodo = ? where orden = ?")),
                {d.Proveedor, ValorGuardado(d.Referencia), d.Plazo, ValorGuardado(d.Obs), d.Fecha,
                 ValorGuardado(sesion.Usuario), d.Impuesto, ValorGuardado(d.Tipo), ValorGuardado(sesion.Equipo),
                 d.Fecha.year(), clave});
    // The old lines go before the new ones are written, so lines removed from the grid disappear
    // and the item numbers do not collide with the stored ones.
    BorrarPartidas(bd, QStringLiteral("ordenes de compra"), QStringLiteral("orden"), clave);
    escribirPartidasOrden(bd, d, clave, tienda, false);
    RecalcularTotalesOrdenCompra(bd, clave);
    // Runs after the lines are replaced, because the quantity still to receive written from column
    // 4 is provisional and the status has to reflect the new quantities.
    RecalcularStatusOrdenesCompra(bd, ListaClaves({clave}));
    unidad.confirmar();
    res.guardado = true;
    return res;
}
