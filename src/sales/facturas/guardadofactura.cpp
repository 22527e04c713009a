#include "guardadofactura.h"

#include "reglasfacturas.h"

#include "common/documentos/columnasfiscales.h"
#include "common/documentos/detallesdocumento.h"
#include "common/documentos/estatus.h"
#include "common/documentos/guardadodocumento.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/saldos.h"
#include "common/documentos/totales.h"
#include "common/texto/texto.h"
#include "fiscal/emision/despachoemision.h"
#include "platform/error.h"

#include <QHash>
#include <QMutex>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using ColumnasFactura = ColumnasDocumento;

const QString kPorFacturar = QStringLiteral("POR FACTURAR");

RechazoFactura rechazoFactura(const QString &mensaje, int pagina, FocoRechazo foco)
{
    return RechazoFactura{mensaje, Icono::Exclamacion, pagina, foco};
}

// The header columns both windows write, in the table's order; the add
// window's store comes in after the department.
ColumnasFactura columnasEncabezado(const ContextoGuardadoFactura &ctx, const DatosFactura &d, const ResultadoEmision &r,
                                   const QString &clave, bool alta)
{
    ColumnasFactura v{
        {"esquema", d.Esquema},
        {"ingreso", d.Ingreso},
    };
    v += ColumnasClaveCliente(QStringLiteral("factura"), clave, d.Serie, d.Folio, d.Cliente, d.Agente, d.Plazo);
    v += ColumnasFactura{
        {"pedido", d.Pedido},
        {"descripcion", d.Descripcion.left(255)},
        {"obs", d.Obs},
    };
    v += ColumnasEntrega(d);
    v += ColumnasFactura{
        {"hora", d.Fecha},
        {"fecha", d.Fecha.date()},
        {"status", d.Status},
        {"usuario", ctx.sesion.Usuario},
        {"impuesto", d.ImpuestoFactura},
        {"tipo", d.Tipo},
        {"depto", d.Depto},
    };
    if (alta)
        v.append({QStringLiteral("tienda"), ctx.sesion.Tienda});
    v += ColumnasFiscales(d.Moneda, d.TipoCambio, d.Fecha, ctx.sesion.Equipo, r.comprobante, ctx.empresa,
                          ColumnasDomicilio(QStringLiteral("receptor"), r.receptor.value_or(ReceptorEmision{})));
    return v;
}

// Every save of a window sets the same columns, so the plan of the rows
// (FilasRegistro) is made once for each table, set of columns and list of the
// table's columns, since the header sets a hundred of them. The cache keeps
// its own reference to that list: while it holds it the list's storage stays
// the same, so the same storage is the same columns.
struct PlanGuardado
{
    QList<CampoBase> campos; // the columns it was made from
    FilasRegistro filas;
};

FilasRegistro planGuardado(const BaseDatos &bd, const QString &tabla, const QStringList &fijadas)
{
    static QMutex mutex;
    static QHash<QString, PlanGuardado> planes;
    const QList<CampoBase> &campos = bd.camposDeTabla(tabla);
    const QString clave = tabla + QLatin1Char('\n') + fijadas.join(QLatin1Char('\n'));
    {
        QMutexLocker bloqueo(&mutex);
        const auto it = planes.constFind(clave);
        if (it != planes.constEnd() && it->campos.constData() == campos.constData()
            && it->campos.size() == campos.size())
            return it->filas;
    }
    const FilasRegistro p(bd, tabla, fijadas);
    QMutexLocker bloqueo(&mutex);
    planes.insert(clave, PlanGuardado{campos, p});
    return p;
}

// The lines as they are stored (see PartidaGuardada), in grid order, and
// their sums: the header takes its totals from them, so nothing reads the
// lines back.
struct PartidasFactura
{
    QList<PartidaCalculada> calculadas;
    SumasPartidas sumas;
};

PartidasFactura calcularPartidas(const DatosFactura &d)
{
    PartidasFactura r;
    std::vector<PartidaSumada> sumadas;
    sumadas.reserve(d.Partidas.size());
    for (const PartidaFactura &p : d.Partidas) {
        r.calculadas << PartidaGuardada(p.Cantidad, p.Precio, p.Dcto, p.Impuesto, p.Costo, p.Com);
        sumadas.push_back({p.Item, r.calculadas.last()});
    }
    r.sumas = SumarPartidas(std::move(sumadas));
    return r;
}

// The header's totals in place of the subtotal, discount and total,
// the other sums and the retentions after them.
void fijarTotales(ColumnasFactura &columnas, const QList<QPair<QString, QVariant>> &totales)
{
    for (const auto &[columna, valor] : totales) {
        const auto it = std::find_if(columnas.begin(), columnas.end(),
                                     [&](const std::pair<QString, QVariant> &c) { return c.first == columna; });
        if (it != columnas.end())
            it->second = valor;
        else
            columnas.append({columna, valor});
    }
}

// The lines, one row per coded grid line; answers the codes whose last-sale
// date follows when the lines came from delivery notes. Every line has the
// same columns: the row of first values and the place of each column a line
// sets are found once, not by name for every line.
QStringList escribirPartidas(const ContextoGuardadoFactura &ctx, const DatosFactura &d,
                             const QList<PartidaCalculada> &calculadas, const QString &clave, int tienda)
{
    QStringList fijas{QStringLiteral("factura"),  QStringLiteral("fecha"),       QStringLiteral("item"),
                      QStringLiteral("codigo"),   QStringLiteral("descripcion"), QStringLiteral("unidad"),
                      QStringLiteral("cantidad"), QStringLiteral("precio"),      QStringLiteral("importe"),
                      QStringLiteral("dcto"),     QStringLiteral("descuento"),   QStringLiteral("subtotal"),
                      QStringLiteral("impuesto"), QStringLiteral("iva"),         QStringLiteral("total"),
                      QStringLiteral("costo"),    QStringLiteral("costototal"),  QStringLiteral("com"),
                      QStringLiteral("comision"), QStringLiteral("utilidad"),    QStringLiteral("remision"),
                      QStringLiteral("facturar"), QStringLiteral("tienda")};
    if (ctx.empresa.Tallas)
        fijas << QStringLiteral("ti") << QStringLiteral("tf") << QStringLiteral("ent") << QStringLiteral("med");
    const FilasRegistro plantilla = planGuardado(ctx.bd, QStringLiteral("facturas detalles"), fijas);
    QStringList codigos;
    QList<QVariantList> filas;
    filas.reserve(d.Partidas.size());
    for (qsizetype i = 0; i < d.Partidas.size(); ++i) {
        const PartidaFactura &p = d.Partidas.at(i);
        const PartidaCalculada &c = calculadas.at(i);
        QVariantList valores{clave,      d.Fecha.date(), p.Item,     p.Codigo, p.Descripcion, p.Unidad,
                             c.cantidad, c.precio,       c.importe,  c.dcto,   c.descuento,   c.subtotal,
                             c.impuesto, c.iva,          c.total,    c.costo,  c.costototal,  c.com,
                             c.comision, c.utilidad,     p.Remision, d.Depto,  tienda};
        if (ctx.empresa.Tallas)
            valores << p.Ti << p.Tf << p.Ent << p.Med;
        filas << plantilla.fila(ValoresGuardados(valores));
        if (d.Depto == kDeptoProductos)
            codigos << p.Codigo;
    }
    if (!filas.isEmpty())
        InsertarFilas(ctx.bd, QStringLiteral("[facturas detalles]"), plantilla.nombres(), filas);
    return codigos;
}

// The edit window's stored row, locked until the unit ends; a refusal when
// it is gone or may no longer change.
std::optional<RechazoFactura> releerFactura(const BaseDatos &bd, const QString &clave, qint32 *folio)
{
    QString texto;
    const std::optional<QVariantList> guardado = ReleerSinTimbrar(
        bd, QStringLiteral("facturas"), QStringLiteral("factura"), clave,
        {QStringLiteral("status"), QStringLiteral("uuid"), QStringLiteral("folio")}, QStringLiteral("la factura"),
        kPorCobrar, texto);
    if (!guardado)
        return RechazoFactura{texto, Icono::Critico, 0, FocoRechazo::Queda};
    *folio = qint32(ValorNumerico(guardado->at(2)));
    return std::nullopt;
}

} // namespace

std::optional<RechazoFactura> RevisarEsquemaYMoneda(const DatosPagoVenta &d)
{
    if (d.Esquema.isEmpty())
        return rechazoFactura(QStringLiteral("Se requiere la definición de un esquema [CBB, CFD, CFDi, NOTA]"), 0,
                              FocoRechazo::Folio);
    if (d.Moneda != QLatin1String("MXN") && !(d.TipoCambio > 1))
        return rechazoFactura(QStringLiteral("Se requiere un tipo de cambio mayor a 1 para la moneda ") + d.Moneda, 0,
                              FocoRechazo::Moneda);
    return std::nullopt;
}

std::optional<RechazoFactura> RevisarPagoVenta(const DatosPagoVenta &d, int pagina)
{
    if (d.Metodo == 0)
        return rechazoFactura(QStringLiteral("Se requiere la entrada de un Método de Pago"), pagina,
                              FocoRechazo::Metodo);
    if (d.CondicionesDePago.isEmpty())
        return rechazoFactura(QStringLiteral("Se requiere la entrada de Condiciones de Pago"), pagina,
                              FocoRechazo::Condiciones);
    if (d.LugarExpedicion.isEmpty())
        return rechazoFactura(QStringLiteral("Se requiere la entrada de Lugar de Expedición"), pagina,
                              FocoRechazo::Lugar);
    return std::nullopt;
}

std::optional<RechazoFactura> RevisarEncabezadoFactura(const BaseDatos &bd, const DatosFactura &d)
{
    if (auto rechazo = RevisarEsquemaYMoneda(d))
        return rechazo;
    if (ClienteEnJuridico(bd, d.Cliente))
        return rechazoFactura(QStringLiteral("Este cliente se encuentra suspendido"), 0, FocoRechazo::Cliente);
    return RevisarPagoVenta(d, 3);
}

std::optional<RechazoFactura>
RevisarLargosEncabezado(const QString &tabla, const QList<std::pair<QString, QVariant>> &columnas, int paginaPago)
{
    const std::optional<TextoLargo> largo = TextoMasLargoQueSuColumna(tabla, columnas);
    if (!largo)
        return std::nullopt;
    static const std::pair<const char *, FocoRechazo> kPago[] = {
        {"condicionesdepago", FocoRechazo::Condiciones},
        {"lugarexpedicion", FocoRechazo::Lugar},
        {"motivodescuento", FocoRechazo::Queda},
        {"numctapago", FocoRechazo::Queda},
        {"formadepago", FocoRechazo::Queda},
    };
    for (const auto &[columna, foco] : kPago)
        if (largo->columna == QLatin1String(columna))
            return rechazoFactura(largo->mensaje, paginaPago, foco);
    return rechazoFactura(largo->mensaje, 0, FocoRechazo::Queda);
}

std::optional<RechazoFactura> RevisarLargosPartida(const QString &tabla, int fila,
                                                   const QList<std::pair<QString, QVariant>> &textos, double cantidad,
                                                   double precio, double dcto)
{
    if (const std::optional<QString> m = RechazoDePartida(tabla, fila, textos, cantidad, precio, dcto))
        return rechazoFactura(*m, 0, FocoRechazo::Queda);
    return std::nullopt;
}

std::optional<RechazoFactura> RevisarMesFactura(const QDateTime &fechaCargada, const QDateTime &fecha, const QDate &hoy,
                                                const Sesion &sesion)
{
    if (sesion.Administrador || sesion.Gerente)
        return std::nullopt;
    const QString mes = hoy.toString(QStringLiteral("yyyyMM"));
    if (fechaCargada.date().toString(QStringLiteral("yyyyMM")) == mes
        && fecha.date().toString(QStringLiteral("yyyyMM")) == mes)
        return std::nullopt;
    return rechazoFactura(QStringLiteral("Este movimiento se encuentra fuera de fecha"), 0, FocoRechazo::Queda);
}

std::optional<qint32> FolioEnRango(const BaseDatos &bd, qint32 ingreso, qint32 folio, const PermisosUsuario &permisos)
{
    const SentenciaSql filtro = FiltroSeriesUsuario(permisos);
    Consulta c(bd, bd.traducir(QStringLiteral("select folioinicial, foliofinal from [folios facturas] "
                                              "where status = 'ALTA' and numero = ?")
                               + filtro.texto));
    c << ingreso;
    c.enlazar(filtro.valores);
    c.ejecutar();
    if (!c.siguiente())
        return std::nullopt;
    const qint32 inicial = qint32(ValorNumerico(c.valor(0)));
    const qint32 final_ = qint32(ValorNumerico(c.valor(1)));
    return folio >= inicial && folio <= final_ ? folio : inicial;
}

bool ExisteFolioFactura(const BaseDatos &bd, const DatosFactura &d, qint32 folio,
                        std::shared_ptr<LecturaSerieAdelantada> &lectura)
{
    // One round trip for both, where the issue would send the look on its own.
    lectura = PrepararLecturaSerie(bd, false, d.Esquema, d.Ingreso, QString::number(d.Cliente));
    if (!lectura)
        return ExisteFolio(bd, QStringLiteral("facturas"), d.Serie, folio);
    Consulta c(bd,
               QStringLiteral("select exists (select 1 from facturas where serie = ? and folio = ?) as existe, m.* "
                              "from (select 1 as uno) u left join (")
                   + lectura->sentencia + QStringLiteral(") m on true"),
               Preparacion::PorConexion);
    if (!c.primeraFila(QVariantList{d.Serie, folio} + lectura->valores))
        throw ErrorVeltrano(QStringLiteral("No se pudo leer la serie de la factura"));
    lectura->fila = c.filaActual().mid(1);
    return c.valor(0).toBool();
}

QString ClaveFactura(qint32 folio, const QString &serie)
{
    return serie.isEmpty() ? QString::number(folio) : QString::number(folio) + QLatin1Char('-') + serie;
}

ResultadoGuardadoFactura GuardarFactura(const ContextoGuardadoFactura &ctx, SolicitudFactura &solicitud, bool alta)
{
    ResultadoGuardadoFactura res;
    const BaseDatos &bd = ctx.bd;
    UnidadDeTrabajo unidad(bd);
    qint32 folioGuardado = 0;
    std::shared_ptr<LecturaSerieAdelantada> serieAdelantada;
    if (alta) {
        // The next folio is taken inside the unit: the series stays locked
        // until the unit ends, so a second workstation waits and takes the
        // folio after this one.
        const DatosFactura previos = solicitud.datos();
        const QString &serie = previos.Serie;
        const qint32 folio = SiguienteNumero(bd, QStringLiteral("folio"), QStringLiteral("facturas"),
                                             QStringLiteral("serie"), serie);
        solicitud.escribirFolio(QString::number(folio));
        if (ExisteFolioFactura(bd, previos, folio, serieAdelantada)) {
            res.rechazo = RechazoFactura{QStringLiteral("Esta serie y folio de factura ya existe en el sistema")
                                             + QStringLiteral("\r\r") + ClaveFactura(folio, serie),
                                         Icono::Critico, 0, FocoRechazo::Queda};
            return res;
        }
    } else {
        res.rechazo = releerFactura(bd, ctx.clave, &folioGuardado);
        if (res.rechazo)
            return res;
    }

    const DatosFactura antes = solicitud.datos();
    // The electronic document is built and sealed on its own thread while
    // the rows go in; its seal and cadena follow into the header at the end.
    ContextoEmision contexto{bd, ctx.empresa, ctx.carpetas, ctx.comprobante};
    contexto.documentoAparte = true;
    contexto.serieAdelantada = std::move(serieAdelantada);
    res.emision = EmitirPorEsquema(antes.Esquema, contexto, solicitud, antes.Descripcion);
    if (!res.emision || !res.emision->aceptado)
        return res;

    // The issue may have moved the folio into the series' range.
    DatosFactura d = solicitud.datos();
    if (!alta)
        d.Folio = folioGuardado; // the folio stays the key's
    res.clave = alta ? ClaveFactura(d.Folio, d.Serie) : ctx.clave;
    // The lines go in as the totals chain leaves them and the header with their
    // sums, as a recomputation of the stored lines would write them.
    const PartidasFactura partidas = calcularPartidas(d);
    QString notasAnteriores;
    ColumnasFactura columnas = columnasEncabezado(ctx, d, *res.emision, res.clave, alta);
    // A text longer than its column is refused here, in the field's words,
    // before the database refuses it in its own; the sealed file is dropped.
    res.rechazo = RevisarLargosEncabezado(QStringLiteral("facturas"), columnas, 3);
    for (qsizetype i = 0; i < d.Partidas.size() && !res.rechazo; ++i) {
        const PartidaFactura &p = d.Partidas.at(i);
        res.rechazo = RevisarLargosPartida(
            QStringLiteral("facturas detalles"), p.Item,
            {{"codigo", p.Codigo}, {"descripcion", p.Descripcion}, {"unidad", p.Unidad}, {"remision", p.Remision}},
            p.Cantidad, p.Precio, p.Dcto);
    }
    if (res.rechazo) {
        res.emision.reset();
        return res;
    }
    fijarTotales(columnas, ColumnasTotalesFactura(partidas.sumas, d.RetencionIsr, d.RetencionIva, d.RetencionCed));
    if (alta) {
        QStringList nombres;
        QVariantList valores;
        for (const auto &[columna, valor] : std::as_const(columnas)) {
            nombres << columna;
            valores << ValorGuardado(valor);
        }
        const FilasRegistro plan = planGuardado(bd, QStringLiteral("facturas"), nombres);
        InsertarFilas(bd, QStringLiteral("[facturas]"), plan.nombres(), {plan.fila(valores)});
    } else {
        ActualizarEncabezado(bd, QStringLiteral("facturas"), QStringLiteral("factura"), res.clave, columnas);
        // The notes the stored lines took: those the new lines no longer name
        // go back to be invoiced once the lines are replaced.
        notasAnteriores = DocumentosRelacionados(bd, QStringLiteral("facturas"), QStringLiteral("factura"), res.clave,
                                                 QStringLiteral("remision"));
        BorrarPartidas(bd, QStringLiteral("facturas"), QStringLiteral("factura"), res.clave);
        BorrarResumenFactura(bd, res.clave);
    }
    res.codigos = escribirPartidas(ctx, d, partidas.calculadas, res.clave, alta ? ctx.sesion.Tienda : d.Tienda);
    EscribirResumenFactura(bd, QStringLiteral("facturas"), QStringLiteral("factura"), res.clave, partidas.sumas,
                           d.RetencionIsr, d.RetencionIva, d.RetencionCed, d.Descripcion, d.Fecha, ctx.empresa.Impuesto,
                           ctx.sesion.Tienda);
    // The invoice's balance, and the balances of its customer and of the one
    // an edit took it away from, in one call.
    QList<int> anteriores;
    if (!alta && ctx.clienteAnterior != d.Cliente)
        anteriores << ctx.clienteAnterior;
    RecalcularSaldosFacturas(bd, ListaClaves({res.clave}), anteriores);
    QStringList remisiones;
    for (const PartidaFactura &p : std::as_const(d.Partidas))
        if (!p.Remision.isEmpty())
            remisiones << p.Remision;
    remisiones.removeDuplicates();
    MarcarRemisionesFacturadas(bd, res.clave, remisiones);
    if (!notasAnteriores.isEmpty() && notasAnteriores != QLatin1String("''"))
        RecalcularStatusRemisiones(bd, notasAnteriores);
    if (!bd.esServidor() && !res.codigos.isEmpty()) {
        // On the file kind every commit waits for the disk, so the last-sale
        // dates ride on the invoice's commit instead of one of their own. They
        // stay a step apart: a failure of theirs takes back only what they
        // wrote and leaves the codes in the result, so the caller runs them
        // again on their own after the commit and shows that failure, the
        // invoice stored. (On the server kind the statement after the commit
        // is one round trip; a savepoint would cost two.)
        try {
            PuntoDeRetorno fechas(bd);
            ActualizarFechaUltimaVenta(bd, res.codigos, d.Fecha.date());
            fechas.confirmar();
            res.codigos.clear();
        } catch (const ErrorVeltrano &) {
        }
    }
    if (res.emision->documentoPendiente.valid()) {
        // A document refused now (its schema, its seal) refuses the invoice
        // and the unit takes the rows back; of the record it changes only the
        // seal and the cadena.
        CompletarEmision(*res.emision);
        if (!res.emision->aceptado)
            return res;
        const Comprobante &c = res.emision->comprobante;
        EjecutarDeLaConexion(
            bd, bd.traducir(QStringLiteral("update facturas set sello = ?, cadenaoriginal = ? where factura = ?")),
            {ValorGuardado(c.Sello), ValorGuardado(c.CadenaOriginal), res.clave});
    }
    unidad.confirmar();
    res.guardado = true;
    return res;
}

void MarcarRemisionesFacturadas(const BaseDatos &bd, const QString &clave, const std::optional<QStringList> &nombradas)
{
    // No line names a note: nothing to mark and nothing to check.
    if (nombradas && nombradas->isEmpty())
        return;
    // One statement both kinds run: the notes named by the lines, while they
    // still wait for an invoice (or are this one's already) and the invoice is
    // not cancelled. On the server kind a note another save is marking waits
    // for it and is then seen as taken. A save that wrote the lines names the
    // notes itself, by their keys: the planner, which has not seen the new
    // lines yet, otherwise may look for them among every line that names a
    // note.
    const bool porNombre = nombradas && nombradas->size() <= kClavesPorSentencia;
    QString notas = QStringLiteral("select remision from [facturas detalles] where factura = ? and remision <> ''");
    QVariantList valores{clave, clave};
    if (porNombre) {
        notas = QStringList(nombradas->size(), QStringLiteral("?")).join(QLatin1String(", "));
        valores = {clave};
        for (const QString &n : *nombradas)
            valores << n;
    }
    valores << kPorFacturar << clave << clave;
    const QString marcar = bd.traducir(
        QStringLiteral("update remisiones set status = ?, facturada = (select hora from facturas where "
                       "factura = ?) where remision in (%1) and (status = ? or status = ?) "
                       "and exists (select 1 from facturas where factura = ? and status <> 'BAJA')")
            .arg(notas));
    // A save's few notes: compiled once per connection.
    const int marcadas = porNombre && nombradas->size() <= kClavesDeLaConexion
                             ? EjecutarDeLaConexion(bd, marcar, QVariantList{clave} + valores)
                             : bd.ejecutar(marcar, QVariantList{clave} + valores);
    // Each name matches one note at most (the key), so as many notes marked as
    // the lines name distinct notes means every one of them was marked.
    if (nombradas && marcadas == nombradas->size())
        return;
    Consulta c(bd, bd.traducir(QStringLiteral(
                       "select distinct d.remision from [facturas detalles] d inner join facturas f "
                       "on f.factura = d.factura where d.factura = ? and d.remision <> '' and f.status <> 'BAJA' "
                       "order by d.remision")));
    c << clave;
    c.ejecutar();
    QStringList leidas;
    while (c.siguiente())
        leidas << LimpiarTexto(c.valor(0));
    if (marcadas == leidas.size())
        return;
    for (const QString &remision : std::as_const(leidas)) {
        const QString status = LimpiarTexto(
            bd.escalar(QStringLiteral("select status from remisiones where remision = ?"), {remision}));
        if (status != clave)
            throw ErrorVeltrano(QStringLiteral("La remisión ") + remision + QStringLiteral(" ya no está por facturar: ")
                                + (status.isEmpty() ? QStringLiteral("no se encuentra") : status));
    }
    throw ErrorVeltrano(QStringLiteral("No se pudieron marcar las remisiones de la factura ") + clave);
}

void BorrarResumenFactura(const BaseDatos &bd, const QString &clave)
{
    bd.ejecutar(bd.traducir(QStringLiteral("delete from [facturas resumen] where factura = ?")), {clave});
}

void ActualizarFechaUltimaVenta(const BaseDatos &bd, const QStringList &codigos, const QDate &fecha)
{
    if (codigos.isEmpty())
        return;
    QStringList distintos = codigos;
    distintos.removeDuplicates();
    // One statement lands whole by itself: a unit only when the codes take
    // more than one (on the server kind a unit costs two round trips more).
    std::optional<UnidadDeTrabajo> unidad;
    if (distintos.size() > kClavesPorSentencia)
        unidad.emplace(bd);
    // A product that already holds the date (sold again the same day) keeps
    // its row as it is: setting the same value would only rewrite the row.
    EjecutarPorClaves(bd,
                      bd.traducir(QStringLiteral("update productos set [fecha ultima venta] = ? where {en:codigo} "
                                                 "and ([fecha ultima venta] is null or [fecha ultima venta] <> ?)")),
                      distintos, {fecha, fecha}, Preparacion::PorConexion);
    if (unidad)
        unidad->confirmar();
}
