// The print of an invoice with sizes: the grid of sizes of a line, and the
// invoice copied into its work database, read back by the sizes layout's
// command, on either kind of company database.
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/basetemporal.h"
#include "platform/db/basedatos.h"
#include "platform/report/paginacionreporte.h"
#include "printing/facturas/cifrasimpresion.h"
#include "printing/facturas/formatos/formatosfijos.h"
#include "printing/facturas/formatos/tallas.h"
#include "printing/marco/inicioreporte.h"

#include "baseprueba.h"
#include "filaprueba.h"
#include "registropruebas.h"

#include <QFileInfo>
#include <QtTest>

namespace {

// Line ending used by grid, spelled out as carriage return plus line feed so the expected text
// compares equal to the grid character by character.
const QString kCrLf = QStringLiteral("\r\n");

// Builds the expected grid: three line ends, the heading, a rule of guiones dashes, the quantities
// and a closing dot on its own line. An empty heading with 0 dashes still gives six line ends and
// the dot, which is not the same as an empty string.
QString grid(const QString &encabezado, int guiones, const QString &cantidades)
{
    return kCrLf + kCrLf + kCrLf + encabezado + kCrLf + QString(guiones, QLatin1Char('-')) + kCrLf + cantidades + kCrLf
           + QStringLiteral(".");
}

// Columns go by name in a map, so the order in which a caller lists them does not matter.
void insertar(const BaseDatos &bd, const QString &tabla, const QVariantMap &valores)
{
    InsertarFilaValida(bd, tabla, valores);
}

// Seeds the client, the agent, one invoice and its two lines, and must run before CrearBaseTallas
// looks for the invoice. The client is named ABARROTES but the invoice's recipient ABARROTES LA
// ESPERANZA, so a test can tell which of the two was read. The one sello fills both seal columns.
void sembrar(const BaseDatos &bd, const QString &sello)
{
    insertar(bd, QStringLiteral("clientes"),
             {{QStringLiteral("numero"), 15},
              {QStringLiteral("nombre"), "ABARROTES"},
              {QStringLiteral("telefonos"), "443 1"}});
    insertar(bd, QStringLiteral("agentes"), {{QStringLiteral("numero"), 3}, {QStringLiteral("nombre"), "LUCIA RAMOS"}});
    // The amounts agree with the lines below, in pesos: 3000 + 500 less 35 off is 3465, VAT at 16%
    // is 554.40, and less 50 withheld the total is 3969.40. The key carries an apostrophe, and the
    // time of day is only in hora, since fecha is at midnight.
    const QVariantMap v{
        {QStringLiteral("factura"), QStringLiteral("7-A'B")},
        {QStringLiteral("cliente"), 15},
        {QStringLiteral("agente"), 3},
        {QStringLiteral("plazo"), 30},
        {QStringLiteral("hora"), QDateTime(QDate(2026, 12, 17), QTime(15, 4, 9))},
        {QStringLiteral("fecha"), QDateTime(QDate(2026, 12, 17), QTime(0, 0))},
        {QStringLiteral("receptornombre"), QStringLiteral("ABARROTES LA ESPERANZA")},
        {QStringLiteral("receptorcalle"), QStringLiteral("MADERO")},
        {QStringLiteral("receptornoexterior"), QStringLiteral("120")},
        {QStringLiteral("receptornointerior"), QStringLiteral("B")},
        {QStringLiteral("receptorcolonia"), QStringLiteral("CENTRO")},
        {QStringLiteral("receptormunicipio"), QStringLiteral("MORELIA")},
        {QStringLiteral("receptorestado"), QStringLiteral("MICHOACAN")},
        {QStringLiteral("receptorcodigopostal"), QStringLiteral("58000")},
        {QStringLiteral("receptorrfc"), QStringLiteral("AES010101AB1")},
        {QStringLiteral("regimenfiscal"), QStringLiteral("601")},
        {QStringLiteral("moneda"), QStringLiteral("USD")},
        {QStringLiteral("tipocambio"), 20.0},
        {QStringLiteral("descuento"), 35.0},
        {QStringLiteral("subtotal"), 3465.0},
        {QStringLiteral("iva"), 554.4},
        {QStringLiteral("total"), 3969.4},
        {QStringLiteral("retencion iva $"), 50.0},
        {QStringLiteral("obs"), QStringLiteral("ENTREGA 'URGENTE'")},
        {QStringLiteral("sello"), sello},
        {QStringLiteral("sellosat"), sello},
        {QStringLiteral("uuid"), QStringLiteral("5F3A2B1C-0D9E-4F8A-B7C6-112233445566")},
    };
    insertar(bd, QStringLiteral("facturas"), v);
    // Values by position: item, codigo, cantidad, precio, ti, tf, ent, med. Item 2 is inserted
    // before item 1, so reading P1 first shows that the rows are sorted and not just returned as
    // inserted.
    const QList<QVariantList> lineas{
        {2, QStringLiteral("P2"), 5.0, 100.0, 0, 0, QString(), QString()},
        {1, QStringLiteral("P1"), 15.0, 200.0, 22, 24, QStringLiteral("1,0,2"), QStringLiteral("0,3,0")},
    };
    // Amounts are worked out from quantity and price with 1% off and 16% VAT. For P1, 15 x 200
    // gives importe 3000, descuento 30, subtotal 2970 and iva 475.20; for P2, 5 x 100 gives 500,
    // 5, 495 and 79.20.
    for (const QVariantList &l : lineas) {
        insertar(bd, QStringLiteral("facturas detalles"),
                 {{QStringLiteral("factura"), QStringLiteral("7-A'B")},
                  {QStringLiteral("item"), l.at(0)},
                  {QStringLiteral("codigo"), l.at(1)},
                  {QStringLiteral("descripcion"), QString(QStringLiteral("ZAPATO ") + l.at(1).toString())},
                  {QStringLiteral("unidad"), QStringLiteral("PAR")},
                  {QStringLiteral("cantidad"), l.at(2)},
                  {QStringLiteral("precio"), l.at(3)},
                  {QStringLiteral("dcto"), 1.0},
                  {QStringLiteral("importe"), l.at(2).toDouble() * l.at(3).toDouble()},
                  {QStringLiteral("descuento"), l.at(2).toDouble() * l.at(3).toDouble() / 100},
                  {QStringLiteral("subtotal"), l.at(2).toDouble() * l.at(3).toDouble() * 0.99},
                  {QStringLiteral("iva"), l.at(2).toDouble() * l.at(3).toDouble() * 0.99 * 0.16},
                  {QStringLiteral("ti"), l.at(4)},
                  {QStringLiteral("tf"), l.at(5)},
                  {QStringLiteral("ent"), l.at(6)},
                  {QStringLiteral("med"), l.at(7)}});
    }
}

} // namespace

// QtTest runs the private slots in the order they are declared and pairs armarPuntos with
// armarPuntos_data by name. Each test that needs a database makes its own BasePrueba, so none
// relies on rows another one left.
class TstTallas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first test, so what it installs is there for all of them.
    void initTestCase() { InstalarServiciosRejilla(); }

    void armarPuntos_data()
    {
        // Each row below must stream its values in this column order and with these exact types,
        // and armarPuntos must fetch them by the same names.
        QTest::addColumn<int>("ti");
        QTest::addColumn<int>("tf");
        QTest::addColumn<QString>("ent");
        QTest::addColumn<QString>("med");
        QTest::addColumn<QString>("esperado");
        // Each size takes one pair, its ent value and then its med value: 22 gives 1 and 0, 23
        // gives 0 and 3, 24 gives 2 and 0. The rule is 8 dashes per size, hence 24.
        QTest::newRow("tres tallas") << 22 << 24 << "1,0,2"
                                     << "0,3,0"
                                     << grid(QStringLiteral("22   -  23   -  24   -"), 24,
                                             QStringLiteral("1   0   0   3   2   0"));
        // With both ends at 0 the result is an empty string, without the frame, even though the
        // lists hold values.
        QTest::newRow("sin tallas") << 0 << 0 << "1"
                                    << "2" << QString();
        // A range whose start is past its end has no sizes but keeps the frame: empty heading,
        // empty rule, empty quantities.
        QTest::newRow("rango al reves") << 5 << 3 << "1"
                                        << "2" << grid(QString(), 0, QString());
        QTest::newRow("talla de un digito") << 5 << 5 << "2"
                                            << "0" << grid(QStringLiteral("5   -"), 8, QStringLiteral("2   0"));
        // Wider values use up the blanks before them, so the columns stay aligned: 2.5 has two
        // blanks in front where a single digit has three, and likewise 10 in the heading against
        // 9.
        QTest::newRow("tres digitos y fraccion")
            << 9 << 10 << "100,2.5"
            << "0,1" << grid(QStringLiteral("9   -  10   -"), 16, QStringLiteral("100   0  2.5   1"));
        // A list shorter than the range does not leave gaps: the single 4 serves all three sizes,
        // and the empty list counts as 0 for each.
        QTest::newRow("faltan valores") << 1 << 3 << "4"
                                        << ""
                                        << grid(QStringLiteral("1   -   2   -   3   -"), 24,
                                                QStringLiteral("4   0   4   0   4   0"));
    }
    void armarPuntos()
    {
        QFETCH(int, ti);
        QFETCH(int, tf);
        QFETCH(QString, ent);
        QFETCH(QString, med);
        QFETCH(QString, esperado);
        QCOMPARE(ArmarPuntos(ti, tf, ent, med), esperado);
    }

    // The invoice in its work database, read by the layout's command.
    void baseDeTallas()
    {
        BasePrueba p;
        // 344 characters is the Base64 length of 256 bytes: 86 groups of 4. A copy cut at 255
        // characters would fail the comparisons below.
        const QString sello = QString(344, QLatin1Char('A'));
        sembrar(p.bd(), sello);
        BaseTemporal guardada;
        // The path comes back twice, as the result and in guardada.Archivo, and the two must
        // agree.
        const QString ruta = CrearBaseTallas(p.bd(), QStringLiteral("7-A'B"), guardada);
        QVERIFY(QFileInfo::exists(ruta));
        QCOMPARE(guardada.Archivo, ruta);
        const FilasReporte filas = LeerFilasReporte(BaseDatos::abrirArchivoDeTrabajo(ruta), ComandoTallas());
        QCOMPARE(filas.filas(), 1);
        const auto v = [&](const char *campo) { return filas.valor(0, QLatin1String(campo)); };
        QCOMPARE(v("factura").toString(), QStringLiteral("7-A'B"));
        // The date read back joins the day of fecha with the time of hora.
        QCOMPARE(v("fecha").toDateTime(), QDateTime(QDate(2026, 12, 17), QTime(15, 4, 9)));
        // Thirty days of plazo from 17 December: 14 reach the 31st and the other 16 end on 16
        // January, across the year.
        QCOMPARE(v("vence").toDateTime().date(), QDate(2027, 1, 16));
        QCOMPARE(v("receptorcliente").toString(), QStringLiteral("ABARROTES LA ESPERANZA ( 15 )"));
        const bool servidor = p.bd().esServidor();
        // The postal code prints once, but its place depends on the company database: after the
        // colony on a server, after the state otherwise.
        QCOMPARE(v("direccion").toString(), QStringLiteral("MADERO No. 120 Int. B   Col: CENTRO")
                                                + (servidor ? QStringLiteral(" CP 58000") : QString()));
        QCOMPARE(v("municipio").toString(),
                 QStringLiteral("MORELIA, MICHOACAN") + (servidor ? QString() : QStringLiteral(" CP 58000")));
        QCOMPARE(v("telefonos").toString(), QStringLiteral("443 1"));
        QCOMPARE(v("nombreagente").toString(), QStringLiteral("LUCIA RAMOS"));
        QCOMPARE(v("plazodias").toString(), QStringLiteral("30 Dias"));
        QCOMPARE(v("regimen").toString(), QStringLiteral("Régimen Fiscal: 601"));
        // The peso figures the print converts; the figures in the invoice's
        // currency are left to the print's figures routine.
        QCOMPARE(v("tipocambio").toDouble(), 20.0);
        QCOMPARE(v("retencion iva $").toDouble(), 50.0);
        QCOMPARE(v("retencion isr $").toDouble(), 0.0);
        for (const char *convertida : {"descuento1", "subtotal1", "iva1", "total1"})
            QVERIFY2(v(convertida).isNull(), convertida);
        QCOMPARE(v("moneda").toString(), QStringLiteral("USD"));
        // The quotes are dropped from the notes, while the invoice key above keeps its apostrophe.
        QCOMPARE(v("obs").toString(), QStringLiteral("ENTREGA URGENTE"));
        // A 2048-bit seal is copied whole.
        QCOMPARE(v("sello").toString(), sello);
        QCOMPARE(v("sellosat").toString(), sello);

        const FilasReporte *lineas = filas.capitulo(QStringLiteral("n1"), 0);
        // The check comes before any use of the pointer, because capitulo can return null and
        // QVERIFY leaves the test when it fails.
        QVERIFY(lineas);
        QCOMPARE(lineas->filas(), 2);
        QCOMPARE(lineas->valor(0, QStringLiteral("codigo")).toString(), QStringLiteral("P1"));
        QCOMPARE(lineas->valor(0, QStringLiteral("precio")).toDouble(), 200.0);
        QCOMPARE(lineas->valor(0, QStringLiteral("importe")).toDouble(), 3000.0);
        QCOMPARE(lineas->valor(0, QStringLiteral("descuento")).toDouble(), 30.0);
        // The converted figures of the lines are still null here, as in the header;
        // formatoDeTallas has them filled in.
        QVERIFY(lineas->valor(0, QStringLiteral("precio1")).isNull());
        QVERIFY(lineas->valor(0, QStringLiteral("subtotal1")).isNull());
        QCOMPARE(lineas->valor(0, QStringLiteral("puntos")).toString(),
                 grid(QStringLiteral("22   -  23   -  24   -"), 24, QStringLiteral("1   0   0   3   2   0")));
        QCOMPARE(lineas->valor(1, QStringLiteral("codigo")).toString(), QStringLiteral("P2"));
        // P2 was seeded with sizes 0 to 0, so its grid is the empty string.
        QCOMPARE(lineas->valor(1, QStringLiteral("puntos")).toString(), QString());
    }

    // The sizes layout over the work database, its figures by the print's
    // figures routine as the driver reads them: each line's grid under it,
    // the total quantity under the quantity column, the figures converted
    // line by line.
    void formatoDeTallas()
    {
        BasePrueba p;
        sembrar(p.bd(), QStringLiteral("c2VsbG8="));
        BaseTemporal guardada;
        const QString ruta = CrearBaseTallas(p.bd(), QStringLiteral("7-A'B"), guardada);
        // Read as a ConjuntoJerarquico, which can still be changed, so that the figures are
        // written into it before filas is built and the layout sees them.
        ConjuntoJerarquico conjunto = LeerComandoJerarquico(BaseDatos::abrirArchivoDeTrabajo(ruta), ComandoTallas());
        LlenarCifrasImpresion(p.bd(), DocumentoImpreso::Factura, CapitulosImpresion::Lineas, conjunto,
                              QStringLiteral("n1"));
        const FilasReporte filas(conjunto);
        const QString nombre = QStringLiteral("PrnVerFacturaCFDiNormalTallas");
        DisenoReporte d = DisenoFormatoFijo(nombre);
        EntradaFormatoFijo e;
        e.nombreEmpresa = QStringLiteral("COMERCIAL VELTRANO");
        AbrirFormatoFijo(d, filas, e);
        QStringList textos;
        // The loop's range binds to a member of the returned temporary, which keeps the whole
        // result alive until the loop ends. The fixed date and time keep the printed pages
        // independent of the clock.
        for (const PaginaReporte &pagina :
             PaginarReporte(d, filas, QDateTime(QDate(2026, 12, 17), QTime(9, 0))).paginas)
            textos += pagina.textos();
        // contains compares whole texts, so the grid must be printed as one single text, line ends
        // included.
        QVERIFY(textos.contains(
            grid(QStringLiteral("22   -  23   -  24   -"), 24, QStringLiteral("1   0   0   3   2   0"))));
        // The total quantity, 15 + 5.
        QVERIFY(textos.contains(QStringLiteral("20")));
        QVERIFY(textos.contains(QStringLiteral("7-A'B")));
        QVERIFY(textos.contains(QStringLiteral("17 dic 2026 03:04:09 pm")));
        QVERIFY(textos.contains(QStringLiteral("Deudor = ABARROTES LA ESPERANZA ( 15 )")));
        // At 20 pesos a dollar: the lines 150.00 and 25.00 less 1.50 and
        // 0.25 off, VAT 23.76 and 3.96, 50 pesos withheld are 2.50; the total
        // 175.00 - 1.75 + 27.72 - 2.50.
        for (const char *cifra : {"173.25", "1.75", "27.72", "2.50", "198.47", "148.50", "24.75"})
            QVERIFY2(textos.contains(QLatin1String(cifra)), cifra);
        // The 50 pesos withheld must show only as 2.50. The line amount 150.00 does not trip this,
        // since only a text equal to 50.00 would match.
        QVERIFY(!textos.contains(QStringLiteral("50.00")));
    }

    // A key no invoice has leaves the header empty: the layout then has no rows.
    void facturaInexistente()
    {
        BasePrueba p;
        BaseTemporal guardada;
        // An unknown key is not an error: the work database is still created and opens, and
        // sembrar is left out on purpose.
        const QString ruta = CrearBaseTallas(p.bd(), QStringLiteral("NO-EXISTE"), guardada);
        QVERIFY(LeerFilasReporte(BaseDatos::abrirArchivoDeTrabajo(ruta), ComandoTallas()).vacia());
    }
};

VELTRANO_PRUEBA(TstTallas)
#include "tst_tallas.moc"
