// The store ticket window and its save, on both database kinds: a store with
// and without a row, the customer that enables "Guardar", the boxes' leave
// rule, the lines grid's Enter, Delete and paste rules, the first and later
// saves, a failed save, two workstations saving one store at once, and a look
// at 1024x768.
#include "common/sesion/entorno.h"
#include "platform/db/cadenaado.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "pos/datosticket/datosticket.h"
#include "pos/datosticket/frmtpvticket.h"

#include "capturas.h"
#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

QStringList textosCajas(const FrmTpvTicket &v)
{
    QStringList r;
    for (const QLineEdit *caja : v.Datos)
        r << caja->text();
    return r;
}

} // namespace

class TstFrmTpvTicket : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    QVariant columna(int tienda, const QString &nombre) const
    {
        return ValorDe(bd(), QStringLiteral("select %1 from ticket where numero = ?").arg(nombre), {tienda});
    }

    int filas() const { return ValorDe(bd(), QStringLiteral("select count(*) from ticket")).toInt(); }

    void filaTienda(int tienda, const QVariantMap &otros = {})
    {
        QVariantMap v{{"numero", tienda},
                      {"cliente", 7},
                      {"pantalla", 3},
                      {"imprimirticket", 2},
                      {"abrircajon", "S"},
                      {"renglonesmargensuperior", 4},
                      {"renglonesmargeninferior", 5},
                      {"impresora", " CAJA 1 "},
                      {"enc1", " 'Bienvenido' "},
                      {"pie9", "Gracias"}};
        for (auto it = otros.cbegin(); it != otros.cend(); ++it)
            v.insert(it.key(), it.value());
        InsertarFilaValida(bd(), QStringLiteral("ticket"), v);
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.sesion.Tienda = 2;
        e.sesion.ColorFoco = QColor(255, 255, 192);
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 7}, {"nombre", "FERRETERIA SOL"}});
    }

    void cleanup()
    {
        QCOMPARE(ui().faltantes(), 0);
        m_sesion.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // A store without a row opens with the initial values and "Guardar"
    // disabled until a customer other than 0 is typed; one that no customer
    // has turns into "0" with "F1" when the box is left, and disables it.
    void sinFila()
    {
        filaTienda(1); // another store's row
        FrmTpvTicket v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QCOMPARE(v.windowTitle(), QStringLiteral("Datos Ticket"));
        QVERIFY(v.width() <= 1024 && v.height() <= 768);
        QCOMPARE(v.size().expandedTo(v.minimumSizeHint()), v.size());
        QCOMPARE(textosCajas(v), (QStringList{"0", "2", "1", "N", "6", "6", ""}));
        QCOMPARE(v.Nombre0->text(), QStringLiteral("F1"));
        QCOMPARE(v.Fg1->texto(1, 1), QString());
        QCOMPARE(v.Fg1->texto(0, 1), QStringLiteral("Encabezado del ticket"));
        QCOMPARE(v.Fg1->texto(9, 0), QStringLiteral("9"));
        QCOMPARE(QApplication::focusWidget(), v.Datos[0]);
        QVERIFY(!v.Guardar->isEnabled());

        QTest::keyClicks(v.Datos[0], QStringLiteral("7"));
        QVERIFY(v.Guardar->isEnabled());
        QTest::keyClick(v.Datos[0], Qt::Key_Return);
        QCOMPARE(v.Nombre0->text(), QStringLiteral("FERRETERIA SOL"));

        v.Datos[0]->setFocus();
        QTest::keyClicks(v.Datos[0], QStringLiteral("99"));
        QTest::keyClick(v.Datos[0], Qt::Key_Return);
        QCOMPARE(v.Datos[0]->text(), QStringLiteral("0"));
        QCOMPARE(v.Nombre0->text(), QStringLiteral("F1"));
        QVERIFY(!v.Guardar->isEnabled());

        // A number box keeps the whole number of the absolute value.
        v.Datos[4]->setFocus();
        QTest::keyClicks(v.Datos[4], QStringLiteral("-5"));
        QTest::keyClick(v.Datos[4], Qt::Key_Return);
        QCOMPARE(v.Datos[4]->text(), QStringLiteral("5"));
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // The store's own row: numbers as plain numbers, the drawer and printer
    // cleaned, the lines as stored (an empty one empty); "Guardar" enabled.
    void conFila()
    {
        filaTienda(1, {{"cliente", 1}});
        filaTienda(2, {{"enc3", QVariant(QMetaType(QMetaType::QString))}});
        FrmTpvTicket v;
        QCOMPARE(textosCajas(v), (QStringList{"7", "3", "2", "S", "4", "5", "CAJA 1"}));
        QCOMPARE(v.Nombre0->text(), QStringLiteral("FERRETERIA SOL"));
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral(" 'Bienvenido' "));
        QCOMPARE(v.Fg1->texto(3, 1), QString());
        QCOMPARE(v.Fg1->texto(9, 2), QStringLiteral("Gracias"));
        QVERIFY(v.Guardar->isEnabled());
    }

    // The first save adds the store's row, a later one updates it; the lines
    // are stored cleaned.
    void guardar()
    {
        for (int vez = 1; vez <= 2; ++vez) {
            FrmTpvTicket v;
            v.Datos[0]->setText(QStringLiteral("7"));
            v.Datos[6]->setText(QStringLiteral("CAJA %1").arg(vez));
            v.Fg1->fijarTexto(2, 1, QStringLiteral("  Hola 'amigo'° "));
            v.Guardar->click();
            QCOMPARE(v.result(), int(QDialog::Accepted));
        }
        QCOMPARE(filas(), 1);
        QCOMPARE(columna(2, QStringLiteral("impresora")).toString(), QStringLiteral("CAJA 2"));
        QCOMPARE(columna(2, QStringLiteral("cliente")).toInt(), 7);
        QCOMPARE(columna(2, QStringLiteral("pantalla")).toInt(), 2);
        QCOMPARE(columna(2, QStringLiteral("renglonesmargeninferior")).toInt(), 6);
        QCOMPARE(columna(2, QStringLiteral("enc2")).toString(), QStringLiteral("Hola amigo"));
        const QVariant vacia = columna(2, QStringLiteral("pie1"));
        QVERIFY(!vacia.isNull());
        QCOMPARE(vacia.toString(), QString());
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // A box text the column cannot take: the description alone, no row, the
    // window open.
    void falloAlGuardar()
    {
        FrmTpvTicket v;
        v.show();
        v.Datos[0]->setText(QStringLiteral("7"));
        v.Datos[1]->setText(QStringLiteral("99999"));
        v.Guardar->click();
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY(ui().ultimo().texto.startsWith(QStringLiteral("Desbordamiento")));
        QVERIFY(v.isVisible());
        QCOMPARE(filas(), 0);
    }

    // Enter in the lines grid: one line down; from line 9 of the header to
    // line 1 of the footer; from line 9 of the footer out of the grid, or,
    // while editing, to line 1 of the header.
    void enterEnRejilla_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("editando");
        QTest::addColumn<QPoint>("celda");
        QTest::addColumn<bool>("saleDeLaRejilla");
        QTest::newRow("abajo") << 3 << 1 << false << QPoint(4, 1) << false;
        QTest::newRow("de-encabezado-a-pie") << 9 << 1 << false << QPoint(1, 2) << false;
        QTest::newRow("fin-de-pie-sale") << 9 << 2 << false << QPoint(9, 2) << true;
        QTest::newRow("editando-abajo") << 5 << 2 << true << QPoint(6, 2) << false;
        QTest::newRow("editando-fin-de-pie") << 9 << 2 << true << QPoint(1, 1) << false;
    }

    void enterEnRejilla()
    {
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(bool, editando);
        QFETCH(QPoint, celda);
        QFETCH(bool, saleDeLaRejilla);
        FrmTpvTicket v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(fila, columna);
        if (editando) {
            v.Fg1->editarCelda();
            QTRY_VERIFY(v.Fg1->editando());
            QWidget *editor = QApplication::focusWidget();
            QTest::keyClicks(editor, QStringLiteral(" x'y ") + QString(45, QLatin1Char('z')));
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(!v.Fg1->editando());
            QCOMPARE(v.Fg1->texto(fila, columna), QStringLiteral("xy ") + QString(35, QLatin1Char('z')));
        } else {
            QTest::keyClick(v.Fg1, Qt::Key_Return);
        }
        QCOMPARE(QPoint(v.Fg1->fila(), v.Fg1->columna()), celda);
        QCOMPARE(QApplication::focusWidget() != v.Fg1, saleDeLaRejilla);
    }

    // Delete empties the current cell; a paste goes through each cell's
    // length and cleaning; Esc goes to "Salir".
    void teclasDeRejilla()
    {
        filaTienda(2);
        FrmTpvTicket v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, 1);
        QTest::keyClick(v.Fg1, Qt::Key_Delete);
        QCOMPARE(v.Fg1->texto(1, 1), QString());
        QApplication::clipboard()->setText(QStringLiteral(" 'uno' \t") + QString(50, QLatin1Char('p'))
                                           + QStringLiteral("\tfuera\r\ndos°\r\n"));
        v.Fg1->fijarCelda(8, 1);
        QTest::keyClick(v.Fg1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE((QStringList{v.Fg1->texto(8, 1), v.Fg1->texto(8, 2), v.Fg1->texto(9, 1)}),
                 (QStringList{"uno", QString(40, QLatin1Char('p')), "dos"}));
        QTest::keyClick(v.Fg1, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v.Salir);
    }

    // Two workstations save one store at once: the second waits for the
    // first, then updates the row it added; neither is refused.
    void dosEstacionesUnaTienda()
    {
        const DestinoConexion destino = bd().destino();
        DatosTicketTienda a, b;
        a.datos[0] = b.datos[0] = QStringLiteral("7");
        a.datos[6] = QStringLiteral("A");
        b.datos[6] = QStringLiteral("B");
        QString error;
        std::thread otra;
        {
            UnidadDeTrabajo primera(bd());
            GuardarTicketTienda(bd(), 2, a);
            otra = std::thread([&] {
                try {
                    GuardarTicketTienda(BaseDatos::abrir(destino), 2, b);
                } catch (const ErrorVeltrano &e) {
                    error = e.descripcion() + QLatin1Char(' ') + e.textoMotor();
                }
            });
            QThread::msleep(300);
            primera.confirmar();
        }
        otra.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(filas(), 1);
        QCOMPARE(columna(2, QStringLiteral("impresora")).toString(), QStringLiteral("B"));
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        filaTienda(2);
        FrmTpvTicket v;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(v.width() <= 1024 && v.height() <= 768);
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/FrmTpvTicket.png")));
    }
};

VELTRANO_PRUEBA(TstFrmTpvTicket)
#include "tst_frmtpvticket.moc"
