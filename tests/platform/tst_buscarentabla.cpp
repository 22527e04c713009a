// The look-up of a row of a fixed table by one of its members.
#include "platform/buscarentabla.h"

#include "registropruebas.h"
#include <QList>
#include <QString>

#include <QtTest>

namespace {

struct Tipo
{
    QString nombre;
    int codigo = 0;
};

const QList<Tipo> &tipos()
{
    static const QList<Tipo> t{{"FACTURAS", 1}, {"NOTAS", 2}, {"FACTURAS", 3}, {"", 4}};
    return t;
}

} // namespace

class TstBuscarEnTabla : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void porNombre_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("codigo"); // 0: none
        QTest::newRow("el primero de dos") << "FACTURAS" << 1;
        QTest::newRow("uno solo") << "NOTAS" << 2;
        QTest::newRow("vacio") << "" << 4;
        QTest::newRow("otra caja de letras") << "facturas" << 0;
        QTest::newRow("ninguno") << "COMPRAS" << 0;
    }

    void porNombre()
    {
        QFETCH(QString, nombre);
        QFETCH(int, codigo);
        const Tipo *t = BuscarEnTabla(tipos(), &Tipo::nombre, nombre);
        QCOMPARE(t ? t->codigo : 0, codigo);
        if (t)
            QVERIFY(t >= &tipos().front() && t <= &tipos().back());
    }

    void porNumero()
    {
        QCOMPARE(BuscarEnTabla(tipos(), &Tipo::codigo, 3)->codigo, 3);
        QCOMPARE(BuscarEnTabla(tipos(), &Tipo::codigo, 9), nullptr);
        const Tipo arreglo[] = {{"A", 7}};
        QCOMPARE(BuscarEnTabla(arreglo, &Tipo::codigo, 7), &arreglo[0]);
    }
};

VELTRANO_PRUEBA(TstBuscarEnTabla)
#include "tst_buscarentabla.moc"
