// Document and partner balances on a real company database of the kind the run
// asks for (BasePrueba): payments and credit notes, the half-even balance, the
// statuses, key lists and the partner sums.
#include "baseprueba.h"
#include "filaprueba.h"
#include "tablaprueba.h"

#include "common/documentos/saldos.h"
#include "platform/error.h"

#include "registropruebas.h"

#include <QTest>

// QCOMPARE on doubles is fuzzy and would pass a balance that was never rounded. Seventeen
// significant digits tell two different doubles apart, so 0.1 + 0.2 - 0.5, which is
// -0.19999999999999996, does not match -0.2. The casts let a test pass a whole number such as 77
// as the expected value.
#define QCOMPARE_EXACTO(real, esperado) \
    QCOMPARE(QString::number(double(real), 'g', 17), QString::number(double(esperado), 'g', 17))

namespace {

// The twin tables of invoices and purchases.
struct Lado
{
    // Table names, column names and the side's two status words. The key and partner names are
    // also column names, and the key column appears in the payment and note line tables too, so
    // one field serves several tables.
    QString documentos, clave, socio, pagos, notas, socios, liquidado, pendiente;
};

// The position is the side number that the data rows carry: 0 for invoices, 1 for purchases. The
// helpers below branch on the same number, so reordering the entries would pair one side's tables
// with the other side's functions. Several table names contain spaces, hence the brackets in the
// statements.
const Lado kLados[] = {
    {"facturas", "factura", "cliente", "cxc detalles", "notas cliente detalles", "clientes", "LIQUIDADO", "POR COBRAR"},
    {"compras", "compra", "proveedor", "cxp detalles", "notas proveedor detalles", "proveedores", "LIQUIDADA",
     "POR PAGAR"},
};

// The extra partner numbers are summed besides the partners found through the listed documents.
// They matter when a change has already cut the link between a document and its former partner.
void recalcularDocumentos(const BaseDatos &bd, int lado, const QString &lista, const QList<int> &socios = {})
{
    // Anything but 0 falls to purchases here, while the table above has only entries 0 and 1.
    if (lado == 0)
        RecalcularSaldosFacturas(bd, lista, socios);
    else
        RecalcularSaldosCompras(bd, lista, socios);
}

void recalcularSocio(const BaseDatos &bd, int lado, int numero)
{
    if (lado == 0)
        RecalcularSaldoCliente(bd, numero);
    else
        RecalcularSaldoProveedor(bd, numero);
}

// Inserts a document whose three computed columns hold 9.99, a value that no expected result of a
// recomputed document uses. A test can therefore tell a document the run wrote from one it left
// alone.
void agregarDocumento(const BaseDatos &bd, int lado, const QString &clave, double total, int socio = 1,
                      const QString &status = QString(), int periodo = 2024)
{
    const Lado &l = kLados[lado];
    QVariantMap v{{l.clave, clave}, {"total", total},     {l.socio, socio}, {"periodo", periodo},
                  {"abonos", 9.99}, {"descuentos", 9.99}, {"saldo", 9.99}};
    // An empty status leaves the column out of the insert instead of storing an empty text, so the
    // row gets whatever a valid row has there.
    if (!status.isEmpty())
        v.insert(QStringLiteral("status"), status);
    InsertarFilaValida(bd, l.documentos, v);
}

void agregarPago(const BaseDatos &bd, int lado, const QString &documento, double abono)
{
    const Lado &l = kLados[lado];
    // The counter lives as long as the process, so each payment line gets its own payment key
    // (1-P, 2-P and so on), even when one document receives several.
    static int pago = 0;
    InsertarFilaValida(bd, l.pagos,
                       {{"pago", QStringLiteral("%1-P").arg(++pago)}, {l.clave, documento}, {"abono", abono}});
}

// Every note line carries the same note key, 1-N, so two calls for one document act as two lines
// of one credit note.
void agregarNota(const BaseDatos &bd, int lado, const QString &documento, double total)
{
    const Lado &l = kLados[lado];
    InsertarFilaValida(bd, l.notas, {{"nota", "1-N"}, {l.clave, documento}, {"total", total}});
}

void agregarSocio(const BaseDatos &bd, int lado, int numero)
{
    // 77 plays the part for partners that 9.99 plays for documents: a partner still reading 77 was
    // not summed.
    InsertarFilaValida(bd, kLados[lado].socios, {{"numero", numero}, {"saldo", 77.0}});
}

struct Estado
{
    double abonos, descuentos, saldo;
    QString status;
};

Estado leerDocumento(const BaseDatos &bd, int lado, const QString &clave)
{
    const Lado &l = kLados[lado];
    Consulta c(
        bd,
        QStringLiteral("select abonos, descuentos, saldo, status from [%1] where [%2] = ?").arg(l.documentos, l.clave));
    c << clave;
    c.ejecutar();
    // A missing document reads as zeros and an empty status, not as an error. A test that expects
    // a zero balance should also check the status or another figure.
    if (!c.siguiente())
        return {};
    return {c.valor(0).toDouble(), c.valor(1).toDouble(), c.valor(2).toDouble(), c.valor(3).toString()};
}

double leerSaldoSocio(const BaseDatos &bd, int lado, int numero)
{
    return bd.escalar(QStringLiteral("select saldo from [%1] where numero = ?").arg(kLados[lado].socios), {numero})
        .toDouble();
}

} // namespace

// Each test, and each of its data rows, builds its own BasePrueba and inserts its documents there
// before calling the functions under test. The helpers take the side number, so one test body
// covers invoices and purchases.
class TstSaldos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One document, its payment and credit-note lines, and what the run leaves.
    // Both sides, both kinds; the open and settled words are the side's own.
    void saldoDocumento_data()
    {
        QTest::addColumn<int>("lado");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("statusInicial");
        QTest::addColumn<QList<double>>("pagos");
        QTest::addColumn<QList<double>>("notas");
        QTest::addColumn<double>("abonos");
        QTest::addColumn<double>("descuentos");
        QTest::addColumn<double>("saldo");
        QTest::addColumn<bool>("liquidado"); // else open, unless it stays "BAJA"
        for (int lado = 0; lado < 2; ++lado) {
            const QByteArray n = lado == 0 ? "factura_" : "compra_";
            // The side is streamed in here, so each case goes on from the second column, the
            // total. The prefix keeps the row names of the two sides apart.
            auto fila = [&](const char *caso) -> QTestData & {
                return QTest::newRow(QByteArray(n + caso).constData()) << lado;
            };
            // With no lines the balance is the total itself, yet it is still rounded to cents:
            // 100.456 gives 100.46.
            fila("sin_pagos_total_redondeado")
                << 100.456 << "" << QList<double>{} << QList<double>{} << 0.0 << 0.0 << 100.46 << false;
            // 100 + 50.5 + 49.5 = 200 leaves exactly 0, and a zero balance counts as settled.
            fila("tres_pagos_liquidan") << 200.0 << "" << QList<double>{100, 50.5, 49.5} << QList<double>{} << 200.0
                                        << 0.0 << 0.0 << true;
            // 80 + 70 = 150 against 100 gives -50. The balance is not cut off at 0, and a negative
            // one counts as settled.
            fila("pagos_de_mas_saldo_negativo")
                << 100.0 << "" << QList<double>{80, 70} << QList<double>{} << 150.0 << 0.0 << -50.0 << true;
            // Settlement depends on the balance, not on there being a payment: a total of 0 is
            // settled at once.
            fila("total_cero_sin_pagos") << 0.0 << "" << QList<double>{} << QList<double>{} << 0.0 << 0.0 << 0.0
                                         << true;
            // The cancelled payment is a line whose amount is 0, so only the 40 counts and 60
            // stays open.
            fila("pago_cancelado_no_cuenta")
                << 100.0 << "" << QList<double>{0, 40} << QList<double>{} << 40.0 << 0.0 << 60.0 << false;
            // Payments and notes go to separate sums: 50 paid, 16 + 10 = 26 credited, and 116 - 50
            // - 26 = 40.
            fila("notas_de_credito") << 116.0 << "" << QList<double>{50} << QList<double>{16, 10} << 50.0 << 26.0
                                     << 40.0 << false;
            // The sums of a cancelled document are still recomputed (0 - 30 = -30), but its status
            // stays, although -30 would otherwise settle it. The last column has no effect here,
            // because the test looks at the initial status first.
            fila("cancelado_sigue_baja") << 0.0 << "BAJA" << QList<double>{30} << QList<double>{} << 30.0 << 0.0
                                         << -30.0 << false;
            // A settled status is not final: one cent owed opens the document again. In doubles
            // 100 - 99.99 is slightly more than 0.01, so the exact comparison also needs the
            // result rounded.
            fila("liquidado_vuelve_a_abrirse")
                << 100.0 << (lado == 0 ? "LIQUIDADO" : "LIQUIDADA") << QList<double>{99.99} << QList<double>{} << 99.99
                << 0.0 << 0.01 << false;
            // The exact half goes to the even cent on both kinds.
            fila("empate_10_125_a_10_12")
                << 10.125 << "" << QList<double>{} << QList<double>{} << 0.0 << 0.0 << 10.12 << false;
            // Both amounts are exact in binary, so they are true ties. 1037.5 cents goes up to the
            // even 1038, while 1012.5 above goes down to 1012; rounding halves up would give 10.13
            // there.
            fila("empate_10_375_a_10_38")
                << 10.375 << "" << QList<double>{} << QList<double>{} << 0.0 << 0.0 << 10.38 << false;
        }
    }

    void saldoDocumento()
    {
        QFETCH(int, lado);
        QFETCH(double, total);
        QFETCH(QString, statusInicial);
        QFETCH(QList<double>, pagos);
        QFETCH(QList<double>, notas);
        QFETCH(double, abonos);
        QFETCH(double, descuentos);
        QFETCH(double, saldo);
        QFETCH(bool, liquidado);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        agregarDocumento(bd, lado, QStringLiteral("5-A"), total, 1, statusInicial);
        for (double a : pagos)
            agregarPago(bd, lado, QStringLiteral("5-A"), a);
        for (double t : notas)
            agregarNota(bd, lado, QStringLiteral("5-A"), t);
        // Lines of other documents, and of a cancelled credit note, count for none.
        agregarPago(bd, lado, QStringLiteral("6-A"), 1000);
        agregarNota(bd, lado, QStringLiteral("BAJA"), 1000);
        // The list is text holding quoted literals, so the apostrophes around the key are part of
        // the argument.
        recalcularDocumentos(bd, lado, QStringLiteral("'5-A'"));
        const Estado e = leerDocumento(bd, lado, QStringLiteral("5-A"));
        QCOMPARE_EXACTO(e.abonos, abonos);
        QCOMPARE_EXACTO(e.descuentos, descuentos);
        QCOMPARE_EXACTO(e.saldo, saldo);
        const Lado &l = kLados[lado];
        // The cancelled status wins over the settled flag; only then does the flag choose between
        // the side's two words.
        const QString status = statusInicial == QLatin1String("BAJA") ? statusInicial
                               : liquidado                            ? l.liquidado
                                                                      : l.pendiente;
        QCOMPARE(e.status, status);
    }

    // A key list names the documents the run updates: "" every one, "''" none;
    // the keys are bound values, so a key can hold anything, apostrophes included.
    void listaClaves_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QStringList>("actualizados");
        QTest::newRow("vacia_todos") << "" << QStringList{"1-A", "2-A", "O'B"};
        QTest::newRow("una") << "'1-A'" << QStringList{"1-A"};
        // Blanks before, between and after the literals are skipped and do not become part of a
        // key.
        QTest::newRow("dos_con_blancos") << " '1-A' , '2-A' " << QStringList{"1-A", "2-A"};
        QTest::newRow("ninguna") << "''" << QStringList{};
        // Inside a literal a doubled apostrophe stands for one, so this names the document O'B.
        QTest::newRow("apostrofe_doblado") << "'O''B'" << QStringList{"O'B"};
        // The whole text is a single literal, the key x' or '1'='1. No document has that key, so
        // none is updated.
        QTest::newRow("texto_de_sentencia_es_solo_clave") << "'x'' or ''1''=''1'" << QStringList{};
        QTest::newRow("clave_repetida") << "'2-A','2-A'" << QStringList{"2-A"};
    }

    void listaClaves()
    {
        QFETCH(QString, lista);
        QFETCH(QStringList, actualizados);
        BasePrueba p;
        const QStringList todas{"1-A", "2-A", "O'B"};
        for (const QString &c : todas)
            agregarDocumento(p.bd(), 0, c, 50.0);
        RecalcularSaldosFacturas(p.bd(), lista);
        // Without payments a recomputed balance equals the total of 50, and a document that was
        // not named keeps the inserted 9.99.
        for (const QString &c : todas)
            QCOMPARE(leerDocumento(p.bd(), 0, c).saldo, actualizados.contains(c) ? 50.0 : 9.99);
    }

    // A text that is not a list of literals is refused before anything is written.
    void listaMalFormada_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::newRow("sin_apostrofes") << "1-A";
        // The first literal is well formed, but what follows it is neither a comma nor the end of
        // the text.
        QTest::newRow("sentencia_detras") << "'1-A') or (1=1";
        QTest::newRow("sin_cerrar") << "'1-A";
        QTest::newRow("sin_coma") << "'1-A' '2-A'";
    }

    void listaMalFormada()
    {
        QFETCH(QString, lista);
        BasePrueba p;
        agregarDocumento(p.bd(), 0, QStringLiteral("1-A"), 50.0);
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, RecalcularSaldosFacturas(p.bd(), lista));
        // The valid literal at the start of some of these lists must not have been applied: 1-A
        // still holds its inserted balance.
        QCOMPARE(leerDocumento(p.bd(), 0, QStringLiteral("1-A")).saldo, 9.99);
    }

    // A list longer than one statement's batch of bound keys updates every key.
    void listaLarga()
    {
        BasePrueba p;
        QStringList claves;
        {
            // One unit of work covers the 1204 inserts. It is confirmed and closed before the
            // recomputation starts.
            UnidadDeTrabajo t(p.bd());
            for (int i = 1; i <= 1203; ++i) {
                claves << QStringLiteral("%1-L").arg(i);
                agregarDocumento(p.bd(), 0, claves.last(), i);
            }
            agregarDocumento(p.bd(), 0, QStringLiteral("FUERA"), 1);
            t.confirmar();
        }
        // The join supplies the inner apostrophes and commas, and the two added characters close
        // the ends: '1-L','2-L' up to '1203-L'.
        RecalcularSaldosFacturas(p.bd(), QLatin1Char('\'') + claves.join(QLatin1String("','")) + QLatin1Char('\''));
        // All totals are whole numbers, so an inserted 9.99 never equals its total and only
        // recomputed rows are counted. A batch left out would make the count fall short of 1203.
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from facturas where saldo = total")).toInt(), 1203);
        QCOMPARE(leerDocumento(p.bd(), 0, QStringLiteral("FUERA")).saldo, 9.99);
    }

    // A partner's balance is the sum of all its documents' balances, cancelled
    // ones and those of every year included; 0 without documents. Number 0 does
    // every partner, a number only that one; a document run refreshes the
    // partners of its documents.
    void saldoSocio_data()
    {
        QTest::addColumn<int>("lado");
        QTest::newRow("clientes") << 0;
        QTest::newRow("proveedores") << 1;
    }

    void saldoSocio()
    {
        QFETCH(int, lado);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        for (int n : {1, 2, 3})
            agregarSocio(bd, lado, n);
        agregarDocumento(bd, lado, QStringLiteral("1-A"), 0.1, 1);
        agregarDocumento(bd, lado, QStringLiteral("2-A"), 0.2, 1, QString(), 2019);
        agregarDocumento(bd, lado, QStringLiteral("3-A"), 0.0, 1, QStringLiteral("BAJA"));
        agregarPago(bd, lado, QStringLiteral("3-A"), 0.5); // the cancelled one owes -0.5
        agregarDocumento(bd, lado, QStringLiteral("4-A"), 40.0, 2);
        recalcularDocumentos(bd, lado, QString());
        // The run above has already summed the partners. Putting 77 back makes the next checks
        // show only what the partner function does.
        bd.ejecutar(QStringLiteral("update [%1] set saldo = 77").arg(kLados[lado].socios));

        recalcularSocio(bd, lado, 1);
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 1), -0.2); // 0.1 + 0.2 - 0.5, to the cent
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 2), 77);
        // With number 0, partner 3, who has no documents, is written as well and goes from 77 to
        // 0.
        recalcularSocio(bd, lado, 0);
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 2), 40);
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 3), 0);

        bd.ejecutar(QStringLiteral("update [%1] set saldo = 77").arg(kLados[lado].socios));
        agregarPago(bd, lado, QStringLiteral("4-A"), 15);
        // Only 4-A is named, so partner 2 becomes 40 - 15 = 25 and partner 1 keeps its 77.
        recalcularDocumentos(bd, lado, QStringLiteral("'4-A'"));
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 2), 25);
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 1), 77);
    }

    // A change that takes a document away from a partner names that partner: its
    // balance drops the document, as the new partner's takes it; other partners
    // stay as they were.
    void socioNombrado_data()
    {
        QTest::addColumn<int>("lado");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<double>("saldoNuevo"); // of partner 3
        for (int lado = 0; lado < 2; ++lado) {
            const QByteArray n = lado == 0 ? "factura_" : "compra_";
            auto fila = [&](const char *caso) -> QTestData & {
                return QTest::newRow(QByteArray(n + caso).constData()) << lado;
            };
            // The moved document still exists under its key, so its new partner 3 is found through
            // it and gets 40.
            fila("cambiada_de_socio") << "mover"
                                      << "'4-A'" << 40.0;
            fila("borrada") << "borrar"
                            << "'4-A'" << 77.0;
            // The list names no document at all, yet the partner passed by number must still be
            // summed.
            fila("borrada_lista_sin_claves") << "borrar"
                                             << "''" << 77.0;
        }
    }

    void socioNombrado()
    {
        QFETCH(int, lado);
        QFETCH(QString, cambio);
        QFETCH(QString, lista);
        QFETCH(double, saldoNuevo);
        const Lado &l = kLados[lado];
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        for (int n : {1, 2, 3})
            agregarSocio(bd, lado, n);
        agregarDocumento(bd, lado, QStringLiteral("1-A"), 10.0, 1);
        agregarDocumento(bd, lado, QStringLiteral("4-A"), 40.0, 2);
        agregarDocumento(bd, lado, QStringLiteral("5-A"), 5.0, 2);
        recalcularDocumentos(bd, lado, QString());
        // Partner 2 is left out of the reset so that the test sees it drop from 45 to 5.
        bd.ejecutar(QStringLiteral("update [%1] set saldo = 77 where numero <> 2").arg(l.socios));
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 2), 45);

        if (cambio == QLatin1String("mover"))
            bd.ejecutar(
                QStringLiteral("update [%1] set [%2] = 3 where [%3] = '4-A'").arg(l.documentos, l.socio, l.clave));
        else
            bd.ejecutar(QStringLiteral("delete from [%1] where [%2] = '4-A'").arg(l.documentos, l.clave));
        // Partner 2 is named twice and must be summed like any other. The 0 in this list does not
        // stand for every partner, as it does for the single-partner function: partner 1 keeps its
        // 77.
        recalcularDocumentos(bd, lado, lista, {2, 0, 2});
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 2), 5);
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 3), saldoNuevo);
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 1), 77);
    }

    // A listed document whose sums, balance and status already stand keeps its
    // row as it is (on the server no new version of it is written), while its
    // partner is still summed; a listed document that changed is written.
    void documentoSinCambio_data() { saldoSocio_data(); }

    void documentoSinCambio()
    {
        QFETCH(int, lado);
        const Lado &l = kLados[lado];
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        agregarSocio(bd, lado, 1);
        agregarDocumento(bd, lado, QStringLiteral("1-A"), 10.0, 1);
        agregarDocumento(bd, lado, QStringLiteral("2-A"), 30.0, 1);
        agregarPago(bd, lado, QStringLiteral("1-A"), 10);
        recalcularDocumentos(bd, lado, QString());
        // In PostgreSQL xmin is the transaction that wrote the current row version, so even an
        // update to equal values changes it. On the other kind of database the function returns an
        // empty text, and the version comparisons hold trivially.
        auto version = [&](const QString &clave) {
            return bd.esServidor()
                       ? bd.escalar(QStringLiteral("select xmin::text from %1 where %2 = ?").arg(l.documentos, l.clave),
                                    {clave})
                             .toString()
                       : QString();
        };
        const QString antes = version(QStringLiteral("1-A"));
        bd.ejecutar(QStringLiteral("update [%1] set saldo = 77").arg(l.socios));

        recalcularDocumentos(bd, lado, QStringLiteral("'1-A'"));
        // 1-A owes 0 and 2-A owes 30. The partner leaves 77 for 30 although no document row needed
        // writing.
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 1), 30);
        QCOMPARE(version(QStringLiteral("1-A")), antes);

        agregarPago(bd, lado, QStringLiteral("2-A"), 5);
        bd.ejecutar(QStringLiteral("update [%1] set saldo = 77").arg(l.socios));
        // Both documents are named but only 2-A has changed: 30 - 5 = 25. The version of 1-A must
        // stay the same in a run that does write another row.
        recalcularDocumentos(bd, lado, QStringLiteral("'1-A','2-A'"));
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 1), 25);
        QCOMPARE(version(QStringLiteral("1-A")), antes);
        const Estado e = leerDocumento(bd, lado, QStringLiteral("2-A"));
        QCOMPARE_EXACTO(e.abonos, 5);
        QCOMPARE_EXACTO(e.saldo, 25);
        QCOMPARE(e.status, l.pendiente);
        QCOMPARE(leerDocumento(bd, lado, QStringLiteral("1-A")).status, l.liquidado);
    }

    // On the server, documents named by the row ids of a locked read get the
    // same sums, balance and status as by their keys; a document not named
    // keeps its row, the partners of the named ones and the partner named
    // apart are summed, and a text that is no row id is refused before
    // anything is written.
    void porFilas_data() { saldoSocio_data(); }

    void porFilas()
    {
        QFETCH(int, lado);
        const Lado &l = kLados[lado];
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        if (!bd.esServidor())
            QSKIP("Los identificadores de fila de una lectura bloqueada son del servidor");
        for (int socio : {1, 2, 3})
            agregarSocio(bd, lado, socio);
        agregarDocumento(bd, lado, QStringLiteral("1-A"), 100.0, 1);
        agregarDocumento(bd, lado, QStringLiteral("2-A"), 40.0, 1);
        agregarDocumento(bd, lado, QStringLiteral("3-A"), 50.0, 2);
        agregarPago(bd, lado, QStringLiteral("1-A"), 60);
        agregarPago(bd, lado, QStringLiteral("1-A"), 15.5);
        agregarNota(bd, lado, QStringLiteral("1-A"), 24.5);
        agregarPago(bd, lado, QStringLiteral("3-A"), 20);
        // Reads the row ids of 1-A and 3-A under a lock and passes them on, or passes the given
        // texts when there are any. An empty first argument therefore means the ids just read, not
        // no rows.
        auto recalcular = [&](const QStringList &filas, const QList<int> &socios) {
            // The unit has to span both the read and the recomputation. A ctid names a row's
            // physical place and changes when the row is updated, and the locks last only until
            // the transaction ends.
            UnidadDeTrabajo t(bd);
            Consulta c(bd, QStringLiteral("select ctid::text from %1 where %2 in ('1-A', '3-A') for update")
                               .arg(l.documentos, l.clave));
            c.ejecutar();
            QStringList leidas;
            while (c.siguiente())
                leidas << c.valor(0).toString();
            QCOMPARE(leidas.size(), 2);
            if (lado == 0)
                RecalcularSaldosFilasFacturas(bd, filas.isEmpty() ? leidas : filas, socios);
            else
                RecalcularSaldosFilasCompras(bd, filas.isEmpty() ? leidas : filas, socios);
            t.confirmar();
        };

        // The first text has the form of a row id and the second has not, so one bad entry must
        // refuse the whole list. The exception leaves the lambda before the unit is confirmed.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, recalcular({QStringLiteral("(0,1)"), QStringLiteral("1); --")}, {}));
        QCOMPARE_EXACTO(leerDocumento(bd, lado, QStringLiteral("1-A")).saldo, 9.99);
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 1), 77);

        recalcular({}, {3});
        const Estado uno = leerDocumento(bd, lado, QStringLiteral("1-A"));
        // 60 + 15.5 = 75.5 paid and 24.5 credited use up the total of 100, so the document is
        // settled.
        QCOMPARE_EXACTO(uno.abonos, 75.5);
        QCOMPARE_EXACTO(uno.descuentos, 24.5);
        QCOMPARE_EXACTO(uno.saldo, 0);
        QCOMPARE(uno.status, l.liquidado);
        const Estado tres = leerDocumento(bd, lado, QStringLiteral("3-A"));
        QCOMPARE_EXACTO(tres.abonos, 20);
        QCOMPARE_EXACTO(tres.saldo, 30);
        QCOMPARE(tres.status, l.pendiente);
        QCOMPARE_EXACTO(leerDocumento(bd, lado, QStringLiteral("2-A")).saldo, 9.99);
        // Partner 1 sums its open documents as they stand (2-A as stored).
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 1), 9.99);
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 2), 30);
        // Partner 3 has no documents and is reached only because the call names it.
        QCOMPARE_EXACTO(leerSaldoSocio(bd, lado, 3), 0);
    }

    // A failing statement fails the caller's whole operation: nothing of the
    // call, nor of the caller's unit of work, stays.
    void fallaDeshaceTodo()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        agregarDocumento(bd, 0, QStringLiteral("1-A"), 50.0);
        agregarPago(bd, 0, QStringLiteral("1-A"), 20);
        BorrarTabla(bd, QStringLiteral("clientes")); // the partner step fails
        // The lambda is called on the spot, so the unit of work is destroyed while the exception
        // travels out, before the checks below read the database.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, [&] {
            UnidadDeTrabajo t(bd);
            bd.ejecutar(QStringLiteral("update facturas set total = 60"));
            RecalcularSaldosFacturas(bd, QStringLiteral("'1-A'"));
            t.confirmar();
        }());
        const Estado e = leerDocumento(bd, 0, QStringLiteral("1-A"));
        QCOMPARE(e.abonos, 9.99);
        QCOMPARE(e.saldo, 9.99);
        // The caller's own update to 60 ran before the failing call and is undone with it.
        QCOMPARE(bd.escalar(QStringLiteral("select total from facturas")).toDouble(), 50.0);
    }
};

VELTRANO_PRUEBA(TstSaldos)
#include "tst_saldos.moc"
