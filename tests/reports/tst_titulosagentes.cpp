// The print titles of the invoices and of the delivery notes by agent: the
// documents' words, or "PRODUCTOS" for the lines' entry, then the period.
#include "reports/remisiones/sentenciasremisiones.h"
#include "reports/ventas/sentenciasventas.h"

#include "registropruebas.h"

#include <QtTest>

// Compares the print titles of two report families, each built by its own function from an entry
// and two dates, with the full expected text. Each data row carries a flag that picks the
// function, the entry as a plain int and the title. The dates are fixed, so the current day plays
// no part.
class TstTitulosAgentes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titulos_data()
    {
        QTest::addColumn<bool>("remisiones");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("titulo");
        // Must match the two dates built in titulos(): days have two digits and months a short
        // lower-case name.
        const QString periodo = QStringLiteral("DE LA FECHA 01 oct 2013 A LA FECHA 31 oct 2013");
        QTest::newRow("facturas utilidad") << false << int(VaUtilidad) << "FACTURAS POR AGENTES " + periodo;
        QTest::newRow("facturas productos") << false << int(VaProductos) << "PRODUCTOS POR AGENTES " + periodo;
        QTest::newRow("facturas ventas") << false << int(VaVentas) << "FACTURAS POR AGENTES " + periodo;
        QTest::newRow("remisiones utilidad") << true << int(RaUtilidad) << "REMISIONES POR AGENTES " + periodo;
        QTest::newRow("remisiones productos") << true << int(RaProductos) << "PRODUCTOS POR AGENTES " + periodo;
        QTest::newRow("remisiones ventas") << true << int(RaVentas) << "REMISIONES POR AGENTES " + periodo;
    }
    void titulos()
    {
        QFETCH(bool, remisiones);
        QFETCH(int, entrada);
        QFETCH(QString, titulo);
        const QDate desde(2013, 10, 1);
        const QDate hasta(2013, 10, 31);
        // Both functions take an int, so a Va entry in a row flagged true would still compile.
        QCOMPARE(remisiones ? TituloRemisionesAgentes(entrada, desde, hasta)
                            : TituloVentasAgentes(entrada, desde, hasta),
                 titulo);
    }
};

VELTRANO_PRUEBA(TstTitulosAgentes)
#include "tst_titulosagentes.moc"
