// The invoice checks and saves on both database kinds: the header checks in
// their order, the month lock, the folio range, the add save's rows as
// stored, a failure at any step leaving nothing, the edit save (customer
// change, store kept, summary row, stale rows), the delivery-note marks and
// two workstations saving one series or one note at once.
#include "emisionguion.h"
#include "facturaprueba.h"
#include "sesionprueba.h"

#include "common/bajas/aplicarbajas.h"
#include "common/bajas/registros.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/mantenimientosaldos.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/saldos.h"
#include "common/documentos/totales.h"
#include "sales/facturas/guardadofactura.h"

#include "registropruebas.h"

#include <QSqlQuery>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// The save, its error turned into a test failure message.
ResultadoGuardadoFactura Guardar(const ContextoGuardadoFactura &ctx, SolicitudFactura &f, bool alta)
{
    // Logging before the rethrow puts the database's own text in the test log, because an uncaught
    // exception alone would not show it. The rethrow still fails the test. Tests that expect an
    // ErrorVeltrano call GuardarFactura directly instead of going through here.
    try {
        return GuardarFactura(ctx, f, alta);
    } catch (const ErrorVeltrano &e) {
        qWarning("%s | %s", qPrintable(e.descripcion()), qPrintable(e.textoMotor()));
        throw;
    }
}

// Reads one stored value back through the given connection. The tests judge a save by what the
// tables hold afterwards, and use the returned result only for what the tables cannot show.
QVariant valorDe(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    return bd.escalar(sql, valores);
}

// Stores a delivery note with usable defaults. Entries in mas are applied last, so a key already
// present is replaced and a new one is added: passing fecha, hora and periodo overrides the first
// two and adds the third.
void RemisionPrueba(const BaseDatos &bd, const QString &remision, int cliente, const QString &status,
                    const QVariantMap &mas = {})
{
    QVariantMap v{{"remision", remision},
                  {"cliente", cliente},
                  {"status", status},
                  {"tipo", QStringLiteral("DIRECTA")},
                  {"tienda", 1},
                  {"total", 116},
                  {"plazo", 15},
                  {"fecha", QDate(2026, 3, 1)},
                  {"hora", QDateTime(QDate(2026, 3, 1), QTime(9, 0))}};
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("remisiones"), v);
}

} // namespace

// Each data row runs between its own init() and cleanup(), so it starts from a new session and can
// expect exact folios, such as 1-A for the first save, and exact counts over whole tables. Tests
// change EmisionGuion's mode or hook without putting them back themselves; they leave that to the
// setup and teardown around each row.
class TstGuardadoFactura : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Lives as long as the test object, not one row. The emptiness check in fallaNoDejaNada
    // therefore also sees anything that earlier tests have left in the directory.
    QTemporaryDir m_xml;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // Builds the context of an add save. An edit must also fill in clave and clienteAnterior,
    // which stay at their defaults here. It is returned by value, so a caller can change its copy,
    // as concurrentes does to give each thread its own connection.
    ContextoGuardadoFactura contexto(const BaseDatos &base) const
    {
        ContextoGuardadoFactura c;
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

private Q_SLOTS:
    void init()
    {
        // Must come first: bd() dereferences m_sesion, and the rows stored below go through it.
        m_sesion = std::make_unique<SesionPrueba>();
        EmisionGuion::registrar();
        SerieFacturaPrueba(bd(), 1, QStringLiteral("A"), QStringLiteral("CFDI"));
        // Customer 7 is the usual one in these tests; 5 and 8 are there for invoices that belong
        // to, or move to, somebody else.
        for (int c : {5, 7, 8})
            ClientePrueba(bd(), c);
        // The customer that the header checks must report as suspended; the juridico value is what
        // sets it apart from the three above.
        ClientePrueba(bd(), 9, {{"juridico", QStringLiteral("S")}});
        for (const char *p : {"P1", "P2"})
            ProductoPrueba(bd(), QString::fromLatin1(p));
    }
    void cleanup()
    {
        // Qt runs cleanup() after a failed row too, so a test that stops at a failed check still
        // passes through here. The issuing state is dropped while the session still exists.
        OlvidarEmisiones();
        m_sesion.reset();
    }

    // ---- checks

    void revisiones_data()
    {
        // The rows fix the order of the checks by leaving several things wrong at once and
        // expecting only the first message. The page and focus columns matter only in rows with a
        // message; accepted rows carry 0 for both.
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("moneda");
        QTest::addColumn<double>("cambio");
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("metodo");
        QTest::addColumn<QString>("condiciones");
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("foco");
        const QString sinEsquema = QStringLiteral("Se requiere la definición de un esquema [CBB, CFD, CFDi, NOTA]");
        const QString suspendido = QStringLiteral("Este cliente se encuentra suspendido");
        const QString metodo = QStringLiteral("Se requiere la entrada de un Método de Pago");
        QTest::newRow("todo-bien") << "CFDI"
                                   << "MXN" << 1.0 << 7 << 2 << "CREDITO"
                                   << "PUEBLA"
                                   << "" << 0 << 0;
        // Everything here is wrong at once: no scheme, USD at a rate of 1, the suspended customer,
        // and no method, conditions or place. The scheme message must win.
        QTest::newRow("sin-esquema-antes-que-todo") << ""
                                                    << "USD" << 1.0 << 9 << 0 << ""
                                                    << "" << sinEsquema << 0 << int(FocoRechazo::Folio);
        // The limit is strict: a rate of exactly 1 is refused for USD, while 1.0001 in the next
        // row passes.
        QTest::newRow("usd-a-1") << "CFDI"
                                 << "USD" << 1.0 << 7 << 2 << "CREDITO"
                                 << "PUEBLA"
                                 << "Se requiere un tipo de cambio mayor a 1 para la moneda USD" << 0
                                 << int(FocoRechazo::Moneda);
        QTest::newRow("usd-a-1.0001") << "CFDI"
                                      << "USD" << 1.0001 << 7 << 2 << "CREDITO"
                                      << "PUEBLA"
                                      << "" << 0 << 0;
        // The rate is not looked at for MXN, so even 0 is accepted. The save itself stores 1 for
        // that currency, as monedaYClave checks.
        QTest::newRow("mxn-cualquier-cambio") << "CFDI"
                                              << "MXN" << 0.0 << 7 << 2 << "CREDITO"
                                              << "PUEBLA"
                                              << "" << 0 << 0;
        // Method, conditions and place are missing too, so this row puts the customer check ahead
        // of those three. The rejection points to page 0, while the payment fields below point to
        // page 3.
        QTest::newRow("suspendido-sin-metodo") << "CFDI"
                                               << "MXN" << 1.0 << 9 << 0 << ""
                                               << "" << suspendido << 0 << int(FocoRechazo::Cliente);
        // Conditions and place are also empty here and only conditions and place in the next row,
        // which fixes the order method, conditions, place.
        QTest::newRow("sin-metodo") << "CFDI"
                                    << "MXN" << 1.0 << 7 << 0 << ""
                                    << "" << metodo << 3 << int(FocoRechazo::Metodo);
        QTest::newRow("sin-condiciones") << "CFDI"
                                         << "MXN" << 1.0 << 7 << 2 << ""
                                         << ""
                                         << "Se requiere la entrada de Condiciones de Pago" << 3
                                         << int(FocoRechazo::Condiciones);
        QTest::newRow("sin-lugar") << "CFDI"
                                   << "MXN" << 1.0 << 7 << 2 << "CREDITO"
                                   << ""
                                   << "Se requiere la entrada de Lugar de Expedición" << 3 << int(FocoRechazo::Lugar);
    }
    void revisiones()
    {
        QFETCH(QString, esquema);
        QFETCH(QString, moneda);
        QFETCH(double, cambio);
        QFETCH(int, cliente);
        QFETCH(int, metodo);
        QFETCH(QString, condiciones);
        QFETCH(QString, lugar);
        QFETCH(QString, mensaje);
        QFETCH(int, pagina);
        QFETCH(int, foco);
        // Starts from a valid invoice and replaces only the fields under test, so a rejection can
        // come only from the columns of the row.
        DatosFactura d = DatosFacturaPrueba(QDateTime::currentDateTime());
        d.Esquema = esquema;
        d.Moneda = moneda;
        d.TipoCambio = cambio;
        d.Cliente = cliente;
        d.Metodo = metodo;
        d.CondicionesDePago = condiciones;
        d.LugarExpedicion = lugar;
        const auto r = RevisarEncabezadoFactura(bd(), d);
        // No rejection is compared as an empty message. An accepted row thus fails with the
        // unexpected text in the log, instead of a bare true or false.
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        if (r) {
            QCOMPARE(r->pagina, pagina);
            QCOMPARE(int(r->foco), foco);
            QCOMPARE(r->icono, Icono::Exclamacion);
        }
    }

    void candadoMes_data()
    {
        // There are two dates because the lock looks at both: the one the invoice had when loaded
        // and the one now in the form. Each must fall in the month and year of the working day, 20
        // May 2026, unless the user is an administrator or a manager.
        QTest::addColumn<QDate>("cargada");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<bool>("gerente");
        QTest::addColumn<bool>("rechaza");
        const QDate hoy(2026, 5, 20);
        QTest::newRow("este-mes") << QDate(2026, 5, 2) << QDate(2026, 5, 3) << false << false << false;
        QTest::newRow("mes-anterior") << QDate(2026, 4, 30) << QDate(2026, 4, 30) << false << false << true;
        QTest::newRow("mes-anterior-administrador")
            << QDate(2026, 4, 30) << QDate(2026, 4, 30) << true << false << false;
        QTest::newRow("mes-anterior-gerente") << QDate(2026, 4, 30) << QDate(2026, 4, 30) << false << true << false;
        // Moving the date into this month does not release a stored invoice of
        // an earlier one.
        QTest::newRow("movida-al-mes") << QDate(2026, 4, 30) << QDate(2026, 5, 1) << false << false << true;
        // Same month number, one year earlier: comparing months without the year would let this
        // through.
        QTest::newRow("mismo-mes-otro-anio") << QDate(2025, 5, 20) << QDate(2025, 5, 20) << false << false << true;
        // The opposite of the row above it: the stored date is inside the month and the new one, 1
        // June, is outside. An open invoice cannot be pushed into a later month either.
        QTest::newRow("cargada-hoy-fecha-fuera") << QDate(2026, 5, 2) << QDate(2026, 6, 1) << false << false << true;
    }
    void candadoMes()
    {
        QFETCH(QDate, cargada);
        QFETCH(QDate, fecha);
        QFETCH(bool, administrador);
        QFETCH(bool, gerente);
        QFETCH(bool, rechaza);
        Sesion s;
        s.Administrador = administrador;
        s.Gerente = gerente;
        // The working day is passed in rather than read from the clock, so the rows give the same
        // answer on whatever day the tests run.
        const auto r = RevisarMesFactura(cargada.startOfDay(), fecha.startOfDay(), QDate(2026, 5, 20), s);
        QCOMPARE(bool(r), rechaza);
        if (r)
            QCOMPARE(r->mensaje, QStringLiteral("Este movimiento se encuentra fuera de fecha"));
    }

    void folioEnRango_data()
    {
        // Folio 50 lies in the range of series 1 and comes back unchanged; 5000 lies outside and
        // is answered with 1 instead of a refusal. A series that is cancelled or was never stored
        // gives no value at all.
        QTest::addColumn<int>("ingreso");
        QTest::addColumn<int>("folio");
        QTest::addColumn<int>("esperado"); // -1: no series
        QTest::newRow("dentro") << 1 << 50 << 50;
        QTest::newRow("fuera") << 1 << 5000 << 1;
        QTest::newRow("serie-de-baja") << 3 << 50 << -1;
        QTest::newRow("sin-serie") << 99 << 50 << -1;
    }
    void folioEnRango()
    {
        QFETCH(int, ingreso);
        QFETCH(int, folio);
        QFETCH(int, esperado);
        // Stored for all rows, though only one uses it. Its BAJA status is what makes it unusable:
        // folio 50 with series 3 must give no value, just as the unknown series 99 does.
        SerieFacturaPrueba(bd(), 3, QStringLiteral("C"), QStringLiteral("CBB"), QStringLiteral("BAJA"));
        const auto r = FolioEnRango(bd(), ingreso, folio, PermisosUsuario{});
        // An empty result is turned into -1 so that one integer column can hold both outcomes; no
        // row expects -1 as a folio.
        QCOMPARE(r ? *r : -1, esperado);
    }

    // ---- add save

    void altaGuarda()
    {
        // The save receives the form object by reference and writes the assigned folio into it.
        // That is why the test looks at f.d.Folio after the call as well as at the key returned.
        FacturaSinVentana f;
        f.d = DatosFacturaPrueba(QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12)));
        f.d.Folio = 500; // whatever the box held, the save takes the next folio
        // Longer than the 255 characters the header column keeps, so the cut in the header and the
        // full text in the summary row can be told apart.
        f.d.Descripcion = QString(300, QLatin1Char('D'));
        // Leaves folio 12 as the last one used in series A, so the save must take 13. Neither the
        // typed 500 nor a fresh 1 would match the expected key 13-A.
        FacturaGuardadaPrueba(bd(), 12);
        const ResultadoGuardadoFactura r = Guardar(contexto(bd()), f, true);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("13-A"));
        QCOMPARE(f.d.Folio, 13);
        // Read by column name, since the list below mixes text, whole numbers and amounts from all
        // over the row.
        Consulta c(bd(), QStringLiteral("select * from facturas where factura = '13-A'"));
        c.ejecutar();
        QVERIFY(c.siguiente());
        const QList<std::pair<const char *, QVariant>> esperado{
            {"esquema", "CFDI"},
            {"ingreso", 1},
            {"serie", "A"},
            {"folio", 13},
            {"cliente", 7},
            {"agente", 3},
            {"plazo", 30},
            {"pedido", "PED-1"},
            {"descripcion", QString(255, QLatin1Char('D'))},
            {"orden de compra", "OC-9"},
            {"enviar a", "BODEGA"},
            {"metodo", 2},
            {"status", "POR COBRAR"},
            {"usuario", "CAJERO"},
            {"impuesto", 16},
            {"tipo", "DIRECTA"},
            {"depto", "LIBRE"},
            {"tienda", 1},
            {"moneda", "MXN"},
            {"tipocambio", 1},
            {"periodo", 2026},
            {"equipo", "CAJA1"},
            {"version", "3.2"},
            {"sello", "SELLO"},
            {"lugarexpedicion", "PUEBLA, PUE"},
            {"nocertificado", "30001000000400000001"},
            {"condicionesdepago", "CREDITO"},
            {"metododepago", "TRANSFERENCIA"},
            {"numctapago", "1234"},
            {"tipodecomprobante", "ingreso"},
            {"emisorrfc", "AAA010101AAA"},
            {"emisorexpedidoenmunicipio", "PUEBLA"},
            {"receptorrfc", "XAXX010101000"},
            {"receptorcalle", "REFORMA"},
            // the totals recompute: 100 + 200 and their VAT
            {"subtotal", 300},
            {"total", 348},
            {"saldo", 348},
        };
        // Both sides are compared as text, because the two database kinds may hand back different
        // numeric types for one column. A stored 348.0 and the expected 348 both read "348". The
        // column name is the failure message.
        for (const auto &[columna, valor] : esperado)
            QVERIFY2(c.valor(QString::fromLatin1(columna)).toString() == valor.toString(), columna);
        // One date-time from the form fills two columns: hora keeps it to the second, fecha only
        // the day.
        QCOMPARE(c.valor(QStringLiteral("hora")).toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12)));
        QCOMPARE(c.valor(QStringLiteral("fecha")).toDate(), QDate(2026, 3, 4));
        // The whole description goes to the summary row and the issue.
        QCOMPARE(valorDe(bd(), QStringLiteral("select descripcion from [facturas resumen] where factura = '13-A'"))
                     .toString()
                     .size(),
                 300);
        // Two form lines must give two stored lines, each carrying the header's LIBRE and the
        // store. The conditions in the query make a line with either value missing lower the
        // count.
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from [facturas detalles] where factura = '13-A' and "
                                              "facturar = 'LIBRE' and tienda = 1"))
                     .toInt(),
                 2);
        // Without the sizes option the size columns keep their first values.
        QCOMPARE(
            valorDe(bd(), QStringLiteral("select max(ti) from [facturas detalles] where factura = '13-A'")).toInt(), 0);
        // The customer's balance is part of the save and needs no separate call: 300 plus 16% (48)
        // gives 348.
        QCOMPARE(valorDe(bd(), QStringLiteral("select saldo from clientes where numero = 7")).toDouble(), 348.0);
        QVERIFY(r.codigos.isEmpty()); // typed lines set no last-sale date
    }

    void monedaYClave_data()
    {
        // The key is the folio, a hyphen and the series, as in 1-A; with an empty series the
        // hyphen goes too and the key is just 1. It follows the header's text, since the series
        // row stored by init() is A in all three rows.
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("moneda");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<double>("cambio");
        QTest::newRow("usd") << "A"
                             << "USD"
                             << "1-A" << 19.5;
        QTest::newRow("mxn") << "A"
                             << "MXN"
                             << "1-A" << 1.0;
        QTest::newRow("serie-vacia") << ""
                                     << "MXN"
                                     << "1" << 1.0;
    }
    void monedaYClave()
    {
        QFETCH(QString, serie);
        QFETCH(QString, moneda);
        QFETCH(QString, clave);
        QFETCH(double, cambio);
        FacturaSinVentana f;
        f.d = DatosFacturaPrueba(QDateTime::currentDateTime());
        f.d.Serie = serie;
        f.d.Moneda = moneda;
        // The form holds 19.5 in all rows. The USD row must store it, while the MXN rows must
        // store 1.0, so the save replaces a leftover rate.
        f.d.TipoCambio = 19.5;
        const ResultadoGuardadoFactura r = Guardar(contexto(bd()), f, true);
        QCOMPARE(r.clave, clave);
        QCOMPARE(valorDe(bd(), QStringLiteral("select tipocambio from facturas where factura = ?"), {clave}).toDouble(),
                 cambio);
        // The XML file takes its name from the final key, so its path can only be settled after
        // the folio is assigned.
        QVERIFY(r.emision->archivoXml.endsWith(QLatin1Char('/') + clave + QStringLiteral(".xml")));
    }

    // A failure at each step leaves no row, mark or balance behind.
    void fallaNoDejaNada_data()
    {
        // The cases stop the save at different points: a refused or failing issue, a seal that
        // fails once the lines are written, a scheme with no issuer, and a note that is taken or
        // does not exist. The checks at the end are the same for all of them.
        QTest::addColumn<QString>("caso");
        QTest::newRow("emision-rechaza") << "rechaza";
        QTest::newRow("emision-falla") << "falla";
        QTest::newRow("sello-falla-tras-las-partidas") << "sello";
        QTest::newRow("esquema-desconocido") << "desconocido";
        QTest::newRow("remision-ya-tomada") << "remision";
        QTest::newRow("remision-inexistente") << "inexistente";
    }
    void fallaNoDejaNada()
    {
        QFETCH(QString, caso);
        RemisionPrueba(bd(), QStringLiteral("1-R"), 7, QStringLiteral("POR FACTURAR"));
        // Already held by another invoice, 9-A, so naming it must be refused. 8-R, used by another
        // case, is deliberately not stored.
        RemisionPrueba(bd(), QStringLiteral("2-R"), 7, QStringLiteral("9-A"));
        FacturaSinVentana f;
        f.d = DatosFacturaPrueba(QDateTime::currentDateTime());
        f.d.Depto = QStringLiteral("PRODUCTOS");
        // The first line names a free note in all cases, so there is a mark that could be left
        // behind. In the note cases the second line is the bad one, which means a good note comes
        // before the failure.
        f.d.Partidas[0].Remision = QStringLiteral("1-R");
        if (caso == QLatin1String("rechaza"))
            EmisionGuion::modo = EmisionGuion::Modo::Rechaza;
        if (caso == QLatin1String("falla"))
            EmisionGuion::modo = EmisionGuion::Modo::Falla;
        if (caso == QLatin1String("sello"))
            EmisionGuion::modo = EmisionGuion::Modo::SelloFalla;
        if (caso == QLatin1String("desconocido"))
            f.d.Esquema = QStringLiteral("OTRO");
        if (caso == QLatin1String("remision"))
            f.d.Partidas[1].Remision = QStringLiteral("2-R");
        if (caso == QLatin1String("inexistente"))
            f.d.Partidas[1].Remision = QStringLiteral("8-R");
        // A save can fail in two ways, by returning a result that is not stored or by throwing
        // ErrorVeltrano. Both end up in these two variables; when it throws, guardado simply stays
        // false.
        bool guardado = false;
        QString error;
        try {
            const ResultadoGuardadoFactura r = GuardarFactura(contexto(bd()), f, true);
            guardado = r.guardado;
            if (r.emision && !r.emision->aceptado)
                error = r.emision->mensaje;
        } catch (const ErrorVeltrano &e) {
            error = e.descripcion();
        }
        QVERIFY(!guardado);
        if (caso == QLatin1String("sello"))
            QCOMPARE(error, QStringLiteral("No se puede sellar"));
        if (caso == QLatin1String("remision"))
            QCOMPARE(error, QStringLiteral("La remisión 2-R ya no está por facturar: 9-A"));
        // An unknown scheme must be stopped before the issuer is called at all. An issued document
        // could not be undone by rolling back the database.
        if (caso == QLatin1String("desconocido"))
            QCOMPARE(EmisionGuion::llamadas.load(), 0);
        // Counting whole tables is enough, because init() stores no invoices and the note marked
        // 9-A has no invoice row behind it.
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from facturas")).toInt(), 0);
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from [facturas detalles]")).toInt(), 0);
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from [facturas resumen]")).toInt(), 0);
        QCOMPARE(valorDe(bd(), QStringLiteral("select status from remisiones where remision = '1-R'")).toString(),
                 QStringLiteral("POR FACTURAR"));
        QCOMPARE(valorDe(bd(), QStringLiteral("select saldo from clientes where numero = 7")).toDouble(), 0.0);
        // Files are outside the database transaction, so a rollback does not remove them. They
        // need a check of their own.
        QVERIFY(QDir(m_xml.path()).isEmpty());
    }

    // Delivery-note lines: the notes are marked with the key and the invoice's
    // time, each product's last-sale date set once.
    void remisionesMarcadas()
    {
        RemisionPrueba(bd(), QStringLiteral("1-R"), 7, QStringLiteral("POR FACTURAR"));
        RemisionPrueba(bd(), QStringLiteral("2-R"), 7, QStringLiteral("POR FACTURAR"));
        // Named by no line: it must still be waiting to be invoiced after the save, which shows
        // that marks go by note and not by customer.
        RemisionPrueba(bd(), QStringLiteral("3-R"), 7, QStringLiteral("POR FACTURAR"));
        FacturaSinVentana f;
        const QDateTime hora(QDate(2026, 3, 4), QTime(10, 0));
        f.d = DatosFacturaPrueba(hora);
        f.d.Depto = QStringLiteral("PRODUCTOS");
        f.d.Partidas[0].Remision = QStringLiteral("1-R");
        f.d.Partidas[1].Remision = QStringLiteral("2-R");
        // A copy of the first line, so note 1-R and product P1 both appear twice. The note is
        // marked once without trouble, while the returned codes keep the repeat: P1, P2, P1.
        f.d.Partidas << f.d.Partidas[0];
        f.d.Partidas.last().Item = 3;
        const ResultadoGuardadoFactura r = Guardar(contexto(bd()), f, true);
        QVERIFY(r.guardado);
        // The file kind sets the dates in the save's own commit; the server
        // kind leaves them to the caller, after the commit.
        QCOMPARE(r.codigos, (bd().esServidor() ? QStringList{"P1", "P2", "P1"} : QStringList()));
        // On the file kind the list is empty and the dates are already set; on the server kind
        // this call sets them. From here on both kinds must look alike, with two products dated
        // although P1 was listed twice.
        ActualizarFechaUltimaVenta(bd(), r.codigos, hora.date());
        Consulta c(bd(), QStringLiteral("select remision, status, facturada from remisiones order by remision"));
        c.ejecutar();
        // In note order: 1-R and 2-R carry the invoice's key, 3-R is untouched. The invoiced time
        // is compared only for the marked ones.
        const QStringList status{"1-A", "1-A", "POR FACTURAR"};
        for (const QString &s : status) {
            QVERIFY(c.siguiente());
            QCOMPARE(c.valor(1).toString(), s);
            if (s == QLatin1String("1-A"))
                QCOMPARE(c.valor(2).toDateTime(), hora);
        }
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from productos where [fecha ultima venta] = ?"),
                         {hora.date()})
                     .toInt(),
                 2);
        // A cancelled invoice marks nothing.
        bd().ejecutar(QStringLiteral("update facturas set status = 'BAJA'"));
        // The marks are cleared by hand so that there is something to mark again. The stored lines
        // still name 1-R and 2-R, so the BAJA status alone must keep the call from marking them,
        // and all three notes stay waiting.
        bd().ejecutar(QStringLiteral("update remisiones set status = 'POR FACTURAR'"));
        MarcarRemisionesFacturadas(bd(), QStringLiteral("1-A"));
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from remisiones where status = 'POR FACTURAR'")).toInt(),
                 3);
    }

    // An edit whose lines no longer name a note gives the note back to be
    // invoiced, as the recomputation of the notes' status would; a note still
    // named stays the invoice's.
    void remisionesLiberadasAlCambiar()
    {
        // Depto is left at the LIBRE that DatosFacturaPrueba gives, unlike in remisionesMarcadas.
        // The marks must follow the notes named by the lines, whatever Depto says.
        RemisionPrueba(bd(), QStringLiteral("1-R"), 7, QStringLiteral("POR FACTURAR"));
        RemisionPrueba(bd(), QStringLiteral("2-R"), 7, QStringLiteral("POR FACTURAR"));
        FacturaSinVentana f;
        f.d = DatosFacturaPrueba(QDateTime(QDate::currentDate(), QTime(10, 0)));
        f.d.Partidas[0].Remision = QStringLiteral("1-R");
        f.d.Partidas[1].Remision = QStringLiteral("2-R");
        QVERIFY(Guardar(contexto(bd()), f, true).guardado);
        // The context for an edit: the key says which stored row to change, and the previous
        // customer lets the save put right the balance of whoever had the invoice before. The form
        // object must carry the same key.
        ContextoGuardadoFactura ctx = contexto(bd());
        ctx.clave = QStringLiteral("1-A");
        ctx.clienteAnterior = 7;
        f.clave = ctx.clave;
        f.d.Folio = 1;
        f.d.Tienda = 1;
        // Only the second line lets go of its note. After the edit 2-R goes from 1-A back to POR
        // FACTURAR, while 1-R, still named by the first line, stays at 1-A.
        f.d.Partidas[1].Remision.clear();
        QVERIFY(Guardar(ctx, f, false).guardado);
        QCOMPARE(valorDe(bd(), QStringLiteral("select status from remisiones where remision = '2-R'")).toString(),
                 QStringLiteral("POR FACTURAR"));
        QCOMPARE(valorDe(bd(), QStringLiteral("select status from remisiones where remision = '1-R'")).toString(),
                 QStringLiteral("1-A"));
    }

    // The last-sale date becomes the invoice's whatever the product held.
    void fechaUltimaVenta_data()
    {
        // An invalid QDate means the product has no date yet. The row with 5 March expects the
        // date to move back to 4 March: the call sets the date and does not keep the later of the
        // two.
        QTest::addColumn<QDate>("antes");
        QTest::newRow("sin-fecha") << QDate();
        QTest::newRow("anterior") << QDate(2026, 3, 3);
        QTest::newRow("la-misma") << QDate(2026, 3, 4);
        QTest::newRow("posterior") << QDate(2026, 3, 5);
    }
    void fechaUltimaVenta()
    {
        QFETCH(QDate, antes);
        // The null is bound with the date type rather than as an untyped empty value, so both
        // database kinds receive a null date.
        bd().ejecutar(QStringLiteral("update productos set [fecha ultima venta] = ? where codigo = 'P1'"),
                      {antes.isValid() ? QVariant(antes) : QVariant(QMetaType::fromType<QDate>())});
        // P2 is not in the list of codes, so its value is kept to show that the update touches the
        // listed products only.
        const QString otro = QStringLiteral("select [fecha ultima venta] from productos where codigo = 'P2'");
        const QVariant otroAntes = valorDe(bd(), otro);
        // P1 is passed twice on purpose: the codes a save returns can repeat, so a repeated code
        // must do no harm.
        ActualizarFechaUltimaVenta(bd(), {QStringLiteral("P1"), QStringLiteral("P1")}, QDate(2026, 3, 4));
        QCOMPARE(
            valorDe(bd(), QStringLiteral("select [fecha ultima venta] from productos where codigo = 'P1'")).toDate(),
            QDate(2026, 3, 4));
        QCOMPARE(valorDe(bd(), otro), otroAntes);
    }

    // Last-sale dates that cannot be set leave the invoice stored with its
    // marks and balances, and their codes for the caller, whose own run of
    // them fails and is shown.
    void fechasFallidasDejanLaFactura()
    {
        RemisionPrueba(bd(), QStringLiteral("1-R"), 7, QStringLiteral("POR FACTURAR"));
        // The failure is forced with a trigger on the date column. Being limited to updates of
        // that column, it lets the other writes of the save through, so only the dates fail.
        if (bd().esServidor()) {
            // The function has to exist before the trigger that names it. In PostgreSQL a failed
            // statement makes the rest of its transaction unusable, so dates set inside the save's
            // transaction would put the invoice itself at risk.
            bd().ejecutar(QStringLiteral("create function no_fecha() returns trigger language plpgsql as "
                                         "$$ begin raise exception 'sin fecha'; end $$"));
            bd().ejecutar(QStringLiteral("create trigger no_fecha before update of \"fecha ultima venta\" "
                                         "on productos for each row execute function no_fecha()"));
        } else {
            // The trigger's body holds its own semicolon: run as written.
            QSqlQuery q(bd().qt());
            // In SQLite raise(abort) undoes the failing statement but leaves the transaction open,
            // so the save can go on and commit the invoice without the dates.
            QVERIFY(q.exec(QStringLiteral("create trigger no_fecha before update of [fecha ultima venta] on productos "
                                          "begin select raise(abort, 'sin fecha'); end")));
        }
        FacturaSinVentana f;
        const QDateTime hora(QDate(2026, 3, 4), QTime(10, 0));
        f.d = DatosFacturaPrueba(hora);
        f.d.Depto = QStringLiteral("PRODUCTOS");
        f.d.Partidas[0].Remision = QStringLiteral("1-R");
        const ResultadoGuardadoFactura r = Guardar(contexto(bd()), f, true);
        QVERIFY(r.guardado);
        // The failed dates must not leave a transaction open on this connection: later writes
        // would join it and could be lost with it.
        QVERIFY(!bd().enTransaccion());
        // Both kinds return the codes here. The file kind gives an empty list when it has set the
        // dates itself, so a filled list tells the caller that the dates are still to be done.
        QCOMPARE(r.codigos, (QStringList{"P1", "P2"}));
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from facturas")).toInt(), 1);
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from [facturas detalles]")).toInt(), 2);
        QCOMPARE(valorDe(bd(), QStringLiteral("select status from remisiones")).toString(), r.clave);
        QVERIFY(valorDe(bd(), QStringLiteral("select saldo from clientes where numero = 7")).toDouble() > 0);
        // The caller's own attempt meets the same trigger and must throw instead of failing
        // quietly. The count below then confirms that no product took the date.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, ActualizarFechaUltimaVenta(bd(), r.codigos, hora.date()));
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from productos where [fecha ultima venta] = ?"),
                         {hora.date()})
                     .toInt(),
                 0);
    }

    // ---- balances and statuses the saves leave

    // Saves, edits that take invoices to another customer, cancels, payments
    // and a credit note (stored as rows, with the recomputations their saves
    // make) leave every balance and status exactly as the maintenance run
    // rebuilds them from the whole tables.
    void saldosComoElMantenimiento()
    {
        const QDateTime hora = QDateTime::currentDateTime();
        // All four notes belong to customer 7, though two of them will be taken by invoices of
        // customer 5. They carry today's date and period like the invoices.
        for (int n = 1; n <= 4; ++n)
            RemisionPrueba(bd(), QStringLiteral("%1-R").arg(n), 7, QStringLiteral("POR FACTURAR"),
                           {{"fecha", hora.date()}, {"hora", hora}, {"periodo", hora.date().year()}});
        QStringList claves;
        for (int i = 0; i < 6; ++i) {
            FacturaSinVentana f;
            f.d = DatosFacturaPrueba(hora.addSecs(i));
            // Even positions go to customer 7 and odd ones to 5. Positions 0 to 3 each take one
            // note, 1-R to 4-R; 4 and 5 take none. The steps below pick invoices by position, so
            // this layout matters to them.
            f.d.Cliente = i % 2 ? 5 : 7;
            // 100.125 has an exact binary form, so it is a true half at two decimals: rounding to
            // even gives 100.12, where rounding halves up would give 100.13. A save and a
            // maintenance run that rounded differently would show it here.
            f.d.Partidas[0].Precio = 100.125 + i; // halves the rounding sends to even
            if (i < 4) {
                f.d.Depto = QStringLiteral("PRODUCTOS");
                f.d.Partidas[0].Remision = QStringLiteral("%1-R").arg(i + 1);
            }
            const ResultadoGuardadoFactura r = Guardar(contexto(bd()), f, true);
            QVERIFY(r.guardado);
            claves << r.clave;
        }
        // Stores a payment as plain rows and then runs the two recomputations, the invoice's first
        // and the customer's second. Without them the balances would still be those from before
        // the payment, and the comparison with the maintenance run would fail.
        auto pago = [&](const QString &clave, const QString &factura, int cliente, double abono) {
            InsertarFilaValida(bd(), QStringLiteral("cxc"),
                               {{"pago", clave},
                                {"cliente", cliente},
                                {"fecha", hora.date()},
                                {"status", QStringLiteral("ALTA")},
                                {"periodo", hora.date().year()}});
            InsertarFilaValida(bd(), QStringLiteral("cxc detalles"),
                               {{"pago", clave}, {"factura", factura}, {"cliente", cliente}, {"abono", abono}});
            RecalcularSaldosFacturas(bd(), ListaClaves({factura}));
            RecalcularSaldoCliente(bd(), cliente);
        };
        // The total is read from the stored row rather than worked out here, so the payment
        // matches it exactly and the invoice must end as LIQUIDADO.
        const double total0 =
            valorDe(bd(), QStringLiteral("select total from facturas where factura = ?"), {claves.at(0)}).toDouble();
        pago(QStringLiteral("P1"), claves.at(0), 7, total0); // settled
        pago(QStringLiteral("P2"), claves.at(1), 5, 100.55); // in part
        pago(QStringLiteral("P3"), claves.at(5), 5, 50.25);  // cancelled below
        // A credit note's line against an invoice.
        InsertarFilaValida(bd(), QStringLiteral("notas cliente detalles"),
                           {{"nota", QStringLiteral("N1")},
                            {"factura", claves.at(3)},
                            {"cliente", 5},
                            {"codigo", QStringLiteral("P1")},
                            {"descripcion", QStringLiteral("DEVOLUCION")},
                            {"unidad", QStringLiteral("PZA")},
                            {"total", 58.13}});
        // Position 3 is odd, so the invoice and the balance to recompute belong to customer 5, the
        // same one as on the credit note's line.
        RecalcularSaldosFacturas(bd(), ListaClaves({claves.at(3)}));
        RecalcularSaldoCliente(bd(), 5);
        // Edits: a paid-in-part invoice moves from customer 5 to 8, another
        // from 7 to 5 with new prices.
        auto editar = [&](const QString &clave, int antes, int despues, double precio, const QString &remision) {
            // Rebuilds the form from scratch and keeps the invoice's note on the first line, so
            // the edit does not release it; the new price goes on the second line. A QVERIFY
            // inside a lambda leaves only the lambda: the test is marked as failed, but the steps
            // after the call still run.
            FacturaSinVentana f;
            f.clave = clave;
            f.d = DatosFacturaPrueba(hora);
            f.d.Cliente = despues;
            f.d.Tienda = 1;
            f.d.Depto = QStringLiteral("PRODUCTOS");
            f.d.Partidas[0].Remision = remision;
            f.d.Partidas[1].Precio = precio;
            ContextoGuardadoFactura ctx = contexto(bd());
            ctx.clave = clave;
            ctx.clienteAnterior = antes;
            QVERIFY(Guardar(ctx, f, false).guardado);
        };
        // The invoice of position 1 already has 100.55 paid, so the move has to carry an invoice
        // with a reduced balance to customer 8 and take it away from customer 5.
        editar(claves.at(1), 5, 8, 75.375, QStringLiteral("2-R"));
        editar(claves.at(2), 7, 5, 33.335, QStringLiteral("3-R"));
        // Cancels: an invoice that took a delivery note, and a payment.
        DatosBaja baja;
        baja.motivo = QStringLiteral("PRUEBA");
        // This invoice had been moved to customer 5 and holds note 3-R, so cancelling it touches
        // the invoice, the customer's balance and the note. The payment cancelled next, P3, gives
        // its 50.25 back to the invoice of position 5.
        QVERIFY(AplicarBajas(bd(), *BuscarTipoRegistro(QStringLiteral("FACTURAS"), OperacionRegistro::Baja),
                             claves.at(2), baja)
                    .aplicada());
        QVERIFY(AplicarBajas(bd(), *BuscarTipoRegistro(QStringLiteral("CXC"), OperacionRegistro::Baja),
                             QStringLiteral("P3"), baja)
                    .aplicada());

        // Takes a snapshot as one text per row, with the columns joined by a bar. Each query is
        // ordered by its key, so two snapshots can be compared position by position, and a
        // difference shows the row it belongs to.
        auto estado = [&] {
            QStringList filas;
            for (const char *sql : {"select factura, abonos, descuentos, saldo, status from facturas order by factura",
                                    "select numero, saldo from clientes order by numero",
                                    "select remision, status, facturada from remisiones order by remision"}) {
                Consulta c(bd(), QString::fromLatin1(sql));
                c.ejecutar();
                while (c.siguiente()) {
                    QStringList valores;
                    for (int i = 0; i < c.columnas(); ++i)
                        valores << c.valor(i).toString();
                    filas << valores.join(QLatin1Char('|'));
                }
            }
            return filas;
        };
        // Taken before the maintenance run, which rewrites these same columns. Comparing with a
        // later snapshot alone would prove nothing about what the saves left.
        const QStringList guardado = estado();
        // These three checks tie the snapshot to known results: paid in full, paid in part and
        // cancelled. Without them the saves and the maintenance could agree on the same wrong
        // status.
        auto status = [&](const QString &clave) {
            return valorDe(bd(), QStringLiteral("select status from facturas where factura = ?"), {clave}).toString();
        };
        QCOMPARE(status(claves.at(0)), QStringLiteral("LIQUIDADO"));
        QCOMPARE(status(claves.at(1)), QStringLiteral("POR COBRAR"));
        QCOMPARE(status(claves.at(2)), QStringLiteral("BAJA"));
        QCOMPARE(EjecutarMantenimientoSaldos(bd(), {}), 0);
        QCOMPARE(estado(), guardado);
        // Guards against an empty agreement in which both sides are zero. Each customer still has
        // an open invoice: 7 the one at position 4, 5 those at 3 and 5, and 8 the one at 1.
        for (int cliente : {5, 7, 8})
            QVERIFY(valorDe(bd(), QStringLiteral("select saldo from clientes where numero = ?"), {cliente}).toDouble()
                    != 0);
    }

    // The header's totals, the lines and the summary row as the save stores
    // them, without reading its lines back, equal a recomputation of the stored
    // lines to the last bit: halves the rounding sends to even, discounts,
    // commissions, retentions, items out of order and repeated, an edit.
    void totalesComoLaRecomputacion_data()
    {
        // The retentions are listed in the order ISR, IVA, CED. A description that is not empty
        // also asks for a summary row, so two of the four rows compare that as well.
        QTest::addColumn<bool>("alta");
        QTest::addColumn<int>("lineas");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QList<double>>("retenciones");
        QTest::newRow("alta-mitades") << true << 3 << "" << QList<double>{0, 0, 0};
        QTest::newRow("alta-retenciones-y-resumen") << true << 5 << "SERVICIOS" << QList<double>{10, 10.6667, 1.5};
        QTest::newRow("alta-veinte-items-repetidos") << true << 20 << "" << QList<double>{0, 0, 0};
        QTest::newRow("cambio-con-resumen") << false << 7 << "CORTE DE MARZO" << QList<double>{5.005, 0, 0};
    }
    void totalesComoLaRecomputacion()
    {
        QFETCH(bool, alta);
        QFETCH(int, lineas);
        QFETCH(QString, descripcion);
        QFETCH(QList<double>, retenciones);
        const QDateTime hora(QDate(2026, 3, 4), QTime(10, 0));
        FacturaSinVentana f;
        f.d = DatosFacturaPrueba(hora);
        f.d.Descripcion = descripcion;
        f.d.RetencionIsr = retenciones.at(0);
        f.d.RetencionIva = retenciones.at(1);
        f.d.RetencionCed = retenciones.at(2);
        f.d.Partidas.clear();
        // The values are chosen to be awkward: fractions that do not end, halves and tiny steps in
        // price. If the save added or rounded in a different order from the recomputation, some
        // line or total would drift.
        for (int i = 0; i < lineas; ++i) {
            PartidaFactura p;
            p.Item = (i * 7) % 5 + 1; // 1, 3, 5, 2, 4, 1, ...: out of order, repeated past five
            p.Codigo = QStringLiteral("P%1").arg(i % 2 + 1);
            p.Descripcion = QStringLiteral("LINEA %1").arg(i);
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = 1.5 + i * 0.333333335;
            p.Precio = 100.125 + i * 0.00005;
            p.Dcto = i % 3 ? 12.125 : 0;
            p.Impuesto = i % 4 ? 16 : 0;
            p.Costo = 10.005 * (i + 1);
            p.Com = 3.335;
            f.d.Partidas << p;
        }
        ContextoGuardadoFactura ctx = contexto(bd());
        if (!alta) {
            // The uuid is emptied because an invoice that has one is refused as TIMBRADA, and then
            // there would be no edit to compare.
            f.clave = FacturaGuardadaPrueba(bd(), 12, {{"uuid", QString()}});
            f.d.Tienda = 2; // the edit keeps the stored store
            ctx.clave = f.clave;
            ctx.clienteAnterior = 7;
        }
        const ResultadoGuardadoFactura r = Guardar(ctx, f, alta);
        QVERIFY(r.guardado);

        // Prints each number with 17 significant digits, enough to tell any two doubles apart, so
        // equal text means equal to the last bit. Lines are ordered by quantity within an item
        // because items repeat; the quantity grows with each line and settles the order.
        auto estado = [&] {
            QStringList filas;
            for (const char *sql :
                 {"select importe, descuento, subtotal, iva, total, costo, comision, utilidad, [retencion isr $], "
                  "[retencion iva $], [retencion ced $], saldo from facturas where factura = ?",
                  "select item, cantidad, precio, dcto, impuesto, importe, descuento, subtotal, iva, total, costo, "
                  "com, costototal, comision, utilidad from [facturas detalles] where factura = ? "
                  "order by item, cantidad",
                  "select precio, importe, descuento, subtotal, impuesto, iva, total, costo, costototal, comision, "
                  "utilidad, tienda from [facturas resumen] where factura = ?"}) {
                Consulta c(bd(), QString::fromLatin1(sql));
                c << r.clave;
                c.ejecutar();
                while (c.siguiente()) {
                    QStringList valores;
                    for (int i = 0; i < c.columnas(); ++i)
                        valores << QString::number(c.valor(i).toDouble(), 'g', 17);
                    filas << valores.join(QLatin1Char('|'));
                }
            }
            return filas;
        };
        const QStringList guardado = estado();
        // One header, the lines and perhaps a summary row: five lines with a description make 7.
        // Without this count, queries that found nothing would compare as equal below.
        QCOMPARE(guardado.size(), 1 + lineas + (descripcion.isEmpty() ? 0 : 1));
        // Recomputes from the stored lines with the same retentions, description and time that the
        // save was given, and writes over the same rows. Any change in the second snapshot is a
        // difference between the two ways of calculating.
        RecalcularTotalesFactura(bd(), QStringLiteral("facturas"), QStringLiteral("factura"), r.clave,
                                 retenciones.at(0), retenciones.at(1), retenciones.at(2), descripcion, hora, 16, 1);
        QCOMPARE(estado(), guardado);
    }

    // ---- edit save

    void cambioGuarda_data()
    {
        // The two rows go in opposite directions: the first has no summary row and must gain one,
        // the second starts with one and must lose it because the description is emptied, and it
        // also changes customer.
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QString>("descripcionAntes");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<int>("resumenes");
        QTest::newRow("mismo-cliente-agrega-descripcion") << 7 << ""
                                                          << "SERVICIO" << 1;
        QTest::newRow("otro-cliente-quita-descripcion") << 8 << "SERVICIO"
                                                        << "" << 0;
    }
    void cambioGuarda()
    {
        QFETCH(int, cliente);
        QFETCH(QString, descripcionAntes);
        QFETCH(QString, descripcion);
        QFETCH(int, resumenes);
        // The note is already marked with this invoice's own key. An edit has to accept that,
        // although a note held by a different invoice is refused, as fallaNoDejaNada shows.
        RemisionPrueba(bd(), QStringLiteral("1-R"), 7, QStringLiteral("12-A"));
        // The old seal is a value the issuer never gives, so finding SELLO afterwards shows that
        // the edit issued the invoice again and stored the new seal.
        const QString clave = FacturaGuardadaPrueba(
            bd(), 12, {{"descripcion", descripcionAntes}, {"uuid", QString()}, {"sello", QStringLiteral("VIEJO")}});
        if (!descripcionAntes.isEmpty())
            InsertarFilaValida(bd(), QStringLiteral("facturas resumen"),
                               {{"factura", clave}, {"codigo", QStringLiteral("CORTE")}, {"item", 1}});
        // A starting balance set by hand, different from both results. When the customer stays, 7
        // must go to 348; when the invoice moves, 7 must drop to 0 and 8 must show 348.
        bd().ejecutar(QStringLiteral("update clientes set saldo = 232 where numero = 7"));
        FacturaSinVentana f;
        f.clave = clave;
        f.d = DatosFacturaPrueba(QDateTime(QDate(2026, 3, 4), QTime(16, 5, 6)));
        // The number in an edited invoice's folio comes from its stored row, unlike an add, where
        // the next free one is taken. Changing it would make the folio column disagree with the
        // key 12-A.
        f.d.Folio = 77; // a folio typed over is not stored: the key's stays
        f.d.Cliente = cliente;
        f.d.Descripcion = descripcion;
        f.d.Tienda = 2;
        f.d.Partidas[0].Remision = QStringLiteral("1-R");
        ContextoGuardadoFactura ctx = contexto(bd());
        ctx.clave = clave;
        ctx.clienteAnterior = 7;
        const ResultadoGuardadoFactura r = Guardar(ctx, f, false);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, clave);
        // No filter is needed as the table holds one invoice. Reading past it further down
        // confirms that the edit changed the row and did not add a second one.
        Consulta c(bd(), QStringLiteral("select folio, cliente, tienda, sello, usuario, total from facturas"));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toInt(), 12);
        QCOMPARE(c.valor(1).toInt(), cliente);
        QCOMPARE(c.valor(2).toInt(), 2);
        QCOMPARE(c.valor(3).toString(), QStringLiteral("SELLO"));
        QCOMPARE(c.valor(4).toString(), QStringLiteral("CAJERO"));
        QCOMPARE(c.valor(5).toDouble(), 348.0);
        QVERIFY(!c.siguiente());
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from [facturas detalles] where tienda = 2")).toInt(), 2);
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from [facturas resumen]")).toInt(), resumenes);
        QCOMPARE(valorDe(bd(), QStringLiteral("select saldo from clientes where numero = ?"), {cliente}).toDouble(),
                 348.0);
        if (cliente != 7)
            QCOMPARE(valorDe(bd(), QStringLiteral("select saldo from clientes where numero = 7")).toDouble(), 0.0);
        QCOMPARE(valorDe(bd(), QStringLiteral("select status from remisiones")).toString(), clave);
    }

    void cambioSobreFilaVieja_data()
    {
        // Each row's SQL plays another workstation that changed the invoice after this one loaded
        // it. The message names the stored status, or TIMBRADA when a uuid has appeared.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("eliminada") << "delete from facturas"
                                   << "No se encuentra la factura 12-A: otro equipo la eliminó";
        QTest::newRow("cancelada") << "update facturas set status = 'BAJA'"
                                   << "La factura 12-A ya no se puede modificar: otro equipo la cambió a BAJA";
        QTest::newRow("liquidada") << "update facturas set status = 'LIQUIDADO'"
                                   << "La factura 12-A ya no se puede modificar: otro equipo la cambió a LIQUIDADO";
        QTest::newRow("timbrada") << "update facturas set uuid = 'ABC'"
                                  << "La factura 12-A ya no se puede modificar: otro equipo la cambió a TIMBRADA";
    }
    void cambioSobreFilaVieja()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, mensaje);
        const QString clave = FacturaGuardadaPrueba(bd(), 12);
        // Runs after the invoice is stored and before the save, which is the moment the save has
        // to notice. The form data still describes the invoice as it was.
        bd().ejecutar(cambio);
        FacturaSinVentana f;
        f.clave = clave;
        f.d = DatosFacturaPrueba(QDateTime::currentDateTime());
        ContextoGuardadoFactura ctx = contexto(bd());
        ctx.clave = clave;
        ctx.clienteAnterior = 7;
        // A stale invoice is reported in the result and not thrown, so the wrapper can be used: an
        // exception here would be a real failure.
        const ResultadoGuardadoFactura r = Guardar(ctx, f, false);
        QVERIFY(!r.guardado);
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        // The refusal has to come before the issuer is called, or a document would be issued for
        // an invoice that cannot be changed.
        QCOMPARE(EmisionGuion::llamadas.load(), 0);
        // The stored lines are left alone in all cases. In the deleted case only the header was
        // removed, so its two lines are still there to be counted.
        QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from [facturas detalles]")).toInt(), 2);
    }

    // ---- two workstations at once

    // Another workstation holds the invoice list half-read: the save still
    // lands, and the list reads on.
    void guardaConListaAMedias()
    {
        // Enough invoices that the list is far from finished after ten rows. The last folio is
        // 120, so the save must produce 121-A.
        for (int i = 1; i <= 120; ++i)
            FacturaGuardadaPrueba(bd(), i, {}, false);
        // A second connection to the same database. On the same connection the open list and the
        // save would not compete with each other at all.
        const BaseDatos otra = BaseDatos::abrir(bd().destino());
        int leidas = 0;
        {
            // Lazy reading keeps the query open on the database while rows are fetched. Read all
            // at once, the list would be finished before the save began and nothing would be
            // tested. The enclosing block closes the query before the connection is used for the
            // final count.
            Consulta lista(otra, QStringLiteral("select * from facturas order by folio"), Lectura::Perezosa);
            lista.ejecutar();
            for (; leidas < 10; ++leidas)
                QVERIFY(lista.siguiente());
            FacturaSinVentana f;
            f.d = DatosFacturaPrueba(QDateTime::currentDateTime());
            const ResultadoGuardadoFactura r = Guardar(contexto(bd()), f, true);
            QVERIFY(r.guardado);
            QCOMPARE(r.clave, QStringLiteral("121-A"));
            while (lista.siguiente())
                ++leidas;
        }
        // Whether the running list also shows the invoice just added depends on the database kind,
        // so both 120 and 121 are right. The later count must see 121, since it is a new query
        // after the commit.
        QVERIFY(leidas >= 120);
        QCOMPARE(otra.escalar(QStringLiteral("select count(*) from facturas")).toInt(), 121);
    }

    // The first save holds the series while its issue runs; the second waits
    // and takes the next folio. Likewise a note two invoices take: the second
    // is refused naming it.
    void concurrentes_data()
    {
        QTest::addColumn<bool>("mismaRemision");
        QTest::newRow("una-serie") << false;
        QTest::newRow("una-remision") << true;
    }
    void concurrentes()
    {
        QFETCH(bool, mismaRemision);
        RemisionPrueba(bd(), QStringLiteral("1-R"), 7, QStringLiteral("POR FACTURAR"));
        RemisionPrueba(bd(), QStringLiteral("2-R"), 7, QStringLiteral("POR FACTURAR"));
        // Only the destination is shared, and each thread opens its own connection from it: a Qt
        // database connection may be used only in the thread that created it.
        const DestinoConexion destino = bd().destino();
        std::atomic<bool> dentro{false}, soltar{false};
        // Runs inside the issue. The exchange returns the earlier value, so only the first save
        // gets false and waits for soltar; the second gets true and passes straight through. Both
        // flags are atomic because different threads read and write them.
        EmisionGuion::gancho = [&] {
            if (!dentro.exchange(true))
                while (!soltar)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        ContextoGuardadoFactura ctx = contexto(bd());
        // Runs in the two threads and hands its outcome back through the pointers. Expected errors
        // are caught here because an exception that leaves a std::thread function ends the whole
        // program. The test macros are kept out of it and run after the joins.
        auto guardar = [&](const QString &remision, ResultadoGuardadoFactura *r, QString *error) {
            ContextoGuardadoFactura propio = ctx;
            propio.bd = BaseDatos::abrir(destino);
            FacturaSinVentana f;
            f.d = DatosFacturaPrueba(QDateTime::currentDateTime());
            f.d.Depto = QStringLiteral("PRODUCTOS");
            f.d.Partidas[0].Remision = remision;
            try {
                *r = GuardarFactura(propio, f, true);
            } catch (const ErrorVeltrano &e) {
                *error = e.descripcion();
            }
        };
        ResultadoGuardadoFactura r1, r2;
        QString e1, e2;
        std::thread primero(guardar, QStringLiteral("1-R"), &r1, &e1);
        // Waits until the first save is inside its issue before starting the second, which makes
        // it certain who comes first and therefore who gets 1-A.
        while (!dentro)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::thread segundo(guardar, mismaRemision ? QStringLiteral("1-R") : QStringLiteral("2-R"), &r2, &e2);
        // Gives the second save time to reach the point where it has to wait. If it starts more
        // slowly, the expected results stay the same and the two merely overlap less.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        soltar = true;
        // Both threads are joined before any check. A failed QVERIFY returns at once, and
        // destroying a thread that is still joinable would end the program; the threads also use
        // local variables of this function.
        primero.join();
        segundo.join();
        QVERIFY2(r1.guardado, qPrintable(e1));
        QCOMPARE(r1.clave, QStringLiteral("1-A"));
        // With one shared note, the second save finds it marked 1-A once the first has committed,
        // and its message must name that key. With separate notes the two differ only in folio, so
        // the second simply becomes 2-A.
        if (mismaRemision) {
            QVERIFY(!r2.guardado);
            QCOMPARE(e2, QStringLiteral("La remisión 1-R ya no está por facturar: 1-A"));
            QCOMPARE(valorDe(bd(), QStringLiteral("select count(*) from facturas")).toInt(), 1);
        } else {
            QVERIFY2(r2.guardado, qPrintable(e2));
            QCOMPARE(r2.clave, QStringLiteral("2-A"));
        }
    }
};

// The class is declared in a .cpp file, so the code moc generates for Q_OBJECT has to be included
// here, after the class definition.
VELTRANO_PRUEBA(TstGuardadoFactura)
#include "tst_guardadofactura.moc"
