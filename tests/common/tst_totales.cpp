// Document totals: the line chain, the header sums, retentions, summary rows and
// the linked-document list, on a real company database of the kind the run asks
// for (BasePrueba).
#include "baseprueba.h"
#include "filaprueba.h"
#include "tablaprueba.h"

#include "common/documentos/listaclaves.h"
#include "common/documentos/totales.h"
#include "platform/error.h"
#include "platform/esquema/esquema.h"
#include "platform/redondeo.h"

#include "registropruebas.h"
#include <QRandomGenerator>

#include <QTest>

// Amounts are compared to the last bit, as the text of the double.
#define QCOMPARE_EXACTO(real, esperado) \
    QCOMPARE(QString::number(double(real), 'g', 17), QString::number(double(esperado), 'g', 17))

namespace {

// The order matters: def() uses the value as an index into its table, and mitadDeCentavo_data uses
// it both to walk from Factura to Traspaso and to pick the row names. A new member needs an entry
// at the same position in both arrays and a case in recalcular; one added at the end also needs a
// new bound for that loop.
enum Miembro { Factura, Remision, Cotizacion, Pedido, NotaCliente, Compra, OrdenCompra, NotaProveedor, Traspaso };

// Says where one kind of document is stored. The table of its lines is found by adding " detalles"
// to tabla, and resumen() finds the summary table by adding " resumen". Some of these names hold
// spaces, which is why the SQL in this code puts them in brackets.
struct DefMiembro
{
    QString tabla, clave;
    // True where the recomputation also works out cost, commission and profit. Where it is false,
    // the tests expect a stored cost to stay untouched and give CalcularPartida 0 for both cost
    // and commission.
    bool completa;
};

// Takes an int because the data columns carry the member as one. The value goes straight in as an
// index, so it must be one of the Miembro values.
DefMiembro def(int m)
{
    static const DefMiembro d[] = {
        {"facturas", "factura", true},         {"remisiones", "remision", true},   {"cotizaciones", "cotizacion", true},
        {"pedidos", "pedido", false},          {"notas cliente", "nota", false},   {"compras", "compra", false},
        {"ordenes de compra", "orden", false}, {"notas proveedor", "nota", false}, {"traspasos", "traspaso", true},
    };
    return d[m];
}

// Gives the nine recomputations one shape, so that a test can run over all the members. The
// retention reaches only Factura, Compra and NotaProveedor; the other members take none, and a
// value passed for them has no effect.
void recalcular(const BaseDatos &bd, int m, const QString &doc, double retencion = 0)
{
    const DefMiembro d = def(m);
    switch (m) {
    case Factura:
        // The retention fills the first of three places and the other two are 0. The empty
        // description leaves the summary row alone, so tests that need that row, or several
        // retentions at once, call the function directly. The closing 16 and 3 are the company's
        // tax rate and the store.
        RecalcularTotalesFactura(bd, d.tabla, d.clave, doc, retencion, 0, 0, QString(), QDateTime(), 16, 3);
        break;
    case Remision:
        RecalcularTotalesRemision(bd, d.tabla, d.clave, doc);
        break;
    case Cotizacion:
        RecalcularTotalesCotizacion(bd, d.tabla, d.clave, doc);
        break;
    case Pedido:
        RecalcularTotalesPedido(bd, doc);
        break;
    case NotaCliente:
        RecalcularTotalesNotaCliente(bd, d.tabla, d.clave, doc, QDateTime(), QString(), 16, 3);
        break;
    case Compra:
        RecalcularTotalesCompra(bd, d.tabla, d.clave, doc, retencion);
        break;
    case OrdenCompra:
        RecalcularTotalesOrdenCompra(bd, doc);
        break;
    case NotaProveedor:
        RecalcularTotalesNotaProveedor(bd, d.tabla, d.clave, doc, retencion);
        break;
    case Traspaso:
        RecalcularTotalesTraspaso(bd, d.tabla, d.clave, doc);
        break;
    }
}

bool tieneColumna(const QString &tabla, const QString &columna)
{
    // Asks the program's schema, not the open database. The helpers use it to pass over a column
    // that a member's table does not define, which would otherwise make the SQL fail.
    return Esquema::delPrograma().tabla(tabla)->columna(columna) != nullptr;
}

void agregarCabecera(const BaseDatos &bd, int m, const QString &doc, const QVariantMap &mas = {})
{
    QVariantMap v = mas;
    // The key goes in after the caller's values, so it wins if the map happens to hold the same
    // column.
    v.insert(def(m).clave, doc);
    InsertarFilaValida(bd, def(m).tabla, v);
}

// A line: cantidad, precio, dcto, impuesto[, costo, com]; a null QVariant is a Null.
void agregarLinea(const BaseDatos &bd, int m, const QString &doc, const QVariantList &l, const QVariant &item = 1)
{
    const QString tabla = def(m).tabla + QStringLiteral(" detalles");
    // QVariantList::value gives an invalid QVariant past the end of the list, which would be
    // stored as a Null. The first four figures must therefore be given unless a Null is what the
    // test wants.
    QVariantMap v{{def(m).clave, doc},    {"item", item},       {"cantidad", l.value(0)},
                  {"precio", l.value(1)}, {"dcto", l.value(2)}, {"impuesto", l.value(3)}};
    if (tieneColumna(tabla, QStringLiteral("costo"))) {
        // The size is tested, rather than relying on value(), to tell two cases apart: a list of
        // four figures gets a cost of 0, while a fifth entry that is null stays null. The rows
        // factura_costo_nulo and pedido_costo_nulo_no_se_lee need that difference.
        v.insert(QStringLiteral("costo"), l.size() > 4 ? l.at(4) : QVariant(0.0));
        v.insert(QStringLiteral("com"), l.size() > 5 ? l.at(5) : QVariant(0.0));
    }
    // Computed columns start from a value the chain must replace.
    for (const char *c : {"importe", "descuento", "subtotal", "iva", "total", "costototal", "comision", "utilidad"})
        if (tieneColumna(tabla, QLatin1String(c)))
            v.insert(QLatin1String(c), 7.777);
    InsertarFilaValida(bd, tabla, v);
}

// cadenaIgualQueElCodigo walks this list and its own array of expected figures by the same index,
// so a change of order here must be made there too.
const QStringList kColumnasLinea = {"cantidad", "precio", "importe", "dcto",       "descuento", "subtotal", "impuesto",
                                    "iva",      "total",  "costo",   "costototal", "com",       "comision", "utilidad"};

// The line's columns that its table holds, by name.
QVariantMap leerLinea(const BaseDatos &bd, int m, const QString &doc, int item = 1)
{
    const QString tabla = def(m).tabla + QStringLiteral(" detalles");
    QStringList cols;
    for (const QString &c : kColumnasLinea)
        if (tieneColumna(tabla, c))
            cols << c;
    // The column list is built from the schema, and q.valor(i) is matched to cols by position. The
    // comparison item = ? finds no row whose item is Null, so a line stored without an item cannot
    // be read back through this helper.
    Consulta q(bd, QStringLiteral("select %1 from [%2] where [%3] = ? and item = ?")
                       .arg(cols.join(QLatin1String(", ")), tabla, def(m).clave));
    q << doc << item;
    q.ejecutar();
    // Stays empty if no line matches. Reading a missing name from it then gives 0.0, which looks
    // like a real amount, so a test that expects 0 needs its own check that the column is there,
    // as redondeo() has.
    QVariantMap r;
    if (q.siguiente())
        for (int i = 0; i < cols.size(); ++i)
            r.insert(cols.at(i), q.valor(i));
    return r;
}

QVariant leer(const BaseDatos &bd, const QString &sql, const QVariantList &valores)
{
    return bd.escalar(sql, valores);
}

} // namespace

// The tests share one path: store a header and lines with the helpers above, run a recomputation,
// then read the stored columns back and compare them to the last bit. Each one builds its own
// BasePrueba, and checks such as the count of 0 invoices in claveSinCabecera hold only if it
// starts without rows from another test. Expected figures are either written out by hand or taken
// from CalcularPartida, so the SQL and the C++ arithmetic are checked against each other.
class TstTotales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every member of the family, on its own table: the chain of the worked
    // example (3 x 10.5, 10 %, 16 %, cost 6.333, commission 5 %). The short chain
    // leaves cost and commission as the line had them.
    void lineaEjemplo_data()
    {
        QTest::addColumn<int>("miembro");
        QTest::newRow("factura") << int(Factura);
        QTest::newRow("remision") << int(Remision);
        QTest::newRow("cotizacion") << int(Cotizacion);
        QTest::newRow("traspaso") << int(Traspaso);
        QTest::newRow("pedido") << int(Pedido);
        QTest::newRow("nota_cliente") << int(NotaCliente);
        QTest::newRow("compra") << int(Compra);
        QTest::newRow("orden_compra") << int(OrdenCompra);
        QTest::newRow("nota_proveedor") << int(NotaProveedor);
    }

    void lineaEjemplo()
    {
        QFETCH(int, miembro);
        BasePrueba p;
        agregarCabecera(p.bd(), miembro, QStringLiteral("1-A"));
        // The six figures are given for every member, but agregarLinea stores cost and commission
        // only where the table has a cost column.
        agregarLinea(p.bd(), miembro, QStringLiteral("1-A"), {3.0, 10.5, 10.0, 16.0, 6.333, 5.0});
        recalcular(p.bd(), miembro, QStringLiteral("1-A"));

        const QVariantMap l = leerLinea(p.bd(), miembro, QStringLiteral("1-A"));
        QCOMPARE_EXACTO(l.value("cantidad").toDouble(), 3);
        // The chain runs 3 x 10.5 = 31.5, then 10 % of it = 3.15, the difference 28.35, 16 % of
        // that = 4.536, and the sum 32.886. Each step starts from the figure before it, so an
        // early fault shows up in all the later ones.
        QCOMPARE_EXACTO(l.value("importe").toDouble(), 31.5);
        QCOMPARE_EXACTO(l.value("descuento").toDouble(), 3.15);
        QCOMPARE_EXACTO(l.value("subtotal").toDouble(), 28.35);
        QCOMPARE_EXACTO(l.value("iva").toDouble(), 4.536);
        QCOMPARE_EXACTO(l.value("total").toDouble(), 32.886);
        const QString tabla = def(miembro).tabla;
        const QString clave = def(miembro).clave;
        const double totalCabecera =
            leer(p.bd(), QStringLiteral("select total from [%1] where [%2] = '1-A'").arg(tabla, clave), {}).toDouble();
        // With a single line and no retention, the header total must be the line's total and
        // nothing else.
        QCOMPARE_EXACTO(totalCabecera, 32.886);
        if (def(miembro).completa) {
            // The unit cost is rounded to 6.33 before it is multiplied, giving 18.99; with the raw
            // 6.333 it would be 18.999. Profit is 28.35 - 18.99 - 1.42 = 7.94, using the rounded
            // commission.
            QCOMPARE_EXACTO(l.value("costo").toDouble(), 6.33);
            QCOMPARE_EXACTO(l.value("costototal").toDouble(), 18.99);
            QCOMPARE_EXACTO(l.value("comision").toDouble(), 1.42); // 1.4175
            QCOMPARE_EXACTO(l.value("utilidad").toDouble(), 7.94);
            Consulta c(p.bd(), QStringLiteral("select importe, costo, comision, utilidad from [%1] where [%2] = '1-A'")
                                   .arg(tabla, clave));
            c.ejecutar();
            QVERIFY(c.siguiente());
            QCOMPARE_EXACTO(c.valor(0).toDouble(), 31.5);
            QCOMPARE_EXACTO(c.valor(1).toDouble(), 18.99);
            QCOMPARE_EXACTO(c.valor(2).toDouble(), 1.42);
            QCOMPARE_EXACTO(c.valor(3).toDouble(), 7.94);
        } else if (l.contains("costo")) {
            QCOMPARE_EXACTO(l.value("costo").toDouble(), 6.333); // not read, not rounded
        }
    }

    // Exact halves go to the even digit, inputs are written back rounded, and a
    // line of quantity 0 keeps its rounded inputs with every amount at 0.
    void redondeo_data()
    {
        QTest::addColumn<int>("miembro");
        QTest::addColumn<QVariantList>("linea");
        QTest::addColumn<QVariantMap>("esperado");
        // 12.125 and 12.375 are exact in binary, so both are true halves: the first goes down to
        // 12.12 and the next row's goes up to 12.38, each to the even digit. Rounding halves
        // upwards would fail here, and rounding them downwards would fail on the other.
        QTest::newRow("dcto_12_125_a_12_12") << int(Factura) << QVariantList{1.0, 100.0, 12.125, 0.0}
                                             << QVariantMap{{"dcto", 12.12}, {"descuento", 12.12}};
        QTest::newRow("dcto_12_375_a_12_38") << int(Factura) << QVariantList{1.0, 100.0, 12.375, 0.0}
                                             << QVariantMap{{"dcto", 12.38}, {"subtotal", 87.62}};
        // The half arises in the product, not in an input: 0.5 x 2.0625 = 1.03125, which goes to
        // the even 1.0312. With no discount or tax the total carries the same figure.
        QTest::newRow("importe_1_03125_a_1_0312") << int(Remision) << QVariantList{0.5, 2.0625, 0.0, 0.0}
                                                  << QVariantMap{{"importe", 1.0312}, {"total", 1.0312}};
        // The cost is rounded first and multiplied afterwards: 2 x 12.12 = 24.24. Multiplying the
        // raw cost would give 24.25.
        QTest::newRow("costo_traspaso_12_125") << int(Traspaso) << QVariantList{2.0, 0.0, 0.0, 0.0, 12.125, 0.0}
                                               << QVariantMap{{"costo", 12.12}, {"costototal", 24.24}};
        // Every input here ends in an exact half at its own number of decimals: four for the
        // price, two for the others. They must be written back rounded even though a quantity of 0
        // makes all the amounts 0.
        QTest::newRow("cantidad_cero") << int(Factura) << QVariantList{0.0, 1.03125, 12.125, 16.375, 2.625, 0.125}
                                       << QVariantMap{{"precio", 1.0312}, {"dcto", 12.12},     {"impuesto", 16.38},
                                                      {"costo", 2.62},    {"com", 0.12},       {"importe", 0.0},
                                                      {"descuento", 0.0}, {"subtotal", 0.0},   {"iva", 0.0},
                                                      {"total", 0.0},     {"costototal", 0.0}, {"comision", 0.0},
                                                      {"utilidad", 0.0}};
        // 1/512 carries an exact half at the ninth decimal.
        QTest::newRow("cantidad_0_001953125_a_0_00195312")
            << int(Pedido) << QVariantList{0.001953125, 1.0, 0.0, 0.0} << QVariantMap{{"cantidad", 0.00195312}};
    }

    void redondeo()
    {
        QFETCH(int, miembro);
        QFETCH(QVariantList, linea);
        QFETCH(QVariantMap, esperado);
        BasePrueba p;
        agregarCabecera(p.bd(), miembro, QStringLiteral("1-A"));
        agregarLinea(p.bd(), miembro, QStringLiteral("1-A"), linea);
        recalcular(p.bd(), miembro, QStringLiteral("1-A"));
        const QVariantMap l = leerLinea(p.bd(), miembro, QStringLiteral("1-A"));
        for (auto it = esperado.begin(); it != esperado.end(); ++it) {
            const QByteArray que = it.key().toUtf8();
            // Without this check a column missing from the table would read as 0.0 and could pass
            // in the row where most of the expected figures are 0.
            QVERIFY2(l.contains(it.key()), que.constData());
            QCOMPARE_EXACTO(l.value(it.key()).toDouble(), it.value().toDouble());
        }
    }

    // The statements round exactly as the code does: random awkward lines stored
    // by the recomputation equal CalcularPartida of their inputs, bit for bit.
    void cadenaIgualQueElCodigo()
    {
        BasePrueba p;
        agregarCabecera(p.bd(), Remision, QStringLiteral("1-A"));
        // A fixed seed makes the 400 lines the same on each run. The entries of a braced list are
        // evaluated from left to right, so the order of the draws is fixed too; moving a figure in
        // the list changes the data that follow.
        QRandomGenerator azar(20240611);
        QList<QVariantList> lineas;
        for (int i = 1; i <= 400; ++i) {
            // The added amounts push figures towards the rounding limits: the price gains half of
            // its fourth decimal when i % 3 is 1, and on odd lines the discount and the tax gain
            // half of their second. The quantity gets digits down to the eighth decimal.
            const QVariantList l{azar.bounded(100000) / 1000.0 + azar.bounded(1000) / 1e8,
                                 azar.bounded(10000000) / 10000.0 + (i % 3) * 0.00005,
                                 azar.bounded(10000) / 1000.0 + (i % 2) * 0.005,
                                 (i % 4) * 4.0 + 0.005 * (i % 2),
                                 azar.bounded(1000000) / 1000.0,
                                 azar.bounded(2000) / 1000.0};
            lineas << l;
            agregarLinea(p.bd(), Remision, QStringLiteral("1-A"), l, i);
        }
        RecalcularTotalesRemision(p.bd(), QStringLiteral("remisiones"), QStringLiteral("remision"),
                                  QStringLiteral("1-A"));
        for (int i = 1; i <= lineas.size(); ++i) {
            const QVariantList &e = lineas.at(i - 1);
            const PartidaCalculada c = CalcularPartida(e.at(0).toDouble(), e.at(1).toDouble(), e.at(2).toDouble(),
                                                       e.at(3).toDouble(), e.at(4).toDouble(), e.at(5).toDouble());
            // Listed in the order of kColumnasLinea, since the loop pairs them by index. A
            // remission is used because it is a member with the full chain, so cost, commission
            // and profit are compared as well.
            const double esperado[] = {c.cantidad,   c.precio,   c.importe,  c.dcto,    c.descuento,
                                       c.subtotal,   c.impuesto, c.iva,      c.total,   c.costo,
                                       c.costototal, c.com,      c.comision, c.utilidad};
            const QVariantMap l = leerLinea(p.bd(), Remision, QStringLiteral("1-A"), i);
            for (int k = 0; k < kColumnasLinea.size(); ++k)
                QCOMPARE_EXACTO(l.value(kColumnasLinea.at(k)).toDouble(), esperado[k]);
        }
    }

    // Header sums, retentions and the documents without lines.
    void cabecera_data()
    {
        QTest::addColumn<int>("miembro");
        QTest::addColumn<QList<QVariantList>>("lineas");
        QTest::addColumn<QVariantList>("retenciones");
        QTest::addColumn<QVariantMap>("esperado");
        const QVariantList cien{1.0, 100.0, 0.0, 16.0}; // a line totalling 116
        // The retentions leave subtotal and iva alone and come off the total only: 116 - 10 -
        // 10.6667 = 95.3333. Each of the three is also written to its own column.
        QTest::newRow("factura_tres_retenciones")
            << int(Factura) << QList<QVariantList>{cien} << QVariantList{10.0, 10.6667, 0.0}
            << QVariantMap{{"subtotal", 100.0},
                           {"iva", 16.0},
                           {"total", 116.0 - 10.0 - 10.6667 - 0.0},
                           {"retencion isr $", 10.0},
                           {"retencion iva $", 10.6667},
                           {"retencion ced $", 0.0}};
        // Without lines the sums must be 0 and not Null, which cabecera() checks before comparing.
        // The retentions are still taken off, so the total goes below zero: 0 - 10 - 5 = -15.
        QTest::newRow("factura_sin_lineas")
            << int(Factura) << QList<QVariantList>{} << QVariantList{10.0, 5.0, 0.0}
            << QVariantMap{{"importe", 0.0}, {"costo", 0.0}, {"utilidad", 0.0}, {"total", -15.0}};
        // A cancelled document here is one whose line has quantity 0. Price, discount, cost and
        // commission are left at other values to show that none of them reaches the header.
        QTest::newRow("factura_cancelada")
            << int(Factura) << QList<QVariantList>{{0.0, 100.0, 10.0, 16.0, 50.0, 5.0}} << QVariantList{0.0, 0.0, 0.0}
            << QVariantMap{
                   {"importe", 0.0},         {"descuento", 0.0},       {"subtotal", 0.0},       {"iva", 0.0},
                   {"total", 0.0},           {"costo", 0.0},           {"comision", 0.0},       {"utilidad", 0.0},
                   {"retencion isr $", 0.0}, {"retencion iva $", 0.0}, {"retencion ced $", 0.0}};
        // The first line has no cost or commission, so its whole subtotal of 100 is profit, and
        // the second adds 7.94. The importe is the sum before discount, 100 + 31.5 = 131.5.
        QTest::newRow("factura_dos_lineas")
            << int(Factura) << QList<QVariantList>{cien, {3.0, 10.5, 10.0, 16.0, 6.333, 5.0}}
            << QVariantList{0.0, 0.0, 0.0}
            << QVariantMap{{"importe", 131.5}, {"total", 116.0 + 32.886}, {"costo", 18.99}, {"utilidad", 100.0 + 7.94}};
        QTest::newRow("remision_ejemplo")
            << int(Remision) << QList<QVariantList>{{3.0, 10.5, 10.0, 16.0, 6.333, 5.0}} << QVariantList{}
            << QVariantMap{
                   {"importe", 31.5}, {"total", 32.886}, {"costo", 18.99}, {"comision", 1.42}, {"utilidad", 7.94}};
        QTest::newRow("remision_cancelada")
            << int(Remision) << QList<QVariantList>{{0.0, 10.5, 10.0, 16.0, 6.333, 5.0}} << QVariantList{}
            << QVariantMap{{"importe", 0.0}, {"total", 0.0}, {"costo", 0.0}, {"utilidad", 0.0}};
        QTest::newRow("cotizacion_sin_lineas") << int(Cotizacion) << QList<QVariantList>{} << QVariantList{}
                                               << QVariantMap{{"importe", 0.0}, {"total", 0.0}, {"costo", 0.0}};
        QTest::newRow("pedido_sin_lineas")
            << int(Pedido) << QList<QVariantList>{} << QVariantList{} << QVariantMap{{"importe", 0.0}, {"total", 0.0}};
        // The retention is larger than the document: 31.5 + 5.04 = 36.54, less 50 gives -13.46.
        // The total is stored as it comes and not held at 0.
        QTest::newRow("compra_retencion_50")
            << int(Compra) << QList<QVariantList>{{3.0, 10.5, 0.0, 16.0}} << QVariantList{50.0}
            << QVariantMap{
                   {"importe", 31.5}, {"subtotal", 31.5}, {"iva", 5.04}, {"total", 36.54 - 50.0}, {"retencion", 50.0}};
        QTest::newRow("compra_cancelada")
            << int(Compra) << QList<QVariantList>{{0.0, 10.5, 0.0, 16.0}} << QVariantList{0.0}
            << QVariantMap{{"importe", 0.0}, {"iva", 0.0}, {"total", 0.0}, {"retencion", 0.0}};
        QTest::newRow("orden_compra_sin_retencion")
            << int(OrdenCompra) << QList<QVariantList>{cien, {3.0, 10.5, 0.0, 16.0}} << QVariantList{}
            << QVariantMap{{"total", 116.0 + 36.54}};
        // Two different figures are involved: the total takes off the 10 passed in, 116 - 10 =
        // 106, while the retencion column keeps the 3.5 that cabecera() stored beforehand. The
        // recomputation uses the retention for this member but does not write it.
        QTest::newRow("nota_proveedor_retencion_10")
            << int(NotaProveedor) << QList<QVariantList>{cien} << QVariantList{10.0}
            << QVariantMap{{"total", 106.0}, {"retencion", 3.5}}; // as the window wrote it
        // Transfers have no price here, so the profit is the cost with its sign changed: 2 x 12.12
        // + 1 x 1.5 = 25.74, and -25.74 as profit.
        QTest::newRow("traspaso_costo_total")
            << int(Traspaso) << QList<QVariantList>{{2.0, 0.0, 0.0, 0.0, 12.125, 0.0}, {1.0, 0.0, 0.0, 0.0, 1.5, 0.0}}
            << QVariantList{} << QVariantMap{{"costo", 24.24 + 1.5}, {"utilidad", -(24.24 + 1.5)}};
    }

    void cabecera()
    {
        QFETCH(int, miembro);
        QFETCH(QList<QVariantList>, lineas);
        QFETCH(QVariantList, retenciones);
        QFETCH(QVariantMap, esperado);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const DefMiembro d = def(miembro);
        // Only the supplier note starts with a retention of its own, different from the one passed
        // in, so that the test can tell whether the column was rewritten.
        QVariantMap previo;
        if (miembro == NotaProveedor)
            previo.insert(QStringLiteral("retencion"), 3.5);
        agregarCabecera(bd, miembro, QStringLiteral("7-B"), previo);
        for (int i = 0; i < lineas.size(); ++i)
            agregarLinea(bd, miembro, QStringLiteral("7-B"), lineas.at(i), i + 1);
        // The invoice is called directly because recalcular() passes on one retention and puts 0
        // for the other two. For the rest, value(0) turns an empty list into a retention of 0.
        if (miembro == Factura)
            RecalcularTotalesFactura(bd, d.tabla, d.clave, QStringLiteral("7-B"), retenciones.at(0).toDouble(),
                                     retenciones.at(1).toDouble(), retenciones.at(2).toDouble(), QString(), QDateTime(),
                                     16, 3);
        else
            recalcular(bd, miembro, QStringLiteral("7-B"), retenciones.value(0).toDouble());
        for (auto it = esperado.begin(); it != esperado.end(); ++it) {
            const QVariant v = bd.escalar(
                QStringLiteral("select [%1] from [%2] where [%3] = ?").arg(it.key(), d.tabla, d.clave),
                {QStringLiteral("7-B")});
            const QByteArray que = it.key().toUtf8();
            // A Null would turn into 0.0 in the comparison below and pass wherever 0 is expected,
            // so it is ruled out first.
            QVERIFY2(!v.isNull(), que.constData());
            QCOMPARE_EXACTO(v.toDouble(), it.value().toDouble());
        }
    }

    // Lines already stored as the chain gives them are left as they are and
    // the few others are written one by one: the result is the same as when
    // every line is rewritten, and a second recomputation changes nothing.
    void algunasLineasYaCalculadas_data()
    {
        QTest::addColumn<int>("miembro");
        QTest::newRow("factura") << int(Factura);
        QTest::newRow("compra") << int(Compra);
    }

    void algunasLineasYaCalculadas()
    {
        QFETCH(int, miembro);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const DefMiembro d = def(miembro);
        const QString tabla = d.tabla + QStringLiteral(" detalles");
        agregarCabecera(bd, miembro, QStringLiteral("3-C"));
        QList<QVariantList> lineas;
        // The inputs need rounding: the extra 0.000000004 lies below the eight decimals of a
        // quantity and must disappear, and i x 0.00005 gives odd lines half of the price's fourth
        // decimal. The first recomputation therefore has something to write back.
        for (int i = 1; i <= 30; ++i)
            lineas << QVariantList{i * 1.5 + 0.000000004, 10.25 + i * 0.00005, (i % 3) * 2.5, 16.0, 3.125, 1.5};
        for (int i = 1; i <= lineas.size(); ++i)
            agregarLinea(bd, miembro, QStringLiteral("3-C"), lineas.at(i - 1), i);
        recalcular(bd, miembro, QStringLiteral("3-C"));
        // Three lines change behind the recomputation's back.
        for (int i : {4, 17, 30}) {
            // The list is changed together with the table, so the expected figures follow the new
            // price. The total is set to 0 as well, which leaves a stored line that disagrees with
            // its own inputs.
            lineas[i - 1][1] = 99.00005;
            bd.ejecutar(
                QStringLiteral("update [%1] set precio = ?, total = 0 where [%2] = ? and item = ?").arg(tabla, d.clave),
                {99.00005, QStringLiteral("3-C"), i});
        }
        // The first pass must repair the three changed lines and leave the other 27 correct. The
        // second finds everything already computed and must give the same figures.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            recalcular(bd, miembro, QStringLiteral("3-C"));
            double total = 0;
            for (int i = 1; i <= lineas.size(); ++i) {
                const QVariantList &e = lineas.at(i - 1);
                // Members with the short chain do not read cost or commission, so 0 is passed in
                // their place. The expected figures come from the original, unrounded inputs,
                // although the table by now holds rounded ones.
                const PartidaCalculada c = CalcularPartida(e.at(0).toDouble(), e.at(1).toDouble(), e.at(2).toDouble(),
                                                           e.at(3).toDouble(), d.completa ? e.at(4).toDouble() : 0,
                                                           d.completa ? e.at(5).toDouble() : 0);
                const QVariantMap l = leerLinea(bd, miembro, QStringLiteral("3-C"), i);
                QCOMPARE_EXACTO(l.value("precio").toDouble(), c.precio);
                QCOMPARE_EXACTO(l.value("subtotal").toDouble(), c.subtotal);
                QCOMPARE_EXACTO(l.value("total").toDouble(), c.total);
                if (d.completa)
                    QCOMPARE_EXACTO(l.value("utilidad").toDouble(), c.utilidad);
                total += c.total;
            }
            // The lines' sum to the four decimals they carry.
            QCOMPARE_EXACTO(bd.escalar(QStringLiteral("select total from [%1] where [%2] = ?").arg(d.tabla, d.clave),
                                       {QStringLiteral("3-C")})
                                .toDouble(),
                            Round(total, 4));
        }
    }

    // The header sums add the lines in item order (a line without item first),
    // whatever order the rows were stored in: the same last bit on both kinds.
    // Here the order of storing adds to 1.7, the item order to
    // 1.6999999999999997, which the header keeps to four decimals: 1.7.
    void sumasEnOrdenDeItem_data()
    {
        QTest::addColumn<int>("miembro");
        QTest::newRow("remision") << int(Remision);
        QTest::newRow("pedido") << int(Pedido);
        QTest::newRow("nota_cliente") << int(NotaCliente);
    }

    void sumasEnOrdenDeItem()
    {
        QFETCH(int, miembro);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const DefMiembro d = def(miembro);
        agregarCabecera(bd, miembro, QStringLiteral("7-B"));
        // Stored in the order 3, 1, none, 2. By item, with the missing one first, the prices add
        // as 0.1 + 0.7 + 0.3 + 0.6. The QVariant is built from a type and has no value, so it is a
        // Null that still counts as an int.
        const QList<QPair<QVariant, double>> lineas{
            {3, 0.6}, {1, 0.7}, {QVariant(QMetaType::fromType<int>()), 0.1}, {2, 0.3}};
        for (const auto &[item, precio] : lineas)
            agregarLinea(bd, miembro, QStringLiteral("7-B"), {1.0, precio, 0.0, 0.0}, item);
        recalcular(bd, miembro, QStringLiteral("7-B"));
        // With no discount and no tax the three columns are the same sum, so each must show the
        // same 1.7.
        for (const char *columna : {"importe", "subtotal", "total"})
            QCOMPARE_EXACTO(bd.escalar(QStringLiteral("select %1 from [%2] where [%3] = ?")
                                           .arg(QLatin1String(columna), d.tabla, d.clave),
                                       {QStringLiteral("7-B")})
                                .toDouble(),
                            1.7);
    }

    // A header figure is its lines' sum to four decimals, the decimals the
    // lines carry. Added as doubles, 71866610.594 + 0.0005 + 0.0005 comes to
    // 71866610.59499998, under the half cent that the lines make and that a
    // document's file and page state (.595, .60), so that a window rounding
    // the stored double shows .59. A retention taken from a sum can leave the
    // same hair (71866610.595 - 0.04). Twenty-one changed lines are rewritten
    // by statements in the database, three one by one: the same stored figure
    // either way, and the database's own rounding of the plain sum gives it
    // too. The summary row carries the header's total.
    void mitadDeCentavo_data()
    {
        QTest::addColumn<int>("miembro");
        QTest::addColumn<QList<double>>("precios");
        QTest::addColumn<double>("retencion");
        QTest::addColumn<double>("total");
        // Three lines are few enough to be written one by one. Their exact sum is 71866610.594 +
        // 0.001 = 71866610.595.
        const QList<double> tres{71866610.594, 0.0005, 0.0005};
        // Starts 0.01 lower, because the twenty small lines add 20 x 0.0005 = 0.01. Both lists
        // thus end at the same 71866610.595, and the same expected total serves for both ways of
        // writing the lines.
        QList<double> veintiuna{71866610.585};
        for (int i = 0; i < 20; ++i)
            veintiuna << 0.0005;
        // Indexed by Miembro, so the names must stay in the order of the enum.
        const char *const nombres[] = {"factura", "remision",     "cotizacion",     "pedido",  "nota_cliente",
                                       "compra",  "orden_compra", "nota_proveedor", "traspaso"};
        for (int m = Factura; m <= Traspaso; ++m) {
            QTest::addRow("%s_tres_lineas", nombres[m]) << m << tres << 0.0 << 71866610.595;
            QTest::addRow("%s_veintiuna_lineas", nombres[m]) << m << veintiuna << 0.0 << 71866610.595;
        }
        // These are the members whose recomputation takes a retention. The 0.04 makes
        // 71866610.555, so the subtraction can bring back a stray last bit after the sum has been
        // rounded; the total has to be rounded again.
        for (int m : {Factura, Compra, NotaProveedor}) {
            QTest::addRow("%s_retencion_10", nombres[m]) << m << tres << 10.0 << 71866600.595;
            QTest::addRow("%s_retencion_0_04", nombres[m]) << m << tres << 0.04 << 71866610.555;
        }
    }

    void mitadDeCentavo()
    {
        QFETCH(int, miembro);
        QFETCH(QList<double>, precios);
        QFETCH(double, retencion);
        QFETCH(double, total);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const DefMiembro d = def(miembro);
        const QString doc = QStringLiteral("71-FD");
        agregarCabecera(bd, miembro, doc);
        double suma = 0;
        for (int i = 0; i < precios.size(); ++i) {
            agregarLinea(bd, miembro, doc, {1.0, precios.at(i), 0.0, 0.0}, i + 1);
            suma += precios.at(i);
        }
        // Guards the test itself: if the plain sum of doubles were not below the true figure, the
        // case would pass without proving anything about rounding.
        QVERIFY(suma < 71866610.595); // the hair the header must not keep
        const QString descripcion = QStringLiteral("SERVICIOS");
        const QDateTime fecha(QDate(2024, 3, 5), QTime(0, 0));
        // Invoices and customer notes are called directly so that they get a description and a
        // date, without which there would be no summary row to compare at the end.
        if (miembro == Factura)
            RecalcularTotalesFactura(bd, d.tabla, d.clave, doc, retencion, 0, 0, descripcion, fecha, 16, 3);
        else if (miembro == NotaCliente)
            RecalcularTotalesNotaCliente(bd, d.tabla, d.clave, doc, fecha, descripcion, 16, 3);
        else
            recalcular(bd, miembro, doc, retencion);

        auto cabecera = [&](const char *columna) {
            return bd
                .escalar(QStringLiteral("select [%1] from [%2] where [%3] = ?")
                             .arg(QLatin1String(columna), d.tabla, d.clave),
                         {doc})
                .toDouble();
        };
        QCOMPARE_EXACTO(cabecera("importe"), 71866610.595);
        QCOMPARE_EXACTO(cabecera("subtotal"), 71866610.595);
        QCOMPARE_EXACTO(cabecera("total"), total);
        // Rounds the plain sum, less the retention, with the expression that the database layer
        // supplies, and expects the stored total. This ties the SQL rounding and the stored header
        // to one answer.
        QCOMPARE_EXACTO(
            bd.escalar(QStringLiteral("select ") + bd.redondeo(QStringLiteral("?"), 4), {suma - retencion}).toDouble(),
            total);
        if (miembro == Factura || miembro == NotaCliente)
            QCOMPARE_EXACTO(
                bd.escalar(QStringLiteral("select total from [%1 resumen] where [%2] = ?").arg(d.tabla, d.clave), {doc})
                    .toDouble(),
                total);
    }

    // The one summary row of an invoice ("CORTE") or a customer credit note
    // ("NOTA"): written with a description, rewritten (not added) by a second
    // save, left alone by an empty description; the company's VAT rate whatever
    // the lines hold, the user's store, and the date without its time of day.
    void resumen_data()
    {
        QTest::addColumn<int>("miembro");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("unidad");
        QTest::newRow("factura") << int(Factura) << "CORTE"
                                 << "CORTE";
        QTest::newRow("nota_cliente") << int(NotaCliente) << "NOTA"
                                      << "NA";
    }

    void resumen()
    {
        QFETCH(int, miembro);
        QFETCH(QString, codigo);
        QFETCH(QString, unidad);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const DefMiembro d = def(miembro);
        const QString resumen = QStringLiteral("[%1 resumen]").arg(d.tabla);
        const QString doc = QStringLiteral("12-A");
        agregarCabecera(bd, miembro, doc);
        // The two lines give importe 100 + 50 = 150, descuento 0 + 5, subtotal 100 + 45 = 145 and
        // iva 16 + 0, so the total before retentions is 161. Their tax rates of 16 and 0 differ
        // from the 8 of the last save on purpose.
        agregarLinea(bd, miembro, doc, {1.0, 100.0, 0.0, 16.0}, 1);
        agregarLinea(bd, miembro, doc, {2.0, 25.0, 10.0, 0.0}, 2);
        auto guardar = [&](const QString &descripcion, const QDateTime &fecha, double impuesto) {
            if (miembro == Factura)
                RecalcularTotalesFactura(bd, d.tabla, d.clave, doc, 10.0, 10.6667, 0.0, descripcion, fecha, impuesto,
                                         3);
            else
                RecalcularTotalesNotaCliente(bd, d.tabla, d.clave, doc, fecha, descripcion, impuesto, 3);
        };
        // Each save differs in description, date and rate, so the checks below show which one the
        // row comes from. The times of day are not midnight, so that dropping them can be seen.
        guardar(QStringLiteral("SERVICIOS DE MARZO"), QDateTime(QDate(2024, 3, 5), QTime(17, 45, 12)), 16);
        guardar(QStringLiteral("SERVICIOS DE ABRIL"), QDateTime(QDate(2024, 4, 6), QTime(9, 1, 2)), 8);
        // leaves the row as it was
        guardar(QString(), QDateTime(QDate(2025, 1, 1), QTime(1, 1, 1)), 16);

        // Three saves must leave one row. It also allows the query that follows to read the table
        // without a where clause.
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from %1").arg(resumen)).toInt(), 1);
        Consulta c(bd, QStringLiteral("select %1, fecha, codigo, descripcion, unidad, cantidad, precio, importe, "
                                      "descuento, subtotal, impuesto, iva, total, tienda, item from %2")
                           .arg(d.clave, resumen));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toString(), doc);
        // The second save's day at midnight: the row follows the latest described save, and the
        // third one, dated 2025, has left no trace.
        QCOMPARE(c.valor(1).toDateTime(), QDateTime(QDate(2024, 4, 6), QTime(0, 0)));
        QCOMPARE(c.valor(2).toString(), codigo);
        QCOMPARE(c.valor(3).toString(), QStringLiteral("SERVICIOS DE ABRIL"));
        QCOMPARE(c.valor(4).toString(), unidad);
        QCOMPARE_EXACTO(c.valor(5).toDouble(), 1);
        QCOMPARE_EXACTO(c.valor(6).toDouble(), 150); // the lines' importe
        QCOMPARE_EXACTO(c.valor(7).toDouble(), 150);
        QCOMPARE_EXACTO(c.valor(8).toDouble(), 5);
        QCOMPARE_EXACTO(c.valor(9).toDouble(), 145);
        // The rate and the tax do not have to agree: the row shows 8 %, while its iva of 16 is the
        // sum of what the lines charge.
        QCOMPARE_EXACTO(c.valor(10).toDouble(), 8); // the company rate at the last save
        QCOMPARE_EXACTO(c.valor(11).toDouble(), 16);
        // Only the invoice takes retentions, 161 - 10 - 10.6667 = 140.3333. The customer note
        // keeps the full 161.
        const double total = miembro == Factura ? 161.0 - 10.0 - 10.6667 - 0.0 : 161.0;
        QCOMPARE_EXACTO(c.valor(12).toDouble(), total);
        QCOMPARE(c.valor(13).toInt(), 3);
        QCOMPARE(c.valor(14).toInt(), 1);
        const double cabecera =
            bd.escalar(QStringLiteral("select total from [%1] where [%2] = ?").arg(d.tabla, d.clave), {doc}).toDouble();
        QCOMPARE_EXACTO(cabecera, total);
        // These two columns are checked for the invoice alone. The summary row has no cost, so its
        // profit equals the subtotal of 145.
        if (miembro == Factura) {
            QCOMPARE_EXACTO(bd.escalar(QStringLiteral("select costototal from %1").arg(resumen)).toDouble(), 0);
            QCOMPARE_EXACTO(bd.escalar(QStringLiteral("select utilidad from %1").arg(resumen)).toDouble(), 145);
        }
    }

    // A Null input stops the recomputation with the invalid-use-of-Null error,
    // and the caller's whole operation goes: nothing of its unit of work stays.
    // Columns that a member's chain does not read may be Null.
    void nulo_data()
    {
        QTest::addColumn<int>("miembro");
        QTest::addColumn<QVariantList>("linea");
        QTest::addColumn<bool>("falla");
        QTest::newRow("factura_costo_nulo")
            << int(Factura) << QVariantList{1.0, 2.0, 0.0, 16.0, QVariant(), 0.0} << true;
        QTest::newRow("remision_cantidad_nula") << int(Remision) << QVariantList{QVariant(), 2.0, 0.0, 16.0} << true;
        QTest::newRow("compra_dcto_nulo") << int(Compra) << QVariantList{1.0, 2.0, QVariant(), 16.0} << true;
        // The short chain of an order reads neither cost nor commission, so Nulls there must do no
        // harm. This is the one row that goes through to the commit.
        QTest::newRow("pedido_costo_nulo_no_se_lee")
            << int(Pedido) << QVariantList{1.0, 2.0, 0.0, 16.0, QVariant(), QVariant()} << false;
    }

    void nulo()
    {
        QFETCH(int, miembro);
        QFETCH(QVariantList, linea);
        QFETCH(bool, falla);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const DefMiembro d = def(miembro);
        agregarCabecera(bd, miembro, QStringLiteral("1-A"), {{"obs", "ANTES"}});
        agregarLinea(bd, miembro, QStringLiteral("1-A"), linea, 1);
        // A healthy second line with nine decimals in its quantity. Whether it was rounded to
        // eight tells afterwards if the work on the other lines was kept or undone.
        agregarLinea(bd, miembro, QStringLiteral("1-A"), {1.234567891, 3.0, 0.0, 16.0}, 2);
        bool fallo = false;
        try {
            // The unit of work lives inside the try block, so when the recomputation throws it is
            // destroyed before the handler runs, without having been confirmed. The change to obs
            // made through it must then be undone along with the lines.
            UnidadDeTrabajo t(bd);
            bd.ejecutar(QStringLiteral("update [%1] set obs = 'DESPUES'").arg(d.tabla));
            recalcular(bd, miembro, QStringLiteral("1-A"));
            t.confirmar();
        } catch (const ErrorVeltrano &e) {
            fallo = true;
            QCOMPARE(e.descripcion(), QStringLiteral("Uso no válido de Null"));
            QCOMPARE(e.numero(), 94);
        }
        // Checked outside the handler, so that a row expected to fail does not pass when nothing
        // is thrown.
        QCOMPARE(fallo, falla);
        const QString obs = bd.escalar(QStringLiteral("select obs from [%1]").arg(d.tabla)).toString();
        const QVariantMap otra = leerLinea(bd, miembro, QStringLiteral("1-A"), 2);
        // After a failure the header text, the quantity and the placeholder total of 7.777 must
        // all be as first stored. After success the quantity is 1.23456789, rounded to eight
        // decimals.
        if (falla) {
            QCOMPARE(obs, QStringLiteral("ANTES"));
            QCOMPARE_EXACTO(otra.value("cantidad").toDouble(), 1.234567891);
            QCOMPARE_EXACTO(otra.value("total").toDouble(), 7.777);
        } else {
            QCOMPARE(obs, QStringLiteral("DESPUES"));
            QCOMPARE_EXACTO(otra.value("cantidad").toDouble(), 1.23456789);
        }
    }

    // A key that no header holds: its lines are recomputed, no error.
    void claveSinCabecera()
    {
        BasePrueba p;
        // The line is stored without its invoice. The recomputation must still bring its total to
        // 32.886, and the update of a header that is not there must not create one.
        agregarLinea(p.bd(), Factura, QStringLiteral("99-Z"), {3.0, 10.5, 10.0, 16.0, 6.333, 5.0});
        RecalcularTotalesFactura(p.bd(), "facturas", "factura", "99-Z", 0, 0, 0, QString(), QDateTime(), 16, 3);
        QCOMPARE_EXACTO(leerLinea(p.bd(), Factura, QStringLiteral("99-Z")).value("total").toDouble(), 32.886);
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from facturas")).toInt(), 0);
    }

    // Adjustments: the signed value of the stock moved, an empty cost counting 0;
    // a Null entry fails and the adjustment keeps its previous total.
    void ajuste_data()
    {
        QTest::addColumn<QList<QVariantList>>("lineas"); // entradas, salidas, costo
        QTest::addColumn<QVariant>("total");             // null: fails
        // 5 in at a cost of 2.5 makes 12.5, and the 2 that go out have no cost and add 0. Only a
        // missing cost is forgiven; the row entradas_nulas shows that a missing quantity is not.
        QTest::newRow("entrada_y_salida_sin_costo")
            << QList<QVariantList>{{5.0, 0.0, 2.5}, {0.0, 2.0, QVariant()}} << QVariant(12.5);
        // Stock that leaves counts against the total: -3 x 1.25 = -3.75.
        QTest::newRow("salida_negativa") << QList<QVariantList>{{0.0, 3.0, 1.25}} << QVariant(-3.75);
        QTest::newRow("sin_lineas") << QList<QVariantList>{} << QVariant(0.0);
        QTest::newRow("entradas_nulas") << QList<QVariantList>{{QVariant(), 1.0, 2.0}} << QVariant();
    }

    void ajuste()
    {
        QFETCH(QList<QVariantList>, lineas);
        QFETCH(QVariant, total);
        BasePrueba p;
        // The header starts at 99, a figure that none of the rows produces, so a total that was
        // not rewritten can be recognised.
        InsertarFilaValida(p.bd(), "ajustes de inventario", {{"ajuste", "3-A"}, {"total", 99.0}});
        for (const QVariantList &l : lineas)
            InsertarFilaValida(p.bd(), "ajustes de inventario detalles",
                               {{"ajuste", "3-A"}, {"entradas", l.at(0)}, {"salidas", l.at(1)}, {"costo", l.at(2)}});
        if (total.isNull()) {
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, RecalcularTotalAjuste(p.bd(), QStringLiteral("3-A")));
            // From here on total holds the figure that must have survived the failure, which lets
            // both branches share the final comparison.
            total = 99.0;
        } else {
            RecalcularTotalAjuste(p.bd(), QStringLiteral("3-A"));
        }
        QCOMPARE_EXACTO(p.bd().escalar(QStringLiteral("select total from [ajustes de inventario]")).toDouble(),
                        total.toDouble());
    }

    // The linked-document list: each linked key once, as a literal with its
    // apostrophes doubled; "''" for lines without links or no lines.
    void documentosRelacionados_data()
    {
        QTest::addColumn<QVariantList>("vinculos"); // one per line of invoice 1-A
        QTest::addColumn<QStringList>("esperado");  // the list's keys, in any order
        QTest::addColumn<QString>("textoExacto");   // when the text itself is fixed
        // Two lines point to the same document and it must be listed once. The expected keys are
        // written in sorted order because the test sorts what it reads.
        QTest::newRow("dos_documentos") << QVariantList{"12-A", "12-A", "15-A"} << QStringList{"12-A", "15-A"}
                                        << QString();
        QTest::newRow("sin_vinculo") << QVariantList{"", QVariant()} << QStringList{} << "''";
        QTest::newRow("sin_lineas") << QVariantList{} << QStringList{} << "''";
        // The doubled apostrophe belongs to the SQL literal only: the text reads 'O''B-1', and
        // LeerListaClaves must give back O'B-1 with a single one.
        QTest::newRow("apostrofe") << QVariantList{"O'B-1"} << QStringList{"O'B-1"} << "'O''B-1'";
    }

    void documentosRelacionados()
    {
        QFETCH(QVariantList, vinculos);
        QFETCH(QStringList, esperado);
        QFETCH(QString, textoExacto);
        BasePrueba p;
        for (int i = 0; i < vinculos.size(); ++i)
            InsertarFilaValida(p.bd(), "facturas detalles",
                               {{"factura", "1-A"}, {"item", i + 1}, {"remision", vinculos.at(i)}});
        // A line of another invoice, whose link 99-A must not appear in the list for 1-A. It also
        // keeps the table from being empty in the row without lines.
        InsertarFilaValida(p.bd(), "facturas detalles", {{"factura", "2-A"}, {"remision", "99-A"}});
        const QString lista = DocumentosRelacionados(p.bd(), "facturas", "factura", "1-A", "remision");
        if (!textoExacto.isEmpty())
            QCOMPARE(lista, textoExacto);
        // Reads the text back into keys, so that the test does not depend on the order in which
        // the list was written. Sorting is needed for the comparison with esperado.
        QStringList claves = LeerListaClaves(lista).value();
        claves.sort();
        QCOMPARE(claves, esperado);
    }

    // A failed lookup throws; it never answers the empty text (every document).
    void documentosRelacionadosFalla()
    {
        BasePrueba p;
        // Removing the table is a simple way to make the query itself fail. The second call fails
        // for another reason: the table is there, but the column name holds a closing bracket and
        // matches no column.
        BorrarTabla(p.bd(), QStringLiteral("cxc detalles"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, DocumentosRelacionados(p.bd(), "cxc", "pago", "1-A", "factura"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano,
                                 DocumentosRelacionados(p.bd(), "facturas", "factura", "1-A", "remision] --"));
    }
};

// As the class lives in a .cpp file, the .moc include after this line has to stay for the Q_OBJECT
// code to be compiled in.
VELTRANO_PRUEBA(TstTotales)
#include "tst_totales.moc"
