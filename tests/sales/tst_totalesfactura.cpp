// The invoice totals and the credit warning on both database kinds: the line
// chain written back into the grid, the boxes, the retentions, the rounding
// ties, the credit thresholds, the edit window's loaded total, the line
// colours and the blinking label.
#include "sales/facturas/frmfacturasa.h"
#include "sales/facturas/frmfacturasc.h"
#include "sales/facturas/reglasfacturas.h"

#include "common/documentos/partidas.h"
#include "platform/grid/rejilla.h"

#include "facturaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using Linea = QList<double>; // quantity, price, discount %, VAT %, unit cost, commission %
// QTest data columns hold their values by metatype, so this lets a whole list of lines travel as
// one column of `ejemplos`.
Q_DECLARE_METATYPE(QList<Linea>)

class TstTotalesFactura : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // Types lines into the grid from row 1 on, with "L1", "L2"... in column 1. It only sets texts:
    // the tests call CalcularTotales afterwards to have the other columns worked out.
    static void escribirLineas(FrmFactura &v, const QList<Linea> &lineas)
    {
        // Grid columns in the same order as the values of a Linea, so a line may hold at most six.
        // The columns skipped between 4 and 17 are the calculated ones.
        const int columnas[] = {4, 5, 7, 10, 13, 15};
        for (int i = 0; i < lineas.size(); ++i) {
            v.Fg1->fijarTexto(i + 1, 1, QStringLiteral("L%1").arg(i + 1));
            // Fifteen significant digits keep 1.1234567891 whole. The default of six would cut it
            // before the window could round it, and "decimales" would test nothing.
            for (int j = 0; j < lineas.at(i).size(); ++j)
                v.Fg1->fijarTexto(i + 1, columnas[j], QString::number(lineas.at(i).at(j), 'g', 15));
        }
    }

private Q_SLOTS:
    // Runs before each data row too, so every row starts with its own session.
    void init() { m_sesion = std::make_unique<SesionPrueba>(); }
    void cleanup() { m_sesion.reset(); }

    void ejemplos_data()
    {
        QTest::addColumn<QList<Linea>>("lineas");
        QTest::addColumn<QList<double>>("retenciones");
        QTest::addColumn<QList<double>>("cliente"); // number, term, balance, limit
        QTest::addColumn<QStringList>("columnas");  // columns 4 to 17 of line 1, when given
        QTest::addColumn<QStringList>("cajas");     // Importe, Descuento, SubTotal, Iva, Total, Saldo
        QTest::addColumn<bool>("aviso");
        // Term 5 but customer number 0: the balance box must stay at 0.00 whatever the invoice
        // adds up to.
        const QList<double> sinCliente{0, 5, 0, 0};
        // The full chain: 2 x 100 = 200, less 10 % (20) = 180, plus 16 % VAT (28.8) = 208.8. Cost
        // is 2 x 50 = 100, commission 5 % of 180 = 9, and profit 180 - 100 - 9 = 71.
        QTest::newRow("cadena") << QList<Linea>{{2, 100, 10, 16, 50, 5}} << QList<double>{0, 0, 0} << sinCliente
                                << QStringList{"2",    "100",   "200", "10",  "20", "180", "16",
                                               "28.8", "208.8", "50",  "100", "5",  "9",   "71"}
                                << QStringList{"200.00", "20.00", "180.00", "28.80", "208.80", "0.00"} << false;
        // Retentions come off the total alone: 208.80 - 18 - 19.20 = 171.60, while the subtotal
        // and the VAT stay as they were.
        QTest::newRow("retenciones") << QList<Linea>{{2, 100, 10, 16, 50, 5}} << QList<double>{18, 19.2, 0}
                                     << sinCliente << QStringList{}
                                     << QStringList{"200.00", "20.00", "180.00", "28.80", "171.60", "0.00"} << false;
        // 0.5 x 0.25 is exactly 0.125, a true tie in binary. It goes to the even digit, 0.12,
        // where rounding half up would give 0.13.
        QTest::newRow("empate-al-par") << QList<Linea>{{0.5, 0, 0, 0, 0.25, 0}} << QList<double>{0, 0, 0} << sinCliente
                                       << QStringList{"0.5", "0", "0",    "0",    "0", "0", "0",
                                                      "0",   "0", "0.25", "0.12", "0", "0", "-0.12"}
                                       << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"} << false;
        // The places differ by column: quantity keeps eight decimals, price and amounts four,
        // profit two. The rounded quantity and price are written back over what was typed.
        QTest::newRow("decimales") << QList<Linea>{{1.1234567891, 1.123456, 0, 0, 0, 0}} << QList<double>{0, 0, 0}
                                   << sinCliente
                                   << QStringList{"1.12345679", "1.1235", "1.2622", "0", "0", "1.2622", "0",
                                                  "0",          "1.2622", "0",      "0", "0", "0",      "1.26"}
                                   << QStringList{"1.26", "0.00", "1.26", "0.00", "1.26", "0.00"} << false;
        // Retentions count even with no lines, and the total is not held at zero.
        QTest::newRow("sin-lineas") << QList<Linea>{} << QList<double>{10, 0, 0} << sinCliente << QStringList{}
                                    << QStringList{"0.00", "0.00", "0.00", "0.00", "-10.00", "0.00"} << false;
        // 900 + 100 reaches the limit of 1,000 exactly, which does not warn; the next row passes
        // it by a cent and does.
        QTest::newRow("credito-justo") << QList<Linea>{{1, 100, 0, 0, 0, 0}} << QList<double>{0, 0, 0}
                                       << QList<double>{7, 30, 900, 1000} << QStringList{}
                                       << QStringList{"100.00", "0.00", "100.00", "0.00", "100.00", "1,000.00"}
                                       << false;
        QTest::newRow("credito-excedido")
            << QList<Linea>{{1, 100.01, 0, 0, 0, 0}} << QList<double>{0, 0, 0} << QList<double>{7, 30, 900, 1000}
            << QStringList{} << QStringList{"100.01", "0.00", "100.01", "0.00", "100.01", "1,000.01"} << true;
        // With term 0 the sale is not added to the balance: it stays at 900, though 900 + 500
        // would pass the limit.
        QTest::newRow("contado") << QList<Linea>{{1, 500, 0, 0, 0, 0}} << QList<double>{0, 0, 0}
                                 << QList<double>{7, 0, 900, 1000} << QStringList{}
                                 << QStringList{"500.00", "0.00", "500.00", "0.00", "500.00", "900.00"} << false;
        // A limit of 0 means no credit check, and the balance box leaves the sale out in spite of
        // the 30-day term.
        QTest::newRow("sin-limite") << QList<Linea>{{1, 500, 0, 0, 0, 0}} << QList<double>{0, 0, 0}
                                    << QList<double>{7, 30, 900, 0} << QStringList{}
                                    << QStringList{"500.00", "0.00", "500.00", "0.00", "500.00", "900.00"} << false;
        // The comparison uses the rounded balance: 900 + 100.004 shows as 1,000.00 and must not
        // warn, though the unrounded sum is over the limit.
        QTest::newRow("saldo-como-se-muestra")
            << QList<Linea>{{1, 100.004, 0, 0, 0, 0}} << QList<double>{0, 0, 0} << QList<double>{7, 30, 900, 1000}
            << QStringList{} << QStringList{"100.00", "0.00", "100.00", "0.00", "100.00", "1,000.00"} << false;
    }

    void ejemplos()
    {
        QFETCH(QList<Linea>, lineas);
        QFETCH(QList<double>, retenciones);
        QFETCH(QList<double>, cliente);
        QFETCH(QStringList, columnas);
        QFETCH(QStringList, cajas);
        QFETCH(bool, aviso);
        FrmFacturasA v;
        // A reference to the shared current customer: balance and limit reach the window through
        // it, while number and term go in through boxes 1 and 3.
        ClienteActual &c = entorno().clienteActual;
        c.Numero = qint32(cliente.at(0));
        c.Saldo = cliente.at(2);
        c.Credito = cliente.at(3);
        v.Datos(1)->setText(QString::number(cliente.at(0)));
        v.Datos(3)->setText(QString::number(cliente.at(1)));
        for (int i = 0; i < 3; ++i)
            v.Datos(10 + i)->setText(QString::number(retenciones.at(i)));
        escribirLineas(v, lineas);
        v.CalcularTotales();
        if (!columnas.isEmpty()) {
            QStringList escritas;
            for (int col = 4; col <= 17; ++col)
                escritas << v.Fg1->texto(1, col);
            QCOMPARE(escritas, columnas);
        }
        const QStringList vistas{v.Importe->text(), v.Descuento->text(), v.SubTotal->text(),
                                 v.Iva->text(),     v.Total->text(),     v.Saldo->text()};
        QCOMPARE(vistas, cajas);
        // The timer's interval tells whether the warning is on: 500 when it has just started, 0
        // when nothing blinks.
        QCOMPARE(v.intervalo(), aviso ? 500 : 0);
        if (aviso) {
            QCOMPARE(v.Msg1->text(), QStringLiteral("Límite de crédito excedido ! ! !"));
            // The warning blocks nothing in the window.
            v.Datos(0)->setText(QStringLiteral("1"));
            v.actualizarGuardar();
            QVERIFY(v.Guardar->isEnabled());
            QCOMPARE(v.Fg1->colorFondo(0, 1), ColorMarcaEditable);
        }
    }

    void colores_data()
    {
        QTest::addColumn<Linea>("linea");
        QTest::addColumn<QColor>("color");
        // Sells for 30 what costs 35.01, so the line turns red.
        QTest::newRow("perdida") << Linea{3, 10, 0, 0, 11.67, 0} << QColor(255, 0, 0);
        // Profit is zero here as well, but a line without quantity stays black even with its cost
        // above its price.
        QTest::newRow("sin-cantidad") << Linea{0, 10, 0, 0, 11.67, 0} << QColor(Qt::black);
        // Breaking even counts as a loss: red begins at a profit of zero, not below it.
        QTest::newRow("utilidad-cero") << Linea{1, 10, 0, 0, 10, 0} << QColor(255, 0, 0);
        QTest::newRow("con-utilidad") << Linea{1, 10, 0, 0, 5, 0} << QColor(Qt::black);
    }

    void colores()
    {
        QFETCH(Linea, linea);
        QFETCH(QColor, color);
        FrmFacturasA v;
        escribirLineas(v, {linea});
        v.CalcularTotales();
        QCOMPARE(v.Fg1->colorTexto(1, 1), color);
        QCOMPARE(v.Fg1->colorTexto(1, 17), color);
    }

    // The edit window takes the invoice's loaded total off the balance.
    void totalCargado()
    {
        ClientePrueba(bd(), 7, {{"saldo", 1000}, {"credito", 1000}, {"plazo", 30}});
        // Must be set before the window is built, since the constructor loads this invoice.
        entorno().registroActual.Factura = FacturaGuardadaPrueba(bd(), 12, {{"total", 232}});
        FrmFacturasC v;
        QCOMPARE(v.Total->text(), QStringLiteral("232.00"));
        QCOMPARE(v.Saldo->text(), QStringLiteral("1,232.00"));
        QCOMPARE(v.Credito->text(), QStringLiteral("1,000.00"));
        // The box shows 1,000 + 232 = 1,232, yet there is no warning: less the loaded 232, the
        // balance is 1,000, just at the limit.
        QCOMPARE(v.intervalo(), 0);
        // One peso more passes the limit.
        v.Fg1->fijarTexto(1, 5, QStringLiteral("100.87"));
        // CalcularTotales is not called here, so ending the cell's edit has to recalculate. The
        // new balance less the loaded total is 1,233.01 - 232 = 1,001.01, over the limit.
        v.terminarEdicion(1, 5);
        QCOMPARE(v.Saldo->text(), QStringLiteral("1,233.01"));
        QCOMPARE(v.intervalo(), 500);
    }

    // The currency and its rate change no amount: the invoice stays in pesos.
    void monedaSinEfecto()
    {
        FrmFacturasA v;
        escribirLineas(v, {{2, 100, 10, 16, 50, 5}});
        v.CalcularTotales();
        const QString antes = v.Total->text();
        v.Moneda->setCurrentText(QStringLiteral("USD"));
        // Called directly, as is salirDeCaja below, because setting texts from code is not the
        // user choosing a currency or leaving a box.
        v.elegirMoneda();
        v.Datos(5)->setText(QStringLiteral("20"));
        v.salirDeCaja(5);
        v.CalcularTotales();
        QCOMPARE(v.Total->text(), antes);
        QCOMPARE(v.Fg1->texto(1, 5), QStringLiteral("100"));
        // The rate and the currency are still read into the invoice's data; they are just not
        // applied to prices or totals.
        QCOMPARE(v.LeerDatos().TipoCambio, 20.0);
        QCOMPARE(v.LeerDatos().Moneda, QStringLiteral("USD"));
    }

    void parpadeo_data()
    {
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<int>("siguiente");
        QTest::addColumn<bool>("visible");
        // A shown message stays 2500 ms and a hidden one 250 ms. The credit warning's 500 is only
        // its first step: it hides next and then joins the same cycle.
        QTest::newRow("mensaje-emitido") << 250 << 2500 << true;
        QTest::newRow("mostrado") << 2500 << 250 << false;
        QTest::newRow("aviso-de-credito") << 500 << 250 << false;
        QTest::newRow("sin-mensaje") << 0 << 0 << false;
    }

    // Checks the step rule by itself first, then that the window's tick applies it to the timer
    // and the label.
    void parpadeo()
    {
        QFETCH(int, intervalo);
        QFETCH(int, siguiente);
        QFETCH(bool, visible);
        const PasoParpadeo paso = SiguientePaso(intervalo);
        QCOMPARE(paso.intervalo, siguiente);
        QCOMPARE(paso.visible, visible);
        FrmFacturasA v;
        // A child widget never reports itself visible while its window is hidden, so the label
        // check needs the window shown.
        v.show();
        v.Msg1->setText(QStringLiteral("Mensaje"));
        v.fijarIntervalo(intervalo);
        v.tic();
        QCOMPARE(v.intervalo(), siguiente);
        QCOMPARE(v.Msg1->isVisible(), visible);
    }

    // When the warning ends, the label does not stay behind.
    void avisoTerminado()
    {
        FrmFacturasA v;
        v.show();
        v.Msg1->setText(kLimiteCredito.toString());
        // From 250 the next tick shows the label, which leaves it visible when the totals are
        // recalculated.
        v.fijarIntervalo(250);
        v.tic();
        QVERIFY(v.Msg1->isVisible());
        // An empty invoice has no warning, so the timer stops. The label must be hidden in the
        // same call, as no later tick would do it.
        v.CalcularTotales();
        QCOMPARE(v.intervalo(), 0);
        QVERIFY(!v.Msg1->isVisible());
    }
};

VELTRANO_PRUEBA(TstTotalesFactura)
#include "tst_totalesfactura.moc"
