// The credit-note checks and saves on both database kinds: the header checks
// in their order, the add save's rows as stored, balances equal to the whole
// recomputation, stock per code, a refusal or failure at any step leaving
// nothing, the edit save (store kept, old lines out, customer change, stale
// rows) and two workstations saving one folio or crediting one invoice at once.
#include "../fiscal/escenariofiscal.h"
#include "filaprueba.h"
#include "notaprueba.h"
#include "sesionprueba.h"

#include "common/bajas/aplicarbajas.h"
#include "common/bajas/registros.h"
#include "common/borrar/sentenciasborrado.h"
#include "common/documentos/detallesdocumento.h"
#include "common/documentos/saldos.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/instalarfiscal.h"
#include "inventory/instalarinventario.h"
#include "platform/manejadores/manejadores.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>
#include <thread>

namespace {

// Logs the description and the engine's own text before passing the exception on, since otherwise
// a failed save would end the test with neither in its output. The bare throw keeps the original
// exception object. Cases that expect an exception, or run on a second thread, call
// GuardarNotaCliente directly.
ResultadoGuardadoNota Guardar(const ContextoGuardadoNota &ctx, SolicitudNota &n, bool alta)
{
    try {
        return GuardarNotaCliente(ctx, n, alta);
    } catch (const ErrorVeltrano &e) {
        qWarning("%s | %s", qPrintable(e.descripcion()), qPrintable(e.textoMotor()));
        throw;
    }
}

double existencia(const BaseDatos &bd, const QString &codigo, int almacen = 1)
{
    // A column name cannot be bound as a query parameter, so the store number goes into the text
    // (2 gives almacen2) while the product code is bound. The number must therefore be 1 to 5, the
    // warehouse columns that exist.
    return ValorDe(bd, QStringLiteral("select almacen%1 from productos where codigo = ?").arg(almacen), {codigo})
        .toDouble();
}

// The five warehouse columns of every product, as stored.
QStringList almacenes(const BaseDatos &bd)
{
    QStringList e;
    // The fixed order by code lets two snapshots be compared as plain lists. Without it, equal
    // stock could come back in another order and look like a difference.
    Consulta c(bd, QStringLiteral("select codigo, almacen1, almacen2, almacen3, almacen4, almacen5 from productos "
                                  "order by codigo"));
    c.ejecutar();
    while (c.siguiente()) {
        QStringList fila{c.valor(0).toString()};
        // The index is also the position in the select: 0 is the code, 1 to 5 the warehouses. Four
        // fixed decimals turn one unit into "1.0000", so equal quantities give equal text whatever
        // number type the engine returns.
        for (int i = 1; i <= 5; ++i)
            fila << QString::number(c.valor(i).toDouble(), 'f', 4);
        e << fila.join(QLatin1Char(' '));
    }
    return e;
}

// Balances of every invoice and customer as stored, for comparison with
// the whole recomputation.
QStringList saldos(const BaseDatos &bd)
{
    // One list holds both tables, so a single comparison covers them. An invoice reads
    // "12-A=16.00/216.00/POR COBRAR", that is balance, credits and status; a customer reads
    // "c7=464.00", the letter keeping it apart from invoice keys. Amounts are rounded to cents, so
    // smaller differences do not show.
    QStringList s;
    Consulta f(bd, QStringLiteral("select factura, saldo, descuentos, status from facturas order by factura"));
    f.ejecutar();
    while (f.siguiente())
        s << f.valor(0).toString() + QLatin1Char('=') + QString::number(f.valor(1).toDouble(), 'f', 2) + "/"
                 + QString::number(f.valor(2).toDouble(), 'f', 2) + "/" + f.valor(3).toString();
    Consulta c(bd, QStringLiteral("select numero, saldo from clientes order by numero"));
    c.ejecutar();
    while (c.siguiente())
        s << QStringLiteral("c%1=").arg(c.valor(0).toInt()) + QString::number(c.valor(1).toDouble(), 'f', 2);
    return s;
}

} // namespace

// QtTest runs the private slots as tests, with init before and cleanup after each one and each of
// its data rows, and takes the rows from the slot of the same name ending in _data. Most tests
// save through a scripted issuer that counts its calls and can be told to refuse, fail or wait;
// the two "Real" ones install the fiscal module instead. Expected amounts rest on invoices of
// 232.00 and lines taxed at 16.
class TstGuardadoNota : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // One directory serves the whole run, unlike the session, which is replaced for each test.
    // That is why init has to empty it.
    QTemporaryDir m_xml;
    // Valid only between init and cleanup, when m_sesion holds a session. The reference belongs to
    // that session and must not be kept across tests.
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // Builds the context of an add by a user of store 1, which sends returned goods to almacen1.
    // Tests change the copy they receive: sesion.Tienda for another store, clave and
    // clienteAnterior for an edit, empresa and carpetas for a real issue.
    ContextoGuardadoNota contexto(const BaseDatos &base) const
    {
        ContextoGuardadoNota c;
        c.bd = base;
        c.sesion.Usuario = QStringLiteral("CAJERO");
        c.sesion.Equipo = QStringLiteral("CAJA1");
        c.sesion.Tienda = 1;
        c.empresa.Rfc = QStringLiteral("AAA010101AAA");
        c.empresa.Nombre = QStringLiteral("EMPRESA DEMO");
        c.empresa.ExpedidoEnMunicipio = QStringLiteral("PUEBLA");
        c.empresa.Impuesto = 16;
        c.carpetas.Xml = m_xml.path();
        return c;
    }

    // Returns 2 of P1 from 12-A, 1 of P2 from 12-A on row 2, a discount on
    // 13-A on row 4 (row 3 empty).
    NotaSinVentana notaTipica() const
    {
        // With tax the lines come to 116 + 116 on 12-A and 11.60 on 13-A. Saved as it stands, the
        // note uses up the whole 232 of 12-A and leaves 220.40 on 13-A, so one more unit or peso
        // on 12-A is already too much. The fixed time of day lets a test compare the stored hour
        // exactly.
        NotaSinVentana n;
        n.d = DatosNotaPrueba(QDateTime(QDate::currentDate(), QTime(10, 11, 12)));
        // The last argument is the invoice line being returned. The discount carries "0", as it
        // returns no goods, and moves no stock. Tests reach these lines by index, so the line on
        // grid row 4 is Partidas[2].
        n.d.Partidas << PartidaNotaPrueba(1, QStringLiteral("12-A"), QStringLiteral("P1"), 1, 100, QStringLiteral("1"))
                     << PartidaNotaPrueba(2, QStringLiteral("12-A"), QStringLiteral("P2"), 1, 100, QStringLiteral("2"))
                     << PartidaNotaPrueba(4, QStringLiteral("13-A"), QStringLiteral("DPPP"), 1, 10,
                                          QStringLiteral("0"));
        return n;
    }

    // The caller takes saldosAntes just before the save, after any change of its own to the
    // invoices, so only what the save did can show. Stock is compared with the ten units init
    // gives store 1. The directory must be empty too, because a save that succeeds leaves a file
    // there even before ColocarXml runs. A failed check returns from this helper only, so it
    // belongs at the end of a test.
    void verificarNada(const QStringList &saldosAntes)
    {
        for (const char *t : {"[notas cliente]", "[notas cliente detalles]", "[notas cliente resumen]"})
            QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toInt(), 0);
        QCOMPARE(saldos(bd()), saldosAntes);
        QCOMPARE(existencia(bd(), QStringLiteral("P1")), 10.0);
        QCOMPARE(existencia(bd(), QStringLiteral("P2")), 10.0);
        QVERIFY(QDir(m_xml.path()).entryList(QDir::Files).isEmpty());
    }

private Q_SLOTS:
    void init()
    {
        // A new session for each test and data row means folios start again at 1 and no note is
        // left from the previous one, which the expected keys and row counts depend on.
        m_sesion = std::make_unique<SesionPrueba>();
        RegistrarEmisionNotaGuion();
        SerieNotaPrueba(bd(), 1, QStringLiteral("NC"), QStringLiteral("CFDI"));
        for (int c : {5, 7, 8})
            ClientePrueba(bd(), c);
        // Ten units in both stores let a test see stock going up, coming back down, and a movement
        // landing in the wrong store.
        for (const char *p : {"P1", "P2"})
            ProductoPrueba(bd(), QString::fromLatin1(p), {{"almacen1", 10}, {"almacen2", 10}});
        // Invoices 12 and 13 belong to customer 7, the one the sample note credits, so that
        // customer owes 464. Invoice 14 goes to customer 5 and serves the tests of a wrong or
        // changed customer.
        FacturaGuardadaPrueba(bd(), 12);
        FacturaGuardadaPrueba(bd(), 13);
        FacturaGuardadaPrueba(bd(), 14, {{"cliente", 5}});
        // Starts the tests from balances the recomputation itself produced. Later comparisons with
        // a recomputation then show only what the saves did.
        RecalcularSaldosFacturas(bd(), QString());
        // The directory outlives the test, and a file left by an earlier save would break the
        // checks that count files or expect none.
        for (const QString &f : QDir(m_xml.path()).entryList(QDir::Files))
            QFile::remove(m_xml.filePath(f));
    }
    void cleanup()
    {
        // The registered issuers are not part of the session, so dropping the session alone would
        // carry the scripted or the real ones into the next test.
        OlvidarEmisiones();
        m_sesion.reset();
    }

    // ---- checks

    void revisiones_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("moneda");
        QTest::addColumn<double>("cambio");
        QTest::addColumn<int>("metodo");
        QTest::addColumn<QString>("condiciones");
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("foco");
        QTest::newRow("todo-bien") << "CFDI"
                                   << "MXN" << 1.0 << 2 << "CONTADO"
                                   << "PUEBLA"
                                   << "" << 0 << 0;
        // Everything else in this row is wrong as well: rate, method, conditions and place.
        // Getting the scheme's message proves that this check comes first; the next rows do the
        // same for the checks after it.
        QTest::newRow("sin-esquema-antes-que-todo")
            << ""
            << "USD" << 0.0 << 0 << ""
            << ""
            << "Se requiere la definición de un esquema [CBB, CFD, CFDi, NOTA]" << 0 << int(FocoRechazo::Folio);
        // The rate must be strictly above 1, so exactly 1 is refused. Method, conditions and place
        // are missing too, which puts the currency check ahead of theirs.
        QTest::newRow("usd-a-1") << "NOTA"
                                 << "USD" << 1.0 << 0 << ""
                                 << ""
                                 << "Se requiere un tipo de cambio mayor a 1 para la moneda USD" << 0
                                 << int(FocoRechazo::Moneda);
        // A box without digits reads 0 and gets the check's own message.
        QTest::newRow("usd-sin-cifras") << "NOTA"
                                        << "USD" << 0.0 << 2 << "CONTADO"
                                        << "PUEBLA"
                                        << "Se requiere un tipo de cambio mayor a 1 para la moneda USD" << 0
                                        << int(FocoRechazo::Moneda);
        // The rate is not looked at for MXN: 0 passes here, while the same 0 is refused for USD in
        // the row above.
        QTest::newRow("mxn-cualquier-cambio") << "CBB"
                                              << "MXN" << 0.0 << 2 << "CONTADO"
                                              << "PUEBLA"
                                              << "" << 0 << 0;
        QTest::newRow("sin-metodo") << "CFD"
                                    << "MXN" << 1.0 << 0 << ""
                                    << ""
                                    << "Se requiere la entrada de un Método de Pago" << 2 << int(FocoRechazo::Metodo);
        // The place is empty as well, so conditions are checked before it. The rows refused for
        // method, conditions or place expect page 2, those refused for scheme or currency page 0.
        QTest::newRow("sin-condiciones") << "CFDI"
                                         << "MXN" << 1.0 << 2 << ""
                                         << ""
                                         << "Se requiere la entrada de Condiciones de Pago" << 2
                                         << int(FocoRechazo::Condiciones);
        QTest::newRow("sin-lugar") << "CFDI"
                                   << "EUR" << 20.0 << 2 << "CONTADO"
                                   << ""
                                   << "Se requiere la entrada de Lugar de Expedición" << 2 << int(FocoRechazo::Lugar);
    }
    void revisiones()
    {
        QFETCH(QString, esquema);
        QFETCH(QString, moneda);
        QFETCH(double, cambio);
        QFETCH(int, metodo);
        QFETCH(QString, condiciones);
        QFETCH(QString, lugar);
        QFETCH(QString, mensaje);
        QFETCH(int, pagina);
        QFETCH(int, foco);
        // Starts from a complete header and replaces the six fields under test, so a refusal can
        // only come from the row's values.
        DatosNota d = DatosNotaPrueba(QDateTime::currentDateTime());
        d.Esquema = esquema;
        d.Moneda = moneda;
        d.TipoCambio = cambio;
        d.Metodo = metodo;
        d.CondicionesDePago = condiciones;
        d.LugarExpedicion = lugar;
        // An empty result means the header passed. It is compared as an empty message, and the
        // page and focus columns of the accepted rows are never read.
        const auto r = RevisarEncabezadoNota(d);
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        if (r) {
            QCOMPARE(r->pagina, pagina);
            QCOMPARE(int(r->foco), foco);
        }
    }

    // ---- add save

    void altaGuarda()
    {
        NotaSinVentana n = notaTipica();
        // Longer than the header's description column takes: the header is expected to hold the
        // first 255 characters and the summary row the full 300.
        n.d.Descripcion = QString(300, QLatin1Char('D'));
        n.d.Partidas[0].Cantidad = 2; // two lines of P1: 2 and 3 units
        // A second line of P1, from another invoice and on grid row 5. It makes stock add up two
        // lines of one code, and gives 13-A two credits to add.
        n.d.Partidas << PartidaNotaPrueba(5, QStringLiteral("13-A"), QStringLiteral("P1"), 1, 100, QStringLiteral("1"));
        n.d.Partidas[0].Cantidad = 1;
        n.d.Partidas[3].Cantidad = 1;
        n.d.Partidas[1].Impuesto = 0; // the first rate above 0 is the note's
        const ResultadoGuardadoNota r = Guardar(contexto(bd()), n, true);
        QVERIFY(r.guardado);
        // The key is folio, hyphen, series. An empty series leaves the folio alone, as
        // claveYMoneda shows.
        QCOMPARE(r.clave, QStringLiteral("1-NC"));
        QCOMPARE(EmisionGuion::llamadas.load(), 1);
        Consulta c(bd(), bd().traducir(QStringLiteral("select * from [notas cliente] where nota = '1-NC'")));
        c.ejecutar();
        QVERIFY(c.siguiente());
        // Values are compared as text, so an integer 16 here matches a 16 that the engine returns
        // as a decimal. Tax is 16% of 100 + 10 + 100, which gives 33.60, and the total is 310 +
        // 33.60 = 343.60.
        const QList<std::pair<const char *, QVariant>> esperado{
            {"esquema", "CFDI"},
            {"egreso", 1},
            {"serie", "NC"},
            {"folio", 1},
            {"cliente", 7},
            {"referencia", "REF"},
            {"descripcion", QString(255, QLatin1Char('D'))},
            {"metodo", 2},
            {"status", "ALTA"},
            {"usuario", "CAJERO"},
            {"impuesto", 16},
            {"tienda", 1},
            {"moneda", "MXN"},
            {"tipocambio", 1},
            {"periodo", QDate::currentDate().year()},
            {"equipo", "CAJA1"},
            {"version", "3.2"},
            {"sello", "SELLO"},
            {"lugarexpedicion", "PUEBLA, PUE"},
            {"condicionesdepago", "CONTADO"},
            {"metododepago", "TRANSFERENCIA"},
            {"numctapago", "1234"},
            {"emisorrfc", "AAA010101AAA"},
            {"emisorexpedidoenmunicipio", "PUEBLA"},
            {"receptorrfc", "XAXX010101000"},
            {"receptorcalle", "REFORMA"},
            // 100 + 100 (no VAT) + 10 + 100, and VAT on three of them
            {"importe", 310},
            {"subtotal", 310},
            {"iva", 33.6},
            {"total", 343.6},
            {"uuid", ""},
        };
        for (const auto &[columna, valor] : esperado)
            QVERIFY2(
                c.valor(QString::fromLatin1(columna)).toString() == valor.toString(),
                qPrintable(QString::fromLatin1(columna) + " = " + c.valor(QString::fromLatin1(columna)).toString()));
        QCOMPARE(c.valor(QStringLiteral("hora")).toDateTime(), QDateTime(QDate::currentDate(), QTime(10, 11, 12)));
        QCOMPARE(c.valor(QStringLiteral("fecha")).toDate(), QDate::currentDate());
        // The lines keep the grid's row numbers, gaps included.
        Consulta l(bd(), bd().traducir(QStringLiteral("select item, factura, codigo, partida, tienda, total, cliente "
                                                      "from [notas cliente detalles] order by item")));
        l.ejecutar();
        QStringList lineas;
        while (l.siguiente())
            lineas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                          .arg(l.valor(0).toInt())
                          .arg(l.valor(1).toString(), l.valor(2).toString())
                          .arg(l.valor(3).toInt())
                          .arg(l.valor(4).toInt())
                          .arg(l.valor(5).toDouble())
                          .arg(l.valor(6).toInt());
        // Columns are row, invoice, code, invoice line, store, total with tax, customer. Row 2
        // totals 100 because its tax was set to 0; row 4 is 10 plus 1.60. Row 3 is absent, as the
        // grid had nothing there.
        QCOMPARE(lineas, QStringList({"1 12-A P1 1 1 116 7", "2 12-A P2 2 1 100 7", "4 13-A DPPP 0 1 11.6 7",
                                      "5 13-A P1 1 1 116 7"}));
        // The whole description goes to the summary row.
        Consulta s(bd(), bd().traducir(QStringLiteral("select descripcion, codigo, total, tienda, cliente "
                                                      "from [notas cliente resumen] where nota = '1-NC'")));
        s.ejecutar();
        QVERIFY(s.siguiente());
        QCOMPARE(s.valor(0).toString().size(), 300);
        QCOMPARE(s.valor(1).toString(), QStringLiteral("NOTA"));
        QCOMPARE(s.valor(2).toDouble(), 343.6);
        // Balances as the whole recomputation leaves them.
        const QStringList despues = saldos(bd());
        // 12-A is credited 116 + 100 = 216 and keeps 232 - 216 = 16.
        QVERIFY(despues.contains(QStringLiteral("12-A=16.00/216.00/POR COBRAR")));
        // 13-A is credited 11.60 + 116 = 127.60 and keeps 104.40.
        QVERIFY(despues.contains(QStringLiteral("13-A=104.40/127.60/POR COBRAR")));
        // Recomputes over the stored rows and expects the same list again. The save updates only
        // what it touched, so this catches a balance it missed or counted twice. Invoices come
        // first, then customers.
        RecalcularSaldosFacturas(bd(), QString());
        RecalcularSaldoCliente(bd(), 0);
        QCOMPARE(saldos(bd()), despues);
        // Stock: P1 on two lines counts twice, the discount nothing.
        QCOMPARE(existencia(bd(), QStringLiteral("P1")), 12.0);
        QCOMPARE(existencia(bd(), QStringLiteral("P2")), 11.0);
        // The note was saved by store 1, so store 2 must keep its ten units.
        QCOMPARE(existencia(bd(), QStringLiteral("P1"), 2), 10.0);
        // The file is the window's to place, after the commit: the save has
        // only written it aside, and the rename leaves the file alone.
        QVERIFY(!QFile::exists(m_xml.filePath(QStringLiteral("1-NC.xml"))));
        QCOMPARE(QDir(m_xml.path()).entryList(QDir::Files).size(), 1);
        ColocarXml(*r.emision);
        QCOMPARE(QDir(m_xml.path()).entryList(QDir::Files), QStringList{QStringLiteral("1-NC.xml")});
    }

    void claveYMoneda_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("moneda");
        QTest::addColumn<double>("cambio");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<double>("guardado");
        QTest::addColumn<int>("resumenes");
        // For MXN the rate typed is ignored: 5 goes in and 1 is stored. An empty description
        // writes no summary row.
        QTest::newRow("serie-vacia-mxn") << ""
                                         << "MXN" << 5.0 << ""
                                         << "15" << 1.0 << 0;
        // For a foreign currency the rate is stored as typed, 19.5, and a description gives one
        // summary row.
        QTest::newRow("usd") << "NC"
                             << "USD" << 19.5 << "DEVOLUCION"
                             << "15-NC" << 19.5 << 1;
    }
    void claveYMoneda()
    {
        QFETCH(QString, serie);
        QFETCH(QString, moneda);
        QFETCH(double, cambio);
        QFETCH(QString, descripcion);
        QFETCH(QString, clave);
        QFETCH(double, guardado);
        QFETCH(int, resumenes);
        NotaSinVentana n = notaTipica();
        n.d.Serie = serie;
        n.d.Folio = 15;
        n.d.Moneda = moneda;
        n.d.TipoCambio = cambio;
        n.d.Descripcion = descripcion;
        const ResultadoGuardadoNota r = Guardar(contexto(bd()), n, true);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, clave);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select tipocambio from [notas cliente]")).toDouble(), guardado);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [notas cliente resumen]")).toInt(), resumenes);
        // The final file name comes from the note's key, so both rows expect their own: 15.xml and
        // 15-NC.xml.
        QCOMPARE(r.emision->archivoXml, m_xml.filePath(clave + QStringLiteral(".xml")));
    }

    // The real egreso issue of a CFDI series inside the save: the sealed file
    // placed after the commit under the note's key, stating what the stored
    // header states, and the header holding the seal and the receiver.
    void emisionCfdiReal()
    {
        // Removes the series that init stored, leaving in this table only what the scenario puts
        // there.
        bd().ejecutar(bd().traducir(QStringLiteral("delete from [folios notas]")));
        EscenarioFiscal esc(bd());
        esc.seriesSatYCliente();
        // The scripted issuer from init must go before the fiscal module is installed, or the test
        // could still be answered by the script.
        OlvidarEmisiones();
        InstalarFiscal();
        FacturaGuardadaPrueba(bd(), 20, {{"cliente", 1}});
        // The new invoice needs its balance worked out before it can be credited, since the save
        // refuses a credit above the balance. The key is passed already in SQL quotes.
        RecalcularSaldosFacturas(bd(), QStringLiteral("'20-A'"));
        ContextoGuardadoNota ctx = contexto(bd());
        // Replacing the whole company drops the tax rate that contexto had set, so the rate has to
        // be set again after this line, not before.
        ctx.empresa = esc.e;
        ctx.empresa.Impuesto = 16;
        // The file is written in the scenario's directory, not in m_xml, so the assertions below
        // look for it there.
        ctx.carpetas = esc.c;
        NotaSinVentana n;
        // A fixed date and time, because the start of the original chain is compared literally
        // further down.
        n.d = DatosNotaPrueba(QDateTime(QDate(2019, 6, 1), QTime(12, 0, 0)));
        n.d.Serie = QStringLiteral("A");
        n.d.Cliente = 1;
        n.d.LugarExpedicion = QStringLiteral("GUADALAJARA, JALISCO");
        n.d.Descripcion = QStringLiteral("DEVOLUCION DE MERCANCIA");
        n.d.Partidas = {
            PartidaNotaPrueba(1, QStringLiteral("20-A"), QStringLiteral("P1"), 1, 100, QStringLiteral("1"))};
        const ResultadoGuardadoNota r = Guardar(ctx, n, true);
        QVERIFY2(r.guardado, qPrintable(r.emision ? r.emision->mensaje : r.rechazo ? r.rechazo->mensaje : QString()));
        QCOMPARE(r.clave, QStringLiteral("1-A"));
        const QString archivo = esc.c.Xml + QStringLiteral("/1-A.xml");
        // The save has committed, yet nothing stands under the final name until ColocarXml runs.
        // Placing it earlier would leave a file for a note that might still be rolled back.
        QVERIFY(!QFile::exists(archivo));
        ColocarXml(*r.emision);
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(f.readAll());
        QVERIFY(xml.contains(QStringLiteral("tipoDeComprobante=\"egreso\"")));
        QVERIFY(xml.contains(QStringLiteral("total=\"116\"")));
        QVERIFY(xml.contains(QStringLiteral("subTotal=\"100\"")));
        QVERIFY(xml.contains(QStringLiteral("descripcion=\"DEVOLUCION DE MERCANCIA\"")));
        Consulta c(bd(), bd().traducir(QStringLiteral("select tipodecomprobante, version, sello, cadenaoriginal, "
                                                      "receptorrfc, total, nocertificado from [notas cliente]")));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toString(), QStringLiteral("egreso"));
        QCOMPARE(c.valor(1).toString(), QStringLiteral("3.2"));
        QVERIFY(!c.valor(2).toString().isEmpty());
        // The stored seal must be the very one in the file. Two separate signings, or a column
        // that cut it short, would fail here.
        QVERIFY(xml.contains(c.valor(2).toString()));
        QVERIFY(c.valor(3).toString().startsWith(QStringLiteral("||3.2|2019-06-01T12:00:00|egreso|")));
        QCOMPARE(c.valor(4).toString(), QStringLiteral("XAXX010101000"));
        QCOMPARE(c.valor(5).toDouble(), 116.0);
        QVERIFY(!c.valor(6).toString().isEmpty());
        // 232 less the 116 credited. The real issuer goes through the same balance step as the
        // scripted one.
        QCOMPARE(ValorDe(bd(), QStringLiteral("select saldo from facturas where factura = '20-A'")).toDouble(), 116.0);
    }

    // The real NOTA issue: an egreso without seal, certificate or file, even
    // when the last issue of the session left a certificate in the record.
    void emisionNotaReal()
    {
        SerieNotaPrueba(bd(), 5, QStringLiteral("NB"), QStringLiteral("NOTA"));
        EscenarioFiscal esc(bd());
        esc.cliente(1);
        OlvidarEmisiones();
        InstalarFiscal();
        FacturaGuardadaPrueba(bd(), 20, {{"cliente", 1}});
        RecalcularSaldosFacturas(bd(), QStringLiteral("'20-A'"));
        ContextoGuardadoNota ctx = contexto(bd());
        ctx.empresa = esc.e;
        ctx.carpetas = esc.c;
        // Stands for what an earlier issue left in the session's record. If the save copied it
        // without clearing it, the two certificate columns read below would not be empty.
        ctx.comprobante.NoCertificado = QStringLiteral("30001000000300023708");
        ctx.comprobante.Certificado = QStringLiteral("MIIF");
        NotaSinVentana n;
        n.d = DatosNotaPrueba(QDateTime::currentDateTime());
        n.d.Egreso = 5;
        n.d.Serie = QStringLiteral("NB");
        n.d.Esquema = QStringLiteral("NOTA");
        n.d.Cliente = 1;
        n.d.Partidas = {
            PartidaNotaPrueba(1, QStringLiteral("20-A"), QStringLiteral("DPPP"), 1, 100, QStringLiteral("0"))};
        n.d.SubTotal = 100;
        n.d.Total = 116;
        const ResultadoGuardadoNota r = Guardar(ctx, n, true);
        QVERIFY2(r.guardado, qPrintable(r.emision ? r.emision->mensaje : QString()));
        // With no file to write, the path stays empty; a caller can tell from it that nothing has
        // to be placed.
        QVERIFY(r.emision->archivoXml.isEmpty());
        Consulta c(bd(), bd().traducir(QStringLiteral("select tipodecomprobante, version, sello, cadenaoriginal, "
                                                      "nocertificado, certificado, total from [notas cliente]")));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toString(), QStringLiteral("egreso"));
        // Columns 1 to 5 are version, seal, original chain, certificate number and certificate. A
        // null column also reads as an empty string, so either form passes.
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(c.valor(i).toString(), QString());
        QCOMPARE(c.valor(6).toDouble(), 116.0);
    }

    // ---- refusals and failures: nothing stored, no balance, stock or file

    void nadaGuardado_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje"); // empty: an error is thrown
        QTest::newRow("emision-rechazada") << "rechaza"
                                           << "Límite de crédito excedido ! ! !";
        QTest::newRow("emision-falla") << "falla"
                                       << "";
        QTest::newRow("esquema-desconocido") << "esquema"
                                             << "";
        QTest::newRow("folio-ocupado") << "folio"
                                       << "Esta serie y folio de nota de crédito ya existe en el sistema\r\r1-NC";
        // The message names grid row 4, not the line's position in the list, which is third
        // because row 3 is empty.
        QTest::newRow("factura-de-otro-cliente") << "otro"
                                                 << "La factura 14-A de la fila 4 pertenece a otro cliente";
        // The invoice key matches whatever its letters' case, as the column compares.
        QTest::newRow("factura-de-otro-cliente-en-minusculas")
            << "otro-minusculas"
            << "La factura 14-a de la fila 4 pertenece a otro cliente";
        QTest::newRow("factura-de-baja") << "baja"
                                         << "La factura 13-A de la fila 4 se encuentra de baja";
        // Two units of P1 also take the credit on 12-A to 348 against a balance of 232. Expecting
        // the message about units fixes the order: units are checked before the balance.
        QTest::newRow("mas-unidades-que-las-facturadas")
            << "unidades"
            << "Se devuelven más unidades que las facturadas en la factura 12-A, partida 1 (P1): devueltas 2, "
               "facturadas 1";
        // 200.345 with tax is 232.40 after rounding to cents; 232.00 - 232.40 gives the -0.40 in
        // the message. A credit of the exact balance is accepted.
        QTest::newRow("saldo-bajo-cero") << "saldo"
                                         << "El crédito excede el saldo de la factura 13-A: quedaría en -0.40";
        // Store 0 has no warehouse column, so the save ends in an error rather than a refusal, and
        // what it had already written must be undone.
        QTest::newRow("tienda-sin-almacen") << "tienda"
                                            << "";
    }
    void nadaGuardado()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        NotaSinVentana n = notaTipica();
        ContextoGuardadoNota ctx = contexto(bd());
        if (caso == QLatin1String("rechaza"))
            EmisionGuion::modo = EmisionGuion::Modo::Rechaza;
        else if (caso == QLatin1String("falla"))
            EmisionGuion::modo = EmisionGuion::Modo::Falla;
        else if (caso == QLatin1String("esquema"))
            n.d.Esquema = QStringLiteral("XML");
        else if (caso == QLatin1String("otro"))
            n.d.Partidas[2].Factura = QStringLiteral("14-A");
        else if (caso == QLatin1String("otro-minusculas"))
            n.d.Partidas[2].Factura = QStringLiteral("14-a");
        else if (caso == QLatin1String("baja"))
            bd().ejecutar(QStringLiteral("update facturas set status = 'BAJA' where factura = '13-A'"));
        else if (caso == QLatin1String("unidades"))
            n.d.Partidas[0].Cantidad = 2;
        else if (caso == QLatin1String("saldo"))
            n.d.Partidas[2].Precio = 200.345; // 232.40 credited on an invoice of 232
        else if (caso == QLatin1String("tienda"))
            ctx.sesion.Tienda = 0;
        // Takes folio 1 first with a note whose invoice and product do not exist, so balances and
        // stock stay as they were. The call counter then returns to 0, so that a later 0 proves
        // the second save never reached the issuer.
        if (caso == QLatin1String("folio")) {
            NotaSinVentana otra = notaTipica();
            otra.d.Partidas = {
                PartidaNotaPrueba(1, QStringLiteral("NO-HAY"), QStringLiteral("X"), 1, 1, QStringLiteral("0"))};
            QVERIFY(Guardar(ctx, otra, true).guardado);
            EmisionGuion::llamadas = 0;
        }
        // Taken after the case has been prepared, so the status changed in the "baja" case does
        // not count as something the save did.
        const QStringList saldosAntes = saldos(bd());
        ResultadoGuardadoNota r;
        QString error;
        try {
            // Called without the logging helper because some cases are meant to throw. When one
            // does, r keeps its default value, and the checks below then find neither a saved note
            // nor a refusal.
            r = GuardarNotaCliente(ctx, n, true);
        } catch (const ErrorVeltrano &e) {
            error = e.descripcion();
        }
        QVERIFY(!r.guardado);
        // A save can end without storing in three ways: an exception, an issue not accepted, with
        // its message in emision, or a refusal in rechazo. Only the last fills rechazo, so a wrong
        // kind of ending fails even when nothing was stored.
        if (mensaje.isEmpty()) {
            QVERIFY(!r.rechazo);
        } else if (caso == QLatin1String("rechaza")) {
            QVERIFY(r.emision && !r.emision->aceptado);
            QCOMPARE(r.emision->mensaje, mensaje);
        } else {
            QVERIFY(r.rechazo);
            QCOMPARE(r.rechazo->mensaje, mensaje);
        }
        if (caso == QLatin1String("falla") || caso == QLatin1String("tienda"))
            QVERIFY(!error.isEmpty());
        // The first note is rightly stored here, so verificarNada would fail. This branch expects
        // that single row, the same balances, and 2 as the next free folio.
        if (caso == QLatin1String("folio")) {
            QCOMPARE(r.folioSiguiente.value_or(0), 2);
            QCOMPARE(EmisionGuion::llamadas.load(), 0); // refused before the seal
            QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [notas cliente]")).toInt(), 1);
            QCOMPARE(saldos(bd()), saldosAntes);
            return;
        }
        verificarNada(saldosAntes);
    }

    // Lines naming no invoice are stored as the grid shows them; the balances
    // find nothing to change.
    void facturaInexistente()
    {
        // The three units are more than any sample invoice holds, but with no invoice to compare
        // against they are accepted, and stock goes from 10 to 13. The unknown department does not
        // stop the movement either.
        NotaSinVentana n = notaTipica();
        n.d.Partidas = {
            PartidaNotaPrueba(1, QStringLiteral("99-Z"), QStringLiteral("P1"), 3, 100, QStringLiteral("1"))};
        n.d.Partidas[0].Depto = QStringLiteral("NO EXISTE");
        const QStringList antes = saldos(bd());
        QVERIFY(Guardar(contexto(bd()), n, true).guardado);
        QCOMPARE(saldos(bd()), antes);
        QCOMPARE(existencia(bd(), QStringLiteral("P1")), 13.0);
    }

    // ---- edit save

    void edicion()
    {
        // Saved by store 2, edited by a user of store 1.
        ContextoGuardadoNota ctx = contexto(bd());
        ctx.sesion.Tienda = 2;
        NotaSinVentana n = notaTipica();
        n.d.Descripcion = QStringLiteral("DEVOLUCION");
        QVERIFY(Guardar(ctx, n, true).guardado);
        QCOMPARE(existencia(bd(), QStringLiteral("P1"), 2), 11.0);
        QCOMPARE(existencia(bd(), QStringLiteral("P2"), 2), 11.0);

        NotaSinVentana c;
        c.clave = QStringLiteral("1-NC");
        c.d = n.d;
        // The note being edited belongs to store 2, while the context below is that of a store 1
        // user. Keeping the two different is what makes the stock and store checks meaningful.
        c.d.Tienda = 2;
        // P1 goes from 1 to 0.5; P2 is replaced by a discount on 12-A; 13-A
        // is no longer credited; the description is cleared.
        c.d.Partidas = {
            PartidaNotaPrueba(1, QStringLiteral("12-A"), QStringLiteral("P1"), 0.5, 100, QStringLiteral("1")),
            PartidaNotaPrueba(2, QStringLiteral("12-A"), QStringLiteral("DPPP"), 1, 10, QStringLiteral("0"))};
        c.d.Descripcion.clear();
        ContextoGuardadoNota edita = contexto(bd());
        edita.clave = c.clave;
        // The customer the note was stored with. The save needs it to bring that customer's
        // balance up to date when the edit names another one.
        edita.clienteAnterior = 7;
        edita.sesion.Usuario = QStringLiteral("GERENTE");
        // The first save left 12-A with a balance of 0, and this edit credits 58 + 11.60 on it. It
        // can only be accepted if the old lines stop counting before the new ones are checked.
        const ResultadoGuardadoNota r = Guardar(edita, c, false);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("1-NC"));
        // 11 less the old unit plus the new half gives 10.5. P2 loses its line and returns to 10.
        // Store 1 stays at 10 although the editing user works there.
        QCOMPARE(existencia(bd(), QStringLiteral("P1"), 2), 10.5);
        QCOMPARE(existencia(bd(), QStringLiteral("P2"), 2), 10.0);
        QCOMPARE(existencia(bd(), QStringLiteral("P1"), 1), 10.0);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [notas cliente resumen]")).toInt(), 0);
        QCOMPARE(
            ValorDe(bd(), QStringLiteral("select count(*) from [notas cliente detalles] where tienda = 2")).toInt(), 2);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select tienda from [notas cliente]")).toInt(), 2);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select usuario from [notas cliente]")).toString(),
                 QStringLiteral("GERENTE"));
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [notas cliente]")).toInt(), 1);
        // 13-A, credited only by the replaced line, is whole again.
        const QStringList despues = saldos(bd());
        // The new lines no longer mention 13-A, so the save has to recompute the invoices of the
        // old lines as well as those of the new ones.
        QVERIFY2(despues.contains(QStringLiteral("13-A=232.00/0.00/POR COBRAR")), qPrintable(despues.join(' ')));
        RecalcularSaldosFacturas(bd(), QString());
        RecalcularSaldoCliente(bd(), 0);
        QCOMPARE(saldos(bd()), despues);
    }

    // Another customer: both customers' balances follow.
    void edicionCambiaCliente()
    {
        NotaSinVentana n = notaTipica();
        n.d.Partidas = {
            PartidaNotaPrueba(1, QStringLiteral("12-A"), QStringLiteral("DPPP"), 1, 50, QStringLiteral("0"))};
        QVERIFY(Guardar(contexto(bd()), n, true).guardado);
        NotaSinVentana c;
        c.clave = QStringLiteral("1-NC");
        c.d = n.d;
        c.d.Tienda = 1;
        // The edit moves both customer and invoice: 12-A belongs to 7 and 14-A to 5. Changing only
        // one of them would be refused as an invoice of another customer.
        c.d.Cliente = 5;
        c.d.Partidas = {
            PartidaNotaPrueba(1, QStringLiteral("14-A"), QStringLiteral("DPPP"), 1, 50, QStringLiteral("0"))};
        ContextoGuardadoNota edita = contexto(bd());
        edita.clave = c.clave;
        edita.clienteAnterior = 7;
        QVERIFY(Guardar(edita, c, false).guardado);
        const QStringList despues = saldos(bd());
        // The credit is 50 plus tax, 58. Taken off 12-A, it leaves customer 7 owing 232 + 232 =
        // 464; put on 14-A, it leaves customer 5 owing 232 - 58 = 174.
        QVERIFY(despues.contains(QStringLiteral("12-A=232.00/0.00/POR COBRAR")));
        QVERIFY(despues.contains(QStringLiteral("c7=464.00")));
        QVERIFY(despues.contains(QStringLiteral("c5=174.00")));
        RecalcularSaldosFacturas(bd(), QString());
        RecalcularSaldoCliente(bd(), 0);
        QCOMPARE(saldos(bd()), despues);
    }

    void edicionSobreFilaVieja_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("eliminada") << "delete from [notas cliente]"
                                   << "No se encuentra la nota de crédito 1-NC: otro equipo la eliminó";
        QTest::newRow("cancelada") << "update [notas cliente] set status = 'BAJA'"
                                   << "La nota de crédito 1-NC ya no se puede modificar: otro equipo la cambió a BAJA";
        // The status still says ALTA here. A filled uuid alone closes the note to changes, and the
        // message gives TIMBRADA in place of a status.
        QTest::newRow("timbrada") << "update [notas cliente] set uuid = 'ABC'"
                                  << "La nota de crédito 1-NC ya no se puede modificar: otro equipo la cambió a "
                                     "TIMBRADA";
    }
    void edicionSobreFilaVieja()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, mensaje);
        NotaSinVentana n = notaTipica();
        QVERIFY(Guardar(contexto(bd()), n, true).guardado);
        // Changes the row behind the editor's back, as another workstation would between loading
        // and saving. The counter is cleared next because the first save has already called the
        // issuer once.
        bd().ejecutar(bd().traducir(cambio));
        EmisionGuion::llamadas = 0;
        const QStringList antes = saldos(bd());
        NotaSinVentana c;
        c.clave = QStringLiteral("1-NC");
        c.d = n.d;
        c.d.Tienda = 1;
        // Dropping the discount on 13-A makes the edit one that would change a balance. Equal
        // balances afterwards then prove it was refused, not that it had nothing to do.
        c.d.Partidas.removeLast();
        ContextoGuardadoNota edita = contexto(bd());
        edita.clave = c.clave;
        edita.clienteAnterior = 7;
        const ResultadoGuardadoNota r = Guardar(edita, c, false);
        QVERIFY(!r.guardado);
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        QCOMPARE(EmisionGuion::llamadas.load(), 0);
        QCOMPARE(saldos(bd()), antes);
        QCOMPARE(existencia(bd(), QStringLiteral("P1")), 11.0);
    }

    // Stock after a save and an edit equals the rebuild of those codes.
    void existenciasComoRecalculo()
    {
        bd().ejecutar(QStringLiteral("update facturas set depto = 'PRODUCTOS'"));
        // The ten units from init come from no document, so a rebuild would not find them. Stock
        // has to start at 0 for the saved and rebuilt figures to agree.
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 0"));
        InstalarInventario();
        NotaSinVentana n = notaTipica();
        QVERIFY(Guardar(contexto(bd()), n, true).guardado);
        NotaSinVentana c;
        c.clave = QStringLiteral("1-NC");
        c.d = n.d;
        c.d.Tienda = 1;
        c.d.Partidas[1].Cantidad = 0.25;
        ContextoGuardadoNota edita = contexto(bd());
        edita.clave = c.clave;
        QVERIFY(Guardar(edita, c, false).guardado);
        const double p1 = existencia(bd(), QStringLiteral("P1"));
        const double p2 = existencia(bd(), QStringLiteral("P2"));
        // P1 keeps the unit of the first save, as its line did not change: 0 + 1 - 1 + 1. P2 goes
        // 0 + 1 - 1 + 0.25. Stock that forgot to take the old lines back would show 2 and 1.25.
        QCOMPARE(p1, 1.0);
        QCOMPARE(p2, 0.25);
        RecalcularExistencias(bd(), ListaCodigos{false, {QStringLiteral("P1"), QStringLiteral("P2")}}, 1);
        QCOMPARE(existencia(bd(), QStringLiteral("P1")), p1);
        QCOMPARE(existencia(bd(), QStringLiteral("P2")), p2);
    }

    // Two notes of two stores, one crediting an invoice of the "LIBRE"
    // department and one of "PRODUCTOS": cancelling or deleting either takes
    // back its own goods only, from its own store, and leaves the other's as
    // its save put them; at every step the stock is the full rebuild's.
    void otraNotaIntacta_data()
    {
        QTest::addColumn<bool>("borrar");
        QTest::addColumn<int>("tienda"); // the store of the note cancelled or deleted
        QTest::newRow("baja-de-la-tienda-2") << false << 2;
        QTest::newRow("baja-de-la-tienda-1") << false << 1;
        QTest::newRow("borrado-de-la-tienda-2") << true << 2;
        QTest::newRow("borrado-de-la-tienda-1") << true << 1;
    }
    void otraNotaIntacta()
    {
        QFETCH(bool, borrar);
        QFETCH(int, tienda);
        InstalarInventario();
        bd().ejecutar(QStringLiteral("update facturas set depto = 'PRODUCTOS' where factura = '13-A'"));
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 0, almacen2 = 0"));
        // Takes the stock as the saves left it, rebuilds it for all products, and expects no
        // difference. The rebuild writes to the same columns, so the next step starts from rebuilt
        // figures, which are equal if the check passed. A failed check leaves only the lambda, not
        // the test.
        auto comoRecalculo = [&] {
            const QStringList guardadas = almacenes(bd());
            RecalcularExistencias(bd(), ListaCodigos::todosLosProductos(), 0);
            QCOMPARE(almacenes(bd()), guardadas);
        };
        // Store 2 returns 1 of P1 from 12-A ("LIBRE"); store 1 returns 1 of
        // P1 and 1 of P2 from 13-A ("PRODUCTOS"). The note acted on is saved
        // last, so that it holds the series' highest folio.
        QString clave;
        // Saves one note for store t and checks the stock at once. It leaves its key in clave, so
        // after two calls clave names the second note, the one to be cancelled or deleted.
        auto guardar = [&](int t, int folio) {
            NotaSinVentana n;
            n.d = DatosNotaPrueba(QDateTime(QDate::currentDate(), QTime(10, 11, 12)));
            n.d.Folio = folio;
            const QString factura = t == 2 ? QStringLiteral("12-A") : QStringLiteral("13-A");
            n.d.Partidas << PartidaNotaPrueba(1, factura, QStringLiteral("P1"), 1, 100, QStringLiteral("1"));
            if (t == 1)
                n.d.Partidas << PartidaNotaPrueba(2, factura, QStringLiteral("P2"), 1, 100, QStringLiteral("2"));
            ContextoGuardadoNota ctx = contexto(bd());
            ctx.sesion.Tienda = t;
            const ResultadoGuardadoNota r = Guardar(ctx, n, true);
            QVERIFY(r.guardado);
            comoRecalculo();
            clave = r.clave;
        };
        const int otra = tienda == 1 ? 2 : 1;
        guardar(otra, 1);
        guardar(tienda, 2);
        QCOMPARE(clave, QStringLiteral("2-NC"));
        // P1 has one unit in store 1, from 13-A, and one in store 2, from 12-A; P2 has one in
        // store 1. A movement sent to the wrong store would show here before anything is taken
        // back.
        QCOMPARE(almacenes(bd()),
                 QStringList({"P1 1.0000 1.0000 0.0000 0.0000 0.0000", "P2 1.0000 0.0000 0.0000 0.0000 0.0000"}));
        if (borrar) {
            CondicionesBorrado condiciones;
            condiciones.administrador = true;
            // An empty result means the deletion went through; a refusal would come back as a
            // value.
            QVERIFY(!BorrarRegistro(bd(), QStringLiteral("NOTASCLIENTE"), clave, condiciones));
        } else {
            QVERIFY(AplicarBajas(bd(), *BuscarTipoRegistro(QStringLiteral("NOTASCLIENTE"), OperacionRegistro::Baja),
                                 clave, DatosBaja{QStringLiteral("PRUEBA"), {}, 16, 1})
                        .aplicada());
        }
        // What the other note alone put in. If store 1's note goes, only the P1 unit of store 2 is
        // left; if store 2's goes, P1 and P2 keep one unit each in store 1.
        const QStringList quedan = otra == 2 ? QStringList({"P1 0.0000 1.0000 0.0000 0.0000 0.0000",
                                                            "P2 0.0000 0.0000 0.0000 0.0000 0.0000"})
                                             : QStringList({"P1 1.0000 0.0000 0.0000 0.0000 0.0000",
                                                            "P2 1.0000 0.0000 0.0000 0.0000 0.0000"});
        QCOMPARE(almacenes(bd()), quedan);
        comoRecalculo();
    }

    // ---- two workstations at once

    // One folio of one series: the first stores it, the second is refused
    // with the folio named and the series' next folio offered, which it then
    // stores. One invoice's whole balance: the second note is refused and the
    // balance never goes below zero.
    void concurrentes_data()
    {
        QTest::addColumn<bool>("mismaFactura");
        QTest::newRow("un-folio") << false;
        QTest::newRow("un-saldo") << true;
    }
    void concurrentes()
    {
        QFETCH(bool, mismaFactura);
        const DestinoConexion destino = bd().destino();
        std::atomic<bool> dentro{false}, soltar{false};
        // Runs inside the issue step. The exchange lets only the first arrival see false, so the
        // first save stops there, unfinished, while the second passes through without waiting.
        // Both flags are atomic because several threads read and write them.
        EmisionGuion::gancho = [&] {
            if (!dentro.exchange(true))
                while (!soltar)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        const ContextoGuardadoNota ctx = contexto(bd());
        auto nota = [&](int folio) {
            NotaSinVentana n;
            n.d = DatosNotaPrueba(QDateTime::currentDateTime());
            n.d.Folio = folio;
            // The whole balance of 13-A, or a small part of it.
            n.d.Partidas = {PartidaNotaPrueba(1, QStringLiteral("13-A"), QStringLiteral("DPPP"), 1,
                                              mismaFactura ? 200 : 1, QStringLiteral("0"))};
            return n;
        };
        auto guardar = [&](NotaSinVentana *n, ResultadoGuardadoNota *r, QString *error) {
            ContextoGuardadoNota propio = ctx;
            // Each thread opens its own connection to the same database, as two workstations
            // would. Sharing one would put both saves on a single connection and test nothing
            // about concurrency.
            propio.bd = BaseDatos::abrir(destino);
            try {
                *r = GuardarNotaCliente(propio, *n, true);
            } catch (const ErrorVeltrano &e) {
                *error = e.descripcion();
            }
        };
        // Each case has one cause of conflict: different folios when the balance is disputed, the
        // same folio when the credits are small.
        NotaSinVentana n1 = nota(1), n2 = nota(mismaFactura ? 2 : 1);
        ResultadoGuardadoNota r1, r2;
        QString e1, e2;
        std::thread primero(guardar, &n1, &r1, &e1);
        // The second save starts only once the first is known to be inside the issue step. Started
        // together, either could win, and the test expects the first to.
        while (!dentro)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::thread segundo(guardar, &n2, &r2, &e2);
        // Gives the second save time to run up against the unfinished first one before that one is
        // released.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        soltar = true;
        primero.join();
        segundo.join();
        // The checks wait until both threads have been joined. Their exceptions were turned into
        // text, since one leaving a thread function would end the whole program.
        QVERIFY2(r1.guardado, qPrintable(e1));
        QCOMPARE(r1.clave, QStringLiteral("1-NC"));
        QVERIFY2(!r2.guardado, qPrintable(e2));
        QVERIFY2(r2.rechazo, qPrintable(e2));
        if (mismaFactura) {
            QCOMPARE(r2.rechazo->mensaje,
                     QStringLiteral("El crédito excede el saldo de la factura 13-A: quedaría en -232.00"));
            // The second note saw the balance the first had left, 0, and not the 232 it would have
            // read before: 0 - 232 is the -232.00 of the message.
            QCOMPARE(ValorDe(bd(), QStringLiteral("select saldo from facturas where factura = '13-A'")).toDouble(),
                     0.0);
        } else {
            QCOMPARE(r2.rechazo->mensaje,
                     QStringLiteral("Esta serie y folio de nota de crédito ya existe en el sistema\r\r1-NC"));
            QCOMPARE(r2.folioSiguiente.value_or(0), 2);
            EmisionGuion::gancho = nullptr;
            // The offered folio is used as it came, and the same note is saved again with nothing
            // else changed. That gives the second row counted below.
            n2.d.Folio = *r2.folioSiguiente;
            const ResultadoGuardadoNota r3 = Guardar(ctx, n2, true);
            QVERIFY(r3.guardado);
            QCOMPARE(r3.clave, QStringLiteral("2-NC"));
        }
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [notas cliente]")).toInt(), mismaFactura ? 1 : 2);
    }
};

// The class has Q_OBJECT in a .cpp file, so the generated moc code must be included here, after
// the class. Without that include the test's meta-object would not be defined and the program
// would not link.
VELTRANO_PRUEBA(TstGuardadoNota)
#include "tst_guardadonota.moc"
