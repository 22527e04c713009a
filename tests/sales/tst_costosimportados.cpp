// A line brought from one document into another keeps its unit cost, on both
// database kinds: a quotation into an order, an order into a delivery note,
// delivery notes into an invoice. The line's cost, cost total, commission and
// profit in the new window follow from it, and the saved order and note hold
// it. The catalogue's cost (50) differs from the lines' (420 and 38), so a
// cost read from the catalogue or left empty shows.
#include "cotizacionprueba.h"
#include "remisionprueba.h"
#include "sesionprueba.h"

#include "common/texto/texto.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/grid/rejilla.h"
#include "sales/cotizaciones/accionescotizaciones.h"
#include "sales/cotizaciones/frmcotizacion.h"
#include "sales/cotizaciones/instalarcotizaciones.h"
#include "sales/facturar/mdiiniciofacturar.h"
#include "sales/facturas/frmfacturasa.h"
#include "sales/instalarventas.h"
#include "sales/remisiones/frmremisionesa.h"
#include "sales/remisiones/partidasremision.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

namespace {

// The two lines every source holds: code, quantity, price, unit cost and
// commission percentage.
struct LineaOrigen
{
    const char *codigo;
    double cantidad, precio, costo, com;
};
// The two lines differ in quantity, price and cost, so figures put on the wrong row show. A change
// here must be carried into the expected figures of revisarRejilla, the saved rows compared in
// costos() and the delivery note's total.
const LineaOrigen kLineas[] = {{"P1", 2, 700, 420, 3}, {"P2", 5, 60, 38, 3}};

// The rows of a source document's lines; `clave` names the document in the
// table's key column.
void lineasOrigen(const BaseDatos &bd, const QString &tabla, const QString &columna, const QString &clave)
{
    // Counts from 1 through the pre-increment below. Braced initializers run left to right, so the
    // description already sees the new number: P1 is item 1 and "LINEA 1".
    int item = 0;
    for (const LineaOrigen &l : kLineas) {
        QVariantMap v{{columna, clave},
                      {"item", ++item},
                      {"codigo", QString::fromLatin1(l.codigo)},
                      {"descripcion", QStringLiteral("LINEA %1").arg(item)},
                      {"unidad", QStringLiteral("PZA")},
                      {"cantidad", l.cantidad},
                      {"precio", l.precio},
                      {"dcto", 0},
                      {"impuesto", 16},
                      {"costo", l.costo},
                      {"com", l.com},
                      {"fecha", QDate(2026, 3, 4)}};
        // Order lines carry two more columns: the quantity again in surtir, and customer 7, the
        // one init() creates and the windows are given.
        if (tabla == QLatin1String("pedidos detalles")) {
            v.insert(QStringLiteral("surtir"), l.cantidad);
            v.insert(QStringLiteral("cliente"), 7);
        }
        if (tabla == QLatin1String("remisiones detalles"))
            v.insert(QStringLiteral("almacen"), 1);
        InsertarFilaValida(bd, tabla, v);
    }
}

// The rows of a statement, each row's values joined by "|".
QStringList filas(const BaseDatos &bd, const QString &sql)
{
    // The statements are written once with bracketed table names and go through traducir, so the
    // same text serves both database kinds.
    Consulta c(bd, bd.traducir(sql));
    c.ejecutar();
    QStringList r;
    while (c.siguiente()) {
        QStringList v;
        // Reading each value as a double makes 420 and 420.00 the same "420". A null or a text
        // that is no number becomes "0", so a cost left empty shows as a difference. Meant for
        // numeric columns of up to six significant digits, which is what QString::number keeps by
        // default.
        for (int i = 0; i < c.columnas(); ++i)
            v << QString::number(c.valor(i).toDouble());
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

// The grid columns of unit cost, cost total, commission and profit.
struct ColumnasCosto
{
    // Filled by position from braces, so the order of these fields is the order in which each case
    // lists its column numbers.
    int costo, costoTotal, comision, utilidad;
};

} // namespace

class TstCostosImportados : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Valid only between init() and cleanup(), which Qt Test runs around each data row, so every
    // import starts with a session of its own.
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // Each imported row against the figures worked by hand: cost total =
    // quantity x cost, commission = subtotal x 3 %, profit = subtotal less
    // both.
    void revisarRejilla(const Rejilla &g, int primera, const ColumnasCosto &c)
    {
        // P1: 2 x 700 = 1400 subtotal, cost 2 x 420 = 840, commission 42, profit 1400 - 840 - 42 =
        // 518. P2: 5 x 60 = 300, cost 5 x 38 = 190, commission 9, profit 101.
        const double esperado[][4] = {{420, 840, 42, 518}, {38, 190, 9, 101}};
        for (int i = 0; i < 2; ++i) {
            const int f = primera + i;
            const QString fila = QStringLiteral("fila %1").arg(f);
            // qFuzzyCompare is relative and unfit for comparing with zero; every expected figure
            // here is non-zero. A failed check returns from this helper only, so the calling case
            // still goes on to its next step.
            QVERIFY2(qFuzzyCompare(ValorNumerico(g.texto(f, c.costo)), esperado[i][0]),
                     qPrintable(fila + QStringLiteral(" costo ") + g.texto(f, c.costo)));
            QVERIFY2(qFuzzyCompare(ValorNumerico(g.texto(f, c.costoTotal)), esperado[i][1]),
                     qPrintable(fila + QStringLiteral(" costo total ") + g.texto(f, c.costoTotal)));
            QVERIFY2(qFuzzyCompare(ValorNumerico(g.texto(f, c.comision)), esperado[i][2]),
                     qPrintable(fila + QStringLiteral(" comisión ") + g.texto(f, c.comision)));
            QVERIFY2(qFuzzyCompare(ValorNumerico(g.texto(f, c.utilidad)), esperado[i][3]),
                     qPrintable(fila + QStringLiteral(" utilidad ") + g.texto(f, c.utilidad)));
        }
    }

private Q_SLOTS:
    void init()
    {
        // The session comes first: bd() reads through it, and the customer and products below are
        // written there.
        m_sesion = std::make_unique<SesionPrueba>();
        InstalarVentas();
        InstalarCotizaciones();
        Entorno &e = entorno();
        e.empresa.Impuesto = 16;
        e.empresa.Guardar_Sin_Existencias = true;
        e.sesion.PermitirGuardar = true;
        e.sesion.Tienda = 1;
        e.sesion.Usuario = QStringLiteral("VENDEDOR");
        e.sesion.Equipo = QStringLiteral("PC1");
        e.seriesPredeterminadas.Pedidos = QStringLiteral("A");
        e.seriesPredeterminadas.Remisiones = QStringLiteral("R");
        e.permisosUsuario.Pedidos = QStringLiteral("SSS");
        e.permisosUsuario.Remisiones = QStringLiteral("SSS");
        e.permisosUsuario.Facturas = QStringLiteral("SSS");
        // The environment is reached by reference and not owned by the session, so the current
        // customer is emptied here rather than carried over from the previous case.
        e.clienteActual = ClienteActual{};
        ClientePrueba(bd(), 7);
        for (const LineaOrigen &l : kLineas)
            ProductoConExistencias(bd(), QString::fromLatin1(l.codigo), 50);
    }
    void cleanup()
    {
        accionesCotizaciones().clear();
        m_sesion.reset();
    }

    void costos_data()
    {
        // The text selects the branch in costos(). The last branch is a plain else, so a new row
        // with another name would run the invoice case.
        QTest::addColumn<QString>("importacion");
        QTest::newRow("cotizacion-a-pedido") << "cotizacion-a-pedido";
        QTest::newRow("pedido-a-remision") << "pedido-a-remision";
        QTest::newRow("remisiones-a-factura") << "remisiones-a-factura";
    }
    void costos()
    {
        QFETCH(QString, importacion);
        if (importacion == QLatin1String("cotizacion-a-pedido")) {
            DocumentoCotizacionPrueba(bd(), false, 1, {}, false);
            lineasOrigen(bd(), QStringLiteral("cotizaciones detalles"), QStringLiteral("cotizacion"),
                         QStringLiteral("1-A"));
            FrmPedidosA v;
            // Customer 7 is entered and its box left before the import, and the current cell is
            // put on row 1, the row from which the figures are checked.
            v.fijarDatos(1, QStringLiteral("7"));
            v.salirDeCaja(1);
            v.Fg1->fijarCelda(1, 1);
            v.ImportarCotizacion(QStringLiteral("1-A"));
            v.CalcularTotales();
            // The order window's column numbers are asked of its layout; the other two cases state
            // theirs as fixed numbers.
            const DisenoCotizacion &d = Diseno(VentanaCotizacion::PedidosA);
            revisarRejilla(*v.Fg1, 1, {d.costo(), d.costoTotal(), d.comision(), d.utilidad()});
            v.fijarDatos(4, QStringLiteral("REF"));
            v.fijarDatos(5, QStringLiteral("OBS"));
            v.GuardarDocumento();
            // No message may have been shown, so a save stopped by a notice fails here with its
            // text, before the rows are compared.
            QCOMPARE(m_sesion->ui().textos(), QStringList());
            // No filter is needed: this case puts no order lines in beforehand, so the rows read
            // are those the save wrote.
            QCOMPARE(filas(bd(), QStringLiteral("select item, costo from [pedidos detalles] order by item")),
                     (QStringList{"1|420", "2|38"}));
        } else if (importacion == QLatin1String("pedido-a-remision")) {
            PedidoPrueba(bd(), QStringLiteral("1-P"), 7, {});
            lineasOrigen(bd(), QStringLiteral("pedidos detalles"), QStringLiteral("pedido"), QStringLiteral("1-P"));
            FrmRemisionesA v;
            v.fijarDatos(1, QStringLiteral("7"));
            v.salirDeCaja(1);
            v.Fg1->fijarCelda(1, 1);
            // The lines are loaded straight into the window's own grid from row 1, and the totals
            // are worked out afterwards, before the figures are read.
            QCOMPARE(CargarPartidasPedido(bd(), *v.Fg1, QStringLiteral("1-P"), 1, nullptr), 2);
            v.CalcularTotales();
            revisarRejilla(*v.Fg1, 1, {13, 14, 16, 17});
            v.Notas(5)->fijarTexto(QStringLiteral("ENTREGA"));
            v.GuardarRemision();
            QCOMPARE(m_sesion->ui().textos(), QStringList());
            // The derived figures are stored too, so the saved row must repeat what the grid
            // showed: P1 gives "1|420|840|42|518".
            QCOMPARE(filas(bd(), QStringLiteral("select item, costo, costototal, comision, utilidad "
                                                "from [remisiones detalles] order by item")),
                     (QStringList{"1|420|840|42|518", "2|38|190|9|101"}));
        } else {
            // The total agrees with the lines plus 16 % tax: (1400 + 300) x 1.16 = 1972. The
            // customer is the one marked in the selection window below.
            InsertarFilaValida(bd(), QStringLiteral("remisiones"),
                               {{"remision", QStringLiteral("1-R")},
                                {"cliente", 7},
                                {"status", QStringLiteral("POR FACTURAR")},
                                {"tipo", QStringLiteral("DIRECTA")},
                                {"tienda", 1},
                                {"total", 1972},
                                {"metodo", 2},
                                {"fecha", QDate(2026, 3, 4)},
                                {"hora", QDateTime(QDate(2026, 3, 4), QTime(9, 0))}});
            lineasOrigen(bd(), QStringLiteral("remisiones detalles"), QStringLiteral("remision"),
                         QStringLiteral("1-R"));
            FrmFacturasA v;
            {
                // The selection window has a block of its own, so it is destroyed before the
                // invoice's totals are worked out. Inside, the customer is marked and the
                // selection recalculated before it is accepted.
                MDIInicioFacturar m(&v, &v);
                m.marcarCliente(7);
                m.RecalcularSeleccion();
                m.aceptar();
            }
            v.CalcularTotales();
            // This case ends at the grid: the invoice is not saved, so no stored rows are
            // compared.
            revisarRejilla(*v.Fg1, 1, {13, 14, 16, 17});
        }
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included after it.
VELTRANO_PRUEBA(TstCostosImportados)
#include "tst_costosimportados.moc"
