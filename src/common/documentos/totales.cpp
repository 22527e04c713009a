#include "totales.h"

#include "common/documentos/listaclaves.h"
#include "platform/db/basedatos.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Table and column names come from the calling code: only plain names reach the
// statement text.
QString nombre(const QString &n)
{
    return NombreSql(n);
}

QString detalleDe(const QString &tabla)
{
    return nombre(tabla + QStringLiteral(" detalles"));
}

ErrorVeltrano usoDeNull()
{
    return ErrorVeltrano(QStringLiteral("Uso no válido de Null"), 94);
}

// The chain's columns as a line holds them: the inputs, then the amounts.
const char *const kColumnasCortas[] = {"cantidad",  "precio",   "dcto", "impuesto", "importe",
                                       "descuento", "subtotal", "iva",  "total"};
const char *const kColumnasCompletas[] = {"costo", "com", "costototal", "comision", "utilidad"};
constexpr int kCortas = 9;
constexpr int kCompletas = 14;

struct LineaCadena
{
    QVariant fila;        // the row's id within this unit of work
    QVariant item;        // Null sorts first
    double v[kCompletas]; // the columns in the order above
    bool cambia = false;
};

void valoresCalculados(const PartidaCalculada &p, double *v)
{
    const double calculados[kCompletas] = {p.cantidad,  p.precio,     p.dcto,     p.impuesto, p.importe,
                                           p.descuento, p.subtotal,   p.iva,      p.total,    p.costo,
                                           p.com,       p.costototal, p.comision, p.utilidad};
    std::copy(std::begin(calculados), std::end(calculados), v);
}

PartidaCalculada partidaDe(const double *v)
{
    PartidaCalculada p;
    double *campos[kCompletas] = {&p.cantidad,  &p.precio,     &p.dcto,     &p.impuesto, &p.importe,
                                  &p.descuento, &p.subtotal,   &p.iva,      &p.total,    &p.costo,
                                  &p.com,       &p.costototal, &p.comision, &p.utilidad};
    for (int i = 0; i < kCompletas; ++i)
        *campos[i] = v[i];
    return p;
}

// The lines whose stored figures differ from the chain's, written with the
// figures CalcularPartida gave them (the chain's own rounding, so a line
// holds what the chain gives): each line is written once, whatever the count.
// The file kind runs one line's update by row id, compiled once for the
// connection (it has no round trip to save). The server takes the lines in
// statements of up to kLineasPorEscritura rows, each line's row id and
// figures bound, its rows found by their ids among the document's lines; the
// count of rows a statement binds is rounded up to a power of two (the last
// line repeated, which writes the same figures again), so a connection keeps
// a handful of compiled forms.
constexpr qsizetype kLineasPorEscritura = 64;

void escribirLineas(const BaseDatos &bd, const QString &det, const QString &clave, const QString &documento,
                    const QStringList &columnas, const std::vector<const LineaCadena *> &cambian)
{
    const qsizetype n = columnas.size();
    if (!bd.esServidor()) {
        QStringList asignaciones;
        for (const QString &c : columnas)
            asignaciones << c + QStringLiteral(" = ?");
        Consulta q(bd,
                   QStringLiteral("update %1 set %2 where %3 = ?")
                       .arg(det, asignaciones.join(QLatin1String(", ")), bd.idFila()),
                   Preparacion::PorConexion);
        for (const LineaCadena *l : cambian) {
            for (qsizetype i = 0; i < n; ++i)
                q << l->v[i];
            q << l->fila;
            q.ejecutar();
        }
        return;
    }
    QStringList asignaciones, nombres{QStringLiteral("fila")}, marcas{QStringLiteral("cast(? as tid)")};
    for (const QString &c : columnas) {
        asignaciones << QStringLiteral("%1 = v.%1").arg(c);
        nombres << c;
        marcas << QStringLiteral("cast(? as double precision)");
    }
    const QString fila = QLatin1Char('(') + marcas.join(QLatin1String(", ")) + QLatin1Char(')');
    for (size_t desde = 0; desde < cambian.size(); desde += kLineasPorEscritura) {
        const qsizetype lote = qsizetype(std::min<size_t>(kLineasPorEscritura, cambian.size() - desde));
        qsizetype filas = 8;
        while (filas < lote)
            filas *= 2;
        filas = std::min(filas, kLineasPorEscritura);
        Consulta q(bd,
                   QStringLiteral("update %1 set %2 from (values %3) as v(%4) where %1.%5 = v.fila and %1.%6 = ?")
                       .arg(det, asignaciones.join(QLatin1String(", ")),
                            QStringList(filas, fila).join(QLatin1String(", ")), nombres.join(QLatin1String(", ")),
                            bd.idFila(), nombre(clave)),
                   Preparacion::PorConexion);
        for (qsizetype k = 0; k < filas; ++k) {
            const LineaCadena *l = cambian[desde + size_t(std::min(k, lote - 1))];
            q << l->fila;
            for (qsizetype i = 0; i < n; ++i)
                q << l->v[i];
        }
        q << documento;
        q.ejecutar();
    }
}

// Runs the chain over the lines of one document, then answers the lines' sums.
// The lines are read once and put through CalcularPartida; only those whose
// stored figures differ are written (a window's save has usually stored them
// already as the chain gives them), so a recomputation that changes nothing
// writes nothing. A Null input fails before anything is written.
SumasPartidas aplicarCadena(const BaseDatos &bd, const QString &tabla, const QString &clave, const QString &documento,
                            bool completa)
{
    const QString det = detalleDe(tabla);
    const QString donde = QStringLiteral(" where %1 = ?").arg(nombre(clave));
    const int n = completa ? kCompletas : kCortas;
    QStringList columnas;
    for (int i = 0; i < n; ++i)
        columnas << QString::fromLatin1(i < kCortas ? kColumnasCortas[i] : kColumnasCompletas[i - kCortas]);

    // Locked on the server kind: a row's id there holds only while no one else
    // changes the row. Every save runs it: compiled once per connection.
    std::vector<LineaCadena> lineas;
    {
        Consulta c(bd,
                   QStringLiteral("select %1, item, %2 from %3%4 %5")
                       .arg(bd.idFila(), columnas.join(QLatin1String(", ")), det, donde, bd.bloqueoDeFilas()),
                   Preparacion::PorConexion);
        c << documento;
        c.ejecutar();
        bool nulo = false;
        while (c.siguiente()) {
            LineaCadena l;
            l.fila = c.valor(0);
            l.item = c.valor(1);
            double guardados[kCompletas] = {};
            bool salidaNula = false;
            for (int i = 0; i < n; ++i) {
                const QVariant v = c.valor(2 + i);
                const bool entrada = i < 4 || (i >= kCortas && i < kCortas + 2);
                if (v.isNull()) {
                    if (entrada)
                        nulo = true;
                    else
                        salidaNula = true;
                }
                guardados[i] = v.toDouble();
            }
            const PartidaCalculada p = CalcularPartida(guardados[0], guardados[1], guardados[2], guardados[3],
                                                       completa ? guardados[9] : 0, completa ? guardados[10] : 0);
            valoresCalculados(p, l.v);
            l.cambia = salidaNula || !std::equal(l.v, l.v + n, guardados);
            // What the line holds when it is left as it is: zero and minus zero
            // are equal, and the stored one stays.
            if (!l.cambia)
                std::copy(guardados, guardados + n, l.v);
            lineas.push_back(l);
        }
        if (nulo)
            throw usoDeNull();
    }

    std::vector<const LineaCadena *> cambian;
    for (const LineaCadena &l : lineas)
        if (l.cambia)
            cambian.push_back(&l);
    if (!cambian.empty())
        escribirLineas(bd, det, clave, documento, columnas, cambian);

    std::vector<PartidaSumada> sumadas;
    sumadas.reserve(lineas.size());
    for (const LineaCadena &l : lineas)
        sumadas.push_back({l.item, partidaDe(l.v)});
    return SumarPartidas(std::move(sumadas), completa);
}

// The header row of the document; a key that no header holds changes nothing.
void escribirCabecera(const BaseDatos &bd, const QString &tabla, const QString &clave, const QString &documento,
                      const QList<QPair<QString, QVariant>> &columnas)
{
    QStringList asignaciones;
    QVariantList valores;
    for (const auto &c : columnas) {
        asignaciones << nombre(c.first) + QStringLiteral(" = ?");
        valores << c.second;
    }
    valores << documento;
    bd.ejecutar(QStringLiteral("update %1 set %2 where %3 = ?")
                    .arg(nombre(tabla), asignaciones.join(QLatin1String(", ")), nombre(clave)),
                valores);
}

QList<QPair<QString, QVariant>> sumasCortas(const SumasPartidas &s, double total)
{
    return {{QStringLiteral("importe"), s.importe},
            {QStringLiteral("descuento"), s.descuento},
            {QStringLiteral("subtotal"), s.subtotal},
            {QStringLiteral("iva"), s.iva},
            {QStringLiteral("total"), total}};
}

QList<QPair<QString, QVariant>> sumasCompletas(const SumasPartidas &s, double total)
{
    return sumasCortas(s, total)
           + QList<QPair<QString, QVariant>>{{QStringLiteral("costo"), s.costototal},
                                             {QStringLiteral("comision"), s.comision},
                                             {QStringLiteral("utilidad"), s.utilidad}};
}

// The one summary row of a document: rewritten when it exists, else added from
// the first values of a new row. Columns not given keep what they hold.
void escribirResumen(const BaseDatos &bd, const QString &tablaResumen, const QString &clave, const QString &documento,
                     const QList<QPair<QString, QVariant>> &columnas)
{
    const bool existe = bd.escalar(QStringLiteral("select count(*) from %1 where %2 = ?")
                                       .arg(nombre(tablaResumen), nombre(clave)),
                                   {documento})
                            .toInt()
                        > 0;
    if (existe) {
        escribirCabecera(bd, tablaResumen, clave, documento, columnas);
        return;
    }
    Registro r(bd, tablaResumen);
    InicializarRegistro(r);
    r.fijar(clave, documento);
    for (const auto &c : columnas)
        r.fijar(c.first, c.second);
    r.insertar();
}

// The credit note's customer for its summary row, which is shaped like a line
// and, like every line, names a customer (the file kind refuses a row without
// one). Nothing when the note has no header row.
QList<QPair<QString, QVariant>> clienteDeNota(const BaseDatos &bd, const QString &tabla, const QString &clave,
                                              const QString &documento)
{
    const QVariant cliente = bd.escalar(
        QStringLiteral("select cliente from %1 where %2 = ?").arg(nombre(tabla), nombre(clave)), {documento});
    if (cliente.isNull())
        return {};
    return {{QStringLiteral("cliente"), cliente}};
}

// The columns a document's one summary row takes from its lines' sums.
QList<QPair<QString, QVariant>> columnasResumen(const SumasPartidas &s, double total, const QString &codigo,
                                                const QString &unidad, const QString &descripcion,
                                                const QDateTime &fecha, double impuesto, int tienda)
{
    return {{QStringLiteral("fecha"), fecha.date()},
            {QStringLiteral("codigo"), codigo},
            {QStringLiteral("descripcion"), descripcion},
            {QStringLiteral("unidad"), unidad},
            {QStringLiteral("cantidad"), 1.0},
            {QStringLiteral("precio"), s.importe},
            {QStringLiteral("importe"), s.importe},
            {QStringLiteral("descuento"), s.descuento},
            {QStringLiteral("subtotal"), s.subtotal},
            {QStringLiteral("impuesto"), impuesto},
            {QStringLiteral("iva"), s.iva},
            {QStringLiteral("total"), total},
            {QStringLiteral("tienda"), tienda},
            {QStringLiteral("item"), 1}};
}

double totalFactura(const SumasPartidas &s, double retencionIsr, double retencionIva, double retencionCed)
{
    return CifraCabecera(s.total - retencionIsr - retencionIva - retencionCed);
}

void recalcularMiembro(const BaseDatos &bd, const QString &tabla, const QString &clave, const QString &documento,
                       bool completa)
{
    UnidadDeTrabajo t(bd);
    const SumasPartidas s = aplicarCadena(bd, tabla, clave, documento, completa);
    escribirCabecera(bd, tabla, clave, documento, completa ? sumasCompletas(s, s.total) : sumasCortas(s, s.total));
    t.confirmar();
}

} // namespace

double CifraCabecera(double suma)
{
    return Round(suma, 4);
}

PartidaCalculada CalcularPartida(double cantidad, double precio, double dcto, double impuesto, double costo, double com)
{
    PartidaCalculada p;
    p.cantidad = Round(cantidad, 8);
    p.precio = Round(precio, 4);
    p.importe = Round(p.cantidad * p.precio, 4);
    p.dcto = Round(dcto, 2);
    p.descuento = Round(p.importe * p.dcto / 100, 4);
    p.subtotal = Round(p.importe - p.descuento, 4);
    p.impuesto = Round(impuesto, 2);
    p.iva = Round(p.subtotal * p.impuesto / 100, 4);
    p.total = Round(p.subtotal + p.iva, 4);
    p.costo = Round(costo, 2);
    p.costototal = Round(p.cantidad * p.costo, 2);
    p.com = Round(com, 2);
    p.comision = Round(p.subtotal * p.com / 100, 2);
    p.utilidad = Round(p.subtotal - p.costototal - p.comision, 2);
    return p;
}

PartidaCalculada PartidaGuardada(double cantidad, double precio, double dcto, double impuesto, double costo, double com)
{
    const PartidaCalculada c = CalcularPartida(cantidad, precio, dcto, impuesto, costo, com);
    return CalcularPartida(c.cantidad, c.precio, c.dcto, c.impuesto, c.costo, c.com);
}

SumasPartidas SumarPartidas(std::vector<PartidaSumada> lineas, bool completa)
{
    // The sums add the lines one by one in item order (a line without item
    // first), as the document shows them, so that the same lines give the same
    // last bit on both kinds and in every run; a sum in the database adds them in
    // whatever order the engine reads the rows. Lines of one item follow by their
    // amounts: lines equal in every amount add the same whichever comes first.
    struct Orden
    {
        bool nulo;
        qlonglong item;
        std::array<double, 8> montos;
    };
    std::vector<Orden> orden;
    orden.reserve(lineas.size());
    for (const PartidaSumada &l : lineas) {
        const PartidaCalculada &p = l.p;
        orden.push_back({l.item.isNull(),
                         l.item.isNull() ? 0 : l.item.toLongLong(),
                         {p.importe, p.descuento, p.subtotal, p.iva, p.total, p.costototal, p.comision, p.utilidad}});
    }
    const int sumas = completa ? 8 : 5;
    std::sort(orden.begin(), orden.end(), [&](const Orden &a, const Orden &b) {
        if (a.nulo != b.nulo)
            return a.nulo;
        if (a.item != b.item)
            return a.item < b.item;
        for (int k = 0; k < sumas; ++k)
            if (a.montos[k] != b.montos[k])
                return a.montos[k] < b.montos[k];
        return false;
    });
    SumasPartidas r;
    double *destino[] = {&r.importe, &r.descuento,  &r.subtotal, &r.iva,
                         &r.total,   &r.costototal, &r.comision, &r.utilidad};
    for (const Orden &l : orden)
        for (int k = 0; k < sumas; ++k)
            *destino[k] += l.montos[k];
    for (int k = 0; k < sumas; ++k)
        *destino[k] = CifraCabecera(*destino[k]);
    return r;
}

QList<QPair<QString, QVariant>> ColumnasTotalesFactura(const SumasPartidas &s, double retencionIsr, double retencionIva,
                                                       double retencionCed)
{
    // No lower bound: an invoice whose retentions exceed its lines has a
    // negative total.
    return sumasCompletas(s, totalFactura(s, retencionIsr, retencionIva, retencionCed))
           + QList<QPair<QString, QVariant>>{{QStringLiteral("retencion isr $"), retencionIsr},
                                             {QStringLiteral("retencion iva $"), retencionIva},
                                             {QStringLiteral("retencion ced $"), retencionCed}};
}

void EscribirResumenFactura(const BaseDatos &bd, const QString &tabla, const QString &clave, const QString &documento,
                            const SumasPartidas &s, double retencionIsr, double retencionIva, double retencionCed,
                            const QString &descripcion, const QDateTime &fecha, double impuesto, int tienda)
{
    if (descripcion.isEmpty())
        return;
    escribirResumen(bd, tabla + QStringLiteral(" resumen"), clave, documento,
                    columnasResumen(s, totalFactura(s, retencionIsr, retencionIva, retencionCed),
                                    QStringLiteral("CORTE"), QStringLiteral("CORTE"), descripcion, fecha, impuesto,
                                    tienda)
                        + QList<QPair<QString, QVariant>>{{QStringLiteral("costo"), s.costototal},
                                                          {QStringLiteral("costototal"), s.costototal},
                                                          {QStringLiteral("comision"), s.comision},
                                                          {QStringLiteral("utilidad"), s.utilidad}});
}

QString DocumentosRelacionados(const BaseDatos &bd, const QString &tabla, const QString &clave,
                               const QString &documento, const QString &vinculo)
{
    // An empty and a Null link are one and the same "no document".
    Consulta c(bd,
               QStringLiteral("select distinct coalesce(%1, '') from %2 where %3 = ?")
                   .arg(nombre(vinculo), detalleDe(tabla), nombre(clave)),
               Preparacion::PorConexion);
    c << documento;
    c.ejecutar();
    QStringList valores;
    while (c.siguiente())
        valores << c.valor(0).toString();
    return ListaClaves(valores);
}

void RecalcularTotalesFactura(const BaseDatos &bd, const QString &tabla, const QString &clave, const QString &documento,
                              double retencionIsr, double retencionIva, double retencionCed, const QString &descripcion,
                              const QDateTime &fecha, double impuesto, int tienda)
{
    UnidadDeTrabajo t(bd);
    const SumasPartidas s = aplicarCadena(bd, tabla, clave, documento, true);
    escribirCabecera(bd, tabla, clave, documento, ColumnasTotalesFactura(s, retencionIsr, retencionIva, retencionCed));
    EscribirResumenFactura(bd, tabla, clave, documento, s, retencionIsr, retencionIva, retencionCed, descripcion, fecha,
                           impuesto, tienda);
    t.confirmar();
}

void RecalcularTotalesRemision(const BaseDatos &bd, const QString &tabla, const QString &clave,
                               const QString &documento)
{
    recalcularMiembro(bd, tabla, clave, documento, true);
}

void RecalcularTotalesCotizacion(const BaseDatos &bd, const QString &tabla, const QString &clave,
                                 const QString &documento)
{
    recalcularMiembro(bd, tabla, clave, documento, true);
}

void RecalcularTotalesPedido(const BaseDatos &bd, const QString &pedido)
{
    recalcularMiembro(bd, QStringLiteral("pedidos"), QStringLiteral("pedido"), pedido, false);
}

void RecalcularTotalesNotaCliente(const BaseDatos &bd, const QString &tabla, const QString &clave,
                                  const QString &documento, const QDateTime &fecha, const QString &descripcion,
                                  double impuesto, int tienda)
{
    UnidadDeTrabajo t(bd);
    const SumasPartidas s = aplicarCadena(bd, tabla, clave, documento, false);
    escribirCabecera(bd, tabla, clave, documento, sumasCortas(s, s.total));
    if (!descripcion.isEmpty()) {
        QList<QPair<QString, QVariant>> columnas = columnasResumen(
            s, s.total, QStringLiteral("NOTA"), QStringLiteral("NA"), descripcion, fecha, impuesto, tienda);
        columnas += clienteDeNota(bd, tabla, clave, documento);
        escribirResumen(bd, tabla + QStringLiteral(" resumen"), clave, documento, columnas);
    }
    t.confirmar();
}

void RecalcularTotalesCompra(const BaseDatos &bd, const QString &tabla, const QString &clave, const QString &documento,
                             double retencion)
{
    UnidadDeTrabajo t(bd);
    const SumasPartidas s = aplicarCadena(bd, tabla, clave, documento, false);
    escribirCabecera(bd, tabla, clave, documento,
                     sumasCortas(s, CifraCabecera(s.total - retencion))
                         + QList<QPair<QString, QVariant>>{{QStringLiteral("retencion"), retencion}});
    t.confirmar();
}

void RecalcularTotalesOrdenCompra(const BaseDatos &bd, const QString &orden)
{
    recalcularMiembro(bd, QStringLiteral("ordenes de compra"), QStringLiteral("orden"), orden, false);
}

void RecalcularTotalesNotaProveedor(const BaseDatos &bd, const QString &tabla, const QString &clave,
                                    const QString &documento, double retencion)
{
    UnidadDeTrabajo t(bd);
    const SumasPartidas s = aplicarCadena(bd, tabla, clave, documento, false);
    escribirCabecera(bd, tabla, clave, documento, sumasCortas(s, CifraCabecera(s.total - retencion)));
    t.confirmar();
}

void RecalcularTotalesTraspaso(const BaseDatos &bd, const QString &tabla, const QString &clave,
                               const QString &documento)
{
    recalcularMiembro(bd, tabla, clave, documento, true);
}

void RecalcularTotalAjuste(const BaseDatos &bd, const QString &ajuste)
{
    UnidadDeTrabajo t(bd);
    const QString det = QStringLiteral("[ajustes de inventario detalles]");
    if (bd.escalar(QStringLiteral("select count(*) from %1 where ajuste = ? and (entradas is null or salidas is null)")
                       .arg(det),
                   {ajuste})
            .toInt()
        > 0)
        throw usoDeNull();
    const double total = bd.escalar(QStringLiteral("select sum((entradas - salidas) * coalesce(costo, 0)) from %1 "
                                                   "where ajuste = ?")
                                        .arg(det),
                                    {ajuste})
                             .toDouble();
    bd.ejecutar(QStringLiteral("update [ajustes de inventario] set total = ? where ajuste = ?"), {total, ajuste});
    t.confirmar();
}
