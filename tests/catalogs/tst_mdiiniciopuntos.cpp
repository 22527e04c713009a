// The sizes dialog on both database kinds: the range of the product's latest
// invoice line with sizes, the two lists there and back, the rows rebuilt
// when the range changes, the 255-character cut and the recount.
#include "catalogs/herramientas/mdiiniciopuntos.h"
#include "catalogs/herramientas/tallas.h"
#include "platform/grid/rejilla.h"

#include "capturas.h"
#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

// Checks the sizes dialog through tallasElegidas(), the shared structure that carries the request
// in and the answer out. A test fills it with pedir, then constructs MDIInicioPuntos, which builds
// its grid from it, and calls aceptar to write the lists and total back. The grid has a heading
// row and then two rows per size: the odd one takes its value from Ent, the even one, labelled
// "-", from Med.
class TstMDIInicioPuntos : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    static void pedir(const QString &codigo, int ti, int tf, const QString &ent, const QString &med)
    {
        TallasElegidas &t = tallasElegidas();
        // Starting from an empty structure also clears Aceptado and Cantidad, so an answer left by
        // an earlier test cannot satisfy a later check.
        t = TallasElegidas{};
        t.Codigo = codigo;
        t.Ti = qint16(ti);
        t.Tf = qint16(tf);
        t.Ent = ent;
        t.Med = med;
    }

private Q_SLOTS:
    void init() { m_sesion = std::make_unique<SesionPrueba>(); }
    void cleanup() { m_sesion.reset(); }

    void rangoReciente_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("ti");
        QTest::addColumn<int>("tf");
        QTest::newRow("facturado-con-tallas") << "Z1" << 22 << 26;
        QTest::newRow("nunca-con-tallas") << "Z2" << 0 << 0;
    }

    void rangoReciente()
    {
        // For Z1 the newest line has the range 0 to 0 and must be passed over, which leaves 22 to
        // 26 of May ahead of 20 to 24 of January. Z2 has no line with sizes, so its range stays at
        // 0.
        const QList<std::tuple<QString, int, int, QDate>> lineas = {{"Z1", 20, 24, QDate(2013, 1, 5)},
                                                                    {"Z1", 22, 26, QDate(2013, 5, 1)},
                                                                    {"Z1", 0, 0, QDate(2013, 6, 1)},
                                                                    {"Z2", 0, 0, QDate(2013, 6, 1)}};
        int item = 1;
        for (const auto &[codigo, ti, tf, fecha] : lineas)
            InsertarFilaValida(
                bd(), QStringLiteral("facturas detalles"),
                {{"factura", "F1"}, {"item", item++}, {"codigo", codigo}, {"ti", ti}, {"tf", tf}, {"fecha", fecha}});
        QFETCH(QString, codigo);
        QFETCH(int, ti);
        QFETCH(int, tf);
        pedir(codigo, 0, 0, QString(), QString());
        MDIInicioPuntos v;
        QCOMPARE(v.Datos(0)->text(), QString::number(ti));
        QCOMPARE(v.Datos(1)->text(), QString::number(tf));
        // The heading row is taken off first. Sizes 22 to 26 give 2 * 5 = 10 rows, and 0 to 0
        // still counts as one size with 2 rows.
        QCOMPARE(v.Fg1()->filas() - 1, 2 * (tf - ti + 1));
        QCOMPARE(v.Cantidad()->text(), QStringLiteral("0"));
        QCOMPARE(v.windowTitle(), QStringLiteral("Tallas Código: ") + codigo);
    }

    void idaYVuelta()
    {
        pedir(QStringLiteral("Z1"), 22, 24, QStringLiteral("1,0,2"), QStringLiteral("0,3,0"));
        MDIInicioPuntos v;
        QCOMPARE(v.Fg1()->texto(1, 0), QStringLiteral("22"));
        QCOMPARE(v.Fg1()->texto(2, 0), QStringLiteral("-"));
        // Row 4 is the second row of size 23, so it shows the middle value of Med.
        QCOMPARE(v.Fg1()->texto(4, 1), QStringLiteral("3"));
        QVERIFY(v.Fg1()->texto(3, 1).isEmpty()); // a 0 is emptied
        QCOMPARE(v.Cantidad()->text(), QStringLiteral("6"));
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/mdiiniciopuntos.png")));
        v.aceptar();
        const TallasElegidas &t = tallasElegidas();
        QVERIFY(t.Aceptado);
        // Cells emptied on loading come back as 0, which keeps each value at the position of its
        // size.
        QCOMPARE(t.Ent, QStringLiteral("1,0,2"));
        QCOMPARE(t.Med, QStringLiteral("0,3,0"));
        QCOMPARE(t.Cantidad, qint16(6));
    }

    void recuentoYCambioDeRango()
    {
        pedir(QStringLiteral("Z1"), 22, 24, QStringLiteral("1,0,2"), QStringLiteral("0,3,0"));
        MDIInicioPuntos v;
        // Row 5 held the 2 of size 24. The recount empties ".5" and adds what remains: 1 + 3 + 12
        // = 16.
        v.Fg1()->fijarTexto(5, 1, QStringLiteral(".5"));
        v.Fg1()->fijarTexto(6, 1, QStringLiteral("12"));
        QCOMPARE(v.recontar(), 16);
        QVERIFY(v.Fg1()->texto(5, 1).isEmpty());
        v.Datos(1)->setText(QStringLiteral("25"));
        // setText does not emit editingFinished, so the signal that rebuilds the rows is sent by
        // hand.
        Q_EMIT v.Datos(1)->editingFinished();
        QCOMPARE(v.Fg1()->filas() - 1, 8);
        QCOMPARE(v.Cantidad()->text(), QStringLiteral("0"));
        // An end below the start, 21 against 22, leaves only the heading row, and accepting then
        // gives an empty list and a total of 0.
        v.Datos(1)->setText(QStringLiteral("21"));
        Q_EMIT v.Datos(1)->editingFinished();
        QCOMPARE(v.Fg1()->filas(), 1);
        v.aceptar();
        QVERIFY(tallasElegidas().Ent.isEmpty());
        QCOMPARE(tallasElegidas().Cantidad, qint16(0));
    }

    void rangoCero()
    {
        pedir(QStringLiteral("SIN"), 0, 0, QString(), QString());
        MDIInicioPuntos v;
        QCOMPARE(v.Fg1()->filas() - 1, 2);
        // Nothing was typed, so both lists come back empty rather than as "0", yet the dialog
        // still counts as accepted.
        v.aceptar();
        QVERIFY(tallasElegidas().Ent.isEmpty());
        QVERIFY(tallasElegidas().Med.isEmpty());
        QVERIFY(tallasElegidas().Aceptado);
    }

    void corteA255()
    {
        QStringList muchos;
        for (int i = 0; i < 99; ++i)
            muchos << QStringLiteral("12");
        // The full text is 99 * 2 digits plus 98 commas, 296 characters, so the cut at 255 falls
        // right after the 85th "12,".
        pedir(QStringLiteral("Z1"), 1, 99, muchos.join(QLatin1Char(',')), QString());
        MDIInicioPuntos v;
        v.aceptar();
        QCOMPARE(tallasElegidas().Ent.size(), 255);
        QVERIFY(muchos.join(QLatin1Char(',')).startsWith(tallasElegidas().Ent));
        // The total counts all 99 sizes, 1188, not just the 85 that fit in the cut text.
        QCOMPARE(tallasElegidas().Cantidad, qint16(99 * 12));
        QCOMPARE(ListaTallas({QStringLiteral(""), QStringLiteral("3")}), QStringLiteral("0,3"));
    }
};

VELTRANO_PRUEBA(TstMDIInicioPuntos)
#include "tst_mdiiniciopuntos.moc"
