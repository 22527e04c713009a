// The delivery-note checks and saves on both database kinds: the checks in
// their order, the rows as stored, the stock of the note's codes (equal to the
// full rebuild), the fill of the customer orders, the edit's differences, a
// failure at any step leaving nothing, and two workstations saving one series
// or taking one product's last units at once.
#include "filaprueba.h"
#include "remisionprueba.h"
#include "sesionprueba.h"

#include "common/bajas/aplicarbajas.h"
#include "common/bajas/registros.h"
#include "common/documentos/detallesdocumento.h"
#include "common/documentos/existenciassalida.h"
#include "inventory/instalarinventario.h"
#include "platform/error.h"
#include "sales/remisiones/guardadoremision.h"

#include "registropruebas.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// The store number is part of the column name, which a bound value cannot supply, so it is put
// into the text with arg and only the code is bound. With almacen 3 the query reads the column
// almacen3.
double existencias(const BaseDatos &bd, const QString &codigo, int almacen = 1)
{
    return ValorDe(bd, QStringLiteral("select almacen%1 from productos where codigo = ?").arg(almacen), {codigo})
        .toDouble();
}

// What a stored note's number and store were; a note "<folio>-R" of customer
// 7 in store `tienda` with its lines (code, quantity, order).
struct LineaGuardada
{
    QString codigo;
    double cantidad;
    // Empty when the line serves no customer order; otherwise the order's key, such as 4-P, as
    // PedidoPrueba stores it.
    QString pedido;
};

// Writes the rows straight into the tables without going through GuardarRemision, so a test can
// start from a stored note without relying on the code it tests. It lowers the stock itself but
// does not touch any order's row: a line that names an order leaves that order's surtir and status
// to the save under test. With no lines it writes a header alone, which is enough to occupy a
// folio.
QString RemisionGuardadaPrueba(const BaseDatos &bd, int folio, const QList<LineaGuardada> &lineas, int tienda = 1,
                               const QVariantMap &mas = {})
{
    const QString clave = QStringLiteral("%1-R").arg(folio);
    QVariantMap v{{"remision", clave},
                  {"serie", QStringLiteral("R")},
                  {"folio", folio},
                  {"cliente", 7},
                  {"status", QStringLiteral("POR FACTURAR")},
                  {"tipo", QStringLiteral("DIRECTA")},
                  {"tienda", tienda},
                  {"fecha", QDate::currentDate()},
                  {"hora", QDateTime::currentDateTime()},
                  {"usuario", QStringLiteral("OTRO")},
                  {"equipo", QStringLiteral("CAJA9")}};
    // insert replaces the value of a key already in the map, so an entry in `mas` wins over the
    // default above and a new key adds a column to the row.
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("remisiones"), v);
    int item = 0;
    // Items run from 1 in list order. The stock is lowered once per line, so two lines of one code
    // add up: P1 with 2 and then 3 takes 5. Both %1 marks in the update are filled by the one arg
    // call.
    for (const LineaGuardada &l : lineas) {
        InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                           {{"remision", clave},
                            {"item", ++item},
                            {"codigo", l.codigo},
                            {"descripcion", QStringLiteral("X")},
                            {"unidad", QStringLiteral("PZA")},
                            {"cantidad", l.cantidad},
                            {"precio", 10},
                            {"dcto", 0},
                            {"impuesto", 16},
                            {"costo", 5},
                            {"com", 0},
                            {"pedido", l.pedido},
                            {"almacen", tienda}});
        // The stored note took its quantity out of its store.
        bd.ejecutar(QStringLiteral("update productos set almacen%1 = almacen%1 - ? where codigo = ?").arg(tienda),
                    {l.cantidad, l.codigo});
    }
    return clave;
}

} // namespace

// Each test, and each row of a test's _data table, runs between init and cleanup on a session of
// its own, so the stock figures expected below can be worked out from the products that init
// creates. Most tests build a stored note or an order, take a context from contexto, change the
// fields that matter and then compare both the returned result and the rows in the database.
class TstGuardadoRemision : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Valid only between init and cleanup, as the session owns the database object. Nothing that
    // keeps this reference may outlive the test function.
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // Leaves the key unset, which is what an add needs; tests of an edit put the stored note's key
    // in `clave` afterwards. The session is in store 1, so a test about another store has to set
    // Tienda itself or edit a note stored there.
    ContextoGuardadoRemision contexto(const BaseDatos &base) const
    {
        ContextoGuardadoRemision c;
        c.bd = base;
        c.sesion.Usuario = QStringLiteral("CAJERO");
        c.sesion.Equipo = QStringLiteral("CAJA1");
        c.sesion.Tienda = 1;
        // A fixed time in whole seconds, so that the stored hora can be compared for equality with
        // this value after its trip through either engine.
        c.ahora = QDateTime(QDate::currentDate(), QTime(10, 11, 12));
        return c;
    }

    // Writes the engine's own text to the test log before passing the exception on, since the test
    // framework would not show it. A refusal, such as missing stock, is not an exception: it comes
    // back in the result with `guardado` false and `rechazo` set. Tests that expect an exception,
    // or that save from a second thread, call GuardarRemision directly.
    ResultadoGuardadoRemision guardar(const ContextoGuardadoRemision &ctx, const DatosRemision &d, bool alta)
    {
        try {
            return GuardarRemision(ctx, d, alta);
        } catch (const ErrorVeltrano &e) {
            qWarning("%s | %s", qPrintable(e.descripcion()), qPrintable(e.textoMotor()));
            throw;
        }
    }

    // The stock of the codes as the full rebuild gives it from the movements.
    void compararConReconstruccion(const QStringList &codigos)
    {
        // The figures have to be read first, because the rebuild writes its result into the same
        // columns. All five stores are compared, so stock moved in a wrong store shows up too.
        QList<double> antes;
        for (const QString &c : codigos)
            for (int a = 1; a <= 5; ++a)
                antes << existencias(bd(), c, a);
        ListaCodigos lista;
        lista.codigos = codigos;
        RecalcularExistencias(bd(), lista);
        // The flat list is matched by position, so this pair of loops must run over codes and
        // stores in the same order as the pair above. A failed QCOMPARE returns from this helper
        // only, not from the calling test, which is why the tests call it as their last step. An
        // update of a stock column alone leaves no movement behind it, so tests that set stock
        // that way do not call it.
        int i = 0;
        for (const QString &c : codigos)
            for (int a = 1; a <= 5; ++a)
                QCOMPARE(existencias(bd(), c, a), antes.at(i++));
    }

private Q_SLOTS:
    // The starting state that all expected figures build on: P1 has 10 and P2 has 3 in store 1,
    // and P3 has 4 in store 3. Changing a quantity here changes the results expected in many
    // tests.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        InstalarInventario();
        // Customer 7 is the one RemisionGuardadaPrueba writes on its notes, so it has to exist
        // before any of them.
        for (int c : {5, 7})
            ClientePrueba(bd(), c);
        // The one customer marked with juridico S, which the check reports as suspended; the
        // "suspendido" case switches the note to it.
        ClientePrueba(bd(), 9, {{"juridico", QStringLiteral("S")}});
        ProductoConExistencias(bd(), QStringLiteral("P1"), 10);
        ProductoConExistencias(bd(), QStringLiteral("P2"), 3);
        ProductoConExistencias(bd(), QStringLiteral("P3"), 4, 3);
    }
    void cleanup() { m_sesion.reset(); }

    // ---- checks

    void revisiones_data()
    {
        // `caso` is a comma-separated list of the faults to put into an otherwise good note, and
        // the other columns are the answer expected. Where a row lists several faults, only the
        // one checked first may be reported, which is how the order of the checks is pinned down.
        // For instance "obs,tipo,metodo" must complain of the observation and say nothing of the
        // type or the method.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("foco");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("fila");
        const int rejilla = int(FocoRemision::Rejilla);
        QTest::newRow("todo-bien") << ""
                                   << "" << 0 << 0 << 0;
        QTest::newRow("aviso-antes-que-todo") << "aviso,folio,suspendido"
                                              << "Límite de crédito excedido ! ! !" << rejilla << 0 << 0;
        QTest::newRow("folio-cero") << "folio,suspendido"
                                    << "Se requiere la entrada de folio mayor a cero" << int(FocoRemision::Folio) << 0
                                    << 0;
        QTest::newRow("suspendido-antes-que-observacion")
            << "suspendido,obs,tipo,metodo"
            << "Este cliente se encuentra suspendido" << int(FocoRemision::Cliente) << 0 << 0;
        QTest::newRow("sin-observacion") << "obs,tipo,metodo"
                                         << "Se requiere la entrada de una observación"
                                         << int(FocoRemision::Observaciones) << 0 << 0;
        QTest::newRow("sin-tipo") << "tipo,metodo"
                                  << "Se requiere la entrada de un tipo" << int(FocoRemision::Tipo) << 0 << 0;
        // The only row that expects a page other than 0, so the answer has to name the page along
        // with the control. The line without a unit is also present and must not be reported
        // first.
        QTest::newRow("sin-metodo") << "metodo,sinunidad"
                                    << "Se requiere la entrada de un Método de Pago" << int(FocoRemision::Metodo) << 3
                                    << 0;
        // Row 5 is the line's own grid row, not its position in the list, which is 1. The stock
        // shortage in the same case must wait behind this check.
        QTest::newRow("linea-sin-unidad")
            << "sinunidad,existencias"
            << "Se requiere una descripción ó unidad para la fila: 5" << rejilla << 0 << 5;
        QTest::newRow("sin-lineas") << "sinlineas"
                                    << "Se requiere al menos el registro de una partida" << rejilla << 0 << 0;
        // Two lines of one product pass each alone, not together.
        QTest::newRow("existencias-por-codigo")
            << "existencias"
            << "No se permiten existencias negativas para ALMACEN1 del código P2\r\rExistencias = -2" << rejilla << 0
            << 0;
        // Codes meet without regard to case, as the products' codes do.
        QTest::newRow("mayusculas-y-minusculas")
            << "minusculas"
            << "No se permiten existencias negativas para ALMACEN1 del código P2\r\rExistencias = -1" << rejilla << 0
            << 0;
        QTest::newRow("codigo-inexistente") << "inexistente"
                                            << "No existe en productos el código NOHAY" << rejilla << 0 << 0;
        // The same shortage as in "existencias-por-codigo", let through because the company
        // setting allows saving without stock. An empty message means that the check found nothing
        // to refuse.
        QTest::newRow("sin-existencias-permitido") << "existencias,sinexistencias"
                                                   << "" << 0 << 0 << 0;
    }
    void revisiones()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QFETCH(int, foco);
        QFETCH(int, pagina);
        QFETCH(int, fila);
        // The cases are whole entries of a list, so contains matches complete words:
        // "sinexistencias" does not also switch on "existencias". The empty case splits into one
        // empty entry, which matches none of the words.
        const QStringList c = caso.split(QLatin1Char(','));
        ContextoGuardadoRemision ctx = contexto(bd());
        DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
        // This line, for grid row 5 and well within P2's stock of 3, is added to the line the
        // fixture already brings. Later cases rely on its being at index 1.
        d.Partidas << PartidaRemisionPrueba(5, QStringLiteral("P2"), 1);
        if (c.contains(QLatin1String("aviso"))) {
            d.IntervaloAviso = 2500;
            d.Aviso = QStringLiteral("Límite de crédito excedido ! ! !");
        }
        if (c.contains(QLatin1String("folio")))
            d.Folio = 0;
        if (c.contains(QLatin1String("suspendido")))
            d.Cliente = 9;
        if (c.contains(QLatin1String("obs")))
            d.Obs.clear();
        if (c.contains(QLatin1String("tipo")))
            d.Tipo.clear();
        if (c.contains(QLatin1String("metodo")))
            d.Metodo = 0;
        // Index 1 is the P2 line added above, so the message must speak of row 5.
        if (c.contains(QLatin1String("sinunidad")))
            d.Partidas[1].Unidad.clear();
        if (c.contains(QLatin1String("sinlineas")))
            d.Partidas.clear();
        if (c.contains(QLatin1String("existencias"))) {
            d.Partidas << PartidaRemisionPrueba(6, QStringLiteral("P2"), 2)
                       << PartidaRemisionPrueba(7, QStringLiteral("P2"), 2);
        }
        if (c.contains(QLatin1String("minusculas")))
            d.Partidas << PartidaRemisionPrueba(6, QStringLiteral("p2"), 3);
        if (c.contains(QLatin1String("inexistente")))
            d.Partidas << PartidaRemisionPrueba(6, QStringLiteral("NOHAY"), 1);
        ctx.empresa.Guardar_Sin_Existencias = c.contains(QLatin1String("sinexistencias"));
        // The arguments after the data say that this is an add and that the stock is looked up in
        // store 1. An empty result means the note may be saved, so the fields of `r` are read only
        // inside the if.
        const auto r = RevisarRemision(ctx, d, true, 1, QDate::currentDate());
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        if (r) {
            QCOMPARE(int(r->foco), foco);
            QCOMPARE(r->pagina, pagina);
            QCOMPARE(r->fila, fila);
            // Messages about stock and about an unknown code begin with "No " and carry the
            // critical icon; the requests for a missing entry and the other warnings carry the
            // exclamation. A new message in the table has to follow that wording or this test
            // needs another way to tell them apart.
            const bool critico = mensaje.startsWith(QLatin1String("No "));
            QCOMPARE(r->icono, critico ? Icono::Critico : Icono::Exclamacion);
        }
    }

    // The edit's stock check gives the stored lines back; its month lock lets
    // an administrator or a manager through.
    void revisionesCambio_data()
    {
        // The stored note holds 5 of P2 and the column is at 0. Asking for 5 again gives 0 + 5 - 5
        // = 0 and passes; asking for 6 gives 0 + 5 - 6 = -1 and is refused.
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<int>("mesesAtras");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("igual-pasa") << 5.0 << 0 << false << "";
        QTest::newRow("uno-mas") << 6.0 << 0 << false
                                 << "No se permiten existencias negativas para ALMACEN2 del código P2\r\r"
                                    "Existencias = -1";
        QTest::newRow("mes-anterior") << 5.0 << 1 << false << "Este movimiento se encuentra fuera de fecha";
        QTest::newRow("mes-anterior-administrador") << 5.0 << 1 << true << "";
    }
    void revisionesCambio()
    {
        QFETCH(double, cantidad);
        QFETCH(int, mesesAtras);
        QFETCH(bool, administrador);
        QFETCH(QString, mensaje);
        // P2 has 0 in store 2 once the stored note took its 5.
        bd().ejecutar(QStringLiteral("update productos set almacen2 = 5 where codigo = 'P2'"));
        // addMonths moves to the last valid day when the month is shorter, so 31 March becomes the
        // end of February and the date is in the previous month on whatever day the test runs.
        const QDate fecha = QDate::currentDate().addMonths(-mesesAtras);
        // The row itself is stored with today's date. The earlier date reaches the check only
        // through `fechaCargada` and the note's data.
        const QString clave = RemisionGuardadaPrueba(bd(), 3, {{QStringLiteral("P2"), 5, QString()}}, 2);
        ContextoGuardadoRemision ctx = contexto(bd());
        ctx.clave = clave;
        ctx.fechaCargada = QDateTime(fecha, QTime(9, 0));
        ctx.sesion.Administrador = administrador;
        DatosRemision d = DatosRemisionPrueba(fecha);
        d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P2"), cantidad)};
        // False marks an edit and 2 is the note's store. The session stays in store 1, so a
        // message naming ALMACEN2 shows that the store passed here decides the column.
        const auto r = RevisarRemision(ctx, d, false, 2, QDate::currentDate());
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
    }

    // ---- the add save

    void altaGuarda()
    {
        // The series' highest folio is 41: the note takes 42 whatever the box
        // held.
        RemisionGuardadaPrueba(bd(), 41, {});
        ContextoGuardadoRemision ctx = contexto(bd());
        // On an add the session's store becomes the note's store, so stock has to leave the column
        // almacen3, the only one where P3 has any.
        ctx.sesion.Tienda = 3;
        DatosRemision d = DatosRemisionPrueba(QDate(2026, 3, 4));
        d.Folio = 7;
        // An empty payment account is stored as "NO IDENTIFICADO", which the expected values below
        // look for.
        d.NumCtaPago.clear();
        // Covers three things at once: P3 on two lines, which must be summed to 3.5 against a
        // stock of 4; a line of quantity 0, which is stored but moves no stock; and a gap between
        // grid rows 2 and 5, which must be kept in the stored items.
        d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P3"), 2),
                      PartidaRemisionPrueba(2, QStringLiteral("P1"), 0),
                      PartidaRemisionPrueba(5, QStringLiteral("P3"), 1.5)};
        const ResultadoGuardadoRemision r = guardar(ctx, d, true);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("42-R"));
        QCOMPARE(r.folio, 42);
        Consulta c(bd(), bd().traducir(QStringLiteral(
                             "select serie, folio, cliente, plazo, pedido, obs, [orden de compra], [solicitado por], "
                             "referencia, [enviar a], metodo, metododepago, numctapago, condicionesdepago, fecha, "
                             "hora, facturada, status, usuario, impuesto, tipo, tienda, equipo, periodo, importe, "
                             "descuento, subtotal, iva, total, costo, comision, utilidad, [motivo de baja] "
                             "from remisiones where remision = '42-R'")));
        c.ejecutar();
        QVERIFY(c.siguiente());
        // Matched to the select by position, so a column added to one list has to be added at the
        // same place in the other. The invalid QVariant stands for facturada, which must be null
        // on a new note. The last amounts follow from the others: the commission is 5 % of 315, or
        // 15.75, and the profit is 315 - 175 - 15.75 = 124.25.
        const QVariantList esperado{"R", 42, 7, 15, "PED-LIBRE", "ENTREGA EN BODEGA", "OC-1", "JUAN", "REF", "CALLE 1",
                                    2, "EFECTIVO", "NO IDENTIFICADO", "CREDITO", QDate(2026, 3, 4), ctx.ahora,
                                    QVariant(), "POR FACTURAR", "CAJERO", 16, "DIRECTA", 3, "CAJA1", 2026,
                                    // 3.5 units at 100, 10 % off, 16 % tax, cost 50, 5 % commission.
                                    350, 35, 315, 50.4, 365.4, 175, 15.75, 124.25, ""};
        // The type of the expected value picks the comparison, because the two engines need not
        // return a column in the same type. Both sides of the numeric comparison get 1 added,
        // since qFuzzyCompare does not work when one of its values is 0.
        for (int i = 0; i < esperado.size(); ++i) {
            const QVariant v = c.valor(i);
            const QVariant e = esperado.at(i);
            if (e.typeId() == QMetaType::QDate)
                QCOMPARE(v.toDate(), e.toDate());
            else if (e.typeId() == QMetaType::QDateTime)
                QCOMPARE(v.toDateTime(), e.toDateTime());
            else if (!e.isValid())
                QVERIFY2(v.isNull(), qPrintable(QString::number(i)));
            else if (e.typeId() == QMetaType::Int || e.typeId() == QMetaType::Double)
                QVERIFY2(qFuzzyCompare(v.toDouble() + 1, e.toDouble() + 1),
                         qPrintable(QStringLiteral("%1: %2").arg(i).arg(v.toString())));
            else
                QCOMPARE(v.toString(), e.toString());
        }
        // Every coded line is a row with its grid row as item, store 3.
        Consulta l(bd(), bd().traducir(QStringLiteral("select item, codigo, cantidad, almacen, cliente, fecha, total, "
                                                      "utilidad from [remisiones detalles] where remision = '42-R' "
                                                      "order by item")));
        l.ejecutar();
        QList<int> items;
        while (l.siguiente()) {
            items << l.valor(0).toInt();
            QCOMPARE(l.valor(3).toInt(), 3);
            QCOMPARE(l.valor(4).toInt(), 7);
            QCOMPARE(l.valor(5).toDate(), QDate(2026, 3, 4));
        }
        // The items are the grid rows and are not renumbered, and the line with quantity 0 is
        // among them.
        QCOMPARE(items, (QList<int>{1, 2, 5}));
        // Store 3's column only: P3 had 4 there.
        QCOMPARE(existencias(bd(), QStringLiteral("P3"), 3), 0.5);
        QCOMPARE(existencias(bd(), QStringLiteral("P3"), 1), 0.0);
        QCOMPARE(existencias(bd(), QStringLiteral("P1"), 1), 10.0);
        compararConReconstruccion({QStringLiteral("P1"), QStringLiteral("P3")});
    }

    void claveSinSerie()
    {
        // Without a series the key is still the folio followed by the dash. No stored note uses
        // the empty series, so numbering starts at 1.
        DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
        d.Serie.clear();
        const ResultadoGuardadoRemision r = guardar(contexto(bd()), d, true);
        QCOMPARE(r.clave, QStringLiteral("1-"));
    }

    void existenciasAlGuardar_data()
    {
        // P2 starts at 3 in store 1 and `queda` is 3 less the sum of the quantities: 2 and 1 leave
        // 0, and -2 leaves 5. Reaching exactly 0 is allowed; going below needs the setting, as
        // with 4, which leaves -1. Every row expects the save to go through; refusals are covered
        // by existenciasTomadasEntretanto.
        QTest::addColumn<QList<double>>("cantidades");
        QTest::addColumn<bool>("sinExistencias");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<double>("queda");
        QTest::newRow("dos-lineas-suman") << QList<double>{2, 1} << false << true << 0.0;
        QTest::newRow("igual-queda-cero") << QList<double>{3} << false << true << 0.0;
        QTest::newRow("cero-no-mueve") << QList<double>{0} << false << true << 3.0;
        QTest::newRow("negativa-devuelve") << QList<double>{-2} << false << true << 5.0;
        QTest::newRow("sin-existencias-permitido") << QList<double>{4} << true << true << -1.0;
    }
    void existenciasAlGuardar()
    {
        QFETCH(QList<double>, cantidades);
        QFETCH(bool, sinExistencias);
        QFETCH(bool, guardado);
        QFETCH(double, queda);
        ContextoGuardadoRemision ctx = contexto(bd());
        ctx.empresa.Guardar_Sin_Existencias = sinExistencias;
        DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
        d.Partidas.clear();
        int item = 0;
        for (double q : cantidades)
            d.Partidas << PartidaRemisionPrueba(++item, QStringLiteral("P2"), q);
        const ResultadoGuardadoRemision r = guardar(ctx, d, true);
        QCOMPARE(r.guardado, guardado);
        QCOMPARE(existencias(bd(), QStringLiteral("P2")), queda);
        compararConReconstruccion({QStringLiteral("P2")});
    }

    // A cancelled note gives each line's quantity back to the line's store,
    // summed per code; another note's stock stays. The stock equals the full
    // rebuild of the codes afterwards.
    void bajaDevuelveExistencias()
    {
        // P1 starts at 10; this note takes 2 and 3 and the next one takes 4, which leaves the 1
        // checked below. The cancellation must then return 5, making 6, and leave alone both the
        // other note's 4 and the unit of P3 taken in store 3.
        const QString clave = RemisionGuardadaPrueba(bd(), 1,
                                                     {{QStringLiteral("P1"), 2, QString()},
                                                      {QStringLiteral("P1"), 3, QString()},
                                                      {QStringLiteral("P2"), 1, QString()}});
        RemisionGuardadaPrueba(bd(), 2, {{QStringLiteral("P1"), 4, QString()}});
        RemisionGuardadaPrueba(bd(), 3, {{QStringLiteral("P3"), 1, QString()}}, 3);
        QCOMPARE(existencias(bd(), QStringLiteral("P1")), 1.0);
        DatosBaja datos;
        datos.motivo = QStringLiteral("PRUEBA");
        // The type is looked up by name and operation and then dereferenced, so REMISIONES has to
        // be registered for Baja or the test cannot run.
        QVERIFY(
            AplicarBajas(bd(), *BuscarTipoRegistro(QStringLiteral("REMISIONES"), OperacionRegistro::Baja), clave, datos)
                .aplicada());
        QCOMPARE(existencias(bd(), QStringLiteral("P1")), 6.0);
        QCOMPARE(existencias(bd(), QStringLiteral("P2")), 3.0);
        QCOMPARE(existencias(bd(), QStringLiteral("P3"), 3), 3.0);
        // The cancelled lines must count for nothing afterwards. If their quantities remained, the
        // rebuild at the end would take them out of stock again and disagree with the returned
        // units.
        QCOMPARE(
            ValorDe(bd(), QStringLiteral("select sum(cantidad) from [remisiones detalles] where remision = ?"), {clave})
                .toDouble(),
            0.0);
        compararConReconstruccion({QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")});
    }

    // Stock taken by another workstation between the check and the save: the
    // save is refused naming the code and nothing of it stays.
    void existenciasTomadasEntretanto()
    {
        ContextoGuardadoRemision ctx = contexto(bd());
        DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
        // P1 has enough stock and P2 will not. The 10 of P1 checked at the end therefore shows
        // that a refusal over one code also leaves the other code's stock as it was.
        d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P1"), 1),
                      PartidaRemisionPrueba(2, QStringLiteral("P2"), 3)};
        // The check has to pass here, while P2 still has 3. It makes the refusal further down the
        // work of the save itself, which must look at the stock again.
        QVERIFY(!RevisarRemision(ctx, d, true, 1, QDate::currentDate()));
        // Stands in for the other workstation: P2 drops from 3 to 1, so the save of 3 would leave
        // -2, the figure in the message.
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 1 where codigo = 'P2'"));
        const ResultadoGuardadoRemision r = guardar(ctx, d, true);
        QVERIFY(!r.guardado);
        // The refusal is tested for presence before its message is read, since QVERIFY leaves the
        // test when it is missing.
        QVERIFY(r.rechazo);
        QCOMPARE(
            r.rechazo->mensaje,
            QStringLiteral("No se permiten existencias negativas para ALMACEN1 del código P2\r\rExistencias = -2"));
        QCOMPARE(r.rechazo->icono, Icono::Critico);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from remisiones")).toInt(), 0);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [remisiones detalles]")).toInt(), 0);
        QCOMPARE(existencias(bd(), QStringLiteral("P1")), 10.0);
        QCOMPARE(existencias(bd(), QStringLiteral("P2")), 1.0);
    }

    // ---- orders

    void pedidos_data()
    {
        // The order asks for 10 of P1 and 5 of P2. Delivering 10 and 2 leaves 0 and 3 to supply,
        // so the order is in BACKORDER; delivering 10 and 5 leaves nothing, so it becomes SURTIDO.
        QTest::addColumn<double>("primera");
        QTest::addColumn<double>("segunda");
        QTest::addColumn<double>("surtir1");
        QTest::addColumn<double>("surtir2");
        QTest::addColumn<QString>("status");
        QTest::newRow("backorder") << 10.0 << 2.0 << 0.0 << 3.0 << "BACKORDER";
        QTest::newRow("surtido") << 10.0 << 5.0 << 0.0 << 0.0 << "SURTIDO";
    }
    void pedidos()
    {
        QFETCH(double, primera);
        QFETCH(double, segunda);
        QFETCH(double, surtir1);
        QFETCH(double, surtir2);
        QFETCH(QString, status);
        // P2 starts with only 3, too few for the 5 that one row delivers. Stock is raised for all
        // products so that only the orders decide the result.
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 100"));
        PedidoPrueba(bd(), QStringLiteral("4-P"), 7, {{QStringLiteral("P1"), 10}, {QStringLiteral("P2"), 5}});
        // A second order of the same customer for the same product. It must stay untouched, so the
        // fill has to go by the order named on the line and not by customer or code.
        PedidoPrueba(bd(), QStringLiteral("5-P"), 7, {{QStringLiteral("P1"), 1}});
        DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
        d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P1"), primera, QStringLiteral("4-P")),
                      PartidaRemisionPrueba(2, QStringLiteral("P2"), segunda, QStringLiteral("4-P"))};
        QVERIFY(guardar(contexto(bd()), d, true).guardado);
        QCOMPARE(
            ValorDe(bd(), QStringLiteral("select surtir from [pedidos detalles] where pedido = '4-P' and item = 1"))
                .toDouble(),
            surtir1);
        QCOMPARE(
            ValorDe(bd(), QStringLiteral("select surtir from [pedidos detalles] where pedido = '4-P' and item = 2"))
                .toDouble(),
            surtir2);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select status from pedidos where pedido = '4-P'")).toString(), status);
        // An order no line names is left alone.
        QCOMPARE(ValorDe(bd(), QStringLiteral("select status from pedidos where pedido = '5-P'")).toString(),
                 QStringLiteral("POR SURTIR"));
    }

    // An edit that drops the only line of an order makes it pending again;
    // one still named by another note stays in backorder.
    void cambioQuitaLineaDePedido_data()
    {
        // The order asks for 10 of P1 and the edit drops the line that took 4 for it. With no
        // other note all 10 are pending again; with another note's line of 1 still naming the
        // order, 9 are.
        QTest::addColumn<bool>("otraNota");
        QTest::addColumn<QString>("status");
        QTest::newRow("nadie-lo-nombra") << false << "POR SURTIR";
        QTest::newRow("otra-nota-lo-nombra") << true << "BACKORDER";
    }
    void cambioQuitaLineaDePedido()
    {
        QFETCH(bool, otraNota);
        QFETCH(QString, status);
        PedidoPrueba(bd(), QStringLiteral("4-P"), 7, {{QStringLiteral("P1"), 10}});
        const QString clave = RemisionGuardadaPrueba(
            bd(), 3, {{QStringLiteral("P1"), 4, QStringLiteral("4-P")}, {QStringLiteral("P2"), 1, QString()}});
        if (otraNota)
            RemisionGuardadaPrueba(bd(), 4, {{QStringLiteral("P1"), 1, QStringLiteral("4-P")}});
        ContextoGuardadoRemision ctx = contexto(bd());
        ctx.clave = clave;
        DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
        // Only the P2 line is kept, so the new lines no longer name the order. The save has to
        // find it from the stored lines, or the order would keep its old state.
        d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P2"), 1)};
        QVERIFY(guardar(ctx, d, false).guardado);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select surtir from [pedidos detalles] where pedido = '4-P'")).toDouble(),
                 otraNota ? 9.0 : 10.0);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select status from pedidos where pedido = '4-P'")).toString(), status);
        // The stock happens to match the order's figures but has its own sum: 10 - 4 + 4 = 10, or
        // 10 - 4 - 1 + 4 = 9 when the other note has taken one.
        QCOMPARE(existencias(bd(), QStringLiteral("P1")), otraNota ? 9.0 : 10.0);
    }

    // ---- the edit save

    void cambioGuarda()
    {
        // A note of store 2, edited by a user of store 1: store 2 moves, the
        // key, series and folio stay, the edit's user and time replace the
        // stored ones. P1 5 -> 3 (net +2); P2 on two lines of 2 and 1 -> one
        // line of 2 (net +1); P3 newly taken.
        bd().ejecutar(QStringLiteral("update productos set almacen2 = 20"));
        // The extra "motivo de baja" value is there to show that the edit keeps a column it has no
        // new value for. The note takes 5 of P1 and 3 of P2 from the 20 of each in store 2, which
        // gives the 15 and 17 checked next.
        const QString clave = RemisionGuardadaPrueba(bd(), 8,
                                                     {{QStringLiteral("P1"), 5, QString()},
                                                      {QStringLiteral("P2"), 2, QString()},
                                                      {QStringLiteral("P2"), 1, QString()}},
                                                     2, {{"motivo de baja", QStringLiteral("NADA")}});
        QCOMPARE(existencias(bd(), QStringLiteral("P1"), 2), 15.0);
        QCOMPARE(existencias(bd(), QStringLiteral("P2"), 2), 17.0);
        ContextoGuardadoRemision ctx = contexto(bd());
        ctx.clave = clave;
        DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
        // A folio in the data must have no effect on an edit: the stored 8 and the key 8-R are
        // expected afterwards.
        d.Folio = 99;
        d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P1"), 3),
                      PartidaRemisionPrueba(2, QStringLiteral("P2"), 2),
                      PartidaRemisionPrueba(3, QStringLiteral("P3"), 1)};
        const ResultadoGuardadoRemision r = guardar(ctx, d, false);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, clave);
        // There is no where clause on purpose: the only row must be the edited one, and the second
        // siguiente below proves that the edit did not add another header.
        Consulta c(bd(), bd().traducir(QStringLiteral(
                             "select folio, serie, tienda, usuario, equipo, hora, [motivo de baja], total "
                             "from remisiones")));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toInt(), 8);
        QCOMPARE(c.valor(1).toString(), QStringLiteral("R"));
        QCOMPARE(c.valor(2).toInt(), 2);
        QCOMPARE(c.valor(3).toString(), QStringLiteral("CAJERO"));
        QCOMPARE(c.valor(4).toString(), QStringLiteral("CAJA1"));
        QCOMPARE(c.valor(5).toDateTime(), ctx.ahora);
        QCOMPARE(c.valor(6).toString(), QStringLiteral("NADA"));
        QCOMPARE(c.valor(7).toDouble(), 626.4); // 6 units at 90 with 16 % tax
        QVERIFY(!c.siguiente());
        // The note had three lines and has three again. Old lines left beside the new ones would
        // make the count 6, and lines written with the session's store 1 would not be counted.
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [remisiones detalles] where almacen = 2")).toInt(),
                 3);
        // Only the difference moves: 15 + 5 - 3 = 17 for P1, 17 + 3 - 2 = 18 for P2 and 20 - 1 =
        // 19 for P3. P1 in store 1, the session's store, stays at 10.
        QCOMPARE(existencias(bd(), QStringLiteral("P1"), 2), 17.0);
        QCOMPARE(existencias(bd(), QStringLiteral("P2"), 2), 18.0);
        QCOMPARE(existencias(bd(), QStringLiteral("P3"), 2), 19.0);
        QCOMPARE(existencias(bd(), QStringLiteral("P1"), 1), 10.0);
    }

    void cambioSobreFilaVieja_data()
    {
        // `cambio` is the statement another workstation is taken to have run after this one loaded
        // the note. An edit is accepted only on a note that still exists and is still open; the
        // last row shows an invoice's key in the status, which the message repeats as it is.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("eliminada") << "delete from remisiones"
                                   << "No se encuentra la remisión 3-R: otro equipo la eliminó";
        QTest::newRow("cancelada") << "update remisiones set status = 'BAJA'"
                                   << "La remisión 3-R ya no se puede modificar: otro equipo la cambió a BAJA";
        QTest::newRow("facturada") << "update remisiones set status = '12-A'"
                                   << "La remisión 3-R ya no se puede modificar: otro equipo la cambió a 12-A";
    }
    void cambioSobreFilaVieja()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, mensaje);
        const QString clave = RemisionGuardadaPrueba(bd(), 3, {{QStringLiteral("P1"), 2, QString()}});
        bd().ejecutar(cambio);
        ContextoGuardadoRemision ctx = contexto(bd());
        ctx.clave = clave;
        DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
        d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P1"), 5)};
        const ResultadoGuardadoRemision r = guardar(ctx, d, false);
        QVERIFY(!r.guardado);
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        // Even the "eliminada" row leaves this line in place, because its statement deletes the
        // header alone. So one line and a stock of 10 - 2 = 8 hold for all three rows, and the 5
        // asked for by the edit must not show.
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [remisiones detalles]")).toInt(), 1);
        QCOMPARE(existencias(bd(), QStringLiteral("P1")), 8.0);
    }

    // ---- a failure at each step leaves nothing

    void fallaSinRastro_data()
    {
        // `tabla` is the table whose inserts and updates will be refused, and `alta` chooses
        // between an add and an edit. A new step that writes to another table needs a row for each
        // of the two.
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<bool>("alta");
        // A trigger refuses the step's table; everything before it is undone.
        QTest::newRow("alta-encabezado") << "remisiones" << true;
        QTest::newRow("alta-lineas") << "remisiones detalles" << true;
        QTest::newRow("alta-existencias") << "productos" << true;
        QTest::newRow("alta-pedidos") << "pedidos" << true;
        QTest::newRow("cambio-encabezado") << "remisiones" << false;
        QTest::newRow("cambio-lineas") << "remisiones detalles" << false;
        QTest::newRow("cambio-existencias") << "productos" << false;
        QTest::newRow("cambio-pedidos") << "pedidos" << false;
    }
    void fallaSinRastro()
    {
        QFETCH(QString, tabla);
        QFETCH(bool, alta);
        // The order and the stored note are written before the trigger exists, since it would
        // refuse them as well. The order also gives the save something to write in pedidos;
        // without it that step could pass without reaching the trigger.
        PedidoPrueba(bd(), QStringLiteral("4-P"), 7, {{QStringLiteral("P1"), 10}});
        const QString clave = RemisionGuardadaPrueba(bd(), 3, {{QStringLiteral("P1"), 2, QStringLiteral("4-P")}});
        // Takes one value from each table a save writes to. The texts are compared as a whole, so
        // a header, a line, a quantity, a stock figure or an order's state left over from the
        // failed save makes the two lists differ.
        const auto foto = [this] {
            QStringList f;
            for (const char *sql :
                 {"select count(*) from remisiones", "select count(*) from [remisiones detalles]",
                  "select sum(cantidad) from [remisiones detalles]",
                  "select almacen1 from productos where codigo = 'P1'", "select surtir from [pedidos detalles]",
                  "select status from pedidos", "select usuario from remisiones"})
                f << ValorDe(bd(), QString::fromLatin1(sql)).toString();
            return f;
        };
        const QStringList antes = foto();
        // One of the tables has a space in its name, so the name must be quoted in the way the
        // engine takes. It is translated here by hand because the trigger statements below go
        // straight to QSqlQuery.
        const QString tablaSql = bd().traducir(QLatin1Char('[') + tabla + QLatin1Char(']'));
        // A failed QVERIFY2 inside the lambda records the failure but returns from the lambda
        // only, so the test goes on after it.
        const auto crudo = [this](const QString &sql) {
            QSqlQuery q(bd().qt());
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        };
        // The trigger goes with the test, whatever its end: the server's test
        // database may outlive one row of the table.
        struct Quitar
        {
            // Declared before the triggers are created, so its destructor runs whichever statement
            // ends the test, and before cleanup closes the session that this reference depends on.
            // "if exists" lets it run even when a trigger was never made.
            const BaseDatos &bd;
            QString tabla;
            ~Quitar()
            {
                QSqlQuery q(bd.qt());
                // On the server a trigger belongs to its table, which the drop has to name. In
                // SQLite its name is unique in the database, and there are two of them, one for
                // each event.
                if (bd.esServidor()) {
                    q.exec(QStringLiteral("drop trigger if exists falla on %1").arg(tabla));
                } else {
                    q.exec(QStringLiteral("drop trigger if exists falla_insert"));
                    q.exec(QStringLiteral("drop trigger if exists falla_update"));
                }
            }
        } quitar{bd(), tablaSql};
        if (bd().esServidor()) {
            // "create or replace" is needed because the destructor drops the trigger but leaves
            // the function, so a later row may find it already there.
            crudo(QStringLiteral("create or replace function falla() returns trigger language plpgsql as "
                                 "$$ begin raise exception 'falla de prueba'; end $$"));
            crudo(QStringLiteral("create trigger falla before insert or update on %1 "
                                 "for each row execute function falla()")
                      .arg(tablaSql));
        } else {
            // A SQLite trigger handles one event, hence one for insert and one for update.
            // raise(abort) undoes only the failing statement and leaves the transaction open, so
            // the earlier steps disappear only if the save rolls back itself.
            for (const char *evento : {"insert", "update"})
                crudo(QStringLiteral("create trigger falla_%1 before %1 on %2 "
                                     "begin select raise(abort, 'falla de prueba'); end")
                          .arg(QString::fromLatin1(evento), tablaSql));
        }
        ContextoGuardadoRemision ctx = contexto(bd());
        ctx.clave = alta ? QString() : clave;
        DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
        // The stored note left 8 of P1, so 5 can be taken by the add as well as by the edit. The
        // save must fail because of the trigger and not be refused for lack of stock.
        d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P1"), 5, QStringLiteral("4-P"))};
        // An engine failure has to arrive as an exception, unlike a refusal, which is returned.
        // The comparison that follows only reads, so the trigger may still be in place.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, GuardarRemision(ctx, d, alta));
        QCOMPARE(foto(), antes);
    }

    // ---- two workstations at once

    void dosEstacionesUnaSerie()
    {
        // Only the destination is shared: a Qt database connection may be used only in the thread
        // that created it, so each worker opens its own and puts it in its copy of the context.
        const DestinoConexion destino = bd().destino();
        const ContextoGuardadoRemision ctx = contexto(bd());
        // Each worker writes only to the element with its own index, and the test reads them after
        // both joins, so no lock is needed.
        ResultadoGuardadoRemision r[2];
        QString error[2];
        auto trabajo = [&](int i) {
            ContextoGuardadoRemision propio = ctx;
            propio.bd = BaseDatos::abrir(destino);
            DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
            d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P1"), 1)};
            // An exception that leaves a thread's function ends the whole program, so the text is
            // kept here and reported by the main thread.
            try {
                r[i] = GuardarRemision(propio, d, true);
            } catch (const ErrorVeltrano &e) {
                error[i] = e.descripcion();
            }
        };
        std::thread a(trabajo, 0), b(trabajo, 1);
        a.join();
        b.join();
        QVERIFY2(r[0].guardado, qPrintable(error[0]));
        QVERIFY2(r[1].guardado, qPrintable(error[1]));
        // Which worker gets which number depends on timing, so the folios are compared as a set.
        // Two equal folios would give a set of one element and fail.
        QCOMPARE(QSet<int>({r[0].folio, r[1].folio}), QSet<int>({1, 2}));
        QCOMPARE(existencias(bd(), QStringLiteral("P1")), 8.0);
    }

    // Two notes that both passed the check take the product's last units at
    // once: one is refused, and the column never goes below zero.
    void dosEstacionesUltimasPiezas()
    {
        const DestinoConexion destino = bd().destino();
        const ContextoGuardadoRemision ctx = contexto(bd());
        DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
        // P2 has 3, so either note alone fits and both together do not. Whichever saves first
        // leaves 1, and the other would reach 1 - 2 = -1, the figure in the message. Both workers
        // read this one object and neither changes it.
        d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P2"), 2)};
        QVERIFY(!RevisarRemision(ctx, d, true, 1, QDate::currentDate()));
        ResultadoGuardadoRemision r[2];
        QString error[2];
        auto trabajo = [&](int i) {
            ContextoGuardadoRemision propio = ctx;
            propio.bd = BaseDatos::abrir(destino);
            try {
                r[i] = GuardarRemision(propio, d, true);
            } catch (const ErrorVeltrano &e) {
                error[i] = e.descripcion();
            }
        };
        std::thread a(trabajo, 0), b(trabajo, 1);
        a.join();
        b.join();
        // The loser must get an ordinary refusal. A lock or serialization error from the engine
        // would come as an exception and fails the test here.
        QVERIFY2(error[0].isEmpty() && error[1].isEmpty(), qPrintable(error[0] + error[1]));
        QCOMPARE(int(r[0].guardado) + int(r[1].guardado), 1);
        // Either worker may win, so the refused result is picked by its flag. The line above has
        // made sure that exactly one was saved.
        const ResultadoGuardadoRemision &rechazada = r[0].guardado ? r[1] : r[0];
        QVERIFY(rechazada.rechazo);
        QCOMPARE(
            rechazada.rechazo->mensaje,
            QStringLiteral("No se permiten existencias negativas para ALMACEN1 del código P2\r\rExistencias = -1"));
        QCOMPARE(existencias(bd(), QStringLiteral("P2")), 1.0);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from remisiones")).toInt(), 1);
    }
};

// The moc output is included below because the class with Q_OBJECT is declared in a .cpp and not
// in a header.
VELTRANO_PRUEBA(TstGuardadoRemision)
#include "tst_guardadoremision.moc"
