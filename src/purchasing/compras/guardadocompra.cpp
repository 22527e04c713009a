#include "guardadocompra.h"

#include "common/documentos/actualizacioncostos.h"
#include "common/documentos/detallesdocumento.h"
#include "common/documentos/estatus.h"
#include "common/documentos/existenciasentrada.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/saldos.h"
#include "common/documentos/totales.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QSet>

namespace {

RechazoCompra rechazo(const QString &mensaje, FocoCompra foco = FocoCompra::Queda, int fila = 0,
                      Icono icono = Icono::Exclamacion)
{
    return RechazoCompra{mensaje, icono, foco, fila};
}

QList<LineaExistencia> lineasExistencia(const DatosCompra &d)
{
    QList<LineaExistencia> r;
    r.reserve(d.Partidas.size());
    for (const PartidaCompra &p : d.Partidas)
        r.append({p.Codigo, p.Cantidad});
    return r;
}

// The checks both windows share, the month lock between the header ones and
// the lines' (edit window only).
std::optional<RechazoCompra> revisar(const BaseDatos &bd, const DatosCompra &d, const Empresa &empresa,
                                     const Sesion &sesion, const QString *clave, const QDate &hoy)
{
    if (d.Tipo.trimmed().isEmpty())
        return rechazo(QStringLiteral("Se requiere la entrada de un tipo de compra"), FocoCompra::Tipo);
    if (d.Remision.isEmpty() && d.Factura.isEmpty())
        return rechazo(QStringLiteral("Se requiere la entrada de una remisión o una factura"), FocoCompra::Remision);
    if (d.Obs.isEmpty())
        return rechazo(QStringLiteral("Se requiere la entrada de una observación"), FocoCompra::Obs);
    if (clave && !sesion.Administrador && !sesion.Gerente) {
        // Both the stored date and the one typed: a closed month's purchase
        // is neither changed nor moved out of it.
        const QString mes = hoy.toString(QStringLiteral("yyyyMM"));
        if (d.FechaCargada.toString(QStringLiteral("yyyyMM")) != mes
            || d.Fecha.toString(QStringLiteral("yyyyMM")) != mes)
            return rechazo(QStringLiteral("Este movimiento se encuentra fuera de fecha"));
    }
    for (const PartidaCompra &p : d.Partidas)
        if (!p.Caducidad.isEmpty() && !FechaCaducidad(p.Caducidad))
            return rechazo(QStringLiteral("La caducidad de la partida %1 no es una fecha: ").arg(p.Item) + p.Caducidad,
                           FocoCompra::Rejilla, p.Item);
    if (d.Movimiento != kGastos) {
        const int tienda = clave ? d.Tienda : sesion.Tienda;
        if (const std::optional<QString> m = ChecarExistenciasEntrada(
                bd, QStringLiteral("compras"), QStringLiteral("compra"), clave ? *clave : QString(),
                QStringLiteral("ALMACEN%1").arg(tienda), clave != nullptr, lineasExistencia(d),
                empresa.Guardar_Sin_Existencias))
            return rechazo(*m, FocoCompra::Queda, 0, Icono::Critico);
    }
    return std::nullopt;
}

// A typed text longer than its column is refused in the field's words before
// the database refuses it in its own.
std::optional<RechazoCompra> revisarLargos(const DatosCompra &d)
{
    if (const auto largo = TextoMasLargoQueSuColumna(
            QStringLiteral("compras"),
            {{"remision", d.Remision}, {"factura", d.Factura}, {"obs", d.Obs}, {"tipo", d.Tipo}}))
        return rechazo(largo->mensaje, largo->columna == QLatin1String("obs")    ? FocoCompra::Obs
                                       : largo->columna == QLatin1String("tipo") ? FocoCompra::Tipo
                                                                                 : FocoCompra::Remision);
    for (const PartidaCompra &p : d.Partidas)
        if (const auto largo = TextoMasLargoEnFila(QStringLiteral("compras detalles"), p.Item,
                                                   {{"codigo", p.Codigo},
                                                    {"descripcion", p.Descripcion},
                                                    {"unidad", p.Unidad},
                                                    {"orden", p.Orden},
                                                    {"posicion", p.Posicion}}))
            return rechazo(largo->mensaje, FocoCompra::Rejilla, p.Item);
    // A figure that slipped past the window's checks is refused, never
    // stored as another number.
    for (const PartidaCompra &p : d.Partidas)
        if (const QString m = RechazoDeCifrasDePartida(p.Item, p.Cantidad, p.Precio, p.Dcto); !m.isEmpty())
            return rechazo(m, FocoCompra::Rejilla, p.Item);
    return std::nullopt;
}

// The orders the new lines name must still be open and the supplier's: the
// supplier can change after an import, and another workstation can cancel
// an order while the purchase is typed.
std::optional<RechazoCompra> revisarOrdenes(const BaseDatos &bd, const DatosCompra &d)
{
    QHash<QString, std::optional<RechazoCompra>> vistas;
    for (const PartidaCompra &p : d.Partidas) {
        if (p.Orden.isEmpty())
            continue;
        const auto it = vistas.constFind(p.Orden);
        if (it != vistas.constEnd()) {
            if (*it)
                return *it;
            continue;
        }
        const QString inicio = QStringLiteral("La orden de compra ") + p.Orden
                               + QStringLiteral(" de la partida %1 ").arg(p.Item);
        Consulta c(bd,
                   bd.traducir(QStringLiteral("select status, proveedor from [ordenes de compra] where orden = ?")));
        c << p.Orden;
        c.ejecutar();
        std::optional<RechazoCompra> r;
        if (!c.siguiente())
            r = rechazo(inicio + QStringLiteral("no se encuentra"), FocoCompra::Rejilla, p.Item, Icono::Critico);
        else if (LimpiarTexto(c.valor(0)) == kBajaCompra)
            r = rechazo(inicio + QStringLiteral("está dada de baja"), FocoCompra::Rejilla, p.Item, Icono::Critico);
        else if (qint32(ValorNumerico(c.valor(1))) != d.Proveedor)
            r = rechazo(inicio + QStringLiteral("es de otro proveedor"), FocoCompra::Rejilla, p.Item, Icono::Critico);
        vistas.insert(p.Orden, r);
        if (r)
            return r;
    }
    return std::nullopt;
}

// The lines, one row per coded grid line with every column given (as a new
// row starts them: numbers 0, texts empty, no expiry date), then, when the
// purchase moves stock, their products' suppliers, last cost and date, and
// each line's cost and prices in line order (or, with `costosAparte`, the
// lines' costs handed back for escribirProductosCompra); answers the orders
// they name, in line order.
QStringList escribirPartidas(const ContextoGuardadoCompra &ctx, const DatosCompra &d, const QString &clave, int tienda,
                             int almacen, QList<CostoPartida> *costosAparte)
{
    const BaseDatos &bd = ctx.bd;
    static const QStringList columnas = QStringList{"compra", "item",        "proveedor", "fecha",
                                                    "codigo", "descripcion", "unidad"}
                                        + ColumnasCifrasPartidaCompras()
                                        + QStringList{"orden", "caducidad", "posicion", "tienda", "almacen"};
    QList<QVariantList> filas;
    filas.reserve(d.Partidas.size());
    QStringList ordenes;
    QList<CostoPartida> costos;
    for (const PartidaCompra &p : d.Partidas) {
        QVariant caducidad{QMetaType::fromType<QDate>()};
        if (!p.Caducidad.isEmpty()) {
            const std::optional<QDate> f = FechaCaducidad(p.Caducidad);
            if (!f)
                throw ErrorVeltrano(QStringLiteral("La caducidad de la partida %1 no es una fecha: ").arg(p.Item)
                                    + p.Caducidad);
            caducidad = *f;
        }
        // The line goes in as the totals chain leaves it, so the recomputation
        // that follows finds nothing to rewrite.
        const PartidaCalculada c = CalcularPartida(p.Cantidad, p.Precio, p.Dcto, p.Impuesto);
        filas << QVariantList{clave,
                              p.Item,
                              d.Proveedor,
                              d.Fecha,
                              ValorGuardado(p.Codigo),
                              ValorGuardado(p.Descripcion),
                              ValorGuardado(p.Unidad)}
                     + CifrasPartidaCompras(c)
                     + QVariantList{ValorGuardado(p.Orden), caducidad, ValorGuardado(p.Posicion), tienda, almacen};
        costos.append({p.Codigo, c.precio});
        if (!p.Orden.isEmpty())
            ordenes << p.Orden;
    }
    InsertarFilas(bd, QStringLiteral("[compras detalles]"), columnas, filas);
    // The stored movement decides: an expense ("GASTOS", warehouse 0) changes
    // no product.
    if (costosAparte)
        *costosAparte = costos;
    else if (almacen > 0) {
        ActualizarProveedorProducto(bd, clave, d.Proveedor, d.Fecha);
        ActualizarCostosYPreciosDocumento(bd, ctx.empresa, costos);
    }
    return ordenes;
}

// The stock the save left below zero in the purchase's warehouse, among the
// codes it touched: the check before the save read the stock before another
// workstation's save took it, so the unit looks again once its own statement
// ran (which, on the server kind, waited for that save's rows).
std::optional<RechazoCompra> revisarExistenciasFinales(const BaseDatos &bd, Consulta &c, int almacen,
                                                       const QStringList &codigosPrevios)
{
    const QString columna = QStringLiteral("almacen%1").arg(almacen);
    auto juzgar = [&](const QString &codigo, const QVariant &existencia) -> std::optional<RechazoCompra> {
        const double resultado = Round(ValorNumerico(existencia), 8);
        if (resultado < 0)
            return rechazo(MensajeExistenciasNegativas(columna, codigo, resultado), FocoCompra::Queda, 0,
                           Icono::Critico);
        return std::nullopt;
    };
    QSet<QString> vistos;
    while (c.siguiente()) {
        const QString codigo = c.valor(0).toString();
        vistos.insert(codigo);
        if (auto r = juzgar(codigo, c.valor(1)))
            return r;
    }
    for (const QString &codigo : codigosPrevios) {
        if (vistos.contains(codigo))
            continue;
        Consulta p(bd, QStringLiteral("select %1 from productos where codigo = ?").arg(columna));
        if (p.primeraFila({codigo}))
            if (auto r = juzgar(codigo, p.valor(0)))
                return r;
    }
    return std::nullopt;
}

// The stock of the purchase's codes after its entry, in code order.
std::optional<RechazoCompra> revisarExistenciasFinales(const BaseDatos &bd, const QString &clave, int almacen,
                                                       const QStringList &codigosPrevios)
{
    Consulta c(bd, bd.traducir(QStringLiteral("select p.codigo, p.almacen%1 from productos p inner join "
                                              "(select distinct codigo from [compras detalles] "
                                              "where compra = ? and almacen = ?) d on d.codigo = p.codigo "
                                              "order by p.codigo")
                                   .arg(almacen)));
    c << clave << almacen;
    c.ejecutar();
    return revisarExistenciasFinales(bd, c, almacen, codigosPrevios);
}

// On the server kind, every change a purchase makes to its products in one
// statement, each product written once: the supplier, last cost and date of
// ActualizarProveedorProducto, the cost and prices CostosYPreciosDocumento
// gives (read and locked first, in code order) and the stock entry of
// ActualizarExistenciasCompra, each figure from the row as it was, as the
// three statements one after the other leave it (none reads what another
// writes). With `revisar`, the rows it wrote answer the final stock check.
std::optional<RechazoCompra> escribirProductosCompra(const ContextoGuardadoCompra &ctx, const DatosCompra &d,
                                                     const QString &clave, int almacen,
                                                     const QList<CostoPartida> &costos, bool revisar,
                                                     const QStringList &codigosPrevios)
{
    const BaseDatos &bd = ctx.bd;
    const QList<QVariantList> nuevos = CostosYPreciosDocumento(bd, ctx.empresa, costos);
    QString valores = QStringLiteral(
        "select cast(null as citext), cast(null as double precision), cast(null as double precision), "
        "cast(null as double precision), cast(null as double precision), cast(null as double precision), "
        "cast(null as double precision), cast(null as double precision), cast(null as double precision) where false");
    if (!nuevos.isEmpty())
        valores = QStringLiteral("values ")
                  + QStringList(nuevos.size(), FilaCostosYPrecios()).join(QLatin1String(", "));
    const QString columna = QStringLiteral("almacen%1").arg(almacen);
    Consulta c(bd,
               bd.traducir(
                   QStringLiteral(
                       "with p as (update productos set proveedor2 = case when productos.proveedor1 = ? then "
                       "productos.proveedor2 else productos.proveedor1 end, proveedor1 = ?, [ultimo costo] = w.precio, "
                       "[fecha ultima compra] = ?, costo = case when w.nuevo then w.costo else productos.costo end, "
                       "venta = coalesce(w.venta, productos.venta), precio = coalesce(w.precio1v, productos.precio), "
                       "precio1 = coalesce(w.n1, productos.precio1), precio2 = coalesce(w.n2, productos.precio2), "
                       "precio3 = coalesce(w.n3, productos.precio3), precio4 = coalesce(w.n4, productos.precio4), "
                       "precio5 = coalesce(w.n5, productos.precio5), "
                       "%1 = case when w.q is null then productos.%1 else coalesce(productos.%1, 0) + w.q end "
                       "from (select l.codigo, l.precio, v.codigo is not null as nuevo, v.costo, v.venta, "
                       "v.precio as precio1v, v.n1, v.n2, v.n3, v.n4, v.n5, m.q from "
                       "(select codigo, precio from (select codigo, precio, row_number() over "
                       "(partition by codigo order by item desc) as n from [compras detalles] where compra = ?) x "
                       "where n = 1) l "
                       "left join (%2) as v (codigo, costo, venta, precio, n1, n2, n3, n4, n5) on v.codigo = l.codigo "
                       "left join (select codigo, sum(coalesce(cantidad, 0)) as q from [compras detalles] "
                       "where compra = ? and almacen = ? group by codigo) m on m.codigo = l.codigo) w "
                       "where productos.codigo = w.codigo "
                       "returning productos.codigo, productos.%1, w.q is not null as entra) "
                       "select codigo, %1 from p where entra order by codigo")
                       .arg(columna, valores)));
    c << d.Proveedor << d.Proveedor << d.Fecha << clave;
    for (const QVariantList &v : nuevos)
        c.enlazar(v);
    c << clave << almacen;
    c.ejecutar();
    if (!revisar)
        return std::nullopt;
    return revisarExistenciasFinales(bd, c, almacen, codigosPrevios);
}

// The codes of the stored lines of a warehouse.
QStringList codigosGuardados(const BaseDatos &bd, const QString &clave, int almacen)
{
    QStringList r;
    Consulta c(bd, bd.traducir(QStringLiteral("select distinct codigo from [compras detalles] "
                                              "where compra = ? and almacen = ?")));
    c << clave << almacen;
    c.ejecutar();
    while (c.siguiente())
        r << c.valor(0).toString();
    return r;
}

// What every save does once the header is written: lines, totals, balances,
// stock put in and checked, orders; answers a refusal of the stock check.
std::optional<RechazoCompra> completarGuardado(const ContextoGuardadoCompra &ctx, const DatosCompra &d,
                                               const QString &clave, int tienda, int almacen, QStringList ordenes,
                                               const QStringList &codigosPrevios,
                                               const QList<int> &proveedoresAnteriores)
{
    const BaseDatos &bd = ctx.bd;
    // The server writes each product once, after the balances.
    const bool juntos = bd.esServidor() && almacen > 0;
    QList<CostoPartida> costos;
    ordenes << escribirPartidas(ctx, d, clave, tienda, almacen, juntos ? &costos : nullptr);
    RecalcularTotalesCompra(bd, QStringLiteral("compras"), QStringLiteral("compra"), clave, d.Retencion);
    // The purchase's balance, then its supplier's and the former one's.
    RecalcularSaldosCompras(bd, ListaClaves({clave}), proveedoresAnteriores);
    const bool revisar = !ctx.empresa.Guardar_Sin_Existencias;
    if (juntos) {
        if (auto r = escribirProductosCompra(ctx, d, clave, almacen, costos, revisar, codigosPrevios))
            return r;
    } else if (almacen > 0) {
        ActualizarExistenciasCompra(bd, clave, almacen, QLatin1Char('+'));
        if (revisar)
            if (auto r = revisarExistenciasFinales(bd, clave, almacen, codigosPrevios))
                return r;
    }
    ordenes.removeAll(QString());
    if (!ordenes.isEmpty()) {
        ordenes.removeDuplicates();
        RecalcularStatusOrdenesCompra(bd, ListaClaves(ordenes));
    }
    return std::nullopt;
}

} // namespace

QString ClaveCompra(qint32 folio, const QString &serie)
{
    return serie.isEmpty() ? QString::number(folio) : QString::number(folio) + QLatin1Char('-') + serie;
}

bool PuedeGuardarCompra(const QString &status, const QString &folio, const QString &proveedor)
{
    return status == kPorPagar && ValorNumerico(folio) > 0 && ValorNumerico(proveedor) > 0;
}

std::optional<QDate> FechaCaducidad(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate f = QDate::fromString(t, QLatin1String(formato));
        if (f.isValid())
            return f;
    }
    return std::nullopt;
}

std::optional<RechazoCompra> ValidarCompra(const BaseDatos &bd, const DatosCompra &d, const Empresa &empresa,
                                           const Sesion &sesion)
{
    return revisar(bd, d, empresa, sesion, nullptr, QDate());
}

std::optional<RechazoCompra> ValidarCambioCompra(const BaseDatos &bd, const DatosCompra &d, const Empresa &empresa,
                                                 const Sesion &sesion, const QString &clave, const QDate &hoy)
{
    return revisar(bd, d, empresa, sesion, &clave, hoy);
}

ResultadoGuardadoCompra GuardarCompra(const ContextoGuardadoCompra &ctx, const DatosCompra &d)
{
    ResultadoGuardadoCompra res;
    if ((res.rechazo = revisarLargos(d)))
        return res;
    const BaseDatos &bd = ctx.bd;
    UnidadDeTrabajo unidad(bd);
    const auto folio = TomarFolioUnico(
        res, bd, QStringLiteral("compras"), d.Serie, QStringLiteral("compra"), ClaveCompra,
        [](const QString &m) { return rechazo(m, FocoCompra::Queda, 0, Icono::Critico); });
    if (!folio)
        return res;
    if ((res.rechazo = revisarOrdenes(bd, d)))
        return res;
    const int almacen = d.Movimiento == kGastos ? 0 : NumeroAlmacen(d.Movimiento);
    InsertarEncabezado(bd, QStringLiteral("compras"),
                       ColumnasFolio(QStringLiteral("compra"), *folio)
                           + ColumnasDocumento{
                               {"proveedor", d.Proveedor},
                               {"remision", d.Remision},
                               {"factura", d.Factura},
                               {"plazo", d.Plazo == 0 ? 5 : d.Plazo},
                               {"obs", d.Obs},
                               {"tienda", ctx.sesion.Tienda},
                               {"fecha", d.Fecha},
                               {"tipo", d.Tipo},
                               {"movimiento", d.Movimiento},
                               {"impuesto", d.Impuesto},
                               {"status", kPorPagar.toString()},
                               {"periodo", d.Fecha.year()},
                               {"equipo", ctx.sesion.Equipo},
                               {"usuario", ctx.sesion.Usuario},
                           });
    if ((res.rechazo = completarGuardado(ctx, d, res.clave, ctx.sesion.Tienda, almacen, {}, {}, {})))
        return res;
    unidad.confirmar();
    res.guardado = true;
    return res;
}

ResultadoGuardadoCompra GuardarCambiosCompra(const ContextoGuardadoCompra &ctx, const DatosCompra &d)
{
    ResultadoGuardadoCompra res;
    const BaseDatos &bd = ctx.bd;
    res.clave = ctx.clave;
    if ((res.rechazo = revisarLargos(d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    // The stored row, locked until the unit ends: a purchase another
    // workstation cancelled, settled or deleted since it was loaded is not
    // written over.
    const std::optional<QVariantList> guardado = ReleerEditable(
        res, bd, QStringLiteral("compras"), QStringLiteral("compra"), ctx.clave,
        {"status", "movimiento", "tienda", "folio"}, QStringLiteral("la compra"),
        [](const QString &status) { return status == kPorPagar; },
        [](const QString &m) { return rechazo(m, FocoCompra::Queda, 0, Icono::Critico); });
    if (!guardado)
        return res;
    const QString movimiento = LimpiarTexto(guardado->at(1));
    const int tienda = int(ValorNumerico(guardado->at(2)));
    res.folio = qint32(ValorNumerico(guardado->at(3)));
    if ((res.rechazo = revisarOrdenes(bd, d)))
        return res;
    const int almacen = movimiento == kGastos ? 0 : NumeroAlmacen(movimiento);

    bd.ejecutar(bd.traducir(QStringLiteral(
                    "update compras set proveedor = ?, remision = ?, factura = ?, plazo = ?, obs = ?, tipo = ?, "
                    "fecha = ?, impuesto = ?, periodo = ?, equipo = ?, usuario = ?, status = ? where compra = ?")),
                {d.Proveedor, ValorGuardado(d.Remision), ValorGuardado(d.Factura), d.Plazo == 0 ? 5 : d.Plazo,
                 ValorGuardado(d.Obs), ValorGuardado(d.Tipo), d.Fecha, d.Impuesto, d.Fecha.year(),
                 ValorGuardado(ctx.sesion.Equipo), ValorGuardado(ctx.sesion.Usuario), kPorPagar.toString(), ctx.clave});
    // The orders of the stored lines get their pending quantities back when
    // the new lines no longer name them.
    const std::optional<QStringList> previas = LeerListaClaves(DocumentosRelacionados(
        bd, QStringLiteral("compras"), QStringLiteral("compra"), ctx.clave, QStringLiteral("orden")));
    QStringList codigosPrevios;
    if (almacen > 0) {
        if (!ctx.empresa.Guardar_Sin_Existencias)
            codigosPrevios = codigosGuardados(bd, ctx.clave, almacen);
        ActualizarExistenciasCompra(bd, ctx.clave, almacen, QLatin1Char('-'));
    }
    BorrarPartidas(bd, QStringLiteral("compras"), QStringLiteral("compra"), ctx.clave);
    QList<int> anteriores;
    if (ctx.proveedorAnterior != d.Proveedor && ctx.proveedorAnterior != 0)
        anteriores << ctx.proveedorAnterior;
    if ((res.rechazo = completarGuardado(ctx, d, ctx.clave, tienda, almacen, previas.value_or(QStringList()),
                                         codigosPrevios, anteriores)))
        return res;
    unidad.confirmar();
    res.guardado = true;
    return res;
}

void ActualizarExistenciasCompra(const BaseDatos &bd, const QString &compra, int almacen, QChar signo)
{
    if (almacen < 1 || almacen > 5)
        throw ErrorVeltrano(QStringLiteral("Almacén no válido: %1").arg(almacen));
    // The column comes from the five fixed names, the sign from the caller.
    const QString columna = QStringLiteral("almacen%1").arg(almacen);
    bd.ejecutar(bd.traducir(QStringLiteral("update productos set %1 = coalesce(productos.%1, 0) %2 m.q "
                                           "from (select codigo, sum(coalesce(cantidad, 0)) as q "
                                           "from [compras detalles] where compra = ? and almacen = ? "
                                           "group by codigo) m where productos.codigo = m.codigo")
                                .arg(columna, signo == QLatin1Char('-') ? QStringLiteral("-") : QStringLiteral("+"))),
                {compra, almacen});
}

void ActualizarProveedorProducto(const BaseDatos &bd, const QString &compra, qint32 proveedor, const QDate &fecha)
{
    // One statement for the purchase's products, as its lines one after the
    // other leave them: every right-hand side reads the row as it was, the
    // former supplier moves down only when it is not this one (so a second
    // line of the product or a save again keeps the earlier supplier), and
    // the last cost is the price of the product's last line. The last line is
    // found by a window over the purchase's lines rather than by joining them
    // to themselves: the server plans for the few lines its statistics give a
    // purchase, and a join of a large purchase's lines on their codes
    // compares every pair.
    bd.ejecutar(bd.traducir(QStringLiteral(
                    "update productos set proveedor2 = case when productos.proveedor1 = ? then productos.proveedor2 "
                    "else productos.proveedor1 end, proveedor1 = ?, [ultimo costo] = l.precio, "
                    "[fecha ultima compra] = ? "
                    "from (select codigo, precio from (select codigo, precio, row_number() over "
                    "(partition by codigo order by item desc) as n from [compras detalles] where compra = ?) x "
                    "where n = 1) l where productos.codigo = l.codigo")),
                {proveedor, proveedor, fecha, compra});
}

double UltimoPrecioProveedor(const BaseDatos &bd, qint32 proveedor, const QString &codigo, double costo)
{
    Consulta c(bd,
               bd.traducir(QStringLiteral("select precio from [compras detalles] where codigo = ? and proveedor = ? "
                                          "order by fecha desc limit 1")));
    return c.primeraFila({codigo, proveedor}) ? ValorNumerico(c.valor(0)) : costo;
}
