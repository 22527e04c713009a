// The sales reports' statements and layouts on a real company database of
// each kind, over one small seeded month whose every figure is worked out by
// hand below: the invoices by customer, agent and brand and the most-sold
// products, with their edge cases (three lines of one product, the series
// "INTERNA", an invoice of no customer row, of no agent row, a line of no
// brand, a subtotal of 0, two terms of one customer, stock in warehouse 4).
#include "common/sesion/entorno.h"
#include "common/texto/formato.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/inicioreporte.h"
#include "reports/productos/layoutsvendidas.h"
#include "reports/ventas/layoutsventas.h"
#include "reports/ventas/sentenciasventas.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include <QStandardPaths>

#include <QtTest>

#include <memory>

namespace {

using Filas = QList<QVariantList>;

// Rows come back in the order the statement gives them, and the cells of each in the order of
// `columnas`, not of the table. A test that compares the result directly therefore checks the
// statement's own ordering too; where the order is not part of the check, the caller sorts first.
Filas leerVentas(const BaseDatos &bd, const QString &sql, const QVariantList &valores, const QList<int> &columnas)
{
    Consulta c(bd, sql);
    c.enlazar(valores);
    c.ejecutar();
    Filas r;
    while (c.siguiente()) {
        QVariantList fila;
        for (int i : columnas) {
            const QVariant v = c.valor(i);
            // Numbers compare as doubles, texts as texts, whatever the kind.
            fila << (v.isNull() ? QVariant() : EsNumero(v) ? QVariant(v.toDouble()) : QVariant(v.toString()));
        }
        r << fila;
    }
    return r;
}

// Only the dates are set, so every other filter keeps its default. Each call returns a new value,
// and a test can change one field without affecting another.
FiltrosVentas octubreVentas()
{
    FiltrosVentas f;
    f.desde = QDate(2013, 10, 1);
    f.hasta = QDate(2013, 10, 31);
    return f;
}

const QString kFacturasVentas = QStringLiteral("facturas");
const QString kDetallesVentas = QStringLiteral("facturas detalles");

// Returns the texts printed by one control in page order, labels left out. Group footers and the
// report footer share a control name, so a sum comes back as one list with the groups first and
// the whole report last, such as 30.00, 0.00, 20.00.
QStringList textosDeVentas(const DocumentoReporte &doc, const QString &control)
{
    QStringList r;
    for (const PaginaReporte &p : doc.paginas) {
        for (const ElementoPagina &e : p.elementos) {
            if (e.control.compare(control, Qt::CaseInsensitive) == 0 && e.tipo == TipoElementoPagina::Texto
                && !e.etiqueta)
                r << e.texto;
        }
    }
    return r;
}

// Where `a` differs from `b` (empty when it holds every row of `b`, in
// order, with every column of `b` by name, chapters included): the rows a
// window reads once may carry more columns than the command's.
QString diferenciaFilas(const FilasReporte &a, const FilasReporte &b)
{
    // Equal counts are settled first, because the loop below reads row f of both sides and would
    // run past the end of a shorter `a`.
    if (a.filas() != b.filas())
        return QStringLiteral("filas %1 / %2").arg(a.filas()).arg(b.filas());
    for (int f = 0; f < b.filas(); ++f) {
        for (int c = 0; c < b.columnas().size(); ++c) {
            // The column is looked up by name since `a` may hold more columns, or hold them in
            // another order; the position in `b` says nothing about `a`.
            const int k = a.columna(b.columnas().at(c));
            if (k < 0)
                return QStringLiteral("sin la columna ") + b.columnas().at(c);
            // Null is compared apart from the text: a null and an empty string both turn into ""
            // and would otherwise pass as equal. Comparing texts lets a whole number match whether
            // it was read as an integer or as a double.
            const QVariant x = a.fila(f).at(k), y = b.fila(f).at(c);
            if (x.isNull() != y.isNull() || x.toString() != y.toString())
                return QStringLiteral("fila %1, %2: %3 / %4")
                    .arg(f)
                    .arg(b.columnas().at(c), x.toString(), y.toString());
        }
        // A flat set has no chapter for the row, a grouped one has its detail rows there. One side
        // having it and the other not is a difference in itself, and the check also keeps the
        // recursion from dereferencing a null pointer.
        const FilasReporte *ha = a.capitulo(QStringLiteral("registro"), f);
        const FilasReporte *hb = b.capitulo(QStringLiteral("registro"), f);
        if (!ha != !hb)
            return QStringLiteral("fila %1 sin capítulo").arg(f);
        if (hb) {
            // The detail rows go through the same comparison, and each level puts its group in
            // front of the message, as in "grupo 0, fila 2, ...".
            const QString d = diferenciaFilas(*ha, *hb);
            if (!d.isEmpty())
                return QStringLiteral("grupo %1, ").arg(f) + d;
        }
    }
    return {};
}

} // namespace

// Each test, and each data row of a test, runs on its own freshly seeded database. The expected
// figures all derive from the rows written in init(), so changing one seeded amount means working
// out again the sums in several tests.
class TstReportesVentas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Usable only between init() and cleanup(), when m_sesion holds a session. Qt Test calls the
    // _data functions before init(), so they must not use it; what depends on the kind of database
    // is decided inside the test itself.
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // Writes one invoice header whose amounts agree with each other: tax is 16 % of the subtotal,
    // the total is their sum and the cost is the subtotal less the profit. A subtotal of 100 with
    // a profit of 50 gives tax 16, total 116 and cost 50.
    void factura(const QString &clave, const QString &serie, int folio, int cliente, int agente, const QDateTime &fecha,
                 double subtotal, double utilidad, int plazo, const QString &status)
    {
        const double iva = subtotal * 16 / 100;
        InsertarFilaValida(bd(), kFacturasVentas,
                           {{"factura", clave},
                            {"serie", serie},
                            {"folio", folio},
                            {"cliente", cliente},
                            {"agente", agente},
                            {"fecha", fecha},
                            {"hora", fecha},
                            {"plazo", plazo},
                            {"importe", subtotal},
                            {"descuento", 0.0},
                            {"subtotal", subtotal},
                            {"iva", iva},
                            {"total", subtotal + iva},
                            {"costo", subtotal - utilidad},
                            {"utilidad", utilidad},
                            {"status", status},
                            {"depto", "PRODUCTOS"},
                            {"tipo", "CONTADO"},
                            {"metodo", 1}});
    }
    // Every line is dated 5 October, even those of invoices from 31 October or 1 November. Since
    // the lines of 5-A are expected nowhere, a statement that took the period from the line's date
    // instead of the invoice's would fail. The fixed `descuento` of 0.25 differs from every
    // `dcto`, so reading one for the other shows.
    void linea(const QString &clave, int item, const QString &codigo, double cantidad, double total, double dcto = 0)
    {
        InsertarFilaValida(bd(), kDetallesVentas,
                           {{"factura", clave},
                            {"item", item},
                            {"fecha", QDateTime(QDate(2013, 10, 5), QTime())},
                            {"codigo", codigo},
                            {"descripcion", codigo},
                            {"cantidad", cantidad},
                            {"precio", 1.0},
                            {"dcto", dcto},
                            {"descuento", 0.25},
                            {"subtotal", total},
                            {"iva", total * 0.16},
                            {"total", total}});
    }

private Q_SLOTS:
    // Runs once, before the first init(), so that standard paths already point to the test
    // locations when the first session is created.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // The session must exist before any insert, since bd() reads through it.
        m_sesion = std::make_unique<SesionPrueba>();
        // Some rows are missing on purpose: there is no customer 9, no agent 99 and no brand 99,
        // although invoices or products name them. Customer 3 has a row but no invoice, which the
        // monthly list needs.
        InsertarFilasValidas(
            bd(), {FilaDe("clientes", {{"numero", 1}, {"nombre", "UNO"}, {"tipo", "MAYOREO"}}),
                   FilaDe("clientes", {{"numero", 2}, {"nombre", "DOS"}}),
                   FilaDe("clientes", {{"numero", 3}, {"nombre", "TRES"}}),
                   FilaDe("agentes", {{"numero", 10}, {"nombre", "DIEZ"}}),
                   FilaDe("marcas", {{"numero", 5}, {"nombre", "CINCO"}}),
                   FilaDe("lineas", {{"numero", 7}, {"nombre", "SIETE"}}),
                   FilaDe("productos", {{"codigo", "A1"},
                                        {"producto", "TORNILLO"},
                                        {"marca", 5},
                                        {"linea", 7},
                                        {"almacen1", 1.0},
                                        {"almacen2", 2.0},
                                        {"almacen3", 3.0},
                                        {"almacen4", 100.0},
                                        {"costo", 2.0},
                                        {"venta", 3.0}}),
                   FilaDe("productos", {{"codigo", "B2"}, {"producto", "TUERCA"}, {"marca", 5}, {"linea", 7}}),
                   FilaDe("productos", {{"codigo", "C3"}, {"producto", "SIN MARCA"}, {"marca", 99}, {"linea", 7}})});
        const QDateTime dia5(QDate(2013, 10, 5), QTime(10, 0));
        // The last day with a time of day still counts.
        const QDateTime dia31(QDate(2013, 10, 31), QTime(15, 30));
        // 1-A earns 50 of 100, that is 50 %, and 2-A earns 30 of 300, that is 10 %. Such unequal
        // sizes keep the plain average of the percentages (30 %) apart from the percentage of the
        // sums (20 %).
        factura("1-A", "A", 1, 1, 10, dia5, 100, 50, 30, "POR COBRAR");
        factura("2-A", "A", 2, 1, 10, dia31, 300, 30, 60, "LIQUIDADO");
        // This one row carries four cases: the internal series, the cancelled status, an agent
        // without a row and a subtotal of 0 that a percentage would divide by. That is why several
        // filters below expect the same single key.
        factura("3-INTERNA", "INTERNA", 3, 2, 99, dia5, 0, 0, 30, "BAJA");
        // Customer 9 has no row, so this invoice shows whether a statement requires the customer:
        // it drops out of the joined lists and stays in those by agent.
        factura("4-A", "A", 4, 9, 10, dia5, 50, 5, 30, "POR COBRAR");
        // Midnight of 1 November is the first moment outside the period. Its amounts are far
        // larger than the others, so letting it in would upset any sum.
        factura("5-A", "A", 5, 1, 10, QDateTime(QDate(2013, 11, 1), QTime()), 1000, 1, 30, "POR COBRAR");
        // Three lines of one product and one of another; a line of no brand.
        linea("1-A", 1, "A1", 1, 10, 5);
        // The line totals do not add up to the invoice's subtotal: 1-A has 10 + 20 + 30 + 5 = 65
        // in lines against 100 in its header. Reports by product follow the lines, the others the
        // header.
        linea("1-A", 2, "A1", 2, 20);
        linea("1-A", 3, "A1", 3, 30);
        linea("1-A", 4, "B2", 1, 5);
        linea("2-A", 1, "A1", 4, 40);
        // C3 belongs to brand 99, which has no row. The line shows in the lists by customer but in
        // none that go through the brand.
        linea("2-A", 2, "C3", 9, 90);
        linea("4-A", 1, "A1", 7, 70);
        // A line whose code has no product row.
        linea("4-A", 2, "ZZ", 5, 50);
        linea("5-A", 1, "A1", 100, 100);
    }
    // Qt Test calls this after a failed test as well, so a session is closed before the next
    // init() opens another.
    void cleanup() { m_sesion.reset(); }

    // Rows of each customer grid by the filters: (status or documents) and
    // the invoices listed, by their key.
    void clientesRejilla_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<bool>("resumen");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("claves");
        // 4-A is absent because the grid with names needs a row for the customer. An agent without
        // a row does not exclude an invoice, so 3-INTERNA stays.
        const QStringList todas{"1-A", "2-A", "3-INTERNA"};
        QTest::newRow("UTILIDAD con nombres") << int(VcUtilidad) << true << ""
                                              << "" << todas;
        // Without the summary 4-A appears, and the order is checked too: the invoices of series A
        // come first and the internal one last, though its folio is 3.
        QTest::newRow("sin resumen, cliente sin fila") << int(VcUtilidad) << false << ""
                                                       << "" << QStringList{"1-A", "2-A", "4-A", "3-INTERNA"};
        QTest::newRow("FACTURAS") << int(VcPagos) << false << "documentos"
                                  << "FACTURAS" << QStringList{"1-A", "2-A", "4-A"};
        QTest::newRow("INTERNOS") << int(VcRelacion) << true << "documentos"
                                  << "INTERNOS" << QStringList{"3-INTERNA"};
        QTest::newRow("BAJA") << int(VcVentas) << true << "status"
                              << "BAJA" << QStringList{"3-INTERNA"};
        QTest::newRow("serie") << int(VcFacturas) << true << "serie"
                               << "A" << QStringList{"1-A", "2-A"};
        QTest::newRow("agente") << int(VcFacturas) << true << "agente"
                                << "99" << QStringList{"3-INTERNA"};
        QTest::newRow("tipo") << int(VcFacturas) << true << "tipo"
                              << "CONTADO" << todas;
        QTest::newRow("tipo TODOS de la empresa") << int(VcFacturas) << true << "tipo"
                                                  << "TODOS" << QStringList{};
    }
    // `campo` names the one filter to set and an empty name sets none. A name the chain below does
    // not know also leaves the filters as they were, so a new data row needs its branch here.
    void clientesRejilla()
    {
        QFETCH(int, entrada);
        QFETCH(bool, resumen);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QStringList, claves);
        FiltrosVentas f = octubreVentas();
        if (campo == "documentos")
            f.documentos = valor;
        else if (campo == "status")
            f.status = valor;
        else if (campo == "serie")
            f.serie = valor;
        else if (campo == "agente")
            f.agente = valor.toInt();
        else if (campo == "tipo")
            f.tipo = valor;
        // The flag changes the shape of the result as well as its rows: the key is column 0 with
        // the summary and column 2 without it.
        const SentenciaVentas s = SentenciaVentasClientes(bd(), entrada, resumen, f);
        QStringList r;
        // The whole invoice row has its key third.
        for (const QVariantList &fila : leerVentas(bd(), s.sql, s.valores, {resumen ? 0 : 2}))
            r << fila.at(0).toString();
        QCOMPARE(r, claves);
    }

    // Columns are read by position, so a column added ahead of these in the statement moves them.
    // 4-A gives no row, while the missing agent of 3-INTERNA only gives a null name.
    void clientesNombres()
    {
        const SentenciaVentas s = SentenciaVentasClientes(bd(), VcUtilidad, true, octubreVentas());
        // Customer's and agent's names; no agent row gives an empty name.
        const Filas r = leerVentas(bd(), s.sql, s.valores, {6, 8, 21});
        QCOMPARE(r, (Filas{{"UNO", "DIEZ", 50.0}, {"UNO", "DIEZ", 30.0}, {"DOS", QVariant(), 0.0}}));
    }

    // The figures of "POTENCIALES" are totals with tax, 300 + 48 = 348 and 100 + 16 = 116, while
    // "RESUMEN" adds subtotals.
    void clientesTotales_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QList<int>>("columnas");
        QTest::addColumn<Filas>("esperadas");
        // Customer 1: subtotals 100 + 300, profits 50 + 30: 80 * 100 / 400 = 20 %.
        QTest::newRow("RESUMEN") << int(VcResumen) << QList<int>{0, 4, 8, 9}
                                 << Filas{{1.0, 400.0, 80.0, 20.0}, {2.0, 0.0, 0.0, 0.0}};
        // Two terms of one customer: two rows, the larger first; cancelled none.
        QTest::newRow("POTENCIALES") << int(VcPotenciales) << QList<int>{0, 2, 3}
                                     << Filas{{1.0, 60.0, 348.0}, {1.0, 30.0, 116.0}};
        // The last column is the discount percentage, 5 on the first line only; the amount would
        // read 0.25 on all of them. The two lines of 4-A are missing with their customer, and C3
        // stays because its brand plays no part here.
        QTest::newRow("PRODUCTOS") << int(VcProductos) << QList<int>{0, 7, 10, 13}
                                   << Filas{{"1-A", "A1", 1.0, 5.0}, {"1-A", "A1", 2.0, 0.0}, {"1-A", "A1", 3.0, 0.0},
                                            {"1-A", "B2", 1.0, 0.0}, {"2-A", "A1", 4.0, 0.0}, {"2-A", "C3", 9.0, 0.0}};
    }
    void clientesTotales()
    {
        QFETCH(int, entrada);
        QFETCH(QList<int>, columnas);
        QFETCH(Filas, esperadas);
        const SentenciaVentas s = SentenciaVentasClientes(bd(), entrada, true, octubreVentas());
        Filas r = leerVentas(bd(), s.sql, s.valores, columnas);
        // Only the summary is sorted, by customer number, so its own order is not checked. The
        // other entries are compared in the order the statement returns them.
        if (entrada == VcResumen)
            std::sort(r.begin(), r.end(), [](const QVariantList &a, const QVariantList &b) {
                return a.at(0).toDouble() < b.at(0).toDouble();
            });
        QCOMPARE(r, esperadas);
    }

    void mensualListaTodos()
    {
        FiltrosVentas f = octubreVentas();
        // The customer filter limits the invoices added up, not the customers listed. Customer 2
        // does have an invoice, of subtotal 0, yet comes out empty here because that invoice is
        // filtered away.
        f.cliente = 1;
        const SentenciaVentas s = SentenciaVentasClientes(bd(), VcMensual, true, f);
        const Filas r = leerVentas(bd(), s.sql, s.valores, {0, 2, 3});
        // A customer with no invoice: empty subtotal, its percentage 0 on the
        // file kind and empty on the server kind, as each was designed.
        const QVariant sinPorcentaje = bd().esServidor() ? QVariant() : QVariant(0.0);
        QCOMPARE(r, (Filas{{1.0, 400.0, 20.0}, {2.0, QVariant(), sinPorcentaje}, {3.0, QVariant(), sinPorcentaje}}));
    }

    // The grouped print: only customers with rows, their invoices beneath
    // with the profit percentage, and the layout's plain average: 50 % and
    // 10 % give 30.00.
    void utilidadAgrupada()
    {
        const FiltrosVentas f = octubreVentas();
        const ComandoJerarquico c = ComandoVentasClientes(bd(), VcUtilidad, f);
        const ConjuntoJerarquico j = LeerComandoJerarquico(bd(), c);
        // Two groups: customer 3 has no invoices and customer 9 has no row to head one.
        QCOMPARE(int(j.filas.size()), 2);
        QCOMPARE(j.filas.at(0).at(1).toString(), QStringLiteral("UNO ( 1 ) "));
        // The children of a chapter run parallel to the parent rows, so child 0 holds the invoices
        // of the first customer.
        const ConjuntoJerarquico &uno = j.capitulos.at(0).hijos.at(0);
        QCOMPARE(int(uno.filas.size()), 2);
        // The layout is taken by its place in the list, here 0 and further down 2 and 3. Inserting
        // a layout before these would make the tests print another one.
        const DocumentoReporte doc = PaginarReporte(DisenoDeTabla(TablasVentas().at(0)), LeerFilasReporte(bd(), c),
                                                    QDateTime(QDate(2013, 11, 1), QTime(9, 0)));
        QCOMPARE(textosDeVentas(doc, "Util"), (QStringList{"50.00", "10.00", "0.00"}));
        // Group footers then the report footer: 30.00 for customer 1, 0.00
        // for customer 2, and over the report (50 + 10 + 0) / 3 = 20.00.
        QCOMPARE(textosDeVentas(doc, "SumaUtil"), (QStringList{"30.00", "0.00", "20.00"}));
        QCOMPARE(textosDeVentas(doc, "SumaSubTotal"), (QStringList{"400.00", "0.00", "400.00"}));
        QCOMPARE(textosDeVentas(doc, "NombreCliente"), (QStringList{"UNO ( 1 ) ", "DOS ( 2 ) "}));
    }

    void ventasVence()
    {
        // The three dates follow the groups: both invoices of customer 1, then the cancelled one
        // of customer 2, which prints a due date as well. The 15:30 of 31 October does not move
        // its date.
        const ComandoJerarquico c = ComandoVentasClientes(bd(), VcVentas, octubreVentas());
        const DocumentoReporte doc = PaginarReporte(DisenoDeTabla(TablasVentas().at(3)), LeerFilasReporte(bd(), c),
                                                    QDateTime(QDate(2013, 11, 1), QTime(9, 0)));
        // 5 Oct + 30 days, 31 Oct + 60 days.
        QCOMPARE(textosDeVentas(doc, "Vence"), (QStringList{"04 nov 2013", "30 dic 2013", "04 nov 2013"}));
    }

    // "D %" prints the line's discount percentage.
    void productosDescuentoPorcentaje()
    {
        const ComandoJerarquico c = ComandoVentasClientes(bd(), VcProductos, octubreVentas());
        const DocumentoReporte doc = PaginarReporte(DisenoDeTabla(TablasVentas().at(2)), LeerFilasReporte(bd(), c),
                                                    QDateTime(QDate(2013, 11, 1), QTime(9, 0)));
        // value(0) gives an empty text if nothing was printed, so the comparison fails with a
        // message instead of stopping the run.
        QCOMPARE(textosDeVentas(doc, "Dcto").value(0), QStringLiteral("5.00"));
        // The last sum is the report footer: 65 from the lines of 1-A and 130 from those of 2-A.
        // The 120 of 4-A belongs to no customer group.
        QCOMPARE(textosDeVentas(doc, "SumaTotal").last(), QStringLiteral("195.00"));
    }

    // By agent: the grid joins the customers, the prints the agents.
    void agentes()
    {
        // Grid and print differ on purpose in what they leave out. The grid keeps 3-INTERNA, whose
        // customer exists, and drops 4-A; the print keeps 4-A under agent 10 and drops 3-INTERNA,
        // whose agent has no row.
        const SentenciaVentas s = SentenciaVentasAgentes(octubreVentas());
        QCOMPARE(leerVentas(bd(), s.sql, s.valores, {0}), (Filas{{"1-A"}, {"2-A"}, {"3-INTERNA"}}));
        const ConjuntoJerarquico j = LeerComandoJerarquico(bd(),
                                                           ComandoVentasAgentes(bd(), VaUtilidad, octubreVentas()));
        QCOMPARE(int(j.filas.size()), 1);
        QCOMPARE(j.filas.at(0).at(1).toString(), QStringLiteral("DIEZ ( 10 ) "));
        QStringList claves;
        const ConjuntoJerarquico &hijos = j.capitulos.at(0).hijos.at(0);
        // The key is found by name because the detail rows carry other columns whose number this
        // test does not fix.
        const int factura = int(hijos.columnas.indexOf(QStringLiteral("factura")));
        for (const QVariantList &fila : hijos.filas)
            claves << fila.at(factura).toString();
        QCOMPARE(claves, (QStringList{"1-A", "2-A", "4-A"}));
        const ConjuntoJerarquico p = LeerComandoJerarquico(bd(),
                                                           ComandoVentasAgentes(bd(), VaProductos, octubreVentas()));
        // Four lines of 1-A, two of 2-A and two of 4-A. The line of code ZZ counts although no
        // product has that code.
        QCOMPARE(int(p.capitulos.at(0).hijos.at(0).filas.size()), 8);
    }

    void marcas_data()
    {
        QTest::addColumn<int>("marca");
        QTest::addColumn<Filas>("esperadas");
        // One row per invoice and product; the three lines of A1 in 1-A add
        // up; the line of no brand is left out.
        const Filas todas{
            {"1-A", "A1", 6.0, 60.0}, {"1-A", "B2", 1.0, 5.0}, {"2-A", "A1", 4.0, 40.0}, {"4-A", "A1", 7.0, 70.0}};
        // Brand 0 means no brand filter. It gives the same rows as brand 5 because the only other
        // brand in use, 99, has no row, and the code ZZ has no product to take a brand from.
        QTest::newRow("todas") << 0 << todas;
        QTest::newRow("marca 5") << 5 << todas;
        QTest::newRow("marca 6") << 6 << Filas{};
    }
    void marcas()
    {
        QFETCH(int, marca);
        QFETCH(Filas, esperadas);
        FiltrosVentas f = octubreVentas();
        f.marca = marca;
        const SentenciaVentas s = SentenciaVentasMarcas(f);
        // The columns are asked for with the invoice key first and the code second, which is what
        // the sort below relies on. Each pair of invoice and code occurs once, so the sorted order
        // is definite.
        Filas r = leerVentas(bd(), s.sql, s.valores, {9, 0, 13, 17});
        std::sort(r.begin(), r.end(), [](const QVariantList &a, const QVariantList &b) {
            return a.at(0).toString() + a.at(1).toString() < b.at(0).toString() + b.at(1).toString();
        });
        QCOMPARE(r, esperadas);
    }

    void vendidos_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<int>>("columnas");
        QTest::addColumn<Filas>("esperadas");
        // Not cancelled, customer rows only: customer 1 bought 1+2+3+4 of A1.
        QTest::newRow("por marcas") << int(PvMarcas) << "TODOS" << QList<int>{0, 3, 10}
                                    << Filas{{1.0, "A1", 10.0}, {1.0, "B2", 1.0}};
        // Warehouses 1 to 3 only: 1 + 2 + 3.
        QTest::newRow("solo codigos") << int(PvCodigos) << "TODOS" << QList<int>{0, 6, 9}
                                      << Filas{{"A1", 10.0, 6.0}, {"B2", 1.0, 0.0}};
        // The only cancelled invoice, 3-INTERNA, has no lines, so there is nothing sold to list.
        QTest::newRow("BAJA") << int(PvClientes) << "BAJA" << QList<int>{0} << Filas{};
    }
    void vendidos()
    {
        QFETCH(int, entrada);
        QFETCH(QString, status);
        QFETCH(QList<int>, columnas);
        QFETCH(Filas, esperadas);
        FiltrosVentas f = octubreVentas();
        f.status = status;
        // `false` is the flag that unaLecturaComoElComando runs both ways, naming it "cantidad"
        // when false and "total" when true. The rows are compared unsorted.
        const SentenciaVentas s = SentenciaVendidos(entrada, false, f);
        QCOMPARE(leerVentas(bd(), s.sql, s.valores, columnas), esperadas);
    }

    // Each group's heading over its own rows, the sums of its rows beneath.
    void vendidosAgrupado()
    {
        const ComandoJerarquico c = ComandoVendidos(PvMarcas, false, octubreVentas());
        const DocumentoReporte doc = PaginarReporte(DisenoDeTabla(TablasVendidas().at(0)), LeerFilasReporte(bd(), c),
                                                    QDateTime::currentDateTime());
        // Every product that counts is of brand 5, so there is one group, and each sum below
        // appears twice with the same figure: once for the group and once for the report.
        QCOMPARE(textosDeVentas(doc, "Nombre"), QStringList{"CINCO"});
        QCOMPARE(textosDeVentas(doc, "Codigo"), (QStringList{"A1", "B2"}));
        QCOMPARE(textosDeVentas(doc, "SumaCantidad"), (QStringList{"11.00", "11.00"}));
        // A1 sells 10 + 20 + 30 + 40 = 100 and B2 sells 5. The 90 of C3 is left out for want of a
        // brand row, and the 70 of 4-A for want of a customer row.
        QCOMPARE(textosDeVentas(doc, "SumaTotal"), (QStringList{"105.00", "105.00"}));
    }

    // Every layout's fields name columns its command gives.
    void camposDeLosLayouts()
    {
        struct Caso
        {
            QString layout;
            ComandoJerarquico comando;
        };
        const FiltrosVentas f = octubreVentas();
        QList<Caso> casos;
        // VcPagos is left out because its command is empty and there is nothing to match a layout
        // against; the end of the test checks exactly that.
        for (int e : {VcUtilidad, VcRelacion, VcProductos, VcVentas, VcFacturas, VcResumen, VcMensual, VcPotenciales})
            casos << Caso{LayoutVentasClientes(e), ComandoVentasClientes(bd(), e, f)};
        for (int e : {VaUtilidad, VaProductos, VaVentas})
            casos << Caso{LayoutVentasAgentes(e), ComandoVentasAgentes(bd(), e, f)};
        const SentenciaVentas m = SentenciaVentasMarcas(f);
        // The brands' print has no grouped command of its own here: the grid's flat statement is
        // wrapped in one.
        casos << Caso{"PrnVentasMarcas1", ComandoJerarquico(m.sql, m.valores)};
        for (int e : {PvMarcas, PvLineas, PvClientes, PvCodigos})
            casos << Caso{LayoutVendidos(e), ComandoVendidos(e, false, f)};
        for (const Caso &caso : casos) {
            // Stays null when neither list has a layout of that name, which the check after the
            // search reports before the pointer is used.
            const TablaReporte *tabla = nullptr;
            for (const QList<TablaReporte> *tablas : {&TablasVentas(), &TablasVendidas()})
                for (const TablaReporte &t : *tablas)
                    if (t.nombre == caso.layout)
                        tabla = &t;
            QVERIFY2(tabla, qPrintable(caso.layout));
            const ConjuntoJerarquico j = LeerComandoJerarquico(bd(), caso.comando);
            // Some rows are required, not just a valid statement: the detail columns of a grouped
            // layout are read from the first group's children, and without a group there are none.
            QVERIFY2(!j.filas.empty(), qPrintable(caso.layout));
            const QStringList columnas = tabla->grupos.isEmpty() ? j.columnas : j.capitulos.at(0).hijos.at(0).columnas;
            for (const ColumnaReporte &c : tabla->columnas) {
                bool hay = false;
                for (const QString &n : columnas)
                    hay = hay || n.compare(c.campo, Qt::CaseInsensitive) == 0;
                QVERIFY2(hay, qPrintable(caso.layout + ": " + c.campo));
            }
            // Group headings print from the parent rows, so their fields are looked up in the
            // outer columns, not among those of the detail.
            for (const GrupoTabla &g : tabla->grupos)
                for (const ControlReporte &c : g.encabezado) {
                    bool hay = false;
                    for (const QString &n : j.columnas)
                        hay = hay || n.compare(c.campo, Qt::CaseInsensitive) == 0;
                    QVERIFY2(hay, qPrintable(caso.layout + ": " + c.campo));
                }
        }
        QVERIFY(ComandoVentasClientes(bd(), VcPagos, f).vacio());
    }

    void unaLecturaComoElComando_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<bool>("marcada");
        // `marcada` means something different in each window: the summary for the customers, the
        // flag for totals for the products sold. Agents and brands do not use it and pass false.
        for (const bool resumen : {true, false})
            for (int e :
                 {VcUtilidad, VcRelacion, VcProductos, VcVentas, VcFacturas, VcResumen, VcMensual, VcPotenciales})
                QTest::addRow("clientes %d %s", e, resumen ? "resumen" : "todo") << "clientes" << e << resumen;
        for (int e : {VaUtilidad, VaProductos, VaVentas})
            QTest::addRow("agentes %d", e) << "agentes" << e << false;
        QTest::newRow("marcas") << "marcas" << 0 << false;
        for (const bool total : {false, true})
            for (int e : {PvMarcas, PvLineas, PvClientes, PvCodigos})
                QTest::addRow("vendidos %d %s", e, total ? "total" : "cantidad") << "vendidos" << e << total;
    }
    // The rows a window reads once (the lines with their group's columns,
    // grouped in memory; the grid's and the print's together) are the rows
    // of the print's command, groups, their order and the invoices of no
    // customer or agent row included; a read the grid shares gives the
    // grid the rows and columns of its own statement.
    void unaLecturaComoElComando()
    {
        QFETCH(QString, ventana);
        QFETCH(int, entrada);
        QFETCH(bool, marcada);
        const FiltrosVentas f = octubreVentas();
        LecturaVentas l;
        ComandoJerarquico comando;
        SentenciaVentas rejilla;
        // Each branch builds three things from the same filters: the single read, the print's
        // command it must reproduce and the grid's statement. For the brands the last two are the
        // same statement.
        if (ventana == QLatin1String("clientes")) {
            l = LecturaVentasClientes(bd(), entrada, marcada, f);
            comando = ComandoVentasClientes(bd(), entrada, f);
            rejilla = SentenciaVentasClientes(bd(), entrada, marcada, f);
        } else if (ventana == QLatin1String("agentes")) {
            l = LecturaVentasAgentes(bd(), entrada, f);
            comando = ComandoVentasAgentes(bd(), entrada, f);
            rejilla = SentenciaVentasAgentes(f);
        } else if (ventana == QLatin1String("marcas")) {
            rejilla = SentenciaVentasMarcas(f);
            l = LecturaVentasMarcas(rejilla);
            comando = ComandoJerarquico(rejilla.sql, rejilla.valores);
        } else {
            l = LecturaVendidos(entrada, marcada, f);
            comando = ComandoVendidos(entrada, marcada, f);
            rejilla = SentenciaVendidos(entrada, marcada, f);
        }
        const FilasReporte esperadas = LeerFilasReporte(bd(), comando);
        // Two empty results would count as equal, so the expected side must hold rows for the
        // comparison to prove anything.
        QVERIFY(!esperadas.vacia());
        const FilasReporte leidas = LeerFilasPlanas(bd(), l.sentencia.sql, l.sentencia.valores);
        // The order of the arguments matters: the rows read once go first, since only the first
        // side may have extra columns without that being a difference.
        const QString d = diferenciaFilas(FilasDeImpresion(bd(), leidas, l), esperadas);
        QVERIFY2(d.isEmpty(), qPrintable(d));
        // Only a shared read also feeds the grid. In the other cases the rows were read for the
        // print alone and are not compared with the grid's statement.
        if (l.compartida) {
            const FilasReporte deLaRejilla = LeerFilasPlanas(bd(), rejilla.sql, rejilla.valores);
            QCOMPARE(ColumnasRejillaLeidas(leidas, l).value(0, deLaRejilla.columnas().value(0)),
                     deLaRejilla.columnas().value(0));
            // An empty list means the grid shows every column that was read, so the columns of the
            // read itself are compared then.
            const QStringList vistas = ColumnasRejillaLeidas(leidas, l);
            QCOMPARE(vistas.isEmpty() ? leidas.columnas() : vistas, deLaRejilla.columnas());
            // The rows are compared as they were read, before any grouping, so their order must
            // already be the grid's.
            const QString g = diferenciaFilas(leidas, deLaRejilla);
            QVERIFY2(g.isEmpty(), qPrintable(g));
        }
    }

    // Every column lies within its layout's width.
    void anchos()
    {
        for (const QList<TablaReporte> *tablas : {&TablasVentas(), &TablasVendidas()})
            for (const TablaReporte &t : *tablas) {
                // The limit depends on the paper's orientation, and what is measured against it is
                // the column's right edge, its left position plus its width.
                const int ancho = t.orientacion == OrientacionReporte::Horizontal ? kAnchoHorizontal : kAnchoVertical;
                for (const ColumnaReporte &c : t.columnas)
                    QVERIFY2(c.izquierda + c.ancho <= ancho, qPrintable(t.nombre + ": " + c.campo));
            }
    }

    void titulos()
    {
        QCOMPARE(TituloVentasClientes(VcPotenciales, QDate(2013, 10, 1), QDate(2013, 10, 31)),
                 QStringLiteral("RELACION DE CLIENTES POTENCIALES POR MONTO FACTURADO DE LA FECHA 01 oct 2013 A LA "
                                "FECHA 31 oct 2013"));
        // The first 34 characters end at the first digit of the day, which is enough to check the
        // wording and that a date follows it.
        QCOMPARE(TituloVentasAgentes(VaVentas, QDate(2013, 10, 1), QDate(2013, 10, 31)).left(34),
                 QStringLiteral("FACTURAS POR AGENTES DE LA FECHA 0"));
    }
};

// The generated file included below is needed because a class with Q_OBJECT is declared in this
// source file and not in a header; without it the class's meta-object code would be missing at
// link time.
VELTRANO_PRUEBA(TstReportesVentas)
#include "tst_reportesventas.moc"
