// The counter-receipt rules and saves on both database kinds: the candidate
// purchases, the count and total of the ticks, the checks in their order with
// the month lock, the rows as stored, the add save's re-check of the ticked
// purchases, the edit save's refusals and the line it frees, and two
// workstations at once.
#include "contrareciboprueba.h"
#include "sesionprueba.h"

#include "common/documentos/numeracion.h"
#include "platform/error.h"

#include "registropruebas.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

// Qt Test class that runs the counter-receipt functions against a database opened for the test and
// checks both the returned result and the rows left in the tables. Tests with a _data twin run
// once per row: the twin names a case and the test turns that name into data, a changed table or a
// fault in the document. Purchases have to be inserted before the grid lines are loaded, and the
// lines loaded before they are ticked and saved. All access goes through the session held in
// m_sesion, which init creates and cleanup drops, so bd() is usable only between the two. The last
// two tests open one connection per thread to make saves compete.
class TstGuardadoContraRecibo : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    QDate hoy() const { return FechaServidor(bd(), false).date(); }

    // Administrador and Gerente are not set here. The closed month case of cambioRechazado needs a
    // user who is held by the month lock, and validar sets both flags itself. Usuario and Equipo
    // reappear in the stored header that columnasGuardadas compares.
    static Sesion sesion()
    {
        Sesion s;
        s.Usuario = QStringLiteral("COMPRAS");
        s.Equipo = QStringLiteral("CAJA1");
        s.Tienda = 1;
        return s;
    }

    int contar(const QString &sql) const { return bd().escalar(bd().traducir(sql)).toInt(); }

    // A counter-receipt of supplier 7 holding the listed purchases.
    QString guardado(const QStringList &compras, const QString &serie = QStringLiteral("A"))
    {
        // The lines come from the live candidates of supplier 7, so a purchase that is settled,
        // cancelled or already held cannot be ticked through this helper.
        const ResultadoGuardadoContraRecibo r = GuardarContraRecibo(
            bd(), sesion(),
            DatosContraReciboPrueba(hoy(), MarcarCompras(CargarComprasPorPagar(bd(), 7), compras), 7, serie));
        // A refusal becomes an empty string, so a caller that compares the key with 1-A or 1-B
        // also checks that the save went through.
        return r.guardado ? r.clave : QString();
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init before each data row as well as before each plain test. Keys such as
        // 1-A and line counts of 1 hold only when the tables start without counter-receipts.
        m_sesion = std::make_unique<SesionPrueba>();
        // Supplier 7 owns the purchases under test; 8 exists so that a purchase can belong to
        // somebody else.
        for (int p : {7, 8})
            ProveedorPrueba(bd(), p);
    }
    void cleanup() { m_sesion.reset(); }

    // ---- the candidates

    void candidatas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("esperadas");
        // Purchase 1-C is payable in all the rows, so it must always be offered; only the fate of
        // 2-C changes. This way an empty result cannot pass for a correct exclusion.
        QTest::newRow("por-pagar") << "" << QStringList{"1-C", "2-C"};
        QTest::newRow("liquidada") << "liquidada" << QStringList{"1-C"};
        QTest::newRow("baja") << "baja" << QStringList{"1-C"};
        QTest::newRow("otro-proveedor") << "otro-proveedor" << QStringList{"1-C"};
        QTest::newRow("en-contrarecibo") << "en-contrarecibo" << QStringList{"1-C"};
        QTest::newRow("liberada-por-baja") << "liberada-por-baja" << QStringList{"1-C", "2-C"};
    }
    void candidatas()
    {
        QFETCH(QString, caso);
        CompraPorPagarPrueba(bd(), QStringLiteral("1-C"), 7, 100);
        // Cases that are not about the status fall through to POR PAGAR, so that 2-C is left out
        // for the reason the row names and not for its status.
        const QString status = caso == QLatin1String("liquidada") ? QStringLiteral("LIQUIDADA")
                               : caso == QLatin1String("baja")    ? QStringLiteral("BAJA")
                                                                  : QStringLiteral("POR PAGAR");
        CompraPorPagarPrueba(bd(), QStringLiteral("2-C"), caso == QLatin1String("otro-proveedor") ? 8 : 7, 50, status);
        // Both cases start from a real save that takes 2-C. The cancelled case then goes on to
        // rewrite the line, which shows that it is the line naming the purchase that keeps it out
        // of the candidates.
        if (caso == QLatin1String("en-contrarecibo") || caso == QLatin1String("liberada-por-baja"))
            QCOMPARE(guardado({QStringLiteral("2-C")}), QStringLiteral("1-A"));
        if (caso == QLatin1String("liberada-por-baja"))
            // What the cancel leaves: the lines no longer name the purchase.
            bd().ejecutar(QStringLiteral("update [contrarecibos detalles] set compra = 'BAJA', factura = '', "
                                         "remision = '', total = 0"));
        QTEST(ComprasCandidatas(bd(), 7), "esperadas");
    }

    // A partly paid purchase comes at its balance, with its date plus its
    // credit days to pay; nothing is ticked.
    void candidataParcial()
    {
        // The date to pay is worked out from these values: 20 January plus 45 days is 11 days to
        // the end of January, 28 of February and 6 of March, which gives 6 March 2026.
        CompraPorPagarPrueba(bd(), QStringLiteral("1-C"), 7, 1160, QStringLiteral("POR PAGAR"), QDate(2026, 1, 20), 45,
                             QStringLiteral("FAC-88"), QStringLiteral("REM-9"));
        // 1160 less 400.5 paid leaves 759.5. The purchase total and the balance now differ, so the
        // check on Total below can tell which of them was loaded.
        bd().ejecutar(QStringLiteral("update compras set abonos = 400.5, saldo = 759.5"));
        const QList<LineaContraRecibo> l = CargarComprasPorPagar(bd(), 7);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).Compra, QStringLiteral("1-C"));
        QCOMPARE(l.at(0).Factura, QStringLiteral("FAC-88"));
        QCOMPARE(l.at(0).Remision, QStringLiteral("REM-9"));
        QCOMPARE(l.at(0).Fecha, QDate(2026, 1, 20));
        QCOMPARE(l.at(0).Plazo, 45.0);
        QCOMPARE(l.at(0).FechaAPagar, QDate(2026, 3, 6));
        QCOMPARE(l.at(0).Total, 759.5);
        QVERIFY(!l.at(0).Marcada);
    }

    void total_data()
    {
        QTest::addColumn<QList<double>>("saldos");
        QTest::addColumn<QList<bool>>("marcas");
        QTest::addColumn<int>("facturas");
        QTest::addColumn<double>("total");
        QTest::newRow("ninguna") << QList<double>{10, 20} << QList<bool>{false, false} << 0 << 0.0;
        QTest::newRow("una") << QList<double>{10, 20} << QList<bool>{false, true} << 1 << 20.0;
        // The sum is 0.404 and the expected total 0.4, so the result has to be rounded to cents.
        // The comparison of doubles forgives only tiny relative differences and would not hide the
        // 0.004.
        QTest::newRow("al-centavo") << QList<double>{0.104, 0.1, 0.2} << QList<bool>{true, true, true} << 3 << 0.4;
    }
    void total()
    {
        QFETCH(QList<double>, saldos);
        QFETCH(QList<bool>, marcas);
        QList<LineaContraRecibo> l;
        // The two lists run in parallel and the loop follows the length of saldos, so a data row
        // must give one tick per balance or marcas.at(i) goes out of range.
        for (int i = 0; i < saldos.size(); ++i) {
            LineaContraRecibo x;
            x.Total = saldos.at(i);
            x.Marcada = marcas.at(i);
            l << x;
        }
        const CuentaContraRecibo c = CalcularTotalContraRecibo(l);
        QTEST(c.facturas, "facturas");
        QTEST(c.total, "total");
    }

    void puedeGuardar_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("folio");
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<bool>("puede");
        // The function takes the folio and the supplier as text, where "0" counts as not given.
        // The rows after this one each break one condition: supplier, folio, then a status other
        // than ALTA; the last has nothing loaded at all.
        QTest::newRow("alta") << "ALTA"
                              << "1"
                              << "7" << true;
        QTest::newRow("sin-proveedor") << "ALTA"
                                       << "1"
                                       << "0" << false;
        QTest::newRow("sin-folio") << "ALTA"
                                   << "0"
                                   << "7" << false;
        QTest::newRow("baja") << "BAJA"
                              << "3"
                              << "7" << false;
        QTest::newRow("inexistente") << ""
                                     << "0"
                                     << "0" << false;
    }
    void puedeGuardar()
    {
        QFETCH(QString, status);
        QFETCH(QString, folio);
        QFETCH(QString, proveedor);
        QTEST(PuedeGuardarContraRecibo(status, folio, proveedor), "puede");
    }

    // ---- the checks in their order

    void validar_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("icono");
        QTest::addColumn<int>("foco");
        // The enum values travel as int columns, and validar casts the fields of the refusal the
        // same way before it compares them.
        const int info = int(Icono::Informacion), aviso = int(Icono::Exclamacion);
        const int rejilla = int(FocoContraRecibo::Rejilla), proveedor = int(FocoContraRecibo::Proveedor),
                  obs = int(FocoContraRecibo::Obs);
        const QString ninguna = QStringLiteral("Se requiere la entrada de al menos un ContraRecibo");
        const QString sinProveedor = QStringLiteral("Se requiere la entrada de un proveedor");
        const QString sinObs = QStringLiteral("Se requiere la entrada de una observación");
        const QString fuera = QStringLiteral("Este movimiento se encuentra fuera de fecha");
        // These rows run for the add and for the edit, since both must give the same answers in
        // the same order. Only the month lock, in the rows after the loop, tells them apart.
        for (bool alta : {true, false}) {
            const char *m = alta ? "alta-" : "cambio-";
            auto fila = [&](const char *nombre) -> QTestData & {
                return QTest::newRow(qPrintable(QString::fromLatin1(m) + nombre));
            };
            // The second column lists the faults to put in the document. Several at once prove the
            // order: with ticks, supplier and observation all missing, the message must be the one
            // about the ticks. Each following row drops the first fault, so the next check gets to
            // answer.
            fila("sin-marcas") << alta << "marcas+proveedor+obs" << ninguna << info << rejilla;
            fila("sin-proveedor") << alta << "proveedor+obs" << sinProveedor << aviso << proveedor;
            fila("sin-observacion") << alta << "obs+fecha" << sinObs << aviso << obs;
            // An empty message means the document is accepted. The icon and focus given in such
            // rows only fill the columns, because validar compares them just when there is a
            // refusal.
            fila("completo") << alta << ""
                             << "" << aviso << rejilla;
        }
        // An add dated 27 February is accepted on 10 March; the month lock applies to edits.
        QTest::newRow("alta-de-otro-mes") << true << "fecha"
                                          << "" << aviso << rejilla;
        // For an edit, either date is enough to refuse: the one now in the document, as here, or
        // the one it was loaded with, as in the next row. Otherwise a document of a past month
        // could be edited by giving it a current date.
        QTest::newRow("cambio-fecha-vieja") << false << "fecha" << fuera << aviso << rejilla;
        QTest::newRow("cambio-guardado-viejo") << false << "cargada" << fuera << aviso << rejilla;
        // Administrador and Gerente each lift the lock on their own, one tried with the document
        // date and the other with the loaded date.
        QTest::newRow("cambio-administrador") << false << "fecha+administrador"
                                              << "" << aviso << rejilla;
        QTest::newRow("cambio-gerente") << false << "cargada+gerente"
                                        << "" << aviso << rejilla;
    }
    void validar()
    {
        QFETCH(bool, alta);
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        // The day is fixed and passed in as today, so 27 February falls in the previous month
        // whenever the test runs.
        const QDate dia(2026, 3, 10);
        LineaContraRecibo l;
        l.Compra = QStringLiteral("1-C");
        l.Total = 10;
        // Faults are found by substring, so a new fault word must not contain an existing one, or
        // it would switch on both.
        l.Marcada = !caso.contains(QLatin1String("marcas"));
        DatosContraRecibo d = DatosContraReciboPrueba(dia, {l});
        if (caso.contains(QLatin1String("proveedor")))
            d.Proveedor = 0;
        if (caso.contains(QLatin1String("obs")))
            d.Obs.clear();
        if (caso.contains(QLatin1String("fecha")))
            d.Fecha = QDate(2026, 2, 27);
        if (caso.contains(QLatin1String("cargada")))
            d.FechaCargada = QDate(2026, 2, 27);
        Sesion s = sesion();
        s.Administrador = caso.contains(QLatin1String("administrador"));
        s.Gerente = caso.contains(QLatin1String("gerente"));
        // An empty optional means that no check objected, and the next line turns it into an empty
        // message to match the data rows.
        const std::optional<RechazoContraRecibo> r = ValidarContraRecibo(d, s, alta, dia);
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        if (r) {
            QTEST(int(r->icono), "icono");
            QTEST(int(r->foco), "foco");
        }
    }

    // ---- the add save

    // Header and lines as stored: the count and the total from the ticked
    // rows (whatever the box showed), the purchase's own date and balance,
    // the numbers cut to 20 characters, the lines in grid order.
    void columnasGuardadas()
    {
        // The balance has three decimals on purpose. The line keeps 100.106, while the header
        // total is 100.106 + 50.2 = 150.306, stored as 150.31.
        CompraPorPagarPrueba(bd(), QStringLiteral("1-C"), 7, 100.106, QStringLiteral("POR PAGAR"), QDate(2026, 1, 5),
                             30);
        CompraPorPagarPrueba(bd(), QStringLiteral("2-C"), 7, 50.2, QStringLiteral("POR PAGAR"), QDate(2026, 2, 1), 15);
        CompraPorPagarPrueba(bd(), QStringLiteral("3-C"), 7, 999);
        QList<LineaContraRecibo> l = MarcarCompras(CargarComprasPorPagar(bd(), 7),
                                                   {QStringLiteral("1-C"), QStringLiteral("2-C")});
        for (LineaContraRecibo &x : l)
            if (x.Compra == QLatin1String("1-C")) {
                // The first 20 characters end at the A after the second hyphen, so
                // FACTURA-1234567890-A is what must be stored.
                x.Factura = QStringLiteral("FACTURA-1234567890-ABCDE");
                // The outer spaces must go, while the inner one and the lower case stay.
                x.Remision = QStringLiteral(" rem 0001 ");
                x.FechaAPagar = QDate(2026, 4, 30);
            }
        const QDate dia(2026, 3, 10);
        const ResultadoGuardadoContraRecibo r = GuardarContraRecibo(bd(), sesion(), DatosContraReciboPrueba(dia, l));
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("1-A"));
        QCOMPARE(r.folio, 1);
        Consulta c(bd(), QStringLiteral("select contrarecibo, serie, folio, proveedor, obs, fecha, facturas, total, "
                                        "status, usuario, equipo, periodo, [motivo de baja] from contrarecibos"));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QStringList cabecera;
        // The bound is the number of columns in the select above; the two and the expected list
        // have to change together.
        for (int i = 0; i < 13; ++i)
            cabecera << TextoContraRecibo(c.valor(i));
        QCOMPARE(cabecera, (QStringList{"1-A", "A", "1", "7", "REVISION DE FACTURAS", "2026-03-10", "2", "150.31",
                                        "ALTA", "COMPRAS", "CAJA1", "2026", ""}));
        QCOMPARE(LineasContraRecibo(bd(), r.clave,
                                    QStringLiteral("contrarecibo, fecha, proveedor, compra, factura, remision, plazo, "
                                                   "fechaapagar, total")),
                 (QStringList{"1-A|2026-01-05|7|1-C|FACTURA-1234567890-A|rem 0001|30|2026-04-30|100.106",
                              "1-A|2026-02-01|7|2-C|F-2-C|R-2-C|15|2026-02-16|50.2"}));
        // A second one of the series takes the next folio and the purchase left.
        QCOMPARE(guardado({QStringLiteral("3-C")}), QStringLiteral("2-A"));
        // Between them, 1-A and 2-A now hold the three purchases, so supplier 7 has nothing left
        // to offer.
        QCOMPARE(ComprasCandidatas(bd(), 7), QStringList{});
    }

    // The ticked purchases are read again inside the save: one settled,
    // cancelled, deleted, moved to another supplier or put in another
    // counter-receipt since the grid was loaded refuses the save, naming it,
    // and nothing is stored.
    void compraCambiada_data()
    {
        // Apart from the word otro, the case is itself the SQL statement that another workstation
        // would have run.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("liquidada") << "update compras set status = 'LIQUIDADA' where compra = '2-C'"
                                   << "La compra 2-C ya no se encuentra POR PAGAR: su status es LIQUIDADA";
        QTest::newRow("baja") << "update compras set status = 'BAJA' where compra = '2-C'"
                              << "La compra 2-C ya no se encuentra POR PAGAR: su status es BAJA";
        QTest::newRow("eliminada") << "delete from compras where compra = '2-C'"
                                   << "No se encuentra la compra 2-C: otro equipo la eliminó";
        QTest::newRow("otro-proveedor") << "update compras set proveedor = 8 where compra = '2-C'"
                                        << "La compra 2-C pertenece a otro proveedor: 8";
        QTest::newRow("en-otro-contrarecibo") << "otro"
                                              << "La compra 2-C ya se encuentra en el contrarecibo 1-B";
    }
    void compraCambiada()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        CompraPorPagarPrueba(bd(), QStringLiteral("1-C"), 7, 100);
        CompraPorPagarPrueba(bd(), QStringLiteral("2-C"), 7, 50);
        // The grid is loaded and ticked before the change, so the save receives lines that still
        // show 2-C as payable.
        const QList<LineaContraRecibo> l = MarcarCompras(CargarComprasPorPagar(bd(), 7),
                                                         {QStringLiteral("1-C"), QStringLiteral("2-C")});
        // The competing save uses series B, so that the later count of series A headers sees only
        // the refused one.
        if (caso == QLatin1String("otro"))
            QCOMPARE(guardado({QStringLiteral("2-C")}, QStringLiteral("B")), QStringLiteral("1-B"));
        else
            bd().ejecutar(caso);
        // The count is 1 when the other counter-receipt was saved and 0 in the other rows, so it
        // is taken here and not written as a constant.
        const int antes = contar(QStringLiteral("select count(*) from [contrarecibos detalles]"));
        const ResultadoGuardadoContraRecibo r = GuardarContraRecibo(bd(), sesion(), DatosContraReciboPrueba(hoy(), l));
        QVERIFY(!r.guardado);
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        QCOMPARE(r.rechazo->icono, Icono::Critico);
        QCOMPARE(contar(QStringLiteral("select count(*) from contrarecibos where serie = 'A'")), 0);
        // 1-C is still valid and is ticked too, so an unchanged count also shows that its line was
        // not left behind by the refused save.
        QCOMPARE(contar(QStringLiteral("select count(*) from [contrarecibos detalles]")), antes);
    }

    // ---- the edit save

    // An unticked line leaves the counter-receipt and its purchase is offered
    // again; the kept line keeps the balance stored in it; the header counts
    // what is left.
    void cambioLiberaCompra()
    {
        CompraPorPagarPrueba(bd(), QStringLiteral("1-C"), 7, 100);
        CompraPorPagarPrueba(bd(), QStringLiteral("2-C"), 7, 50);
        const QString clave = guardado({QStringLiteral("1-C"), QStringLiteral("2-C")});
        QCOMPARE(clave, QStringLiteral("1-A"));
        // The purchase now owes 10 but the line was saved at 100. The expected line and header
        // total of 100 show that the edit does not take the balance from the purchase again.
        bd().ejecutar(QStringLiteral("update compras set saldo = 10 where compra = '1-C'"));
        // The lines are built by hand because purchases held by a counter-receipt are no longer
        // among the candidates that CargarComprasPorPagar returns.
        LineaContraRecibo a, b;
        a.Compra = QStringLiteral("1-C");
        a.Total = 100;
        a.Marcada = true;
        a.Fecha = a.FechaAPagar = QDate(2026, 3, 2);
        b = a;
        b.Compra = QStringLiteral("2-C");
        b.Total = 50;
        b.Marcada = false;
        DatosContraRecibo d = DatosContraReciboPrueba(hoy(), {a, b});
        d.Obs = QStringLiteral("SOLO UNA");
        const ResultadoGuardadoContraRecibo r = GuardarCambiosContraRecibo(bd(), sesion(), clave, d, hoy());
        QVERIFY2(r.guardado, qPrintable(r.rechazo ? r.rechazo->mensaje : QString()));
        QCOMPARE(LineasContraRecibo(bd(), clave), QStringList{"1-C|100"});
        QCOMPARE(bd().escalar(QStringLiteral("select obs from contrarecibos")).toString(), QStringLiteral("SOLO UNA"));
        QCOMPARE(bd().escalar(QStringLiteral("select facturas from contrarecibos")).toInt(), 1);
        QCOMPARE(bd().escalar(QStringLiteral("select total from contrarecibos")).toDouble(), 100.0);
        QCOMPARE(ComprasCandidatas(bd(), 7), QStringList{"2-C"});
    }

    // A purchase ticked in the edit is refused while another counter-receipt
    // that is not cancelled holds it; the edited one's own purchases and those
    // of a cancelled one are not.
    void cambioCompraTomada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje"); // empty: saved
        QTest::newRow("libre") << "libre" << QString();
        QTest::newRow("en-otro") << "en-otro"
                                 << "La compra 2-C ya se encuentra en el contrarecibo 1-B";
        QTest::newRow("en-otro-de-baja") << "en-otro-de-baja" << QString();
    }
    void cambioCompraTomada()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        CompraPorPagarPrueba(bd(), QStringLiteral("1-C"), 7, 100);
        CompraPorPagarPrueba(bd(), QStringLiteral("2-C"), 7, 50);
        // 1-C belongs to the counter-receipt being edited and is ticked again below, so a check
        // that ignored which document holds a purchase would refuse all the rows.
        const QString clave = guardado({QStringLiteral("1-C")});
        QCOMPARE(clave, QStringLiteral("1-A"));
        if (caso != QLatin1String("libre"))
            QCOMPARE(guardado({QStringLiteral("2-C")}, QStringLiteral("B")), QStringLiteral("1-B"));
        // Only the header is cancelled; the line of 1-B still names 2-C. The check therefore has
        // to look at the status of the holder, not just for a line with that purchase.
        if (caso == QLatin1String("en-otro-de-baja"))
            bd().ejecutar(QStringLiteral("update contrarecibos set status = 'BAJA' where contrarecibo = '1-B'"));
        QList<LineaContraRecibo> lineas;
        for (const auto &[compra, total] : {std::pair{"1-C", 100.0}, std::pair{"2-C", 50.0}}) {
            LineaContraRecibo l;
            l.Compra = QString::fromLatin1(compra);
            l.Total = total;
            l.Marcada = true;
            l.Fecha = l.FechaAPagar = QDate(2026, 3, 2);
            lineas << l;
        }
        const ResultadoGuardadoContraRecibo r = GuardarCambiosContraRecibo(
            bd(), sesion(), clave, DatosContraReciboPrueba(hoy(), lineas), hoy());
        if (mensaje.isEmpty()) {
            QVERIFY2(r.guardado, qPrintable(r.rechazo ? r.rechazo->mensaje : QString()));
            QCOMPARE(LineasContraRecibo(bd(), clave), (QStringList{"1-C|100", "2-C|50"}));
        } else {
            QVERIFY(!r.guardado);
            QVERIFY(r.rechazo);
            QCOMPARE(r.rechazo->mensaje, mensaje);
            // The edit is refused as a whole: the line that was there remains and 2-C is not
            // added.
            QCOMPARE(LineasContraRecibo(bd(), clave), QStringList{"1-C|100"});
        }
    }

    void cambioRechazado_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        // Only the header is deleted. Its line stays in the detail table, which is why the count
        // of 1 at the end holds for this row too.
        QTest::newRow("eliminado") << "delete from contrarecibos"
                                   << "No se encuentra el contrarecibo 1-A: otro equipo lo eliminó";
        QTest::newRow("baja") << "update contrarecibos set status = 'BAJA'"
                              << "El contrarecibo 1-A ya no se puede modificar: otro equipo lo dio de baja";
        // The document passed to the save is dated today, so the refusal has to come from the date
        // stored in the header.
        QTest::newRow("mes-cerrado") << "update contrarecibos set fecha = '2020-01-15'"
                                     << "Este movimiento se encuentra fuera de fecha";
    }
    void cambioRechazado()
    {
        QFETCH(QString, caso);
        CompraPorPagarPrueba(bd(), QStringLiteral("1-C"), 7, 100);
        const QString clave = guardado({QStringLiteral("1-C")});
        // A statement that mentions fecha is not run as written: the date is bound as a QDate
        // parameter, which avoids relying on how each database reads a date literal. The text in
        // the data row then serves only to pick this branch.
        bd().ejecutar(caso.contains(QLatin1String("fecha")) ? QStringLiteral("update contrarecibos set fecha = ?")
                                                            : caso,
                      caso.contains(QLatin1String("fecha")) ? QVariantList{QDate(2020, 1, 15)} : QVariantList{});
        LineaContraRecibo a;
        a.Compra = QStringLiteral("1-C");
        a.Total = 100;
        a.Marcada = true;
        const ResultadoGuardadoContraRecibo r = GuardarCambiosContraRecibo(bd(), sesion(), clave,
                                                                           DatosContraReciboPrueba(hoy(), {a}), hoy());
        QVERIFY(!r.guardado);
        QVERIFY(r.rechazo);
        QTEST(r.rechazo->mensaje, "mensaje");
        // The lines stay as they were (none, for a deleted one).
        QCOMPARE(contar(QStringLiteral("select count(*) from [contrarecibos detalles]")), 1);
    }

    // ---- two workstations at once

    // Two counter-receipts of different series tick the same purchase at the
    // same moment: one lands, the other is refused naming the first.
    void mismaCompraALaVez()
    {
        CompraPorPagarPrueba(bd(), QStringLiteral("1-C"), 7, 100);
        // Both threads get the same lines, ticked while the purchase was still free, so neither
        // can notice the clash before its save.
        const QList<LineaContraRecibo> l = MarcarCompras(CargarComprasPorPagar(bd(), 7), {QStringLiteral("1-C")});
        const DestinoConexion destino = bd().destino();
        // Read before the threads start, so that they need nothing from the connection of the
        // test.
        const QDate dia = hoy();
        // Both vectors have their final size before the threads start and each thread writes only
        // its own element, so no lock is needed.
        std::vector<ResultadoGuardadoContraRecibo> r(2);
        std::vector<QString> errores(2);
        std::vector<std::thread> hilos;
        for (int i = 0; i < 2; ++i)
            hilos.emplace_back([&, i] {
                // Each thread opens a connection of its own, as a separate workstation would. The
                // index is captured by value because the loop variable changes while the thread
                // runs.
                const BaseDatos propia = BaseDatos::abrir(destino);
                try {
                    // With different series both saves would be folio 1 of their own, so the
                    // purchase is what they compete for and not the number.
                    r[i] = GuardarContraRecibo(
                        propia, sesion(),
                        DatosContraReciboPrueba(dia, l, 7, i ? QStringLiteral("B") : QStringLiteral("A")));
                } catch (const ErrorVeltrano &e) {
                    // An exception that left the thread would end the whole program, so its text
                    // is kept and reported after the join.
                    errores[i] = e.descripcion();
                }
            });
        // The results may be read only after the join, and destroying a thread that was not joined
        // would end the program.
        for (std::thread &h : hilos)
            h.join();
        // The loser has to come back with a proper refusal; a database error raised by the
        // collision does not count as losing.
        QVERIFY2(errores[0].isEmpty() && errores[1].isEmpty(), qPrintable(errores[0] + errores[1]));
        QCOMPARE(int(r[0].guardado) + int(r[1].guardado), 1);
        const int perdedor = r[0].guardado ? 1 : 0;
        QVERIFY(r[perdedor].rechazo);
        // Either thread may win, so the expected key is taken from the winner: 1-A or 1-B.
        QCOMPARE(r[perdedor].rechazo->mensaje,
                 QStringLiteral("La compra 1-C ya se encuentra en el contrarecibo ") + r[1 - perdedor].clave);
        QCOMPARE(contar(QStringLiteral("select count(*) from contrarecibos")), 1);
        QCOMPARE(contar(QStringLiteral("select count(*) from [contrarecibos detalles]")), 1);
    }

    // One series saved from four workstations at once: consecutive folios.
    void mismaSerieALaVez()
    {
        constexpr int kEquipos = 4;
        // Purchases 1-C to 4-C, one for each thread, which ticks number i + 1. No purchase is
        // shared, so the saves compete only for the folio.
        for (int i = 1; i <= kEquipos; ++i)
            CompraPorPagarPrueba(bd(), QStringLiteral("%1-C").arg(i), 7, 10 * i);
        const QList<LineaContraRecibo> todas = CargarComprasPorPagar(bd(), 7);
        const DestinoConexion destino = bd().destino();
        const QDate dia = hoy();
        std::vector<ResultadoGuardadoContraRecibo> r(kEquipos);
        std::vector<QString> errores(kEquipos);
        std::vector<std::thread> hilos;
        for (int i = 0; i < kEquipos; ++i)
            hilos.emplace_back([&, i] {
                const BaseDatos propia = BaseDatos::abrir(destino);
                try {
                    r[i] = GuardarContraRecibo(
                        propia, sesion(),
                        DatosContraReciboPrueba(dia, MarcarCompras(todas, {QStringLiteral("%1-C").arg(i + 1)})));
                } catch (const ErrorVeltrano &e) {
                    errores[i] = e.descripcion();
                }
            });
        for (std::thread &h : hilos)
            h.join();
        QStringList claves;
        for (int i = 0; i < kEquipos; ++i) {
            QVERIFY2(r[i].guardado, qPrintable(errores[i]));
            claves << r[i].clave;
        }
        // Which workstation gets which folio is not fixed, so the keys are sorted first. Sorting
        // as text matches the numeric order while the folios have one digit.
        claves.sort();
        // The exact list rules out both a repeated folio and a gap.
        QCOMPARE(claves, (QStringList{"1-A", "2-A", "3-A", "4-A"}));
        QCOMPARE(contar(QStringLiteral("select count(*) from [contrarecibos detalles]")), kEquipos);
    }
};

// The moc output is included after the class because Q_OBJECT is used in a .cpp and not in a
// header.
VELTRANO_PRUEBA(TstGuardadoContraRecibo)
#include "tst_guardadocontrarecibo.moc"
