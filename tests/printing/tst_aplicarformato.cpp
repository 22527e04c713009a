// Applying a stored format to its layout: the five layouts' controls, the
// sections placed by their number, the labels' seventeen properties, the
// rows passed over, and the first failing row failing the whole format.
#include "platform/error.h"
#include "printing/formatos/impresion/aplicarformato.h"
#include "printing/formatos/impresion/cargaformato.h"
#include "printing/formatos/impresion/prnreporte.h"

#include "registropruebas.h"

#include <QtTest>

namespace {

// The order matters: filaEtiquetaAplicada walks this list to lay out the values, so a column and
// its value share the same position. A column missing here never reaches the row, even when
// `cambios` names it.
const QStringList kColumnasEtiquetaAplicada{
    "reporte",     "seccion", "numero",    "control",  "height",    "left",       "top",
    "width",       "visible", "alignment", "cangrow",  "backcolor", "backstyle",  "bordercolor",
    "borderstyle", "caption", "forecolor", "fontname", "fontbold",  "fontitalic", "fontsize"};

// A stored label row: section, number, control and caption, the rest as the
// designer writes a new label, with `cambios` over it.
FilaGuardada filaEtiquetaAplicada(const QVariant &seccion, const QVariant &numero, const QVariant &control,
                                  const QString &caption = QStringLiteral("TEXTO"), const QVariantMap &cambios = {})
{
    // Built once and shared by all the rows this helper makes; the list is const, so no row can
    // alter another's columns.
    static const auto columnas = std::make_shared<const QStringList>(kColumnasEtiquetaAplicada);
    QVariantMap v{{"reporte", "Remisiones-A"},
                  {"seccion", seccion},
                  {"numero", numero},
                  {"control", control},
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
                  {"caption", caption},
                  {"forecolor", 0},
                  {"fontname", "Arial"},
                  {"fontbold", 0},
                  {"fontitalic", 0},
                  {"fontsize", 10}};
    // Inserting under a key already present replaces its value, so {"left", 777} takes the place
    // of the 100 above. The same holds for "caption", which wins over the `caption` argument when
    // both are given.
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        v.insert(it.key(), it.value());
    QVariantList valores;
    // The map iterates by sorted key ("alignment" first) while the column list starts with
    // "reporte", so the values are fetched by name in the list's order rather than taken from the
    // map as it stands.
    for (const QString &c : kColumnasEtiquetaAplicada)
        valores << v.value(c);
    return FilaGuardada(columnas, valores);
}

// The least a format needs here: the key, which the failure message quotes, and all sections
// visible. The secciones test relies on that starting state, because it expects false for sections
// without a row, so CargarSecciones has to clear the flags it finds set.
FormatoActual formatoAplicado()
{
    FormatoActual f;
    f.Clave = QStringLiteral("Remisiones-A");
    f.SeccionVisible.fill(true);
    return f;
}

// The values are positional and must follow the five column names below. By default a section has
// no page break, is not kept together and is visible.
FilaGuardada filaSeccionAplicada(int numero, int alto, int salto = 0, int junta = 0, int visible = 1)
{
    static const auto columnas = std::make_shared<const QStringList>(
        QStringList{"seccion", "height", "forcepagebreak", "keeptogether", "visible"});
    return FilaGuardada(columnas, {numero, alto, salto, junta, visible});
}

// The message of applying the rows, empty when they apply.
QString falloAplicado(const QList<FilaGuardada> &filas, int layout = 1)
{
    // Turns the exception into text so that one data table can hold both failing and succeeding
    // cases. Another exception type is not caught here and would escape to the caller.
    try {
        AplicarFormato(DisenoPrnReporte(layout), formatoAplicado(), filas, FilasReporte());
    } catch (const ErrorVeltrano &error) {
        return error.descripcion();
    }
    return QString();
}

} // namespace

// Each `_data` slot fills a table and QtTest runs the slot of the same name once per row. The
// tests share no state: each takes a fresh layout from DisenoPrnReporte, applies rows to it and
// reads the controls back by names such as s2e3, made of section, kind letter and number.
class TstAplicarFormato : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layouts_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("controles");
        // The terms in brackets are the controls of one kind in each of the seven sections, times
        // the five kinds found in all of them; the last two terms are the functions, which exist
        // in s4 and s6 alone. Here that is 60 * 5 + 10 + 5 = 315.
        QTest::newRow("1") << 1 << "PrnReporte1" << (5 + 5 + 15 + 10 + 10 + 10 + 5) * 5 + 10 + 5;
        // The same sum gives 170 * 5 + 30 + 20 = 900.
        QTest::newRow("4") << 4 << "PrnReporte4" << (20 + 20 + 30 + 30 + 30 + 20 + 20) * 5 + 30 + 20;
        QTest::newRow("5") << 5 << "PrnReporte5" << 50 * 5 * 7 + 100;
        // A number with no layout of its own, below or above the range, gets layout 5 instead of
        // failing.
        QTest::newRow("0 toma el 5") << 0 << "PrnReporte5" << 50 * 5 * 7 + 100;
        QTest::newRow("9 toma el 5") << 9 << "PrnReporte5" << 50 * 5 * 7 + 100;
    }
    void layouts()
    {
        QFETCH(int, numero);
        QFETCH(QString, nombre);
        QFETCH(int, controles);
        DisenoReporte d = DisenoPrnReporte(numero);
        QCOMPARE(d.nombre, nombre);
        int n = 0;
        for (const SeccionReporte *s : d.secciones()) {
            for (const ControlReporte &c : s->controles) {
                ++n;
                // A fresh layout has all its controls hidden, so a control prints only once a row
                // has made it visible.
                QVERIFY2(!c.visible, qPrintable(c.nombre));
            }
        }
        QCOMPARE(n, controles);
        QCOMPARE(d.grupos.size(), 1);
        // The group's chapter is written in lower case, while the data controls of s3 carry
        // "Registro" with a capital, as the next test checks.
        QCOMPARE(d.grupos.first().capitulo, QStringLiteral("registro"));
    }

    // Every name from 1 to 50 of every kind in every section of layout 5, a
    // function only in s4 and s6, each with its preset.
    void cincuentaDeCadaClase()
    {
        DisenoReporte d = DisenoPrnReporte(5);
        for (int s = 0; s < 7; ++s) {
            SeccionReporte &b = d.seccion(QStringLiteral("s%1").arg(s));
            for (const char letra : {'e', 'd', 'i', 's', 'l', 'f'}) {
                // The expected answer for this name: functions belong to s4 and s6, the other five
                // kinds to all seven sections. That makes 1750 + 100 = 1850 names found out of
                // 2100 tried, the same total that `layouts` counts for layout 5.
                const bool hay = letra != 'f' || s == 4 || s == 6;
                for (int n = 1; n <= 50; ++n) {
                    // Section 4, letter f and number 12 give "s4f12".
                    const QString nombre = QStringLiteral("s%1%2%3").arg(s).arg(QLatin1Char(letra)).arg(n);
                    bool encontrado = true;
                    // control() throws for a name the section lacks, so the catch is how absence
                    // is detected and is the expected path for functions outside s4 and s6.
                    try {
                        const ControlReporte &c = b.control(nombre);
                        // The letter d does not fix the type: in s3 these controls are fields
                        // bound to Registro.No_, and in the other six sections they are labels.
                        if (letra == 'd' && s == 3) {
                            QCOMPARE(c.tipo, TipoControlReporte::Campo);
                            QCOMPARE(c.capitulo, QStringLiteral("Registro"));
                            QCOMPARE(c.campo, QStringLiteral("No_"));
                        }
                        if (letra == 'd' && s != 3)
                            QCOMPARE(c.tipo, TipoControlReporte::Etiqueta);
                        if (letra == 'f')
                            QCOMPARE(c.funcion, FuncionReporte::CuentaFilas);
                        if (letra == 'e')
                            QCOMPARE(c.fuente, QStringLiteral("Comic Sans MS"));
                    } catch (const ErrorVeltrano &) {
                        encontrado = false;
                    }
                    // Compared in both directions, so a function that turned up in s2 would fail
                    // just as a missing label would.
                    QVERIFY2(encontrado == hay, qPrintable(nombre));
                }
            }
        }
    }

    void secciones_data()
    {
        QTest::addColumn<QList<FilaGuardada>>("filas");
        QTest::addColumn<QList<int>>("altos");
        QTest::addColumn<QList<bool>>("visibles");
        // With no section rows the heights stay at 0 and the sections are hidden, although the
        // format started with them visible.
        QTest::newRow("ninguna") << QList<FilaGuardada>{} << QList<int>{0, 0, 0, 0, 0, 0, 0}
                                 << QList<bool>{false, false, false, false, false, false, false};
        // A stored height loses 15 on its way to the layout: 100 becomes 85 and 500 becomes 485.
        // Sections 5 and 6 have no row and stay at 0 and hidden.
        QTest::newRow("cinco") << QList<FilaGuardada>{filaSeccionAplicada(0, 100), filaSeccionAplicada(1, 200),
                                                      filaSeccionAplicada(2, 300), filaSeccionAplicada(3, 400),
                                                      filaSeccionAplicada(4, 500)}
                               << QList<int>{85, 185, 285, 385, 485, 0, 0}
                               << QList<bool>{true, true, true, true, true, false, false};
        // The rows come out of order to prove that the stored number, not the position in the
        // list, picks the section. Section 0 has height 0, which stays 0 instead of becoming -15.
        QTest::newRow("siete revueltas")
            << QList<FilaGuardada>{filaSeccionAplicada(6, 700),        filaSeccionAplicada(2, 300),
                                   filaSeccionAplicada(0, 0, 0, 0, 0), filaSeccionAplicada(4, 500),
                                   filaSeccionAplicada(1, 200),        filaSeccionAplicada(5, 600),
                                   filaSeccionAplicada(3, 400)}
            << QList<int>{0, 185, 285, 385, 485, 585, 685} << QList<bool>{false, true, true, true, true, true, true};
    }
    void secciones()
    {
        QFETCH(QList<FilaGuardada>, filas);
        QFETCH(QList<int>, altos);
        QFETCH(QList<bool>, visibles);
        FormatoActual f = formatoAplicado();
        // The section rows must be loaded into the format before it is applied, since
        // AplicarFormato takes the sections from `f`; its own row list holds controls and is empty
        // here.
        CargarSecciones(filas, f);
        DisenoReporte d = AplicarFormato(DisenoPrnReporte(1), f, {}, FilasReporte());
        for (int s = 0; s < 7; ++s) {
            const SeccionReporte &b = d.seccion(QStringLiteral("s%1").arg(s));
            QCOMPARE(b.alto, altos.at(s));
            QCOMPARE(b.visible, visibles.at(s));
        }
    }

    void saltosYJuntas()
    {
        FormatoActual f = formatoAplicado();
        // After number and height come the page break and the keep-together flag. Break 3 means
        // before and after, break 1 means before.
        CargarSecciones({filaSeccionAplicada(2, 300, 3, 1), filaSeccionAplicada(3, 300, 1, 0)}, f);
        DisenoReporte d = AplicarFormato(DisenoPrnReporte(1), f, {}, FilasReporte());
        QCOMPARE(d.seccion("s2").salto, SaltoPagina::AntesYDespues);
        QVERIFY(d.seccion("s2").mantenerJunta);
        QCOMPARE(d.seccion("s3").salto, SaltoPagina::Antes);
        QVERIFY(!d.seccion("s3").mantenerJunta);
    }

    void etiqueta()
    {
        // Each value differs from what filaEtiquetaAplicada writes by default, except height and
        // visible, so a property that was not carried over shows up. The caption here replaces the
        // "x" passed as an argument.
        const QVariantMap valores{{"alignment", 2},
                                  {"height", 300},
                                  {"left", 1440},
                                  {"top", 720},
                                  {"width", 5000},
                                  {"caption", "Página %p de %P\r\n%d"},
                                  {"fontname", "Times New Roman"},
                                  {"backcolor", 0x0000FF},
                                  {"forecolor", 0x00FF00},
                                  {"backstyle", 1},
                                  {"bordercolor", 0xFF0000},
                                  {"borderstyle", 3},
                                  {"fontsize", 12.5},
                                  {"cangrow", 1},
                                  {"fontbold", 1},
                                  {"fontitalic", 1},
                                  {"visible", 1}};
        DisenoReporte d = AplicarFormato(DisenoPrnReporte(1), formatoAplicado(),
                                         {filaEtiquetaAplicada(2, 3, "Etiqueta3", "x", valores)}, FilasReporte());
        // Section 2 and number 3 lead to s2e3; the letter comes from the control's word,
        // "Etiqueta3".
        const ControlReporte &c = d.seccion("s2").control("s2e3");
        QCOMPARE(c.alineacion, AlineacionReporte::Centro);
        // The height loses 15, as a section's does (300 to 285), while left, top and width pass
        // unchanged.
        QCOMPARE(c.alto, 285);
        QCOMPARE(c.izquierda, 1440);
        QCOMPARE(c.arriba, 720);
        QCOMPARE(c.ancho, 5000);
        QCOMPARE(c.texto, QStringLiteral("Página %p de %P\r\n%d"));
        QCOMPARE(c.fuente, QStringLiteral("Times New Roman"));
        // Stored colours keep red in the low byte: 0x0000FF becomes QColor(255, 0, 0) and
        // 0xFF0000, the border below, becomes blue. Reading them as RGB would swap the two.
        QCOMPARE(c.colorFondo, QColor(255, 0, 0));
        QCOMPARE(c.color, QColor(0, 255, 0));
        QVERIFY(c.fondoOpaco);
        QCOMPARE(c.colorBorde, QColor(0, 0, 255));
        // The stored border style is 3 and the control keeps just a yes or no.
        QVERIFY(c.borde);
        QCOMPARE(c.puntos, 12.5);
        QVERIFY(c.crecer && c.negrita && c.cursiva && c.visible);

        // The same label with its four flags at 0, so that the flags are seen to follow the stored
        // value and not the mere presence of a row.
        const DisenoReporte ceros = AplicarFormato(
            DisenoPrnReporte(1), formatoAplicado(),
            {filaEtiquetaAplicada(2, 3, "Etiqueta3", "x",
                                  {{"cangrow", 0}, {"fontbold", 0}, {"fontitalic", 0}, {"visible", 0}})},
            FilasReporte());
        const ControlReporte &z = const_cast<DisenoReporte &>(ceros).seccion("s2").control("s2e3");
        QVERIFY(!z.crecer && !z.negrita && !z.cursiva && !z.visible);
        // A control no row names keeps the layout's own.
        QVERIFY(!const_cast<DisenoReporte &>(ceros).seccion("s2").control("s2e4").visible);
    }

    void filasPasadas_data()
    {
        QTest::addColumn<QVariant>("control");
        // The kind is told by the capital first letter, so a lower-case "etiqueta1" is an unknown
        // word and is skipped.
        QTest::newRow("minuscula") << QVariant("etiqueta1");
        QTest::newRow("otra letra") << QVariant("Xtra1");
        QTest::newRow("vacio") << QVariant(QString());
        QTest::newRow("nulo") << QVariant();
        // The word is a known kind, but s2 has no functions, so the row is skipped rather than
        // reported as a missing object.
        QTest::newRow("funcion en s2") << QVariant("Función1");
    }
    void filasPasadas()
    {
        QFETCH(QVariant, control);
        // Even beyond the layout's capacity: the row is never looked up.
        const DisenoReporte d = AplicarFormato(
            DisenoPrnReporte(1), formatoAplicado(),
            {filaEtiquetaAplicada(2, 40, control), filaEtiquetaAplicada(2, 1, "Etiqueta1", "DESPUES")}, FilasReporte());
        // The skipped row carries number 40, which layout 1 does not have, so looking it up would
        // have failed the whole format. The label after it being applied shows that the loop went
        // on to the next row.
        QCOMPARE(d.texto("s2e1"), QStringLiteral("DESPUES"));
    }

    // A kind of the six whose routine has not joined the dispatch is passed
    // over like an unknown one.
    void clasesSinRutina()
    {
        // Section 4 is used because it holds all six kinds, functions included, so the section
        // itself is no reason for a row to be skipped.
        const QStringList palabras{"Dato1", "Imagen1", "Shape1", "Línea1", "Función1"};
        for (const QString &p : palabras) {
            bool registrada = false;
            // The registered kinds are asked for at run time. A kind that is registered is left
            // out of this check, because its row with number 40 would then be looked up in layout
            // 1 and fail.
            for (const ClaseAplicable &c : ClasesAplicables())
                registrada = registrada || c.letra == p.front();
            if (registrada)
                continue;
            const DisenoReporte d = AplicarFormato(
                DisenoPrnReporte(1), formatoAplicado(),
                {filaEtiquetaAplicada(4, 40, p), filaEtiquetaAplicada(4, 1, "Etiqueta1", "DESPUES")}, FilasReporte());
            QCOMPARE(d.texto("s4e1"), QStringLiteral("DESPUES"));
        }
    }

    void dosFilasUnObjeto()
    {
        const DisenoReporte d = AplicarFormato(DisenoPrnReporte(1), formatoAplicado(),
                                               {filaEtiquetaAplicada(0, 1, "Etiqueta1", "PRIMERA"),
                                                filaEtiquetaAplicada(0, 1, "Etiqueta1", "SEGUNDA", {{"left", 777}})},
                                               FilasReporte());
        // Rows are applied in list order and the later one wins, for the caption and for the
        // position alike.
        QCOMPARE(d.texto("s0e1"), QStringLiteral("SEGUNDA"));
        QCOMPARE(const_cast<DisenoReporte &>(d).control("s0e1").izquierda, 777);
    }

    void fallos_data()
    {
        QTest::addColumn<QList<FilaGuardada>>("filas");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("objeto");
        // Section 0 of layout 1 holds five labels: the first row fits, the second asks for a
        // sixth, and the error names s0e6 as the failing object.
        QTest::newRow("mas alla de la capacidad")
            << QList<FilaGuardada>{filaEtiquetaAplicada(0, 5, "Etiqueta5"), filaEtiquetaAplicada(0, 6, "Etiqueta6")}
            << 1 << "s0e6";
        // The same sixth label fits in layout 2. An empty expected object stands for a format that
        // applies without error.
        QTest::newRow("cabe en el layout 2") << QList<FilaGuardada>{filaEtiquetaAplicada(0, 6, "Etiqueta6")} << 2 << "";
        // Controls are numbered from 1, so 0 fails even in the largest layout.
        QTest::newRow("numero 0") << QList<FilaGuardada>{filaEtiquetaAplicada(2, 0, "Etiqueta0")} << 5 << "s2e0";
        QTest::newRow("seccion 7") << QList<FilaGuardada>{filaEtiquetaAplicada(7, 1, "Etiqueta1")} << 5 << "s7e1";
        // A null section adds nothing to the name, which comes out as "se1" and matches no object.
        QTest::newRow("seccion vacia") << QList<FilaGuardada>{filaEtiquetaAplicada(QVariant(), 1, "Etiqueta1")} << 5
                                       << "se1";
        // Without a usable number no name like s2d1 can be formed, so the message identifies the
        // row by its control word and section.
        QTest::newRow("numero no numerico")
            << QList<FilaGuardada>{filaEtiquetaAplicada(2, "uno", "Dato1")} << 5 << "Dato1 de la sección 2";
        // 40000 is above 32767, the largest signed 16-bit integer, so it counts as an unusable
        // number and not as a missing s2e40000.
        QTest::newRow("numero de 17 bits")
            << QList<FilaGuardada>{filaEtiquetaAplicada(2, 40000, "Etiqueta1")} << 5 << "Etiqueta1 de la sección 2";
        // One more than 16777215, which is 0xFFFFFF, the highest 24-bit colour.
        QTest::newRow("color rehusado") << QList<FilaGuardada>{filaEtiquetaAplicada(2, 1, "Etiqueta1", "x",
                                                                                    {{"forecolor", 16777216}})}
                                        << 5 << "s2e1";
        QTest::newRow("fuente vacia") << QList<FilaGuardada>{filaEtiquetaAplicada(2, 1, "Etiqueta1", "x",
                                                                                  {{"fontname", ""}})}
                                      << 5 << "s2e1";
        QTest::newRow("alineacion 3") << QList<FilaGuardada>{filaEtiquetaAplicada(2, 1, "Etiqueta1", "x",
                                                                                  {{"alignment", 3}})}
                                      << 5 << "s2e1";
    }
    void fallos()
    {
        QFETCH(QList<FilaGuardada>, filas);
        QFETCH(int, layout);
        QFETCH(QString, objeto);
        const QString mensaje = falloAplicado(filas, layout);
        // A success must leave no message at all; the comparison prints whatever error did arrive.
        if (objeto.isEmpty()) {
            QCOMPARE(mensaje, QString());
            return;
        }
        // Only the beginning is compared: it fixes the format's key and the failing object and
        // leaves the cause that follows free.
        QVERIFY2(mensaje.startsWith(QStringLiteral("No se puede imprimir el formato Remisiones-A: el objeto ") + objeto
                                    + QStringLiteral(" falló.")),
                 qPrintable(mensaje));
    }
};

VELTRANO_PRUEBA(TstAplicarFormato)
#include "tst_aplicarformato.moc"
