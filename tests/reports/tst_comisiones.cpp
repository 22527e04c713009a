// The agents' commissions on a real company database of each kind: the
// tier of a day count, the amount at full precision, the two "Mostrar"
// choices, the per-invoice percentage, and the rows of the one statement
// against an invoice-by-invoice reading of a seeded company.
#include "common/sesion/basetemporal.h"
#include "reports/cobranza/comisiones.h"

#include "filaprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QtTest>

#include <memory>
#include <random>

// Checks the commission rows that FilasComisiones reads, in both modes, by rangos of days and by
// the invoice's own commission. Small companies seeded through agente, factura and pago are
// compared with rows written by hand, and a larger pseudo-random one with porFactura, a slower
// second reading that queries the payments of one invoice at a time. Rows are compared as the
// one-line texts texto builds, so a failure shows all the fields at once. Each test gets a new
// session database from init, and the current day is passed in as kHoy, so the results do not
// depend on the clock. The declaration below lets a TramosAgente travel through the data tables.
Q_DECLARE_METATYPE(TramosAgente)

namespace {

// Fills the day limits pair by pair: range k goes to slots 2k and 2k + 1, so {46, 75} in second
// place becomes dias[2] = 46 and dias[3] = 75. A null QVariant becomes an empty limit, and ranges
// not listed keep the limits a new TramosAgente has.
TramosAgente tramos(std::initializer_list<std::pair<QVariant, QVariant>> rangos)
{
    TramosAgente t;
    int k = 0;
    for (const auto &[desde, hasta] : rangos) {
        t.dias.at(std::size_t(2 * k)) = desde.isNull() ? std::nullopt : std::optional<qint64>(desde.toLongLong());
        t.dias.at(std::size_t(2 * k + 1)) = hasta.isNull() ? std::nullopt : std::optional<qint64>(hasta.toLongLong());
        ++k;
    }
    // The percentages are 1, 2, 3 and 4, equal to the number of their range, so a test can check
    // the percentage against the range expected.
    for (int i = 0; i < 4; ++i)
        t.comision.at(std::size_t(i)) = double(i + 1);
    return t;
}

// One row as fifteen fields joined by bars. A null date, method or bank prints as "-", which keeps
// it apart from an empty text, and dates are cut to ten characters so that a time of day does not
// count in the comparison. Percentage and commission keep 15 significant digits, so a result
// rounded to cents would show as a difference.
QString texto(const FilaComision &r)
{
    const auto dia = [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString().left(10); };
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15")
        .arg(r.Item)
        .arg(r.Agente)
        .arg(r.NombreAgente, r.Factura, dia(r.Fecha), r.NombreCliente)
        .arg(r.Total)
        .arg(dia(r.FechaAbono), r.Pago.isNull() ? QStringLiteral("-") : r.Pago.toString(),
             r.Banco.isNull() ? QStringLiteral("-") : r.Banco.toString())
        .arg(r.Abono)
        .arg(r.Dias)
        .arg(r.Porcentaje, 0, 'g', 15)
        .arg(r.Comision, 0, 'g', 15)
        .arg(r.Rango);
}

QStringList textos(const std::vector<FilaComision> &filas)
{
    QStringList r;
    for (const FilaComision &f : filas)
        r << texto(f);
    return r;
}

} // namespace

class TstComisiones : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Valid between init and cleanup, while m_sesion holds a session.
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // Stands for today in every call. The days of unpaid invoices are counted up to it: from
    // 2026-09-01 they are 107.
    const QDate kHoy{2026, 12, 17};

    // The last day is included: a payment on 2026-12-31 counts and one on 2027-01-01 does not. The
    // customer, agent, method and bank filters are left as a new FiltrosCxC has them.
    FiltrosCxC diciembre() const
    {
        FiltrosCxC f;
        f.desde = QDate(2026, 12, 1);
        f.hasta = QDate(2026, 12, 31);
        return f;
    }

    // An agent with adjoining ranges that pay 3, 2, 1 and 0.5 %. No range takes a negative day
    // count or one over 365; ElegirRango gives those the fourth percentage.
    void agente(int numero, const QString &nombre)
    {
        InsertarFilaValida(bd(), QStringLiteral("agentes"),
                           {{"numero", numero},
                            {"nombre", nombre},
                            {"dias1", 0},
                            {"dias2", 45},
                            {"comision1", 3.0},
                            {"dias3", 46},
                            {"dias4", 75},
                            {"comision2", 2.0},
                            {"dias5", 76},
                            {"dias6", 105},
                            {"comision3", 1.0},
                            {"dias7", 106},
                            {"dias8", 365},
                            {"comision4", 0.5}});
    }

    // comision is an amount of money, not a percentage: 30 on a total of 1000 is what the
    // per-invoice mode turns into 3 %.
    void factura(const QString &clave, const QString &serie, int folio, int cliente, int agente, double total,
                 double comision, const QDate &fecha)
    {
        InsertarFilaValida(bd(), QStringLiteral("facturas"),
                           {{"factura", clave},
                            {"serie", serie},
                            {"folio", folio},
                            {"cliente", cliente},
                            {"agente", agente},
                            {"fecha", fecha},
                            {"total", total},
                            {"comision", comision},
                            {"esquema", "CFDI"},
                            {"status", "POR COBRAR"},
                            {"periodo", fecha.year()}});
    }

    // Writes a payment's header and its lines. The header's amount is the sum of the lines, items
    // count from 1 in the order given, and each line repeats the header's customer and date, the
    // date being what the period is tested on. A status of BAJA makes it a cancelled payment.
    void pago(const QString &clave, int cliente, const QDateTime &fecha, int metodo, int banco,
              const QList<std::pair<QString, double>> &lineas, const QString &status = QStringLiteral("ALTA"))
    {
        double total = 0;
        for (const auto &l : lineas)
            total += l.second;
        InsertarFilaValida(bd(), QStringLiteral("cxc"),
                           {{"pago", clave},
                            {"fecha", fecha},
                            {"cliente", cliente},
                            {"metodo", metodo},
                            {"banco", banco},
                            {"abono", total},
                            {"status", status},
                            {"periodo", fecha.date().year()}});
        int item = 0;
        for (const auto &[f, importe] : lineas)
            InsertarFilaValida(bd(), QStringLiteral("cxc detalles"),
                               {{"pago", clave},
                                {"item", ++item},
                                {"factura", f},
                                {"abono", importe},
                                {"cliente", cliente},
                                {"fecha", fecha}});
    }

    // The commissions as an invoice-by-invoice reading gives them: the
    // invoices by folio, each one's period lines by date, the rows built as
    // the work table holds them.
    std::vector<FilaComision> porFactura(const FiltrosCxC &f, bool todas, ModoComision modo)
    {
        const bool rangos = modo == ModoComision::PorRangos;
        // The two modes treat a missing agent differently. By ranges, the inner join drops an
        // invoice whose agent has no row, since there are no limits to apply. By invoice, the
        // subselect keeps it with a null name, and the test on escribe below decides. The column
        // positions matter: the code below reads the limits and percentages by index.
        QString sql = rangos ? QStringLiteral("select f.factura, f.fecha, l.nombre, a.nombre, f.agente, f.total, "
                                              "a.dias1, a.dias2, a.comision1, a.dias3, a.dias4, a.comision2, a.dias5, "
                                              "a.dias6, a.comision3, a.comision4 from facturas f inner join clientes "
                                              "l on f.cliente = l.numero inner join agentes a on f.agente = a.numero "
                                              "where 1 = 1")
                             : QStringLiteral("select f.factura, f.fecha, l.nombre, (select a.nombre from agentes a "
                                              "where a.numero = f.agente), f.agente, f.total, f.comision from "
                                              "facturas f inner join clientes l on f.cliente = l.numero where 1 = 1");
        // Values are appended together with the condition that holds their mark, so that their
        // order matches the order of the marks in the statement.
        QVariantList v;
        if (f.cliente > 0)
            sql += QStringLiteral(" and l.numero = ?"), v << f.cliente;
        if (f.agente > 0)
            sql += QStringLiteral(" and f.agente = ?"), v << f.agente;
        sql += QStringLiteral(" order by f.folio, f.factura");
        std::vector<FilaComision> r;
        Consulta facturas(bd(), sql);
        facturas.enlazar(v);
        facturas.ejecutar();
        // Numbered across the whole result, not per invoice, so it has to live outside the loop.
        int item = 0;
        while (facturas.siguiente()) {
            // The upper limit is the day after hasta with a strict comparison, so lines at any
            // hour of the last day are included. Method and bank names come from subselects, which
            // leaves them null instead of losing the line when the catalogue has no such row.
            QString lineas = QStringLiteral(
                "select d.fecha, d.abono, (select m.nombre from metodos m where m.numero = c.metodo), (select "
                "b.nombre from bancos b where b.numero = c.banco) from cxc c inner join [cxc detalles] d on c.pago = "
                "d.pago where c.status <> 'BAJA' and d.factura = ? and d.fecha >= ? and d.fecha < ?");
            QVariantList vl{facturas.valor(0), f.desde, f.hasta.addDays(1)};
            if (f.metodo > 0)
                lineas += QStringLiteral(" and c.metodo = ?"), vl << f.metodo;
            if (f.banco > 0)
                lineas += QStringLiteral(" and c.banco = ?"), vl << f.banco;
            // Lines of one day are ordered by item and then by payment, because a payment may
            // carry the same invoice on several lines and the comparison depends on the order.
            lineas += QStringLiteral(" order by d.fecha, d.item, d.pago");
            Consulta c(bd(), lineas);
            c.enlazar(vl);
            c.ejecutar();
            FilaComision base;
            base.Factura = facturas.valor(0).toString();
            base.Fecha = facturas.valor(1);
            base.Agente = facturas.valor(4).toInt();
            base.Total = facturas.valor(5).toDouble();
            // When the stored date does not convert directly, as with a text that also holds a
            // time, its first ten characters are read as an ISO date.
            const QDate fecha = base.Fecha.toDate().isValid()
                                    ? base.Fecha.toDate()
                                    : QDate::fromString(base.Fecha.toString().left(10), Qt::ISODate);
            // The invoice's percentage is its commission over its total: 30 / 1000 * 100 = 3. A
            // total of zero gives 0 instead of a division by zero.
            double p = 0;
            if (!rangos)
                p = base.Total == 0 ? 0 : facturas.valor(6).toDouble() / base.Total * 100;
            // By invoice, a row needs an agent number above 0 and a percentage above 0. An agent
            // number that the catalogue lacks still passes, with an empty name.
            const bool escribe = rangos || (base.Agente > 0 && p > 0);
            // Tells whether the invoice had any line in the period under the method and bank
            // filters. An invoice paid only by another method therefore counts as unpaid when
            // todas is set.
            bool hubo = false;
            while (c.siguiente()) {
                hubo = true;
                if (!escribe)
                    continue;
                FilaComision x = base;
                // Names are cut to 50 and 150 characters here, as the method and bank are to 50
                // below.
                x.NombreCliente = facturas.valor(2).toString().left(50);
                x.NombreAgente = facturas.valor(3).toString().left(150);
                x.FechaAbono = c.valor(0);
                x.Abono = c.valor(1).toDouble();
                x.Pago = c.valor(2).isNull() ? QVariant() : QVariant(c.valor(2).toString().left(50));
                x.Banco = c.valor(3).isNull() ? QVariant() : QVariant(c.valor(3).toString().left(50));
                const QDate abono = c.valor(0).toDate().isValid()
                                        ? c.valor(0).toDate()
                                        : QDate::fromString(c.valor(0).toString().left(10), Qt::ISODate);
                // Signed: a payment dated before its invoice gives a negative count, which matches
                // none of the seeded agents' ranges and so falls to the fourth percentage.
                x.Dias = fecha.daysTo(abono);
                if (rangos) {
                    TramosAgente t;
                    // Positions of dias1 to dias6 in the statement above; the percentages between
                    // them are at 8, 11 and 14, and the fourth at 15. The fourth range's limits
                    // are not read, as that percentage is what remains when the first three do not
                    // match.
                    const int col[6] = {6, 7, 9, 10, 12, 13};
                    for (int k = 0; k < 6; ++k)
                        t.dias.at(std::size_t(k)) = facturas.valor(col[k]).isNull()
                                                        ? std::nullopt
                                                        : std::optional<qint64>(facturas.valor(col[k]).toLongLong());
                    t.comision = {facturas.valor(8), facturas.valor(11), facturas.valor(14), facturas.valor(15)};
                    // The same ElegirRango that the rangos test checks on its own, so this reading
                    // is independent in its rows and order but not in the choice of range.
                    const RangoComision rr = ElegirRango(x.Dias, t);
                    x.Rango = qint16(rr.rango);
                    x.Porcentaje = rr.porcentaje;
                } else {
                    x.Porcentaje = p;
                }
                x.Comision = x.Abono * x.Porcentaje / 100;
                x.Item = ++item;
                r.push_back(x);
            }
            // An invoice without lines gives one row with no payment, amount, percentage or
            // commission. Its days are counted to kHoy by invoice and stay 0 by ranges: A-2 below
            // shows 107 and 0.
            if (!hubo && todas && escribe) {
                FilaComision x = base;
                x.NombreCliente = facturas.valor(2).toString();
                x.NombreAgente = facturas.valor(3).toString();
                if (!rangos)
                    x.Dias = fecha.daysTo(kHoy);
                x.Item = ++item;
                r.push_back(x);
            }
        }
        return r;
    }

private Q_SLOTS:
    void init()
    {
        // Each test starts on a new database. Payment methods are not inserted, yet the expected
        // rows name method 2 as EFECTIVO, so the session's database already brings them. Agents 0
        // and 9, used further down, are left without a row on purpose.
        m_sesion = std::make_unique<SesionPrueba>();
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 1}, {"nombre", "ANA"}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 2}, {"nombre", "LUIS"}});
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 1}, {"nombre", "BANORTE"}});
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 2}, {"nombre", "HSBC"}});
        agente(7, QStringLiteral("PEDRO"));
        agente(8, QStringLiteral("MARIA"));
    }

    void cleanup() { m_sesion.reset(); }

    void rangos_data()
    {
        QTest::addColumn<TramosAgente>("t");
        QTest::addColumn<int>("dias");
        QTest::addColumn<int>("rango");
        const TramosAgente normales = tramos({{0, 45}, {46, 75}, {76, 105}, {106, 365}});
        QTest::newRow("45 -> 1") << normales << 45 << 1;
        QTest::newRow("46 -> 2") << normales << 46 << 2;
        // 45 lies in both 0-50 and 40-80, and the first range that matches wins.
        QTest::newRow("traslape 45 -> 1") << tramos({{0, 50}, {40, 80}, {200, 300}}) << 45 << 1;
        // 40 falls between 30 and 46. The fourth percentage applies although no fourth range was
        // given.
        QTest::newRow("hueco 40 -> 4") << tramos({{0, 30}, {46, 75}, {76, 105}}) << 40 << 4;
        QTest::newRow("400 -> 4") << normales << 400 << 4;
        QTest::newRow("-3 -> 4") << normales << -3 << 4;
        QTest::newRow("-3 en un rango -> 1") << tramos({{-5, 10}}) << -3 << 1;
        // A range with an empty limit matches nothing, so 10 days pass over the first range, which
        // ends at 45, and land in the second.
        QTest::newRow("cota vacia") << tramos({{QVariant(), 45}, {0, 75}}) << 10 << 2;
    }
    void rangos()
    {
        QFETCH(TramosAgente, t);
        QFETCH(int, dias);
        QFETCH(int, rango);
        const RangoComision r = ElegirRango(dias, t);
        QCOMPARE(r.rango, rango);
        QCOMPARE(r.porcentaje, double(rango));
    }

    // The count is signed and follows the calendar: 2028 is a leap year, so February 28 to March 1
    // is 2 days.
    void diasEntre()
    {
        QCOMPARE(DiasEntre(QDate(2026, 11, 1), QDate(2026, 12, 16)), 45);
        QCOMPARE(DiasEntre(QDate(2026, 12, 4), QDate(2026, 12, 1)), -3);
        QCOMPARE(DiasEntre(QDate(2028, 2, 28), QDate(2028, 3, 1)), 2);
    }

    // 1,234.56 at 3 % is 37.0368, kept whole.
    void importeSinRedondear()
    {
        factura(QStringLiteral("A-1"), QStringLiteral("A"), 1, 1, 7, 2000, 0, QDate(2026, 11, 20));
        pago(QStringLiteral("P-1"), 1, QDateTime(QDate(2026, 12, 10), QTime(11, 0)), 2, 1,
             {{QStringLiteral("A-1"), 1234.56}});
        const std::vector<FilaComision> r = FilasComisiones(bd(), diciembre(), false, ModoComision::PorRangos, kHoy);
        QCOMPARE(r.size(), std::size_t(1));
        QCOMPARE(r.front().Dias, 20);
        QCOMPARE(r.front().Rango, 1);
        // The product is compared within floating-point tolerance; the line after it rules out the
        // amount rounded to cents, 37.04.
        QVERIFY(qFuzzyCompare(r.front().Comision, 37.0368));
        QVERIFY(r.front().Comision != 37.04);
    }

    void mostrar_data()
    {
        // Worked through for A-1: 2026-11-01 to 2026-12-10 is 39 days, inside 0-45, so 3 % of 300
        // is 9. By invoice the same 3 % comes from 30 over 1000, and the last field, the range,
        // stays 0. A-4 appears only by ranges with all invoices shown, because by invoice its
        // percentage is 0.
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("todas");
        QTest::addColumn<QStringList>("filas");
        // A-1 paid in the period twice (one of them cancelled), A-2 not at
        // all, A-3 of agent 0, A-4 of total 0, B-1 paid after the period.
        QTest::newRow("rangos, solo con pago")
            << int(ModoComision::PorRangos) << false
            << QStringList{"1|7|PEDRO|A-1|2026-11-01|ANA|1000|2026-12-10|EFECTIVO|BANORTE|300|39|3|9|1"};
        QTest::newRow("rangos, todas")
            << int(ModoComision::PorRangos) << true
            << QStringList{"1|7|PEDRO|A-1|2026-11-01|ANA|1000|2026-12-10|EFECTIVO|BANORTE|300|39|3|9|1",
                           "2|7|PEDRO|A-2|2026-09-01|ANA|500|-|-|-|0|0|0|0|0",
                           "3|8|MARIA|A-4|2026-12-01|ANA|0|-|-|-|0|0|0|0|0",
                           "4|8|MARIA|B-1|2026-12-05|LUIS|400|-|-|-|0|0|0|0|0"};
        QTest::newRow("factura, solo con pago")
            << int(ModoComision::PorFactura) << false
            << QStringList{"1|7|PEDRO|A-1|2026-11-01|ANA|1000|2026-12-10|EFECTIVO|BANORTE|300|39|3|9|0"};
        // The unpaid invoice's days run to today.
        QTest::newRow("factura, todas")
            << int(ModoComision::PorFactura) << true
            << QStringList{"1|7|PEDRO|A-1|2026-11-01|ANA|1000|2026-12-10|EFECTIVO|BANORTE|300|39|3|9|0",
                           "2|7|PEDRO|A-2|2026-09-01|ANA|500|-|-|-|0|107|0|0|0",
                           "3|8|MARIA|B-1|2026-12-05|LUIS|400|-|-|-|0|12|0|0|0"};
    }
    void mostrar()
    {
        QFETCH(int, modo);
        QFETCH(bool, todas);
        QFETCH(QStringList, filas);
        factura(QStringLiteral("A-1"), QStringLiteral("A"), 1, 1, 7, 1000, 30, QDate(2026, 11, 1));
        factura(QStringLiteral("A-2"), QStringLiteral("A"), 2, 1, 7, 500, 10, QDate(2026, 9, 1));
        factura(QStringLiteral("A-3"), QStringLiteral("A"), 3, 1, 0, 100, 5, QDate(2026, 12, 1));
        factura(QStringLiteral("A-4"), QStringLiteral("A"), 4, 1, 8, 0, 0, QDate(2026, 12, 1));
        factura(QStringLiteral("B-1"), QStringLiteral("B"), 5, 2, 8, 400, 20, QDate(2026, 12, 5));
        pago(QStringLiteral("P-1"), 1, QDateTime(QDate(2026, 12, 10), QTime(11, 0)), 2, 1,
             {{QStringLiteral("A-1"), 300}});
        pago(QStringLiteral("P-2"), 1, QDateTime(QDate(2026, 12, 11), QTime(11, 0)), 2, 1,
             {{QStringLiteral("A-1"), 50}}, QStringLiteral("BAJA"));
        // A-3 is paid within the period and still gives no row in either mode, because its agent
        // is 0.
        pago(QStringLiteral("P-3"), 1, QDateTime(QDate(2026, 12, 12), QTime(11, 0)), 2, 1,
             {{QStringLiteral("A-3"), 100}});
        pago(QStringLiteral("P-4"), 2, QDateTime(QDate(2027, 1, 1), QTime(11, 0)), 2, 1,
             {{QStringLiteral("B-1"), 100}});
        const std::vector<FilaComision> r = FilasComisiones(bd(), diciembre(), todas, ModoComision(modo), kHoy);
        QCOMPARE(textos(r), filas);
    }

    // The one statement gives the rows an invoice-by-invoice reading gives,
    // in the same order, on a company of many invoices and payments.
    void unaSentenciaComoPorFactura_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("todas");
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("metodo");
        QTest::newRow("rangos") << int(ModoComision::PorRangos) << false << 0 << 0;
        QTest::newRow("rangos, todas, cliente") << int(ModoComision::PorRangos) << true << 1 << 0;
        QTest::newRow("factura") << int(ModoComision::PorFactura) << false << 0 << 0;
        QTest::newRow("factura, todas, metodo") << int(ModoComision::PorFactura) << true << 0 << 3;
    }
    void unaSentenciaComoPorFactura()
    {
        QFETCH(int, modo);
        QFETCH(bool, todas);
        QFETCH(int, cliente);
        QFETCH(int, metodo);
        // The fixed seed repeats the same company from run to run with one build. The standard
        // does not fix how the distribution maps the numbers nor the order in which arguments are
        // evaluated, so another compiler may seed a different company; the test therefore compares
        // two readings instead of literal rows.
        std::mt19937 azar(20261217);
        const auto entre = [&azar](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
        QStringList claves;
        QList<int> clientes;
        for (int i = 1; i <= 40; ++i) {
            const QString serie = i % 2 ? QStringLiteral("A") : QStringLiteral("B");
            const QString clave = QStringLiteral("%1-%2").arg(i).arg(serie);
            const int c = entre(1, 2);
            // About one invoice in 21 has a total of zero, to reach the guard on the division.
            const double total = entre(0, 20) == 0 ? 0 : entre(100, 5000);
            // Mostly the two agents of the catalogue, a few without one or
            // of a number it lacks.
            static const int agentes[] = {0, 7, 8, 7, 8, 9};
            factura(clave, serie, i, c, agentes[entre(0, 5)], total, total * entre(0, 5) / 100.0,
                    QDate(2026, 9, 1).addDays(entre(0, 100)));
            claves << clave;
            clientes << c;
        }
        for (int p = 1; p <= 60; ++p) {
            QList<std::pair<QString, double>> lineas;
            const int n = entre(1, 3);
            const int c = entre(1, 2);
            for (int k = 0; k < n; ++k) {
                // Moves on from a random invoice to the next one of the paying customer, wrapping
                // from index 39 to 0. It ends because the customer has at least one of the forty
                // invoices. claves and clientes run in parallel, so one index serves both.
                int i = entre(0, 39);
                while (clientes.at(i) != c)
                    i = (i + 1) % 40;
                lineas.append({claves.at(i), double(entre(1, 900))});
            }
            // Payment dates run from 2026-11-20 to 2027-01-09, so some fall on either side of
            // December, and about one payment in ten is cancelled.
            pago(QStringLiteral("P-%1").arg(p), c, QDateTime(QDate(2026, 11, 20).addDays(entre(0, 50)), QTime(9, 0)),
                 entre(2, 4), entre(1, 2), lineas, entre(0, 9) == 0 ? QStringLiteral("BAJA") : QStringLiteral("ALTA"));
        }
        FiltrosCxC f = diciembre();
        f.cliente = cliente;
        f.metodo = metodo;
        const QStringList esperadas = textos(porFactura(f, todas, ModoComision(modo)));
        // Keeps the comparison from passing on two empty or nearly empty lists.
        QVERIFY(esperadas.size() > 5);
        QCOMPARE(textos(FilasComisiones(bd(), f, todas, ModoComision(modo), kHoy)), esperadas);
    }

    void tablaDeTrabajo()
    {
        BaseTemporal guardada;
        const BaseTemporal archivo = CrearBaseTemporal(guardada);
        // A reference into archivo, so it is good only while archivo lives.
        const BaseDatos &trabajo = archivo.bd;
        CrearTablaComisiones(trabajo);
        FilaComision r;
        r.Item = 1;
        r.Agente = 7;
        r.Factura = QStringLiteral("A-1");
        EscribirComisiones(trabajo, {r});
        // The fields the row did not set: 0 in numbers, nothing in dates.
        QCOMPARE(trabajo.escalar(QStringLiteral("select [Comision $] + Rango + Dias from facturas")).toDouble(), 0.0);
        // An unset date must be stored as null, not as an empty text or a zero date.
        QVERIFY(trabajo.escalar(QStringLiteral("select FechaAbono from facturas")).isNull());
        QCOMPARE(trabajo
                     .escalar(QStringLiteral("select count(*) from sqlite_master where type = 'index' and "
                                             "name = 'Item'"))
                     .toInt(),
                 1);
    }
};

VELTRANO_PRUEBA(TstComisiones)
#include "tst_comisiones.moc"
