// The reader of a note grid's product columns: cleaned texts and the numbers
// of the quantity, price, discount and tax columns, whatever line type it
// fills.
#include "common/documentos/lecturapartida.h"
#include "platform/grid/rejilla.h"

#include "registropruebas.h"
#include <QTest>

namespace {

struct LineaDeNota
{
    QString Codigo, Descripcion, Unidad;
    // The numbers start at -1 so that a field the reader skipped can be told from one it set to
    // zero; the "empty numbers" row relies on this.
    double Cantidad = -1, Precio = -1, Dcto = -1, Impuesto = -1;
};

} // namespace

class TstLecturaPartida : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Cell i of a row goes to grid column 3 + i, so the list order matters: code 3, description 4,
    // unit 5, quantity 6, price 7, discount 9 and tax 12. Columns 8, 10 and 11 belong to no field
    // checked here.
    void leeLasColumnasDelProducto_data()
    {
        QTest::addColumn<QStringList>("celdas"); // columns 3 to 12
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("dcto");
        QTest::addColumn<double>("impuesto");
        QTest::newRow("plain") << QStringList{QStringLiteral("A1"),
                                              QStringLiteral("Tornillo"),
                                              QStringLiteral("PZA"),
                                              QStringLiteral("3"),
                                              QStringLiteral("12.5"),
                                              QString(),
                                              QStringLiteral("10"),
                                              QString(),
                                              QString(),
                                              QString()}
                               << QStringLiteral("A1") << QStringLiteral("Tornillo") << QStringLiteral("PZA") << 3.0
                               << 12.5 << 10.0 << 0.0;
        // The 99s fill columns 8, 10 and 11, so a reader that takes a neighbouring column shows 99
        // in a number. The outer blanks of "  B2 " go, and so does the apostrophe that ends
        // "Tuerca 1/2'".
        QTest::newRow("spaces and tax") << QStringList{QStringLiteral("  B2 "), QStringLiteral("Tuerca 1/2'"),
                                                       QStringLiteral(" KG"),   QStringLiteral("1.5"),
                                                       QStringLiteral("2"),     QStringLiteral("99"),
                                                       QStringLiteral("0"),     QStringLiteral("99"),
                                                       QStringLiteral("99"),    QStringLiteral("16")}
                                        << QStringLiteral("B2") << QStringLiteral("Tuerca 1/2") << QStringLiteral("KG")
                                        << 1.5 << 2.0 << 0.0 << 16.0;
        // Empty cells must be written as 0.0, not left at the -1 of a new line.
        QTest::newRow("empty numbers") << QStringList{QStringLiteral("C3"),
                                                      QString(),
                                                      QString(),
                                                      QString(),
                                                      QString(),
                                                      QString(),
                                                      QString(),
                                                      QString(),
                                                      QString(),
                                                      QString()}
                                       << QStringLiteral("C3") << QString() << QString() << 0.0 << 0.0 << 0.0 << 0.0;
    }

    void leeLasColumnasDelProducto()
    {
        QFETCH(QStringList, celdas);
        QFETCH(QString, codigo);
        QFETCH(QString, descripcion);
        QFETCH(QString, unidad);
        QFETCH(double, cantidad);
        QFETCH(double, precio);
        QFETCH(double, dcto);
        QFETCH(double, impuesto);
        // Sixteen columns leave room for column 12, and the one fixed row is the heading, so rows
        // 1 and 2 hold data.
        Rejilla grid;
        grid.fijarColumnas(16);
        grid.fijarFilas(3);
        grid.fijarFilasFijas(1);
        for (int i = 0; i < celdas.size(); ++i)
            grid.fijarTexto(2, 3 + i, celdas.at(i));
        // The row above the one read gets another code, so a reader that is off by one row gives
        // "OTRA" instead of the expected code.
        grid.fijarTexto(1, 3, QStringLiteral("OTRA"));
        LineaDeNota p;
        LeerProductoDePartida(grid, 2, p);
        QCOMPARE(p.Codigo, codigo);
        QCOMPARE(p.Descripcion, descripcion);
        QCOMPARE(p.Unidad, unidad);
        QCOMPARE(p.Cantidad, cantidad);
        QCOMPARE(p.Precio, precio);
        QCOMPARE(p.Dcto, dcto);
        QCOMPARE(p.Impuesto, impuesto);
    }
};

VELTRANO_PRUEBA(TstLecturaPartida)
#include "tst_lecturapartida.moc"
