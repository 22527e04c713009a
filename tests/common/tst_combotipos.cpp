// The "Tipo" box of the report windows and the selection of a stored value,
// on a real company database of the kind the run asks for.
#include "baseprueba.h"
#include "filaprueba.h"

#include "common/rejilla/combotipos.h"

#include "registropruebas.h"
#include <QComboBox>

#include <QtTest>

namespace {

// Returns the item texts in index order, so one comparison checks both the content and the order
// of a box.
QStringList elementos(const QComboBox &combo)
{
    QStringList r;
    for (int i = 0; i < combo.count(); ++i)
        r << combo.itemText(i);
    return r;
}

// A database whose `tipos` holds exactly these names.
void fijarTipos(const BaseDatos &bd, const QStringList &tipos)
{
    // Clears the table first, because the tests compare whole item lists and a row already present
    // would add an item.
    bd.ejecutar("delete from tipos");
    for (const QString &t : tipos)
        InsertarFilaValida(bd, "tipos", {{"nombre", t}});
}

} // namespace

class TstComboTipos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void llenarTiposDosVeces()
    {
        BasePrueba p;
        fijarTipos(p.bd(), {"CONTADO", "CREDITO"});
        QComboBox combo;
        LlenarTipos(p.bd(), &combo, "TODOS");
        LlenarTipos(p.bd(), &combo, "OTRO");
        QCOMPARE(elementos(combo), (QStringList{"OTRO", "TODOS", "CONTADO", "CREDITO", "CONTADO", "CREDITO"}));
        QCOMPARE(combo.currentIndex(), 0);
    }

    void seleccionarEnCombo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("recargar");
        QTest::addColumn<int>("indice");
        QTest::newRow("segundo_almacen") << "ALMACEN2" << false << 1;
        QTest::newRow("sin_coincidencia_el_primero") << "ALMACEN9" << false << 0;
        // Differs from the second item only in case, so it counts as no match and the first item
        // is chosen.
        QTest::newRow("distingue_mayusculas") << "almacen2" << false << 0;
        // Reloading puts an empty item in front and the type names at the end, so CREDITO follows
        // "", ALMACEN1, ALMACEN2 and CONTADO, at index 4.
        QTest::newRow("recargado_encuentra_tipo") << "CREDITO" << true << 4;
    }

    void seleccionarEnCombo()
    {
        QFETCH(QString, texto);
        QFETCH(bool, recargar);
        QFETCH(int, indice);
        BasePrueba p;
        fijarTipos(p.bd(), {"CONTADO", "CREDITO"});
        QComboBox combo;
        combo.addItems({"ALMACEN1", "ALMACEN2"});
        // Starts on the second item, so the rows that expect 0 prove that the selection was moved
        // and not merely left alone.
        combo.setCurrentIndex(1);
        SeleccionarEnCombo(p.bd(), texto, &combo, recargar);
        QCOMPARE(combo.currentIndex(), indice);
        if (recargar)
            QCOMPARE(elementos(combo), (QStringList{"", "ALMACEN1", "ALMACEN2", "CONTADO", "CREDITO"}));
    }
};

VELTRANO_PRUEBA(TstComboTipos)
#include "tst_combotipos.moc"
