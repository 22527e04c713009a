// The demo's designed formats with every kind of object, as a user meets
// them: a saved delivery note's Ctrl+2 previews its header, its lines in
// figures and in words, the demo's logo, the box and the lines' count and
// sum; a dollar invoice of the demo's CFDI series printed through the
// invoice print-out's option 4 ("Prediseño") writes its total in dollars
// and its lines in pesos.
#include "app/ventanaprincipal/mdiinicio.h"
#include "common/sesion/entorno.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "printing/marco/frmvistareporte.h"
#include "sales/listafacturas/accionesfacturas.h"

#include "baseprueba.h"
#include "capturas.h"
#include "dorados.h"
#include "empresademoprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "principalprueba.h"
#include "registropruebas.h"
#include "sembradoformato.h"
#include "sesionlimpia.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The line's amount is not kept here: documentoDemo works it out as quantity times price, so the
// words expected in a print must match that product.
struct LineaDemo
{
    const char *descripcion;
    double cantidad;
    double precio;
};

// A document of the demo with its lines, dated 2 March 2026.
void documentoDemo(const BaseDatos &bd, const QString &tabla, const QString &columna, const QString &clave,
                   QVariantMap encabezado, const QList<LineaDemo> &lineas)
{
    // The header is taken by value, so these fields go into a copy, and they replace any the
    // caller gave under the same names.
    encabezado.insert(columna, clave);
    // The key is cut at its first hyphen: "1-FE" gives series "FE" here and folio 1 on the next
    // line.
    encabezado.insert(QStringLiteral("serie"), clave.section(QLatin1Char('-'), 1));
    encabezado.insert(QStringLiteral("folio"), clave.section(QLatin1Char('-'), 0, 0).toInt());
    encabezado.insert(QStringLiteral("cliente"), 2);
    encabezado.insert(QStringLiteral("fecha"), QDate(2026, 3, 2));
    encabezado.insert(QStringLiteral("periodo"), 2026);
    InsertarFilaValida(bd, tabla, encabezado);
    // Lines are numbered from 1 in the order given, and each repeats the document's key in the
    // same column name as the header.
    int item = 0;
    for (const LineaDemo &l : lineas)
        InsertarFilaValida(bd, tabla + QStringLiteral(" detalles"),
                           {{columna, clave},
                            {"item", ++item},
                            {"descripcion", l.descripcion},
                            {"unidad", "PIEZA"},
                            {"cantidad", l.cantidad},
                            {"precio", l.precio},
                            {"importe", l.cantidad * l.precio}});
}

} // namespace

// Each test gets its own database, temporary folder and scripted interface from init, then calls
// `entrar` to enter the demo and set the fake printer. Documents are inserted after that, and the
// logo is put in place before anything prints. The checks read the preview's page elements in one
// test and the printed PDF in the other.
class TstControlesDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Created in init and dropped in cleanup, so documents inserted by one test do not reach the
    // next.
    std::unique_ptr<BasePrueba> m_base;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Not owned: it points at the interface that init installs, and cleanup still reads it.
    InterfazGuion *m_ui = nullptr;

    // Depends on m_dir, so it is valid between init and cleanup; the file exists once something
    // has been printed.
    QString pdf() const { return m_dir->filePath(QStringLiteral("carta.pdf")); }

    // The demo's logo in the session's images folder, as the demo's
    // preparation leaves it.
    void ponerLogo()
    {
        // A folder already set by the session is respected; the temporary one is a fallback.
        if (entorno().carpetas.Imagenes.isEmpty())
            entorno().carpetas.Imagenes = m_dir->filePath(QStringLiteral("Imagenes"));
        const QString imagenes = entorno().carpetas.Imagenes;
        QVERIFY(QDir().mkpath(imagenes));
        // QFile::copy does not overwrite, so a logo left in the folder would make the copy fail.
        QFile::remove(imagenes + QStringLiteral("/escuadra.bmp"));
        QVERIFY(QFile::copy(QStringLiteral(VELTRANO_DIR_PRUEBAS "/../schema/demo/escuadra.bmp"),
                            imagenes + QStringLiteral("/escuadra.bmp")));
    }
    // The demo entered on the fake PDF printer.
    void entrar()
    {
        EntrarEmpresaDemo(*m_base);
        // The printer row that the invoice test seeds is stored under this workstation name, so it
        // must be set before seeding.
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        // The one printer writes to pdf(), and its name is repeated as the second argument. The
        // invoice test stores "Default" as its printer and then reads its output from that path.
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("PDF Carta"), QSize(12240, 15840), pdf(), {}}},
            QStringLiteral("PDF Carta"));
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }
    void init()
    {
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
        m_dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        QCOMPARE(m_ui->faltantes(), 0);
        // The printers go before the folder, since the fake one holds a path inside m_dir. The
        // session is likewise reset before its database is released.
        fuentesExternas().impresoras = nullptr;
        SesionLimpia::reiniciar();
        m_base.reset();
        m_dir.reset();
    }
    void cleanupTestCase() { instalarUi(nullptr); }

    void remisionConTodo()
    {
        entrar();
        // The figures agree with each other: 3 * 45.5 + 1 * 21 = 157.5, plus 25.2 makes 182.7. The
        // words checked below come from 136.50, 21.00 and 182.70.
        documentoDemo(m_base->bd(), QStringLiteral("remisiones"), QStringLiteral("remision"), QStringLiteral("1-A"),
                      {{"obs", "ENTREGAR EN OBRA"}, {"subtotal", 157.5}, {"iva", 25.2}, {"total", 182.7}},
                      {{"MARTILLO DE UÑA 16 OZ", 3, 45.5}, {"CINTA MÉTRICA 5 M", 1, 21}});
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        ponerLogo();
        auto *lista = AbrirDesdeMenu<VentanaLista>(v, QStringLiteral("mnuReg"), 7, QStringLiteral("FrmRemisiones"));
        QVERIFY(lista);
        // The list may fill its Tag after opening, so the test keeps processing events until it
        // does or the wait runs out.
        QTRY_VERIFY(!lista->Tag.isEmpty());
        Rejilla &g = *lista->Fg1;
        // The rows are read in full before the search, so that the note can be found wherever it
        // lies in the list.
        g.leerTodo();
        const int fila = g.buscarFila(QStringLiteral("1-A"), g.filasFijas(), g.indiceCampo(QStringLiteral("remision")));
        QVERIFY(fila > 0);
        // The shortcut acts on the current row, so the note's cell is selected and the grid
        // focused before the key is sent.
        g.fijarCelda(fila, 1);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(m_ui->mostrados().size(), 0);
        FrmVistaReporte *vista = nullptr;
        // The preview opens as a child window of the main one and is recognised by its type, not
        // by its title or position.
        for (QMdiSubWindow *sub : v.Area->subWindowList()) {
            if (auto *f = qobject_cast<FrmVistaReporte *>(sub->widget()))
                vista = f;
        }
        QVERIFY(vista);
        // value(0) gives an empty page when the document has none, so the searches below fail with
        // a message instead of reading out of range.
        const PaginaReporte &pagina = vista->documento().paginas.value(0);
        // The words of each line and of the total, written from the amounts.
        for (const char *texto : {"(Ciento Treinta y Seis Pesos 50/100 M.N.)", "(VeintiUno Pesos 00/100 M.N.)",
                                  "(Ciento Ochenta y Dos Pesos 70/100 M.N.)", "MARTILLO DE UÑA 16 OZ", "Partidas:", "2",
                                  "157.50", "182.70", "1-A"})
            QVERIFY2(pagina.buscar(QString::fromUtf8(texto)), texto);
        const ElementoPagina *logo = pagina.deControl(QStringLiteral("s2i1"));
        // A non-null image shows that the logo file was really loaded, not merely that its place
        // was laid out.
        QVERIFY(logo && logo->tipo == TipoElementoPagina::Imagen && !logo->imagen.isNull());
        const ElementoPagina *caja = pagina.deControl(QStringLiteral("s2s1"));
        QVERIFY(caja && caja->tipo == TipoElementoPagina::Caja && caja->forma == FormaReporte::RectanguloRedondeado);
        // The file name does not tell the database apart, so the capture is saved for the Access
        // run alone. The short wait lets pending painting finish first.
        if (m_base->tipo() == TipoBase::Access && ImagenesPedidas()) {
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/controles-remision-vista-demo.png")));
        }
    }

    void facturaPredisenadaEnDolares()
    {
        entrar();
        // The lines add up to 2 * 100 + 1 * 50 = 250, and 40 of tax makes 290. The currency sits
        // in the header, which matters for the words checked below.
        documentoDemo(
            m_base->bd(), QStringLiteral("facturas"), QStringLiteral("factura"), QStringLiteral("1-FE"),
            {{"esquema", "NOTA"}, {"moneda", "USD"}, {"subtotal", 250.0}, {"impuesto", 40.0}, {"total", 290.0}},
            {{"TALADRO PERCUTOR 1/2 PULG", 2, 100}, {"JUEGO DE BROCAS", 1, 50}});
        ponerLogo();
        // Straight to the PDF printer on this workstation.
        SembrarImpresora(m_base->bd(), QStringLiteral("Facturas-FE"), entorno().sesion.Equipo,
                         QStringLiteral("Default"), QStringLiteral("No"), QStringLiteral("No"));
        // The preview and the dialog were both seeded as "No", so this call goes through to the
        // PDF without a window to answer.
        accionesFacturas().verFactura(QStringLiteral("1-FE"), 4, false, QString());
        QCOMPARE(m_ui->textos(), QStringList());
        // The final "-" makes pdftotext write to standard output, which is the text returned here.
        const QString texto = CorrerPrograma(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
        // The total of 290 is in words as dollars, while the lines of 200 and 50 are in words as
        // pesos (M.N.), though the invoice is in USD.
        for (const char *t : {"(Doscientos Noventa Dólares 00/100 USD)", "(Doscientos Pesos 00/100 M.N.)",
                              "(Cincuenta Pesos 00/100 M.N.)", "TALADRO PERCUTOR 1/2 PULG", "250.00", "290.00"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(texto));
        // pdfimages -list prints two heading lines and then one per image, so three lines mean
        // exactly one image, the logo.
        const QString lista = CorrerPrograma(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf()});
        QCOMPARE(lista.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3);
        // The name carries the database kind, so the pages of the SQL and Access runs do not
        // overwrite each other.
        DejarPaginasParaMirar(
            pdf(), QStringLiteral("controles-factura-demo-%1").arg(m_base->bd().esServidor() ? "sql" : "access"));
    }
};

VELTRANO_PRUEBA(TstControlesDemo)
#include "tst_controlesdemo.moc"
