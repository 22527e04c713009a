/*
 * Checks a transfer and stores it as one unit of work: the header, its lines, the totals and the
 * stock columns of productos. A change first takes back the stored movement and deletes the old
 * lines; from there it shares the path of an add, which writes the lines and applies their
 * movement. Stock movements are computed from the lines in the database, not from the record, and
 * that dictates the order of the calls. Places are texts in the header but numbers in the lines
 * and movements. Rule failures come back as a RechazoTraspaso, while an unknown place throws.
 */
#include "guardadotraspaso.h"

#include "common/documentos/detallesdocumento.h"
#include "common/documentos/encabezadodocumento.h"
#include "common/documentos/guardadodocumento.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/totales.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QHash>
#include <QSet>

namespace {

// By default a refusal leaves the focus where it is, names no row (0) and shows the exclamation
// icon.
RechazoTraspaso rechazo(const QString &mensaje, FocoTraspaso foco = FocoTraspaso::Queda, int fila = 0,
                        Icono icono = Icono::Exclamacion)
{
    return RechazoTraspaso{mensaje, icono, foco, fila};
}

int lugarValido(const QString &lugar)
{
    // Throws on -1, so an unknown place can never end up as part of a stock column's name.
    const int n = NumeroLugar(lugar);
    if (n < 0)
        throw ErrorVeltrano(QStringLiteral("Lugar de traspaso no válido: ") + lugar);
    return n;
}

const QStringList &columnasPartidas()
{
    // The order is a contract with the row built in escribirPartidas: value n goes to column n. A
    // column added, removed or moved here needs the same change there, or figures land in the
    // wrong field.
    static const QStringList columnas{
        QStringLiteral("traspaso"),   QStringLiteral("fecha"),       QStringLiteral("item"),
        QStringLiteral("codigo"),     QStringLiteral("descripcion"), QStringLiteral("unidad"),
        QStringLiteral("cantidad"),   QStringLiteral("precio"),      QStringLiteral("dcto"),
        QStringLiteral("impuesto"),   QStringLiteral("costo"),       QStringLiteral("com"),
        QStringLiteral("obs"),        QStringLiteral("tienda"),      QStringLiteral("de"),
        QStringLiteral("a"),          QStringLiteral("importe"),     QStringLiteral("descuento"),
        QStringLiteral("subtotal"),   QStringLiteral("iva"),         QStringLiteral("total"),
        QStringLiteral("costototal"), QStringLiteral("comision"),    QStringLiteral("utilidad")};
    return columnas;
}

// The lines, one row per coded grid line, as the totals chain leaves them
// (the recomputation that follows finds nothing to rewrite).
void escribirPartidas(const BaseDatos &bd, const DatosTraspaso &d, const QString &clave, int tienda, int de, int a)
{
    QList<QVariantList> filas;
    filas.reserve(d.Partidas.size());
    for (const PartidaTraspaso &p : d.Partidas) {
        // The figures stored are those CalcularPartida returns, not the record's own, so the
        // derived amounts agree with the quantity, price and rates beside them.
        const PartidaCalculada c = CalcularPartida(p.Cantidad, p.Precio, p.Dcto, p.Impuesto, p.Costo, p.Com);
        filas.append(QVariantList{clave,
                                  d.Fecha,
                                  p.Item,
                                  ValorGuardado(p.Codigo),
                                  ValorGuardado(p.Descripcion),
                                  ValorGuardado(p.Unidad),
                                  c.cantidad,
                                  c.precio,
                                  c.dcto,
                                  c.impuesto,
                                  c.costo,
                                  c.com,
                                  ValorGuardado(p.Obs),
                                  tienda,
                                  de,
                                  a,
                                  c.importe,
                                  c.descuento,
                                  c.subtotal,
                                  c.iva,
                                  c.total,
                                  c.costototal,
                                  c.comision,
                                  c.utilidad});
    }
    InsertarFilas(bd, QStringLiteral("[traspasos detalles]"), columnasPartidas(), filas);
}

// A line as the stock movement reads it: its code and quantity.
struct Movido
{
    QString codigo;
    double cantidad = 0;
};

QList<Movido> lineasGuardadas(const BaseDatos &bd, const QString &clave)
{
    // Has to run before the old lines are deleted, as afterwards there is nothing left to read. A
    // code repeated on several lines gives several entries.
    QList<Movido> r;
    Consulta c(bd, bd.traducir(QStringLiteral("select codigo, cantidad from [traspasos detalles] where traspaso = ?")));
    c << clave;
    c.ejecutar();
    while (c.siguiente())
        r.append({c.valor(0).toString(), ValorNumerico(c.valor(1))});
    return r;
}

// What this save did to warehouse `almacen`, per code (upper-cased, as the
// server's collation compares codes): the new lines' movement less the
// reversed stored one.
QHash<QString, double> cambioEnAlmacen(int almacen, const DatosTraspaso &d, int de, int a,
                                       const QList<Movido> &anteriores, int deAnterior, int aAnterior)
{
    // An entry starts at 0 and lines with the same code add up. For example, a transfer stored as
    // 5 from warehouse 1 to 2 and now saved as 8 gives -8 + 5 = -3 for warehouse 1: three more
    // units left it. For warehouse 2 the result is 8 - 5 = +3.
    QHash<QString, double> r;
    for (const PartidaTraspaso &p : d.Partidas) {
        const QString k = p.Codigo.toUpper();
        if (de == almacen)
            r[k] -= p.Cantidad;
        if (a == almacen)
            r[k] += p.Cantidad;
    }
    for (const Movido &m : anteriores) {
        const QString k = m.codigo.toUpper();
        if (deAnterior == almacen)
            r[k] += m.cantidad;
        if (aAnterior == almacen)
            r[k] -= m.cantidad;
    }
    return r;
}

// The source warehouse after the movement: a code this save lowered there
// that is left below zero refuses the save. The check before the save read
// stock that another workstation may have taken since; the unit looks again
// once its own statement ran (which, on the server kind, waited for that
// save's rows).
std::optional<RechazoTraspaso> revisarExistenciasFinales(const BaseDatos &bd, const QString &clave,
                                                         const DatosTraspaso &d, int de, int a,
                                                         const QList<Movido> &anteriores, int deAnterior, int aAnterior)
{
    // Expects a source from 1 to 5; the caller skips this check for "FORANEO", whose number 0 has
    // no stock column. It also relies on the new movement having been applied, since it reads the
    // resulting stock.
    const QHash<QString, double> cambio = cambioEnAlmacen(de, d, de, a, anteriores, deAnterior, aAnterior);
    const QString columna = QStringLiteral("almacen%1").arg(de);
    // Stock by upper-cased code, only for the products of the new lines. A code that is not in
    // productos is missing here and therefore does not refuse the save.
    QHash<QString, double> existencias;
    // Driven from the transfer's lines (by their key's index), each line's
    // product found by its code's.
    Consulta c(bd, bd.traducir(QStringLiteral("select distinct p.codigo, p.%1 from [traspasos detalles] d "
                                              "inner join productos p on p.codigo = d.codigo where d.traspaso = ?")
                                   .arg(columna)));
    c << clave;
    c.ejecutar();
    while (c.siguiente())
        existencias.insert(c.valor(0).toString().toUpper(), ValorNumerico(c.valor(1)));
    // Both conditions are needed. If stock already stood at -5 and the change lowers the quantity
    // from 8 to 6, the source ends at -3 with a change of +2, and the save goes through because it
    // improved the stock. Rounding to 8 decimals keeps a floating-point residue such as
    // -0.000000001 from counting as negative.
    auto rechaza = [&](const QString &k) {
        const auto it = existencias.constFind(k);
        return it != existencias.constEnd() && Round(*it, 8) < 0 && Round(cambio.value(k), 8) < 0;
    };
    // Goes in grid order, so the refusal points at the first line that carries the failing code.
    for (const PartidaTraspaso &p : d.Partidas)
        if (rechaza(p.Codigo.toUpper()))
            return rechazo(MensajeExistenciasInsuficientes(de, p.Item, p.Codigo), FocoTraspaso::Rejilla, p.Item,
                           Icono::Critico);
    // A code only the stored lines had, whose reversal took from the source.
    QSet<QString> vistos;
    // This arises when the old destination is the new source. If 10 of a product had gone from
    // warehouse 1 to 2, and the transfer now leaves 2 without that product, taking the old
    // movement back removes 10 from warehouse 2.
    for (const Movido &m : anteriores) {
        const QString k = m.codigo.toUpper();
        // Skips codes the first pass has judged, codes already queried, and codes whose stock at
        // the source was not lowered.
        if (existencias.contains(k) || vistos.contains(k) || Round(cambio.value(k), 8) >= 0)
            continue;
        vistos.insert(k);
        Consulta p(bd, QStringLiteral("select codigo, %1 from productos where codigo = ?").arg(columna));
        // Row 0 is reported because no line of the grid holds this code any more.
        if (p.primeraFila({m.codigo}) && Round(ValorNumerico(p.valor(1)), 8) < 0)
            return rechazo(MensajeExistenciasInsuficientes(de, 0, m.codigo), FocoTraspaso::Rejilla, 0, Icono::Critico);
    }
    return std::nullopt;
}

} // namespace

const QStringList &LugaresTraspaso()
{
    // The positions carry meaning for NumeroLugar: the first five are warehouses 1 to 5 and the
    // sixth is the outside place. Reordering the list would move stock in the wrong warehouse.
    static const QStringList lugares{QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"), QStringLiteral("ALMACEN3"),
                                     QStringLiteral("ALMACEN4"), QStringLiteral("ALMACEN5"), kForaneo.toString()};
    return lugares;
}

int NumeroLugar(const QString &lugar)
{
    // The text must match exactly, case included. "ALMACEN3" is at position 2 and gives 3,
    // "FORANEO" is at position 5 and gives 0, and anything else gives -1.
    const qsizetype i = LugaresTraspaso().indexOf(lugar);
    if (i < 0)
        return -1;
    return i == 5 ? 0 : int(i) + 1;
}

QString ClaveTraspaso(qint32 folio, const QString &serie)
{
    // Folio 125 of series "A" gives "125-A".
    return QString::number(folio) + QLatin1Char('-') + serie;
}

bool PuedeGuardarTraspaso(const QString &status, const QString &folio)
{
    // The folio arrives as the text of its box; an empty or zero folio does not allow saving.
    return status == kAplicado && ValorNumerico(folio) > 0;
}

QString MensajeExistenciasInsuficientes(int almacen, int fila, const QString &codigo)
{
    QString m = QStringLiteral("Existencias Insuficientes en almacén %1 !!!").arg(almacen);
    // Only the message for warehouse 1 adds the line and the code. The code is appended rather
    // than passed to arg, so a % sign inside it is not taken for a placeholder.
    if (almacen == 1)
        m += QStringLiteral("\r\rFila: %1\tCódigo: ").arg(fila) + codigo;
    return m;
}

std::optional<RechazoTraspaso> RevisarTraspaso(const DatosTraspaso &d, bool alta, const Sesion &sesion,
                                               const QDate &hoy)
{
    // The first rule broken is the one reported: equal places, then missing remarks, then the
    // month.
    if (d.De == d.A)
        return rechazo(kDiferenteTipo.toString());
    if (d.Obs.trimmed().isEmpty())
        return rechazo(alta ? kSinObservacionAlta.toString() : kSinObservacionCambio.toString(),
                       FocoTraspaso::Observaciones);
    // Applies to changes only, and administrators and managers are exempt. Year and month are
    // compared, not days: a transfer of 31 March is refused on 1 April, while one of 1 March still
    // passes on 31 March.
    if (!alta && !sesion.Administrador && !sesion.Gerente
        && d.Fecha.toString(QStringLiteral("yyyyMM")) != hoy.toString(QStringLiteral("yyyyMM")))
        return rechazo(kFueraDeFechaTraspaso.toString());
    return std::nullopt;
}

ResultadoGuardadoTraspaso GuardarTraspaso(const ContextoGuardadoTraspaso &ctx, const DatosTraspaso &d, bool alta)
{
    ResultadoGuardadoTraspaso res;
    const BaseDatos &bd = ctx.bd;
    // The places are resolved before the unit of work opens, so a bad one throws with nothing
    // started.
    const int de = lugarValido(d.De);
    const int a = lugarValido(d.A);
    if (de == a)
        throw ErrorVeltrano(kDiferenteTipo.toString());
    // Each line's texts and figures, refused in the field's words before the
    // database stores or refuses them.
    for (const PartidaTraspaso &p : d.Partidas)
        if (const auto m = RechazoDePartida(
                QStringLiteral("traspasos detalles"), p.Item,
                {{"codigo", p.Codigo}, {"descripcion", p.Descripcion}, {"unidad", p.Unidad}, {"obs", p.Obs}},
                p.Cantidad, p.Precio, p.Dcto)) {
            // Returned before the unit of work opens; Item tells the window which line to go to.
            res.rechazo = rechazo(*m, FocoTraspaso::Rejilla, p.Item);
            return res;
        }
    // Everything written from here on belongs to this unit, and only confirmar makes it final. The
    // returns further down leave without confirming it.
    UnidadDeTrabajo unidad(bd);
    // An add belongs to the session's store; a change replaces this with the stored one, so
    // editing from another store does not reassign the transfer.
    int tienda = ctx.sesion.Tienda;
    int deAnterior = 0, aAnterior = 0;
    QList<Movido> anteriores;
    if (alta) {
        // The folio is taken inside the unit, and the window's d.Folio is not used: the number
        // shown there may have been taken meanwhile. The resulting key in res.clave drives the
        // remaining steps.
        const FolioNuevo folio = TomarFolio(res, bd, QStringLiteral("traspasos"), d.Serie, ClaveTraspaso);
        InsertarEncabezado(bd, QStringLiteral("traspasos"),
                           ColumnasFolio(QStringLiteral("traspaso"), folio)
                               + ColumnasDocumento{
                                   {"referencia", d.Referencia},
                                   {"obs", d.Obs},
                                   {"fecha", d.Fecha},
                                   {"status", kAplicado.toString()},
                                   {"usuario", ctx.sesion.Usuario},
                                   {"impuesto", d.Impuesto},
                                   {"tienda", tienda},
                                   {"de", d.De},
                                   {"a", d.A},
                                   {"equipo", ctx.sesion.Equipo},
                                   {"periodo", d.Fecha.year()},
                               });
    } else {
        res.clave = ctx.clave;
        // The stored row, locked until the unit ends: a transfer another
        // workstation cancelled or deleted since it was loaded is not written
        // over, and its stored places are the ones its stock moved between.
        const std::optional<QVariantList> guardado = ReleerEditable(
            res, bd, QStringLiteral("traspasos"), QStringLiteral("traspaso"), ctx.clave,
            {QStringLiteral("status"), QStringLiteral("de"), QStringLiteral("a"), QStringLiteral("tienda"),
             QStringLiteral("folio")},
            QStringLiteral("el traspaso"), [](const QString &status) { return status == kAplicado; },
            [](const QString &m) { return rechazo(m, FocoTraspaso::Queda, 0, Icono::Critico); });
        // Nothing has been written at this point, so leaving here changes neither the lines nor
        // the stock.
        if (!guardado)
            return res;
        // The positions follow the column list requested above: 1 and 2 are the places, 3 the
        // store, 4 the folio.
        deAnterior = lugarValido(LimpiarTexto(guardado->at(1)));
        aAnterior = lugarValido(LimpiarTexto(guardado->at(2)));
        tienda = int(ValorNumerico(guardado->at(3)));
        res.folio = qint32(ValorNumerico(guardado->at(4)));
        // The store and the folio are left out on purpose of the set list; a change keeps both as
        // stored.
        bd.ejecutar(bd.traducir(QStringLiteral("update traspasos set referencia = ?, obs = ?, fecha = ?, status = ?, "
                                               "usuario = ?, impuesto = ?, periodo = ?, de = ?, a = ?, equipo = ? "
                                               "where traspaso = ?")),
                    {ValorGuardado(d.Referencia), ValorGuardado(d.Obs), d.Fecha, kAplicado.toString(),
                     ValorGuardado(ctx.sesion.Usuario), d.Impuesto, d.Fecha.year(), d.De, d.A,
                     ValorGuardado(ctx.sesion.Equipo), ctx.clave});
        // Needed only by the final stock check, so it is read under the same condition as that
        // check, and before the lines are deleted.
        if (!ctx.empresa.Guardar_Sin_Existencias && de != 0)
            anteriores = lineasGuardadas(bd, ctx.clave);
        // Takes the old movement back using the stored places, which may differ from the ones now
        // chosen. It sums the lines still in the table, so deleting them first would leave the old
        // quantities in stock for good.
        MoverExistenciasTraspaso(bd, ctx.clave, deAnterior, aAnterior, QLatin1Char('-'));
        BorrarPartidas(bd, QStringLiteral("traspasos"), QStringLiteral("traspaso"), ctx.clave);
    }
    escribirPartidas(bd, d, res.clave, tienda, de, a);
    RecalcularTotalesTraspaso(bd, QStringLiteral("traspasos"), QStringLiteral("traspaso"), res.clave);
    // Reads the lines just written, so it cannot move above escribirPartidas.
    MoverExistenciasTraspaso(bd, res.clave, de, a, QLatin1Char('+'));
    // An outside source has no stock to run short of, and the company setting can allow saving
    // without stock.
    if (!ctx.empresa.Guardar_Sin_Existencias && de != 0)
        if ((res.rechazo = revisarExistenciasFinales(bd, res.clave, d, de, a, anteriores, deAnterior, aAnterior)))
            return res;
    // Last step on purpose: a shortage found above must still be able to stop the whole save.
    unidad.confirmar();
    res.guardado = true;
    return res;
}

void MoverExistenciasTraspaso(const BaseDatos &bd, const QString &clave, int de, int a, QChar signo)
{
    // Equal places would assign the same column twice in one update. As the two differ, at least
    // one is above 0, so the list of changes is never empty.
    if (de < 0 || de > 5 || a < 0 || a > 5 || de == a)
        throw ErrorVeltrano(QStringLiteral("Lugares de traspaso no válidos: %1 y %2").arg(de).arg(a));
    // The columns come from the five fixed names, the signs from the caller.
    const bool aplicar = signo != QLatin1Char('-');
    // With '+', 5 units from 1 to 2 lower almacen1 by 5 and raise almacen2 by 5; with '-' both
    // signs turn round. Place 0 adds no column, so a transfer from outside only raises its
    // destination. A null stock counts as 0, since null plus a quantity would stay null.
    QStringList cambios;
    if (de > 0)
        cambios << QStringLiteral("almacen%1 = coalesce(productos.almacen%1, 0) %2 m.q")
                       .arg(de)
                       .arg(aplicar ? QLatin1Char('-') : QLatin1Char('+'));
    if (a > 0)
        cambios << QStringLiteral("almacen%1 = coalesce(productos.almacen%1, 0) %2 m.q")
                       .arg(a)
                       .arg(aplicar ? QLatin1Char('+') : QLatin1Char('-'));
    // The lines of one product add up before they reach its row.
    bd.ejecutar(bd.traducir(QStringLiteral("update productos set %1 from (select codigo, sum(coalesce(cantidad, 0)) "
                                           "as q from [traspasos detalles] where traspaso = ? group by codigo) m "
                                           "where productos.codigo = m.codigo")
                                .arg(cambios.join(QLatin1String(", ")))),
                {clave});
}
