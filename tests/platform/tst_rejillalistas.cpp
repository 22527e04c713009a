// The grid's per-cell lists and buttons and its heading rows that fold,
// offscreen: the list editor and its pick, the button and its notice, the
// current cell's arrow and button, grouping by a column and folding.
#include "platform/grid/rejilla.h"

#include "registropruebas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// A property list: one header row, four columns, the category in column 1.
std::unique_ptr<Rejilla> lista(const QStringList &categorias)
{
    auto g = std::make_unique<Rejilla>();
    g->fijarColumnas(4);
    g->fijarFilasFijas(1);
    g->fijarColumnasFijas(0);
    g->fijarFilas(int(categorias.size()) + 1);
    for (int i = 0; i < categorias.size(); ++i) {
        g->fijarTexto(i + 1, 1, categorias.at(i));
        g->fijarTexto(i + 1, 2, QStringLiteral("p%1").arg(i + 1));
    }
    g->fijarEditable(true);
    g->resize(500, 400);
    g->show();
    return g;
}

} // namespace

class TstRejillaListas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A list cell's editor offers the entries; a pick ends the edit at once
    // with the entry in the cell; a list closed without a pick keeps it.
    void listaCelda_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("eleccion"); // -1 none
        QTest::addColumn<QString>("despues");
        QTest::newRow("elegida") << "No" << 0 << "Si";
        QTest::newRow("sin elegir") << "No" << -1 << "No";
        QTest::newRow("fuera de la lista") << "Quizá" << -1 << "Quizá";
    }
    void listaCelda()
    {
        QFETCH(QString, antes);
        QFETCH(int, eleccion);
        auto g = lista({"A", "A"});
        g->fijarTexto(1, 3, antes);
        g->fijarListaCelda(1, 3, QStringLiteral("Si|No"));
        QCOMPARE(g->listaCelda(1, 3), QStringLiteral("Si|No"));
        QSignalSpy despues(g.get(), &Rejilla::despuesDeEditar);
        QSignalSpy cerrada(g.get(), &Rejilla::listaCerrada);
        g->fijarCelda(1, 3);
        g->editarCelda();
        auto *c = g->viewport()->findChild<QComboBox *>();
        QVERIFY(c);
        QCOMPARE(c->count(), 2);
        QCOMPARE(c->itemText(1), QStringLiteral("No"));
        QCOMPARE(c->currentText(), antes == QLatin1String("No") ? antes : QString());
        if (eleccion >= 0)
            c->setCurrentIndex(eleccion);
        c->hidePopup();
        QTRY_COMPARE(cerrada.size(), 1);
        QVERIFY(!g->editando());
        QTEST(g->texto(1, 3), "despues");
        QCOMPARE(despues.size(), 1);
    }

    // A button cell: its editor takes no typed text and its button raises
    // the notice; the current cell's button does too, without an editor; a
    // list cell's arrow opens its list.
    void botonCelda()
    {
        auto g = lista({"A", "A"});
        g->fijarTexto(1, 3, QStringLiteral("16777215"));
        g->fijarListaCelda(1, 3, Rejilla::textoBoton());
        g->fijarListaCelda(2, 3, QStringLiteral("Si|No"));
        QSignalSpy boton(g.get(), &Rejilla::botonCelda);
        g->fijarCelda(1, 3);
        g->editarCelda();
        auto *texto = g->viewport()->findChild<QLineEdit *>();
        QVERIFY(texto);
        QVERIFY(texto->isReadOnly());
        QTest::keyClicks(texto, QStringLiteral("abc"));
        g->viewport()->findChild<QToolButton *>()->click();
        QCOMPARE(boton.size(), 1);
        QCOMPARE(boton.at(0).at(0).toInt(), 1);
        QCOMPARE(boton.at(0).at(1).toInt(), 3);
        QTest::keyClick(texto, Qt::Key_Return);
        QTRY_VERIFY(!g->editando());
        QCOMPARE(g->texto(1, 3), QStringLiteral("16777215"));

        QVERIFY(g->rectBotonCelda().isValid());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->rectBotonCelda().center());
        QCOMPARE(boton.size(), 2);
        QVERIFY(!g->editando());

        g->fijarCelda(2, 3);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->rectBotonCelda().center());
        QVERIFY(g->editando());
        QVERIFY(g->viewport()->findChild<QComboBox *>());

        // A plain cell has neither; a new number of rows forgets the lists.
        g->fijarListaCelda(2, 3, QString());
        QVERIFY(g->listaCelda(2, 3).isEmpty());
        g->fijarFilas(3);
        QVERIFY(g->listaCelda(1, 3).isEmpty());
    }

    // One heading above each run of equal categories (a category written
    // twice apart gets two), bold, never edited; a grouping again removes
    // the earlier headings first.
    void agrupar()
    {
        auto g = lista({"A", "A", "B", "A"});
        QCOMPARE(g->agruparFilas(1), 3);
        QCOMPARE(g->filas(), 8);
        QCOMPARE(g->filasGrupo(), (QList<int>{1, 4, 6}));
        QCOMPARE(g->texto(1, 1), QStringLiteral("A"));
        QCOMPARE(g->texto(4, 1), QStringLiteral("B"));
        QCOMPARE(g->texto(2, 2), QStringLiteral("p1"));
        QCOMPARE(g->texto(7, 2), QStringLiteral("p4"));
        QVERIFY(g->fuente(1, 1).bold());
        QVERIFY(!g->fuente(2, 1).bold());
        QCOMPARE(g->columnSpan(0, 1), 3);
        g->fijarCelda(1, 3);
        g->editarCelda();
        QVERIFY(!g->editando());
        QCOMPARE(g->agruparFilas(1), 3);
        QCOMPARE(g->filas(), 8);
        g->quitarGrupos();
        QCOMPARE(g->filas(), 5);
        QCOMPARE(g->texto(1, 2), QStringLiteral("p1"));
        QVERIFY(g->filasGrupo().isEmpty());
    }

    // Folding hides the rows of a heading's group, up to the next heading.
    void plegar()
    {
        auto g = lista({"A", "A", "B"});
        g->agruparFilas(1);
        g->plegarGrupo(1, true);
        QVERIFY(g->grupoPlegado(1));
        QVERIFY(g->filaOculta(2));
        QVERIFY(g->filaOculta(3));
        QVERIFY(!g->filaOculta(4));
        QVERIFY(!g->filaOculta(5));
        g->plegarGrupo(1, false);
        QVERIFY(!g->filaOculta(2));
        g->plegarGrupo(4, true);
        g->agruparFilas(1);
        QVERIFY(!g->filaOculta(5));
        QVERIFY(!g->grupoPlegado(4));
        // A row that is no heading folds nothing.
        g->plegarGrupo(2, true);
        QVERIFY(!g->filaOculta(3));
    }

    void dibujo()
    {
        auto g = lista({"A"});
        QVERIFY(g->dibujoActivo());
        g->fijarDibujo(false);
        QVERIFY(!g->dibujoActivo());
        QVERIFY(!g->updatesEnabled());
        g->fijarDibujo(true);
        QVERIFY(g->updatesEnabled());
    }
};

VELTRANO_PRUEBA(TstRejillaListas)
#include "tst_rejillalistas.moc"
