// The design objects after the labels applied to their layout: each kind's
// stored columns on its control's properties, the header fields' text, the
// lines' amounts in words, the pictures of the images folder, the footers'
// functions over the lines, and the rows the layout cannot hold.
#include "platform/error.h"
#include "platform/report/paginacionreporte.h"
#include "printing/formatos/impresion/aplicarformato.h"
#include "printing/formatos/impresion/prnreporte.h"
#include "printing/formatos/impresion/textocampo.h"

#include "registropruebas.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A stored object row as the designer writes one of any kind, with
// `cambios` over it.
FilaGuardada filaObjeto(int seccion, int numero, const QString &control, const QVariantMap &cambios = {})
{
    // The defaults make a plain, visible object that any kind accepts, so a test states only the
    // columns it is about. The control column joins kind and number, so filaObjeto(3, 2, "Dato")
    // stores "Dato2", while the seccion and numero columns hold 3 and 2 on their own.
    QVariantMap v{{"reporte", "Remisiones-A"},
                  {"seccion", seccion},
                  {"numero", numero},
                  {"control", QString(control + QString::number(numero))},
                  {"height", 300},
                  {"left", 100},
                  {"top", 50},
                  {"width", 2000},
                  {"visible", 1},
                  {"alignment", 0},
                  {"cangrow", 0},
                  {"backcolor", 16777215},
                  {"backstyle", 0},
                  {"bordercolor", 0},
                  {"borderstyle", 0},
                  {"caption", ""},
                  {"forecolor", 0},
                  {"fontname", "Arial"},
                  {"fontbold", 0},
                  {"fontitalic", 0},
                  {"fontsize", 10},
                  {"datafield", "importe"},
                  {"dataformat", ""},
                  {"picture", "(Ninguna)"},
                  {"picturealignment", 0},
                  {"sizemode", 0},
                  {"shape", 0},
                  {"lineslant", 0},
                  {"functiontype", 0}};
    // insert() replaces the value of a key already there, so a change wins over its default. A key
    // that is not among the defaults would become one more column of the row, so a misspelt name
    // in a test leaves the default standing without any error.
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        v.insert(it.key(), it.value());
    // keys() comes sorted by name, not in the order written above. The values are gathered by
    // walking that same list, which keeps each value at the index of its column.
    auto columnas = std::make_shared<QStringList>(v.keys());
    QVariantList valores;
    for (const QString &c : std::as_const(*columnas))
        valores << v.value(c);
    return FilaGuardada(columnas, valores);
}

// The kind is a parameter because the currency of amounts in words depends on it; 6 is the one the
// delivery-note tests use. Both lists below hold seven entries, indexed by section from s0 to s6.
FormatoActual formatoControles(int tipo = 6)
{
    FormatoActual f;
    // This key shows up in the failure messages, so imagenQueNoEs and fallos expect the text
    // "Remisiones-A" literally.
    f.Clave = QStringLiteral("Remisiones-A");
    f.Tipo = qint16(tipo);
    // Sections 1 and 5 have no height and are not visible. Tests that place an object in s5
    // therefore read its properties from the design and do not look for it on a page.
    f.SeccionHeight = {400, 0, 600, 400, 600, 0, 600};
    f.SeccionVisible = {true, false, true, true, true, false, true};
    return f;
}

// A document's rows: one header row of these columns and values, whose
// lines hold "importe" (and "cantidad") as given.
FilasReporte registrosControles(const QStringList &columnas, const QVariantList &encabezado,
                                const QVariantList &importes = {})
{
    // The column names are kept as the caller wrote them, which lets a test choose their letter
    // case. Each call makes a document with exactly one header row.
    FilasReporte filas(columnas);
    filas.agregar(encabezado);
    FilasReporte lineas(QStringList{"no_", "importe", "cantidad"});
    // The same value goes into both columns, so a field on "cantidad" must print what one on
    // "importe" does. The first column repeats the header's first value, the document number.
    for (const QVariant &i : importes)
        lineas.agregar({encabezado.value(0), i, i});
    // The vector has one element, the lines of the single header row added above. The chapter is
    // named "registro" here while the controls are expected to hold "Registro", so the tests that
    // print lines also rely on the two matching whatever their case.
    std::vector<FilasReporte> hijos;
    hijos.push_back(std::move(lineas));
    filas.fijarCapitulo(QStringLiteral("registro"), std::move(hijos));
    return filas;
}

// The currency is USD on purpose: with kind 6 the words must still come out in pesos, and a wrong
// choice of currency would show. With no argument the document has a header and no lines.
FilasReporte registrosSencillos(const QVariantList &importes = {})
{
    return registrosControles({"no_", "total", "moneda"}, {"15-A", 1234.5, "USD"}, importes);
}

// Runs the code under test on a fresh layout 1, so no test sees controls changed by another. An
// error from AplicarFormato passes through to the caller, which fallo() depends on.
DisenoReporte aplicar(const QList<FilaGuardada> &filas, const FilasReporte &registros = registrosSencillos(),
                      const QString &imagenes = QString(), int tipo = 6)
{
    DisenoReporte d = AplicarFormato(DisenoPrnReporte(1), formatoControles(tipo), filas, registros, imagenes);
    // The width is set once the objects are applied, so it has no part in how they are applied; it
    // is there for the tests that go on to paginate the design.
    d.ancho = 10800;
    return d;
}

// Every text the control prints, in page order.
QStringList textosDe(const DisenoReporte &d, const FilasReporte &registros, const QString &control)
{
    // A fixed date and time keeps the pages the same on every run.
    const DocumentoReporte doc = PaginarReporte(d, registros, QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
    QStringList r;
    for (const PaginaReporte &p : doc.paginas) {
        for (const ElementoPagina &e : p.elementos) {
            if (e.control == control)
                r << e.texto;
        }
    }
    // A control printed in several bands or pages gives one entry for each time, and one that was
    // never printed gives an empty list. Comparing the whole list therefore checks the number of
    // appearances as well as the text.
    return r;
}

// Returns the description of the error that applying these rows raises, or an empty string when
// they apply without one. The callers test how the message starts, so a format that wrongly
// succeeds fails them too.
QString fallo(const QList<FilaGuardada> &filas, const QString &imagenes = QString())
{
    // Only ErrorVeltrano is caught. An exception of another type goes on to the test and is not
    // mistaken for an expected failure.
    try {
        aplicar(filas, registrosSencillos(), imagenes);
    } catch (const ErrorVeltrano &error) {
        return error.descripcion();
    }
    return QString();
}

// Apart from height and visible, each value differs from the default in filaObjeto, so a column
// that is not carried to the control shows up in compararApariencia. The two must be changed
// together. Colours are stored with red in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
const QVariantMap kApariencia{{"alignment", 1},        {"height", 300},
                              {"left", 1440},          {"top", 720},
                              {"width", 5000},         {"fontname", "Courier New"},
                              {"backcolor", 0x0000FF}, {"forecolor", 0x00FF00},
                              {"backstyle", 1},        {"bordercolor", 0xFF0000},
                              {"borderstyle", 4},      {"fontsize", 12.5},
                              {"cangrow", 1},          {"fontbold", 1},
                              {"fontitalic", 1},       {"visible", 1}};

// The base is taken by value, so kApariencia stays as it is for the next test. A key present in
// both takes the value from cambios.
QVariantMap con(QVariantMap base, const QVariantMap &cambios)
{
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The appearance columns of kApariencia on a text control.
void compararApariencia(const ControlReporte &c)
{
    // QCOMPARE and QVERIFY leave only the function they stand in. After a failure here the calling
    // test still runs its remaining checks, though it is already recorded as failed.
    QCOMPARE(c.alineacion, AlineacionReporte::Derecha);
    // The stored height of 300 loses 15 on the control. Images and shapes lose the same amount,
    // 600 to 585 and 15 to 0, while lines keep their height as stored.
    QCOMPARE(c.alto, 285);
    QCOMPARE(c.izquierda, 1440);
    QCOMPARE(c.arriba, 720);
    QCOMPARE(c.ancho, 5000);
    QCOMPARE(c.fuente, QStringLiteral("Courier New"));
    // The stored 0x0000FF has 255 in its lowest byte, which is the red part, hence QColor(255, 0,
    // 0). The border's 0xFF0000 comes out as blue by the same reading.
    QCOMPARE(c.colorFondo, QColor(255, 0, 0));
    QCOMPARE(c.color, QColor(0, 255, 0));
    QVERIFY(c.fondoOpaco);
    QCOMPARE(c.colorBorde, QColor(0, 0, 255));
    // A text control keeps only whether it has a border: style 4 becomes true here, and the kind
    // of stroke is not compared.
    QVERIFY(c.borde);
    QCOMPARE(c.puntos, 12.5);
    QVERIFY(c.crecer && c.negrita && c.cursiva && c.visible);
}

// The folder must already exist, since QImage::save() creates none. A failed save marks the test
// as failed but returns only from this helper.
void escribirImagen(const QString &ruta, const char *formato)
{
    // A single flat colour lets the test recognise the loaded picture from one pixel, even after
    // the losses of JPEG.
    QImage i(40, 20, QImage::Format_RGB32);
    i.fill(Qt::red);
    QVERIFY2(i.save(ruta, formato), qPrintable(ruta));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. Most tests store rows with filaObjeto, apply them and read the control
// back by its name: section, a letter for the kind and the number. A Dato numbered 2 in section 3
// is "s3d2"; the other letters are e for Etiqueta, f for Función, i for Imagen, l for Línea and s
// for Shape.
class TstControlesFormato : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A line field bound to the lines: its appearance, the chapter and
    // the column as stored, and its format.
    void datoEnLineas_data()
    {
        // formato is what the row stores and patron what the control must hold afterwards. They
        // differ only for "tol", which is no pattern: it leaves the control's format empty and
        // sets a handler instead.
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<bool>("conLetra");
        QTest::newRow("sin formato") << ""
                                     << "" << false;
        QTest::newRow("patron") << "#,##0.00"
                                << "#,##0.00" << false;
        // The capitals must survive: a line field keeps its pattern as stored, and only a field
        // outside the lines has it lower-cased.
        QTest::newRow("patron con mayusculas") << "DD/MMM/YYYY"
                                               << "DD/MMM/YYYY" << false;
        // The word is recognised in any letter case, which this row and the two after it check.
        QTest::newRow("Tol") << "Tol"
                             << "" << true;
        QTest::newRow("tol") << "tol"
                             << "" << true;
        QTest::newRow("TOL") << "TOL"
                             << "" << true;
    }
    void datoEnLineas()
    {
        QFETCH(QString, formato);
        QFETCH(QString, patron);
        QFETCH(bool, conLetra);
        // The odd capitals of "ImporTe" show whether the column name reaches the control
        // untouched; the rows hold it as "importe".
        const DisenoReporte d = aplicar(
            {filaObjeto(3, 2, "Dato", con(kApariencia, {{"datafield", "ImporTe"}, {"dataformat", formato}}))});
        const ControlReporte &c = const_cast<DisenoReporte &>(d).seccion("s3").control("s3d2");
        QCOMPARE(c.tipo, TipoControlReporte::Campo);
        compararApariencia(c);
        QCOMPARE(c.capitulo, QStringLiteral("Registro"));
        QCOMPARE(c.campo, QStringLiteral("ImporTe"));
        QCOMPARE(c.formato, patron);
        // alFormatear is a callable and converts to true only when one is set. It must be empty
        // for ordinary patterns, whose formatting is left to the control's format.
        QCOMPARE(bool(c.alFormatear), conLetra);
    }

    // A field outside the lines: a label whose caption is the header's text,
    // column and format lower-cased, the same in every band it repeats in.
    void datoFueraDeLineas_data()
    {
        QTest::addColumn<int>("seccion");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        // The column is stored as "TOTAL" and the header has "total", so the text is found only if
        // case is ignored. Without a format 1234.5 prints its figures with no padding.
        QTest::newRow("s0 sin formato") << 0 << "TOTAL"
                                        << ""
                                        << "1234.5";
        QTest::newRow("s2 patron") << 2 << "Total"
                                   << "#,##0.00"
                                   << "1,234.50";
        // The header says USD, yet kind 6 writes pesos. The half of 1234.5 becomes 50/100.
        QTest::newRow("s4 Tol en pesos") << 4 << "total"
                                         << "Tol"
                                         << "(Mil Doscientos Treinta y Cuatro Pesos 50/100 M.N.)";
        // A column the header lacks is no error: the label prints this fixed text.
        QTest::newRow("s6 sin columna") << 6 << "falta"
                                        << ""
                                        << "No Enlazado";
    }
    void datoFueraDeLineas()
    {
        QFETCH(int, seccion);
        QFETCH(QString, campo);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        const DisenoReporte d = aplicar(
            {filaObjeto(seccion, 1, "Dato", con(kApariencia, {{"datafield", campo}, {"dataformat", formato}}))});
        const QString nombre = QStringLiteral("s%1d1").arg(seccion);
        const ControlReporte &c = const_cast<DisenoReporte &>(d).control(nombre);
        // The stored object is a Dato, but outside the lines it becomes a label, with its text
        // settled while the format is applied. That is why it keeps no chapter and no handler.
        QCOMPARE(c.tipo, TipoControlReporte::Etiqueta);
        compararApariencia(c);
        QCOMPARE(c.texto, texto);
        QVERIFY(c.capitulo.isEmpty() && !c.alFormatear);
        // The document paginated here has two lines and the text is still expected exactly once,
        // so a field outside the lines must not repeat with them.
        QCOMPARE(textosDe(d, registrosSencillos({1.0, 2.0}), nombre), QStringList{texto});
    }

    // These rows call TextoCampo directly, with no layout or pages. Here tipo is the document's
    // kind, which decides whether the words follow the Moneda column.
    void textoCampo_data()
    {
        QTest::addColumn<QStringList>("columnas");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        // "Total" and "Moneda" carry a capital while the fields asked for are mostly in small
        // letters, so nearly all the rows depend on a search that ignores case.
        const QStringList cols{"no_", "Total", "Moneda", "fecha"};
        const QVariantList usd{"1-A", 250.0, "USD", QDate(2026, 1, 3)};
        QTest::newRow("sin columna") << cols << usd << "otra"
                                     << "" << 6 << "No Enlazado";
        // A null value reads the same as a missing column. This differs from a null in the lines,
        // which prints empty in palabrasEnLineas.
        QTest::newRow("nulo") << cols << QVariantList{"1-A", QVariant(), "USD", QVariant()} << "total"
                              << "" << 6 << "No Enlazado";
        QTest::newRow("letras de otro caso") << cols << usd << "TOTAL"
                                             << "" << 6 << "250";
        // When two columns differ only in case the first one wins: the answer is 1, from "Total",
        // although "TOTAL" holds 2.
        QTest::newRow("dos nombres por caso")
            << QStringList{"no_", "Total", "TOTAL"} << QVariantList{"1-A", 1.0, 2.0} << "total"
            << "" << 6 << "1";
        // With no format a date still prints as day, month and year, with two digits for the first
        // two.
        QTest::newRow("formato vacio fecha") << cols << usd << "fecha"
                                             << "" << 6 << "03/01/2026";
        QTest::newRow("patron de numero") << cols << usd << "total"
                                          << "#,##0.00" << 6 << "250.00";
        // The month's short name is expected in Spanish and small letters, "ene" for January.
        QTest::newRow("patron de fecha") << cols << usd << "fecha"
                                         << "dd/mmm/yyyy" << 6 << "03/ene/2026";
        // 3 January 2026 is a Saturday, in the week of 1 January (a Thursday);
        // the 4th, a Sunday, starts the second.
        QTest::newRow("semana del 1 de enero") << cols << usd << "fecha"
                                               << "ww" << 6 << "1";
        // Weeks start on Sunday, so 4 January 2026 is in week 2 and is day 1 of it, which gives "2
        // 1".
        QTest::newRow("semana desde el domingo")
            << cols << QVariantList{"1-A", 1.0, "USD", QDate(2026, 1, 4)} << "fecha"
            << "ww w" << 6 << "2 1";
        // The amount arrives as text with a thousands comma. It must be read as 1234.5 and not cut
        // at the comma, which would give one peso.
        QTest::newRow("separador de miles con tol")
            << cols << QVariantList{"1-A", "1,234.50", "MXN", QVariant()} << "total"
            << "tol" << 6 << "(Mil Doscientos Treinta y Cuatro Pesos 50/100 M.N.)";
        // Kinds 2 and 6 ignore the currency: the header says USD and the words are in pesos.
        QTest::newRow("tol compras en pesos") << cols << usd << "total"
                                              << "tol" << 2 << "(Doscientos Cincuenta Pesos 00/100 M.N.)";
        QTest::newRow("tol remisiones en pesos") << cols << usd << "total"
                                                 << "tol" << 6 << "(Doscientos Cincuenta Pesos 00/100 M.N.)";
        // Kinds 7 and 12 take the currency from Moneda. It changes both the noun and the ending,
        // "Dólares ... USD" in place of "Pesos ... M.N.".
        QTest::newRow("tol factura USD") << cols << usd << "total"
                                         << "tol" << 7 << "(Doscientos Cincuenta Dólares 00/100 USD)";
        QTest::newRow("tol factura EUR") << cols << QVariantList{"1-A", 250.0, "EUR", QVariant()} << "total"
                                         << "tol" << 7 << "(Doscientos Cincuenta Euros 00/100 EUR)";
        QTest::newRow("tol factura MXN") << cols << QVariantList{"1-A", 250.0, "MXN", QVariant()} << "total"
                                         << "tol" << 7 << "(Doscientos Cincuenta Pesos 00/100 M.N.)";
        QTest::newRow("tol nota de cliente USD") << cols << usd << "total"
                                                 << "tol" << 12 << "(Doscientos Cincuenta Dólares 00/100 USD)";
        // An empty currency falls back to pesos, as do a null one and a header without the column
        // in the next two rows.
        QTest::newRow("tol factura moneda vacia") << cols << QVariantList{"1-A", 250.0, "", QVariant()} << "total"
                                                  << "tol" << 7 << "(Doscientos Cincuenta Pesos 00/100 M.N.)";
        QTest::newRow("tol factura moneda nula")
            << cols << QVariantList{"1-A", 250.0, QVariant(), QVariant()} << "total"
            << "tol" << 7 << "(Doscientos Cincuenta Pesos 00/100 M.N.)";
        QTest::newRow("tol factura sin moneda") << QStringList{"no_", "total"} << QVariantList{"1-A", 250.0} << "total"
                                                << "tol" << 12 << "(Doscientos Cincuenta Pesos 00/100 M.N.)";
    }
    void textoCampo()
    {
        QFETCH(QStringList, columnas);
        QFETCH(QVariantList, valores);
        QFETCH(QString, campo);
        QFETCH(QString, formato);
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        FilasReporte filas(columnas);
        filas.agregar(valores);
        QCOMPARE(TextoCampo(filas, campo, formato, tipo), texto);
    }

    // The currency follows the kind, not the key: a delivery-note series
    // named like the invoices prints pesos, and needs no Moneda.
    void serieFacturas2()
    {
        // Only the key changes and the kind stays at 6, so a rule that looked at the key's ending
        // would be caught. AplicarFormato is called directly because aplicar() always uses the key
        // "Remisiones-A".
        FormatoActual f = formatoControles(6);
        f.Clave = QStringLiteral("Remisiones-FACTURAS2");
        // There is no currency column here, so the words must be written without asking for one.
        const FilasReporte filas = registrosControles({"no_", "total"}, {"1-FACTURAS2", 99.0});
        const DisenoReporte d = AplicarFormato(
            DisenoPrnReporte(1), f, {filaObjeto(2, 1, "Dato", {{"datafield", "total"}, {"dataformat", "Tol"}})}, filas);
        QCOMPARE(d.texto("s2d1"), QStringLiteral("(Noventa y Nueve Pesos 00/100 M.N.)"));
    }

    // Every line field with "tol" writes its words, in pesos whatever the
    // document's currency; a null prints empty, a text reads as its figures.
    void palabrasEnLineas()
    {
        // One number, one null and one amount already written as text, under a header whose
        // currency is USD. Each control below must give three entries, one for each line in order.
        const FilasReporte filas = registrosSencillos({21.5, QVariant(), "$1,001.00"});
        const DisenoReporte d = aplicar({filaObjeto(3, 1, "Dato", {{"dataformat", "Tol"}}),
                                         filaObjeto(3, 2, "Dato", {{"dataformat", "tol"}, {"datafield", "cantidad"}}),
                                         filaObjeto(3, 3, "Dato", {{"dataformat", "TOL"}}),
                                         filaObjeto(3, 4, "Dato", {{"dataformat", "#,##0.00"}}),
                                         filaObjeto(3, 5, "Dato", {{"dataformat", ""}})},
                                        filas);
        // 21.5 gives 21 pesos and 50/100. The text "$1,001.00" is read as 1001, past both the sign
        // and the comma.
        const QStringList palabras{"(VeintiUno Pesos 50/100 M.N.)", "", "(Mil Uno Pesos 00/100 M.N.)"};
        // s3d2 is bound to "cantidad" and the others to "importe", so the words must work for
        // several controls in one band and are not tied to one column.
        for (const char *c : {"s3d1", "s3d2", "s3d3"})
            QCOMPARE(textosDe(d, filas, QLatin1String(c)), palabras);
        // The pattern applies to the number only: 21.5 becomes 21.50, while the text passes
        // through as it was stored.
        QCOMPARE(textosDe(d, filas, "s3d4"), (QStringList{"21.50", "", "$1,001.00"}));
        QCOMPARE(textosDe(d, filas, "s3d5"), (QStringList{"21.5", "", "$1,001.00"}));
    }

    void imagen()
    {
        // The picture stays at the default "(Ninguna)" and no folder is given, so this covers the
        // properties alone; loading files is left to imagenes().
        const DisenoReporte d = aplicar({filaObjeto(0, 2, "Imagen",
                                                    {{"height", 600},
                                                     {"left", 10},
                                                     {"top", 20},
                                                     {"width", 3000},
                                                     {"backcolor", 0x00FFFF},
                                                     {"backstyle", 1},
                                                     {"bordercolor", 0x800000},
                                                     {"borderstyle", 1},
                                                     {"picturealignment", 8},
                                                     {"sizemode", 2},
                                                     {"visible", 0}})});
        const ControlReporte &c = const_cast<DisenoReporte &>(d).seccion("s0").control("s0i2");
        QCOMPARE(c.tipo, TipoControlReporte::Imagen);
        QCOMPARE(c.alto, 585);
        QCOMPARE(c.izquierda, 10);
        QCOMPARE(c.arriba, 20);
        QCOMPARE(c.ancho, 3000);
        // 0x00FFFF has 255 in the two lowest bytes, red and green, which gives yellow. The
        // border's 0x800000 has 128 in the highest, which is blue.
        QCOMPARE(c.colorFondo, QColor(255, 255, 0));
        QVERIFY(c.fondoOpaco);
        QCOMPARE(c.colorBorde, QColor(0, 0, 128));
        QVERIFY(c.borde);
        // The stored numbers stand for named settings: alignment 8 is the centre and size mode 2
        // is Ajustar.
        QCOMPARE(c.alineacionImagen, AlineacionImagen::Centro);
        QCOMPARE(c.modoImagen, ModoImagen::Ajustar);
        QVERIFY(!c.visible);
        QVERIFY(c.imagen.isNull());
    }

    void imagenes_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("cargada");
        // imagenes() really writes a file of this name, so an empty picture proves that the name
        // itself means no picture.
        QTest::newRow("(Ninguna) aunque exista") << "(Ninguna)" << false;
        QTest::newRow("(ninguna) es un nombre") << "(ninguna)" << false;
        QTest::newRow("vacio") << "" << false;
        // A file that does not exist leaves the control without a picture and raises no error,
        // unlike a file that exists but cannot be read as one.
        QTest::newRow("falta") << "falta.bmp" << false;
        QTest::newRow("carpeta") << "carpeta.bmp" << false;
        // This file and those of the next two rows exist and are valid pictures. They are left out
        // because of their names: a leading dot, a step up out of the folder, and a subfolder.
        QTest::newRow("oculto") << ".oculto.bmp" << false;
        QTest::newRow("fuera de la carpeta") << "../fuera.bmp" << false;
        QTest::newRow("con separador") << "sub/dentro.bmp" << false;
        QTest::newRow("GIF") << "logo.gif" << true;
        QTest::newRow("JPEG") << "logo.jpg" << true;
        QTest::newRow("BMP") << "logo.bmp" << true;
    }
    void imagenes()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, cargada);
        // The folder and its contents are deleted when raiz goes out of scope, so it has to
        // outlive the call that loads the picture.
        QTemporaryDir raiz;
        const QString carpeta = raiz.filePath(QStringLiteral("Imagenes"));
        // mkpath() makes the missing parents too, so this also creates the Imagenes folder. Both
        // folders must be there before the pictures are written, and carpeta.bmp is a folder that
        // only looks like a file.
        QVERIFY(QDir().mkpath(carpeta + QStringLiteral("/carpeta.bmp")));
        QVERIFY(QDir().mkpath(carpeta + QStringLiteral("/sub")));
        for (const char *n : {"(Ninguna)", ".oculto.bmp", "logo.bmp", "sub/dentro.bmp"})
            escribirImagen(carpeta + QLatin1Char('/') + QLatin1String(n), "BMP");
        // Written one level above the pictures folder, where "../fuera.bmp" points.
        escribirImagen(raiz.filePath(QStringLiteral("fuera.bmp")), "BMP");
        escribirImagen(carpeta + QStringLiteral("/logo.jpg"), "JPEG");
        // Qt writes no GIF: the smallest GIF, one red dot, by hand.
        QFile gif(carpeta + QStringLiteral("/logo.gif"));
        QVERIFY(gif.open(QIODevice::WriteOnly));
        gif.write(QByteArray::fromHex("47494638396101000100800000ff00000000002c00000000010001000002024401003b"));
        // Closing writes out the buffered bytes; the format is applied next and must find the
        // whole file.
        gif.close();
        // The shape after the picture shows that a name with no picture does not end the work on
        // the remaining rows.
        const DisenoReporte d = aplicar(
            {filaObjeto(2, 1, "Imagen", {{"picture", nombre}}), filaObjeto(2, 2, "Shape", {{"visible", 1}})},
            registrosSencillos(), carpeta);
        const ControlReporte &c = const_cast<DisenoReporte &>(d).control("s2i1");
        QCOMPARE(!c.imagen.isNull(), cargada);
        // Red, within what JPEG keeps of it.
        const QColor punto = c.imagen.isNull() ? QColor() : c.imagen.pixelColor(0, 0);
        // The pixel is looked at only when a picture is expected; otherwise punto is an invalid
        // colour.
        if (cargada)
            QVERIFY2(punto.red() > 240 && punto.green() < 16 && punto.blue() < 16, qPrintable(punto.name()));
        // The rows after it are applied.
        QVERIFY(const_cast<DisenoReporte &>(d).control("s2s2").visible);
    }

    // A file that is no picture stops the format, naming the file.
    void imagenQueNoEs()
    {
        QTemporaryDir carpeta;
        QFile f(carpeta.filePath(QStringLiteral("texto.bmp")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no soy una imagen");
        // The content must be on disk before the format is applied, or the file could be found
        // empty.
        f.close();
        const QString mensaje = fallo({filaObjeto(2, 1, "Imagen", {{"picture", "texto.bmp"}})}, carpeta.path());
        QVERIFY2(mensaje.startsWith(QStringLiteral("No se puede imprimir el formato Remisiones-A: el objeto s2i1")),
                 qPrintable(mensaje));
        // fileName() gives the path the QFile was built with, so the message has to hold the full
        // path and not just "texto.bmp".
        QVERIFY2(mensaje.contains(f.fileName()), qPrintable(mensaje));
    }

    void shape_data()
    {
        // The six rows cover shapes 0 to 5 and border styles 0 to 5, each once. contorno is the
        // colour expected for the outline, from a stored 0xFF0000, which is blue.
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QColor>("contorno");
        QTest::newRow("rectangulo solido") << 0 << 1 << QColor(0, 0, 255);
        QTest::newRow("cuadrado de puntos") << 1 << 3 << QColor(0, 0, 255);
        // Style 0 means no border, and a box shows that with a transparent outline.
        QTest::newRow("ovalo sin borde") << 2 << 0 << QColor(Qt::transparent);
        QTest::newRow("circulo") << 3 << 5 << QColor(0, 0, 255);
        QTest::newRow("rectangulo redondeado") << 4 << 2 << QColor(0, 0, 255);
        QTest::newRow("cuadrado redondeado") << 5 << 4 << QColor(0, 0, 255);
    }
    void shape()
    {
        QFETCH(int, forma);
        QFETCH(int, estilo);
        QFETCH(QColor, contorno);
        const DisenoReporte d = aplicar({filaObjeto(5, 3, "Shape",
                                                    {{"height", 15},
                                                     {"left", 30},
                                                     {"top", 40},
                                                     {"width", 500},
                                                     {"backcolor", 0x00FF00},
                                                     {"backstyle", 1},
                                                     {"bordercolor", 0xFF0000},
                                                     {"borderstyle", estilo},
                                                     {"shape", forma}})});
        const ControlReporte &c = const_cast<DisenoReporte &>(d).seccion("s5").control("s5s3");
        QCOMPARE(c.tipo, TipoControlReporte::Caja);
        // The smallest case of the height rule: 15 less 15 leaves 0, which must be accepted.
        QCOMPARE(c.alto, 0);
        QCOMPARE(c.izquierda, 30);
        QCOMPARE(c.arriba, 40);
        QCOMPARE(c.ancho, 500);
        QCOMPARE(c.colorFondo, QColor(0, 255, 0));
        QVERIFY(c.fondoOpaco);
        // The stored number is the value of the enum, so reordering FormaReporte would change what
        // stored formats draw.
        QCOMPARE(c.forma, FormaReporte(forma));
        // A box carries its outline in color, where text controls and images carry theirs in
        // colorBorde.
        QCOMPARE(c.color, contorno);
        QVERIFY(c.visible);
    }

    void linea_data()
    {
        // A horizontal line has no height and a vertical one no width, so zero has to be accepted
        // for both.
        QTest::addColumn<int>("seccion");
        QTest::addColumn<int>("alto");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("inclinacion");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QColor>("color");
        QTest::newRow("horizontal en s0") << 0 << 0 << 4000 << 0 << 1 << QColor(0, 128, 0);
        QTest::newRow("vertical en s2") << 2 << 300 << 0 << 0 << 1 << QColor(0, 128, 0);
        QTest::newRow("ascendente en s5") << 5 << 300 << 300 << 1 << 3 << QColor(0, 128, 0);
        // With style 0 the line is kept and stays visible, but its colour is transparent.
        QTest::newRow("transparente en s3") << 3 << 0 << 300 << 0 << 0 << QColor(Qt::transparent);
    }
    void linea()
    {
        QFETCH(int, seccion);
        QFETCH(int, alto);
        QFETCH(int, ancho);
        QFETCH(int, inclinacion);
        QFETCH(int, estilo);
        QFETCH(QColor, color);
        const DisenoReporte d = aplicar({filaObjeto(seccion, 1, "Línea",
                                                    {{"height", alto},
                                                     {"width", ancho},
                                                     {"left", 70},
                                                     {"top", 80},
                                                     {"bordercolor", 0x008000},
                                                     {"borderstyle", estilo},
                                                     {"lineslant", inclinacion}})});
        const ControlReporte &c = const_cast<DisenoReporte &>(d).control(QStringLiteral("s%1l1").arg(seccion));
        QCOMPARE(c.tipo, TipoControlReporte::Linea);
        // A line's height is not shortened by 15 as the other kinds' is: 300 stays 300 and 0 stays
        // 0.
        QCOMPARE(c.alto, alto);
        QCOMPARE(c.ancho, ancho);
        QCOMPARE(c.izquierda, 70);
        QCOMPARE(c.arriba, 80);
        QCOMPARE(c.inclinacion, InclinacionLinea(inclinacion));
        QCOMPARE(c.color, color);
        QVERIFY(c.visible);
    }

    void funcion_data()
    {
        // The rows use sections 4 and 6 because functions are applied only in those two footers.
        QTest::addColumn<int>("seccion");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("patron");
        QTest::newRow("s4 patron") << 4 << "#,##0.00"
                                   << "#,##0.00";
        QTest::newRow("s6 vacio") << 6 << ""
                                  << "";
        // On a function "tol" writes no words. The control ends with an empty format and no
        // handler, so the result prints as plain figures.
        QTest::newRow("s6 Tol sin letras") << 6 << "Tol"
                                           << "";
        QTest::newRow("s4 tol sin letras") << 4 << "tol"
                                           << "";
    }
    void funcion()
    {
        QFETCH(int, seccion);
        QFETCH(QString, formato);
        QFETCH(QString, patron);
        const DisenoReporte d = aplicar(
            {filaObjeto(seccion, 2, "Función",
                        con(kApariencia, {{"datafield", "Cantidad"}, {"functiontype", 6}, {"dataformat", formato}}))});
        const ControlReporte &c = const_cast<DisenoReporte &>(d).control(QStringLiteral("s%1f2").arg(seccion));
        QCOMPARE(c.tipo, TipoControlReporte::Funcion);
        compararApariencia(c);
        // A function takes the same chapter as a line field and keeps its column as stored,
        // capitals included.
        QCOMPARE(c.capitulo, QStringLiteral("Registro"));
        QCOMPARE(c.campo, QStringLiteral("Cantidad"));
        QCOMPARE(c.funcion, FuncionReporte::DesviacionEstandar);
        QCOMPARE(c.formato, patron);
        QVERIFY(!c.alFormatear);
    }

    // A function anywhere but the two footers is passed over unreported,
    // even beyond what the layout holds; the next row is applied.
    void funcionFueraDeLosPies()
    {
        // Number 40 is far past what a section holds and would fail for an applied object, so the
        // function must be skipped before its control is looked up. If it raised an error,
        // aplicar() would throw and the label would never be reached.
        for (int s : {0, 2, 3, 5}) {
            const DisenoReporte d = aplicar(
                {filaObjeto(s, 40, "Función"), filaObjeto(s, 1, "Etiqueta", {{"caption", "DESPUES"}})});
            QCOMPARE(d.texto(QStringLiteral("s%1e1").arg(s)), QStringLiteral("DESPUES"));
        }
    }

    // Each function over no line, one and several (one of them null), with
    // and without a format; the figures worked out by hand.
    void funciones_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QVariantList>("lineas");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        const QVariantList ninguna;
        const QVariantList una{7.0};
        // The null tells the functions apart. The sum is 2 + 4 + 9 = 15 and the mean 15 / 3 = 5,
        // not 15 / 4; type 4 counts all 4 lines, while type 5 counts the 3 that hold a value.
        const QVariantList varias{2.0, 4.0, QVariant(), 9.0};
        // Of 2, 4 and 9: mean 5, squares 9 + 1 + 16 = 26, over n - 1 gives 13.
        const struct
        {
            // The first three texts are for an empty format and those ending in F for "0.00". Over
            // no lines the two counts give 0 and the other functions print empty. Types 6 and 7
            // are also empty for one line, where n - 1 would be zero.
            int tipo;
            const char *ninguna, *una, *varias, *ningunaF, *unaF, *variasF;
        } casos[] = {
            {0, "", "7", "15", "", "7.00", "15.00"},         {1, "", "7", "5", "", "7.00", "5.00"},
            {2, "", "7", "2", "", "7.00", "2.00"},           {3, "", "7", "9", "", "7.00", "9.00"},
            {4, "0", "1", "4", "0.00", "1.00", "4.00"},      {5, "0", "1", "3", "0.00", "1.00", "3.00"},
            {6, "", "", "3.60555127546399", "", "", "3.61"}, // the square root of 13
            {7, "", "", "2.08166599946613", "", "", "2.08"}, // the square root of 13/3
        };
        // Each of the eight functions gives six rows, and its number goes into their names to keep
        // them distinct.
        for (const auto &c : casos) {
            QTest::addRow("%d ninguna", c.tipo) << c.tipo << ninguna << "" << c.ninguna;
            QTest::addRow("%d una", c.tipo) << c.tipo << una << "" << c.una;
            QTest::addRow("%d varias", c.tipo) << c.tipo << varias << "" << c.varias;
            QTest::addRow("%d ninguna con formato", c.tipo) << c.tipo << ninguna << "0.00" << c.ningunaF;
            QTest::addRow("%d una con formato", c.tipo) << c.tipo << una << "0.00" << c.unaF;
            QTest::addRow("%d varias con formato", c.tipo) << c.tipo << varias << "0.00" << c.variasF;
        }
    }
    void funciones()
    {
        QFETCH(int, tipo);
        QFETCH(QVariantList, lineas);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        const FilasReporte filas = registrosSencillos(lineas);
        const QVariantMap f{{"datafield", "importe"}, {"functiontype", tipo}, {"dataformat", formato}};
        // The same function goes in both footers, and each must print its result once over the
        // same lines.
        const DisenoReporte d = aplicar({filaObjeto(4, 1, "Función", f), filaObjeto(6, 1, "Función", f)}, filas);
        QCOMPARE(textosDe(d, filas, "s4f1"), QStringList{texto});
        QCOMPARE(textosDe(d, filas, "s6f1"), QStringList{texto});
    }

    // More objects of a kind than layout 1 holds in a section, or a value
    // the control refuses: the whole format fails, naming the object.
    void fallos_data()
    {
        QTest::addColumn<FilaGuardada>("fila");
        QTest::addColumn<QString>("objeto");
        // The numbers depend on the kind and the section: a Dato is refused at 11 in s3 and at 6
        // in s0. If layout 1 gains controls, these rows must move up with it.
        QTest::newRow("dato 11 en s3") << filaObjeto(3, 11, "Dato") << "s3d11";
        QTest::newRow("dato 6 en s0") << filaObjeto(0, 6, "Dato") << "s0d6";
        QTest::newRow("imagen 6 en s6") << filaObjeto(6, 6, "Imagen") << "s6i6";
        QTest::newRow("shape 16 en s2") << filaObjeto(2, 16, "Shape") << "s2s16";
        QTest::newRow("linea 11 en s5") << filaObjeto(5, 11, "Línea") << "s5l11";
        QTest::newRow("funcion 11 en s4") << filaObjeto(4, 11, "Función") << "s4f11";
        QTest::newRow("funcion 6 en s6") << filaObjeto(6, 6, "Función") << "s6f6";
        // From here on the object's number fits and one value is refused. 6 is the first past the
        // shapes that shape_data covers, as 2 is for the slant of a line and 8 for the functions.
        QTest::newRow("forma 6") << filaObjeto(2, 1, "Shape", {{"shape", 6}}) << "s2s1";
        QTest::newRow("inclinacion 2") << filaObjeto(2, 1, "Línea", {{"lineslant", 2}}) << "s2l1";
        QTest::newRow("funcion 8") << filaObjeto(4, 1, "Función", {{"functiontype", 8}}) << "s4f1";
        QTest::newRow("alineacion de imagen 9") << filaObjeto(2, 1, "Imagen", {{"picturealignment", 9}}) << "s2i1";
        QTest::newRow("modo de imagen 3") << filaObjeto(2, 1, "Imagen", {{"sizemode", 3}}) << "s2i1";
        QTest::newRow("borde 6") << filaObjeto(3, 1, "Dato", {{"borderstyle", 6}}) << "s3d1";
        // An empty font name is refused as well, so it does not fall back to some default font.
        QTest::newRow("fuente de dato vacia") << filaObjeto(2, 1, "Dato", {{"fontname", ""}}) << "s2d1";
    }
    void fallos()
    {
        QFETCH(FilaGuardada, fila);
        QFETCH(QString, objeto);
        // Valid labels stand before and after the faulty row, so the message must pick out the
        // right object among several.
        const QList<FilaGuardada> filas{filaObjeto(0, 1, "Etiqueta", {{"caption", "ANTES"}}), fila,
                                        filaObjeto(0, 2, "Etiqueta", {{"caption", "DESPUES"}})};
        const QString mensaje = fallo(filas);
        // The word after the name closes it: without " falló." an expected s3d1 would also match a
        // message about s3d11.
        QVERIFY2(mensaje.startsWith(QStringLiteral("No se puede imprimir el formato Remisiones-A: el objeto ") + objeto
                                    + QStringLiteral(" falló.")),
                 qPrintable(mensaje));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it, as the last
// line does.
VELTRANO_PRUEBA(TstControlesFormato)
#include "tst_controlesformato.moc"
