// The purchase checks and saves on both database kinds: the checks in their
// order, the rows as stored, the stock against the full rebuild, the supplier
// balance against the maintenance run, the product suppliers, cost and
// prices, the fill of seeded purchase orders, the edit save's refusals of a
// row changed elsewhere, a failure at each step leaving nothing, and two
// workstations saving at once.
#include "compraprueba.h"
#include "sesionprueba.h"

#include "common/documentos/existenciasentrada.h"
#include "common/documentos/mantenimientosaldos.h"
#include "common/documentos/numeracion.h"
#include "inventory/existencias/recalculoexistencias.h"
#include "platform/error.h"
#include "purchasing/compras/guardadocompra.h"

#include "registropruebas.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Both saves go through one call so that the data-driven tests can run the same case as an add or
// as an edit. A refusal comes back in the result; an engine error comes out as an exception.
ResultadoGuardadoCompra Guardar(const ContextoGuardadoCompra &ctx, const DatosCompra &d, bool alta)
{
    try {
        return alta ? GuardarCompra(ctx, d) : GuardarCambiosCompra(ctx, d);
    } catch (const ErrorVeltrano &e) {
        // Logged here because the exception is rethrown and would otherwise end the test without
        // the engine's own text, which tells a broken statement from a broken rule.
        qWarning("%s | %s", qPrintable(e.descripcion()), qPrintable(e.textoMotor()));
        throw;
    }
}

// The stock columns of the listed products, "codigo:a1,a2,a3,a4,a5" each.
QStringList Existencias(const BaseDatos &bd, const QStringList &codigos)
{
    // The result follows the order of codigos, not of the table, so that two calls with the same
    // list can be compared directly. A code with no row gives "codigo:" with nothing after the
    // colon.
    QStringList r;
    for (const QString &codigo : codigos) {
        // The column order fixes what the expected texts mean: the third number is almacen3, so
        // "P1:0,0,5,0,0" is five units in warehouse 3.
        Consulta c(bd, QStringLiteral("select almacen1, almacen2, almacen3, almacen4, almacen5 from productos "
                                      "where codigo = ?"));
        c << codigo;
        c.ejecutar();
        QStringList v;
        if (c.siguiente())
            for (int i = 0; i < 5; ++i)
                v << QString::number(c.valor(i).toDouble(), 'g', 12);
        // Twelve significant digits keep 1.5 as "1.5" and 5.0 as "5", and drop the binary noise of
        // added doubles, which would otherwise fail a text comparison.
        r << codigo + QLatin1Char(':') + v.join(QLatin1Char(','));
    }
    return r;
}

// The stock as the save left it must be what the rebuild from every movement
// line gives.
void CompararConReconstruccion(const BaseDatos &bd, const QStringList &codigos)
{
    // Read before the rebuild, because the rebuild writes the same five columns and the saved
    // figures are gone after it.
    const QStringList guardadas = Existencias(bd, codigos);
    {
        // The unit has its own block so that it is confirmed and closed before the columns are
        // read again below.
        UnidadDeTrabajo t(bd);
        RecalcularExistenciasAlmacenes(bd, ListaCodigos{false, codigos}, 0);
        t.confirmar();
    }
    // In a helper a failed QCOMPARE returns from the helper alone. The failure is recorded, but
    // the calling test goes on with its next line.
    QCOMPARE(guardadas, Existencias(bd, codigos));
}

// One "numero=saldo" text for each supplier, in number order and with two decimals, so a supplier
// without debt reads "8=0.00" and a whole list compares in one step.
QStringList SaldosProveedores(const BaseDatos &bd)
{
    QStringList r;
    Consulta c(bd, QStringLiteral("select numero, saldo from proveedores order by numero"));
    c.ejecutar();
    while (c.siguiente())
        r << c.valor(0).toString() + QLatin1Char('=') + QString::number(c.valor(1).toDouble(), 'f', 2);
    return r;
}

// The balances that the saves kept up to date are read first, then the maintenance run works them
// out again. It has to return 0 and leave the same figures; a difference means a save added or
// took back the wrong amount.
void CompararConMantenimiento(const BaseDatos &bd)
{
    const QStringList guardados = SaldosProveedores(bd);
    QCOMPARE(EjecutarMantenimientoSaldos(bd), 0);
    QCOMPARE(guardados, SaldosProveedores(bd));
}

// A stored value as text; a date (the database may give it with its time)
// as its ISO date, Null as "null".
QString Texto(const QVariant &v)
{
    // Tested first because a null turns into an empty text with toString. The line rows need the
    // difference: an empty order prints as nothing between the bars, an absent expiry date as
    // "null".
    if (v.isNull())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    // Numbers compare as text, so 16.0 from the test and 16 from the database both read "16",
    // whichever numeric type the driver hands back.
    return v.toString();
}

// The statement passes through traducir because the callers use bracketed table names such as
// [compras detalles]. The values are bound in the order of the question marks.
int Contar(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    return bd.escalar(bd.traducir(sql), valores).toInt();
}

} // namespace

// Each test slot runs between init and cleanup, and so does each row of its _data slot. Every run
// thus starts from its own SesionPrueba and newly seeded rows, which is why the tests can count on
// the first purchase being "1-A" and on stock starting at zero.
class TstGuardadoCompra : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Valid only between init and cleanup, since m_sesion is empty outside them.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    // The date comes from FechaServidor on the test database and not from the local clock, so the
    // month checks have the same "today" on both sides.
    QDate hoy() const { return FechaServidor(bd(), false).date(); }

    ContextoGuardadoCompra contexto(int tienda = 1) const
    {
        // A context for an add as it stands. The user and the workstation are the texts
        // altaColumnas expects in the header row; an edit must also set clave and
        // proveedorAnterior.
        ContextoGuardadoCompra c;
        c.bd = bd();
        c.sesion.Usuario = QStringLiteral("COMPRAS");
        c.sesion.Equipo = QStringLiteral("CAJA1");
        c.sesion.Tienda = tienda;
        return c;
    }

    // A purchase saved by the add save; its key.
    QString guardada(const DatosCompra &d, int tienda = 1, const Empresa &empresa = {})
    {
        // Returns an empty key when the save is refused, after logging the refusal, so the tests
        // must check the key before they use it. An engine error is not turned into an empty key:
        // it leaves through Guardar.
        ContextoGuardadoCompra ctx = contexto(tienda);
        ctx.empresa = empresa;
        const ResultadoGuardadoCompra r = Guardar(ctx, d, true);
        if (!r.guardado)
            qWarning("%s", qPrintable(r.rechazo ? r.rechazo->mensaje : QString()));
        return r.guardado ? r.clave : QString();
    }

    // The edit save of `clave` with `d`, loaded with supplier `anterior`.
    ResultadoGuardadoCompra cambiar(const QString &clave, const DatosCompra &d, int anterior = 7, int tienda = 1,
                                    const Empresa &empresa = {})
    {
        // The default of 7 for anterior is the supplier DatosCompraPrueba stores when none is
        // given. It has to name the supplier of the stored purchase, not of d, which may already
        // carry the new one.
        ContextoGuardadoCompra ctx = contexto(tienda);
        ctx.clave = clave;
        ctx.proveedorAnterior = anterior;
        ctx.empresa = empresa;
        return Guardar(ctx, d, false);
    }

private Q_SLOTS:
    void init()
    {
        // The session has to exist before the rows are seeded, because bd() reads through it.
        // Suppliers 7 and 8 and products P1 to P3 are the ones the tests refer to by literal.
        m_sesion = std::make_unique<SesionPrueba>();
        for (int p : {7, 8})
            ProveedorPrueba(bd(), p);
        for (const char *c : {"P1", "P2", "P3"})
            ProductoCompraPrueba(bd(), QString::fromLatin1(c));
    }
    void cleanup() { m_sesion.reset(); }

    // ---- checks

    void revisiones_data()
    {
        // caso is a comma-separated list of flags that revisiones turns into changes to a good
        // purchase. An empty mensaje means the checks must let it pass, and foco is then not
        // compared.
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("foco");
        const QString tipo = QStringLiteral("Se requiere la entrada de un tipo de compra");
        const QString documento = QStringLiteral("Se requiere la entrada de una remisión o una factura");
        const QString obs = QStringLiteral("Se requiere la entrada de una observación");
        const QString fecha = QStringLiteral("Este movimiento se encuentra fuera de fecha");
        // The two carriage returns are part of the message and are compared exactly.
        const QString negativas = QStringLiteral("No se permiten existencias negativas para ALMACEN1 del código P1"
                                                 "\r\rExistencias = -3");
        // The rows are built twice, once for each save, since the add and the edit share most
        // checks but differ over the date.
        for (bool alta : {true, false}) {
            const char *a = alta ? "alta-" : "cambio-";
            // Returns the row by reference so that the values can be streamed into it. The text
            // from qPrintable lives only until the end of the statement, which is enough because
            // newRow copies the name.
            auto fila = [&](const char *nombre) -> QTestData & {
                return QTest::newRow(qPrintable(a + QString::fromLatin1(nombre)));
            };
            fila("todo-bien") << alta << ""
                              << "" << 0;
            // Five faults at once, and the type must be the one reported. The rows after this drop
            // the leading faults one by one, so together they pin the order: type, document,
            // observation, then date.
            fila("sin-tipo-y-sin-nada") << alta << "sin-tipo,sin-documento,sin-obs,mes,existencias" << tipo
                                        << int(FocoCompra::Tipo);
            fila("sin-documento") << alta << "sin-documento,sin-obs" << documento << int(FocoCompra::Remision);
            // A purchase needs one of the two documents, not both: the delivery note is cleared
            // here and an invoice number given.
            fila("solo-factura") << alta << "solo-factura"
                                 << "" << 0;
            fila("sin-obs") << alta << "sin-obs,mes" << obs << int(FocoCompra::Obs);
            // The same two faults end differently. The add does not refuse an earlier month, so it
            // goes on to the bad expiry date; the edit refuses the date first. 31/02 exists in no
            // year.
            fila("mes-anterior") << alta << "mes,caducidad"
                                 << (alta ? QStringLiteral("La caducidad de la partida 1 no es una fecha: 31/02/2026")
                                          : fecha)
                                 << (alta ? int(FocoCompra::Rejilla) : int(FocoCompra::Queda));
            // Moving the date into this month does not release a stored
            // purchase of an earlier one.
            fila("movida-al-mes") << alta << "movida" << (alta ? QString() : fecha) << 0;
            // The same earlier month as above, but with a manager's session, which lets the edit
            // through.
            fila("mes-anterior-gerente") << alta << "mes,gerente"
                                         << "" << 0;
            // Both faults are present, so the expected text shows that the expiry date is looked
            // at before the stock.
            fila("caducidad-antes-que-existencias")
                << alta << "caducidad,existencias"
                << "La caducidad de la partida 1 no es una fecha: 31/02/2026" << int(FocoCompra::Rejilla);
            fila("existencias") << alta << "existencias" << negativas << 0;
            fila("existencias-sin-control") << alta << "existencias,sin-existencias"
                                            << "" << 0;
            // With warehouse 0 the purchase moves no stock, so the negative quantity has nothing
            // to bring below zero and passes even though the control is on.
            fila("gastos-sin-control") << alta << "existencias,gastos"
                                       << "" << 0;
            fila("codigo-desconocido") << alta << "desconocido"
                                       << "No existe en productos el código NOESTA" << 0;
        }
    }
    void revisiones()
    {
        QFETCH(bool, alta);
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QFETCH(int, foco);
        // Skipping empty parts makes "" a list without flags. The contains calls below match a
        // whole flag, so "sin-existencias" alone does not switch on "existencias".
        const QStringList c = caso.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // A stored purchase of 2 units of P1 for the edit; the grid keeps 2
        // unless the case takes stock away.
        const QString clave = guardada(DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P1"), 2, 10)}));
        // Saved for the add rows as well, where it serves as the 2 units of P1 already in stock.
        QVERIFY(!clave.isEmpty());
        // The good purchase that the flags then spoil. Its one line equals the stored one, so an
        // edit without flags changes no stock.
        DatosCompra d = DatosCompraPrueba(hoy(), c.contains(QLatin1String("gastos")) ? 0 : 1,
                                          {PartidaPrueba(1, QStringLiteral("P1"), 2, 10)});
        if (c.contains(QLatin1String("sin-tipo")))
            d.Tipo = QStringLiteral("  ");
        if (c.contains(QLatin1String("sin-documento")))
            d.Remision.clear();
        if (c.contains(QLatin1String("solo-factura"))) {
            d.Remision.clear();
            d.Factura = QStringLiteral("F-9");
        }
        if (c.contains(QLatin1String("sin-obs")))
            d.Obs.clear();
        // Both dates move, as for a purchase stored last month and opened without touching its
        // date. The "movida" case below moves only the loaded date and leaves Fecha in this month.
        if (c.contains(QLatin1String("mes")))
            d.FechaCargada = d.Fecha = hoy().addMonths(-1);
        if (c.contains(QLatin1String("movida")))
            d.FechaCargada = hoy().addMonths(-1);
        if (c.contains(QLatin1String("caducidad")))
            d.Partidas[0].Caducidad = QStringLiteral("31/02/2026");
        // P1 holds the stored 2: taking 5 out leaves -3 on the add; the edit
        // takes the stored 2 back first, so 3 out leaves -3 too.
        if (c.contains(QLatin1String("existencias")))
            d.Partidas[0].Cantidad = alta ? -5 : -3;
        // Added as a second line behind a good P1, so the check has to go past the first product
        // to find it.
        if (c.contains(QLatin1String("desconocido")))
            d.Partidas.append(PartidaPrueba(2, QStringLiteral("NOESTA"), 1, 10));
        Empresa empresa;
        empresa.Guardar_Sin_Existencias = c.contains(QLatin1String("sin-existencias"));
        Sesion sesion;
        sesion.Tienda = 1;
        sesion.Gerente = c.contains(QLatin1String("gerente"));
        // The add check has no key and no date. The edit check needs the key to take the stored
        // lines back out of the stock, and today's date to tell whether the month is still open.
        const std::optional<RechazoCompra> r = alta ? ValidarCompra(bd(), d, empresa, sesion)
                                                    : ValidarCambioCompra(bd(), d, empresa, sesion, clave, hoy());
        // An accepted purchase yields no refusal and compares as an empty text, so one comparison
        // covers a wrong message, a refusal too many and a refusal too few.
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        if (r)
            QCOMPARE(int(r->foco), foco);
    }

    // ---- the add save

    void altaColumnas()
    {
        Empresa empresa;
        empresa.EnCompras_Modificar_Costos_y_Precios = true;
        empresa.EnCompras_Modificar_Al_Ultimo_Costo = true;
        empresa.Aplicar_Utilidad_Aritmetica = true;
        // Must come before the save, which prices with the margin it finds. With the arithmetic
        // rule 50 over a cost of 20 gives 20 x 1.5 = 30, the P2 price checked at the end.
        bd().ejecutar(QStringLiteral("update productos set utilidad1 = 50 where codigo = 'P2'"));
        // A fixed date, so that the stored date and the period 2026 can be written as literals. P1
        // comes twice with different prices and VAT rates, which tests the sums by product as well
        // as by line.
        DatosCompra d = DatosCompraPrueba(QDate(2026, 3, 10), 3,
                                          {PartidaPrueba(1, QStringLiteral("P1"), 3, 10.5, 0),
                                           PartidaPrueba(2, QStringLiteral("P2"), 1.5, 20, 16),
                                           PartidaPrueba(3, QStringLiteral("P1"), 2, 12, 16)});
        d.Partidas[1].Dcto = 10;
        // Typed day first: it must be stored as 5 September 2027, not 9 May.
        d.Partidas[1].Caducidad = QStringLiteral("05/09/2027");
        d.Partidas[1].Posicion = QStringLiteral("A-3");
        // The term goes in as 0 and the header is expected to hold 5, so the save must not simply
        // copy this field.
        d.Plazo = 0;
        d.Retencion = 5;
        d.Factura = QStringLiteral("F-77");
        // The user works in store 3 and the purchase goes into warehouse 3, so both the store and
        // the warehouse columns must read 3.
        ContextoGuardadoCompra ctx = contexto(3);
        ctx.empresa = empresa;
        const ResultadoGuardadoCompra r = Guardar(ctx, d, true);
        QVERIFY(r.guardado);
        // The key is the folio, a hyphen and the series: 1 and "A" on an empty table.
        QCOMPARE(r.clave, QStringLiteral("1-A"));
        QCOMPARE(r.folio, 1);

        Consulta h(bd(),
                   QStringLiteral("select compra, serie, folio, proveedor, remision, factura, plazo, obs, tienda, "
                                  "fecha, tipo, movimiento, impuesto, status, periodo, equipo, usuario, "
                                  "importe, descuento, subtotal, iva, total, retencion, saldo "
                                  "from compras"));
        h.ejecutar();
        QVERIFY(h.siguiente());
        // In the order of the first seventeen columns of the select. The amounts after them, from
        // index 17 on, are compared as numbers below.
        const QVariantList esperado{"1-A",     "A",
                                    1,         7,
                                    "R-100",   "F-77",
                                    5,         "COMPRA DE PRUEBA",
                                    3,         QDate(2026, 3, 10),
                                    "DIRECTA", "ALMACEN3",
                                    16.0,      "POR PAGAR",
                                    2026,      "CAJA1",
                                    "COMPRAS"};
        for (int i = 0; i < esperado.size(); ++i)
            QCOMPARE(Texto(h.valor(i)), Texto(esperado.at(i)));
        // 31.5 + 30 + 24 = 85.5; discount 3; 82.5; VAT (27 + 24) x 0.16 = 8.16.
        QCOMPARE(h.valor(17).toDouble(), 85.5);
        QCOMPARE(h.valor(18).toDouble(), 3.0);
        QCOMPARE(h.valor(19).toDouble(), 82.5);
        QCOMPARE(h.valor(20).toDouble(), 8.16);
        // The withholding is taken off the total: 82.5 + 8.16 - 5 = 85.66.
        QCOMPARE(h.valor(21).toDouble(), 85.66);
        QCOMPARE(h.valor(22).toDouble(), 5.0);
        // Nothing has been paid yet, so the balance of the purchase starts as its whole total,
        // after the withholding.
        QCOMPARE(h.valor(23).toDouble(), 85.66);
        QVERIFY(!h.siguiente());

        Consulta l(bd(), bd().traducir(QStringLiteral(
                             "select item, proveedor, fecha, codigo, cantidad, precio, dcto, descuento, total, orden, "
                             "caducidad, posicion, tienda, almacen from [compras detalles] order by item")));
        l.ejecutar();
        QStringList lineas;
        while (l.siguiente()) {
            QStringList v;
            // The 14 is the number of columns in the select above; a column added there has to be
            // counted here and added to the expected texts.
            for (int i = 0; i < 14; ++i)
                v << Texto(l.valor(i));
            lineas << v.join(QLatin1Char('|'));
        }
        QCOMPARE(lineas, QStringList({"1|7|2026-03-10|P1|3|10.5|0|0|31.5||null||3|3",
                                      "2|7|2026-03-10|P2|1.5|20|10|3|31.32||2027-09-05|A-3|3|3",
                                      "3|7|2026-03-10|P1|2|12|0|0|27.84||null||3|3"}));

        // Stock into warehouse 3, both lines of P1 added.
        QCOMPARE(Existencias(bd(), {"P1", "P2", "P3"}),
                 QStringList({"P1:0,0,5,0,0", "P2:0,0,1.5,0,0", "P3:0,0,0,0,0"}));
        CompararConReconstruccion(bd(), {"P1", "P2", "P3"});
        CompararConMantenimiento(bd());
        // The supplier started at zero and owes this one purchase, so the amount equals the header
        // balance.
        QCOMPARE(bd().escalar(QStringLiteral("select saldo from proveedores where numero = 7")).toDouble(), 85.66);

        // Suppliers: two lines of P1 keep the former supplier (0) below;
        // last cost the last line's price; cost and prices by the settings.
        Consulta p(bd(), bd().traducir(QStringLiteral("select codigo, proveedor1, proveedor2, [ultimo costo], "
                                                      "[fecha ultima compra], costo, precio1 from productos "
                                                      "where codigo <> 'P3' order by codigo")));
        p.ejecutar();
        QStringList productos;
        while (p.siguiente()) {
            QStringList v;
            for (int i = 0; i < 7; ++i)
                v << Texto(p.valor(i));
            productos << v.join(QLatin1Char('|'));
        }
        // P1 was bought at 10.5 and then at 12, and both its last cost and its cost end at 12,
        // from the later line. Supplier 7 stands once, with 0 behind it.
        QCOMPARE(productos, QStringList({"P1|7|0|12|2026-03-10|12|90", "P2|7|0|20|2026-03-10|20|30"}));
    }

    void proveedoresProducto_data()
    {
        // p1 is the supplier of the latest purchase and p2 the one before it. Buying again from
        // the current supplier moves nothing, so 7, 8, 8 ends as 8 and 7; going back to the first
        // swaps them.
        QTest::addColumn<QList<int>>("proveedores");
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p2");
        QTest::newRow("uno") << QList<int>{7} << 7 << 0;
        QTest::newRow("otro-despues") << QList<int>{7, 8} << 8 << 7;
        QTest::newRow("el-mismo-otra-vez") << QList<int>{7, 8, 8} << 8 << 7;
        QTest::newRow("vuelve-el-primero") << QList<int>{7, 8, 7} << 7 << 8;
    }
    void proveedoresProducto()
    {
        QFETCH(QList<int>, proveedores);
        QFETCH(int, p1);
        QFETCH(int, p2);
        // P1 stands on two lines of each purchase on purpose. Shifting the suppliers once for each
        // line would turn 7 then 8 into 8 and 8, and the former supplier would be lost.
        for (int proveedor : proveedores)
            QVERIFY(!guardada(DatosCompraPrueba(hoy(), 1,
                                                {PartidaPrueba(1, QStringLiteral("P1"), 1, 10),
                                                 PartidaPrueba(2, QStringLiteral("P1"), 1, 11)},
                                                proveedor))
                         .isEmpty());
        QCOMPARE(bd().escalar(QStringLiteral("select proveedor1 from productos where codigo = 'P1'")).toInt(), p1);
        QCOMPARE(bd().escalar(QStringLiteral("select proveedor2 from productos where codigo = 'P1'")).toInt(), p2);
    }

    void costoYPrecios_data()
    {
        // precio is what P2 is bought at and costo what its cost must be afterwards, starting from
        // 50. Under the highest-cost rule a purchase at 40 leaves 50 and one at 80 raises it to
        // 80.
        QTest::addColumn<bool>("modificar");
        QTest::addColumn<bool>("masAlto");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("costo");
        QTest::newRow("apagado") << false << false << 80.0 << 50.0;
        QTest::newRow("ultimo-costo") << true << false << 40.0 << 40.0;
        QTest::newRow("mas-alto-menor") << true << true << 40.0 << 50.0;
        QTest::newRow("mas-alto-mayor") << true << true << 80.0 << 80.0;
    }
    void costoYPrecios()
    {
        QFETCH(bool, modificar);
        QFETCH(bool, masAlto);
        QFETCH(double, precio);
        QFETCH(double, costo);
        Empresa e;
        e.EnCompras_Modificar_Costos_y_Precios = modificar;
        // The two rules are set as opposites. In the "apagado" row the last-cost rule is therefore
        // on, and it must have no effect while the general setting is off.
        e.EnCompras_Modificar_Al_Ultimo_Costo = !masAlto;
        e.EnCompras_Modificar_Al_Costo_Mas_Alto = masAlto;
        e.Aplicar_Utilidad_Aritmetica = true;
        QVERIFY(!guardada(DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P2"), 1, precio)}), 1, e)
                     .isEmpty());
        QCOMPARE(bd().escalar(QStringLiteral("select costo from productos where codigo = 'P2'")).toDouble(), costo);
        // A "GASTOS" purchase touches no product.
        QVERIFY(
            !guardada(DatosCompraPrueba(hoy(), 0, {PartidaPrueba(1, QStringLiteral("P2"), 1, 999)}), 1, e).isEmpty());
        // The 999 would have changed the cost in the three rows where the setting is on, so an
        // unchanged value shows that the expense purchase was passed over.
        QCOMPARE(bd().escalar(QStringLiteral("select costo from productos where codigo = 'P2'")).toDouble(), costo);
        // The last cost follows the first purchase in every row, even in "apagado", where the cost
        // itself does not move. It must not read 999 either.
        QCOMPARE(bd().escalar(bd().traducir(QStringLiteral("select [ultimo costo] from productos where codigo = 'P2'")))
                     .toDouble(),
                 precio);
    }

    // ---- stock on the edit save, always equal to the rebuild

    void existenciasCambio_data()
    {
        // An edit takes the stored lines out and puts the grid's lines in. With 3 and 2 of P1
        // stored, a grid of 3 and 1 gives 5 - 5 + 4 = 4.
        QTest::addColumn<int>("almacen");
        QTest::addColumn<int>("tiendaUsuario");
        QTest::addColumn<QList<double>>("cantidades"); // the edit's lines of P1 (then one of P2)
        QTest::addColumn<QString>("esperado");
        // Stored: P1 3 and 2, P2 4.
        QTest::newRow("sin-cambios") << 1 << 1 << QList<double>{3, 2} << "P1:5,0,0,0,0|P2:4,0,0,0,0";
        QTest::newRow("segunda-linea-a-1") << 1 << 1 << QList<double>{3, 1} << "P1:4,0,0,0,0|P2:4,0,0,0,0";
        // The purchase belongs to warehouse 2 and is edited by a user of store 1. The units must
        // stay in the second column and not move to the user's store.
        QTest::newRow("almacen2-cambiada-en-tienda-1") << 2 << 1 << QList<double>{3, 1} << "P1:0,4,0,0,0|P2:0,4,0,0,0";
        // A purchase outside the warehouses adds no stock when saved, so the edit must not take
        // any back: the figures stay at zero instead of falling below it.
        QTest::newRow("gastos") << 0 << 1 << QList<double>{7} << "P1:0,0,0,0,0|P2:0,0,0,0,0";
    }
    void existenciasCambio()
    {
        QFETCH(int, almacen);
        QFETCH(int, tiendaUsuario);
        QFETCH(QList<double>, cantidades);
        QFETCH(QString, esperado);
        // Saved from the store with the warehouse's own number, or from store 1 for warehouse 0.
        // The edit below uses tiendaUsuario, which may be another store.
        const QString clave = guardada(DatosCompraPrueba(hoy(), almacen,
                                                         {PartidaPrueba(1, QStringLiteral("P1"), 3, 10),
                                                          PartidaPrueba(2, QStringLiteral("P1"), 2, 10),
                                                          PartidaPrueba(3, QStringLiteral("P2"), 4, 10)}),
                                       almacen ? almacen : 1);
        QVERIFY(!clave.isEmpty());
        QList<PartidaCompra> partidas;
        // The size before the append plus one numbers the lines from 1, and the P2 line after the
        // loop takes the next number.
        for (double c : cantidades)
            partidas << PartidaPrueba(int(partidas.size()) + 1, QStringLiteral("P1"), c, 10);
        partidas << PartidaPrueba(int(partidas.size()) + 1, QStringLiteral("P2"), 4, 10);
        DatosCompra d = DatosCompraPrueba(hoy(), almacen, partidas);
        const ResultadoGuardadoCompra r = cambiar(clave, d, 7, tiendaUsuario);
        QVERIFY(r.guardado);
        QCOMPARE(Existencias(bd(), {"P1", "P2"}).join(QLatin1Char('|')), esperado);
        CompararConReconstruccion(bd(), {"P1", "P2", "P3"});
        // The store and the movement stay as stored, on the header and lines.
        const int tienda = almacen ? almacen : 1;
        // Counts the lines that carry the original store and warehouse. For "gastos" three lines
        // were stored and the edit has two, so a total of 2 also shows that the old lines were
        // replaced and not added to.
        QCOMPARE(Contar(bd(),
                        QStringLiteral("select count(*) from [compras detalles] where tienda = ? and almacen = ?"),
                        {tienda, almacen}),
                 int(partidas.size()));
        QCOMPARE(bd().escalar(QStringLiteral("select tienda from compras")).toInt(), tienda);
    }

    void cambioDeProveedor()
    {
        const QString clave = guardada(DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P1"), 1, 100)}));
        // 1 x 100 with 16 percent VAT is 116.00, all of it owed to supplier 7.
        QCOMPARE(SaldosProveedores(bd()), QStringList({"7=116.00", "8=0.00"}));
        const ResultadoGuardadoCompra r = cambiar(
            clave, DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P1"), 2, 100)}, 8));
        QVERIFY(r.guardado);
        // The edit changes the supplier and the quantity together. Supplier 7 must get back the
        // stored 116.00, not the new total, and supplier 8 must be charged the new 2 x 100 x 1.16
        // = 232.00.
        QCOMPARE(SaldosProveedores(bd()), QStringList({"7=0.00", "8=232.00"}));
        CompararConMantenimiento(bd());
        QCOMPARE(Contar(bd(), QStringLiteral("select count(*) from [compras detalles] where proveedor = 8")), 1);
    }

    // ---- orders

    void ordenes()
    {
        // Order 1 has two lines so that it can be filled in part. Order 3 asks for P1 as well,
        // which shows that a purchase line fills the order it names and not just one with the same
        // product.
        OrdenCompraPrueba(bd(), QStringLiteral("1-O"), 7, {{"P1", 5}, {"P2", 2}});
        OrdenCompraPrueba(bd(), QStringLiteral("2-O"), 7, {{"P3", 4}});
        OrdenCompraPrueba(bd(), QStringLiteral("3-O"), 7, {{"P1", 1}});
        // Puts the order's status and what each of its lines still waits for into one text, by
        // item, so "BACKORDER,0,1" is a filled first line and one unit pending on the second.
        auto estado = [this](const QString &orden) {
            QStringList r{bd().escalar(bd().traducir(QStringLiteral("select status from [ordenes de compra] "
                                                                    "where orden = ?")),
                                       {orden})
                              .toString()};
            Consulta c(bd(), bd().traducir(QStringLiteral("select surtir from [ordenes de compra detalles] "
                                                          "where orden = ? order by item")));
            c << orden;
            c.ejecutar();
            while (c.siguiente())
                r << QString::number(c.valor(0).toDouble());
            return r.join(QLatin1Char(','));
        };
        const QString clave = guardada(
            DatosCompraPrueba(hoy(), 1,
                              {PartidaPrueba(1, QStringLiteral("P1"), 5, 10, 16, QStringLiteral("1-O")),
                               PartidaPrueba(2, QStringLiteral("P2"), 1, 10, 16, QStringLiteral("1-O")),
                               PartidaPrueba(3, QStringLiteral("P3"), 4, 10, 16, QStringLiteral("2-O"))}));
        QVERIFY(!clave.isEmpty());
        // Order 1 asked for 5 and 2 and received 5 and 1, which leaves 0 and 1. Order 2 received
        // its whole 4. Order 3 was not named and keeps its unit.
        QCOMPARE(estado(QStringLiteral("1-O")), QStringLiteral("BACKORDER,0,1"));
        QCOMPARE(estado(QStringLiteral("2-O")), QStringLiteral("SURTIDO,0"));
        QCOMPARE(estado(QStringLiteral("3-O")), QStringLiteral("POR SURTIR,1"));
        // The edit drops the line of order 2 and moves P1 to order 3.
        const ResultadoGuardadoCompra r = cambiar(
            clave, DatosCompraPrueba(hoy(), 1,
                                     {PartidaPrueba(1, QStringLiteral("P1"), 1, 10, 16, QStringLiteral("3-O")),
                                      PartidaPrueba(2, QStringLiteral("P2"), 2, 10, 16, QStringLiteral("1-O"))}));
        QVERIFY(r.guardado);
        // The first save's fill is given back before the new lines count. P1 of order 1 returns to
        // 5; its P2 goes from 1 back to 2 and then down to 0. Order 2 is whole again, and order 3
        // gets its one unit of P1.
        QCOMPARE(estado(QStringLiteral("1-O")), QStringLiteral("BACKORDER,5,0"));
        QCOMPARE(estado(QStringLiteral("2-O")), QStringLiteral("POR SURTIR,4"));
        QCOMPARE(estado(QStringLiteral("3-O")), QStringLiteral("SURTIDO,0"));
    }

    void ordenRechazada_data()
    {
        // The order is put on the second line, and the messages name that line.
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no-existe") << "9-O"
                                   << "La orden de compra 9-O de la partida 2 no se encuentra";
        QTest::newRow("baja") << "4-O"
                              << "La orden de compra 4-O de la partida 2 está dada de baja";
        QTest::newRow("otro-proveedor") << "5-O"
                                        << "La orden de compra 5-O de la partida 2 es de otro proveedor";
    }
    void ordenRechazada()
    {
        QFETCH(QString, orden);
        QFETCH(QString, mensaje);
        // Order 1-O is good and belongs to the first line. Its 5 pending units show at the end
        // whether any of that line's fill survived the refusal of the second.
        OrdenCompraPrueba(bd(), QStringLiteral("1-O"), 7, {{"P1", 5}});
        OrdenCompraPrueba(bd(), QStringLiteral("4-O"), 7, {{"P2", 5}}, QStringLiteral("BAJA"));
        OrdenCompraPrueba(bd(), QStringLiteral("5-O"), 8, {{"P2", 5}});
        const DatosCompra d = DatosCompraPrueba(
            hoy(), 1,
            {PartidaPrueba(1, QStringLiteral("P1"), 1, 10, 16, QStringLiteral("1-O")),
             PartidaPrueba(2, QStringLiteral("P2"), 1, 10, 16, orden)});
        for (bool alta : {true, false}) {
            // The edit turn first saves a plain purchase without an order, so it leaves the
            // pending units of 1-O untouched. On the add turn there is no purchase yet.
            const QString clave = alta ? QString()
                                       : guardada(DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, "P1", 1, 10)}));
            ContextoGuardadoCompra ctx = contexto();
            ctx.clave = clave;
            ctx.proveedorAnterior = 7;
            // Counted after the stored purchase is in place: 0 lines on the add turn and 1 on the
            // edit turn.
            const int antes = Contar(bd(), QStringLiteral("select count(*) from [compras detalles]"));
            const ResultadoGuardadoCompra r = Guardar(ctx, d, alta);
            QVERIFY(!r.guardado);
            QVERIFY(r.rechazo);
            QCOMPARE(r.rechazo->mensaje, mensaje);
            // fila counts from 1, like the line number in the message, and is not a list index.
            QCOMPARE(r.rechazo->fila, 2);
            QCOMPARE(Contar(bd(), QStringLiteral("select count(*) from [compras detalles]")), antes);
        }
        // Read after both turns, so neither the refused add nor the refused edit may have taken
        // its unit of P1 from the order.
        QCOMPARE(bd().escalar(bd().traducir(QStringLiteral("select surtir from [ordenes de compra detalles] "
                                                           "where orden = '1-O'")))
                     .toDouble(),
                 5.0);
    }

    // ---- the edit save over a row changed elsewhere

    void cambioSobreFilaVieja_data()
    {
        // cambio is the statement the other workstation runs between the loading and the saving of
        // the purchase. The refusal must name what was found, either the row gone or its new
        // status.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("eliminada") << "delete from compras"
                                   << "No se encuentra la compra 1-A: otro equipo la eliminó";
        QTest::newRow("cancelada") << "update compras set status = 'BAJA'"
                                   << "La compra 1-A ya no se puede modificar: otro equipo la cambió a BAJA";
        QTest::newRow("liquidada") << "update compras set status = 'LIQUIDADA'"
                                   << "La compra 1-A ya no se puede modificar: otro equipo la cambió a LIQUIDADA";
    }
    void cambioSobreFilaVieja()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, mensaje);
        const QString clave = guardada(DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P1"), 3, 10)}));
        // Run straight against the tables: it changes or deletes the header alone and leaves the
        // stock and the lines as the save wrote them.
        bd().ejecutar(cambio);
        const ResultadoGuardadoCompra r = cambiar(
            clave, DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P1"), 9, 10)}));
        QVERIFY(!r.guardado);
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        QCOMPARE(Existencias(bd(), {"P1"}), QStringList({"P1:3,0,0,0,0"}));
        // The stored line of 3 must still be there and not the 9 of the refused edit. This holds
        // for "eliminada" too, where only the header row was deleted.
        QCOMPARE(Contar(bd(), QStringLiteral("select count(*) from [compras detalles] where cantidad = 3")), 1);
    }

    // ---- a failure at each step leaves nothing

    void fallaSinRastro_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("rotura");
        // Each break is tried on both saves, since the edit also has a stored purchase that must
        // come through as it was.
        for (bool alta : {true, false}) {
            const QString a = alta ? QStringLiteral("alta-") : QStringLiteral("cambio-");
            QTest::newRow(qPrintable(a + "producto")) << alta << "producto";
            QTest::newRow(qPrintable(a + "caducidad")) << alta << "caducidad";
            QTest::newRow(qPrintable(a + "saldos")) << alta << "saldos";
            QTest::newRow(qPrintable(a + "ordenes")) << alta << "ordenes";
            QTest::newRow(qPrintable(a + "existencias")) << alta << "existencias";
        }
    }
    void fallaSinRastro()
    {
        QFETCH(bool, alta);
        QFETCH(QString, rotura);
        OrdenCompraPrueba(bd(), QStringLiteral("1-O"), 7, {{"P1", 5}});
        Empresa e;
        // The cost and price update has to be on for the "producto" break to be reached. It also
        // needs the financial margin rule: the arithmetic one would price a margin of 100 at twice
        // the cost and not fail.
        e.EnCompras_Modificar_Costos_y_Precios = true;
        e.EnCompras_Modificar_Al_Ultimo_Costo = true;
        e.Aplicar_Utilidad_Financiera = true;
        const QString clave = alta ? QString()
                                   : guardada(
                                       DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P1"), 2, 10)}));
        // The stock, the line count and the product columns are read before anything is broken.
        // For the edit they therefore include the purchase just stored.
        const QStringList antes = Existencias(bd(), {"P1", "P2"});
        const int lineas = Contar(bd(), QStringLiteral("select count(*) from [compras detalles]"));
        // A text of the product columns the save may change. The margin is left out, as the
        // "producto" break changes it on purpose. The query after the save must keep the same
        // columns and order.
        const QString productos = [&] {
            Consulta c(bd(), bd().traducir(QStringLiteral("select codigo, proveedor1, costo, [ultimo costo] "
                                                          "from productos order by codigo")));
            c.ejecutar();
            QStringList r;
            while (c.siguiente())
                r << c.valor(0).toString() + c.valor(1).toString() + c.valor(2).toString() + c.valor(3).toString();
            return r.join(QLatin1Char(';'));
        }();
        // The purchase below is from supplier 8, so the order has to be as well. Otherwise the
        // save would be refused for another supplier's order before it reached the step under
        // test.
        bd().ejecutar(bd().traducir(QStringLiteral("update [ordenes de compra] set proveedor = 8")));
        // The line breaks are put on the second line, behind a good first line with an order, so
        // the work done for the first has to be undone. Supplier 8 marks whatever the failed save
        // might leave behind.
        DatosCompra d = DatosCompraPrueba(hoy(), 1,
                                          {PartidaPrueba(1, QStringLiteral("P1"), 4, 20, 16, QStringLiteral("1-O")),
                                           PartidaPrueba(2, QStringLiteral("P2"), 1, 30)},
                                          8);
        if (rotura == QLatin1String("producto")) // a margin of 100 cannot be priced financially
            bd().ejecutar(QStringLiteral("update productos set utilidad1 = 100 where codigo = 'P2'"));
        else if (rotura == QLatin1String("caducidad")) // the checks were passed by
            d.Partidas[1].Caducidad = QStringLiteral("31/02/2026");
        else if (rotura == QLatin1String("saldos"))
            bd().ejecutar(bd().traducir(QStringLiteral("drop table [cxp detalles]")));
        else if (rotura == QLatin1String("ordenes"))
            bd().ejecutar(bd().traducir(QStringLiteral("drop table [ordenes de compra detalles]")));
        else
            d.Partidas[1].Cantidad = -1; // P2 has none: refused inside the unit
        // The validation is not called first: the save itself has to stop on these faults.
        ContextoGuardadoCompra ctx = contexto();
        ctx.empresa = e;
        ctx.clave = clave;
        ctx.proveedorAnterior = 7;
        bool fallo = false;
        // The saves are called directly and not through Guardar, since an exception is an expected
        // outcome here and needs no warning in the log. A refusal counts as a failure just as an
        // exception does.
        try {
            const ResultadoGuardadoCompra r = alta ? GuardarCompra(ctx, d) : GuardarCambiosCompra(ctx, d);
            fallo = !r.guardado;
            if (rotura == QLatin1String("existencias")) {
                QVERIFY(r.rechazo);
                // P2 has no stock, so taking 1 out would leave -1, the figure the message must
                // carry.
                QCOMPARE(r.rechazo->mensaje,
                         MensajeExistenciasNegativas(QStringLiteral("almacen1"), QStringLiteral("P2"), -1));
            }
        } catch (const ErrorVeltrano &) {
            fallo = true;
        }
        QVERIFY(fallo);
        QCOMPARE(Existencias(bd(), {"P1", "P2"}), antes);
        QCOMPARE(Contar(bd(), QStringLiteral("select count(*) from [compras detalles]")), lineas);
        // The add must leave no header and the edit exactly the one it started from.
        QCOMPARE(Contar(bd(), QStringLiteral("select count(*) from compras")), alta ? 0 : 1);
        // The stored purchase is from supplier 7. A header with supplier 8 would be either an add
        // left behind or an edit half written.
        QCOMPARE(Contar(bd(), QStringLiteral("select count(*) from compras where proveedor = 8")), 0);
        Consulta c(bd(), bd().traducir(QStringLiteral("select codigo, proveedor1, costo, [ultimo costo] "
                                                      "from productos order by codigo")));
        c.ejecutar();
        QStringList despues;
        while (c.siguiente())
            despues << c.valor(0).toString() + c.valor(1).toString() + c.valor(2).toString() + c.valor(3).toString();
        QCOMPARE(despues.join(QLatin1Char(';')), productos);
    }

    // ---- two workstations at once

    void foliosConcurrentes()
    {
        // Taken once on the main thread. Each thread then opens its own connection to the same
        // database, as separate workstations would.
        const DestinoConexion destino = bd().destino();
        constexpr int kEquipos = 4;
        std::vector<std::thread> hilos;
        // Sized in advance so that each thread writes its own element and the vectors do not grow
        // meanwhile; no lock is needed for them.
        std::vector<ResultadoGuardadoCompra> r(kEquipos);
        std::vector<QString> errores(kEquipos);
        const DatosCompra d = DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P1"), 1, 10)});
        for (int i = 0; i < kEquipos; ++i)
            hilos.emplace_back([&, i] {
                ContextoGuardadoCompra ctx = contexto();
                ctx.bd = BaseDatos::abrir(destino);
                // An exception that leaves a thread function ends the whole program, so the error
                // text is kept and shown after the join.
                try {
                    r[i] = GuardarCompra(ctx, d);
                } catch (const ErrorVeltrano &e) {
                    errores[i] = e.descripcion();
                }
            });
        // The results may be read only once the threads have ended, and a std::thread must be
        // joined before it is destroyed.
        for (std::thread &h : hilos)
            h.join();
        QStringList claves;
        for (int i = 0; i < kEquipos; ++i) {
            QVERIFY2(r[i].guardado, qPrintable(errores[i]));
            claves << r[i].clave;
        }
        // Which thread gets which folio is down to timing, so the keys are sorted. Four different
        // keys without a gap show that no folio was given twice or skipped.
        claves.sort();
        QCOMPARE(claves, QStringList({"1-A", "2-A", "3-A", "4-A"}));
        // Four purchases of one unit add up to 4; a smaller figure would mean that one save
        // overwrote the stock another had just written.
        QCOMPARE(Existencias(bd(), {"P1"}), QStringList({"P1:4,0,0,0,0"}));
    }

    // Two purchases that take back the last units of one product: the check
    // before the save passes for both, the unit refuses the second.
    void ultimasUnidades()
    {
        QVERIFY(!guardada(DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P1"), 3, 10)})).isEmpty());
        const DatosCompra d = DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P1"), -2, 10)});
        Sesion s;
        // Checked while the 3 units are all there: 3 - 2 leaves 1, so nothing is refused. Either
        // purchase would pass on its own.
        QVERIFY(!ValidarCompra(bd(), d, Empresa{}, s));
        const DestinoConexion destino = bd().destino();
        ResultadoGuardadoCompra r1, r2;
        QString e1, e2;
        // The results are passed as pointers because std::thread copies its arguments; a copied
        // result would be lost with the thread.
        auto guardar = [&](ResultadoGuardadoCompra *r, QString *e) {
            ContextoGuardadoCompra ctx = contexto();
            ctx.bd = BaseDatos::abrir(destino);
            try {
                *r = GuardarCompra(ctx, d);
            } catch (const ErrorVeltrano &error) {
                *e = error.descripcion();
            }
        };
        std::thread a(guardar, &r1, &e1);
        std::thread b(guardar, &r2, &e2);
        a.join();
        b.join();
        // The loser must come back as an ordinary refusal. An error text here, from a lock for
        // instance, would mean the two saves collided instead of waiting for each other.
        QVERIFY2(e1.isEmpty() && e2.isEmpty(), qPrintable(e1 + e2));
        QCOMPARE(int(r1.guardado) + int(r2.guardado), 1);
        const ResultadoGuardadoCompra &refusada = r1.guardado ? r2 : r1;
        QVERIFY(refusada.rechazo);
        // The -1 is 1 - 2: the second save worked with the stock left by the first, not with the 3
        // that the earlier check had seen.
        QCOMPARE(refusada.rechazo->mensaje,
                 MensajeExistenciasNegativas(QStringLiteral("almacen1"), QStringLiteral("P1"), -1));
        QCOMPARE(Existencias(bd(), {"P1"}), QStringList({"P1:1,0,0,0,0"}));
        CompararConReconstruccion(bd(), {"P1"});
    }

    // An edit that waits for a cancel under way on another workstation reads
    // the cancelled row once that lands, and is refused.
    void cambioContraBaja()
    {
        const QString clave = guardada(DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P1"), 3, 10)}));
        const BaseDatos otra = BaseDatos::abrir(bd().destino());
        // The unit is opened before the update so that the cancel stays unconfirmed and holds the
        // row. It sits in a pointer so that the test can end it at a chosen moment.
        auto baja = std::make_unique<UnidadDeTrabajo>(otra);
        otra.ejecutar(QStringLiteral("update compras set status = 'BAJA' where compra = ?"), {clave});
        // Atomic because it is read while the thread is still running. r and error are plain
        // variables and are read only after the join.
        std::atomic<bool> listo{false};
        ResultadoGuardadoCompra r;
        QString error;
        const DestinoConexion destino = bd().destino();
        std::thread cambio([&] {
            ContextoGuardadoCompra ctx = contexto();
            ctx.bd = BaseDatos::abrir(destino);
            ctx.clave = clave;
            ctx.proveedorAnterior = 7;
            try {
                // The date comes from the local clock here, because hoy() would query the main
                // thread's connection from this thread.
                r = GuardarCambiosCompra(
                    ctx, DatosCompraPrueba(QDate::currentDate(), 1, {PartidaPrueba(1, QStringLiteral("P1"), 9, 10)}));
            } catch (const ErrorVeltrano &e) {
                error = e.descripcion();
            }
            listo = true;
        });
        // Gives the edit time to reach the held row. Had it not waited there, it would have
        // finished by now and listo would be true.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QVERIFY(!listo);
        // The cancel is confirmed first and its unit closed next; after that the waiting edit can
        // go on, so the join comes last.
        baja->confirmar();
        baja.reset();
        cambio.join();
        // The wait itself must not end in an error: the edit has to go through to the refusal.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!r.guardado);
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje,
                 QStringLiteral("La compra 1-A ya no se puede modificar: otro equipo la cambió a BAJA"));
        QCOMPARE(Existencias(bd(), {"P1"}), QStringList({"P1:3,0,0,0,0"}));
    }

    // ---- the last price and the stock check's grouping

    void ultimoPrecio()
    {
        // With no purchase on file the price passed in, 50, comes back unchanged.
        QCOMPARE(UltimoPrecioProveedor(bd(), 7, QStringLiteral("P1"), 50), 50.0);
        QVERIFY(!guardada(DatosCompraPrueba(QDate(2026, 1, 5), 1, {PartidaPrueba(1, QStringLiteral("P1"), 1, 41)}))
                     .isEmpty());
        QVERIFY(!guardada(DatosCompraPrueba(QDate(2026, 2, 5), 1, {PartidaPrueba(1, QStringLiteral("P1"), 1, 43)}))
                     .isEmpty());
        // Saved last but dated between the other two, so the price of 43 expected below can come
        // only from the latest date and not from the latest save.
        QVERIFY(!guardada(DatosCompraPrueba(QDate(2026, 1, 20), 1, {PartidaPrueba(1, QStringLiteral("P1"), 1, 42)}))
                     .isEmpty());
        // Later than the others but from supplier 8: it must not reach supplier 7's price.
        QVERIFY(!guardada(DatosCompraPrueba(QDate(2026, 3, 5), 1, {PartidaPrueba(1, QStringLiteral("P1"), 1, 99)}, 8))
                     .isEmpty());
        QCOMPARE(UltimoPrecioProveedor(bd(), 7, QStringLiteral("P1"), 50), 43.0);
        // Cancelled purchases count too.
        bd().ejecutar(QStringLiteral("update compras set status = 'BAJA'"));
        QCOMPARE(UltimoPrecioProveedor(bd(), 8, QStringLiteral("P1"), 50), 99.0);
        // Supplier 8 has sold P1 but not P2, so the price passed in comes back again.
        QCOMPARE(UltimoPrecioProveedor(bd(), 8, QStringLiteral("P2"), 50), 50.0);
    }

    void checarEntrada_data()
    {
        // With anteriores the stored 4 are taken back before the grid counts. The add has 5 to
        // draw on: -3 and -3 leave -1. The edit has 5 - 4 = 1: -1.5 leaves -0.5, while 0.5 and
        // -0.5 cancel out and leave 1. Reaching exactly 0, as -2 and -3 do, is allowed.
        QTest::addColumn<QList<double>>("cantidades"); // lines of "p1" / "P1" in the grid
        QTest::addColumn<bool>("anteriores");
        QTest::addColumn<QString>("mensaje");
        // Stored purchase: 4 of P1; stock 4 + 1 typed elsewhere = 5.
        QTest::newRow("alta-pasa") << QList<double>{-2, -3} << false << "";
        QTest::newRow("alta-negativa") << QList<double>{-3, -3} << false
                                       << "No se permiten existencias negativas para ALMACEN1 del código P1"
                                          "\r\rExistencias = -1";
        QTest::newRow("cambio-cuenta-lo-guardado")
            << QList<double>{-1.5, 0} << true
            << "No se permiten existencias negativas para ALMACEN1 del código P1\r\rExistencias = -0.5";
        QTest::newRow("cambio-pasa") << QList<double>{0.5, -0.5} << true << "";
    }
    void checarEntrada()
    {
        QFETCH(QList<double>, cantidades);
        QFETCH(bool, anteriores);
        QFETCH(QString, mensaje);
        const QString clave = guardada(DatosCompraPrueba(hoy(), 1, {PartidaPrueba(1, QStringLiteral("P1"), 4, 10)}));
        // Set by hand to the 4 purchased plus 1 from elsewhere, so that the add and the edit start
        // from different amounts.
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 5 where codigo = 'P1'"));
        // The same product in two spellings. The lines must be added together whatever the case,
        // since in "alta-negativa" each -3 alone would leave 2 and pass.
        const QList<LineaExistencia> lineas{{QStringLiteral("P1"), cantidades.at(0)},
                                            {QStringLiteral("p1"), cantidades.at(1)}};
        const auto r = ChecarExistenciasEntrada(bd(), QStringLiteral("compras"), QStringLiteral("compra"), clave,
                                                QStringLiteral("ALMACEN1"), anteriores, lineas, false);
        QCOMPARE(r.value_or(QString()), mensaje);
        // The last argument switches the check off: even 100 units out of 5 are then let through.
        QVERIFY(!ChecarExistenciasEntrada(bd(), QStringLiteral("compras"), QStringLiteral("compra"), clave,
                                          QStringLiteral("ALMACEN1"), anteriores, {{"P1", -100}}, true));
    }
};

// The class is declared with Q_OBJECT inside a source file, so its generated moc code has to be
// included after it, as the next line does.
VELTRANO_PRUEBA(TstGuardadoCompra)
#include "tst_guardadocompra.moc"
