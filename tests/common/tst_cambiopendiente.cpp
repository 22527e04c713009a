// The codes a pending product-code change reserves, on a real company database
// of the kind the run asks for (BasePrueba).
#include "baseprueba.h"
#include "filaprueba.h"

#include "common/productos/cambiopendiente.h"
#include "platform/error.h"

#include "registropruebas.h"

#include <QTest>

// Both functions under test get the same database and code, so each row checks that the yes-or-no
// answer and the throwing check agree.
class TstCambioPendiente : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reservado_data()
    {
        QTest::addColumn<bool>("conEmpresa");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("reservado");
        QTest::newRow("el codigo que deja") << true << "A-1"
                                            << "B-1"
                                            << "A-1" << true;
        QTest::newRow("el codigo que toma") << true << "A-1"
                                            << "B-1"
                                            << "B-1" << true;
        // The pair holds A-1 and the question is a-1, so the comparison has to ignore case.
        QTest::newRow("sin distinguir mayusculas") << true << "A-1"
                                                   << "B-1"
                                                   << "a-1" << true;
        QTest::newRow("otro codigo") << true << "A-1"
                                     << "B-1"
                                     << "C-1" << false;
        // A-1 is still the current code here, yet it comes out free: without a new code beside it
        // the pair reserves nothing.
        QTest::newRow("solo un codigo del par") << true << "A-1"
                                                << ""
                                                << "A-1" << false;
        // Two spaces count as no code, so this row must end like the one with an empty new code.
        QTest::newRow("par en blanco") << true << "A-1"
                                       << "  "
                                       << "A-1" << false;
        // With conEmpresa false nothing is inserted and the two empty codes go unused; a missing
        // company row must mean "not reserved", not an error.
        QTest::newRow("sin fila de empresa") << false << ""
                                             << ""
                                             << "A-1" << false;
    }

    void reservado()
    {
        QFETCH(bool, conEmpresa);
        QFETCH(QString, actual);
        QFETCH(QString, nuevo);
        QFETCH(QString, codigo);
        QFETCH(bool, reservado);
        BasePrueba p;
        // Empties the table first, so the row inserted below is the only one that can answer, and
        // the case without a company row finds none.
        p.bd().ejecutar(QStringLiteral("delete from empresa"));
        if (conEmpresa)
            InsertarFilaValida(p.bd(), QStringLiteral("empresa"),
                               {{"numero", 1}, {"codigo actual", actual}, {"codigo nuevo", nuevo}});
        QCOMPARE(CodigoReservadoPorCambio(p.bd(), codigo), reservado);
        // A reserved code must throw. In the other branch the plain call is the check: an
        // exception escaping from it would fail the test.
        if (reservado)
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, ComprobarCodigoNoReservado(p.bd(), codigo));
        else
            ComprobarCodigoNoReservado(p.bd(), codigo);
    }
};

VELTRANO_PRUEBA(TstCambioPendiente)
#include "tst_cambiopendiente.moc"
