/*
 * Drives the main window MDIInicio through its menus, shortcuts, toolbar, status bar and child
 * windows, and compares what the user would see with fixed tables. A test first sets the session
 * values in m_sesion and swaps window factories with sustituir(), then builds the frame with
 * abrir(), whose constructor runs the load function from carga(). From then on it clicks, types or
 * resizes, and reads back the recorded windows, the scripted messages of InterfazGuion and the
 * frame's own state. Session, status-bar record and window factories are shared by the whole
 * process, so init() resets them and cleanup() puts the factories back before the next data row
 * runs.
 */
#include "app/inicio/inicio.h"
#include "app/ventanaprincipal/barraestado.h"
#include "app/ventanaprincipal/barraherramientas.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "app/ventanaprincipal/menuprincipal.h"
#include "common/sesion/cajacontrasena.h"
#include "common/sesion/entorno.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/settings/configuracionusuario.h"
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"

#include "baseprueba.h"
#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <QtTest>

namespace {

// A child window that stands for a window of the menus: a box with the
// focus. It records the keys that reach it (the box lets through those it
// does not use).
class VentanaPrueba : public QWidget
{
public:
    explicit VentanaPrueba(const QString &titulo)
    {
        setWindowTitle(titulo);
        caja = new QLineEdit(this);
        auto *capa = new QVBoxLayout(this);
        capa->addWidget(caja);
        // The window is not shown yet, so this marks the box as the one to take the focus once the
        // window becomes active. The key tests depend on it, because the toolbar sends its keys to
        // the focused box.
        caja->setFocus();
        resize(320, 200);
    }

    QLineEdit *caja = nullptr;
    QList<QKeyCombination> teclas;

protected:
    // The base class is not called, so the key event stays accepted and goes no further up to the
    // sub window or the frame. One key press therefore gives one entry in the list.
    void keyPressEvent(QKeyEvent *evento) override { teclas.append(evento->keyCombination()); }
};

// What the stand-in session load puts into the session.
struct DatosSesion
{
    // One character per right, '1' for granted, so the default session may do everything. A test
    // takes a right away by writing '0' at its position minus one: position 24 is index 23.
    QString permisos = QString(255, QLatin1Char('1'));
    bool administrador = false;
    bool servidor = false;
    QString contrasenaAdministrador;
    QString contrasena;
    int pantalla = 2;
    QString entrarDirecto = QStringLiteral("N");
};

// Worked out at each call, not stored, so the load function and the expected values of the tests
// follow the same clock.
QString anioActual()
{
    return QString::number(QDate::currentDate().year());
}

} // namespace

// Lets a Respuesta travel through a column of test data, as olvidarBase_data() and its QFETCH
// need. The declaration has to stand outside the unnamed namespace and before those uses.
Q_DECLARE_METATYPE(Respuesta)

class TstMdiInicio : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Set again by init() before each test. The fixture never deletes it; cleanupTestCase()
    // uninstalls it through instalarUi(nullptr).
    InterfazGuion *m_ui = nullptr;
    // Read when a load runs, not when the frame is built, so a change made between two loads shows
    // up at the second one. recargar() relies on this.
    DatosSesion m_sesion;
    QList<bool> m_cargas;        // each load: true at start, false on a reload
    QStringList m_abiertas;      // windows made, in order
    bool m_modalBloqueo = false; // a modal stand-in ran as the application's modal window
    // Name and former factory of each window a test replaced, filled by sustituir() and by
    // alinear(), and emptied by cleanup(). The pairs are put back oldest first, so a test should
    // replace a given name once.
    QList<QPair<QString, FabricaVentana>> m_previas;

    // Builds the function that the frame calls to fill the session. It captures the fixture, so it
    // must not be called after the fixture is gone, and it copies m_sesion into the three global
    // records: environment, point-of-sale session and status bar.
    MDIInicio::CargaSesion carga()
    {
        return [this](bool inicio) {
            // Records the argument before anything else, so the list shows how many loads ran and
            // of which kind: a start followed by one reload gives {true, false}.
            m_cargas.append(inicio);
            Entorno &e = entorno();
            e.permisosUsuario.PermisosMenu = m_sesion.permisos;
            e.sesion.Administrador = m_sesion.administrador;
            // The name follows the administrator flag and is also what panel 6 displays. alinear()
            // needs ADMINISTRADOR here, as its list definition is stored under that user.
            e.sesion.Usuario = m_sesion.administrador ? QStringLiteral("ADMINISTRADOR") : QStringLiteral("ANA");
            e.sesion.ContrasenaAdministrador = m_sesion.contrasenaAdministrador;
            e.sesion.Contrasena = m_sesion.contrasena;
            // Exactly one of the two connection flags is true, since the second is the negation of
            // the first.
            e.conexion.SqlServer = m_sesion.servidor;
            e.conexion.Access = !m_sesion.servidor;
            sesionTpv().configuracionTpv.PantallaPorDefaultEnTpv = m_sesion.pantalla;
            sesionTpv().configuracionTpv.EntrarDirectamenteATpv = m_sesion.entrarDirecto;
            // The leading :: is required: inside this class the name barraEstado means the test
            // slot further down, which hides the global function.
            BarraEstado &b = ::barraEstado();
            b.Panel1 = QStringLiteral("/datos/demo.mdb");
            b.Panel2 = QStringLiteral("Tienda 1");
            // Writing the current year at each load is what brings panel 5 back to this year after
            // "&?" in recargar().
            b.Panel5 = anioActual();
            b.Panel6 = e.sesion.Usuario;
            // Picture 2 goes with a server and 1 with a database file; below, 9 goes with an
            // administrator and 10 with a normal user. barraEstado() checks the default pair, 1
            // and 10.
            b.ImagenPanel1 = m_sesion.servidor ? 2 : 1;
            b.ImagenPanel6 = m_sesion.administrador ? 9 : 10;
        };
    }

    // Creates the frame without showing it. The constructor already runs the load and may open the
    // point of sale, so m_sesion and sustituir() have to be set up first. The caller owns the
    // frame, which is destroyed at the end of the test function, before cleanup() runs.
    std::unique_ptr<MDIInicio> abrir() { return std::make_unique<MDIInicio>(carga()); }

    // Puts recording stand-ins in place of these windows: a child of the
    // frame with a box, or a modal dialog that notes whether it blocks and
    // closes itself.
    void sustituir(const QStringList &nombres)
    {
        for (const QString &nombre : nombres) {
            // The way of opening is taken from the window's own table entry, so the replacement
            // behaves as the real window would: child or modal. The result is used without a
            // check, so the name must be one the table knows.
            const Apertura apertura = BuscarVentanaMenu(nombre)->apertura;
            // Name and opening mode are captured by value because the factory is called long after
            // this loop has ended. The fixture pointer is used to record the call.
            auto crear = [this, nombre, apertura](QWidget *padre) -> QWidget * {
                m_abiertas.append(nombre);
                // The parent argument is left unused here: the frame wraps the widget in a sub
                // window, which then owns it. hija() later gets this same object back through
                // sub->widget().
                if (apertura == Apertura::SinBloquear)
                    return new VentanaPrueba(nombre);
                auto *dialogo = new QDialog(padre);
                // A zero timer fires once an event loop runs, which for a modal window is the loop
                // of the dialog itself. Without it the dialog would wait for a user and the test
                // would hang. The dialog is also the timer's context, so nothing fires if it is
                // destroyed first.
                QTimer::singleShot(0, dialogo, [this, dialogo] {
                    // Measured before accept(), because afterwards the dialog is no longer the
                    // active modal widget and the answer would be false.
                    m_modalBloqueo = QApplication::activeModalWidget() == dialogo && dialogo->isModal();
                    dialogo->accept();
                });
                return dialogo;
            };
            // SustituirVentanaMenu() installs the new factory and hands back the one it replaced,
            // which is kept for cleanup().
            m_previas.append({nombre, SustituirVentanaMenu(nombre, crear)});
        }
    }

    // Gives the recording window open under this name, or null when none is open. Use it just for
    // names that sustituir() replaced and that open as children.
    static VentanaPrueba *hija(MDIInicio &v, const QString &nombre)
    {
        QMdiSubWindow *sub = v.VentanaAbierta(nombre);
        // A static cast is used because VentanaPrueba has no Q_OBJECT macro, which qobject_cast
        // needs. Nothing checks the type at run time, so a window of another class here would be
        // undefined behaviour.
        return sub ? static_cast<VentanaPrueba *>(sub->widget()) : nullptr;
    }

    // Turns an action into the form used by the tables: "-" for a separator, the text alone, or
    // text, tab and shortcut. "&Compras" with Ctrl+S becomes "&Compras\tCtrl+S".
    static QString leyenda(const QAction *a)
    {
        if (a->isSeparator())
            return QStringLiteral("-");
        // The portable form writes Ctrl+S the same way on each platform and in each language, so
        // the tables need no variants.
        const QString atajo = a->shortcut().toString(QKeySequence::PortableText);
        return atajo.isEmpty() ? a->text() : a->text() + QLatin1Char('\t') + atajo;
    }

private Q_SLOTS:
    // Runs once, before the first test, and moves all settings away from those of the person
    // running the tests. olvidarBase() writes and erases the stored database, so this has to come
    // first.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Checked before the path is used: if the temporary folder could not be made, the whole
        // test object stops here instead of running on an unusable path.
        QVERIFY(m_config.isValid());
        ConfiguracionUsuario::usarCarpetaDePrueba(m_config.path());
    }

    // Runs before each test function and again before each of its data rows, so a row starts with
    // all rights granted, a normal user and empty records whatever the previous row did.
    void init()
    {
        SesionLimpia::reiniciar();
        // The point of sale's and the status bar's records are not the common session's.
        sesionTpv() = SesionTpv{};
        ::barraEstado() = BarraEstado{};
        m_ui = &InterfazGuion::instalar();
        m_sesion = DatosSesion{};
        m_cargas.clear();
        m_abiertas.clear();
        m_modalBloqueo = false;
    }

    // Runs after each row, also when the test stopped at a failed check. By then the local frame
    // is gone, so the factories are changed back with no window of this test left in use.
    void cleanup()
    {
        // A row whose own checks all passed still fails here if faltantes() is not 0.
        QCOMPARE(m_ui->faltantes(), 0);
        for (auto &[nombre, fabrica] : m_previas)
            SustituirVentanaMenu(nombre, fabrica);
        m_previas.clear();
        SesionLimpia::reiniciar();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // Every item of every menu array at its index, with its caption and
    // shortcut; the positions without an item are separators.
    void menus_data()
    {
        // Three columns drive menus(): the name by which the frame finds the menu, its title, and
        // the expected entries in order. Entry n of the list is item n of the menu array, counted
        // from 1, so a separator has to keep its place or all later indexes shift.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("mnuReg") << "mnuReg"
                                << "&Registros"
                                << QStringList{"&Ordenes de Compra",
                                               "&Compras\tCtrl+S",
                                               "ContraReci&bos",
                                               "-",
                                               "Coti&zaciones",
                                               "&Pedidos\tCtrl+W",
                                               "&Remisiones\tCtrl+M",
                                               "&Facturas\tCtrl+F",
                                               "-",
                                               "Prod&ucción\tCtrl+U",
                                               "-",
                                               "&Traspasos\tCtrl+T",
                                               "-",
                                               "Cuentas por Cobr&ar",
                                               "Cuentas por Pa&gar",
                                               "-",
                                               "Notas de Cré&dito Clientes \tCtrl+D",
                                               "&Notas de Crédito Proveedores",
                                               "-",
                                               "Licitaciones",
                                               "-",
                                               "&Inventarios",
                                               "-",
                                               "Punto de &Venta\tF9"};
        // These positions are used by number elsewhere: 1 is clients, 2 agents, 12 and 13 the two
        // folio lists, 15 the format designer and 17 the users.
        QTest::newRow("mnuCat") << "mnuCat"
                                << "&Catálogos"
                                << QStringList{"&Clientes\tCtrl+E",
                                               "&Agentes",
                                               "&Proveedores",
                                               "-",
                                               "Marcas",
                                               "Líneas",
                                               "-",
                                               "&Productos\tCtrl+P",
                                               "-",
                                               "&Bancos",
                                               "-",
                                               "Folios Facturas",
                                               "Folios Notas de Crédito",
                                               "-",
                                               "Diseño de Formatos",
                                               "-",
                                               "&Usuarios"};
        // Runs of "-" hold the places of indexes that have no report group. They keep the
        // numbering tied to the submenu names: "Cuentas x Cobrar" is entry 14 and opens mnuRte14.
        QTest::newRow("mnuRte") << "mnuRte"
                                << "R&eportes"
                                << QStringList{"Ordenes de Compra",
                                               "Compras",
                                               "ContraRecibos",
                                               "-",
                                               "-",
                                               "Pedidos",
                                               "Remisiones",
                                               "&Facturas",
                                               "-",
                                               "-",
                                               "-",
                                               "-",
                                               "-",
                                               "Cuentas x Cobrar",
                                               "Cuentas x Pagar",
                                               "-",
                                               "Notas de Crédito Clientes",
                                               "Notas de Crédito Proveedores",
                                               "-",
                                               "Inventario",
                                               "-",
                                               "Punto de Venta"};
        QTest::newRow("mnuRte1") << "mnuRte1"
                                 << "Ordenes de Compra" << QStringList{"Relación de Ordenes de Compra"};
        QTest::newRow("mnuRte2") << "mnuRte2"
                                 << "Compras"
                                 << QStringList{
                                        "Relación de Compras por Proveedor", "-", "Proyección de Pagos a Proveedores",
                                        "Cartera Vencida a Proveedores",     "-", "Productos + Comprados"};
        QTest::newRow("mnuRte3") << "mnuRte3"
                                 << "ContraRecibos" << QStringList{"Relación de ContraRecibos"};
        QTest::newRow("mnuRte6") << "mnuRte6"
                                 << "Pedidos" << QStringList{"Relación de Pedidos"};
        QTest::newRow("mnuRte7") << "mnuRte7"
                                 << "Remisiones"
                                 << QStringList{"Relación de Remisiones por Clientes",
                                                "Relación de Remisiones por Agentes"};
        QTest::newRow("mnuRte8") << "mnuRte8"
                                 << "&Facturas"
                                 << QStringList{"Relación de Ventas por Clientes",
                                                "Relación de Ventas por Agentes",
                                                "Relación de Ventas por Marcas",
                                                "-",
                                                "Proyección de Cobranza a Clientes",
                                                "Cartera Vencida de Clientes",
                                                "-",
                                                "Productos + Vendidos",
                                                "-",
                                                "Antiguedad de Saldos",
                                                "-",
                                                "Informe SAT"};
        QTest::newRow("mnuRte14") << "mnuRte14"
                                  << "Cuentas x Cobrar"
                                  << QStringList{"Relación de Cobranza a Clientes", "-",
                                                 "Entrega de Facturas a Cobrar\tCtrl+A"};
        QTest::newRow("mnuRte15") << "mnuRte15"
                                  << "Cuentas x Pagar" << QStringList{"Relación de Pagos a Proveedores"};
        QTest::newRow("mnuRte17") << "mnuRte17"
                                  << "Notas de Crédito Clientes" << QStringList{"Relación de Notas de Crédito"};
        QTest::newRow("mnuRte18") << "mnuRte18"
                                  << "Notas de Crédito Proveedores" << QStringList{"Relación de Notas de Crédito"};
        QTest::newRow("mnuRte20") << "mnuRte20"
                                  << "Inventario"
                                  << QStringList{"Costo del Inventario", "-", "Movimientos al Inventario",    "-",
                                                 "Obsoletos Productos",  "-", "Obsoletos por Tipo de Compras"};
        QTest::newRow("mnuRte22") << "mnuRte22"
                                  << "Punto de Venta" << QStringList{"Corte de Caja"};
        // Entry 4 opens mnuUtil4, by the same naming rule of parent plus index that the reports
        // use. Entry 9, "Configurar", carries Ctrl+O and is the one atajos() fires.
        QTest::newRow("mnuUtil") << "mnuUtil"
                                 << "&Utilerias"
                                 << QStringList{"&Guardar",    "&Compactar",        "-", "&Mantenimiento",     "-",
                                                "Generar Lpa", "Generar Obsoletos", "-", "Configurar\tCtrl+O", "-",
                                                "&Empresa"};
        QTest::newRow("mnuUtil4") << "mnuUtil4"
                                  << "&Mantenimiento" << QStringList{"Inventarios",        "&Saldos y Pagos",     "-",
                                                                     "Actualizar &Costos", "Actualizar &Precios", "-",
                                                                     "Barrido de Imágenes"};
        // Just the three fixed entries are expected, because no child window is open and the menu
        // has not been about to show. ventana() checks the window list that is added then.
        QTest::newRow("mnuVtna") << "mnuVtna"
                                 << "&Ventana" << QStringList{"&Cascada", "&Horizontal", "&Vertical"};
    }

    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, titulo);
        QFETCH(QStringList, items);
        auto v = abrir();
        const QMenu *m = v->menu(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), titulo);
        QStringList vistos;
        // Walks the actions in display order and compares the whole list at once, so a missing,
        // extra or misplaced entry fails along with a wrong caption or shortcut.
        for (const QAction *a : m->actions())
            vistos.append(leyenda(a));
        QCOMPARE(vistos, items);
        // A report item opens its own submenu (mnuRte<index>).
        if (menu == QLatin1String("mnuRte")) {
            // The index runs from 1 as in the menu arrays, while the list starts at 0, hence i -
            // 1. Entry 8, for example, must open mnuRte8; separators such as 4 and 5 are skipped
            // because no submenu belongs to them.
            for (int i = 1; i <= items.size(); ++i) {
                if (items.at(i - 1) != QLatin1String("-"))
                    QCOMPARE(v->item(menu, i)->menu(), v->menu(QStringLiteral("mnuRte%1").arg(i)));
            }
        }
    }

    void barraDeMenus()
    {
        auto v = abrir();
        QStringList titulos;
        for (const QAction *a : v->menuBar()->actions())
            titulos.append(a->text());
        QCOMPARE(titulos, (QStringList{"&Registros", "&Catálogos", "R&eportes", "&Utilerias", "&Ventana", "&?"}));
        // "&?" sits on the bar as a plain action without a submenu, so choosing it acts at once;
        // recargar() triggers it.
        QCOMPARE(v->mnuPresenta->menu(), nullptr);
        QCOMPARE(v->item(QStringLiteral("mnuUtil"), 4)->menu(), v->menu(QStringLiteral("mnuUtil4")));
        QCOMPARE(v->windowTitle(), QStringLiteral("Veltrano"));
        // Building the frame loads the session exactly once, and as a start rather than a reload.
        QCOMPARE(m_cargas, QList<bool>{true});
    }

    // Shortcuts raise the item's handler; a disabled item, or one inside a
    // disabled submenu, ignores its shortcut.
    void atajos_data()
    {
        QTest::addColumn<QKeySequence>("atajo");
        // The numbers used in these rows show the layout of the rights: an item of mnuReg sits at
        // its own index, one of mnuCat at 50 plus the index, of mnuRte at 100 plus, of mnuUtil at
        // 150 plus. So 51 is mnuCat 1, 114 is mnuRte 14 and 159 is mnuUtil 9.
        QTest::addColumn<int>("apagada");     // position set to "0" in the rights string, 0 none
        QTest::addColumn<QString>("ventana"); // empty: nothing opens
        QTest::newRow("ctrl-s-compras") << QKeySequence(QStringLiteral("Ctrl+S")) << 0 << "FrmCompras";
        QTest::newRow("ctrl-d-notas-cliente") << QKeySequence(QStringLiteral("Ctrl+D")) << 0 << "FrmNotasCliente";
        QTest::newRow("ctrl-e-clientes") << QKeySequence(QStringLiteral("Ctrl+E")) << 0 << "FrmClientes";
        QTest::newRow("ctrl-p-productos") << QKeySequence(QStringLiteral("Ctrl+P")) << 0 << "FrmProductos";
        QTest::newRow("ctrl-o-configurar-modal")
            << QKeySequence(QStringLiteral("Ctrl+O")) << 0 << "MDIInicioConfigurar";
        QTest::newRow("ctrl-a-submenu") << QKeySequence(QStringLiteral("Ctrl+A")) << 0 << "rptFacturasEntregadas";
        // The session keeps its default screen 2, so F9 leads to FrmTpv2 here; the other screens
        // are tried in puntoDeVenta().
        QTest::newRow("f9-punto-de-venta") << QKeySequence(Qt::Key_F9) << 0 << "FrmTpv2";
        QTest::newRow("ctrl-s-deshabilitado") << QKeySequence(QStringLiteral("Ctrl+S")) << 2 << "";
        QTest::newRow("ctrl-e-deshabilitado") << QKeySequence(QStringLiteral("Ctrl+E")) << 51 << "";
        QTest::newRow("f9-deshabilitado") << QKeySequence(Qt::Key_F9) << 24 << "";
        // Right 114 belongs to "Cuentas x Cobrar", the parent of mnuRte14. The entry with Ctrl+A
        // lies inside that submenu and keeps no right of its own in this row, yet its shortcut
        // must be dead too.
        QTest::newRow("ctrl-a-padre-deshabilitado") << QKeySequence(QStringLiteral("Ctrl+A")) << 114 << "";
        QTest::newRow("ctrl-o-deshabilitado") << QKeySequence(QStringLiteral("Ctrl+O")) << 159 << "";
    }

    void atajos()
    {
        QFETCH(QKeySequence, atajo);
        QFETCH(int, apagada);
        QFETCH(QString, ventana);
        // All windows of the table are replaced in each row, so a shortcut that opened the wrong
        // one would be recorded by name and fail the comparison.
        sustituir({"FrmCompras", "FrmNotasCliente", "FrmClientes", "FrmProductos", "MDIInicioConfigurar",
                   "rptFacturasEntregadas", "FrmTpv2"});
        // Positions count from 1 and the string from 0, so 2 changes index 1. Zero means that no
        // right is removed and must not reach the subtraction. This happens before abrir(),
        // because the load reads the string.
        if (apagada)
            m_sesion.permisos[apagada - 1] = QLatin1Char('0');
        auto v = abrir();
        v->show();
        // Qt delivers shortcuts to the active window, so being visible is not enough; sending the
        // keys earlier would make the test depend on the window system's timing.
        QVERIFY(QTest::qWaitForWindowActive(v.get()));

        QTest::keySequence(v.get(), atajo);

        // Compares the full list, so one key press must open one window and no second one. For
        // Ctrl+O the call above returns because the modal replacement closes itself.
        QCOMPARE(m_abiertas, ventana.isEmpty() ? QStringList() : QStringList{ventana});
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // An item whose window is not built yet keeps its place and says so; a
    // separator does nothing.
    void noConstruida_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("indice");
        // True when choosing the entry should show the notice. The rows without it cover a
        // separator, an entry that just leads to a submenu, and index 25 of a menu that has 24
        // entries.
        QTest::addColumn<bool>("aviso");
        QTest::newRow("ordenes-de-compra") << "mnuReg" << 1 << true;
        QTest::newRow("diseno-de-formatos") << "mnuCat" << 15 << true;
        QTest::newRow("corte-de-caja") << "mnuRte22" << 1 << true;
        // "Configurar" does exist once the program registers its windows, as ventanasConstruidas()
        // shows. Here nothing has been registered or replaced, so the menu has no factory to call
        // and gives the notice.
        QTest::newRow("configurar") << "mnuUtil" << 9 << true;
        QTest::newRow("barrido") << "mnuUtil4" << 7 << true;
        QTest::newRow("separador") << "mnuReg" << 4 << false;
        QTest::newRow("item-con-submenu") << "mnuRte" << 8 << false;
        QTest::newRow("fuera-de-rango") << "mnuReg" << 25 << false;
    }

    void noConstruida()
    {
        QFETCH(QString, menu);
        QFETCH(int, indice);
        QFETCH(bool, aviso);
        auto v = abrir();
        // Called directly rather than by triggering the action, so separators and an index outside
        // the menu can be tried as well.
        v->ClickMenu(menu, indice);
        QCOMPARE(m_ui->mostrados().size(), aviso ? 1 : 0);
        if (aviso) {
            QCOMPARE(m_ui->ultimo().texto, QStringLiteral("Disponible próximamente"));
            QCOMPARE(m_ui->ultimo().icono, Icono::Informacion);
            QCOMPARE(m_ui->ultimo().titulo, QStringLiteral("Veltrano"));
        }
        // Neither the notice nor an ignored click may leave an empty sub window behind.
        QCOMPARE(v->Area->subWindowList().size(), 0);
    }

    // The windows that exist are wired once the program registered them.
    void ventanasConstruidas_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<bool>("modal");
        QTest::newRow("guardar") << "mnuUtil" << 1 << "MDIInicioGuardar" << true;
        QTest::newRow("compactar") << "mnuUtil" << 2 << "MDIInicioCompactar" << true;
        QTest::newRow("saldos-y-pagos") << "mnuUtil4" << 2 << "MDIInicioManto2" << true;
        QTest::newRow("empresa") << "mnuUtil" << 11 << "MDIInicioEmpresa" << true;
        QTest::newRow("configurar-tpv") << "mnuUtil" << 9 << "MDIInicioConfigurar" << true;
        QTest::newRow("folios-facturas") << "mnuCat" << 12 << "FrmFoliosFacturas" << false;
        QTest::newRow("folios-notas") << "mnuCat" << 13 << "FrmFoliosNotas" << false;
    }

    void ventanasConstruidas()
    {
        QFETCH(QString, menu);
        QFETCH(int, indice);
        QFETCH(QString, ventana);
        QFETCH(bool, modal);
        // First link of the chain: the menu entry names the window. The checks below cover the
        // second link, from that name to a registered factory and its way of opening.
        QCOMPARE(BuscarMenu(menu)->item(indice)->ventana, ventana);
        // InstalarPrograma() changes handlers that the whole process shares. A copy is taken so
        // that this test leaves no registered windows to the others, where noConstruida() expects
        // none.
        const Manejadores antes = manejadores();
        InstalarPrograma();
        const std::optional<VentanaMenu> v = BuscarVentanaMenu(ventana);
        // Put back before the first check that can fail, since QVERIFY and QCOMPARE leave the
        // function at once. The entry was already copied into v, so it can still be examined.
        manejadores() = antes;
        // Just the presence of a factory is tested; it is not called, so none of the real windows
        // is built here.
        QVERIFY(v && v->crear);
        QCOMPARE(v->apertura, modal ? Apertura::Modal : Apertura::SinBloquear);
    }

    // A child window opens once: asked again, the open one comes to the front.
    void sinBloquear()
    {
        sustituir({"FrmClientes", "FrmAgentes"});
        auto v = abrir();
        v->show();
        v->ClickMenu(QStringLiteral("mnuCat"), 1);
        v->ClickMenu(QStringLiteral("mnuCat"), 2);
        QCOMPARE(v->VentanaActiva(), hija(*v, QStringLiteral("FrmAgentes")));
        // Minimised on purpose, so the next click must restore the window as well as bring it to
        // the front.
        v->VentanaAbierta(QStringLiteral("FrmClientes"))->showMinimized();

        v->ClickMenu(QStringLiteral("mnuCat"), 1);

        // Still two entries after three clicks: the third one reused the open window instead of
        // calling the factory.
        QCOMPARE(m_abiertas, (QStringList{"FrmClientes", "FrmAgentes"}));
        QCOMPARE(v->Area->subWindowList().size(), 2);
        QCOMPARE(v->VentanaActiva(), hija(*v, QStringLiteral("FrmClientes")));
        QVERIFY(!v->VentanaAbierta(QStringLiteral("FrmClientes"))->isMinimized());
        // Closed, it is made anew.
        v->VentanaAbierta(QStringLiteral("FrmClientes"))->close();
        // The sub window is deleted later from the event loop, not inside close(), so the check
        // repeats until the frame no longer finds it. Clicking before that could meet the old
        // window again.
        QTRY_VERIFY(!v->VentanaAbierta(QStringLiteral("FrmClientes")));
        v->ClickMenu(QStringLiteral("mnuCat"), 1);
        QCOMPARE(m_abiertas.count(QStringLiteral("FrmClientes")), 2);
    }

    // A child window that another part of the program adds to the frame and
    // sizes after the frame placed it (the invoice preview does) opens wholly
    // inside the frame's visible area, beside the windows already open.
    void ventanaAjenaDentroDelArea()
    {
        sustituir({"FrmClientes", "FrmAgentes"});
        auto v = abrir();
        v->resize(1024, 768);
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        v->ClickMenu(QStringLiteral("mnuCat"), 1);
        v->ClickMenu(QStringLiteral("mnuCat"), 2);
        // Never passes through the frame's own way of opening windows: it is handed straight to
        // the area, and resized after that, which is the order that could push it over the edge.
        auto *ajena = new QWidget;
        QMdiSubWindow *sub = v->Area->addSubWindow(ajena);
        // Limits each side to the visible area, for instance 980 by 700 becomes 980 by 650 if the
        // area is 650 high. A window larger than the area could not fit, and the check below would
        // mean nothing.
        sub->resize(QSize(980, 700).boundedTo(v->Area->viewport()->size()));
        sub->show();
        const QRect area = v->Area->viewport()->rect();
        // On failure the message gives position and size of the window and then the size of the
        // area.
        QVERIFY2(area.contains(sub->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 fuera de %5x%6")
                                                                .arg(sub->x())
                                                                .arg(sub->y())
                                                                .arg(sub->width())
                                                                .arg(sub->height())
                                                                .arg(area.width())
                                                                .arg(area.height())));
        // The windows opened earlier must also still lie inside the area after the new one was
        // placed.
        for (QMdiSubWindow *otra : v->Area->subWindowList())
            QVERIFY(area.contains(otra->geometry()));
    }

    // Utilities are modal: the menu returns once the window has closed.
    void modal()
    {
        sustituir({"MDIInicioLpa"});
        auto v = abrir();
        v->show();
        // Returns after the dialog has closed, so the list and the flag are already complete on
        // the next lines, without waiting.
        v->ClickMenu(QStringLiteral("mnuUtil"), 6);
        QCOMPARE(m_abiertas, QStringList{"MDIInicioLpa"});
        // Noted by the replacement while it was open. The last check of this test is its
        // counterpart: once the call is back, no modal window remains.
        QVERIFY(m_modalBloqueo);
        QCOMPARE(v->Area->subWindowList().size(), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The sale screen follows the terminal settings, from the menu, from F9
    // and from toolbar button 1.
    void puntoDeVenta_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("1") << 1 << "FrmTpv1";
        QTest::newRow("3") << 3 << "FrmTpv3";
        QTest::newRow("2") << 2 << "FrmTpv2";
        // Values other than 1 and 3 fall to screen 2, which 0 and 7 show from both sides of the
        // range.
        QTest::newRow("0") << 0 << "FrmTpv2";
        QTest::newRow("7") << 7 << "FrmTpv2";
    }

    void puntoDeVenta()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, ventana);
        sustituir({"FrmTpv1", "FrmTpv2", "FrmTpv3"});
        m_sesion.pantalla = pantalla;
        auto v = abrir();
        v->show();
        // Checks the choice on its own first, so a wrong mapping can be told apart from a button
        // or menu that ignores it.
        QCOMPARE(PantallaTpv(pantalla), ventana);

        v->Toolbar1->boton(1)->trigger();
        QCOMPARE(m_abiertas, QStringList{ventana});
        // The window has to be gone before the menu is tried. If it stayed open, the second
        // request would bring it forward without calling the factory, and the list would keep one
        // entry.
        v->VentanaAbierta(ventana)->close();
        QTRY_VERIFY(!v->VentanaAbierta(ventana));
        // Entry 24 of mnuReg is "Punto de &Venta", which must follow the same setting as the
        // toolbar button.
        v->ClickMenu(QStringLiteral("mnuReg"), 24);
        QCOMPARE(m_abiertas, (QStringList{ventana, ventana}));
    }

    // Straight into the point of sale at start: only with "S" and the right.
    void entradaDirecta_data()
    {
        QTest::addColumn<QString>("entrar");
        QTest::addColumn<bool>("conDerecho");
        QTest::addColumn<bool>("abre");
        QTest::newRow("S-con-derecho") << "S" << true << true;
        QTest::newRow("S-sin-derecho") << "S" << false << false;
        // The setting is compared with case: a small "s" does not count, even with the right
        // granted.
        QTest::newRow("s-minuscula") << "s" << true << false;
        QTest::newRow("N") << "N" << true << false;
    }

    void entradaDirecta()
    {
        QFETCH(QString, entrar);
        QFETCH(bool, conDerecho);
        QFETCH(bool, abre);
        sustituir({"FrmTpv1"});
        m_sesion.pantalla = 1;
        m_sesion.entrarDirecto = entrar;
        if (!conDerecho)
            m_sesion.permisos[23] = QLatin1Char('0');
        auto v = abrir();
        QCOMPARE(m_abiertas, abre ? QStringList{"FrmTpv1"} : QStringList());
        QCOMPARE(v->VentanaAbierta(QStringLiteral("FrmTpv1")) != nullptr, abre);
    }

    // "&Usuarios", from the menu and from status-bar panel 6: without an
    // administrator (entered without a login) no password; otherwise the
    // user's own password.
    void usuarios_data()
    {
        QTest::addColumn<bool>("desdePanel");
        QTest::addColumn<QString>("contrasenaAdministrador");
        QTest::addColumn<QString>("tecleada"); // empty: no prompt expected
        QTest::addColumn<bool>("abre");
        QTest::addColumn<bool>("itemHabilitado");
        QTest::newRow("sin-login") << false << ""
                                   << "" << true << true;
        QTest::newRow("contrasena-correcta") << false << "adm"
                                             << "clave" << true << true;
        QTest::newRow("contrasena-incorrecta") << false << "adm"
                                               << "otra" << false << true;
        // The administrator's password is set to "adm" and the user's to "clave", so typing "adm"
        // shows that the prompt accepts the user's own password and not the administrator's.
        QTest::newRow("contrasena-del-administrador-no-sirve") << false << "adm"
                                                               << "adm" << false << true;
        QTest::newRow("panel-sin-login") << true << ""
                                         << "" << true << true;
        QTest::newRow("panel-contrasena-correcta") << true << "adm"
                                                   << "clave" << true << true;
        QTest::newRow("panel-item-deshabilitado") << true << ""
                                                  << "" << false << false;
    }

    void usuarios()
    {
        QFETCH(bool, desdePanel);
        QFETCH(QString, contrasenaAdministrador);
        QFETCH(QString, tecleada);
        QFETCH(bool, abre);
        QFETCH(bool, itemHabilitado);
        sustituir({"FrmUsuarios"});
        m_sesion.contrasenaAdministrador = contrasenaAdministrador;
        // This is the password the prompt must expect, as the check of ContrasenaEsperada further
        // down confirms.
        m_sesion.contrasena = QStringLiteral("clave");
        if (!itemHabilitado)
            m_sesion.permisos[66] = QLatin1Char('0');
        auto v = abrir();
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));

        QString mensaje;
        bool pregunto = false;
        // The prompt is modal and blocks the click that opens it, so the typing has to be
        // scheduled beforehand; the timer then fires inside the prompt's own event loop. It refers
        // to local variables, so it must have run before the function ends.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<MDIInicioAutorizacion *>(QApplication::activeModalWidget());
            // No prompt of this type is open, which is right for the rows that expect none.
            // pregunto stays false and is judged after the click.
            if (!d)
                return;
            pregunto = true;
            mensaje = d->Tl->text();
            QTest::keyClicks(d->Autorizar, tecleada);
            QTest::keyClick(d->Autorizar, Qt::Key_Return);
            // A wrong password leaves the prompt open after Return. Escape closes it, otherwise
            // the click would never return and the test would hang.
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        // Panel 6 is the second way to the same window. With the menu entry disabled the panel
        // must refuse as well, which the last row checks.
        if (desdePanel)
            QTest::mouseDClick(v->StatusBar1->panel(6), Qt::LeftButton);
        else
            v->ClickMenu(QStringLiteral("mnuCat"), 17);
        QCoreApplication::processEvents(); // a prompt that never came lets the timer go

        // The prompt must appear exactly in the rows that type something; an unexpected prompt
        // fails as much as a missing one.
        QCOMPARE(pregunto, !tecleada.isEmpty());
        if (pregunto) {
            QCOMPARE(mensaje, QStringLiteral("Contraseña de seguridad"));
            QCOMPARE(entorno().dialogo.ContrasenaEsperada, QStringLiteral("clave"));
        }
        QCOMPARE(m_abiertas, abre ? QStringList{"FrmUsuarios"} : QStringList());
        // Aceptado must agree with the outcome in each row: true also where no password was asked
        // for, false after a wrong one or with the entry disabled.
        QCOMPARE(entorno().dialogo.Aceptado, abre);
    }

    // The fifteen positions with captions, hints and drop-downs; the
    // administrator's buttons 5 to 7 appear only for an administrator.
    void barraHerramientas_data()
    {
        QTest::addColumn<bool>("administrador");
        QTest::newRow("usuario") << false;
        QTest::newRow("administrador") << true;
    }

    void barraHerramientas()
    {
        QFETCH(bool, administrador);
        m_sesion.administrador = administrador;
        auto v = abrir();
        const BarraHerramientas *b = v->Toolbar1;
        const QStringList captions{"Pv",       "-", "Buscar", "Filtrar", "Permisos", "-",       "Alinear", "-",
                                   "Terminar", "-", "",       "",        "-",        "&Cerrar", "-"};
        const QStringList sugerencias{"F9",     "", "F4", "Ctrl-B", "Ctrl-F9", "",        "Alinear", "",
                                      "Alt-F4", "", "",   "",       "",        "Ctrl-F4", ""};
        QCOMPARE(b->actions().size(), 15);
        // Button numbers run from 1 to 15; just outside that range the answer is null, not an
        // error.
        QCOMPARE(b->boton(0), nullptr);
        QCOMPARE(b->boton(16), nullptr);
        for (int i = 1; i <= 15; ++i) {
            const QAction *a = b->boton(i);
            QCOMPARE(b->actions().at(i - 1), a);
            QCOMPARE(a->isSeparator() ? QStringLiteral("-") : a->text(), captions.at(i - 1));
            // Hints are compared just for buttons that have a caption; separators and the two
            // positions without text are left out.
            if (!a->isSeparator() && !a->text().isEmpty())
                QCOMPARE(a->toolTip(), sugerencias.at(i - 1));
            // Positions 11 and 12 are hidden for everyone, 5 to 7 follow the administrator flag,
            // the rest show. For a normal user the separator at 6 disappears along with its
            // neighbours.
            const bool visible = i == 11 || i == 12 ? false : (i >= 5 && i <= 7) ? administrador : true;
            QCOMPARE(a->isVisible(), visible);
        }
        QCOMPARE(b->itemDesplegable(1, 1)->text(), QStringLiteral("Configurar"));
        QCOMPARE(b->itemDesplegable(1, 2), nullptr);
        QStringList lados;
        for (int i = 1; i <= 3; ++i)
            lados.append(b->itemDesplegable(7, i)->text());
        QCOMPARE(lados, (QStringList{"Izquierda", "Centrar", "Derecha"}));
        QCOMPARE(b->desplegable(3), nullptr);
        // With this mode a click on the button runs its own action and just the arrow opens the
        // drop-down, so "Pv" and "Alinear" can do both.
        for (int i : {1, 7})
            QCOMPARE(qobject_cast<QToolButton *>(b->widgetForAction(b->boton(i)))->popupMode(),
                     QToolButton::MenuButtonPopup);
    }

    // The keys of buttons 3 to 5 are queued to the focused box of the active
    // child window.
    void teclas_data()
    {
        QTest::addColumn<int>("boton");
        QTest::addColumn<QKeyCombination>("tecla");
        QTest::newRow("buscar-f4") << 3 << QKeyCombination(Qt::Key_F4);
        QTest::newRow("filtrar-ctrl-b") << 4 << QKeyCombination(Qt::ControlModifier, Qt::Key_B);
        QTest::newRow("permisos-ctrl-f9") << 5 << QKeyCombination(Qt::ControlModifier, Qt::Key_F9);
    }

    void teclas()
    {
        QFETCH(int, boton);
        QFETCH(QKeyCombination, tecla);
        sustituir({"FrmClientes", "FrmAgentes"});
        // Button 5 is visible just for an administrator, and Qt does not let a hidden action fire.
        m_sesion.administrador = true;
        auto v = abrir();
        v->show();
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        v->ClickMenu(QStringLiteral("mnuCat"), 2);
        // Clients is opened last to be the active child. Agents stays open behind it to show that
        // a key does not reach the wrong window.
        v->ClickMenu(QStringLiteral("mnuCat"), 1);
        VentanaPrueba *clientes = hija(*v, QStringLiteral("FrmClientes"));
        // The focus may arrive a little after the click. The button's key goes to whatever holds
        // the focus, so the test waits for the clients' box first.
        QTRY_COMPARE(QApplication::focusWidget(), clientes->caja);

        v->Toolbar1->boton(boton)->trigger();

        // An empty list right after the trigger proves that the key was posted; the next line lets
        // the event loop deliver it.
        QVERIFY(clientes->teclas.isEmpty()); // queued, not sent at once
        QTRY_COMPARE(clientes->teclas, QList<QKeyCombination>{tecla});
        QVERIFY(hija(*v, QStringLiteral("FrmAgentes"))->teclas.isEmpty());
    }

    // "Buscar" without a child window goes to the main window, which does
    // nothing with it.
    void teclasSinHija()
    {
        auto v = abrir();
        v->show();
        v->ClickBoton(3);
        // Delivers the queued F4 before the checks; without this they would pass before the key
        // had arrived.
        QCoreApplication::processEvents();
        QVERIFY(v->isVisible());
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // "Alinear" aligns the current column of a list window (caption compared
    // in lower case) once the user's list definition keeps the alignment;
    // other windows are left alone; a list without its grid, or whose
    // definition lacks the column, is an error and the grid stays as it was.
    void alinear_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("conRejilla");
        QTest::addColumn<int>("item");   // 0: the button itself
        // Left, centre and right are stored as 1, 4 and 7. The button pressed on its own centres,
        // so its row expects 4 just like the "centrar" row.
        QTest::addColumn<int>("codigo"); // -1: unchanged
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("definida"); // the definition has the column's line
        QTest::newRow("boton-centra") << "Clientes" << true << 0 << 4 << false << true;
        QTest::newRow("izquierda") << "folios facturas" << true << 1 << 1 << false << true;
        QTest::newRow("centrar") << "AJUSTES DE INVENTARIO" << true << 2 << 4 << false << true;
        QTest::newRow("derecha") << "Notas Proveedor" << true << 3 << 7 << false << true;
        // Reports and the format designer are not lists: the request is ignored without a message,
        // unlike the two error rows at the end.
        QTest::newRow("reporte-no") << "Relación de Compras por Proveedor" << true << 3 << -1 << false << true;
        QTest::newRow("disenador-no") << "Diseño de Formatos" << true << 3 << -1 << false << true;
        QTest::newRow("lista-sin-rejilla") << "Marcas" << false << 3 << -1 << true << true;
        QTest::newRow("columna-sin-definicion") << "Bancos" << true << 3 << -1 << true << false;
    }

    void alinear()
    {
        QFETCH(QString, titulo);
        QFETCH(bool, conRejilla);
        QFETCH(int, item);
        QFETCH(int, codigo);
        QFETCH(bool, error);
        QFETCH(bool, definida);
        const QChar cr(13);
        const QString otraLinea = QStringLiteral("numero|3|4|4|1020|0||") + cr;
        // A definition is a run of lines, one per column, with fields split by "|" and closed by a
        // carriage return. The third and fourth fields hold the alignment, here 1 and 1; aligning
        // to the right must turn this line into "nombre|202|7|7|2600|||".
        const QString lineaNombre = QStringLiteral("nombre|202|1|1|2600|||") + cr;
        // The list's definition lives in a company database of its own.
        BasePrueba base;
        // Releases the environment's handle to the database on each way out, including a failed
        // check. Locals are destroyed in reverse order: first the frame, then this guard, then the
        // database, so the handle is dropped while the database still exists.
        struct SoltarBase
        {
            ~SoltarBase() { entorno().base = BaseDatos(); }
        } soltar;
        base.bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (1, 'Banco')"));
        // Stored under the row's own title, so the list finds its definition by that name. In the
        // row without the column, just the line for the number is written.
        base.bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena) values (?, ?, ?, ?)"),
                           {titulo, QStringLiteral("ADMINISTRADOR"),
                            QStringLiteral("select numero, nombre from bancos"),
                            definida ? otraLinea + lineaNombre : otraLinea});
        // Needed twice: button 7 shows just for an administrator, and the load then names the user
        // ADMINISTRADOR, under whom the definition was stored above.
        m_sesion.administrador = true;
        // The factory refers to local variables of this test, so it must not outlive them. The
        // empty factory recorded next makes cleanup() remove it, even after a failed check.
        SustituirVentanaMenu(QStringLiteral("Prueba"), [&](QWidget *) -> QWidget * {
            if (conRejilla)
                return new VentanaLista(titulo, false);
            // A window with a list's title but no grid, which is the case that "lista-sin-rejilla"
            // needs.
            return new VentanaPrueba(titulo);
        });
        m_previas.append({QStringLiteral("Prueba"), {}});
        auto v = abrir();
        v->show();
        entorno().base = base.bd();
        v->AbrirVentana(QStringLiteral("Prueba"));
        QMdiSubWindow *sub = v->VentanaAbierta(QStringLiteral("Prueba"));
        QVERIFY(sub);
        auto *lista = qobject_cast<VentanaLista *>(sub->widget());
        QCOMPARE(lista != nullptr, conRejilla);
        // Kept from before the click so that "unchanged" can be compared with the real value. The
        // -1 is never compared, as both uses lie behind the same test for a list.
        int antes = -1, antesOtra = -1;
        if (lista) {
            // The bank's number and name; the cursor on the name.
            lista->Fg1->enlazar(base.bd(), QStringLiteral("select numero, nombre from bancos"));
            // The first row below the fixed ones and column 2, the name. The current column
            // decides what "Alinear" changes; column 1 holds the number and serves as the control.
            lista->Fg1->fijarCelda(lista->Fg1->filasFijas(), 2);
            antes = lista->Fg1->alineacionColumna(2);
            antesOtra = lista->Fg1->alineacionColumna(1);
        }

        if (item == 0)
            v->Toolbar1->boton(7)->trigger();
        else
            v->Toolbar1->itemDesplegable(7, item)->trigger();

        if (lista) {
            QCOMPARE(lista->Fg1->alineacionColumna(2), codigo < 0 ? antes : codigo);
            // The heading has to take the same alignment as the cells below it.
            if (codigo >= 0)
                QCOMPARE(lista->Fg1->alineacionFija(2), codigo);
            // Only the current column changes.
            QCOMPARE(lista->Fg1->alineacionColumna(1), antesOtra);
            // The administrator's own row is the list's default row.
            const QString guardada = base.bd()
                                         .escalar(QStringLiteral("select cadena from tablas where tabla = ? and "
                                                                 "usuario = 'ADMINISTRADOR'"),
                                                  {titulo})
                                         .toString();
            // When nothing may change, the text inserted at the start must come back exactly.
            // Otherwise both %1 marks take the new code: 4 gives "nombre|202|4|4|2600|||", and the
            // line of the other column stays as it was.
            const QString esperada = codigo < 0
                                         ? (definida ? otraLinea + lineaNombre : otraLinea)
                                         : otraLinea + QStringLiteral("nombre|202|%1|%1|2600|||").arg(codigo) + cr;
            QCOMPARE(guardada, esperada);
        }
        // Ignored windows give no message at all; an error gives exactly one, with the critical
        // icon.
        QCOMPARE(m_ui->mostrados().size(), error ? 1 : 0);
        if (error)
            QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
    }

    // "&Cerrar" closes the active child, never the main window; "Terminar"
    // closes the main window.
    void cerrarYTerminar()
    {
        sustituir({"FrmClientes", "FrmAgentes"});
        auto v = abrir();
        v->show();
        v->ClickMenu(QStringLiteral("mnuCat"), 1);
        v->ClickMenu(QStringLiteral("mnuCat"), 2);

        // Agents was opened last and is the active child, so it has to go first while clients
        // stays open.
        v->ClickBoton(14);
        QTRY_VERIFY(!v->VentanaAbierta(QStringLiteral("FrmAgentes")));
        QVERIFY(v->VentanaAbierta(QStringLiteral("FrmClientes")));
        v->ClickBoton(14);
        QTRY_COMPARE(v->Area->subWindowList().size(), 0);
        // No child is left at this point. The button must then do nothing rather than fall through
        // to closing the main window.
        v->ClickBoton(14);
        QVERIFY(v->isVisible());

        v->ClickMenu(QStringLiteral("mnuCat"), 1);
        // A child is open again, to show that ending the program takes its children with it. The
        // test still owns the frame, so it can be questioned after it has closed.
        v->Toolbar1->boton(9)->trigger();
        QVERIFY(!v->isVisible());
        QCOMPARE(v->Area->subWindowList().size(), 0);
    }

    // Panel widths: W = inner width in twips minus 60, shared 58/6/9/10/5/12.
    void anchosPaneles_data()
    {
        QTest::addColumn<int>("anchoTwips");
        QTest::addColumn<QList<int>>("anchos");
        // 15360 - 60 leaves 15300, and 58, 6, 9, 10, 5 and 12 per cent of that are the six values
        // without remainder.
        QTest::newRow("15360") << 15360 << QList<int>{8874, 918, 1377, 1530, 765, 1836};
        // 11940 is shared here and fractions are cut off, not rounded: 9 per cent is 1074.6 and
        // gives 1074, 12 per cent is 1432.8 and gives 1432.
        QTest::newRow("12000") << 12000 << QList<int>{6925, 716, 1074, 1194, 597, 1432};
        QTest::newRow("60") << 60 << QList<int>{0, 0, 0, 0, 0, 0};
        // 45 - 60 is negative; the widths stop at 0 instead of going below it.
        QTest::newRow("menos-de-60") << 45 << QList<int>{0, 0, 0, 0, 0, 0};
    }

    void anchosPaneles()
    {
        QFETCH(int, anchoTwips);
        QFETCH(QList<int>, anchos);
        const std::array<int, 6> calculados = AnchosPaneles(anchoTwips);
        QCOMPARE(QList<int>(calculados.begin(), calculados.end()), anchos);
    }

    // Resizing the main window divides the bar again; the panels carry the
    // session's values, pictures and hints.
    void barraEstado_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QList<int>>("pixeles");
        // At 15 twips to the pixel, 1024 pixels are the 15360 twips of the table above. Each share
        // is then rounded to whole pixels: 8874 / 15 = 591.6 gives 592, and 1836 / 15 = 122.4
        // gives 122. These figures hold for that scale.
        QTest::newRow("1024") << 1024 << QList<int>{592, 61, 92, 102, 51, 122};
        QTest::newRow("800") << 800 << QList<int>{462, 48, 72, 80, 40, 95};
    }

    void barraEstado()
    {
        QFETCH(int, ancho);
        QFETCH(QList<int>, pixeles);
        auto v = abrir();
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        v->resize(ancho, 600);
        // A resize can take effect later than the call, so the panels are measured once the frame
        // has really reached the new width.
        QTRY_COMPARE(v->width(), ancho);
        const BarraEstadoPrincipal *b = v->StatusBar1;
        int x = 0;
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(b->panel(i)->width(), pixeles.at(i - 1));
            // Each panel must begin where the previous ones end, so x adds up the widths and there
            // are no gaps: at 1024 panel 3 starts at 592 + 61 = 653.
            QCOMPARE(b->panel(i)->x(), x);
            x += pixeles.at(i - 1);
        }
        QCOMPARE(b->texto(1), QStringLiteral("/datos/demo.mdb"));
        QCOMPARE(b->panel(1)->imagen(), 1);
        QCOMPARE(b->texto(2), QStringLiteral("Tienda 1"));
        QCOMPARE(b->texto(5), anioActual());
        QCOMPARE(b->texto(6), QStringLiteral("ANA"));
        QCOMPARE(b->panel(6)->imagen(), 10);
        QCOMPARE(b->panel(1)->toolTip(), QStringLiteral("Abrir base de datos"));
        QCOMPARE(b->panel(5)->toolTip(), QStringLiteral("Cambiar de Año   <F8>"));
        QCOMPARE(b->panel(6)->toolTip(), QStringLiteral("Abrir usuarios"));
    }

    // A long user name shows whole in panel 6: the width it lacks comes out
    // of the path's panel; the bar's width is unchanged.
    void nombreDeUsuarioCompleto()
    {
        auto v = abrir();
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        v->resize(1024, 600);
        QTRY_COMPARE(v->width(), 1024);
        BarraEstadoPrincipal *b = v->StatusBar1;
        // The right edge of the last panel, measured before the long name is set. It must be the
        // same afterwards, or the bar has grown.
        const int total = b->panel(6)->x() + b->panel(6)->width();
        b->fijarTexto(6, QStringLiteral("MARÍA DE LOS ÁNGELES GUADALUPE"));
        QVERIFY2(b->panel(6)->width() >= b->panel(6)->anchoNecesario(),
                 qPrintable(QString::number(b->panel(6)->width())));
        // 122 is the normal width of panel 6 at 1024 pixels, so the panel must really have grown
        // and not just have had room enough already.
        QVERIFY(b->panel(6)->width() > 122);
        QCOMPARE(b->panel(6)->x() + b->panel(6)->width(), total);
        // Panel 1 gave up the space, and panel 2 must have moved left to touch its new edge.
        QCOMPARE(b->panel(2)->x(), b->panel(1)->width());
    }

    // The working-year prompt: always proposes the current year; the first
    // four characters of the trimmed answer, rounded; only a year above 0
    // changes panel 5, and then the active list gets F5.
    void pedirAnio_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("panel");
        // Cut to four characters before it becomes a number: "20135" gives "2013", not a
        // five-digit year.
        QTest::newRow("cinco-cifras") << "20135"
                                      << "2013";
        QTest::newRow("decimal") << "9.7"
                                 << "10";
        // Halves go to the even neighbour, so 2.5 becomes 2, while 9.7 above becomes 10.
        QTest::newRow("mitad-al-par") << "2.5"
                                      << "2";
        QTest::newRow("con-blancos") << "  2014  "
                                     << "2014";
        QTest::newRow("cero") << "0"
                              << "1999";
        QTest::newRow("negativo") << "-3"
                                  << "1999";
        QTest::newRow("letras") << "abc"
                                << "1999";
        QTest::newRow("cancelado") << ""
                                   << "1999";
    }

    void pedirAnio()
    {
        QFETCH(QString, respuesta);
        QFETCH(QString, panel);
        sustituir({"FrmRemisiones"});
        auto v = abrir();
        v->show();
        v->ClickMenu(QStringLiteral("mnuReg"), 7);
        // 1999 is a marker that no accepted answer in the table produces, so its survival means
        // "unchanged". The bar and the record behind it are both set, because both are compared at
        // the end.
        v->StatusBar1->fijarTexto(5, QStringLiteral("1999"));
        ::barraEstado().Panel5 = QStringLiteral("1999");
        // The answer has to be in place before the double-click, which opens the prompt and waits
        // for its result.
        m_ui->escribir(respuesta);

        QTest::mouseDClick(v->StatusBar1->panel(5), Qt::LeftButton);
        QCoreApplication::processEvents();

        QCOMPARE(m_ui->ultimo().clase, InterfazGuion::Clase::Entrada);
        QCOMPARE(m_ui->ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(m_ui->ultimo().texto, QStringLiteral("Año a Mostrar"));
        // The proposal is the current year even though the panel shows 1999 at that moment.
        QCOMPARE(m_ui->ultimo().propuesta, anioActual());
        QCOMPARE(v->StatusBar1->texto(5), panel);
        QCOMPARE(::barraEstado().Panel5, panel);
        // Worked out from the expected panel: the open list must receive F5 in the rows where the
        // year changes and no key at all in the others.
        const bool cambio = panel != QLatin1String("1999");
        QCOMPARE(hija(*v, QStringLiteral("FrmRemisiones"))->teclas,
                 cambio ? QList<QKeyCombination>{QKeyCombination(Qt::Key_F5)} : QList<QKeyCombination>());
    }

    // Double-click on panel 1: only Yes forgets the stored database.
    void olvidarBase_data()
    {
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<bool>("olvida");
        QTest::newRow("si") << Respuesta::Si << true;
        QTest::newRow("no") << Respuesta::No << false;
        QTest::newRow("cancelar") << Respuesta::Cancelar << false;
    }

    void olvidarBase()
    {
        QFETCH(Respuesta, respuesta);
        QFETCH(bool, olvida);
        // Both values are written to the temporary settings folder, so there is something to
        // forget. They must disappear together or stay together.
        ConfiguracionUsuario::escribir(QStringLiteral("MDB0"), QStringLiteral("Access"));
        ConfiguracionUsuario::escribir(QStringLiteral("MDB1"), QStringLiteral("/datos/demo.mdb"));
        auto v = abrir();
        v->show();
        // Queues the reply that the question raised by the double-click will receive.
        m_ui->responder(respuesta);

        QTest::mouseDClick(v->StatusBar1->panel(1), Qt::LeftButton);

        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().texto, QStringLiteral("Abrir una base de datos al iniciar el sistema"));
        QCOMPARE(m_ui->ultimo().botones, Botones::SiNoCancelar);
        QCOMPARE(m_ui->ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(ConfiguracionUsuario::leer(QStringLiteral("MDB0")).isEmpty(), olvida);
        QCOMPARE(ConfiguracionUsuario::leer(QStringLiteral("MDB1")).isEmpty(), olvida);
        // After forgetting, the panel shows "Listo" in place of the path; with No or Cancel the
        // path stays.
        QCOMPARE(v->StatusBar1->texto(1), olvida ? QStringLiteral("Listo") : QStringLiteral("/datos/demo.mdb"));
    }

    // Double-clicks on panels 2 to 4 do nothing.
    void panelesSinAccion()
    {
        auto v = abrir();
        v->show();
        for (int i : {2, 3, 4})
            QTest::mouseDClick(v->StatusBar1->panel(i), Qt::LeftButton);
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // "&?" loads the session again: the current year is back in panel 5 and
    // rights changed meanwhile take effect.
    void recargar()
    {
        auto v = abrir();
        // Another year stands in panel 5, so its return to the current one can be put down to the
        // reload.
        v->StatusBar1->fijarTexto(5, QStringLiteral("2001"));
        QVERIFY(v->item(QStringLiteral("mnuReg"), 2)->isEnabled());
        // Index 1 is position 2, the right for "&Compras". The open frame has not seen the change
        // yet; it takes effect with the next load.
        m_sesion.permisos[1] = QLatin1Char('0');

        v->mnuPresenta->trigger();

        // The second load is marked false: choosing "&?" reloads and is not treated as a new
        // start.
        QCOMPARE(m_cargas, (QList<bool>{true, false}));
        QCOMPARE(v->StatusBar1->texto(5), anioActual());
        QVERIFY(!v->item(QStringLiteral("mnuReg"), 2)->isEnabled());
        // The same from outside (the company window after a save).
        m_sesion.permisos[1] = QLatin1Char('1');
        // Takes no frame as argument and must still reach the one that is open, giving a third
        // load that grants the right again.
        RecargarSesionPrincipal();
        QCOMPARE(m_cargas.size(), 3);
        QVERIFY(v->item(QStringLiteral("mnuReg"), 2)->isEnabled());
    }

    // "&Ventana": cascade, one above the other, side by side, and the list of
    // open child windows.
    void ventana()
    {
        sustituir({"FrmClientes", "FrmAgentes"});
        auto v = abrir();
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        v->ClickMenu(QStringLiteral("mnuCat"), 1);
        v->ClickMenu(QStringLiteral("mnuCat"), 2);
        QMdiSubWindow *clientes = v->VentanaAbierta(QStringLiteral("FrmClientes"));
        QMdiSubWindow *agentes = v->VentanaAbierta(QStringLiteral("FrmAgentes"));
        const QSize area = v->Area->viewport()->size();

        // One above the other: each window takes the full width and half the height, in the order
        // they were opened. In an area 600 high, clients covers 0 to 299 and agents starts at 300.
        v->ClickMenu(QStringLiteral("mnuVtna"), 2);
        QCOMPARE(clientes->geometry(), QRect(0, 0, area.width(), area.height() / 2));
        QCOMPARE(agentes->geometry().top(), area.height() / 2);
        QCOMPARE(agentes->width(), area.width());

        v->ClickMenu(QStringLiteral("mnuVtna"), 3);
        QCOMPARE(clientes->geometry(), QRect(0, 0, area.width() / 2, area.height()));
        QCOMPARE(agentes->geometry().left(), area.width() / 2);

        v->ClickMenu(QStringLiteral("mnuVtna"), 1);
        // The exact step of the cascade is left open; the corners just must not coincide.
        QVERIFY(agentes->geometry().topLeft() != clientes->geometry().topLeft());

        QMenu *menu = v->menu(QStringLiteral("mnuVtna"));
        // The list of open windows is rebuilt when the menu is about to show. The signal is sent
        // by hand, as the test never pops the menu up.
        Q_EMIT menu->aboutToShow();
        QStringList vistos;
        for (const QAction *a : menu->actions())
            vistos.append(leyenda(a));
        QCOMPARE(vistos, (QStringList{"&Cascada", "&Horizontal", "&Vertical", "-", "&1 FrmClientes", "&2 FrmAgentes"}));
        // These positions count from 0, unlike item(): three commands, the separator at 3, then
        // the windows at 4 and 5. Agents was opened last and is the active child, so its entry
        // carries the mark.
        QVERIFY(menu->actions().at(5)->isChecked());
        // Choosing the unmarked entry must bring that window to the front, which the next line
        // confirms.
        menu->actions().at(4)->trigger();
        QCOMPARE(v->Area->currentSubWindow(), clientes);
    }
};

// The moc output included below is needed because a class with Q_OBJECT is defined in a source
// file and not in a header; it has to come after the class.
VELTRANO_PRUEBA(TstMdiInicio)
#include "tst_mdiinicio.moc"
