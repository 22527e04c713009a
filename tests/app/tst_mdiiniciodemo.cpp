/*
 * Runs the application's main window on a fresh test database and drives it by menu calls, keys
 * and clicks, checking the grids, the status bar, the open windows and the stored rows. A test
 * fills the database and sets the session first and builds the window last, because the window
 * takes its rights and texts from both while it is constructed. Messages and questions go to a
 * scripted InterfazGuion, so answers are queued before the key that asks for them. Modal windows
 * block the call that opens them, so the code that handles them is armed beforehand. Pictures are
 * saved only when the database is not the server kind.
 */
#include "app/inicio/mdiiniciopresentacion.h"
#include "app/ventanaprincipal/barraestado.h"
#include "app/ventanaprincipal/barraherramientas.h"
#include "catalogs/clientes/frmclientesa.h"
#include "catalogs/clientes/frmclientesc.h"
#include "catalogs/productos/frmproductos.h"
#include "catalogs/productos/frmproductosg.h"
#include "catalogs/productos/panelkardex.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/esquema/esquema.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "sales/listafacturas/frmfacturas.h"
#include "sales/listafacturas/panelmovimientos.h"

#include "alabrirse.h"
#include "baseprueba.h"
#include "empresademoprueba.h"
#include "filaprueba.h"

#include "sesionlimpia.h"

#include "instalacionprueba.h"
#include "registropruebas.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <tuple>

#include <QtTest>

// The main window over a real company database (the demo company) with the
// real session load: what the load leaves reaches the status bar, the menus
// and the toolbar.
class TstMdiInicioDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Made in init() and dropped in cleanup(). Qt Test runs both around each data row too, so no
    // row sees the changes of another.
    std::unique_ptr<BasePrueba> m_base;
    // Not owned here: it points at the object that instalar() returns by reference, and init()
    // sets it again before each test.
    InterfazGuion *m_ui = nullptr;

    // Counts only messages with the critical icon. Questions and notices do not count, so a test
    // that answers questions can still ask for zero here; a test that allows no message at all
    // checks mostrados().size() instead.
    int errores() const
    {
        // The comparison adds 1 or 0, so a critical message, a question and another critical one
        // give 2.
        int n = 0;
        for (const auto &m : m_ui->mostrados())
            n += m.icono == Icono::Critico;
        return n;
    }

private Q_SLOTS:
    // Runs once, before the first init(). The temporary folder is a member, so it lasts for the
    // whole run and is removed with the test object.
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init()
    {
        // The session is global state, so it is reset before each test as well as after it; a test
        // that stopped halfway leaves nothing for the next one.
        SesionLimpia::reiniciar();
        // The point of sale's and the status bar's records are not the common session's.
        sesionTpv() = SesionTpv{};
        ::barraEstado() = BarraEstado{};
        // Tests compare mostrados().size() with fixed totals such as 0 or 6, so they rely on this
        // starting point and must not share messages.
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
    }

    void cleanup()
    {
        // QCOMPARE returns on failure, so the two lines below are then skipped; the next init()
        // resets the session and replaces the database itself.
        QCOMPARE(m_ui->faltantes(), 0);
        // The session was set from m_base, so it is reset while that object still exists.
        SesionLimpia::reiniciar();
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // The demo company entered without a login (it has no users): every menu
    // right, the administrator's tools, the status bar from the load. On the
    // server kind the file utilities stay disabled.
    void empresaDemo()
    {
        CargarEmpresaDemo(m_base->bd());
        FijarSesionPrueba(*m_base);

        // Built only after the data and the session are in place. The checks below read its panels
        // and menus at once, without showing it or running events, so the load must be complete
        // when the constructor returns.
        MDIInicio v;

        QCOMPARE(errores(), 0);
        // The same test runs on either kind of database. This flag picks the expected picture (2
        // for the server, 1 otherwise) and whether the first two utilities are enabled.
        const bool servidor = m_base->tipo() == TipoBase::Sql;
        const BarraEstadoPrincipal *b = v.StatusBar1;
        QCOMPARE(b->texto(1), m_base->conexion().RutaBase);
        QCOMPARE(b->panel(1)->imagen(), servidor ? 2 : 1);
        QCOMPARE(b->texto(2), QStringLiteral("Tienda 1"));
        QCOMPARE(b->texto(5), QString::number(QDate::currentDate().year()));
        QCOMPARE(b->texto(6), QStringLiteral("ADMINISTRADOR"));
        QCOMPARE(b->panel(6)->imagen(), 9);
        // These two depend on the database kind, while item 11 further down must be enabled on
        // both.
        QCOMPARE(v.item(QStringLiteral("mnuUtil"), 1)->isEnabled(), !servidor);
        QCOMPARE(v.item(QStringLiteral("mnuUtil"), 2)->isEnabled(), !servidor);
        QVERIFY(v.item(QStringLiteral("mnuUtil"), 11)->isEnabled());
        QVERIFY(v.item(QStringLiteral("mnuReg"), 24)->isEnabled());
        QVERIFY(v.Toolbar1->boton(1)->isEnabled());
        QVERIFY(v.Toolbar1->boton(7)->isVisible());
        // The condition reads as "not a splash window, or not visible": loading the session during
        // construction must leave no splash window on screen.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<MDIInicioPresentacion *>(w) || !w->isVisible());

        if (servidor)
            return;
        // The picture of the main window, and one with a menu open.
        QVERIFY(MostrarPrincipal(v));
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/mdiinicio.png")));

        QMenuBar *barra = v.menuBar();
        QMenu *registros = v.menu(QStringLiteral("mnuReg"));
        // A real click on the middle of the menu's title, so the menu opens the way a user opens
        // it. The popup may need some events to appear, hence the retrying check that follows.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(registros->menuAction()).center());
        QTRY_VERIFY(registros->isVisible());
        QVERIFY(GuardarImagenSobre(v, *registros, QStringLiteral("mdiinicio-menu.png")));
        registros->close();
    }

    // "&Bancos" opens the banks list on the demo company from its default
    // definition: the company and the caption over the columns, the five
    // banks, the row count in panel 3; the same item again brings it forward.
    void listaBancos()
    {
        EntrarEmpresaDemo(*m_base);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v));

        QMdiSubWindow *sub = nullptr;
        // Gives back the list itself and stores its MDI frame in sub. QVERIFY leaves the test on a
        // null list, so the lines below can use the pointer freely.
        auto *lista = AbrirDesdeMenu<VentanaLista>(v, QStringLiteral("mnuCat"), 10, QStringLiteral("FrmBancos"), &sub);
        QVERIFY(lista);
        QCOMPARE(errores(), 0);
        QCOMPARE(lista->windowTitle(), QStringLiteral("Bancos"));
        Rejilla *g = lista->Fg1;
        // Row 0 holds the company, row 1 the caption and row 2 the column names, so data starts at
        // row 3. filas() counts the fixed rows too: five banks make 8 rows, and 8 - 3 = 5.
        QCOMPARE(g->filasFijas(), 3);
        QCOMPARE(g->texto(0, 1), entorno().empresa.Empresa);
        QCOMPARE(g->texto(1, 1), QStringLiteral("BANCOS"));
        QCOMPARE(g->texto(2, g->indiceCampo(QStringLiteral("nombre"))), QStringLiteral("nombre"));
        QCOMPARE(g->filas() - g->filasFijas(), 5);
        // Retried for a while, because the count may reach the status bar only after events have
        // run.
        QTRY_COMPARE(v.StatusBar1->texto(3), QStringLiteral("5 filas"));
        // The demo's default definition was written for the list.
        QCOMPARE(m_base->bd().escalar(QStringLiteral("select count(*) from tablas where tabla = 'Bancos'")).toInt(), 1);

        // The list is still open, so a second choice of the same item must leave one sub-window
        // and not add another.
        v.ClickMenu(QStringLiteral("mnuCat"), 10);
        QCOMPARE(v.Area->subWindowList().size(), 1);

        // Ctrl+B and Ctrl+F9 open the column filter and the list designer over
        // the list; each is seen and closed with Esc.
        const auto verModal = [&](int tecla, const QString &archivo) {
            // Filled by the timer below and returned as the result. The key press blocks inside
            // the modal window's own loop, so the timer has to be armed first; it fires in that
            // loop, notes the window's name and closes it, and only then does keyClick return.
            QString titulo;
            QTimer::singleShot(0, this, [&] {
                QWidget *w = QApplication::activeModalWidget();
                if (!w)
                    return;
                titulo = w->objectName();
                if (m_base->tipo() == TipoBase::Access)
                    w->grab().save(CarpetaCapturas() + QLatin1Char('/') + archivo);
                w->close();
            });
            QTest::keyClick(lista->Fg1, Qt::Key(tecla), Qt::ControlModifier);
            return titulo;
        };
        QCOMPARE(verModal(Qt::Key_B, QStringLiteral("frmbancos-filtrar.png")), QStringLiteral("MDIInicioFiltrar"));
        QCOMPARE(verModal(Qt::Key_F9, QStringLiteral("frmbancos-formato.png")), QStringLiteral("MDIInicioFormato"));
        // Neither window may have shown a message. This also fixes the start of the count for the
        // six questions checked at the end.
        QCOMPARE(m_ui->mostrados().size(), 0);

        // Delete cancels the current bank, Ctrl+Delete deletes the last one,
        // each after its three questions.
        const QString estado = QStringLiteral("select status from bancos where numero = ?");
        const int columnaNumero = g->indiceCampo(QStringLiteral("numero"));
        // The row is looked up by its number, from the first data row on, and made current,
        // because the delete keys act on the current row and the order of the list is not assumed.
        g->fijarCelda(g->buscarFila(QStringLiteral("2"), g->filasFijas(), columnaNumero), columnaNumero);
        // Queued before the key, since the questions are asked while keyClick is still running.
        // Three answers serve one deletion; an answer too many or too few would shift those of the
        // next one.
        m_ui->responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        QTest::keyClick(lista, Qt::Key_Delete);
        // Plain Delete keeps the row and only marks it, so the bank can still be read back with
        // its new status.
        QCOMPARE(m_base->bd().escalar(estado, {2}).toString(), QStringLiteral("BAJA"));
        g->fijarCelda(g->buscarFila(QStringLiteral("5"), g->filasFijas(), columnaNumero), columnaNumero);
        m_ui->responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        QTest::keyClick(lista, Qt::Key_Delete, Qt::ControlModifier);
        // With Ctrl the row itself is gone, so the same query finds nothing and gives a null
        // value.
        QVERIFY(m_base->bd().escalar(estado, {5}).isNull());
        // The six questions and nothing else.
        QCOMPARE(m_ui->mostrados().size(), 6);

        if (m_base->tipo() == TipoBase::Access) {
            sub->showMaximized();
            // Gives the maximized window time to lay itself out and repaint before the picture is
            // taken.
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmbancos.png")));
        }
        v.Area->closeAllSubWindows();
    }

    // Every catalog of "&Catálogos" opens its list on the demo company
    // without a message, and its print-out ("Ver", Ctrl+1) opens a preview
    // beside it.
    void listasCatalogos_data()
    {
        // The item's index in "mnuCat", the name of the list window it opens, and the name used
        // for the preview's picture. The index is the menu's own numbering, so it has gaps and
        // must follow the menu if items move.
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("impresion");
        QTest::newRow("clientes") << 1 << QStringLiteral("FrmClientes") << QStringLiteral("PrnClientes0");
        QTest::newRow("agentes") << 2 << QStringLiteral("FrmAgentes") << QStringLiteral("PrnAgentes0");
        QTest::newRow("proveedores") << 3 << QStringLiteral("FrmProveedores") << QStringLiteral("PrnProveedores0");
        QTest::newRow("marcas") << 5 << QStringLiteral("FrmMarcas") << QStringLiteral("PrnMarcas0");
        QTest::newRow("lineas") << 6 << QStringLiteral("FrmLineas") << QStringLiteral("PrnLineas0");
        // No print name: the test ends after checking the list and presses no print key for this
        // row.
        QTest::newRow("productos") << 8 << QStringLiteral("FrmProductos") << QString();
        QTest::newRow("bancos") << 10 << QStringLiteral("FrmBancos") << QStringLiteral("PrnBancos0");
        QTest::newRow("folios-facturas") << 12 << QStringLiteral("FrmFoliosFacturas")
                                         << QStringLiteral("PrnFoliosFacturas0");
        QTest::newRow("folios-notas") << 13 << QStringLiteral("FrmFoliosNotas") << QStringLiteral("PrnFoliosNotas0");
    }

    void listasCatalogos()
    {
        QFETCH(int, indice);
        QFETCH(QString, ventana);
        QFETCH(QString, impresion);
        EntrarEmpresaDemo(*m_base);
        // The demo has no series yet: one of each kind to list and print,
        // each with its own letters.
        for (const QString tabla : {"folios facturas", "folios notas"})
            InsertarFilaValida(m_base->bd(), tabla,
                               {{"numero", 1},
                                {"serie", tabla == QLatin1String("folios notas") ? "N" : "A"},
                                {"esquema", "CFDI"},
                                {"folioinicial", 1},
                                {"foliofinal", 500},
                                {"cantidad", 500},
                                {"status", "ALTA"}});
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v));
        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<VentanaLista>(v, QStringLiteral("mnuCat"), indice, ventana, &sub);
        QVERIFY(lista);
        // Stricter than errores(): not even a notice may appear while the list opens.
        QCOMPARE(m_ui->mostrados().size(), 0);
        // At least one data row is needed, which is why the two series tables got a row above.
        QVERIFY(lista->Fg1->filas() > lista->Fg1->filasFijas());
        const bool capturar = m_base->tipo() == TipoBase::Access;
        if (capturar) {
            sub->showMaximized();
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QLatin1Char('/') + ventana.toLower() + QStringLiteral(".png")));
        }
        if (impresion.isEmpty())
            return;
        // Taken before the key, so that the check counts only what Ctrl+1 adds: with one list
        // open, 1 becomes 2.
        const int antes = int(v.Area->subWindowList().size());
        lista->Fg1->setFocus();
        QTest::keyClick(lista->Fg1, Qt::Key_1, Qt::ControlModifier);
        QTRY_COMPARE(int(v.Area->subWindowList().size()), antes + 1);
        QCOMPARE(m_ui->mostrados().size(), 0);
        if (capturar) {
            // subWindowList() gives the windows in creation order by default, so the last one is
            // the preview just opened.
            QMdiSubWindow *vista = v.Area->subWindowList().constLast();
            vista->showMaximized();
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QLatin1Char('/') + impresion + QStringLiteral(".png")));
        }
        v.Area->closeAllSubWindows();
    }

    // The price tools and the export files open from "&Utilerias" on the
    // demo company, each as a modal window of its name.
    void utileriasDePrecios_data()
    {
        // The tools sit in two menus, so a row names the menu as well as the index; the same index
        // may stand for different items in each.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("lpa") << QStringLiteral("mnuUtil") << 6 << QStringLiteral("MDIInicioLpa");
        QTest::newRow("obsoletos") << QStringLiteral("mnuUtil") << 7 << QStringLiteral("MDIInicioObsoletos");
        QTest::newRow("costos") << QStringLiteral("mnuUtil4") << 4 << QStringLiteral("MDIInicioCostos");
        QTest::newRow("precios") << QStringLiteral("mnuUtil4") << 5 << QStringLiteral("MDIInicioNetos");
        QTest::newRow("barrido") << QStringLiteral("mnuUtil4") << 7 << QStringLiteral("MDIInicioBarrido");
    }

    void utileriasDePrecios()
    {
        QFETCH(QString, menu);
        QFETCH(int, indice);
        QFETCH(QString, ventana);
        EntrarEmpresaDemo(*m_base);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v));
        QString abierta;
        // Armed before the menu call, which does not return while the tool's window is open. The
        // name is kept before closing, and it stays empty, failing the comparison, when no modal
        // window is active.
        QTimer::singleShot(0, this, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                abierta = w->objectName();
                w->close();
            }
        });
        v.ClickMenu(menu, indice);
        QCOMPARE(abierta, ventana);
        QCOMPARE(errores(), 0);
    }

    // A user with a row: the menus follow the row's string; the terminal
    // settings send the user straight to the configured sale screen.
    void usuarioConFila_data()
    {
        // The only thing that differs between the two rows is the right at position 23 of the
        // string.
        QTest::addColumn<bool>("puntoDeVenta");
        QTest::newRow("con-punto-de-venta") << true;
        QTest::newRow("sin-punto-de-venta") << false;
    }

    void usuarioConFila()
    {
        QFETCH(bool, puntoDeVenta);
        // One character for each right, counted from 0, '1' for granted. Starting from all granted
        // and clearing single positions shows that a cleared right disables its own item and
        // leaves its neighbours alone.
        QString permisos(200, QLatin1Char('1'));
        permisos[1] = QLatin1Char('0');  // "&Compras"
        permisos[66] = QLatin1Char('0'); // "&Usuarios"
        permisos[23] = puntoDeVenta ? QLatin1Char('1') : QLatin1Char('0');
        InsertarFilaValida(m_base->bd(), QStringLiteral("usuarios"),
                           {{"usuario", "ANA"}, {"administrador", ""}, {"permisos", permisos}});
        // Screen 3 is configured with direct entry, so FrmTpv3 is the window expected below,
        // provided the user holds the right.
        InsertarFilaValida(m_base->bd(), QStringLiteral("configurar"),
                           {{"usuario", "ANA"}, {"pantallapordefaultentpv", 3}, {"entrardirectamenteatpv", "S"}});
        // Comes after both rows are stored and before the window is built, because the window
        // applies the rights and the direct entry during construction.
        FijarSesionPrueba(*m_base, QStringLiteral("ANA"), false, false);

        PrincipalPrueba v;

        QCOMPARE(errores(), 0);
        QVERIFY(!v.item(QStringLiteral("mnuReg"), 2)->isEnabled());
        // The item next to the disabled one stays enabled, which would fail if the string were
        // read one position off.
        QVERIFY(v.item(QStringLiteral("mnuReg"), 3)->isEnabled());
        QVERIFY(!v.item(QStringLiteral("mnuCat"), 17)->isEnabled());
        QCOMPARE(v.Toolbar1->boton(1)->isEnabled(), puntoDeVenta);
        QVERIFY(!v.Toolbar1->boton(5)->isVisible());
        // The demo company's administrator shows picture 9 in this panel; an ordinary user shows
        // 10.
        QCOMPARE(v.StatusBar1->panel(6)->imagen(), 10);
        // The direct entry opens the configured sale screen, and nothing else.
        QCOMPARE(m_ui->mostrados().size(), 0);
        // Checked both ways: the screen must be open when the right is there, and must stay closed
        // without it even though direct entry is configured.
        QCOMPARE(v.VentanaAbierta(QStringLiteral("FrmTpv3")) != nullptr, puntoDeVenta);
        QVERIFY(!v.VentanaAbierta(QStringLiteral("FrmTpv2")));
    }

    // "&?" shows the splash window modally, which loads the session again:
    // the current year is back and rights saved meanwhile take effect.
    void recargarDesdeMenu()
    {
        InsertarFilaValida(m_base->bd(), QStringLiteral("usuarios"),
                           {{"usuario", "ANA"}, {"administrador", ""}, {"permisos", QString(200, QLatin1Char('1'))}});
        FijarSesionPrueba(*m_base, QStringLiteral("ANA"), false, false);
        MDIInicio v;
        // A wrong year put in by hand. Only a new load can replace it, so finding the current year
        // later proves that the load ran.
        v.StatusBar1->fijarTexto(5, QStringLiteral("2001"));
        // The window was built with all rights granted. Clearing them in the database alone must
        // change nothing until the session is loaded again.
        m_base->bd().ejecutar(QStringLiteral("update usuarios set permisos = ? where usuario = ?"),
                              {QString(200, QLatin1Char('0')), QStringLiteral("ANA")});

        bool modal = false;
        // Runs inside the splash window's modal loop. The flag becomes true only if the active
        // window really is the splash window, and accept() ends the loop so that trigger() below
        // can return.
        QTimer::singleShot(0, [&] {
            auto *p = qobject_cast<MDIInicioPresentacion *>(QApplication::activeModalWidget());
            modal = p != nullptr;
            if (p)
                p->accept();
        });
        v.mnuPresenta->trigger();

        QVERIFY(modal);
        QCOMPARE(errores(), 0);
        QCOMPARE(v.StatusBar1->texto(5), QString::number(QDate::currentDate().year()));
        // Enabled under the rights in force when the window was built, so finding it disabled
        // shows that the reload read the updated row.
        QVERIFY(!v.item(QStringLiteral("mnuReg"), 1)->isEnabled());
    }

    // The six catalog lists open from "&Catálogos" on the demo company; a
    // customer is added there, then edited and given a brand agreement.
    void catalogosDemo()
    {
        EntrarEmpresaDemo(*m_base);
        entorno().permisosUsuario.Clientes = QStringLiteral("SSS");
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v));
        const std::pair<int, const char *> listas[] = {{1, "FrmClientes"}, {2, "FrmAgentes"}, {3, "FrmProveedores"},
                                                       {5, "FrmMarcas"},   {6, "FrmLineas"},  {10, "FrmBancos"}};
        // The lists are left open together, so the count of six after the loop also shows that no
        // item opened a second window or reused another's. The window name is printed if one fails
        // to open.
        for (const auto &[item, nombre] : listas) {
            v.ClickMenu(QStringLiteral("mnuCat"), item);
            QVERIFY2(v.VentanaAbierta(QLatin1String(nombre)), nombre);
        }
        QCOMPARE(v.Area->subWindowList().size(), 6);
        QCOMPARE(errores(), 0);

        auto *clientes = qobject_cast<VentanaLista *>(v.VentanaAbierta(QStringLiteral("FrmClientes"))->widget());
        QVERIFY(clientes);
        // The banks list was opened last and is in front, so the customers list is made active
        // before it gets any keys.
        v.Area->setActiveSubWindow(v.VentanaAbierta(QStringLiteral("FrmClientes")));
        // Acts on the modal window once it shows.
        const auto enModal = [](const std::function<void(QWidget *)> &accion) {
            // Held by a shared pointer because the timers call it after enModal has returned. It
            // looks once at 0 ms and then up to 100 more times, 20 ms apart, so it waits about two
            // seconds for a modal window and runs the action at most once.
            auto intento = std::make_shared<std::function<void(int)>>();
            *intento = [accion, intento](int veces) {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    accion(w);
                } else if (veces > 0) {
                    QTimer::singleShot(20, [intento, veces] { (*intento)(veces - 1); });
                }
            };
            QTimer::singleShot(0, [intento] { (*intento)(100); });
        };
        // Carries the result out of the callback. It stays false if no window came, a different
        // one came, or the save was refused.
        bool guardado = false;
        enModal([&](QWidget *w) {
            auto *alta = qobject_cast<FrmClientesA *>(w);
            if (!alta) {
                // An unexpected window is closed rather than left open, since keyClick would
                // otherwise never return and the test would hang instead of failing.
                w->close();
                return;
            }
            // Keys are the indexes passed to Datos(). QMap walks them in ascending order, so the
            // fields are filled from 1 up to 16.
            const QMap<int, QString> datos = {{1, "FERRETERA DEL BAJIO"},
                                              {2, "FBA800101AB1"},
                                              {3, "JUAREZ"},
                                              {4, "5"},
                                              {6, "CENTRO"},
                                              {12, "37000"},
                                              {16, "2"}};
            for (auto it = datos.cbegin(); it != datos.cend(); ++it)
                alta->Datos(it.key())->setText(it.value());
            // Saves by a direct call instead of the button. After a refused save the window is
            // closed here; after a good one nothing here closes it, so ending the modal loop is
            // left to the save.
            guardado = alta->GuardarRegistro();
            if (!guardado)
                alta->close();
        });
        QTest::keyClick(clientes->Fg1, Qt::Key_Insert);
        QVERIFY(guardado);
        // The number was assigned on saving, so it is read back by name; it is needed again to
        // find the customer's agreement.
        const QVariant numero = m_base->bd().escalar(
            QStringLiteral("select numero from clientes where nombre = 'FERRETERA DEL BAJIO'"));
        QVERIFY(numero.isValid());
        Rejilla *g = clientes->Fg1;
        // After the save the list must stand on the new customer. The edit below depends on it,
        // because Return opens whichever row is current.
        QCOMPARE(g->texto(g->fila(), g->indiceCampo(QStringLiteral("nombre"))), QStringLiteral("FERRETERA DEL BAJIO"));

        // Cleared so that the success of the add cannot pass for that of the edit.
        guardado = false;
        enModal([&](QWidget *w) {
            auto *cambio = qobject_cast<FrmClientesC *>(w);
            if (!cambio) {
                w->close();
                return;
            }
            cambio->Datos(1)->setText(QStringLiteral("FERRETERA DEL BAJIO SA"));
            // Text set from code is not an edit by the user, so the grid's signal is emitted by
            // hand to run what normally follows typing in that cell.
            cambio->Fg1->fijarCelda(1, 8);
            cambio->Fg1->fijarTexto(1, 8, QStringLiteral("2"));
            Q_EMIT cambio->Fg1->despuesDeEditar(1, 8);
            if (m_base->tipo() == TipoBase::Access) {
                cambio->TabStrip1->setCurrentIndex(2);
                cambio->grab().save(CarpetaCapturas() + QStringLiteral("/frmclientesc-utilidades.png"));
            }
            guardado = cambio->GuardarRegistro();
            if (!guardado)
                cambio->close();
        });
        QTest::keyClick(clientes->Fg1, Qt::Key_Return);
        QVERIFY(guardado);
        QCOMPARE(g->texto(g->fila(), g->indiceCampo(QStringLiteral("nombre"))),
                 QStringLiteral("FERRETERA DEL BAJIO SA"));
        // The 2 typed into the grid must have been saved for this customer.
        QCOMPARE(m_base->bd()
                     .escalar(QStringLiteral("select utilidad from [clientes utilidades] where cliente = ?"), {numero})
                     .toInt(),
                 2);
        QCOMPARE(errores(), 0);
    }

    // The product list of the demo company: Ctrl+A shows the stock history of
    // the current product (the demo has no documents yet), Ctrl+G renames the
    // product through the real code change run and the list shows the new
    // code.
    void productosDemo()
    {
        EntrarEmpresaDemo(*m_base);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v));
        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmProductos>(v, QStringLiteral("mnuCat"), 8, QStringLiteral("FrmProductos"),
                                                   &sub);
        QVERIFY(lista);
        Rejilla *g = lista->Fg1;
        QVERIFY(g->filas() > g->filasFijas());
        const int columna = g->indiceCampo(QStringLiteral("codigo"));
        // Remembered now, because the current row will show another code after the rename and the
        // old one is needed to prove that it is gone.
        const QString codigo = g->texto(g->fila(), columna);
        sub->showMaximized();
        QTest::qWait(50);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(lista->Frame2->isVisible());
        QCOMPARE(lista->Frame2->Codigo->text(), codigo);
        // The history of the demo's opening stock ends at the product's stock
        // of the store's warehouse.
        const double existencia = m_base->bd()
                                      .escalar(QStringLiteral("select almacen1 from productos where codigo = ?"),
                                               {codigo})
                                      .toDouble();
        // Guards the next check: with no stock, a panel that calculated nothing could match as
        // well.
        QVERIFY(existencia > 0);
        // Compared as text with two decimals, so a stock of 12.5 has to read "12.50".
        QCOMPARE(lista->Frame2->Existencias->text(), QString::number(existencia, 'f', 2));
        QCOMPARE(errores(), 0);
        // The panel's right edge must meet that of Frame1: at a width of 1000, a panel 300 wide
        // starts at 700.
        QCOMPARE(lista->Frame2->x() + lista->Frame2->width(), lista->Frame1->width());
        if (m_base->tipo() == TipoBase::Access) {
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmproductos-kardex-demo.png")));
        }

        // Has to exist before the key is pressed, since the rename window is filled in and
        // accepted while keyClick is still running. It also counts the windows it handled.
        AlAbrirse<FrmProductosG> cambio([](FrmProductosG &w) {
            w.Datos(1)->setText(QStringLiteral("HM-9001"));
            w.Aceptar->click();
        });
        QTest::keyClick(g, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(cambio.abiertos, 1);
        // The list must stay on the same product after the change, now under its new code.
        QCOMPARE(g->texto(g->fila(), columna), QStringLiteral("HM-9001"));
        // None under the old code and one under the new: the product was renamed, not copied.
        QCOMPARE(
            m_base->bd().escalar(QStringLiteral("select count(*) from productos where codigo = ?"), {codigo}).toInt(),
            0);
        QCOMPARE(
            m_base->bd().escalar(QStringLiteral("select count(*) from productos where codigo = 'HM-9001'")).toInt(), 1);
        // The field must hold nothing once the change is over; a null and an empty text both pass,
        // as both turn into an empty string.
        QCOMPARE(m_base->bd().escalar(QStringLiteral("select [codigo actual] from empresa")).toString(), QString());
        QCOMPARE(errores(), 0);
        v.Area->closeAllSubWindows();
    }

    // The invoice list from "&Registros" > "&Facturas" on the demo company
    // with two invoices: its toolbar, F2 finds a folio in every year, F6 a
    // product code through the lines, Insert asks for the add window and
    // "Mvtos" shows the panel.
    void facturasDemo()
    {
        EntrarEmpresaDemo(*m_base);
        const QDate hoy = QDate::currentDate();
        // The second invoice is dated a year back and its period follows the date, so a search
        // limited to the current year would miss it.
        for (const auto &[clave, folio, fecha] :
             {std::tuple{QStringLiteral("1-A"), 1, hoy}, std::tuple{QStringLiteral("2-A"), 2, hoy.addYears(-1)}}) {
            InsertarFilaValida(m_base->bd(), QStringLiteral("facturas"),
                               {{"factura", clave},
                                {"serie", "A"},
                                {"folio", folio},
                                {"cliente", 1},
                                {"fecha", fecha},
                                {"esquema", "CFDI"},
                                {"status", "POR COBRAR"},
                                {"periodo", fecha.year()}});
            // The code is built from the invoice's key, so "HM-1-A" appears only in the lines of
            // 1-A and the search by product can find just that one.
            InsertarFilaValida(m_base->bd(), QStringLiteral("facturas detalles"),
                               {{"factura", clave},
                                {"item", 1},
                                {"codigo", QString(QStringLiteral("HM-") + clave)},
                                {"descripcion", "X"}});
        }
        // Altas opens the real add window; it is captured and closed as soon
        // as its modal loop runs.
        QStringList abiertas;
        const bool capturar = m_base->tipo() == TipoBase::Access;
        // The registered factory is kept so that the replacement below can still build the real
        // window; it must be read before the entry is overwritten.
        const FabricaVentana alta = manejadores().ventanas.value(QStringLiteral("FrmFacturasA"));
        QVERIFY(alta);
        manejadores().ventanas.insert(QStringLiteral("FrmFacturasA"), [&](QWidget *padre) -> QWidget * {
            QWidget *w = alta(padre);
            abiertas << w->windowTitle();
            // Cannot fire until events run, which is when the window's modal loop has started.
            // With w as context, the timer is dropped if the window is destroyed first.
            QTimer::singleShot(0, w, [w, capturar] {
                if (capturar)
                    w->grab().save(CarpetaCapturas() + QStringLiteral("/frmfacturasa-demo.png"));
                w->close();
            });
            return w;
        });
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v));
        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmFacturas>(v, QStringLiteral("mnuReg"), 8, QStringLiteral("FrmFacturas"), &sub);
        QVERIFY(lista);
        QCOMPARE(lista->windowTitle(), QStringLiteral("Facturas"));
        // Separators have no text and are skipped, so the list holds only the buttons, in toolbar
        // order.
        QStringList botones;
        for (QAction *a : lista->Toolbar1->actions())
            if (!a->text().isEmpty())
                botones << a->text();
        QCOMPARE(botones, (QStringList{"Altas", "Bajas", "Cambios", "Copiar", "Timbrar", "Ver", "Pdf", "Enviar",
                                       "Código", "Mvtos", "Cerrar"}));
        Rejilla *g = lista->Fg1;
        QTRY_VERIFY(g->filas() > g->filasFijas());
        sub->showMaximized();
        QTest::qWait(50);
        g->setFocus();
        const int factura = g->indiceCampo(QStringLiteral("factura"));

        // The text for the prompt is queued first, because F2 asks for it before keyClick returns.
        m_ui->escribir(QStringLiteral("2"));
        QTest::keyClick(g, Qt::Key_F2);
        // Called ahead of the count, so that the number of rows is taken from the whole result.
        g->leerTodo();
        QCOMPARE(g->filas() - g->filasFijas(), 1);
        QCOMPARE(g->texto(g->filasFijas(), factura), QStringLiteral("2-A"));

        m_ui->escribir(QStringLiteral("HM-1-A"));
        QTest::keyClick(g, Qt::Key_F6);
        g->leerTodo();
        // The grid held only 2-A before this search, so finding 1-A shows that a new search
        // replaces the previous one instead of narrowing it.
        QCOMPARE(g->filas() - g->filasFijas(), 1);
        QCOMPARE(g->texto(g->filasFijas(), factura), QStringLiteral("1-A"));

        QTest::keyClick(g, Qt::Key_Insert);
        // One entry, so the window was built once. The title has two spaces between its words.
        QCOMPARE(abiertas, QStringList{"Facturas  ALTAS"});

        // The index 12 is the toolbar's own numbering, not a place in the list of texts above,
        // which has eleven entries. The click goes to the button widget itself.
        QTest::mouseClick(lista->Toolbar1->widgetForAction(lista->boton(12)), Qt::LeftButton);
        QVERIFY(lista->Frame2->isVisible());
        QCOMPARE(lista->Frame2->Fg2->filas(), 1);
        QCOMPARE(errores(), 0);
        if (m_base->tipo() == TipoBase::Access)
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmfacturas-demo.png")));
        v.Area->closeAllSubWindows();
    }

    // "&Saldos y Pagos" runs the balances maintenance modally on the
    // session's database and comes back when it is done.
    void saldosYPagos()
    {
        CargarEmpresaDemo(m_base->bd());
        FijarSesionPrueba(*m_base);
        PrincipalPrueba v;
        v.show();
        // No timer is armed to close anything here: the maintenance has to end by itself, or this
        // call would not return.
        v.ClickMenu(QStringLiteral("mnuUtil4"), 2);
        QCOMPARE(errores(), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc file has to be included below,
// after the class.
VELTRANO_PRUEBA(TstMdiInicioDemo)
#include "tst_mdiiniciodemo.moc"
