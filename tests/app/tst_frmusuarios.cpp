// The user list and its windows offscreen, on a real company database of the
// kind the run asks for, with the scripted ui: what each user sees and may do
// in the list, the add and edit windows with their save rules, the delete of
// users through the list, and the rights editor on one or several users.
#include "app/inicio/login.h"
#include "app/usuarios/cuentasusuario.h"
#include "app/usuarios/frmusuarios.h"
#include "app/usuarios/frmusuariosa.h"
#include "app/usuarios/frmusuariosc.h"
#include "app/usuarios/frmusuariosp.h"
#include "app/usuarios/instalarusuarios.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/sesion/entorno.h"
#include "contrasenaprueba.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/secretos/secretos.h"
#include "platform/ui/interfazguion.h"

#include "alabrirse.h"
#include "capturas.h"
#include "sesionprueba.h"
#include "tablaprueba.h"

#include "registropruebas.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <QtTest>

#include <functional>
#include <memory>

namespace {

void salirDeBox(QWidget *caja)
{
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &salida);
}

void teclear(QLineEdit *caja, const QString &texto)
{
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    salirDeBox(caja);
}

} // namespace

class TstFrmUsuarios : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    void usuario(const QString &nombre, const QString &administrador, const QString &gerente = QString(),
                 const QString &permisos = QString(), const QString &contrasena = QStringLiteral("clave"))
    {
        bd().ejecutar(QStringLiteral("insert into usuarios (usuario, [contraseña], tienda, administrador, gerente, "
                                     "permisos) values (?, ?, 1, ?, ?, ?)"),
                      {nombre, HashContrasenaPrueba(contrasena), administrador, gerente, permisos});
    }

    void entrarComo(const QString &nombre, bool administrador)
    {
        entorno().sesion.Usuario = nombre;
        entorno().sesion.Administrador = administrador;
    }

    std::unique_ptr<FrmUsuarios> abrirLista()
    {
        auto v = std::make_unique<FrmUsuarios>();
        v->show();
        if (!QTest::qWaitForWindowExposed(v.get()))
            qWarning("la lista no se mostró");
        return v;
    }

    static QStringList filas(const FrmUsuarios &v)
    {
        QStringList r;
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, 1);
        r.sort();
        return r;
    }

    static int filaDe(const FrmUsuarios &v, const QString &nombre)
    {
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            if (v.Fg1->texto(f, 1) == nombre)
                return f;
        return -1;
    }

    QString columna(const QString &col, const QString &nombre)
    {
        return bd()
            .escalar(QStringLiteral("select ") + col + QStringLiteral(" from usuarios where usuario = ?"), {nombre})
            .toString();
    }

    QStringList consulta(const QString &sql) { return ValoresDeConsulta(bd(), sql); }

    void capturar(QWidget &w, const QString &nombre)
    {
        QVERIFY(w.grab().save(CarpetaCapturas() + QLatin1Char('/') + nombre + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().sesion.ColorFoco = QColor(255, 255, 192);
        usuario(QStringLiteral("JUAN"), QStringLiteral("S"));
        usuario(QStringLiteral("ANA"), QString(), QStringLiteral("S"), QString(255, QLatin1Char('1')));
        usuario(QStringLiteral("LUIS"), QString());
    }

    void cleanup() { m_sesion.reset(); }

    // The catalog menu's "&Usuarios" opens the list modally through the
    // registry, where the program's installation puts it.
    void desdeMenu()
    {
        InstalarUsuarios();
        MDIInicio principal([](bool) {
            Entorno &e = entorno();
            e.permisosUsuario.PermisosMenu = QString(255, QLatin1Char('1'));
            e.sesion.Usuario = QStringLiteral("JUAN");
            e.sesion.Administrador = true;
        });
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        QStringList vistas;
        bool modal = false;
        QTimer reloj;
        connect(&reloj, &QTimer::timeout, this, [&] {
            auto *lista = qobject_cast<FrmUsuarios *>(QApplication::activeModalWidget());
            if (!lista)
                return;
            reloj.stop();
            modal = true;
            vistas = filas(*lista);
            QTest::keyClick(lista->Fg1, Qt::Key_Escape);
        });
        reloj.start(5);
        principal.ClickMenu(QStringLiteral("mnuCat"), 17);
        QVERIFY(modal);
        QCOMPARE(vistas, (QStringList{"ANA", "JUAN", "LUIS"}));
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // An administrator sees every account and every button; anybody else,
    // a manager too, only their own account and "Cambios" and "Cerrar".
    void lista_data()
    {
        QTest::addColumn<QString>("logueado");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<QStringList>("vistas");
        QTest::newRow("administrador") << "JUAN" << true << QStringList{"ANA", "JUAN", "LUIS"};
        QTest::newRow("gerente") << "ANA" << false << QStringList{"ANA"};
        QTest::newRow("usuario") << "LUIS" << false << QStringList{"LUIS"};
        QTest::newRow("sin-login") << "ADMINISTRADOR" << true << QStringList{"ANA", "JUAN", "LUIS"};
    }

    void lista()
    {
        QFETCH(QString, logueado);
        QFETCH(bool, administrador);
        QFETCH(QStringList, vistas);
        entrarComo(logueado, administrador);
        auto v = abrirLista();
        QCOMPARE(v->windowTitle(), QStringLiteral("Usuarios"));
        QCOMPARE(filas(*v), vistas);
        QCOMPARE(v->Fg1->filasFijas(), 1);
        QStringList titulos;
        for (int c = 1; c < v->Fg1->columnas(); ++c)
            titulos << v->Fg1->texto(0, c);
        QCOMPARE(titulos, (QStringList{"Usuario", "Tienda", "Administrador", "Gerente"}));
        QCOMPARE(v->Fg1->anchoColumna(1), 3600);
        QCOMPARE(v->Fg1->anchoColumna(3), 1500);
        QStringList visibles;
        for (int n = 1; n <= 9; ++n)
            if (v->boton(n)->isVisible() && !v->boton(n)->isSeparator())
                visibles << v->boton(n)->text();
        const QStringList esperados = administrador
                                          ? QStringList{"Altas", "Borrar", "Cambios", "Copiar", "Permisos", "Cerrar"}
                                          : QStringList{"Cambios", "Cerrar"};
        QCOMPARE(visibles, esperados);
        if (administrador && logueado == QLatin1String("JUAN"))
            capturar(*v, QStringLiteral("frmusuarios"));
    }

    // A user who is not an administrator: Enter opens the edit window on
    // their row; Insert, Delete and Ctrl+P do nothing; the list's designer
    // and filter keys do nothing either; after "Quitar" Enter does nothing.
    void teclasSinAdministrador()
    {
        entrarComo(QStringLiteral("LUIS"), false);
        auto v = abrirLista();
        AlAbrirse<QDialog> dialogos([](QDialog &d) { d.reject(); });
        for (auto [tecla, mod] : {std::pair{Qt::Key_Insert, Qt::NoModifier},
                                  {Qt::Key_Delete, Qt::NoModifier},
                                  {Qt::Key_P, Qt::ControlModifier},
                                  {Qt::Key_F9, Qt::ControlModifier},
                                  {Qt::Key_B, Qt::ControlModifier},
                                  {Qt::Key_F4, Qt::NoModifier}}) {
            QTest::keyClick(v->Fg1, tecla, mod);
            QTest::qWait(20);
        }
        QCOMPARE(dialogos.abiertos, 0);
        QCOMPARE(ui().mostrados().size(), 0);
        // Ctrl+C copies the row although the button "Copiar" is hidden.
        QApplication::clipboard()->clear();
        QTest::keyClick(v->Fg1, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("LUIS")));
        QCOMPARE(consulta(QStringLiteral("select count(*) from usuarios")), QStringList{"3"});
        QTest::keyClick(v->Fg1, Qt::Key_Return);
        QTRY_COMPARE(dialogos.abiertos, 1);
        v->Fg1->seleccionar(1, 1, 1, 1);
        v->Fg1->quitarFilas(1, 1);
        QTest::keyClick(v->Fg1, Qt::Key_Return);
        QTest::qWait(20);
        QCOMPARE(dialogos.abiertos, 1);
        QCOMPARE(consulta(QStringLiteral("select count(*) from usuarios")), QStringList{"3"});
    }

    // The grid's pop-up menu: for a user who is not an administrator
    // "&Altas" and "&Bajas" do nothing; "&Quitar" takes the row out of the
    // view only. A double click edits.
    void menuContextual_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("dialogos");
        QTest::addColumn<int>("filasQuedan");
        QTest::newRow("altas") << 1 << 0 << 1;
        QTest::newRow("bajas") << 2 << 0 << 1;
        QTest::newRow("cambios") << 3 << 1 << 1;
        QTest::newRow("quitar") << 5 << 0 << 0;
    }

    void menuContextual()
    {
        QFETCH(int, item);
        QFETCH(int, dialogos);
        QFETCH(int, filasQuedan);
        entrarComo(QStringLiteral("LUIS"), false);
        auto v = abrirLista();
        AlAbrirse<QDialog> abiertos([](QDialog &d) { d.reject(); });
        bool elegido = false;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            elegido = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ItemMenuContextual(item)).center());
        });
        const QRect celda = v->Fg1->visualRect(v->Fg1->model()->index(0, 0));
        QTest::mouseClick(v->Fg1->viewport(), Qt::RightButton, Qt::NoModifier, celda.center());
        QVERIFY(elegido);
        QTRY_COMPARE(abiertos.abiertos, dialogos);
        QTest::qWait(20);
        QCOMPARE(abiertos.abiertos, dialogos);
        QCOMPARE(filas(*v).size(), filasQuedan);
        QCOMPARE(consulta(QStringLiteral("select count(*) from usuarios")), QStringList{"3"});
        QCOMPARE(ui().mostrados().size(), 0);
        if (filasQuedan == 1) {
            QTest::mouseDClick(v->Fg1->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
            QTRY_COMPARE(abiertos.abiertos, dialogos + 1);
        }
    }

    // Insert opens the add window; its save adds the account and appends its
    // row to the list, made current.
    void altasDesdeLista()
    {
        entrarComo(QStringLiteral("JUAN"), true);
        auto v = abrirLista();
        AlAbrirse<FrmUsuariosA> alta([this](FrmUsuariosA &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Usuarios  ALTAS"));
            QCOMPARE(d.Datos[3]->text(), QStringLiteral("1"));
            QVERIFY(!d.Guardar->isEnabled());
            QTest::keyClicks(d.Datos[0], QStringLiteral("pedro"));
            QTest::keyClicks(d.Datos[1], QStringLiteral("Sec1"));
            QVERIFY(!d.Guardar->isEnabled());
            QTest::keyClicks(d.Datos[2], QStringLiteral("Sec1"));
            QVERIFY(d.Guardar->isEnabled());
            teclear(d.Datos[3], QStringLiteral("4"));
            teclear(d.Datos[5], QStringLiteral("s"));
            capturar(d, QStringLiteral("frmusuariosa"));
            d.Guardar->click();
        });
        QTest::keyClick(v->Fg1, Qt::Key_Insert);
        QTRY_COMPARE(alta.abiertos, 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The company's upper-casing makes the name and the flag upper-case;
        // the password stays as typed.
        QCOMPARE(filas(*v), (QStringList{"ANA", "JUAN", "LUIS", "PEDRO"}));
        const int f = v->Fg1->fila();
        QCOMPARE(v->Fg1->texto(f, 1), QStringLiteral("PEDRO"));
        QCOMPARE(v->Fg1->texto(f, 2), QStringLiteral("4"));
        QCOMPARE(v->Fg1->texto(f, 4), QStringLiteral("S"));
        QCOMPARE(columna(QStringLiteral("gerente"), "PEDRO"), QStringLiteral("S"));
        QCOMPARE(columna(QStringLiteral("administrador"), "PEDRO"), QString());
        QCOMPARE(columna(QStringLiteral("permisos"), "PEDRO"), QString(255, QLatin1Char('1')));
        QVERIFY(ValidarUsuario(bd(), QStringLiteral("PEDRO"), QStringLiteral("Sec1")).Resultado
                == ResultadoAcceso::Aceptado);
    }

    // Refused stores and a name that exists: a message, nothing added, the
    // window stays open.
    void altaRechazada_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("tienda");
        QTest::addColumn<QString>("mensaje");
        const QString aviso = kAvisoTienda.toString();
        QTest::newRow("tienda-6") << "PEDRO"
                                  << "6" << aviso;
        QTest::newRow("tienda-0") << "PEDRO"
                                  << "0" << aviso;
        // The store box refuses the letter as it is typed; the 0 after it
        // is what the rule then refuses.
        QTest::newRow("tienda-letra") << "PEDRO"
                                      << "x0" << aviso;
        QTest::newRow("nombre-existente") << "ANA"
                                          << "2"
                                          << "";
    }

    void altaRechazada()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, tienda);
        QFETCH(QString, mensaje);
        entrarComo(QStringLiteral("JUAN"), true);
        auto v = abrirLista();
        FrmUsuariosA d(*v);
        d.show();
        QTest::keyClicks(d.Datos[0], nombre);
        QTest::keyClicks(d.Datos[1], QStringLiteral("a"));
        QTest::keyClicks(d.Datos[2], QStringLiteral("a"));
        teclear(d.Datos[3], tienda);
        d.Guardar->click();
        QCOMPARE(ui().mostrados().size(), 1);
        if (!mensaje.isEmpty()) {
            QCOMPARE(ui().ultimo().texto, mensaje);
            QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        }
        QVERIFY(d.isVisible());
        QCOMPARE(consulta(QStringLiteral("select count(*) from usuarios")), QStringList{"3"});
        QCOMPARE(filas(*v).size(), 3);
    }

    // The edit window: anybody sets a new password; only an administrator
    // changes the store and the manager flag and sees "&Mostrar"; empty boxes
    // keep the stored password; the list's row is rewritten.
    void cambios_data()
    {
        QTest::addColumn<QString>("logueado");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<QString>("tienda");
        QTest::addColumn<QString>("entra");
        QTest::addColumn<QString>("tiendaGuardada");
        QTest::newRow("usuario-contrasena") << "LUIS" << false << "nueva"
                                            << "5"
                                            << "nueva"
                                            << "1";
        QTest::newRow("administrador-tienda") << "JUAN" << true << ""
                                              << "5"
                                              << "clave"
                                              << "5";
    }

    void cambios()
    {
        QFETCH(QString, logueado);
        QFETCH(bool, administrador);
        QFETCH(QString, nueva);
        QFETCH(QString, tienda);
        QFETCH(QString, entra);
        QFETCH(QString, tiendaGuardada);
        entrarComo(logueado, administrador);
        auto v = abrirLista();
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("LUIS")), 1);
        FrmUsuariosC d(*v);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Usuarios  CAMBIOS"));
        QCOMPARE(d.Datos[0]->text(), QStringLiteral("LUIS"));
        QCOMPARE(d.Datos[1]->text(), QString());
        QVERIFY(d.Guardar->isEnabled());
        QVERIFY(d.Datos[0]->isReadOnly());
        QVERIFY(d.Datos[4]->isReadOnly());
        QCOMPARE(d.Datos[3]->isReadOnly(), !administrador);
        QCOMPARE(d.Datos[5]->isReadOnly(), !administrador);
        QCOMPARE(d.Mostrar->isVisibleTo(&d), administrador);
        if (administrador) {
            capturar(d, QStringLiteral("frmusuariosc"));
            d.Mostrar->setChecked(true);
            QCOMPARE(d.Datos[1]->echoMode(), QLineEdit::Normal);
            d.Mostrar->setChecked(false);
            QCOMPARE(d.Datos[1]->echoMode(), QLineEdit::Password);
        }
        QTest::keyClicks(d.Datos[1], nueva);
        QCOMPARE(d.Guardar->isEnabled(), nueva.isEmpty());
        QTest::keyClicks(d.Datos[2], nueva);
        QVERIFY(d.Guardar->isEnabled());
        if (administrador) {
            teclear(d.Datos[3], QStringLiteral("6"));
            d.Guardar->click();
            QCOMPARE(ui().ultimo().texto, kAvisoTienda.toString());
            QVERIFY(d.isVisible());
            teclear(d.Datos[3], tienda);
            teclear(d.Datos[5], QStringLiteral("S"));
        }
        d.Guardar->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(columna(QStringLiteral("tienda"), "LUIS"), tiendaGuardada);
        QCOMPARE(columna(QStringLiteral("gerente"), "LUIS"), administrador ? QStringLiteral("S") : QString());
        QCOMPARE(columna(QStringLiteral("administrador"), "LUIS"), QString());
        QVERIFY(ValidarUsuario(bd(), QStringLiteral("LUIS"), entra).Resultado == ResultadoAcceso::Aceptado);
        const int f = filaDe(*v, QStringLiteral("LUIS"));
        QCOMPARE(v->Fg1->texto(f, 2), tiendaGuardada);
    }

    // The delete from the list: three questions, the accounts of the
    // selected rows go with their list definitions (the defaults'
    // "ADMINISTRADOR" rows stay), their rows leave the grid; the logged user
    // and the last administrator stay.
    void borrar()
    {
        // LUIS, an administrator too, deletes ANA and JUAN: adjacent once the
        // rows are ordered by name, whatever order the database gave.
        bd().ejecutar(QStringLiteral("update usuarios set administrador = 'S' where usuario = 'LUIS'"));
        entrarComo(QStringLiteral("LUIS"), true);
        for (const char *n : {"JUAN", "ANA", "LUIS", "ADMINISTRADOR"})
            bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario) values ('Bancos', ?)"),
                          {QString::fromLatin1(n)});
        auto v = abrirLista();
        v->Fg1->ordenar(1, false);
        QCOMPARE(filaDe(*v, QStringLiteral("ANA")), 1);
        QCOMPARE(filaDe(*v, QStringLiteral("JUAN")), 2);
        QCOMPARE(filaDe(*v, QStringLiteral("LUIS")), 3);
        // The logged user cannot go.
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("LUIS")), 1);
        QTest::keyClick(v->Fg1, Qt::Key_Delete);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("No se puede borrar el usuario con el que se entró al sistema"));
        QCOMPARE(filas(*v).size(), 3);
        ui().limpiar();
        for (int i = 0; i < 3; ++i)
            ui().responder(Respuesta::Si);
        v->Fg1->seleccionar(1, 1, 2, 1);
        // The clean-up draws the user's panel again, picture included.
        QStringList panel;
        manejadores().mostrarUsuarioPanel = [&panel](const QString &usuario, bool administrador) {
            panel << usuario + (administrador ? QStringLiteral(" administrador") : QString());
        };
        QTest::keyClick(v->Fg1, Qt::Key_Delete);
        manejadores().mostrarUsuarioPanel = nullptr;
        QCOMPARE(panel, QStringList{QStringLiteral("LUIS administrador")});
        QCOMPARE(ui().faltantes(), 0);
        QCOMPARE(consulta(QStringLiteral("select usuario from usuarios")), QStringList{"LUIS"});
        QCOMPARE(filas(*v), QStringList{"LUIS"});
        QCOMPARE(consulta(QStringLiteral("select usuario from tablas order by usuario")),
                 (QStringList{"ADMINISTRADOR", "LUIS"}));
    }

    // An administrator whose own row lost the flag elsewhere still cannot
    // delete the last administrator.
    void borrarUltimoAdministrador()
    {
        entrarComo(QStringLiteral("LUIS"), true);
        auto v = abrirLista();
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("JUAN")), 1);
        QTest::keyClick(v->Fg1, Qt::Key_Delete);
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("No se puede borrar el último administrador"));
        QCOMPARE(consulta(QStringLiteral("select count(*) from usuarios")), QStringList{"3"});
        QCOMPARE(filas(*v).size(), 3);
    }

    // Ctrl+P opens the rights editor on the current row's user; saving a
    // string of 255 "1" unchanged writes exactly 200 characters.
    void permisosDesdeLista()
    {
        entrarComo(QStringLiteral("JUAN"), true);
        auto v = abrirLista();
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("ANA")), 1);
        AlAbrirse<FrmUsuariosP> editor([this](FrmUsuariosP &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Usuarios  PERMISOS"));
            QCOMPARE(d.Usuario->currentText(), QStringLiteral("ANA"));
            for (QMenu *m : d.mnu)
                for (QAction *a : m->actions())
                    QCOMPARE(a->isChecked(), !a->isSeparator());
            capturar(d, QStringLiteral("frmusuariosp"));
            d.Guardar->click();
        });
        QTest::keyClick(v->Fg1, Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE(editor.abiertos, 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(entorno().registroActual.Usuario, QStringLiteral("ANA"));
        const QString escrita = columna(QStringLiteral("permisos"), "ANA");
        QCOMPARE(escrita.size(), 200);
        QCOMPARE(escrita.left(24), QStringLiteral("111011110101011011010101"));
        QCOMPARE(escrita.mid(24, 26), QString(26, QLatin1Char('0')));
        QCOMPARE(columna(QStringLiteral("permisos"), "LUIS"), QString());
    }

    // "&Todos" writes the window's rights into every user; choosing another
    // user resets the selection to that user; "&Todos los permisos..."
    // clicked twice leaves every item unticked.
    void permisosVarios()
    {
        entrarComo(QStringLiteral("JUAN"), true);
        entorno().registroActual.Usuario = QStringLiteral("ANA");
        FrmUsuariosP d;
        d.show();
        QCOMPARE(d.Lista->count(), 3);
        QCOMPARE(d.Lista->selectedItems().size(), 1);
        d.Check0->click();
        QCOMPARE(d.Lista->selectedItems().size(), 3);
        d.Usuario->setCurrentText(QStringLiteral("LUIS"));
        QCOMPARE(d.Lista->selectedItems().size(), 1);
        QCOMPARE(d.Lista->selectedItems().constFirst()->text(), QStringLiteral("LUIS"));
        // Still ticked: the box is a command, clicked off and on again.
        QVERIFY(d.Check0->isChecked());
        d.Check0->click();
        QCOMPARE(d.Lista->selectedItems().size(), 1);
        d.Check0->click();
        d.Check1->click();
        d.Check1->click();
        d.Check2->click();
        QCOMPARE(d.Datos[15]->text(), QStringLiteral("SSS"));
        d.Check3->click();
        d.Check3->click();
        QCOMPARE(d.Datos[28]->text(), QStringLiteral("NNN"));
        teclear(d.Datos[31], QStringLiteral("B"));
        d.Guardar->click();
        QVERIFY(!d.isVisible());
        for (const char *n : {"ANA", "JUAN", "LUIS"}) {
            QCOMPARE(columna(QStringLiteral("permisos"), n), QString(200, QLatin1Char('0')));
            QCOMPARE(columna(QStringLiteral("ordenescompra"), n), QStringLiteral("SSS"));
            QCOMPARE(columna(QStringLiteral("foliosnotas"), n), QStringLiteral("NNN"));
            QCOMPARE(columna(QStringLiteral("seriefacturacion1"), n), QStringLiteral("B"));
            // LUIS's empty data right, as loaded: boxes are written as they stand.
            QCOMPARE(columna(QStringLiteral("modificarcosto"), n), QString());
        }
    }

    // A user not among the listed ones cannot be chosen: the window says so
    // and opens with no user and its boxes as they start.
    void permisosSinUsuario()
    {
        entorno().registroActual.Usuario = QStringLiteral("NADIE");
        FrmUsuariosP d;
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(d.Usuario->currentIndex(), -1);
        QCOMPARE(d.Usuario->count(), 3);
        QCOMPARE(d.Datos[1]->text(), QStringLiteral("SSS"));
        QCOMPARE(d.Datos[30]->text(), QStringLiteral("N"));
        QCOMPARE(d.Datos[31]->text(), QString());
        for (QMenu *m : d.mnu)
            for (QAction *a : m->actions())
                QVERIFY(!a->isChecked());
    }

    // A module box left after typing s and n: "SNN" with the company's
    // upper-casing, "NNN" without; a data right box takes "S" or "N".
    void cajasPermisos_data()
    {
        QTest::addColumn<bool>("mayusculas");
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QString>("costo");
        QTest::newRow("con-mayusculas") << true << "SNN"
                                        << "S";
        QTest::newRow("sin-mayusculas") << false << "NNN"
                                        << "N";
    }

    void cajasPermisos()
    {
        QFETCH(bool, mayusculas);
        QFETCH(QString, modulo);
        QFETCH(QString, costo);
        entorno().empresa.Utilizar_Mayusculas = mayusculas;
        entorno().registroActual.Usuario = QStringLiteral("LUIS");
        FrmUsuariosP d;
        d.show();
        teclear(d.Datos[1], QStringLiteral("sn"));
        QCOMPARE(d.Datos[1]->text(), modulo);
        teclear(d.Datos[40], QStringLiteral("s"));
        QCOMPARE(d.Datos[40]->text(), costo);
        teclear(d.Datos[41], QStringLiteral("X"));
        QCOMPARE(d.Datos[41]->text(), QStringLiteral("N"));
    }
};

VELTRANO_PRUEBA(TstFrmUsuarios)
#include "tst_frmusuarios.moc"
