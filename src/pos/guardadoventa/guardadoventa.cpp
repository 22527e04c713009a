#include "guardadoventa.h"

#include "common/documentos/detallesdocumento.h"
#include "common/documentos/estatus.h"
#include "common/documentos/existenciassalida.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/lecturapartida.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/preciocliente.h"
#include "common/documentos/totales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"
#include "pos/ventatpv/partidastpv.h"
#include "pos/ventatpv/reglasventatpv.h"
#include "sales/remisiones/guardadoremision.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>

namespace {

const QString kTabla = QStringLiteral("remisiones");
const QString kDetalles = QStringLiteral("remisiones detalles");
const QString kColumnaClave = QStringLiteral("remision");

// The time as the save stores it: to the second.
QDateTime alSegundo(const QDateTime &hora)
{
    QDateTime h = hora;
    h.setTime(QTime(hora.time().hour(), hora.time().minute(), hora.time().second()));
    return h;
}

// A text never filled is stored empty, as a new row's texts start.
QString texto(const QString &t)
{
    return t.isNull() ? QString(QLatin1String("")) : t;
}

// The price without tax a line stores: FrmTpv1's grid price as it is; the
// others' price with tax taken back, unrounded (the totals round it).
double precioSinImpuesto(int pantalla, const LineaVentaTpv &l)
{
    return pantalla == 1 ? l.Precio : l.Precio / (1 + l.Impuesto / 100);
}

// The first line the sale cannot store as it is: a text longer than its
// column, or a quantity, price (as stored, without tax) or discount that is
// no value of its field, refused in the field's words before the database
// refuses it in its own or stores another number.
std::optional<QString> rechazoDeLineas(int pantalla, const QList<LineaVentaTpv> &lineas)
{
    for (const LineaVentaTpv &l : lineas)
        if (auto m = RechazoDePartida(
                QStringLiteral("remisiones detalles"), l.Item,
                {{"codigo", texto(l.Codigo)}, {"descripcion", texto(l.Descripcion)}, {"unidad", texto(l.Unidad)}},
                l.Cantidad, precioSinImpuesto(pantalla, l), pantalla == 1 ? l.Dcto : 0.0))
            return m;
    return std::nullopt;
}

// The lines' rows, many to a statement compiled once for the connection;
// the amounts start at 0 for the totals to fill. `pedidos` holds each line's
// customer order (empty: none).
void insertarLineas(const BaseDatos &bd, const QString &clave, qint32 cliente, const QDate &fecha, int tienda,
                    int pantalla, const QList<LineaVentaTpv> &lineas, const QStringList &pedidos)
{
    constexpr qsizetype kLineasPorInsercion = 100;
    const QString fila = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0)");
    for (qsizetype desde = 0; desde < lineas.size(); desde += kLineasPorInsercion) {
        const qsizetype n = std::min(kLineasPorInsercion, lineas.size() - desde);
        Consulta q(bd,
                   bd.traducir(QStringLiteral("insert into [remisiones detalles] (remision, cliente, fecha, item, "
                                              "codigo, descripcion, unidad, cantidad, precio, dcto, impuesto, costo, "
                                              "com, pedido, almacen, importe, descuento, subtotal, iva, total, "
                                              "costototal, comision, utilidad) values ")
                               + QStringList(n, fila).join(QLatin1String(", "))),
                   Preparacion::PorConexion);
        for (qsizetype i = desde; i < desde + n; ++i) {
            const LineaVentaTpv &l = lineas.at(i);
            q.enlazar({clave, cliente, fecha, l.Item, texto(l.Codigo), texto(l.Descripcion), texto(l.Unidad),
                       l.Cantidad, precioSinImpuesto(pantalla, l), pantalla == 1 ? l.Dcto : 0.0, l.Impuesto, l.Costo,
                       texto(pedidos.value(i)), tienda});
        }
        q.ejecutar();
    }
}

// The sale's totals and its take-out from the store's stock; the refusal when
// the take-out left a code below zero and the sale is not saved without stock.
// The take-out is read back under the rows it locked: another workstation may
// have sold the same units since the screen showed them.
std::optional<QString> totalesYExistencias(const BaseDatos &bd, const QString &clave, int tienda, bool sinExistencias)
{
    RecalcularTotalesRemision(bd, kTabla, kColumnaClave, clave);
    const auto bajo = SacarExistenciasRemision(bd, clave, tienda, !sinExistencias);
    if (!bajo)
        return std::nullopt;
    return QStringLiteral("Existencias insuficientes para el código ") + bajo->first;
}

// The distinct non-empty keys, in their first order.
QStringList distintas(const QStringList &claves)
{
    QStringList r;
    QSet<QString> vistas;
    for (const QString &c : claves) {
        if (!c.isEmpty() && !vistas.contains(c)) {
            vistas.insert(c);
            r << c;
        }
    }
    return r;
}

LineaVentaTpv lineaDeFila(const VarianteTpv &v, const Rejilla &grid, int f)
{
    const auto numero = [&](int c) { return c > 0 ? ValorNumerico(grid.texto(f, c)) : 0.0; };
    LineaVentaTpv l;
    const double item = ValorNumerico(grid.texto(f, 0));
    l.Item = item > 0 ? int(item) : f;
    l.Codigo = LimpiarTexto(grid.texto(f, v.colCodigo));
    l.Descripcion = LimpiarTexto(grid.texto(f, v.colProducto));
    l.Unidad = LimpiarTexto(grid.texto(f, v.colUnidad));
    l.Cantidad = numero(v.colCantidad);
    l.Precio = numero(v.colPrecio);
    l.Dcto = numero(v.colDcto);
    l.Impuesto = numero(v.colImpuesto);
    l.Costo = numero(v.colCosto);
    return l;
}

} // namespace

QList<LineaVentaTpv> LineasDeVentaTpv(const VarianteTpv &v, const Rejilla &grid)
{
    QList<LineaVentaTpv> lineas;
    for (int f = 1; f < grid.filas(); ++f) {
        if (grid.texto(f, v.colCodigo).isEmpty())
            continue;
        if (v.pantalla == 3 && grid.texto(f, v.colCantidad).isEmpty())
            continue;
        lineas << lineaDeFila(v, grid, f);
    }
    return lineas;
}

double ImpuestoDeVentaTpv(const VarianteTpv &v, const Rejilla &grid)
{
    const double impuesto = PrimerValorPositivo(grid, v.colImpuesto);
    return impuesto > 0 ? impuesto : 0;
}

void ActualizarPreciosProductosTpv(const BaseDatos &bd, int pantalla, qint32 cliente,
                                   const QList<LineaVentaTpv> &lineas)
{
    if (pantalla == 1) {
        for (const LineaVentaTpv &l : lineas) {
            if (!(l.Precio > 0))
                continue;
            Consulta c(bd, QStringLiteral("select * from productos where codigo = ?"));
            c << l.Codigo;
            c.ejecutar();
            // FrmTpv1 enters the customer's price by level: that price is no
            // change.
            if (!c.siguiente()
                || Round(CalcularPrecioCliente(bd, cliente, c.qt().record()).Precio, 4) == Round(l.Precio, 4))
                continue;
            bd.ejecutar(QStringLiteral("update productos set venta = ?, precio = ? * (1 + coalesce(impuesto, 0) / "
                                       "100.0) where codigo = ?"),
                        {l.Precio, l.Precio, l.Codigo});
        }
        return;
    }
    // Written one after the other, the lines of one code leave its last
    // price, and only when some line's price differed from the product's:
    // the same as the last line's price where it differs, in one statement
    // for the whole sale. The product's own price with tax is the one its
    // lines had at entry.
    QStringList codigos;
    QHash<QString, double> ultimo;
    for (const LineaVentaTpv &l : lineas) {
        if (!(l.Precio > 0))
            continue;
        if (!ultimo.contains(l.Codigo))
            codigos << l.Codigo;
        ultimo.insert(l.Codigo, l.Precio);
    }
    constexpr qsizetype kCodigosPorSentencia = 200;
    // The codes take the code column's own type on the server, which compares
    // them without their letters' case (as the file kind does) and through
    // the products' index.
    const QString fila = bd.sql(QStringLiteral("select ? as codigo, ? as p"),
                                QStringLiteral("select cast(? as citext) as codigo, cast(? as double precision) as p"));
    for (qsizetype desde = 0; desde < codigos.size(); desde += kCodigosPorSentencia) {
        const qsizetype n = std::min(kCodigosPorSentencia, codigos.size() - desde);
        Consulta q(bd,
                   QStringLiteral("update productos set precio = n.p, venta = n.p / (1 + coalesce(productos.impuesto, "
                                  "0) / 100.0) from (%1) n where productos.codigo = n.codigo and %2 <> %3")
                       .arg(QStringList(n, fila).join(QLatin1String(" union all ")),
                            bd.redondeo(QStringLiteral("coalesce(productos.precio, 0)"), 4),
                            bd.redondeo(QStringLiteral("n.p"), 4)),
                   Preparacion::PorConexion);
        for (qsizetype i = desde; i < desde + n; ++i)
            q.enlazar({codigos.at(i), ultimo.value(codigos.at(i))});
        q.ejecutar();
    }
}

ResultadoVentaTpv GuardarVentaTpv(const BaseDatos &bd, const VentaTpvAGuardar &venta)
{
    ResultadoVentaTpv res;
    if (venta.lineas.isEmpty()) {
        res.rechazo = QStringLiteral("Se requiere al menos el registro de una partida");
        return res;
    }
    if (const auto rechazo = rechazoDeLineas(venta.pantalla, venta.lineas)) {
        res.rechazo = *rechazo;
        return res;
    }
    const QDateTime hora = alSegundo(venta.hora);
    const QDate fecha = hora.date();
    const QString serie = texto(venta.serie);
    const CobroVenta &cobro = venta.cobro;
    UnidadDeTrabajo unidad(bd);
    // The folio is taken inside the unit: the series stays locked until the
    // unit ends, so a second register saving the series waits and takes the
    // next folio.
    res.folio = SiguienteNumero(bd, QStringLiteral("folio"), kTabla, QStringLiteral("serie"), serie);
    res.clave = ClaveRemision(res.folio, serie);
    if (ExisteFolio(bd, kTabla, serie, res.folio)) {
        res.rechazo = QStringLiteral("Esta serie y folio de remisión ya existe en el sistema\r\r") + res.clave;
        return res;
    }
    qint32 agente = venta.agente;
    if (venta.pantalla == 3)
        agente = qint32(
            ValorNumerico(bd.escalar(QStringLiteral("select agente from clientes where numero = ?"), {cobro.cliente})));
    Registro r(bd, kTabla);
    InicializarRegistro(r);
    r.fijar(QStringLiteral("remision"), res.clave);
    r.fijar(QStringLiteral("serie"), serie);
    r.fijar(QStringLiteral("folio"), res.folio);
    r.fijar(QStringLiteral("cliente"), cobro.cliente);
    r.fijar(QStringLiteral("agente"), agente);
    r.fijar(QStringLiteral("plazo"), cobro.plazo);
    r.fijar(QStringLiteral("referencia"), texto(cobro.referencia));
    r.fijar(QStringLiteral("metodo"), cobro.metodo);
    r.fijar(QStringLiteral("metododepago"), texto(cobro.metodoDePago));
    r.fijar(QStringLiteral("numctapago"), texto(cobro.numCtaPago));
    r.fijar(QStringLiteral("condicionesdepago"), texto(cobro.condicionesDePago));
    r.fijar(QStringLiteral("tipo"), texto(cobro.tipo));
    r.fijar(QStringLiteral("obs"), cobro.observaciones.isEmpty() ? texto(cobro.tipo) : cobro.observaciones);
    r.fijar(QStringLiteral("status"), kPorFacturarVenta);
    r.fijar(QStringLiteral("usuario"), texto(venta.usuario));
    r.fijar(QStringLiteral("impuesto"), venta.impuesto);
    r.fijar(QStringLiteral("hora"), hora);
    r.fijar(QStringLiteral("fecha"), fecha);
    r.fijar(QStringLiteral("tienda"), venta.tienda);
    r.fijar(QStringLiteral("equipo"), texto(venta.equipo));
    r.fijar(QStringLiteral("periodo"), fecha.year());
    r.insertar();
    insertarLineas(bd, res.clave, cobro.cliente, fecha, venta.tienda, venta.pantalla, venta.lineas, {});
    if (venta.guardarPrecios)
        ActualizarPreciosProductosTpv(bd, venta.pantalla, cobro.cliente, venta.lineas);
    if (const auto rechazo = totalesYExistencias(bd, res.clave, venta.tienda, venta.guardarSinExistencias)) {
        res.rechazo = *rechazo;
        return res;
    }
    unidad.confirmar();
    res.guardada = true;
    return res;
}

VentaGuardadaTpv LeerEncabezadoVentaTpv(const BaseDatos &bd, const QString &clave)
{
    VentaGuardadaTpv v;
    Consulta c(bd, QStringLiteral("select serie, folio, remision, fecha, hora, tipo, referencia, cliente, obs, status "
                                  "from remisiones where remision = ?"));
    if (!c.primeraFila({clave}))
        return v;
    v.encontrada = true;
    v.serie = LimpiarTexto(c.valor(0));
    v.folio = qint32(ValorNumerico(c.valor(1)));
    v.remision = LimpiarTexto(c.valor(2));
    const QDateTime hora = c.valor(4).toDateTime();
    v.hora = hora.isValid() ? hora : QDateTime(c.valor(3).toDate(), QTime(0, 0));
    v.tipo = LimpiarTexto(c.valor(5));
    v.referencia = LimpiarTexto(c.valor(6));
    v.cliente = qint32(ValorNumerico(c.valor(7)));
    v.obs = LimpiarTexto(c.valor(8));
    v.status = LimpiarTexto(c.valor(9));
    return v;
}

QList<LineaGuardadaTpv> LeerLineasVentaTpv(const BaseDatos &bd, const QString &clave, int tienda)
{
    QList<LineaGuardadaTpv> lineas;
    Consulta c(bd,
               bd.traducir(QStringLiteral("select d.item, d.codigo, d.descripcion, d.unidad, d.cantidad, d.precio, "
                                          "d.dcto, d.impuesto, d.costo, d.pedido, p.%1 "
                                          "from [remisiones detalles] d left join productos p on p.codigo = d.codigo "
                                          "where d.remision = ? order by d.item")
                               .arg(ColumnaAlmacen(tienda))));
    c << clave;
    c.ejecutar();
    while (c.siguiente()) {
        LineaGuardadaTpv g;
        LeerPartidaGuardada(c, g.linea);
        g.pedido = LimpiarTexto(c.valor(9));
        g.existencia = ValorNumerico(c.valor(10));
        lineas << g;
    }
    return lineas;
}

QString EstadoAlAbrirVentaTpv(const VarianteTpv &v, const QString &status, const QString &permisosRemisiones,
                              const QList<LineaGuardadaTpv> &lineas)
{
    if (!v.admiteCambios || status != kPorFacturarVenta)
        return kVentaConsulta;
    if (permisosRemisiones.size() < 3 || permisosRemisiones.at(2) != QLatin1Char('S'))
        return kVentaConsulta;
    for (const LineaGuardadaTpv &g : lineas) {
        if (g.linea.Dcto != 0)
            return kVentaConsulta;
    }
    return kVentaCambios;
}

void LlenarRejillaVentaTpv(const VarianteTpv &v, Rejilla &grid, const QList<LineaGuardadaTpv> &lineas)
{
    Rejilla::CambiosAgrupados agrupar(grid);
    grid.fijarFilas(int(lineas.size()) + kFilasVentaTpv);
    for (int f = 1; f < grid.filas(); ++f)
        for (int c = 1; c < grid.columnas(); ++c)
            grid.fijarTexto(f, c, QString());
    int f = 0;
    for (const LineaGuardadaTpv &g : lineas) {
        const LineaVentaTpv &l = g.linea;
        ++f;
        const auto numero = [&](int c, double valor) {
            if (c > 0)
                grid.fijarTexto(f, c, TextoDeValor(valor));
        };
        grid.fijarTexto(f, v.colCodigo, l.Codigo);
        grid.fijarTexto(f, v.colProducto, l.Descripcion);
        grid.fijarTexto(f, v.colUnidad, l.Unidad);
        numero(v.colExisten, g.existencia);
        numero(v.colCantidad, l.Cantidad);
        if (v.precioConImpuesto)
            numero(v.colPrecio, l.Precio * (1 - l.Dcto / 100) * (1 + l.Impuesto / 100));
        else
            numero(v.colPrecio, l.Precio);
        numero(v.colDcto, l.Dcto);
        numero(v.colImpuesto, l.Impuesto);
        numero(v.colCosto, l.Costo);
    }
    grid.fijarCelda(1, 1);
    grid.mostrarCelda(1, 1);
}

ResultadoVentaTpv GuardarCambiosVentaTpv(const BaseDatos &bd, const CambiosVentaTpv &cambios)
{
    ResultadoVentaTpv res;
    res.clave = cambios.clave;
    if (cambios.lineas.isEmpty()) {
        res.rechazo = QStringLiteral("Se requiere al menos el registro de una partida");
        return res;
    }
    if (const auto rechazo = rechazoDeLineas(3, cambios.lineas)) {
        res.rechazo = *rechazo;
        return res;
    }
    const QDateTime hora = alSegundo(cambios.hora);
    const QDate fecha = hora.date();
    UnidadDeTrabajo unidad(bd);
    // The stored row, locked until the unit ends: another workstation may have
    // invoiced, cancelled or deleted the sale since it was opened.
    Consulta c(
        bd, QStringLiteral("select status, cliente, folio from remisiones where remision = ? ") + bd.bloqueoDeFilas(),
        Preparacion::PorConexion);
    if (!c.primeraFila({cambios.clave})) {
        res.rechazo = QStringLiteral("No se encuentra la remisión ") + cambios.clave
                      + QStringLiteral(": otro equipo la eliminó");
        return res;
    }
    const QString status = LimpiarTexto(c.valor(0));
    if (status != kPorFacturarVenta) {
        res.rechazo = QStringLiteral("La remisión ") + cambios.clave
                      + QStringLiteral(" ya no se puede modificar: otro equipo la cambió a ") + status;
        return res;
    }
    const qint32 cliente = qint32(ValorNumerico(c.valor(1)));
    res.folio = qint32(ValorNumerico(c.valor(2)));
    // The read streams: it ends before the connection runs anything else.
    while (c.siguiente()) {
    }

    QStringList pedidos;
    if (const auto anteriores = LeerListaClaves(
            DocumentosRelacionados(bd, kTabla, kColumnaClave, cambios.clave, QStringLiteral("pedido"))))
        pedidos << *anteriores;
    // The stored lines give their quantities back to the columns they came
    // out of before they go.
    DevolverExistenciasSalida(bd, kDetalles, kColumnaClave, cambios.clave);
    bd.ejecutar(QStringLiteral("update remisiones set referencia = ?, obs = ?, status = ?, usuario = ?, impuesto = ?, "
                               "hora = ?, fecha = ?, tienda = ?, equipo = ?, periodo = ? where remision = ?"),
                {texto(cambios.referencia),
                 cambios.observaciones.isEmpty() ? QStringLiteral("VENTA DE MOSTRADOR") : cambios.observaciones,
                 kPorFacturarVenta, texto(cambios.usuario), cambios.impuesto, hora, fecha, cambios.tienda,
                 texto(cambios.equipo), fecha.year(), cambios.clave});
    BorrarPartidas(bd, kTabla, kColumnaClave, cambios.clave);
    QList<bool> usadas(cambios.cargadas.size(), false);
    QStringList pedidosLineas;
    for (const LineaVentaTpv &l : cambios.lineas) {
        QString pedido;
        for (qsizetype i = 0; i < cambios.cargadas.size(); ++i) {
            const auto &[codigo, delPedido] = cambios.cargadas.at(i);
            if (!usadas.at(i) && codigo.compare(l.Codigo, Qt::CaseInsensitive) == 0) {
                usadas[i] = true;
                pedido = delPedido;
                break;
            }
        }
        pedidosLineas << pedido;
        pedidos << pedido;
    }
    insertarLineas(bd, cambios.clave, cliente, fecha, cambios.tienda, 3, cambios.lineas, pedidosLineas);
    if (const auto rechazo = totalesYExistencias(bd, cambios.clave, cambios.tienda, cambios.guardarSinExistencias)) {
        res.rechazo = *rechazo;
        return res;
    }
    const QStringList ordenes = distintas(pedidos);
    if (!ordenes.isEmpty())
        RecalcularStatusPedidos(bd, ListaClaves(ordenes));
    unidad.confirmar();
    res.guardada = true;
    return res;
}
