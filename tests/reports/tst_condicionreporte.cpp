// The filter condition every report statement is built on: the period on a
// date column over whole days, and the numbers and texts the user chose,
// each bound to its mark and left out when it means all; and the look-up of
// a layout family's definition by name.
#include "platform/error.h"
#include "reports/productos/columnastabla.h"
#include "reports/ventana/condicionreporte.h"

#include "registropruebas.h"

#include <QtTest>

class TstCondicionReporte : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodo()
    {
        const CondicionReporte c = CondicionPeriodo(QStringLiteral("f.fecha"), QDate(2026, 12, 1), QDate(2026, 12, 31));
        QCOMPARE(c.texto, QStringLiteral("(f.fecha >= ? and f.fecha < ?)"));
        // The last day whole: its marks take the next day.
        QCOMPARE(c.valores, (QVariantList{QDate(2026, 12, 1), QDate(2027, 1, 1)}));
    }

    void elegidos_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariantList>("valores");
        QTest::newRow("todos") << 0 << QString() << QString() << QVariantList{};
        QTest::newRow("negativo es todos") << -3 << QString() << QString() << QVariantList{};
        QTest::newRow("un cliente") << 7 << QString() << QStringLiteral(" and f.cliente = ?") << QVariantList{7};
        QTest::newRow("una serie") << 0 << QStringLiteral("A") << QStringLiteral(" and f.serie = ?")
                                   << QVariantList{QStringLiteral("A")};
        // A value that looks like SQL is only ever a bound value.
        QTest::newRow("ambos, en orden") << 12 << QStringLiteral("x' or '1'='1")
                                         << QStringLiteral(" and f.cliente = ? and f.serie = ?")
                                         << QVariantList{12, QStringLiteral("x' or '1'='1")};
    }
    void elegidos()
    {
        QFETCH(int, cliente);
        QFETCH(QString, serie);
        QFETCH(QString, texto);
        QFETCH(QVariantList, valores);
        CondicionReporte c;
        c.agregarNumero(QStringLiteral("f.cliente = ?"), cliente);
        c.agregarTexto(QStringLiteral("f.serie = ?"), serie);
        QCOMPARE(c.texto, texto);
        QCOMPARE(c.valores, valores);
    }

    void layoutPorNombre()
    {
        TablaReporte t = TablaComercial(QStringLiteral("PrnPrueba1"), OrientacionReporte::Vertical);
        const QList<DefinicionReporte> d = DefinicionesDelComando({t});
        QCOMPARE(DefinicionLlamada(d, QStringLiteral("PrnPrueba1")).nombre, QStringLiteral("PrnPrueba1"));
        QCOMPARE(DefinicionLlamada(d, QStringLiteral("prnprueba1"), Qt::CaseInsensitive).nombre,
                 QStringLiteral("PrnPrueba1"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, DefinicionLlamada(d, QStringLiteral("prnprueba1")));
        try {
            DefinicionLlamada(d, QStringLiteral("PrnOtro"));
            QFAIL("no error");
        } catch (const ErrorVeltrano &e) {
            QCOMPARE(e.descripcion(), QStringLiteral("No existe el reporte PrnOtro"));
        }
    }
};

VELTRANO_PRUEBA(TstCondicionReporte)
#include "tst_condicionreporte.moc"
