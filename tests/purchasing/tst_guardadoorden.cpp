// The purchase-order checks and saves on both database kinds: the header
// checks in their order with the month lock, the rows as stored (item gaps,
// the header's rate, pending quantities, the totals chain), the fill of the
// one order by the edit save against the purchases, the edit save's refusals
// of a row changed elsewhere, and two workstations at once.
#include "ordenprueba.h"
#include "sesionprueba.h"

#include "common/documentos/numeracion.h"
#include "platform/error.h"
#include "purchasing/ordenes/guardadoorden.h"

#include "registropruebas.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// What the purchases received against the order: code and quantity.
using Recibido = QList<std::pair<QString, double>>;

} // namespace

// Each test starts from two suppliers and three products and creates its orders through the add
// save. The header checks and PuedeGuardarOrden are called directly with prepared values, while
// the saves are judged by reading the order and its lines back. The edit tests alter the stored
// rows, or record receipts against them, between the add and the edit, so that the save finds
// something different from what it was given. The last two tests use separate connections in
// threads to check the numbering and the wait for another workstation's change.
class TstGuardadoOrden : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    QDate hoy() const { return FechaServidor(bd(), false).date(); }

    // Uses no member, so the worker threads can call it. The user and the workstation are fixed; a
    // test that needs others changes the returned copy, as cambioConservaLoGuardado does.
    static Sesion sesion(int tienda = 1)
    {
        Sesion s;
        s.Usuario = QStringLiteral("COMPRAS");
        s.Equipo = QStringLiteral("CAJA1");
        s.Tienda = tienda;
        return s;
    }

    // Returns the key of the new order, or an empty string when it was refused; the refusal itself
    // is not reported, so a caller that needs the reason must call GuardarOrden.
    QString guardada(const DatosOrden &d, int tienda = 1)
    {
        const ResultadoGuardadoOrden r = GuardarOrden(bd(), sesion(tienda), d);
        return r.guardado ? r.clave : QString();
    }

    int contar(const QString &sql) const { return bd().escalar(bd().traducir(sql)).toInt(); }

private Q_SLOTS:
    // Runs again before each data row, so a dropped table or a changed status stays within its own
    // row and the first order is 1-A each time.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        for (int p : {7, 8})
            ProveedorPrueba(bd(), p);
        for (const char *c : {"P1", "P2", "P3"})
            ProductoCompraPrueba(bd(), QString::fromLatin1(c));
    }
    void cleanup() { m_sesion.reset(); }

    // ---- checks

    void encabezado_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("foco");
        const int queda = int(FocoOrden::Queda);
        QTest::newRow("tipo-vacio") << true << "tipo"
                                    << "Se requiere la entrada de un tipo de orden de compra" << int(FocoOrden::Tipo);
        QTest::newRow("referencia-vacia")
            << true << "referencia"
            << "Se requiere la entrada de una referencia de orden de compra" << int(FocoOrden::Referencia);
        QTest::newRow("observacion-vacia") << false << "obs"
                                           << "Se requiere la entrada de una observación" << int(FocoOrden::Obs);
        // Both fields are missing here and the type is the one reported, which fixes the order of
        // the two checks.
        QTest::newRow("tipo-antes-que-referencia")
            << true << "tipo+referencia"
            << "Se requiere la entrada de un tipo de orden de compra" << int(FocoOrden::Tipo);
        // An order being added may carry a date of another month; the same date stops the edit in
        // the next row.
        QTest::newRow("alta-de-otro-mes") << true << "fecha-vieja"
                                          << "" << queda;
        QTest::newRow("cambio-fecha-vieja") << false << "fecha-vieja"
                                            << "Este movimiento se encuentra fuera de fecha" << queda;
        // An edit is stopped by the date the order was loaded with as well as by the one now
        // typed. Otherwise an order of a past month could be opened, dated in the current one and
        // saved.
        QTest::newRow("cambio-guardada-vieja") << false << "guardada-vieja"
                                               << "Este movimiento se encuentra fuera de fecha" << queda;
        QTest::newRow("cambio-traida-al-mes") << false << "traida"
                                              << "Este movimiento se encuentra fuera de fecha" << queda;
        QTest::newRow("administrador") << false << "administrador"
                                       << "" << queda;
        QTest::newRow("gerente") << false << "gerente"
                                 << "" << queda;
        QTest::newRow("cambio-del-mes") << false << ""
                                        << "" << queda;
    }
    void encabezado()
    {
        QFETCH(bool, alta);
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QFETCH(int, foco);
        // Fixed dates keep the month check independent of the day the tests run. They are only 11
        // days apart but fall in different months, so a rule that counted days could give another
        // answer.
        const QDate dia(2026, 3, 10);
        const QDate mesAnterior(2026, 2, 27);
        DatosOrden d = DatosOrdenPrueba(dia, {PartidaOrdenPrueba(1, QStringLiteral("P1"), 1, 10)});
        Sesion s = sesion();
        // Searched for inside the text so that "tipo+referencia" sets off both conditions. Blanks
        // alone must count as an empty type.
        if (caso.contains(QLatin1String("tipo")))
            d.Tipo = QStringLiteral("  ");
        if (caso.contains(QLatin1String("referencia")))
            d.Referencia.clear();
        if (caso == QLatin1String("obs"))
            d.Obs.clear();
        // The administrator and manager cases carry the same old date that stops an ordinary user,
        // so their empty message proves that the role lifts the lock.
        if (caso == QLatin1String("fecha-vieja") || caso == QLatin1String("administrador")
            || caso == QLatin1String("gerente"))
            d.Fecha = mesAnterior;
        // Fecha stays in the current month here, which leaves the loaded date as the sole cause of
        // the refusal.
        if (caso == QLatin1String("guardada-vieja") || caso == QLatin1String("traida"))
            d.FechaCargada = mesAnterior;
        s.Administrador = caso == QLatin1String("administrador");
        s.Gerente = caso == QLatin1String("gerente");
        const std::optional<RechazoOrden> r = ValidarEncabezadoOrden(d, s, alta, dia);
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        if (r) {
            QCOMPARE(int(r->foco), foco);
            QCOMPARE(r->icono, Icono::Exclamacion);
        }
    }

    void puedeGuardar_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("folio");
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<bool>("puede");
        // For a new order the supplier and the folio decide: a supplier of "0" or an empty folio
        // blocks the save.
        QTest::newRow("alta-por-surtir") << "POR SURTIR" << true << "1"
                                         << "7" << true;
        QTest::newRow("alta-sin-proveedor") << "POR SURTIR" << true << "1"
                                            << "0" << false;
        QTest::newRow("alta-sin-folio") << "POR SURTIR" << true << ""
                                        << "7" << false;
        // For a stored order the status decides as well: POR SURTIR and BACKORDER can still be
        // saved, SURTIDO and BAJA cannot, even with a folio and a supplier present.
        QTest::newRow("cambio-por-surtir") << "POR SURTIR" << false << "3"
                                           << "7" << true;
        QTest::newRow("cambio-backorder") << "BACKORDER" << false << "3"
                                          << "7" << true;
        QTest::newRow("cambio-surtido") << "SURTIDO" << false << "3"
                                        << "7" << false;
        QTest::newRow("cambio-baja") << "BAJA" << false << "3"
                                     << "7" << false;
        // An empty status with folio and supplier at 0 must not be taken for an order that can be
        // saved.
        QTest::newRow("clave-inexistente") << "" << false << "0"
                                           << "0" << false;
    }
    void puedeGuardar()
    {
        QFETCH(QString, status);
        QFETCH(bool, alta);
        QFETCH(QString, folio);
        QFETCH(QString, proveedor);
        QTEST(PuedeGuardarOrden(status, folio, proveedor, alta), "puede");
    }

    // ---- the add save

    void altaColumnas()
    {
        // Grid rows 1, 2 and 5: the items keep the gaps. The first rate above
        // 0 is the second line's. Line 2 is the grid's worked example:
        // 3 x 10 = 30, 10% off 3, 27, VAT 16% 4.32, 31.32.
        DatosOrden d = DatosOrdenPrueba(QDate(2026, 3, 10), {PartidaOrdenPrueba(1, QStringLiteral("P1"), 2.5, 12.25, 0),
                                                             PartidaOrdenPrueba(2, QStringLiteral("P2"), 3, 10, 16, 10),
                                                             PartidaOrdenPrueba(5, QStringLiteral("P1"), 1, 4, 8)});
        d.Impuesto = 16;
        d.Partidas[0].Surtir = 0; // what a fresh code shows: the save stores the quantity
        // The session's store is 3 so that it differs from the default of 1; it has to appear in
        // the header and in the three lines.
        const ResultadoGuardadoOrden r = GuardarOrden(bd(), sesion(3), d);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("1-A"));
        QCOMPARE(r.folio, 1);

        Consulta h(bd(), QStringLiteral("select orden, serie, folio, proveedor, referencia, plazo, obs, fecha, status, "
                                        "usuario, impuesto, tipo, tienda, equipo, periodo, [motivo de baja], importe, "
                                        "descuento, subtotal, iva, total from [ordenes de compra]"));
        h.ejecutar();
        QVERIFY(h.siguiente());
        QStringList v;
        // The first sixteen columns are compared as one text. The five amounts after them are
        // compared one by one as numbers, so their text form does not matter. The last of the
        // sixteen, the cancellation reason, is empty, which is why the expected text ends in a
        // bar.
        for (int i = 0; i < 16; ++i)
            v << TextoGuardado(h.valor(i));
        QCOMPARE(v.join(QLatin1Char('|')), QStringLiteral("1-A|A|1|7|REF-1|30|ORDEN DE PRUEBA|2026-03-10|POR SURTIR|"
                                                          "COMPRAS|16|DIRECTA|3|CAJA1|2026|"));
        // 30.625 + 30 + 4 = 64.625; discount 3; VAT 4.32 + 0.32.
        QCOMPARE(h.valor(16).toDouble(), 64.625);
        QCOMPARE(h.valor(17).toDouble(), 3.0);
        QCOMPARE(h.valor(18).toDouble(), 61.625);
        QCOMPARE(h.valor(19).toDouble(), 4.64);
        // The chain closes from both sides: 64.625 - 3 + 4.64 = 66.265 by the header, and 30.625 +
        // 31.32 + 4.32 = 66.265 by the lines.
        QCOMPARE(h.valor(20).toDouble(), 66.265);
        QVERIFY(!h.siguiente());

        // On a new order the pending quantity equals the ordered one in the three lines, including
        // the first, whose Surtir was set to 0 above. The repeated code P1 stays as two lines,
        // items 1 and 5, and is not merged.
        QCOMPARE(LineasOrden(bd(), r.clave,
                             QStringLiteral("item, proveedor, fecha, codigo, descripcion, unidad, surtir, cantidad, "
                                            "precio, importe, dcto, descuento, subtotal, impuesto, iva, total, "
                                            "tienda")),
                 QStringList({"1|7|2026-03-10|P1|PRODUCTO P1|PZA|2.5|2.5|12.25|30.625|0|0|30.625|0|0|30.625|3",
                              "2|7|2026-03-10|P2|PRODUCTO P2|PZA|3|3|10|30|10|3|27|16|4.32|31.32|3",
                              "5|7|2026-03-10|P1|PRODUCTO P1|PZA|1|1|4|4|0|0|4|8|0.32|4.32|3"}));
        // An order moves no stock and no balance.
        QCOMPARE(contar(QStringLiteral("select count(*) from productos where almacen1 <> 0 or almacen2 <> 0 or "
                                       "almacen3 <> 0 or almacen4 <> 0 or almacen5 <> 0")),
                 0);
        QCOMPARE(bd().escalar(QStringLiteral("select saldo from proveedores where numero = 7")).toDouble(), 0.0);
    }

    void siguienteFolioPorSerie()
    {
        DatosOrden d = DatosOrdenPrueba(QDate(2026, 3, 10), {PartidaOrdenPrueba(1, QStringLiteral("P1"), 1, 10)});
        QCOMPARE(guardada(d), QStringLiteral("1-A"));
        d.Folio = 40; // a folio typed after F8 is ignored
        QCOMPARE(guardada(d), QStringLiteral("2-A"));
        // The folio is counted within each series, so B begins at 1 although A has reached 2.
        d.Serie = QStringLiteral("B");
        QCOMPARE(guardada(d), QStringLiteral("1-B"));
    }

    // ---- the edit save

    // The fill of the one order after its edit, against the purchase lines
    // that name it: the lines of one code share what was received in line
    // order (the last line takes any excess), and the status follows.
    void surtido_data()
    {
        QTest::addColumn<Recibido>("recibido");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("status");
        using R = Recibido;
        QTest::newRow("sin-compras") << R{} << QStringList{"1|P1|5|5", "2|P1|3|3", "4|P2|4|4"} << "POR SURTIR";
        // The 6 pieces are dealt out in line order: the first line takes 5 and has 0 pending, the
        // second gets the 1 that is left and has 3 - 1 = 2 pending. P2 received nothing and keeps
        // its 4, so the order is partly filled.
        QTest::newRow("dos-lineas-de-un-codigo")
            << R{{"P1", 6}} << QStringList{"1|P1|0|5", "2|P1|2|3", "4|P2|4|4"} << "BACKORDER";
        // P3 is not on the order, so no line's pending quantity moves, but the receipt names the
        // order and that is enough for BACKORDER instead of POR SURTIR.
        QTest::newRow("codigo-que-no-esta-en-la-orden")
            << R{{"P3", 1}} << QStringList{"1|P1|5|5", "2|P1|3|3", "4|P2|4|4"} << "BACKORDER";
        // Two receipts of P1 add up to 8, exactly the 5 + 3 of its two lines, and with P2 complete
        // nothing is pending.
        QTest::newRow("todo-recibido") << R{{"P1", 5}, {"P1", 3}, {"P2", 4}}
                                       << QStringList{"1|P1|0|5", "2|P1|0|3", "4|P2|0|4"} << "SURTIDO";
        // Of the 10 pieces the first line takes 5 and the last line of the code takes the other 5,
        // which leaves 3 - 5 = -2. A negative pending quantity counts as filled, so the status is
        // SURTIDO.
        QTest::newRow("exceso") << R{{"P1", 10}, {"P2", 4}} << QStringList{"1|P1|0|5", "2|P1|-2|3", "4|P2|0|4"}
                                << "SURTIDO";
    }
    void surtido()
    {
        QFETCH(Recibido, recibido);
        // The order starts with one line of 1 piece; the three lines under test come in with the
        // edit, since that is the save that works out the fill.
        const QString clave = guardada(DatosOrdenPrueba(hoy(), {PartidaOrdenPrueba(1, QStringLiteral("P1"), 1, 10)}));
        QCOMPARE(clave, QStringLiteral("1-A"));
        int n = 0;
        // The receipts get the keys 1-C, 2-C and so on, one per pair, and must be stored before
        // the edit, which reads them to share out the quantities.
        for (const auto &[codigo, cantidad] : recibido)
            RecepcionPrueba(bd(), QStringLiteral("%1-C").arg(++n), clave, codigo, cantidad);
        DatosOrden d = DatosOrdenPrueba(hoy(), {PartidaOrdenPrueba(1, QStringLiteral("P1"), 5, 10),
                                                PartidaOrdenPrueba(2, QStringLiteral("P1"), 3, 10),
                                                PartidaOrdenPrueba(4, QStringLiteral("P2"), 4, 10)});
        d.Partidas[2].Surtir = 0; // a new line shows 0 until the save
        const ResultadoGuardadoOrden r = GuardarCambiosOrden(bd(), sesion(), clave, d, hoy());
        QVERIFY(r.guardado);
        QTEST(LineasOrden(bd(), clave), "lineas");
        QTEST(bd().escalar(QStringLiteral("select status from [ordenes de compra]")).toString(), "status");
    }

    void cambioConservaLoGuardado()
    {
        // Added from store 4 and edited further down from store 1, so the test can tell the stored
        // store from the session's.
        const QString clave = guardada(DatosOrdenPrueba(hoy(), {PartidaOrdenPrueba(1, QStringLiteral("P1"), 2, 10)}),
                                       4);
        // Written straight to the table so that the stored status differs from the one the edit
        // carries. No receipt backs it, and the save has to work the status out again.
        bd().ejecutar(QStringLiteral("update [ordenes de compra] set status = 'BACKORDER'"));
        DatosOrden d = DatosOrdenPrueba(hoy(),
                                        {PartidaOrdenPrueba(3, QStringLiteral("P2"), 6, 5, 0),
                                         PartidaOrdenPrueba(4, QStringLiteral("P3"), 1, 5, 8)},
                                        8);
        // Series and folio are the order's identity: whatever the edit carries, the stored A and 1
        // must remain, and the result must report folio 1.
        d.Serie = QStringLiteral("Z");
        d.Folio = 99;
        d.Status = QStringLiteral("POR SURTIR"); // as loaded, never written
        d.Referencia = QStringLiteral("NUEVA");
        Sesion s = sesion(1);
        s.Usuario = QStringLiteral("OTRO");
        s.Equipo = QStringLiteral("CAJA9");
        const ResultadoGuardadoOrden r = GuardarCambiosOrden(bd(), s, clave, d, hoy());
        QVERIFY(r.guardado);
        QCOMPARE(r.folio, 1);
        Consulta h(bd(), QStringLiteral("select orden, serie, folio, proveedor, referencia, tienda, usuario, equipo, "
                                        "impuesto, status, total from [ordenes de compra]"));
        h.ejecutar();
        QVERIFY(h.siguiente());
        QStringList v;
        for (int i = 0; i < 11; ++i)
            v << TextoGuardado(h.valor(i));
        // No purchase names it: the fill makes it "POR SURTIR" again.
        QCOMPARE(v.join(QLatin1Char('|')), QStringLiteral("1-A|A|1|8|NUEVA|4|OTRO|CAJA9|8|POR SURTIR|35.4"));
        // The old line, item 1, is gone, the new ones keep their grid rows 3 and 4, and both take
        // the order's store and the new supplier.
        QCOMPARE(LineasOrden(bd(), clave, QStringLiteral("item, codigo, proveedor, surtir, tienda")),
                 QStringList({"3|P2|8|6|4", "4|P3|8|1|4"}));
    }

    void cambioRechazado_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("borrada") << "borrada"
                                 << "No se encuentra la orden de compra 1-A: otro equipo la eliminó";
        QTest::newRow("baja") << "BAJA"
                              << "La orden de compra 1-A ya no se puede modificar: otro equipo la cambió a BAJA";
        QTest::newRow("surtida") << "SURTIDO"
                                 << "La orden de compra 1-A ya no se puede modificar: otro equipo la cambió a SURTIDO";
        QTest::newRow("mes-cerrado") << "mes"
                                     << "Este movimiento se encuentra fuera de fecha";
        // The counterpart of the refusals: BACKORDER is still open to changes, so an empty message
        // is expected together with a successful save.
        QTest::newRow("backorder") << "BACKORDER"
                                   << "";
    }
    void cambioRechazado()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        const QString clave = guardada(DatosOrdenPrueba(hoy(), {PartidaOrdenPrueba(1, QStringLiteral("P1"), 2, 10)}));
        // Only the header is deleted. Its line stays behind, which is what the count of 1 at the
        // end of the test relies on.
        if (caso == QLatin1String("borrada"))
            bd().ejecutar(QStringLiteral("delete from [ordenes de compra]"));
        else if (caso == QLatin1String("mes"))
            bd().ejecutar(QStringLiteral("update [ordenes de compra] set fecha = ?"), {hoy().addMonths(-1)});
        else
            bd().ejecutar(QStringLiteral("update [ordenes de compra] set status = ?"), {caso});
        // The edit is dated today and carries another product and quantity. A closed month can
        // therefore be noticed only from the stored date, and a line written by mistake would read
        // P2 and 9 instead of P1 and 2.
        const ResultadoGuardadoOrden r = GuardarCambiosOrden(
            bd(), sesion(), clave, DatosOrdenPrueba(hoy(), {PartidaOrdenPrueba(1, QStringLiteral("P2"), 9, 10)}),
            hoy());
        QCOMPARE(r.rechazo ? r.rechazo->mensaje : QString(), mensaje);
        QCOMPARE(r.guardado, mensaje.isEmpty());
        if (!mensaje.isEmpty() && caso != QLatin1String("borrada"))
            QCOMPARE(LineasOrden(bd(), clave), QStringList{"1|P1|2|2"});
        // The line of the deleted order is still the single one in the table, so the refused edit
        // has not added its own.
        if (caso == QLatin1String("borrada"))
            QCOMPARE(contar(QStringLiteral("select count(*) from [ordenes de compra detalles]")), 1);
    }

    // A step that fails after the header was written (the lines' table is
    // gone) leaves the stored order as it was.
    void fallaSinRastro()
    {
        const QString clave = guardada(DatosOrdenPrueba(hoy(), {PartidaOrdenPrueba(1, QStringLiteral("P1"), 2, 10)}));
        bd().ejecutar(QStringLiteral("drop table [ordenes de compra detalles]"));
        bool fallo = false;
        try {
            // The edit changes the supplier from 7 to 8, which gives the header a visible
            // difference: reading 7 afterwards shows that the header's update was undone along
            // with the rest.
            GuardarCambiosOrden(bd(), sesion(), clave,
                                DatosOrdenPrueba(hoy(), {PartidaOrdenPrueba(1, QStringLiteral("P2"), 9, 10)}, 8),
                                hoy());
        } catch (const ErrorVeltrano &) {
            fallo = true;
        }
        QVERIFY(fallo);
        QCOMPARE(bd().escalar(QStringLiteral("select proveedor from [ordenes de compra]")).toInt(), 7);
    }

    // ---- two workstations at once

    void foliosConcurrentes()
    {
        const DestinoConexion destino = bd().destino();
        constexpr int kEquipos = 4;
        std::vector<std::thread> hilos;
        // One element per thread, allocated before any of them starts, so the results can be
        // written without a lock.
        std::vector<ResultadoGuardadoOrden> r(kEquipos);
        std::vector<QString> errores(kEquipos);
        const DatosOrden d = DatosOrdenPrueba(hoy(), {PartidaOrdenPrueba(1, QStringLiteral("P1"), 1, 10)});
        for (int i = 0; i < kEquipos; ++i)
            hilos.emplace_back([&, i] {
                // A connection per thread makes the four saves compete in the database for the
                // next folio of series A, as separate workstations would.
                const BaseDatos propia = BaseDatos::abrir(destino);
                try {
                    r[i] = GuardarOrden(propia, sesion(), d);
                } catch (const ErrorVeltrano &e) {
                    errores[i] = e.descripcion();
                }
            });
        for (std::thread &h : hilos)
            h.join();
        QStringList claves;
        for (int i = 0; i < kEquipos; ++i) {
            // Checked after the threads have been joined. The message shows the text of an
            // ErrorVeltrano when that was the reason the save did not complete.
            QVERIFY2(r[i].guardado, qPrintable(errores[i]));
            claves << r[i].clave;
        }
        // The order in which the threads finish is not fixed, so the keys are sorted before
        // comparing. The list must hold 1 to 4 with no repeat and no gap: two saves that read the
        // same last folio would not produce it.
        claves.sort();
        QCOMPARE(claves, QStringList({"1-A", "2-A", "3-A", "4-A"}));
        QCOMPARE(contar(QStringLiteral("select count(*) from [ordenes de compra detalles]")), 4);
    }

    // An edit that waits for a cancel under way on another workstation reads
    // the cancelled row once that lands, and is refused.
    void cambioContraBaja()
    {
        const QString clave = guardada(DatosOrdenPrueba(hoy(), {PartidaOrdenPrueba(1, QStringLiteral("P1"), 3, 10)}));
        const BaseDatos otra = BaseDatos::abrir(bd().destino());
        // Held by a pointer so that the test decides when the unit of work ends. Until then the
        // cancel is written but not confirmed, and the edit has to wait for it.
        auto baja = std::make_unique<UnidadDeTrabajo>(otra);
        otra.ejecutar(QStringLiteral("update [ordenes de compra] set status = 'BAJA' where orden = ?"), {clave});
        otra.ejecutar(
            QStringLiteral("update [ordenes de compra detalles] set cantidad = 0, surtir = 0 where orden = ?"),
            {clave});
        std::atomic<bool> listo{false};
        ResultadoGuardadoOrden r;
        QString error;
        // The destination and the day are taken here, before the thread starts, because reading
        // them inside it would use the test's own connection from a second thread.
        const DestinoConexion destino = bd().destino();
        const QDate dia = hoy();
        std::thread cambio([&] {
            const BaseDatos propia = BaseDatos::abrir(destino);
            try {
                r = GuardarCambiosOrden(propia, sesion(), clave,
                                        DatosOrdenPrueba(dia, {PartidaOrdenPrueba(1, QStringLiteral("P1"), 9, 10)}),
                                        dia);
            } catch (const ErrorVeltrano &e) {
                error = e.descripcion();
            }
            listo = true;
        });
        // Gives the edit time to open its connection and reach the row the cancel has changed. If
        // it had already finished by then, it would not have waited, and the next check would
        // fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QVERIFY(!listo);
        // The cancel is confirmed and its unit of work released before the join. In the reverse
        // order the test would wait for a thread that is itself waiting for this unit of work.
        baja->confirmar();
        baja.reset();
        cambio.join();
        // The wait has to end in an ordinary refusal, not in a database error such as a timeout,
        // so the error text is checked first.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!r.guardado);
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje,
                 QStringLiteral("La orden de compra 1-A ya no se puede modificar: otro equipo la cambió a BAJA"));
        QCOMPARE(bd().escalar(QStringLiteral("select status from [ordenes de compra]")).toString(),
                 QStringLiteral("BAJA"));
        // The line keeps the zeros the cancel wrote; the 9 pieces of the edit must not appear, nor
        // the 3 of the original order.
        QCOMPARE(LineasOrden(bd(), clave), QStringList{"1|P1|0|0"});
    }
};

VELTRANO_PRUEBA(TstGuardadoOrden)
#include "tst_guardadoorden.moc"
