/*
 * Checks the items of two grid menus and that a choice in one ends up as a single true slot in the
 * dialog state that entorno() shares. Showing a menu holds the caller until the menu closes, so
 * the answer is queued on a timer beforehand and runs while the menu is up. Once the show call
 * returns, the tests compare the dialog's two arrays of nine flags with the expected ones. Those
 * arrays outlast a call, so LimpiarOpcionesMenu comes before the menu is shown, and a new
 * SesionLimpia surrounds each test.
 */
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <QtTest>

// The two grid context menus, popped up for real and answered with the mouse
// or dismissed with Esc.
class TstMenusContextuales : public QObject
{
    Q_OBJECT

    enum class Cual { Contextual, Movimientos };
    static constexpr std::array<bool, 9> kNinguna{};

    // Positions count from 1 and include the separators; 0 and a position past the end give a null
    // pointer, which items() checks.
    static QAction *itemDe(Cual cual, int indice)
    {
        return cual == Cual::Contextual ? ItemMenuContextual(indice) : ItemMenuMovimientos(indice);
    }

    // Gives a reference to the live slots, so it has to be read after the menu has closed, not
    // kept from before.
    static const std::array<bool, 9> &ranurasDe(Cual cual)
    {
        const Dialogo &d = entorno().dialogo;
        return cual == Cual::Contextual ? d.MenuContextual : d.MenuMovimientos;
    }

    // Pops the menu up as a window does and, once it is up, clicks `indice`
    // (0 dismisses it with Esc). Answers the enabled state of every item
    // while the menu was up.
    static QList<bool> elegir(Cual cual, int indice, const QList<int> &deshabilitar = {})
    {
        QList<bool> habilitados;
        // Queued before the menu is shown, because the show call does not return until the menu
        // closes. The lambda refers to locals of this function, which is sound as long as it runs
        // inside that call.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                qWarning("no se abrió el menú");
                return;
            }
            // Noted before the click: the items are enabled again once the menu is gone, so
            // afterwards the list would no longer show what had been disabled.
            for (QAction *a : menu->actions())
                habilitados.append(a->isEnabled());
            if (indice == 0)
                QTest::keyClick(menu, Qt::Key_Escape);
            else
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(itemDe(cual, indice)).center());
        });
        if (cual == Cual::Contextual)
            MostrarMenuContextual(entorno().dialogo, QPoint(100, 100), deshabilitar);
        else
            MostrarMenuMovimientos(entorno().dialogo, QPoint(100, 100), deshabilitar);
        return habilitados;
    }

    // An optional lets init build a session and cleanup destroy it around each test and each data
    // row.
    std::optional<SesionLimpia> m_sesion;

private Q_SLOTS:
    void init() { m_sesion.emplace(); }
    void cleanup() { m_sesion.reset(); }

    void items_data()
    {
        // The enum travels as an int, which the test tables can hold without declaring a type to
        // Qt, and is cast back in the test.
        QTest::addColumn<int>("cual");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("mnuContextual") << int(Cual::Contextual) << "Menu Contextual"
                                       << QStringList{"&Altas",  "&Bajas", "&Cambios", "-",
                                                      "&Quitar", "-",      "&Buscar",  "&Copiar"};
        QTest::newRow("mnuMovimientos") << int(Cual::Movimientos) << "Menu Movimientos"
                                        << QStringList{"&Copiar",  "&Pegar", "-",         "Insertar",
                                                       "Eliminar", "-",      "&Productos"};
    }

    void items()
    {
        QFETCH(int, cual);
        QFETCH(QString, titulo);
        QFETCH(QStringList, items);
        const QMenu *menu = Cual(cual) == Cual::Contextual ? MenuContextual() : MenuMovimientos();
        QCOMPARE(menu->title(), titulo);
        QStringList vistos;
        for (const QAction *a : menu->actions())
            vistos.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(vistos, items);
        // One before the first item and one after the last must both give no item.
        QCOMPARE(itemDe(Cual(cual), 0), nullptr);
        QCOMPARE(itemDe(Cual(cual), items.size() + 1), nullptr);
    }

    // A choice sets its own slot (item index minus one) and nothing else; the
    // other set stays as it was; a dismissed menu sets nothing.
    void eleccion_data()
    {
        QTest::addColumn<int>("cual");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("ranura"); // -1: none
        QTest::newRow("contextual-altas") << int(Cual::Contextual) << 1 << 0;
        QTest::newRow("contextual-cambios") << int(Cual::Contextual) << 3 << 2;
        // "&Quitar" is position 5 because the separator before it counts as position 4; its slot
        // is 5 - 1 = 4.
        QTest::newRow("contextual-quitar") << int(Cual::Contextual) << 5 << 4;
        QTest::newRow("contextual-copiar") << int(Cual::Contextual) << 8 << 7;
        QTest::newRow("contextual-descartado") << int(Cual::Contextual) << 0 << -1;
        QTest::newRow("movimientos-copiar") << int(Cual::Movimientos) << 1 << 0;
        QTest::newRow("movimientos-eliminar") << int(Cual::Movimientos) << 5 << 4;
        QTest::newRow("movimientos-productos") << int(Cual::Movimientos) << 7 << 6;
        QTest::newRow("movimientos-descartado") << int(Cual::Movimientos) << 0 << -1;
    }

    void eleccion()
    {
        QFETCH(int, cual);
        QFETCH(int, indice);
        QFETCH(int, ranura);
        Dialogo &d = entorno().dialogo;
        // Both sets start full of true, so the comparison below also shows that
        // LimpiarOpcionesMenu empties them.
        d.MenuContextual.fill(true);
        d.MenuMovimientos.fill(true);
        LimpiarOpcionesMenu(entorno().dialogo);

        elegir(Cual(cual), indice);

        std::array<bool, 9> esperadas{};
        if (ranura >= 0)
            esperadas[ranura] = true;
        QCOMPARE(ranurasDe(Cual(cual)), esperadas);
        const Cual otro = Cual(cual) == Cual::Contextual ? Cual::Movimientos : Cual::Contextual;
        QCOMPARE(ranurasDe(otro), kNinguna);
    }

    // The report windows' use: everything but "&Copiar" disabled while the
    // menu is up, enabled again afterwards.
    void soloCopiar()
    {
        LimpiarOpcionesMenu(entorno().dialogo);
        const QList<bool> habilitados = elegir(Cual::Contextual, 8, kMenuContextualSoloCopiar);
        // The fourth and sixth values are the separators, which stay enabled; the last is
        // "&Copiar".
        QCOMPARE(habilitados, (QList<bool>{false, false, false, true, false, true, false, true}));
        std::array<bool, 9> esperadas{};
        esperadas[7] = true;
        QCOMPARE(entorno().dialogo.MenuContextual, esperadas);
        // Positions 4 and 6 are separators and 8 was not disabled, so these five are the ones to
        // be restored.
        for (int i : {1, 2, 3, 5, 7})
            QVERIFY(ItemMenuContextual(i)->isEnabled());
    }

    // A disabled item cannot be chosen: clicking it leaves its slot false.
    void itemDeshabilitado()
    {
        LimpiarOpcionesMenu(entorno().dialogo);
        QTimer::singleShot(0, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ItemMenuContextual(1)).center());
            // A click on a disabled item leaves the menu open, so without Esc the show call would
            // not return and the test would hang.
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        MostrarMenuContextual(entorno().dialogo, QPoint(50, 50), {1});
        QCOMPARE(entorno().dialogo.MenuContextual, kNinguna);
    }
};

VELTRANO_PRUEBA(TstMenusContextuales)
#include "tst_menuscontextuales.moc"
