// The bulk cost and net-price updates and their quick insert, on both
// database kinds: the prices per method from each product's own margins, the
// products that cannot be stored left unpainted and counted, the paste that
// empties header lines and over-long codes, the stop at the first empty code,
// the cost right, and the quick insert of new and existing codes.
#include "catalogs/herramientas/actualizacionmasiva.h"
#include "catalogs/herramientas/mdiiniciocostos.h"
#include "common/sesion/entorno.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"

#include "capturas.h"
#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Text colour a run leaves on the cells of rows it stored. The run tests check for it on stored
// rows and check that it is absent on skipped or refused ones.
const QColor kRojo{255, 0, 0};

} // namespace

// The tests work at two levels. Some call the update and paste functions directly and read the
// product row back. Others drive an MDIInicioCostos window by pasting text, calling guardar() and
// checking the last message, the cell colours and the stored row. Both build their rows with
// producto() and read them with fila(), against a session that lives for one test or one data row.
class TstActualizacionMasiva : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Valid between init() and cleanup(), since the session that owns the database does not exist
    // outside them.
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // Inserts one product with known values. Entries in `mas` replace the defaults of the same
    // column, so a test names just what matters to it.
    void producto(const QString &codigo, const QVariantMap &mas = {})
    {
        // The prices differ from one another (1 to 5, then 7 for venta and 8 for precio) so that a
        // column left untouched can be told from one that was rewritten. With these margins and a
        // cost of 1.0, no price here is a calculated one.
        QVariantMap v = {{"codigo", codigo},  {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)},
                         {"marca", 1},        {"linea", 1},
                         {"status", "ALTA"},  {"costo", 1.0},
                         {"impuesto", 16.0},  {"utilidad1", 20.0},
                         {"utilidad2", 20.0}, {"utilidad3", 20.0},
                         {"utilidad4", 20.0}, {"utilidad5", 20.0},
                         {"precio1", 1.0},    {"precio2", 2.0},
                         {"precio3", 3.0},    {"precio4", 4.0},
                         {"precio5", 5.0},    {"venta", 7.0},
                         {"precio", 8.0}};
        // Inserting a map into a map overwrites the keys already present, so this has to come
        // after the defaults are filled in.
        v.insert(mas);
        InsertarFilaValida(bd(), QStringLiteral("productos"), v);
    }

    // Reads the named columns of one product, in the order asked. The code is bound as a
    // parameter, while the column names are joined into the statement as they are, so they must be
    // real column names.
    QVariantList fila(const QString &codigo, const QStringList &columnas)
    {
        Consulta c(bd(), QStringLiteral("select ") + columnas.join(QStringLiteral(", "))
                             + QStringLiteral(" from productos where codigo = ?"));
        c << codigo;
        c.ejecutar();
        QVariantList r;
        if (c.siguiente()) {
            for (int i = 0; i < columnas.size(); ++i)
                r << c.valor(i);
        }
        // An unknown code gives an empty list. Tests use that to prove a product was not inserted;
        // calling at(0) on the result therefore requires that the product exists.
        return r;
    }

    // Sets the company's two method flags together so that they are never both on; Ninguno turns
    // both off. The cost runs through the window rely on this setting, while direct calls to
    // ActualizarCosto take the method as an argument.
    void usarMetodo(MetodoUtilidad m)
    {
        entorno().empresa.Aplicar_Utilidad_Financiera = m == MetodoUtilidad::Financiera;
        entorno().empresa.Aplicar_Utilidad_Aritmetica = m == MetodoUtilidad::Aritmetica;
    }

private Q_SLOTS:
    // QtTest calls this before each test function and each of its data rows, so products and
    // messages from one case do not reach the next. The user starts as an administrator;
    // sinDerechoDeCostos takes that away for itself.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().sesion.Administrador = true;
    }
    void cleanup() { m_sesion.reset(); }

    // Prices worked by hand from a cost of 80, a margin of 20 and the 25 % tax set in the test.
    // Financial: 80 / 0.80 = 100, and 100 x 1.25 = 125 net. Arithmetic: 80 x 1.20 = 96, and 96 x
    // 1.25 = 120 net.
    void actualizarCosto_data()
    {
        QTest::addColumn<int>("metodo");
        QTest::addColumn<double>("costo");
        QTest::addColumn<double>("utilidad");
        QTest::addColumn<bool>("neto");
        QTest::addColumn<int>("resultado");
        // The values must keep the order of the column list that the test reads back, because they
        // are compared by position.
        QTest::addColumn<QVariantList>("esperado"); // costo, precio1, precio5, venta, precio
        // The enum values travel through the data table as int and are cast back in the test.
        const int F = int(MetodoUtilidad::Financiera), A = int(MetodoUtilidad::Aritmetica),
                  N = int(MetodoUtilidad::Ninguno);
        const int G = int(ResultadoActualizacion::Guardado);
        QTest::newRow("financiera-con-neto")
            << F << 80.0 << 20.0 << true << G << QVariantList{80.0, 100.0, 100.0, 100.0, 125.0};
        QTest::newRow("aritmetica-con-neto")
            << A << 80.0 << 20.0 << true << G << QVariantList{80.0, 96.0, 96.0, 96.0, 120.0};
        // Without the net option the cost and the numbered prices change, while venta and precio
        // keep the 7 and 8 that producto() gave them.
        QTest::newRow("financiera-sin-neto")
            << F << 80.0 << 20.0 << false << G << QVariantList{80.0, 100.0, 100.0, 7.0, 8.0};
        // 3 / 0.7 has no exact decimal form (4.2857...), so this row would fail if the price were
        // rounded to cents before it is stored.
        QTest::newRow("sin-redondeo") << F << 3.0 << 30.0 << false << G
                                      << QVariantList{3.0, 3.0 / 0.7, 3.0 / 0.7, 7.0, 8.0};
        // With no method there is no formula to apply, and the cost itself must stay at 1.0 too,
        // not just the prices.
        QTest::newRow("sin-metodo") << N << 80.0 << 20.0 << true << int(ResultadoActualizacion::SinMetodo)
                                    << QVariantList{1.0, 1.0, 5.0, 7.0, 8.0};
        // A financial margin of 100 would divide by (100 - 100) / 100 = 0. The update is refused
        // as a whole, so the cost keeps its old value as well.
        QTest::newRow("margen-100") << F << 80.0 << 100.0 << true << int(ResultadoActualizacion::UtilidadRechazada)
                                    << QVariantList{1.0, 1.0, 5.0, 7.0, 8.0};
    }

    void actualizarCosto()
    {
        QFETCH(int, metodo);
        QFETCH(double, costo);
        QFETCH(double, utilidad);
        QFETCH(bool, neto);
        QFETCH(int, resultado);
        QFETCH(QVariantList, esperado);
        // The five margins are equal, so precio1 and precio5 must come out the same and checking
        // the two ends is enough to see that the series was written.
        producto(QStringLiteral("A1"), {{"utilidad1", utilidad},
                                        {"utilidad2", utilidad},
                                        {"utilidad3", utilidad},
                                        {"utilidad4", utilidad},
                                        {"utilidad5", utilidad},
                                        {"impuesto", 25.0}});
        QCOMPARE(int(ActualizarCosto(bd(), MetodoUtilidad(metodo), QStringLiteral("A1"), costo, neto)), resultado);
        const QVariantList r = fila(QStringLiteral("A1"), {"costo", "precio1", "precio5", "venta", "precio"});
        QCOMPARE(r.size(), esperado.size());
        for (int i = 0; i < r.size(); ++i)
            QCOMPARE(r.at(i).toDouble(), esperado.at(i).toDouble());
    }

    // Empty columns spread to what depends on them and no further. By the arithmetic method 50 x
    // 1.20 = 60 for precio2 and venta. The empty third margin leaves precio3 empty, and the empty
    // tax leaves the net price empty while venta is still written.
    void actualizarCostoMargenVacio()
    {
        producto(QStringLiteral("V1"));
        bd().ejecutar(QStringLiteral("update productos set utilidad3 = null, impuesto = null where codigo = 'V1'"));
        QCOMPARE(ActualizarCosto(bd(), MetodoUtilidad::Aritmetica, QStringLiteral("V1"), 50, true),
                 ResultadoActualizacion::Guardado);
        const QVariantList r = fila(QStringLiteral("V1"), {"precio2", "precio3", "venta", "precio"});
        QCOMPARE(r.at(0).toDouble(), 60.0);
        QVERIFY(r.at(1).isNull());
        QCOMPARE(r.at(2).toDouble(), 60.0);
        QVERIFY(r.at(3).isNull());
        // An unknown code has its own result, distinct from a refused margin, so a caller can tell
        // the two apart.
        QCOMPARE(ActualizarCosto(bd(), MetodoUtilidad::Aritmetica, QStringLiteral("NO-EXISTE"), 50, true),
                 ResultadoActualizacion::SinProducto);
        // By the financial method an empty margin is no margin of 100 or more:
        // its price is left empty and the others are written.
        QCOMPARE(ActualizarCosto(bd(), MetodoUtilidad::Financiera, QStringLiteral("V1"), 60, false),
                 ResultadoActualizacion::Guardado);
        const QVariantList f = fila(QStringLiteral("V1"), {"costo", "precio3", "precio5"});
        QCOMPARE(f.at(0).toDouble(), 60.0);
        QVERIFY(f.at(1).isNull());
        // 60 / 0.80 = 75, written although the third margin of the same product is empty.
        QCOMPARE(f.at(2).toDouble(), 60.0 / ((100 - 20.0) / 100));
        QCOMPARE(ActualizarCosto(bd(), MetodoUtilidad::Financiera, QStringLiteral("NO-EXISTE"), 50, true),
                 ResultadoActualizacion::SinProducto);
    }

    // The price before tax is the net price divided by 1 + tax / 100: 116 / 1.16 = 100. A tax of 0
    // leaves 58.5 as it is, and 10 / 1.16 = 8.62... must be stored without rounding.
    void actualizarPrecioNeto_data()
    {
        QTest::addColumn<double>("impuesto");
        QTest::addColumn<double>("neto");
        QTest::addColumn<double>("venta");
        QTest::newRow("iva-16") << 16.0 << 116.0 << 100.0;
        QTest::newRow("iva-0") << 0.0 << 58.5 << 58.5;
        QTest::newRow("sin-redondeo") << 16.0 << 10.0 << 10.0 / 1.16;
    }

    // A net price update works backwards from the price with tax. It writes precio and venta and
    // leaves the cost and the price list alone, which is why the cost starts at 33, a value
    // nothing else here would produce. An unknown code returns false.
    void actualizarPrecioNeto()
    {
        QFETCH(double, impuesto);
        QFETCH(double, neto);
        QFETCH(double, venta);
        producto(QStringLiteral("N1"), {{"impuesto", impuesto}, {"costo", 33.0}});
        QVERIFY(ActualizarPrecioNeto(bd(), QStringLiteral("N1"), neto));
        const QVariantList r = fila(QStringLiteral("N1"), {"precio", "venta", "costo", "precio1"});
        QCOMPARE(r.at(0).toDouble(), neto);
        QCOMPARE(r.at(1).toDouble(), venta);
        QCOMPARE(r.at(2).toDouble(), 33.0);
        QCOMPARE(r.at(3).toDouble(), 1.0);
        QVERIFY(!ActualizarPrecioNeto(bd(), QStringLiteral("OTRO"), neto));
    }

    // Texts are trimmed, put in capitals and cut to the column's width: 20 characters for the
    // code, 100 for the description and 5 for the unit, so "paquete" becomes "PAQUE". Halves in
    // brand and line go to the even number: 2.5 gives 2 and 3.5 gives 4.
    void leerFilaPegada_data()
    {
        QTest::addColumn<QStringList>("celdas");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("producto");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<qint64>("marca");
        QTest::addColumn<qint64>("linea");
        QTest::newRow("minusculas") << QStringList{" abc-1 ", "$80", "tornillo", "pieza", "2.5", "3.5", "16"} << "ABC-1"
                                    << "TORNILLO"
                                    << "PIEZA" << qint64(2) << qint64(4);
        QTest::newRow("cortes") << QStringList{QString(25, 'x'), "1", QString(120, 'd'), "paquete", "1", "1", "0"}
                                << QString(20, 'X') << QString(100, 'D') << "PAQUE" << qint64(1) << qint64(1);
    }

    // The cells follow the order of the pasted columns: code, cost or net price, description,
    // unit, brand, line and tax. The row number is left out here because it matters to the error
    // messages alone.
    void leerFilaPegada()
    {
        QFETCH(QStringList, celdas);
        const FilaPegada f = LeerFilaPegada(celdas[0], celdas[1], celdas[2], celdas[3], celdas[4], celdas[5],
                                            celdas[6]);
        QTEST(f.codigo, "codigo");
        QTEST(f.producto, "producto");
        QTEST(f.unidad, "unidad");
        QTEST(f.marca, "marca");
        QTEST(f.linea, "linea");
    }

    // A number beyond what the catalog stores, or a tab or line break left in
    // a cell, refuses the row and names it; nothing is cast or stored.
    void leerFilaPegadaRechazada_data()
    {
        // Each case spoils one cell of a row that is otherwise good, so the refusal can come from
        // that cell alone. The index given to `con` counts from 0 while the message counts columns
        // from 1: con(4, ...) is reported as column 5.
        QTest::addColumn<QStringList>("celdas");
        QTest::addColumn<QString>("mensaje");
        const QStringList bien{"A-1", "10", "TORNILLO", "PZA", "2", "3", "16"};
        auto con = [&](int columna, const QString &texto) {
            QStringList c = bien;
            c[columna] = texto;
            return c;
        };
        QTest::newRow("marca_enorme") << con(4, "1e20" + QString(19, '0'))
                                      << "El número de marca de la fila 7 está fuera de rango";
        QTest::newRow("linea_negativa_enorme")
            << con(5, "-99999999999") << "El número de línea de la fila 7 está fuera de rango";
        // 2147483648 is 2^31, one more than a signed 32-bit integer holds. Its neighbour
        // 2147483647 is accepted in leerFilaPegadaEnElLimite.
        QTest::newRow("marca_justo_fuera")
            << con(4, "2147483648") << "El número de marca de la fila 7 está fuera de rango";
        QTest::newRow("tabulador_en_codigo")
            << con(0, "A\t1") << "La fila 7 tiene un tabulador o un salto de línea en la columna 1";
        QTest::newRow("salto_en_marca") << con(4, "2\r75")
                                        << "La fila 7 tiene un tabulador o un salto de línea en la columna 5";
        QTest::newRow("salto_en_impuesto")
            << con(6, "16\n") << "La fila 7 tiene un tabulador o un salto de línea en la columna 7";
        // A line feed on its own is refused, unlike the CR LF pair, which is removed from the
        // text.
        QTest::newRow("salto_suelto_en_producto")
            << con(2, "TORNI\nLLO") << "La fila 7 tiene un tabulador o un salto de línea en la columna 3";
    }

    // The last argument, 7, is the row number the expected messages quote. QFAIL ends the test if
    // the call returns instead of throwing.
    void leerFilaPegadaRechazada()
    {
        QFETCH(QStringList, celdas);
        QFETCH(QString, mensaje);
        try {
            LeerFilaPegada(celdas[0], celdas[1], celdas[2], celdas[3], celdas[4], celdas[5], celdas[6], 7);
            QFAIL("leída");
        } catch (const ErrorVeltrano &e) {
            QCOMPARE(e.descripcion(), mensaje);
        }
    }

    // The largest brand the catalog stores passes, and a CR LF pair in the
    // description is removed as before.
    void leerFilaPegadaEnElLimite()
    {
        // Both ends of the signed 32-bit range are taken here, the lowest for the line and the
        // highest for the brand.
        const FilaPegada f = LeerFilaPegada("A-1", "10", "TORNI\r\nLLO", "PZA", "2147483647", "-2147483648", "16", 3);
        QCOMPARE(f.marca, qint64(2147483647));
        QCOMPARE(f.linea, qint64(-2147483648));
        QCOMPARE(f.producto, QStringLiteral("TORNILLO"));
    }

    // Header words are recognised with or without the accent, in capitals, and with the "<F1>"
    // hint after them. A code of 20 characters is the longest accepted. At 21 it is refused here,
    // although LeerFilaPegada would cut it.
    void codigoPegadoRechazado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("codigo") << "A-1" << false;
        QTest::newRow("encabezado-acento") << "Código" << true;
        QTest::newRow("encabezado") << "CODIGO" << true;
        QTest::newRow("f1") << "Codigo <F1>" << true;
        QTest::newRow("vacio") << "  " << true;
        QTest::newRow("veinte") << QString(20, 'A') << false;
        QTest::newRow("veintiuno") << QString(21, 'A') << true;
    }

    void codigoPegadoRechazado()
    {
        QFETCH(QString, texto);
        QTEST(CodigoPegadoRechazado(texto), "rechazado");
    }

    // The window: a pasted block with its header line, a run that stops at
    // the first empty code, marks only on stored products and the count of
    // the rest.
    void corridaDeCostos()
    {
        usarMetodo(MetodoUtilidad::Financiera);
        producto(QStringLiteral("A1"));
        // With a first margin of 100 the financial method refuses this product, which gives the
        // run a row that exists but cannot be stored.
        producto(QStringLiteral("A2"), {{"utilidad1", 100.0}});
        producto(QStringLiteral("A3"));
        // The constructor's flag chooses the window: false updates costs, true updates net prices.
        MDIInicioCostos v(false);
        // Puts the grid on its first data cell so that the pasted block starts at row 1, column 1.
        v.Fg1()->fijarCelda(1, 1);
        v.PegarPartidas(QStringLiteral("Código\tCosto $\r\nA1\t80\r\nNOEXISTE\t10\r\nA2\t50\r\nA3\t\r\n"
                                       "%1\t5\r\nA3\t10\r\n")
                            .arg(QString(21, 'Z')));
        // The header line keeps its place as an empty row 1 instead of being dropped, so A1 lands
        // in row 2. The 21-character code leaves row 6 empty in the same way.
        QVERIFY(v.Fg1()->texto(1, 1).isEmpty());
        QVERIFY(v.Fg1()->texto(1, 2).isEmpty());
        QCOMPARE(v.Fg1()->texto(2, 1), QStringLiteral("A1"));
        QVERIFY(v.Fg1()->texto(6, 1).isEmpty());
        // The header line stops a run at once.
        v.guardar();
        // Row 1 has no code, so the run ends before it stores anything and reports row 0. A1,
        // waiting in row 2, keeps its cost of 1.0.
        QCOMPARE(m_sesion->ui().ultimo().texto, QStringLiteral("Los costos se han actualizado hasta la fila 0"));
        QCOMPARE(fila(QStringLiteral("A1"), {"costo"}).at(0).toDouble(), 1.0);

        // Back to the first cell, so the second block overwrites the first, header row included.
        v.Fg1()->fijarCelda(1, 1);
        v.PegarPartidas(QStringLiteral("A1\t80\nNOEXISTE\t10\nA2\t50\nA3\t\nA3\t10\n"));
        // "S" makes the run write the net price along with the cost, which is checked on A1 below.
        v.Actualizar()->setText(QStringLiteral("S"));
        v.guardar();
        // The run reaches row 5, the last one with a code before the gap. Two rows count as not
        // updated: the unknown code and A2 with its margin of 100. The row of A3 without a cost is
        // passed over and does not count.
        QCOMPARE(m_sesion->ui().ultimo().texto,
                 QStringLiteral("Los costos se han actualizado hasta la fila 5\nFilas sin actualizar: 2"));
        QCOMPARE(v.Fg1()->colorTexto(1, 1), kRojo);
        QVERIFY(v.Fg1()->colorTexto(2, 1) != kRojo); // unknown code
        QVERIFY(v.Fg1()->colorTexto(3, 2) != kRojo); // margin 100
        QVERIFY(v.Fg1()->colorTexto(4, 1) != kRojo); // no cost: skipped
        QCOMPARE(v.Fg1()->colorTexto(5, 2), kRojo);
        // 80 / 0.80 = 100, plus the 16 % tax from producto() gives 116.
        const QVariantList a1 = fila(QStringLiteral("A1"), {"costo", "precio"});
        QCOMPARE(a1.at(0).toDouble(), 80.0);
        QCOMPARE(a1.at(1).toDouble(), 116.0);
        QCOMPARE(fila(QStringLiteral("A2"), {"costo"}).at(0).toDouble(), 1.0);
        // A3 appears twice. Row 4 has no cost and changes nothing, and row 5 stores the 10.
        QCOMPARE(fila(QStringLiteral("A3"), {"costo"}).at(0).toDouble(), 10.0);
        // Lets pending events run so that the window is up to date before its picture is taken.
        // The test fails if the picture cannot be saved.
        QTest::qWait(0);
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/mdiiniciocostos.png")));
    }

    // Extreme costs pasted: what a cost cannot hold exactly is refused at the
    // paste with the cell named; zero passes the paste and is refused by
    // Guardar; nothing is stored but a cost kept as written.
    void costosExtremos_data()
    {
        QTest::addColumn<bool>("netos");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("motivo"); // empty: stored
        // These texts are the endings of the messages and must match word for word; the test puts
        // the column, the line and the pasted value in front of them.
        const QString maximo = QStringLiteral("pasa del máximo que admite: 999,999.9999");
        const QString cifras = QStringLiteral("tiene más de 15 cifras significativas: un documento no guarda "
                                              "exactamente un número así");
        const QString noEsNumero = QStringLiteral("no es un número: se escribe con dígitos, punto decimal y sin "
                                                  "letras (por ejemplo 1250.50)");
        // Sixteen digits, but a single significant one, so this falls under the maximum and not
        // under the 15-digit rule.
        QTest::newRow("1e15") << false << "1000000000000000" << maximo;
        QTest::newRow("1e16") << false << "10000000000000000" << maximo;
        QTest::newRow("1e400") << false << QStringLiteral("1") + QString(400, QLatin1Char('0')) << maximo;
        QTest::newRow("1-y-998-ceros") << false << QStringLiteral("1") + QString(998, QLatin1Char('0')) << maximo;
        // Over the maximum and over 15 significant digits at once. The digits message is the one
        // expected, so that check has to come first.
        QTest::newRow("18-cifras") << false << "123456789012345678" << cifras;
        QTest::newRow("400-cifras") << false << QString(400, QLatin1Char('4')) << cifras;
        QTest::newRow("999-cifras") << false << QString(999, QLatin1Char('9')) << cifras;
        // Scientific notation is refused as text, even though a general number parser would read
        // it.
        QTest::newRow("exponente") << false << "1E+16" << noEsNumero;
        QTest::newRow("letras") << false << "ABC" << noEsNumero;
        QTest::newRow("negativo") << false << "-5"
                                  << "no puede ser menor que cero";
        // The sign does not make it negative: it passes the paste and is refused on saving, with
        // the same reason as a plain zero.
        QTest::newRow("menos-cero") << false << "-0"
                                    << "no puede ser cero";
        QTest::newRow("cero") << false << "0"
                              << "no puede ser cero";
        // Exactly 15 significant digits (5 + 10), so it passes that limit and is refused for its
        // decimals.
        QTest::newRow("diez-decimales") << false << "12345.6789012345"
                                        << "tiene más de 4 decimales";
        QTest::newRow("cuatro-decimales") << false << "12345.6789"
                                          << "";
        QTest::newRow("neto-1e16") << true << "10000000000000000" << maximo;
        QTest::newRow("neto-cuatro-decimales") << true << "12345.6789"
                                               << "";
    }
    // A case can end in three ways: refused at the paste, refused by guardar() because it is zero,
    // or stored. `motivo` chooses between them.
    void costosExtremos()
    {
        QFETCH(bool, netos);
        QFETCH(QString, valor);
        QFETCH(QString, motivo);
        usarMetodo(MetodoUtilidad::Financiera);
        producto(QStringLiteral("A1"));
        MDIInicioCostos v(netos);
        v.Fg1()->fijarCelda(1, 1);
        v.PegarPartidas(QStringLiteral("A1\t") + valor + QStringLiteral("\r\n"));
        const QString columna = netos ? QStringLiteral("precio") : QStringLiteral("costo");
        // The message quotes the value just as it was pasted, whatever its length.
        const QString rechazo = QStringLiteral("%1 de la línea 1, \"%2\", %3.")
                                    .arg(netos ? QStringLiteral("El precio neto") : QStringLiteral("El costo"), valor,
                                         motivo);
        const bool alGuardar = motivo == QLatin1String("no puede ser cero");
        // A refusal at the paste gives a single message and leaves both the code and the value
        // cells empty, so there is nothing left for a save to pick up.
        if (!motivo.isEmpty() && !alGuardar) {
            QCOMPARE(m_sesion->ui().textos(), QStringList{rechazo});
            QVERIFY(v.Fg1()->texto(1, 1).isEmpty());
            QVERIFY(v.Fg1()->texto(1, 2).isEmpty());
            return;
        }
        QCOMPARE(m_sesion->ui().textos(), QStringList());
        // The cell shows the text as it was written, not a number formatted again.
        QCOMPARE(v.Fg1()->texto(1, 2), valor);
        // The stored value differs by window (cost 1.0, net price 8.0), so it is read before the
        // save instead of being written into the check.
        const double antes = fila(QStringLiteral("A1"), {columna}).at(0).toDouble();
        v.guardar();
        if (alGuardar) {
            QCOMPARE(m_sesion->ui().textos(), QStringList{rechazo});
            QCOMPARE(fila(QStringLiteral("A1"), {columna}).at(0).toDouble(), antes);
            return;
        }
        QCOMPARE(m_sesion->ui().ultimo().texto,
                 (netos ? QStringLiteral("Los precios se han actualizado hasta la fila 1")
                        : QStringLiteral("Los costos se han actualizado hasta la fila 1")));
        QCOMPARE(fila(QStringLiteral("A1"), {columna}).at(0).toDouble(), 12345.6789);
    }

    void sinDerechoDeCostos()
    {
        usarMetodo(MetodoUtilidad::Aritmetica);
        // init() made the user an administrator, so that has to be undone for the denied right to
        // be what the window sees.
        entorno().sesion.Administrador = false;
        entorno().permisosUsuario.ModificarCosto = QStringLiteral("N");
        producto(QStringLiteral("A1"));
        MDIInicioCostos v(false);
        v.PegarPartidas(QStringLiteral("A1\t80\n"));
        v.guardar();
        QCOMPARE(m_sesion->ui().ultimo().texto, QStringLiteral("Este usuario no tiene permisos para modificar costos"));
        QCOMPARE(fila(QStringLiteral("A1"), {"costo"}).at(0).toDouble(), 1.0);
        // The quick insert of new products needs no such right.
        v.Agregar()->setChecked(true);
        // In quick insert a pasted line carries all seven columns, not just code and value. The
        // code and description are stored in capitals.
        v.PegarPartidas(QStringLiteral("b2\t80\ttornillo\tpza\t1\t1\t16\n"));
        v.guardar();
        QCOMPARE(m_sesion->ui().ultimo().texto, QStringLiteral("Los productos se han agregado hasta la fila 1"));
        const QVariantList b2 = fila(QStringLiteral("B2"), {"costo", "producto"});
        QCOMPARE(b2.at(0).toDouble(), 80.0);
        QCOMPARE(b2.at(1).toString(), QStringLiteral("TORNILLO"));
    }

    void altaRapida_data()
    {
        QTest::addColumn<bool>("netos");
        QTest::newRow("costos") << false;
        QTest::newRow("netos") << true;
    }

    // Four rows, four situations: N1 is new, E1 already exists, SINDESC has no description and N2
    // is new. The run passes over the middle two without stopping, so it reports row 4.
    void altaRapida()
    {
        QFETCH(bool, netos);
        producto(QStringLiteral("E1"), {{"costo", 12.5}, {"precio", 30.0}, {"unidad", "KG"}, {"impuesto", 8.0}});
        MDIInicioCostos v(netos);
        v.Agregar()->setChecked(true);
        v.PegarPartidas(QStringLiteral("n1\t58\tnuevo\tpza\t2.5\t3.5\t16\nE1\t1\totro\tx\t9\t9\t0\n"
                                       "SINDESC\t5\t\t\t\t\t\nn2\t1\tdos\tpza\t1\t1\t0\n"));
        v.guardar();
        QCOMPARE(m_sesion->ui().ultimo().texto, QStringLiteral("Los productos se han agregado hasta la fila 4"));
        const QVariantList n1 = fila(QStringLiteral("N1"), {"costo", "precio", "venta", "marca", "linea", "status"});
        // The second column is a cost or a net price according to the window. In the net window
        // the product is stored with cost 0, precio 58 and venta 58 / 1.16 = 50.
        QCOMPARE(n1.at(0).toDouble(), netos ? 0.0 : 58.0);
        if (netos) {
            QCOMPARE(n1.at(1).toDouble(), 58.0);
            QCOMPARE(n1.at(2).toDouble(), 50.0);
        }
        // 2.5 and 3.5 are rounded to the even number, as in leerFilaPegada.
        QCOMPARE(n1.at(3).toInt(), 2);
        QCOMPARE(n1.at(4).toInt(), 4);
        QCOMPARE(n1.at(5).toString(), QStringLiteral("ALTA"));
        // No row comes back, so the product without a description was not inserted.
        QVERIFY(fila(QStringLiteral("SINDESC"), {"costo"}).isEmpty());
        // An existing product is not overwritten by the pasted line. The reverse happens: its grid
        // row is filled with what is stored, here the value (12.5 or 30), the unit and the tax.
        QCOMPARE(fila(QStringLiteral("E1"), {"producto"}).at(0).toString(), QStringLiteral("PRODUCTO E1"));
        QCOMPARE(v.Fg1()->texto(2, 2), netos ? QStringLiteral("30") : QStringLiteral("12.5"));
        QCOMPARE(v.Fg1()->texto(2, 4), QStringLiteral("KG"));
        QCOMPARE(v.Fg1()->texto(2, 7), QStringLiteral("8"));
    }

    // A group of saves in one unit: a save that fails in the middle leaves
    // the saves before it stored and its own product as it was (its statement
    // changed a row before it failed), the group goes on afterwards, and
    // nothing stays open between groups.
    void tandaConFalla()
    {
        usarMetodo(MetodoUtilidad::Financiera);
        for (const char *c : {"T1", "T2", "T3", "T4"})
            producto(QString::fromLatin1(c));
        TandaProductos tanda(bd());
        // Builds the save to hand to the group: nothing runs until guardar() calls it. The code is
        // kept as a pointer, so it must be given as a literal, which outlives the lambda.
        const auto costo = [this](const char *codigo, double valor) {
            return [this, codigo, valor] {
                return ActualizarCosto(bd(), MetodoUtilidad::Financiera, QString::fromLatin1(codigo), valor, false);
            };
        };
        QCOMPARE(tanda.guardar(costo("T1", 10)), ResultadoActualizacion::Guardado);
        QCOMPARE(tanda.guardar(costo("T2", 20)), ResultadoActualizacion::Guardado);
        // The saves of a group share one open transaction, which lasts until confirmar() or a
        // failure.
        QVERIFY(bd().enTransaccion());
        // The first statement succeeds and the second names a column that does not exist. The
        // change to 99 must therefore be undone by itself, without losing T1 and T2, and the error
        // must still reach the caller.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, tanda.guardar([this] {
            bd().ejecutar(QStringLiteral("update productos set costo = 99 where codigo = 'T3'"));
            bd().ejecutar(QStringLiteral("update productos set columna_que_no_existe = 1 where codigo = 'T3'"));
            return ResultadoActualizacion::Guardado;
        }));
        // After the failure the transaction is closed with T1 and T2 already stored, so they do
        // not depend on a later confirmar().
        QVERIFY(!bd().enTransaccion());
        QCOMPARE(fila(QStringLiteral("T1"), {"costo"}).at(0).toDouble(), 10.0);
        QCOMPARE(fila(QStringLiteral("T2"), {"costo"}).at(0).toDouble(), 20.0);
        QCOMPARE(fila(QStringLiteral("T3"), {"costo"}).at(0).toDouble(), 1.0);
        // The same object takes further saves after an error. confirmar() is then needed to close
        // the unit that this save opened.
        QCOMPARE(tanda.guardar(costo("T4", 40)), ResultadoActualizacion::Guardado);
        tanda.confirmar();
        QVERIFY(!bd().enTransaccion());
        QCOMPARE(fila(QStringLiteral("T4"), {"costo"}).at(0).toDouble(), 40.0);
        // The prices were kept with the cost: 10 / 0.80 = 12.5.
        QCOMPARE(fila(QStringLiteral("T1"), {"precio1"}).at(0).toDouble(), 12.5);
    }

    // Row 2 has an unknown code and is counted. Row 3 has a code but no price, so it is passed
    // over without counting. Row 4 is blank and ends the run, so the 200 in row 5 is never stored
    // and P1 keeps 116, with venta 116 / 1.16 = 100.
    void corridaDeNetos()
    {
        producto(QStringLiteral("P1"), {{"costo", 33.0}});
        MDIInicioCostos v(true);
        v.PegarPartidas(QStringLiteral("P1\t116\nOTRO\t5\nP1\t\n\nP1\t200\n"));
        v.guardar();
        QCOMPARE(m_sesion->ui().ultimo().texto,
                 QStringLiteral("Los precios se han actualizado hasta la fila 3\nFilas sin actualizar: 1"));
        const QVariantList p1 = fila(QStringLiteral("P1"), {"precio", "venta", "costo"});
        QCOMPARE(p1.at(0).toDouble(), 116.0);
        QCOMPARE(p1.at(1).toDouble(), 100.0);
        QCOMPARE(p1.at(2).toDouble(), 33.0);
        QCOMPARE(v.Fg1()->colorTexto(1, 2), kRojo);
        QVERIFY(v.Fg1()->colorTexto(2, 1) != kRojo);
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/mdiinicionetos.png")));
    }

    // Esc from the grid reaches "Salir", Esc on "Guardar" goes back to the
    // grid, and Esc on "Salir" closes the window as the button does.
    void escCierra_data()
    {
        QTest::addColumn<bool>("netos");
        QTest::newRow("costos") << false;
        QTest::newRow("netos") << true;
    }
    void escCierra()
    {
        QFETCH(bool, netos);
        MDIInicioCostos v(netos);
        v.show();
        // QApplication::focusWidget() follows the active window, so the focus checks below need
        // the window to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Fg1()->setFocus();
        QTest::keyClick(v.Fg1(), Qt::Key_Escape);
        auto *salir = v.findChild<QWidget *>(QStringLiteral("Salir"));
        QVERIFY(salir);
        QCOMPARE(QApplication::focusWidget(), salir);
        v.Guardar()->setFocus();
        // On "Guardar" the key must move the focus without closing, hence the check that the
        // window is still visible.
        QTest::keyClick(v.Guardar(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(v.Fg1()));
        QVERIFY(v.isVisible());
        salir->setFocus();
        QTest::keyClick(salir, Qt::Key_Escape);
        QVERIFY(!v.isVisible());
        // Leaving this way counts as a rejected dialog, not an accepted one.
        QCOMPARE(v.result(), int(QDialog::Rejected));
    }
};

VELTRANO_PRUEBA(TstActualizacionMasiva)
#include "tst_actualizacionmasiva.moc"
