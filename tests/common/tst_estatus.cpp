// Delivery-note and order statuses on a real company database of the kind the
// run asks for (BasePrueba).
#include "baseprueba.h"
#include "filaprueba.h"
#include "tablaprueba.h"

#include "common/documentos/estatus.h"
#include "platform/error.h"

#include "registropruebas.h"
#include <QDate>

#include <QTest>

// QCOMPARE on doubles allows a small relative difference, so 6 and 6.000000000000001 would pass as
// equal. Seventeen significant digits tell any two different finite doubles apart, so comparing
// the texts demands the exact value.
#define QCOMPARE_EXACTO(real, esperado) \
    QCOMPARE(QString::number(double(real), 'g', 17), QString::number(double(esperado), 'g', 17))

namespace {

// Taken from the calendar because the whole-table run covers the current year only; a fixed year
// would drop out of its reach. The rows for an earlier year use this value minus one.
const int kEsteAnio = QDate::currentDate().year();

// Names the tables and key columns of one kind of order, so that one test body serves both kinds.
// surtidoras holds the lines that supply the order, and documento is the key of the document they
// belong to.
struct DefOrden
{
    QString ordenes, clave, lineas, surtidoras, documento;
};

// The position is the "kind" column of the test data: 0 for purchase orders, 1 for pedidos. The
// tests choose the function to run by the same number, so the two entries must keep this order.
const DefOrden kOrdenes[] = {
    {"ordenes de compra", "orden", "ordenes de compra detalles", "compras detalles", "compra"},
    {"pedidos", "pedido", "pedidos detalles", "remisiones detalles", "remision"},
};

// When facturada is left out it is a null variant, so the note starts with no invoiced date even
// if its status already names an invoice.
void agregarRemision(const BaseDatos &bd, const QString &clave, int periodo, const QString &status,
                     const QVariant &facturada = QVariant())
{
    InsertarFilaValida(bd, "remisiones",
                       {{"remision", clave}, {"periodo", periodo}, {"status", status}, {"facturada", facturada}});
}

// The tie between invoice and note lies in the invoice's lines, one per note with items counted
// from 1. The header carries only the status and the issue time that decide which invoice wins.
void agregarFactura(const BaseDatos &bd, const QString &clave, const QString &status, const QDateTime &hora,
                    const QStringList &remisiones)
{
    InsertarFilaValida(bd, "facturas", {{"factura", clave}, {"status", status}, {"hora", hora}});
    for (int i = 0; i < remisiones.size(); ++i)
        InsertarFilaValida(bd, "facturas detalles",
                           {{"factura", clave}, {"item", i + 1}, {"remision", remisiones.at(i)}});
}

// Returns the status first and the invoiced date second. The note must exist, as the row is read
// without a check. An empty date comes back as an invalid QDateTime, equal to the QDateTime() used
// in the rows.
QPair<QString, QDateTime> leerRemision(const BaseDatos &bd, const QString &clave)
{
    Consulta c(bd, QStringLiteral("select status, facturada from remisiones where remision = ?"));
    c << clave;
    c.ejecutar();
    c.siguiente();
    return {c.valor(0).toString(), c.valor(1).toDateTime()};
}

} // namespace

// Every test makes its own BasePrueba, stores the rows it needs, runs a recalculation and reads
// the tables back, so nothing passes from one test to the next.
class TstEstatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Delivery notes: the key and issue time of the invoice that takes them, or
    // "POR FACTURAR" with an empty invoiced date. "%R" in the list stands for the
    // note's key.
    void remisiones_data()
    {
        const QDateTime h1(QDate(2024, 12, 20), QTime(10, 30, 0));
        const QDateTime h2(QDate(2024, 12, 21), QTime(8, 0, 0));
        QTest::addColumn<int>("periodo");
        QTest::addColumn<QString>("statusInicial");
        QTest::addColumn<QList<QVariantList>>("facturas"); // clave, status, hora
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDateTime>("facturada");
        QTest::newRow("facturada") << kEsteAnio << "POR FACTURAR" << QList<QVariantList>{{"10-F", "POR COBRAR", h1}}
                                   << "'%R'"
                                   << "10-F" << h1;
        // An invoice with status BAJA does not count, even though its line still names the note
        // and the note still carries its key.
        QTest::newRow("factura_cancelada_la_libera")
            << kEsteAnio << "10-F" << QList<QVariantList>{{"10-F", "BAJA", h1}} << "'%R'"
            << "POR FACTURAR" << QDateTime();
        // LIQUIDADO counts just like POR COBRAR; of the two, the one issued at h2, a day after h1,
        // is chosen.
        QTest::newRow("dos_facturas_la_ultima")
            << kEsteAnio << "POR FACTURAR" << QList<QVariantList>{{"10-F", "POR COBRAR", h1}, {"11-F", "LIQUIDADO", h2}}
            << "'%R'"
            << "11-F" << h2;
        // The invoice a note carries is the same on both kinds: the latest issued,
        // one without issue time last, then the greatest key.
        QTest::newRow("factura_sin_hora_al_final")
            << kEsteAnio << "POR FACTURAR"
            << QList<QVariantList>{{"11-F", "POR COBRAR", QDateTime()}, {"10-F", "POR COBRAR", h1}} << "'%R'"
            << "10-F" << h1;
        // Keys compare as text and not as numbers: "9" comes after "1", so 9-F beats 10-F.
        QTest::newRow("misma_hora_mayor_clave")
            << kEsteAnio << "POR FACTURAR" << QList<QVariantList>{{"9-F", "POR COBRAR", h1}, {"10-F", "POR COBRAR", h1}}
            << "'%R'"
            << "9-F" << h1;
        // By character code a small letter comes after every capital, on both
        // kinds (the server's key columns ignore case in every collation).
        QTest::newRow("misma_hora_mayor_clave_por_codigo")
            << kEsteAnio << "POR FACTURAR" << QList<QVariantList>{{"B-F", "POR COBRAR", h1}, {"a-F", "POR COBRAR", h1}}
            << "'%R'"
            << "a-F" << h1;
        // A note with status BAJA is left alone although a live invoice lists it, and it gets no
        // invoiced date either.
        QTest::newRow("cancelada_sigue_baja")
            << kEsteAnio << "BAJA" << QList<QVariantList>{{"10-F", "POR COBRAR", h1}} << "'%R'"
            << "BAJA" << QDateTime();
        // An empty list means the whole table. The row after this one has a list holding one empty
        // key, which matches no note and must not be taken for the whole table.
        QTest::newRow("tabla_entera") << kEsteAnio << "POR FACTURAR" << QList<QVariantList>{{"10-F", "POR COBRAR", h1}}
                                      << ""
                                      << "10-F" << h1;
        QTest::newRow("lista_sin_claves_no_cambia")
            << kEsteAnio << "POR FACTURAR" << QList<QVariantList>{{"10-F", "POR COBRAR", h1}} << "''"
            << "POR FACTURAR" << QDateTime();
        // A listed note is recomputed whatever its year: an invoice cancelled in
        // January frees the notes of December.
        QTest::newRow("anio_anterior_en_lista")
            << kEsteAnio - 1 << "10-F" << QList<QVariantList>{{"10-F", "BAJA", h1}} << "'%R'"
            << "POR FACTURAR" << QDateTime();
        // The whole-table run covers the current year only: a stale earlier mark stays.
        QTest::newRow("anio_anterior_tabla_entera")
            << kEsteAnio - 1 << "10-F" << QList<QVariantList>{{"10-F", "BAJA", h1}} << ""
            << "10-F" << QDateTime();
    }

    void remisiones()
    {
        QFETCH(int, periodo);
        QFETCH(QString, statusInicial);
        QFETCH(QList<QVariantList>, facturas);
        QFETCH(QString, lista);
        QFETCH(QString, status);
        QFETCH(QDateTime, facturada);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        agregarRemision(bd, QStringLiteral("5-R"), periodo, statusInicial);
        // A second note that no invoice names. It must stay POR FACTURAR in every row, including
        // the whole-table ones, where it is recomputed too.
        agregarRemision(bd, QStringLiteral("6-R"), kEsteAnio, QStringLiteral("POR FACTURAR"));
        for (const QVariantList &f : facturas)
            agregarFactura(bd, f.at(0).toString(), f.at(1).toString(), f.at(2).toDateTime(), {QStringLiteral("5-R")});
        // The replacement works on a copy and turns '%R' into '5-R'. The quotes belong to the
        // list, which is passed as SQL text.
        RecalcularStatusRemisiones(bd, QString(lista).replace(QLatin1String("%R"), QLatin1String("5-R")));
        const auto r = leerRemision(bd, QStringLiteral("5-R"));
        QCOMPARE(r.first, status);
        QCOMPARE(r.second, facturada);
        QCOMPARE(leerRemision(bd, QStringLiteral("6-R")).first, QStringLiteral("POR FACTURAR"));
    }

    // The reset never stays without the marking: a failure in the second
    // statement leaves the notes as they were.
    void remisionesFallaSinReinicio()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const QDateTime h(QDate(2024, 5, 1), QTime(9, 0));
        // The note starts with both an invoice key and a date, the two things the reset clears.
        // Starting from POR FACTURAR, a reset left standing would not show.
        agregarRemision(bd, QStringLiteral("5-R"), kEsteAnio, QStringLiteral("10-F"), h);
        // The marking needs the invoice lines to find a note's invoice, and the reset does not.
        // Dropping this table therefore makes the failure fall between the two steps.
        BorrarTabla(bd, QStringLiteral("facturas detalles"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, RecalcularStatusRemisiones(bd, QStringLiteral("'5-R'")));
        const auto r = leerRemision(bd, QStringLiteral("5-R"));
        QCOMPARE(r.first, QStringLiteral("10-F"));
        QCOMPARE(r.second, h);
    }

    // Orders of both kinds: the pending quantity of each line, in item order, and
    // the order's status. An order's lines of one code share what was supplied in
    // that code, in line order; the last line of a code takes any excess.
    void ordenes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QVariantList>>("lineas");     // item, codigo, cantidad
        QTest::addColumn<QList<QVariantList>>("surtidoras"); // codigo, cantidad (naming order 1-O)
        QTest::addColumn<QString>("statusInicial");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QList<double>>("surtir"); // per line, in the order given
        QTest::addColumn<QString>("status");
        for (int k = 0; k < 2; ++k) {
            const QByteArray n = k == 0 ? "orden_compra_" : "pedido_";
            // Writes the row's name and its kind and hands back the row, so that each call goes on
            // with the remaining columns. The prefix keeps the names of both kinds apart, as in
            // pedido_parcial_backorder.
            auto fila = [&](const char *caso) -> QTestData & {
                return QTest::newRow(QByteArray(n + caso).constData()) << k;
            };
            using L = QList<QVariantList>;
            // Separate deliveries of one code are added up: 10 - (4 + 6) = 0, and with nothing
            // pending the order is SURTIDO.
            fila("surtido_en_dos_entregas") << L{{1, "A", 10.0}} << L{{"A", 4.0}, {"A", 6.0}} << "POR SURTIR"
                                            << "'1-O'" << QList<double>{0} << "SURTIDO";
            fila("parcial_backorder") << L{{1, "A", 10.0}} << L{{"A", 4.0}} << "POR SURTIR"
                                      << "'1-O'" << QList<double>{6} << "BACKORDER";
            // The status is worked out anew and not carried over: with no supplying line, an order
            // that was BACKORDER returns to POR SURTIR.
            fila("sin_surtir") << L{{1, "A", 10.0}} << L{} << "BACKORDER"
                               << "'1-O'" << QList<double>{10} << "POR SURTIR";
            // B does nothing for the line of A, so all 10 stay pending. The order is still
            // BACKORDER and not POR SURTIR, because something was delivered against it.
            fila("otro_producto_backorder") << L{{1, "A", 10.0}} << L{{"B", 3.0}} << "POR SURTIR"
                                            << "'1-O'" << QList<double>{10} << "BACKORDER";
            // Pending may go below zero: 10 - 12 = -2 is kept and not cut to 0, and the order
            // counts as SURTIDO.
            fila("excedente_negativo") << L{{1, "A", 10.0}} << L{{"A", 12.0}} << "POR SURTIR"
                                       << "'1-O'" << QList<double>{-2} << "SURTIDO";
            // The first line takes all 5 and the second gets none, so they end at 0 and 5. Taking
            // the full total off each line would wrongly clear both.
            fila("mismo_codigo_comparte") << L{{1, "A", 5.0}, {2, "A", 5.0}} << L{{"A", 5.0}} << "POR SURTIR"
                                          << "'1-O'" << QList<double>{0, 5} << "BACKORDER";
            // The first line takes only the 5 it needs. The other 7 go to the last line of the
            // code: 5 - 7 = -2.
            fila("mismo_codigo_excedente_al_ultimo")
                << L{{1, "A", 5.0}, {2, "A", 5.0}} << L{{"A", 12.0}} << "POR SURTIR"
                << "'1-O'" << QList<double>{0, -2} << "SURTIDO";
            // Lines are served by item and not in storing order. Item 1 takes 5 of the 6, item 2
            // gets the remaining 1 and keeps 3 - 1 = 2 pending, and B is covered by its own
            // delivery. The expected list follows the order given, so item 2 comes first.
            fila("mismo_codigo_por_item")
                << L{{2, "A", 3.0}, {1, "A", 5.0}, {3, "B", 1.0}} << L{{"A", 6.0}, {"B", 1.0}} << "POR SURTIR"
                << "'1-O'" << QList<double>{2, 0, 0} << "BACKORDER";
            // The 99 is the value the lines are stored with. Finding it again shows that the lines
            // of an order with status BAJA are not recalculated.
            fila("cancelada_sigue_baja") << L{{1, "A", 10.0}} << L{{"A", 10.0}} << "BAJA"
                                         << "'1-O'" << QList<double>{99} << "BAJA";
            // With no lines there is nothing to add up, so the result depends on the earlier
            // status: SURTIDO stays, while in the next row POR SURTIR becomes BACKORDER because a
            // delivery names the order.
            fila("sin_lineas_surtido_se_queda") << L{} << L{{"A", 1.0}} << "SURTIDO"
                                                << "'1-O'" << QList<double>{} << "SURTIDO";
            fila("sin_lineas_por_surtir_a_backorder") << L{} << L{{"A", 1.0}} << "POR SURTIR"
                                                      << "'1-O'" << QList<double>{} << "BACKORDER";
            fila("tabla_entera") << L{{1, "A", 10.0}} << L{{"A", 4.0}} << "POR SURTIR"
                                 << "" << QList<double>{6} << "BACKORDER";
            fila("lista_sin_claves_no_cambia") << L{{1, "A", 10.0}} << L{{"A", 4.0}} << "POR SURTIR"
                                               << "''" << QList<double>{99} << "POR SURTIR";
        }
    }

    // Lines of one code that tie in item share in the same order on both kinds
    // and in every run: a line without item first, then by quantity.
    void ordenesEmpates_data()
    {
        // A typed null stands for a line with no item; a 0 would be a real item number and would
        // sort as one.
        const QVariant sinItem(QMetaType::fromType<int>());
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QVariantList>>("lineas"); // item, cantidad; code "A", in storing order
        QTest::addColumn<double>("surtido");
        QTest::addColumn<QList<QVariantList>>("esperado"); // item, cantidad, surtir by item and quantity
        for (int k = 0; k < 2; ++k) {
            const QByteArray n = k == 0 ? "orden_compra_" : "pedido_";
            auto fila = [&](const char *caso) -> QTestData & {
                return QTest::newRow(QByteArray(n + caso).constData()) << k;
            };
            using L = QList<QVariantList>;
            // The line without item takes 5 of the 6, and item 1 gets the remaining 1: 5 - 1 = 4
            // pending.
            fila("sin_item_primero") << L{{1, 5.0}, {sinItem, 5.0}} << 6.0 << L{{sinItem, 5.0, 0.0}, {1, 5.0, 4.0}};
            // With equal items the smaller quantity goes first, although it was stored last: 3 of
            // the 4 cover it, and the other line keeps 5 - 1 = 4.
            fila("mismo_item_por_cantidad") << L{{2, 5.0}, {2, 3.0}} << 4.0 << L{{2, 3.0, 0.0}, {2, 5.0, 4.0}};
            fila("sin_item_por_cantidad")
                << L{{sinItem, 5.0}, {sinItem, 3.0}} << 4.0 << L{{sinItem, 3.0, 0.0}, {sinItem, 5.0, 4.0}};
        }
    }

    void ordenesEmpates()
    {
        QFETCH(int, kind);
        QFETCH(QList<QVariantList>, lineas);
        QFETCH(double, surtido);
        QFETCH(QList<QVariantList>, esperado);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const DefOrden &o = kOrdenes[kind];
        InsertarFilaValida(bd, o.ordenes, {{o.clave, "1-O"}, {"status", "POR SURTIR"}});
        for (const QVariantList &l : lineas)
            InsertarFilaValida(bd, o.lineas,
                               {{o.clave, "1-O"}, {"item", l.at(0)}, {"codigo", "A"}, {"cantidad", l.at(1)}});
        InsertarFilaValida(bd, o.surtidoras,
                           {{o.documento, "1-S"}, {o.clave, "1-O"}, {"codigo", "A"}, {"cantidad", surtido}});
        // The second run starts from the pending quantities the first one wrote. The same result
        // shows that the calculation goes back to the ordered quantity and does not subtract
        // twice.
        for (int vez = 0; vez < 2; ++vez) {
            if (kind == 0)
                RecalcularStatusOrdenesCompra(bd, QStringLiteral("'1-O'"));
            else
                RecalcularStatusPedidos(bd, QStringLiteral("'1-O'"));
            // Databases differ on whether nulls sort first or last, so the case expression settles
            // it and the rows come back in the order of esperado on both kinds.
            Consulta c(bd, QStringLiteral("select item, cantidad, surtir from [%1] order by "
                                          "case when item is null then 0 else 1 end, item, cantidad")
                               .arg(o.lineas));
            c.ejecutar();
            QList<QVariantList> real;
            // toInt would turn a missing item into 0, so a null is rebuilt with the same type as
            // in the expected rows.
            while (c.siguiente())
                real << QVariantList{c.valor(0).isNull() ? QVariant(QMetaType::fromType<int>()) : c.valor(0).toInt(),
                                     c.valor(1).toDouble(), c.valor(2).toDouble()};
            QCOMPARE(real, esperado);
        }
    }

    void ordenes()
    {
        QFETCH(int, kind);
        QFETCH(QList<QVariantList>, lineas);
        QFETCH(QList<QVariantList>, surtidoras);
        QFETCH(QString, statusInicial);
        QFETCH(QString, lista);
        QFETCH(QList<double>, surtir);
        QFETCH(QString, status);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const DefOrden &o = kOrdenes[kind];
        InsertarFilaValida(bd, o.ordenes, {{o.clave, "1-O"}, {"status", statusInicial}});
        InsertarFilaValida(bd, o.ordenes, {{o.clave, "2-O"}, {"status", "POR SURTIR"}});
        // Pending starts at 99, a figure that no row's arithmetic yields, so a line that was not
        // recalculated can be told from one that was.
        for (const QVariantList &l : lineas)
            InsertarFilaValida(
                bd, o.lineas,
                {{o.clave, "1-O"}, {"item", l.at(0)}, {"codigo", l.at(1)}, {"cantidad", l.at(2)}, {"surtir", 99.0}});
        // Nothing supplies this second order, so a recalculation must give its full 7 and leaving
        // it alone must give 99.
        InsertarFilaValida(bd, o.lineas, {{o.clave, "2-O"}, {"codigo", "A"}, {"cantidad", 7.0}, {"surtir", 99.0}});
        for (const QVariantList &s : surtidoras)
            InsertarFilaValida(bd, o.surtidoras,
                               {{o.documento, "1-S"}, {o.clave, "1-O"}, {"codigo", s.at(0)}, {"cantidad", s.at(1)}});
        // A supplying line without an order supplies none.
        InsertarFilaValida(bd, o.surtidoras,
                           {{o.documento, "2-S"}, {o.clave, ""}, {"codigo", "A"}, {"cantidad", 50.0}});

        if (kind == 0)
            RecalcularStatusOrdenesCompra(bd, lista);
        else
            RecalcularStatusPedidos(bd, lista);

        // Each line is found by its item, so the items within a row must differ. Ties are left to
        // ordenesEmpates, which reads the whole table.
        for (int i = 0; i < lineas.size(); ++i) {
            const double s = bd.escalar(QStringLiteral("select surtir from [%1] where [%2] = '1-O' and item = ?")
                                            .arg(o.lineas, o.clave),
                                        {lineas.at(i).at(0)})
                                 .toDouble();
            QCOMPARE_EXACTO(s, surtir.at(i));
        }
        QCOMPARE(
            bd.escalar(QStringLiteral("select status from [%1] where [%2] = '1-O'").arg(o.ordenes, o.clave)).toString(),
            status);
        // The other order is touched by the whole-table run only.
        const double otra =
            bd.escalar(QStringLiteral("select surtir from [%1] where [%2] = '2-O'").arg(o.lineas, o.clave)).toDouble();
        // The 7 also shows that the 50 of code A delivered without an order key were not credited
        // to an order that asks for the same code.
        QCOMPARE(otra, lista.isEmpty() ? 7.0 : 99.0);
    }
};

VELTRANO_PRUEBA(TstEstatus)
#include "tst_estatus.moc"
