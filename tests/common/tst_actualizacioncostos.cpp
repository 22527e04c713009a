// The product's cost and prices after a purchase, inside the purchase's save,
// on a real company database of the kind the run asks for.
#include "baseprueba.h"
#include "filaprueba.h"

#include "common/documentos/actualizacioncostos.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"
#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QSqlQuery>

#include <QtTest>

#include <functional>

namespace {

// Checks how a purchase's incoming cost changes a product's stored cost and prices. Products are
// seeded with marker prices, the routines run inside an open unit of work, and the rows are read
// back. One test compares hand-worked figures, another holds the document routine to the line
// routine digit by digit, and the rest check that a failure undoes the purchase as well. The order
// of this column list is shared by seeding, reading and the expected lists, so a change here must
// be made in all of them.
const QStringList columnas{"costo", "venta", "precio", "precio1", "precio2", "precio3", "precio4", "precio5"};

// The stored values before the purchase: cost, then markers 1 to 7.
QVariantList valoresPrevios(double costo)
{
    // The markers follow the column list: venta 1, precio 2, then precio1 to precio5 as 3 to 7. An
    // untouched level 3 therefore reads 5.
    return {costo, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
}

// Column by column, doubles compared as QCOMPARE does (fuzzy): nothing is
// rounded, so the values are those of double-precision arithmetic.
void compararProducto(const BaseDatos &bd, const QVariantList &esperado);

// Reads product A1 only, in the order of the column list. A null column comes back as 0, so this
// reader cannot tell the two apart.
QVariantList leerProducto(const BaseDatos &bd)
{
    Consulta c(bd, "select " + columnas.join(", ") + " from productos where codigo = 'A1'");
    c.ejecutar();
    c.siguiente();
    QVariantList r;
    for (int i = 0; i < columnas.size(); ++i)
        r << c.valor(i).toDouble();
    return r;
}

void compararProducto(const BaseDatos &bd, const QVariantList &esperado)
{
    const QVariantList leido = leerProducto(bd);
    // A failed check returns from this helper only, not from the test that called it; a caller
    // with more to verify has to ask whether the test has already failed.
    for (int i = 0; i < columnas.size(); ++i)
        QVERIFY2(qFuzzyCompare(leido.at(i).toDouble(), esperado.at(i).toDouble()),
                 qPrintable(QStringLiteral("%1: %2, se esperaba %3")
                                .arg(columnas.at(i))
                                .arg(leido.at(i).toDouble())
                                .arg(esperado.at(i).toDouble())));
}

// Settings as letters: M master switch, U last cost, A highest cost,
// F financial margin, R arithmetic markup.
Empresa empresaCon(const QString &ajustes)
{
    // A letter that is absent switches its setting off, so "MUF" means master switch, last cost
    // and financial margin. Letters are matched in upper case.
    Empresa e;
    e.EnCompras_Modificar_Costos_y_Precios = ajustes.contains('M');
    e.EnCompras_Modificar_Al_Ultimo_Costo = ajustes.contains('U');
    e.EnCompras_Modificar_Al_Costo_Mas_Alto = ajustes.contains('A');
    e.Aplicar_Utilidad_Financiera = ajustes.contains('F');
    e.Aplicar_Utilidad_Aritmetica = ajustes.contains('R');
    return e;
}

// The document's lines as "code:cost" words.
QList<CostoPartida> partidasDe(const QString &texto)
{
    QList<CostoPartida> r;
    // Skipping empty parts makes an empty text an empty document instead of one line with no code.
    for (const QString &palabra : texto.split(' ', Qt::SkipEmptyParts)) {
        // Split at the last colon: "A1:90" gives code A1 and cost 90, and a code holding a colon
        // itself would stay whole.
        const qsizetype dos = palabra.lastIndexOf(':');
        r.append({palabra.left(dos), palabra.mid(dos + 1).toDouble()});
    }
    return r;
}

// Every product's cost and prices, exactly: doubles written with 17 digits.
QStringList productosGuardados(const BaseDatos &bd)
{
    // Ordering by code lets two snapshots be compared entry by entry.
    Consulta c(bd, "select codigo, " + columnas.join(", ") + " from productos order by codigo");
    c.ejecutar();
    QStringList r;
    while (c.siguiente()) {
        QStringList fila{c.valor(0).toString()};
        // Column 0 is the code, so the values run from 1 up to and including the list's size. Null
        // is written as a word to keep it apart from 0, and 17 digits tell any two different
        // doubles apart.
        for (int i = 1; i <= columnas.size(); ++i)
            fila << (c.valor(i).isNull() ? QStringLiteral("nulo") : QString::number(c.valor(i).toDouble(), 'g', 17));
        r << fila.join(' ');
    }
    return r;
}

} // namespace

// Each test opens its own database inside the test body, while the session and the scripted
// interface are renewed around every data row. The interface records messages, which lets the
// tests require that none was shown.
class TstActualizacionCostos : public QObject
{
    Q_OBJECT

    InterfazGuion *m_ui = nullptr;

    // Adds product A1 with alternate code ALT1 and 16 percent tax. The margins must be five
    // values, and a null one is stored as given.
    void agregarProducto(const BaseDatos &bd, double costo, const QVariantList &utilidades)
    {
        QVariantMap fila{{"codigo", "A1"}, {"codigo1", "ALT1"}, {"impuesto", 16.0}};
        const QVariantList previos = valoresPrevios(costo);
        for (int i = 0; i < columnas.size(); ++i)
            fila.insert(columnas.at(i), previos.at(i));
        for (int i = 0; i < 5; ++i)
            fila.insert(QStringLiteral("utilidad%1").arg(i + 1), utilidades.at(i));
        InsertarFilaValida(bd, "productos", fila);
    }

    // Optional so that the session can be built in init and destroyed in cleanup for each data
    // row, instead of living as long as the test object.
    std::optional<SesionLimpia> m_sesion;

private Q_SLOTS:
    void init()
    {
        m_sesion.emplace();
        // Installed anew for each row, after the session, so the list of shown messages checked
        // later belongs to this row.
        m_ui = &InterfazGuion::instalar();
    }
    void cleanup() { m_sesion.reset(); }
    void cleanupTestCase() { instalarUi(nullptr); }

    void actualizar_data()
    {
        QTest::addColumn<QString>("ajustes");
        QTest::addColumn<double>("guardado"); // stored cost
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("costo"); // incoming cost
        QTest::addColumn<QVariantList>("utilidades");
        QTest::addColumn<QVariantList>("esperado"); // empty: unchanged
        const QVariantList u{25.0, 20.0, 10.0, 0.0, 50.0};
        // Worked as cost / (1 - margin): 90 / 0.75 = 120 for venta and precio1, and 120 * 1.16 =
        // 139.2 for precio. The other levels are 90 / 0.8 = 112.5, 90 / 0.9 = 100, 90 with margin
        // 0, and 90 / 0.5 = 180.
        const QVariantList financiera90{90.0, 120.0, 139.2, 120.0, 112.5, 100.0, 90.0, 180.0};
        // Worked as cost * (1 + margin): 90 * 1.25 = 112.5, with tax 130.5, then 108, 99, 90 and
        // 135.
        const QVariantList aritmetica90{90.0, 112.5, 130.5, 112.5, 108.0, 99.0, 90.0, 135.0};
        // A cost lowered to 60 brings prices down too: 60 / 0.75 = 80, with tax 92.8. Level 3 is
        // written as a division because 66.66... has no exact decimal form.
        const QVariantList financiera60{60.0, 80.0, 92.8, 80.0, 75.0, 60.0 / 0.9, 60.0, 120.0};
        const QVariantList sinCambio;
        // Without M the other settings have no effect.
        QTest::newRow("interruptor_apagado") << "UFR" << 80.0 << "A1" << 90.0 << u << sinCambio;
        QTest::newRow("ultimo_costo_financiera") << "MUF" << 80.0 << "A1" << 90.0 << u << financiera90;
        QTest::newRow("ultimo_costo_aritmetica") << "MUR" << 80.0 << "A1" << 90.0 << u << aritmetica90;
        QTest::newRow("ultimo_costo_baja_todo") << "MUF" << 100.0 << "A1" << 60.0 << u << financiera60;
        // Under the highest-cost rule an equal cost is not higher, so even the prices are left at
        // their markers.
        QTest::newRow("mas_alto_con_igual") << "MAF" << 90.0 << "A1" << 90.0 << u << sinCambio;
        QTest::newRow("mas_alto_con_menor") << "MAF" << 100.0 << "A1" << 90.0 << u << sinCambio;
        QTest::newRow("mas_alto_con_mayor") << "MAF" << 80.0 << "A1" << 90.0 << u << financiera90;
        // The highest-cost rule alone would refuse 60 against a stored 100; the drop shows that
        // the last-cost rule wins.
        QTest::newRow("ambas_reglas_gana_ultimo") << "MUAF" << 100.0 << "A1" << 60.0 << u << financiera60;
        QTest::newRow("ambos_metodos_gana_financiera") << "MUFR" << 80.0 << "A1" << 90.0 << u << financiera90;
        QTest::newRow("sin_regla_de_costo") << "MF" << 80.0 << "A1" << 90.0 << u << sinCambio;
        // With no pricing method the cost itself is not stored either, so cost and prices never
        // part ways.
        QTest::newRow("sin_metodo_ni_el_costo") << "MU" << 80.0 << "A1" << 90.0 << u << sinCambio;
        QTest::newRow("costo_0") << "MUF" << 80.0 << "A1" << 0.0 << u << sinCambio;
        QTest::newRow("costo_negativo") << "MUF" << 80.0 << "A1" << -5.0 << u << sinCambio;
        // ALT1 exists only as the alternate code of A1; the lookup goes by the main code and finds
        // no product.
        QTest::newRow("codigo_alterno_no_cuenta") << "MUF" << 80.0 << "ALT1" << 90.0 << u << sinCambio;
        QTest::newRow("margen_0_precio_igual_al_costo_financiera")
            << "MUF" << 80.0 << "A1" << 90.0 << QVariantList{0.0, 0.0, 0.0, 0.0, 0.0}
            << QVariantList{90.0, 90.0, 104.4, 90.0, 90.0, 90.0, 90.0, 90.0};
        QTest::newRow("margen_0_precio_igual_al_costo_aritmetica")
            << "MUR" << 80.0 << "A1" << 90.0 << QVariantList{0.0, 0.0, 0.0, 0.0, 0.0}
            << QVariantList{90.0, 90.0, 104.4, 90.0, 90.0, 90.0, 90.0, 90.0};
        // A null that still carries the type double, for a margin that was never filled in.
        const QVariant vacio(QMetaType(QMetaType::Double));
        // Level 3 has no margin and keeps its marker 5, while the cost and the other levels move
        // to the new figures.
        QTest::newRow("margen_vacio_conserva_su_nivel")
            << "MUF" << 80.0 << "A1" << 90.0 << QVariantList{25.0, 20.0, vacio, 0.0, 50.0}
            << QVariantList{90.0, 120.0, 139.2, 120.0, 112.5, 5.0, 90.0, 180.0};
        // Venta and precio are derived from level 1, so without that margin all three keep their
        // markers 1, 2 and 3; levels 2 to 5 are still repriced.
        QTest::newRow("margen_1_vacio_conserva_venta_y_precio")
            << "MUF" << 80.0 << "A1" << 90.0 << QVariantList{vacio, 20.0, 10.0, 0.0, 50.0}
            << QVariantList{90.0, 1.0, 2.0, 3.0, 112.5, 100.0, 90.0, 180.0};
    }

    void actualizar()
    {
        QFETCH(QString, ajustes);
        QFETCH(double, guardado);
        QFETCH(QString, codigo);
        QFETCH(double, costo);
        QFETCH(QVariantList, utilidades);
        QFETCH(QVariantList, esperado);
        BasePrueba p;
        agregarProducto(p.bd(), guardado, utilidades);
        const Empresa empresa = empresaCon(ajustes);
        {
            // The purchase's save: its own row and the cost update land together.
            UnidadDeTrabajo compra(p.bd());
            InsertarFilaValida(p.bd(), "compras", {{"compra", "1-A"}});
            ActualizarCostoYPrecios(p.bd(), empresa, codigo, costo);
            compra.confirmar();
        }
        // The purchase row must be stored in every case, including those where the product is left
        // unchanged.
        QCOMPARE(p.bd().escalar("select count(*) from compras").toInt(), 1);
        // An empty expectation stands for the values seeded before the purchase.
        compararProducto(p.bd(), esperado.isEmpty() ? valoresPrevios(guardado) : esperado);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_ui->mostrados().isEmpty());
    }

    // The document routine leaves every product exactly as the line routine
    // run line after line: the same doubles, the same error.
    void documentoIgualAPorLinea_data()
    {
        QTest::addColumn<QString>("ajustes");
        QTest::addColumn<QString>("lineas");
        QTest::addColumn<int>("cambiados"); // products changed; -1: "División por cero"
        const QString varias = "A1:90 B2:120.5 C3:10.1 D4:7";
        QTest::newRow("ultimo_costo_financiera") << "MUF" << varias << 4;
        QTest::newRow("ultimo_costo_aritmetica") << "MUR" << varias << 4;
        QTest::newRow("ambos_metodos") << "MUFR" << varias << 4;
        // 90 beats 80, and 99.99 does not beat 100. C3 rises from 0.3 to the next double above it,
        // so the comparison has no tolerance. D4 has no stored cost, and any positive cost counts
        // as higher. That makes three.
        QTest::newRow("mas_alto") << "MAF"
                                  << "A1:90 B2:99.99 C3:0.30000000000000004 D4:1" << 3;
        // B2 arrives at its stored cost of 100 and still counts as changed, because the last-cost
        // rule rewrites its prices.
        QTest::newRow("ambas_reglas") << "MUAF"
                                      << "A1:60 B2:100" << 2;
        // A1 goes to 90 and then 70; the 0 and the -3 are ignored and do not cancel the 70. With
        // B2 that makes two products.
        QTest::newRow("codigo_dos_veces_ultimo") << "MUF"
                                                 << "A1:90 B2:5 A1:70 A1:0 A1:-3" << 2;
        // Each line is compared with the cost left by the line before it: A1 rises to 85 and 95
        // and refuses 90, B2 rises to 101 and refuses 100.5, and C3 refuses 0.2 against 0.3.
        QTest::newRow("codigo_dos_veces_mas_alto") << "MAR"
                                                   << "A1:85 A1:95 A1:90 B2:101 B2:100.5 C3:0.2" << 2;
        // Codes match regardless of case, so a1 and A1 are the same product and the later 85
        // stands; b2 reaches B2.
        QTest::newRow("mayusculas_y_minusculas") << "MUF"
                                                 << "a1:90 A1:85 b2:3" << 2;
        QTest::newRow("codigos_alternos_y_ausentes") << "MUF"
                                                     << "ALT1:90 X9:50 B2:70" << 1;
        QTest::newRow("costos_no_positivos") << "MUF"
                                             << "A1:0 B2:-5 C3:0" << 0;
        QTest::newRow("redondeo") << "MUF"
                                  << "A1:0.1 B2:33.333333333333336 C3:1e-9 D4:123456.789" << 4;
        QTest::newRow("redondeo_aritmetica") << "MUR"
                                             << "A1:0.7 B2:1.15 C3:2.675 D4:1e15" << 4;
        QTest::newRow("interruptor_apagado") << "UF" << varias << 0;
        QTest::newRow("sin_regla_de_costo") << "MF" << varias << 0;
        QTest::newRow("sin_metodo") << "MU" << varias << 0;
        QTest::newRow("sin_lineas") << "MUF"
                                    << "" << 0;
        QTest::newRow("margen_100_financiera") << "MUF"
                                               << "A1:90 E5:90" << -1;
        // The same margin of 100 is harmless as a markup: 90 * 2 = 180, with no division.
        QTest::newRow("margen_100_aritmetica") << "MUR"
                                               << "A1:90 E5:90" << 2;
        // E5 has the margin of 100, but its 50 is below the stored 80, so its prices are not
        // worked out and no error is raised. Only A1 changes.
        QTest::newRow("margen_100_sin_entrar") << "MAF"
                                               << "A1:90 E5:50" << 1;
    }

    void documentoIgualAPorLinea()
    {
        QFETCH(QString, ajustes);
        QFETCH(QString, lineas);
        QFETCH(int, cambiados);
        BasePrueba p;
        const QVariant vacio(QMetaType(QMetaType::Double));
        // The set covers null margins, a null first margin (C3), a null cost (D4) and a margin of
        // 100 (E5), with three different tax rates.
        const struct
        {
            const char *codigo;
            QVariant costo;
            double impuesto;
            QVariantList utilidades;
        } productos[] = {
            {"A1", 80.0, 16.0, {25.0, 20.0, 10.0, 0.0, 50.0}},  {"B2", 100.0, 8.0, {33.3, vacio, 12.5, 0.0, 7.0}},
            {"C3", 0.3, 0.0, {vacio, 20.0, vacio, 0.1, 99.9}},  {"D4", vacio, 16.0, {15.0, 15.0, 15.0, 15.0, 15.0}},
            {"E5", 80.0, 16.0, {25.0, 100.0, 10.0, 0.0, 50.0}},
        };
        for (const auto &pr : productos) {
            const QString codigo = QString::fromLatin1(pr.codigo);
            QVariantMap fila{{"codigo", codigo},
                             {"codigo1", QString("ALT" + codigo.right(1))},
                             {"impuesto", pr.impuesto},
                             {"costo", pr.costo}};
            // Starts at 1 because the cost is already in the row and may be null; the remaining
            // columns take their own position as marker.
            for (int i = 1; i < columnas.size(); ++i)
                fila.insert(columnas.at(i), double(i));
            for (int i = 0; i < 5; ++i)
                fila.insert(QStringLiteral("utilidad%1").arg(i + 1), pr.utilidades.at(i));
            InsertarFilaValida(p.bd(), "productos", fila);
        }
        const QStringList antes = productosGuardados(p.bd());
        const Empresa empresa = empresaCon(ajustes);
        const QList<CostoPartida> partidas = partidasDe(lineas);
        // Each routine inside a purchase's unit that is then rolled back.
        auto correr = [&](const std::function<void()> &rutina) {
            UnidadDeTrabajo compra(p.bd());
            try {
                rutina();
            } catch (const ErrorVeltrano &e) {
                return QStringList{QStringLiteral("error %1").arg(e.numero())};
            }
            return productosGuardados(p.bd());
        };
        const QStringList porLinea = correr([&] {
            for (const CostoPartida &l : partidas)
                ActualizarCostoYPrecios(p.bd(), empresa, l.codigo, l.costo);
        });
        // The rollback must have restored every product, or the document routine would start from
        // different costs than the line routine did.
        QCOMPARE(productosGuardados(p.bd()), antes);
        const QStringList documento = correr([&] { ActualizarCostosYPreciosDocumento(p.bd(), empresa, partidas); });
        QCOMPARE(documento, porLinea);
        if (cambiados < 0) {
            QCOMPARE(documento, QStringList{"error 11"});
            return;
        }
        int distintos = 0;
        // Both lists hold one entry per product in code order, and each differing entry adds one.
        for (int i = 0; i < antes.size(); ++i)
            distintos += antes.at(i) != documento.at(i);
        QCOMPARE(distintos, cambiados);
        QVERIFY(m_ui->mostrados().isEmpty());
    }

    // A margin of 100 under the financial method divides by zero: the save
    // fails whole, nothing is shown while its unit is open, the product keeps
    // every stored value, and the error reaches the caller for its window.
    void margen100()
    {
        BasePrueba p;
        // Set before the failure, so that the error folder in the global environment is the one of
        // this test's own database.
        entorno().carpetas.Errores = p.carpeta();
        // The second margin is the one that fails: 90 / (1 - 1). The first level could still be
        // priced.
        agregarProducto(p.bd(), 80.0, {25.0, 100.0, 10.0, 0.0, 50.0});
        try {
            // Declared inside the try block, so it is destroyed, and its work undone, before the
            // handler and the checks after it run.
            UnidadDeTrabajo compra(p.bd());
            InsertarFilaValida(p.bd(), "compras", {{"compra", "1-A"}});
            ActualizarCostoYPrecios(p.bd(), empresaCon("MUF"), "A1", 90.0);
            compra.confirmar();
            QFAIL("la división por cero debió detener el guardado");
        } catch (const ErrorVeltrano &e) {
            QVERIFY(e.descripcion().contains("División por cero"));
            QCOMPARE(e.numero(), 11);
        }
        QVERIFY(m_ui->mostrados().isEmpty());
        // The purchase row was inserted before the error, so a count of 0 shows that the rollback
        // covers it as well.
        QCOMPARE(p.bd().escalar("select count(*) from compras").toInt(), 0);
        compararProducto(p.bd(), valoresPrevios(80.0));
    }

    // A failed database step fails the purchase's save as a whole.
    void fallaDetieneGuardado()
    {
        BasePrueba p;
        // A statement the server cannot prepare: run as it stands.
        QVERIFY(QSqlQuery(p.bd().qt()).exec("drop table productos"));
        // The unit is local to the lambda: when the error leaves it, the unit is destroyed
        // unconfirmed, and the count below sees the state after the rollback.
        auto guardar = [&] {
            UnidadDeTrabajo compra(p.bd());
            InsertarFilaValida(p.bd(), "compras", {{"compra", "1-A"}});
            ActualizarCostoYPrecios(p.bd(), empresaCon("MUF"), "A1", 90.0);
            compra.confirmar();
        };
        // The error must come out of the routine as the program's own exception type; one
        // swallowed inside would let the purchase be confirmed.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, guardar());
        QCOMPARE(p.bd().escalar("select count(*) from compras").toInt(), 0);
    }
};

VELTRANO_PRUEBA(TstActualizacionCostos)
#include "tst_actualizacioncostos.moc"
