#include "contrarecibos.h"

#include "common/documentos/detallesdocumento.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/numeracion.h"
#include "common/texto/texto.h"
#include "platform/redondeo.h"
#include "purchasing/compras/guardadocompra.h"

#include <QHash>
#include <QSet>

namespace {

const QString kFueraDeFechaContraRecibo = QStringLiteral("Este movimiento se encuentra fuera de fecha");

// Bound values per statement when a list of purchases is read: well under
// either kind's limit.
constexpr int kComprasPorLectura = 500;

// A text the window never filled is stored empty, as a new row's texts start.
QString textoContraRecibo(const QString &texto)
{
    return texto.isNull() ? QStringLiteral("") : texto;
}

// The date of a column read raw: the day of its text as stored
// ("2026-12-18 00:00:00"), else the value's own date.
QDate fechaLeida(const Consulta &c, int columna)
{
    const QVariant v = c.valorCrudo(columna);
    if (v.typeId() == QMetaType::QString) {
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        if (d.isValid())
            return d;
        return c.valor(columna).toDate();
    }
    return v.toDate();
}

RechazoContraRecibo rechazoDeGuardado(const QString &mensaje)
{
    return RechazoContraRecibo{mensaje, Icono::Critico, FocoContraRecibo::Rejilla, 0};
}

QList<LineaContraRecibo> lineasMarcadas(const QList<LineaContraRecibo> &lineas)
{
    QList<LineaContraRecibo> r;
    for (const LineaContraRecibo &l : lineas)
        if (l.Marcada)
            r << l;
    return r;
}

// Runs `sql`, whose "%1" stands for a list of "?" marks, over the keys in
// batches, handing each row to `fila`.
template<class Fila>
void porLotes(const BaseDatos &bd, const QString &sql, const QStringList &claves, const QVariantList &antes,
              const QString &sufijo, Fila &&fila)
{
    for (qsizetype i = 0; i < claves.size(); i += kComprasPorLectura) {
        const QStringList lote = claves.mid(i, kComprasPorLectura);
        const QStringList marcas(lote.size(), QStringLiteral("?"));
        Consulta c(bd, bd.traducir(sql.arg(marcas.join(QLatin1Char(',')))) + sufijo);
        QVariantList valores = antes;
        for (const QString &k : lote)
            valores << k;
        c.enlazar(valores);
        c.ejecutar();
        while (c.siguiente())
            fila(c);
    }
}

// The ticked purchases that already stand in a counter-receipt that is not
// cancelled (other than `propio`): the first one found, with that
// counter-receipt.
//
// On the file the lines of every key are read at once through the index on
// the lines' purchase. The server's planner took a line table of a few
// thousand rows for small and read it whole, comparing every row without
// letter case, a cost that grew with every counter-receipt stored: there each
// purchase row, found by its key, asks for its own lines through that index
// (on the file those extra lookups of the purchases cost more than they
// save). A purchase that a line names cannot be deleted, so both find the
// same lines.
std::optional<RechazoContraRecibo> compraEnOtro(const BaseDatos &bd, const QStringList &compras, const QString &propio)
{
    const QString sql = bd.esServidor()
                            ? QStringLiteral(
                                "select k.compra, (select d.contrarecibo from [contrarecibos detalles] d "
                                "inner join contrarecibos c on c.contrarecibo = d.contrarecibo "
                                "where d.compra = k.compra and c.status <> 'BAJA' and d.contrarecibo <> ? limit 1) "
                                "from compras k where k.compra in (%1)")
                            : QStringLiteral("select d.compra, d.contrarecibo from [contrarecibos detalles] d "
                                             "inner join contrarecibos c on c.contrarecibo = d.contrarecibo "
                                             "where c.status <> 'BAJA' and d.contrarecibo <> ? and d.compra in (%1)");
    QHash<QString, QString> tomadas;
    porLotes(bd, sql, compras, {textoContraRecibo(propio)}, QString(), [&](Consulta &c) {
        if (!c.valor(1).isNull())
            tomadas.insert(LimpiarTexto(c.valor(0)), LimpiarTexto(c.valor(1)));
    });
    for (const QString &compra : compras)
        if (tomadas.contains(compra))
            return rechazoDeGuardado(QStringLiteral("La compra ") + compra
                                     + QStringLiteral(" ya se encuentra en el contrarecibo ") + tomadas.value(compra));
    return std::nullopt;
}

// The add save's check of the ticked purchases, locked until the unit ends:
// each must still exist, be "POR PAGAR", be the supplier's and stand in no
// active counter-receipt. Two workstations ticking one purchase meet here:
// the second waits for the first's lock and then finds its line.
std::optional<RechazoContraRecibo> comprasLibres(const BaseDatos &bd, const QStringList &compras, qint32 proveedor)
{
    struct Leida
    {
        QString status;
        qint32 proveedor = 0;
    };
    QHash<QString, Leida> leidas;
    porLotes(
        bd, QStringLiteral("select compra, status, proveedor from compras where compra in (%1) "), compras, {},
        bd.bloqueoDeFilas(), [&](Consulta &c) {
            leidas.insert(LimpiarTexto(c.valor(0)), Leida{LimpiarTexto(c.valor(1)), qint32(ValorNumerico(c.valor(2)))});
        });
    for (const QString &compra : compras) {
        const auto it = leidas.constFind(compra);
        if (it == leidas.cend())
            return rechazoDeGuardado(QStringLiteral("No se encuentra la compra ") + compra
                                     + QStringLiteral(": otro equipo la eliminó"));
        if (it->status != kPorPagar)
            return rechazoDeGuardado(QStringLiteral("La compra ") + compra
                                     + QStringLiteral(" ya no se encuentra POR PAGAR: su status es ") + it->status);
        if (it->proveedor != proveedor)
            return rechazoDeGuardado(QStringLiteral("La compra ") + compra
                                     + QStringLiteral(" pertenece a otro proveedor: ")
                                     + QString::number(it->proveedor));
    }
    return compraEnOtro(bd, compras, QString());
}

QStringList clavesDeCompras(const QList<LineaContraRecibo> &lineas)
{
    QStringList r;
    for (const LineaContraRecibo &l : lineas)
        r << LimpiarTexto(l.Compra);
    return r;
}

// A typed observation longer than its column is refused in the field's words
// before the database refuses it in its own; the lines' texts come from the
// stored purchases, cut as they are written.
std::optional<RechazoContraRecibo> revisarLargosContraRecibo(const DatosContraRecibo &d)
{
    if (const auto largo = TextoMasLargoQueSuColumna(QStringLiteral("contrarecibos"),
                                                     {{"obs", textoContraRecibo(d.Obs)}}))
        return RechazoContraRecibo{largo->mensaje, Icono::Exclamacion, FocoContraRecibo::Obs};
    return std::nullopt;
}

// One line per ticked row, in grid order.
void escribirLineas(const BaseDatos &bd, const QString &clave, qint32 proveedor, const QList<LineaContraRecibo> &lineas)
{
    static const QStringList columnas{"contrarecibo", "fecha", "proveedor",   "compra", "factura",
                                      "remision",     "plazo", "fechaapagar", "total"};
    QList<QVariantList> filas;
    filas.reserve(lineas.size());
    for (const LineaContraRecibo &l : lineas)
        filas << QVariantList{clave,
                              l.Fecha,
                              proveedor,
                              textoContraRecibo(LimpiarTexto(l.Compra)),
                              textoContraRecibo(LimpiarTexto(l.Factura).left(20)),
                              textoContraRecibo(LimpiarTexto(l.Remision).left(20)),
                              qint32(l.Plazo),
                              l.FechaAPagar,
                              l.Total};
    InsertarFilas(bd, QStringLiteral("[contrarecibos detalles]"), columnas, filas);
}

} // namespace

QString ClaveContraRecibo(qint32 folio, const QString &serie)
{
    return QString::number(folio) + QLatin1Char('-') + serie;
}

QList<LineaContraRecibo> CargarComprasPorPagar(const BaseDatos &bd, qint32 proveedor)
{
    // The payment date is the purchase's date plus its credit days, worked
    // out here so that both kinds read the same statement.
    // A supplier may have thousands: the rows stream, and each date is read
    // from its text, since making a local date and time of every row's date
    // costs more than the read of the row.
    Consulta c(bd,
               QStringLiteral("select c.compra, c.factura, c.remision, c.fecha, c.plazo, c.saldo from compras c "
                              "where c.proveedor = ? and c.status = 'POR PAGAR' and not exists "
                              "(select 1 from [contrarecibos detalles] d where d.compra = c.compra)"),
               Lectura::Perezosa);
    c << proveedor;
    c.ejecutar();
    QList<LineaContraRecibo> r;
    while (c.siguiente()) {
        LineaContraRecibo l;
        l.Compra = LimpiarTexto(c.valor(0));
        l.Factura = LimpiarTexto(c.valor(1));
        l.Remision = LimpiarTexto(c.valor(2));
        l.Fecha = fechaLeida(c, 3);
        l.Plazo = ValorNumerico(c.valor(4));
        l.FechaAPagar = l.Fecha.addDays(qint64(l.Plazo));
        l.Total = ValorNumerico(c.valor(5));
        r << l;
    }
    return r;
}

CuentaContraRecibo CalcularTotalContraRecibo(const QList<LineaContraRecibo> &lineas)
{
    CuentaContraRecibo r;
    for (const LineaContraRecibo &l : lineas)
        if (l.Marcada) {
            ++r.facturas;
            r.total += l.Total;
        }
    r.total = Round(r.total, 2);
    return r;
}

bool PuedeGuardarContraRecibo(const QString &status, const QString &folio, const QString &proveedor)
{
    return status == kAltaContraRecibo && ValorNumerico(folio) > 0 && ValorNumerico(proveedor) > 0;
}

std::optional<RechazoContraRecibo> ValidarContraRecibo(const DatosContraRecibo &d, const Sesion &sesion, bool alta,
                                                       const QDate &hoy)
{
    if (CalcularTotalContraRecibo(d.Lineas).facturas == 0)
        return RechazoContraRecibo{QStringLiteral("Se requiere la entrada de al menos un ContraRecibo"),
                                   Icono::Informacion, FocoContraRecibo::Rejilla};
    if (d.Proveedor == 0)
        return RechazoContraRecibo{QStringLiteral("Se requiere la entrada de un proveedor"), Icono::Exclamacion,
                                   FocoContraRecibo::Proveedor};
    if (d.Obs.isEmpty())
        return RechazoContraRecibo{QStringLiteral("Se requiere la entrada de una observación"), Icono::Exclamacion,
                                   FocoContraRecibo::Obs};
    // Both the stored date and the one shown: a closed month's document is
    // neither changed nor moved out of it.
    if (!alta && !sesion.Administrador && !sesion.Gerente
        && (!MismoMes(d.FechaCargada, hoy) || !MismoMes(d.Fecha, hoy)))
        return RechazoContraRecibo{kFueraDeFechaContraRecibo, Icono::Exclamacion, FocoContraRecibo::Rejilla};
    return std::nullopt;
}

ResultadoGuardadoContraRecibo GuardarContraRecibo(const BaseDatos &bd, const Sesion &sesion, const DatosContraRecibo &d)
{
    ResultadoGuardadoContraRecibo res;
    if ((res.rechazo = revisarLargosContraRecibo(d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    const auto folio = TomarFolioUnico(res, bd, QStringLiteral("contrarecibos"), d.Serie,
                                       QStringLiteral("contrarecibo"), ClaveContraRecibo,
                                       [](const QString &m) { return rechazoDeGuardado(m); });
    if (!folio)
        return res;
    const QList<LineaContraRecibo> lineas = lineasMarcadas(d.Lineas);
    if (const auto rechazo = comprasLibres(bd, clavesDeCompras(lineas), d.Proveedor)) {
        res.rechazo = rechazo;
        return res;
    }
    // What the header counts comes from the rows stored, not from the box.
    const CuentaContraRecibo cuenta = CalcularTotalContraRecibo(lineas);
    InsertarEncabezado(bd, QStringLiteral("contrarecibos"),
                       ColumnasFolio(QStringLiteral("contrarecibo"), *folio)
                           + ColumnasDocumento{
                               {"proveedor", d.Proveedor},
                               {"obs", d.Obs},
                               {"fecha", d.Fecha},
                               {"facturas", cuenta.facturas},
                               {"total", cuenta.total},
                               {"status", kAltaContraRecibo.toString()},
                               {"usuario", sesion.Usuario},
                               {"equipo", sesion.Equipo},
                               {"periodo", d.Fecha.year()},
                           });
    escribirLineas(bd, res.clave, d.Proveedor, lineas);
    unidad.confirmar();
    res.guardado = true;
    return res;
}

ResultadoGuardadoContraRecibo GuardarCambiosContraRecibo(const BaseDatos &bd, const Sesion &sesion,
                                                         const QString &clave, const DatosContraRecibo &d,
                                                         const QDate &hoy)
{
    ResultadoGuardadoContraRecibo res;
    res.clave = clave;
    if ((res.rechazo = revisarLargosContraRecibo(d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    // The stored row, locked until the unit ends: a counter-receipt another
    // workstation cancelled or deleted since it was loaded is not written
    // over (its purchases would be held again, or its lines left orphans).
    const std::optional<QVariantList> guardado = LeerGuardadoBloqueado(bd, QStringLiteral("contrarecibos"),
                                                                       QStringLiteral("contrarecibo"), clave,
                                                                       {"status", "folio", "fecha", "proveedor"});
    if (!guardado) {
        res.rechazo = rechazoDeGuardado(MensajeDocumentoEliminado(QStringLiteral("el contrarecibo"), clave));
        return res;
    }
    if (LimpiarTexto(guardado->at(0)) == kBajaContraRecibo) {
        res.rechazo = rechazoDeGuardado(MensajeDocumentoDadoDeBaja(QStringLiteral("el contrarecibo"), clave));
        return res;
    }
    res.folio = qint32(ValorNumerico(guardado->at(1)));
    const qint32 proveedor = qint32(ValorNumerico(guardado->at(3)));
    if (!sesion.Administrador && !sesion.Gerente && !MismoMes(guardado->at(2).toDate(), hoy)) {
        res.rechazo = RechazoContraRecibo{kFueraDeFechaContraRecibo, Icono::Exclamacion, FocoContraRecibo::Rejilla};
        return res;
    }
    const QList<LineaContraRecibo> lineas = lineasMarcadas(d.Lineas);
    if (const auto rechazo = compraEnOtro(bd, clavesDeCompras(lineas), clave)) {
        res.rechazo = rechazo;
        return res;
    }
    const CuentaContraRecibo cuenta = CalcularTotalContraRecibo(lineas);
    bd.ejecutar(QStringLiteral("update contrarecibos set obs = ?, fecha = ?, facturas = ?, total = ?, usuario = ?, "
                               "equipo = ?, periodo = ? where contrarecibo = ?"),
                {textoContraRecibo(d.Obs), d.Fecha, cuenta.facturas, cuenta.total, textoContraRecibo(sesion.Usuario),
                 textoContraRecibo(sesion.Equipo), d.Fecha.year(), clave});
    BorrarPartidas(bd, QStringLiteral("contrarecibos"), QStringLiteral("contrarecibo"), clave);
    escribirLineas(bd, clave, proveedor, lineas);
    unidad.confirmar();
    res.guardado = true;
    return res;
}
