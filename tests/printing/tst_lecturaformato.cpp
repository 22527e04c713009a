// Opening a stored format: the start values of a key never saved, the key
// deciding the kind and series, each workstation's printer row, the stored
// fonts, the sections read, a hostile stored format's refusals (each named,
// the rest read, or the whole format refused), a round trip of every
// property, and the demo company's invoice format.
#include "fiscal/demo/seriesdemo.h"
#include "printing/formatos/formatodemo.h"
#include "printing/formatos/guardadoformato.h"
#include "printing/formatos/lecturaformato.h"

#include "baseprueba.h"
#include "empresademo.h"
#include "formatoprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Default key for saving and reading. The part before the hyphen gives the kind, Facturas, and the
// part after it the series, A, as claveDecide checks.
const QString kClaveLectura = QStringLiteral("Facturas-A");
// Passed to the reader as the installed fonts. A stored name that differs only in case takes the
// spelling given here, so the fuentes rows depend on Arial being listed and Comic Sans MS not.
const QStringList kFuentesLectura{"DejaVu Sans", "Arial", "Courier New", "Times New Roman"};

// Picks thirteen report columns by index, in ascending order. The literal lists in sinReporte and
// rondaCompleta follow this same order, so adding or moving an index means changing them too.
// Columns left out are not compared by these two tests.
QStringList columnasDelReporteLeido(const DocumentoFormato &d)
{
    QStringList c;
    for (int i : {4, 5, 6, 7, 9, 10, 12, 14, 15, 16, 18, 19, 20})
        c << d.reporte[i];
    return c;
}

} // namespace

// The tests share one pattern: save a format with GuardarFormato, alter the stored rows with plain
// SQL where the case needs it, read back through leer and compare document and refusals.
class TstLecturaFormato : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    // Lives as long as the test object, unlike m_base, so the installation prepared once in
    // initTestCase serves every test.
    QTemporaryDir m_instalacion;
    // Usable only between init and cleanup, since m_base is null outside them.
    const BaseDatos &bd() const { return m_base->bd(); }

    // Defaults to EQUIPO1, the workstation the tests save under, so a plain leer() finds the
    // printer row that was saved with the format.
    LecturaFormato leer(const QString &clave = kClaveLectura, const QString &equipo = QStringLiteral("EQUIPO1")) const
    {
        return LeerFormato(bd(), clave, equipo, kFuentesLectura);
    }

private Q_SLOTS:
    // The demo's certificate key is stored protected by the installation key.
    void initTestCase() { EmpezarInstalacionDePrueba(m_instalacion); }
    // Qt Test calls this before each test function and each data row, so every case gets its own
    // database. That is why many updates below can omit a condition on the format key, and why one
    // row's damage cannot reach the next.
    void init() { m_base = std::make_unique<BasePrueba>(); }
    void cleanup() { m_base.reset(); }

    void sinReporte_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("sentencia");
        QTest::newRow("nuevo de facturas") << "Facturas"
                                           << "select * from facturas|select * from [facturas detalles]";
        QTest::newRow("clave con serie") << "Facturas-Z"
                                         << "";
    }
    void sinReporte()
    {
        QFETCH(QString, clave);
        QFETCH(QString, sentencia);
        const LecturaFormato r = leer(clave);
        QVERIFY(r.rechazos.isEmpty());
        // With nothing stored, the values come from the start values: printer Default, preview Si,
        // printer dialog No. Column 18 holds the key as given, so Facturas-Z stays whole here,
        // whereas a stored format has its key split into kind and series.
        QCOMPARE(columnasDelReporteLeido(r.documento),
                 (QStringList{"360", "720", "720", "360", "11520", "0 - rptOrientDefault", sentencia, "Default", "Si",
                              "No", clave, "", "0"}));
        QCOMPARE(ObjetosEnUso(r.documento), 0);
        QCOMPARE(r.documento.secciones, DocumentoFormato(clave).secciones);
    }

    void claveDecide_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::newRow("sin blancos") << "Facturas-A";
        // Blanks around the hyphen are not part of kind or series: this key must also yield
        // Facturas and A.
        QTest::newRow("blancos junto al guion") << "Facturas - A";
    }
    void claveDecide()
    {
        QFETCH(QString, clave);
        GuardarFormato(bd(), FormatoDePrueba(), clave, QStringLiteral("EQUIPO1"));
        // Makes the stored columns contradict the key. Cotizaciones is a valid kind, so nothing is
        // refused, and the comparisons below can pass only if kind and series come from the key
        // rather than from this row.
        bd().ejecutar(QStringLiteral("update reporte set documento = 'Cotizaciones', serie = 'B' where reporte = ?"),
                      {clave});
        const LecturaFormato r = leer(clave);
        QVERIFY2(r.rechazos.isEmpty(), qPrintable(r.rechazos.join(QLatin1Char('\n'))));
        QCOMPARE(r.documento.reporte[18], QStringLiteral("Facturas"));
        QCOMPARE(r.documento.reporte[19], QStringLiteral("A"));
    }

    void impresoraPorEquipo()
    {
        DocumentoFormato d = FormatoDePrueba();
        // All three values differ from the start values, so reading them back proves they came
        // from the stored row.
        d.reporte[ColumnaReporte::Impresora] = QStringLiteral("HP LaserJet");
        d.reporte[ColumnaReporte::VistaPreliminar] = QStringLiteral("No");
        d.reporte[ColumnaReporte::VistaImpresoras] = QStringLiteral("Si");
        GuardarFormato(bd(), d, kClaveLectura, QStringLiteral("EQUIPO1"));
        const DocumentoFormato propio = leer(kClaveLectura, QStringLiteral("EQUIPO1")).documento;
        QCOMPARE((QStringList{propio.reporte[14], propio.reporte[15], propio.reporte[16]}),
                 (QStringList{"HP LaserJet", "No", "Si"}));
        // No row was saved for EQUIPO2, so its printer columns fall back to the start values while
        // the format itself is the same one saved from EQUIPO1.
        const DocumentoFormato otro = leer(kClaveLectura, QStringLiteral("EQUIPO2")).documento;
        QCOMPARE((QStringList{otro.reporte[14], otro.reporte[15], otro.reporte[16]}),
                 (QStringList{"Default", "Si", "No"}));
    }

    void fuentes_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("leida");
        QTest::newRow("en mayúsculas") << "ARIAL"
                                       << "Arial";
        // A font outside the list is kept as stored, not replaced by an installed one.
        QTest::newRow("no instalada") << "Comic Sans MS"
                                      << "Comic Sans MS";
    }
    void fuentes()
    {
        QFETCH(QString, guardada);
        QFETCH(QString, leida);
        GuardarFormato(bd(), FormatoDePrueba(), kClaveLectura, QStringLiteral("EQUIPO1"));
        // Changes every control of the format at once, so one read can check two kinds of object.
        bd().ejecutar(QStringLiteral("update [reporte controles] set fontname = ? where reporte = ?"),
                      {guardada, kClaveLectura});
        const LecturaFormato r = leer();
        // The font name sits in a different column for each kind: 20 for Etiqueta, 19 for Funcion.
        // The indexes are not interchangeable.
        QCOMPARE(r.documento.objeto(TipoObjeto::Etiqueta, 2, 1)[20], leida);
        QCOMPARE(r.documento.objeto(TipoObjeto::Funcion, 4, 1)[19], leida);
    }

    void seccionesLeidas()
    {
        DocumentoFormato d = FormatoDePrueba();
        for (int s = 0; s < kSeccionesFormato; ++s)
            d.secciones[std::size_t(s)][ColumnaSeccion::Height] = QString::number(100 + s);
        GuardarFormato(bd(), d, kClaveLectura, QStringLiteral("EQUIPO1"));
        // Leaves rows only for sections 0, 2 and 3. The gaps check that rows are placed by their
        // section number and not by their order: section 2 must get height 102 although it is the
        // second row left.
        bd().ejecutar(QStringLiteral("delete from [reporte secciones] where reporte = ? and seccion in (1, 4, 5, 6)"),
                      {kClaveLectura});
        const LecturaFormato r = leer();
        QVERIFY(r.rechazos.isEmpty());
        const DocumentoFormato inicial(kClaveLectura);
        for (int s = 0; s < kSeccionesFormato; ++s) {
            const FilaFormato &f = r.documento.secciones[std::size_t(s)];
            // Sections whose row remains carry the stored values; the others must equal those of a
            // new format, without any refusal for the missing rows.
            if (s == 0 || s == 2 || s == 3) {
                QCOMPARE(f[2], QStringLiteral("Sección %1").arg(s));
                QCOMPARE(f[4], QString::number(100 + s));
            } else {
                QCOMPARE(f, inicial.secciones[std::size_t(s)]);
            }
        }
    }

    // A stored object reaching past its section's right edge is brought
    // inside; the objects are listed by section, kind and number.
    void dentroDeLaSeccion()
    {
        DocumentoFormato d = FormatoDePrueba();
        // The second figure is the distance from the left and the fourth the width: 10000 + 1200 =
        // 11200, past the report width of 10800. The reader moves the object to 9565, so it ends
        // at 10765, and keeps its width. This is a correction, not a refusal.
        d.fijarGeometria(TipoObjeto::Etiqueta, 2, 2, {210, 10000, 0, 1200});
        GuardarFormato(bd(), d, kClaveLectura, QStringLiteral("EQUIPO1"));
        const LecturaFormato r = leer();
        QCOMPARE(r.documento.geometria(TipoObjeto::Etiqueta, 2, 2), (Geometria{210, 9565, 0, 1200}));
        // Skips the first eight entries to reach the objects. Within section 2 the kinds follow
        // the order Etiqueta, Dato, Imagen, Shape, Línea, which is not alphabetical.
        QCOMPARE(
            r.documento.Controles.mid(8),
            (QStringList{"Sección 2 - Etiqueta1", "Sección 2 - Etiqueta2", "Sección 2 - Dato1", "Sección 2 - Imagen1",
                         "Sección 2 - Shape1", "Sección 2 - Línea1", "Sección 3 - Dato1", "Sección 4 - Función1"}));
        // After reading, the selection rests on the last object listed, Función1 in section 4.
        QCOMPARE(r.documento.SeccionActiva, 4);
        QCOMPARE(r.documento.TipoSeleccionado, QStringLiteral("Función"));
    }

    // Each hostile row named in one message and left out; the rest read.
    void rechazos_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("mensaje");
        // The test format has eight objects. A refused control leaves 7; a fault in a section,
        // report or printer row leaves all 8.
        QTest::addColumn<int>("objetos");
        // The test format has a single Etiqueta1, in section 2, so each use of this template
        // touches exactly one row.
        const QString e1 = QStringLiteral("update [reporte controles] set %1 where control = 'Etiqueta1'");
        // Copies the whole row, so the same control is read twice. One copy is kept and the other
        // refused, hence 8 objects and not 7.
        const QString doble = QStringLiteral("insert into [reporte controles] select * from [reporte controles] "
                                             "where control = 'Etiqueta1'");
        QTest::newRow("sección de control fuera")
            << e1.arg("seccion = 7") << "Sección 7 - Etiqueta1: no es una sección válida" << 7;
        QTest::newRow("Etiqueta0") << e1.arg("control = 'Etiqueta0'")
                                   << "Sección 2 - Etiqueta0: no es un control válido" << 7;
        // Numbers run from 1 to 50 within a section. Numero is changed along with the name so that
        // the range is what fails, not the match between the two.
        QTest::newRow("Etiqueta51") << e1.arg("control = 'Etiqueta51', numero = 51")
                                    << "Sección 2 - Etiqueta51: no es un control válido" << 7;
        // Control names must match exactly: this row tests case and the next one the accent.
        QTest::newRow("etiqueta3") << e1.arg("control = 'etiqueta3'")
                                   << "Sección 2 - etiqueta3: no es un control válido" << 7;
        QTest::newRow("Linea sin acento")
            << "update [reporte controles] set control = 'Linea1' where control = 'Línea1'"
            << "Sección 2 - Linea1: no es un control válido" << 7;
        QTest::newRow("Numero distinto") << e1.arg("numero = 5")
                                         << "Sección 2 - Etiqueta1: Numero 5 no corresponde al control" << 7;
        QTest::newRow("control leído dos veces") << doble << "Sección 2 - Etiqueta1: está repetido" << 8;
        QTest::newRow("función en la sección 3")
            << "update [reporte controles] set seccion = 3 where control = 'Función1'"
            << "Sección 3 - Función1: las funciones sólo van en las secciones 4 y 6" << 7;
        QTest::newRow("texto fuera de su lista")
            << e1.arg("salignment = '9 - X'") << "Sección 2 - Etiqueta1: Alignment «9 - X» no es un valor válido" << 7;
        QTest::newRow("si en minúsculas")
            << e1.arg("svisible = 'si'") << "Sección 2 - Etiqueta1: Visible «si» no es un valor válido" << 7;
        // Some properties are stored twice, as a number and as its text. Each is valid alone here,
        // but 2 disagrees with «0 - JustifyLeft», so the control is refused rather than one of the
        // two being chosen. The next row does the same with a Si/No mark.
        QTest::newRow("número que no es su texto")
            << e1.arg("alignment = 2") << "Sección 2 - Etiqueta1: Alignment 2 no corresponde a «0 - JustifyLeft»" << 7;
        QTest::newRow("marca que no es su texto")
            << e1.arg("visible = 0") << "Sección 2 - Etiqueta1: Visible 0 no corresponde a «Si»" << 7;
        QTest::newRow("Left 32768") << e1.arg("[left] = 32768")
                                    << "Sección 2 - Etiqueta1: Left 32768 está fuera de 0 a 32767" << 7;
        QTest::newRow("Top negativo") << e1.arg("[top] = -5") << "Sección 2 - Etiqueta1: Top -5 está fuera de 0 a 32767"
                                      << 7;
        // One above 16777215, the largest value that fits in 24 bits.
        QTest::newRow("color de más") << e1.arg("backcolor = 16777216")
                                      << "Sección 2 - Etiqueta1: BackColor 16777216 está fuera de 0 a 16777215" << 7;
        QTest::newRow("FontSize 401") << e1.arg("fontsize = 401")
                                      << "Sección 2 - Etiqueta1: FontSize 401 está fuera de 0 a 400" << 7;
        // Picture must be a bare file name. This row and the next two try a parent folder, an
        // absolute path and a backslash; C++ escaping doubles the backslash, so the database
        // receives just one.
        QTest::newRow("imagen de otra carpeta")
            << "update [reporte controles] set picture = '../logo.png' where control = 'Imagen1'"
            << "Sección 2 - Imagen1: Picture «../logo.png» no es un valor válido" << 7;
        QTest::newRow("imagen con ruta")
            << "update [reporte controles] set picture = '/tmp/logo.png' where control = 'Imagen1'"
            << "Sección 2 - Imagen1: Picture «/tmp/logo.png» no es un valor válido" << 7;
        QTest::newRow("imagen con diagonal inversa")
            << "update [reporte controles] set picture = 'c:\\logo.png' where control = 'Imagen1'"
            << "Sección 2 - Imagen1: Picture «c:\\logo.png» no es un valor válido" << 7;
        // Section 6 holds no objects in the test format, so losing its row costs none.
        QTest::newRow("sección fuera") << "update [reporte secciones] set seccion = 9 where seccion = 6"
                                       << "Sección 9: no es una sección válida" << 8;
        // Only the surplus section row is refused; the objects of section 2 stay, as the count of
        // 8 shows.
        QTest::newRow("sección leída dos veces") << "update [reporte secciones] set seccion = 2 where seccion = 6"
                                                 << "Sección 2: está repetida" << 8;
        QTest::newRow("salto de página fuera de su lista")
            << "update [reporte secciones] set sforcepagebreak = '9' where seccion = 3"
            << "Sección 3: ForcePageBreak «9» no es un valor válido" << 8;
        QTest::newRow("alto de sección") << "update [reporte secciones] set height = 40000 where seccion = 3"
                                         << "Sección 3: Height 40000 está fuera de 0 a 32767" << 8;
        QTest::newRow("orientación") << "update reporte set sorientation = 'Apaisado'"
                                     << "Reporte: Orientation «Apaisado» no es un valor válido" << 8;
        QTest::newRow("vista preliminar") << "update impresoras set vistapreliminar = 'S'"
                                          << "Impresora: VistaPreliminar «S» no es un valor válido" << 8;
    }
    void rechazos()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, mensaje);
        QFETCH(int, objetos);
        GuardarFormato(bd(), FormatoDePrueba(), kClaveLectura, QStringLiteral("EQUIPO1"));
        // Guards the test itself: a change that matched no row would leave the format intact and
        // the case would test nothing.
        QVERIFY(bd().ejecutar(cambio) > 0);
        const LecturaFormato r = leer();
        // Compares the whole list, so a second message caused by the same fault also fails the
        // test.
        QCOMPARE(r.rechazos, QStringList{mensaje});
        QVERIFY(!r.rechazadoEntero);
        QCOMPARE(ObjetosEnUso(r.documento), objetos);
        // These two values lie outside what the rows damage, and show that reading went on past
        // the refusal.
        QCOMPARE(r.documento.reporte[ColumnaReporte::ReportWidth], QStringLiteral("10800"));
        QCOMPARE(r.documento.objeto(TipoObjeto::Dato, 3, 1)[24], QStringLiteral("importeA"));
    }

    // Refused whole: the document is a new format of the key's kind.
    void rechazosEnteros_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("mensaje");
        // The stored kind must be a known one even though the key decides the kind used; compare
        // claveDecide, where a known but different kind passes.
        QTest::newRow("tipo desconocido") << "update reporte set documento = 'Xyz'"
                                          << "Reporte: Documento «Xyz» no es un tipo de documento";
        QTest::newRow("tipo en minúsculas") << "update reporte set documento = 'facturas'"
                                            << "Reporte: Documento «facturas» no es un tipo de documento";
        QTest::newRow("ancho 0") << "update reporte set reportwidth = 0"
                                 << "Reporte: ReportWidth 0 está fuera de 1 a 31999";
        QTest::newRow("ancho 32000") << "update reporte set reportwidth = 32000"
                                     << "Reporte: ReportWidth 32000 está fuera de 1 a 31999";
        QTest::newRow("margen negativo") << "update reporte set bottommargin = -1"
                                         << "Reporte: BottomMargin -1 está fuera de 0 a 9999";
        QTest::newRow("margen 10000") << "update reporte set leftmargin = 10000"
                                      << "Reporte: LeftMargin 10000 está fuera de 0 a 9999";
        QTest::newRow("sentencia sin barra") << "update reporte set sentencia = 'select * from facturas'"
                                             << "Reporte: la sentencia no tiene «|» entre la de grupo y la de detalles";
        // «select * from facturas» has 22 characters and the bar adds one, so the filler of 29978
        // brings the sentence to 30001, one over the limit.
        QTest::newRow("sentencia larga") << QStringLiteral("update reporte set sentencia = 'select * from facturas|%1'")
                                                .arg(QString(30000 - 22, QLatin1Char('x')))
                                         << "Reporte: la sentencia pasa de 30,000 caracteres";
        // All seven sections were saved, so the copy makes eight rows. The count refuses the whole
        // format, unlike the repeated section in rechazos, where the total stayed at seven.
        QTest::newRow("ocho secciones")
            << "insert into [reporte secciones] select * from [reporte secciones] where seccion = 0"
            << "Reporte: tiene más de 7 secciones";
    }
    void rechazosEnteros()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, mensaje);
        GuardarFormato(bd(), FormatoDePrueba(), kClaveLectura, QStringLiteral("EQUIPO1"));
        QVERIFY(bd().ejecutar(cambio) > 0);
        const LecturaFormato r = leer();
        QVERIFY(r.rechazadoEntero);
        QCOMPARE(r.rechazos, QStringList{mensaje});
        // The fallback is built from the kind alone, not from the full key Facturas-A, and the
        // whole document is compared so that nothing of the refused format may remain in it.
        DocumentoFormato nuevo(QStringLiteral("Facturas"));
        nuevo.reporte[ColumnaReporte::Documento] = QStringLiteral("Facturas");
        QCOMPARE(r.documento, nuevo);
    }

    // The most a format holds reads back; one control row more is refused
    // whole, read no further.
    void controlesDeMas()
    {
        DocumentoFormato d(QStringLiteral("Facturas"));
        d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
        for (const ClaseObjeto &c : ClasesObjeto()) {
            for (int s = 0; s < kSeccionesFormato; ++s) {
                // Adds objects until agregarObjeto gives no positive number, which happens when
                // the section is full or does not take that kind.
                while (d.agregarObjeto(c.tipo, s) > 0) {
                }
            }
        }
        // Five kinds fit in all seven sections and functions only in sections 4 and 6: 5 x 7 + 2 =
        // 37 combinations, at 50 objects each, make 1850.
        QCOMPARE(ObjetosEnUso(d), 1850);
        GuardarFormato(bd(), d, kClaveLectura, QStringLiteral("EQUIPO1"));
        QCOMPARE(
            bd().escalar(QStringLiteral("select reportnumber from reporte where reporte = ?"), {kClaveLectura}).toInt(),
            5);
        LecturaFormato r = leer();
        QVERIFY(r.rechazos.isEmpty());
        QCOMPARE(ObjetosEnUso(r.documento), 1850);
        // Adds row 1851. It is also a repeated control, but the single message expected below is
        // the one about the count, so the limit takes precedence over the check of each row.
        bd().ejecutar(QStringLiteral("insert into [reporte controles] select * from [reporte controles] "
                                     "where control = 'Etiqueta1' and seccion = 0"));
        r = leer();
        QVERIFY(r.rechazadoEntero);
        QCOMPARE(r.rechazos, QStringList{QStringLiteral("Reporte: tiene más de 1,850 controles")});
    }

    // Every kind and property, set away from a new object's values, reads
    // back as saved.
    void rondaCompleta()
    {
        DocumentoFormato d(QStringLiteral("Facturas"));
        const QStringList reporte{"400",
                                  "700",
                                  "650",
                                  "300",
                                  "10000",
                                  "2 - rptOrientLandscape",
                                  "select * from facturas where serie <> 'X'|select * from [facturas detalles]",
                                  "Canon iP2700",
                                  "No",
                                  "Si",
                                  "Facturas",
                                  "A",
                                  "25"};
        // Pairs each text above with its column. It must keep the order used by
        // columnasDelReporteLeido, because the same list is compared with that function's result
        // below.
        const int columnasR[] = {4, 5, 6, 7, 9, 10, 12, 14, 15, 16, 18, 19, 20};
        for (int i = 0; i < reporte.size(); ++i)
            d.reporte[columnasR[i]] = reporte.at(i);
        // Varies values by section so that swapped rows show: heights run from 300 to 360, page
        // breaks cycle through four choices, and only section 1 has No in column 9.
        for (int s = 0; s < kSeccionesFormato; ++s) {
            FilaFormato &f = d.secciones[std::size_t(s)];
            f[2] = QStringLiteral("Sección %1").arg(s);
            f[4] = QString::number(300 + 10 * s);
            f[6] = ListasFormato::ForcePageBreak().at(s % 4);
            f[7] = s % 2 ? QStringLiteral("Si") : QStringLiteral("No");
            f[9] = s == 1 ? QStringLiteral("No") : QStringLiteral("Si");
        }
        // Counts the objects created and feeds their values, so neighbours differ and a mix-up
        // between two objects is noticed.
        int vuelta = 0;
        for (const ClaseObjeto &c : ClasesObjeto()) {
            // Section 2 takes every kind but functions, which are skipped there by TipoEnSeccion.
            // Two objects per combination give 5 x 3 x 2 + 2 x 2 = 34 in all.
            for (int s : {2, 4, 6}) {
                for (int i = 0; i < 2 && TipoEnSeccion(c.tipo, s); ++i) {
                    const int n = d.agregarObjeto(c.tipo, s);
                    FilaFormato &f = d.objeto(c.tipo, s, n);
                    ++vuelta;
                    // Stays inside the section so that the reader moves nothing: for the last
                    // object, 680 from the left plus a width of 534 is 1214, well within the
                    // report width of 10000.
                    d.fijarGeometria(c.tipo, s, n, {100 + vuelta, 20 * vuelta, 30 + vuelta, 500 + vuelta});
                    for (const PropiedadObjeto &p : PropiedadesObjeto()) {
                        const int col = p.columnaPorTipo[std::size_t(IndiceTipo(c.tipo))];
                        // Column 0 means that this kind of object lacks the property.
                        if (!col)
                            continue;
                        switch (p.forma) {
                        case FormaPropiedad::Color:
                            // Gives 65553 for the first object and 2228241 for the 34th, below the
                            // colour limit of 16777215.
                            f[col] = QString::number(65536 * vuelta + 17);
                            break;
                        case FormaPropiedad::TamanoFuente:
                            // A fractional size, to check that the decimals survive storage.
                            f[col] = QStringLiteral("10.5");
                            break;
                        case FormaPropiedad::Lista: {
                            const QStringList &l = p.lista(c.tipo);
                            // The remainder keeps the index inside lists of any length: object 1
                            // takes index 2 of a four-entry list, and index 0 of a two-entry one.
                            f[col] = l.at((vuelta + 1) % l.size());
                            break;
                        }
                        case FormaPropiedad::SiNo:
                            f[col] = vuelta % 2 ? QStringLiteral("Si") : QStringLiteral("No");
                            break;
                        case FormaPropiedad::Texto:
                            // The apostrophe, the line break and the accented letters must all
                            // come back unchanged.
                            f[col] = QStringLiteral("L'Año «%1»\r\nsegunda línea: ñ, ü, é").arg(vuelta);
                            break;
                        case FormaPropiedad::Fuente:
                            // Both names are spelled as in kFuentesLectura, so matching against
                            // the installed fonts does not alter them.
                            f[col] = vuelta % 2 ? QStringLiteral("Courier New") : QStringLiteral("Times New Roman");
                            break;
                        case FormaPropiedad::Imagen:
                            f[col] = QStringLiteral("logotipo d'Ñandú.png");
                            break;
                        case FormaPropiedad::Posicion:
                            // Already set by fijarGeometria; writing here would undo it.
                            break;
                        }
                    }
                }
            }
        }
        GuardarFormato(bd(), d, kClaveLectura, QStringLiteral("EQUIPO1"));
        const LecturaFormato r = leer();
        QVERIFY2(r.rechazos.isEmpty(), qPrintable(r.rechazos.join(QLatin1Char('\n'))));
        QCOMPARE(columnasDelReporteLeido(r.documento), reporte);
        QCOMPARE(r.documento.secciones, d.secciones);
        QCOMPARE(ObjetosEnUso(r.documento), ObjetosEnUso(d));
        for (const ClaseObjeto &c : ClasesObjeto()) {
            for (int s = 0; s < kSeccionesFormato; ++s) {
                // Goes through every possible number, not just those created, so an object
                // appearing in an unused place would also fail.
                for (int n = 1; TipoEnSeccion(c.tipo, s) && n <= kObjetosPorSeccion; ++n)
                    QCOMPARE(r.documento.objeto(c.tipo, s, n), d.objeto(c.tipo, s, n));
            }
        }
    }

    void formatoDemo()
    {
        CargarEmpresaDemo(bd());
        AgregarSeriesElectronicasDemo(bd());
        AgregarFormatoDemo(bd(), QStringLiteral("EQUIPO1"));
        AgregarFormatoDemo(bd(), QStringLiteral("EQUIPO1")); // a second run changes nothing
        // Builds the key from the series of the lowest-numbered CFDI folio, so the test does not
        // depend on which letter the demo data uses. The demo series must therefore be loaded
        // first.
        const QString clave = QStringLiteral("Facturas-")
                              + bd().escalar(
                                        QStringLiteral("select serie from [folios facturas] where upper(esquema) = "
                                                       "'CFDI' order by numero limit 1"))
                                    .toString();
        // One row after two runs shows that the second call did not store the format again.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from reporte where reporte = ?"), {clave}).toInt(), 1);
        const LecturaFormato r = leer(clave);
        QVERIFY2(r.rechazos.isEmpty(), qPrintable(r.rechazos.join(QLatin1Char('\n'))));
        QCOMPARE(ObjetosEnUso(r.documento), 36);
        QCOMPARE(r.documento.reporte[ColumnaReporte::Sql],
                 QStringLiteral("select * from facturas|select * from [facturas detalles]"));
        QCOMPARE(r.documento.objeto(TipoObjeto::Dato, 3, 4)[24], QStringLiteral("importe"));
    }
};

VELTRANO_PRUEBA(TstLecturaFormato)
#include "tst_lecturaformato.moc"
