// The terminal settings window as a manager uses it, on both database kinds:
// what it shows on opening and for each chosen user, the marks of the user
// list, the grid's edit, Delete, Enter and paste rules, the save and the
// reload of the logged user's settings, and a look at 1024x768.
#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/configuraciontpv/mdiinicioconfigurar.h"

#include "capturas.h"
#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QStringList marcados(const QListWidget *lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->isSelected())
            r << lista->item(i)->text();
    return r;
}

QStringList textosCajas(const MDIInicioConfigurar &v)
{
    QStringList r;
    for (const QLineEdit *caja : v.Datos)
        r << caja->text();
    return r;
}

} // namespace

class TstMDIInicioConfigurar : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    int filas(const QString &usuario) const
    {
        return ValorDe(bd(), QStringLiteral("select count(*) from configurar where usuario = ?"), {usuario}).toInt();
    }

    QString serie(const QString &usuario) const
    {
        return ValorDe(bd(), QStringLiteral("select ticketserie from configurar where usuario = ?"), {usuario})
            .toString();
    }

    void editar(MDIInicioConfigurar &v, int fila, int columna, const QString &texto)
    {
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(fila, columna);
        v.Fg1->editarCelda();
        QTRY_VERIFY(v.Fg1->editando());
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!v.Fg1->editando());
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        sesionTpv() = SesionTpv{};
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("PEPE");
        e.sesion.ColorFoco = QColor(255, 255, 192);
        e.seriesPredeterminadas.Remisiones = QStringLiteral("R");
        for (const char *u : {"PEPE", "ANA", "LUIS"})
            InsertarFilaValida(bd(), QStringLiteral("usuarios"), {{"usuario", u}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 1}, {"nombre", "PUBLICO EN GENERAL"}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 7}, {"nombre", "FERRETERIA SOL"}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 1}, {"nombre", "MOSTRADOR"}});
        InsertarFilaValida(bd(), QStringLiteral("configurar"),
                           {{"usuario", "PEPE"},
                            {"pantallapordefaultentpv", 3},
                            {"pantalladecobroentpv", 2},
                            {"clientepordefaultentpv", 7},
                            {"agenteautilizarparaesteusuario", 1},
                            {"mostrarventasdeldiaentpv", "S"},
                            {"permitircortedecaja", "N"},
                            {"permitirmodificarprecioentpv", "S"},
                            {"permitirmodificardescuentoentpv", "N"},
                            {"guardarpreciomodificadoenproductos", "S"},
                            {"entrardirectamenteatpv", "N"},
                            {"ticketserie", "T"},
                            {"ticketimpresionesenoriginal", 1},
                            {"ticketimpresoraoriginal", "CAJA"},
                            {"ticketenc1", "MI TIENDA"},
                            {"notaserie", ""},
                            {"notaimpresionesenoriginal", 3},
                            {"cotizacionserie", "C"}});
    }

    void cleanup()
    {
        QCOMPARE(ui().faltantes(), 0);
        sesionTpv() = SesionTpv{};
        m_sesion.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // Opening shows the logged user's row: boxes, names, the print sets (the
    // note set, without a series, empty); the list hidden, its button shows
    // and hides it with the shown user marked.
    void abrir()
    {
        MDIInicioConfigurar v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));

        QCOMPARE(v.windowTitle(), QStringLiteral("Configurar  TPV"));
        QVERIFY(v.width() <= 1024 && v.height() <= 768);
        QCOMPARE(v.size().expandedTo(v.minimumSizeHint()), v.size());
        QCOMPARE(QApplication::focusWidget(), v.Salir);
        QCOMPARE(v.Usuario->currentText(), QStringLiteral("PEPE"));
        QStringList nombres;
        for (int i = 0; i < v.Usuario->count(); ++i)
            nombres << v.Usuario->itemText(i);
        QCOMPARE(nombres, (QStringList{"ANA", "LUIS", "PEPE", "ADMINISTRADOR"}));
        QCOMPARE(v.Lista->count(), 4);
        QCOMPARE(textosCajas(v), (QStringList{"3", "2", "7", "1", "S", "N", "S", "N", "S", "N"}));
        QCOMPARE(v.Nombre[0]->text(), QStringLiteral("FERRETERIA SOL"));
        QCOMPARE(v.Nombre[1]->text(), QStringLiteral("MOSTRADOR"));
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("T"));
        QCOMPARE(v.Fg1->texto(1, 2), QStringLiteral("1"));
        QCOMPARE(v.Fg1->texto(1, 11), QStringLiteral("CAJA"));
        QCOMPARE(v.Fg1->texto(1, 13), QStringLiteral("MI TIENDA"));
        QCOMPARE(v.Fg1->texto(2, 2), QString());
        QCOMPARE(v.Fg1->texto(3, 1), QStringLiteral("C"));
        QCOMPARE(v.Fg1->texto(0, 4), QStringLiteral("Diseño Formato Original\r\n   0 = Diseño\r\n>0 = Ticket"));
        QCOMPARE(v.Fg1->texto(3, 0), QStringLiteral("COTIZACION"));
        for (int c = 1; c <= 30; ++c)
            QCOMPARE(v.Fg1->colorFondo(0, c), QColor(200, 200, 255));

        QVERIFY(!v.Lista->isVisible());
        v.Usuarios->click();
        QVERIFY(v.Lista->isVisible());
        QCOMPARE(QApplication::focusWidget(), v.Usuario);
        QCOMPARE(marcados(v.Lista), QStringList{"PEPE"});
        v.Usuarios->click();
        QVERIFY(!v.Lista->isVisible());
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // A user without a row: the boxes propose the screens the session load
    // gives such a user (2 and 1), the grid keeps the sets shown before; a
    // customer that does not exist becomes 0 with "F1".
    void usuarioSinFila()
    {
        MDIInicioConfigurar v;
        v.Usuario->setCurrentText(QStringLiteral("ANA"));
        QCOMPARE(textosCajas(v), (QStringList{"2", "1", "1", "1", "N", "S", "S", "S", "S", "N"}));
        QCOMPARE(v.Nombre[0]->text(), QStringLiteral("PUBLICO EN GENERAL"));
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("T"));
        QCOMPARE(marcados(v.Lista), QStringList{"ANA"});

        bd().ejecutar(QStringLiteral("delete from clientes where numero = 1"));
        v.Usuario->setCurrentText(QStringLiteral("LUIS"));
        QCOMPARE(v.Datos[2]->text(), QStringLiteral("0"));
        QCOMPARE(v.Nombre[0]->text(), QStringLiteral("F1"));
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // "Todos" marks every user; choosing another user leaves only that one
    // marked while the box stays checked; unchecking leaves the shown user.
    void todos()
    {
        MDIInicioConfigurar v;
        v.Check0->click();
        QCOMPARE(marcados(v.Lista).size(), 4);
        v.Usuario->setCurrentText(QStringLiteral("LUIS"));
        QCOMPARE(marcados(v.Lista), QStringList{"LUIS"});
        QVERIFY(v.Check0->isChecked());
        v.Check0->click();
        QCOMPARE(marcados(v.Lista), QStringList{"LUIS"});
    }

    // An edit through the cell editor: its length and the column's rule.
    void despuesDeEditar_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("serie-mayusculas") << 2 << 1 << "n'2"
                                          << "N2";
        QTest::newRow("serie-de-mas-de-10") << 1 << 1 << "abcdefghijkl"
                                            << "ABCDEFGHIJ";
        QTest::newRow("copias-sin-serie") << 2 << 3 << "2"
                                          << "";
        QTest::newRow("letra-en-copias") << 1 << 3 << "x"
                                         << "0";
        QTest::newRow("zonas-minuscula") << 3 << 6 << "s"
                                         << "S";
        QTest::newRow("encabezado-de-mas-de-40")
            << 1 << 14 << QString(45, QLatin1Char('a')) << QString(40, QLatin1Char('a'));
    }

    void despuesDeEditar()
    {
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, esperado);
        MDIInicioConfigurar v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        editar(v, fila, columna, tecleado);
        QCOMPARE(v.Fg1->texto(fila, columna), esperado);
    }

    // Enter walks the cells row by row: from column 30 to column 1 of the
    // next row, and of its own row on the last one; Delete in the series
    // column empties the whole set, elsewhere the cell.
    void teclasDeRejilla_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QPoint>("celda");           // (row, column) after the key
        QTest::addColumn<QStringList>("filaTicket"); // columns 1, 2 and 13 of the ticket set after it
        QTest::newRow("enter-siguiente-columna")
            << 1 << 5 << int(Qt::Key_Return) << QPoint(1, 6) << QStringList{"T", "1", "MI TIENDA"};
        QTest::newRow("enter-de-ticket-a-nota")
            << 1 << 30 << int(Qt::Key_Return) << QPoint(2, 1) << QStringList{"T", "1", "MI TIENDA"};
        QTest::newRow("enter-al-final-de-cotizacion")
            << 3 << 30 << int(Qt::Key_Return) << QPoint(3, 1) << QStringList{"T", "1", "MI TIENDA"};
        QTest::newRow("suprimir-serie") << 1 << 1 << int(Qt::Key_Delete) << QPoint(1, 1) << QStringList{"", "", ""};
        QTest::newRow("suprimir-celda") << 1 << 2 << int(Qt::Key_Delete) << QPoint(1, 2)
                                        << QStringList{"T", "", "MI TIENDA"};
    }

    void teclasDeRejilla()
    {
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(int, tecla);
        QFETCH(QPoint, celda);
        QFETCH(QStringList, filaTicket);
        MDIInicioConfigurar v;
        v.show();
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(fila, columna);
        QTest::keyClick(v.Fg1, Qt::Key(tecla));
        QCOMPARE(QPoint(v.Fg1->fila(), v.Fg1->columna()), celda);
        QCOMPARE((QStringList{v.Fg1->texto(1, 1), v.Fg1->texto(1, 2), v.Fg1->texto(1, 13)}), filaTicket);
    }

    // A paste writes from the current cell on through each cell's length and
    // rule: the series first, so the set's numbers take theirs.
    void pegar()
    {
        MDIInicioConfigurar v;
        v.show();
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(2, 1);
        QApplication::clipboard()->setText(QStringLiteral("n'1\t2\tx\t\t\ts\r\nc2\t5\r\n"));
        QTest::keyClick(v.Fg1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE((QStringList{v.Fg1->texto(2, 1), v.Fg1->texto(2, 2), v.Fg1->texto(2, 3), v.Fg1->texto(2, 5),
                              v.Fg1->texto(2, 6), v.Fg1->texto(2, 7)}),
                 (QStringList{"N1", "2", "0", "0", "S", ""}));
        QCOMPARE((QStringList{v.Fg1->texto(3, 1), v.Fg1->texto(3, 2)}), (QStringList{"C2", "5"}));
    }

    // Saving with another user shown and one marked writes both rows and
    // reloads the logged user's settings from the stored row.
    void guardar()
    {
        MDIInicioConfigurar v;
        v.Usuario->setCurrentText(QStringLiteral("ANA"));
        v.Lista->item(0)->setSelected(true); // ANA, shown
        v.Lista->item(2)->setSelected(true); // PEPE
        v.Datos[0]->setText(QStringLiteral("1"));
        v.Fg1->fijarTexto(1, 1, QStringLiteral("Z"));

        v.Guardar->click();

        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(filas(QStringLiteral("ANA")), 1);
        QCOMPARE(filas(QStringLiteral("PEPE")), 1);
        QCOMPARE(filas(QStringLiteral("LUIS")), 0);
        QCOMPARE(serie(QStringLiteral("ANA")), QStringLiteral("Z"));
        const ConfiguracionTpv &t = sesionTpv().configuracionTpv;
        QCOMPARE(t.PantallaPorDefaultEnTpv, 1);
        QCOMPARE(t.Ticket.Serie, QStringLiteral("Z"));
        QCOMPARE(t.Actual.Serie, QStringLiteral("Z"));
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // With the administrator shown, only the administrator's row is written,
    // whatever is marked; the logged user's settings are reloaded unchanged.
    void guardarAdministrador()
    {
        MDIInicioConfigurar v;
        v.Usuario->setCurrentText(QStringLiteral("ADMINISTRADOR"));
        v.Check0->click();
        v.Fg1->fijarTexto(1, 1, QStringLiteral("AD"));

        v.Guardar->click();

        QCOMPARE(serie(QStringLiteral("ADMINISTRADOR")), QStringLiteral("AD"));
        QCOMPARE(serie(QStringLiteral("PEPE")), QStringLiteral("T"));
        QCOMPARE(filas(QStringLiteral("ANA")), 0);
        QCOMPARE(sesionTpv().configuracionTpv.Ticket.Serie, QStringLiteral("T"));
    }

    // A failed save shows its description alone, writes nothing, keeps the
    // window open and leaves the session's settings.
    void falloAlGuardar()
    {
        MDIInicioConfigurar v;
        v.show();
        v.Datos[2]->setText(QStringLiteral("3000000000"));
        v.Fg1->fijarTexto(1, 1, QStringLiteral("Z"));
        sesionTpv().configuracionTpv.Ticket.Serie = QStringLiteral("Q");

        v.Guardar->click();

        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        QVERIFY(ui().ultimo().texto.startsWith(QStringLiteral("Desbordamiento")));
        QVERIFY(v.isVisible());
        QCOMPARE(serie(QStringLiteral("PEPE")), QStringLiteral("T"));
        QCOMPARE(sesionTpv().configuracionTpv.Ticket.Serie, QStringLiteral("Q"));
    }

    // Keys of the other controls: Esc on Guardar goes to the first box, Esc
    // in a box to Salir, Enter to the next box; Esc on Salir (where the
    // window opens) closes the window, as Salir does, saving nothing.
    void teclasDeControles()
    {
        MDIInicioConfigurar v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QCOMPARE(QApplication::focusWidget(), v.Salir);
        v.Guardar->setFocus();
        QTest::keyClick(v.Guardar, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v.Datos[0]);
        QTest::keyClick(v.Datos[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), v.Datos[1]);
        v.Datos[1]->setText(QStringLiteral("N"));
        QTest::keyClick(v.Datos[1], Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v.Salir);
        QVERIFY(v.isVisible());
        QTest::keyClick(v.Salir, Qt::Key_Escape);
        QVERIFY(!v.isVisible());
        QCOMPARE(v.result(), int(QDialog::Rejected));
        QVERIFY(ui().mostrados().isEmpty());
    }

    // A flag typed in lower case is upper-cased only under the company's
    // upper-case setting.
    void mayusculas_data()
    {
        QTest::addColumn<bool>("mayusculas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("con-mayusculas") << true << "S";
        QTest::newRow("sin-mayusculas") << false << "s";
    }

    void mayusculas()
    {
        QFETCH(bool, mayusculas);
        QFETCH(QString, esperado);
        entorno().empresa.Utilizar_Mayusculas = mayusculas;
        MDIInicioConfigurar v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos[5]->setFocus();
        QTest::keyClicks(v.Datos[5], QStringLiteral("s"));
        QCOMPARE(v.Datos[5]->text(), esperado);
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        MDIInicioConfigurar v;
        v.show();
        v.Usuarios->click();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(v.width() <= 1024 && v.height() <= 768);
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/MDIInicioConfigurar.png")));
    }
};

VELTRANO_PRUEBA(TstMDIInicioConfigurar)
#include "tst_mdiinicioconfigurar.moc"
