// The supplier credit-note grid routines, checks and saves on both database
// kinds: the purchase and line fills of the grid, the rows as stored (the
// retention, the header's rate, item gaps, the supplier's note number as
// typed), the stock by the warehouse of each line's purchase against the full
// rebuild, the balances of the old and the new purchases and suppliers of an
// edit, each refusal, a failure at each step leaving nothing, and two
// workstations crediting one purchase at once.
#include "notaproveedorprueba.h"
#include "sesionprueba.h"

#include "common/documentos/mantenimientosaldos.h"
#include "common/documentos/partidas.h"
#include "inventory/existencias/recalculoexistencias.h"
#include "platform/grid/rejilla.h"
#include "purchasing/notasproveedor/guardadonotaproveedor.h"
#include "purchasing/notasproveedor/partidasnotaproveedor.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>
#include <thread>

namespace {

using Partidas = QList<PartidaNotaProveedor>;

// Joins the texts of columns 1 to 14 of row f with bars, so that one string comparison covers the
// whole row and a failure prints it in full. Fourteen cells give thirteen bars, so a cleared row
// reads as thirteen bars with nothing between them. A column past 14 would go unseen here until
// the loop's limit is raised.
QString Fila(const Rejilla &g, int f)
{
    QStringList v;
    for (int c = 1; c <= 14; ++c)
        v << g.texto(f, c);
    return v.join(QLatin1Char('|'));
}

} // namespace

// The tests share one pattern: init opens a session and stores the same suppliers, products and
// four purchases, a test saves through guardada or cambiada, and the result is read back from the
// tables rather than from the objects passed in. Balances and stock are compared as short strings
// such as "2-A=80.00:POR PAGAR" or "P1:14,10". The literals depend on the figures
// ComprasDeNotasPrueba stores (1-A owes 1,334, 2-A 1,160, 3-A 580 and 4-A 116), so a change to
// those purchases shifts nearly every expected value below.
class TstGuardadoNotaProveedor : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Dereferences m_sesion, so it can be called only between init and cleanup; outside them the
    // pointer is null.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    // Today as FechaServidor gives it over the test's connection, not the local clock. The notes
    // are dated with it and the edit save gets it as its day, so both sides of the month check
    // agree.
    QDate hoy() const { return FechaServidor(bd(), false).date(); }

    // Touches no member, being static, so the threads of creditosConcurrentes can call it without
    // going through m_sesion. The store is the one field the tests vary; it must end up in the
    // note's tienda columns and must not decide which warehouse the goods leave.
    static Sesion sesion(int tienda = 1)
    {
        Sesion s;
        s.Usuario = QStringLiteral("COMPRAS");
        s.Equipo = QStringLiteral("CAJA1");
        s.Tienda = tienda;
        return s;
    }

    // Adds a note and returns its key, or an empty string when the save is refused, with the
    // refusal's message sent to the log. Callers have to check the key before using it for an
    // edit. An ErrorVeltrano is not caught here and reaches the test.
    QString guardada(const DatosNotaProveedor &d, int tienda = 1)
    {
        const ResultadoGuardadoNotaProveedor r = GuardarNotaProveedor(bd(), sesion(tienda), d);
        if (!r.guardado)
            qWarning("%s", qPrintable(r.rechazo ? r.rechazo->mensaje : QString()));
        return r.guardado ? r.clave : QString();
    }

    // Edits a stored note from store 1 with today as the working day. It hands back the whole
    // result, unlike guardada, because the callers need the refusal as well as the success.
    ResultadoGuardadoNotaProveedor cambiada(const QString &clave, const DatosNotaProveedor &d)
    {
        return GuardarCambiosNotaProveedor(bd(), sesion(), clave, d, hoy());
    }

    // Passes the statement through traducir before running it, so the callers can write one
    // bracketed form for both database kinds. The result is read with toInt, which also gives 0
    // when there is no number to convert.
    int contar(const QString &sql) const { return bd().escalar(bd().traducir(sql)).toInt(); }

    // The stock the saves left must be what the rebuild from every movement
    // line gives.
    void compararConReconstruccion()
    {
        // The stock is read before the rebuild because the rebuild writes over the same columns;
        // read afterwards, both sides of the comparison would be the rebuilt figures and the check
        // could not fail. A failed QCOMPARE in a helper marks the test as failed but returns only
        // from the helper, so the calling test goes on to its next line.
        const QStringList codigos{"P1", "P2"};
        const QStringList guardadas = ExistenciasNotas(bd(), codigos);
        {
            // The inner block ends the unit of work before the stock is read again, and confirmar
            // has to come first so that the rebuilt figures are the ones compared.
            UnidadDeTrabajo t(bd());
            RecalcularExistenciasAlmacenes(bd(), ListaCodigos{false, codigos}, 0);
            t.confirmar();
        }
        QCOMPARE(guardadas, ExistenciasNotas(bd(), codigos));
    }

    // Does for the supplier balances what compararConReconstruccion does for the stock: takes the
    // balances the saves left, runs the maintenance over them, and expects a return of 0 and the
    // same strings afterwards. A save that left a balance out of step with its documents would
    // show up as a difference between the two lists.
    void compararConMantenimiento()
    {
        const QStringList guardados = SaldosDeProveedores(bd());
        QCOMPARE(EjecutarMantenimientoSaldos(bd()), 0);
        QCOMPARE(guardados, SaldosDeProveedores(bd()));
    }

private Q_SLOTS:
    // QtTest runs this before each test function and again before each of its data rows. The tests
    // count on that: some rows drop a column or a table, or mark a purchase as BAJA, and the first
    // note of a test is expected to get the key 1-A.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        for (int p : {7, 8})
            ProveedorPrueba(bd(), p);
        for (const char *c : {"P1", "P2"})
            ProductoCompraPrueba(bd(), QString::fromLatin1(c));
        // The purchases are dated today, the same day the notes of the tests carry.
        ComprasDeNotasPrueba(bd(), hoy());
    }
    void cleanup() { m_sesion.reset(); }

    // ---- the grid

    void cargarCompra_data()
    {
        QTest::addColumn<QString>("compra");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("esperada");
        // Thirteen bars are what Fila returns for a row of fourteen empty cells.
        const QString vacia(13, QLatin1Char('|'));
        // A purchase is offered first as a discount line for what it owes: the 1,160 of 2-A
        // becomes a price of 1,000 and 160 of VAT at 16%, which adds up to 1,160 again.
        QTest::newRow("por-pagar") << "2-A"
                                   << ""
                                   << "2-A|/R-100|DPPP|DESCUENTO POR PRONTO PAGO|UNI|1|1000|1000|0|0|1000|16|160|1160";
        // 4-A belongs to supplier 8 while the test loads for supplier 7, so the purchase exists
        // and is still owed but the row must end up empty.
        QTest::newRow("otro-proveedor") << "4-A"
                                        << "" << vacia;
        QTest::newRow("liquidada") << "2-A"
                                   << "update compras set status = 'LIQUIDADA' where compra = '2-A'" << vacia;
        QTest::newRow("baja") << "2-A"
                              << "update compras set status = 'BAJA' where compra = '2-A'" << vacia;
        QTest::newRow("no-existe") << "9-A"
                                   << "" << vacia;
    }
    void cargarCompra()
    {
        QFETCH(QString, compra);
        QFETCH(QString, cambio);
        // The change to the purchase has to be made before CargarCompra, which reads the status
        // from the database.
        if (!cambio.isEmpty())
            bd().ejecutar(cambio);
        Rejilla g;
        DisenarPartidas(g, TipoPartidas::NotasProveedor);
        g.fijarFilas(3);
        // A row filled before is replaced or cleared whole.
        for (int c = 1; c <= 14; ++c)
            g.fijarTexto(1, c, QStringLiteral("X"));
        // Of the five data rows, only 2-A with no change to it is expected to load and return
        // true; the other four must return false.
        QCOMPARE(CargarCompra(bd(), g, 1, compra, 7), compra == QLatin1String("2-A") && cambio.isEmpty());
        // Runs on the cleared row too: the totals must leave a row without a purchase blank, not
        // fill it with zeros, or the comparison with the thirteen bars would fail.
        CalcularTotalesPartidasNotaProveedor(g);
        QTEST(Fila(g, 1), "esperada");
    }

    void cargarPartidaCompra_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("esperada");
        // The first of the purchase's two lines of P1.
        QTest::newRow("linea-de-la-compra") << "P1"
                                            << "1-A|/R-100|P1|PRODUCTO P1|PZA|10|100|1000|0|0|1000|16|160|1160";
        // A product the purchase has no line of keeps the discount's figures.
        QTest::newRow("producto-fuera-de-la-compra")
            << "P2"
            << "1-A|/R-100|P2|PRODUCTO P2|PZA|1|1150|1150|0|0|1150|16|184|1334";
        // A code that is no product leaves the row as CargarCompra filled it, with 1,150 plus 184
        // of VAT making the 1,334 that 1-A owes. Compare the row above: P2 is a product, so its
        // code, description and unit replace the discount's, while quantity and price stay.
        QTest::newRow("ni-producto")
            << "XX"
            << "1-A|/R-100|DPPP|DESCUENTO POR PRONTO PAGO|UNI|1|1150|1150|0|0|1150|16|184|1334";
    }
    void cargarPartidaCompra()
    {
        QFETCH(QString, codigo);
        Rejilla g;
        DisenarPartidas(g, TipoPartidas::NotasProveedor);
        g.fijarFilas(3);
        // The purchase must be loaded first. CargarPartidaCompra works on the row this leaves, and
        // for a code the purchase has no line of, the quantity of 1 and the price of 1,150 come
        // from this step.
        QVERIFY(CargarCompra(bd(), g, 1, QStringLiteral("1-A"), 7));
        CargarPartidaCompra(bd(), g, 1, codigo, QStringLiteral("1-A"));
        CalcularTotalesPartidasNotaProveedor(g);
        QTEST(Fila(g, 1), "esperada");
    }

    // The text a cell keeps once edited.
    void trasEditar()
    {
        // The unit in column 5 is trimmed and put in upper case.
        QCOMPARE(TextoNotaProveedorTrasEditar(5, QStringLiteral(" pza "), false), QStringLiteral("PZA"));
        // The quantity in column 6 loses its thousands separator, so 1,234.5 is kept as 1234.5; a
        // text that is no number becomes 0 rather than staying in the cell.
        QCOMPARE(TextoNotaProveedorTrasEditar(6, QStringLiteral("1,234.5"), false), QStringLiteral("1234.5"));
        QCOMPARE(TextoNotaProveedorTrasEditar(6, QStringLiteral("abc"), false), QStringLiteral("0"));
        // With the last argument true, columns 5 and 6 come back empty whatever was typed, while
        // the description in column 4 stays as it was entered.
        QCOMPARE(TextoNotaProveedorTrasEditar(6, QStringLiteral("5"), true), QString());
        QCOMPARE(TextoNotaProveedorTrasEditar(5, QStringLiteral("pza"), true), QString());
        QCOMPARE(TextoNotaProveedorTrasEditar(4, QStringLiteral("libre"), true), QStringLiteral("libre"));
    }

    // ---- the rows as stored

    // A retention of 100 on lines totalling 1,160 stores 1,060; the rows keep
    // their grid numbers; the supplier's number of the note stays as typed.
    void guardadoAlta()
    {
        DatosNotaProveedor d = DatosNotaProveedorPrueba(
            hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("2-A"), QStringLiteral("DPPP"), 1, 500, 0),
                    PartidaNotaProveedorPrueba(3, QStringLiteral("2-A"), QStringLiteral("P1"), 5, 100)});
        d.Retencion = 100;
        // The typed number is longer than what is stored. The leading blank goes, and "NC-0457 "
        // with its inner blank takes 8 places, so 42 of the 60 X remain: 50 characters in all.
        d.NotaProveedor = QStringLiteral(" NC-0457 ") + QString(60, QLatin1Char('X'));
        const QString clave = guardada(d, 3);
        QCOMPARE(clave, QStringLiteral("1-A"));
        Consulta c(bd(), QStringLiteral("select serie, folio, proveedor, [nota proveedor], status, tienda, impuesto, "
                                        "retencion, importe, iva, total, periodo from [notas proveedor]"));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toString(), QStringLiteral("A"));
        QCOMPARE(c.valor(1).toInt(), 1);
        QCOMPARE(c.valor(2).toInt(), 7);
        QCOMPARE(c.valor(3).toString(), QStringLiteral("NC-0457 ") + QString(42, QLatin1Char('X')));
        QCOMPARE(c.valor(4).toString(), QStringLiteral("ALTA"));
        QCOMPARE(c.valor(5).toInt(), 3);
        // The first line has rate 0, so the 16 in the header cannot come from simply copying the
        // first line's rate.
        QCOMPARE(c.valor(6).toDouble(), 16.0);
        QCOMPARE(c.valor(7).toDouble(), 100.0);
        QCOMPARE(c.valor(8).toDouble(), 1000.0);
        QCOMPARE(c.valor(9).toDouble(), 80.0);
        QCOMPARE(c.valor(10).toDouble(), 980.0);
        QCOMPARE(c.valor(11).toInt(), hoy().year());
        Consulta l(bd(), QStringLiteral("select item, codigo, total, tienda from [notas proveedor detalles] "
                                        "order by item"));
        l.ejecutar();
        QStringList lineas;
        while (l.siguiente())
            lineas << QStringLiteral("%1|%2|%3|%4")
                          .arg(l.valor(0).toString(), l.valor(1).toString(), QString::number(l.valor(2).toDouble()),
                               l.valor(3).toString());
        // The items are 1 and 3, the grid rows, not 1 and 2. The lines carry store 3 from the
        // session, and their totals of 500 and 580 do not have the retention taken off.
        QCOMPARE(lineas, QStringList({"1|DPPP|500|3", "3|P1|580|3"}));
        // The purchase's discounts are its lines' totals: 1,080 of 1,160.
        QCOMPARE(SaldosCompras(bd()).at(1), QStringLiteral("2-A=80.00:POR PAGAR"));
        compararConMantenimiento();
    }

    // The retention of the example: 100 on 1,160 stores a total of 1,060.
    void retencion()
    {
        DatosNotaProveedor d = DatosNotaProveedorPrueba(
            hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("2-A"), QStringLiteral("DPPP"), 1, 1000)});
        d.Retencion = 100;
        QVERIFY(!guardada(d).isEmpty());
        QCOMPARE(bd().escalar(QStringLiteral("select total from [notas proveedor]")).toDouble(), 1060.0);
        QCOMPARE(bd().escalar(QStringLiteral("select retencion from [notas proveedor]")).toDouble(), 100.0);
        // The purchase is credited with the line's 1,160 and not with the note's 1,060. If the
        // retention were taken off the credit, 2-A would still owe 100 and would not be LIQUIDADA.
        QCOMPARE(SaldosCompras(bd()).at(1), QStringLiteral("2-A=0.00:LIQUIDADA"));
    }

    // ---- stock by the warehouse of each line's purchase

    void existencias()
    {
        const QStringList antes = ExistenciasNotas(bd(), {"P1", "P2"});
        QCOMPARE(antes, QStringList({"P1:14,10", "P2:0,0"}));
        // P1 is credited on two purchases to show that the warehouse is chosen line by line: the 2
        // pieces on 1-A take the first figure from 14 to 12, and the 3 on 2-A take the second from
        // 10 to 7. The DPPP line is a discount and moves no goods, although it names 1-A as well.
        const DatosNotaProveedor d = DatosNotaProveedorPrueba(
            hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("1-A"), QStringLiteral("P1"), 2, 100),
                    PartidaNotaProveedorPrueba(2, QStringLiteral("2-A"), QStringLiteral("P1"), 3, 100),
                    PartidaNotaProveedorPrueba(3, QStringLiteral("3-A"), QStringLiteral("P2"), 1, 100),
                    PartidaNotaProveedorPrueba(4, QStringLiteral("1-A"), QStringLiteral("DPPP"), 1, 10)});
        // Entered in store 4: the goods still leave the purchases' warehouses.
        const QString clave = guardada(d, 4);
        QVERIFY(!clave.isEmpty());
        QCOMPARE(ExistenciasNotas(bd(), {"P1", "P2"}), QStringList({"P1:12,7", "P2:0,0"}));
        // The session's store is 4, so a save that used it instead of the purchase's warehouse
        // would leave a quantity in almacen4.
        QCOMPARE(bd().escalar(QStringLiteral("select almacen4 from productos where codigo = 'P1'")).toDouble(), 0.0);
        compararConReconstruccion();
        // Stored again unchanged: given back and taken out alike.
        const ResultadoGuardadoNotaProveedor r = cambiada(clave, d);
        QVERIFY(r.guardado);
        QCOMPARE(ExistenciasNotas(bd(), {"P1", "P2"}), QStringList({"P1:12,7", "P2:0,0"}));
        compararConReconstruccion();
        // One line less: its goods come back.
        DatosNotaProveedor menos = d;
        // Index 1 is the line of 3 pieces on 2-A, so the second figure goes back from 7 to 10
        // while the first stays at 12.
        menos.Partidas.removeAt(1);
        QVERIFY(cambiada(clave, menos).guardado);
        QCOMPARE(ExistenciasNotas(bd(), {"P1", "P2"}), QStringList({"P1:12,10", "P2:0,0"}));
        compararConReconstruccion();
    }

    // ---- balances of the edit: the old and the new purchases and suppliers

    void saldosCambio()
    {
        // 1,000 plus 16% settles the 1,160 of 2-A exactly. Supplier 7 then owes 1,334 + 580 =
        // 1,914.
        const QString clave = guardada(DatosNotaProveedorPrueba(
            hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("2-A"), QStringLiteral("DPPP"), 1, 1000)}));
        QCOMPARE(SaldosCompras(bd()), QStringList({"1-A=1334.00:POR PAGAR", "2-A=0.00:LIQUIDADA",
                                                   "3-A=580.00:POR PAGAR", "4-A=116.00:POR PAGAR"}));
        QCOMPARE(SaldosDeProveedores(bd()), QStringList({"7=1914.00", "8=116.00"}));
        // The stored line of the settled purchase stays; a second credits 1-A.
        QVERIFY(
            cambiada(clave,
                     DatosNotaProveedorPrueba(
                         hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("2-A"), QStringLiteral("DPPP"), 1, 1000),
                                 PartidaNotaProveedorPrueba(2, QStringLiteral("1-A"), QStringLiteral("DPPP"), 1, 100)}))
                .guardado);
        QCOMPARE(SaldosCompras(bd()).mid(0, 2), QStringList({"1-A=1218.00:POR PAGAR", "2-A=0.00:LIQUIDADA"}));
        // Only 1-A now: 2-A is owed again.
        QVERIFY(cambiada(clave,
                         DatosNotaProveedorPrueba(hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("1-A"),
                                                                                     QStringLiteral("DPPP"), 1, 100)}))
                    .guardado);
        QCOMPARE(SaldosCompras(bd()).mid(0, 2), QStringList({"1-A=1218.00:POR PAGAR", "2-A=1160.00:POR PAGAR"}));
        QCOMPARE(SaldosDeProveedores(bd()), QStringList({"7=2958.00", "8=116.00"}));
        // Another supplier: both balances follow.
        QVERIFY(cambiada(clave,
                         DatosNotaProveedorPrueba(
                             hoy(),
                             {PartidaNotaProveedorPrueba(1, QStringLiteral("4-A"), QStringLiteral("DPPP"), 1, 50)}, 8))
                    .guardado);
        QCOMPARE(SaldosCompras(bd()), QStringList({"1-A=1334.00:POR PAGAR", "2-A=1160.00:POR PAGAR",
                                                   "3-A=580.00:POR PAGAR", "4-A=58.00:POR PAGAR"}));
        QCOMPARE(SaldosDeProveedores(bd()), QStringList({"7=3074.00", "8=58.00"}));
        compararConMantenimiento();
    }

    // ---- refusals

    void encabezado_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("foco");
        const int queda = int(FocoNotaProveedor::Queda);
        QTest::newRow("sin-nota-proveedor")
            << true << "nota"
            << "Se requiere la entrada de una nota de proveedor" << int(FocoNotaProveedor::NotaProveedor);
        QTest::newRow("nota-en-blanco") << false << "blancos"
                                        << "Se requiere la entrada de una nota de proveedor"
                                        << int(FocoNotaProveedor::NotaProveedor);
        // With both fields empty a single refusal comes back, so this row fixes the order of the
        // checks: the supplier's note number before the observation.
        QTest::newRow("nota-antes-que-observacion")
            << true << "nota,obs"
            << "Se requiere la entrada de una nota de proveedor" << int(FocoNotaProveedor::NotaProveedor);
        QTest::newRow("sin-observacion") << true << "obs"
                                         << "Se requiere la entrada de una observación" << int(FocoNotaProveedor::Obs);
        QTest::newRow("fuera-de-fecha") << false << "mes"
                                        << "Este movimiento se encuentra fuera de fecha" << queda;
        // The same date of last month that stops an edit passes for a new note: the month check
        // applies to edits, and the next two rows show that a manager or an administrator is let
        // through it.
        QTest::newRow("fuera-de-fecha-alta") << true << "mes"
                                             << "" << queda;
        QTest::newRow("fuera-de-fecha-gerente") << false << "mes,gerente"
                                                << "" << queda;
        QTest::newRow("fuera-de-fecha-administrador") << false << "mes,administrador"
                                                      << "" << queda;
        QTest::newRow("completa") << false << ""
                                  << "" << queda;
    }
    void encabezado()
    {
        QFETCH(bool, alta);
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QFETCH(int, foco);
        // The note has no lines at all, yet the row "completa" is accepted, so the header check
        // does not look at them.
        DatosNotaProveedor d = DatosNotaProveedorPrueba(hoy(), {});
        Sesion s = sesion();
        // The case is a list of words searched for inside the text, which lets one row combine
        // several conditions, as "mes,gerente" does. A new word must not contain one of the
        // existing ones, or it would set off both.
        if (caso.contains(QLatin1String("nota")))
            d.NotaProveedor.clear();
        if (caso.contains(QLatin1String("blancos")))
            d.NotaProveedor = QStringLiteral("   ");
        if (caso.contains(QLatin1String("obs")))
            d.Obs.clear();
        if (caso.contains(QLatin1String("mes")))
            d.Fecha = hoy().addMonths(-1);
        s.Gerente = caso.contains(QLatin1String("gerente"));
        s.Administrador = caso.contains(QLatin1String("administrador"));
        const std::optional<RechazoNotaProveedor> r = ValidarEncabezadoNotaProveedor(d, s, alta, hoy());
        // An empty message in the data row means that no refusal is expected; the focus is
        // compared only when there is one.
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        if (r)
            QCOMPARE(int(r->foco), foco);
    }

    void rechazos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("compra-inexistente") << "inexistente"
                                            << "La compra 9-A de la fila 2 no existe";
        QTest::newRow("compra-de-baja") << "baja"
                                        << "La compra 2-A de la fila 2 se encuentra de baja";
        QTest::newRow("otro-proveedor") << "otro"
                                        << "La compra 4-A de la fila 2 pertenece a otro proveedor";
        QTest::newRow("excede-el-saldo") << "excede"
                                         << "El crédito excede el saldo de la compra 2-A: quedaría en -0.01";
        QTest::newRow("cambio-nota-eliminada") << "eliminada"
                                               << "No se encuentra la nota de proveedor 1-A: otro equipo la eliminó";
        QTest::newRow("cambio-nota-de-baja")
            << "cancelada"
            << "La nota de proveedor 1-A ya no se puede modificar: otro equipo la cambió a BAJA";
        QTest::newRow("cambio-mes-guardado-cerrado") << "mes"
                                                     << "Este movimiento se encuentra fuera de fecha";
    }
    void rechazos()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        // These four cases are refused while adding a note. The others need a stored note first,
        // which the block below saves before anything is altered.
        const bool alta = QStringList{"inexistente", "baja", "otro", "excede"}.contains(caso);
        QString clave;
        if (!alta) {
            clave = guardada(DatosNotaProveedorPrueba(
                hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("1-A"), QStringLiteral("DPPP"), 1, 100)}));
            QVERIFY(!clave.isEmpty());
        }
        // Taken before the case alters the tables, so the comparisons at the end cover the
        // alteration as well as the refused save.
        const QStringList saldos = SaldosCompras(bd());
        const QStringList existencias = ExistenciasNotas(bd(), {"P1"});
        // The first line is acceptable in the four add cases, so the refusal comes from row 2.
        // That also shows that a valid line ahead of a bad one leaves no trace in the stock or the
        // tables.
        Partidas partidas{PartidaNotaProveedorPrueba(1, QStringLiteral("1-A"), QStringLiteral("P1"), 1, 100)};
        if (caso == QLatin1String("inexistente"))
            partidas << PartidaNotaProveedorPrueba(2, QStringLiteral("9-A"), QStringLiteral("P1"), 1, 100);
        else if (caso == QLatin1String("otro"))
            partidas << PartidaNotaProveedorPrueba(2, QStringLiteral("4-A"), QStringLiteral("P1"), 1, 100);
        else
            // 1,000.0086 with its VAT is 1,160.01: a cent beyond the balance.
            partidas << PartidaNotaProveedorPrueba(2, QStringLiteral("2-A"), QStringLiteral("DPPP"), 1,
                                                   caso == QLatin1String("excede") ? 1000.0086 : 100);
        if (caso == QLatin1String("baja"))
            bd().ejecutar(QStringLiteral("update compras set status = 'BAJA' where compra = '2-A'"));
        else if (caso == QLatin1String("eliminada"))
            bd().ejecutar(QStringLiteral("delete from [notas proveedor]"));
        else if (caso == QLatin1String("cancelada"))
            bd().ejecutar(QStringLiteral("update [notas proveedor] set status = 'BAJA'"));
        else if (caso == QLatin1String("mes"))
            bd().ejecutar(QStringLiteral("update [notas proveedor] set fecha = ?"), {hoy().addMonths(-1)});
        // Counted after the case's own change, since deleting the headers leaves their lines in
        // place and the save must not alter that number.
        const QString notas = QString::number(
            contar(QStringLiteral("select count(*) from [notas proveedor detalles]")));
        const DatosNotaProveedor d = DatosNotaProveedorPrueba(hoy(), partidas);
        const ResultadoGuardadoNotaProveedor r = alta ? GuardarNotaProveedor(bd(), sesion(), d) : cambiada(clave, d);
        QVERIFY(!r.guardado);
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        // The balance strings include the status, so the update to BAJA made by the test itself
        // changes them and the comparison would fail for that reason alone.
        if (caso != QLatin1String("baja"))
            QCOMPARE(SaldosCompras(bd()), saldos);
        QCOMPARE(ExistenciasNotas(bd(), {"P1"}), existencias);
        QCOMPARE(QString::number(contar(QStringLiteral("select count(*) from [notas proveedor detalles]"))), notas);
        if (alta)
            QCOMPARE(contar(QStringLiteral("select count(*) from [notas proveedor]")), 0);
    }

    // ---- a failure at each step leaves nothing

    void fallaSinRastro_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("rotura");
        // Five breakages for an add and for an edit make ten rows, named for instance
        // "alta-totales" or "cambio-saldos". An edit has more to lose, since it must also put back
        // the stored lines, stock and balances it had begun to undo.
        for (bool alta : {true, false}) {
            const QString a = alta ? QStringLiteral("alta-") : QStringLiteral("cambio-");
            for (const char *r : {"encabezado", "partidas", "totales", "saldos", "existencias"})
                QTest::newRow(qPrintable(a + QString::fromLatin1(r))) << alta << QString::fromLatin1(r);
        }
    }
    void fallaSinRastro()
    {
        QFETCH(bool, alta);
        QFETCH(QString, rotura);
        QString clave;
        // The note to be edited is saved while the tables are still whole; after the breakage it
        // could not be stored.
        if (!alta)
            clave = guardada(DatosNotaProveedorPrueba(
                hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("1-A"), QStringLiteral("P1"), 2, 100)}));
        // What must survive is read before the breakage. The columns and tables dropped below are
        // not among those these readings need, so they can be repeated afterwards.
        const QStringList saldos = SaldosCompras(bd());
        const QStringList proveedores = SaldosDeProveedores(bd());
        const QStringList existencias = ExistenciasNotas(bd(), {"P1", "P2"});
        if (rotura == QLatin1String("encabezado")) // the header's column the save writes is gone
            bd().ejecutar(bd().traducir(QStringLiteral("alter table [notas proveedor] drop column equipo")));
        else if (rotura == QLatin1String("partidas")) // a column the lines are written with is gone
            bd().ejecutar(bd().traducir(QStringLiteral("alter table [notas proveedor detalles] drop column tienda")));
        else if (rotura == QLatin1String("totales"))
            bd().ejecutar(bd().traducir(QStringLiteral("alter table [notas proveedor] drop column subtotal")));
        else if (rotura == QLatin1String("saldos"))
            bd().ejecutar(bd().traducir(QStringLiteral("drop table [cxp detalles]")));
        else
            bd().ejecutar(bd().traducir(QStringLiteral("alter table productos drop column almacen5")));
        // The lines touch a purchase the stored note does not have (2-A) as well as the one it has
        // (1-A), and both goods and a discount, so a save cut short has balances and stock to put
        // back.
        const DatosNotaProveedor d = DatosNotaProveedorPrueba(
            hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("2-A"), QStringLiteral("P1"), 4, 100),
                    PartidaNotaProveedorPrueba(2, QStringLiteral("1-A"), QStringLiteral("DPPP"), 1, 50)});
        bool fallo = false;
        try {
            // A failure may arrive as a result that was not saved or as an ErrorVeltrano; both
            // count, and what matters is the state checked afterwards.
            fallo = !(alta ? GuardarNotaProveedor(bd(), sesion(), d) : cambiada(clave, d)).guardado;
        } catch (const ErrorVeltrano &) {
            fallo = true;
        }
        QVERIFY(fallo);
        QCOMPARE(SaldosCompras(bd()), saldos);
        QCOMPARE(SaldosDeProveedores(bd()), proveedores);
        QCOMPARE(ExistenciasNotas(bd(), {"P1", "P2"}), existencias);
        QCOMPARE(contar(QStringLiteral("select count(*) from [notas proveedor]")), alta ? 0 : 1);
        Consulta c(bd(), QStringLiteral("select compra, codigo, cantidad from [notas proveedor detalles]"));
        c.ejecutar();
        QStringList lineas;
        while (c.siguiente())
            lineas << c.valor(0).toString() + c.valor(1).toString() + c.valor(2).toString();
        // The text is purchase, code and quantity run together: "1-A", "P1" and "2", the line of
        // the first save. The failed edit had 4 pieces on 2-A, so a trace of it would read
        // differently.
        QCOMPARE(lineas, alta ? QStringList() : QStringList{"1-AP12"});
    }

    // ---- two workstations at once

    // Two notes crediting the whole balance of one purchase: one lands, the
    // other is refused, and the balance never goes below zero.
    void creditosConcurrentes()
    {
        const DestinoConexion destino = bd().destino();
        constexpr int kEquipos = 2;
        std::vector<std::thread> hilos;
        // Sized before the threads start, so that each one writes to its own element and nothing
        // is reallocated meanwhile; no lock is needed for that.
        std::vector<ResultadoGuardadoNotaProveedor> r(kEquipos);
        std::vector<QString> errores(kEquipos);
        const DatosNotaProveedor d = DatosNotaProveedorPrueba(
            hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("2-A"), QStringLiteral("DPPP"), 1, 1000)});
        for (int i = 0; i < kEquipos; ++i)
            hilos.emplace_back([&, i] {
                // Each thread works on a connection of its own, as two workstations would, and the
                // test's connection is not used until both have ended.
                const BaseDatos propia = BaseDatos::abrir(destino);
                try {
                    r[i] = GuardarNotaProveedor(propia, sesion(), d);
                } catch (const ErrorVeltrano &e) {
                    errores[i] = e.descripcion();
                }
            });
        // The threads are joined before the first check, because a failed check returns from the
        // function and destroying a std::thread that is still joinable ends the program.
        for (std::thread &h : hilos)
            h.join();
        QVERIFY2(errores[0].isEmpty() && errores[1].isEmpty(), qPrintable(errores[0] + errores[1]));
        QCOMPARE(int(r[0].guardado) + int(r[1].guardado), 1);
        // Either thread may win, so the refused result is looked up instead of assumed. Its
        // message shows that it read the balance after the other's credit: 0 - 1,160 = -1,160. Had
        // it read the earlier 1,160, it would have been accepted.
        const ResultadoGuardadoNotaProveedor &rechazado = r[0].guardado ? r[1] : r[0];
        QVERIFY(rechazado.rechazo);
        QCOMPARE(rechazado.rechazo->mensaje,
                 QStringLiteral("El crédito excede el saldo de la compra 2-A: quedaría en -1160.00"));
        QCOMPARE(SaldosCompras(bd()).at(1), QStringLiteral("2-A=0.00:LIQUIDADA"));
        QCOMPARE(contar(QStringLiteral("select count(*) from [notas proveedor]")), 1);
    }
};

VELTRANO_PRUEBA(TstGuardadoNotaProveedor)
#include "tst_guardadonotaproveedor.moc"
