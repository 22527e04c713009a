// The detail grids: each kind's design and look (marker, profit and tint
// colours, editable columns, fonts, row numbers) and the check before a save.
#include "capturas.h"
#include "common/documentos/partidas.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QTest>

#include <memory>

namespace {

struct Linea
{
    QString codigo, descripcion, unidad;
};

// Lays out a grid for one kind with lineas detail rows. Row 0 is the heading, so fijarFilas takes
// lineas + 1: 3 lines give rows 0 to 3, and the callers count detail rows from 1.
// ConfigurarPartidas is left to each test, which picks the moment and the arguments. The caller
// owns the grid.
std::unique_ptr<Rejilla> disenada(qint16 tipo, int lineas)
{
    auto g = std::make_unique<Rejilla>();
    DisenarPartidas(*g, tipo);
    g->fijarFilas(lineas + 1);
    g->resize(900, 260);
    return g;
}

// Accepts a colour when red, green and blue all lie from 231 to 255, both ends included: (231,
// 255, 240) passes, (230, 255, 255) does not. White lies inside the range too.
bool esPastel(const QColor &c)
{
    for (int x : {c.red(), c.green(), c.blue()})
        if (x < 231 || x > 255)
            return false;
    return true;
}

} // namespace

// The slots lay out a grid with DisenarPartidas, paint it with ConfigurarPartidas or test it with
// ValidarPartidas, and read the result back from the grid itself. A slot ending in _data feeds the
// slot of the same name one row at a time. Failures and refusals arrive as messages in the
// scripted interface m_ui, so its list of shown messages is part of what is compared.
class TstPartidas : public QObject
{
    Q_OBJECT

    InterfazGuion *m_ui = nullptr;
    // Declared before m_sesion because members are destroyed in reverse order: the folder is still
    // there while a remaining session is torn down. QTemporaryDir deletes it with the test object.
    QTemporaryDir m_dir;
    // Optional so that a session can be built and destroyed around each data row, while the test
    // object itself lives through the whole run.
    std::optional<SesionLimpia> m_sesion;

private Q_SLOTS:
    // Runs once, before the first init, and turns QStandardPaths to its test locations, so a run
    // does not touch the files of the person running it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // emplace destroys a session still held before it builds the new one. The error folder is
        // set through that new session, so it has to be assigned after this line.
        m_sesion.emplace();
        (*m_sesion)->carpetas.Errores = m_dir.path();
        m_ui = &InterfazGuion::instalar();
    }

    void cleanup()
    {
        // The session is dropped before the comparison, because a failing QCOMPARE returns at once
        // and would skip whatever follows it.
        m_sesion.reset();
        QCOMPARE(m_ui->faltantes(), 0);
    }

    // marcadas holds the columns whose heading carries the marker colour, utilidad the profit
    // column or -1 for a kind without one, and totales the columns tinted with ColorTotales.
    // columnas counts column 0 as well: kind 110 has 19, so its profit column 18 is the last.
    void configurar_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("columnas");
        QTest::addColumn<QList<int>>("marcadas");
        QTest::addColumn<int>("utilidad");
        QTest::addColumn<QList<int>>("totales");
        QTest::addColumn<bool>("filasTpv");
        using L = QList<int>;
        QTest::newRow("101_compras") << 101 << 17 << L{1, 2, 3, 4, 5, 7, 10, 14, 15} << -1 << L{} << false;
        QTest::newRow("102_ordenes_compra") << 102 << 14 << L{1, 2, 3, 5, 6, 8, 11} << -1 << L{} << false;
        QTest::newRow("110_pedidos") << 110 << 19 << L{1, 2, 3, 5, 6, 8, 11, 16} << 18 << L{13, 15} << false;
        // The profit column 17 of this kind is hidden by the design, as diseno checks, yet its
        // colours are expected here like those of a visible one.
        QTest::newRow("120_traspasos") << 120 << 24 << L{1, 4, 5, 7, 10, 13, 15, 23} << 17 << L{} << false;
        QTest::newRow("130_remisiones") << 130 << 20 << L{1, 2, 3, 4, 5, 7, 10, 15} << 17 << L{12, 14} << false;
        QTest::newRow("131_tpv1") << 131 << 12 << L{1, 5, 6, 7} << -1 << L{} << true;
        QTest::newRow("132_tpv2") << 132 << 10 << L{1, 5, 6} << -1 << L{} << true;
        // Column 6 is missing from the list because its marker depends on the fourth argument of
        // ConfigurarPartidas, which configurar leaves at its default. tpv3PrecioSegunAjuste covers
        // both values.
        QTest::newRow("133_tpv3") << 133 << 10 << L{1, 2} << -1 << L{} << true;
        QTest::newRow("140_cotizaciones") << 140 << 18 << L{1, 2, 3, 4, 5, 7, 10, 15} << 17 << L{12, 14} << false;
        QTest::newRow("145_produccion") << 145 << 8 << L{1, 2, 3, 4, 6} << -1 << L{} << false;
        QTest::newRow("150_facturas") << 150 << 23 << L{1, 2, 3, 4, 5, 7, 10, 13, 15} << 17 << L{12, 14} << false;
        // Same size, profit and totals as kind 150, but columns 2 and 3 carry no marker.
        QTest::newRow("151_facturas_de_remisiones")
            << 151 << 23 << L{1, 4, 5, 7, 10, 13, 15} << 17 << L{12, 14} << false;
        QTest::newRow("160_pagos_clientes") << 160 << 11 << L{8} << -1 << L{} << false;
        QTest::newRow("170_pagos_proveedores") << 170 << 12 << L{9} << -1 << L{} << false;
        QTest::newRow("180_notas_cliente") << 180 << 16 << L{1, 3, 4, 5, 6, 7, 9, 12} << -1 << L{} << false;
        QTest::newRow("190_notas_proveedor") << 190 << 15 << L{1, 3, 4, 5, 6, 7, 9, 12} << -1 << L{} << false;
        QTest::newRow("195_licitaciones") << 195 << 8 << L{1, 3, 4} << -1 << L{} << false;
        QTest::newRow("200_ajustes") << 200 << 9 << L{1, 5, 6, 8} << -1 << L{} << false;
        QTest::newRow("500_addenda") << 500 << 12 << L{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << -1 << L{} << false;
    }

    // Paints the same grid twice, first as editable and then for consultation. The second pass
    // therefore also requires the first marker colour to be replaced by ColorMarcaConsulta in each
    // marked heading.
    void configurar()
    {
        QFETCH(int, tipo);
        QFETCH(int, columnas);
        QFETCH(QList<int>, marcadas);
        QFETCH(int, utilidad);
        QFETCH(QList<int>, totales);
        QFETCH(bool, filasTpv);
        auto g = disenada(qint16(tipo), 3);
        QCOMPARE(g->columnas(), columnas);
        QCOMPARE(g->filasFijas(), 1);
        QCOMPARE(g->columnasFijas(), 1);
        for (const bool editable : {true, false}) {
            ConfigurarPartidas(*g, qint16(tipo), editable);
            const QColor marca = editable ? ColorMarcaEditable : ColorMarcaConsulta;
            // Starts at 1 because column 0 holds the row numbers and has no marker to compare.
            for (int c = 1; c < columnas; ++c) {
                const QColor encabezado = g->colorFondo(0, c);
                // The profit heading keeps its own pair of colours in both passes, so it is left
                // out of the marker comparison.
                if (c == utilidad) {
                    QCOMPARE(encabezado, ColorUtilidadFondo);
                    QCOMPARE(g->colorTexto(0, c), ColorUtilidadTexto);
                } else {
                    // Comparing two booleans checks both directions: a listed column must have the
                    // marker and an unlisted one must not. For kind 101, column 5 has to match and
                    // column 6 has to differ. The column number is printed on failure.
                    QVERIFY2((encabezado == marca) == marcadas.contains(c), qPrintable(QString::number(c)));
                }
            }
            for (int f = 1; f <= 3; ++f) {
                for (int c : totales)
                    QCOMPARE(g->colorFondo(f, c), ColorTotales);
                // The exact tint is left open: it must be pale, and rows 2 and 3 must repeat the
                // tint of row 1.
                if (utilidad >= 0) {
                    QVERIFY(esPastel(g->colorFondo(f, utilidad)));
                    QCOMPARE(g->colorFondo(f, utilidad), g->colorFondo(1, utilidad)); // one colour
                }
                QCOMPARE(g->texto(f, 0), QString::number(f));
                // rowHeight is asked with f - 1, so grid row 1 is row 0 there. The height must
                // equal the TPV height for the TPV kinds and must differ from it for the others.
                QCOMPARE(g->rowHeight(f - 1) == TwipsAPixeles(AltoFilaTpv), filasTpv);
            }
            // With no totals and no profit column nothing tints the detail rows, so an inner cell
            // has to stay white.
            if (totales.isEmpty() && utilidad < 0)
                QCOMPARE(g->colorFondo(2, 2), QColor(Qt::white));
        }
        QCOMPARE(g->fuente(0, 3).family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(g->fuente(0, 3).pointSizeF(), 8.25);
        // Column 0 uses the small font in the heading and in the rows alike, unlike the heading of
        // the data columns above.
        QCOMPARE(g->fuente(0, 0).family(), QStringLiteral("Small Fonts"));
        QCOMPARE(g->fuente(2, 0).pointSizeF(), 7.0);
        QCOMPARE(g->modoSeleccion(), Rejilla::ModoSeleccion::Libre);
        QCOMPARE(g->rectanguloFoco(), Rejilla::Foco::Solido);
        // ConfigurarPartidas reports a missing column as a message, as faltanColumnas shows, so an
        // empty list means both passes ran to their end.
        QVERIFY(m_ui->mostrados().isEmpty());
    }

    // Each row picks one column of one kind and gives what the design must leave in it. cambios is
    // the third argument of DisenarPartidas and can alter the caption and visibility of a column.
    void diseno_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("cambios");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alineacion");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("oculta");
        QTest::newRow("101_codigo") << 101 << false << 1 << QStringLiteral("Código <F1>") << 1500 << 1 << QString()
                                    << false;
        QTest::newRow("101_caducidad_cambios")
            << 101 << true << 14 << QStringLiteral("Caducidad") << 1140 << 4 << QStringLiteral("Short Date") << false;
        QTest::newRow("130_importe") << 130 << false << 6 << QStringLiteral("Importe $") << 1200 << 7
                                     << QStringLiteral("#,###.##") << false;
        // A hidden column keeps its caption, width and format, so hiding is a setting apart from
        // the width.
        QTest::newRow("120_oculta_utilidad")
            << 120 << false << 17 << QStringLiteral("Utilidad $") << 1140 << 7 << QStringLiteral("#,###.##") << true;
        QTest::newRow("120_almacen_dos_lineas") << 120 << false << 19 << QStringLiteral("Existencias\r\nAlmacen2")
                                                << 1500 << 7 << QStringLiteral("#,###.##") << false;
        // The same column as in the row above, now with cambios: the caption is empty and the
        // column hidden, while width, alignment and format stay equal.
        QTest::newRow("120_almacen_cambios")
            << 120 << true << 19 << QString() << 1500 << 7 << QStringLiteral("#,###.##") << true;
        QTest::newRow("131_precio") << 131 << false << 6 << QStringLiteral("Precio <F1>") << 1095 << 7
                                    << QStringLiteral("#,###.####") << false;
        QTest::newRow("150_ti") << 150 << false << 19 << QStringLiteral("Ti") << 600 << 4 << QStringLiteral("#,###")
                                << true;
        QTest::newRow("160_fecha_sin_formato")
            << 160 << false << 2 << QStringLiteral("Fecha") << 1200 << 7 << QString() << false;
        QTest::newRow("180_costo_cambios")
            << 180 << true << 16 << QStringLiteral("Costo $") << 1200 << 7 << QStringLiteral("#,###.##") << false;
        QTest::newRow("500_pares") << 500 << false << 4 << QStringLiteral("Pares x Punto") << 1500 << 4
                                   << QStringLiteral("#,###") << false;
    }

    // Sets no rows and calls no ConfigurarPartidas, since captions, widths, alignments, formats
    // and hiding must all be in place as soon as the design has run.
    void diseno()
    {
        QFETCH(int, tipo);
        QFETCH(bool, cambios);
        QFETCH(int, columna);
        QFETCH(QString, titulo);
        QFETCH(int, ancho);
        QFETCH(int, alineacion);
        QFETCH(QString, formato);
        QFETCH(bool, oculta);
        Rejilla g;
        DisenarPartidas(g, qint16(tipo), cambios);
        QCOMPARE(g.texto(0, columna), titulo);
        QCOMPARE(g.anchoColumna(columna), ancho);
        QCOMPARE(g.alineacionColumna(columna), alineacion);
        QCOMPARE(g.formatoColumna(columna), formato);
        QCOMPARE(g.columnaOculta(columna), oculta);
        // Captions over left-aligned columns are left-aligned, the rest centred.
        QCOMPARE(g.alineacionFija(columna), alineacion == 1 ? 1 : 4);
        // The width of the row number column depends on the kind alone: 132 gives 480, 500 gives
        // 315 and 101 gives 300.
        QCOMPARE(g.anchoColumna(0), tipo >= 131 && tipo <= 133 ? 480 : tipo == 500 ? 315 : 300);
    }

    // The mask has a test of its own because the rows of diseno do not compare masks.
    void mascaraDeLicitaciones()
    {
        Rejilla g;
        DisenarPartidas(g, TipoPartidas::Licitaciones);
        QCOMPARE(g.mascaraColumna(3), QStringLiteral(">LLL"));
    }

    void tpv3PrecioSegunAjuste_data()
    {
        QTest::addColumn<bool>("marcada");
        QTest::newRow("precio_editable") << true;
        QTest::newRow("precio_fijo") << false;
    }

    // The last argument decides whether the heading of column 6 is marked as editable. Column 2
    // must be marked with either value, which shows that the setting reaches the price column
    // alone of the two.
    void tpv3PrecioSegunAjuste()
    {
        QFETCH(bool, marcada);
        auto g = disenada(TipoPartidas::Tpv3, 2);
        ConfigurarPartidas(*g, TipoPartidas::Tpv3, true, marcada);
        QCOMPARE(g->colorFondo(0, 6) == ColorMarcaEditable, marcada);
        QCOMPARE(g->colorFondo(0, 2), ColorMarcaEditable);
    }

    // With only the heading row there is no line to tint or number, but the heading must still get
    // its marker and profit colours.
    void sinLineasNoTine()
    {
        auto g = disenada(TipoPartidas::Remisiones, 0);
        g->fijarFilas(1);
        ConfigurarPartidas(*g, TipoPartidas::Remisiones, true);
        QCOMPARE(g->colorFondo(0, 1), ColorMarcaEditable);
        QCOMPARE(g->colorFondo(0, 17), ColorUtilidadFondo);
        // A line added afterwards has the plain look until the next call.
        g->fijarFilas(2);
        QCOMPARE(g->colorFondo(1, 12), QColor(Qt::white));
        QCOMPARE(g->texto(1, 0), QString());
        // The second call tints and numbers the row added since the first, so a caller that adds
        // lines has to call it again to have them painted.
        ConfigurarPartidas(*g, TipoPartidas::Remisiones, true);
        QCOMPARE(g->colorFondo(1, 12), ColorTotales);
        QVERIFY(esPastel(g->colorFondo(1, 17)));
        QCOMPARE(g->texto(1, 0), QStringLiteral("1"));
    }

    // Kind 0 has no entry in the table of kinds. No heading is marked then, but the row numbers
    // and their small font are still applied, since they do not depend on the kind.
    void codigoFueraDeLaTabla()
    {
        Rejilla g;
        g.fijarColumnas(6);
        g.fijarFilas(3);
        g.fijarFilasFijas(1);
        g.fijarColumnasFijas(1);
        // Read before the call, so that the headings can be compared with the look the grid had on
        // its own.
        const QColor fijo = g.colorFondo(0, 1);
        ConfigurarPartidas(g, 0, true);
        for (int c = 1; c < 6; ++c)
            QCOMPARE(g.colorFondo(0, c), fijo);
        QCOMPARE(g.texto(2, 0), QStringLiteral("2"));
        QCOMPARE(g.fuente(1, 0).family(), QStringLiteral("Small Fonts"));
    }

    void faltanColumnas()
    {
        // A grid narrower than its kind: the failure is shown and what was
        // painted before it stays.
        Rejilla g;
        // Four columns are 0 to 3, while this kind also marks column 4. Headings 1 to 3 are
        // reached first, which is why column 3 is expected to keep its marker after the failure.
        g.fijarColumnas(4);
        g.fijarFilas(2);
        g.fijarFilasFijas(1);
        g.fijarColumnasFijas(1);
        ConfigurarPartidas(g, TipoPartidas::Remisiones, true);
        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
        QCOMPARE(g.colorFondo(0, 3), ColorMarcaEditable);
        // Empties the list, so that the next look at ultimo() can only find the message of the
        // second grid.
        m_ui->limpiar();
        // The check of a grid without a unit column refuses, showing why.
        Rejilla angosta;
        // Three columns are 0 to 2, which leaves no column 3 for the unit. Code and description
        // are filled in, so the row counts as a line and the check goes on to the missing column.
        angosta.fijarColumnas(3);
        angosta.fijarFilas(2);
        angosta.fijarFilasFijas(1);
        angosta.fijarTexto(1, 1, QStringLiteral("A"));
        angosta.fijarTexto(1, 2, QStringLiteral("Tornillo"));
        QVERIFY(!ValidarPartidas(angosta));
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
        m_ui->limpiar();
    }

    // Each line gives code, description and unit for columns 1 to 3. fila is the row the grid must
    // move to, or -1 where the position is not compared.
    void validar_data()
    {
        QTest::addColumn<QList<QStringList>>("lineas");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("fila");
        using F = QStringList;
        QTest::newRow("completas") << QList<F>{{"A", "Tornillo", "PZA"}, {"B", "Tuerca", "PZA"}} << true << QString()
                                   << -1;
        // The row named in the message is the grid row, the same number column 0 shows: the second
        // line is row 2. The complete line after it does not alter the refusal.
        QTest::newRow("falta_unidad_en_la_2")
            << QList<F>{{"A", "Tornillo", "PZA"}, {"B", "Tuerca", ""}, {"C", "Rondana", "PZA"}} << false
            << QStringLiteral("Se requiere una descripción ó unidad para la fila: 2") << 2;
        QTest::newRow("falta_descripcion")
            << QList<F>{{"A", "", "PZA"}} << false
            << QStringLiteral("Se requiere una descripción ó unidad para la fila: 1") << 1;
        // The code alone decides whether a row is a line. This one has a description and a unit
        // but no code, so no line is found and there is no row to move to.
        QTest::newRow("sin_codigo_es_vacia") << QList<F>{{"", "Tornillo", "PZA"}} << false
                                             << QStringLiteral("Se requiere al menos el registro de una partida") << -1;
        // Two blanks are a code, because it is not trimmed before the test. The row then counts as
        // a line and is refused for its missing description and unit.
        QTest::newRow("codigo_de_blancos_cuenta")
            << QList<F>{{"  ", "", ""}} << false
            << QStringLiteral("Se requiere una descripción ó unidad para la fila: 1") << 1;
        // A row without a code is skipped wherever it stands, so the complete second row is enough
        // to pass.
        QTest::newRow("fila_vacia_antes") << QList<F>{{"", "", ""}, {"B", "Tuerca", "PZA"}} << true << QString() << -1;
    }

    void validar()
    {
        QFETCH(QList<QStringList>, lineas);
        QFETCH(bool, valida);
        QFETCH(QString, mensaje);
        QFETCH(int, fila);
        auto g = disenada(TipoPartidas::Remisiones, int(lineas.size()));
        for (int i = 0; i < lineas.size(); ++i)
            for (int c = 0; c < 3; ++c)
                g->fijarTexto(i + 1, c + 1, lineas.at(i).at(c));
        QCOMPARE(ValidarPartidas(*g), valida);
        // A refusal shows exactly one message and a pass shows none, so the caller of
        // ValidarPartidas has nothing to add.
        QCOMPARE(m_ui->mostrados().size(), mensaje.isEmpty() ? 0 : 1);
        if (!mensaje.isEmpty()) {
            QCOMPARE(m_ui->ultimo().texto, mensaje);
            QCOMPARE(m_ui->ultimo().icono, Icono::Exclamacion);
            QCOMPARE(m_ui->ultimo().titulo, QStringLiteral("Veltrano"));
        }
        // After a refusal over one row the current cell is its code column, ready for the
        // correction.
        if (fila > 0) {
            QCOMPARE(g->fila(), fila);
            QCOMPARE(g->columna(), 1);
        }
    }

    // Pictures of a few laid-out grids for a person to look at, when asked
    // for (VELTRANO_CAPTURAS names the folder).
    void imagenesParaMirar_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("editable");
        QTest::newRow("130") << 130 << true;
        QTest::newRow("133") << 133 << true;
        QTest::newRow("170") << 170 << false;
        QTest::newRow("200") << 200 << true;
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        QFETCH(int, tipo);
        QFETCH(bool, editable);
        const QString carpeta = CarpetaCapturas();
        // Six rows for three filled lines, so the picture also shows how empty rows are painted.
        auto g = disenada(qint16(tipo), 6);
        const QList<QStringList> lineas = {
            {"TOR-001", "TORNILLO HEXAGONAL 1/4", "PZA", "12", "3.5", "42"},
            {"TUE-014", "TUERCA DE SEGURIDAD", "PZA", "100", "0.85", "85"},
            {"ROND-7", "RONDANA PLANA", "KG", "2.5", "116", "290"},
        };
        for (int f = 0; f < lineas.size(); ++f)
            for (int c = 0; c < lineas.at(f).size() && c + 1 < g->columnas(); ++c)
                g->fijarTexto(f + 1, c + 1, lineas.at(f).at(c));
        ConfigurarPartidas(*g, qint16(tipo), editable);
        g->show();
        // Waits until the window is really on screen, and fails after the time limit instead of
        // saving a picture of a window that was not shown.
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->fijarCelda(2, 1);
        // The kind goes into the file name, so 130 is saved as grid-130.png and the rows do not
        // overwrite one another.
        QVERIFY(g->grab().save(QDir(carpeta).filePath(QStringLiteral("grid-%1.png").arg(tipo))));
    }
};

VELTRANO_PRUEBA(TstPartidas)
#include "tst_partidas.moc"
