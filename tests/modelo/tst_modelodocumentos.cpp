// A seeded random run over every document kind on one company database of
// the run's kind, through the routines the windows call: adds, edits,
// cancels and deletes of invoices, credit notes, delivery notes,
// point-of-sale sales, quotations, customer orders, purchases, purchase
// orders, supplier credit notes, counter-receipts, payments of both sides,
// adjustments, transfers and production orders, and the finish of
// production. After every step the stored stock per code and warehouse, the
// balances and statuses of documents and partners and the fill of orders
// must be what the full rebuilds give. The rebuilds run inside a unit of
// work that is rolled back, so they never change what the saves left.
//
// VELTRANO_MODELO_SEMILLA replays a seed (a failure prints it),
// VELTRANO_MODELO_PASOS sets the steps (300 unless set) and
// VELTRANO_MODELO_CADA checks every n-th step only (and the last);
// VELTRANO_MODELO_BITACORA prints every step.
#include "../accounts/pagosprueba.h"
#include "../purchasing/notaproveedorprueba.h"
#include "../sales/notaprueba.h"
#include "../sales/remisionprueba.h"

#include "accounts/pagos/guardadopago.h"
#include "common/bajas/aplicarbajas.h"
#include "common/bajas/registros.h"
#include "common/borrar/sentenciasborrado.h"
#include "common/documentos/mantenimientosaldos.h"
#include "inventory/ajustes/guardadoajuste.h"
#include "inventory/existencias/recalculoexistencias.h"
#include "inventory/instalarinventario.h"
#include "inventory/produccion/guardadoproduccion.h"
#include "inventory/traspasos/guardadotraspaso.h"
#include "platform/error.h"
#include "pos/guardadoventa/guardadoventa.h"
#include "purchasing/compras/guardadocompra.h"
#include "purchasing/contrarecibos/contrarecibos.h"
#include "purchasing/notasproveedor/guardadonotaproveedor.h"
#include "purchasing/ordenes/guardadoorden.h"
#include "sales/cotizaciones/guardadocotizacion.h"
#include "sales/facturas/guardadofactura.h"
#include "sales/notas/guardadonota.h"
#include "sales/remisiones/guardadoremision.h"

#include "sesionprueba.h"

#include "registropruebas.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <random>
#include <utility>

namespace {

// Few codes, so documents keep meeting on the same stock rows. codigos draws from this list and
// produccion asks for up to four distinct ones, so the list must not shrink below four.
const QStringList kProductos{"P1", "P2", "P3", "P4", "P5", "P6"};
// Customers and suppliers are numbered apart: 7 and 8 exist on both sides as different partners,
// which is why saldos labels its rows.
const QList<int> kClientes{5, 7, 8};
const QList<int> kProveedores{7, 8};

// Writes a number for comparison. Null stays apart from zero, so a column left null on one side
// and 0 on the other counts as a difference. The fixed decimals drop floating point noise: at
// four, 12.30004 gives 12.3000, while 12.30006 gives 12.3001 and shows.
QString numero(const QVariant &v, int decimales)
{
    return v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble(), 'f', decimales);
}

// Every row of a statement, each "v0|v1|...": texts as they are, the listed
// columns as numbers at the given decimals.
QStringList filasDe(const BaseDatos &bd, const QString &sql, const QList<int> &numericas, int decimales)
{
    // The statements are written once, with bracketed names, and pass through traducir because the
    // run's database can be of either kind that TipoBaseTexto tells apart.
    Consulta c(bd, bd.traducir(sql));
    c.ejecutar();
    QStringList r;
    while (c.siguiente()) {
        QStringList v;
        for (int i = 0; i < c.columnas(); ++i) {
            const QVariant x = c.valor(i);
            // `numericas` holds column positions counted from 0, as valor counts them. A number
            // left out of it is compared as the driver's own text, without rounding.
            if (numericas.contains(i))
                v << numero(x, decimales);
            else if (x.typeId() == QMetaType::QDateTime || x.typeId() == QMetaType::QDate)
                v << x.toDateTime().toString(Qt::ISODate);
            else
                v << (x.isNull() ? QStringLiteral("null") : x.toString());
        }
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

// Reads the five stock columns although the opening stock fills only the first three, so a
// movement that lands in the wrong warehouse shows too. Ordering by code gives both snapshots the
// same row order, which comparar relies on.
QStringList existencias(const BaseDatos &bd)
{
    return filasDe(bd,
                   QStringLiteral("select codigo, almacen1, almacen2, almacen3, almacen4, almacen5 from productos "
                                  "order by codigo"),
                   {1, 2, 3, 4, 5}, 6);
}

// Every balance and status the saves keep, and the fill of every order line.
QStringList saldos(const BaseDatos &bd)
{
    // Gathers rows of several tables in one list, each behind a label. comparar looks rows up in a
    // set, so the label is needed: without it customer 7 and supplier 7, both with a balance of 0,
    // would be the same text and one could hide a change in the other.
    QStringList r;
    const auto anadir = [&](const char *que, const char *sql, const QList<int> &numericas) {
        for (const QString &f : filasDe(bd, QString::fromLatin1(sql), numericas, 4))
            r << QString::fromLatin1(que) + QLatin1Char(' ') + f;
    };
    anadir("factura", "select factura, abonos, descuentos, saldo, status from facturas order by factura", {1, 2, 3});
    anadir("compra", "select compra, abonos, descuentos, saldo, status from compras order by compra", {1, 2, 3});
    anadir("cliente", "select numero, saldo from clientes order by numero", {1});
    anadir("proveedor", "select numero, saldo from proveedores order by numero", {1});
    anadir("orden", "select orden, status from [ordenes de compra] order by orden", {});
    const char *pedidos = "select pedido, item, surtir from [pedidos detalles] order by pedido, item";
    // The fill of an order is compared per line and its status per order, so a status that is
    // right over a wrong line still shows. Only column 2, the quantity, is a number here; order
    // and item stay texts.
    anadir("orden-linea", "select orden, item, surtir from [ordenes de compra detalles] order by orden, item", {2});
    anadir("pedido", "select pedido, status from pedidos order by pedido", {});
    anadir("pedido-linea", pedidos, {2});
    anadir("remision", "select remision, status, facturada from remisiones order by remision", {});
    return r;
}

// The lines of `antes` and `despues` that differ, at most a few of each.
QString comparar(const QString &que, const QStringList &antes, const QStringList &despues)
{
    // The whole lists decide, so order and repeated rows count as well. The sets below only choose
    // what to print; if the lists differ in nothing but order, the answer is the heading alone,
    // which is still not empty and so still fails the run.
    if (antes == despues)
        return {};
    // The first loop stops at 6 rows and the second at 12 in total. With nine rows changed, six
    // stored and six rebuilt ones are printed. A changed row appears twice, once with each value.
    QStringList d;
    const QSet<QString> a(antes.cbegin(), antes.cend()), b(despues.cbegin(), despues.cend());
    for (const QString &x : antes)
        if (!b.contains(x) && d.size() < 6)
            d << QStringLiteral("  guardado:     ") + x;
    for (const QString &x : despues)
        if (!a.contains(x) && d.size() < 12)
            d << QStringLiteral("  recalculado:  ") + x;
    return que + QLatin1Char('\n') + d.join(QLatin1Char('\n'));
}

// Holds the list of weighted actions and the one random engine they all draw from. The caller runs
// paso, then tomarError, then diferencias when it wants a check. diferencias draws nothing, so how
// often it runs does not change which steps a seed gives. The stored actions keep a pointer to
// this object, so it must stay where it was built.
class Modelo
{
public:
    Modelo(const BaseDatos &bd, quint64 semilla)
        : m_bd(bd)
        , m_azar(semilla)
    {
        // Series, partners, bank, agent and products go in before the first adjustment and before
        // any step, since the documents name them. Nothing in this constructor draws from m_azar,
        // so every seed starts from the same data.
        SerieFacturaPrueba(bd, 1, QStringLiteral("A"), QStringLiteral("CFDI"));
        SerieNotaPrueba(bd, 1, QStringLiteral("NC"), QStringLiteral("CFDI"));
        for (int c : kClientes)
            ClientePrueba(bd, c);
        for (int p : kProveedores)
            ProveedorPrueba(bd, p);
        BancoPago(bd, 3);
        InsertarFilaValida(bd, QStringLiteral("agentes"), {{"numero", 3}, {"nombre", "AGENTE 3"}});
        for (const QString &p : kProductos)
            ProductoCompraPrueba(bd, p);
        // Opening stock in the first three warehouses, entered as the
        // adjustment window enters it.
        for (int almacen = 1; almacen <= 3; ++almacen) {
            DatosAjuste d;
            d.Serie = QStringLiteral("A");
            d.Fecha = hoy();
            d.Almacen = QStringLiteral("ALMACEN%1").arg(almacen);
            d.Obs = QStringLiteral("INICIAL");
            int item = 0;
            // 50 units of each code enter each of the three warehouses, 150 per code in all. Steps
            // take 1 to 6 units a line, so stock can run out in a long run and the saves then meet
            // m_sinExistencias.
            for (const QString &p : kProductos)
                d.Partidas << partidaAjuste(++item, p, 50, 0);
            // The empty third field is the document key: empty for a new adjustment, as in ajuste.
            ContextoGuardadoAjuste ctx{m_bd, sesion(), {}};
            // A refusal here leaves the constructor as an exception, so no run starts without its
            // opening stock.
            if (!GuardarAjuste(ctx, d).guardado)
                throw ErrorVeltrano(QStringLiteral("Ajuste inicial no guardado"));
        }

        // Adds an action and widens the range paso draws from by its weight. The order of these
        // calls and their weights decide what a drawn number means: adding, moving or reweighting
        // an action makes old seeds play a different run.
        const auto accion = [this](const QString &nombre, int peso, std::function<QString()> hacer) {
            m_acciones << Accion{nombre, peso, std::move(hacer)};
            m_pesoTotal += peso;
        };
        // An edit mostly opens a document its window still lets change (an
        // open balance, a note not invoiced, an order not finished), now and
        // then any that is not cancelled, which the save may refuse.
        const auto altaYCambio = [&](const QString &tipo, const QString &tabla, const QString &columna,
                                     std::function<QString(const QString &)> guardar, int pesoAlta = 4,
                                     const QString &abierto = QStringLiteral("status <> 'BAJA'")) {
            // An empty key asks the document method for a new document, any other for an edit of
            // that one. The functions are stored and run long after this constructor has returned,
            // so they capture their texts by value.
            accion(QStringLiteral("alta ") + tipo, pesoAlta, [guardar] { return guardar(QString()); });
            accion(QStringLiteral("cambio ") + tipo, 2, [this, guardar, tabla, columna, abierto] {
                // The coin is drawn first and the key after it. In four of five edits the narrower
                // `abierto` condition applies; in the rest only cancelled documents are left out.
                const QString clave = claveAlAzar(
                    QStringLiteral("select [%1] from [%2] where %3 order by [%1]")
                        .arg(columna, tabla, moneda(0.8) ? abierto : QStringLiteral("status <> 'BAJA'")));
                // This test must stay: claveAlAzar answers an empty key when no row fits, and
                // `guardar` would take that as a request for a new document, so an edit would
                // silently add one.
                return clave.isEmpty() ? QStringLiteral("sin documento") : guardar(clave);
            });
            accion(QStringLiteral("baja ") + tipo, 1, [this, tipo] { return baja(tipo); });
            accion(QStringLiteral("borrado ") + tipo, 1, [this, tipo] { return borrado(tipo); });
        };
        altaYCambio(
            QStringLiteral("FACTURAS"), QStringLiteral("facturas"), QStringLiteral("factura"),
            [this](const QString &c) { return factura(c); }, 6, QStringLiteral("status = 'POR COBRAR'"));
        altaYCambio(QStringLiteral("NOTASCLIENTE"), QStringLiteral("notas cliente"), QStringLiteral("nota"),
                    [this](const QString &c) { return notaCliente(c); });
        altaYCambio(
            QStringLiteral("REMISIONES"), QStringLiteral("remisiones"), QStringLiteral("remision"),
            [this](const QString &c) { return remision(c); }, 4, QStringLiteral("status = 'POR FACTURAR'"));
        // Point-of-sale sales are kept in the remisiones table under series T, so they have only
        // an add and an edit of their own here. The REMISIONES edit may draw one too, and remision
        // then passes it on to ventaTpv.
        accion(QStringLiteral("alta TPV"), 3, [this] { return ventaTpv(QString()); });
        accion(QStringLiteral("cambio TPV"), 1, [this] {
            const QString c = claveAlAzar(QStringLiteral("select remision from remisiones where serie = 'T' "
                                                         "and status = 'POR FACTURAR' order by remision"));
            return c.isEmpty() ? QStringLiteral("sin documento") : ventaTpv(c);
        });
        altaYCambio(
            QStringLiteral("COTIZACIONES"), QStringLiteral("cotizaciones"), QStringLiteral("cotizacion"),
            [this](const QString &c) { return cotizacion(false, c); }, 2);
        // Quotations and customer orders share one method; the flag chooses the table and the key
        // column.
        altaYCambio(QStringLiteral("PEDIDOS"), QStringLiteral("pedidos"), QStringLiteral("pedido"),
                    [this](const QString &c) { return cotizacion(true, c); });
        altaYCambio(
            QStringLiteral("COMPRAS"), QStringLiteral("compras"), QStringLiteral("compra"),
            [this](const QString &c) { return compra(c); }, 6, QStringLiteral("status = 'POR PAGAR'"));
        altaYCambio(QStringLiteral("ORDENESCOMPRA"), QStringLiteral("ordenes de compra"), QStringLiteral("orden"),
                    [this](const QString &c) { return ordenCompra(c); });
        altaYCambio(QStringLiteral("NOTASPROVEEDOR"), QStringLiteral("notas proveedor"), QStringLiteral("nota"),
                    [this](const QString &c) { return notaProveedor(c); });
        altaYCambio(
            QStringLiteral("CONTRARECIBOS"), QStringLiteral("contrarecibos"), QStringLiteral("contrarecibo"),
            [this](const QString &c) { return contraRecibo(c); }, 2);
        // Payments of customers and of suppliers share one method as well, true standing for the
        // customer side.
        altaYCambio(QStringLiteral("CXC"), QStringLiteral("cxc"), QStringLiteral("pago"),
                    [this](const QString &c) { return pago(true, c); });
        altaYCambio(QStringLiteral("CXP"), QStringLiteral("cxp"), QStringLiteral("pago"),
                    [this](const QString &c) { return pago(false, c); });
        altaYCambio(
            QStringLiteral("AJUSTES"), QStringLiteral("ajustes de inventario"), QStringLiteral("ajuste"),
            [this](const QString &c) { return ajuste(c); }, 2);
        altaYCambio(
            QStringLiteral("TRASPASOS"), QStringLiteral("traspasos"), QStringLiteral("traspaso"),
            [this](const QString &c) { return traspaso(c); }, 3);
        // An edit mostly takes an order without a finish time, since a finished one is no longer
        // open to its window. The action after this one sets and clears that time.
        altaYCambio(
            QStringLiteral("PRODUCCION"), QStringLiteral("produccion"), QStringLiteral("produccion"),
            [this](const QString &c) { return produccion(c); }, 3,
            QStringLiteral("status <> 'BAJA' and termino is null"));
        accion(QStringLiteral("termino PRODUCCION"), 2, [this] { return terminar(); });
    }

    // One random step; answers what it did, as a line of the run's log.
    QString paso()
    {
        // Both values are drawn before the action and hold for the whole step: sesion, empresa and
        // the methods below read them. Their place in the order of draws is part of what a seed
        // means.
        m_sinExistencias = moneda(0.8);
        m_tienda = azar(1, 2);
        // Walks the weights until the number falls inside one. They add up to 114, so r runs from
        // 0 to 113. With r = 11 the four FACTURAS actions take 6, 2, 1 and 1, leaving 1, which is
        // below the 4 of the NOTASCLIENTE add, so that one runs.
        int r = azar(0, m_pesoTotal - 1);
        for (const Accion &a : m_acciones) {
            if (r < a.peso) {
                QString resultado;
                try {
                    // Only ErrorVeltrano is turned into a result; any other exception leaves paso.
                    // A refusal is no exception: the methods return it as text, and it counts as a
                    // normal outcome.
                    resultado = a.hacer();
                } catch (const ErrorVeltrano &e) {
                    // The model hands over only what the windows would let
                    // through: an error is a fault of the step, once the
                    // invariants were checked after it.
                    resultado = QStringLiteral("error: ") + e.descripcion();
                    m_error = e.descripcion() + QStringLiteral(" | ") + e.textoMotor();
                }
                // Counts by action and by the text before the first colon, so all refusals of one
                // action fall together whatever their message, for example under "baja CXC
                // rechazo". A result without a colon, such as "sin documento", is used whole.
                ++m_cuenta[a.nombre + QLatin1Char(' ') + resultado.section(QLatin1Char(':'), 0, 0)];
                // The result goes in with the last arg call because it may hold texts of the
                // program's messages: a percent sign with a digit inside it would be replaced by a
                // later call.
                return QStringLiteral("%1 (tienda %2%3): %4")
                    .arg(a.nombre)
                    .arg(m_tienda)
                    .arg(m_sinExistencias ? QStringLiteral(", sin existencias") : QString(), resultado);
            }
            // The number is now counted from the start of the next action's range.
            r -= a.peso;
        }
        // Not reached while m_pesoTotal is the sum of the weights, because r is always below that
        // sum.
        return {};
    }

    // What differs between the stored state and the full rebuilds, empty
    // when they agree.
    QString diferencias() const
    {
        // Both snapshots of the stored state must be taken before the unit of work opens, for
        // inside it the rebuilds overwrite the same columns.
        const QStringList existenciasGuardadas = existencias(m_bd);
        const QStringList saldosGuardados = saldos(m_bd);
        QStringList existenciasRecalculadas, saldosRecalculados;
        int fallidos = 0;
        {
            // Stock and balances are rebuilt and read again inside this block. The reads have to
            // stay in it: once the unit of work ends without being confirmed, the rebuilt values
            // are gone.
            UnidadDeTrabajo t(m_bd);
            RecalcularExistenciasAlmacenes(m_bd, ListaCodigos::todosLosProductos(), 0);
            existenciasRecalculadas = existencias(m_bd);
            // The number of failed steps is kept and reported. A rebuild step that failed may have
            // left the stored values in place, and those would then agree with themselves and hide
            // the failure.
            fallidos = EjecutarMantenimientoSaldos(m_bd);
            saldosRecalculados = saldos(m_bd);
            // Left unconfirmed: the rebuilds are rolled back.
        }
        QStringList r;
        if (fallidos)
            r << QStringLiteral("%1 pasos de Saldos y Pagos fallaron").arg(fallidos);
        // Reads everything once more after the rollback. If a rebuilt value stayed behind, the
        // next step would build on corrected figures and an earlier wrong save could no longer be
        // seen.
        if (existenciasGuardadas != existencias(m_bd) || saldosGuardados != saldos(m_bd))
            r << QStringLiteral("la reconstrucción no se deshizo");
        // Both comparisons are always made, so a step that spoils stock and balances at once
        // reports the two together.
        for (const QString &d : {comparar(QStringLiteral("existencias (codigo|almacen1..5):"), existenciasGuardadas,
                                          existenciasRecalculadas),
                                 comparar(QStringLiteral("saldos y status:"), saldosGuardados, saldosRecalculados)})
            if (!d.isEmpty())
                r << d;
        return r.join(QLatin1Char('\n'));
    }

    // How often each action ended in each way, for the summary at the end of the run. A kind that
    // is only ever refused, or never finds a document, can be seen there.
    const QMap<QString, int> &cuenta() const { return m_cuenta; }
    // The error of the last step that ended in one, then empty again.
    QString tomarError() { return std::exchange(m_error, QString()); }

private:
    // One entry of the draw. `hacer` answers a text of the form "outcome: detail", where the part
    // before the colon is what paso counts, or an outcome alone.
    struct Accion
    {
        QString nombre;
        int peso = 1;
        std::function<QString()> hacer;
    };

    // Both ends are included, and `desde` must not exceed `hasta`. The engine's numbers are fixed
    // by the C++ standard, but how a distribution uses them is left to each standard library, so a
    // seed replays a run with the same build and not necessarily with another.
    int azar(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(m_azar); }
    bool moneda(double p) { return std::bernoulli_distribution(p)(m_azar); }
    template<typename T>
    T elegir(const QList<T> &lista)
    {
        // The list must not be empty, as the range would then be 0 to -1. Callers either test
        // first or pass a list that cannot be empty.
        return lista.at(azar(0, int(lista.size()) - 1));
    }
    // A price of two decimals between 1 and 200.
    double precio() { return azar(100, 20000) / 100.0; }
    // Whole units from 1 to 6, returned as a double because the document lines hold quantities
    // that way.
    double cantidad() { return azar(1, 6); }

    // Documents carry the day of the run, with one fixed time of day where a time is needed, so
    // two saves of the same day do not differ by the clock.
    static QDate hoy() { return QDate::currentDate(); }
    static QDateTime ahora() { return QDateTime(hoy(), QTime(10, 11, 12)); }

    // Built anew for each save, since m_tienda changes with every step. The user is an
    // administrator who may save, so permissions do not stand in the way of a step.
    Sesion sesion() const
    {
        Sesion s;
        s.Usuario = QStringLiteral("ADMINISTRADOR");
        s.Equipo = QStringLiteral("CAJA1");
        s.Administrador = true;
        s.PermitirGuardar = true;
        s.Tienda = m_tienda;
        return s;
    }
    // The tax matches the 16 that the document lines carry. The setting on saving without stock is
    // the one drawn for this step.
    Empresa empresa() const
    {
        Empresa e;
        e.Rfc = QStringLiteral("AAA010101AAA");
        e.Nombre = QStringLiteral("EMPRESA DEMO");
        e.ExpedidoEnMunicipio = QStringLiteral("PUEBLA");
        e.Impuesto = 16;
        e.Guardar_Sin_Existencias = m_sinExistencias;
        return e;
    }

    // The first column of every row as text. Statements used for a draw need an `order by`: the
    // draw picks a position in this list, and without a fixed order the same seed could reach
    // another document.
    QStringList claves(const QString &sql, const QVariantList &valores = {}) const
    {
        Consulta c(m_bd, m_bd.traducir(sql));
        c.enlazar(valores).ejecutar();
        QStringList r;
        while (c.siguiente())
            r << c.valor(0).toString();
        return r;
    }
    QString claveAlAzar(const QString &sql, const QVariantList &valores = {})
    {
        // With no rows the answer is an empty key and nothing is drawn. Callers test for it where
        // an empty key would mean something else.
        const QStringList l = claves(sql, valores);
        return l.isEmpty() ? QString() : elegir(l);
    }
    QVariant valor(const QString &sql, const QVariantList &valores = {}) const
    {
        // The first value of the first row. A null turned into a number by the callers becomes 0,
        // and into a text an empty one.
        return m_bd.escalar(m_bd.traducir(sql), valores);
    }
    // A few distinct product codes.
    QStringList codigos(int minimo, int maximo)
    {
        // Shuffles a copy and keeps its first codes, so no code comes twice in one document. The
        // shuffle is drawn before the length; codigos(1, 3) gives one, two or three codes.
        QStringList l = kProductos;
        std::shuffle(l.begin(), l.end(), m_azar);
        return l.mid(0, azar(minimo, maximo));
    }

    // Fits the result types whose `rechazo` is an optional with a message. The point of sale
    // answers its refusal as a plain text, so ventaTpv words its own result.
    template<typename R>
    static QString resultado(const R &r, const QString &clave)
    {
        if (r.rechazo)
            return QStringLiteral("rechazo: ") + r.rechazo->mensaje;
        return QStringLiteral("guardado: ") + clave;
    }

    // ---- sales

    QString factura(const QString &clave)
    {
        // Adds or edits an invoice. Everything is drawn first, as for a new one, and an edit then
        // puts back what must stay. The customer is not put back, so an edit may move the invoice
        // from customer 5 to customer 8.
        FacturaSinVentana f;
        f.d = DatosFacturaPrueba(ahora());
        f.d.Cliente = elegir(kClientes);
        f.d.Depto = moneda(0.5) ? QStringLiteral("PRODUCTOS") : QStringLiteral("LIBRE");
        f.d.Partidas.clear();
        int item = 0;
        // Now and then the lines of a delivery note of the customer waiting
        // to be invoiced.
        const QString nota = moneda(0.3) ? claveAlAzar(QStringLiteral("select remision from remisiones where "
                                                                      "cliente = ? and status = 'POR FACTURAR' "
                                                                      "order by remision"),
                                                       {f.d.Cliente})
                                         : QString();
        for (const QString &codigo : codigos(1, 3)) {
            PartidaFactura p;
            p.Item = ++item;
            p.Codigo = codigo;
            p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = cantidad();
            p.Precio = precio();
            p.Impuesto = 16;
            p.Costo = 50;
            // All lines name the same delivery note, or none when the text is empty. Codes and
            // quantities are drawn on their own and need not match the lines of that note.
            p.Remision = nota;
            f.d.Partidas << p;
        }
        ContextoGuardadoFactura ctx;
        ctx.bd = m_bd;
        ctx.sesion = sesion();
        ctx.empresa = empresa();
        ctx.carpetas.Xml = m_xml.path();
        // An edit keeps its folio, status and store. The former customer is read now, before the
        // save overwrites it, because the row is the only place that still knows whom the invoice
        // belonged to.
        if (!clave.isEmpty()) {
            ctx.clave = clave;
            f.clave = clave;
            ctx.clienteAnterior = valor(QStringLiteral("select cliente from facturas where factura = ?"), {clave})
                                      .toInt();
            f.d.Folio = valor(QStringLiteral("select folio from facturas where factura = ?"), {clave}).toInt();
            f.d.Status = valor(QStringLiteral("select status from facturas where factura = ?"), {clave}).toString();
            f.d.Tienda = valor(QStringLiteral("select tienda from facturas where factura = ?"), {clave}).toInt();
        }
        const ResultadoGuardadoFactura r = GuardarFactura(ctx, f, clave.isEmpty());
        return resultado(r, r.clave);
    }

    QString notaCliente(const QString &clave)
    {
        // Adds or edits a credit note. One invoice is drawn to settle the customer; the lines then
        // draw from all of that customer's invoices under the same condition. The list holds at
        // least the first invoice, so elegir always has something to choose from.
        NotaSinVentana n;
        n.d = DatosNotaPrueba(ahora());
        // Mostly invoices with a balance left, which a note may credit.
        const QString abiertas = moneda(0.85) ? QStringLiteral("status = 'POR COBRAR'")
                                              : QStringLiteral("status <> 'BAJA'");
        const QString unaFactura = claveAlAzar(
            QStringLiteral("select factura from facturas where %1 order by factura").arg(abiertas));
        if (unaFactura.isEmpty())
            return QStringLiteral("sin factura");
        n.d.Cliente = valor(QStringLiteral("select cliente from facturas where factura = ?"), {unaFactura}).toInt();
        const QStringList facturas = claves(
            QStringLiteral("select factura from facturas where %1 and cliente = ? order by factura").arg(abiertas),
            {n.d.Cliente});
        int item = 0;
        // One to three lines, and the same invoice may be drawn for several of them. The amounts
        // below are therefore kept small enough for three lines on one invoice.
        for (int i = azar(1, 3); i > 0; --i) {
            const QString f = elegir(facturas);
            const QString depto = valor(QStringLiteral("select depto from facturas where factura = ?"), {f}).toString();
            // A share of the balance with its tax, in cents.
            const double parte = std::floor(valor(QStringLiteral("select saldo from facturas where factura = ?"), {f})
                                                .toDouble()
                                            * 100 / (1.16 * 4))
                                 / 100;
            // `parte` is a quarter of the balance with the 16 percent tax taken out, rounded down
            // to cents. A balance of 500 gives 50000 / 4.64 = 10775.86, so 107.75. With tax that
            // is 124.99, and three such lines come to 374.97, still within the balance. The floor
            // of 0.01 keeps a line from being zero when little or nothing is owed.
            if (moneda(0.2)) {
                PartidaNota p = PartidaNotaPrueba(++item, f, QStringLiteral("DPPP"), 1,
                                                  std::max(0.01, std::min(parte, azar(100, 1000) / 100.0)), "0");
                p.Depto = depto;
                n.d.Partidas << p;
                continue;
            }
            // The other lines credit a real line of the invoice: its code, one unit, and its item
            // number as text, where the discount line above passes "0".
            Consulta c(m_bd, QStringLiteral("select item, codigo, precio from [facturas detalles] where factura = ? "
                                            "order by item"));
            c << f;
            c.ejecutar();
            QList<std::tuple<int, QString, double>> lineas;
            while (c.siguiente())
                lineas << std::tuple{c.valor(0).toInt(), c.valor(1).toString(), c.valor(2).toDouble()};
            if (lineas.isEmpty())
                continue;
            // One unit at the line's own price, or at `parte` if that is less, so neither the
            // price nor the share of the balance is exceeded.
            const auto [linea, codigo, precioLinea] = elegir(lineas);
            PartidaNota p = PartidaNotaPrueba(++item, f, codigo, 1, std::max(0.01, std::min(parte, precioLinea)),
                                              QString::number(linea));
            p.Depto = depto;
            n.d.Partidas << p;
        }
        ContextoGuardadoNota ctx;
        ctx.bd = m_bd;
        ctx.sesion = sesion();
        ctx.empresa = empresa();
        ctx.carpetas.Xml = m_xml.path();
        // A new note takes the folio after the highest in the table, and 1 while the table is
        // empty, when max is null. An edit keeps its folio and store but may change customer, so
        // the former one is read before the save.
        if (clave.isEmpty()) {
            n.d.Folio = valor(QStringLiteral("select coalesce(max(folio), 0) + 1 from [notas cliente]")).toInt();
        } else {
            ctx.clave = clave;
            n.clave = clave;
            ctx.clienteAnterior = valor(QStringLiteral("select cliente from [notas cliente] where nota = ?"), {clave})
                                      .toInt();
            n.d.Folio = valor(QStringLiteral("select folio from [notas cliente] where nota = ?"), {clave}).toInt();
            n.d.Tienda = valor(QStringLiteral("select tienda from [notas cliente] where nota = ?"), {clave}).toInt();
        }
        const ResultadoGuardadoNota r = GuardarNotaCliente(ctx, n, clave.isEmpty());
        return resultado(r, r.clave);
    }

    DatosRemision datosRemision()
    {
        // Lines for a new or an edited delivery note. When an order is drawn, all lines name it,
        // though their codes and quantities are drawn on their own. A line may thus name a code
        // the order lacks or deliver more than was ordered, and the order's fill must still agree
        // with the rebuild.
        DatosRemision d = DatosRemisionPrueba(hoy());
        d.Cliente = elegir(kClientes);
        d.Partidas.clear();
        // Now and then lines of an order of the customer, which they fill.
        const QString pedido = moneda(0.4) ? claveAlAzar(QStringLiteral("select pedido from pedidos where cliente = ? "
                                                                        "and status <> 'BAJA' order by pedido"),
                                                         {d.Cliente})
                                           : QString();
        int item = 0;
        for (const QString &codigo : codigos(1, 3))
            d.Partidas << PartidaRemisionPrueba(++item, codigo, cantidad(), pedido);
        return d;
    }

    QString remision(const QString &clave)
    {
        // The REMISIONES edit draws from the whole table, which also holds the point-of-sale
        // sales. Those keep their own way of saving, so a key of series T goes there before
        // anything is drawn for a delivery note.
        if (!clave.isEmpty() && clave.endsWith(QLatin1String("-T")))
            return ventaTpv(clave);
        DatosRemision d = datosRemision();
        ContextoGuardadoRemision ctx;
        ctx.bd = m_bd;
        ctx.sesion = sesion();
        ctx.empresa = empresa();
        ctx.ahora = ahora();
        if (!clave.isEmpty()) {
            ctx.clave = clave;
            ctx.fechaCargada = ahora();
            // Folio and status stay as stored. Customer, lines and order are new, so lines that
            // filled one order may be replaced by lines of another or of none.
            d.Folio = valor(QStringLiteral("select folio from remisiones where remision = ?"), {clave}).toInt();
            d.Status = valor(QStringLiteral("select status from remisiones where remision = ?"), {clave}).toString();
        }
        const ResultadoGuardadoRemision r = GuardarRemision(ctx, d, clave.isEmpty());
        return resultado(r, r.clave);
    }

    QList<LineaVentaTpv> lineasTpv()
    {
        // Lines for a new sale and for an edit alike, numbered from 1 without gaps.
        QList<LineaVentaTpv> r;
        int item = 0;
        for (const QString &codigo : codigos(1, 3)) {
            LineaVentaTpv l;
            l.Item = ++item;
            l.Codigo = codigo;
            l.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
            l.Unidad = QStringLiteral("PZA");
            l.Cantidad = cantidad();
            l.Precio = precio();
            l.Impuesto = 16;
            l.Costo = 10;
            r << l;
        }
        return r;
    }

    QString ventaTpv(const QString &clave)
    {
        // A new sale takes customer, store and stock setting from the step. Its refusal is a text,
        // empty when the sale was saved.
        if (clave.isEmpty()) {
            VentaTpvAGuardar v;
            v.pantalla = 2;
            v.serie = QStringLiteral("T");
            v.cobro.tipo = QStringLiteral("TICKET");
            v.cobro.cliente = elegir(kClientes);
            v.agente = 3;
            v.impuesto = 16;
            v.lineas = lineasTpv();
            v.guardarSinExistencias = m_sinExistencias;
            v.usuario = QStringLiteral("CAJERO");
            v.equipo = QStringLiteral("CAJA1");
            v.tienda = m_tienda;
            v.hora = ahora();
            const ResultadoVentaTpv r = GuardarVentaTpv(m_bd, v);
            return r.rechazo.isEmpty() ? QStringLiteral("guardado: ") + r.clave
                                       : QStringLiteral("rechazo: ") + r.rechazo;
        }
        CambiosVentaTpv c;
        c.clave = clave;
        c.referencia = QStringLiteral("MESA 2");
        c.impuesto = 16;
        c.lineas = lineasTpv();
        // Hands the save the code and order of every line as stored. They must be read before the
        // save, which gets a new set of lines, as the old ones cannot be told from those.
        Consulta q(m_bd, QStringLiteral("select codigo, pedido from [remisiones detalles] where remision = ? "
                                        "order by item"));
        q << clave;
        q.ejecutar();
        while (q.siguiente())
            c.cargadas << std::pair{q.valor(0).toString(), q.valor(1).toString()};
        c.guardarSinExistencias = m_sinExistencias;
        c.usuario = QStringLiteral("CAJERO");
        c.equipo = QStringLiteral("CAJA1");
        // The store is the one the sale was made in, not the one drawn for this step.
        c.tienda = valor(QStringLiteral("select tienda from remisiones where remision = ?"), {clave}).toInt();
        c.hora = ahora();
        const ResultadoVentaTpv r = GuardarCambiosVentaTpv(m_bd, c);
        return r.rechazo.isEmpty() ? QStringLiteral("guardado: ") + clave : QStringLiteral("rechazo: ") + r.rechazo;
    }

    QString cotizacion(bool pedido, const QString &clave)
    {
        // Saves a quotation or a customer order. All fields are drawn for both adds and edits; an
        // edit then overwrites customer, folio, store and status with the stored ones, so only the
        // lines change.
        DatosCotizacion d;
        d.Pedido = pedido;
        d.Clave = clave;
        d.Serie = QStringLiteral("A");
        d.Cliente = elegir(kClientes);
        d.Agente = 3;
        d.Plazo = 15;
        d.Referencia = QStringLiteral("REF");
        // A date with an invalid time becomes midnight in Qt, so the document carries the day
        // alone.
        d.Fecha = QDateTime(hoy(), QTime());
        d.Tipo = QStringLiteral("DIRECTA");
        d.Impuesto = 16;
        int item = 0;
        for (const QString &codigo : codigos(1, 3)) {
            PartidaCotizacion p;
            p.Item = ++item;
            p.Codigo = codigo;
            p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = cantidad();
            // Nothing is delivered yet when a line is written, so the quantity to fill starts
            // equal to the quantity ordered. Delivery notes that name the order change it later.
            p.Surtir = p.Cantidad;
            p.Precio = precio();
            p.Impuesto = 16;
            p.Costo = 50;
            d.Partidas << p;
        }
        if (clave.isEmpty()) {
            const ResultadoGuardadoCotizacion r = GuardarCotizacion(m_bd, sesion(), d);
            return resultado(r, r.clave);
        }
        const QString tabla = pedido ? QStringLiteral("pedidos") : QStringLiteral("cotizaciones");
        const QString columna = pedido ? QStringLiteral("pedido") : QStringLiteral("cotizacion");
        // The first arg call fills %1 and %2 and leaves %3. Each call below then fills %3 with the
        // column it wants, so one text serves four reads.
        const QString sql = QStringLiteral("select %3 from %1 where %2 = ?").arg(tabla, columna);
        d.Cliente = valor(sql.arg(QStringLiteral("cliente")), {clave}).toInt();
        d.Folio = valor(sql.arg(QStringLiteral("folio")), {clave}).toInt();
        d.Tienda = valor(sql.arg(QStringLiteral("tienda")), {clave}).toInt();
        d.Status = valor(sql.arg(QStringLiteral("status")), {clave}).toString();
        const ResultadoGuardadoCotizacion r = GuardarCambiosCotizacion(m_bd, sesion(), clave, d, hoy());
        return resultado(r, clave);
    }

    // ---- purchases

    QString compra(const QString &clave)
    {
        // Adds or edits a purchase. The supplier is drawn first because the purchase order looked
        // up below must be one of the same supplier.
        const int proveedor = elegir(kProveedores);
        // About one purchase in seven gets 0, which matches none of the stock columns almacen1 to
        // almacen5. The others go to one of the three warehouses with opening stock.
        const int almacen = moneda(0.15) ? 0 : azar(1, 3);
        const QString orden = moneda(0.4)
                                  ? claveAlAzar(QStringLiteral("select orden from [ordenes de compra] where "
                                                               "proveedor = ? and status <> 'BAJA' order by orden"),
                                                {proveedor})
                                  : QString();
        QList<PartidaCompra> partidas;
        int item = 0;
        for (const QString &codigo : codigos(1, 3))
            partidas << PartidaPrueba(++item, codigo, cantidad(), precio(), 16, orden);
        DatosCompra d = DatosCompraPrueba(hoy(), almacen, partidas, proveedor);
        ContextoGuardadoCompra ctx;
        ctx.bd = m_bd;
        ctx.sesion = sesion();
        ctx.empresa = empresa();
        if (clave.isEmpty()) {
            const ResultadoGuardadoCompra r = GuardarCompra(ctx, d);
            return resultado(r, r.clave);
        }
        const QString sql = QStringLiteral("select %1 from compras where compra = ?");
        ctx.clave = clave;
        // The supplier may change with an edit, so the former one is read before the save. Folio,
        // store, movement and status stay as stored, while warehouse, lines and purchase order are
        // new.
        ctx.proveedorAnterior = valor(sql.arg(QStringLiteral("proveedor")), {clave}).toInt();
        d.Folio = valor(sql.arg(QStringLiteral("folio")), {clave}).toInt();
        d.Tienda = valor(sql.arg(QStringLiteral("tienda")), {clave}).toInt();
        d.Movimiento = valor(sql.arg(QStringLiteral("movimiento")), {clave}).toString();
        d.Status = valor(sql.arg(QStringLiteral("status")), {clave}).toString();
        const ResultadoGuardadoCompra r = GuardarCambiosCompra(ctx, d);
        return resultado(r, clave);
    }

    QString ordenCompra(const QString &clave)
    {
        QList<PartidaOrden> partidas;
        int item = 0;
        for (const QString &codigo : codigos(1, 3)) {
            PartidaOrden p;
            p.Item = ++item;
            p.Codigo = codigo;
            p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = cantidad();
            // As in a customer order, the whole quantity is still to be received when the line is
            // written. Purchases that name the order change it later.
            p.Surtir = p.Cantidad;
            p.Precio = precio();
            p.Impuesto = 16;
            partidas << p;
        }
        DatosOrden d;
        d.Serie = QStringLiteral("A");
        d.Proveedor = elegir(kProveedores);
        d.Referencia = QStringLiteral("REF");
        d.Plazo = 30;
        d.Fecha = hoy();
        d.FechaCargada = hoy();
        d.Tipo = QStringLiteral("DIRECTA");
        d.Status = QStringLiteral("POR SURTIR");
        d.Impuesto = 16;
        d.Partidas = partidas;
        if (clave.isEmpty()) {
            const ResultadoGuardadoOrden r = GuardarOrden(m_bd, sesion(), d);
            return resultado(r, r.clave);
        }
        const QString sql = QStringLiteral("select %1 from [ordenes de compra] where orden = ?");
        // An edit keeps supplier, folio and status. The supplier drawn above is discarded, but its
        // draw still counts in the sequence of the seed.
        d.Proveedor = valor(sql.arg(QStringLiteral("proveedor")), {clave}).toInt();
        d.Folio = valor(sql.arg(QStringLiteral("folio")), {clave}).toInt();
        d.Status = valor(sql.arg(QStringLiteral("status")), {clave}).toString();
        const ResultadoGuardadoOrden r = GuardarCambiosOrden(m_bd, sesion(), clave, d, hoy());
        return resultado(r, clave);
    }

    QString notaProveedor(const QString &clave)
    {
        // The supplier is settled first: drawn for a new note, read from the note for an edit,
        // which therefore never changes supplier. The purchases to credit are then those of that
        // supplier with something left to pay.
        const int proveedor = clave.isEmpty() ? elegir(kProveedores)
                                              : valor(QStringLiteral("select proveedor from [notas proveedor] "
                                                                     "where nota = ?"),
                                                      {clave})
                                                    .toInt();
        const QStringList compras = claves(QStringLiteral("select compra from compras where proveedor = ? and "
                                                          "status = 'POR PAGAR' order by compra"),
                                           {proveedor});
        // Tested before any line is drawn, since elegir needs a list with something in it. An edit
        // can end here too, once all purchases of its supplier are paid.
        if (compras.isEmpty())
            return QStringLiteral("sin compra");
        QList<PartidaNotaProveedor> partidas;
        int item = 0;
        for (int i = azar(1, 2); i > 0; --i) {
            const QString c = elegir(compras);
            const QString codigo = claveAlAzar(QStringLiteral("select codigo from [compras detalles] where compra = ? "
                                                              "order by item"),
                                               {c});
            const double parte = std::floor(
                                     valor(QStringLiteral("select saldo from compras where compra = ?"), {c}).toDouble()
                                     * 100 / (1.16 * 3))
                                 / 100;
            // At most a third of the balance without tax, as two lines may name the same purchase,
            // and never more than a drawn 1.00 to 10.00. A balance of 500 gives a share of 143.67,
            // so a draw of 7.25 stands; a balance of 3.00 gives 0.86, which wins over any draw.
            const double importe = std::max(0.01, std::min(parte, azar(100, 1000) / 100.0));
            partidas << PartidaNotaProveedorPrueba(
                ++item, c, codigo.isEmpty() || moneda(0.2) ? QStringLiteral("DPPP") : codigo, 1, importe);
        }
        DatosNotaProveedor d = DatosNotaProveedorPrueba(hoy(), partidas, proveedor);
        if (clave.isEmpty()) {
            const ResultadoGuardadoNotaProveedor r = GuardarNotaProveedor(m_bd, sesion(), d);
            return resultado(r, r.clave);
        }
        d.Folio = valor(QStringLiteral("select folio from [notas proveedor] where nota = ?"), {clave}).toInt();
        const ResultadoGuardadoNotaProveedor r = GuardarCambiosNotaProveedor(m_bd, sesion(), clave, d, hoy());
        return resultado(r, clave);
    }

    QString contraRecibo(const QString &clave)
    {
        const int proveedor = clave.isEmpty() ? elegir(kProveedores)
                                              : valor(QStringLiteral("select proveedor from contrarecibos "
                                                                     "where contrarecibo = ?"),
                                                      {clave})
                                                    .toInt();
        // Takes the open purchases as the window lists them and marks about half. All lines are
        // handed over, marked or not, and the mark tells the save which belong. It may happen that
        // none is marked.
        QList<LineaContraRecibo> lineas = CargarComprasPorPagar(m_bd, proveedor);
        for (LineaContraRecibo &l : lineas)
            l.Marcada = moneda(0.5);
        DatosContraRecibo d;
        d.Serie = QStringLiteral("A");
        d.Proveedor = proveedor;
        d.Obs = QStringLiteral("REVISION");
        d.Fecha = hoy();
        d.FechaCargada = hoy();
        d.Status = QStringLiteral("ALTA");
        d.Lineas = lineas;
        if (clave.isEmpty()) {
            const ResultadoGuardadoContraRecibo r = GuardarContraRecibo(m_bd, sesion(), d);
            return resultado(r, r.clave);
        }
        d.Folio = valor(QStringLiteral("select folio from contrarecibos where contrarecibo = ?"), {clave}).toInt();
        const ResultadoGuardadoContraRecibo r = GuardarCambiosContraRecibo(m_bd, sesion(), clave, d, hoy());
        return resultado(r, clave);
    }

    // ---- payments

    QString pago(bool clientes, const QString &clave)
    {
        // Adds or edits a payment of either side. Only an add moves money; an edit loads the
        // stored payment and changes nothing but its annotation, so balances must come out the
        // same after it.
        const LadoPago lado = clientes ? LadoPago::Clientes : LadoPago::Proveedores;
        ContextoPago ctx{m_bd, sesion()};
        if (!clave.isEmpty()) {
            const PagoCargado p = CargarPago(m_bd, lado, clave);
            // The row can be gone even though its key was just read from the table, if the load
            // does not recognise it; the step then ends without a save.
            if (!p.encontrado)
                return QStringLiteral("sin documento");
            DatosPago d = p.datos;
            d.Anotacion = QStringLiteral("CAMBIO %1").arg(azar(1, 99));
            const ResultadoPago r = GuardarCambiosPago(ctx, clave, d);
            return resultado(r, clave);
        }
        const int socio = clientes ? elegir(kClientes) : elegir(kProveedores);
        DatosPago d;
        d.lado = lado;
        d.Socio = socio;
        d.Metodo = clientes ? 1 : 0;
        d.Banco = 3;
        d.Beneficiario = QStringLiteral("PROVEEDOR");
        d.Anotacion = QStringLiteral("PAGO");
        d.Fecha = hoy();
        d.TransferenciaPropuesta = !clientes;
        d.Documentos = LeerDocumentosAbiertos(m_bd, lado, socio);
        bool alguno = false;
        for (DocumentoPago &doc : d.Documentos) {
            // Documents without a balance are passed over before the coin, so they use up no draw.
            // Of the others about half are paid.
            if (doc.Saldo <= 0 || !moneda(0.5))
                continue;
            // In full or in part, in cents.
            const qint64 centavos = qint64(doc.Saldo * 100 + 0.5);
            // Half the time the whole balance is paid, otherwise a whole number of cents up to it.
            // A balance of 10.35 gives 1035 cents, and a draw of 250 pays 2.50. Drawing cents and
            // dividing keeps fractions of a cent out of the payment.
            doc.Abono = moneda(0.5) ? doc.Saldo : std::max<qint64>(1, azar(1, int(centavos))) / 100.0;
            alguno = true;
        }
        // With no document chosen there is nothing to pay, so nothing is saved.
        if (!alguno)
            return QStringLiteral("sin documento");
        // Must come after the last Abono is set and before the save, because it works from the
        // amounts in the list.
        RecalcularAbonos(d.Documentos);
        const ResultadoPago r = GuardarPago(ctx, d);
        return resultado(r, r.clave);
    }

    // ---- inventory

    PartidaAjuste partidaAjuste(int item, const QString &codigo, double entradas, double salidas)
    {
        PartidaAjuste p;
        p.Item = item;
        p.Codigo = codigo;
        p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
        p.Unidad = QStringLiteral("PZA");
        p.Entradas = entradas;
        p.Salidas = salidas;
        p.Costo = 10;
        return p;
    }

    QString ajuste(const QString &clave)
    {
        DatosAjuste d;
        d.Serie = QStringLiteral("A");
        d.Fecha = hoy();
        d.Almacen = QStringLiteral("ALMACEN%1").arg(azar(1, 3));
        d.Obs = QStringLiteral("CONTEO");
        int item = 0;
        for (const QString &codigo : codigos(1, 3)) {
            // A line either brings in or takes out, never both. The same coin decides both
            // arguments, so exactly one quantity is drawn for each line.
            const bool entra = moneda(0.5);
            d.Partidas << partidaAjuste(++item, codigo, entra ? cantidad() : 0, entra ? 0 : cantidad());
        }
        ContextoGuardadoAjuste ctx{m_bd, sesion(), clave};
        // The result is used here only for its refusal, so a new adjustment is logged as "nuevo"
        // instead of by its key.
        if (clave.isEmpty())
            return resultado(GuardarAjuste(ctx, d), QStringLiteral("nuevo"));
        const QString sql = QStringLiteral("select %1 from [ajustes de inventario] where ajuste = ?");
        d.Folio = valor(sql.arg(QStringLiteral("folio")), {clave}).toInt();
        // An edit stays in the warehouse and store of the stored adjustment; the warehouse drawn
        // above is discarded. What changes is the lines, which may turn an entry of a code into an
        // exit or drop the code.
        d.Almacen = valor(sql.arg(QStringLiteral("almacen")), {clave}).toString();
        d.Tienda = valor(sql.arg(QStringLiteral("tienda")), {clave}).toInt();
        return resultado(GuardarCambiosAjuste(ctx, d), clave);
    }

    QString traspaso(const QString &clave)
    {
        const int de = azar(1, 3);
        // The next warehouse in a circle: 1 goes to 2, 2 to 3 and 3 to 1, so a transfer never has
        // the same warehouse on both sides.
        const int a = de % 3 + 1;
        DatosTraspaso d;
        d.Serie = QStringLiteral("A");
        d.Referencia = QStringLiteral("REF");
        d.Fecha = hoy();
        d.Status = QStringLiteral("APLICADO");
        d.De = QStringLiteral("ALMACEN%1").arg(de);
        d.A = QStringLiteral("ALMACEN%1").arg(a);
        d.Impuesto = 16;
        int item = 0;
        for (const QString &codigo : codigos(1, 3)) {
            PartidaTraspaso p;
            p.Item = ++item;
            p.Codigo = codigo;
            p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = cantidad();
            p.Precio = 10;
            p.Impuesto = 16;
            p.Costo = 5;
            d.Partidas << p;
        }
        ContextoGuardadoTraspaso ctx{m_bd, sesion(), empresa(), clave};
        // Only the folio is put back. An edit may therefore change both warehouses and every line,
        // and the save has to take the old movement out of places the new one no longer names.
        if (!clave.isEmpty())
            d.Folio = valor(QStringLiteral("select folio from traspasos where traspaso = ?"), {clave}).toInt();
        const ResultadoGuardadoTraspaso r = GuardarTraspaso(ctx, d, clave.isEmpty());
        return resultado(r, r.clave);
    }

    QString produccion(const QString &clave)
    {
        // The first code is what the order makes and the other one to three are what it uses. At
        // least two are needed so that one line remains, and as the codes are distinct a product
        // is never a component of itself.
        QStringList l = codigos(2, 4);
        DatosProduccion d;
        d.Serie = QStringLiteral("A");
        d.Cliente = elegir(kClientes);
        d.Codigo = l.takeFirst();
        d.Cantidad = cantidad();
        d.OperadorInicia = QStringLiteral("JUAN");
        d.OperadorTermina = QStringLiteral("PEDRO");
        d.Fecha = hoy();
        d.Status = QStringLiteral("EN PROCESO");
        int item = 0;
        for (const QString &codigo : l) {
            PartidaProduccion p;
            p.Item = ++item;
            p.Codigo = codigo;
            p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = azar(1, 3);
            p.Costo = 10;
            d.Partidas << p;
        }
        ContextoGuardadoProduccion ctx;
        ctx.bd = m_bd;
        ctx.sesion = sesion();
        ctx.empresa = empresa();
        ctx.clave = clave;
        ctx.fechaCargada = hoy();
        if (!clave.isEmpty())
            d.Folio = valor(QStringLiteral("select folio from produccion where produccion = ?"), {clave}).toInt();
        const ResultadoGuardadoProduccion r = GuardarProduccion(ctx, d, clave.isEmpty());
        return resultado(r, r.clave);
    }

    QString terminar()
    {
        // Takes any order that is not cancelled, finished or not, so an order may be finished
        // twice or reopened without having been finished.
        const QString clave = claveAlAzar(
            QStringLiteral("select produccion from produccion where status <> 'BAJA' order by produccion"));
        if (clave.isEmpty())
            return QStringLiteral("sin documento");
        const bool termina = moneda(0.75);
        // A time finishes the order and an empty optional reopens it. The log word follows what
        // was asked for, not the state the order had before.
        const ResultadoTerminoProduccion r = TerminarProduccion(
            m_bd, clave, termina ? std::optional<QDateTime>(ahora()) : std::nullopt);
        if (r.rechazo)
            return QStringLiteral("rechazo: ") + r.rechazo->mensaje;
        return (termina ? QStringLiteral("terminada: ") : QStringLiteral("reabierta: ")) + clave;
    }

    // ---- cancel and delete

    QString baja(const QString &tipo)
    {
        // Any kind registered through altaYCambio must be known to the registry for this
        // operation, and for deletion as well, because the pointer is used without a test.
        const TipoRegistro &t = *BuscarTipoRegistro(tipo, OperacionRegistro::Baja);
        // Starts with a space as it is joined straight onto the table name below. The extra
        // condition for invoices and purchases is added to it, so cancelled documents stay out in
        // either case.
        QString condicion = QStringLiteral(" where status <> 'BAJA'");
        // A paid or credited invoice or purchase is refused: mostly one
        // that nothing names yet.
        if ((tipo == QLatin1String("FACTURAS") || tipo == QLatin1String("COMPRAS")) && moneda(0.8))
            condicion += QStringLiteral(" and coalesce(abonos, 0) = 0 and coalesce(descuentos, 0) = 0");
        const QString clave = claveAlAzar(
            QStringLiteral("select [%1] from [%2]%3 order by [%1]").arg(t.columna, t.tabla, condicion));
        if (clave.isEmpty())
            return QStringLiteral("sin documento");
        DatosBaja datos;
        datos.motivo = QStringLiteral("PRUEBA, 01/Jan/2026, ADMINISTRADOR");
        // The stock setting and the store go in by hand, since a cancel gets no session or company
        // object.
        datos.opciones.guardarSinExistencias = m_sinExistencias;
        datos.impuesto = 16;
        datos.tienda = m_tienda;
        const ResultadoBaja r = AplicarBajas(m_bd, t, clave, datos);
        // A cancel that was not applied carries its refusal, so the message is read only in that
        // branch.
        return r.aplicada() ? QStringLiteral("cancelado: ") + clave : QStringLiteral("rechazo: ") + r.rechazo->mensaje;
    }

    QString borrado(const QString &tipo)
    {
        const TipoRegistro &t = *BuscarTipoRegistro(tipo, OperacionRegistro::Borrado);
        // Left empty, so cancelled documents may be drawn for deletion too, unlike in baja.
        QString condicion;
        // The deletion rule lets only the last folio of a series go: mostly
        // that one, now and then the one before.
        const QStringList l = claves(
            QStringLiteral("select [%1] from [%2]%3 order by folio desc").arg(t.columna, t.tabla, condicion));
        if (l.isEmpty())
            return QStringLiteral("sin documento");
        // Position 0 is the highest folio and position 1 the next. With a single document the coin
        // is not drawn and position 0 is taken.
        const QString clave = l.at(l.size() > 1 && moneda(0.2) ? 1 : 0);
        CondicionesBorrado c;
        c.guardarSinExistencias = m_sinExistencias;
        c.usuario = QStringLiteral("ADMINISTRADOR");
        c.administrador = true;
        // An empty optional means the document was deleted; a value holds the reason why not.
        const std::optional<RechazoBorrado> r = BorrarRegistro(m_bd, tipo, clave, c);
        return r ? QStringLiteral("rechazo: ") + r->mensaje : QStringLiteral("borrado: ") + clave;
    }

    BaseDatos m_bd;
    // The only source of chance in the model. A draw taken from anywhere else would make a printed
    // seed useless for repeating the run.
    std::mt19937_64 m_azar;
    // Receives the XML folder setting of invoices and credit notes. The directory is removed
    // together with the model.
    QTemporaryDir m_xml;
    QList<Accion> m_acciones;
    int m_pesoTotal = 0;
    QMap<QString, int> m_cuenta;
    // Set by a step that ended in an error and emptied only by tomarError, not by a later good
    // step. It has to be taken after every step, or the error would be blamed on a later one.
    QString m_error;
    // These two starting values hold for the opening adjustments, which are saved before the first
    // step draws its own.
    bool m_sinExistencias = true;
    int m_tienda = 1;
};

quint64 semillaPedida()
{
    // A seed that is unset or is not a number gives way to a random one. Zero is a valid seed,
    // which is why `ok` decides and not the value.
    bool ok = false;
    const quint64 s = qEnvironmentVariable("VELTRANO_MODELO_SEMILLA").toULongLong(&ok);
    return ok ? s : QRandomGenerator::global()->generate64();
}

int enteroPedido(const char *variable, int predeterminado)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(variable, &ok);
    // Zero, a negative number or a text falls back to the default. The check matters for
    // VELTRANO_MODELO_CADA, which divides the step number in the run below.
    return ok && n > 0 ? n : predeterminado;
}

} // namespace

// Runs the model from one seed. A step fails the test if it ended in an error or if the stored
// state and the rebuilds disagree after it; refusals do not fail it.
class TstModeloDocumentos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InstalarInventario(); }

    void corridaAlAzar()
    {
        const quint64 semilla = semillaPedida();
        const int pasos = enteroPedido("VELTRANO_MODELO_PASOS", 300);
        const int cada = enteroPedido("VELTRANO_MODELO_CADA", 1);
        // VELTRANO_MODELO_CADA is left out of the text because checks draw nothing: the same seed
        // and number of steps give the same documents however often they are checked.
        const QString repetir =
            QStringLiteral("VELTRANO_MODELO_SEMILLA=%1 VELTRANO_MODELO_PASOS=%2").arg(semilla).arg(pasos);
        // Printed before the first step, so the seed is known even if the run ends without
        // reaching a message of its own.
        qInfo("modelo: %s (%s)", qPrintable(repetir), qPrintable(TipoBaseTexto()));
        SesionPrueba s;
        // The scripted issuers must be in place before the model saves its first invoice or credit
        // note. They are registered for the whole program and not for this run alone, so they are
        // removed at the end.
        RegistrarEmisionNotaGuion();
        for (const char *esquema : {"CBB", "CFD", "CFDI", "NOTA"})
            RegistrarEmision(DocumentoEmision::Factura, QString::fromLatin1(esquema), &EmisionGuion::emitir);
        QElapsedTimer reloj;
        reloj.start();
        Modelo m(s.bd(), semilla);
        // Checks the opening data before any step. Without this, a disagreement left by the setup
        // would be reported as the fault of the first step.
        QString inicial = m.diferencias();
        QVERIFY2(inicial.isEmpty(), qPrintable(inicial));
        QStringList bitacora;
        const bool verBitacora = qEnvironmentVariableIsSet("VELTRANO_MODELO_BITACORA");
        qint64 comprobacion = 0;
        for (int i = 1; i <= pasos; ++i) {
            bitacora << QStringLiteral("%1. %2").arg(i).arg(m.paso());
            // Past QtTest's count of messages: straight to the error output.
            if (verBitacora)
                std::fprintf(stderr, "%s\n", qPrintable(bitacora.last()));
            const QString error = m.tomarError();
            // Passes over steps that are not due. With 120 steps and a check every 50, the checks
            // fall on 50, 100 and 120. A step that ended in an error is always checked, so its
            // report also tells whether it left the data in disagreement.
            if (i % cada && i != pasos && error.isEmpty())
                continue;
            QElapsedTimer c;
            c.start();
            const QString d = m.diferencias();
            comprobacion += c.elapsed();
            if (!d.isEmpty() || !error.isEmpty()) {
                // The report gives the error first, then the differences, then the last 12 steps,
                // or fewer early in the run. When only every n-th step is checked, the one that
                // broke the data may lie further back than those 12; replaying the seed with a
                // check after every step finds it.
                QFAIL(qPrintable(
                    QStringLiteral("paso %1 de %2; repetir con %3\n%4\nultimos pasos:\n%5")
                        .arg(i)
                        .arg(pasos)
                        .arg(repetir, error.isEmpty() ? d : error + QLatin1Char('\n') + d,
                             bitacora.mid(std::max<qsizetype>(0, bitacora.size() - 12)).join(QLatin1Char('\n')))));
            }
        }
        // The total includes the setup of the model and the checks; the time of the checks is
        // given apart because each one rebuilds everything.
        const double segundos = reloj.elapsed() / 1000.0;
        qInfo("modelo: %d pasos en %.1f s (comprobaciones %.1f s), semilla %llu", pasos, segundos,
              comprobacion / 1000.0, semilla);
        QStringList resumen;
        // The map is sorted by key, so the outcomes of one action stand together in the summary.
        for (auto it = m.cuenta().cbegin(); it != m.cuenta().cend(); ++it)
            resumen << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
        qInfo("%s", qPrintable(resumen.join(QLatin1Char('\n'))));
        OlvidarEmisiones();
    }

private:
    // Names the kind of database of this run, so that a printed seed is replayed against the same
    // one.
    static QString TipoBaseTexto()
    {
        return BasePrueba::tipoDePrueba() == TipoBase::Sql ? QStringLiteral("Sql") : QStringLiteral("Access");
    }
};

VELTRANO_PRUEBA(TstModeloDocumentos)
#include "tst_modelodocumentos.moc"
