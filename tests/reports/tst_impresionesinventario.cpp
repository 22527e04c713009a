// The replenishment grid and its export, and the product and tender
// print-outs, on a hand-computed company of each kind: 15 January 2013 gives
// the thirteen months back to January 2012 (cancelled lines, a purchase
// order in "BACKORDER", yesterday's special order, a stock of -3, a last
// cost of 0); the export writes the rows of the open grid's date and an
// empty result keeps the old file; the title's words choose the product
// list's value column; the stock history prints oldest first with its
// balance; a supplier that wins nothing gets its page and a line without
// its product is left out of the tender print-out.
#include "catalogs/herramientas/mdiinicioexportacion.h"
#include "catalogs/productos/kardexproducto.h"
#include "catalogs/productos/panelkardex.h"
#include "catalogs/productos/reporteproductos.h"
#include "common/sesion/entorno.h"
#include "common/ventanas/impresoras.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/frmvistareporte.h"
#include "purchasing/licitaciones/licitaciones.h"
#include "reports/inventario/instalarinventario.h"
#include "reports/inventario/layoutsinventario.h"
#include "reports/inventario/ventanasinventario.h"

#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sesionprueba.h"
#include "vistasreporte.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

#include <memory>

// Runs every test against a fresh company session and a fixed clock, both built in init() and torn
// down in cleanup(). A test first writes its rows through the session's database, then opens a
// window or fills one of the process-wide pending holders and calls a print handler, and finally
// reads back the grid, the exported file or the laid-out report document. Rows and pending data
// must be in place before the window or handler runs. The temporary folder outlives the single
// test, so files in it carry over unless they are removed.
class TstImpresionesInventario : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<RelojFijo> m_reloj;
    QTemporaryDir m_carpeta;
    std::shared_ptr<ImpresorasFalsas> m_impresoras;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Adds one invoice line for product A and creates the invoice the first time its key is seen.
    // On a repeated key the status is ignored and the date reaches only the line: the two calls
    // for 1-A leave one invoice dated 20 January with lines of 20 and 3 January.
    void linea(const QString &factura, const QString &status, const QDate &fecha, double cantidad)
    {
        if (!bd().escalar(QStringLiteral("select count(*) from facturas where factura = ?"), {factura}).toInt())
            InsertarFilaValida(bd(), QStringLiteral("facturas"),
                               {{"factura", factura}, {"status", status}, {"fecha", fecha}, {"esquema", "CFDI"}});
        InsertarFilaValida(bd(), QStringLiteral("facturas detalles"),
                           {{"factura", factura}, {"codigo", "A"}, {"fecha", fecha}, {"cantidad", cantidad}});
    }

    // Writes a purchase order with one line for product A, the same figure in "cantidad" and
    // "surtir". Unlike linea() it does not look for an existing header, so each call needs a key
    // of its own. Only the header carries the date, so a date rule has to read it from there.
    void orden(const QString &clave, const QString &tipo, const QString &status, const QDate &fecha, double cantidad)
    {
        InsertarFilaValida(bd(), QStringLiteral("ordenes de compra"),
                           {{"orden", clave}, {"tipo", tipo}, {"status", status}, {"fecha", fecha}});
        InsertarFilaValida(bd(), QStringLiteral("ordenes de compra detalles"),
                           {{"orden", clave}, {"codigo", "A"}, {"cantidad", cantidad}, {"surtir", cantidad}});
    }

    // Product A with stock -3, last cost 0 and cost 8; lines in January 2013
    // (after the 15th too), January 2012, December 2011 (out of the months)
    // and on a cancelled invoice; B never invoiced.
    void datosLpa()
    {
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", "A"}, {"almacen1", -3.0}, {"costo", 8.0}, {"ultimo costo", 0.0}});
        InsertarFilaValida(bd(), QStringLiteral("productos"), {{"codigo", "B"}, {"almacen1", 50.0}});
        linea("1-A", "POR COBRAR", QDate(2013, 1, 20), 2);
        linea("1-A", "POR COBRAR", QDate(2013, 1, 3), 1);
        // The last day of the oldest month shown and, on the next call, the day before that
        // month's year begins, so an error of one month at the far end changes the result.
        linea("2-A", "POR COBRAR", QDate(2012, 1, 31), 5);
        linea("3-A", "POR COBRAR", QDate(2011, 12, 31), 7);
        // Counted by mistake, this line would raise January 2013 from 3 to 12.
        linea("4-A", "BAJA", QDate(2013, 1, 10), 9);
        linea("5-A", "POR COBRAR", QDate(2012, 6, 10), 4);
        // The four quantities differ so that a wrong inclusion shows in the sum: with the
        // "BACKORDER" order the manual figure would be 17 instead of 6, and with yesterday's
        // special order the special figure would be 15 instead of 2.
        orden("1-O", "LPA", "POR SURTIR", QDate(2013, 1, 2), 6);
        orden("2-O", "LPA", "BACKORDER", QDate(2013, 1, 2), 11);
        orden("3-O", "ESPECIAL", "POR SURTIR", QDate(2013, 1, 14), 13);
        orden("4-O", "ESPECIAL", "POR SURTIR", QDate(2013, 1, 15), 2);
    }

    // Opens the grid window and hands it to the caller, who owns it. Showing it is enough to load
    // the rows for the clock's date, so the test data must be inserted before this call.
    std::unique_ptr<RptLpa> abrirLpa()
    {
        auto v = std::make_unique<RptLpa>();
        v->resize(1000, 700);
        v->show();
        v->activateWindow();
        // QVERIFY cannot be used here because it returns without a value, so a window that does
        // not become active only leaves a warning in the log.
        if (!QTest::qWaitForWindowActive(v.get()))
            qWarning("sin activar");
        return v;
    }

    // Builds a month column's name as each kind of database spells it: "e", "ene" and 2013 give "e
    // ene 2013" on the server kind and "eene2013" on the file kind.
    QString columnaMes(const QString &letra, const QString &mes, int ano) const
    {
        return bd().esServidor() ? QStringLiteral("%1 %2 %3").arg(letra, mes).arg(ano)
                                 : QStringLiteral("%1%2%3").arg(letra, mes).arg(ano);
    }

    // Gives nullptr both for no view and for more than one, so the callers' QVERIFY also catches a
    // report that was opened twice.
    FrmVistaReporte *unaVista()
    {
        const QList<FrmVistaReporte *> vistas = VistasReporte(true);
        return vistas.size() == 1 ? vistas.first() : nullptr;
    }

private Q_SLOTS:
    // Qt's test mode moves the standard paths to separate test locations, which keeps the user's
    // own settings and data out of the run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // QtTest calls this before each test and before each row of a data-driven one, so nothing set
    // here may depend on an earlier test.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // The clock has to be fixed before any window opens, because the replenishment grid starts
        // on the current date and the expected months are counted back from it.
        m_reloj = std::make_unique<RelojFijo>(QDate(2013, 1, 15), QTime(10, 0));
        Entorno &e = entorno();
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.sesion.Tienda = 1;
        e.empresa.Empresa = QStringLiteral("EL BAJIO");
        e.carpetas.Empresa = m_carpeta.path();
        // The folder is shared by all the tests. A file left by an earlier one would satisfy the
        // existence check in generarLpaAbreLaRejilla() without any export having run.
        QFile::remove(m_carpeta.filePath(QStringLiteral("Lpa.csv")));
        m_impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("PDF"), QSize(12240, 15840), m_carpeta.filePath("i.pdf"), {}}},
            QStringLiteral("PDF"));
        fuentesExternas().impresoras = m_impresoras;
        FijarImpresoraEnUso(QString());
        InstalarReportesInventario();
        manejadores().ventanas.insert(QStringLiteral("MDIInicioLpa"),
                                      [](QWidget *padre) { return new MDIInicioLpa(padre); });
    }

    void cleanup()
    {
        // The views go first, while the session, the clock and the printers they were opened with
        // still exist.
        qDeleteAll(VistasReporte(false));
        // ui() reaches through m_sesion, so this check has to come before the session is reset.
        QCOMPARE(ui().faltantes(), 0);
        // These holders belong to the process and not to the session. Emptying them keeps one
        // test's link or work database from reaching the next.
        EnlaceRptLpa() = {};
        KardexPendiente() = {};
        fuentesExternas().impresoras = nullptr;
        FijarImpresoraEnUso(QString());
        // The reverse of the order in init(): the clock was set up after the session and is
        // released before it.
        m_reloj.reset();
        m_sesion.reset();
    }

    // ---------------------------------------------------------------- replenishment

    void rejillaLpa()
    {
        datosLpa();
        auto v = abrirLpa();
        QCOMPARE(v->fecha(), QDate(2013, 1, 15));
        // One more than the 37 fields the export test expects in each line of the file.
        QCOMPARE(v->Fg1->columnas(), 38);
        // Only A was ever invoiced.
        QCOMPARE(v->Tag, QStringLiteral("1"));
        const Rejilla &g = *v->Fg1;
        // Reads the displayed text of the first data row by field name. A missing field, or one
        // found at column 0, yields "sin columna" and the name, so a failed comparison says which
        // column was not there.
        const auto valor = [&](const QString &campo) {
            const int c = g.indiceCampo(campo);
            return c > 0 ? g.textoMostrado(1, c) : QStringLiteral("sin columna ") + campo;
        };
        // The stock of -3 is shown as 0 here, whereas the product list prints a negative stock as
        // it is.
        QCOMPARE(valor(QStringLiteral("Existencias")), QStringLiteral("0"));
        // The open order in "POR SURTIR"; the one in "BACKORDER" adds nothing.
        QCOMPARE(valor(QStringLiteral("PedidosManual")), QStringLiteral("6"));
        // Today's special order; yesterday's adds nothing.
        QCOMPARE(valor(QStringLiteral("PedidosEspecial")), QStringLiteral("2"));
        // All of January 2013, the cancelled invoice left out; January 2012
        // is the thirteenth month.
        QCOMPARE(valor(columnaMes("e", "ene", 2013)), QStringLiteral("3"));
        // Both January lines are on the single invoice 1-A, so the 2 expected here is not a number
        // of invoices.
        QCOMPARE(valor(columnaMes("p", "ene", 2013)), QStringLiteral("2"));
        QCOMPARE(valor(columnaMes("e", "ene", 2012)), QStringLiteral("5"));
        QCOMPARE(valor(columnaMes("e", "jun", 2012)), QStringLiteral("4"));
        // An index of -1 means that the column does not exist, which is stricter than finding it
        // with a zero.
        QCOMPARE(g.indiceCampo(columnaMes("e", "dic", 2011)), -1);
        // A last cost of 0: the cost on the server kind, 0 on the file kind.
        QCOMPARE(valor(QStringLiteral("Ultimo Costo")), bd().esServidor() ? QStringLiteral("8") : QStringLiteral("0"));
        QCOMPARE(v->Archivo->text(), QDir::toNativeSeparators(m_carpeta.filePath(QStringLiteral("Lpa.csv"))));
    }

    void exportacionDeLaFechaElegida()
    {
        datosLpa();
        auto v = abrirLpa();
        v->DTPicker1->setDate(QDate(2012, 6, 15));
        // The window loaded January 2013 when it opened, so it is run again for the new date
        // before exporting.
        QVERIFY(v->ejecutar(false));
        // The answer is queued beforehand because the question comes up inside the next call.
        ui().responder(Respuesta::Si);
        v->CrearArchivoLpa();
        QFile f(m_carpeta.filePath(QStringLiteral("Lpa.csv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lineas = f.readAll().split('\n');
        // One row ending in a line feed splits into two pieces, the row and an empty tail, so 2
        // means exactly one exported product.
        QCOMPARE(lineas.size(), 2);
        // Splitting at the line feed leaves the carriage return on the row; trimmed() drops it so
        // that it does not stick to the last field.
        const QList<QByteArray> campos = lineas.first().trimmed().split(',');
        QCOMPARE(campos.size(), 37);
        // Month 0 is June 2012, the grid's date, not today's month.
        QCOMPARE(campos.at(4), QByteArray("4.00"));
        QCOMPARE(ui().ultimo().texto,
                 QStringLiteral("El archivo LPA a enviar es\r\r") + QDir::toNativeSeparators(f.fileName()));
    }

    void resultadoVacioConservaElArchivo()
    {
        // A product with stock but no invoice line does not enter the grid, which gives the empty
        // result this test needs.
        InsertarFilaValida(bd(), QStringLiteral("productos"), {{"codigo", "SOLO"}, {"almacen1", 3.0}});
        const QString ruta = m_carpeta.filePath(QStringLiteral("Lpa.csv"));
        {
            // The inner block closes the file, so its content is on disk and no handle is open
            // when the window starts.
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ANTERIOR\r\n");
        }
        auto v = abrirLpa();
        QCOMPARE(v->Tag, QStringLiteral("0"));
        // Neither the run nor Enter on the date removes the previous file.
        QTest::keyClick(v->DTPicker1, Qt::Key_Return);
        QVERIFY(QFile::exists(ruta));
        ui().responder(Respuesta::Si);
        // Ctrl+S in the grid asks for the export. The answer is yes, so what protects the old file
        // is the empty result and not a refusal.
        QTest::keyClick(v->Fg1, Qt::Key_S, Qt::ControlModifier);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ANTERIOR\r\n"));
        QVERIFY(ui().ultimo().texto.startsWith(QStringLiteral("No hay productos que reabastecer")));
    }

    void generarLpaAbreLaRejilla()
    {
        datosLpa();
        {
            // The dialog is destroyed at the end of this block, and a grid owned by it would go
            // too. Finding the grid afterwards shows that it lives on its own.
            MDIInicioLpa d;
            d.exec();
        }
        QVERIFY(QFile::exists(m_carpeta.filePath(QStringLiteral("Lpa.csv"))));
        RptLpa *abierta = nullptr;
        // The dialog hands back no pointer to the grid, so it is looked up among all the
        // application's widgets.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *r = qobject_cast<RptLpa *>(w))
                abierta = r;
        QVERIFY(abierta);
        QCOMPARE(abierta->fecha(), QDate(2013, 1, 15));
        // Nothing else in the test owns this window; left alive, it would outlast the session it
        // reads from.
        delete abierta;
    }

    // ---------------------------------------------------------------- product print-outs

    void valorPorTitulo_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("venta") << "RELACION DE PRODUCTOS POR PRECIO DE VENTA SIN IVA"
                               << "Venta"
                               << "Venta $";
        // This title also contains "PRECIO" and "VENTA", yet it must give the point of sale column
        // and not the plain sale price.
        QTest::newRow("punto de venta") << "RELACION DE PRODUCTOS POR PRECIO NETO PUNTO DE VENTA"
                                        << "Precio"
                                        << "Precio PV $";
        QTest::newRow("costo") << "RELACION DE PRODUCTOS POR PRECIO DE COSTO SIN IVA"
                               << "Costo"
                               << "Costo $";
        QTest::newRow("existencias") << "RELACION DE EXISTENCIAS DE PRODUCTOS CORRESPONDIENTES AL ALMACEN1"
                                     << "Existen"
                                     << "Existencias";
        // Lower-case words select no column: both the control and the caption come back empty.
        QTest::newRow("minusculas") << "relacion de productos por precio de costo"
                                    << ""
                                    << "";
    }
    void valorPorTitulo()
    {
        QFETCH(QString, titulo);
        const ColumnaValorProductos v = ValorPorTitulo(titulo);
        // QTEST compares with the data column of that name directly, which is why only the title
        // is fetched.
        QTEST(v.control, "control");
        QTEST(v.caption, "caption");
    }

    void listaDeProductos_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("valores");
        QTest::newRow("punto de venta") << 2 << "Precio"
                                        << "Precio PV $" << QStringList{"11.60", "23.20"};
        QTest::newRow("existencias") << 4 << "Existen"
                                     << "Existencias" << QStringList{"3.00", "-1.00"};
    }
    void listaDeProductos()
    {
        QFETCH(int, variante);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QStringList, valores);
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 1}, {"nombre", "ACME"}});
        // A brand without products must print no group heading, so the report is expected to show
        // ACME's alone.
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 2}, {"nombre", "SIN PRODUCTOS"}});
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", "A"}, {"marca", 1}, {"precio", 11.6}, {"almacen1", 3.0}});
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", "B"}, {"marca", 1}, {"precio", 23.2}, {"almacen1", -1.0}});
        ReporteProductos r = SentenciasReporteProductos(QString(), QStringLiteral("t.codigo"), 1);
        // The title does more than head the page: the value column is chosen from its words, so it
        // must be set before the report is handed over.
        r.Titulo = TituloReporteProductos(variante, 1);
        // The handler receives only the title as its argument; the rest of the report travels in
        // this holder, which must be filled before the call.
        ReporteProductosPendiente() = r;
        QVERIFY(LlamarManejador(manejadores().reportes, QStringLiteral("PrnProductos1"), r.Titulo));
        FrmVistaReporte *vista = unaVista();
        QVERIFY(vista);
        const DocumentoReporte &doc = vista->documento();
        QCOMPARE(doc.paginas.first().deControl(QStringLiteral("Tipo"))->texto, caption);
        QCOMPARE(DetalleReporte(doc, control), valores);
        QCOMPARE(TextosDeBanda(doc, BandaReporte::EncabezadoGrupo), QStringList{"ACME ( 1 ) "});
    }

    void kardex()
    {
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 1}, {"nombre", "ACME"}});
        InsertarFilaValida(bd(), QStringLiteral("productos"), {{"codigo", "K"}, {"marca", 1}, {"unidad", "PZA"}});
        // Entered out of date order on purpose, the second adjustment first, so rows printed in
        // the order of insertion would fail the check.
        const QList<std::tuple<QString, QDate, double, double>> ajustes{
            {"2-A", QDate(2013, 1, 9), 0, 4}, {"1-A", QDate(2013, 1, 2), 10, 0}, {"3-A", QDate(2013, 1, 12), 1.5, 0}};
        for (const auto &[clave, dia, entradas, salidas] : ajustes) {
            InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario"),
                               {{"ajuste", clave}, {"fecha", dia}, {"almacen", "ALMACEN1"}});
            InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario detalles"),
                               {{"ajuste", clave},
                                {"fecha", dia},
                                {"codigo", "K"},
                                {"entradas", entradas},
                                {"salidas", salidas},
                                {"almacen", 1}});
        }
        // A reference to the process-wide holder and not a copy, so the work database created next
        // stays alive after this function, until cleanup() empties it.
        ImpresionKardex &k = KardexPendiente();
        k.trabajo = CrearBaseTemporal(entorno().baseTemporal);
        CrearTablaKardex(k.trabajo.bd);
        // Fills the work table from the company's rows, so the table must already have been
        // created in that database.
        GenerarKardex(bd(), k.trabajo.bd, LeerDatosProducto(bd(), QStringLiteral("K")), QStringLiteral("K"), 1);
        k.Almacen = QStringLiteral("ALMACEN1");
        // A newer work database of another window leaves this one alone.
        BaseTemporal otra = CrearBaseTemporal(entorno().baseTemporal);
        // The work database is named by its file, which is how the print finds this one and not
        // the newer one.
        QVERIFY(LlamarManejador(manejadores().reportes, QStringLiteral("PrnProductos0"), k.trabajo.Archivo));
        FrmVistaReporte *vista = unaVista();
        QVERIFY(vista);
        const DocumentoReporte &doc = vista->documento();
        // Oldest first.
        QCOMPARE(DetalleReporte(doc, QStringLiteral("Numero")), (QStringList{"1-A", "2-A", "3-A"}));
        QCOMPARE(doc.paginas.first().deControl(QStringLiteral("Tienda"))->texto, QStringLiteral("ALMACEN1"));
        // In less out: 11.5 - 4.
        QCOMPARE(TextosDeBanda(doc, BandaReporte::PieGrupo), (QStringList{"11.50", "4.00", "7.50", "TOTALES:"}));
    }

    // ---------------------------------------------------------------- tender

    void licitacion()
    {
        InsertarFilaValida(bd(), QStringLiteral("proveedores"), {{"numero", 1}, {"nombre", "BARATO"}});
        InsertarFilaValida(bd(), QStringLiteral("proveedores"), {{"numero", 2}, {"nombre", "CARO"}});
        // Only A gets a product row. FALTA appears in the tender and in the prices but not here,
        // which makes it the line to be left out.
        InsertarFilaValida(bd(), QStringLiteral("productos"), {{"codigo", "A"}, {"producto", "TORNILLO"}});
        InsertarFilaValida(bd(), QStringLiteral("licitaciones"), {{"licitacion", "1-L"}});
        for (const auto &[codigo, cantidad] : QList<std::pair<QString, double>>{{"A", 10}, {"FALTA", 3}})
            InsertarFilaValida(bd(), QStringLiteral("licitaciones detalles"),
                               {{"licitacion", "1-L"}, {"codigo", codigo}, {"cantidad", cantidad}});
        // Supplier 1 wins A at 2.50 against 3.00. It is also the only one to quote FALTA, so that
        // line would print on its page if it were not dropped.
        for (const auto &[proveedor, codigo, precio] :
             QList<std::tuple<int, QString, double>>{{1, "A", 2.5}, {2, "A", 3}, {1, "FALTA", 1}})
            InsertarFilaValida(
                bd(), QStringLiteral("licitaciones precios"),
                {{"licitacion", "1-L"}, {"proveedor", proveedor}, {"codigo", codigo}, {"precio", precio}});
        // The comparison is built and stored before the work table is emptied below; the print
        // must depend on this copy alone.
        ComparativoLicitacionPendiente() = ConstruirComparativo(bd(), QStringLiteral("1-L"),
                                                                QStringLiteral("TORNILLOS"));
        // Another workstation refills the work table: the print keeps what
        // it was handed.
        bd().ejecutar(bd().traducir(QStringLiteral("delete from [licitaciones precios b]")));
        QVERIFY(LlamarManejador(manejadores().reportes, QStringLiteral("PrnLicitacion1"), QStringLiteral("1-L")));
        FrmVistaReporte *vista = unaVista();
        QVERIFY(vista);
        const DocumentoReporte &doc = vista->documento();
        // Each supplier on its page, CARO without lines.
        QCOMPARE(doc.paginas.size(), 2);
        QCOMPARE(TextosDeBanda(doc.paginas.at(0), BandaReporte::EncabezadoGrupo), (QStringList{"BARATO", "TORNILLOS"}));
        QCOMPARE(TextosDeBanda(doc.paginas.at(1), BandaReporte::EncabezadoGrupo), (QStringList{"CARO", "TORNILLOS"}));
        QCOMPARE(DetalleReporte(doc, QStringLiteral("Codigo")), QStringList{"A"});
        // The 10 pieces of A at the winning price of 2.50. The 3 of FALTA at 1.00 would have added
        // a second total.
        QCOMPARE(DetalleReporte(doc, QStringLiteral("Total")), QStringList{"25.00"});
    }
};

// The class declares Q_OBJECT inside a .cpp file, so the generated .moc has to be included after
// it for its meta-object code to be compiled.
VELTRANO_PRUEBA(TstImpresionesInventario)
#include "tst_impresionesinventario.moc"
