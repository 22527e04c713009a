// The list window's load and layout: the statement a list runs (saved filter,
// working year, search condition, row limit), its fixed rows and columns, the
// toolbar rights, the cursor column, the sort by the current column, and the
// recovery of a definition that no longer fits, on a real company database of
// the kind the run asks for, with the window offscreen.
#include "common/sesion/entorno.h"
#include "lists/definiciones/definiciones.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "sesionprueba.h"

#include "registropruebas.h"
#include "rejillaprueba.h"
#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>

#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QChar kFinLineaMov(13);
const QString kUsuarioMov = QStringLiteral("JUAN");
// A list whose caption is no table: its default row is written by the test.
const QString kListaMov = QStringLiteral("Movimientos de Prueba");
const QString kSentenciaMov = QStringLiteral("select numero, nombre, periodo from movimientos");

// Restores a value of the run when the test is over.
template<typename T>
struct Restaurar
{
    T &valor;
    T antes;
    explicit Restaurar(T &v)
        : valor(v)
        , antes(v)
    {}
    ~Restaurar() { valor = antes; }
};

// A list window with `botones` toolbar buttons (the last one closes it).
std::unique_ptr<VentanaLista> nuevaLista(const QString &caption, bool periodo, int botones = 4)
{
    auto v = std::make_unique<VentanaLista>(caption, periodo);
    for (int i = 1; i <= botones; ++i)
        v->Toolbar1->addAction(QStringLiteral("B%1").arg(i));
    return v;
}

// Waits for the row count of the latest load.
bool esperarCuenta(VentanaLista &v, QSignalSpy &espia)
{
    return !espia.isEmpty() || espia.wait(10000);
}

// Opens the window (its load runs) and waits for its row count.
bool abrir(VentanaLista &v)
{
    QSignalSpy espia(&v, &VentanaLista::filasContadas);
    v.show();
    return esperarCuenta(v, espia);
}

bool cargar(VentanaLista &v, bool periodo, const QString &donde)
{
    QSignalSpy espia(&v, &VentanaLista::filasContadas);
    CargarLista(v, periodo, donde);
    return esperarCuenta(v, espia);
}

int filasDeDatos(Rejilla &g)
{
    g.leerTodo();
    return g.filas() - g.filasFijas();
}

} // namespace

class TstVentanaLista : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    QString m_panel5;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The default row of kListaMov, with a column text made from its query.
    void definirLista(const QString &busqueda = QString(), const QString &cadena = QString(), int posicion = 0,
                      const QString &ordenar = QString())
    {
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                     "seguridad, ordenar, extender, renglon, altura, posicion) "
                                     "values (?, ?, ?, ?, ?, '', '', ?, 0, 0, 0, ?)"),
                      {kListaMov, kUsuarioPredeterminado, kSentenciaMov,
                       cadena.isEmpty() ? CadenaPredeterminada(bd(), kSentenciaMov) : cadena,
                       busqueda.isEmpty() ? kSentenciaMov : busqueda, ordenar, posicion});
    }

    void cambiarUsuario(const QString &columna, const QVariant &valor)
    {
        bd().ejecutar(QStringLiteral("update tablas set ") + columna
                          + QStringLiteral(" = ? where tabla = ? and usuario = ?"),
                      {valor, kListaMov, kUsuarioMov});
    }

    QVariant deUsuario(const QString &columna)
    {
        return bd().escalar(QStringLiteral("select ") + columna
                                + QStringLiteral(" from tablas where tabla = ? and usuario = ?"),
                            {kListaMov, kUsuarioMov});
    }

    int filasUsuario()
    {
        return bd()
            .escalar(QStringLiteral("select count(*) from tablas where tabla = ? and usuario = ?"),
                     {kListaMov, kUsuarioMov})
            .toInt();
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().sesion.Usuario = kUsuarioMov;
        entorno().empresa.Empresa = QStringLiteral("Ferretería del Centro");
        m_panel5 = QStringLiteral("Periodo: 2024");
        manejadores().textoPanel = [this](int panel) { return panel == 5 ? m_panel5 : QString(); };
        bd().ejecutar(QStringLiteral("create table movimientos (numero integer, nombre varchar(30), periodo integer)"));
        const QList<QVariantList> filas = {
            {1, "Uno", 2023}, {2, "Dos", 2024}, {3, "O'Brien", 2024}, {4, "Cuatro", 2023}, {5, "Cinco", 2024}};
        for (const QVariantList &f : filas)
            bd().ejecutar(QStringLiteral("insert into movimientos (numero, nombre, periodo) values (?, ?, ?)"), f);
    }

    void cleanup()
    {
        manejadores().textoPanel = {};
        m_sesion.reset();
    }

    // A table's list without a row in `tablas`: its default row and the
    // user's copy are made, and the fixed rows show the trade name, the
    // caption in upper case and the field names.
    void filasFijas()
    {
        bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre, cuenta, status) values (?, ?, ?, ?)"),
                      {7, QStringLiteral("Banco Norte"), QStringLiteral("123"), QStringLiteral("ALTA")});
        auto v = nuevaLista(QStringLiteral("Bancos"), true);
        QVERIFY(abrir(*v));
        Rejilla &g = *v->Fg1;
        // The default definition of a table has no saved statement: the table
        // itself runs, with no year condition.
        QCOMPARE(v->Adodc1.RecordSource, QStringLiteral("select * from (select * from [Bancos]) as t limit 200000"));
        QCOMPARE(v->Tag, QStringLiteral("1"));
        QCOMPARE(v->Adodc1.RecordCount, qint64(1));
        QCOMPARE(g.filasFijas(), 3);
        QCOMPARE(g.columnas(), 5);
        for (int c = 1; c <= 4; ++c) {
            QCOMPARE(g.texto(0, c), QStringLiteral("Ferretería del Centro"));
            QCOMPARE(g.texto(1, c), QStringLiteral("BANCOS"));
        }
        QCOMPARE(g.texto(2, 1), QStringLiteral("numero"));
        QCOMPARE(g.texto(2, 4), QStringLiteral("status"));
        QCOMPARE(g.texto(3, 2), QStringLiteral("Banco Norte"));
        QVERIFY(g.filaCombinada(0));
        QVERIFY(g.filaCombinada(1));
        QCOMPARE(g.altoFila(0), 450);
        QCOMPARE(g.altoFila(1), 860);
        QCOMPARE(g.altoFila(2), 320);
        QCOMPARE(g.fuente(0, 1).family(), QStringLiteral("MS Sans Serif"));
        QVERIFY(g.fuente(0, 1).bold());
        QCOMPARE(g.fuente(1, 1).family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(g.colorTexto(1, 1), QColor(192, 0, 0));
        QCOMPARE(g.colorFondo(0, 0), QColor(Qt::white));
        QCOMPARE(g.colorFondo(1, 3), QColor(Qt::white));
        QVERIFY(g.fuente(2, 1).bold());
        const QColor alterno = g.colorFondoAlterno();
        for (int c : {alterno.red(), alterno.green(), alterno.blue()})
            QVERIFY(c >= 231 && c <= 255);
        // The default column text of the table gives each column its width.
        QCOMPARE(g.anchoColumna(1), 1020);
        QCOMPARE(g.formatoColumna(1), QStringLiteral("0"));
        // The current row's border, from the cursor column to the last one.
        QCOMPARE(g.fila(), 3);
        QCOMPARE(g.borde(3, 4).color, QColor(0, 0, 125));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from tablas where tabla = 'Bancos'")).toInt(), 2);
        QCOMPARE(ui().faltantes(), 0);
    }

    // A default row holding a number the reader refuses (a negative row
    // height): every user's list still opens, on the definition with that
    // number as 0, and says why.
    void predeterminadaIlegible()
    {
        definirLista();
        bd().ejecutar(QStringLiteral("update tablas set altura = -450 where tabla = ? and usuario = ?"),
                      {kListaMov, kUsuarioPredeterminado});
        auto v = nuevaLista(kListaMov, false);
        QVERIFY(abrir(*v));
        QCOMPARE(ColumnaLista(*v->Fg1, 1), (QStringList{"1", "2", "3", "4", "5"}));
        QVERIFY(!ui().mostrados().isEmpty());
        QVERIFY2(ui().mostrados().constFirst().texto.contains(QStringLiteral("no se puede leer")),
                 qPrintable(ui().mostrados().constFirst().texto));
        QCOMPARE(ui().mostrados().constFirst().icono, Icono::Exclamacion);
        QCOMPARE(deUsuario(QStringLiteral("altura")).toInt(), 0);
    }

    // An empty result: the fixed rows and captions still show; no row, no
    // border.
    void listaVacia()
    {
        auto v = nuevaLista(QStringLiteral("Bancos"), false);
        QVERIFY(abrir(*v));
        QCOMPARE(v->Tag, QStringLiteral("0"));
        QCOMPARE(filasDeDatos(*v->Fg1), 0);
        QCOMPARE(v->Fg1->texto(1, 2), QStringLiteral("BANCOS"));
        QCOMPARE(v->Fg1->texto(2, 2), QStringLiteral("nombre"));
    }

    // Which years a list shows: the working year of panel 5 while it runs its
    // own query, every year under a saved filter or a search.
    void anioDeTrabajo_data()
    {
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<QString>("donde");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("numeros");
        QTest::newRow("documentos del año")
            << QString() << true << QString() << "Periodo: 2024" << QStringList{"2", "3", "5"};
        QTest::newRow("otro año") << QString() << true << QString() << "2023" << QStringList{"1", "4"};
        QTest::newRow("catálogo sin año")
            << QString() << false << QString() << "2024" << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("filtro guardado, todos los años")
            << QStringLiteral("select * from (") + kSentenciaMov + QStringLiteral(") as t where t.numero < 3") << true
            << QString() << "2024" << QStringList{"1", "2"};
        QTest::newRow("búsqueda, todos los años")
            << QString() << false << QStringLiteral("where t.numero > 3") << "2024" << QStringList{"4", "5"};
    }
    void anioDeTrabajo()
    {
        QFETCH(QString, busqueda);
        QFETCH(bool, periodo);
        QFETCH(QString, donde);
        QFETCH(QString, panel);
        QFETCH(QStringList, numeros);
        m_panel5 = panel;
        definirLista(busqueda);
        auto v = nuevaLista(kListaMov, periodo);
        QVERIFY(abrir(*v));
        if (!donde.isEmpty())
            QVERIFY(cargar(*v, false, donde));
        QCOMPARE(ColumnaLista(*v->Fg1, 1), numeros);
        QCOMPARE(v->Tag, QString::number(numeros.size()));
    }

    // F8 on a document list: a year chosen in the picker becomes the working
    // year and the list shows it; closing the picker changes nothing.
    void otroAnio_data()
    {
        QTest::addColumn<bool>("elegir");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("numeros");
        QTest::newRow("elegido") << true << "2023" << QStringList{"1", "4"};
        QTest::newRow("sin elegir") << false << "2024" << QStringList{"2", "3", "5"};
    }
    void otroAnio()
    {
        QFETCH(bool, elegir);
        QFETCH(QString, panel);
        QFETCH(QStringList, numeros);
        m_panel5 = QStringLiteral("2024");
        manejadores().fijarTextoPanel = [this](int n, const QString &texto) {
            if (n == 5)
                m_panel5 = texto;
        };
        // The picker lists the years of the table the caption names.
        const QString lista = QStringLiteral("Movimientos");
        bd().ejecutar(
            QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda) "
                           "values (?, ?, ?, ?, ?)"),
            {lista, kUsuarioPredeterminado, kSentenciaMov, CadenaPredeterminada(bd(), kSentenciaMov), kSentenciaMov});
        auto v = nuevaLista(lista, true);
        QVERIFY(abrir(*v));
        QStringList anios;
        QTimer::singleShot(0, this, [&] {
            auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!w)
                return;
            auto *g = w->findChild<Rejilla *>(QStringLiteral("Fg1"));
            for (int f = g->filasFijas(); f < g->filas(); ++f)
                anios << g->texto(f, 1);
            if (!elegir) {
                QTest::keyClick(g, Qt::Key_Escape);
                return;
            }
            g->fijarFila(g->filasFijas() + 1);
            QTest::keyClick(g, Qt::Key_Return);
        });
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        QTest::keyClick(v.get(), Qt::Key_F8);
        manejadores().fijarTextoPanel = {};
        QCOMPARE(anios, (QStringList{"2024", "2023"}));
        QCOMPARE(m_panel5, panel);
        if (elegir)
            QVERIFY(esperarCuenta(*v, espia));
        QCOMPARE(ColumnaLista(*v->Fg1, 1), numeros);
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // On the server the row count of a load runs on a connection kept from
    // an earlier read: reloading the list, each time counted right, opens no
    // connection per count (sessions the server counts for the database;
    // those opened for the first load may be told late).
    void cuentaSinConexionNueva()
    {
        if (!bd().esServidor())
            QSKIP("la cuenta del archivo abre su propia conexión, que cuesta poco");
        definirLista();
        auto v = nuevaLista(kListaMov, false);
        QVERIFY(abrir(*v));
        QCOMPARE(v->Tag, QStringLiteral("5"));
        const QString sesiones = QStringLiteral(
            "select sessions from pg_stat_database where datname = current_database()");
        const qint64 antes = bd().escalar(sesiones).toLongLong();
        constexpr int kRecargas = 6;
        for (int i = 0; i < kRecargas; ++i) {
            QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
            RecargarForma(*v);
            QVERIFY(esperarCuenta(*v, espia));
            QCOMPARE(v->Tag, QStringLiteral("5"));
        }
        QCOMPARE(filasDeDatos(*v->Fg1), 5);
        v.reset();
        QVERIFY(bd().escalar(sesiones).toLongLong() - antes < 3);
    }

    // More rows than the limit: the first ones open, the count says how many
    // there are; as many as the limit open whole.
    void limiteDeFilas_data()
    {
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("abiertas");
        QTest::newRow("una más que el límite") << 4 << 4;
        QTest::newRow("justo el límite") << 5 << 5;
        QTest::newRow("bajo el límite") << 200000 << 5;
    }
    void limiteDeFilas()
    {
        QFETCH(int, limite);
        QFETCH(int, abiertas);
        Restaurar<int> r(LimiteFilasLista);
        LimiteFilasLista = limite;
        definirLista();
        auto v = nuevaLista(kListaMov, false);
        QVERIFY(abrir(*v));
        QCOMPARE(v->Tag, QStringLiteral("5"));
        QCOMPARE(v->Adodc1.RecordCount, qint64(abiertas));
        QCOMPARE(filasDeDatos(*v->Fg1), abiertas);
        QCOMPARE(ColumnaLista(*v->Fg1, 1).first(), QStringLiteral("1"));
    }

    // A saved filter that no longer runs: the plain query shows (at most
    // 32767 rows, without year), the count says "Error", and the user's row is
    // discarded; the next load gives him a fresh copy of the default row that
    // keeps his rights and passwords.
    void definicionQueYaNoEncaja()
    {
        definirLista();
        auto v = nuevaLista(kListaMov, true);
        QVERIFY(abrir(*v));
        const QString seguridad = QStringLiteral("|1||") + kFinLineaMov;
        cambiarUsuario(QStringLiteral("permisos"), QStringLiteral("1011"));
        cambiarUsuario(QStringLiteral("seguridad"), seguridad);
        const QString rota = QStringLiteral("select * from (") + kSentenciaMov
                             + QStringLiteral(") as t where t.desaparecida = 1");
        cambiarUsuario(QStringLiteral("busqueda"), rota);
        cambiarUsuario(QStringLiteral("posicion"), 3);

        QVERIFY(cargar(*v, true, QString()));
        QCOMPARE(v->Tag, QStringLiteral("Error"));
        QCOMPARE(v->Adodc1.RecordSource,
                 QStringLiteral("select * from (") + kSentenciaMov + QStringLiteral(") as t limit 32767"));
        QCOMPARE(filasDeDatos(*v->Fg1), 5);
        QCOMPARE(v->Adodc1.RecordCount, qint64(5));
        QCOMPARE(filasUsuario(), 0);
        QCOMPARE(ui().mostrados().size(), 0);

        QVERIFY(cargar(*v, true, QString()));
        QCOMPARE(v->Tag, QStringLiteral("3"));
        QCOMPARE(deUsuario(QStringLiteral("busqueda")).toString(), kSentenciaMov);
        QCOMPARE(deUsuario(QStringLiteral("permisos")).toString(), QStringLiteral("1011"));
        QCOMPARE(deUsuario(QStringLiteral("seguridad")).toString(), seguridad);
        QCOMPARE(deUsuario(QStringLiteral("posicion")).toInt(), 0);
        QVERIFY(!v->Toolbar1->actions().at(1)->isEnabled());
    }

    // A stored statement runs as written only when it reads: one that would
    // write or chains a second statement changes nothing.
    void busquedaQueEscribe_data()
    {
        QTest::addColumn<QString>("busqueda");
        QTest::newRow("borrado") << "delete from movimientos";
        QTest::newRow("encadenada") << "select * from movimientos; delete from movimientos";
        QTest::newRow("with que borra") << "with b as (delete from movimientos returning *) select * from b";
    }
    void busquedaQueEscribe()
    {
        QFETCH(QString, busqueda);
        definirLista();
        auto v = nuevaLista(kListaMov, false);
        QVERIFY(abrir(*v));
        cambiarUsuario(QStringLiteral("busqueda"), busqueda);
        CargarLista(*v, false, QString());
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from movimientos")).toInt(), 5);
    }

    // A user's row whose query no longer runs, or whose column text no longer
    // names its fields, is found out by the load itself: the row is rebuilt
    // from the default row with his rights, and the list shows as the default
    // row says, without a message.
    void filaPropiaQueYaNoCuadra_data()
    {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<bool>("otroOrden");
        QTest::addColumn<QString>("donde");
        QTest::addColumn<QStringList>("numeros");
        const QStringList todos{"1", "2", "3", "4", "5"};
        QTest::newRow("otro orden de campos") << QString() << true << QString() << todos;
        QTest::newRow("consulta que no corre")
            << QStringLiteral("select numero, nombre, periodo from no_hay") << false << QString() << todos;
        QTest::newRow("otros campos") << QStringLiteral("select numero, periodo from movimientos") << false << QString()
                                      << todos;
        QTest::newRow("búsqueda, otro orden de campos")
            << QString() << true << QStringLiteral("where t.numero > 3") << QStringList{"4", "5"};
        QTest::newRow("búsqueda, consulta que no corre")
            << QStringLiteral("select numero, nombre, periodo from no_hay") << false
            << QStringLiteral("where t.numero > 3") << QStringList{"4", "5"};
    }
    void filaPropiaQueYaNoCuadra()
    {
        QFETCH(QString, sentencia);
        QFETCH(bool, otroOrden);
        QFETCH(QString, donde);
        QFETCH(QStringList, numeros);
        definirLista();
        auto v = nuevaLista(kListaMov, false);
        QVERIFY(abrir(*v));
        const QString cadena = deUsuario(QStringLiteral("cadena")).toString();
        cambiarUsuario(QStringLiteral("permisos"), QStringLiteral("1011"));
        if (!sentencia.isEmpty()) {
            cambiarUsuario(QStringLiteral("sentencia"), sentencia);
            cambiarUsuario(QStringLiteral("busqueda"), sentencia);
        }
        if (otroOrden) {
            QStringList lineas = cadena.split(kFinLineaMov, Qt::SkipEmptyParts);
            std::reverse(lineas.begin(), lineas.end());
            cambiarUsuario(QStringLiteral("cadena"), QString(lineas.join(kFinLineaMov) + kFinLineaMov));
        }

        QVERIFY(cargar(*v, false, donde));
        QCOMPARE(v->Tag, QString::number(numeros.size()));
        QCOMPARE(ColumnaLista(*v->Fg1, 1), numeros);
        QCOMPARE(v->Fg1->texto(2, 1), QStringLiteral("numero"));
        QCOMPARE(filasUsuario(), 1);
        QCOMPARE(deUsuario(QStringLiteral("sentencia")).toString(), kSentenciaMov);
        QCOMPARE(deUsuario(QStringLiteral("cadena")).toString(), cadena);
        QCOMPARE(deUsuario(QStringLiteral("permisos")).toString(), QStringLiteral("1011"));
        QVERIFY(!v->Toolbar1->actions().at(1)->isEnabled());
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // The default row is every other user's definition: a failing load of the
    // administrator keeps it.
    void filaPredeterminadaNuncaSeBorra()
    {
        definirLista(QStringLiteral("select * from (") + kSentenciaMov
                     + QStringLiteral(") as t where t.desaparecida = 1"));
        entorno().sesion.Usuario = kUsuarioPredeterminado;
        auto v = nuevaLista(kListaMov, false);
        QVERIFY(abrir(*v));
        QCOMPARE(v->Tag, QStringLiteral("Error"));
        QCOMPARE(filasDeDatos(*v->Fg1), 5);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from tablas where tabla = ?"), {kListaMov}).toInt(), 1);
    }

    // A "0" switches a button off, any other character leaves it as the
    // window was designed (button 3 is designed off); the last button (close)
    // is never governed. Re-applying the definition also switches a "1" on.
    void permisosEnBarra_data()
    {
        QTest::addColumn<int>("botones");
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QString>("alCargar"); // per button: 1 on, 0 off
        QTest::addColumn<QString>("alAplicar");
        QTest::newRow("ocho botones") << 8 << "0010"
                                      << "00001111"
                                      << "00101111";
        QTest::newRow("cuatro botones: el último no cuenta") << 4 << "0000"
                                                             << "0001"
                                                             << "0001";
        QTest::newRow("un uno no enciende al cargar") << 4 << "1111"
                                                      << "1101"
                                                      << "1111";
        QTest::newRow("vacío") << 4 << ""
                               << "1101"
                               << "1101";
        QTest::newRow("otros caracteres") << 4 << "x2 0"
                                          << "1101"
                                          << "1101";
    }
    void permisosEnBarra()
    {
        QFETCH(int, botones);
        QFETCH(QString, permisos);
        QFETCH(QString, alCargar);
        QFETCH(QString, alAplicar);
        definirLista();
        bd().ejecutar(QStringLiteral("update tablas set permisos = ? where tabla = ?"), {permisos, kListaMov});
        auto v = nuevaLista(kListaMov, false, botones);
        v->Toolbar1->actions().at(2)->setEnabled(false);
        const auto estados = [&] {
            QString r;
            for (const QAction *a : v->Toolbar1->actions())
                r += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return r;
        };
        QVERIFY(abrir(*v));
        QCOMPARE(estados(), alCargar);
        AplicarDefinicion(*v);
        QCOMPARE(estados(), alAplicar);
        // A reload starts from the buttons as designed.
        cambiarUsuario(QStringLiteral("permisos"), QString());
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        RecargarForma(*v);
        QVERIFY(esperarCuenta(*v, espia));
        QCOMPARE(estados(), QStringLiteral("1101") + QString(botones - 4, QLatin1Char('1')));
    }

    // The cursor column after a load.
    void posicion_data()
    {
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("ocultas"); // hidden flags of the three columns
        QTest::addColumn<int>("columna");
        QTest::newRow("la guardada") << 2 << "000" << 2;
        QTest::newRow("cero: la de la rejilla") << 0 << "000" << 1;
        QTest::newRow("más allá: la de la rejilla") << 9 << "000" << 1;
        QTest::newRow("oculta: la primera visible") << 3 << "101" << 2;
        QTest::newRow("la de la rejilla oculta") << 0 << "100" << 2;
    }
    void posicion()
    {
        QFETCH(int, posicion);
        QFETCH(QString, ocultas);
        QFETCH(int, columna);
        const QStringList nombres = {"numero", "nombre", "periodo"};
        QString cadena;
        for (int i = 0; i < 3; ++i)
            cadena += nombres.at(i) + QStringLiteral("|3|4|4|1020|0|") + ocultas.at(i) + QLatin1Char('|')
                      + kFinLineaMov;
        definirLista(QString(), cadena, posicion);
        auto v = nuevaLista(kListaMov, false);
        QVERIFY(abrir(*v));
        QCOMPARE(v->Fg1->columna(), columna);
        QCOMPARE(v->Fg1->fila(), 3);
        QCOMPARE(v->Fg1->borde(3, 3).color, QColor(0, 0, 125));
    }

    // Ctrl+Space sorts by the current column: the same column again turns the
    // direction over, another column starts ascending; the memory is the
    // run's, for every list; the next load sorts by the definition again.
    void ordenarLista()
    {
        definirLista(QString(), QString(), 0, QStringLiteral("[numero] desc"));
        auto v = nuevaLista(kListaMov, false);
        QVERIFY(abrir(*v));
        Rejilla &g = *v->Fg1;
        QCOMPARE(ColumnaLista(g, 1), (QStringList{"5", "4", "3", "2", "1"}));
        const auto ordenar = [&](int c) {
            g.fijarCelda(3, c);
            QTest::keyClick(&g, Qt::Key_Space, Qt::ControlModifier);
            return ColumnaLista(g, c);
        };
        ordenar(1);
        const QStringList asc = {"Cinco", "Cuatro", "Dos", "O'Brien", "Uno"};
        QStringList desc = asc;
        std::reverse(desc.begin(), desc.end());
        QCOMPARE(ordenar(2), asc);
        QCOMPARE(v->Adodc1.Sort, QStringLiteral("[nombre] Asc"));
        QCOMPARE(ordenar(2), desc);
        QCOMPARE(v->Adodc1.Sort, QStringLiteral("[nombre] Desc"));
        QCOMPARE(g.columna(), 2);
        QCOMPARE(g.texto(2, 2), QStringLiteral("nombre"));
        QCOMPARE(ordenar(2), asc);
        QCOMPARE(ordenar(1), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(v->Adodc1.Sort, QStringLiteral("[numero] Asc"));

        // Another list with a column of the same name goes on from there.
        bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (1, 'Sur')"));
        auto otra = nuevaLista(QStringLiteral("Bancos"), false);
        QVERIFY(abrir(*otra));
        otra->Fg1->fijarColumna(1);
        OrdenarLista(*otra);
        QCOMPARE(otra->Adodc1.Sort, QStringLiteral("[numero] Desc"));

        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        QTest::keyClick(v.get(), Qt::Key_F5);
        QVERIFY(esperarCuenta(*v, espia));
        QCOMPARE(v->Adodc1.Sort, QStringLiteral("[numero] desc"));
        QCOMPARE(ColumnaLista(g, 1), (QStringList{"5", "4", "3", "2", "1"}));
    }

    // "*" removes the saved filter for good: every column's filter item is
    // emptied, the captions are no longer red, the query runs whole.
    void quitarFiltro()
    {
        const QString cadena = QStringLiteral("numero|3|4|4|1020|0||") + kFinLineaMov
                               + QStringLiteral("nombre|202|1|1|2600|||t.nombre = 'Dos'") + kFinLineaMov
                               + QStringLiteral("periodo|3|4|4|1020|0||") + kFinLineaMov;
        definirLista(QStringLiteral("select * from (") + kSentenciaMov
                         + QStringLiteral(") as t where t.nombre = 'Dos'"),
                     cadena, 2);
        auto v = nuevaLista(kListaMov, false);
        QVERIFY(abrir(*v));
        QCOMPARE(ColumnaLista(*v->Fg1, 1), QStringList{"2"});
        QCOMPARE(v->Fg1->colorTexto(2, 2), QColor(255, 0, 0));
        QCOMPARE(v->Fg1->alineacionColumna(2), 1);

        QVERIFY(cargar(*v, false, QStringLiteral("*")));
        QCOMPARE(filasDeDatos(*v->Fg1), 5);
        QVERIFY(v->Fg1->colorTexto(2, 2) != QColor(255, 0, 0));
        QCOMPARE(v->Fg1->alineacionColumna(2), 1);
        QCOMPARE(deUsuario(QStringLiteral("busqueda")).toString(), kSentenciaMov);
        QCOMPARE(deUsuario(QStringLiteral("posicion")).toInt(), 1);
        QVERIFY(!deUsuario(QStringLiteral("cadena")).toString().contains(QStringLiteral("t.nombre")));
        // A search changes only what shows: the next plain load runs the
        // saved statement again.
        QVERIFY(cargar(*v, false, QStringLiteral("where t.numero = 4")));
        QCOMPARE(ColumnaLista(*v->Fg1, 1), QStringList{"4"});
        QVERIFY(cargar(*v, false, QString()));
        QCOMPARE(filasDeDatos(*v->Fg1), 5);
    }

    // A search for a typed value: the value travels bound, so a quote in it
    // is just a character; a column or operator that is not one is refused.
    void condicionEnlazada()
    {
        definirLista();
        auto v = nuevaLista(kListaMov, true);
        QVERIFY(abrir(*v));
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        CargarLista(*v, false,
                    CondicionLista{QStringLiteral("nombre"), QStringLiteral("="), QStringLiteral("O'Brien")});
        QVERIFY(esperarCuenta(*v, espia));
        QCOMPARE(ColumnaLista(*v->Fg1, 1), QStringList{"3"});
        QCOMPARE(v->Tag, QStringLiteral("1"));
        QVERIFY(!v->Adodc1.RecordSource.contains(QStringLiteral("Brien")));
        QVERIFY(v->Adodc1.RecordSource.contains(QStringLiteral("where t.[nombre] = ?")));

        CargarLista(*v, false,
                    CondicionLista{QStringLiteral("nombre"), QStringLiteral("like"), QStringLiteral("%' or '1'='1")});
        QVERIFY(esperarCuenta(*v, espia));
        QCOMPARE(filasDeDatos(*v->Fg1), 0);

        ui().limpiar();
        const QString antes = v->Adodc1.RecordSource;
        CargarLista(*v, false, CondicionLista{QStringLiteral("nombre = nombre or 1"), QStringLiteral("="), 1});
        CargarLista(*v, false, CondicionLista{QStringLiteral("nombre"), QStringLiteral("= 1 or 1 ="), 1});
        QCOMPARE(ui().mostrados().size(), 2);
        QCOMPARE(ui().mostrados().at(0).icono, Icono::Critico);
        QCOMPARE(v->Adodc1.RecordSource, antes);
    }

    // Ctrl+B and Ctrl+F9 open the filter and the designer when they are
    // there, and say they are not yet otherwise.
    void ventanasDeLaLista()
    {
        definirLista();
        auto v = nuevaLista(kListaMov, false);
        QVERIFY(abrir(*v));
        Restaurar<QHash<QString, FabricaVentana>> r(manejadores().ventanas);
        manejadores().ventanas.remove(QStringLiteral("MDIInicioFiltrar"));
        int abiertas = 0;
        manejadores().ventanas.insert(QStringLiteral("MDIInicioFormato"), [&](QWidget *padre) -> QWidget * {
            ++abiertas;
            auto *d = new QDialog(padre);
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        });
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Disponible próximamente"));
        QTest::keyClick(v->Fg1, Qt::Key_F9, Qt::ControlModifier);
        QCOMPARE(abiertas, 1);
    }
};

VELTRANO_PRUEBA(TstVentanaLista)
#include "tst_ventanalista.moc"
