// The replenishment and obsolete-stock files and the picture sweep, on both
// database kinds: the files compared with golden files (every field format,
// text with commas, CR LF, Windows-1252), a stop that keeps the lines
// written, an empty query, the days to today, a refused file name; the sweep
// adding and clearing marks, stopping, and a code with a leading blank.
#include "catalogs/herramientas/archivoscsv.h"
#include "catalogs/herramientas/barridoimagenes.h"
#include "catalogs/herramientas/mdiinicioexportacion.h"
#include "catalogs/instalarcatalogos.h"
#include "common/sesion/entorno.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"

#include "alabrirse.h"
#include "capturas.h"
#include "filaprueba.h"
#include "permisosprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The file is opened without QIODevice::Text, so CR LF pairs and Windows-1252 bytes reach the
// comparison unchanged. A file that cannot be opened gives an empty array, just as an empty file
// does.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray dorado(const QString &nombre)
{
    // VELTRANO_DIR_PRUEBAS has to be a string literal, because the compiler joins it to the
    // literal that follows.
    return leer(QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/herramientas/") + nombre);
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each row of its data
// table, so a test starts with its own session and folder and loads the rows it needs itself.
class TstArchivosHerramientas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Resetting this pointer deletes the folder with the files a test wrote in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Valid only between init() and cleanup(), since it dereferences the session.
    const BaseDatos &bd() const { return m_sesion->bd(); }

    void fila(const QString &tabla, const QVariantMap &v) { InsertarFilaValida(bd(), tabla, v); }

    // Sales, orders and purchases for the replenishment file. Three products go in and two lines
    // are expected out, so the data also covers a product that must be left out.
    void datosLpa()
    {
        fila("productos", {{"codigo", "A-1"},
                           {"almacen1", -3.0},
                           {"proveedor1", 42},
                           {"ubicacion", "PASILLO-12"},
                           {"costo", 9.0},
                           {"ultimo costo", 12.5},
                           {"fecha ultima venta", QDate(2013, 10, 5)},
                           {"fecha ultima compra", QDate(2013, 9, 1)}});
        // The commas in the code and the location would split fields if they were written as they
        // are, and 3.456 has more decimals than the two that campoLpa() expects.
        fila("productos", {{"codigo", "B,2"},
                           {"almacen1", 5.5},
                           {"proveedor1", 7},
                           {"ubicacion", "A,B"},
                           {"costo", 1.0},
                           {"ultimo costo", 3.456},
                           {"fecha ultima venta", QDate(2013, 8, 20)},
                           {"fecha ultima compra", QDate(2013, 8, 15)}});
        // This product has stock but no invoice, order or purchase rows at all.
        fila("productos", {{"codigo", "C-3"}, {"almacen1", 1.0}});
        fila("facturas", {{"factura", "F1"}, {"status", "POR COBRAR"}});
        // F2 differs from F1 in its status, and its only line is for 100 pieces, so counting it or
        // not changes the sums of A-1 plainly.
        fila("facturas", {{"factura", "F2"}, {"status", "BAJA"}});
        // The dates are placed around 2013-10-06, the day archivoLpa() passes. For A-1, 2013-10-05
        // falls in the same month and 2013-09-30 in the month before. One year back is 2012-10-06,
        // so 2012-10-15 lies inside that year and 2012-09-30 outside it.
        const QList<std::tuple<QString, QString, double, QDate>> lineas = {
            {"F1", "A-1", 2, QDate(2013, 10, 5)},   {"F1", "A-1", 3, QDate(2013, 9, 30)},
            {"F2", "A-1", 100, QDate(2013, 10, 1)}, {"F1", "A-1", 1, QDate(2012, 10, 15)},
            {"F1", "A-1", 7, QDate(2012, 9, 30)},   {"F1", "B,2", 1.5, QDate(2013, 8, 20)},
        };
        // The counter runs on across the invoices, so no item number repeats: the F2 line gets 3
        // and the F1 lines get 1, 2, 4, 5 and 6.
        int item = 1;
        for (const auto &[factura, codigo, cantidad, fecha] : lineas)
            fila(
                "facturas detalles",
                {{"factura", factura}, {"item", item++}, {"codigo", codigo}, {"cantidad", cantidad}, {"fecha", fecha}});
        // Both orders have the same status and differ in type and date, O2 being dated on the
        // reference day itself.
        fila("ordenes de compra",
             {{"orden", "O1"}, {"status", "POR SURTIR"}, {"tipo", "NORMAL"}, {"fecha", QDate(2013, 9, 1)}});
        fila("ordenes de compra",
             {{"orden", "O2"}, {"status", "POR SURTIR"}, {"tipo", "ESPECIAL"}, {"fecha", QDate(2013, 10, 6)}});
        // O1 has 4 of its 10 pieces in "surtir", which agrees with the 4.00 that ventanaLpa()
        // expects in the line of A-1. O2 has none of its 6.
        fila("ordenes de compra detalles", {{"orden", "O1"}, {"codigo", "A-1"}, {"surtir", 4.0}, {"cantidad", 10.0}});
        fila("ordenes de compra detalles", {{"orden", "O2"}, {"codigo", "A-1"}, {"surtir", 0.0}, {"cantidad", 6.0}});
        // These dates repeat the "fecha ultima compra" given to the two products above, so both
        // sources tell the same story. Change them together.
        fila("compras detalles", {{"compra", "C1"}, {"codigo", "A-1"}, {"fecha", QDate(2013, 9, 1)}});
        fila("compras detalles", {{"compra", "C1"}, {"codigo", "B,2"}, {"fecha", QDate(2013, 8, 15)}});
    }

    // Four products of which three make a line. They are inserted out of code order and out of
    // date order, so the order of the lines cannot come from the order of insertion.
    void datosObsoletos()
    {
        fila("marcas", {{"numero", 1}, {"nombre", "MARCA, UNO"}});
        fila("lineas", {{"numero", 1}, {"nombre", "LÍNEA"}});
        // The euro sign exists in Windows-1252 but not in Latin-1, so this name tells the two
        // encodings apart. The comma in the brand name above tests the field separator as well.
        fila("productos", {{"codigo", "O-2"},
                           {"producto", "Piñón €"},
                           {"unidad", "PZA"},
                           {"marca", 1},
                           {"linea", 1},
                           {"ubicacion", "R1"},
                           {"almacen1", 2.5},
                           {"costo", 12.75},
                           {"fecha ultima compra", QDate(2013, 10, 1)}});
        fila("productos", {{"codigo", "O-1"},
                           {"producto", "Dos\r\nlíneas"},
                           {"unidad", "KG"},
                           {"marca", 9},
                           {"linea", 9},
                           {"ubicacion", ""},
                           {"almacen1", 12.0},
                           {"costo", 3.0},
                           {"fecha ultima compra", QDate(2012, 1, 31)}});
        fila("productos", {{"codigo", "O-3"},
                           {"producto", "Sin fecha"},
                           {"unidad", "PZA"},
                           {"marca", 1},
                           {"linea", 1},
                           {"ubicacion", "X"},
                           {"almacen1", 1.0},
                           {"costo", 0.0}});
        // The null is set explicitly, so the test does not depend on what the insert leaves in a
        // column that was not given. The bracketed name goes through traducir() because the
        // statement has to run on both database kinds.
        bd().ejecutar(QStringLiteral("update productos set %1 = null where codigo = 'O-3'")
                          .arg(bd().traducir(QStringLiteral("[fecha ultima compra]"))));
        // Without stock this product makes no line, as sinObsoletos() checks with a product of the
        // same kind on its own.
        fila("productos", {{"codigo", "O-4"}, {"almacen1", 0.0}});
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_dir = std::make_unique<QTemporaryDir>();
        // The windows write their files in the company folder, so pointing it at the temporary
        // folder lets the tests find them there and keeps each run apart.
        entorno().carpetas.Empresa = m_dir->path();
        entorno().carpetas.Imagenes = m_dir->path() + QStringLiteral("/imagenes");
        // barrido() creates its pictures straight in this folder, and QFile does not create
        // missing folders.
        QDir().mkpath(entorno().carpetas.Imagenes);
    }
    // Qt Test calls this after a failed test too. The session goes first, while the folders it was
    // given still exist.
    void cleanup()
    {
        m_sesion.reset();
        m_dir.reset();
    }

    void campoLpa_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        // The name of the column matters as well as its type: a Largo called "Surtir" is written
        // without decimals, while the next row, also a Largo, turns 5 into "5.00".
        QTest::newRow("largo-surtir") << QVariant(0) << int(TipoAdo::Largo) << "Surtir"
                                      << "0";
        QTest::newRow("largo-otro") << QVariant(5) << int(TipoAdo::Largo) << "poct2013"
                                    << "5.00";
        QTest::newRow("doble") << QVariant(3.456) << int(TipoAdo::Doble) << "Existencias"
                               << "3.46";
        QTest::newRow("moneda") << QVariant(2.0) << int(TipoAdo::Moneda) << "Costo"
                                << "2.00";
        QTest::newRow("fecha") << QVariant(QDate(2013, 10, 6)) << int(TipoAdo::Fecha) << "Ultima Venta"
                               << "2013/10/06";
        // The identification is filled with zeros to five digits, so 42 becomes "00042". This row
        // and the next use different types and different capitals in the name, and neither may
        // change the result.
        QTest::newRow("texto-identificacion") << QVariant("42") << int(TipoAdo::Texto) << "IDENTIFICACION"
                                              << "00042";
        QTest::newRow("entero-identificacion") << QVariant(42) << int(TipoAdo::Entero) << "Identificacion"
                                               << "00042";
        // The comma and the line feed each become one blank, which keeps the field whole without
        // quotes.
        QTest::newRow("texto-con-coma") << QVariant("A,B\nC") << int(TipoAdo::Texto) << "Codigo"
                                        << "A B C";
        // A null value gives an empty field even for a number, not "0.00".
        QTest::newRow("vacio") << QVariant() << int(TipoAdo::Doble) << "x"
                               << "";
    }

    void campoLpa()
    {
        QFETCH(QVariant, valor);
        QFETCH(int, tipo);
        QFETCH(QString, nombre);
        QTEST(CampoLpa(valor, CampoBase{nombre, tipo, 0}), "texto");
    }

    void archivoLpa()
    {
        datosLpa();
        const QString ruta = m_dir->filePath(QStringLiteral("Lpa.csv"));
        // The dates are fixed rather than taken from the clock, so the result can be compared with
        // a golden file on any day.
        const QList<QStringList> lineas = LineasLpa(bd(), QDate(2013, 10, 6), QDate(2013, 10, 6));
        // Checking the width first makes a missing or extra field show up as a count, before the
        // byte comparison gives its less readable answer.
        for (const QStringList &l : lineas)
            QCOMPARE(l.size(), 37);
        QCOMPARE(EscribirArchivoCsv(ruta, lineas), 2);
        QCOMPARE(leer(ruta), dorado(QStringLiteral("lpa.csv")));
    }

    // An export of the catalogs is the company's data: its owner's alone
    // under the usual umask.
    void archivoCsvSoloDelDueno()
    {
        // A umask acts at the moment a file is created, so it has to be set before the export is
        // written.
        UmaskHabitual();
        const QString ruta = m_dir->filePath(QStringLiteral("exportado.csv"));
        QCOMPARE(EscribirArchivoCsv(ruta, {{QStringLiteral("P1"), QStringLiteral("PRODUCTO")}}), 1);
        QVERIFY(SoloDelDueno(ruta));
    }

    void lpaVacia()
    {
        fila("productos", {{"codigo", "SOLO"}, {"almacen1", 3.0}});
        MDIInicioLpa v;
        v.exec();
        // With no lines the file is not even created, rather than left empty.
        QVERIFY(!QFile::exists(v.ruta()));
        // The user is told that nothing was written.
        QCOMPARE(m_sesion->ui().mostrados().size(), 1);
        QCOMPARE(m_sesion->ui().ultimo().icono, Icono::Informacion);
        QVERIFY(m_sesion->ui().ultimo().texto.startsWith(QStringLiteral("No hay productos que reabastecer")));
    }

    void ventanaLpa()
    {
        datosLpa();
        MDIInicioLpa v;
        v.exec();
        const QList<QByteArray> lineas = leer(v.ruta()).split('\n');
        QCOMPARE(lineas.size(), 3); // two lines and the end
        // Only the leading fields are compared here; archivoLpa() checks whole lines with fixed
        // dates.
        QVERIFY(lineas.at(0).startsWith("A-1,0.00,4.00,0.00,"));
        // isVisibleTo() asks whether the bar would show if the window did, so it works with the
        // window already closed. The sweep differs: barrido() expects its bar hidden at the end.
        QVERIFY(v.Pg()->isVisibleTo(&v));
        // It ends saying what it wrote.
        QCOMPARE(m_sesion->ui().mostrados().size(), 1);
        QCOMPARE(m_sesion->ui().ultimo().texto, QStringLiteral("Se ha generado un archivo ")
                                                    + QDir::toNativeSeparators(v.ruta())
                                                    + QStringLiteral(" con un total de productos por reabastecer = 2"));
    }

    void archivoObsoletos()
    {
        datosObsoletos();
        // The company setting holds the bare name, and the folder and the ".csv" ending are added
        // to it.
        const QString ruta = RutaObsoletos(m_dir->path(), QStringLiteral("Viejos"));
        QCOMPARE(ruta, m_dir->filePath(QStringLiteral("Viejos.csv")));
        QCOMPARE(EscribirArchivoCsv(ruta, LineasObsoletos(bd(), QDate(2013, 10, 6))), 3);
        QCOMPARE(leer(ruta), dorado(QStringLiteral("obsoletos.csv")));
    }

    void detenerConservaLoEscrito()
    {
        datosObsoletos();
        const QString ruta = m_dir->filePath(QStringLiteral("parcial.csv"));
        // A file is already there, so the test also shows that a stopped run replaces the old
        // content instead of adding to it.
        QFile previo(ruta);
        QVERIFY(previo.open(QIODevice::WriteOnly));
        previo.write("previo\r\n");
        previo.close();
        // The function returns the number of lines written. When the callback answers false the
        // writing ends, here with two of the three lines.
        QCOMPARE(EscribirArchivoCsv(ruta, LineasObsoletos(bd(), QDate(2013, 10, 6)), [](int i) { return i < 2; }), 2);
        // The partial file must be the beginning of the golden one. An empty file would pass that
        // check too, so the count of line ends below is needed to fix the length at two lines.
        QCOMPARE(leer(ruta), dorado(QStringLiteral("obsoletos.csv")).left(leer(ruta).size()));
        QCOMPARE(leer(ruta).count("\r\n"), 2);
        // A failure keeps the previous file.
        QVERIFY_THROWS_EXCEPTION(
            ErrorVeltrano, EscribirArchivoCsv(m_dir->filePath(QStringLiteral("no/hay.csv")), {{QStringLiteral("x")}}));
    }

    void ventanaObsoletos()
    {
        datosObsoletos();
        entorno().empresa.Obsoletos = QStringLiteral("Viejos");
        MDIInicioObsoletos v;
        v.exec();
        const QString ruta = m_dir->filePath(QStringLiteral("Viejos.csv"));
        QCOMPARE(m_sesion->ui().ultimo().texto, QStringLiteral("Se ha generado un archivo ")
                                                    + QDir::toNativeSeparators(ruta)
                                                    + QStringLiteral(" con un total de productos obsoletos = 3"));
        // The days run to the database's today on either kind.
        const QList<QByteArray> lineas = leer(ruta).split('\n');
        const qint64 dias = QDate(2013, 10, 1).daysTo(QDate::currentDate());
        QCOMPARE(lineas.at(2).split(',').at(7), QByteArray::number(dias));
        // The first line is O-3: its purchase date is null, which counts as 0 days and sorts ahead
        // of the dated products.
        QCOMPARE(lineas.at(0).split(',').at(7), QByteArray("0"));
    }

    // "Detener" answered Yes once the first line is written: the file keeps
    // that line and the message says the writing was stopped.
    void detenerObsoletos()
    {
        datosObsoletos();
        entorno().empresa.Obsoletos = QStringLiteral("Viejos");
        // The answer has to be queued before exec(), because the question comes up while the file
        // is being written.
        m_sesion->ui().responder(Respuesta::Si);
        MDIInicioObsoletos v;
        // The signal is delivered directly, so detener() runs in the middle of the writing. The
        // test on the value lets a change to 0 pass, so that the stop comes only after some
        // progress.
        connect(v.Pg(), &QProgressBar::valueChanged, &v, [&v](int valor) {
            if (valor > 0)
                v.detener();
        });
        v.exec();
        const QString ruta = m_dir->filePath(QStringLiteral("Viejos.csv"));
        QCOMPARE(leer(ruta).count("\r\n"), 1);
        // Two messages are expected in order: the question about stopping comes first and the
        // closing report last.
        QCOMPARE(m_sesion->ui().mostrados().at(0).texto, QStringLiteral("Detener éste módulo actual"));
        QCOMPARE(m_sesion->ui().ultimo().texto, QStringLiteral("Se ha generado un archivo ")
                                                    + QDir::toNativeSeparators(ruta)
                                                    + QStringLiteral(" con un total de productos obsoletos = 1 "
                                                                     "(generación detenida)"));
    }

    void nombreObsoletosRechazado_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("vacio") << "";
        QTest::newRow("carpeta") << "../fuera";
        // The backslash must be refused on any platform, including those where it is an ordinary
        // character in a file name.
        QTest::newRow("carpeta-windows") << "a\\b";
    }

    void nombreObsoletosRechazado()
    {
        QFETCH(QString, nombre);
        // There are lines to write, so the missing file can only be due to the refused name and
        // not to an empty query.
        datosObsoletos();
        entorno().empresa.Obsoletos = nombre;
        MDIInicioObsoletos v;
        v.exec();
        QCOMPARE(m_sesion->ui().ultimo().texto,
                 QStringLiteral("Se requiere el nombre del archivo de obsoletos en la empresa"));
        // Only files are listed, so the pictures folder made by init() does not count.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 0);
    }

    void sinObsoletos()
    {
        fila("productos", {{"codigo", "Z"}, {"almacen1", 0.0}});
        // A valid name is needed to get past the name check and reach the empty query. The closing
        // message still appears, with a total of 0, but no file is made.
        entorno().empresa.Obsoletos = QStringLiteral("Viejos");
        MDIInicioObsoletos v;
        v.exec();
        QVERIFY(m_sesion->ui().ultimo().texto.endsWith(QStringLiteral(" = 0")));
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Viejos.csv"))));
    }

    void barrido()
    {
        // " P1" has to find P1.jpg in spite of its leading blank, and "p3" has to find P3.JPG in
        // spite of the capitals. P2 and P4 start without a picture.
        const QStringList todos{QStringLiteral(" P1"), QStringLiteral("P2"), QStringLiteral("p3"), QStringLiteral("P4"),
                                QStringLiteral("P5")};
        // The starting mark "N" is neither of the values the sweep writes, "S" or empty, so a
        // product it has not reached can be told from one it has cleared.
        for (const QString &codigo : todos)
            fila("productos", {{"codigo", codigo}, {"imagen", "N"}});
        for (const QString &archivo : {QStringLiteral("P1.jpg"), QStringLiteral("P3.JPG"), QStringLiteral("P5.jpg")}) {
            // The pictures are empty files: their presence is enough for the mark, and no content
            // is needed.
            QFile f(entorno().carpetas.Imagenes + QLatin1Char('/') + archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Each call queries the table again, so the result is the state at that moment, with a
        // null mark read as an empty text.
        auto marcas = [this] {
            QMap<QString, QString> r;
            Consulta c(bd(), QStringLiteral("select codigo, imagen from productos"));
            c.ejecutar();
            while (c.siguiente())
                r.insert(c.valor(0).toString(), c.valor(1).toString());
            return r;
        };
        const QMap<QString, QString> barridas{{" P1", "S"}, {"P2", ""}, {"p3", "S"}, {"P4", ""}, {"P5", "S"}};
        const QStringList codigos = CodigosProductos(bd());
        QCOMPARE(codigos.size(), todos.size());
        // Stopped after three products: the rest keep their marks.
        QCOMPARE(BarrerImagenes(bd(), entorno().carpetas.Imagenes, codigos, [](int i, int) { return i < 3; }), 3);
        // The first three codes must have their final marks, whichever they are, and the other two
        // must still have "N".
        const QMap<QString, QString> parcial = marcas();
        for (int i = 0; i < codigos.size(); ++i)
            QCOMPARE(parcial.value(codigos[i]), i < 3 ? barridas.value(codigos[i]) : QStringLiteral("N"));
        // A picture removed clears the mark, one added sets it.
        QVERIFY(QFile::remove(entorno().carpetas.Imagenes + QStringLiteral("/P5.jpg")));
        // Opening for writing is what creates the picture. P2 had none in the stopped sweep, so
        // its mark has to become "S" in the full one.
        QFile nueva(entorno().carpetas.Imagenes + QStringLiteral("/P2.jpg"));
        QVERIFY(nueva.open(QIODevice::WriteOnly));
        nueva.close();
        MDIInicioBarrido v;
        v.exec();
        QMap<QString, QString> esperadas = barridas;
        // P5 must end empty whether the stopped sweep had set it to "S" or had left it at "N".
        esperadas["P5"] = QString();
        esperadas["P2"] = QStringLiteral("S");
        QCOMPARE(marcas(), esperadas);
        QVERIFY(!v.Pg()->isVisibleTo(&v));
        // One arg() call fills both places marked %1, so with five products the text reads "5 de
        // 5".
        QCOMPARE(m_sesion->ui().ultimo().texto,
                 QStringLiteral("Barrido de imágenes terminado: se revisó la imagen de %1 de %1 productos")
                     .arg(codigos.size()));
    }

    // The five utilities items reach their windows by name.
    void ventanasDelMenu_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("lpa") << "MDIInicioLpa"
                             << "Generar Lpa";
        QTest::newRow("obsoletos") << "MDIInicioObsoletos"
                                   << "Generar Obsoletos";
        QTest::newRow("costos") << "MDIInicioCostos"
                                << "Actualizar Costos";
        QTest::newRow("netos") << "MDIInicioNetos"
                               << "Actualizar Precios Netos";
        QTest::newRow("barrido") << "MDIInicioBarrido"
                                 << "Barrido de Imágenes";
    }

    void ventanasDelMenu()
    {
        QFETCH(QString, nombre);
        // The registry is shared by the whole program, so a copy is kept to undo what
        // InstalarCatalogos() adds.
        const Manejadores antes = manejadores();
        InstalarCatalogos();
        const FabricaVentana fabrica = manejadores().ventanas.value(nombre);
        // The registry is restored before any check, because a failed QVERIFY returns at once and
        // would leave it changed for the tests that follow. The factory was copied out first and
        // can still be called.
        manejadores() = antes;
        QVERIFY(fabrica);
        // The window is made without a parent, so the test owns it and has to delete it.
        std::unique_ptr<QWidget> ventana(fabrica(nullptr));
        QVERIFY(ventana);
        QCOMPARE(ventana->objectName(), nombre);
        QTEST(ventana->windowTitle(), "titulo");
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        MDIInicioObsoletos v;
        // The bar is shown by hand so that it appears in the picture even though nothing is being
        // generated.
        v.Pg()->show();
        v.show();
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/mdiinicioobsoletos.png")));
        MDIInicioLpa l;
        l.Pg()->show();
        l.show();
        QVERIFY(l.grab().save(CarpetaCapturas() + QStringLiteral("/mdiiniciolpa.png")));
        l.hide();
        v.hide();
    }
};

// The class is declared in a .cpp file, so the moc output has to be included at the end for its
// Q_OBJECT code to be compiled.
VELTRANO_PRUEBA(TstArchivosHerramientas)
#include "tst_archivosherramientas.moc"
