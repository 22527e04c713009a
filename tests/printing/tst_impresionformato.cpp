// Printing a document with its designed format, end to end on a fake PDF
// printer: the document's key and its series, the format's loading and its
// refusals, the sections placed by number, the labels' properties and page
// codes, the kinds of object passed over, and the failures that print
// nothing.
#include "common/ventanas/impresoras.h"
#include "platform/db/lecturausuario.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "printing/formatos/impresion/cargaformato.h"
#include "printing/formatos/impresion/imprimirformato.h"
#include "printing/formatos/impresion/registrosdocumento.h"
#include "printing/formatos/lecturaformato.h"
#include "printing/marco/frmvistareporte.h"

#include "dorados.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sembradoformato.h"
#include "sentenciaslargasprueba.h"
#include "sesionprueba.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The workstation the tests print from. Printer rows are seeded under this name and the same name
// goes into the print's environment, so a row seeded under another name, such as EQUIPO2 in the
// printer tests, must not be picked up.
const QString kEquipoImpresion = QStringLiteral("EQUIPO1");
// Two statements joined by a bar: before it the group statement, which gives the document's header
// row, and after it the details statement, which gives its lines. Both select remision, the column
// that ties lines to header and by which the document is found. The failure tests break one half
// or the other.
const QString kSentenciaRemisiones = QStringLiteral(
    "select remision, obs from remisiones|select remision, item, descripcion from [remisiones detalles]");

// Seeds one delivery note: a header whose obs is "ENTREGA " plus the key, and `lineas` detail
// rows. For "15-A" with 3 lines the obs reads "ENTREGA 15-A" and the lines are items 1 to 3,
// "LINEA 1" to "LINEA 3". With 0 there would be a header without lines.
void agregarRemision(const BaseDatos &bd, const QString &clave, int lineas)
{
    InsertarFilaValida(bd, QStringLiteral("remisiones"),
                       {{"remision", clave}, {"obs", QString(QStringLiteral("ENTREGA ") + clave)}});
    // Counts from 1 so that item and description carry the same number; the test that adds a line
    // during the read goes on from here with item 4.
    for (int i = 1; i <= lineas; ++i)
        InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                           {{"remision", clave}, {"item", i}, {"descripcion", QStringLiteral("LINEA %1").arg(i)}});
}

} // namespace

// Qt Test runs init and cleanup round each test function, and round each row of a data table, so a
// row starts with its own database session, folder and printers. Tests seed a format and a
// document, print, and then look at three traces: the boxes shown, the PDF files written and the
// preview windows open.
class TstImpresionFormato : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Holds the PDFs the printers write. Its removal at the end of a test deletes them, so a file
    // found by a later row was written by that row.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with the global printer source that init sets. A test may put another set there, as
    // the one without printers does, and this pointer then still holds the first set until
    // cleanup.
    std::shared_ptr<ImpresorasFalsas> m_impresoras;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    // The scripted user interface of the session. Answers to dialogs are queued on it before the
    // call that will ask for them, and what was shown is read from it afterwards.
    InterfazGuion &guion() { return m_sesion->ui(); }
    QString pdf() const { return m_dir->filePath(QStringLiteral("carta.pdf")); }
    QString otroPdf() const { return m_dir->filePath(QStringLiteral("otra.pdf")); }
    // The previews now on screen, found among the application's top-level windows, since printing
    // returns no more than a bool. The pointers are not owned by the list; cleanup deletes the
    // windows.
    static QList<FrmVistaReporte *> vistas()
    {
        QList<FrmVistaReporte *> r;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // A closed window can still be among the top-level widgets until it is deleted, so
            // visibility decides whether a preview counts as open.
            if (auto *v = qobject_cast<FrmVistaReporte *>(w); v && v->isVisible())
                r << v;
        }
        return r;
    }
    // The boxes shown, the printer dialogs left out.
    QStringList mensajes() const
    {
        QStringList r;
        for (const InterfazGuion::Mostrado &m : m_sesion->ui().mostrados()) {
            if (m.clase == InterfazGuion::Clase::Mensaje)
                r << m.texto;
        }
        return r;
    }
    // The counterpart of mensajes(): counts the printer dialogs among what was shown. The
    // comparison adds 1 for a dialog and 0 for anything else.
    int dialogosImpresora() const
    {
        int n = 0;
        for (const InterfazGuion::Mostrado &m : m_sesion->ui().mostrados())
            n += m.clase == InterfazGuion::Clase::Impresora;
        return n;
    }
    // The text of carta.pdf as pdftotext lays it out; the last "-" sends it to standard output
    // instead of a file. What goes to the second printer, otra.pdf, is not read here.
    QString textoPdf() const
    {
        return CorrerPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
    }
    // True does not mean that a PDF was written: it is also the result when a preview opens, and
    // when the paper's width does not match the format's. Tests therefore check the files and the
    // messages as well as this value.
    bool imprimir(int tipo, const QString &clave)
    {
        return ImprimirFormato(EntornoFormato{bd(), kEquipoImpresion}, tipo, clave);
    }
    // A format of the key printed straight to the PDF printer: a label in the
    // document's header and one per line.
    void formatoSencillo(const QString &clave)
    {
        // The seeded key must be the kind's name and the document's series, "Remisiones-A" for
        // "15-A", or the print will not find the format. The key is also in the header label, so
        // the PDF's text tells which format was used.
        SembrarReporte(bd(), clave, kSentenciaRemisiones);
        // The heights go by section number, 0 to 6: here 600 for section 2, the document's header,
        // and 400 for section 3, printed once per line. Counting "RENGLON" in the text thus counts
        // the lines printed.
        SembrarSecciones(bd(), clave, {0, 0, 600, 400, 0, 0, 0});
        SembrarEtiqueta(bd(), clave, 2, 1, QStringLiteral("FORMATO ") + clave, 0, 0);
        SembrarEtiqueta(bd(), clave, 3, 1, QStringLiteral("RENGLON"), 0, 0);
        // The two last values are preview and dialog, in that order. With both "No" the job goes
        // straight to the printer, so a test needs no queued answer and finds its PDF at once.
        SembrarImpresora(bd(), clave, kEquipoImpresion, QStringLiteral("PDF Carta"), QStringLiteral("No"),
                         QStringLiteral("No"));
    }

private Q_SLOTS:
    // Builds the state the tests share. Sizes are in twips, 1440 to the inch: 12240 x 15840 is
    // letter, 8.5 x 11 inches. "Angosta" is one twip narrower, for the paper check, and has no
    // output file. "PDF Carta" is the default printer, so a job that falls back to the default
    // shows up as carta.pdf.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("PDF Carta"), QSize(12240, 15840), pdf()},
                                  {QStringLiteral("Otra PDF"), QSize(12240, 15840), otroPdf()},
                                  {QStringLiteral("Angosta"), QSize(12239, 15840), QString()}},
            QStringLiteral("PDF Carta"));
        fuentesExternas().impresoras = m_impresoras;
    }
    void cleanup()
    {
        // The previews go first, while the session, the printers and the folder they were opened
        // with still exist. Left open, they would also be counted by the next test's vistas().
        qDeleteAll(vistas());
        // The printer in use is set through a free function and outlives the session, so it is
        // cleared here; otherwise the "Otra PDF" set by one row would decide where the next row
        // prints.
        FijarImpresoraEnUso(QString());
        fuentesExternas().impresoras = nullptr;
        m_impresoras.reset();
        m_sesion.reset();
        m_dir.reset();
    }

    // The series is what follows the first hyphen, further hyphens included: "15-A-B" gives the
    // series "A-B" and the format "Remisiones-A-B", while "15-" has an empty series and looks for
    // "Remisiones-". The apostrophe row checks that a quote in the folio does not break the
    // statement that finds the document.
    void claves_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("formato");
        QTest::newRow("folio y serie") << "15-A"
                                       << "Remisiones-A";
        QTest::newRow("serie con guion") << "15-A-B"
                                         << "Remisiones-A-B";
        QTest::newRow("serie vacia") << "15-"
                                     << "Remisiones-";
        QTest::newRow("apostrofo en el folio") << "1'5-A"
                                               << "Remisiones-A";
    }
    void claves()
    {
        QFETCH(QString, clave);
        QFETCH(QString, formato);
        // The format is seeded under the expected key alone, so a wrongly split series would find
        // no format and the print would fail.
        formatoSencillo(formato);
        agregarRemision(bd(), clave, 3);
        agregarRemision(bd(), QStringLiteral("16-A"), 5); // another document never prints
        // Kind 6 is the delivery note, whose formats have keys starting with "Remisiones-".
        QVERIFY(imprimir(6, clave));
        QCOMPARE(guion().textos(), QStringList());
        const QString texto = textoPdf();
        QVERIFY2(texto.contains(QStringLiteral("FORMATO ") + formato), qPrintable(texto));
        // One label per line of 15-A. If the lines of 16-A got in, the count would be 3 + 5 = 8.
        QCOMPARE(texto.count(QStringLiteral("RENGLON")), 3);
    }

    // A key without a hyphen has no series from which to name a format. No delivery note is seeded
    // either, yet the message is about the series: that check comes before the search for the
    // document.
    void sinSerie()
    {
        formatoSencillo(QStringLiteral("Remisiones-A"));
        QVERIFY(!imprimir(6, QStringLiteral("15")));
        QCOMPARE(guion().textos(), QStringList{"Se requiere una serie para mostrar este diseño reporte"});
        QCOMPARE(guion().ultimo().icono, Icono::Exclamacion);
        // The refusal comes before the cursor is changed, so there is nothing to put back.
        QVERIFY(guion().cursores().isEmpty());
        QVERIFY(!QFile::exists(pdf()));
    }

    void tipoFueraDeRango_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("0") << 0;
        QTest::newRow("15") << 15;
    }
    // Format and document are both there and would print as kind 6, so the kind's number is the
    // one reason left for the refusal.
    void tipoFueraDeRango()
    {
        QFETCH(int, tipo);
        formatoSencillo(QStringLiteral("Remisiones-A"));
        agregarRemision(bd(), QStringLiteral("15-A"), 1);
        QVERIFY(!imprimir(tipo, QStringLiteral("15-A")));
        QCOMPARE(mensajes(), QStringList{"No se encuentra una instrucción shape para este diseño reporte"});
        QCOMPARE(guion().ultimo().icono, Icono::Critico);
        QVERIFY(!QFile::exists(pdf()));
    }

    // A workstation with no printer installed: the preview opens on the
    // format's page (letter, upright) and writes its PDF; a print, from the
    // preview or in the modes that print, says there is no printer.
    void sinImpresoras_data()
    {
        // The letters in the row names are preview and dialog, in that order. `vista` is the
        // expected result in two senses: what the print returns and whether a preview opens. An
        // empty `preliminar` means that no printer row is seeded for the workstation, which leads
        // to the preview too.
        QTest::addColumn<QString>("preliminar");
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<bool>("vista");
        QTest::newRow("SN la vista y su PDF") << "Si"
                                              << "No" << true;
        QTest::newRow("sin fila del equipo, la vista") << ""
                                                       << "" << true;
        QTest::newRow("NN lo dice") << "No"
                                    << "No" << false;
        QTest::newRow("NS lo dice, sin dialogo") << "No"
                                                 << "Si" << false;
        QTest::newRow("SS lo dice, sin dialogo") << "Si"
                                                 << "Si" << false;
    }
    void sinImpresoras()
    {
        QFETCH(QString, preliminar);
        QFETCH(QString, dialogo);
        QFETCH(bool, vista);
        const QString sinImpresora = QStringLiteral("No hay ninguna impresora instalada en este equipo.\n"
                                                    "La vista previa puede guardar el documento en PDF.");
        const QString clave = QStringLiteral("Remisiones-A");
        formatoSencillo(clave);
        // formatoSencillo has already seeded a No/No row; it must go so that the row under test,
        // or its absence, decides the mode.
        bd().ejecutar(QStringLiteral("delete from impresoras"));
        if (!preliminar.isEmpty())
            SembrarImpresora(bd(), clave, kEquipoImpresion, QStringLiteral("PDF Carta"), preliminar, dialogo);
        agregarRemision(bd(), QStringLiteral("15-A"), 3);
        // Takes the place of the printers set by init with an empty list. It has to come before
        // the print, which asks this global source for the printers; cleanup clears it like the
        // other one.
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(QList<ImpresoraFalsa>{});
        QCOMPARE(imprimir(6, QStringLiteral("15-A")), vista);
        // Even the modes that ask for the dialog show none: the lack of printers is found before
        // it would open.
        QCOMPARE(dialogosImpresora(), 0);
        QCOMPARE(vistas().size(), vista ? 1 : 0);
        if (!vista) {
            QCOMPARE(mensajes(), QStringList{sinImpresora});
            QCOMPARE(guion().ultimo().icono, Icono::Exclamacion);
            return;
        }
        QCOMPARE(mensajes(), QStringList());
        FrmVistaReporte *v = vistas().first();
        // The path is queued first because exportarPdf asks for it while it runs. It is pdf(), so
        // that textoPdf() can read the export like a printed job.
        guion().elegirRuta(pdf());
        v->exportarPdf();
        QVERIFY(QFile::exists(pdf()));
        const QString texto = textoPdf();
        QVERIFY2(texto.contains(QStringLiteral("FORMATO Remisiones-A")), qPrintable(texto));
        QCOMPARE(texto.count(QStringLiteral("RENGLON")), 3);
        const QString info = CorrerPrograma(QStringLiteral("pdfinfo"), {pdf()});
        // A point is 20 twips, so 12240 x 15840 twips gives 612 x 792 points. With no printer to
        // take a size from, the page has to come from the format.
        QVERIFY2(info.contains(QStringLiteral("612 x 792 pts")), qPrintable(info));
        // The same preview that could export cannot print. No message had been shown up to here,
        // so the one found below comes from this call.
        v->imprimir();
        QCOMPARE(dialogosImpresora(), 0);
        QCOMPARE(mensajes(), QStringList{sinImpresora});
        QCOMPARE(guion().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(guion().faltantes(), 0);
    }

    // A stored format printed as the designer opens it: what the designer's
    // reader leaves out does not print (and the print says so), what it
    // refuses whole does not print at all, with the reader's reason.
    void comoLoAbreElDisenador_data()
    {
        // `cambio` is the statement that alters the stored format, `impreso` whether it still
        // prints, `motivo` the reader's reason and `ausente` the label text that must be missing
        // from the PDF; it is empty where the whole format is refused and there is no PDF to read.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("impreso");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("ausente");
        // Alters the label of the lines, found by its caption; %1 takes the assignment. The
        // alignment is stored twice, as a number and as text such as "0 - JustifyLeft". One row
        // spoils the text and the next sets the number to 2, and either way the label is dropped
        // because the pair no longer agrees or is not in the list.
        const QString renglon = QStringLiteral("update [reporte controles] set %1 where caption = 'RENGLON'");
        QTest::newRow("objeto en la seccion 9")
            << "update [reporte controles] set seccion = 9 where caption = 'FORMATO Remisiones-A'" << true
            << "Sección 9 - Etiqueta1: no es una sección válida"
            << "FORMATO";
        QTest::newRow("alineacion fuera de su lista")
            << renglon.arg("salignment = '9 - X'") << true
            << "Sección 3 - Etiqueta1: Alignment «9 - X» no es un valor válido"
            << "RENGLON";
        QTest::newRow("numero que no es su texto")
            << renglon.arg("alignment = 2") << true
            << "Sección 3 - Etiqueta1: Alignment 2 no corresponde a «0 - JustifyLeft»"
            << "RENGLON";
        QTest::newRow("Documento Botones") << "update reporte set documento = 'Botones'" << false
                                           << "Reporte: Documento «Botones» no es un tipo de documento"
                                           << "";
        // One more than the largest width accepted, 31999. A fault in the report's own row refuses
        // the whole format, while a fault in one object leaves out just that object.
        QTest::newRow("ancho fuera") << "update reporte set reportwidth = 32000" << false
                                     << "Reporte: ReportWidth 32000 está fuera de 1 a 31999"
                                     << "";
    }
    void comoLoAbreElDisenador()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, impreso);
        QFETCH(QString, motivo);
        QFETCH(QString, ausente);
        const QString clave = QStringLiteral("Remisiones-A");
        formatoSencillo(clave);
        agregarRemision(bd(), QStringLiteral("15-A"), 2);
        // An update that matched no row would leave the format intact and the case would test
        // nothing, so at least one changed row is required.
        QVERIFY(bd().ejecutar(cambio) > 0);
        // The designer's own reading of it.
        const LecturaFormato disenador = LeerFormato(bd(), clave, kEquipoImpresion, {});
        // The reader must give exactly this one reason. The same text is then expected inside the
        // print's message, which ties the two together: what the designer rejects and what the
        // print reports cannot drift apart.
        QCOMPARE(disenador.rechazos, QStringList{motivo});
        QCOMPARE(disenador.rechazadoEntero, !impreso);

        QCOMPARE(imprimir(6, QStringLiteral("15-A")), impreso);
        QCOMPARE(QFile::exists(pdf()), impreso);
        if (!impreso) {
            QCOMPARE(mensajes(),
                     QStringList{QStringLiteral("El formato Remisiones-A no se puede imprimir: ") + motivo});
            QCOMPARE(guion().ultimo().icono, Icono::Critico);
            return;
        }
        QCOMPARE(mensajes(),
                 QStringList{QStringLiteral("El formato Remisiones-A se imprime sin lo que no se pudo leer de él:\n\n")
                             + motivo});
        QCOMPARE(guion().mostrados().first().icono, Icono::Exclamacion);
        const QString texto = textoPdf();
        QVERIFY2(!texto.contains(ausente), qPrintable(texto));
        // The other of the format's two labels. If "RENGLON" is the one dropped, "FORMATO" must
        // still print, and the reverse, which shows that the rest of the format was kept.
        const QString presente = ausente == QLatin1String("RENGLON") ? QStringLiteral("FORMATO")
                                                                     : QStringLiteral("RENGLON");
        QVERIFY2(texto.contains(presente), qPrintable(texto));
    }

    // The dialog wins over the preview: with both at "Si" the dialog opens and no preview does.
    // The words are compared with their case, so "si" and "no" make none of the four modes and,
    // like empty values, end in the preview.
    void modos_data()
    {
        QTest::addColumn<QString>("preliminar");
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<int>("dialogos");
        QTest::addColumn<bool>("vista");
        QTest::newRow("NN derecho a la impresora") << "No"
                                                   << "No" << 0 << false;
        QTest::newRow("NS con el dialogo") << "No"
                                           << "Si" << 1 << false;
        QTest::newRow("SS con el dialogo, sin vista") << "Si"
                                                      << "Si" << 1 << false;
        QTest::newRow("SN la vista") << "Si"
                                     << "No" << 0 << true;
        QTest::newRow("sn en minusculas, la vista") << "si"
                                                    << "no" << 0 << true;
        QTest::newRow("vacio, la vista") << ""
                                         << "" << 0 << true;
    }
    void modos()
    {
        QFETCH(QString, preliminar);
        QFETCH(QString, dialogo);
        QFETCH(int, dialogos);
        QFETCH(bool, vista);
        const QString clave = QStringLiteral("Remisiones-A");
        SembrarReporte(bd(), clave, kSentenciaRemisiones);
        SembrarSecciones(bd(), clave, {0, 0, 600, 400, 0, 0, 0});
        SembrarEtiqueta(bd(), clave, 2, 1, QStringLiteral("MODO"), 0, 0);
        // The format's printer is not the default one on purpose: otra.pdf shows that the format's
        // choice was followed and carta.pdf that it was not.
        SembrarImpresora(bd(), clave, kEquipoImpresion, QStringLiteral("Otra PDF"), preliminar, dialogo);
        agregarRemision(bd(), QStringLiteral("15-A"), 2);
        // The acceptance must be queued before the print, which asks for it while it runs. It is
        // queued just for the modes that expect a dialog.
        if (dialogos)
            guion().aceptarImpresora(true);
        QVERIFY(imprimir(6, QStringLiteral("15-A")));
        QCOMPARE(guion().faltantes(), 0);
        QCOMPARE(dialogosImpresora(), dialogos);
        QCOMPARE(mensajes(), QStringList());
        QCOMPARE(vistas().size(), vista ? 1 : 0);
        // The job goes to the format's printer.
        QCOMPARE(QFile::exists(otroPdf()), !vista);
        QVERIFY(!QFile::exists(pdf()));
        if (vista) {
            // Read from the list right after the print, while there is a single preview, so the
            // first is the one just opened.
            FrmVistaReporte *v = vistas().first();
            QCOMPARE(v->windowTitle(), QStringLiteral("Reporte"));
            QCOMPARE(v->nombre(), QStringLiteral("PrnReporte1"));
            QVERIFY(v->isMaximized());
            QVERIFY(v->documento().paginas.value(0).buscar(QStringLiteral("MODO")));
            // Its print starts from the format's printer (the printer in use
            // for a mode of none of the four).
            guion().aceptarImpresora(true);
            v->imprimir();
            QCOMPARE(guion().faltantes(), 0);
            // "Si" with "No" is a true mode and its preview prints to "Otra PDF". For "si" and for
            // empty values the printer in use applies; none is set here, so the default "PDF
            // Carta" gets the job.
            QVERIFY(QFile::exists(preliminar == QLatin1String("Si") ? otroPdf() : pdf()));
            // Another print opens another preview beside it.
            QVERIFY(imprimir(6, QStringLiteral("15-A")));
            QCOMPARE(vistas().size(), 2);
        }
        QVERIFY(!guion().enEspera());
    }

    // The report's number picks the layout. 2 and 5 have their own, while 0 and 9 fall to
    // PrnReporte5.
    void layoutDelNumero_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("layout");
        QTest::newRow("2") << 2 << "PrnReporte2";
        QTest::newRow("0 toma el 5") << 0 << "PrnReporte5";
        QTest::newRow("5") << 5 << "PrnReporte5";
        QTest::newRow("9 toma el 5") << 9 << "PrnReporte5";
    }
    void layoutDelNumero()
    {
        QFETCH(int, numero);
        QFETCH(QString, layout);
        const QString clave = QStringLiteral("Remisiones-A");
        // No printer row is seeded for this format, so the print opens a preview, and the
        // preview's name tells which layout was taken.
        SembrarReporte(bd(), clave, kSentenciaRemisiones, numero);
        SembrarSecciones(bd(), clave, {0, 0, 600, 400, 0, 0, 0});
        SembrarEtiqueta(bd(), clave, 2, 1, QStringLiteral("LAYOUT"), 0, 0);
        agregarRemision(bd(), QStringLiteral("15-A"), 1);
        QVERIFY(imprimir(6, QStringLiteral("15-A")));
        QCOMPARE(vistas().size(), 1);
        QCOMPARE(vistas().first()->nombre(), layout);
    }

    // `destino` says where the job ends: "carta" and "otra" are the two PDFs, and empty means a
    // preview and no file. "Default" is matched with its case and stands for the printer in use
    // or, if there is none, the default printer. "default" is taken as a printer's name, reported
    // as not installed, and the job then goes where "Default" would send it.
    void impresoras_data()
    {
        QTest::addColumn<bool>("fila");
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<QString>("enUso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("destino");
        QTest::newRow("sin fila: la vista") << false << ""
                                            << ""
                                            << ""
                                            << "";
        QTest::newRow("Default: la impresora predeterminada") << true << "Default"
                                                              << ""
                                                              << ""
                                                              << "carta";
        QTest::newRow("Default: la impresora en uso") << true << "Default"
                                                      << "Otra PDF"
                                                      << ""
                                                      << "otra";
        QTest::newRow("la del formato") << true << "Otra PDF"
                                        << ""
                                        << ""
                                        << "otra";
        QTest::newRow("default en minusculas no esta instalada") << true << "default"
                                                                 << ""
                                                                 << "No está instalada la impresora default"
                                                                 << "carta";
        QTest::newRow("desconocida: la impresora en uso") << true << "LASER DEL PISO 2"
                                                          << "Otra PDF"
                                                          << "No está instalada la impresora LASER DEL PISO 2"
                                                          << "otra";
    }
    void impresoras()
    {
        QFETCH(bool, fila);
        QFETCH(QString, impresora);
        QFETCH(QString, enUso);
        QFETCH(QString, mensaje);
        QFETCH(QString, destino);
        const QString clave = QStringLiteral("Remisiones-A");
        formatoSencillo(clave);
        // Drops the row that formatoSencillo seeded, so that the case's own printer, or the lack
        // of a row, is what gets tested.
        bd().ejecutar(QStringLiteral("delete from impresoras"));
        if (fila)
            SembrarImpresora(bd(), clave, kEquipoImpresion, impresora, QStringLiteral("No"), QStringLiteral("No"));
        // Another workstation's row is not this one's.
        SembrarImpresora(bd(), clave, QStringLiteral("EQUIPO2"), QStringLiteral("Otra PDF"), QStringLiteral("No"),
                         QStringLiteral("No"));
        // An empty name means that no printer is in use, and the default printer is taken instead.
        FijarImpresoraEnUso(enUso);
        agregarRemision(bd(), QStringLiteral("15-A"), 1);
        QVERIFY(imprimir(6, QStringLiteral("15-A")));
        QCOMPARE(mensajes().size(), mensaje.isEmpty() ? 0 : 1);
        if (!mensaje.isEmpty()) {
            // The space after the expected text makes sure that the printer's name ends there;
            // what the message says next is left free.
            QVERIFY2(mensajes().first().startsWith(mensaje + QLatin1Char(' ')), qPrintable(mensajes().first()));
            QCOMPARE(guion().ultimo().icono, Icono::Critico);
        }
        // In the case without a row this also proves that the row of EQUIPO2 was passed over: had
        // it been used, otra.pdf would exist and no preview would be open.
        QCOMPARE(vistas().size(), destino.isEmpty() ? 1 : 0);
        QCOMPARE(QFile::exists(pdf()), destino == QLatin1String("carta"));
        QCOMPARE(QFile::exists(otroPdf()), destino == QLatin1String("otra"));
    }

    // The widths must match to the twip: "PDF Carta" has the 12240 the format needs, and
    // "Angosta", with 12239, is refused.
    void papel_data()
    {
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<bool>("impreso");
        QTest::newRow("igual al formato") << "PDF Carta" << true;
        QTest::newRow("un twip mas angosta") << "Angosta" << false;
    }
    void papel()
    {
        QFETCH(QString, impresora);
        QFETCH(bool, impreso);
        const QString clave = QStringLiteral("Remisiones-A");
        // 10800 and two margins of 720: the whole letter sheet, 12240 twips.
        formatoSencillo(clave);
        // Changes the printer of the row already seeded and keeps its No/No mode, so the job still
        // goes straight to the printer.
        bd().ejecutar(QStringLiteral("update impresoras set impresora = ?"), {impresora});
        agregarRemision(bd(), QStringLiteral("15-A"), 1);
        // The print returns true in both cases, the refused width included, so the outcome is told
        // by the file and the message checked below.
        QVERIFY(imprimir(6, QStringLiteral("15-A")));
        QCOMPARE(QFile::exists(pdf()), impreso);
        QCOMPARE(mensajes(), impreso ? QStringList()
                                     : QStringList{QStringLiteral("El ancho del papel no corresponde al ancho definido "
                                                                  "en reporte\r\rAncho papel impresora actual: "
                                                                  "12239\rAncho papel en reporte: 12240")});
    }

    // Each row spoils one thing: the format, the bar, the document, one of the two statements or
    // the number of labels. `critico` tells the two kinds of message apart: something missing or
    // unsuitable gives an exclamation, while a statement the database refuses or an object that
    // fails to print gives a critical one.
    void fallos_data()
    {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<bool>("conFormato");
        QTest::addColumn<bool>("conRemision");
        QTest::addColumn<int>("etiquetas");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("critico");
        QTest::newRow("sin formato") << kSentenciaRemisiones << false << true << 1
                                     << "Se requiere un reporte diseño para el documento\r\rRemisiones-A" << false;
        QTest::newRow("sin barra") << "select * from remisiones" << true << true << 1
                                   << "No existe una instrucción shape apropiada para este reporte" << false;
        QTest::newRow("sin encabezado") << kSentenciaRemisiones << true << false << 1
                                        << "No existen registros en la base de datos" << false;
        // With the bar first the group statement is empty, so the message names that half, whereas
        // the bad column `nada` in the next row is reported against the details statement.
        QTest::newRow("barra primero") << "|select remision from [remisiones detalles]" << true << true << 1
                                       << "La base de datos no acepta la sentencia de grupo del formato Remisiones-A"
                                       << true;
        QTest::newRow("sentencia rehusada")
            << "select remision from remisiones|select remision, nada from [remisiones detalles]" << true << true << 1
            << "La base de datos no acepta la sentencia de detalles del formato Remisiones-A" << true;
        // A statement that would delete the delivery notes while it selects them. It must be
        // refused as a group statement, and the count at the end of the test checks that the
        // document is still there.
        QTest::newRow("sentencia que escribe")
            << "with x as (delete from remisiones returning *) select * from x|select remision from remisiones" << true
            << true << 1 << "La base de datos no acepta la sentencia de grupo del formato Remisiones-A" << true;
        // The report is seeded with its default number, which gives the layout PrnReporte1. The
        // sixth label of section 0 does not fit there, and the message names it by section and
        // number, s0e6.
        QTest::newRow("mas etiquetas que el layout")
            << kSentenciaRemisiones << true << true << 6
            << "No se puede imprimir el formato Remisiones-A: el objeto s0e6 falló." << true;
    }
    void fallos()
    {
        QFETCH(QString, sentencia);
        QFETCH(bool, conFormato);
        QFETCH(bool, conRemision);
        QFETCH(int, etiquetas);
        QFETCH(QString, mensaje);
        QFETCH(bool, critico);
        const QString clave = QStringLiteral("Remisiones-A");
        // Without a format nothing is seeded for the key, not even the printer row, so the search
        // for the format itself is what fails.
        if (conFormato) {
            SembrarReporte(bd(), clave, sentencia);
            SembrarSecciones(bd(), clave, {300, 0, 0, 0, 0, 0, 0});
            for (int n = 1; n <= etiquetas; ++n)
                SembrarEtiqueta(bd(), clave, 0, n, QStringLiteral("E%1").arg(n), 0, 0);
            SembrarImpresora(bd(), clave, kEquipoImpresion, QStringLiteral("PDF Carta"), QStringLiteral("No"),
                             QStringLiteral("No"));
        }
        if (conRemision)
            agregarRemision(bd(), QStringLiteral("15-A"), 2);
        QVERIFY(!imprimir(6, QStringLiteral("15-A")));
        QCOMPARE(mensajes().size(), 1);
        // Compares the start of the message and leaves free what may follow it.
        QVERIFY2(mensajes().first().startsWith(mensaje), qPrintable(mensajes().first()));
        QCOMPARE(guion().ultimo().icono, critico ? Icono::Critico : Icono::Exclamacion);
        QVERIFY(!QFile::exists(pdf()));
        QVERIFY(vistas().isEmpty());
        // The print must leave the table as it was: 1 delivery note if one was seeded, else 0. For
        // the statement that writes, this is the proof that its delete did not take effect.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from remisiones")).toInt(), conRemision ? 1 : 0);
        QVERIFY(!guion().enEspera());
    }

    // A format whose statement keeps the database busy stops at the
    // read-only connection's time limit (made short here) and says so: no
    // print, no preview, nothing left waiting.
    void sentenciaLarga_data()
    {
        // Each case brings two forms of the slow statement, one for the file database and one for
        // the server; the test picks the one that suits the database it runs on.
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("servidor");
        for (const SentenciaLarga &s : SentenciasLargas(QStringLiteral("remision, obs"), QStringLiteral("remisiones")))
            QTest::newRow(s.caso) << s.archivo << s.servidor;
    }
    void sentenciaLarga()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, servidor);
        // Must come before the print, so that the time limit is already short when the statement
        // runs.
        FijarLimiteTiempoLectura(300);
        // QVERIFY and QCOMPARE leave the function when they fail, so a guard puts the limit back;
        // a plain call at the end would be skipped and the short limit would reach the tests that
        // follow.
        const auto restaurar = qScopeGuard([] { FijarLimiteTiempoLectura(0); });
        const QString clave = QStringLiteral("Remisiones-A");
        // The slow statement takes the group's place before the bar, and the details half stays
        // the usual one, so the wait happens while the header is read.
        SembrarReporte(bd(), clave,
                       (bd().esServidor() ? servidor : archivo)
                           + QStringLiteral("|select remision, item, descripcion from [remisiones detalles]"));
        SembrarSecciones(bd(), clave, {300, 0, 0, 0, 0, 0, 0});
        SembrarEtiqueta(bd(), clave, 0, 1, QStringLiteral("E1"), 0, 0);
        SembrarImpresora(bd(), clave, kEquipoImpresion, QStringLiteral("PDF Carta"), QStringLiteral("No"),
                         QStringLiteral("No"));
        agregarRemision(bd(), QStringLiteral("15-A"), 2);
        QVERIFY(!imprimir(6, QStringLiteral("15-A")));
        QCOMPARE(mensajes().size(), 1);
        // The text is checked up to the time it took, which is left out so that the test does not
        // depend on how the limit is worded.
        QVERIFY2(mensajes().first().contains(QStringLiteral("La sentencia SQL tardó más de ")),
                 qPrintable(mensajes().first()));
        QVERIFY(!QFile::exists(pdf()));
        QVERIFY(vistas().isEmpty());
        QVERIFY(!guion().enEspera());
    }

    // A format saved by another workstation between two prints: the second
    // prints it whole, on the larger layout its save chose.
    void formatoGuardadoEntreDosImpresiones()
    {
        const QString clave = QStringLiteral("Remisiones-A");
        formatoSencillo(clave);
        agregarRemision(bd(), QStringLiteral("15-A"), 1);
        QVERIFY(imprimir(6, QStringLiteral("15-A")));
        QVERIFY(textoPdf().contains(QStringLiteral("FORMATO Remisiones-A")));

        // A second connection to the same database plays the other workstation, so its changes
        // reach the first one through the database and not through shared objects.
        const BaseDatos otra = bd().otraConexion();
        {
            // The delete, the new number and the new labels go in one transaction, and confirmar()
            // makes them visible together; a print can find the old format or the new one, not
            // half of each.
            UnidadDeTrabajo t(otra);
            otra.ejecutar(QStringLiteral("delete from [reporte controles] where reporte = ?"), {clave});
            // Six labels in section 0 fail on layout 1, as the failure tests show, so the number
            // has to change to 2 with them. A print that kept the first layout from before would
            // stop at the sixth label.
            otra.ejecutar(QStringLiteral("update reporte set reportnumber = 2 where reporte = ?"), {clave});
            for (int n = 1; n <= 6; ++n)
                SembrarEtiqueta(otra, clave, 0, n, QStringLiteral("NUEVA%1").arg(n), 0, 0);
            SembrarEtiqueta(otra, clave, 2, 1, QStringLiteral("OTRO FORMATO"), 0, 0);
            t.confirmar();
        }
        // Writes over the same carta.pdf, so the text read next is that of the second print.
        QVERIFY(imprimir(6, QStringLiteral("15-A")));
        const QString texto = textoPdf();
        // The old label is sought by its full text, because the new one, "OTRO FORMATO", also
        // holds the word "FORMATO".
        QVERIFY2(texto.contains(QStringLiteral("OTRO FORMATO")) && texto.contains(QStringLiteral("NUEVA6"))
                     && !texto.contains(QStringLiteral("FORMATO Remisiones-A")),
                 qPrintable(texto));
        QCOMPARE(mensajes(), QStringList());
    }

    // A delivery note saved by another workstation while its rows are read:
    // the header and its lines as they stood when the read began.
    void documentoGuardadoDuranteLaLectura()
    {
        const QString clave = QStringLiteral("Remisiones-A");
        formatoSencillo(clave);
        agregarRemision(bd(), QStringLiteral("15-A"), 3);
        // Loads the format without printing it, by kind 6 and series "A", because the test needs
        // to call the reading of the rows by itself and step in while it runs.
        FormatoCargado carga = CargarFormato(bd(), 6, QStringLiteral("A"), kEquipoImpresion, QStringLiteral("X"));
        QVERIFY(carga.formato);
        const BaseDatos otra = bd().otraConexion();
        // Handed to the reading below, which calls it midway. It changes the header and adds a
        // fourth line in one confirmed transaction, so a read that mixed both moments would show
        // either the new obs or 4 lines.
        const auto guardar = [&] {
            UnidadDeTrabajo t(otra);
            otra.ejecutar(QStringLiteral("update remisiones set obs = 'CAMBIADA' where remision = '15-A'"));
            InsertarFilaValida(otra, QStringLiteral("remisiones detalles"),
                               {{"remision", "15-A"}, {"item", 4}, {"descripcion", "LINEA 4"}});
            t.confirmar();
        };
        // Both reads go through this one reading connection, so the second also shows that the
        // first did not leave it tied to the old state.
        const UsoDeLectura lectura(bd());
        const FilasReporte antes = LeerRegistrosDocumento(lectura.bd(), *carga.formato, QStringLiteral("15-A"),
                                                          guardar);
        QCOMPARE(antes.filas(), 1);
        QCOMPARE(antes.valor(0, QStringLiteral("obs")).toString(), QStringLiteral("ENTREGA 15-A"));
        // The lines hang from the header row as its chapter "registro"; row 0 is the one header
        // found.
        QCOMPARE(antes.capitulo(QStringLiteral("registro"), 0)->filas(), 3);
        // Without the callback the read sees what was saved: "CAMBIADA" and 4 lines. This also
        // proves that the other workstation's save did go through during the first read, and so
        // that the first result was not unchanged for lack of a change.
        const FilasReporte despues = LeerRegistrosDocumento(lectura.bd(), *carga.formato, QStringLiteral("15-A"));
        QCOMPARE(despues.valor(0, QStringLiteral("obs")).toString(), QStringLiteral("CAMBIADA"));
        QCOMPARE(despues.capitulo(QStringLiteral("registro"), 0)->filas(), 4);
    }

    // A format of labels only, as the text of its PDF reads: the report
    // header once, the page header and footer on each page with the page
    // codes and the dates of a fixed clock, the document's footer on a page
    // of its own (a break before it), a hidden report footer and a hidden
    // label left out, a caption of two lines.
    void etiquetasDoradas()
    {
        // Stops the clock at 2 March 2026. The captions with %d and %D print the date, and the
        // expected text could not match on another day.
        const RelojFijo reloj(QDate(2026, 3, 2));
        const QString clave = QStringLiteral("Remisiones-A");
        SembrarReporte(bd(), clave, kSentenciaRemisiones, 1, {{"orientation", 2}});
        // Heights by section number: 0 and 6 are the report's header and footer, 1 and 5 the
        // page's, 2 and 4 the document's, and 3 the lines.
        const int altos[7] = {600, 400, 1000, 300, 600, 400, 600};
        // Section 4 gets the break before it, which moves the document's footer to a new page and
        // gives the page codes more than one page to count. Section 6 is hidden, so its label "NO
        // SE VE" must not appear in the text.
        for (int s = 0; s < 7; ++s)
            SembrarSeccion(bd(), clave, s, altos[s], s == 4 ? 1 : 0, 0, s == 6 ? 0 : 1);
        SembrarEtiqueta(bd(), clave, 0, 1, QStringLiteral("REPORTE DE PRUEBA"), 0, 0,
                        {{"alignment", 2}, {"width", 10800}, {"fontsize", 14}, {"fontbold", 1}, {"height", 400}});
        SembrarEtiqueta(bd(), clave, 1, 1, QStringLiteral("Página %p de %P"), 7000, 0, {{"alignment", 1}});
        SembrarEtiqueta(bd(), clave, 2, 1, QStringLiteral("ENCABEZADO %d"), 0, 0, {{"fontitalic", 1}});
        SembrarEtiqueta(bd(), clave, 2, 2, QStringLiteral("OCULTA"), 5000, 0, {{"visible", 0}});
        // The caption holds a line break and the label is tall enough for both lines; border and
        // background are set as well, to be looked at in the pages left at the end.
        SembrarEtiqueta(
            bd(), clave, 2, 3, QStringLiteral("LINEA UNO\r\nLINEA DOS"), 0, 360,
            {{"height", 600}, {"cangrow", 1}, {"borderstyle", 1}, {"backstyle", 1}, {"backcolor", 0xE0E0E0}});
        SembrarEtiqueta(bd(), clave, 3, 1, QStringLiteral("RENGLON"), 720, 0);
        SembrarEtiqueta(bd(), clave, 4, 1, QStringLiteral("PIE DEL DOCUMENTO"), 0, 0, {{"forecolor", 0x0000C0}});
        SembrarEtiqueta(bd(), clave, 5, 1, QStringLiteral("%D"), 0, 0);
        SembrarEtiqueta(bd(), clave, 6, 1, QStringLiteral("NO SE VE"), 0, 0);
        SembrarImpresora(bd(), clave, kEquipoImpresion, QStringLiteral("PDF Carta"), QStringLiteral("No"),
                         QStringLiteral("No"));
        agregarRemision(bd(), QStringLiteral("15-A"), 3);
        QVERIFY(imprimir(6, QStringLiteral("15-A")));
        QCOMPARE(mensajes(), QStringList());
        // Compares the PDF's text with the stored lines, which is where page numbers, dates, the
        // break and the missing hidden labels are checked together.
        CompararLineasDoradas(pdf(), QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/impresionformato/etiquetas.txt"));
        // Stored landscape, printed upright: the page is letter, portrait.
        const QString info = CorrerPrograma(QStringLiteral("pdfinfo"), {pdf()});
        QVERIFY2(info.contains(QStringLiteral("612 x 792 pts")), qPrintable(info));
        // Keeps the pages for a look by eye, under a name that depends on the database, so that a
        // run on one kind does not overwrite the pages of the other.
        DejarPaginasParaMirar(pdf(), QStringLiteral("etiquetas-%1").arg(bd().esServidor() ? "sql" : "access"));
    }
};

// Registers the class with the test program. The moc file included after it is needed because a
// class with Q_OBJECT is declared here in a source file and not in a header.
VELTRANO_PRUEBA(TstImpresionFormato)
#include "tst_impresionformato.moc"
