#include "guardadopago.h"

#include "common/documentos/detallesdocumento.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/saldos.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QHash>
#include <QSet>

namespace {

QDate fechaDe(const QVariant &v)
{
    return v.toDateTime().date().isValid() ? v.toDateTime().date() : v.toDate();
}

// What a payment's line reads of its document after the key: the invoice and
// delivery note, the date, term, total, payments, discounts and the balance
// before the payment, from columns 1 to 7; the balance after starts there.
void leerCifrasDocumento(const Consulta &c, DocumentoPago &p)
{
    p.FacturaRemision = c.valor(1).toString();
    p.Fecha = fechaDe(c.valor(2));
    p.Plazo = int(ValorNumerico(c.valor(3)));
    p.Total = ValorNumerico(c.valor(4));
    p.Abonos = ValorNumerico(c.valor(5));
    p.Descuentos = ValorNumerico(c.valor(6));
    p.Saldo = ValorNumerico(c.valor(7));
    p.SaldoDespues = p.Saldo;
}

// A text the window never filled is stored empty, as a new row's texts start.
QString textoGuardado(const QString &texto)
{
    return texto.isNull() ? QString(QLatin1String("")) : texto;
}

RechazoPago rechazoGuardado(const QString &mensaje)
{
    return RechazoPago{mensaje, FocoPago::Queda};
}

// The documents' and the partner's balances after the payment's lines
// changed: the documents' recomputation also sums the balance of every partner
// they belong to, once. `socioAparte` names a partner whose balance is summed
// even when none of the documents is its own (an edit's stored lines); a new
// payment's documents were each checked to be the partner's.
void recalcularSaldos(const BaseDatos &bd, LadoPago lado, const QStringList &documentos,
                      std::optional<qint32> socioAparte)
{
    const QString lista = ListaClaves(documentos);
    const QList<int> nombrados = socioAparte ? QList<int>{*socioAparte} : QList<int>{};
    if (lado == LadoPago::Clientes)
        RecalcularSaldosFacturas(bd, lista, nombrados);
    else
        RecalcularSaldosCompras(bd, lista, nombrados);
}

// The balances after a new payment's lines over documents read and locked
// by DocumentosLeidos in this unit, which has not written them since: on the
// server each is found again by the row id that read gave instead of by its
// key. `filas` are those ids, one per document.
void recalcularSaldosLeidos(const BaseDatos &bd, LadoPago lado, const QStringList &documentos, const QStringList &filas)
{
    if (!bd.esServidor())
        recalcularSaldos(bd, lado, documentos, std::nullopt);
    else if (lado == LadoPago::Clientes)
        RecalcularSaldosFilasFacturas(bd, filas);
    else
        RecalcularSaldosFilasCompras(bd, filas);
}

// How many keys a read of documents by key binds: the batch rounded up to a
// power of two (at least 8), the last key repeated, so that a connection
// keeps a handful of compiled forms of the read instead of one per count.
qsizetype marcasPara(qsizetype claves, qsizetype tope)
{
    qsizetype n = 8;
    while (n < claves)
        n *= 2;
    return qMin(n, tope);
}

// A document paid by a line, locked until the unit ends and read as it is now.
struct DocumentoLeido
{
    bool existe = false;
    QString status;
    qint32 socio = 0;
    double saldo = 0;
    QString fila; // on the server its row id, which stays its own while the lock holds
};

// The documents a payment pays, locked until the unit ends and read as they
// are now: one statement per batch of keys instead of a round trip per
// document, the rows taken in key order so that two saves lock the documents
// they share in the same order. Keyed by the upper-case key.
//
// On the server, documents whose row ids the window's read gave (`filas`,
// one per key) are first looked for at those ids, each key still checked
// there by one exact comparison with the key as read; a lookup by key
// compares it some twenty times, each comparison folding the case of both
// texts. A document changed since (or a key not as read) is not found so;
// then the read takes its locks back (a savepoint) and reads every document
// by key, so that the locks are still taken in key order.
class DocumentosLeidos
{
public:
    // `filas`, when given, holds the row id of each key of `claves` in turn.
    DocumentosLeidos(const BaseDatos &bd, const TablasPago &t, const QStringList &claves, const QStringList &filas = {})
        : m_bd(bd)
        , m_t(t)
    {
        QStringList ordenadas = claves;
        ordenadas.sort();
        ordenadas.removeDuplicates();
        if (bd.esServidor() && !ordenadas.isEmpty() && filas.size() == claves.size() && leerPorFilas(claves, filas))
            return;
        constexpr qsizetype kLote = 512;
        for (qsizetype i = 0; i < ordenadas.size(); i += kLote) {
            const QStringList lote = ordenadas.mid(i, kLote);
            const QStringList marcas(marcasPara(lote.size(), kLote), QStringLiteral("?"));
            Consulta c(bd,
                       bd.traducir(QStringLiteral("select %1, status, %2, saldo%5 from %3 where %1 in (%4) "
                                                  "order by %1 ")
                                       .arg(t.clave, t.socio, t.documentos, marcas.join(QLatin1String(", ")),
                                            bd.esServidor() ? QStringLiteral(", ctid::text") : QString()))
                           + bd.bloqueoDeFilas(),
                       Preparacion::PorConexion);
            for (qsizetype k = 0; k < marcas.size(); ++k)
                c << lote.at(qMin(k, lote.size() - 1));
            leer(c);
        }
    }
    // The document as read; not found: the defaults.
    DocumentoLeido operator[](const QString &clave) const { return m_leidos.value(LimpiarTexto(clave).toUpper()); }

private:
    // Each key paired with its row id, one exact comparison of the key per
    // row; still locked in key order, as the read by key locks.
    bool leerPorFilas(const QStringList &claves, const QStringList &filas)
    {
        const std::optional<QString> arreglo = filas.contains(QString()) ? std::nullopt : ArregloDeFilas(filas);
        if (!arreglo)
            return false;
        PuntoDeRetorno punto(m_bd);
        Consulta c(m_bd,
                   m_bd.traducir(QStringLiteral("select d.%1, d.status, d.%2, d.saldo, d.ctid::text from "
                                                "unnest(?::_tid, ?::_text) u(fila, clave) join %3 d on d.ctid = "
                                                "u.fila and d.%1 = u.clave order by d.%1 ")
                                     .arg(m_t.clave, m_t.socio, m_t.documentos))
                       + m_bd.bloqueoDeFilas() + QStringLiteral(" of d"),
                   Preparacion::PorConexion);
        c << *arreglo << ArregloDeTextos(claves);
        leer(c);
        for (const QString &clave : claves)
            if (!m_leidos.contains(LimpiarTexto(clave).toUpper())) {
                m_leidos.clear();
                return false; // the savepoint takes the locks back as it goes
            }
        punto.confirmar();
        return true;
    }

    void leer(Consulta &c)
    {
        c.ejecutar();
        while (c.siguiente()) {
            DocumentoLeido d;
            d.existe = true;
            d.status = LimpiarTexto(c.valor(1));
            d.socio = qint32(ValorNumerico(c.valor(2)));
            d.saldo = Round(ValorNumerico(c.valor(3)), 2);
            if (m_bd.esServidor())
                d.fila = c.valor(4).toString();
            m_leidos.insert(LimpiarTexto(c.valor(0)).toUpper(), d);
        }
    }

    const BaseDatos &m_bd;
    const TablasPago &m_t;
    QHash<QString, DocumentoLeido> m_leidos;
};

QString nombreDocumento(const TablasPago &t, const QString &clave)
{
    return (t.documento == QLatin1String("factura") ? QStringLiteral("La factura ") : QStringLiteral("La compra "))
           + clave;
}

// Why a document may not be paid now, or nothing.
std::optional<QString> documentoNoPagable(const TablasPago &t, const QString &clave, const DocumentoLeido &d,
                                          qint32 socio)
{
    const bool clientes = t.documento == QLatin1String("factura");
    const QString abierto = clientes ? QStringLiteral(" ya no está por cobrar: ")
                                     : QStringLiteral(" ya no está por pagar: ");
    if (!d.existe)
        return nombreDocumento(t, clave) + abierto + QStringLiteral("no se encuentra");
    if (d.status != t.abierto)
        return nombreDocumento(t, clave) + abierto + d.status;
    if (d.socio != socio)
        return nombreDocumento(t, clave)
               + (clientes ? QStringLiteral(" ya no es del cliente ") : QStringLiteral(" ya no es del proveedor "))
               + QString::number(socio);
    return std::nullopt;
}

// A supplier payment's transfer or cheque number: a proposal is taken again
// under the bank's lock; a number typed by hand is refused when another
// payment of the bank that is not cancelled carries it. 0 passes.
std::optional<RechazoPago> numeroBancario(const BaseDatos &bd, const QString &columna, qint32 banco, bool propuesto,
                                          const QString &pago, qint32 *numero)
{
    // Taking the next number locks the bank's numbers of this column, so two
    // saves of one bank check and write one after the other.
    const qint32 siguiente = SiguienteNumero(bd, columna, QStringLiteral("cxp"), QStringLiteral("banco"),
                                             QVariant(banco));
    if (*numero == 0)
        return std::nullopt;
    if (propuesto) {
        *numero = siguiente;
        return std::nullopt;
    }
    const QVariant otro = bd.escalar(
        QStringLiteral("select pago from cxp where banco = ? and %1 = ? and status <> 'BAJA' and pago <> ?")
            .arg(columna),
        {banco, *numero, pago});
    if (otro.isNull())
        return std::nullopt;
    return rechazoGuardado(
        QStringLiteral("El número de %1 %2 del banco %3 ya lo tiene el pago %4")
            .arg(columna == QLatin1String("cheque") ? QStringLiteral("cheque") : QStringLiteral("transferencia"))
            .arg(*numero)
            .arg(banco)
            .arg(LimpiarTexto(otro)));
}

std::optional<RechazoPago> numerosBancarios(const BaseDatos &bd, const DatosPago &d, const QString &pago,
                                            ResultadoPago *r)
{
    r->Transferencia = d.Transferencia;
    r->Cheque = d.Cheque;
    if (d.lado != LadoPago::Proveedores)
        return std::nullopt;
    if (auto x = numeroBancario(bd, QStringLiteral("transferencia"), d.Banco, d.TransferenciaPropuesta, pago,
                                &r->Transferencia))
        return x;
    return numeroBancario(bd, QStringLiteral("cheque"), d.Banco, d.ChequePropuesto, pago, &r->Cheque);
}

// The header columns both saves write from the window.
QList<std::pair<QString, QVariant>> columnasEncabezado(const ContextoPago &ctx, const DatosPago &d,
                                                       const ResultadoPago &r, double abono)
{
    QList<std::pair<QString, QVariant>> v;
    if (d.lado == LadoPago::Clientes)
        v.append({QStringLiteral("metodo"), d.Metodo});
    v.append({QStringLiteral("banco"), d.Banco});
    if (d.lado == LadoPago::Proveedores) {
        v.append({QStringLiteral("transferencia"), r.Transferencia});
        v.append({QStringLiteral("cheque"), r.Cheque});
        v.append({QStringLiteral("beneficiario"), textoGuardado(d.Beneficiario.left(100))});
    }
    v.append({QStringLiteral("anotacion"), textoGuardado(d.Anotacion.left(255))});
    v.append({QStringLiteral("abono"), abono});
    v.append({QStringLiteral("fecha"), d.Fecha});
    v.append({QStringLiteral("usuario"), textoGuardado(ctx.sesion.Usuario)});
    v.append({QStringLiteral("equipo"), textoGuardado(ctx.sesion.Equipo)});
    v.append({QStringLiteral("periodo"), d.Fecha.year()});
    return v;
}

// A payment's lines, gathered and written together (see InsertarFilas): a
// line's six columns are every column of the line tables.
class EscritorLineas
{
public:
    EscritorLineas(const BaseDatos &bd, const TablasPago &t)
        : m_bd(bd)
        , m_t(t)
    {}
    void agregar(const QString &clave, const QDate &fecha, qint32 socio, int item, const QString &documento,
                 double abono)
    {
        m_filas.append(QVariantList{clave, fecha, socio, item, documento, abono});
    }
    void escribir()
    {
        InsertarFilas(m_bd, m_t.detalles,
                      {QStringLiteral("pago"), QStringLiteral("fecha"), m_t.socio, QStringLiteral("item"), m_t.clave,
                       QStringLiteral("abono")},
                      m_filas);
        m_filas.clear();
    }

private:
    const BaseDatos &m_bd;
    const TablasPago &m_t;
    QList<QVariantList> m_filas;
};

} // namespace

QList<DocumentoPago> LeerDocumentosAbiertos(const BaseDatos &bd, LadoPago lado, qint32 socio)
{
    const TablasPago &t = Tablas(lado);
    const QString detalle = lado == LadoPago::Proveedores
                                ? QStringLiteral("coalesce(factura, '') || '/' || coalesce(remision, '')")
                                : QStringLiteral("''");
    // On the server each row's id too, where the save looks for it first.
    const QString fila = bd.esServidor() ? QStringLiteral(", ctid::text") : QString();
    Consulta c(bd, QStringLiteral("select %1, %2, fecha, plazo, total, abonos, descuentos, saldo%5 from %3 "
                                  "where status = ? and %4 = ? order by fecha, %1")
                       .arg(t.clave, detalle, t.documentos, t.socio, fila));
    c << t.abierto << socio;
    c.ejecutar();
    QList<DocumentoPago> documentos;
    while (c.siguiente()) {
        DocumentoPago p;
        p.Item = int(documentos.size()) + 1;
        p.Documento = LimpiarTexto(c.valor(0));
        leerCifrasDocumento(c, p);
        if (bd.esServidor())
            p.Fila = c.valor(8).toString();
        documentos << p;
    }
    return documentos;
}

qint32 SiguienteFolioPago(const BaseDatos &bd, LadoPago lado, const QString &serie)
{
    return SiguienteNumero(bd, QStringLiteral("folio"), Tablas(lado).pagos, QStringLiteral("serie"), serie);
}

qint32 SiguienteTransferencia(const BaseDatos &bd, qint32 banco)
{
    return SiguienteNumero(bd, QStringLiteral("transferencia"), QStringLiteral("cxp"), QStringLiteral("banco"), banco);
}

qint32 SiguienteCheque(const BaseDatos &bd, qint32 banco)
{
    return SiguienteNumero(bd, QStringLiteral("cheque"), QStringLiteral("cxp"), QStringLiteral("banco"), banco);
}

ResultadoPago GuardarPago(const ContextoPago &ctx, const DatosPago &d)
{
    const BaseDatos &bd = ctx.bd;
    const TablasPago &t = Tablas(d.lado);
    ResultadoPago r;
    UnidadDeTrabajo unidad(bd);
    // The folio is taken inside the unit: the series stays locked until it
    // ends, so a second workstation waits and takes the next one.
    r.Folio = SiguienteFolioPago(bd, d.lado, kSeriePagos);
    r.clave = ClavePago(r.Folio, kSeriePagos);
    if ((r.rechazo = numerosBancarios(bd, d, r.clave, &r)))
        return r;

    QList<DocumentoPago> lineas;
    QStringList filas; // each paid document's row id as read
    double total = 0;
    QStringList pagados, filasVistas;
    for (const DocumentoPago &p : d.Documentos)
        if (Round(p.Abono, 2) > 0) {
            pagados << p.Documento;
            filasVistas << p.Fila;
        }
    const DocumentosLeidos leidos(bd, t, pagados, filasVistas);
    for (const DocumentoPago &p : d.Documentos) {
        const double abono = Round(p.Abono, 2);
        if (!(abono > 0))
            continue;
        const DocumentoLeido leido = leidos[p.Documento];
        if (auto motivo = documentoNoPagable(t, p.Documento, leido, d.Socio)) {
            r.rechazo = rechazoGuardado(*motivo);
            return r;
        }
        if (abono > leido.saldo) {
            r.rechazo = rechazoGuardado(QStringLiteral("El abono de l") + nombreDocumento(t, p.Documento).mid(1)
                                        + QStringLiteral(" es mayor a su saldo de ")
                                        + FormatoNumero(leido.saldo, QStringLiteral("#,##0.00")));
            return r;
        }
        DocumentoPago linea = p;
        linea.Abono = abono;
        lineas << linea;
        filas << leido.fila;
        total += abono;
    }
    if (lineas.isEmpty()) {
        r.rechazo = RechazoPago{d.lado == LadoPago::Clientes
                                    ? QStringLiteral("Se requiere la entrada de un abono de cliente")
                                    : QStringLiteral("Se requiere la entrada de un abono"),
                                FocoPago::Rejilla};
        return r;
    }

    Registro h(bd, t.pagos);
    InicializarRegistro(h);
    h.fijar(QStringLiteral("pago"), r.clave);
    h.fijar(QStringLiteral("serie"), kSeriePagos);
    h.fijar(QStringLiteral("folio"), r.Folio);
    h.fijar(t.socio, d.Socio);
    for (const auto &[columna, valor] : columnasEncabezado(ctx, d, r, Round(total, 2)))
        h.fijar(columna, valor);
    h.fijar(QStringLiteral("status"), QStringLiteral("ALTA"));
    h.insertar();
    QStringList documentos;
    EscritorLineas escritor(bd, t);
    for (const DocumentoPago &p : std::as_const(lineas)) {
        escritor.agregar(r.clave, d.Fecha, d.Socio, p.Item, LimpiarTexto(p.Documento), p.Abono);
        documentos << LimpiarTexto(p.Documento);
    }
    escritor.escribir();
    recalcularSaldosLeidos(bd, d.lado, documentos, filas);
    unidad.confirmar();
    r.guardado = true;
    return r;
}

PagoCargado CargarPago(const BaseDatos &bd, LadoPago lado, const QString &clave)
{
    const TablasPago &t = Tablas(lado);
    PagoCargado p;
    p.datos.lado = lado;
    const QString columnas =
        lado == LadoPago::Clientes
            ? QStringLiteral(
                "serie, folio, cliente, metodo, banco, 0, 0, '', anotacion, fecha, status, [motivo de baja]")
            : QStringLiteral("serie, folio, proveedor, 0, banco, transferencia, cheque, beneficiario, anotacion, "
                             "fecha, status, [motivo de baja]");
    Consulta c(bd, bd.traducir(QStringLiteral("select %1 from %2 where pago = ?").arg(columnas, t.pagos)));
    if (c.primeraFila({clave})) {
        DatosPago &d = p.datos;
        p.encontrado = true;
        d.Serie = LimpiarTexto(c.valor(0));
        d.Folio = qint32(ValorNumerico(c.valor(1)));
        d.Socio = qint32(ValorNumerico(c.valor(2)));
        d.Metodo = qint32(ValorNumerico(c.valor(3)));
        d.Banco = qint32(ValorNumerico(c.valor(4)));
        d.Transferencia = qint32(ValorNumerico(c.valor(5)));
        d.Cheque = qint32(ValorNumerico(c.valor(6)));
        d.Beneficiario = c.valor(7).toString();
        d.Anotacion = c.valor(8).toString();
        d.Fecha = fechaDe(c.valor(9));
        p.StatusGuardado = c.valor(10).toString();
        p.MotivoBaja = c.valor(11).toString();
        // A customer payment of any status but "BAJA" shows as "ALTA"; a
        // supplier payment shows its status as stored.
        d.Status = lado == LadoPago::Clientes
                       ? (p.StatusGuardado == QLatin1String("BAJA") ? QStringLiteral("BAJA") : QStringLiteral("ALTA"))
                       : p.StatusGuardado;
    }
    const QString detalle = lado == LadoPago::Proveedores
                                ? QStringLiteral("coalesce(x.factura, '') || '/' || coalesce(x.remision, '')")
                                : QStringLiteral("''");
    Consulta l(bd, bd.traducir(QStringLiteral("select d.%1, %2, d.fecha, x.plazo, x.total, x.abonos, x.descuentos, "
                                              "x.saldo, d.abono, d.item from %3 d left join %4 x on x.%1 = d.%1 "
                                              "where d.pago = ? order by d.item")
                                   .arg(t.clave, detalle, t.detalles, t.documentos)));
    l << clave;
    l.ejecutar();
    while (l.siguiente()) {
        DocumentoPago x;
        x.Documento = l.valor(0).toString();
        leerCifrasDocumento(l, x);
        x.Abono = ValorNumerico(l.valor(8));
        x.Item = int(ValorNumerico(l.valor(9)));
        p.datos.Documentos << x;
    }
    return p;
}

ResultadoPago GuardarCambiosPago(const ContextoPago &ctx, const QString &clave, const DatosPago &d)
{
    const BaseDatos &bd = ctx.bd;
    const TablasPago &t = Tablas(d.lado);
    ResultadoPago r;
    r.clave = clave;
    UnidadDeTrabajo unidad(bd);
    Consulta c(bd, bd.traducir(QStringLiteral("select status, folio, %1 from %2 where pago = ? ").arg(t.socio, t.pagos))
                       + bd.bloqueoDeFilas());
    if (!c.primeraFila({clave})) {
        r.rechazo = rechazoGuardado(QStringLiteral("No se encuentra el pago ") + clave
                                    + QStringLiteral(": otro equipo lo eliminó"));
        return r;
    }
    if (LimpiarTexto(c.valor(0)) == QLatin1String("BAJA")) {
        r.rechazo = rechazoGuardado(QStringLiteral("El pago ") + clave
                                    + QStringLiteral(" ya no se puede modificar: otro equipo lo canceló"));
        return r;
    }
    r.Folio = qint32(ValorNumerico(c.valor(1)));
    const qint32 socio = qint32(ValorNumerico(c.valor(2)));
    if ((r.rechazo = numerosBancarios(bd, d, clave, &r)))
        return r;

    // The stored lines make the total and name the documents to recompute.
    Consulta l(
        bd,
        bd.traducir(QStringLiteral("select %1, abono from %2 where pago = ? order by item").arg(t.clave, t.detalles)));
    l << clave;
    l.ejecutar();
    QStringList documentos;
    double suma = 0;
    while (l.siguiente()) {
        documentos << LimpiarTexto(l.valor(0));
        suma += ValorNumerico(l.valor(1));
    }
    const double abono = Round(suma, 2);
    if (d.lado == LadoPago::Proveedores && abono == 0) {
        r.rechazo = RechazoPago{QStringLiteral("Se requiere la entrada de un abono"), FocoPago::Queda};
        return r;
    }
    QString sql = QStringLiteral("update %1 set ").arg(t.pagos);
    QVariantList valores;
    const auto columnas = columnasEncabezado(ctx, d, r, abono);
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        sql += (i ? QStringLiteral(", ") : QString()) + columnas.at(i).first + QStringLiteral(" = ?");
        valores << columnas.at(i).second;
    }
    sql += QStringLiteral(" where pago = ?");
    valores << clave;
    bd.ejecutar(sql, valores);
    recalcularSaldos(bd, d.lado, documentos, socio);
    unidad.confirmar();
    r.guardado = true;
    return r;
}

QList<FilaSaldar> LeerPorSaldar(const BaseDatos &bd, LadoPago lado, qint32 socio, const PeriodoSaldar &periodo,
                                double inferior, double superior)
{
    QList<FilaSaldar> filas;
    if (periodo.anio < 1 || periodo.anio > 9998 || periodo.mes < 0 || periodo.mes > 12)
        return filas;
    const QDate desde(periodo.anio, periodo.mes == 0 ? 1 : periodo.mes, 1);
    const QDate hasta = periodo.mes == 0 ? desde.addYears(1) : desde.addMonths(1);
    const TablasPago &t = Tablas(lado);
    const QString detalle = lado == LadoPago::Clientes
                                ? QStringLiteral("d.depto")
                                : QStringLiteral("coalesce(d.factura, '') || '/' || coalesce(d.remision, '')");
    QString sql = QStringLiteral("select d.%1, s.nombre, d.%2, %3, d.fecha, d.total, d.saldo from %4 d "
                                 "inner join %5 s on s.numero = d.%1 where d.status = ? and d.fecha >= ? "
                                 "and d.fecha < ?")
                      .arg(t.socio, t.clave, detalle, t.documentos, t.socios);
    QVariantList valores{t.abierto, desde, hasta};
    if (socio > 0) {
        sql += QStringLiteral(" and d.%1 = ?").arg(t.socio);
        valores << socio;
    }
    if (inferior != 0 || superior != 0) {
        sql += QStringLiteral(" and d.saldo >= ? and d.saldo <= ?");
        valores << inferior << superior;
    }
    sql += QStringLiteral(" order by d.%1, d.fecha, d.%2").arg(t.socio, t.clave);
    Consulta c(bd, sql);
    c.enlazar(valores);
    c.ejecutar();
    while (c.siguiente()) {
        FilaSaldar f;
        f.Socio = qint32(ValorNumerico(c.valor(0)));
        f.Nombre = c.valor(1).toString();
        f.Documento = LimpiarTexto(c.valor(2));
        f.Detalle = c.valor(3).toString();
        f.Fecha = fechaDe(c.valor(4));
        f.Total = ValorNumerico(c.valor(5));
        f.Saldo = ValorNumerico(c.valor(6));
        filas << f;
    }
    return filas;
}

ResultadoSaldar Saldar(const ContextoPago &ctx, const DatosSaldar &d,
                       const std::function<void(const QString &, qint32, qint32)> &escrito)
{
    const BaseDatos &bd = ctx.bd;
    const TablasPago &t = Tablas(d.lado);
    ResultadoSaldar res;
    for (qsizetype inicio = 0; inicio < d.Filas.size();) {
        const qint32 socio = d.Filas.at(inicio).Socio;
        qsizetype fin = inicio;
        while (fin < d.Filas.size() && d.Filas.at(fin).Socio == socio)
            ++fin;
        UnidadDeTrabajo unidad(bd);
        const qint32 folio = SiguienteFolioPago(bd, d.lado, kSerieSaldar);
        const QString clave = ClavePago(folio, kSerieSaldar);
        // Only what is still as listed is paid: a document paid, changed or
        // cancelled elsewhere since the grid was read is left out.
        QList<const FilaSaldar *> pagadas;
        QStringList filas;
        double abono = 0;
        QStringList listados;
        for (qsizetype i = inicio; i < fin; ++i)
            listados << d.Filas.at(i).Documento;
        const DocumentosLeidos leidos(bd, t, listados);
        for (qsizetype i = inicio; i < fin; ++i) {
            const FilaSaldar &f = d.Filas.at(i);
            const DocumentoLeido leido = leidos[f.Documento];
            if (documentoNoPagable(t, f.Documento, leido, socio) || leido.saldo != Round(f.Saldo, 2)) {
                res.omitidos << f.Documento;
                continue;
            }
            pagadas << &f;
            filas << leido.fila;
            abono += f.Saldo;
        }
        if (!pagadas.isEmpty()) {
            Registro h(bd, t.pagos);
            InicializarRegistro(h);
            h.fijar(QStringLiteral("pago"), clave);
            h.fijar(QStringLiteral("serie"), kSerieSaldar);
            h.fijar(QStringLiteral("folio"), folio);
            h.fijar(t.socio, socio);
            if (d.lado == LadoPago::Clientes)
                h.fijar(QStringLiteral("metodo"), d.Metodo);
            else
                h.fijar(QStringLiteral("beneficiario"),
                        textoGuardado(LimpiarTexto(d.Filas.at(inicio).Nombre).left(100)));
            h.fijar(QStringLiteral("banco"), d.Banco);
            h.fijar(QStringLiteral("anotacion"), textoGuardado(d.Anotacion.left(255)));
            h.fijar(QStringLiteral("abono"), abono);
            h.fijar(QStringLiteral("fecha"), d.Fecha);
            h.fijar(QStringLiteral("status"), QStringLiteral("ALTA"));
            h.fijar(QStringLiteral("usuario"), textoGuardado(ctx.sesion.Usuario));
            h.fijar(QStringLiteral("equipo"), textoGuardado(ctx.sesion.Equipo));
            h.fijar(QStringLiteral("periodo"), d.Fecha.year());
            h.insertar();
            QStringList documentos;
            int item = 0;
            EscritorLineas escritor(bd, t);
            for (const FilaSaldar *f : std::as_const(pagadas)) {
                escritor.agregar(clave, d.Fecha, socio, ++item, f->Documento, f->Saldo);
                documentos << f->Documento;
            }
            escritor.escribir();
            recalcularSaldosLeidos(bd, d.lado, documentos, filas);
            unidad.confirmar();
            res.pagos << clave;
            if (escrito)
                escrito(clave, folio, socio);
        }
        inicio = fin;
    }
    return res;
}

QString MensajeOmitidos(LadoPago lado, const QStringList &omitidos)
{
    return (lado == LadoPago::Clientes ? QStringLiteral("Estas facturas no se saldaron porque otro equipo las cambió:")
                                       : QStringLiteral("Estas compras no se saldaron porque otro equipo las cambió:"))
           + QStringLiteral("\r\r") + omitidos.join(QStringLiteral(", "));
}
