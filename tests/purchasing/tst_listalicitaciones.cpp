// The tender list and its cheapest-bid comparison on both database kinds:
// the comparison as a table (ties, a bidder winning nothing, a line without
// bids, no lines, two tenders in turn), two workstations comparing two
// tenders at once, the list's guards (rule 9 before the bids), its searches
// (F7 by the products' description), the hand-over of the rows to the print
// by name, and on the demo company the list reached from "&Registros" with
// a tender that two demo suppliers bid on.
#include "licitacionprueba.h"
#include "sesionprueba.h"

#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "respuestaspermisos.h"
#include "sesionlimpia.h"

#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "lists/definiciones/definiciones.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/instalarcompras.h"
#include "purchasing/licitaciones/frmlicitacion.h"
#include "purchasing/licitaciones/frmlicitaciones.h"
#include "purchasing/licitaciones/frmlicitacionesp.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// "proveedor:codigo:cantidad:precio:total" of each work-table row, as read
// back for the print.
QStringList filasComparativo(const ComparativoLicitacion &c)
{
    // Numbers print without trailing zeros, so a price of 5.0 reads "5" while 3.75 stays whole. A
    // field missing from the row would read as 0 or empty text instead of stopping the test.
    QStringList r;
    for (const QVariantMap &f : c.registro)
        r << QStringLiteral("%1:%2:%3:%4:%5")
                 .arg(f.value("proveedor").toInt())
                 .arg(f.value("codigo").toString())
                 .arg(f.value("cantidad").toDouble())
                 .arg(f.value("precio").toDouble())
                 .arg(f.value("total").toDouble());
    return r;
}

// Lists c.padre as "proveedor:nombre" in the order it comes, without sorting, so the expected
// lists fix the order of the bidders too.
QStringList proveedoresComparativo(const ComparativoLicitacion &c)
{
    QStringList r;
    for (const QVariantMap &f : c.padre)
        r << QString::number(f.value("proveedor").toInt()) + QLatin1Char(':') + f.value("nombre").toString();
    return r;
}

// Stores the list's definition for the default user; the tests call it before opening the list.
// The security rules are written one per line with "\n" and stored with character 13 between them,
// hence the parameter taken by value. The same select serves as the statement and as the search.
void DefinirListaLicitaciones(const BaseDatos &bd, const QString &permisos = QString(), QString seguridad = QString())
{
    const QString sentencia = QStringLiteral(
        "select licitacion, serie, folio, fecha, status, periodo from licitaciones");
    seguridad.replace(QLatin1Char('\n'), QChar(13));
    bd.ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                               "seguridad, ordenar, extender, renglon, altura, posicion) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                {QStringLiteral("Licitaciones"), kUsuarioPredeterminado, sentencia, CadenaPredeterminada(bd, sentencia),
                 sentencia, permisos, seguridad, QStringLiteral("[licitacion] asc")});
}

// Opens the list and returns it with all its rows read, or returns null if the rows are not
// counted within ten seconds, so callers must check the pointer. The spy is made before show() to
// catch a signal sent while showing, and isEmpty() is asked first because wait() only notices
// signals that arrive after it starts.
std::unique_ptr<FrmLicitaciones> AbrirListaLicitaciones()
{
    auto v = std::make_unique<FrmLicitaciones>();
    QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
    v->resize(1000, 600);
    v->show();
    if (espia.isEmpty() && !espia.wait(10000))
        return {};
    v->Fg1->leerTodo();
    return v;
}

} // namespace

// Runs its slots on the small session that init builds, with three products and three suppliers.
// The list tests that call registrar() swap windows, deletions and the print for recorders and
// then compare the log. The demo slot drops that session and works with the real windows of the
// main program instead.
class TstListaLicitaciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // A copy of the global handler table, taken before init changes it. cleanup puts it back, so
    // the recorders, which capture this object, do not stay registered after the slot.
    Manejadores m_antes;
    // One log for windows, deletions and prints together, so a comparison checks the order of the
    // calls as well as the calls.
    QStringList m_llamadas;
    QTemporaryDir m_config;

    // Valid only while m_sesion is set; the demo slot resets it and uses its own database.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Reads the tender keys from the grid as they stand, skipping the fixed rows. The rows must
    // have been read with leerTodo() before.
    QStringList claves(FrmLicitaciones &v)
    {
        QStringList r;
        const int c = IndiceColumna(v, QStringLiteral("licitacion"));
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, c);
        return r;
    }

    // Replaces the handlers with recorders. The window entries log the current record's key, which
    // shows what the list handed over before asking for the window, and return null because no
    // window is made.
    void registrar()
    {
        for (const char *nombre : {"FrmLicitacionesA", "FrmLicitacionesC", "FrmLicitacionesP"})
            manejadores().ventanas.insert(QString::fromLatin1(nombre), [this, nombre](QWidget *) -> QWidget * {
                m_llamadas << QString::fromLatin1(nombre) + QLatin1Char(':') + entorno().registroActual.Licitacion;
                return nullptr;
            });
        manejadores().cancelar.insert(QStringLiteral("LICITACIONES"), [this](QWidget *) {
            m_llamadas << QStringLiteral("bajas");
            return true;
        });
        manejadores().borrar.insert(QStringLiteral("LICITACIONES"), [this](QWidget *) {
            m_llamadas << QStringLiteral("borrar");
            return true;
        });
        // The print receives just the key; the rows come from the pending comparison. An entry
        // such as "PrnLicitacion1:2-B:B:0" gives the key, the title and the number of rows.
        manejadores().reportes.insert(QStringLiteral("PrnLicitacion1"), [this](const QString &clave) {
            const ComparativoLicitacion &c = ComparativoLicitacionPendiente();
            m_llamadas << QStringLiteral("PrnLicitacion1:") + clave + QLatin1Char(':') + c.Titulo + QLatin1Char(':')
                              + QString::number(c.registro.size());
        });
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }
    void init()
    {
        // Saved before the session and the lines below can alter the table.
        m_antes = manejadores();
        m_llamadas.clear();
        m_sesion = std::make_unique<SesionPrueba>();
        // The working year of the status bar: this year.
        manejadores().textoPanel = [](int panel) {
            return panel == 5 ? QString::number(QDate::currentDate().year()) : QString();
        };
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.permisosUsuario.Licitaciones = QStringLiteral("SSS");
        // Suppliers 3, 5 and 7 and products P1 to P3 are the ones the bids and lines of the tests
        // refer to.
        for (const char *c : {"P1", "P2", "P3"})
            ProductoLicitacionPrueba(bd(), QString::fromLatin1(c));
        for (int p : {3, 5, 7})
            ProveedorLicitacionPrueba(bd(), p);
    }
    void cleanup()
    {
        // Already empty after the demo slot, where resetting it again does nothing.
        m_sesion.reset();
        manejadores() = m_antes;
    }

    // ---- the comparison

    void comparativo_data()
    {
        QTest::addColumn<QVariantList>("lineas"); // "codigo:cantidad"
        QTest::addColumn<QStringList>("pujas");   // "proveedor:codigo:precio"
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QStringList>("proveedores");
        // Suppliers 7 and 3 both bid 5, and 3 wins although its bid is stored later: 2 x 5 = 10.
        // The losers still appear among the bidders.
        QTest::newRow("empate-al-menor-numero")
            << QVariantList{"P1:2"} << QStringList{"7:P1:5", "3:P1:5", "5:P1:6"} << QStringList{"3:P1:2:5:10"}
            << QStringList{"3:PROVEEDOR 3", "5:PROVEEDOR 5", "7:PROVEEDOR 7"};
        // Supplier 5 is cheaper on both lines, 3 x 4 = 12 and 1.5 x 2.5 = 3.75. Supplier 7 wins
        // nothing but is still listed.
        QTest::newRow("postor-sin-partidas")
            << QVariantList{"P1:3", "P2:1.5"} << QStringList{"5:P1:4", "5:P2:2.5", "7:P1:4.5", "7:P2:2.6"}
            << QStringList{"5:P1:3:4:12", "5:P2:1.5:2.5:3.75"} << QStringList{"5:PROVEEDOR 5", "7:PROVEEDOR 7"};
        // Nobody bids on P3, so its line gives no row instead of a row with price 0.
        QTest::newRow("partida-sin-pujas") << QVariantList{"P1:1", "P3:4"} << QStringList{"3:P1:9"}
                                           << QStringList{"3:P1:1:9:9"} << QStringList{"3:PROVEEDOR 3"};
        // P1 is asked for in the first and third lines. Each line keeps its own row in line order,
        // with totals 1 x 1 = 1 and 2 x 1 = 2, instead of one merged row for 3.
        QTest::newRow("codigo-en-dos-lineas")
            << QVariantList{"P1:1", "P2:1", "P1:2"} << QStringList{"3:P1:2", "7:P1:1", "7:P2:3"}
            << QStringList{"7:P1:1:1:1", "7:P2:1:3:3", "7:P1:2:1:2"} << QStringList{"3:PROVEEDOR 3", "7:PROVEEDOR 7"};
        // A bid without a line to match gives no rows, yet its supplier is still listed.
        QTest::newRow("sin-lineas") << QVariantList{} << QStringList{"3:P1:2"} << QStringList{}
                                    << QStringList{"3:PROVEEDOR 3"};
    }
    // Turns the text of the data rows into a tender with its bids and compares the result with the
    // expected rows and bidders.
    void comparativo()
    {
        QFETCH(QVariantList, lineas);
        QFETCH(QStringList, pujas);
        // A former comparison of another tender fills the work table first.
        const QString otra = LicitacionPrueba(bd(), 90, {{"P3", 8}});
        PrecioPrueba(bd(), otra, 5, QStringLiteral("P3"), 1);
        QCOMPARE(filasComparativo(ConstruirComparativo(bd(), otra, QString())), QStringList{"5:P3:8:1:8"});
        QList<std::pair<QString, double>> l;
        // "P2:1.5" becomes product P2 with quantity 1.5.
        for (const QVariant &x : lineas)
            l.append({x.toString().section(':', 0, 0), x.toString().section(':', 1).toDouble()});
        const QString clave = LicitacionPrueba(bd(), 1, l);
        for (const QString &p : pujas) {
            const QStringList q = p.split(':');
            PrecioPrueba(bd(), clave, q[0].toInt(), q[1], q[2].toDouble());
        }
        // The second turn finds the rows of the first in the work table. The count covers the
        // whole table, so rows left from either turn or from tender 90 would make it larger than
        // the result: the tie case must count 1, not 2.
        for (int vez = 0; vez < 2; ++vez) {
            const ComparativoLicitacion c = ConstruirComparativo(bd(), clave, QStringLiteral("A"));
            QCOMPARE(c.Licitacion, clave);
            QTEST(filasComparativo(c), "filas");
            QTEST(proveedoresComparativo(c), "proveedores");
            QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [licitaciones precios b]")).toInt(),
                     int(c.registro.size()));
        }
        const ComparativoLicitacion c = ConstruirComparativo(bd(), clave, QString());
        // A tender without lines has no first row to look at.
        if (!c.registro.isEmpty())
            QCOMPARE(c.registro.first().value("producto").toString(),
                     QStringLiteral("PRODUCTO ") + c.registro.first().value("codigo").toString());
    }

    // Two workstations comparing two tenders at once each read their own.
    void dosEstacionesComparan()
    {
        // Each tender repeats a single product over 60 lines, P1 in one and P2 in the other, so
        // one foreign row is enough to show a mix-up.
        QList<std::pair<QString, double>> la, lb;
        for (int i = 0; i < 60; ++i) {
            la.append({QStringLiteral("P1"), i + 1.0});
            lb.append({QStringLiteral("P2"), i + 1.0});
        }
        const QString a = LicitacionPrueba(bd(), 1, la);
        const QString b = LicitacionPrueba(bd(), 2, lb);
        PrecioPrueba(bd(), a, 3, QStringLiteral("P1"), 2);
        PrecioPrueba(bd(), b, 5, QStringLiteral("P2"), 3);
        // The threads take only the destination and open a connection of their own, instead of
        // sharing the one of the session.
        const DestinoConexion destino = bd().destino();
        QStringList codigos[2];
        QString error[2];
        // Runs in a thread, where an escaping exception would end the whole process, so the error
        // is kept as text and checked after the join. Each thread writes only to its own index of
        // codigos and error, so no lock is needed.
        auto trabajo = [&](int i) {
            try {
                const BaseDatos propia = BaseDatos::abrir(destino);
                for (int vez = 0; vez < 10; ++vez) {
                    const ComparativoLicitacion c = ConstruirComparativo(propia, i == 0 ? a : b, QString());
                    for (const QVariantMap &f : c.registro)
                        codigos[i] << f.value("codigo").toString();
                }
            } catch (const ErrorVeltrano &e) {
                error[i] = e.descripcion();
            }
        };
        std::thread ta(trabajo, 0), tb(trabajo, 1);
        ta.join();
        tb.join();
        QVERIFY2(error[0].isEmpty(), qPrintable(error[0]));
        QVERIFY2(error[1].isEmpty(), qPrintable(error[1]));
        // Ten comparisons of 60 lines each; a lost or doubled row changes the total.
        QCOMPARE(codigos[0].size(), 600);
        QCOMPARE(codigos[1].size(), 600);
        QCOMPARE(QSet<QString>(codigos[0].cbegin(), codigos[0].cend()), QSet<QString>{QStringLiteral("P1")});
        QCOMPARE(QSet<QString>(codigos[1].cbegin(), codigos[1].cend()), QSet<QString>{QStringLiteral("P2")});
    }

    // ---- the list

    void listaYGuardas()
    {
        // Line 9 asks for the user's password before the bid window.
        DefinirListaLicitaciones(bd(), QString(), QStringLiteral("\n\n\n\n\n\n\n\nCLAVE9|1||0"));
        LicitacionPrueba(bd(), 1, {{"P1", 2}});
        LicitacionPrueba(bd(), 2, {{"P2", 1}}, QStringLiteral("B"));
        // Puts both tenders in the year that panel 5 reports as the working year.
        bd().ejecutar(QStringLiteral("update licitaciones set periodo = ?"), {QDate::currentDate().year()});
        registrar();
        auto v = AbrirListaLicitaciones();
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Licitaciones"));
        QCOMPARE(claves(*v), (QStringList{"1-A", "2-B"}));
        // The empty texts hold their places in the numbering from 1, which makes Licitar number 9,
        // the line that carries the password rule.
        const QStringList botones{"Altas",  "Bajas", "Cambios", "", "Copiar", "Ver",
                                  "Código", "",      "Licitar", "", "Cerrar", ""};
        for (int i = 0; i < botones.size(); ++i)
            QCOMPARE(v->boton(i + 1)->text(), botones.at(i));
        // The second data row, tender 2-B, which the keys below act on.
        v->Fg1->fijarCelda(v->Fg1->filasFijas() + 1, 1);
        QTest::keyClick(v->Fg1, Qt::Key_Return);
        {
            // A wrong password followed by Escape must leave no trace in the log. The next block
            // gives the right one, so the log holds a single FrmLicitacionesP entry.
            RespuestasPermisos r({QStringLiteral("MALA"), kEscPermisos});
            QTest::keyClick(v->Fg1, Qt::Key_L, Qt::ControlModifier);
        }
        {
            RespuestasPermisos r({QStringLiteral("CLAVE9")});
            QTest::keyClick(v->Fg1, Qt::Key_L, Qt::ControlModifier);
        }
        QTest::keyClick(v->Fg1, Qt::Key_Insert);
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QTest::keyClick(v->Fg1, Qt::Key_Delete);
        QTest::keyClick(v->Fg1, Qt::Key_Delete, Qt::ControlModifier);
        // Return, Ctrl+L, Insert, Ctrl+1, Delete and Ctrl+Delete, in that order. The print reports
        // 0 rows because 2-B has a line but no bids.
        QCOMPARE(m_llamadas, (QStringList{"FrmLicitacionesC:2-B", "FrmLicitacionesP:2-B", "FrmLicitacionesA:2-B",
                                          "PrnLicitacion1:2-B:B:0", "bajas", "borrar"}));
        // Without the print registered the user is told.
        manejadores().reportes.remove(QStringLiteral("PrnLicitacion1"));
        // Clears earlier messages, so the comparison sees just the one the print causes.
        ui().limpiar();
        v->ImprimirComparativo();
        QCOMPARE(ui().textos(), QStringList{"Disponible próximamente"});
    }

    // Without a row, the commands that need one must neither call a handler nor show a message.
    // AbrirAltas comes last and is the only one logged, with an empty key since no tender is
    // current.
    void listaVacia()
    {
        DefinirListaLicitaciones(bd());
        registrar();
        auto v = AbrirListaLicitaciones();
        QVERIFY(v);
        QVERIFY(!v->tieneFilaDeDatos());
        v->AbrirCambios();
        v->AbrirLicitar();
        v->ImprimirComparativo();
        v->CopiarSeleccion();
        v->DarDeBaja();
        v->AbrirAltas();
        QCOMPARE(m_llamadas, QStringList{"FrmLicitacionesA:"});
        QCOMPARE(ui().mostrados().size(), 0);
    }

    void busquedas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("claves");
        QTest::newRow("f6-codigo-exacto") << int(Qt::Key_F6) << "P2" << QStringList{"2-A"};
        // "DUCTO P3" lies inside "PRODUCTO P3", so the text may match anywhere in the description.
        // Tenders 1 and 3 ask for that product.
        QTest::newRow("f7-descripcion") << int(Qt::Key_F7) << "DUCTO P3" << QStringList{"1-A", "3-A"};
        // Taken as a wildcard, "%" would match every description; as plain text it matches none.
        QTest::newRow("f7-porcentaje-literal") << int(Qt::Key_F7) << "%" << QStringList{};
        QTest::newRow("f2-folio") << int(Qt::Key_F2) << "3" << QStringList{"3-A"};
    }
    // Types the text at the search prompt and compares the keys left in the grid. Tender 3, dated
    // 2019, is left out of the update to this year, yet F7 and F2 are expected to find it.
    void busquedas()
    {
        QFETCH(int, tecla);
        QFETCH(QString, texto);
        DefinirListaLicitaciones(bd());
        LicitacionPrueba(bd(), 1, {{"P1", 2}, {"P3", 1}});
        LicitacionPrueba(bd(), 2, {{"P2", 1}});
        LicitacionPrueba(bd(), 3, {{"P3", 1}}, QStringLiteral("A"), QDate(2019, 5, 1));
        bd().ejecutar(QStringLiteral("update licitaciones set periodo = ? where folio < 3"),
                      {QDate::currentDate().year()});
        auto v = AbrirListaLicitaciones();
        QVERIFY(v);
        // Queued before the key press, because the prompt is answered while the key is being
        // handled.
        ui().escribir(texto);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        // The search changes the rows, so they are read again before claves() looks at them.
        v->Fg1->leerTodo();
        QTEST(claves(*v), "claves");
        QCOMPARE(AyudaPrograma().TextoBuscado, texto);
    }

    // ---- the demo company

    void demo()
    {
        // Ends the session made by init before the demo sets up its own; from here bd() and ui()
        // must not be used.
        m_sesion.reset();
        SesionLimpia::reiniciar();
        InterfazGuion &guion = InterfazGuion::instalar();
        // Declared before the main window, so the window is destroyed first, while the database
        // still exists.
        BasePrueba base;
        EntrarEmpresaDemo(base);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        const bool capturar = ImagenesPedidas() && base.tipo() == TipoBase::Access;
        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmLicitaciones>(v, QStringLiteral("mnuReg"), 20,
                                                      QStringLiteral("FrmLicitaciones"), &sub);
        QVERIFY(lista);
        QCOMPARE(lista->windowTitle(), QStringLiteral("Licitaciones"));
        // Altas: two products asked for.
        {
            AlAbrirse<FrmLicitacion> alta([&](FrmLicitacion &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Licitaciones  ALTAS"));
                for (const auto &[fila, codigo, cantidad] :
                     {std::tuple{1, "HM-0001", "10"}, std::tuple{2, "HM-0002", "4"}}) {
                    w.Fg1->fijarCelda(fila, 1);
                    w.Fg1->fijarTexto(fila, 1, QString::fromLatin1(codigo));
                    // The cell text is set directly, so the end of the edit is reported by hand,
                    // first for the product and then for the quantity.
                    w.terminarEdicion(fila, 1);
                    w.Fg1->fijarTexto(fila, 4, QString::fromLatin1(cantidad));
                    w.terminarEdicion(fila, 4);
                }
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmlicitacionesa-demo.png"));
                w.Guardar->click();
                // If saving did not close the window, it is closed here so that AbrirAltas can
                // return and the check of the keys can fail, instead of the test hanging.
                if (w.isVisible())
                    w.reject();
            });
            lista->AbrirAltas();
            QCOMPARE(alta.abiertos, 1);
        }
        QCOMPARE(claves(*lista), QStringList{"1-A"});
        // Two demo suppliers bid, each behind its (empty) password.
        const QList<std::pair<int, QStringList>> pujas{{1, {"95.5", "30"}}, {2, {"99", "28.75"}}};
        for (const auto &[proveedor, precios] : pujas) {
            // The init-captures copy the loop's names because a lambda cannot capture structured
            // bindings directly before C++20.
            AlAbrirse<FrmLicitacionesP> licitar([&, proveedor = proveedor, precios = precios](FrmLicitacionesP &w) {
                // The grid takes the focus first: leaving the supplier box
                // asks for the password each time.
                w.Fg1->setFocus();
                RespuestasPermisos r({QString()});
                w.Datos(1)->setText(QString::number(proveedor));
                w.salirDeCaja(1);
                QCOMPARE(w.proveedorAceptado(), proveedor);
                for (int f : {1, 2}) {
                    w.Fg1->fijarCelda(f, 5);
                    // Rows count from 1 and the prices from 0, so row 2 takes the second price.
                    w.Fg1->fijarTexto(f, 5, precios.at(f - 1));
                    w.terminarEdicion(f, 5);
                }
                if (capturar && proveedor == 2)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmlicitacionesp-demo.png"));
                w.Guardar->click();
                if (w.isVisible())
                    w.reject();
            });
            lista->AbrirLicitar();
            QCOMPARE(licitar.abiertos, 1);
        }
        if (capturar)
            sub->grab().save(CarpetaCapturas() + QStringLiteral("/frmlicitaciones-demo.png"));
        {
            AlAbrirse<FrmLicitacion> cambio([&](FrmLicitacion &w) {
                // Opening the tender for changes shows that the second line typed in Altas was
                // stored.
                QCOMPARE(w.Fg1->texto(2, 1), QStringLiteral("HM-0002"));
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmlicitacionesc-demo.png"));
                w.reject();
            });
            lista->AbrirCambios();
            QCOMPARE(cambio.abiertos, 1);
        }
        // The comparison: HM-0001 to supplier 1, HM-0002 to supplier 2,
        // previewed beside the list.
        guion.limpiar();
        lista->ImprimirComparativo();
        QCOMPARE(guion.textos(), QStringList{});
        // The preview must open as a subwindow of the main window, so it is looked for among them
        // by object name.
        QStringList abiertas;
        for (QMdiSubWindow *s : v.Area->subWindowList())
            abiertas << s->widget()->objectName();
        QVERIFY(abiertas.contains(QStringLiteral("PrnLicitacion1")));
        if (capturar)
            v.grab().save(CarpetaCapturas() + QStringLiteral("/prnlicitacion1-demo.png"));
        const ComparativoLicitacion &c = ComparativoLicitacionPendiente();
        // Supplier 1 wins the first product with 95.5 against 99, 10 x 95.5 = 955. Supplier 2 wins
        // the second with 28.75 against 30, 4 x 28.75 = 115.
        QCOMPARE(filasComparativo(c), (QStringList{"1:HM-0001:10:95.5:955", "2:HM-0002:4:28.75:115"}));
        QCOMPARE(c.padre.size(), 2);
        QCOMPARE(c.Titulo, QStringLiteral("A"));
        v.close();
    }
};

VELTRANO_PRUEBA(TstListaLicitaciones)
#include "tst_listalicitaciones.moc"
