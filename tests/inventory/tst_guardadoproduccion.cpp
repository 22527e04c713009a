// The production order's checks, saves and finish on both database kinds:
// the rows as stored through the cost chain, the consumption and finished
// quantity moved per code in warehouse 1 against its rebuild, the finish
// dialog's state table, the edit's refusals of a row changed elsewhere and its
// month lock, a failure at each step leaving nothing, two workstations at
// once, and the finish dialog itself.
#include "listaprueba.h"
#include "produccionprueba.h"
#include "sesionprueba.h"

#include "common/sesion/entorno.h"
#include "inventory/produccion/frmproducciont.h"
#include "inventory/produccion/guardadoproduccion.h"
#include "platform/error.h"

#include "registropruebas.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Turns a stored value into text so that rows from both database kinds compare as plain string
// lists. Every expected row in these tests depends on its formats, so changing one changes what
// they must say.
QString Texto(const QVariant &v)
{
    // Null is asked before the type because a null column can still carry a date or number type,
    // and would otherwise print as an empty date or a 0.
    if (v.isNull())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    // A column may come back as a date or as a date with time. Midnight prints as the date alone,
    // so a stored fecha reads 2026-03-10 either way, while a finish time such as 14:30:15 keeps
    // its hour. A finish stored exactly at midnight would lose it here.
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        return t.time() == QTime(0, 0) ? t.date().toString(Qt::ISODate)
                                       : t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    // Twelve significant digits hide binary noise yet keep what the cost chain needs: 102.5 prints
    // as 102.5, and 0.499999995 keeps its nine digits instead of turning into 0.5.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 12);
    return v.toString();
}

// One stored row, its columns in the order asked.
QStringList Fila(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    // Only the first row is read, so a query over several rows must aggregate or filter. With no
    // row the list is empty, which is how the tests of a deleted order recognise it.
    Consulta c(bd, bd.traducir(sql));
    c.enlazar(valores).ejecutar();
    QStringList r;
    if (c.siguiente())
        for (int i = 0; i < c.columnas(); ++i)
            r << Texto(c.valor(i));
    return r;
}

// Keeps the time even at midnight, unlike Texto, and uses the same word for an absent value, so
// what LeerTermino returns can be compared with the termino column read through Fila.
QString Momento(const std::optional<QDateTime> &t)
{
    return t ? t->toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QStringLiteral("null");
}

// Two different finish moments, neither at midnight: the first closes an order in the setup and
// the second is the one under test, so a date left unchanged cannot pass for a date replaced.
const QDateTime kTermino1(QDate(2026, 3, 10), QTime(14, 30, 15));
const QDateTime kTermino2(QDate(2026, 3, 12), QTime(9, 5, 0));

} // namespace

// Qt Test runs init and cleanup around each data row of each slot, so each row starts from a new
// session with the same four products and the order series at its beginning. That is why the tests
// can expect the key 1-A and query the order tables without a filter. A slot ending in _data feeds
// the slot of the same name.
class TstGuardadoProduccion : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Usable only between init and cleanup, since it reads through the session they create and
    // destroy.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    // The order matters: Almacen1 returns its code:stock entries in it, and the expected lists are
    // written as PT, X, Y, Z. PT is the product being made and the others are components.
    const QStringList kCodigos{"PT", "X", "Y", "Z"};

    // The surroundings of a save as the window would give them. An empty key goes with a new order
    // and the order's key with an edit. Each call returns a fresh copy, so a test can change the
    // user, the company options or the loaded date for itself alone.
    ContextoGuardadoProduccion contexto(const QString &clave = QString(), bool administrador = false,
                                        bool gerente = false) const
    {
        ContextoGuardadoProduccion c;
        c.bd = bd();
        c.sesion.Usuario = QStringLiteral("PRODUCCION");
        c.sesion.Equipo = QStringLiteral("TALLER1");
        c.sesion.Administrador = administrador;
        c.sesion.Gerente = gerente;
        // The finished product takes the last cost, its prices by the
        // arithmetic margin.
        c.empresa.EnCompras_Modificar_Costos_y_Precios = true;
        // With both cost options on, an order of 10 units costing 102.5 leaves PT at 10.25 each,
        // and its 20 percent margin gives a price of 12.3. The alta test turns the first option
        // off to see both stay.
        c.empresa.EnCompras_Modificar_Al_Ultimo_Costo = true;
        c.empresa.Aplicar_Utilidad_Aritmetica = true;
        c.clave = clave;
        // Loaded today, so the month lock never stops an edit unless a test sets another date, as
        // cambioMes does.
        c.fechaCargada = QDate::currentDate();
        return c;
    }

    // A refusal comes back in the result, while a database failure arrives as an exception. That
    // one is printed with the engine's own text before it goes on, because the test runner would
    // not show those details for an uncaught exception.
    ResultadoGuardadoProduccion guardar(const DatosProduccion &d, bool alta = true, const QString &clave = QString())
    {
        try {
            return GuardarProduccion(contexto(clave), d, alta);
        } catch (const ErrorVeltrano &e) {
            qWarning("%s | %s", qPrintable(e.descripcion()), qPrintable(e.textoMotor()));
            throw;
        }
    }

    // The example order: 10 units, 2 of X at 5.125 and 1 of Y at 3 each.
    QString ordenDeDiez()
    {
        // The stock moves from X 100 and Y 50 to X 80 and Y 40, since 10 units take 2 x 10 and 1 x
        // 10. The order costs 10 x (2 x 5.125 + 3) = 132.5. Later tests count from these figures.
        const ResultadoGuardadoProduccion r = guardar(DatosProduccionPrueba(
            10, {PartidaProduccionPrueba(1, "X", 2, 5.125), PartidaProduccionPrueba(2, "Y", 1, 3)}));
        // QVERIFY returns without a value on failure, so it cannot be used in a function that
        // returns the key. Stopping the run is the alternative, as no test could go on without its
        // order.
        if (!r.guardado)
            qFatal("no se guardó la orden de prueba");
        return r.clave;
    }

    // Everything a save or a finish may touch.
    QStringList estado()
    {
        // A snapshot to compare before and after an operation that must leave no trace. The tables
        // are read through aggregates, which return one row even when empty, so the snapshot also
        // works once the order is deleted. max(obs) and max(usuario) reveal a rewritten header
        // whose figures did not change.
        QStringList r = Almacen1(bd(), kCodigos);
        r << Fila(bd(), QStringLiteral("select costo, precio1 from productos where codigo = 'PT'"));
        r << Fila(bd(), QStringLiteral("select count(*), sum(cantidad), sum(costo), max(obs), max(status), "
                                       "max(termino), max([motivo de baja]), max(usuario) from produccion"));
        r << Fila(bd(), QStringLiteral("select count(*), sum(consumo), sum(total) from [produccion detalles]"));
        return r;
    }

private Q_SLOTS:
    // The third argument is the stock in warehouse 1 that the expected lists start from: PT 5, X
    // 100, Y 50, Z 0. Z begins at zero so that any consumption of it shows as a negative stock.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        ProductoProduccion(bd(), QStringLiteral("PT"), 5, {{"utilidad1", 20}});
        ProductoProduccion(bd(), QStringLiteral("X"), 100);
        ProductoProduccion(bd(), QStringLiteral("Y"), 50);
        ProductoProduccion(bd(), QStringLiteral("Z"), 0);
    }
    // Ends the session before the next row's init builds another, so nothing saved by one row
    // reaches the next.
    void cleanup() { m_sesion.reset(); }

    // The quantity to make, a line's text longer than its column or a
    // figure that slipped past the window's checks is refused naming the
    // field; nothing is written and no stock moves.
    void partidaFueraDeSuCampo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        const QString maximo = QStringLiteral("pasa del máximo que admite: 999,999.9999.");
        // PIEZAS has six characters, one more than the column admits. The amounts of 1e16 lie far
        // beyond the limit of 999,999.9999 named in their messages.
        QTest::newRow("unidad") << "unidad"
                                << "PIEZAS"
                                << "El campo Unidad admite hasta 5 caracteres en la fila 2";
        QTest::newRow("cantidad-1e16") << "cantidad"
                                       << "1e16"
                                       << "La cantidad de la línea 2 " + maximo;
        QTest::newRow("costo-1e16") << "costo"
                                    << "1e16"
                                    << "El precio de la línea 2 " + maximo;
        QTest::newRow("a-producir-1e16") << "producir"
                                         << "1e16"
                                         << "La cantidad a producir " + maximo;
    }
    void partidaFueraDeSuCampo()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        PartidaProduccion p = PartidaProduccionPrueba(2, "Y", 1, 3);
        DatosProduccion d = DatosProduccionPrueba(10, {PartidaProduccionPrueba(1, "X", 2, 5.125), p});
        if (campo == QLatin1String("unidad"))
            d.Partidas[1].Unidad = valor;
        else if (campo == QLatin1String("cantidad"))
            d.Partidas[1].Cantidad = valor.toDouble();
        else if (campo == QLatin1String("costo"))
            d.Partidas[1].Costo = valor.toDouble();
        else
            d.Cantidad = valor.toDouble();
        // Taken before the attempt. Equal snapshots afterwards show that the refusal came before
        // any write, or that whatever was written was undone.
        const QStringList antes = estado();
        const ResultadoGuardadoProduccion r = guardar(d);
        QVERIFY(!r.guardado);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        QCOMPARE(estado(), antes);
    }

    // ---- checks

    void revisiones_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("obs");
        QTest::addColumn<int>("meses"); // the date's months before today
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<bool>("gerente");
        QTest::addColumn<QString>("mensaje");
        const QString sinObs = kSinObservacionProduccion.toString();
        const QString fuera = kFueraDeFechaProduccion.toString();
        // Two blanks count as no observation, so the text must be trimmed before it is judged.
        QTest::newRow("sin-obs-alta") << true << "  " << 0 << false << false << sinObs;
        // This row breaks both rules, with no observation and a date in the previous month. The
        // expected message fixes the order of the checks: the observation is asked first.
        QTest::newRow("sin-obs-cambio-antes-que-mes") << false << "" << 1 << false << false << sinObs;
        QTest::newRow("mes-anterior") << false << "X" << 1 << false << false << fuera;
        // Twelve months before March 2026 is March 2025. The month number is the same, so a check
        // that compared months without the year would let it through.
        QTest::newRow("mismo-mes-otro-anio") << false << "X" << 12 << false << false << fuera;
        QTest::newRow("mes-anterior-administrador") << false << "X" << 1 << true << false << "";
        QTest::newRow("mes-anterior-gerente") << false << "X" << 1 << false << true << "";
        // A new order may carry a date from another month; the lock applies to edits only. The
        // same date with alta false is refused in the row mes-anterior.
        QTest::newRow("mes-anterior-alta") << true << "X" << 1 << false << false << "";
        QTest::newRow("bien") << false << "X" << 0 << false << false << "";
    }
    void revisiones()
    {
        QFETCH(bool, alta);
        QFETCH(QString, obs);
        QFETCH(int, meses);
        QFETCH(bool, administrador);
        QFETCH(bool, gerente);
        QFETCH(QString, mensaje);
        // RevisarProduccion receives today as an argument, so a fixed date keeps these rows
        // independent of the day they run. No order is stored here; the function judges the data
        // alone.
        const QDate hoy(2026, 3, 10);
        DatosProduccion d = DatosProduccionPrueba(1, {}, hoy.addMonths(-meses));
        d.Obs = obs;
        Sesion s;
        s.Administrador = administrador;
        s.Gerente = gerente;
        const std::optional<RechazoProduccion> r = RevisarProduccion(d, alta, s, hoy);
        // No refusal becomes a null QString, which compares equal to the empty message in the
        // data. The focus is checked only for the missing observation, after the comparison has
        // proved that a refusal exists.
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        if (mensaje == kSinObservacionProduccion)
            QCOMPARE(r->foco, FocoProduccion::Observaciones);
    }

    // ---- the rows as stored

    // Ten units of a product that needs 2 of X at 5.125: the first order of
    // the series, its line, the stock and the finished product's cost.
    void alta_data()
    {
        QTest::addColumn<bool>("actualiza");
        QTest::addColumn<QStringList>("producto"); // costo, precio1 of PT
        // 10 units x 2 x 5.125 = 102.5 for the order, so 10.25 for each unit made, and 10.25 x
        // 1.20 = 12.3 as the price. In the other row the product keeps the 50 and 90 it was
        // created with.
        QTest::newRow("actualiza-costo") << true << QStringList{"10.25", "12.3"};
        QTest::newRow("sin-actualizar") << false << QStringList{"50", "90"};
    }
    void alta()
    {
        QFETCH(bool, actualiza);
        ContextoGuardadoProduccion ctx = contexto();
        ctx.empresa.EnCompras_Modificar_Costos_y_Precios = actualiza;
        DatosProduccion d = DatosProduccionPrueba(10, {PartidaProduccionPrueba(1, "X", 2, 5.125)}, QDate(2026, 3, 10));
        d.Folio = 99; // the window's folio: the series' next one is stored
        const ResultadoGuardadoProduccion r = GuardarProduccion(ctx, d, true);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("1-A"));
        QCOMPARE(r.folio, 1);
        // Besides the figures, this fixes where the stored values come from: user and workstation
        // from the session, periodo from the year of the order's date, status EN PROCESO with no
        // finish time, and the folio from the series instead of the 99 given.
        QCOMPARE(
            Fila(bd(), QStringLiteral("select produccion, serie, folio, cliente, codigo, cantidad, operadorinicia, "
                                      "operadortermina, obs, costo, fecha, status, termino, usuario, equipo, "
                                      "periodo, [motivo de baja] from produccion")),
            (QStringList{"1-A", "A", "1", "7", "PT", "10", "JUAN", "PEDRO", "ORDEN DE PRUEBA", "102.5", "2026-03-10",
                         "EN PROCESO", "null", "PRODUCCION", "TALLER1", "2026", ""}));
        QCOMPARE(Fila(bd(), QStringLiteral("select produccion, fecha, item, codigo, descripcion, unidad, cantidad, "
                                           "consumo, costo, total from [produccion detalles]")),
                 (QStringList{"1-A", "2026-03-10", "1", "X", "PRODUCTO X", "PZA", "2", "20", "5.125", "102.5"}));
        // X drops by 2 x 10 = 20 at once, but PT stays at 5: components leave when the order is
        // saved, and the finished quantity enters only when the order is finished.
        QCOMPARE(Almacen1(bd(), kCodigos), (QStringList{"PT:5", "X:80", "Y:50", "Z:0"}));
        QTEST(Fila(bd(), QStringLiteral("select costo, precio1 from productos where codigo = 'PT'")), "producto");
        // The save moves stock by differences. Comparing it with a rebuild from the stored rows
        // shows that a later recalculation would not change the figures.
        CompararConReconstruccionProduccion(bd(), kCodigos);
    }

    // The cost chain as stored: the per-unit quantity to 8 decimals, the
    // cost to 4, the consumption unrounded, the total to 4, the order's cost
    // to 2 with ties to the even cent.
    void cadenaDeCosto_data()
    {
        QTest::addColumn<double>("orden");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("costo");
        QTest::addColumn<QStringList>("linea"); // cantidad, consumo, costo, total
        QTest::addColumn<QString>("costoOrden");
        QTest::newRow("ejemplo") << 10.0 << 2.0 << 5.125 << QStringList{"2", "20", "5.125", "102.5"} << "102.5";
        // The quantity 0.123456789 is stored as 0.12345679. Times a cost of 1 it gives a total of
        // 0.1235 to four decimals, and the order's cost is 0.12.
        QTest::newRow("ocho-decimales") << 1.0 << 0.123456789 << 1.0
                                        << QStringList{"0.12345679", "0.12345679", "1", "0.1235"} << "0.12";
        // The total comes from the cost already rounded: 1.2346 x 3 = 3.7038. Multiplying the raw
        // 1.23456 would give 3.70368, stored as 3.7037, so the order of rounding shows in the last
        // digit.
        QTest::newRow("costo-cuatro-decimales")
            << 3.0 << 1.0 << 1.23456 << QStringList{"1", "3", "1.2346", "3.7038"} << "3.7";
        // 0.125 is exact in binary, so this is a true tie between 0.12 and 0.13, and the even cent
        // wins. Rounding half up would give 0.13.
        QTest::newRow("centavo-al-par") << 1.0 << 1.0 << 0.125 << QStringList{"1", "1", "0.125", "0.125"} << "0.12";
        // 0.33333333 x 1.5 = 0.499999995, nine decimals, stored whole although the per-unit
        // quantity is kept to eight. The total, 0.99999999, rounds to 1.
        QTest::newRow("consumo-sin-redondeo")
            << 1.5 << 0.33333333 << 2.0 << QStringList{"0.33333333", "0.499999995", "2", "1"} << "1";
    }
    void cadenaDeCosto()
    {
        QFETCH(double, orden);
        QFETCH(double, cantidad);
        QFETCH(double, costo);
        const DatosProduccion d = DatosProduccionPrueba(orden, {PartidaProduccionPrueba(1, "X", cantidad, costo)});
        QVERIFY(guardar(d).guardado);
        QTEST(Fila(bd(), QStringLiteral("select cantidad, consumo, costo, total from [produccion detalles]")), "linea");
        QTEST(Texto(ValorDe(bd(), QStringLiteral("select costo from produccion"))), "costoOrden");
        // CostoOrden works on the data in memory and must give the same figure as the stored
        // column, or the cost computed before saving would differ from the order's.
        QTEST(Texto(CostoOrden(d)), "costoOrden");
    }

    // A component on two lines moves by both; one no product has is stored
    // and moves nothing; one without stock goes below zero.
    void componentes()
    {
        PartidaProduccion limpia = PartidaProduccionPrueba(1, "X", 2, 1);
        limpia.Descripcion = QStringLiteral("  PIEZA 'A' ");
        // The line numbers skip 2 on purpose. They are stored as given, so the smallest is 1 and
        // the largest 5 with only four lines.
        const DatosProduccion d = DatosProduccionPrueba(2, {limpia, PartidaProduccionPrueba(3, "X", 3, 1),
                                                            PartidaProduccionPrueba(4, "NOESTA", 1, 1),
                                                            PartidaProduccionPrueba(5, "Z", 4, 1)});
        QVERIFY(guardar(d).guardado);
        // For 2 units, X loses 2 x 2 + 3 x 2 = 10 and Z loses 8, going from 0 to -8. NOESTA has no
        // product row, so its entry has no figure, yet its consumption of 2 is part of the stored
        // sum 4 + 6 + 2 + 8 = 20.
        QCOMPARE(Almacen1(bd(), {"PT", "X", "Z", "NOESTA"}), (QStringList{"PT:5", "X:90", "Z:-8", "NOESTA:"}));
        QCOMPARE(Fila(bd(), QStringLiteral("select count(*), min(item), max(item), sum(consumo) from "
                                           "[produccion detalles]")),
                 (QStringList{"4", "1", "5", "20"}));
        // The description is stored without its outer blanks and without the quotes, so it differs
        // from the text given.
        QCOMPARE(Fila(bd(), QStringLiteral("select descripcion from [produccion detalles] where item = 1")),
                 QStringList{"PIEZA A"});
        CompararConReconstruccionProduccion(bd(), kCodigos);
    }

    // The two stock statements on stored rows, each undone by the other sign.
    void mover_data()
    {
        QTest::addColumn<bool>("terminado");
        QTest::addColumn<QString>("signo");
        QTest::addColumn<QStringList>("movido");
        // The two X lines consume 4 and 6, so X moves by 10 to 90 or 110. The order makes 3 units,
        // so PT goes from 5 to 8 or 2. Each statement leaves the other's products alone.
        QTest::newRow("consumo-sale") << false << "-" << QStringList{"PT:5", "X:90", "Y:50", "Z:0"};
        QTest::newRow("consumo-vuelve") << false << "+" << QStringList{"PT:5", "X:110", "Y:50", "Z:0"};
        QTest::newRow("terminado-entra") << true << "+" << QStringList{"PT:8", "X:100", "Y:50", "Z:0"};
        QTest::newRow("terminado-sale") << true << "-" << QStringList{"PT:2", "X:100", "Y:50", "Z:0"};
    }
    void mover()
    {
        QFETCH(bool, terminado);
        QFETCH(QString, signo);
        // Two lines of X, 4 and 6; one of a code no product has; one of Y
        // consuming nothing; another order's line that must not move.
        for (const auto &[clave, item, codigo, consumo] :
             {std::tuple{"9-A", 1, "X", 4.0}, std::tuple{"9-A", 2, "X", 6.0}, std::tuple{"9-A", 3, "NOESTA", 5.0},
              std::tuple{"9-A", 4, "Y", 0.0}, std::tuple{"8-A", 1, "X", 30.0}})
            InsertarFilaValida(bd(), QStringLiteral("produccion detalles"),
                               {{"produccion", clave}, {"item", item}, {"codigo", codigo}, {"consumo", consumo}});
        // MoverProductoTerminado takes the product and its quantity from this header, while the
        // consumption comes from the lines above. The rows go in directly, without a save, so no
        // stock has moved yet.
        InsertarFilaValida(bd(), QStringLiteral("produccion"),
                           {{"produccion", "9-A"}, {"serie", "A"}, {"folio", 9}, {"codigo", "PT"}, {"cantidad", 3}});
        const QStringList antes = Almacen1(bd(), kCodigos);
        const QChar s = signo.at(0);
        const QChar contrario = s == QLatin1Char('+') ? QLatin1Char('-') : QLatin1Char('+');
        if (terminado)
            MoverProductoTerminado(bd(), QStringLiteral("9-A"), s);
        else
            MoverConsumosProduccion(bd(), QStringLiteral("9-A"), s);
        // X moves by the sum of both its lines; moving by only one would leave it 4 or 6 away.
        // Were the 30 of order 8-A included, X would be 40 away instead of 10.
        QTEST(Almacen1(bd(), kCodigos), "movido");
        if (terminado)
            MoverProductoTerminado(bd(), QStringLiteral("9-A"), contrario);
        else
            MoverConsumosProduccion(bd(), QStringLiteral("9-A"), contrario);
        // Applying the opposite sign must restore the exact starting stock. Edits and reopenings
        // rely on it, since they return what an earlier step took or added.
        QCOMPARE(Almacen1(bd(), kCodigos), antes);
    }

    // No order 9-A exists here, so the exception can only come from the sign. Anything other than
    // plus or minus is refused even when there would be nothing to move.
    void moverSignoInvalido()
    {
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, MoverConsumosProduccion(bd(), QStringLiteral("9-A"), QLatin1Char('*')));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, MoverProductoTerminado(bd(), QStringLiteral("9-A"), QLatin1Char(' ')));
    }

    // ---- finishing and reopening

    void terminar_data()
    {
        QTest::addColumn<QString>("inicial"); // abierta, cerrada (on kTermino1), baja, borrada
        QTest::addColumn<bool>("conFecha");   // the picker holds kTermino2
        QTest::addColumn<bool>("encontrada");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("fila"); // status, termino, [motivo de baja]
        QTest::addColumn<QString>("pt");       // the finished product's warehouse 1
        const QString t2 = QStringLiteral("2026-03-12 09:05:00");
        const QString cancelada = kProduccionCancelada.toString();
        // The order makes 12 units, so PT goes from 5 to 17 on finishing.
        QTest::newRow("termina") << "abierta" << true << true << "" << QStringList{"CERRADA", t2, ""} << "PT:17";
        // The order is already closed and PT already at 17. A new date replaces the old one
        // without adding the quantity again, which would give 29.
        QTest::newRow("cambia-fecha") << "cerrada" << true << true << "" << QStringList{"CERRADA", t2, ""} << "PT:17";
        // Without a date a closed order returns to EN PROCESO, and its 12 units leave again: 17 -
        // 12 = 5. On an open order, as in the next row, the same call must subtract nothing.
        QTest::newRow("reabre") << "cerrada" << false << true << "" << QStringList{"EN PROCESO", "null", ""} << "PT:5";
        QTest::newRow("abierta-sin-fecha")
            << "abierta" << false << true << "" << QStringList{"EN PROCESO", "null", ""} << "PT:5";
        // A cancelled order is refused with or without a date, and its row stays as the cancel
        // left it, including the reason that an accepted call would clear.
        QTest::newRow("baja-con-fecha") << "baja" << true << true << cancelada
                                        << QStringList{"BAJA", "null", "CANCELADA"} << "PT:5";
        QTest::newRow("baja-sin-fecha") << "baja" << false << true << cancelada
                                        << QStringList{"BAJA", "null", "CANCELADA"} << "PT:5";
        // A missing order is not a refusal: there is no message, only encontrada as false. The
        // caller has to look at both.
        QTest::newRow("borrada") << "borrada" << true << false << "" << QStringList{} << "PT:5";
    }
    void terminar()
    {
        QFETCH(QString, inicial);
        QFETCH(bool, conFecha);
        const ResultadoGuardadoProduccion g = guardar(
            DatosProduccionPrueba(12, {PartidaProduccionPrueba(1, "X", 1, 1)}));
        // A reason left from elsewhere goes when a date or its absence is stored.
        bd().ejecutar(bd().traducir(QStringLiteral("update produccion set [motivo de baja] = 'VIEJO'")));
        if (inicial == QLatin1String("cerrada")) {
            QVERIFY(TerminarProduccion(bd(), g.clave, kTermino1).encontrada);
            QCOMPARE(Almacen1(bd(), {"PT"}), QStringList{"PT:17"});
            QCOMPARE(Momento(LeerTermino(bd(), g.clave)), QStringLiteral("2026-03-10 14:30:15"));
        } else if (inicial == QLatin1String("baja")) {
            // As the cancel leaves it.
            bd().ejecutar(bd().traducir(QStringLiteral("update produccion set status = 'BAJA', cantidad = 0, "
                                                       "costo = 0, [motivo de baja] = 'CANCELADA'")));
            bd().ejecutar(bd().traducir(QStringLiteral("update [produccion detalles] set consumo = 0")));
            // The rebuild runs inside a unit of work and has to be confirmed before the next step
            // reads the stock.
            UnidadDeTrabajo t(bd());
            RecalcularExistenciasAlmacenes(bd(), ListaCodigos{false, kCodigos}, 1);
            t.confirmar();
        } else if (inicial == QLatin1String("borrada")) {
            // As the delete leaves it, its stock rebuilt.
            bd().ejecutar(bd().traducir(QStringLiteral("delete from [produccion detalles]")));
            bd().ejecutar(QStringLiteral("delete from produccion"));
            UnidadDeTrabajo t(bd());
            RecalcularExistenciasAlmacenes(bd(), ListaCodigos{false, kCodigos}, 1);
            t.confirmar();
        }
        // Read after the setup because it depends on the case: 88 for an open or closed order, 100
        // once it was cancelled or deleted. Neither finishing nor reopening may change it.
        const QString componente = Almacen1(bd(), {"X"}).constFirst();
        const ResultadoTerminoProduccion r = TerminarProduccion(bd(), g.clave,
                                                                conFecha ? std::optional(kTermino2) : std::nullopt);
        QTEST(r.encontrada, "encontrada");
        QTEST(r.rechazo ? r.rechazo->mensaje : QString(), "mensaje");
        QTEST(Fila(bd(), QStringLiteral("select status, termino, [motivo de baja] from produccion")), "fila");
        QTEST(Almacen1(bd(), {"PT"}).constFirst(), "pt");
        // The components stay as consumed.
        QCOMPARE(Almacen1(bd(), {"X"}).constFirst(), componente);
        QFETCH(QStringList, fila);
        // The deleted order has an empty expected row, so value() falls back to the word null,
        // which is also what Momento gives when LeerTermino finds no date.
        QCOMPARE(Momento(LeerTermino(bd(), g.clave)), fila.value(1, QStringLiteral("null")));
        CompararConReconstruccionProduccion(bd(), kCodigos);
    }

    // A failure of the finish's stock move or of its row leaves both.
    void terminarFalla_data()
    {
        QTest::addColumn<bool>("cerrada");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("evento");
        // FallaProduccion makes the named event on the table fail. One row breaks the stock move
        // and the next the update of the order, in both directions, so whichever runs first must
        // be undone when the other fails.
        QTest::newRow("termina-existencias") << false << "productos"
                                             << "update of almacen1";
        QTest::newRow("termina-fila") << false << "produccion"
                                      << "update";
        QTest::newRow("reabre-existencias") << true << "productos"
                                            << "update of almacen1";
        QTest::newRow("reabre-fila") << true << "produccion"
                                     << "update";
    }
    void terminarFalla()
    {
        QFETCH(bool, cerrada);
        QFETCH(QString, tabla);
        QFETCH(QString, evento);
        const QString clave = ordenDeDiez();
        // The order is closed before the failure is set up, since this finish has to succeed. The
        // snapshot comes after it, so reopening is compared with a finished order and PT at 15.
        if (cerrada)
            TerminarProduccion(bd(), clave, kTermino1);
        const QStringList antes = estado();
        {
            // The inner block limits the forced failure to the single call under test and removes
            // it before the state is read.
            FallaProduccion falla(bd(), tabla, evento);
            QVERIFY_THROWS_EXCEPTION(
                ErrorVeltrano, TerminarProduccion(bd(), clave, cerrada ? std::nullopt : std::optional(kTermino2)));
        }
        QCOMPARE(estado(), antes);
    }

    // ---- the edit

    void cambios_data()
    {
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<QList<PartidaProduccion>>("partidas");
        QTest::addColumn<QStringList>("almacen"); // PT, X, Y, Z
        QTest::addColumn<QStringList>("orden");   // cantidad, costo, lines
        const PartidaProduccion x = PartidaProduccionPrueba(1, "X", 2, 5.125);
        const PartidaProduccion y = PartidaProduccionPrueba(2, "Y", 1, 3);
        // 12 units take 24 of X and 12 of Y, counted from the original 100 and 50 and not from
        // what the first save left: 76 and 38. The cost is 12 x 13.25 = 159.
        QTest::newRow("de-10-a-12") << 12.0 << QList{x, y} << QStringList{"PT:5", "X:76", "Y:38", "Z:0"}
                                    << QStringList{"12", "159", "2"};
        QTest::newRow("sin-cambios") << 10.0 << QList{x, y} << QStringList{"PT:5", "X:80", "Y:40", "Z:0"}
                                     << QStringList{"10", "132.5", "2"};
        // Dropping the line of Y returns its 10 units, so Y is back at 50 and the cost falls by 30
        // to 102.5.
        QTest::newRow("linea-quitada") << 10.0 << QList{x} << QStringList{"PT:5", "X:80", "Y:50", "Z:0"}
                                       << QStringList{"10", "102.5", "1"};
        // The new line takes 0.5 x 10 = 5 of Z, which had none, and adds 5 x 2 = 10 to the cost:
        // 132.5 + 10 = 142.5.
        QTest::newRow("linea-agregada") << 10.0 << QList{x, y, PartidaProduccionPrueba(3, "Z", 0.5, 2)}
                                        << QStringList{"PT:5", "X:80", "Y:40", "Z:-5"}
                                        << QStringList{"10", "142.5", "3"};
        // Y's line is replaced by a second one of X. X loses 20 + 10 = 30 and Y recovers its 10;
        // the cost is 102.5 + 10 = 112.5.
        QTest::newRow("componente-dos-veces")
            << 10.0 << QList{x, PartidaProduccionPrueba(2, "X", 1, 1)} << QStringList{"PT:5", "X:70", "Y:50", "Z:0"}
            << QStringList{"10", "112.5", "2"};
    }
    void cambios()
    {
        QFETCH(double, cantidad);
        QFETCH(QList<PartidaProduccion>, partidas);
        const QString clave = ordenDeDiez();
        QCOMPARE(Almacen1(bd(), kCodigos), (QStringList{"PT:5", "X:80", "Y:40", "Z:0"}));
        // A mark that the edit must leave in place, unlike TerminarProduccion, which clears this
        // column. The check of NOTA below depends on it.
        bd().ejecutar(bd().traducir(QStringLiteral("update produccion set [motivo de baja] = 'NOTA'")));
        DatosProduccion d = DatosProduccionPrueba(cantidad, partidas);
        d.Obs = QStringLiteral("CAMBIADA");
        d.Cliente = 8;
        ContextoGuardadoProduccion ctx = contexto(clave);
        ctx.sesion.Usuario = QStringLiteral("OTRO");
        const ResultadoGuardadoProduccion r = GuardarProduccion(ctx, d, false);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, clave);
        QCOMPARE(r.folio, 1);
        QTEST(Almacen1(bd(), kCodigos), "almacen");
        QStringList orden = Fila(bd(), QStringLiteral("select cantidad, costo from produccion"));
        orden << Texto(ValorDe(bd(), QStringLiteral("select count(*) from [produccion detalles]")));
        QTEST(orden, "orden");
        // An edit keeps the key, series and folio, and replaces the client, the observation and
        // the user with those of whoever saves. periodo follows the date written, here today's.
        QCOMPARE(Fila(bd(), QStringLiteral("select produccion, serie, folio, cliente, obs, status, termino, usuario, "
                                           "[motivo de baja], periodo from produccion")),
                 (QStringList{clave, "A", "1", "8", "CAMBIADA", "EN PROCESO", "null", "OTRO", "NOTA",
                              QString::number(QDate::currentDate().year())}));
        // The finished product's cost follows the edited order's.
        QCOMPARE(Texto(ValorDe(bd(), QStringLiteral("select costo from productos where codigo = 'PT'"))),
                 Texto(CostoOrden(d) / cantidad));
        CompararConReconstruccionProduccion(bd(), kCodigos);
    }

    // The month lock inside the edit: the date stored, as loaded and as it
    // is now, and the one written, all in today's month unless the user is
    // an administrator or a manager.
    void cambioMes_data()
    {
        QTest::addColumn<int>("guardada"); // months before today of the stored date
        QTest::addColumn<int>("cargada");  // ... of the date the window loaded
        QTest::addColumn<int>("nueva");    // ... of the window's date
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<bool>("gerente");
        QTest::addColumn<bool>("guardado");
        QTest::newRow("mes-actual") << 0 << 0 << 0 << false << false << true;
        QTest::newRow("mes-anterior") << 1 << 1 << 1 << false << false << false;
        QTest::newRow("mes-anterior-administrador") << 1 << 1 << 1 << true << false << true;
        QTest::newRow("mes-anterior-gerente") << 1 << 1 << 1 << false << true << true;
        // The window offers a date in the current month, but the stored order belongs to the
        // previous one. It is refused, so an order cannot leave a locked month by changing its
        // date.
        QTest::newRow("traida-al-mes") << 1 << 1 << 0 << false << false << false;
        // The reverse: a current order may not be sent to a past month, so the date being written
        // is checked as well as the stored one.
        QTest::newRow("llevada-a-otro-mes") << 0 << 0 << 1 << false << false << false;
        // The stored date is in the current month and so is the new one; only the date the window
        // loaded is not. That alone is enough to refuse.
        QTest::newRow("cargada-de-otro-mes") << 0 << 1 << 0 << false << false << false;
        QTest::newRow("otro-anio-administrador") << 0 << 0 << 12 << true << false << true;
    }
    void cambioMes()
    {
        QFETCH(int, guardada);
        QFETCH(int, cargada);
        QFETCH(int, nueva);
        QFETCH(bool, administrador);
        QFETCH(bool, gerente);
        QFETCH(bool, guardado);
        const QDate hoy = QDate::currentDate();
        // Creating the order works for any month because the lock applies only to edits. addMonths
        // shortens the day when the target month is shorter, so one month back from the 31st still
        // falls in the previous month.
        const ResultadoGuardadoProduccion g = guardar(
            DatosProduccionPrueba(10, {PartidaProduccionPrueba(1, "X", 2, 1)}, hoy.addMonths(-guardada)));
        const QStringList antes = estado();
        ContextoGuardadoProduccion ctx = contexto(g.clave, administrador, gerente);
        ctx.fechaCargada = hoy.addMonths(-cargada);
        DatosProduccion d = DatosProduccionPrueba(12, {PartidaProduccionPrueba(1, "X", 2, 1)}, hoy.addMonths(-nueva));
        const ResultadoGuardadoProduccion r = GuardarProduccion(ctx, d, false);
        QCOMPARE(r.guardado, guardado);
        if (guardado) {
            // 12 units at 2 each take 24 from the original 100. When an administrator moves the
            // date a year back, periodo must follow to that year.
            QCOMPARE(Almacen1(bd(), {"X"}), QStringList{"X:76"});
            QCOMPARE(Texto(ValorDe(bd(), QStringLiteral("select periodo from produccion"))),
                     QString::number(d.Fecha.year()));
        } else {
            QCOMPARE(r.rechazo->mensaje, kFueraDeFechaProduccion.toString());
            QCOMPARE(estado(), antes);
        }
    }

    // The order changed elsewhere since it was loaded: refused, nothing
    // written.
    void cambioSobreFilaVieja_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        // The key is 1-A because each row starts with the series unused. This message names the
        // order, while the other cases use fixed texts.
        QTest::newRow("borrada") << "borrada"
                                 << "No se encuentra la orden de producción 1-A: otro equipo la eliminó";
        QTest::newRow("baja") << "baja" << kProduccionCancelada.toString();
        QTest::newRow("terminada") << "terminada" << kProduccionTerminada.toString();
        // Here only the status says CERRADA and there is no finish time. The edit is still
        // refused, so a check on termino alone would not be enough.
        QTest::newRow("cerrada-sin-fecha") << "cerrada" << kProduccionTerminada.toString();
    }
    void cambioSobreFilaVieja()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        const QString clave = ordenDeDiez();
        if (caso == QLatin1String("borrada")) {
            bd().ejecutar(bd().traducir(QStringLiteral("delete from [produccion detalles]")));
            bd().ejecutar(QStringLiteral("delete from produccion"));
        } else if (caso == QLatin1String("baja")) {
            bd().ejecutar(QStringLiteral("update produccion set status = 'BAJA'"));
        } else if (caso == QLatin1String("terminada")) {
            QVERIFY(TerminarProduccion(bd(), clave, kTermino1).encontrada);
        } else {
            bd().ejecutar(QStringLiteral("update produccion set status = 'CERRADA'"));
        }
        const QStringList antes = estado();
        // The edit asks for something clearly different, 12 of Z in place of X and Y. A partial
        // write would show in the snapshot as a changed stock or line count.
        const ResultadoGuardadoProduccion r = guardar(
            DatosProduccionPrueba(12, {PartidaProduccionPrueba(1, "Z", 1, 1)}), false, clave);
        QVERIFY(!r.guardado);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        QCOMPARE(estado(), antes);
    }

    // ---- a failure at each step leaves nothing

    void fallaSinRastro_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("cuando");
        // An edit updates almacen1 twice, up when the old consumption returns and down when the
        // new one leaves. These conditions choose which of the two fails; without them the first
        // would always be the one hit.
        const QString sube = QStringLiteral("new.almacen1 > old.almacen1");
        const QString baja = QStringLiteral("new.almacen1 < old.almacen1");
        QTest::newRow("alta-encabezado") << true << "produccion"
                                         << "insert"
                                         << "";
        QTest::newRow("alta-partidas") << true << "produccion detalles"
                                       << "insert"
                                       << "";
        QTest::newRow("alta-consumo") << true << "productos"
                                      << "update of almacen1" << baja;
        QTest::newRow("alta-costo") << true << "productos"
                                    << "update of costo"
                                    << "";
        QTest::newRow("cambio-encabezado") << false << "produccion"
                                           << "update"
                                           << "";
        QTest::newRow("cambio-devolucion") << false << "productos"
                                           << "update of almacen1" << sube;
        QTest::newRow("cambio-borrado") << false << "produccion detalles"
                                        << "delete"
                                        << "";
        QTest::newRow("cambio-partidas") << false << "produccion detalles"
                                         << "insert"
                                         << "";
        QTest::newRow("cambio-consumo") << false << "productos"
                                        << "update of almacen1" << baja;
        QTest::newRow("cambio-costo") << false << "productos"
                                      << "update of costo"
                                      << "";
    }
    void fallaSinRastro()
    {
        QFETCH(bool, alta);
        QFETCH(QString, tabla);
        QFETCH(QString, evento);
        QFETCH(QString, cuando);
        // A new order has no key and starts from empty tables. An edit needs an existing order,
        // saved before the failure is set up.
        const QString clave = alta ? QString() : ordenDeDiez();
        const QStringList antes = estado();
        // Quantity, lines, costs and observation all differ from those of ordenDeDiez, so any step
        // that survived the failure would change at least one figure of the snapshot.
        DatosProduccion d = DatosProduccionPrueba(
            12, {PartidaProduccionPrueba(1, "X", 3, 2), PartidaProduccionPrueba(2, "Z", 1, 4)});
        d.Obs = QStringLiteral("OTRA");
        {
            FallaProduccion falla(bd(), tabla, evento, cuando);
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, GuardarProduccion(contexto(clave), d, alta));
        }
        QCOMPARE(estado(), antes);
    }

    // ---- two workstations at once

    // One series, four saves: consecutive folios, and each order's
    // consumption of the one component counts.
    void foliosConcurrentes()
    {
        // Threads receive the connection's details and open their own, because a Qt database
        // connection may be used only from the thread that created it.
        const DestinoConexion destino = bd().destino();
        constexpr int kEquipos = 4;
        std::vector<std::thread> hilos;
        // Both vectors have their full size before any thread starts, so each thread writes only
        // to its own element and needs no lock.
        std::vector<ResultadoGuardadoProduccion> r(kEquipos);
        std::vector<QString> errores(kEquipos);
        const DatosProduccion d = DatosProduccionPrueba(3, {PartidaProduccionPrueba(1, "X", 1, 1)});
        for (int i = 0; i < kEquipos; ++i)
            hilos.emplace_back([&, i] {
                ContextoGuardadoProduccion ctx = contexto();
                ctx.bd = BaseDatos::abrir(destino);
                // An exception leaving a std::thread ends the whole program. It is kept as text
                // instead and shown by the checks after the threads have joined.
                try {
                    r[i] = GuardarProduccion(ctx, d, true);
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
        // Which thread gets which folio depends on timing, so the keys are sorted. What counts is
        // that there are no repeats or gaps.
        claves.sort();
        QCOMPARE(claves, QStringList({"1-A", "2-A", "3-A", "4-A"}));
        // Four orders of 3 units take 12 from 100. If one save overwrote another's update of X,
        // the stock would be above 88.
        QCOMPARE(Almacen1(bd(), {"X"}), QStringList({"X:88"}));
        CompararConReconstruccionProduccion(bd(), kCodigos);
    }

    // A second finish waits for the first and then finds the order finished:
    // the quantity comes in once.
    void terminarConcurrente()
    {
        const QString clave = ordenDeDiez();
        const BaseDatos otra = BaseDatos::abrir(bd().destino());
        // This outer unit of work is open before the first finish and keeps it uncommitted, so its
        // changes stay held until confirmar. Without it the first finish would end at once and the
        // second would have nothing to wait for.
        auto primera = std::make_unique<UnidadDeTrabajo>(otra);
        QVERIFY(TerminarProduccion(otra, clave, kTermino1).encontrada);
        // Only this flag is read while the thread runs, so it is atomic. The result and the error
        // are plain variables, read only after join. The flag is also raised after an error, so a
        // second finish that failed early is not taken for one that waits.
        std::atomic<bool> listo{false};
        ResultadoTerminoProduccion r;
        QString error;
        const DestinoConexion destino = bd().destino();
        std::thread segunda([&] {
            try {
                r = TerminarProduccion(BaseDatos::abrir(destino), clave, kTermino2);
            } catch (const ErrorVeltrano &e) {
                error = e.descripcion();
            }
            listo = true;
        });
        // The second finish gets 300 ms to reach the held order. If it were not waiting, it would
        // have ended by now and raised the flag.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QVERIFY(!listo);
        primera->confirmar();
        primera.reset();
        segunda.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(r.encontrada);
        // The 10 units come in once, 5 + 10 = 15; a second finish acting on what it saw before
        // waiting would give 25. The later date is still stored, as when a closed order changes
        // its date.
        QCOMPARE(Almacen1(bd(), {"PT"}), QStringList({"PT:15"}));
        QCOMPARE(Momento(LeerTermino(bd(), clave)), QStringLiteral("2026-03-12 09:05:00"));
        CompararConReconstruccionProduccion(bd(), kCodigos);
    }

    // An edit that waits for a cancel under way elsewhere reads the cancelled
    // row once that lands, and is refused.
    void cambioContraBaja()
    {
        const QString clave = ordenDeDiez();
        const BaseDatos otra = BaseDatos::abrir(bd().destino());
        auto baja = std::make_unique<UnidadDeTrabajo>(otra);
        // Written but not confirmed, so other connections cannot yet count on it. Only the status
        // changes, which is why the final stock is still that of the saved order.
        otra.ejecutar(QStringLiteral("update produccion set status = 'BAJA' where produccion = ?"), {clave});
        std::atomic<bool> listo{false};
        ResultadoGuardadoProduccion r;
        QString error;
        const DestinoConexion destino = bd().destino();
        std::thread cambio([&] {
            ContextoGuardadoProduccion ctx = contexto(clave);
            ctx.bd = BaseDatos::abrir(destino);
            try {
                // A save for 20 units would take 40 of X and leave 60. The check for X 80 and Y 40
                // at the end shows that the refused edit moved nothing.
                r = GuardarProduccion(ctx, DatosProduccionPrueba(20, {PartidaProduccionPrueba(1, "X", 2, 1)}), false);
            } catch (const ErrorVeltrano &e) {
                error = e.descripcion();
            }
            listo = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QVERIFY(!listo);
        // Confirming makes the cancellation visible and lets the waiting edit go on. It has to
        // read the status after the wait: one read before would still say EN PROCESO.
        baja->confirmar();
        baja.reset();
        cambio.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!r.guardado);
        QCOMPARE(r.rechazo->mensaje, kProduccionCancelada.toString());
        QCOMPARE(Almacen1(bd(), kCodigos), (QStringList{"PT:5", "X:80", "Y:40", "Z:0"}));
    }

    // ---- the finish dialog

    void dialogoAbre_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("marcado");
        QTest::addColumn<QString>("fecha");
        // What the picker shows when there is no finish date to load: today at midnight, both for
        // an open order and for a key that does not exist.
        const QString hoy = QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        QTest::newRow("terminada") << "terminada" << true << "2026-03-10 14:30:15";
        QTest::newRow("abierta") << "abierta" << false << hoy;
        QTest::newRow("no-existe") << "no-existe" << false << hoy;
    }
    void dialogoAbre()
    {
        QFETCH(QString, caso);
        const QString clave = ordenDeDiez();
        if (caso == QLatin1String("terminada"))
            TerminarProduccion(bd(), clave, kTermino1);
        // The dialog takes its order from the current record of the shared environment, so the key
        // must be set before the dialog is built. No order 99-A exists, and the dialog still
        // opens, as for an unfinished one.
        entorno().registroActual.Produccion = caso == QLatin1String("no-existe") ? QStringLiteral("99-A") : clave;
        FrmProduccionT dialogo;
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Terminar"));
        QTEST(dialogo.ConFecha->isChecked(), "marcado");
        QTEST(dialogo.Fecha->dateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), "fecha");
        QFETCH(bool, marcado);
        // The picker always holds some date, but Termino() returns one only while the box is
        // ticked. This is how the dialog tells finishing from reopening.
        QCOMPARE(dialogo.Termino().has_value(), marcado);
    }

    void dialogoAcepta_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("marcar");
        QTest::addColumn<bool>("cerrado"); // the dialog accepted and closed
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("fila"); // status, termino
        QTest::addColumn<QString>("pt");
        // The order makes 10 units, so PT goes from 5 to 15. In the next row, accepting with the
        // box unticked reopens the closed order and PT is back at 5.
        QTest::newRow("termina") << "abierta" << true << true << "" << QStringList{"CERRADA", "2026-03-12 09:05:00"}
                                 << "PT:15";
        QTest::newRow("reabre") << "cerrada" << false << true << "" << QStringList{"EN PROCESO", "null"} << "PT:5";
        // An order in process without the tick: told what is missing, left open.
        QTest::newRow("sin-fecha") << "abierta" << false << false
                                   << "Para terminar la producción marque la casilla de la fecha de término"
                                   << QStringList{"EN PROCESO", "null"} << "PT:5";
        QTest::newRow("baja") << "baja" << true << false << kProduccionCancelada.toString()
                              << QStringList{"BAJA", "null"} << "PT:5";
        // A database failure is told to the user and the dialog stays open, with the order and the
        // stock as they were.
        QTest::newRow("falla") << "falla" << true << false << "falla de prueba" << QStringList{"EN PROCESO", "null"}
                               << "PT:5";
        // An order deleted meanwhile closes the dialog as accepted with no message, in contrast to
        // the cancelled one, which keeps it open.
        QTest::newRow("no-existe") << "no-existe" << true << true << "" << QStringList{} << "PT:5";
    }
    void dialogoAcepta()
    {
        QFETCH(QString, caso);
        QFETCH(bool, marcar);
        QFETCH(QString, mensaje);
        const QString clave = ordenDeDiez();
        if (caso == QLatin1String("cerrada"))
            TerminarProduccion(bd(), clave, kTermino1);
        else if (caso == QLatin1String("baja"))
            bd().ejecutar(QStringLiteral("update produccion set status = 'BAJA'"));
        entorno().registroActual.Produccion = clave;
        FrmProduccionT dialogo;
        dialogo.show();
        // The deletion comes after the dialog has loaded the order, as when another workstation
        // removes it while the dialog is on screen.
        if (caso == QLatin1String("no-existe")) {
            bd().ejecutar(bd().traducir(QStringLiteral("delete from [produccion detalles]")));
            bd().ejecutar(QStringLiteral("delete from produccion"));
        }
        dialogo.ConFecha->setChecked(marcar);
        dialogo.Fecha->setDateTime(kTermino2);
        // The failure starts just before the click, so loading the dialog is not affected, and
        // ends right after it, before the row is read. The other cases leave the pointer empty,
        // and resetting it then does nothing.
        std::unique_ptr<FallaProduccion> falla;
        if (caso == QLatin1String("falla"))
            falla = std::make_unique<FallaProduccion>(bd(), QStringLiteral("produccion"), QStringLiteral("update"));
        dialogo.Aceptar->click();
        falla.reset();
        // Both conditions are needed: closed with Accepted. A dialog that is still open has not
        // been accepted, and one that was hidden by cancelling has Rejected as its result.
        QTEST(dialogo.result() == QDialog::Accepted && !dialogo.isVisible(), "cerrado");
        // The session's ui collects the texts of the messages, so the test reads them without
        // anybody closing a box. Exactly one is expected when there is something to tell, and none
        // otherwise.
        const QStringList textos = m_sesion->ui().textos();
        if (mensaje.isEmpty())
            QCOMPARE(textos, QStringList{});
        else
            QVERIFY2(textos.size() == 1 && textos.constFirst().contains(mensaje), qPrintable(textos.join("|")));
        QTEST(Fila(bd(), QStringLiteral("select status, termino from produccion")), "fila");
        QTEST(Almacen1(bd(), {"PT"}).constFirst(), "pt");
    }

    // Aceptar refreshes the production list's current row.
    void dialogoRefrescaLista()
    {
        const QString clave = ordenDeDiez();
        DefinirListaPrueba(bd(), QStringLiteral("Producción"),
                           QStringLiteral("select produccion, status, termino, periodo from produccion"),
                           QStringLiteral("1111111111"), QStringLiteral("|1||0\n"), QStringLiteral("[produccion] asc"));
        entorno().sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        VentanaLista lista(QStringLiteral("Producción"), false);
        lista.setObjectName(QStringLiteral("FrmProduccion"));
        // The spy is connected before the list is shown, so a count that finishes at once is not
        // missed. The check below accepts a signal already received or waits up to ten seconds for
        // it.
        QSignalSpy contadas(&lista, &VentanaLista::filasContadas);
        lista.resize(1000, 600);
        lista.show();
        QVERIFY(!contadas.isEmpty() || contadas.wait(10000));
        QVERIFY(lista.tieneFilaDeDatos());
        // Confirms the starting value, so that the CERRADA read at the end can only come from the
        // refresh made by Aceptar.
        QCOMPARE(ValorColumna(lista, QStringLiteral("status")).toString(), QStringLiteral("EN PROCESO"));
        entorno().registroActual.Produccion = clave;
        // The list is the dialog's parent, which gives the dialog a way to reach it. The test
        // itself never reloads the list.
        FrmProduccionT dialogo(&lista);
        dialogo.ConFecha->setChecked(true);
        dialogo.Aceptar->click();
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(ValorColumna(lista, QStringLiteral("status")).toString(), QStringLiteral("CERRADA"));
    }

    // The box is ticked before cancelling, so the dialog holds a finish it could store. The equal
    // snapshots show that only Aceptar writes.
    void dialogoCancela()
    {
        const QString clave = ordenDeDiez();
        entorno().registroActual.Produccion = clave;
        const QStringList antes = estado();
        FrmProduccionT dialogo;
        dialogo.show();
        dialogo.ConFecha->setChecked(true);
        dialogo.Cancelar->click();
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        QCOMPARE(estado(), antes);
    }

    // Esc moves between the buttons and the picker, never closes.
    void dialogoEsc_data()
    {
        QTest::addColumn<bool>("marcado");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hacia");
        // From either button Esc goes to the field in use: the picker when the box is ticked, the
        // box itself when it is not. From the picker or the box it goes to Cancelar. The names are
        // the widgets' object names.
        QTest::newRow("aceptar-a-fecha") << true << "Aceptar"
                                         << "Fecha";
        QTest::newRow("cancelar-a-fecha") << true << "Cancelar"
                                          << "Fecha";
        QTest::newRow("aceptar-a-casilla") << false << "Aceptar"
                                           << "ConFecha";
        QTest::newRow("fecha-a-cancelar") << true << "Fecha"
                                          << "Cancelar";
        QTest::newRow("casilla-a-cancelar") << false << "ConFecha"
                                            << "Cancelar";
    }
    void dialogoEsc()
    {
        QFETCH(bool, marcado);
        QFETCH(QString, desde);
        entorno().registroActual.Produccion = ordenDeDiez();
        FrmProduccionT dialogo;
        dialogo.show();
        // Focus and keys need a window that is really on screen, so the test waits for it before
        // activating the dialog.
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        dialogo.activateWindow();
        // Ticked before the focus is placed, because the state of the box decides where Esc leads.
        dialogo.ConFecha->setChecked(marcado);
        auto *origen = dialogo.findChild<QWidget *>(desde);
        origen->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(origen, Qt::Key_Escape);
        // A plain QDialog is rejected and hidden by Esc, so staying visible shows that the dialog
        // handles the key itself.
        QVERIFY(dialogo.isVisible());
        // Asks the dialog for its own focus widget and not the application's, so the answer does
        // not depend on the window system having made this window the active one.
        QTEST(dialogo.focusWidget() ? dialogo.focusWidget()->objectName() : QString(), "hacia");
    }
};

// The class is declared in this .cpp, so its moc file has to be included after it; without that
// the Q_OBJECT members would have no definition and the program would not link.
VELTRANO_PRUEBA(TstGuardadoProduccion)
#include "tst_guardadoproduccion.moc"
