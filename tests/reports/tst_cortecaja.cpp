// The cash cut on a real company database of each kind: today's delivery
// notes as the point of sale stores them (three stores, two series, an
// agent of no row, a note billed by an invoice without series, a cancelled
// note whose figures the cancel zeroed, a note without lines, a line of no
// brand row, two brands of one name), each entry's rows and sums worked out
// by hand, and the dialog's keys, resets and messages with a scripted ui.
#include "common/sesion/entorno.h"
#include "platform/manejadores/manejadores.h"
#include "pos/guardadoventa/guardadoventa.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"
#include "reports/corte/layoutscorte.h"
#include "reports/corte/rptdocumentos2.h"
#include "reports/instalarreportes.h"

#include "capturas.h"
#include "empresademo.h"
#include "filaprueba.h"
#include "filasiguales.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sesionprueba.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>

#include <QtTest>

#include <memory>

namespace {

// What the modal preview printed, read while it waits and then closed.
struct Impreso
{
    // Name of the layout the preview was opened with, compared with LayoutCorte for the entry
    // chosen.
    QString layout;
    DocumentoReporte documento;
    // Stays false when Ver_Click ended without a preview, which is what a selection without rows
    // must give.
    bool mostrado = false;
    // The texts that a control printed, in page order and then in the order of the elements on the
    // page. The name is matched without regard to case, so a heading with the same name as its
    // field is returned too, ahead of the values.
    QStringList textos(const QString &control) const
    {
        QStringList r;
        for (const PaginaReporte &p : documento.paginas)
            for (const ElementoPagina &e : p.elementos)
                if (e.control.compare(control, Qt::CaseInsensitive) == 0 && e.tipo == TipoElementoPagina::Texto)
                    r << e.texto;
        return r;
    }
};

// Presses Ver and returns what the preview held. Ver_Click does not return while the modal preview
// is open, so a timer started beforehand does the work from inside the preview's own event loop:
// it finds the window, copies its document and closes it, which lets Ver_Click go on. If no
// preview opens, the result comes back with mostrado false.
Impreso verCorte(RteDocumentos2 &dialogo, const QString &captura = {})
{
    Impreso r;
    QTimer espera;
    espera.setInterval(10);
    // Captures by reference are valid here because the timer is local and stops before the
    // function returns.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *v = qobject_cast<FrmVistaReporte *>(w);
            // Skips other top-level windows, and a preview that exists but is not on screen yet;
            // the next tick looks again.
            if (!v || !v->isVisible())
                continue;
            // Stopped before anything else, because the qWait below runs the event loop and a
            // further tick would enter this code again.
            espera.stop();
            r.mostrado = true;
            r.layout = v->nombre();
            // The document is taken before close(), while the window that holds it surely exists.
            r.documento = v->documento();
            if (!captura.isEmpty()) {
                v->resize(1024, 768);
                QTest::qWait(50);
                v->grab().save(QDir(CarpetaCapturas()).filePath(captura));
            }
            v->close();
        }
    });
    espera.start();
    dialogo.Ver_Click();
    // Needed when no preview appeared, as the timer is then still running.
    espera.stop();
    return r;
}

// The day the clock is fixed to. The seeded notes, the dialog's opening dates and the expected
// 17-dic-26 all hang on it.
const QDate kHoy(2026, 12, 17);

} // namespace

class TstCorteCaja : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Holds the program's clock at kHoy from init until cleanup resets it.
    std::unique_ptr<RelojFijo> m_reloj;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Stores a note whose key is its folio and series, such as 1-T. Several columns are derived
    // from the folio so that the expected lists can tell the notes apart: credit days are folio *
    // 15, and folio 2 belongs to customer 2 while the others belong to customer 1. status holds
    // POR FACTURAR, BAJA or the key of the invoice that billed the note.
    void nota(const QString &serie, int folio, int agente, int tienda, double subtotal, double iva,
              const QString &status, const QDate &dia = kHoy)
    {
        const QDateTime momento(dia, QTime(12, 30));
        InsertarFilaValida(bd(), "remisiones",
                           {{"remision", QStringLiteral("%1-%2").arg(folio).arg(serie)},
                            {"serie", serie},
                            {"folio", folio},
                            {"cliente", folio == 2 ? 2 : 1},
                            {"agente", agente},
                            {"plazo", folio * 15},
                            {"tienda", tienda},
                            {"fecha", momento},
                            {"hora", momento},
                            {"subtotal", subtotal},
                            {"importe", subtotal},
                            {"iva", iva},
                            {"total", subtotal + iva},
                            {"status", status}});
    }
    // Stores one line of a note already inserted. The line's amounts are given separately and are
    // not checked against the note's, so a caller has to make them add up: 60 and 40 for the 100
    // of 1-T.
    void linea(const QString &remision, int item, const QString &codigo, double cantidad, double subtotal, double iva)
    {
        InsertarFilaValida(bd(), "remisiones detalles",
                           {{"remision", remision},
                            {"item", item},
                            {"codigo", codigo},
                            {"descripcion", QString(QStringLiteral("PRODUCTO ") + codigo)},
                            {"cantidad", cantidad},
                            {"subtotal", subtotal},
                            {"iva", iva},
                            {"total", subtotal + iva}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Sends QStandardPaths to its test locations, so the run does not touch the user's own
        // files. InstalarReportes then registers the dialog that some tests open by name.
        QStandardPaths::setTestModeEnabled(true);
        InstalarReportes();
    }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_reloj = std::make_unique<RelojFijo>(kHoy);
        // Two different names, so that empresaLegal can tell which of them the layout prints.
        entorno().empresa.Empresa = QStringLiteral("FERRETERIA");
        entorno().empresa.Nombre = QStringLiteral("FERRETERIA SA DE CV");
        // Brands 5 and 7 share the name CINCO, and product D4 points to brand 99, which has no
        // row. The brand summaries must join the first two and leave out the last.
        InsertarFilasValidas(bd(), {FilaDe("clientes", {{"numero", 1}, {"nombre", "UNO"}}),
                                    FilaDe("clientes", {{"numero", 2}, {"nombre", "DOS"}}),
                                    FilaDe("agentes", {{"numero", 10}, {"nombre", "DIEZ"}}),
                                    FilaDe("agentes", {{"numero", 20}, {"nombre", "VEINTE"}}),
                                    FilaDe("marcas", {{"numero", 5}, {"nombre", "CINCO"}}),
                                    FilaDe("marcas", {{"numero", 6}, {"nombre", "SEIS"}}),
                                    FilaDe("marcas", {{"numero", 7}, {"nombre", "CINCO"}}),
                                    FilaDe("productos", {{"codigo", "A1"}, {"producto", "A1"}, {"marca", 5}}),
                                    FilaDe("productos", {{"codigo", "B2"}, {"producto", "B2"}, {"marca", 6}}),
                                    FilaDe("productos", {{"codigo", "C3"}, {"producto", "C3"}, {"marca", 7}}),
                                    FilaDe("productos", {{"codigo", "D4"}, {"producto", "D4"}, {"marca", 99}})});
        // The sums expected below come from these notes. Subtotals for agent 10 are 10 + 100 + 0 +
        // 20 = 130, for agent 20 they are 50 and for agent 99 they are 10, together 190. With tax
        // the three are 147.60, 58.00 and 10.00, together 215.60.
        nota("T", 1, 10, 1, 100, 16, "POR FACTURAR");
        linea("1-T", 1, "A1", 2, 60, 9.6);
        linea("1-T", 2, "B2", 1, 40, 6.4);
        nota("T", 2, 20, 2, 50, 8, "3-F");
        linea("2-T", 1, "C3", 3, 50, 8);
        // Cancelled: the cancel zeroed the note and its lines.
        nota("T", 3, 10, 1, 0, 0, "BAJA");
        linea("3-T", 1, "A1", 0, 0, 0);
        // Billed by an invoice without series; no lines.
        nota("T", 4, 99, 1, 10, 0, "88");
        nota("T", 5, 10, 1, 20, 0, "POR FACTURAR");
        linea("5-T", 1, "D4", 1, 20, 0);
        nota("S", 1, 10, 3, 10, 1.6, "POR FACTURAR");
        linea("1-S", 1, "A1", 1, 10, 1.6);
        // Yesterday's note, large enough that a sum that let it through would be plainly wrong.
        nota("T", 6, 10, 1, 1000, 0, "POR FACTURAR", kHoy.addDays(-1));
        linea("6-T", 1, "A1", 1, 1000, 0);
    }
    void cleanup()
    {
        // Read before the session goes, since the scripted ui belongs to it.
        QCOMPARE(ui().faltantes(), 0);
        m_reloj.reset();
        m_sesion.reset();
    }

    void abreDesdeElRegistro()
    {
        // Opened through the window registry by name. The factory gets no parent, so the
        // unique_ptr is the owner.
        std::unique_ptr<QWidget> w(manejadores().ventanas.value("RteDocumentos2")(nullptr));
        auto *d = qobject_cast<RteDocumentos2 *>(w.get());
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Relación de remisiones por agentes"));
        QCOMPARE(d->dFecha->date(), kHoy);
        QCOMPARE(d->aFecha->date(), kHoy);
        QCOMPARE(d->Tienda->currentText(), QStringLiteral("TODOS"));
        QVERIFY(d->Opcion(0)->isChecked());
        QVERIFY(d->Option1->isChecked());
        // The dialog opens on today alone; clicking the dates' label widens both boxes to the
        // whole month, December 1 to 31.
        d->lblFechas_Click();
        QCOMPARE(d->dFecha->date(), QDate(2026, 12, 1));
        QCOMPARE(d->aFecha->date(), QDate(2026, 12, 31));
    }

    // Each entry over today's notes: what its layout prints.
    void entradas_data()
    {
        // entrada is the index of the option button, tienda the index in the store box with 0 for
        // all, and status picks all, billed or cancelled notes as 0, 1 and 2. control names the
        // printed control whose texts are compared.
        QTest::addColumn<int>("entrada");
        QTest::addColumn<int>("tienda");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("textos");
        // Per agent; an agent of no row groups with an empty name; the
        // cancelled note adds 0. Agent 10: 10 + 100 + 0 + 20.
        QTest::newRow("Ventas grupos") << 0 << 0 << 0 << "NombreAgente" << QStringList{"DIEZ", "VEINTE", ""};
        // One figure for each agent group and then the report's total.
        QTest::newRow("Ventas sumas") << 0 << 0 << 0 << "SumaSubTotal"
                                      << QStringList{"130.00", "50.00", "10.00", "190.00"};
        QTest::newRow("Ventas sin renglones") << 0 << 0 << 0 << "Remision" << QStringList{};
        // Ordered by agent, then series, then folio: four notes of agent 10, one of agent 20 and
        // one of agent 99.
        QTest::newRow("Detalles") << 1 << 0 << 0 << "Remision" << QStringList{"1-S", "1-T", "3-T", "5-T", "2-T", "4-T"};
        QTest::newRow("Detalles sumas") << 1 << 0 << 0 << "SumaTotal"
                                        << QStringList{"147.60", "58.00", "10.00", "215.60"};
        // Every column of a note line, in the order above: days of credit
        // (15 per folio), customer, status, day, tax. A heading of the same
        // text as its field's name prints first.
        QTest::newRow("Detalles dias") << 1 << 0 << 0 << "Plazo" << QStringList{"15", "15", "45", "75", "30", "60"};
        QTest::newRow("Detalles clientes") << 1 << 0 << 0 << "Numero" << QStringList{"1", "1", "1", "1", "2", "1"};
        QTest::newRow("Detalles status") << 1 << 0 << 0 << "Status"
                                         << QStringList{"Status", "POR FACTURAR", "POR FACTURAR",
                                                        "BAJA",   "POR FACTURAR", "3-F",
                                                        "88"};
        QTest::newRow("Detalles fechas") << 1 << 0 << 0 << "Fecha"
                                         << QStringList{"Fecha",     "17-dic-26", "17-dic-26", "17-dic-26",
                                                        "17-dic-26", "17-dic-26", "17-dic-26"};
        QTest::newRow("Detalles iva") << 1 << 0 << 0 << "Iva"
                                      << QStringList{"Iva", "1.60", "16.00", "0.00", "0.00", "8.00", "0.00"};
        // By folio then series; a note without lines has an empty quantity.
        QTest::newRow("Ticket") << 2 << 0 << 0 << "Cantidad" << QStringList{"1.00", "3.00", "3.00", "0.00", "", "1.00"};
        QTest::newRow("Ticket total") << 2 << 0 << 0 << "SumaTotal" << QStringList{"215.60"};
        // Two brands of one name share a group; the line of no brand row
        // counts nowhere here.
        QTest::newRow("Resumen marcas") << 3 << 0 << 0 << "Nombre" << QStringList{"CINCO", "SEIS"};
        // CINCO adds the A1 lines, 60 + 10 + 0, and the C3 line of the other brand of that name,
        // 50, giving 120. SEIS is the single B2 line, 40.
        QTest::newRow("Resumen s") << 3 << 0 << 0 << "s" << QStringList{"120.00", "40.00"};
        // The notes total 215.60, but the summary reads lines with a known brand: without 5-T,
        // whose product has no brand row, and 4-T, which has no lines, 20 and 10 drop out and
        // 185.60 remains.
        QTest::newRow("Resumen totales") << 3 << 0 << 0 << "Sumat" << QStringList{"185.60"};
        QTest::newRow("Resumen Detalle") << 4 << 0 << 0 << "Descripcion"
                                         << QStringList{"PRODUCTO A1", "PRODUCTO C3", "PRODUCTO B2"};
        // The highest folio of each series among the lines that count. T stops at 3, not 5,
        // because 4-T has no lines and the brand of 5-T's product has no row. The cancelled 3-T
        // still counts, as its line is stored with zeros.
        QTest::newRow("Resumen Folios") << 5 << 0 << 0 << "fmax" << QStringList{"1", "3"};
        QTest::newRow("Resumen Folios series") << 5 << 0 << 0 << "Serie" << QStringList{"S", "T"};
        QTest::newRow("TIENDA 2") << 1 << 2 << 0 << "Remision" << QStringList{"2-T"};
        QTest::newRow("TIENDA 2 resumen") << 3 << 2 << 0 << "Nombre" << QStringList{"CINCO"};
        // Billed, with or without the invoice's series.
        QTest::newRow("Facturados") << 1 << 0 << 1 << "Remision" << QStringList{"2-T", "4-T"};
        QTest::newRow("Bajas") << 2 << 0 << 2 << "Remision" << QStringList{"3-T"};
    }
    void entradas()
    {
        QFETCH(int, entrada);
        QFETCH(int, tienda);
        QFETCH(int, status);
        QFETCH(QString, control);
        QFETCH(QStringList, textos);
        RteDocumentos2 d;
        d.Opcion(entrada)->setChecked(true);
        d.Tienda->setCurrentIndex(tienda);
        (status == 1 ? d.Option2 : status == 2 ? d.Option3 : d.Option1)->setChecked(true);
        const Impreso p = verCorte(d);
        // If no preview came, the first message the dialog showed becomes the failure text;
        // value(0) gives an empty one when there was none.
        QVERIFY2(p.mostrado, qPrintable(ui().mostrados().value(0).texto));
        QCOMPARE(p.layout, LayoutCorte(entrada));
        // A grouped layout writes its data rows once per group: the group
        // headings of the empty agent's name print as empty text.
        QCOMPARE(p.textos(control), textos);
    }

    // Notes of amounts of four decimals: every printed total is the sum of
    // the figures printed above it, and the notes' total what their tickets
    // charged, 335.91 + 183.88 + 1,100.00 + 605.71 = 2,225.50 (their
    // unrounded sum, 2,225.4886, would print 2,225.49); the tax likewise,
    // 46.34 + 25.37 + 151.73 + 83.55 = 306.99 (unrounded 306.9744).
    void centavosQueSuman_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("textos");
        // The first text is the column's heading, and the four amounts follow in folio order.
        QTest::newRow("Detalles totales")
            << int(CoDetalles) << "Total" << QStringList{"Total", "335.91", "183.88", "1,100.00", "605.71"};
        // The figure appears twice: all four notes belong to agent 10, so the group's sum and the
        // report's total are equal.
        QTest::newRow("Detalles suma total") << int(CoDetalles) << "SumaTotal" << QStringList{"2,225.50", "2,225.50"};
        QTest::newRow("Detalles iva") << int(CoDetalles) << "Iva"
                                      << QStringList{"Iva", "46.34", "25.37", "151.73", "83.55"};
        QTest::newRow("Detalles suma iva") << int(CoDetalles) << "SumaIva" << QStringList{"306.99", "306.99"};
        QTest::newRow("Detalles suma subtotal")
            << int(CoDetalles) << "SumaSubTotal" << QStringList{"1,918.51", "1,918.51"};
        QTest::newRow("Ventas suma total") << int(CoVentas) << "SumaTotal" << QStringList{"2,225.50", "2,225.50"};
        QTest::newRow("Ticket suma total") << int(CoTicket) << "SumaTotal" << QStringList{"2,225.50"};
        // Each note has a brand of its own, so each rounded figure is one line's subtotal: 289.57
        // + 158.51 + 948.27 + 522.16 = 1,918.51, and adding the tax of 306.99 gives the 2,225.50
        // of the notes.
        QTest::newRow("Resumen subtotales")
            << int(CoResumen) << "s" << QStringList{"289.57", "158.51", "948.27", "522.16"};
        QTest::newRow("Resumen suma subtotal") << int(CoResumen) << "Sumas" << QStringList{"1,918.51"};
        QTest::newRow("Resumen suma iva") << int(CoResumen) << "Sumai" << QStringList{"306.99"};
        QTest::newRow("Resumen suma total") << int(CoResumen) << "Sumat" << QStringList{"2,225.50"};
        // A series sums its lines' stored amounts in one figure, 2,225.4886:
        // it prints 2,225.49, and so does the total over it.
        QTest::newRow("Resumen Folios total") << int(CoResumenFolios) << "t" << QStringList{"2,225.49"};
        QTest::newRow("Resumen Folios suma total") << int(CoResumenFolios) << "Sumat" << QStringList{"2,225.49"};
    }
    void centavosQueSuman()
    {
        QFETCH(int, entrada);
        QFETCH(QString, control);
        QFETCH(QStringList, textos);
        // Three days back, a day on which init stored nothing, so the four notes below are the
        // whole selection.
        const QDate dia = kHoy.addDays(-3);
        const struct
        {
            const char *codigo;
            int marca;
            const char *nombre;
            double subtotal, iva;
        } notas[] = {
            {"E1", 11, "ONCE", 289.5701, 46.3361},
            {"E2", 12, "DOCE", 158.5101, 25.3661},
            {"E3", 13, "TRECE", 948.2739, 151.7261},
            {"E4", 14, "CATORCE", 522.1601, 83.5461},
        };
        int folio = 0;
        // Each note gets its own brand, product and single line, with the line's amounts equal to
        // the note's. That way the layouts built on notes and those built on lines work on the
        // same figures.
        for (const auto &n : notas) {
            ++folio;
            InsertarFilasValidas(
                bd(), {FilaDe("marcas", {{"numero", n.marca}, {"nombre", n.nombre}}),
                       FilaDe("productos", {{"codigo", n.codigo}, {"producto", n.codigo}, {"marca", n.marca}})});
            nota("C", folio, 10, 1, n.subtotal, n.iva, "POR FACTURAR", dia);
            linea(QStringLiteral("%1-C").arg(folio), 1, QString::fromLatin1(n.codigo), 1, n.subtotal, n.iva);
        }
        RteDocumentos2 d;
        d.dFecha->setDate(dia);
        d.aFecha->setDate(dia);
        d.Opcion(entrada)->setChecked(true);
        const Impreso p = verCorte(d);
        QVERIFY2(p.mostrado, qPrintable(ui().mostrados().value(0).texto));
        QStringList impresos = p.textos(control);
        // The brands come in the order the database gives them.
        if (control == QLatin1String("s")) {
            // Both lists are sorted as texts, so the amounts are compared whatever the order of
            // the groups.
            impresos.sort();
            textos.sort();
        }
        QCOMPARE(impresos, textos);
    }

    // Each entry's rows as the dialog reads them: those of its command read
    // whole, a note without agent among them (under no agent, first on the
    // file kind and last on the server, as each orders a null).
    void filasComoElComando_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<int>("tienda");
        QTest::addColumn<int>("status");
        QTest::newRow("Ventas") << int(CoVentas) << 0 << 0;
        QTest::newRow("Detalles") << int(CoDetalles) << 0 << 0;
        QTest::newRow("Detalles TIENDA 1") << int(CoDetalles) << 1 << 0;
        QTest::newRow("Detalles facturados") << int(CoDetalles) << 0 << 1;
        QTest::newRow("Ticket") << int(CoTicket) << 0 << 0;
        QTest::newRow("Resumen") << int(CoResumen) << 0 << 0;
        QTest::newRow("Resumen Detalle") << int(CoResumenDetalle) << 0 << 0;
        QTest::newRow("Resumen Detalle TIENDA 1") << int(CoResumenDetalle) << 1 << 0;
        QTest::newRow("Resumen Folios") << int(CoResumenFolios) << 0 << 0;
    }
    void filasComoElComando()
    {
        QFETCH(int, entrada);
        QFETCH(int, tienda);
        QFETCH(int, status);
        // The note is stored with agent 10 and then set to null by a direct update, which reaches
        // the case of no agent at all. That differs from 4-T, whose agent number exists but has no
        // row.
        nota("T", 7, 10, 1, 5, 0, "POR FACTURAR");
        bd().ejecutar(QStringLiteral("update remisiones set agente = null where remision = '7-T'"));
        // And a line of a brand without name, which heads a summary's group
        // of no lines.
        InsertarFilasValidas(bd(), {FilaDe("marcas", {{"numero", 8}}),
                                    FilaDe("productos", {{"codigo", "E5"}, {"producto", "E5"}, {"marca", 8}})});
        bd().ejecutar(QStringLiteral("update marcas set nombre = null where numero = 8"));
        linea("7-T", 1, "E5", 1, 5, 0);
        FiltrosCorte f;
        f.desde = f.hasta = kHoy;
        f.tienda = tienda;
        // The data above uses just 0 and 1 for status; anything but 1 reads all notes.
        f.status = status == 1 ? StatusCorte::Facturados : StatusCorte::Todos;
        const FilasReporte comando = LeerFilasReporte(bd(), ComandoCorte(entrada, f));
        // Two empty results would compare as equal, so the command must give at least one row.
        QVERIFY(comando.filas() > 0);
        mismasFilas(FilasCorte(bd(), entrada, f), comando);
    }

    // The brand box: reset by the entries it does not limit, kept by the
    // summaries, which it limits.
    void marca_data()
    {
        // caja and etiqueta are what the brand box and its label must show after the preview: 0
        // and F1 once reset, 6 and SEIS when kept. The sums show whether the brand limited the
        // rows: 215.60 is the full day, while the 40.00 of the folios summary is brand 6 alone.
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("Ventas") << 0 << "0"
                                << "F1"
                                << "SumaSubTotal" << QStringList{"130.00", "50.00", "10.00", "190.00"};
        QTest::newRow("Detalles") << 1 << "0"
                                  << "F1"
                                  << "SumaSubTotal" << QStringList{"130.00", "50.00", "10.00", "190.00"};
        QTest::newRow("Ticket") << 2 << "0"
                                << "F1"
                                << "SumaTotal" << QStringList{"215.60"};
        QTest::newRow("Resumen") << 3 << "6"
                                 << "SEIS"
                                 << "Nombre" << QStringList{"SEIS"};
        QTest::newRow("Resumen Folios") << 5 << "6"
                                        << "SEIS"
                                        << "Sumas" << QStringList{"40.00"};
    }
    void marca()
    {
        QFETCH(int, entrada);
        QFETCH(QString, caja);
        QFETCH(QString, etiqueta);
        QFETCH(QString, control);
        QFETCH(QStringList, textos);
        RteDocumentos2 d;
        d.show();
        d.activateWindow();
        // Focus changes reach the boxes only in an active window, and the look-up of the brand's
        // name depends on them.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Datos(3)->setFocus();
        QTest::keyClicks(d.Datos(3), "6");
        // Moving the focus away is what makes the box look up its number, so the label can be
        // checked on the next line.
        d.Salir->setFocus();
        QCOMPARE(d.Nombre(3)->text(), QStringLiteral("SEIS"));
        // The entry is chosen after the brand has been typed, so a reset has something to clear.
        d.Opcion(entrada)->setChecked(true);
        const Impreso p = verCorte(d);
        QVERIFY(p.mostrado);
        QCOMPARE(d.Datos(3)->text(), caja);
        QCOMPARE(d.Nombre(3)->text(), etiqueta);
        QCOMPARE(p.textos(control), textos);
    }

    void serie_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("Resumen, todas") << 3 << ""
                                        << "Serie: TODAS";
        QTest::newRow("Resumen Detalle, S") << 4 << "S"
                                            << "Serie: S";
    }
    void serie()
    {
        QFETCH(int, entrada);
        QFETCH(QString, serie);
        QFETCH(QString, etiqueta);
        RteDocumentos2 d;
        d.Datos(2)->setText(serie);
        d.Opcion(entrada)->setChecked(true);
        const Impreso p = verCorte(d);
        QVERIFY(p.mostrado);
        // The first text printed under this name is the heading with the chosen series. value(0)
        // gives an empty text, and so a readable failure, if nothing was printed.
        QCOMPARE(p.textos("Serie").value(0), etiqueta);
    }

    // Nothing selected: the layout's message, no preview; the dialog keeps
    // its inputs. A box of no number reads as ValorNumerico reads it.
    void sinFilas()
    {
        RteDocumentos2 d;
        // Tomorrow has no notes, so the selection is empty.
        d.dFecha->setDate(kHoy.addDays(1));
        d.Datos(0)->setText("12abc");
        const Impreso p = verCorte(d);
        QVERIFY(!p.mostrado);
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().mostrados().at(0).texto, QStringLiteral("No existen registros en la base de datos"));
        // The leading digits are kept and the rest dropped: 12abc is written back as 12.
        QCOMPARE(d.Datos(0)->text(), QStringLiteral("12"));
        QCOMPARE(d.dFecha->date(), kHoy.addDays(1));
    }

    // The company's legal name over the agents' layout.
    void empresaLegal()
    {
        RteDocumentos2 d;
        const Impreso p = verCorte(d);
        // The layout prints the company's Nombre, not the shorter Empresa that init set beside it.
        QCOMPARE(p.textos("EMPRESA").value(0), QStringLiteral("FERRETERIA SA DE CV"));
    }

    void teclas_data()
    {
        // desde and hasta are object names of the dialog's controls. Enter and the arrows walk
        // through the controls in order. Escape goes to Salir first, and from Ver or Salir it
        // returns to the first box.
        QTest::addColumn<QString>("desde");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("hasta");
        QTest::newRow("Enter en caja") << "Datos0" << int(Qt::Key_Return) << "Datos1";
        QTest::newRow("abajo en caja") << "Datos1" << int(Qt::Key_Down) << "Datos2";
        QTest::newRow("arriba en caja") << "Datos1" << int(Qt::Key_Up) << "Datos0";
        QTest::newRow("Esc en caja") << "Datos2" << int(Qt::Key_Escape) << "Salir";
        QTest::newRow("Enter en opción") << "Opcion2" << int(Qt::Key_Return) << "Opcion3";
        QTest::newRow("Esc en opción") << "Opcion2" << int(Qt::Key_Escape) << "Salir";
        QTest::newRow("Enter en aFecha") << "aFecha" << int(Qt::Key_Return) << "Tienda";
        QTest::newRow("Esc en aFecha") << "aFecha" << int(Qt::Key_Escape) << "Salir";
        QTest::newRow("Esc en Ver") << "Ver" << int(Qt::Key_Escape) << "Datos0";
        QTest::newRow("Esc en Salir") << "Salir" << int(Qt::Key_Escape) << "Datos0";
    }
    void teclas()
    {
        QFETCH(QString, desde);
        QFETCH(int, tecla);
        QFETCH(QString, hasta);
        RteDocumentos2 d;
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto *w = d.findChild<QWidget *>(desde);
        QVERIFY(w);
        w->setFocus();
        QTest::keyClick(w, Qt::Key(tecla));
        // The key must move the focus and leave the dialog open, Escape included.
        QVERIFY(d.isVisible());
        QVERIFY(QApplication::focusWidget());
        QWidget *f = QApplication::focusWidget();
        // The focus may sit on an unnamed inner widget of a composite control, so the search
        // climbs to the nearest ancestor that has a name.
        while (f && f->objectName().isEmpty())
            f = f->parentWidget();
        QCOMPARE(f ? f->objectName() : QString(), hasta);
    }

    // A sale of the point of sale on the demo company: the cut adds what the
    // sale stored, two hammers at 116.00 with tax, 232.00.
    void ventaDelPuntoDeVenta()
    {
        // A company of its own: the demo's catalogs.
        m_sesion.reset();
        // The old session was released first; assigning alone would build the new one while the
        // old still existed. The clock set by init stays in force.
        m_sesion = std::make_unique<SesionPrueba>();
        CargarEmpresaDemo(bd());
        VentaTpvAGuardar v;
        v.pantalla = 2;
        v.serie = QStringLiteral("A");
        v.cobro.tipo = QStringLiteral("TICKET");
        v.cobro.cliente = 1;
        v.agente = 4;
        v.impuesto = 16;
        LineaVentaTpv l;
        l.Item = 1;
        l.Codigo = QStringLiteral("HM-0001");
        l.Descripcion = QStringLiteral("MARTILLO");
        l.Unidad = QStringLiteral("PIEZA");
        l.Cantidad = 2;
        // The price already includes the 16 % tax, so the sale is 2 * 116 = 232.00 and no tax is
        // added on top.
        l.Precio = 116;
        l.Impuesto = 16;
        v.lineas = {l};
        v.usuario = QStringLiteral("CAJERO");
        v.equipo = QStringLiteral("CAJA1");
        v.tienda = 1;
        // The sale falls on the fixed day, so the dates the dialog opens with include it.
        v.hora = QDateTime(kHoy, QTime(10, 15));
        const ResultadoVentaTpv r = GuardarVentaTpv(bd(), v);
        QVERIFY2(r.guardada, qPrintable(r.rechazo));
        const double guardado =
            bd().escalar(QStringLiteral("select total from remisiones where remision = ?"), {r.clave}).toDouble();
        // The stored total is checked first, so a later mismatch points to the report and not to
        // the saving of the sale.
        QCOMPARE(guardado, 232.0);
        std::unique_ptr<QWidget> w(manejadores().ventanas.value("RteDocumentos2")(nullptr));
        auto *d = qobject_cast<RteDocumentos2 *>(w.get());
        d->Opcion(CoTicket)->setChecked(true);
        Impreso p = verCorte(*d);
        QCOMPARE(p.textos("SumaTotal"), QStringList{"232.00"});
        QCOMPARE(p.textos("SumaCantidad"), QStringList{"2.00"});
        d->Opcion(CoVentas)->setChecked(true);
        p = verCorte(*d);
        QCOMPARE(p.textos("NombreAgente"), QStringList{"CASTILLO VEGA PATRICIA"});
        // The agent's group and the report's total, equal because there is a single sale.
        QCOMPARE(p.textos("SumaTotal"), (QStringList{"232.00", "232.00"}));
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        RteDocumentos2 d;
        d.resize(1024, 768);
        d.show();
        QTest::qWait(50);
        QVERIFY(d.grab().save(QDir(CarpetaCapturas()).filePath("RteDocumentos2.png")));
        d.Opcion(1)->setChecked(true);
        QVERIFY(verCorte(d, "PrnDocumentos04.png").mostrado);
        d.Opcion(3)->setChecked(true);
        QVERIFY(verCorte(d, "PrnDocumentos06.png").mostrado);
    }
};

VELTRANO_PRUEBA(TstCorteCaja)
#include "tst_cortecaja.moc"
