// The delivery-note reports' statements and layouts on a real company
// database of each kind, over one small seeded month worked out by hand: a
// note not yet billed, one billed by an invoice with series, one by an
// invoice without series (its key has no hyphen), a cancelled note of
// subtotal 0 without lines, a note of no customer row and of no method row,
// one of no agent row, and one note outside the month.
#include "common/texto/formato.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/inicioreporte.h"
#include "reports/remisiones/layoutsremisiones.h"
#include "reports/remisiones/sentenciasremisiones.h"
#include "reports/ventas/layoutsventas.h"

#include "filaprueba.h"
#include "filasiguales.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QStandardPaths>

#include <QtTest>

#include <memory>

namespace {

using FilasRem = QList<QVariantList>;

FilasRem filasDe(const BaseDatos &bd, const SentenciaVentas &s, const QList<int> &columnas)
{
    Consulta c(bd, s.sql);
    c.enlazar(s.valores);
    c.ejecutar();
    FilasRem r;
    while (c.siguiente()) {
        QVariantList fila;
        for (int i : columnas) {
            const QVariant v = c.valor(i);
            fila << (v.isNull() ? QVariant() : EsNumero(v) ? QVariant(v.toDouble()) : QVariant(v.toString()));
        }
        r << fila;
    }
    return r;
}

FiltrosRemisiones octubre()
{
    FiltrosRemisiones f;
    f.desde = QDate(2013, 10, 1);
    f.hasta = QDate(2013, 10, 31);
    return f;
}

// The texts a control printed, page after page.
QStringList impresos(const DocumentoReporte &doc, const QString &control)
{
    QStringList r;
    for (const PaginaReporte &p : doc.paginas)
        for (const ElementoPagina &e : p.elementos)
            if (e.control.compare(control, Qt::CaseInsensitive) == 0 && e.tipo == TipoElementoPagina::Texto
                && !e.etiqueta)
                r << e.texto;
    return r;
}

const TablaReporte &tablaRemisiones(const QString &nombre)
{
    for (const QList<TablaReporte> *tablas : {&TablasRemisiones(), &TablasVentas()})
        for (const TablaReporte &t : *tablas)
            if (t.nombre == nombre)
                return t;
    qFatal("sin tabla %s", qPrintable(nombre));
}

} // namespace

class TstReportesRemisiones : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    void nota(const QString &clave, int folio, int cliente, int agente, int metodo, const QDateTime &fecha,
              double subtotal, double utilidad, int plazo, const QString &status)
    {
        const double iva = subtotal * 16 / 100;
        InsertarFilaValida(bd(), "remisiones",
                           {{"remision", clave},
                            {"serie", "A"},
                            {"folio", folio},
                            {"cliente", cliente},
                            {"agente", agente},
                            {"metodo", metodo},
                            {"fecha", fecha},
                            {"hora", fecha},
                            {"plazo", plazo},
                            {"importe", subtotal},
                            {"descuento", 0.0},
                            {"subtotal", subtotal},
                            {"iva", iva},
                            {"total", subtotal + iva},
                            {"costo", subtotal - utilidad},
                            {"utilidad", utilidad},
                            {"status", status},
                            {"tipo", "CONTADO"},
                            {"tienda", 1}});
    }
    void linea(const QString &clave, int item, int cliente, const QString &codigo, double cantidad, double total,
               double dcto = 0)
    {
        InsertarFilaValida(bd(), "remisiones detalles",
                           {{"remision", clave},
                            {"item", item},
                            // The line's own copy of the customer, left stale on purpose.
                            {"cliente", cliente + 100},
                            {"fecha", QDateTime(QDate(2013, 10, 5), QTime())},
                            {"codigo", codigo},
                            {"descripcion", codigo},
                            {"cantidad", cantidad},
                            {"precio", 1.0},
                            {"dcto", dcto},
                            {"descuento", 0.25},
                            {"subtotal", total},
                            {"total", total}});
    }

    DocumentoReporte imprimir(const QString &layout, const ComandoJerarquico &c)
    {
        DisenoReporte d = LayoutRemisionesODeVentas(layout);
        return PaginarReporte(d, LeerFilasReporte(bd(), c), QDateTime(QDate(2013, 11, 1), QTime(9, 0)));
    }
    static DisenoReporte LayoutRemisionesODeVentas(const QString &layout)
    {
        return layout.startsWith("PrnFacturas") ? LayoutVentas(layout).diseno() : LayoutRemisiones(layout).diseno();
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        InsertarFilasValidas(bd(), {FilaDe("clientes", {{"numero", 1}, {"nombre", "UNO"}}),
                                    FilaDe("clientes", {{"numero", 2}, {"nombre", "DOS"}}),
                                    FilaDe("clientes", {{"numero", 3}, {"nombre", "TRES"}}),
                                    FilaDe("agentes", {{"numero", 10}, {"nombre", "DIEZ"}}),
                                    FilaDe("metodos", {{"numero", 31}, {"nombre", "VALES"}}),
                                    FilaDe("metodos", {{"numero", 32}, {"nombre", "TARJETA"}})});
        const QDateTime dia5(QDate(2013, 10, 5), QTime(10, 0));
        nota("1-A", 1, 1, 10, 31, dia5, 100, 50, 30, "POR FACTURAR");
        // The last day with a time of day still counts.
        nota("2-A", 2, 1, 10, 32, QDateTime(QDate(2013, 10, 31), QTime(15, 30)), 300, 30, 60, "5-F");
        nota("3-A", 3, 2, 99, 31, dia5, 0, 0, 30, "BAJA");
        // Billed by an invoice without series: its key "77" has no hyphen.
        nota("4-A", 4, 9, 10, 99, dia5, 50, 5, 30, "77");
        nota("5-A", 5, 1, 10, 1, QDateTime(QDate(2013, 11, 1), QTime()), 1000, 1, 30, "POR FACTURAR");
        linea("1-A", 1, 1, "A1", 1, 10, 5);
        linea("1-A", 2, 1, "B2", 2, 20);
        linea("2-A", 1, 1, "A1", 4, 40);
        linea("4-A", 1, 9, "A1", 7, 70);
        linea("5-A", 1, 1, "A1", 100, 100);
    }
    void cleanup() { m_sesion.reset(); }

    // The note lists by the filters: the notes listed, by key.
    void listaDeNotas_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("claves");
        QTest::newRow("todos") << ""
                               << "" << QStringList{"1-A", "2-A", "3-A", "4-A"};
        QTest::newRow("POR FACTURAR") << "status"
                                      << "POR FACTURAR" << QStringList{"1-A"};
        QTest::newRow("FACTURADOS, con y sin serie") << "status"
                                                     << "FACTURADOS" << QStringList{"2-A", "4-A"};
        QTest::newRow("BAJA") << "status"
                              << "BAJA" << QStringList{"3-A"};
        QTest::newRow("cliente") << "cliente"
                                 << "1" << QStringList{"1-A", "2-A"};
        QTest::newRow("agente") << "agente"
                                << "10" << QStringList{"1-A", "2-A", "4-A"};
        QTest::newRow("método") << "metodo"
                                << "31" << QStringList{"1-A", "3-A"};
        QTest::newRow("tipo") << "tipo"
                              << "CONTADO" << QStringList{"1-A", "2-A", "3-A", "4-A"};
        QTest::newRow("tipo TODOS de la empresa") << "tipo"
                                                  << "TODOS" << QStringList{};
    }
    void listaDeNotas()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QStringList, claves);
        FiltrosRemisiones f = octubre();
        if (campo == "status")
            f.status = valor;
        else if (campo == "cliente")
            f.cliente = valor.toInt();
        else if (campo == "agente")
            f.agente = valor.toInt();
        else if (campo == "metodo")
            f.metodo = valor.toInt();
        else if (campo == "tipo")
            f.tipo = valor;
        for (int e : {RcUtilidad, RcRelacion, RcVentas, RcPagos, RcRemisiones, RcCorte}) {
            QStringList r;
            // The whole note row has its key first.
            for (const QVariantList &fila : filasDe(bd(), SentenciaRemisionesClientes(bd(), e, f), {0}))
                r << fila.at(0).toString();
            QCOMPARE(r, claves);
        }
        // The agents' grid leaves out the note of no customer row.
        QStringList agentes;
        for (const QVariantList &fila : filasDe(bd(), SentenciaRemisionesAgentes(f), {0}))
            agentes << fila.at(0).toString();
        claves.removeAll("4-A");
        QCOMPARE(agentes, claves);
    }

    void totales_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QList<int>>("columnas");
        QTest::addColumn<FilasRem>("esperadas");
        // Customer 1: subtotals 100 + 300, profits 50 + 30: 80 * 100 / 400 =
        // 20 %; customer 2's subtotal 0 gives 0; the note of no customer row
        // is in no row.
        QTest::newRow("RESUMEN") << int(RcResumen) << QList<int>{0, 4, 8, 9}
                                 << FilasRem{{1.0, 400.0, 80.0, 20.0}, {2.0, 0.0, 0.0, 0.0}};
        // Two terms of one customer: two rows, the larger first; cancelled none.
        QTest::newRow("POTENCIALES") << int(RcPotenciales) << QList<int>{0, 2, 3}
                                     << FilasRem{{1.0, 60.0, 348.0}, {1.0, 30.0, 116.0}};
        // The lines of notes of a customer row, the line's percentage apart
        // from its discount amount.
        QTest::newRow("PRODUCTOS") << int(RcProductos) << QList<int>{0, 3, 5, 7, 13, 14}
                                   << FilasRem{{"1-A", "UNO", "DIEZ", "A1", 5.0, 0.25},
                                               {"1-A", "UNO", "DIEZ", "B2", 0.0, 0.25},
                                               {"2-A", "UNO", "DIEZ", "A1", 0.0, 0.25}};
    }
    void totales()
    {
        QFETCH(int, entrada);
        QFETCH(QList<int>, columnas);
        QFETCH(FilasRem, esperadas);
        FilasRem r = filasDe(bd(), SentenciaRemisionesClientes(bd(), entrada, octubre()), columnas);
        if (entrada == RcResumen)
            std::sort(r.begin(), r.end(), [](const QVariantList &a, const QVariantList &b) {
                return a.at(0).toDouble() < b.at(0).toDouble();
            });
        QCOMPARE(r, esperadas);
    }

    void mensual_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<FilasRem>("esperadas");
        // Every customer; one without notes has an empty subtotal, and a
        // percentage of 0 on the file kind, empty on the server kind, as
        // each kind's form was designed.
        QTest::newRow("todos") << 0 << FilasRem{{1.0, 400.0, 20.0}, {2.0, 0.0, 0.0}, {3.0, QVariant(), QVariant(-1)}};
        QTest::newRow("un número") << 1
                                   << FilasRem{{1.0, 400.0, 20.0},
                                               {2.0, QVariant(), QVariant(-1)},
                                               {3.0, QVariant(), QVariant(-1)}};
    }
    void mensual()
    {
        QFETCH(int, cliente);
        QFETCH(FilasRem, esperadas);
        const QVariant sinNotas = bd().esServidor() ? QVariant() : QVariant(0.0);
        for (QVariantList &fila : esperadas)
            if (fila.at(2) == QVariant(-1))
                fila[2] = sinNotas;
        FiltrosRemisiones f = octubre();
        f.cliente = cliente;
        QCOMPARE(filasDe(bd(), SentenciaRemisionesClientes(bd(), RcMensual, f), {0, 2, 3}), esperadas);
    }

    // A print run reads once for the grid and the print: the grid's rows are
    // its own statement's (a note of no customer row left out of the agents'
    // grid), the print's the command's read whole (that note under its agent,
    // under no customer); "PRODUCTOS" reads each statement of its command
    // once.
    void unaLectura_data()
    {
        QTest::addColumn<bool>("agentes");
        QTest::addColumn<int>("entrada");
        for (int e = RcUtilidad; e <= RcCorte; ++e)
            QTest::newRow(qPrintable(QStringLiteral("clientes ") + EntradasRemisionesClientes().at(e))) << false << e;
        for (int e = RaUtilidad; e <= RaVentas; ++e)
            QTest::newRow(qPrintable(QStringLiteral("agentes ") + EntradasRemisionesAgentes().at(e))) << true << e;
    }
    void unaLectura()
    {
        QFETCH(bool, agentes);
        QFETCH(int, entrada);
        // A note whose key sorts first but whose date is later: the
        // products print lists it after the first note, the grid before.
        nota("0-A", 6, 1, 10, 31, QDateTime(QDate(2013, 10, 20), QTime(8, 0)), 10, 1, 30, "POR FACTURAR");
        linea("0-A", 1, 1, "C3", 1, 10);
        const FiltrosRemisiones f = octubre();
        const ComandoJerarquico c = agentes ? ComandoRemisionesAgentes(bd(), entrada, f)
                                            : ComandoRemisionesClientes(bd(), entrada, f);
        const std::optional<LecturaCompartida> l = agentes ? LecturaRemisionesAgentes(bd(), entrada, f)
                                                           : LecturaRemisionesClientes(bd(), entrada, f);
        if (c.vacio()) {
            QVERIFY(!l);
            return;
        }
        const FilasReporte comando = LeerFilasReporte(bd(), c);
        QVERIFY(comando.filas() > 0);
        if (!l) {
            QCOMPARE(entrada, agentes ? int(RaProductos) : int(RcProductos));
            mismasFilas(LeerFilasDeRegistro(bd(), c), comando);
            return;
        }
        const FilasCompartidas r = LeerCompartida(bd(), *l);
        mismasFilas(*r.impresion, comando);
        const SentenciaVentas s = agentes ? SentenciaRemisionesAgentes(f)
                                          : SentenciaRemisionesClientes(bd(), entrada, f);
        const FilasReporte rejilla = LeerFilasPlanas(bd(), s.sql, s.valores);
        QCOMPARE(r.columnasRejilla, rejilla.columnas());
        QCOMPARE(r.rejilla->filas(), rejilla.filas());
        for (int i = 0; i < rejilla.filas(); ++i)
            for (const QString &columna : rejilla.columnas())
                QCOMPARE(r.rejilla->valor(i, columna), rejilla.valor(i, columna));
    }

    // The grouped print by customer: only customers of a row with notes, a
    // note of no customer row in none.
    void utilidadPorCliente()
    {
        const DocumentoReporte doc = imprimir("PrnRemisiones1", ComandoRemisionesClientes(bd(), RcUtilidad, octubre()));
        QCOMPARE(impresos(doc, "NombreCliente"), (QStringList{"UNO ( 1 ) ", "DOS ( 2 ) "}));
        QCOMPARE(impresos(doc, "Remision"), (QStringList{"1-A", "2-A", "3-A"}));
        // Group footers, then the report footer.
        QCOMPARE(impresos(doc, "SumaSubTotal"), (QStringList{"400.00", "0.00", "400.00"}));
        QCOMPARE(impresos(doc, "SumaIva"), (QStringList{"64.00", "0.00", "64.00"}));
    }

    // "CORTE": the methods' names head their notes (a note of no customer
    // row under its method when a note of a customer row names it); a note
    // of no method row in none.
    void cortePorMetodo()
    {
        const DocumentoReporte doc = imprimir("PrnRemisiones1", ComandoRemisionesClientes(bd(), RcCorte, octubre()));
        QCOMPARE(impresos(doc, "NombreCliente"), (QStringList{"VALES", "TARJETA"}));
        QCOMPARE(impresos(doc, "Remision"), (QStringList{"1-A", "3-A", "2-A"}));
        QCOMPARE(TituloRemisionesClientes(RcCorte, QDate(2013, 10, 1), QDate(2013, 10, 31)),
                 QStringLiteral("REMISIONES POR CLIENTES DE LA FECHA 01 oct 2013 A LA FECHA 31 oct 2013"));
    }

    // The plain average of the printed percentages: 50 % and 10 % give
    // 30.00, not the 20 % of the summed amounts; a subtotal of 0 prints 0.00.
    void promedios_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QStringList>("porcentajes");
        QTest::addColumn<QStringList>("sumas");
        QTest::newRow("PrnRemisiones2") << "PrnRemisiones2" << int(RcRelacion) << 1 << QStringList{"50.00", "10.00"}
                                        << QStringList{"30.00"};
        QTest::newRow("PrnRemisiones6") << "PrnRemisiones6" << int(RcRemisiones) << 0
                                        << QStringList{"50.00", "10.00", "0.00"} << QStringList{"20.00"};
        QTest::newRow("PrnFacturas7") << "PrnFacturas7" << int(RcResumen) << 0 << QStringList{"20.00", "0.00"}
                                      << QStringList{"10.00"};
    }
    void promedios()
    {
        QFETCH(QString, layout);
        QFETCH(int, entrada);
        QFETCH(int, cliente);
        QFETCH(QStringList, porcentajes);
        QFETCH(QStringList, sumas);
        FiltrosRemisiones f = octubre();
        f.cliente = cliente;
        QCOMPARE(LayoutRemisionesClientes(entrada), layout);
        const DocumentoReporte doc = imprimir(layout, ComandoRemisionesClientes(bd(), entrada, f));
        QCOMPARE(impresos(doc, "Util"), porcentajes);
        QCOMPARE(impresos(doc, "SumaUtil"), sumas);
    }

    // "MENSUAL" printed: the footer's first line holds the sub totals' sum and
    // the percentages' plain average beside it: 20 and 0, and the 0 the file
    // kind's form gives a customer without notes (the server kind's form
    // leaves it empty, and an empty cell is no value): 20 / 3 and 20 / 2.
    void mensualImpreso()
    {
        QCOMPARE(LayoutRemisionesClientes(RcMensual), QStringLiteral("PrnFacturas8"));
        const DocumentoReporte doc = imprimir("PrnFacturas8", ComandoRemisionesClientes(bd(), RcMensual, octubre()));
        QCOMPARE(impresos(doc, "SumaSubTotal"), QStringList{"400.00"});
        QCOMPARE(impresos(doc, "SumaUtilidad %"), QStringList{bd().esServidor() ? "10.00" : "6.67"});
        const PaginaReporte &p = doc.paginas.last();
        const ElementoPagina *totales = p.buscar(QStringLiteral("TOTALES :"));
        const ElementoPagina *suma = p.deControl(QStringLiteral("SumaSubTotal"));
        const ElementoPagina *promedio = p.deControl(QStringLiteral("SumaUtilidad %"));
        QVERIFY(totales && suma && promedio);
        QCOMPARE(promedio->rect.top(), suma->rect.top());
        QCOMPARE(totales->rect.top(), suma->rect.top());
        QCOMPARE(promedio->rect.width(), 840);
        QCOMPARE(promedio->rect.left() - suma->rect.left(), 9915 - 8190);
    }

    // Due date = date + term; "D %" the line's percentage; the lines relate
    // on the note's customer, not the line's copy.
    void vencimientoYLineas()
    {
        DocumentoReporte doc = imprimir("PrnRemisiones4", ComandoRemisionesClientes(bd(), RcVentas, octubre()));
        QCOMPARE(impresos(doc, "Vence"), (QStringList{"04 nov 2013", "30 dic 2013", "04 nov 2013"}));
        doc = imprimir("PrnAgentes7", ComandoRemisionesAgentes(bd(), RaVentas, octubre()));
        QCOMPARE(impresos(doc, "Vence"), (QStringList{"04 nov 2013", "30 dic 2013", "04 nov 2013"}));
        doc = imprimir("PrnRemisiones3", ComandoRemisionesClientes(bd(), RcProductos, octubre()));
        QCOMPARE(impresos(doc, "Dcto"), (QStringList{"5.00", "0.00", "0.00"}));
        // Customer 2 heads a group by its cancelled note, which has no lines: its
        // footer adds nothing.
        QCOMPARE(impresos(doc, "SumaTotal"), (QStringList{"70.00", "", "70.00"}));
        QCOMPARE(impresos(doc, "SumaCantidad"), (QStringList{"7.00", "", "7.00"}));
    }

    // By agent: an agent of no row heads no group; the note of no customer
    // row prints under its agent.
    void porAgente()
    {
        const DocumentoReporte doc = imprimir("PrnAgentes5", ComandoRemisionesAgentes(bd(), RaUtilidad, octubre()));
        QCOMPARE(impresos(doc, "NombreAgente"), QStringList{"DIEZ ( 10 ) "});
        QCOMPARE(impresos(doc, "Remision"), (QStringList{"1-A", "2-A", "4-A"}));
        // (50 + 10 + 10) / 3.
        QCOMPARE(impresos(doc, "SumaUtil"), (QStringList{"23.33", "23.33"}));
        const DocumentoReporte p = imprimir("PrnAgentes6", ComandoRemisionesAgentes(bd(), RaProductos, octubre()));
        QCOMPARE(impresos(p, "SumaTotal"), (QStringList{"140.00", "140.00"}));
        const FilasRem grid = filasDe(bd(), SentenciaRemisionesAgentes(octubre()), {0, 5, 7});
        QCOMPARE(grid.at(2), (QVariantList{"3-A", "DOS", QVariant()}));
    }

    // Every layout's fields name columns its command gives.
    void camposDeLosLayouts()
    {
        const FiltrosRemisiones f = octubre();
        QList<QPair<QString, ComandoJerarquico>> casos;
        for (int e = RcUtilidad; e <= RcCorte; ++e)
            if (e != RcPagos)
                casos << qMakePair(LayoutRemisionesClientes(e), ComandoRemisionesClientes(bd(), e, f));
        for (int e : {RaUtilidad, RaProductos, RaVentas})
            casos << qMakePair(LayoutRemisionesAgentes(e), ComandoRemisionesAgentes(bd(), e, f));
        for (const auto &caso : std::as_const(casos)) {
            const TablaReporte &tabla = tablaRemisiones(caso.first);
            const ConjuntoJerarquico j = LeerComandoJerarquico(bd(), caso.second);
            QVERIFY2(!j.filas.empty(), qPrintable(caso.first));
            const QStringList columnas = tabla.grupos.isEmpty() ? j.columnas : j.capitulos.at(0).hijos.at(0).columnas;
            for (const ColumnaReporte &c : tabla.columnas)
                QVERIFY2(columnas.contains(c.campo, Qt::CaseInsensitive), qPrintable(caso.first + ": " + c.campo));
            for (const GrupoTabla &g : tabla.grupos)
                for (const ControlReporte &c : g.encabezado)
                    QVERIFY2(j.columnas.contains(c.campo, Qt::CaseInsensitive),
                             qPrintable(caso.first + ": " + c.campo));
        }
        QVERIFY(ComandoRemisionesClientes(bd(), RcPagos, f).vacio());
        QVERIFY(LayoutRemisionesClientes(RcPagos).isEmpty());
    }

    // The layouts drawn wider than the usual margins allow still fit letter.
    void anchos_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("ancho");
        QTest::newRow("PrnRemisiones1") << "PrnRemisiones1" << 11370;
        QTest::newRow("PrnRemisiones3") << "PrnRemisiones3" << 11520;
        QTest::newRow("PrnAgentes7") << "PrnAgentes7" << 11370;
        QTest::newRow("PrnRemisiones6") << "PrnRemisiones6" << 14400;
    }
    void anchos()
    {
        QFETCH(QString, layout);
        QFETCH(int, ancho);
        const DisenoReporte d = LayoutRemisiones(layout).diseno();
        QCOMPARE(d.ancho, ancho);
        QVERIFY(d.margenIzquierdo + d.ancho + d.margenDerecho <= AnchoPapel(d.orientacion));
        for (const SeccionReporte *s : d.secciones())
            for (const ControlReporte &c : s->controles)
                QVERIFY2(c.izquierda + c.ancho <= ancho, qPrintable(layout + ": " + c.nombre));
    }
};

VELTRANO_PRUEBA(TstReportesRemisiones)
#include "tst_reportesremisiones.moc"
