/*
 * Stores production orders and moves the stock they use and yield: saving an order takes its
 * components out of almacen1, finishing it brings the product in. GuardarProduccion and
 * TerminarProduccion each run in one UnidadDeTrabajo and confirm at the end, so leaving earlier
 * writes nothing. The movement routines read their amounts from stored rows, not from the window's
 * data, so their place among the other writes matters. A finished order refuses edits until it is
 * reopened, which keeps the quantity a reopening takes out equal to the one the finish brought in.
 */
#include "guardadoproduccion.h"

#include "common/documentos/actualizacioncostos.h"
#include "common/documentos/detallesdocumento.h"
#include "common/documentos/encabezadodocumento.h"
#include "common/documentos/guardadodocumento.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/numeracion.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QStringList>
#include <QVariantList>

QString ClaveProduccion(qint32 folio, const QString &serie)
{
    return QString::number(folio) + QLatin1Char('-') + serie;
}

bool PermiteGuardarProduccion(const QString &status, const QString &folio, const QString &cliente,
                              const QString &codigo, const QString &cantidad)
{
    // A code made of blanks alone counts as empty, and a zero in the folio, the customer or the
    // quantity is enough to answer false.
    return status == kEnProceso && ValorNumerico(folio) > 0 && ValorNumerico(cliente) > 0 && !codigo.trimmed().isEmpty()
           && ValorNumerico(cantidad) > 0;
}

CostoPartidaProduccion CalcularCostoPartida(double cantidadOrden, double cantidad, double costo)
{
    CostoPartidaProduccion r;
    // Both factors are rounded before they are multiplied, so the total can be reproduced from the
    // figures written beside it. For 10 units, 0.5 per unit and a cost of 2.34566, the cost
    // becomes 2.3457, the consumption 5 and the total 11.7285; the unrounded cost would have given
    // 11.7283. The consumption itself is not rounded.
    r.cantidad = Round(cantidad, 8);
    r.costo = Round(costo, 4);
    r.consumo = cantidadOrden * r.cantidad;
    r.total = Round(r.consumo * r.costo, 4);
    return r;
}

double CostoOrden(const DatosProduccion &d)
{
    double suma = 0;
    for (const PartidaProduccion &p : d.Partidas)
        suma += CalcularCostoPartida(d.Cantidad, p.Cantidad, p.Costo).total;
    // Line totals keep four decimals and only their sum goes to two. Two lines of 0.0040 add up to
    // 0.0080 and give 0.01, where rounding each line first would give 0.
    return Round(suma, 2);
}

bool ProduccionTerminada(const BaseDatos &bd, const QString &clave)
{
    Consulta c(bd, QStringLiteral("select termino from produccion where produccion = ?"));
    // The row test must come first, as the column can be read only when there is a row.
    return c.primeraFila({clave}) && !c.valor(0).isNull();
}

namespace {

bool mismoMesProduccion(const QDate &a, const QDate &b)
{
    // An invalid date matches nothing, not even another invalid one, so an order without a date
    // counts as outside the month. The year is compared as well, which keeps March of two
    // different years apart.
    return a.isValid() && b.isValid() && a.year() == b.year() && a.month() == b.month();
}

RechazoProduccion rechazoProduccion(const QString &mensaje, FocoProduccion foco = FocoProduccion::Queda,
                                    Icono icono = Icono::Exclamacion)
{
    return RechazoProduccion{mensaje, icono, foco, 0};
}

// The sign of a stock move as the statement writes it: only the two signs
// the callers give, never any other text.
QChar signoProduccion(QChar signo)
{
    // An operator cannot be a bound parameter, so the sign goes into the statement's text; any
    // other character throws before that text is built.
    if (signo != QLatin1Char('+') && signo != QLatin1Char('-'))
        throw ErrorVeltrano(QStringLiteral("Signo de movimiento no válido: ") + QString(signo));
    return signo;
}

const QStringList &columnasPartidasProduccion()
{
    // The order must match the values escribirPartidasProduccion puts in each row, because
    // InsertarFilas receives names and values as separate lists. A column added here needs its
    // value at the same position there.
    static const QStringList columnas{
        QStringLiteral("produccion"),  QStringLiteral("fecha"),  QStringLiteral("item"),     QStringLiteral("codigo"),
        QStringLiteral("descripcion"), QStringLiteral("unidad"), QStringLiteral("cantidad"), QStringLiteral("consumo"),
        QStringLiteral("costo"),       QStringLiteral("total")};
    return columnas;
}

// The lines, one row per coded grid line, through the cost chain.
void escribirPartidasProduccion(const BaseDatos &bd, const DatosProduccion &d, const QString &clave)
{
    QList<QVariantList> filas;
    filas.reserve(d.Partidas.size());
    for (const PartidaProduccion &p : d.Partidas) {
        // The same call CostoOrden sums, so the stored line totals add up to the header's cost
        // before its rounding to two decimals.
        const CostoPartidaProduccion c = CalcularCostoPartida(d.Cantidad, p.Cantidad, p.Costo);
        filas.append(QVariantList{clave, d.Fecha, p.Item, LimpiarTexto(p.Codigo), LimpiarTexto(p.Descripcion),
                                  LimpiarTexto(p.Unidad), c.cantidad, c.consumo, c.costo, c.total});
    }
    InsertarFilas(bd, QStringLiteral("[produccion detalles]"), columnasPartidasProduccion(), filas);
}

// The finished product follows the cost of one produced unit.
void actualizarCostoTerminado(const ContextoGuardadoProduccion &ctx, const DatosProduccion &d, double costo)
{
    // The test keeps a zero quantity out of the division. An order costing 250.00 for 20 units
    // passes on a unit cost of 12.5.
    if (d.Cantidad > 0)
        ActualizarCostoYPrecios(ctx.bd, ctx.empresa, d.Codigo, costo / d.Cantidad);
}

// The edit's stored row, locked until the unit ends: nothing when it may be
// written over, else why not. A cancelled or finished order is not changed,
// and the stock of an order gone is not moved again.
std::optional<RechazoProduccion> releerOrdenProduccion(const ContextoGuardadoProduccion &ctx, const DatosProduccion &d,
                                                       qint32 &folio)
{
    const BaseDatos &bd = ctx.bd;
    const QString orden = QStringLiteral("la orden de producción");
    // The positions read below follow this list: 0 is the status, 1 the finish date, 2 the order's
    // date and 3 the folio. Change the list and the at() calls together.
    const std::optional<QVariantList> guardado = LeerGuardadoBloqueado(
        bd, QStringLiteral("produccion"), QStringLiteral("produccion"), ctx.clave,
        {QStringLiteral("status"), QStringLiteral("termino"), QStringLiteral("fecha"), QStringLiteral("folio")});
    if (!guardado)
        return rechazoProduccion(MensajeDocumentoEliminado(orden, ctx.clave), FocoProduccion::Queda, Icono::Critico);
    const QString status = LimpiarTexto(guardado->at(0));
    // Tested before the finish date, so that a cancelled order which also has one is reported as
    // cancelled.
    if (status == kBajaProduccion)
        return rechazoProduccion(kProduccionCancelada.toString(), FocoProduccion::Queda, Icono::Critico);
    // Either mark is enough, the closed status or a finish date. A status that is neither this,
    // cancelled nor in process falls to the next test, whose message carries the status found.
    if (status == kCerrada || !guardado->at(1).isNull())
        return rechazoProduccion(kProduccionTerminada.toString(), FocoProduccion::Queda, Icono::Critico);
    if (status != kEnProceso)
        return rechazoProduccion(MensajeDocumentoCambiado(orden, ctx.clave, status), FocoProduccion::Queda,
                                 Icono::Critico);
    // The month lock on the date stored (as loaded and as it is now) as well
    // as the one the save writes: an order of a closed month is neither
    // changed nor moved out of it.
    if (!ctx.sesion.Administrador && !ctx.sesion.Gerente) {
        // The month is judged by the server's date and not by the workstation's clock. With today
        // at 10 May, an order stored on 28 April is refused even when the window's date was
        // changed to May. A loaded date that is not valid is left out of the test.
        const QDate hoy = FechaServidor(bd, false).date();
        const QDate guardada = guardado->at(2).toDate();
        if (!mismoMesProduccion(guardada, hoy)
            || (ctx.fechaCargada.isValid() && !mismoMesProduccion(ctx.fechaCargada, hoy))
            || !mismoMesProduccion(d.Fecha, hoy))
            return rechazoProduccion(kFueraDeFechaProduccion.toString());
    }
    // Written only once every refusal has been passed; this reference is how an edit, which takes
    // no new folio, fills the result's folio.
    folio = qint32(ValorNumerico(guardado->at(3)));
    return std::nullopt;
}

} // namespace

std::optional<RechazoProduccion> RevisarProduccion(const DatosProduccion &d, bool alta, const Sesion &sesion,
                                                   const QDate &hoy)
{
    if (d.Obs.trimmed().isEmpty())
        return rechazoProduccion(kSinObservacionProduccion.toString(), FocoProduccion::Observaciones);
    // An early answer for the window, without a lock. GuardarProduccion repeats the month test
    // inside its unit for an edit, where the stored date counts too, so a change to the rule
    // belongs in both places.
    if (!alta && !sesion.Administrador && !sesion.Gerente && !mismoMesProduccion(d.Fecha, hoy))
        return rechazoProduccion(kFueraDeFechaProduccion.toString());
    return std::nullopt;
}

ResultadoGuardadoProduccion GuardarProduccion(const ContextoGuardadoProduccion &ctx, const DatosProduccion &d,
                                              bool alta)
{
    ResultadoGuardadoProduccion res;
    const BaseDatos &bd = ctx.bd;
    // The quantity to make and each line's texts and figures, refused in the
    // field's words before the database stores or refuses them.
    if (const FaltaCifra falta = RevisarValorCifra(d.Cantidad, CampoCantidad()); falta != FaltaCifra::Ninguna) {
        res.rechazo = rechazoProduccion(
            QStringLiteral("La cantidad a producir %1.").arg(MotivoCifra(falta, CampoCantidad())));
        return res;
    }
    // The first line refused ends the check and sends the user to the grid; lines after it are not
    // examined until the next attempt.
    for (const PartidaProduccion &p : d.Partidas)
        if (const auto m = RechazoDePartida(
                QStringLiteral("produccion detalles"), p.Item,
                {{"codigo", p.Codigo}, {"descripcion", p.Descripcion}, {"unidad", p.Unidad}}, p.Cantidad, p.Costo)) {
            res.rechazo = rechazoProduccion(*m, FocoProduccion::Rejilla);
            return res;
        }
    const double costo = CostoOrden(d);
    // Opened only after the checks that need no stored row, so a refused figure never starts a
    // unit or takes a lock.
    UnidadDeTrabajo unidad(bd);
    if (alta) {
        // Must run before the other writes: the header's key columns come from this folio, and the
        // lines further down are written under the res.clave it fills in.
        const FolioNuevo folio = TomarFolio(res, bd, QStringLiteral("produccion"), d.Serie, ClaveProduccion);
        InsertarEncabezado(bd, QStringLiteral("produccion"),
                           ColumnasFolio(QStringLiteral("produccion"), folio)
                               + ColumnasDocumento{
                                   {"cliente", d.Cliente},
                                   {"codigo", d.Codigo},
                                   {"cantidad", d.Cantidad},
                                   {"operadorinicia", d.OperadorInicia},
                                   {"operadortermina", d.OperadorTermina},
                                   {"obs", d.Obs},
                                   {"costo", costo},
                                   {"fecha", d.Fecha},
                                   {"status", kEnProceso.toString()},
                                   {"usuario", ctx.sesion.Usuario},
                                   {"equipo", ctx.sesion.Equipo},
                                   {"periodo", d.Fecha.year()},
                               });
    } else {
        res.clave = ctx.clave;
        // The assignment is the condition: an empty optional reads as false and the save goes on,
        // while a refusal is already in the result when the function returns. The row lock it
        // takes lasts through the writes below.
        if ((res.rechazo = releerOrdenProduccion(ctx, d, res.folio)))
            return res;
        // The series, folio, finish date and cancel reason stay as stored.
        bd.ejecutar(QStringLiteral("update produccion set cliente = ?, codigo = ?, cantidad = ?, operadorinicia = ?, "
                                   "operadortermina = ?, obs = ?, costo = ?, fecha = ?, status = ?, usuario = ?, "
                                   "equipo = ?, periodo = ? where produccion = ?"),
                    {d.Cliente, ValorGuardado(d.Codigo), d.Cantidad, ValorGuardado(d.OperadorInicia),
                     ValorGuardado(d.OperadorTermina), ValorGuardado(d.Obs), costo, d.Fecha, kEnProceso.toString(),
                     ValorGuardado(ctx.sesion.Usuario), ValorGuardado(ctx.sesion.Equipo), d.Fecha.year(), ctx.clave});
        // Must run before the old lines are deleted, since the amount to give back is read from
        // them. A component going from 5 to 7 gets 5 back here and loses 7 further down, a net 2;
        // one dropped from the order simply gets its 5 back.
        MoverConsumosProduccion(bd, ctx.clave, QLatin1Char('+'));
        BorrarPartidas(bd, QStringLiteral("produccion"), QStringLiteral("produccion"), ctx.clave);
    }
    escribirPartidasProduccion(bd, d, res.clave);
    // Runs after the insert because it sums the stored lines; earlier it would find none and take
    // nothing out.
    MoverConsumosProduccion(bd, res.clave, QLatin1Char('-'));
    actualizarCostoTerminado(ctx, d, costo);
    unidad.confirmar();
    // Set only after the unit is confirmed, so neither a refusal nor a failed commit can report
    // the order as saved.
    res.guardado = true;
    return res;
}

// The sum per code is needed because an update joined to several rows does not add them up: with
// lines of 2 and 3 for one product only one of them would count, while the grouped row moves 5. A
// null stock or consumption counts as 0, as otherwise the result would be null.
void MoverConsumosProduccion(const BaseDatos &bd, const QString &clave, QChar signo)
{
    // The lines of one component add up before they reach its row; the lines
    // come by the order's key index, each product by its code's.
    bd.ejecutar(bd.traducir(QStringLiteral("update productos set almacen1 = coalesce(productos.almacen1, 0) %1 m.q "
                                           "from (select codigo, sum(coalesce(consumo, 0)) as q "
                                           "from [produccion detalles] where produccion = ? group by codigo) m "
                                           "where productos.codigo = m.codigo")
                                .arg(signoProduccion(signo))),
                {clave});
}

// Takes the product and quantity from the stored order, so a caller that also changes those
// columns has to mind which values are in the row at that moment. TerminarProduccion changes
// neither.
void MoverProductoTerminado(const BaseDatos &bd, const QString &clave, QChar signo)
{
    bd.ejecutar(QStringLiteral("update productos set almacen1 = coalesce(productos.almacen1, 0) %1 m.q "
                               "from (select codigo, coalesce(cantidad, 0) as q from produccion "
                               "where produccion = ?) m where productos.codigo = m.codigo")
                    .arg(signoProduccion(signo)),
                {clave});
}

std::optional<QDateTime> LeerTermino(const BaseDatos &bd, const QString &clave)
{
    Consulta c(bd, QStringLiteral("select termino from produccion where produccion = ?"));
    if (!c.primeraFila({clave}) || c.valor(0).isNull())
        return std::nullopt;
    return c.valor(0).toDateTime();
}

ResultadoTerminoProduccion TerminarProduccion(const BaseDatos &bd, const QString &clave,
                                              const std::optional<QDateTime> &termino)
{
    ResultadoTerminoProduccion res;
    UnidadDeTrabajo unidad(bd);
    // The row locked until the unit ends: the stock move is decided on the
    // finish date stored at this moment, so two workstations finishing one
    // order bring its quantity in once.
    Consulta c(bd,
               QStringLiteral("select status, termino from produccion where produccion = ? ") + bd.bloqueoDeFilas());
    // The result keeps encontrada false and carries no refusal, which lets the dialog tell its
    // list to refresh the row.
    if (!c.primeraFila({clave}))
        return res;
    res.encontrada = true;
    // A cancelled order has nothing left to bring in or take out, and does
    // not come back to life.
    if (LimpiarTexto(c.valor(0)) == kBajaProduccion) {
        res.rechazo = rechazoProduccion(kProduccionCancelada.toString());
        return res;
    }
    // Read before the update, since the move depends on the change of state. For an order of 20
    // units, finishing it adds 20, giving a new date to a finished one moves nothing, reopening it
    // takes 20 out, and leaving an open one open moves nothing.
    const bool terminada = !c.valor(1).isNull();
    if (termino) {
        if (!terminada)
            MoverProductoTerminado(bd, clave, QLatin1Char('+'));
        // Whole seconds, as the server's column keeps them.
        const QTime hora = termino->time();
        // The time is rebuilt without milliseconds, so 10:15:30.750 is stored as 10:15:30. Date
        // and status change in one statement because releerOrdenProduccion takes either of them as
        // finished.
        bd.ejecutar(bd.traducir(QStringLiteral("update produccion set termino = ?, status = ?, [motivo de baja] = ? "
                                               "where produccion = ?")),
                    {QDateTime(termino->date(), QTime(hora.hour(), hora.minute(), hora.second())), kCerrada.toString(),
                     QStringLiteral(""), clave});
    } else {
        if (terminada)
            MoverProductoTerminado(bd, clave, QLatin1Char('-'));
        // Clearing the date and restoring the status together lets GuardarProduccion accept edits
        // of the order again.
        bd.ejecutar(bd.traducir(QStringLiteral("update produccion set termino = null, status = ?, "
                                               "[motivo de baja] = ? where produccion = ?")),
                    {kEnProceso.toString(), QStringLiteral(""), clave});
    }
    unidad.confirmar();
    return res;
}
