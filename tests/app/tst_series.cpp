/*
 * Exercises LeerSeriesPredeterminadas against a test database: a case adds, deletes or changes
 * rows, or drops a table, then reads the defaults and compares the fields it cares about. The read
 * starts from a set of earlier values, seeded with something the rows do not give, so a value that
 * was kept can be told from one that was read. A failed read comes back as a stored exception in
 * `fallo` beside the partly filled series, so cases check `fallo` before they trust the values.
 * Database and permissions live in members that init() renews for every data row.
 */
#include "app/inicio/seriespredeterminadas.h"
#include "platform/error.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include "registropruebas.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <QtTest>

#include <memory>

namespace {

// Lets a data row name the field it checks. An unknown name answers "<sin campo>", not an empty
// string, because "" is a valid expected value (serie-nula-es-vacia) and a misspelt name would
// otherwise pass there.
QString campoDeSerie(const SeriesPredeterminadas &s, const QString &campo)
{
    const QHash<QString, QString> campos{
        {"OrdenesCompra", s.OrdenesCompra},
        {"Compras", s.Compras},
        {"Licitaciones", s.Licitaciones},
        {"ContraRecibos", s.ContraRecibos},
        {"Cotizaciones", s.Cotizaciones},
        {"Pedidos", s.Pedidos},
        {"Remisiones", s.Remisiones},
        {"Produccion", s.Produccion},
        {"Traspasos", s.Traspasos},
        {"Ncp", s.Ncp},
        {"Ajustes", s.Ajustes},
    };
    return campos.value(campo, QStringLiteral("<sin campo>"));
}

} // namespace

class TstSeries : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    PermisosUsuario m_permisos; // of the user whose series are read

    // Valid only between init() and cleanup(); outside them m_base is null.
    const BaseDatos &bd() const { return m_base->bd(); }

    // Reads with m_permisos as it stands, so a case that needs a restriction sets it before
    // calling.
    SeriesLeidas leer(const SeriesPredeterminadas &anteriores)
    {
        return LeerSeriesPredeterminadas(bd(), m_permisos, anteriores);
    }

private Q_SLOTS:
    // Sends the QStandardPaths writable locations to test folders, away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Qt Test runs this before every data row, not once per function, so rows inserted and tables
    // dropped by one case are not left in the object the next one uses.
    void init()
    {
        m_base = std::make_unique<BasePrueba>();
        // folios() writes a restriction here; without the reset the rows after
        // "restriccion-con-mas" that set none would inherit B and C.
        m_permisos = PermisosUsuario{};
    }

    void cleanup() { m_base.reset(); }

    // Each kind takes the series of its row of `series`, upper-cased; a kind
    // without a row is "A" on every load.
    void seriesDeClase_data()
    {
        QTest::addColumn<QString>("borrar");    // kind whose rows go first
        QTest::addColumn<QString>("documento"); // row added ("" adds none)
        QTest::addColumn<QVariant>("serie");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("esperado");
        // A null of type QString, stored as the row's series. The plain QVariant() of other rows
        // is just a filler, as they add no row.
        const QVariant nulo(QMetaType(QMetaType::QString));
        QTest::newRow("filas-de-la-instalacion") << ""
                                                 << "" << QVariant() << "Ajustes"
                                                 << "A";
        QTest::newRow("pedidos-sin-fila") << "pedidos"
                                          << "" << QVariant() << "Pedidos"
                                          << "A";
        // The kind is matched whatever its case: "Remisiones" with "r" gives "R".
        QTest::newRow("clase-con-mayusculas") << "remisiones"
                                              << "Remisiones" << QVariant("r") << "Remisiones"
                                              << "R";
        // A row with a null series counts as a row, so the result is "" and not the "A" of a kind
        // without one.
        QTest::newRow("serie-nula-es-vacia") << "compras"
                                             << "compras" << nulo << "Compras"
                                             << "";
        QTest::newRow("ncp") << "ncp"
                             << "NCP" << QVariant("x2") << "Ncp"
                             << "X2";
        // A kind with no field of its own is neither a failure nor a reason to stop: Cotizaciones
        // still reads "A".
        QTest::newRow("clase-desconocida-se-salta") << ""
                                                    << "facturas" << QVariant("F") << "Cotizaciones"
                                                    << "A";
    }

    void seriesDeClase()
    {
        QFETCH(QString, borrar);
        QFETCH(QString, documento);
        QFETCH(QVariant, serie);
        QFETCH(QString, campo);
        QFETCH(QString, esperado);
        // The old rows go first so that the added one is the only candidate; with two rows of a
        // kind the result would depend on reading order.
        if (!borrar.isEmpty())
            bd().ejecutar(QStringLiteral("delete from series where documento = ?"), {borrar});
        if (!documento.isEmpty())
            InsertarFilaValida(bd(), QStringLiteral("series"), {{"documento", documento}, {"serie", serie}});
        // A value from an earlier load never survives a kind without a row.
        SeriesPredeterminadas anteriores;
        // No row expects "Z", so a field the read left untouched fails the comparison instead of
        // looking like the default "A".
        anteriores.Pedidos = anteriores.Ajustes = anteriores.Cotizaciones = QStringLiteral("Z");

        const SeriesLeidas leidas = leer(anteriores);

        QVERIFY(!leidas.fallo);
        QCOMPARE(campoDeSerie(leidas.series, campo), esperado);
    }

    // Two series of one kind: one of them (the row read last) is the default.
    void dosSeriesDeUnaClase()
    {
        // The database already holds a row for this kind, the one fallo() updates. Either series
        // is accepted because the test does not fix which row is read last.
        InsertarFilaValida(bd(), QStringLiteral("series"), {{"documento", "remisiones"}, {"serie", "B"}});
        const SeriesLeidas leidas = leer({});
        QVERIFY(!leidas.fallo);
        QVERIFY(QStringList({"A", "B"}).contains(leidas.series.Remisiones));
    }

    // The default number series: among the active rows, the highest numbered
    // one marked "+", else the highest numbered; the user's series restriction
    // applies to invoices only; with no active row the number stays.
    void folios_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("filas"); // numero:serie:status:predeterminar
        QTest::addColumn<QStringList>("restriccion");
        QTest::addColumn<int>("esperado");
        const QString facturas = QStringLiteral("folios facturas");
        const QString notas = QStringLiteral("folios notas");
        const QStringList ninguna;
        // Number 2 wins over 1 as the higher marked row, and over 3 because a mark outranks a
        // higher number.
        QTest::newRow("mas-en-1-y-2") << facturas << QStringList{"1:A:ALTA:+", "2:B:ALTA:+", "3:C:ALTA:"} << ninguna
                                      << 2;
        QTest::newRow("sin-mas-la-mayor")
            << facturas << QStringList{"1:A:ALTA:", "2:B:ALTA:", "3:C:ALTA:"} << ninguna << 3;
        QTest::newRow("mas-en-baja-no-cuenta") << facturas << QStringList{"1:A:ALTA:", "2:B:BAJA:+"} << ninguna << 1;
        // 7 is the earlier value folios() seeds, so here it means "left unchanged".
        QTest::newRow("solo-bajas-sin-cambio") << facturas << QStringList{"1:A:BAJA:+", "2:B:BAJA:"} << ninguna << 7;
        // Row 3 is marked but its series A is outside B and C; of the two left neither is marked,
        // so the higher, 2, is taken.
        QTest::newRow("restriccion-oculta-el-mas")
            << facturas << QStringList{"1:B:ALTA:", "2:C:ALTA:", "3:A:ALTA:+"} << QStringList{"B", "C"} << 2;
        QTest::newRow("restriccion-con-mas")
            << facturas << QStringList{"1:B:ALTA:+", "2:C:ALTA:", "3:A:ALTA:+"} << QStringList{"B", "C"} << 1;
        QTest::newRow("restriccion-sin-filas") << facturas << QStringList{"1:A:ALTA:+"} << QStringList{"B", "C"} << 7;
        QTest::newRow("notas-con-mas") << notas << QStringList{"1:A:ALTA:", "2:B:ALTA:+", "3:C:ALTA:"} << ninguna << 2;
        // The same rows and restriction as "restriccion-oculta-el-mas", but on the notes table,
        // where row 3 stays visible and wins.
        QTest::newRow("notas-sin-restriccion")
            << notas << QStringList{"1:B:ALTA:", "2:C:ALTA:", "3:A:ALTA:+"} << QStringList{"B", "C"} << 3;
    }

    void folios()
    {
        QFETCH(QString, tabla);
        QFETCH(QStringList, filas);
        QFETCH(QStringList, restriccion);
        QFETCH(int, esperado);
        for (const QString &f : filas) {
            // split() keeps empty parts, so "3:C:ALTA:" still yields four and v.at(3) is an empty
            // mark.
            const QStringList v = f.split(QLatin1Char(':'));
            InsertarFilaValida(bd(), tabla,
                               {{"numero", v.at(0).toInt()},
                                {"serie", v.at(1)},
                                {"esquema", "CFDI"},
                                {"status", v.at(2)},
                                {"predeterminar", v.at(3)}});
        }
        if (!restriccion.isEmpty()) {
            m_permisos.AplicarSeriesEnFacturas = QStringLiteral("S");
            m_permisos.SerieFacturacion1 = restriccion.value(0);
            m_permisos.SerieFacturacion2 = restriccion.value(1);
        }
        SeriesPredeterminadas anteriores;
        anteriores.FoliosFacturas = 7;
        anteriores.FoliosNotas = 7;

        const SeriesLeidas leidas = leer(anteriores);

        QVERIFY(!leidas.fallo);
        const SeriesPredeterminadas &s = leidas.series;
        QCOMPARE(tabla.contains(QLatin1String("facturas")) ? s.FoliosFacturas : s.FoliosNotas, esperado);
        // The other table got no rows from this case, so its number must still be the seeded 7;
        // this catches a read that fills the wrong field.
        QCOMPARE(tabla.contains(QLatin1String("facturas")) ? s.FoliosNotas : s.FoliosFacturas, 7);
    }

    // A failure ends the reading where it happens: what was read before it
    // stays, the rest keeps the values it had.
    void fallo_data()
    {
        QTest::addColumn<QString>("tabla"); // dropped
        QTest::addColumn<QString>("remisiones");
        QTest::addColumn<int>("facturas");
        QTest::addColumn<int>("notas");
        // Remisiones is "A", neither the earlier "X" nor the stored "r": the kinds already have
        // their default when reading `series` fails.
        QTest::newRow("sin-series") << "series"
                                    << "A" << 9 << 9;
        QTest::newRow("sin-folios-facturas") << "folios facturas"
                                             << "R" << 9 << 9;
        // The invoice number was read before the failure, so it is the inserted 4, while the notes
        // number keeps its 9.
        QTest::newRow("sin-folios-notas") << "folios notas"
                                          << "R" << 4 << 9;
    }

    void fallo()
    {
        QFETCH(QString, tabla);
        // Stored in lower case so that "R" can only come from reading this row, not from the
        // default "A" or the earlier "X".
        bd().ejecutar(QStringLiteral("update series set serie = 'r' where documento = 'remisiones'"));
        for (const char *folios : {"folios facturas", "folios notas"})
            InsertarFilaValida(bd(), QString::fromLatin1(folios),
                               {{"numero", 4}, {"serie", "A"}, {"esquema", "CFDI"}, {"status", "ALTA"}});
        // The brackets are needed because two of the names contain a space, and a table name
        // cannot be bound as a parameter.
        bd().ejecutar(QStringLiteral("drop table [") + tabla + QStringLiteral("]"));
        SeriesPredeterminadas anteriores;
        anteriores.Remisiones = QStringLiteral("X");
        anteriores.FoliosFacturas = 9;
        anteriores.FoliosNotas = 9;

        const SeriesLeidas leidas = leer(anteriores);

        // Must come before the rethrow: std::rethrow_exception on a null pointer is undefined, and
        // QVERIFY leaves the function when it fails.
        QVERIFY(leidas.fallo);
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, std::rethrow_exception(leidas.fallo));
        QTEST(leidas.series.Remisiones, "remisiones");
        // QTEST fetches the column with the type of the value it is given, so the number is cast
        // to the int the column was declared with.
        QTEST(int(leidas.series.FoliosFacturas), "facturas");
        QTEST(int(leidas.series.FoliosNotas), "notas");
    }
};

VELTRANO_PRUEBA(TstSeries)
#include "tst_series.moc"
