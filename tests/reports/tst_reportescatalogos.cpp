// The catalog list print-outs on a real company database of each kind: their
// registration under the names the list windows use, their statements (the
// customers' and suppliers' term as text, cancelled rows listed, banks in
// account order, the series columns), the captions of the start-up, the
// page numbering of a long list, and the two warnings that leave no preview.
#include "catalogs/listas/catalogoslista.h"
#include "catalogs/series/seriesfolios.h"
#include "common/sesion/entorno.h"
#include "common/ventanas/impresoras.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/printers/impresoras.h"
#include "platform/report/erroresreporte.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"
#include "reports/catalogos/reportescatalogos.h"
#include "reports/corte/layoutscorte.h"
#include "reports/instalarreportes.h"
#include "reports/notascliente/reportenotascliente.h"
#include "reports/pedidos/reportepedidos.h"
#include "reports/productos/layoutsvendidas.h"
#include "reports/remisiones/layoutsremisiones.h"
#include "reports/ventas/layoutsventas.h"

#include "capturas.h"
#include "empresademo.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"
#include "vistasreporte.h"

#include <QAbstractScrollArea>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <QtTest>

#include <memory>

namespace {

// Prints the catalogue lists straight from their report definitions and checks the laid-out pages,
// the preview window and the messages shown when printing is refused. A test usually inserts rows
// in the database that init() provides, calls mostrar() or FrmVistaReporte::Mostrar(), and reads
// the pages of the returned view; refusals are read from the interface that records messages.
// Several tests copy a definition and replace its statement, layout or opening mode to force one
// behaviour. The clock, the printer in use and the list of printers are shared state, so they are
// put back after use.
const DefinicionReporte &reporteCatalogo(const QString &nombre)
{
    // The reference leads into the list ReportesCatalogos() hands out, so a test that changes a
    // definition takes its own copy first.
    for (const DefinicionReporte &d : ReportesCatalogos()) {
        if (d.nombre == nombre)
            return d;
    }
    // qFatal() ends the program, which is why no return follows: a wrong name stops the whole run
    // and not just one test.
    qFatal("sin reporte %s", qPrintable(nombre));
}

} // namespace

// bd() and ui() need the session that init() creates and cleanup() destroys. Qt Test calls that
// pair around each data row too, so a case gets a new session and does not build on the rows of
// the one before.
class TstReportesCatalogos : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // One helper serves clientes and proveedores, whose columns used here have the same names.
    // Number, term and status vary; the name is made from the number (NOMBRE 1) and the rest is
    // the same in every row, so a text such as the RFC cannot tell two records apart.
    void cliente(const QString &tabla, int numero, int plazo, const QString &status = QStringLiteral("ALTA"))
    {
        InsertarFilaValida(bd(), tabla,
                           {{QStringLiteral("numero"), numero},
                            {QStringLiteral("nombre"), QStringLiteral("NOMBRE %1").arg(numero)},
                            {QStringLiteral("rfc"), QStringLiteral("XAXX010101000")},
                            {QStringLiteral("calle"), QStringLiteral("AV. JUAREZ")},
                            {QStringLiteral("colonia"), QStringLiteral("CENTRO")},
                            {QStringLiteral("municipio"), QStringLiteral("MORELIA")},
                            {QStringLiteral("estado"), QStringLiteral("MICHOACAN")},
                            {QStringLiteral("telefonos"), QStringLiteral("443 312 0000")},
                            {QStringLiteral("email1"), QStringLiteral("ventas@ejemplo.mx")},
                            {QStringLiteral("contacto"), QStringLiteral("JUAN PEREZ")},
                            {QStringLiteral("plazo"), plazo},
                            {QStringLiteral("status"), status}});
    }

    // Goes to the definition directly, not through the registered handlers, so tests that use it
    // do not need InstalarReportes().
    FrmVistaReporte *mostrar(const QString &nombre) { return FrmVistaReporte::Mostrar(reporteCatalogo(nombre)); }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.empresa.Empresa = QStringLiteral("ABARROTES LA ESPERANZA");
        // A fixed time lets encabezadoYPieDeUnaListaLarga() compare the printed date and time
        // exactly.
        fuentesExternas().reloj = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 30, 5)); };
    }

    void cleanup()
    {
        // The previews are deleted before the session whose data they were opened on. The clock
        // and the printer in use are then cleared by hand, so that the next test starts without
        // them.
        qDeleteAll(VistasReporte(false));
        QCOMPARE(ui().faltantes(), 0);
        fuentesExternas().reloj = nullptr;
        FijarImpresoraEnUso(QString());
        m_sesion.reset();
    }

    void registradosConLosNombresDeLasListas()
    {
        // Emptied first, so what is compared is just what InstalarReportes() adds.
        manejadores().reportes.clear();
        InstalarReportes();
        QStringList esperados;
        // The names come from the tables that describe the lists, so a report registered under
        // another name than its list asks for shows up as a difference.
        for (const CatalogoLista &c : CatalogosLista())
            esperados << c.reporte;
        for (TipoFolios t : {TipoFolios::Facturas, TipoFolios::Notas})
            esperados << Folios(t).impresion;
        // The two vouchers, by the payment's key.
        esperados << QStringLiteral("PrnCxC0") << QStringLiteral("PrnCxP0");
        // The sales layouts register beside them under their own names.
        for (const QList<TablaReporte> *tablas : {&TablasVentas(), &TablasVendidas()})
            for (const TablaReporte &t : *tablas)
                esperados << t.nombre;
        // The product list's, the stock history's and the tender's.
        esperados << QStringLiteral("PrnProductos0") << QStringLiteral("PrnProductos1")
                  << QStringLiteral("PrnLicitacion1");
        // So do the delivery-note, order, credit-note and cash-cut layouts.
        for (const QList<TablaReporte> *tablas :
             {&TablasRemisiones(), &TablasPedidos(), &TablasNotasCliente(), &TablasCorte()})
            for (const TablaReporte &t : *tablas)
                esperados << t.nombre;
        // Both lists are sorted because the names above are gathered in another order than keys()
        // returns them.
        esperados.sort();
        QStringList registrados = manejadores().reportes.keys();
        registrados.sort();
        QCOMPARE(registrados, esperados);
        // Much of the expected list comes from the program's own tables and would shrink along
        // with them, so the total, 13 + 13 + 4 + 17 = 47, is also fixed as a number.
        QCOMPARE(registrados.size(), 13 + 13 + 4 + 17);

        // The list window's call opens the preview.
        InsertarFilaValida(bd(), QStringLiteral("lineas"),
                           {{QStringLiteral("numero"), 7}, {QStringLiteral("nombre"), QStringLiteral("HERRAMIENTA")}});
        QVERIFY(LlamarManejador(manejadores().reportes, QStringLiteral("PrnLineas0"), QString()));
        QCOMPARE(VistasReporte(false).size(), 1);
        FrmVistaReporte *v = VistasReporte(false).first();
        QCOMPARE(v->nombre(), QStringLiteral("PrnLineas0"));
        QCOMPARE(DetalleReporte(v->documento(), QStringLiteral("Nombre")), QStringList{QStringLiteral("HERRAMIENTA")});
        QCOMPARE(v->documento().orientacion, OrientacionReporte::Vertical);
    }

    void plazoComoTexto_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("reporte");
        QTest::addColumn<QString>("primeraColumna");
        QTest::newRow("clientes") << "clientes"
                                  << "PrnClientes0"
                                  << "Cliente";
        QTest::newRow("proveedores") << "proveedores"
                                     << "PrnProveedores0"
                                     << "Proveedor";
    }
    void plazoComoTexto()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, reporte);
        QFETCH(QString, primeraColumna);
        // Inserted as 2, 1, 3 so that the printed order 1, 2, 3 has to come from the statement and
        // not from the order of insertion.
        cliente(tabla, 2, 0);
        cliente(tabla, 1, 30);
        cliente(tabla, 3, 365);
        FrmVistaReporte *v = mostrar(reporte);
        QVERIFY(v);
        const DocumentoReporte &doc = v->documento();
        QCOMPARE(doc.orientacion, OrientacionReporte::Horizontal);
        QCOMPARE(DetalleReporte(doc, QStringLiteral("Numero")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        // The number turns into a phrase only when there is a term: record 2, with 0 days, prints
        // an empty text, not a term of 0 days.
        QCOMPARE(DetalleReporte(doc, QStringLiteral("Plazo")),
                 (QStringList{QStringLiteral("Plazo: 30 dias"), QString(), QStringLiteral("Plazo: 365 dias")}));
        // The customers' hourglass comes and goes; the others show none.
        if (reporte == QLatin1String("PrnClientes0"))
            QCOMPARE(ui().cursores(),
                     (QList<InterfazGuion::Cursor>{InterfazGuion::Cursor::Espera, InterfazGuion::Cursor::Normal}));
        else
            QVERIFY(ui().cursores().isEmpty());
        const PaginaReporte &p = doc.paginas.at(0);
        const QStringList encabezado = TextosDeBanda(p, BandaReporte::EncabezadoPagina);
        QCOMPARE(encabezado, (QStringList{QStringLiteral("RELACION DE ") + tabla.toUpper(), primeraColumna,
                                          QStringLiteral("Nombre"), QStringLiteral("Rfc"), QStringLiteral("Teléfonos"),
                                          QStringLiteral("Contacto")}));
        // Three lines per record: name, street, district in one column; the
        // term under the RFC on the third line; the state at the right of the
        // contact's column.
        const ElementoPagina *nombre = p.buscar(QStringLiteral("NOMBRE 1"));
        const ElementoPagina *calle = p.buscar(QStringLiteral("AV. JUAREZ"));
        const ElementoPagina *colonia = p.buscar(QStringLiteral("CENTRO"));
        const ElementoPagina *plazo = p.buscar(QStringLiteral("Plazo: 30 dias"));
        const ElementoPagina *rfc = p.buscar(QStringLiteral("XAXX010101000"));
        const ElementoPagina *estado = p.buscar(QStringLiteral("MICHOACAN"));
        QVERIFY(nombre && calle && colonia && plazo && rfc && estado);
        QCOMPARE(calle->rect.left(), nombre->rect.left());
        QCOMPARE(colonia->rect.left(), nombre->rect.left());
        QVERIFY(nombre->rect.bottom() < calle->rect.top());
        QVERIFY(calle->rect.bottom() < colonia->rect.top());
        QCOMPARE(plazo->rect.left(), rfc->rect.left());
        QCOMPARE(plazo->rect.top(), colonia->rect.top());
        QCOMPARE(estado->alineacion, AlineacionReporte::Derecha);
        const ElementoPagina *correo = p.buscar(QStringLiteral("ventas@ejemplo.mx"));
        QVERIFY(correo);
        // The e-mail ends exactly at the right margin, 720 short of the paper's width.
        QCOMPARE(correo->rect.left() + correo->rect.width(), doc.anchoPapel() - 720);
    }

    // Agent 1 is cancelled and agent 2 is given no address or e-mail; both must be listed. That is
    // why the address and e-mail are read from the first detail row.
    void agentesConBajas()
    {
        InsertarFilaValida(bd(), QStringLiteral("agentes"),
                           {{QStringLiteral("numero"), 1},
                            {QStringLiteral("nombre"), QStringLiteral("LUIS")},
                            {QStringLiteral("direccion"), QStringLiteral("HIDALGO 10")},
                            {QStringLiteral("email"), QStringLiteral("luis@ejemplo.mx")},
                            {QStringLiteral("status"), QStringLiteral("BAJA")}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"),
                           {{QStringLiteral("numero"), 2}, {QStringLiteral("nombre"), QStringLiteral("ANA")}});
        FrmVistaReporte *v = mostrar(QStringLiteral("PrnAgentes0"));
        // On failure the messages the interface recorded are printed, since they can give the
        // reason no preview opened.
        QVERIFY2(v, qPrintable(ui().textos().join(QLatin1Char('|'))));
        QCOMPARE(DetalleReporte(v->documento(), QStringLiteral("Nombre")),
                 (QStringList{QStringLiteral("LUIS"), QStringLiteral("ANA")}));
        QCOMPARE(DetalleReporte(v->documento(), QStringLiteral("Direccion")).first(), QStringLiteral("HIDALGO 10"));
        QCOMPARE(DetalleReporte(v->documento(), QStringLiteral("EMail")).first(), QStringLiteral("luis@ejemplo.mx"));
        QCOMPARE(TextosDeBanda(v->documento().paginas.at(0), BandaReporte::EncabezadoPagina).at(1),
                 QStringLiteral("Agente"));
    }

    void bajasEnLasListasAngostas_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("reporte");
        QTest::newRow("marcas") << "marcas"
                                << "PrnMarcas0";
        QTest::newRow("lineas") << "lineas"
                                << "PrnLineas0";
        QTest::newRow("bancos") << "bancos"
                                << "PrnBancos0";
    }
    void bajasEnLasListasAngostas()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, reporte);
        // The cancelled row is the only one inserted. A statement that left it out would find
        // nothing, and the preview would not open at all.
        InsertarFilaValida(bd(), tabla,
                           {{QStringLiteral("numero"), 1},
                            {QStringLiteral("nombre"), QStringLiteral("DADA DE BAJA")},
                            {QStringLiteral("status"), QStringLiteral("BAJA")}});
        FrmVistaReporte *v = mostrar(reporte);
        QVERIFY(v);
        QCOMPARE(DetalleReporte(v->documento(), QStringLiteral("Nombre")), QStringList{QStringLiteral("DADA DE BAJA")});
    }

    void bancosPorCuenta()
    {
        // Numbers and accounts run in different orders: sorted by number the list would read 1, 2,
        // 3, while accounts 100, 200, 300 belong to banks 2, 3, 1.
        const QList<std::pair<int, QString>> bancos{
            {1, QStringLiteral("300")}, {2, QStringLiteral("100")}, {3, QStringLiteral("200")}};
        for (const auto &[numero, cuenta] : bancos)
            InsertarFilaValida(bd(), QStringLiteral("bancos"),
                               {{QStringLiteral("numero"), numero},
                                {QStringLiteral("nombre"), QStringLiteral("BANCO %1").arg(numero)},
                                {QStringLiteral("cuenta"), cuenta}});
        FrmVistaReporte *v = mostrar(QStringLiteral("PrnBancos0"));
        QVERIFY(v);
        const DocumentoReporte &doc = v->documento();
        QCOMPARE(DetalleReporte(doc, QStringLiteral("Numero")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
        QCOMPARE(doc.orientacion, OrientacionReporte::Vertical);
        const PaginaReporte &p = doc.paginas.at(0);
        QCOMPARE(
            TextosDeBanda(p, BandaReporte::EncabezadoPagina),
            (QStringList{QStringLiteral("RELACION DE BANCOS"), QStringLiteral("Número"), QStringLiteral("Banco")}));
        QCOMPARE(p.buscar(QStringLiteral("Número"))->alineacion, AlineacionReporte::Centro);
        QCOMPARE(p.buscar(QStringLiteral("2"))->alineacion, AlineacionReporte::Centro);
    }

    void columnasDeLasSeries_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("reporte");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("facturas") << "folios facturas"
                                  << "PrnFoliosFacturas0"
                                  << "RELACION DE FOLIOS FACTURAS";
        QTest::newRow("notas") << "folios notas"
                               << "PrnFoliosNotas0"
                               << "RELACION DE FOLIOS NOTAS";
    }
    void columnasDeLasSeries()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, reporte);
        QFETCH(QString, titulo);
        // Series 2 goes in before series 1 and is cancelled, so the expected result shows both the
        // sort by number and that cancelled series are listed.
        InsertarFilaValida(bd(), tabla,
                           {{QStringLiteral("numero"), 2},
                            {QStringLiteral("serie"), QStringLiteral("SERB")},
                            {QStringLiteral("esquema"), QStringLiteral("CFDI")},
                            {QStringLiteral("folioinicial"), 501},
                            {QStringLiteral("foliofinal"), 1000},
                            {QStringLiteral("cantidad"), 500.0},
                            {QStringLiteral("status"), QStringLiteral("BAJA")}});
        InsertarFilaValida(bd(), tabla,
                           {{QStringLiteral("numero"), 1},
                            {QStringLiteral("serie"), QStringLiteral("SERA")},
                            {QStringLiteral("esquema"), QStringLiteral("CFD")},
                            {QStringLiteral("folioinicial"), 1},
                            {QStringLiteral("foliofinal"), 500},
                            {QStringLiteral("cantidad"), 500.0}});
        FrmVistaReporte *v = mostrar(reporte);
        QVERIFY(v);
        const DocumentoReporte &doc = v->documento();
        const PaginaReporte &p = doc.paginas.at(0);
        QCOMPARE(
            TextosDeBanda(p, BandaReporte::EncabezadoPagina),
            (QStringList{titulo, QStringLiteral("Número"), QStringLiteral("Esquema"), QStringLiteral("Folio Inicial"),
                         QStringLiteral("Folio Final"), QStringLiteral("Cantidad")}));
        // The band's texts run record after record, five to each, in the order of the captions.
        // The serie values SERA and SERB are stored but have no column, and the quantity 500.0
        // prints as 500.
        QCOMPARE(TextosDeBanda(p, BandaReporte::Detalle),
                 (QStringList{QStringLiteral("1"), QStringLiteral("CFD"), QStringLiteral("1"), QStringLiteral("500"),
                              QStringLiteral("500"), QStringLiteral("2"), QStringLiteral("CFDI"), QStringLiteral("501"),
                              QStringLiteral("1000"), QStringLiteral("500")}));
        QCOMPARE(p.buscar(QStringLiteral("CFD"))->alineacion, AlineacionReporte::Centro);
    }

    void encabezadoYPieDeUnaListaLarga()
    {
        // Odd numbers get a term and even ones none, so records with and without the term's text
        // alternate along the pages.
        for (int n = 1; n <= 40; ++n)
            cliente(QStringLiteral("clientes"), n, n % 2 ? 15 : 0);
        FrmVistaReporte *v = mostrar(QStringLiteral("PrnClientes0"));
        QVERIFY(v);
        const DocumentoReporte &doc = v->documento();
        const int total = int(doc.paginas.size());
        QVERIFY2(total >= 3, qPrintable(QString::number(total)));
        QCOMPARE(DetalleReporte(doc, QStringLiteral("Numero")).size(), 40);
        for (int i = 0; i < total; ++i) {
            const PaginaReporte &p = doc.paginas.at(i);
            // The company's name belongs to the report header, printed once, so later pages must
            // have nothing in that band.
            QCOMPARE(TextosDeBanda(p, BandaReporte::EncabezadoReporte),
                     i == 0 ? QStringList{QStringLiteral("ABARROTES LA ESPERANZA")} : QStringList{});
            // Machine and user come from the session set in init(), and the time from its fixed
            // clock, in twelve-hour form. On the second page of a list of three the middle text
            // would read Pagina 2 / 3.
            QCOMPARE(TextosDeBanda(p, BandaReporte::PiePagina),
                     (QStringList{QStringLiteral("CAJA1\\ADMINISTRADOR"),
                                  QStringLiteral("Pagina %1 / %2").arg(i + 1).arg(total),
                                  QStringLiteral("17/12/2026 09:30:05 a. m.")}));
            // A record's three lines never split over two pages.
            const QStringList numeros = DetalleReporte(DocumentoReporte{doc.orientacion, {p}},
                                                       QStringLiteral("Numero"));
            // Wrapping a single page in a document of its own limits DetalleReporte() to that
            // page. A record cut after its first line would leave its number here and its Colonia
            // on the next page, and the two counts would differ.
            const QStringList colonias = DetalleReporte(DocumentoReporte{doc.orientacion, {p}},
                                                        QStringLiteral("Colonia"));
            QCOMPARE(numeros.size(), colonias.size());
        }
        // The preview shows the same pages.
        QTRY_COMPARE(v->vista()->pageCount(), total);
    }

    void ruedaDeLaVistaPrevia()
    {
        for (int n = 1; n <= 30; ++n)
            cliente(QStringLiteral("clientes"), n, 0);
        // A QPointer turns null when the view is deleted, which the end of the test waits for.
        QPointer<FrmVistaReporte> v = mostrar(QStringLiteral("PrnClientes0"));
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        QAbstractScrollArea *pagina = v->vista();
        QVERIFY(pagina);
        QScrollBar *barra = pagina->verticalScrollBar();
        // The range is known only once the pages are laid out, so this waits for it; more than ten
        // steps of room keep the end of the bar from cutting the movement short.
        QTRY_VERIFY(barra->maximum() > 10 * barra->singleStep());
        barra->setValue(0);
        const QPointF centro(pagina->viewport()->width() / 2.0, pagina->viewport()->height() / 2.0);
        // A usual wheel notch is 120, so -360 is three notches down in one event, yet the bar must
        // move a single step. A view that scaled with the angle would end further down.
        QWheelEvent rueda(centro, pagina->viewport()->mapToGlobal(centro), QPoint(), QPoint(0, -360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pagina->viewport(), &rueda);
        // One step for a turn of any size.
        QCOMPARE(barra->value(), barra->singleStep());
        v->cerrar();
        QTRY_VERIFY(!v);
    }

    void tablaVaciaSinVistaPrevia()
    {
        // Nothing was inserted, so the statement returns no rows. The one message is a warning; a
        // rejected statement, as in sentenciaRechazada(), gives a critical one.
        FrmVistaReporte *v = mostrar(QStringLiteral("PrnMarcas0"));
        QVERIFY(!v);
        QVERIFY(VistasReporte(false).isEmpty());
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("No existen registros en la base de datos"));
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
    }

    void masAnchoQueElPapel()
    {
        InsertarFilaValida(bd(), QStringLiteral("marcas"),
                           {{QStringLiteral("numero"), 1}, {QStringLiteral("nombre"), QStringLiteral("A")}});
        FijarImpresoraEnUso(QStringLiteral("Laser Oficina"));
        DefinicionReporte ancho = reporteCatalogo(QStringLiteral("PrnMarcas0"));
        // The replacement calls the original layout and widens it by 1, so the rest of the report
        // is unchanged and the width alone can cause the refusal. Other tests open this same
        // definition at its original width.
        ancho.diseno = [] {
            DisenoReporte d = reporteCatalogo(QStringLiteral("PrnMarcas0")).diseno();
            d.ancho += 1; // a twip past the paper's edge
            return d;
        };
        QVERIFY(!FrmVistaReporte::Mostrar(ancho));
        QVERIFY(VistasReporte(false).isEmpty());
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(
            ui().ultimo().texto,
            QStringLiteral("Para este modelo de impresora: Laser Oficina\r\n\r\nSe debe hacer lo siguiente:\r\n\r\n"
                           "Ir a panel de control\r\nImpresoras y faxes\r\nPreferencias de impresión...\r\n"
                           "Opciones avanzadas...\r\n\r\nTamaño del papel: CARTA"));
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        // The message function is also checked without a report: the code for no rows gives the
        // text seen in tablaVaciaSinVistaPrevia(), while code 5 gives an empty one.
        QCOMPARE(AvisoErrorReporte(kReporteSinFilas, QStringLiteral("X")),
                 QStringLiteral("No existen registros en la base de datos"));
        QVERIFY(AvisoErrorReporte(5, QStringLiteral("X")).isEmpty());
    }

    void sentenciaRechazada()
    {
        // PrnClientes0 is a report that shows the hourglass, as plazoComoTexto() checks, so a
        // failing statement here also tests that the cursor is put back.
        DefinicionReporte malo = reporteCatalogo(QStringLiteral("PrnClientes0"));
        malo.comando = [](const BaseDatos &, const DatosReporte &) {
            return QStringLiteral("select * from tabla_que_no_existe");
        };
        QVERIFY(!FrmVistaReporte::Mostrar(malo));
        QVERIFY(VistasReporte(false).isEmpty());
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        // The hourglass it showed is gone.
        QVERIFY(!ui().enEspera());
    }

    void dentroDelMarcoPrincipal()
    {
        InsertarFilaValida(bd(), QStringLiteral("marcas"),
                           {{QStringLiteral("numero"), 1}, {QStringLiteral("nombre"), QStringLiteral("A")}});
        QMainWindow principal;
        // setCentralWidget() takes ownership, so the area goes with the main window and is not
        // deleted here.
        auto *area = new QMdiArea;
        principal.setCentralWidget(area);
        principal.resize(1000, 700);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        // The area is not passed in: Mostrar() has to find the open main window's MDI area by
        // itself.
        QPointer<FrmVistaReporte> v = FrmVistaReporte::Mostrar(reporteCatalogo(QStringLiteral("PrnMarcas0")));
        QVERIFY(v);
        auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->mdiArea(), area);
        QCOMPARE(area->activeSubWindow(), sub);
        QVERIFY(!principal.isHidden());
        // Escape goes to the preview widget and must close the view around it; afterwards its
        // subwindow must be gone too, not left behind as an empty frame.
        QTest::keyClick(v->vista(), Qt::Key_Escape);
        QTRY_VERIFY(!v);
        QVERIFY(area->subWindowList().isEmpty());
    }

    void impresorasFalsas_data()
    {
        // The width decides. The letter paper below is 12240 twips wide and the A4 one 11906, so
        // A4 falls 334 short of letter even though it is longer, 16838 against 15840.
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<bool>("imprime");
        QTest::newRow("carta, a un PDF") << "PDF Carta" << true;
        QTest::newRow("A4, mas angosta que carta") << "Laser A4" << false;
    }
    // The demo company's brands, printed without the preview on a printer
    // that writes PDF, or refused by an A4 one with the paper message; the
    // preview refuses the A4 printer in use alike.
    void impresorasFalsas()
    {
        QFETCH(QString, impresora);
        QFETCH(bool, imprime);
        CargarEmpresaDemo(bd());
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("marcas.pdf"));
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("Laser A4"), QSize(11906, 16838), QString()},
                                  {QStringLiteral("PDF Carta"), QSize(12240, 15840), ruta}});
        const DefinicionReporte &marcas = reporteCatalogo(QStringLiteral("PrnMarcas0"));
        // Imprimir() gets the printer by name, while Mostrar() looks at the one in use, which is
        // why it is set between the two calls.
        const bool impreso = FrmVistaReporte::Imprimir(marcas, {}, impresora, false);
        FijarImpresoraEnUso(impresora);
        QPointer<FrmVistaReporte> vista = FrmVistaReporte::Mostrar(marcas);
        // The fake list is removed before the checks because a failed QCOMPARE leaves the function
        // at once, and the fake printers would then stay for the next tests.
        fuentesExternas().impresoras = nullptr;
        // One expectation covers the result, the file and the preview: with the A4 printer the
        // call fails, no file appears and no preview opens.
        QCOMPARE(impreso, imprime);
        QCOMPARE(QFile::exists(ruta), imprime);
        QCOMPARE(!vista.isNull(), imprime);
        if (imprime) {
            QCOMPARE(ui().mostrados().size(), 0);
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // A PDF file starts with this signature, so a file that exists but holds something
            // else fails.
            QVERIFY(f.readAll().startsWith("%PDF-"));
            // The job, kept for a look when pictures are asked for.
            if (ImagenesPedidas())
                QFile::copy(ruta, QDir(CarpetaCapturas()).filePath(QStringLiteral("marcas-impresora-pdf.pdf")));
            return;
        }
        QCOMPARE(ui().mostrados().size(), 2);
        for (const auto &m : ui().mostrados()) {
            QVERIFY(m.texto.startsWith(QStringLiteral("Para este modelo de impresora: Laser A4\r\n")));
            QCOMPARE(m.icono, Icono::Exclamacion);
        }
    }

    void aperturaDeLaVista_data()
    {
        QTest::addColumn<AperturaReporte>("apertura");
        QTest::addColumn<bool>("maximizada");
        QTest::addColumn<int>("abiertas");
        QTest::newRow("varias") << AperturaReporte::Varias << false << 2;
        QTest::newRow("una por nombre, maximizada") << AperturaReporte::UnaPorNombre << true << 1;
    }
    void aperturaDeLaVista()
    {
        QFETCH(AperturaReporte, apertura);
        QFETCH(bool, maximizada);
        QFETCH(int, abiertas);
        InsertarFilaValida(bd(), QStringLiteral("marcas"),
                           {{QStringLiteral("numero"), 1}, {QStringLiteral("nombre"), QStringLiteral("A")}});
        QMainWindow principal;
        auto *area = new QMdiArea;
        principal.setCentralWidget(area);
        principal.resize(1000, 700);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        DefinicionReporte d = reporteCatalogo(QStringLiteral("PrnMarcas0"));
        d.apertura = apertura;
        d.maximizada = maximizada;
        FrmVistaReporte *primera = FrmVistaReporte::Mostrar(d);
        FrmVistaReporte *segunda = FrmVistaReporte::Mostrar(d);
        QVERIFY(primera && segunda);
        QCOMPARE(area->subWindowList().size(), abiertas);
        // The number of windows also tells whether the two calls gave the same view: with 2 the
        // pointers must differ, with 1 they must be equal.
        QCOMPARE(primera == segunda, abiertas == 1);
        // In either mode the view just asked for must be the active one, also when it is the
        // earlier one used again.
        QCOMPARE(area->activeSubWindow()->widget(), segunda);
        // Read from the subwindow, since inside the MDI area that is what gets maximized and not
        // the view.
        QCOMPARE(qobject_cast<QMdiSubWindow *>(primera->parentWidget())->isMaximized(), maximizada);
    }

    void vistaModal()
    {
        InsertarFilaValida(bd(), QStringLiteral("marcas"),
                           {{QStringLiteral("numero"), 1}, {QStringLiteral("nombre"), QStringLiteral("A")}});
        DefinicionReporte d = reporteCatalogo(QStringLiteral("PrnMarcas0"));
        d.apertura = AperturaReporte::Modal;
        // Filled in by the timer's function, which is queued before Mostrar() blocks and runs
        // inside the modal event loop. It can refer to this local because Mostrar() has not
        // returned by then.
        bool eraModal = false;
        // The call returns only once the preview is closed.
        QTimer::singleShot(0, [&] {
            const QList<FrmVistaReporte *> v = VistasReporte(false);
            QVERIFY(v.size() == 1);
            eraModal = v.first()->isModal() && QApplication::activeModalWidget() == v.first();
            v.first()->cerrar();
        });
        // After a modal preview there is no view left to hand back, so the result is null even
        // though the report was shown; eraModal is what proves that it was.
        QVERIFY(!FrmVistaReporte::Mostrar(d));
        QVERIFY(eraModal);
        QTRY_VERIFY(VistasReporte(false).isEmpty());
    }

    void imagenesParaMirar_data()
    {
        QTest::addColumn<QString>("reporte");
        QTest::newRow("clientes") << "PrnClientes0";
        QTest::newRow("bancos") << "PrnBancos0";
    }
    // Pictures of the previews, to look at.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        QFETCH(QString, reporte);
        for (int n = 1; n <= 12; ++n) {
            cliente(QStringLiteral("clientes"), n, n % 3 ? 30 : 0);
            // Accounts fall as the numbers rise, from 993 for bank 1 to 916 for bank 12 (1000 -
            // 84), so the list sorted by account runs from 12 down to 1. They all have three
            // digits, which keeps text order and numeric order the same.
            InsertarFilaValida(bd(), QStringLiteral("bancos"),
                               {{QStringLiteral("numero"), n},
                                {QStringLiteral("nombre"), QStringLiteral("BANCO NUMERO %1").arg(n)},
                                {QStringLiteral("cuenta"), QStringLiteral("%1").arg(1000 - n * 7)}});
        }
        FrmVistaReporte *v = FrmVistaReporte::Mostrar(reporteCatalogo(reporte));
        QVERIFY(v);
        v->resize(1200, 900);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        // A picture taken before the pages are there would show an empty preview; the short wait
        // after this leaves time for painting.
        QTRY_VERIFY(v->vista()->pageCount() > 0);
        QTest::qWait(50);
        const QImage imagen = v->grab().toImage();
        QVERIFY(!imagen.isNull());
        QVERIFY(imagen.save(QDir(CarpetaCapturas()).filePath(reporte + QStringLiteral(".png"))));
    }
};

VELTRANO_PRUEBA(TstReportesCatalogos)
#include "tst_reportescatalogos.moc"
