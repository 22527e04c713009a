// "Diseño" on the demo company, as a user reaches it: a delivery note in
// "&Registros" > "&Remisiones", Ctrl+2 previews it with the demo's format in
// the main window's frame, and with this workstation's mode "NN" prints it on
// the fake PDF printer; every caller of the designed formats (eleven lists,
// the invoices and credit notes whose option is "Prediseño") reaches the one
// printing with its kind and the document's key, and the counter-receipts'
// "Diseño" keeps its built-in layout.
#include "app/ventanaprincipal/mdiinicio.h"
#include "common/sesion/entorno.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/printers/impresoras.h"
#include "printing/formatos/lecturaformato.h"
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

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One recorded printing call. The defaulted equality lets QCOMPARE check a whole list at once, so
// a missing, extra or reordered call fails along with a wrong kind or key.
struct LlamadaFormato
{
    int tipo;
    QString clave;
    bool operator==(const LlamadaFormato &) const = default;
};

// The demo's delivery note 1-A of customer 2 with two lines, dated today.
void remisionDisenoDemo(const BaseDatos &bd)
{
    const QDate hoy = QDate::currentDate();
    // The totals follow from the lines below: 2 x 50 + 2 x 32 = 164, 16 % of that is 26.24, and
    // together they make 190.24. sinImpresora searches the PDF for these three amounts and for the
    // obs text, so a change here must be made there too.
    InsertarFilaValida(bd, QStringLiteral("remisiones"),
                       {{"remision", "1-A"},
                        {"serie", "A"},
                        {"folio", 1},
                        {"cliente", 2},
                        {"agente", 1},
                        {"fecha", hoy},
                        {"status", "POR FACTURAR"},
                        {"tipo", "DIRECTA"},
                        {"tienda", 1},
                        {"periodo", hoy.year()},
                        {"obs", "ENTREGAR EN OBRA"},
                        {"subtotal", 164},
                        {"iva", 26.24},
                        {"total", 190.24}});
    const struct
    {
        int item;
        const char *codigo;
        const char *descripcion;
        double cantidad;
        double precio;
    } lineas[] = {{1, "HM-0002", "DESARMADOR PLANO 1/4 X 6 PULG", 2, 50},
                  {2, "EL-0003", "FOCO LED 9 W LUZ BLANCA", 2, 32}};
    // The line amount is computed, giving 100 and 64, so quantity, price and importe agree and add
    // up to the header's subtotal.
    for (const auto &l : lineas)
        InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                           {{"remision", "1-A"},
                            {"item", l.item},
                            {"codigo", l.codigo},
                            {"descripcion", l.descripcion},
                            {"unidad", "PIEZA"},
                            {"cantidad", l.cantidad},
                            {"precio", l.precio},
                            {"importe", l.cantidad * l.precio},
                            {"impuesto", 16},
                            {"almacen", 1}});
}

// Collects the previews among the area's subwindows. The cast gives null for windows of another
// class, such as the lists, and those are skipped. The pointers are borrowed and last no longer
// than the windows in the area.
QList<FrmVistaReporte *> vistasDemo(QMdiArea &area)
{
    QList<FrmVistaReporte *> r;
    for (QMdiSubWindow *sub : area.subWindowList()) {
        if (auto *v = qobject_cast<FrmVistaReporte *>(sub->widget()))
            r << v;
    }
    return r;
}

// Ctrl+2 on the row of the key.
bool disenoEnFila(VentanaLista &lista, const QString &columna, const QString &clave)
{
    Rejilla &g = *lista.Fg1;
    g.leerTodo();
    // The search begins after the fixed rows, so a heading cannot match the key, and looks in the
    // column that the field name resolves to.
    const int fila = g.buscarFila(clave, g.filasFijas(), g.indiceCampo(columna));
    if (fila <= 0)
        return false;
    // The key event carries no row, so the found one has to be the grid's current cell before
    // Ctrl+2 is sent.
    g.fijarCelda(fila, 1);
    g.setFocus();
    // Callers compare m_llamadas as soon as this returns, so the shortcut must reach the printing
    // handler within the key click itself and not in a later turn of the event loop.
    QTest::keyClick(&g, Qt::Key_2, Qt::ControlModifier);
    return true;
}

} // namespace

// Qt Test runs all functions and data rows on one object, so init() rebuilds the state for each of
// them. The tests that reach the printing call entrar() first, act through the menu, the keyboard
// or the invoice actions, and then compare m_llamadas with the calls they expect.
class TstDisenoDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    // New for each test and row, so a PDF left by an earlier one cannot satisfy a check that the
    // file exists.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Not owned: it keeps the address of the scripted interface that init() installs.
    InterfazGuion *m_ui = nullptr;
    QList<LlamadaFormato> m_llamadas;

    // The fake printer and the preview's export both write to this path, so one helper serves to
    // read either result. It needs the m_dir that init() creates.
    QString pdf() const { return m_dir->filePath(QStringLiteral("carta.pdf")); }

    // The demo entered, the fake printers installed, and every call of the
    // designed formats' printing recorded on its way.
    void entrar()
    {
        EntrarEmpresaDemo(*m_base);
        // The workstation's name is part of what is tested: remisionDesdeElMenu seeds a printer
        // row for this same name, and that row is what changes the result of its second Ctrl+2.
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("PDF Carta"), QSize(12240, 15840), pdf()}},
            QStringLiteral("PDF Carta"));
        // A copy of the real handler, taken before the member is replaced. If the lambda went
        // through manejadores() instead, it would call itself without end.
        auto imprimir = manejadores().imprimirFormato;
        QVERIFY(imprimir);
        // The call is recorded before it is passed on, so it counts even when the printing then
        // refuses for lack of a format. The real result is returned, so callers behave as they do
        // without the recorder. The wrapper must not survive into the next test, where a second
        // wrapping would record each call twice.
        manejadores().imprimirFormato = [this, imprimir](int tipo, const QString &clave) {
            m_llamadas.append({tipo, clave});
            return imprimir(tipo, clave);
        };
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }
    void init()
    {
        // The session left by whatever ran before is cleared first, and only then are the
        // interface, the database and the directory of this test set up.
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_llamadas.clear();
    }
    void cleanup()
    {
        QCOMPARE(m_ui->faltantes(), 0);
        // fuentesExternas() is shared by the whole program, and the fake printer holds a path
        // inside m_dir, so it is dropped before that directory goes away.
        fuentesExternas().impresoras = nullptr;
        // The session was entered on m_base, so it is reset while the database still exists; the
        // database and then the directory follow.
        SesionLimpia::reiniciar();
        m_base.reset();
        m_dir.reset();
    }
    void cleanupTestCase() { instalarUi(nullptr); }

    // The demo's two formats open in the designer's reader as they were
    // saved: nothing refused.
    void formatosDeLaDemo()
    {
        // Loading the data is enough here. LeerFormato receives the database and the workstation
        // as arguments, so no session is entered.
        CargarEmpresaDemo(m_base->bd());
        for (const char *clave : {"Remisiones-A", "Facturas-FE"}) {
            const LecturaFormato r = LeerFormato(m_base->bd(), QString::fromUtf8(clave), QStringLiteral("CAJA1"), {});
            // The refusals are joined into the failure message, so a format that no longer reads
            // cleanly shows which parts were refused.
            QVERIFY2(r.rechazos.isEmpty(), qPrintable(r.rechazos.join(QLatin1Char('\n'))));
            QVERIFY(!r.rechazadoEntero);
        }
    }

    void remisionDesdeElMenu()
    {
        entrar();
        const BaseDatos &bd = m_base->bd();
        // The note is inserted before the list is opened, so the list's first reading already
        // includes it.
        remisionDisenoDemo(bd);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<VentanaLista>(v, QStringLiteral("mnuReg"), 7, QStringLiteral("FrmRemisiones"),
                                                   &sub);
        QVERIFY(lista);
        // Tag is filled some time after the window opens. QTRY_VERIFY keeps the event loop running
        // until then, and only afterwards is the row looked for.
        QTRY_VERIFY(!lista->Tag.isEmpty());
        QVERIFY(disenoEnFila(*lista, QStringLiteral("remision"), QStringLiteral("1-A")));
        // Kind 6 is the delivery note, and the key is the document's "1-A", not the format's
        // "Remisiones-A". Comparing the full list also proves that one Ctrl+2 makes a single call.
        QCOMPARE(m_llamadas, (QList<LlamadaFormato>{{6, "1-A"}}));
        QCOMPARE(m_ui->mostrados().size(), 0);
        const QList<FrmVistaReporte *> vistas = vistasDemo(*v.Area);
        QCOMPARE(vistas.size(), 1);
        FrmVistaReporte *vista = vistas.first();
        QCOMPARE(vista->windowTitle(), QStringLiteral("Reporte"));
        QVERIFY(vista->parentWidget()->isMaximized());
        // The list is still open in the same area, so the preview must also have become the active
        // window, not merely exist.
        QCOMPARE(v.Area->activeSubWindow()->widget(), vista);
        // value(0) gives an empty page when the document has none, so an empty preview fails on
        // the text search below instead of on an invalid index.
        const PaginaReporte &pagina = vista->documento().paginas.value(0);
        for (const char *texto : {"REMISIÓN", "Folio:", "Cliente:", "Descripción", "Total:", "Remisión 1 de 1"})
            QVERIFY2(pagina.buscar(QString::fromUtf8(texto)), texto);
        // The picture's name does not carry the database engine, so only the Access run saves it
        // and the runs do not overwrite each other. The short wait lets pending painting finish
        // before the grab.
        if (m_base->tipo() == TipoBase::Access && ImagenesPedidas()) {
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/diseno-remision-vista-demo.png")));
        }

        // This workstation's mode "NN": straight to the PDF printer.
        SembrarImpresora(bd, QStringLiteral("Remisiones-A"), entorno().sesion.Equipo, QStringLiteral("Default"),
                         QStringLiteral("No"), QStringLiteral("No"));
        QVERIFY(disenoEnFila(*lista, QStringLiteral("remision"), QStringLiteral("1-A")));
        // m_llamadas still holds the first call, so two means that the second press added exactly
        // one.
        QCOMPARE(m_llamadas.size(), 2);
        // The single preview is the one from the first press. Together with the file checked next,
        // it shows that the second press went to the printer without opening another.
        QCOMPARE(vistasDemo(*v.Area).size(), 1);
        QVERIFY(QFile::exists(pdf()));
        // Needs the pdftotext program on the machine. "-layout" keeps the text placed as on the
        // page, and the final "-" sends it to standard output, where it is read.
        const QString texto = CorrerPrograma(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
        QVERIFY2(texto.contains(QStringLiteral("REMISIÓN")) && texto.contains(QStringLiteral("Recibí de conformidad")),
                 qPrintable(texto));
        // The name carries the engine, so the SQL and Access runs leave separate pages to compare.
        DejarPaginasParaMirar(pdf(),
                              QStringLiteral("diseno-remision-%1").arg(m_base->bd().esServidor() ? "sql" : "access"));
    }

    // A workstation with no printer yet: Ctrl+2 on a delivery note and an
    // invoice whose option is "Prediseño" preview with the demo's formats,
    // each preview writes its PDF with the document's fields, and printing
    // from it says in Spanish that there is no printer.
    void sinImpresora_data()
    {
        QTest::addColumn<bool>("remision");
        QTest::newRow("remision, Ctrl+2") << true;
        QTest::newRow("factura, Prediseño") << false;
    }
    void sinImpresora()
    {
        QFETCH(bool, remision);
        entrar();
        // Must come after entrar(), which installs the one fake printer. An empty list of fakes
        // stands for a workstation without printers, whatever the machine running the test has.
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(QList<ImpresoraFalsa>{});
        const BaseDatos &bd = m_base->bd();
        // Written the way the formats print dates, because it is searched as text in the PDF.
        const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        QStringList campos;
        if (remision) {
            remisionDisenoDemo(bd);
            auto *lista = AbrirDesdeMenu<VentanaLista>(v, QStringLiteral("mnuReg"), 7, QStringLiteral("FrmRemisiones"));
            QVERIFY(lista);
            QTRY_VERIFY(!lista->Tag.isEmpty());
            QVERIFY(disenoEnFila(*lista, QStringLiteral("remision"), QStringLiteral("1-A")));
            QCOMPARE(m_llamadas, (QList<LlamadaFormato>{{6, "1-A"}}));
            // These are the document's values, where remisionDesdeElMenu looks mainly for fixed
            // labels. The customer's name is read from the database so that it follows the demo's
            // data, and amounts are expected with two decimals: the stored 164 appears as
            // "164.00".
            campos = QStringList{"REMISIÓN",
                                 "1-A",
                                 hoy,
                                 bd.escalar(QStringLiteral("select nombre from clientes where numero = 2")).toString(),
                                 "ENTREGAR EN OBRA",
                                 "DESARMADOR PLANO 1/4 X 6 PULG",
                                 "FOCO LED 9 W LUZ BLANCA",
                                 "164.00",
                                 "26.24",
                                 "190.24"};
        } else {
            // Series FE leads to the demo's "Facturas-FE" format. The amounts agree with the line
            // inserted next: 4 x 25 = 100, plus 16 of tax makes 116.
            InsertarFilaValida(bd, QStringLiteral("facturas"),
                               {{"factura", "7-FE"},
                                {"serie", "FE"},
                                {"folio", 7},
                                {"esquema", "NOTA"},
                                {"cliente", 1},
                                {"fecha", QDate::currentDate()},
                                {"periodo", QDate::currentDate().year()},
                                {"emisornombre", "FERRETERIA DE PRUEBA"},
                                {"receptornombre", "CLIENTE DE PRUEBA"},
                                {"receptorrfc", "XAXX010101000"},
                                {"subtotal", 100},
                                {"impuesto", 16},
                                {"total", 116}});
            InsertarFilaValida(bd, QStringLiteral("facturas detalles"),
                               {{"factura", "7-FE"},
                                {"item", 1},
                                {"descripcion", "TORNILLO HEXAGONAL 1/4"},
                                {"cantidad", 4},
                                {"precio", 25},
                                {"importe", 100}});
            // The action is called directly, without opening a list, but the main window must
            // already be shown, since the preview is looked for in its area.
            accionesFacturas().verFactura(QStringLiteral("7-FE"), 4, false, QString());
            QCOMPARE(m_llamadas, (QList<LlamadaFormato>{{7, "7-FE"}}));
            campos = QStringList{
                "FACTURA", "7-FE",  hoy, "CLIENTE DE PRUEBA", "XAXX010101000", "TORNILLO HEXAGONAL 1/4",
                "25.00",   "116.00"};
        }
        // Having no printer must not raise a message at this point: the preview opens silently,
        // and the notice belongs to printing from it.
        QCOMPARE(m_ui->textos(), QStringList());
        const QList<FrmVistaReporte *> vistas = vistasDemo(*v.Area);
        QCOMPARE(vistas.size(), 1);
        FrmVistaReporte *vista = vistas.first();
        // The answer is queued before the export, because exportarPdf() asks the interface for a
        // path while it runs.
        m_ui->elegirRuta(pdf());
        vista->exportarPdf();
        QCOMPARE(m_ui->faltantes(), 0);
        const QString texto = CorrerPrograma(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
        for (const QString &campo : campos)
            QVERIFY2(texto.contains(campo), qPrintable(campo + QStringLiteral(" en:\n") + texto));
        // Clears what the interface has recorded, so the comparison below sees only the message
        // that imprimir() raises.
        m_ui->limpiar();
        vista->imprimir();
        QCOMPARE(m_ui->textos(), QStringList{QStringLiteral("No hay ninguna impresora instalada en este equipo.\n"
                                                            "La vista previa puede guardar el documento en PDF.")});
        QCOMPARE(m_ui->ultimo().icono, Icono::Exclamacion);
        DejarPaginasParaMirar(pdf(), QStringLiteral("sin-impresora-%1-%2")
                                         .arg(remision ? "remision" : "factura", bd.esServidor() ? "sql" : "access"));
    }

    // Each row gives the position in "mnuReg", the window, the table and key column, the values to
    // insert, the kind expected and the word that begins the format's key. Menu position and kind
    // are separate numberings: quotations sit at 5 but are kind 4. Position 7, the delivery notes,
    // has its own test.
    void disenoDeCadaLista_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariantMap>("valores");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("palabra");
        const QDate hoy = QDate::currentDate();
        const QVariantMap comun{{"serie", "A"}, {"folio", 1}, {"fecha", hoy}, {"periodo", hoy.year()}};
        // Takes the row's values by copy and adds the shared ones. QMap's insert replaces an
        // existing key, so a row that gave its own serie or folio here would lose it to the shared
        // value.
        const auto con = [&](QVariantMap v) {
            for (auto it = comun.begin(); it != comun.end(); ++it)
                v.insert(it.key(), it.value());
            return v;
        };
        QTest::newRow("ordenes de compra")
            << 1 << "FrmOrdenesCompra"
            << "ordenes de compra"
            << "orden" << con({{"orden", "1-A"}, {"proveedor", 1}}) << 1 << "OrdenesCompra";
        QTest::newRow("compras") << 2 << "FrmCompras"
                                 << "compras"
                                 << "compra" << con({{"compra", "1-A"}, {"proveedor", 1}}) << 2 << "Compras";
        // Kind 0 marks a list that must not reach the designed formats, and its empty word is not
        // used.
        QTest::newRow("contrarecibos: su propio layout")
            << 3 << "FrmContraRecibos"
            << "contrarecibos"
            << "contrarecibo" << con({{"contrarecibo", "1-A"}, {"proveedor", 1}}) << 0 << "";
        QTest::newRow("cotizaciones") << 5 << "FrmCotizaciones"
                                      << "cotizaciones"
                                      << "cotizacion" << con({{"cotizacion", "1-A"}, {"cliente", 1}}) << 4
                                      << "Cotizaciones";
        QTest::newRow("pedidos") << 6 << "FrmPedidos"
                                 << "pedidos"
                                 << "pedido" << con({{"pedido", "1-A"}, {"cliente", 1}}) << 5 << "Pedidos";
        QTest::newRow("produccion") << 10 << "FrmProduccion"
                                    << "produccion"
                                    << "produccion" << con({{"produccion", "1-A"}, {"cliente", 1}}) << 8
                                    << "Produccion";
        QTest::newRow("traspasos") << 12 << "FrmTraspasos"
                                   << "traspasos"
                                   << "traspaso" << con({{"traspaso", "1-A"}}) << 9 << "Traspasos";
        QTest::newRow("cuentas por cobrar") << 14 << "FrmCxC"
                                            << "cxc"
                                            << "pago" << con({{"pago", "1-A"}, {"cliente", 1}}) << 10 << "CxC";
        QTest::newRow("cuentas por pagar") << 15 << "FrmCxP"
                                           << "cxp"
                                           << "pago" << con({{"pago", "1-A"}, {"proveedor", 1}}) << 11 << "CxP";
        QTest::newRow("notas proveedor") << 18 << "FrmNotasProveedor"
                                         << "notas proveedor"
                                         << "nota" << con({{"nota", "1-A"}, {"proveedor", 1}}) << 13
                                         << "NotasProveedor";
        // The empty table name means that nothing is inserted: the demo already has an adjustment
        // "1-A", and valores serves only to supply the key. The format's word is "Inventarios",
        // unlike the window's name.
        QTest::newRow("ajustes de la demo") << 22 << "FrmAjustes"
                                            << ""
                                            << "ajuste" << QVariantMap{{"ajuste", "1-A"}} << 14 << "Inventarios";
    }
    void disenoDeCadaLista()
    {
        QFETCH(int, indice);
        QFETCH(QString, ventana);
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(QVariantMap, valores);
        QFETCH(int, tipo);
        QFETCH(QString, palabra);
        entrar();
        if (!tabla.isEmpty())
            InsertarFilaValida(m_base->bd(), tabla, valores);
        // The key comes from the same values that were inserted, under the row's own column, so
        // the search and the expected call cannot drift apart from the data.
        const QString clave = valores.value(columna).toString();
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        auto *lista = AbrirDesdeMenu<VentanaLista>(v, QStringLiteral("mnuReg"), indice, ventana);
        QVERIFY(lista);
        QTRY_VERIFY(!lista->Tag.isEmpty());
        QVERIFY2(disenoEnFila(*lista, columna, clave), qPrintable(clave));
        // The counter-receipts end here: Ctrl+2 found its row, yet no call was recorded. The
        // message and focus checks below apply only to the designed kinds.
        if (tipo == 0) {
            QCOMPARE(m_llamadas.size(), 0);
            return;
        }
        QCOMPARE(m_llamadas, (QList<LlamadaFormato>{{tipo, clave}}));
        // The demo has no format of the kind: the printing says so, naming
        // the key it looked for, and the list's grid takes the focus back.
        QCOMPARE(m_ui->textos(), QStringList{QStringLiteral("Se requiere un reporte diseño para el documento\r\r")
                                             + palabra + QStringLiteral("-A")});
        // Waits instead of checking once, because the focus may come back only when pending events
        // are handled.
        QTRY_VERIFY(lista->Fg1->hasFocus());
    }

    void facturasYNotasPredisenadas_data()
    {
        QTest::addColumn<bool>("factura");
        QTest::newRow("factura") << true;
        QTest::newRow("nota de credito") << false;
    }
    // Both documents use series N, for which the demo has no format, so the test ends at the
    // message naming the missing key. sinImpresora covers an invoice whose format exists.
    void facturasYNotasPredisenadas()
    {
        QFETCH(bool, factura);
        entrar();
        const QDate hoy = QDate::currentDate();
        if (factura)
            InsertarFilaValida(m_base->bd(), QStringLiteral("facturas"),
                               {{"factura", "7-N"},
                                {"serie", "N"},
                                {"folio", 7},
                                {"esquema", "NOTA"},
                                {"cliente", 1},
                                {"fecha", hoy},
                                {"periodo", hoy.year()}});
        else
            InsertarFilaValida(m_base->bd(), QStringLiteral("notas cliente"),
                               {{"nota", "7-N"},
                                {"serie", "N"},
                                {"folio", 7},
                                {"esquema", "NOTA"},
                                {"cliente", 1},
                                {"fecha", hoy},
                                {"periodo", hoy.year()}});
        // Option 4, "Prediseño".
        if (factura)
            accionesFacturas().verFactura(QStringLiteral("7-N"), 4, false, QString());
        else
            accionesFacturas().verNota(QStringLiteral("7-N"), 4, false, QString());
        // The same option leads to different kinds, 7 for the invoice and 12 for the credit note.
        // The document key is the same in both rows, so only the kind tells them apart here.
        QCOMPARE(m_llamadas, (QList<LlamadaFormato>{{factura ? 7 : 12, "7-N"}}));
        QCOMPARE(m_ui->textos(),
                 QStringList{QStringLiteral("Se requiere un reporte diseño para el documento\r\r")
                             + (factura ? QStringLiteral("Facturas-N") : QStringLiteral("NotasCliente-N"))});
    }
};

// The moc include that follows is needed because the class with Q_OBJECT is declared in this
// source and not in a header.
VELTRANO_PRUEBA(TstDisenoDemo)
#include "tst_disenodemo.moc"
