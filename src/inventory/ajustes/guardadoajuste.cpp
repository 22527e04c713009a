/*
 * Checks adjustments, stores them and moves the products' stock by them. Both saves review the
 * lines first, then write header, lines, total and stock within one unit of work that is confirmed
 * last. Stock is moved by the rows in the details table, not by the values in memory, so new lines
 * must be written before they are added and old ones taken off before they are deleted. A refusal
 * travels in the result's `rechazo`, with `guardado` set only after the unit is confirmed.
 */
#include "guardadoajuste.h"

#include "common/documentos/detallesdocumento.h"
#include "common/documentos/encabezadodocumento.h"
#include "common/documentos/existenciasentrada.h"
#include "common/documentos/guardadodocumento.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/totales.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "platform/error.h"

namespace {

RechazoAjuste rechazo(const QString &mensaje, FocoAjuste foco = FocoAjuste::Queda, Icono icono = Icono::Exclamacion)
{
    return RechazoAjuste{mensaje, icono, foco};
}

// Each line's texts and figures as the save writes them, refused in the
// field's words before the database stores or refuses them.
std::optional<RechazoAjuste> revisarPartidas(const DatosAjuste &d)
{
    // Stops at the first line refused, so the user sees one message at a time, in grid order.
    for (const PartidaAjuste &p : d.Partidas) {
        std::optional<QString> m = RechazoDePartida(
            QStringLiteral("ajustes de inventario detalles"), p.Item,
            {{"codigo", p.Codigo}, {"descripcion", p.Descripcion}, {"unidad", p.Unidad}}, p.Entradas, p.Costo);
        // The review above covers the entries and the cost. The exits need their own, with 0 in
        // place of the cost already seen, and its message counts only if the first review gave
        // none.
        if (const QString salidas = RechazoDeCifrasDePartida(p.Item, p.Salidas, 0); !m && !salidas.isEmpty())
            m = salidas;
        if (m)
            return rechazo(*m, FocoAjuste::Rejilla);
    }
    return std::nullopt;
}

// The lines, one row per coded grid line, in grid order, each with its grid
// row number as `item`.
void escribirPartidas(const BaseDatos &bd, const DatosAjuste &d, const QString &clave, int tienda, int almacen)
{
    // Names and values are matched by position, 13 of each, so a new column goes in the same place
    // in both lists. The brackets on [real] are needed because the bare word is an SQL type name.
    static const QStringList columnas{"ajuste",   "fecha",   "item",   "codigo", "descripcion", "unidad", "existencias",
                                      "entradas", "salidas", "[real]", "costo",  "tienda",      "almacen"};
    QList<QVariantList> filas;
    filas.reserve(d.Partidas.size());
    for (const PartidaAjuste &p : d.Partidas) {
        filas << QVariantList{clave,
                              d.Fecha,
                              p.Item,
                              ValorGuardado(p.Codigo),
                              ValorGuardado(p.Descripcion),
                              ValorGuardado(p.Unidad),
                              p.Existencias,
                              p.Entradas,
                              p.Salidas,
                              p.Real(),
                              p.Costo,
                              tienda,
                              almacen};
    }
    InsertarFilas(bd, QStringLiteral("[ajustes de inventario detalles]"), columnas, filas);
}

// What both saves do once the header is written and the stored lines gone:
// the new lines, the total from them, their stock applied.
void completarGuardado(const BaseDatos &bd, const DatosAjuste &d, const QString &clave, int tienda, int almacen)
{
    // The rows must come first: AfectarInventario sums what the table holds under `clave` and
    // would move nothing if they were not there yet.
    escribirPartidas(bd, d, clave, tienda, almacen);
    RecalcularTotalAjuste(bd, clave);
    AfectarInventario(bd, clave, almacen, QLatin1Char('+'));
}

} // namespace

QString ClaveAjuste(qint32 folio, const QString &serie)
{
    // Folio 25 of series A gives "25-A".
    return QString::number(folio) + QLatin1Char('-') + serie;
}

bool AjusteModificable(const QString &status, const QString &folio)
{
    // The folio is tested as well as the status because the window shows 0 for a key without a row
    // while its Status can still read kAltaAjuste.
    return status == kAltaAjuste && ValorNumerico(folio) > 0;
}

int NumeroAlmacenAjuste(const QString &almacen)
{
    return NumeroAlmacen(almacen);
}

std::optional<RechazoAjuste> RevisarAjuste(const DatosAjuste &d, const Sesion &sesion, bool cambio, const QDate &hoy)
{
    if (d.Obs.trimmed().isEmpty())
        return rechazo(QStringLiteral("Se requiere la entrada de una observación"), FocoAjuste::Obs);
    // Administrators and managers may change an adjustment of any month; others only one dated in
    // the month of `hoy`. Year and month are compared, not days: 202402 against 202403 is refused
    // even if the dates are one day apart, and the same month of another year is refused too.
    if (cambio && !sesion.Administrador && !sesion.Gerente) {
        const QString mes = QStringLiteral("yyyyMM");
        if (d.Fecha.toString(mes) != hoy.toString(mes))
            return rechazo(QStringLiteral("Este movimiento se encuentra fuera de fecha"), FocoAjuste::Rejilla);
    }
    return std::nullopt;
}

ResultadoGuardadoAjuste GuardarAjuste(const ContextoGuardadoAjuste &ctx, const DatosAjuste &d)
{
    ResultadoGuardadoAjuste res;
    const BaseDatos &bd = ctx.bd;
    const int almacen = NumeroAlmacenAjuste(d.Almacen);
    // This check and the review of the lines come before the unit is opened, so a refusal here
    // takes no folio.
    if (almacen == 0) {
        res.rechazo = rechazo(MensajeSinAlmacen(), FocoAjuste::Queda, Icono::Critico);
        return res;
    }
    if ((res.rechazo = revisarPartidas(d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    // Besides the folio, this leaves in `res` the key that the lines are stored under, or the
    // refusal when no folio could be taken. ClaveAjuste is passed so that the key is formed in one
    // place.
    const auto folio = TomarFolioUnico(res, bd, kTablaAjustes, d.Serie, QStringLiteral("ajuste"), ClaveAjuste,
                                       [](const QString &m) { return rechazo(m, FocoAjuste::Queda, Icono::Critico); });
    if (!folio)
        return res;
    // The header stores the warehouse as a name rebuilt from its number, 3 giving ALMACEN3, while
    // the lines store the number itself.
    InsertarEncabezado(bd, kTablaAjustes,
                       ColumnasFolio(QStringLiteral("ajuste"), *folio)
                           + ColumnasDocumento{
                               {"obs", d.Obs},
                               {"fecha", d.Fecha},
                               {"status", kAltaAjuste.toString()},
                               {"usuario", ctx.sesion.Usuario},
                               {"tienda", ctx.sesion.Tienda},
                               {"periodo", d.Fecha.year()},
                               {"almacen", QStringLiteral("ALMACEN%1").arg(almacen)},
                               {"equipo", ctx.sesion.Equipo},
                           });
    completarGuardado(bd, d, res.clave, ctx.sesion.Tienda, almacen);
    unidad.confirmar();
    res.guardado = true;
    return res;
}

ResultadoGuardadoAjuste GuardarCambiosAjuste(const ContextoGuardadoAjuste &ctx, const DatosAjuste &d)
{
    ResultadoGuardadoAjuste res;
    const BaseDatos &bd = ctx.bd;
    res.clave = ctx.clave;
    if ((res.rechazo = revisarPartidas(d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    // The stored row, locked until the unit ends: an adjustment another
    // workstation cancelled or deleted since it was loaded is not written
    // over, nor its stock revived.
    const std::optional<QVariantList> guardado = LeerGuardadoBloqueado(
        bd, kTablaAjustes, QStringLiteral("ajuste"), ctx.clave,
        {QStringLiteral("status"), QStringLiteral("almacen"), QStringLiteral("tienda"), QStringLiteral("folio")});
    if (!guardado) {
        res.rechazo = rechazo(MensajeDocumentoEliminado(QStringLiteral("el ajuste"), ctx.clave), FocoAjuste::Queda,
                              Icono::Critico);
        return res;
    }
    if (LimpiarTexto(guardado->at(0)) == kBajaAjuste) {
        res.rechazo = rechazo(MensajeDocumentoDadoDeBaja(QStringLiteral("el ajuste"), ctx.clave), FocoAjuste::Queda,
                              Icono::Critico);
        return res;
    }
    // Warehouse and store come from the locked row and not from `d`: the old lines must leave the
    // same warehouse they entered, and the new ones go to it as well.
    const int almacen = NumeroAlmacenAjuste(LimpiarTexto(guardado->at(1)));
    if (almacen == 0) {
        res.rechazo = rechazo(MensajeSinAlmacen(), FocoAjuste::Queda, Icono::Critico);
        return res;
    }
    const int tienda = int(ValorNumerico(guardado->at(2)));
    res.folio = qint32(ValorNumerico(guardado->at(3)));
    // Series, folio, warehouse and store are not in the update, so they stay as first stored. The
    // status is written as kAltaAjuste, which is sound because a cancelled row has already
    // returned above.
    bd.ejecutar(bd.traducir(QStringLiteral("update [ajustes de inventario] set obs = ?, [motivo de baja] = ?, "
                                           "fecha = ?, usuario = ?, periodo = ?, status = ?, equipo = ? "
                                           "where ajuste = ?")),
                {ValorGuardado(d.Obs), ValorGuardado(d.MotivoBaja), d.Fecha, ValorGuardado(ctx.sesion.Usuario),
                 d.Fecha.year(), kAltaAjuste.toString(), ValorGuardado(ctx.sesion.Equipo), ctx.clave});
    // The lines as stored now, not as the window loaded them, are taken off.
    AfectarInventario(bd, ctx.clave, almacen, QLatin1Char('-'));
    // Deleting has to wait until the old lines are off the stock, as they are read from this
    // table. With a stock of 15 that includes an old entry of 5, taking it off gives 10, and a new
    // entry of 8 then leaves 18.
    BorrarPartidas(bd, kTablaAjustes, QStringLiteral("ajuste"), ctx.clave);
    completarGuardado(bd, d, ctx.clave, tienda, almacen);
    unidad.confirmar();
    res.guardado = true;
    return res;
}

void AfectarInventario(const BaseDatos &bd, const QString &ajuste, int almacen, QChar signo)
{
    // No other number has a column in productos. The exception leaves the calling save before it
    // reaches confirmar.
    if (almacen < 1 || almacen > 5)
        throw ErrorVeltrano(MensajeSinAlmacen());
    // The column comes from the five fixed names, the sign from the caller.
    const QString columna = QStringLiteral("almacen%1").arg(almacen);
    // The lines are summed per code because the update joins one row to each product: entries of 5
    // on one line and exits of 2 on another give q = 3, so a stock of 10 becomes 13 with '+' and 7
    // with '-'. A null stock counts as 0, and a code that is not in productos changes nothing. Any
    // sign other than '-' adds.
    bd.ejecutar(bd.traducir(QStringLiteral("update productos set %1 = coalesce(productos.%1, 0) %2 m.q "
                                           "from (select codigo, sum(coalesce(entradas, 0) - coalesce(salidas, 0)) "
                                           "as q from [ajustes de inventario detalles] where ajuste = ? "
                                           "group by codigo) m where productos.codigo = m.codigo")
                                .arg(columna, signo == QLatin1Char('-') ? QStringLiteral("-") : QStringLiteral("+"))),
                {ajuste});
}
