// F1 in an input box: the lookup its tag names opens on the box's value, the
// chosen key goes back into the box and the focus moves on, so the box's own
// leave handling fills the name; a series box takes the next folio.
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include "registropruebas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A window with a box that F1 serves, the box after it in the tab order, the
// customer name label and a series label.
struct FormaAyuda
{
    QWidget ventana;
    QLineEdit *caja;
    QLineEdit *siguiente;
    QLabel *nombre;
    QLabel *serie;
    FormaAyuda()
        : caja(new QLineEdit(&ventana))
        , siguiente(new QLineEdit(&ventana))
        , nombre(new QLabel(&ventana))
        , serie(new QLabel(&ventana))
    {
        nombre->setObjectName(NombreEtiqueta(0));
        auto *capa = new QVBoxLayout(&ventana);
        capa->addWidget(caja);
        capa->addWidget(siguiente);
        capa->addWidget(nombre);
        capa->addWidget(serie);
    }
};

} // namespace

class TstMostrarAyuda : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;
    Ayuda m_ayuda;
    EnlaceCajas m_enlace;
    // What the lookup showed when it opened: its title, current row and the
    // first column of its rows.
    bool m_abierta = false;
    QString m_titulo;
    int m_fila = -1;
    QStringList m_filas;

    const BaseDatos &bd() const { return m_base->bd(); }

    // Runs `accion` on the lookup once it shows modal, after noting what it
    // shows.
    void alAbrirse(std::function<void(MDIInicioTablas &)> accion)
    {
        QTimer::singleShot(0, this, [this, accion] {
            auto *w = qobject_cast<MDIInicioTablas *>(QApplication::activeModalWidget());
            if (!w)
                return;
            m_abierta = true;
            m_titulo = w->windowTitle();
            m_fila = w->Fg1->fila();
            w->Fg1->leerTodo();
            for (int f = 1; f < w->Fg1->filas(); ++f)
                m_filas << w->Fg1->texto(f, 1);
            accion(*w);
        });
    }

    // The window shown and active, the box with the focus and its tag and text.
    void preparar(FormaAyuda &f, const QString &tag, const QString &texto)
    {
        FijarTag(f.caja, tag);
        f.caja->setText(texto);
        ActivarCajaTexto(f.caja, &f.ventana, m_enlace);
        ActivarCajaTexto(f.siguiente, &f.ventana, m_enlace);
        f.ventana.show();
        f.ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.ventana));
        f.caja->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f.caja->hasFocus());
    }

    // F1 as the user types it.
    void pulsarF1(FormaAyuda &f) { QTest::keyClick(f.caja, Qt::Key_F1); }

    void clientes()
    {
        UnidadDeTrabajo t(bd());
        for (int i = 1; i <= 60; ++i)
            InsertarFilaValida(
                bd(), QStringLiteral("clientes"),
                {{QStringLiteral("numero"), i}, {QStringLiteral("nombre"), QStringLiteral("Cliente %1").arg(i)}});
        t.confirmar();
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_base = std::make_unique<BasePrueba>();
        m_ui = &InterfazGuion::instalar();
        m_ayuda = Ayuda{};
        m_enlace = EnlaceCajas{};
        m_enlace.base = &m_base->bd();
        m_enlace.ayuda = &m_ayuda;
        m_abierta = false;
        m_titulo.clear();
        m_fila = -1;
        m_filas.clear();
    }

    void cleanup()
    {
        QCOMPARE(m_ui->faltantes(), 0);
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // F1 in an empty customer box opens the customers on row 1 and leaves
    // "0" in the box when the user presses Esc; the focus stays.
    void cajaVaciaYEsc()
    {
        clientes();
        FormaAyuda f;
        preparar(f, QStringLiteral("1,clientes"), QString());
        alAbrirse([](MDIInicioTablas &w) { QTest::keyClick(w.Fg1, Qt::Key_Escape); });
        pulsarF1(f);
        QVERIFY(m_abierta);
        QCOMPARE(m_titulo, QStringLiteral("Clientes"));
        QCOMPARE(m_fila, 1);
        QCOMPARE(f.caja->text(), QStringLiteral("0"));
        QCOMPARE(f.ventana.focusWidget(), f.caja);
        QVERIFY(!m_ayuda.Elegido);
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // F1 in a customer box holding 57 opens on customer 57; Enter on 60
    // writes "60" and moves the focus on, and the box's leave handling
    // names the customer.
    void elegirCliente()
    {
        clientes();
        FormaAyuda f;
        preparar(f, QStringLiteral("1,clientes"), QStringLiteral("57"));
        alAbrirse([](MDIInicioTablas &w) {
            w.Fg1->fijarFila(60);
            QTest::keyClick(w.Fg1, Qt::Key_Return);
        });
        pulsarF1(f);
        QCOMPARE(m_fila, 57);
        QCOMPARE(f.caja->text(), QStringLiteral("60"));
        QTRY_VERIFY(f.siguiente->hasFocus());
        QCOMPARE(f.nombre->text(), QStringLiteral("Cliente 60"));
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // A product box holding a partial code lists the codes containing its
    // first four characters; without a comma in its tag the box is no number.
    void productosPorCodigo()
    {
        bd().ejecutar(QStringLiteral("insert into marcas (numero, nombre) values (1, 'UNO')"));
        for (const char *codigo : {"XABCDZ", "ABCE", "ZZZ9"})
            InsertarFilaValida(bd(), QStringLiteral("productos"),
                               {{QStringLiteral("codigo"), QString::fromLatin1(codigo)},
                                {QStringLiteral("marca"), 1},
                                {QStringLiteral("producto"), QString::fromLatin1(codigo)}});
        FormaAyuda f;
        preparar(f, QStringLiteral("productos"), QStringLiteral("ABCDEF"));
        alAbrirse([](MDIInicioTablas &w) { QTest::keyClick(w.Fg1, Qt::Key_Return); });
        pulsarF1(f);
        QCOMPARE(m_titulo, QStringLiteral("Productos"));
        QCOMPARE(m_filas, QStringList{QStringLiteral("XABCDZ")});
        QCOMPARE(f.caja->text(), QStringLiteral("XABCDZ"));
        QTRY_VERIFY(f.siguiente->hasFocus());
    }

    // A series box: the window's label takes the chosen series and the box
    // the highest folio of that series in the window's table plus one (1 for
    // a series without documents).
    void serieYSiguienteFolio_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("folio");
        QTest::newRow("serie con remisiones") << 2 << QStringLiteral("B") << QStringLiteral("10");
        QTest::newRow("serie sin remisiones") << 3 << QStringLiteral("C") << QStringLiteral("1");
    }
    void serieYSiguienteFolio()
    {
        QFETCH(int, fila);
        QFETCH(QString, serie);
        QFETCH(QString, folio);
        // Only the series of the test: none the new database supplies.
        bd().ejecutar(QStringLiteral("delete from series where documento = 'remisiones'"));
        int item = 0;
        for (const char *s : {"A", "B", "C"})
            bd().ejecutar(QStringLiteral("insert into series (documento, serie, nombre, item) values (?, ?, ?, ?)"),
                          {QStringLiteral("remisiones"), QString::fromLatin1(s),
                           QString(QStringLiteral("Serie ") + QLatin1String(s)), ++item});
        bd().ejecutar(QStringLiteral("insert into series (documento, serie, nombre, item) values "
                                     "('facturas', 'F', 'Otra', 1)"));
        const auto remision = [this](const char *s, int numero) {
            InsertarFilaValida(bd(), QStringLiteral("remisiones"),
                               {{QStringLiteral("remision"), QStringLiteral("%1-%2").arg(numero).arg(QLatin1String(s))},
                                {QStringLiteral("serie"), QString::fromLatin1(s)},
                                {QStringLiteral("folio"), numero}});
        };
        for (int i = 1; i <= 7; ++i)
            remision("A", i);
        remision("B", 3);
        remision("B", 9);
        FormaAyuda f;
        m_enlace.etiquetaSerie = f.serie;
        m_enlace.tabla = QStringLiteral("remisiones");
        f.serie->setText(QStringLiteral("A"));
        preparar(f, QStringLiteral("1,series"), QStringLiteral("8"));
        int columna = -1;
        alAbrirse([fila, &columna](MDIInicioTablas &w) {
            columna = w.Fg1->columna();
            w.Fg1->fijarFila(fila);
            QTest::keyClick(w.Fg1, Qt::Key_Return);
        });
        pulsarF1(f);
        QCOMPARE(m_titulo, QStringLiteral("Series"));
        QCOMPARE(m_filas, (QStringList{"A", "B", "C"}));
        QCOMPARE(m_fila, 1);
        QCOMPARE(columna, 2);
        QCOMPARE(f.serie->text(), serie);
        QCOMPARE(f.caja->text(), folio);
        QTRY_VERIFY(f.siguiente->hasFocus());
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // Tags without a lookup here only normalise a numeric box; a text box
    // whose text is no number cannot look a number up, and says so.
    void sinLista_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<bool>("error");
        QTest::newRow("series digitales") << "1,series digitales"
                                          << "12abc"
                                          << "12" << false;
        QTest::newRow("digito solo") << "2"
                                     << "1,234.5x"
                                     << "1,234.5x" << false;
        QTest::newRow("categorias") << "categorias"
                                    << "abc"
                                    << "abc" << false;
        QTest::newRow("sin tag") << ""
                                 << "12abc"
                                 << "12abc" << false;
        QTest::newRow("texto en caja de cliente") << "0,clientes"
                                                  << "abc"
                                                  << "abc" << true;
    }
    void sinLista()
    {
        QFETCH(QString, tag);
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(bool, error);
        FormaAyuda f;
        FijarTag(f.caja, tag);
        f.caja->setText(texto);
        MostrarAyuda(f.caja, nullptr, QString(), m_ayuda, bd(), {});
        QCOMPARE(f.caja->text(), queda);
        QCOMPARE(m_ui->mostrados().size(), error ? 1 : 0);
        if (error) {
            QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
            QVERIFY(m_ui->ultimo().texto.contains(QStringLiteral("13")));
        }
    }

    // The next folio of a table that does not exist fails and is shown; the
    // box keeps what it had.
    void folioDeTablaInexistente()
    {
        bd().ejecutar(QStringLiteral("insert into series (documento, serie, nombre, item) values "
                                     "('no_existe', 'B', 'Serie B', 1)"));
        FormaAyuda f;
        FijarTag(f.caja, QStringLiteral("0,series"));
        f.caja->setText(QStringLiteral("5"));
        f.serie->setText(QStringLiteral("B"));
        alAbrirse([](MDIInicioTablas &w) { QTest::keyClick(w.Fg1, Qt::Key_Return); });
        MostrarAyuda(f.caja, f.serie, QStringLiteral("no_existe"), m_ayuda, bd(), {});
        QVERIFY(m_abierta);
        QCOMPARE(f.caja->text(), QStringLiteral("5"));
        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
    }

    // A window that lends no lookup record leaves F1 alone.
    void sinRegistroDeAyuda()
    {
        clientes();
        m_enlace.ayuda = nullptr;
        FormaAyuda f;
        preparar(f, QStringLiteral("1,clientes"), QStringLiteral("12abc"));
        QTest::keyClick(f.caja, Qt::Key_F1);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(f.caja->text(), QStringLiteral("12abc"));
    }
};

VELTRANO_PRUEBA(TstMostrarAyuda)
#include "tst_mostrarayuda.moc"
