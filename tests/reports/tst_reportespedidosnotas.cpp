// The customer orders and customer credit notes reports on a real company
// database of each kind, over a seeded month worked out by hand: an order
// with a pending, an over-delivered and a delivered line, one without lines,
// a cancelled one, one of no customer row; a credit note over two invoices
// whose lines were stored out of order, one without lines, a cancelled one,
// one of no customer row.
#include "common/texto/formato.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/inicioreporte.h"
#include "reports/notascliente/reportenotascliente.h"
#include "reports/pedidos/reportepedidos.h"
#include "reports/remisiones/sentenciasremisiones.h"

#include "filaprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QStandardPaths>

#include <QtTest>

#include <memory>

namespace {

QStringList columnaDe(const BaseDatos &bd, const SentenciaVentas &s, int columna)
{
    Consulta c(bd, s.sql);
    c.enlazar(s.valores);
    c.ejecutar();
    QStringList r;
    while (c.siguiente())
        r << (EsNumero(c.valor(columna)) ? QString::number(c.valor(columna).toDouble()) : c.valor(columna).toString());
    return r;
}

QStringList textosImpresos(const DocumentoReporte &doc, const QString &control)
{
    QStringList r;
    for (const PaginaReporte &p : doc.paginas)
        for (const ElementoPagina &e : p.elementos)
            if (e.control.compare(control, Qt::CaseInsensitive) == 0 && e.tipo == TipoElementoPagina::Texto
                && !e.etiqueta)
                r << e.texto;
    return r;
}

const QDateTime kDia5(QDate(2013, 10, 5), QTime(10, 0));

} // namespace

class TstReportesPedidosNotas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    void pedido(const QString &clave, int folio, int cliente, const QString &tipo, const QString &status,
                const QDateTime &fecha = kDia5)
    {
        InsertarFilaValida(bd(), "pedidos",
                           {{"pedido", clave},
                            {"serie", "P"},
                            {"folio", folio},
                            {"cliente", cliente},
                            {"fecha", fecha},
                            {"tipo", tipo},
                            {"status", status},
                            {"total", 77.0}});
    }
    void lineaPedido(const QString &clave, int item, const QString &codigo, double cantidad, double surtir)
    {
        InsertarFilaValida(bd(), "pedidos detalles",
                           {{"pedido", clave},
                            {"item", item},
                            {"codigo", codigo},
                            {"cantidad", cantidad},
                            {"surtir", surtir},
                            {"precio", 10.0},
                            {"total", cantidad * 10}});
    }
    void nota(const QString &clave, int folio, int cliente, const QString &status, double total)
    {
        InsertarFilaValida(bd(), "notas cliente",
                           {{"nota", clave},
                            {"serie", "N"},
                            {"folio", folio},
                            {"cliente", cliente},
                            {"fecha", kDia5},
                            {"obs", QString(300, QLatin1Char('x')).left(255)},
                            {"status", status},
                            {"subtotal", total},
                            {"total", total}});
    }
    void lineaNota(const QString &clave, int item, const QString &factura, double total)
    {
        InsertarFilaValida(
            bd(), "notas cliente detalles",
            {{"nota", clave}, {"item", item}, {"factura", factura}, {"cantidad", 1.0}, {"total", total}});
    }
    // The print as the windows read it: the grid's rows once, the customers
    // beside them.
    DocumentoReporte paginar(const DefinicionReporte &d, const ComandoJerarquico &c)
    {
        const FilasCompartidas leidas = LeerCompartida(bd(), LecturaDeRegistro(c));
        return PaginarReporte(d.diseno(), *leidas.impresion, QDateTime(QDate(2013, 11, 1), QTime(9, 0)));
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        InsertarFilasValidas(bd(), {FilaDe("clientes", {{"numero", 1}, {"nombre", "UNO"}}),
                                    FilaDe("clientes", {{"numero", 2}, {"nombre", "DOS"}})});
        pedido("1-P", 1, 1, "PEDIDO", "POR SURTIR");
        lineaPedido("1-P", 1, "A1", 10, 4);
        // Delivered beyond what was ordered: 5 ordered, 7 delivered.
        lineaPedido("1-P", 2, "B2", 5, -2);
        lineaPedido("1-P", 3, "C3", 3, 0);
        pedido("2-P", 2, 1, "NOTA", "SURTIDO");
        pedido("3-P", 3, 2, "PEDIDO", "BAJA");
        lineaPedido("3-P", 1, "A1", 1, 1);
        pedido("4-P", 4, 9, "PEDIDO", "POR SURTIR");
        lineaPedido("4-P", 1, "A1", 1, 1);
        pedido("5-P", 5, 1, "PEDIDO", "POR SURTIR", QDateTime(QDate(2013, 11, 1), QTime()));
        lineaPedido("5-P", 1, "A1", 1, 1);

        nota("1-N", 1, 1, "ALTA", 116);
        // Stored out of order: the first line by Item names F-1.
        lineaNota("1-N", 2, "F-2", 16);
        lineaNota("1-N", 1, "F-1", 100);
        nota("2-N", 2, 1, "ALTA", 50);
        // The cancel zeroes the figures and writes "BAJA" in the lines' invoice.
        nota("3-N", 3, 2, "BAJA", 0);
        lineaNota("3-N", 1, "BAJA", 0);
        nota("4-N", 4, 9, "ALTA", 9);
        lineaNota("4-N", 1, "F-9", 9);
    }
    void cleanup() { m_sesion.reset(); }

    void pedidos_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QStringList>("valores");
        // Cancelled orders count under "TODOS"; an order without lines only
        // in "RELACION"; one of no customer row in neither.
        QTest::newRow("RELACION") << int(PeRelacion) << ""
                                  << "TODOS" << 0 << QStringList{"1-P", "2-P", "3-P"};
        QTest::newRow("DETALLES") << int(PeDetalles) << ""
                                  << "TODOS" << 0 << QStringList{"1-P", "1-P", "1-P", "3-P"};
        // The status is the order's: its delivered lines still listed.
        QTest::newRow("DETALLES POR SURTIR") << int(PeDetalles) << ""
                                             << "POR SURTIR" << 10 << QStringList{"4", "-2", "0"};
        QTest::newRow("tipo") << int(PeRelacion) << "NOTA"
                              << "TODOS" << 0 << QStringList{"2-P"};
        QTest::newRow("BAJA") << int(PeRelacion) << ""
                              << "BAJA" << 0 << QStringList{"3-P"};
    }
    void pedidos()
    {
        QFETCH(int, entrada);
        QFETCH(QString, tipo);
        QFETCH(QString, status);
        QFETCH(int, columna);
        QFETCH(QStringList, valores);
        FiltrosPedidos f;
        f.desde = QDate(2013, 10, 1);
        f.hasta = QDate(2013, 10, 31);
        f.tipo = tipo;
        f.status = status;
        QCOMPARE(columnaDe(bd(), SentenciaPedidos(entrada, f), columna), valores);
    }

    // "DETALLES" printed: the over-delivered line's negative pending
    // quantity summed as stored; a customer whose orders have no lines
    // heads a group alone.
    void pedidosImpresos()
    {
        FiltrosPedidos f;
        f.desde = QDate(2013, 10, 1);
        f.hasta = QDate(2013, 10, 31);
        DocumentoReporte doc = paginar(LayoutPedidos(PeDetalles), ComandoPedidos(PeDetalles, f));
        QCOMPARE(textosImpresos(doc, "NombreCliente"), (QStringList{"UNO ( 1 ) ", "DOS ( 2 ) "}));
        // 4 - 2 + 0 for customer 1, 1 for customer 2, 3 over the report.
        QCOMPARE(textosImpresos(doc, "SumaPor Surtir"), (QStringList{"2.00", "1.00", "3.00"}));
        f.status = "SURTIDO";
        doc = paginar(LayoutPedidos(PeDetalles), ComandoPedidos(PeDetalles, f));
        QCOMPARE(textosImpresos(doc, "NombreCliente"), QStringList{"UNO ( 1 ) "});
        QVERIFY(textosImpresos(doc, "Pedido").isEmpty());
        doc = paginar(LayoutPedidos(PeRelacion), ComandoPedidos(PeRelacion, f));
        QCOMPARE(textosImpresos(doc, "Pedido"), QStringList{"2-P"});
        QCOMPARE(TituloPedidos(PeDetalles, f.desde, f.hasta),
                 QStringLiteral("DETALLES DE PEDIDOS POR CLIENTE DE LA FECHA 01 oct 2013 A LA FECHA 31 oct 2013"));
    }

    void notas_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QStringList>("valores");
        QTest::newRow("RESUMEN notas") << int(NcResumen) << 0 << QStringList{"1-N", "3-N"};
        QTest::newRow("RESUMEN factura del primer renglón") << int(NcResumen) << 6 << QStringList{"F-1", "BAJA"};
        QTest::newRow("DETALLES por Item") << int(NcDetalles) << 6 << QStringList{"F-1", "F-2", "BAJA"};
        QTest::newRow("DETALLES importes") << int(NcDetalles) << 16 << QStringList{"100", "16", "0"};
    }
    void notas()
    {
        QFETCH(int, entrada);
        QFETCH(int, columna);
        QFETCH(QStringList, valores);
        FiltrosNotasCliente f;
        f.desde = QDate(2013, 10, 1);
        f.hasta = QDate(2013, 10, 31);
        QCOMPARE(columnaDe(bd(), SentenciaNotasCliente(entrada, f), columna), valores);
    }

    void notasImpresas()
    {
        FiltrosNotasCliente f;
        f.desde = QDate(2013, 10, 1);
        f.hasta = QDate(2013, 10, 31);
        const DefinicionReporte &uno = LayoutNotasCliente(NcResumen);
        const DocumentoReporte doc = paginar(uno, ComandoNotasCliente(NcResumen, f));
        QCOMPARE(textosImpresos(doc, "NombreCliente"), (QStringList{"UNO ( 1 ) ", "DOS ( 2 ) "}));
        // The notes' header amounts: 116 and 0.
        QCOMPARE(textosImpresos(doc, "SumaTotal"), (QStringList{"116.00", "0.00", "116.00"}));
        // 14800 twips wide, its margins cut to fit landscape letter.
        const DisenoReporte d = uno.diseno();
        QCOMPARE(d.ancho, 14800);
        QVERIFY(d.margenIzquierdo + d.ancho + d.margenDerecho <= AnchoPapel(OrientacionReporte::Horizontal));
        const DocumentoReporte dos = paginar(LayoutNotasCliente(NcDetalles), ComandoNotasCliente(NcDetalles, f));
        QCOMPARE(textosImpresos(dos, "Factura"), (QStringList{"F-1", "F-2", "BAJA"}));
        QCOMPARE(textosImpresos(dos, "SumaTotal"), (QStringList{"116.00", "0.00", "116.00"}));
    }
};

VELTRANO_PRUEBA(TstReportesPedidosNotas)
#include "tst_reportespedidosnotas.moc"
