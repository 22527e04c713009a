// The fixed layouts of the purchasing and stock documents (purchase orders,
// purchases, supplier credit notes, counter-receipts, production orders,
// transfers, adjustments) on both kinds of database: each command gives the
// document's header and its lines with every column its layout binds, the
// key bound; a header whose partner is missing gives no row; the lines come
// in their order; the additions set the amount in words, the review and
// payment days and the transfer's taller lines; each layout printed to PDF
// over the frame, its lines of text against golden files written by hand
// (tests/data/layoutscompras), and its pages against pictures looked at
// once, rewritten by
//     VELTRANO_REESCRIBIR_DORADOS=1 build/bin/pruebas_printing tst_layoutscompras
#include "common/sesion/empresa.h"
#include "platform/db/comandojerarquico.h"
#include "platform/manejadores/manejadores.h"
#include "platform/report/filasreporte.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "printing/documentos/layoutdocumento.h"
#include "printing/documentos/marcodocumento.h"
#include "printing/marco/frmvistareporte.h"

#include "capturas.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "dorados.h"

namespace {

// Looks the name up in the purchasing layouts first and then in the stock ones, by exact,
// case-sensitive comparison. It hands back a reference into those lists, not a copy, which is what
// lets nombresYTitulos compare addresses. An unknown name throws, so a mistyped row stops its test
// instead of running on some other layout.
const LayoutDocumento &layoutDe(const QString &nombre)
{
    // The loop goes over pointers to the two lists so that neither is copied. A copy would die
    // with the loop and leave the returned reference dangling.
    for (const QList<LayoutDocumento> *familia : {&LayoutsCompras(), &LayoutsInventario()}) {
        for (const LayoutDocumento &l : *familia) {
            if (l.nombre == nombre)
                return l;
        }
    }
    // Reached when neither list has the name. The message carries the name so that the failing row
    // can be told from the log.
    throw std::runtime_error(QStringLiteral("no existe el layout %1").arg(nombre).toStdString());
}

// Reads one document the way its layout asks for it: the layout builds its command for the key,
// the command is run on the database, and the result is wrapped as rows. The rows at the top are
// the header, normally one; the document's lines hang from header row 0 as the chapter "n2", which
// the tests below fetch with capitulo.
FilasReporte leerDocumento(const BaseDatos &bd, const QString &nombre, const QString &clave)
{
    return FilasReporte(LeerComandoJerarquico(bd, layoutDe(nombre).comando(clave)));
}

// Gives one field of every line as text, in the order the lines were read, so a test can compare
// content, order and count at once. A null pointer, which stands for a missing chapter, gives an
// empty list, and the comparison then fails cleanly instead of crashing.
QStringList columnaDeLineas(const FilasReporte *f, const QString &campo)
{
    QStringList r;
    // The pointer is tested before filas() is asked for, so a null chapter makes no pass through
    // the loop.
    for (int i = 0; f && i < f->filas(); ++i)
        r << f->valor(i, campo).toString();
    // A null value has become an empty text by now, which is why the expected lists below write ""
    // for a product that is not in the catalog.
    return r;
}

// A supplier, a customer, two products with their brand and line (a third
// code of the lines has no product), and one document of each kind; lines
// entered out of their item order.
void sembrarDocumentos(const BaseDatos &bd)
{
    // A fixed day at midnight, shared by the documents, so that nothing printed depends on the day
    // the tests run. The production order ends three days later, on 18 December.
    const QDateTime dia(QDate(2026, 12, 15), QTime(0, 0));
    // Tests lean on these amounts. The order's lines give 60 + 40 = 100, and 100 + 16 = 116; the
    // purchase is 100 + 16 - 4 = 112; the counter-receipt is 112 + 50 = 162. The adjustment's
    // lines are (3 - 0) x 10 = 30 and (0 - 2) x 10 = -20, which make its total of 10. Numbered
    // lines go in as item 2 before item 1, so a command that lost its sort could be noticed.
    InsertarFilasValidas(
        bd,
        {FilaDe("proveedores", {{"numero", 7},
                                {"nombre", "ACEROS DEL NORTE"},
                                {"rfc", "ANO010101AB1"},
                                {"calle", "HIDALGO"},
                                {"noexterior", "12"},
                                {"nointerior", "B"},
                                {"colonia", "CENTRO"},
                                {"municipio", "MONTERREY"},
                                {"estado", "NUEVO LEON"},
                                {"codigopostal", "64000"}}),
         FilaDe("clientes", {{"numero", 12}, {"nombre", "MUEBLES DEL SUR"}}),
         FilaDe("marcas", {{"numero", 3}, {"nombre", "TRUPER"}}),
         FilaDe("lineas", {{"numero", 4}, {"nombre", "MANUAL"}}),
         FilaDe("productos", {{"codigo", "MART1"},
                              {"producto", "MARTILLO"},
                              {"unidad", "PZA"},
                              {"marca", 3},
                              {"linea", 4},
                              {"ubicacion", "A-1"}}),
         FilaDe("productos", {{"codigo", "PT1"}, {"producto", "MESA"}, {"unidad", "JGO"}, {"ubicacion", "B-2"}}),

         FilaDe("ordenes de compra", {{"orden", "1-A"},
                                      {"proveedor", 7},
                                      {"fecha", dia},
                                      {"status", "POR SURTIR"},
                                      {"tipo", "CONTADO"},
                                      {"referencia", "COT-9"},
                                      {"obs", "URGENTE"},
                                      {"descuento", 0.0},
                                      {"subtotal", 100.0},
                                      {"iva", 16.0},
                                      {"total", 116.0},
                                      {"usuario", "ANA"}}),
         FilaDe("ordenes de compra detalles", {{"orden", "1-A"},
                                               {"item", 2},
                                               {"codigo", "NOEXISTE"},
                                               {"descripcion", "SIN CATALOGO"},
                                               {"cantidad", 1.0},
                                               {"precio", 40.0},
                                               {"importe", 40.0}}),
         FilaDe("ordenes de compra detalles", {{"orden", "1-A"},
                                               {"item", 1},
                                               {"codigo", "MART1"},
                                               {"descripcion", "MARTILLO"},
                                               {"cantidad", 2.0},
                                               {"precio", 30.0},
                                               {"importe", 60.0}}),

         FilaDe("compras", {{"compra", "5-A"},
                            {"proveedor", 7},
                            {"fecha", dia},
                            {"status", "POR PAGAR"},
                            {"tipo", "CREDITO"},
                            {"movimiento", "ALMACEN1"},
                            {"factura", "F-100"},
                            {"remision", "R-200"},
                            {"obs", "PARCIAL"},
                            {"descuento", 0.0},
                            {"subtotal", 100.0},
                            {"iva", 16.0},
                            {"retencion", 4.0},
                            {"total", 112.0},
                            {"usuario", "LUIS"}}),
         FilaDe("compras", {{"compra", "6-A"}, {"proveedor", 7}, {"factura", "F-101"}, {"remision", "R-201"}}),
         FilaDe("compras detalles", {{"compra", "5-A"},
                                     {"item", 2},
                                     {"cantidad", 1.0},
                                     {"unidad", "JGO"},
                                     {"codigo", "PT1"},
                                     {"descripcion", "MESA"},
                                     {"precio", 40.0},
                                     {"importe", 40.0}}),
         FilaDe("compras detalles", {{"compra", "5-A"},
                                     {"item", 1},
                                     {"cantidad", 2.0},
                                     {"unidad", "PZA"},
                                     {"codigo", "MART1"},
                                     {"descripcion", "MARTILLO"},
                                     {"precio", 30.0},
                                     {"importe", 60.0}}),

         FilaDe("notas proveedor", {{"nota", "2-A"},
                                    {"proveedor", 7},
                                    {"fecha", dia},
                                    {"status", "ALTA"},
                                    {"obs", "DEVOLUCION"},
                                    {"descuento", 0.0},
                                    {"subtotal", 1064.28},
                                    {"iva", 170.28},
                                    {"total", 1234.56},
                                    {"usuario", "ANA"}}),
         FilaDe("notas proveedor detalles", {{"nota", "2-A"},
                                             {"item", 2},
                                             {"compra", "6-A"},
                                             {"cantidad", 1.0},
                                             {"codigo", "PT1"},
                                             {"descripcion", "MESA"},
                                             {"precio", 40.0},
                                             {"importe", 40.0}}),
         FilaDe("notas proveedor detalles", {{"nota", "2-A"},
                                             {"item", 1},
                                             {"compra", "5-A"},
                                             {"cantidad", 1.0},
                                             {"codigo", "MART1"},
                                             {"descripcion", "MARTILLO"},
                                             {"precio", 30.0},
                                             {"importe", 30.0}}),
         // Its purchase is gone: the line is left out.
         FilaDe("notas proveedor detalles", {{"nota", "2-A"}, {"item", 3}, {"compra", "99-Z"}, {"codigo", "MART1"}}),

         FilaDe("contrarecibos", {{"contrarecibo", "3-A"},
                                  {"proveedor", 7},
                                  {"fecha", dia},
                                  {"status", "ALTA"},
                                  {"facturas", 2},
                                  {"obs", "REVISAR"},
                                  {"total", 162.0},
                                  {"usuario", "ANA"}}),
         FilaDe("contrarecibos detalles", {{"contrarecibo", "3-A"},
                                           {"compra", "6-A"},
                                           {"fecha", QDateTime(QDate(2026, 12, 10), QTime(0, 0))},
                                           {"fechaapagar", QDateTime(QDate(2027, 1, 10), QTime(0, 0))},
                                           {"total", 50.0}}),
         FilaDe("contrarecibos detalles", {{"contrarecibo", "3-A"},
                                           {"compra", "5-A"},
                                           {"fecha", QDateTime(QDate(2026, 12, 1), QTime(0, 0))},
                                           {"fechaapagar", QDateTime(QDate(2027, 1, 1), QTime(0, 0))},
                                           {"total", 112.0}}),
         FilaDe("contrarecibos detalles",
                {{"contrarecibo", "3-A"}, {"compra", "99-Z"}, {"fecha", QDateTime(QDate(2026, 11, 1), QTime(0, 0))}}),

         FilaDe("produccion", {{"produccion", "4-A"},
                               {"codigo", "PT1"},
                               {"cliente", 12},
                               {"fecha", dia},
                               {"termino", dia.addDays(3)},
                               {"status", "CERRADA"},
                               {"cantidad", 5.0},
                               {"operadorinicia", "PEDRO"},
                               {"operadortermina", "JUAN"},
                               {"obs", "PINTAR"},
                               {"costo", 250.0},
                               {"usuario", "ANA"}}),
         FilaDe("produccion detalles", {{"produccion", "4-A"},
                                        {"item", 2},
                                        {"codigo", "PT1"},
                                        {"descripcion", "MESA"},
                                        {"unidad", "JGO"},
                                        {"cantidad", 1.0},
                                        {"consumo", 1.0},
                                        {"costo", 10.0},
                                        {"total", 10.0}}),
         FilaDe("produccion detalles", {{"produccion", "4-A"},
                                        {"item", 1},
                                        {"codigo", "MART1"},
                                        {"descripcion", "MARTILLO"},
                                        {"unidad", "PZA"},
                                        {"cantidad", 2.0},
                                        {"consumo", 2.0},
                                        {"costo", 30.0},
                                        {"total", 60.0}}),

         FilaDe("traspasos", {{"traspaso", "8-A"},
                              {"fecha", dia},
                              {"status", "APLICADO"},
                              {"de", "ALMACEN1"},
                              {"a", "FORANEO"},
                              {"referencia", "RUTA 5"},
                              {"obs", "FRAGIL"},
                              {"usuario", "ANA"}}),
         FilaDe("traspasos detalles", {{"traspaso", "8-A"},
                                       {"item", 2},
                                       {"cantidad", 1.0},
                                       {"codigo", "PT1"},
                                       {"descripcion", "MESA"},
                                       {"obs", "SIN PATAS"}}),
         FilaDe("traspasos detalles", {{"traspaso", "8-A"},
                                       {"item", 1},
                                       {"cantidad", 2.0},
                                       {"codigo", "MART1"},
                                       {"descripcion", "MARTILLO"},
                                       {"obs", "CAJA 1"}}),

         FilaDe("ajustes de inventario", {{"ajuste", "9-A"},
                                          {"fecha", dia},
                                          {"status", "ALTA"},
                                          {"almacen", "ALMACEN2"},
                                          {"obs", "CONTEO ANUAL"},
                                          {"total", 10.0},
                                          {"usuario", "ANA"}}),
         FilaDe("ajustes de inventario detalles", {{"ajuste", "9-A"},
                                                   {"item", 2},
                                                   {"codigo", "PT1"},
                                                   {"descripcion", "MESA"},
                                                   {"existencias", 5.0},
                                                   {"entradas", 0.0},
                                                   {"salidas", 2.0},
                                                   {"real", 3.0},
                                                   {"costo", 10.0}}),
         FilaDe("ajustes de inventario detalles", {{"ajuste", "9-A"},
                                                   {"item", 1},
                                                   {"codigo", "MART1"},
                                                   {"descripcion", "MARTILLO"},
                                                   {"existencias", 1.0},
                                                   {"entradas", 3.0},
                                                   {"salidas", 0.0},
                                                   {"real", 4.0},
                                                   {"costo", 10.0}})});
}

// The layout over the frame with its additions run on the rows.
DisenoReporte disenoDocumento(const LayoutDocumento &l, const FilasReporte &filas, const Empresa &empresa = {})
{
    // The design is built first because the additions work on it in place: they set texts and
    // heights on controls and sections that must already exist. The rows are the ones read for
    // this document, since the additions take the total or the warehouses from them.
    DisenoReporte d = DisenoLayoutDocumento(l);
    // Additions are optional. A layout without them is returned just as it was designed.
    if (l.adiciones)
        l.adiciones(d, filas, empresa);
    return d;
}

// The moment of printing handed to ArmarLayoutDocumento in place of the clock, so that the text
// compared with the golden files is the same on every run.
const QDateTime kMomentoCompras(QDate(2026, 12, 17), QTime(15, 4, 9));

// The macro must expand to a string literal, because it is joined to the path after it at compile
// time.
QString dirDoradosCompras()
{
    return QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/layoutscompras");
}

// The company used both for the golden PDFs and for the previews. Its values can end up in the
// printed text, so changing one here may call for the same change in the golden files.
Empresa empresaCompras()
{
    Empresa e;
    e.Empresa = QStringLiteral("COMERCIAL VELTRANO");
    e.Calle = QStringLiteral("AV. CAMELINAS");
    e.NoExterior = QStringLiteral("100");
    e.Municipio = QStringLiteral("MORELIA");
    e.Estado = QStringLiteral("MICHOACAN");
    e.Pais = QStringLiteral("MEXICO");
    e.CodigoPostal = QStringLiteral("58000");
    e.Email = QStringLiteral("compras@veltrano.mx");
    e.ExpedidoEnLocalidad = QStringLiteral("URUAPAN");
    e.ImprimirEncabezados = true;
    // The review and payment days belong to the counter-receipt, whose additions put them after a
    // fixed label: with this value the text reads "Revisión los días: LUNES".
    e.Revision = QStringLiteral("LUNES");
    e.Pagos = QStringLiteral("VIERNES");
    return e;
}

// The layouts under their names, reading the test's database.
QHash<QString, AperturaPorClave> reportesCompras(const BaseDatos &bd)
{
    // Filled by the same registration call the handlers go through, so the tests open the
    // documents by name and key and not by calling the layout code directly.
    QHash<QString, AperturaPorClave> reportes;
    // The lambda keeps its own copy of bd, because the handlers stay in the returned hash after
    // this function has ended. The environment is put together each time the lambda is called, not
    // once at registration.
    RegistrarLayoutsDocumento(reportes, [bd] {
        return EntornoLayoutDocumento{bd, empresaCompras(), nullptr, QStringLiteral("CAJA1\\ADMINISTRADOR")};
    });
    return reportes;
}

// Finds the open preview of a report by its name, or gives nullptr when there is none, which is
// the very answer sinEncabezadoNoAbre looks for. Callers check the pointer before using it.
FrmVistaReporte *vistaAbierta(const QString &nombre)
{
    // All widgets are searched, since the handlers give back no pointer to the window they open.
    for (QWidget *w : QApplication::allWidgets()) {
        auto *v = qobject_cast<FrmVistaReporte *>(w);
        // A preview that was closed may still exist as an object until it is deleted. The hidden
        // attribute tells it from one on screen, so a leftover from an earlier test does not count
        // as open.
        if (v && v->nombre() == nombre && !v->testAttribute(Qt::WA_WState_Hidden))
            return v;
    }
    // Nothing matched: the report was never opened, or its preview is already hidden.
    return nullptr;
}

// Closes every preview, whatever its report, so that no window passes from one test to the next.
// Closing one that is already hidden does no harm.
void cerrarVistas()
{
    // allWidgets gives a list made at the time of the call, so windows closed along the way do not
    // disturb the loop itself.
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *v = qobject_cast<FrmVistaReporte *>(w))
            v->close();
    }
    // Lets the events posted by the closings be handled before the next test looks for its own
    // preview.
    QApplication::processEvents();
}

} // namespace

// QtTest runs each slot once for every row its "_data" partner adds. Each run that reads documents
// makes its own test database and seeds it again, so the updates and deletions of one row never
// reach another. Tests that only read data use BasePrueba; those that print or open previews use
// SesionPrueba, which also records the messages shown.
class TstLayoutsCompras : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected caption, title and position of the page number for the seven layouts. Five of
    // them share the left edge 4943; the purchase and the counter-receipt have their own.
    void nombresYTitulos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("caption");
        // The titles are compared character by character, blanks included: two blanks part the
        // words in the purchase order's title and four in the credit note's.
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("pagina");
        QTest::newRow("orden de compra") << "PrnVerOrdenCompra1"
                                         << "Ordenes de Compra"
                                         << "O R D E N  C O M P R A" << 4943;
        // The purchase's page number stands a little to the right.
        QTest::newRow("compra") << "PrnVerCompras1"
                                << "Compras"
                                << "C O M P R A" << 4950;
        QTest::newRow("nota de proveedor") << "PrnVerNotasProveedor1"
                                           << "Notas"
                                           << "N O T A    C R E D I T O" << 4943;
        // The counter-receipt's preview is captioned "Compra"; its page
        // number stands a little to the left.
        QTest::newRow("contra-recibo") << "PrnVerContraRecibos1"
                                       << "Compra"
                                       << "C O N T R A - R E C I B O" << 4875;
        QTest::newRow("produccion") << "PrnVerProduccion1"
                                    << "Producción"
                                    << "P R O D U C C I O N" << 4943;
        QTest::newRow("traspaso") << "PrnVerTraspasos1"
                                  << "Traspasos"
                                  << "T R A S P A S O" << 4943;
        QTest::newRow("ajuste") << "PrnVerAjustes1"
                                << "Ajustes"
                                << "I N V E N T A R I O" << 4943;
    }

    // The title is checked twice, in the layout's own record and in the control of the finished
    // design, because the two could drift apart. No database is needed, since all of it belongs to
    // the fixed layout.
    void nombresYTitulos()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, caption);
        QFETCH(QString, titulo);
        QFETCH(int, pagina);
        // Taken by reference, as the address is compared further down; a copy would have another
        // address and fail.
        const LayoutDocumento &l = layoutDe(nombre);
        QCOMPARE(l.caption, caption);
        QCOMPARE(l.titulo, titulo);
        // The search by name must ignore case, so "PRNVERCOMPRAS1" finds PrnVerCompras1. Comparing
        // pointers asks for the very same record and not just one that looks alike.
        QCOMPARE(BuscarLayoutDocumento(nombre.toUpper()), &l);
        // The title above the folio frame spells the same words.
        DisenoReporte d = DisenoLayoutDocumento(l);
        QCOMPARE(d.texto(QStringLiteral("Titulo")), titulo);
        // The left edge is read from the built design, so it also proves that the section and the
        // control exist under these names.
        QCOMPARE(d.seccion(QStringLiteral("Sección3")).control(QStringLiteral("Pagina")).izquierda, pagina);
    }

    // The key of each seeded document and the number of lines it must give.
    void columnasLigadas_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        // Two lines for each document, though three were seeded for the credit note and for the
        // counter-receipt: in both, the third points to purchase 99-Z, which does not exist, and
        // must drop out.
        QTest::addColumn<int>("lineas");
        QTest::newRow("orden de compra") << "PrnVerOrdenCompra1"
                                         << "1-A" << 2;
        QTest::newRow("compra") << "PrnVerCompras1"
                                << "5-A" << 2;
        QTest::newRow("nota de proveedor") << "PrnVerNotasProveedor1"
                                           << "2-A" << 2;
        QTest::newRow("contra-recibo") << "PrnVerContraRecibos1"
                                       << "3-A" << 2;
        QTest::newRow("produccion") << "PrnVerProduccion1"
                                    << "4-A" << 2;
        QTest::newRow("traspaso") << "PrnVerTraspasos1"
                                  << "8-A" << 2;
        QTest::newRow("ajuste") << "PrnVerAjustes1"
                                << "9-A" << 2;
    }

    // Every field of the layout finds its column with a value: the header's
    // in the document's row, the detail's in its first line.
    void columnasLigadas()
    {
        // Ties the layout's drawing to its command. A field added to a layout needs a column in
        // the command and also a value in the seeded rows, or this test fails with the field's
        // name.
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(int, lineas);
        BasePrueba p;
        sembrarDocumentos(p.bd());
        const FilasReporte f = leerDocumento(p.bd(), nombre, clave);
        // Exactly one header row. A join that matched more than once would repeat the header and
        // print the document several times.
        QCOMPARE(f.filas(), 1);
        // The lines of the header's row 0. The pointer is checked before it is used, since a
        // missing chapter comes back as null.
        const FilasReporte *n2 = f.capitulo(QStringLiteral("n2"), 0);
        QVERIFY(n2);
        QCOMPARE(n2->filas(), lineas);
        // Counts the fields examined, so that the loop cannot pass by finding nothing to check.
        int campos = 0;
        // Walks the raw rows the layout is described with. Those of another kind than "campo" bind
        // no column and are skipped.
        for (const FilaDiseno &fila : layoutDe(nombre).filas) {
            if (QString::fromUtf8(fila.tipo) != QLatin1String("campo"))
                continue;
            ++campos;
            // For a field, muestra holds the name of the column it shows.
            const QString campo = QString::fromUtf8(fila.muestra);
            // The options are parted by semicolons and compared whole, so an entry such as
            // "cap=n20" would not be taken for "cap=n2".
            const bool deLinea = QString::fromUtf8(fila.otros).split(u';').contains(QStringLiteral("cap=n2"));
            // The mark and the place must agree. A field in Sección1 without the mark, or one
            // marked in another section, fails here before its column is looked for.
            QCOMPARE(deLinea, QString::fromUtf8(fila.seccion) == QStringLiteral("Sección1"));
            // Binds to the lines or to the header without copying either.
            const FilasReporte &donde = deLinea ? *n2 : f;
            // A missing column has a negative index. It is checked before the value so that a
            // column the command never gave is told apart from one that came back empty; the
            // message names the field in both cases.
            QVERIFY2(donde.columna(campo) >= 0, qPrintable(campo));
            // Only the first row is looked at. For the purchase order that is item 1, MART1, which
            // has brand, line and location; its second line has no product, and those columns
            // would be empty. The check therefore relies on the lines being sorted.
            QVERIFY2(!donde.valor(0, campo).isNull(), qPrintable(campo));
        }
        // If the kind or the structure of the rows changed and the loop matched almost nothing,
        // the checks above would pass unnoticed; at least eleven fields must have been seen.
        QVERIFY(campos > 10);
    }

    // Header values that are not simply the document's own columns: names, address parts and units
    // found through the partner or product, and texts put together from a name and its number.
    void valoresBuscados_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("campo");
        // Compared as text, blanks included. The partner's name ends with a blank after the
        // bracket, as in "ACEROS DEL NORTE ( 7 ) ", and the finished product has two blanks on
        // each side of the hyphen.
        QTest::addColumn<QString>("valor");
        QTest::newRow("proveedor de la orden") << "PrnVerOrdenCompra1"
                                               << "1-A"
                                               << "NombreProveedor"
                                               << "ACEROS DEL NORTE ( 7 ) ";
        QTest::newRow("proveedor de la compra") << "PrnVerCompras1"
                                                << "5-A"
                                                << "NombreProveedor"
                                                << "ACEROS DEL NORTE ( 7 ) ";
        QTest::newRow("proveedor del contra-recibo") << "PrnVerContraRecibos1"
                                                     << "3-A"
                                                     << "NombreProveedor"
                                                     << "ACEROS DEL NORTE ( 7 ) ";
        QTest::newRow("codigo postal de la nota") << "PrnVerNotasProveedor1"
                                                  << "2-A"
                                                  << "CodigoPostal"
                                                  << "64000";
        QTest::newRow("interior de la nota") << "PrnVerNotasProveedor1"
                                             << "2-A"
                                             << "NoInterior"
                                             << "B";
        QTest::newRow("producto terminado") << "PrnVerProduccion1"
                                            << "4-A"
                                            << "ProductoTerminado"
                                            << "PT1  -  MESA";
        // The seeded production order has no unit of its own; JGO comes from the product PT1.
        QTest::newRow("unidad del producto terminado") << "PrnVerProduccion1"
                                                       << "4-A"
                                                       << "Unidad"
                                                       << "JGO";
        QTest::newRow("cliente de la produccion") << "PrnVerProduccion1"
                                                  << "4-A"
                                                  << "NombreCliente"
                                                  << "MUEBLES DEL SUR ( 12 ) ";
        // The stored 10.0 turns into the text "10", without decimals.
        QTest::newRow("total del ajuste") << "PrnVerAjustes1"
                                          << "9-A"
                                          << "Total"
                                          << "10";
    }

    // Reads the document and compares one field of its header row. The read goes through the
    // layout's own command, so a changed lookup shows up here even when the layout itself is
    // untouched.
    void valoresBuscados()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        BasePrueba p;
        sembrarDocumentos(p.bd());
        QCOMPARE(leerDocumento(p.bd(), nombre, clave).valor(0, campo).toString(), valor);
    }

    // Each row names one column of the lines and the values expected from the first line to the
    // last.
    void lineasEnOrden_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("valores");
        // The lines as they were entered, whatever the order of their rows.
        QTest::newRow("orden de compra") << "PrnVerOrdenCompra1"
                                         << "1-A"
                                         << "Codigo" << QStringList{"MART1", "NOEXISTE"};
        // The seed enters PT1 as item 2 before MART1 as item 1, so this list comes out right only
        // if the lines are sorted by item.
        QTest::newRow("compra") << "PrnVerCompras1"
                                << "5-A"
                                << "Codigo" << QStringList{"MART1", "PT1"};
        QTest::newRow("produccion") << "PrnVerProduccion1"
                                    << "4-A"
                                    << "Codigo" << QStringList{"MART1", "PT1"};
        // The transfer is followed through the note on each line, which shows that the notes stay
        // with their own products when the lines are sorted.
        QTest::newRow("traspaso") << "PrnVerTraspasos1"
                                  << "8-A"
                                  << "Obs" << QStringList{"CAJA 1", "SIN PATAS"};
        QTest::newRow("ajuste") << "PrnVerAjustes1"
                                << "9-A"
                                << "Codigo" << QStringList{"MART1", "PT1"};
        // A line whose purchase is gone is left out.
        QTest::newRow("nota de proveedor") << "PrnVerNotasProveedor1"
                                           << "2-A"
                                           << "Compra" << QStringList{"5-A", "6-A"};
        // The credit note's lines hold no delivery or invoice number. Both come from the purchase
        // each line refers to: 5-A gives R-200 and F-100, and 6-A gives R-201 and F-101.
        QTest::newRow("numeros de remision de la nota") << "PrnVerNotasProveedor1"
                                                        << "2-A"
                                                        << "Rem" << QStringList{"R-200", "R-201"};
        QTest::newRow("numeros de factura de la nota") << "PrnVerNotasProveedor1"
                                                       << "2-A"
                                                       << "Fac" << QStringList{"F-100", "F-101"};
        // The counter-receipt's lines by date.
        QTest::newRow("contra-recibo") << "PrnVerContraRecibos1"
                                       << "3-A"
                                       << "Fac" << QStringList{"F-100", "F-101"};
        // The counter-receipt's lines have no item number. Purchase 6-A, dated 10 December, was
        // entered before 5-A, dated 1 December, and must come after it. The line for 99-Z is dated
        // 1 November and would stand first if it were not dropped.
        QTest::newRow("remisiones del contra-recibo") << "PrnVerContraRecibos1"
                                                      << "3-A"
                                                      << "Rem" << QStringList{"R-200", "R-201"};
        // A product that is not in the catalog leaves brand, line and
        // location empty.
        QTest::newRow("marca") << "PrnVerOrdenCompra1"
                               << "1-A"
                               << "Marca" << QStringList{"TRUPER", ""};
        // Item 2 of the order has the code NOEXISTE. It must stay among the lines with its catalog
        // columns empty, as a join that demanded the product would lose a line that is part of the
        // order's total.
        QTest::newRow("linea") << "PrnVerOrdenCompra1"
                               << "1-A"
                               << "Linea" << QStringList{"MANUAL", ""};
        QTest::newRow("ubicacion") << "PrnVerOrdenCompra1"
                                   << "1-A"
                                   << "Ubicacion" << QStringList{"A-1", ""};
        // The quantity added less the quantity removed, times the unit cost:
        // the lines add up to the header's total.
        QTest::newRow("total de las lineas del ajuste") << "PrnVerAjustes1"
                                                        << "9-A"
                                                        << "Total" << QStringList{"30", "-20"};
        // The location is not stored in the adjustment's lines; it is looked up from each line's
        // product.
        QTest::newRow("ubicacion de las lineas del ajuste") << "PrnVerAjustes1"
                                                            << "9-A"
                                                            << "Ubicacion" << QStringList{"A-1", "B-2"};
    }

    // The whole list is compared, so a wrong order, a lost line and a repeated one all fail. A
    // document without lines would give an empty list and fail too.
    void lineasEnOrden()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(QString, campo);
        QFETCH(QStringList, valores);
        BasePrueba p;
        sembrarDocumentos(p.bd());
        const FilasReporte f = leerDocumento(p.bd(), nombre, clave);
        QCOMPARE(columnaDeLineas(f.capitulo(QStringLiteral("n2"), 0), campo), valores);
    }

    // Two ways to lose the header: borrar removes the partner or product from the seeded data, or
    // it is empty and the key itself matches no document.
    void sinEncabezado_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("borrar");
        QTest::newRow("orden sin proveedor") << "PrnVerOrdenCompra1"
                                             << "1-A"
                                             << "delete from proveedores";
        QTest::newRow("compra sin proveedor") << "PrnVerCompras1"
                                              << "5-A"
                                              << "delete from proveedores";
        QTest::newRow("nota sin proveedor") << "PrnVerNotasProveedor1"
                                            << "2-A"
                                            << "delete from proveedores";
        QTest::newRow("contra-recibo sin proveedor") << "PrnVerContraRecibos1"
                                                     << "3-A"
                                                     << "delete from proveedores";
        // Only the finished product PT1 is removed. MART1, used by one of the lines, stays, so the
        // empty result can be put down to the header's product.
        QTest::newRow("produccion sin producto") << "PrnVerProduccion1"
                                                 << "4-A"
                                                 << "delete from productos where codigo = 'PT1'";
        // The product is still there in this row; the customer alone is enough to lose the header.
        QTest::newRow("produccion sin cliente") << "PrnVerProduccion1"
                                                << "4-A"
                                                << "delete from clientes";
        // No statement to run here: the seeded transfer is 8-A, and 80-A shows that the key is
        // matched whole and not by its beginning.
        QTest::newRow("traspaso que no existe") << "PrnVerTraspasos1"
                                                << "80-A"
                                                << "";
        QTest::newRow("ajuste que no existe") << "PrnVerAjustes1"
                                              << "90-A"
                                              << "";
        // The key travels bound: a quote in it finds nothing.
        QTest::newRow("clave con apostrofo") << "PrnVerCompras1"
                                             << "5-A' or '1'='1"
                                             << "";
        // Pasted into the statement's text, this key would end the literal after 9-A and add a
        // condition that holds for every row, so a header would come back. Bound, it is compared
        // as one value with the stored keys and equals none of them.
        QTest::newRow("clave con apostrofo en inventario") << "PrnVerAjustes1"
                                                           << "9-A' or '1'='1"
                                                           << "";
    }

    // The document must read as empty, which is what later makes the handler show its message
    // instead of a preview.
    void sinEncabezado()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(QString, borrar);
        BasePrueba p;
        sembrarDocumentos(p.bd());
        // An empty text means there is nothing to delete, so it is not sent to the database as a
        // statement.
        if (!borrar.isEmpty())
            p.bd().ejecutar(borrar);
        QVERIFY(leerDocumento(p.bd(), nombre, clave).vacia());
    }

    // The total to store, the control that shows it in words and the exact words. The control has
    // another name in each layout: "l9" in the credit note and "Letra" in the counter-receipt.
    void importeConLetra_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("letra");
        // 1234.56 splits into 1234, spelled out, and 56, written as 56/100. One thousand is "Mil",
        // without "Un" before it.
        QTest::newRow("nota de proveedor") << "PrnVerNotasProveedor1"
                                           << "2-A" << 1234.56 << "l9"
                                           << "(Mil Doscientos Treinta y Cuatro Pesos 56/100 M.N.)";
        // Zero is spelled out like any other amount and does not leave the text blank.
        QTest::newRow("nota en cero") << "PrnVerNotasProveedor1"
                                      << "2-A" << 0.0 << "l9"
                                      << "(Cero Pesos 00/100 M.N.)";
        // 162 is also the seeded total, the sum of the two purchases of 112 and 50. The cents are
        // written with two digits, 00/100.
        QTest::newRow("contra-recibo") << "PrnVerContraRecibos1"
                                       << "3-A" << 162.0 << "Letra"
                                       << "(Ciento Sesenta y Dos Pesos 00/100 M.N.)";
        QTest::newRow("contra-recibo en cero") << "PrnVerContraRecibos1"
                                               << "3-A" << 0.0 << "Letra"
                                               << "(Cero Pesos 00/100 M.N.)";
    }

    // Changes the total of the header only and leaves the lines alone. The words must follow the
    // header: in the zero rows the lines still carry their amounts, and the text must say "Cero
    // Pesos".
    void importeConLetra()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(double, total);
        QFETCH(QString, etiqueta);
        QFETCH(QString, letra);
        BasePrueba p;
        sembrarDocumentos(p.bd());
        // Picks the table of the header to update. Every name other than the credit note's falls
        // to the counter-receipts, so a row for a third layout needs its own case here. The first
        // name has a blank in it and is therefore bracketed.
        const QString tabla = nombre == QLatin1String("PrnVerNotasProveedor1") ? "[notas proveedor]" : "contrarecibos";
        // The statement goes through traducir before it runs, so that one text serves each kind of
        // database. The table name is put into the text, while the total is bound. The update must
        // come before the read below, because the words are made from the rows read.
        p.bd().ejecutar(p.bd().traducir(QStringLiteral("update %1 set total = ?").arg(tabla)), {total});
        // No company is passed, as the words come from the rows alone; the default, an empty
        // company, is enough.
        const DisenoReporte d = disenoDocumento(layoutDe(nombre), leerDocumento(p.bd(), nombre, clave));
        QCOMPARE(d.texto(etiqueta), letra);
    }

    // One row with days and one without, since the company may have left them blank.
    void diasDeRevisionYPago_data()
    {
        QTest::addColumn<QString>("revision");
        QTest::addColumn<QString>("pagos");
        QTest::newRow("con dias") << "LUNES Y MARTES"
                                  << "VIERNES";
        QTest::newRow("sin dias") << ""
                                  << "";
    }

    // The days come from the company and not from the document, so the rows differ only in the
    // Empresa they pass. With "LUNES Y MARTES" the text is "Revisión los días: LUNES Y MARTES".
    // With nothing set the label still stands, up to and including the blank after its colon.
    void diasDeRevisionYPago()
    {
        QFETCH(QString, revision);
        QFETCH(QString, pagos);
        BasePrueba p;
        sembrarDocumentos(p.bd());
        // Only the two fields under test are filled; the rest keep their default values.
        Empresa empresa;
        empresa.Revision = revision;
        empresa.Pagos = pagos;
        const QString nombre = QStringLiteral("PrnVerContraRecibos1");
        // The rows are read as for any counter-receipt, and the company is handed to the additions
        // together with them.
        const DisenoReporte d = disenoDocumento(layoutDe(nombre), leerDocumento(p.bd(), nombre, QStringLiteral("3-A")),
                                                empresa);
        QCOMPARE(d.texto(QStringLiteral("Revision")), QStringLiteral("Revisión los días: ") + revision);
        QCOMPARE(d.texto(QStringLiteral("Pagos")), QStringLiteral("Pago los días: ") + pagos);
    }

    // Warehouses and the height expected for the band of lines: 500 when either end is exactly
    // FORANEO, and the layout's usual 250 otherwise.
    void traspasoForaneo_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("a");
        QTest::addColumn<int>("alto");
        QTest::newRow("hacia foraneo") << "ALMACEN1"
                                       << "FORANEO" << 500;
        QTest::newRow("desde foraneo") << "FORANEO"
                                       << "ALMACEN2" << 500;
        QTest::newRow("entre almacenes") << "ALMACEN1"
                                         << "ALMACEN2" << 250;
        // The comparison is exact, case included.
        QTest::newRow("foraneo en minusculas") << "foraneo"
                                               << "ALMACEN2" << 250;
        // With neither warehouse given the band keeps its usual height; an empty name does not
        // count as FORANEO.
        QTest::newRow("vacios") << ""
                                << "" << 250;
    }

    // The additions decide the height from the header that was read, so the transfer is updated
    // first and the document read afterwards.
    void traspasoForaneo()
    {
        QFETCH(QString, de);
        QFETCH(QString, a);
        QFETCH(int, alto);
        BasePrueba p;
        sembrarDocumentos(p.bd());
        // The values are bound in the order of the question marks, first the origin and then the
        // destination. The seeded transfer goes to FORANEO, so without this update every row would
        // give 500.
        p.bd().ejecutar(QStringLiteral("update traspasos set de = ?, a = ?"), {de, a});
        const QString nombre = QStringLiteral("PrnVerTraspasos1");
        DisenoReporte d = disenoDocumento(layoutDe(nombre), leerDocumento(p.bd(), nombre, QStringLiteral("8-A")));
        // The height belongs to the section and so applies to every line of the transfer, not to
        // single lines.
        QCOMPARE(d.seccion(QStringLiteral("Sección1")).alto, alto);
        // The fields keep their place at the top of the band.
        QCOMPARE(d.seccion(QStringLiteral("Sección1")).control(QStringLiteral("Texto40")).arriba, 0);
        // The field does not grow with the band: at 210 high from the top it leaves 290 free below
        // it in the tall band and 40 in the usual one.
        QCOMPARE(d.seccion(QStringLiteral("Sección1")).control(QStringLiteral("Texto40")).alto, 210);
    }
    // One row per layout. The golden file is named after the layout alone, so a second row for the
    // same layout would be compared with the same file.
    void pdfDorado_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        // The extra lines are written to the purchase order's detail table, whatever the layout,
        // so a number other than zero makes sense only in that row.
        QTest::addColumn<int>("lineasExtra");
        // Forty-eight more lines take the order to a second page.
        QTest::newRow("orden de compra de dos paginas") << "PrnVerOrdenCompra1"
                                                        << "1-A" << 48;
        QTest::newRow("compra") << "PrnVerCompras1"
                                << "5-A" << 0;
        QTest::newRow("nota de proveedor") << "PrnVerNotasProveedor1"
                                           << "2-A" << 0;
        QTest::newRow("contra-recibo") << "PrnVerContraRecibos1"
                                       << "3-A" << 0;
        QTest::newRow("produccion") << "PrnVerProduccion1"
                                    << "4-A" << 0;
        QTest::newRow("traspaso") << "PrnVerTraspasos1"
                                  << "8-A" << 0;
        QTest::newRow("ajuste") << "PrnVerAjustes1"
                                << "9-A" << 0;
    }

    // The document as it prints: the frame's heading and footer, the
    // layout's header block, its lines and its totals, line by line.
    void pdfDorado()
    {
        // Goes the whole way: seeded rows, the document laid out in pages, a PDF on disk, and its
        // text compared line by line.
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(int, lineasExtra);
        // Checked before anything is drawn. With other fonts the measures of the text change, and
        // the comparison would show puzzling differences instead of the real cause.
        const QStringList faltan = FuentesReporteFaltantes();
        if (!faltan.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Faltan las fuentes %1: instale fonts-liberation (scripts/install-deps)")
                                 .arg(faltan.join(QStringLiteral(", ")))));
        SesionPrueba s;
        sembrarDocumentos(s.bd());
        // The seed already uses items 1 and 2, so these run from 3 to 50, described as CLAVO 1 to
        // CLAVO 48. That code is not in the catalog, so their brand, line and location print
        // empty. The header is not touched, so the printed total stays 116 however many lines are
        // added.
        for (int i = 0; i < lineasExtra; ++i)
            InsertarFilaValida(s.bd(), QStringLiteral("ordenes de compra detalles"),
                               {{"orden", clave},
                                {"item", 3 + i},
                                {"codigo", "CLAVO"},
                                {"descripcion", QStringLiteral("CLAVO %1").arg(i + 1)},
                                {"cantidad", 1.0},
                                {"precio", 1.5},
                                {"importe", 1.5}});
        // The same company and user as in reportesCompras, so the PDFs and the previews show the
        // same document.
        EntornoLayoutDocumento e{s.bd(), empresaCompras(), nullptr, QStringLiteral("CAJA1\\ADMINISTRADOR")};
        // The result is empty when the document has no header row, so it is checked before it is
        // used below. The fixed moment goes in here.
        const std::optional<DocumentoReporte> d = ArmarLayoutDocumento(layoutDe(nombre), clave, e, kMomentoCompras);
        QVERIFY(d);
        // The folder and the PDF in it are removed when this function ends, also when a check
        // fails, so every use of the file has to come before that.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("layout.pdf"));
        GuardarReportePdf(*d, pdf, layoutDe(nombre).caption);
        // The expected text for the purchase, for example, is in PrnVerCompras1.txt in the folder
        // of golden files.
        CompararLineasDoradas(pdf, dirDoradosCompras() + QLatin1Char('/') + nombre + QStringLiteral(".txt"));
        // Must run while the temporary folder still exists, as it works from the same PDF.
        DejarPaginasParaMirar(pdf, nombre);
    }
    // The captions expected in the window's title. "Compra" for the counter-receipt and "Compras"
    // for the purchase differ by one letter, and the comparison is exact.
    void manejadoresPorNombre_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("caption");
        QTest::newRow("orden de compra") << "PrnVerOrdenCompra1"
                                         << "1-A"
                                         << "Ordenes de Compra";
        QTest::newRow("compra") << "PrnVerCompras1"
                                << "5-A"
                                << "Compras";
        QTest::newRow("nota de proveedor") << "PrnVerNotasProveedor1"
                                           << "2-A"
                                           << "Notas";
        QTest::newRow("contra-recibo") << "PrnVerContraRecibos1"
                                       << "3-A"
                                       << "Compra";
        QTest::newRow("produccion") << "PrnVerProduccion1"
                                    << "4-A"
                                    << "Producción";
        QTest::newRow("traspaso") << "PrnVerTraspasos1"
                                  << "8-A"
                                  << "Traspasos";
        QTest::newRow("ajuste") << "PrnVerAjustes1"
                                << "9-A"
                                << "Ajustes";
    }

    // Each layout under its name among the reports: the handler opens the
    // document it is handed in a maximised, modeless preview with the
    // layout's caption.
    void manejadoresPorNombre()
    {
        // Opens the document through the handler and then looks for the window it should have left
        // on screen, as the call itself returns no window.
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(QString, caption);
        SesionPrueba s;
        sembrarDocumentos(s.bd());
        // The hash is a temporary and is gone after this statement, while the preview stays open;
        // the preview must not depend on it. The result says that the call was handled, not that a
        // window opened: sinEncabezadoNoAbre also gets true.
        QVERIFY(LlamarManejador(reportesCompras(s.bd()), nombre, clave));
        // Looked up by the report's name, and checked for null before its properties are read.
        FrmVistaReporte *vista = vistaAbierta(nombre);
        QVERIFY(vista);
        QCOMPARE(vista->windowTitle(), caption);
        QVERIFY(vista->isMaximized());
        // Modeless, so the user can go on working in other windows while the preview is open. It
        // is also why the handler returns at once and the test can go on.
        QCOMPARE(vista->windowModality(), Qt::NonModal);
        // The control "a10" of the first page must show the key, which proves that the preview
        // holds the document asked for and not just a document of the right kind.
        QCOMPARE(vista->documento().paginas.at(0).deControl(QStringLiteral("a10"))->texto, clave);
        // A document that opens shows no message. Its counterpart, a missing header, must give
        // exactly one.
        QCOMPARE(s.ui().mostrados().size(), 0);
        // Closed here so that later tests start without previews; sinEncabezadoNoAbre expects to
        // find none for PrnVerCompras1, which is one of the rows here.
        cerrarVistas();
    }

    // A purchase whose supplier is gone opens no preview and says so.
    void sinEncabezadoNoAbre()
    {
        SesionPrueba s;
        sembrarDocumentos(s.bd());
        // Deleted after seeding and before the handler runs, so the purchase and its lines are
        // still there and only the supplier is missing.
        s.bd().ejecutar(QStringLiteral("delete from proveedores"));
        // The handler is found and run, so the call is true even though there is nothing to show.
        QVERIFY(LlamarManejador(reportesCompras(s.bd()), QStringLiteral("PrnVerCompras1"), QStringLiteral("5-A")));
        QVERIFY(!vistaAbierta(QStringLiteral("PrnVerCompras1")));
        // The whole list is compared: the message must come once and alone.
        QCOMPARE(s.ui().textos(), QStringList{QStringLiteral("No existen registros en la base de datos")});
    }

    // Compares nothing; it saves pictures of two previews for a person to look at. The checks only
    // make sure that there is a window to take the picture from.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        SesionPrueba s;
        sembrarDocumentos(s.bd());
        // Kept in a variable because both documents are opened from it.
        const QHash<QString, AperturaPorClave> reportes = reportesCompras(s.bd());
        // These two show additions at work: the counter-receipt its amount in words and its days,
        // and the seeded transfer, which goes to FORANEO, its taller lines.
        for (const auto &[nombre, clave] : {std::pair{QStringLiteral("PrnVerContraRecibos1"), QStringLiteral("3-A")},
                                            std::pair{QStringLiteral("PrnVerTraspasos1"), QStringLiteral("8-A")}}) {
            QVERIFY(LlamarManejador(reportes, nombre, clave));
            FrmVistaReporte *vista = vistaAbierta(nombre);
            QVERIFY(vista);
            // The preview opens maximised, so it goes back to a normal window first; otherwise the
            // size set next would not hold, and the picture would depend on the screen.
            vista->showNormal();
            vista->resize(1024, 768);
            // The new size has to be laid out before the window is grabbed, or the picture could
            // still show the old arrangement.
            QApplication::processEvents();
            // One file per report, for example vistaprevia_PrnVerTraspasos1.png, so the second
            // picture does not overwrite the first.
            vista->grab().save(CarpetaCapturas() + QStringLiteral("/vistaprevia_%1.png").arg(nombre));
        }
        // Both previews stay open until here. They do not get mixed up, because each is looked up
        // under its own name.
        cerrarVistas();
    }
};

// Adds the class to the test program, where it can be run by its name as the command at the top
// shows. Since the class is declared in a .cpp file, its moc file has to be included after it.
VELTRANO_PRUEBA(TstLayoutsCompras)
#include "tst_layoutscompras.moc"
