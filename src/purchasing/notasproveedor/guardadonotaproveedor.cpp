#include "guardadonotaproveedor.h"

#include "common/documentos/detallesdocumento.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/saldos.h"
#include "common/documentos/totales.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QHash>

namespace {

const QString kTablaNotasProveedor = QStringLiteral("notas proveedor");
const QString kFueraDeFechaNota = QStringLiteral("Este movimiento se encuentra fuera de fecha");

RechazoNotaProveedor rechazoNota(const QString &mensaje, FocoNotaProveedor foco = FocoNotaProveedor::Queda,
                                 Icono icono = Icono::Exclamacion)
{
    return RechazoNotaProveedor{mensaje, icono, foco, 0};
}

// A typed text longer than its column is refused in the field's words before
// the database refuses it in its own; the texts as the save stores them.
std::optional<RechazoNotaProveedor> revisarLargosNota(const DatosNotaProveedor &d)
{
    if (const auto largo = TextoMasLargoQueSuColumna(kTablaNotasProveedor, {{"obs", d.Obs}}))
        return rechazoNota(largo->mensaje, FocoNotaProveedor::Obs);
    for (const PartidaNotaProveedor &p : d.Partidas)
        if (const auto largo = TextoMasLargoEnFila(QStringLiteral("notas proveedor detalles"), p.Item,
                                                   {{"compra", LimpiarTexto(p.Compra)},
                                                    {"factura", LimpiarTexto(p.Factura)},
                                                    {"codigo", LimpiarTexto(p.Codigo)},
                                                    {"descripcion", LimpiarTexto(p.Descripcion)},
                                                    {"unidad", LimpiarTexto(p.Unidad)}}))
            return rechazoNota(largo->mensaje, FocoNotaProveedor::Rejilla);
    // A figure that slipped past the window's checks is refused, never
    // stored as another number.
    for (const PartidaNotaProveedor &p : d.Partidas)
        if (const QString m = RechazoDeCifrasDePartida(p.Item, p.Cantidad, p.Precio, p.Dcto); !m.isEmpty())
            return rechazoNota(m, FocoNotaProveedor::Rejilla);
    return std::nullopt;
}

// The lines, one row per grid row with a purchase, every column given (as a
// new row starts them) and already through the totals chain, so that the
// recomputation that follows finds nothing to rewrite.
void escribirPartidasNota(const BaseDatos &bd, const DatosNotaProveedor &d, const QString &clave, int tienda)
{
    static const QStringList columnas = QStringList{"nota",    "proveedor", "fecha",       "item",  "compra",
                                                    "factura", "codigo",    "descripcion", "unidad"}
                                        + ColumnasCifrasPartidaCompras() + QStringList{"tienda", "partida"};
    QList<QVariantList> filas;
    filas.reserve(d.Partidas.size());
    for (const PartidaNotaProveedor &p : d.Partidas) {
        const PartidaCalculada c = CalcularPartida(p.Cantidad, p.Precio, p.Dcto, p.Impuesto);
        filas << QVariantList{clave,
                              d.Proveedor,
                              d.Fecha,
                              p.Item,
                              ValorGuardado(LimpiarTexto(p.Compra)),
                              ValorGuardado(LimpiarTexto(p.Factura)),
                              ValorGuardado(LimpiarTexto(p.Codigo)),
                              ValorGuardado(LimpiarTexto(p.Descripcion)),
                              ValorGuardado(LimpiarTexto(p.Unidad))}
                     + CifrasPartidaCompras(c) + QVariantList{tienda, 0};
    }
    InsertarFilas(bd, QStringLiteral("[notas proveedor detalles]"), columnas, filas);
}

QStringList comprasDeLaNota(const BaseDatos &bd, const QString &clave)
{
    Consulta c(bd,
               bd.traducir(QStringLiteral("select distinct compra from [notas proveedor detalles] where nota = ?")));
    c << clave;
    c.ejecutar();
    QStringList compras;
    while (c.siguiente())
        compras << LimpiarTexto(c.valor(0));
    return compras;
}

struct CompraBloqueada
{
    qint32 proveedor = 0;
    QString status;
    double saldo = 0;
};

// The purchases the note credits now or credited before, each row locked
// until the unit ends (in key order, so that two notes on the same purchases
// wait for each other instead of locking each other out), with its balance
// before the note. Then the window's lines in grid order: the first whose
// purchase is gone, cancelled or another supplier's refuses the save, naming
// its row; a stored line of a purchase settled since stays.
std::optional<RechazoNotaProveedor> bloquearComprasNota(const BaseDatos &bd, const DatosNotaProveedor &d,
                                                        const QStringList &anteriores,
                                                        QHash<QString, CompraBloqueada> *compras)
{
    QStringList claves = anteriores;
    for (const PartidaNotaProveedor &p : d.Partidas)
        claves << LimpiarTexto(p.Compra);
    claves.removeDuplicates();
    claves.removeAll(QString());
    claves.removeAll(kBajaNotaProveedor.toString());
    claves.sort();
    for (const QString &k : std::as_const(claves)) {
        Consulta c(bd, bd.traducir(QStringLiteral("select proveedor, status, saldo from compras where compra = ? "))
                           + bd.bloqueoDeFilas());
        if (!c.primeraFila({k}))
            continue;
        compras->insert(
            k, CompraBloqueada{qint32(ValorNumerico(c.valor(0))), LimpiarTexto(c.valor(1)), ValorNumerico(c.valor(2))});
    }
    for (const PartidaNotaProveedor &p : d.Partidas) {
        const QString k = LimpiarTexto(p.Compra);
        const QString inicio = QStringLiteral("La compra ") + k + QStringLiteral(" de la fila ")
                               + QString::number(p.Item);
        const auto compra = compras->constFind(k);
        if (compra == compras->constEnd())
            return rechazoNota(inicio + QStringLiteral(" no existe"), FocoNotaProveedor::Rejilla);
        if (compra->status == kBajaNotaProveedor)
            return rechazoNota(inicio + QStringLiteral(" se encuentra de baja"), FocoNotaProveedor::Rejilla);
        if (compra->proveedor != d.Proveedor)
            return rechazoNota(inicio + QStringLiteral(" pertenece a otro proveedor"), FocoNotaProveedor::Rejilla);
    }
    return std::nullopt;
}

// After the balances: no purchase left below zero (in cents) and lower than
// it was before the note.
std::optional<RechazoNotaProveedor> revisarCreditoNota(const BaseDatos &bd,
                                                       const QHash<QString, CompraBloqueada> &compras)
{
    QStringList claves = compras.keys();
    claves.sort();
    for (const QString &k : std::as_const(claves)) {
        const double saldo = ValorNumerico(
            bd.escalar(bd.traducir(QStringLiteral("select saldo from compras where compra = ?")), {k}));
        const double centavos = Round(saldo * 100, 0);
        if (centavos < 0 && centavos < Round(compras.value(k).saldo * 100, 0))
            return rechazoNota(QStringLiteral("El crédito excede el saldo de la compra ") + k
                                   + QStringLiteral(": quedaría en ") + QString::number(Round(saldo, 2), 'f', 2),
                               FocoNotaProveedor::Rejilla);
    }
    return std::nullopt;
}

// Totals, balances of the purchases of the note's lines (and of those it
// credited before), of the current and the stored supplier, and the over-credit
// check; the new lines' goods leave last.
std::optional<RechazoNotaProveedor> recalcularNota(const BaseDatos &bd, const DatosNotaProveedor &d,
                                                   const QString &clave, const QStringList &anteriores,
                                                   qint32 proveedorGuardado,
                                                   const QHash<QString, CompraBloqueada> &compras)
{
    RecalcularTotalesNotaProveedor(bd, kTablaNotasProveedor, QStringLiteral("nota"), clave, d.Retencion);
    QStringList claves = anteriores;
    for (const PartidaNotaProveedor &p : d.Partidas)
        claves << LimpiarTexto(p.Compra);
    claves.removeDuplicates();
    QList<int> proveedores;
    if (proveedorGuardado != 0 && proveedorGuardado != d.Proveedor)
        proveedores << proveedorGuardado;
    // The purchases' balances, then their suppliers' (the current one's) and
    // the stored supplier's when the note moved to another: one supplier
    // recomputation each.
    RecalcularSaldosCompras(bd, ListaClaves(claves), proveedores);
    if (std::optional<RechazoNotaProveedor> r = revisarCreditoNota(bd, compras))
        return r;
    AfectarInventarioNotaProveedor(bd, clave, -1);
    return std::nullopt;
}

} // namespace

QString ClaveNotaProveedor(qint32 folio, const QString &serie)
{
    return QString::number(folio) + QLatin1Char('-') + serie;
}

qint32 SiguienteFolioNotaProveedor(const BaseDatos &bd, const QString &serie)
{
    return SiguienteNumero(bd, QStringLiteral("folio"), kTablaNotasProveedor, QStringLiteral("serie"),
                           serie.isNull() ? QStringLiteral("") : serie);
}

bool PuedeGuardarNotaProveedorAlta(const QString &folio, const QString &proveedor)
{
    return ValorNumerico(folio) != 0 && ValorNumerico(proveedor) != 0;
}

bool NotaModificable(const QString &status, const QString &folio, const QString &proveedor)
{
    return status == kAltaNotaProveedor && ValorNumerico(folio) > 0 && ValorNumerico(proveedor) > 0;
}

QString NotaProveedorGuardada(const QString &texto)
{
    return LimpiarTexto(texto).left(kLargoNotaProveedor);
}

std::optional<RechazoNotaProveedor> ValidarEncabezadoNotaProveedor(const DatosNotaProveedor &d, const Sesion &sesion,
                                                                   bool alta, const QDate &hoy)
{
    if (NotaProveedorGuardada(d.NotaProveedor).isEmpty())
        return rechazoNota(QStringLiteral("Se requiere la entrada de una nota de proveedor"),
                           FocoNotaProveedor::NotaProveedor);
    if (d.Obs.isEmpty())
        return rechazoNota(QStringLiteral("Se requiere la entrada de una observación"), FocoNotaProveedor::Obs);
    if (!alta && !sesion.Administrador && !sesion.Gerente && !MismoMes(d.Fecha, hoy))
        return rechazoNota(kFueraDeFechaNota);
    return std::nullopt;
}

ResultadoGuardadoNotaProveedor GuardarNotaProveedor(const BaseDatos &bd, const Sesion &sesion,
                                                    const DatosNotaProveedor &d)
{
    ResultadoGuardadoNotaProveedor res;
    if ((res.rechazo = revisarLargosNota(d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    const auto folio = TomarFolioUnico(
        res, bd, kTablaNotasProveedor, d.Serie, QStringLiteral("nota de proveedor"), ClaveNotaProveedor,
        [](const QString &m) { return rechazoNota(m, FocoNotaProveedor::Queda, Icono::Critico); });
    if (!folio)
        return res;
    QHash<QString, CompraBloqueada> compras;
    if ((res.rechazo = bloquearComprasNota(bd, d, {}, &compras)))
        return res;
    InsertarEncabezado(bd, kTablaNotasProveedor,
                       ColumnasFolio(QStringLiteral("nota"), *folio)
                           + ColumnasDocumento{
                               {"proveedor", d.Proveedor},
                               {"nota proveedor", NotaProveedorGuardada(d.NotaProveedor)},
                               {"obs", d.Obs},
                               {"fecha", d.Fecha},
                               {"status", kAltaNotaProveedor.toString()},
                               {"usuario", sesion.Usuario},
                               {"impuesto", d.Impuesto},
                               {"retencion", d.Retencion},
                               {"tienda", sesion.Tienda},
                               {"periodo", d.Fecha.year()},
                               {"equipo", sesion.Equipo},
                           });
    escribirPartidasNota(bd, d, res.clave, sesion.Tienda);
    if ((res.rechazo = recalcularNota(bd, d, res.clave, {}, 0, compras)))
        return res;
    unidad.confirmar();
    res.guardado = true;
    return res;
}

ResultadoGuardadoNotaProveedor GuardarCambiosNotaProveedor(const BaseDatos &bd, const Sesion &sesion,
                                                           const QString &clave, const DatosNotaProveedor &d,
                                                           const QDate &hoy)
{
    ResultadoGuardadoNotaProveedor res;
    res.clave = clave;
    if ((res.rechazo = revisarLargosNota(d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    // The stored row, locked until the unit ends: a note another workstation
    // cancelled or deleted since it was loaded is not written over (a
    // cancelled note would credit its purchases again).
    const std::optional<QVariantList> guardado = ReleerEditable(
        res, bd, QStringLiteral("notas proveedor"), QStringLiteral("nota"), clave,
        {"status", "tienda", "folio", "fecha", "proveedor"}, QStringLiteral("la nota de proveedor"),
        [](const QString &status) { return status == kAltaNotaProveedor; },
        [](const QString &m) { return rechazoNota(m, FocoNotaProveedor::Queda, Icono::Critico); });
    if (!guardado)
        return res;
    const int tienda = int(ValorNumerico(guardado->at(1)));
    res.folio = qint32(ValorNumerico(guardado->at(2)));
    const qint32 proveedorGuardado = qint32(ValorNumerico(guardado->at(4)));
    // The stored date and the one shown: a closed month's note is neither
    // changed nor moved out of it.
    if (!sesion.Administrador && !sesion.Gerente
        && (!MismoMes(guardado->at(3).toDate(), hoy) || !MismoMes(d.Fecha, hoy))) {
        res.rechazo = rechazoNota(kFueraDeFechaNota);
        return res;
    }
    // The purchases the stored lines credit, read before the lines go.
    const QStringList anteriores = comprasDeLaNota(bd, clave);
    QHash<QString, CompraBloqueada> compras;
    if ((res.rechazo = bloquearComprasNota(bd, d, anteriores, &compras)))
        return res;
    // The key, the series, the folio, the status and the store stay as stored.
    bd.ejecutar(bd.traducir(QStringLiteral(
                    "update [notas proveedor] set proveedor = ?, [nota proveedor] = ?, obs = ?, fecha = ?, "
                    "usuario = ?, impuesto = ?, retencion = ?, equipo = ?, periodo = ? where nota = ?")),
                {d.Proveedor, ValorGuardado(NotaProveedorGuardada(d.NotaProveedor)), ValorGuardado(d.Obs), d.Fecha,
                 ValorGuardado(sesion.Usuario), d.Impuesto, d.Retencion, ValorGuardado(sesion.Equipo), d.Fecha.year(),
                 clave});
    // The stored lines' goods come back before the lines go.
    AfectarInventarioNotaProveedor(bd, clave, +1);
    BorrarPartidas(bd, kTablaNotasProveedor, QStringLiteral("nota"), clave);
    escribirPartidasNota(bd, d, clave, tienda);
    if ((res.rechazo = recalcularNota(bd, d, clave, anteriores, proveedorGuardado, compras)))
        return res;
    unidad.confirmar();
    res.guardado = true;
    return res;
}

void AfectarInventarioNotaProveedor(const BaseDatos &bd, const QString &clave, int signo)
{
    // One statement both kinds run: the note's lines summed per code and per
    // warehouse of their purchase, as the stock rebuild counts them.
    QStringList asignaciones, sumas, movimientos;
    for (int a = 1; a <= 5; ++a) {
        asignaciones << QStringLiteral("almacen%1 = coalesce(productos.almacen%1, 0) + ? * m.a%1").arg(a);
        sumas << QStringLiteral("sum(case when c.movimiento = 'ALMACEN%1' then coalesce(d.cantidad, 0) else 0 end) "
                                "as a%1")
                     .arg(a);
        movimientos << QStringLiteral("'ALMACEN%1'").arg(a);
    }
    QVariantList valores(5, double(signo));
    valores << clave;
    bd.ejecutar(bd.traducir(QStringLiteral("update productos set %1 from (select d.codigo, %2 "
                                           "from [notas proveedor detalles] d join compras c on c.compra = d.compra "
                                           "where d.nota = ? and c.movimiento in (%3) group by d.codigo) m "
                                           "where productos.codigo = m.codigo")
                                .arg(asignaciones.join(QLatin1String(", ")), sumas.join(QLatin1String(", ")),
                                     movimientos.join(QLatin1Char(',')))),
                valores);
}
