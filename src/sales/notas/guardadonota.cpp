#include "guardadonota.h"

#include "common/bajas/movimientosexistencias.h"
#include "common/documentos/columnasfiscales.h"
#include "common/documentos/detallesdocumento.h"
#include "common/documentos/guardadodocumento.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/saldos.h"
#include "common/documentos/totales.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "fiscal/emision/despachoemision.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kTablaNotas = QStringLiteral("notas cliente");
const QString kAltaNota = QStringLiteral("ALTA");
const QString kBajaNota = QStringLiteral("BAJA");

RechazoFactura rechazoNota(const QString &mensaje, int pagina, FocoRechazo foco, Icono icono = Icono::Exclamacion)
{
    return RechazoFactura{mensaje, icono, pagina, foco};
}

// The note's VAT rate: the first line rate above 0, else 0.
double primeraTasaNota(const DatosNota &d)
{
    for (const PartidaNota &p : d.Partidas)
        if (p.Impuesto > 0)
            return p.Impuesto;
    return 0;
}

ColumnasDocumento columnasEncabezadoNota(const ContextoGuardadoNota &ctx, const DatosNota &d, const ResultadoEmision &r,
                                         const QString &clave, bool alta)
{
    ColumnasDocumento v{
        {"esquema", d.Esquema},
        {"egreso", d.Egreso},
        {"nota", clave},
        {"serie", d.Serie},
        {"folio", d.Folio},
        {"cliente", d.Cliente},
        {"referencia", d.Referencia},
        {"descripcion", d.Descripcion.left(255)},
        {"obs", d.Obs},
        {"metodo", d.Metodo},
        {"hora", d.Fecha},
        {"fecha", d.Fecha.date()},
        {"status", d.Status},
        {"usuario", ctx.sesion.Usuario},
        {"impuesto", primeraTasaNota(d)},
        {"tienda", alta ? ctx.sesion.Tienda : d.Tienda},
    };
    v += ColumnasFiscales(d.Moneda, d.TipoCambio, d.Fecha, ctx.sesion.Equipo, r.comprobante, ctx.empresa,
                          ColumnasDomicilio(QStringLiteral("receptor"), r.receptor.value_or(ReceptorEmision{})));
    return v;
}

void escribirPartidasNota(const BaseDatos &bd, const DatosNota &d, const QString &clave, int tienda)
{
    // Every column of the line is written, so the lines go in a few
    // statements of the same columns.
    static const QStringList kNombres{
        QStringLiteral("[nota]"),        QStringLiteral("[cliente]"),  QStringLiteral("[fecha]"),
        QStringLiteral("[item]"),        QStringLiteral("[factura]"),  QStringLiteral("[codigo]"),
        QStringLiteral("[descripcion]"), QStringLiteral("[unidad]"),   QStringLiteral("[cantidad]"),
        QStringLiteral("[precio]"),      QStringLiteral("[dcto]"),     QStringLiteral("[impuesto]"),
        QStringLiteral("[partida]"),     QStringLiteral("[tienda]"),   QStringLiteral("[importe]"),
        QStringLiteral("[descuento]"),   QStringLiteral("[subtotal]"), QStringLiteral("[iva]"),
        QStringLiteral("[total]"),
    };
    QList<QVariantList> filas;
    filas.reserve(d.Partidas.size());
    for (const PartidaNota &p : d.Partidas) {
        // The line goes in as the totals chain leaves it, so the recomputation
        // that follows finds nothing to rewrite.
        const PartidaCalculada c = CalcularPartida(p.Cantidad, p.Precio, p.Dcto, p.Impuesto);
        const QVariantList valores{
            clave,
            d.Cliente,
            d.Fecha.date(),
            p.Item,
            LimpiarTexto(p.Factura),
            LimpiarTexto(p.Codigo),
            LimpiarTexto(p.Descripcion),
            LimpiarTexto(p.Unidad),
            c.cantidad,
            c.precio,
            c.dcto,
            c.impuesto,
            // The invoice line's number, stored whole.
            qint32(ValorNumerico(LimpiarTexto(p.Partida))),
            tienda,
            c.importe,
            c.descuento,
            c.subtotal,
            c.iva,
            c.total,
        };
        filas << ValoresGuardados(valores);
    }
    InsertarFilas(bd, QStringLiteral("[notas cliente detalles]"), kNombres, filas);
}

// The edit window's stored row, locked until the unit ends; a refusal when
// it is gone or may no longer change.
std::optional<RechazoFactura> releerNotaGuardada(const BaseDatos &bd, const QString &clave, qint32 *cliente)
{
    QString texto;
    const std::optional<QVariantList> guardado = ReleerSinTimbrar(
        bd, QStringLiteral("notas cliente"), QStringLiteral("nota"), clave,
        {QStringLiteral("status"), QStringLiteral("uuid"), QStringLiteral("cliente")},
        QStringLiteral("la nota de crédito"), kAltaNota, texto);
    if (!guardado)
        return rechazoNota(texto, 0, FocoRechazo::Queda, Icono::Critico);
    *cliente = qint32(ValorNumerico(guardado->at(2)));
    return std::nullopt;
}

QStringList facturasDeLaNota(const BaseDatos &bd, const QString &clave)
{
    Consulta c(bd, QStringLiteral("select distinct factura from [notas cliente detalles] where nota = ?"),
               Lectura::Perezosa);
    c << clave;
    c.ejecutar();
    QStringList facturas;
    while (c.siguiente())
        facturas << LimpiarTexto(c.valor(0));
    return facturas;
}

// The credited invoices, each row locked until the unit ends, with its
// balance before the note: a line naming another customer's invoice or a
// cancelled one is refused, naming its row. Keys that name no invoice stay.
std::optional<RechazoFactura> bloquearFacturasNota(const BaseDatos &bd, const DatosNota &d,
                                                   const QStringList &anteriores, QHash<QString, double> *saldos)
{
    QStringList claves = anteriores;
    for (const PartidaNota &p : d.Partidas)
        claves << LimpiarTexto(p.Factura);
    claves.removeDuplicates();
    // Locked in key order, so two notes crediting the same invoices wait for
    // each other instead of locking each other out.
    claves.sort();
    // A few reads for all of them: each key joined to its invoice by the
    // database's own comparison and answered as the line wrote it; the
    // batches go in key order too. A batch stays below the file kind's limit
    // of selects joined in one.
    QHash<QString, std::pair<qint32, QString>> facturas; // customer and status
    const QString fila = bd.sql(QStringLiteral("select ? as clave"),
                                QStringLiteral("select cast(? as citext) as clave"));
    constexpr qsizetype kClavesPorLectura = 200;
    for (qsizetype desde = 0; desde < claves.size(); desde += kClavesPorLectura) {
        const qsizetype n = std::min(kClavesPorLectura, claves.size() - desde);
        Consulta c(bd,
                   bd.traducir(QStringLiteral("select k.clave, f.cliente, f.status, f.saldo from (%1) k "
                                              "join facturas f on f.factura = k.clave order by k.clave ")
                                   .arg(QStringList(n, fila).join(QLatin1String(" union all "))))
                       + (bd.esServidor() ? QStringLiteral("for update of f") : QString()),
                   Lectura::Perezosa);
        for (qsizetype i = desde; i < desde + n; ++i)
            c << claves.at(i);
        c.ejecutar();
        while (c.siguiente()) {
            const QString f = c.valor(0).toString();
            saldos->insert(f, ValorNumerico(c.valor(3)));
            facturas.insert(f, {qint32(ValorNumerico(c.valor(1))), LimpiarTexto(c.valor(2))});
        }
    }
    // The lines in grid order: the first that may not credit its invoice.
    for (const PartidaNota &p : d.Partidas) {
        const QString f = LimpiarTexto(p.Factura);
        const auto factura = facturas.constFind(f);
        if (factura == facturas.constEnd())
            continue;
        const QString inicio = QStringLiteral("La factura ") + f + QStringLiteral(" de la fila ")
                               + QString::number(p.Item);
        if (factura->second == kBajaNota)
            return rechazoNota(inicio + QStringLiteral(" se encuentra de baja"), 0, FocoRechazo::Queda);
        if (factura->first != d.Cliente)
            return rechazoNota(inicio + QStringLiteral(" pertenece a otro cliente"), 0, FocoRechazo::Queda);
    }
    return std::nullopt;
}

// After the writes: no invoice line returned beyond what was invoiced, over
// every note, and no invoice left below zero (in cents) lower than before.
// An invoice line named by its invoice, item and code.
QString llaveLinea(const QString &factura, qint32 item, const QString &codigo)
{
    return factura + QChar(0) + QString::number(item) + QChar(0) + codigo;
}

// Units by invoice line, from a read answering invoice, item, code and sum.
QHash<QString, double> unidadesPorLinea(const BaseDatos &bd, const QString &sql, const QString &clave)
{
    QHash<QString, double> suma;
    Consulta c(bd, sql, Lectura::Perezosa);
    c << clave;
    c.ejecutar();
    while (c.siguiente())
        suma.insert(llaveLinea(LimpiarTexto(c.valor(0)), qint32(ValorNumerico(c.valor(1))), LimpiarTexto(c.valor(2))),
                    ValorNumerico(c.valor(3)));
    return suma;
}

std::optional<RechazoFactura> revisarCreditoNota(const BaseDatos &bd, const DatosNota &d, const QString &clave,
                                                 const QHash<QString, double> &saldos)
{
    // Three reads over the invoices the note's lines name: their lines'
    // units, what every note returned of them, and their balances.
    const QHash<QString, double> facturadas = unidadesPorLinea(
        bd,
        QStringLiteral("select factura, item, codigo, sum(cantidad) from [facturas detalles] "
                       "where factura in (select factura from [notas cliente detalles] where nota = ?) "
                       "group by factura, item, codigo"),
        clave);
    const QHash<QString, double> devueltas = unidadesPorLinea(
        bd,
        QStringLiteral("select factura, partida, codigo, sum(cantidad) from [notas cliente detalles] "
                       "where factura in (select factura from [notas cliente detalles] where nota = ?) "
                       "group by factura, partida, codigo"),
        clave);
    for (const PartidaNota &p : d.Partidas) {
        const QString f = LimpiarTexto(p.Factura);
        const qint32 partida = qint32(ValorNumerico(LimpiarTexto(p.Partida)));
        const QString codigo = LimpiarTexto(p.Codigo);
        if (partida <= 0 || codigo == kDescuentoProntoPago)
            continue;
        const QString k = llaveLinea(f, partida, codigo);
        const auto facturada = facturadas.constFind(k);
        if (facturada == facturadas.constEnd())
            continue; // not a line of that invoice: nothing to compare with
        const double devuelta = devueltas.value(k);
        if (Round(devuelta, 8) > Round(*facturada, 8))
            return rechazoNota(QStringLiteral("Se devuelven más unidades que las facturadas en la factura ") + f
                                   + QStringLiteral(", partida ") + QString::number(partida) + QStringLiteral(" (")
                                   + codigo + QStringLiteral("): devueltas ") + TextoDeNumero(devuelta)
                                   + QStringLiteral(", facturadas ") + TextoDeNumero(*facturada),
                               0, FocoRechazo::Queda);
    }
    Consulta c(bd,
               QStringLiteral("select factura, saldo from facturas where factura in "
                              "(select factura from [notas cliente detalles] where nota = ?) order by factura"),
               Lectura::Perezosa);
    c << clave;
    c.ejecutar();
    while (c.siguiente()) {
        const QString f = LimpiarTexto(c.valor(0));
        const double saldo = ValorNumerico(c.valor(1));
        const double centavos = Round(saldo * 100, 0);
        if (centavos < 0 && centavos < Round(saldos.value(f) * 100, 0))
            return rechazoNota(QStringLiteral("El crédito excede el saldo de la factura ") + f
                                   + QStringLiteral(": quedaría en ") + QString::number(Round(saldo, 2), 'f', 2),
                               0, FocoRechazo::Queda);
    }
    return std::nullopt;
}

std::optional<RechazoFactura> folioOcupadoNota(const BaseDatos &bd, const QString &serie, qint32 folio)
{
    if (!ExisteFolio(bd, QStringLiteral("notas cliente"), serie, folio))
        return std::nullopt;
    return rechazoNota(QStringLiteral("Esta serie y folio de nota de crédito ya existe en el sistema")
                           + QStringLiteral("\r\r") + ClaveNota(folio, serie),
                       0, FocoRechazo::Folio, Icono::Critico);
}

} // namespace

qint32 SiguienteFolioNota(const BaseDatos &bd, const QString &serie)
{
    // An empty series is the empty text, never Null: the notes stored
    // without series have their own folios.
    const QString valor = serie.isNull() ? QStringLiteral("") : serie;
    return SiguienteNumero(bd, QStringLiteral("folio"), QStringLiteral("notas cliente"), QStringLiteral("serie"),
                           valor);
}

QString ClaveNota(qint32 folio, const QString &serie)
{
    return serie.isEmpty() ? QString::number(folio) : QString::number(folio) + QLatin1Char('-') + serie;
}

ValoresSolicitud ValoresSolicitudNota(const DatosNota &d, const QString &clave)
{
    ValoresSolicitud v;
    v.documento = DocumentoEmision::NotaCredito;
    v.clave = clave;
    v.serie = d.Serie;
    v.folio = QString::number(d.Folio);
    v.cliente = QString::number(d.Cliente);
    v.nombreCliente = d.NombreCliente;
    v.tipoCambio = QString::number(d.TipoCambio, 'f', 4);
    v.descripcion = d.Descripcion;
    v.metodoDePago = QString::number(d.Metodo);
    v.nombreMetodo = d.MetodoDePago;
    v.cuenta = d.NumCtaPago;
    v.condiciones = d.CondicionesDePago;
    v.motivoDescuento = d.MotivoDescuento;
    v.lugarExpedicion = d.LugarExpedicion;
    v.fecha = d.Fecha;
    v.formaDePago = d.FormaDePago;
    v.moneda = d.Moneda;
    v.status = d.Status;
    v.numeroSerie = d.Egreso;
    v.subTotal = QString::number(d.SubTotal, 'f', 4);
    v.descuento = QString::number(d.Descuento, 'f', 4);
    v.total = QString::number(d.Total, 'f', 4);
    const auto n = [](double x) { return TextoDeValor(x); };
    for (const PartidaNota &p : d.Partidas) {
        const PartidaCalculada c = CalcularPartida(p.Cantidad, p.Precio, p.Dcto, p.Impuesto);
        v.lineas << QStringList{
            QString::number(p.Item), p.Factura,   p.Depto,      p.Codigo,  p.Descripcion,  p.Unidad,
            n(c.cantidad),           n(c.precio), n(c.importe), n(c.dcto), n(c.descuento), n(c.subtotal),
            n(c.impuesto),           n(c.iva),    n(c.total),   p.Partida};
    }
    return v;
}

std::optional<RechazoFactura> RevisarEncabezadoNota(const DatosNota &d)
{
    if (auto rechazo = RevisarEsquemaYMoneda(d))
        return rechazo;
    return RevisarPagoVenta(d, 2);
}

ResultadoGuardadoNota GuardarNotaCliente(const ContextoGuardadoNota &ctx, SolicitudNota &solicitud, bool alta)
{
    ResultadoGuardadoNota res;
    const BaseDatos &bd = ctx.bd;
    UnidadDeTrabajo unidad(bd);
    const DatosNota antes = solicitud.datos();
    qint32 clienteGuardado = 0;
    QStringList facturasAnteriores;
    if (alta) {
        // The series stays locked until the unit ends: a second workstation
        // saving the same series waits, then finds this folio taken.
        const qint32 siguiente = SiguienteFolioNota(bd, antes.Serie);
        res.rechazo = folioOcupadoNota(bd, antes.Serie, antes.Folio);
        if (res.rechazo) {
            res.folioSiguiente = siguiente;
            return res;
        }
    } else {
        res.rechazo = releerNotaGuardada(bd, ctx.clave, &clienteGuardado);
        if (res.rechazo)
            return res;
        facturasAnteriores = facturasDeLaNota(bd, ctx.clave);
    }

    QHash<QString, double> saldos;
    res.rechazo = bloquearFacturasNota(bd, antes, facturasAnteriores, &saldos);
    if (res.rechazo)
        return res;

    ContextoEmision contexto{bd, ctx.empresa, ctx.carpetas, ctx.comprobante};
    res.emision = EmitirPorEsquema(antes.Esquema, contexto, solicitud, antes.Descripcion);
    if (!res.emision || !res.emision->aceptado)
        return res;

    // The issue may have moved the folio 1 to the series' first folio.
    const DatosNota d = solicitud.datos();
    if (alta && d.Folio != antes.Folio) {
        res.rechazo = folioOcupadoNota(bd, d.Serie, d.Folio);
        if (res.rechazo) {
            res.folioSiguiente = SiguienteFolioNota(bd, d.Serie);
            res.emision.reset();
            return res;
        }
    }
    res.clave = alta ? ClaveNota(d.Folio, d.Serie) : ctx.clave;
    const int tienda = alta ? ctx.sesion.Tienda : d.Tienda;
    ColumnasDocumento columnas = columnasEncabezadoNota(ctx, d, *res.emision, res.clave, alta);
    // A text longer than its column is refused in the field's words before
    // the database refuses it in its own; the sealed file is never placed.
    res.rechazo = RevisarLargosEncabezado(kTablaNotas, columnas, 2);
    for (qsizetype i = 0; i < d.Partidas.size() && !res.rechazo; ++i) {
        const PartidaNota &p = d.Partidas.at(i);
        res.rechazo = RevisarLargosPartida(QStringLiteral("notas cliente detalles"), p.Item,
                                           {{"factura", LimpiarTexto(p.Factura)},
                                            {"codigo", LimpiarTexto(p.Codigo)},
                                            {"descripcion", LimpiarTexto(p.Descripcion)},
                                            {"unidad", LimpiarTexto(p.Unidad)}},
                                           p.Cantidad, p.Precio, p.Dcto);
    }
    if (res.rechazo) {
        res.emision.reset();
        return res;
    }
    if (alta) {
        InsertarEncabezado(bd, kTablaNotas, columnas);
    } else {
        // An edit never changes the key, the folio or the series.
        columnas.removeIf([](const auto &c) {
            return c.first == QLatin1String("nota") || c.first == QLatin1String("folio")
                   || c.first == QLatin1String("serie");
        });
        ActualizarEncabezado(bd, QStringLiteral("[notas cliente]"), QStringLiteral("nota"), res.clave, columnas);
        // The old goods leave the store they entered before the lines go.
        AplicarExistenciasNota(bd, res.clave, tienda, -1);
        BorrarPartidas(bd, kTablaNotas, QStringLiteral("nota"), res.clave);
        QuitarResumenNota(bd, res.clave);
    }
    escribirPartidasNota(bd, d, res.clave, tienda);
    RecalcularTotalesNotaCliente(bd, kTablaNotas, QStringLiteral("nota"), res.clave, d.Fecha, d.Descripcion,
                                 ctx.empresa.Impuesto, ctx.sesion.Tienda);

    QStringList facturas;
    for (const PartidaNota &p : d.Partidas)
        facturas << LimpiarTexto(p.Factura);
    facturas += facturasAnteriores;
    facturas.removeDuplicates();
    QList<int> clientes;
    if (!alta && clienteGuardado != d.Cliente && clienteGuardado != 0)
        clientes << clienteGuardado;
    RecalcularSaldosFacturas(bd, ListaClaves(facturas), clientes);
    RecalcularSaldoCliente(bd, d.Cliente);
    AplicarExistenciasNota(bd, res.clave, tienda, +1);

    res.rechazo = revisarCreditoNota(bd, d, res.clave, saldos);
    if (res.rechazo) {
        res.emision.reset(); // the file of a refused note is never placed
        return res;
    }
    // Written aside before the commit: a program killed between the commit
    // and the rename leaves it, and the next session's check of the files
    // (RevisarArchivosXml) takes it for the document at risk.
    if (!res.emision->preparado)
        res.emision->preparado = PrepararXml(res.emision->archivoXml, res.emision->xml);
    unidad.confirmar();
    res.guardado = true;
    return res;
}

void AplicarExistenciasNota(const BaseDatos &bd, const QString &clave, int tienda, int signo)
{
    if (tienda < 1 || tienda > 5)
        throw ErrorVeltrano(QStringLiteral("La tienda ") + QString::number(tienda)
                            + QStringLiteral(" no tiene almacén de existencias (1 a 5)"));
    // The notes' one stock rule, which their cancel, their delete and the
    // stock rebuild apply too: the lines carry the store they were saved with.
    MoverExistenciasDocumento(bd, QStringLiteral("NOTASCLIENTE"), clave, signo);
}

void QuitarResumenNota(const BaseDatos &bd, const QString &clave)
{
    bd.ejecutar(bd.traducir(QStringLiteral("delete from [notas cliente resumen] where nota = ?")), {clave});
}
