// The company record window on a real company database of the run's kind:
// the first row, the checks and their messages, the passwords that never
// come into the window, the mail presets, the logo and the session reload
// after a save.
#include "catalogs/empresa/mdiinicioempresa.h"
#include "catalogs/empresa/registroempresa.h"
#include "common/sesion/entorno.h"
#include "platform/db/basedatos.h"
#include "platform/manejadores/manejadores.h"
#include "platform/secretos/secretos.h"
#include "platform/settings/configuracioninstalacion.h"

#include "capturas.h"
#include "instalacionprueba.h"
#include "ordentabulacion.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QtTest>

#include <memory>

namespace {

// A company with every box the checks ask for.
void llenarDomicilio(MDIInicioEmpresa &v)
{
    // Boxes 6 and 9 are left out because a save does not require them. Box 3 holds an RFC with a
    // valid date part, 010101, so that the cases can spoil one box at a time.
    const std::pair<int, const char *> cajas[] = {
        {1, "MI EMPRESA"}, {2, "MI EMPRESA SA DE CV"}, {3, "AAA010101AAA"}, {4, "REFORMA"}, {5, "10"},    {7, "CENTRO"},
        {8, "MEXICO"},     {10, "CUAUHTEMOC"},         {11, "CDMX"},        {12, "MEXICO"}, {13, "06000"}};
    for (const auto &[i, t] : cajas)
        v.Datos(i)->setText(QString::fromLatin1(t));
}

// Builds the object names that the tab order is compared with. The given order is kept, since it
// is the expected walk and need not follow the numbers.
QStringList cajasEmpresa(std::initializer_list<int> indices)
{
    QStringList r;
    for (int i : indices)
        r << QStringLiteral("Datos%1").arg(i);
    return r;
}

} // namespace

// The installation settings are written once for the whole run, while the session and the work
// folder are new for each data row. Many cases open a window, save, and then open another, because
// only a new window shows what was really read back from the database.
class TstMDIInicioEmpresa : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<SesionPrueba> m_sesion;
    // Serves as the session's temporary folder, so the logo case can check that nothing is left in
    // it.
    std::unique_ptr<QTemporaryDir> m_carpetas;
    // Counts the calls to the session reload handler, which init replaces with a counter.
    int m_recargas = 0;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }
    // The column name goes into the SQL text because an identifier cannot be a bound value; the
    // callers pass fixed names. A null column reads as an empty string.
    QString leer(const char *columna)
    {
        return bd()
            .escalar(QStringLiteral("select %1 from empresa where numero = 1").arg(QLatin1String(columna)))
            .toString();
    }

private Q_SLOTS:
    // Runs once, before the first init. These are the installation's own mail and provider
    // accounts, which the "Veltrano" preset and usuarioPrueba later copy into the company row.
    void initTestCase()
    {
        EmpezarInstalacionDePrueba(m_config);
        ConfiguracionInstalacion::escribirUsuario(kCorreoServidor, QStringLiteral("smtp.veltrano.example"));
        ConfiguracionInstalacion::escribirUsuario(kCorreoRemitente, QStringLiteral("avisos@veltrano.example"));
        ConfiguracionInstalacion::escribirUsuario(kCorreoContrasena, ProtegerSecreto(QStringLiteral("correo-inst")));
        ConfiguracionInstalacion::escribirUsuario(kPacUsuarioPrueba, QStringLiteral("pruebas"));
        ConfiguracionInstalacion::escribirUsuario(kPacContrasenaPrueba, QStringLiteral("pac-prueba"));
    }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_carpetas = std::make_unique<QTemporaryDir>();
        entorno().carpetas.Tmp = m_carpetas->path();
        m_recargas = 0;
        // Stands in for the real reload, so a case can tell whether a save asked for it and how
        // many times.
        manejadores().recargarSesion = [this] { ++m_recargas; };
    }

    void cleanup()
    {
        // Has to come before the session is reset, because the scripted interface belongs to it.
        QCOMPARE(ui().faltantes(), 0);
        // The handler is global and its lambda captures this object, so it is taken out after each
        // case.
        manejadores().recargarSesion = nullptr;
        m_sesion.reset();
        m_carpetas.reset();
    }

    void primerRegistro()
    {
        // Leaves no company at all, so the window has to open with its defaults and the save has
        // to create row 1.
        bd().ejecutar(QStringLiteral("delete from empresa"));
        MDIInicioEmpresa v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Datos Empresa"));
        QCOMPARE(v.Datos(30)->text(), QStringLiteral("16.00"));
        QCOMPARE(v.Datos(40)->text(), QStringLiteral("S"));
        QCOMPARE(v.Combo()->currentText(), QStringLiteral("Otros"));
        // Nothing can be saved until the company has a name; typing it in box 1 enables the
        // button.
        QVERIFY(!v.Guardar()->isEnabled());
        v.Datos(1)->setText(QStringLiteral("TIENDA"));
        QVERIFY(v.Guardar()->isEnabled());
        v.show();
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/mdiinicioempresa.png")));
        // Without an RFC nothing else is asked for.
        QVERIFY(v.guardar());
        QCOMPARE(leer("numero").toInt(), 1);
        QCOMPARE(leer("empresa"), QStringLiteral("TIENDA"));
        QCOMPARE(leer("utilizar_mayusculas"), QStringLiteral("S"));
        QCOMPARE(leer("impuesto").toDouble(), 16.0);
        QCOMPARE(leer("respaldar").toInt(), 0);
        QCOMPARE(m_recargas, 1);
    }

    // Each row spoils one box of an otherwise complete form and lists every message expected, in
    // order.
    void validacion_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("rfc-invalido") << 3 << "XYZ" << QStringList{"El RFC de éste cliente no es válido"};
        // The date digits 011301 read as year 01, month 13, day 01. The month is reported first
        // and then the RFC as a whole, so two messages are expected.
        QTest::newRow("rfc-mes-13") << 3 << "AAA011301AAA"
                                    << QStringList{"El mes no corresponde al RFC",
                                                   "El RFC de éste cliente no es válido"};
        QTest::newRow("calle") << 4 << "" << QStringList{"Se requiere la entrada de una nombre de Calle"};
        QTest::newRow("no-exterior") << 5 << "" << QStringList{"Se requiere la entrada de un No. Exterior"};
        QTest::newRow("colonia") << 7 << "" << QStringList{"Se requiere la entrada de una Colonia"};
        QTest::newRow("localidad") << 8 << "" << QStringList{"Se requiere la entrada de una Localidad"};
        QTest::newRow("municipio") << 10 << "" << QStringList{"Se requiere la entrada de un Municipio"};
        QTest::newRow("estado") << 11 << "" << QStringList{"Se requiere la entrada de un Estado"};
        QTest::newRow("pais") << 12 << "" << QStringList{"Se requiere la entrada de un País"};
        QTest::newRow("codigo-postal") << 13 << "" << QStringList{"Se requiere la entrada de un Código Postal"};
        // Box 9 is optional: clearing it yields no message and the save goes through.
        QTest::newRow("completa") << 9 << "" << QStringList{};
    }
    void validacion()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QStringList, mensajes);
        MDIInicioEmpresa v;
        llenarDomicilio(v);
        v.Datos(caja)->setText(texto);
        QCOMPARE(v.guardar(), mensajes.isEmpty());
        QStringList vistos;
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            vistos << m.texto;
        // Comparing the full list also catches an extra message, such as a second check still
        // running after the first has failed.
        QCOMPARE(vistos, mensajes);
        // A refused save must not reload the session; an accepted one does so exactly once.
        QCOMPARE(m_recargas, mensajes.isEmpty() ? 1 : 0);
    }

    // The inner blocks destroy the first window before the second opens, so what the second shows
    // can only come from the stored row.
    void contrasenas()
    {
        {
            MDIInicioEmpresa v;
            llenarDomicilio(v);
            // The outer spaces and the apostrophe would reveal any trimming or replacing of
            // characters on the way to the database.
            QTest::keyClicks(v.Datos(53), QStringLiteral(" Clave'1 "));
            // The where-to-pay text keeps its lines: Ctrl+Enter starts one.
            QTest::keyClicks(v.RealizarPago(), QStringLiteral("BANCO"));
            QTest::keyClick(v.RealizarPago(), Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClicks(v.RealizarPago(), QStringLiteral("CUENTA 1"));
            v.Datos(30)->setText(QStringLiteral("15.5"));
            QVERIFY(v.guardar());
        }
        // Protected at rest, kept exactly as typed.
        QVERIFY(EsSecretoProtegido(leer("password")));
        QCOMPARE(LeerSecreto(leer("password")), QStringLiteral(" Clave'1 "));
        QCOMPARE(leer("impuesto").toDouble(), 15.5);
        QCOMPARE(leer("realizarpago"), QStringLiteral("BANCO\nCUENTA 1"));
        {
            MDIInicioEmpresa v;
            // The stored password is not loaded into the box; only a placeholder appears there. An
            // empty box at save time therefore means "unchanged", not "erase".
            QVERIFY(v.Datos(53)->text().isEmpty());
            QVERIFY(!v.Datos(53)->placeholderText().isEmpty());
            QCOMPARE(v.Datos(30)->text(), QStringLiteral("15.50"));
            QCOMPARE(v.RealizarPago()->toPlainText(), QStringLiteral("BANCO\nCUENTA 1"));
            // A save without typing keeps it; the provider's test account
            // stores the installation's, which the window never holds.
            v.usuarioPrueba();
            QCOMPARE(v.Datos(60)->text(), QStringLiteral("pruebas"));
            // The account name is shown but its password is not, so guardar has to fetch the
            // password from the installation settings itself.
            QVERIFY(v.Datos(61)->text().isEmpty());
            QVERIFY(v.guardar());
        }
        QCOMPARE(LeerSecreto(leer("password")), QStringLiteral(" Clave'1 "));
        QCOMPARE(LeerSecreto(leer("pacpassword")), QStringLiteral("pac-prueba"));
        // Choosing the test account also marks the company as not in production.
        QCOMPARE(leer("pacproduccion"), QStringLiteral("N"));
    }

    // "Mostrar" shows a password in the clear; it stays a password, stored
    // exactly as typed.
    void contrasenasMostradas()
    {
        {
            MDIInicioEmpresa v;
            llenarDomicilio(v);
            // Mostrar1 goes with the mail password in box 53 and Mostrar2 with the provider's in
            // box 61.
            for (const char *mostrar : {"Mostrar1", "Mostrar2"}) {
                auto *casilla = v.findChild<QCheckBox *>(QString::fromLatin1(mostrar));
                QVERIFY(casilla);
                casilla->setChecked(true);
            }
            QCOMPARE(v.Datos(53)->echoMode(), QLineEdit::Normal);
            // Showing the text switches the echo mode to Normal, as in an ordinary box. The
            // backtick, apostrophe, degree sign and outer spaces check that the content is still
            // not cleaned up as ordinary text might be.
            QTest::keyClicks(v.Datos(53), QStringLiteral(" `Cla've°1 "));
            QTest::keyClicks(v.Datos(61), QStringLiteral(" pac'clave° "));
            QVERIFY(v.guardar());
        }
        QCOMPARE(LeerSecreto(leer("password")), QStringLiteral(" `Cla've°1 "));
        QCOMPARE(LeerSecreto(leer("pacpassword")), QStringLiteral(" pac'clave° "));
    }

    // Follows one stored password through three states: replaced by the installation's, kept out
    // of sight, and finally cleared by a preset that brings none.
    void presets()
    {
        bd().ejecutar(QStringLiteral("insert into empresa (numero, empresa, servidorsmtp, puertosmtp, de, password) "
                                     "values (1, 'X', 'smtp.gmail.com', '25', 'yo@x.example', ?)"),
                      {ProtegerSecreto(QStringLiteral("vieja"))});
        MDIInicioEmpresa v;
        // The provider is recognised from the stored server, while the stored port 25 is left
        // alone: opening the window does not apply the preset.
        QCOMPARE(v.Combo()->currentText(), QStringLiteral("Gmail"));
        QCOMPARE(v.Datos(51)->text(), QStringLiteral("25"));
        QCOMPARE(v.Datos(52)->text(), QStringLiteral("yo@x.example"));
        // Choosing preset 3 does overwrite the boxes: server and sender come from the installation
        // settings, and the port becomes 587.
        v.elegirPreset(3);
        QCOMPARE(v.Combo()->currentText(), QStringLiteral("Veltrano"));
        QCOMPARE(v.Datos(50)->text(), QStringLiteral("smtp.veltrano.example"));
        QCOMPARE(v.Datos(51)->text(), QStringLiteral("587"));
        QCOMPARE(v.Datos(52)->text(), QStringLiteral("avisos@veltrano.example"));
        QVERIFY(v.Datos(53)->text().isEmpty());
        v.Tabs()->setCurrentIndex(4);
        v.show();
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/mdiinicioempresa-smtp.png")));
        QVERIFY(v.guardar());
        // The old password "vieja" belonged to the previous account, so the save replaces it with
        // the installation's, although box 53 was empty.
        QCOMPARE(LeerSecreto(leer("password")), QStringLiteral("correo-inst"));
        MDIInicioEmpresa otra;
        QCOMPARE(otra.Combo()->currentText(), QStringLiteral("Veltrano"));
        // Preset 2 sets port 465 and empties the sender, since the new account is not known yet.
        otra.elegirPreset(2);
        QCOMPARE(otra.Datos(51)->text(), QStringLiteral("465"));
        QVERIFY(otra.Datos(52)->text().isEmpty());
        QVERIFY(otra.guardar());
        // Unlike a plain save with an empty box, a save after changing the provider drops the old
        // password instead of keeping it for another server.
        QCOMPARE(leer("password"), QString());
    }

    void logotipo()
    {
        const QString ruta = m_config.filePath(QStringLiteral("logo.bmp"));
        QImage imagen(64, 32, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        QVERIFY(imagen.save(ruta, "BMP"));
        bd().ejecutar(QStringLiteral("insert into empresa (numero, empresa) values (1, 'X')"));
        {
            MDIInicioEmpresa v;
            // The path must be queued before agregarLogotipo, which asks the interface for a file.
            ui().elegirRuta(ruta);
            v.agregarLogotipo();
            QVERIFY(v.tieneLogotipo());
            QVERIFY(v.guardar());
        }
        const QByteArray guardado = bd().escalar(QStringLiteral("select logotipo from empresa")).toByteArray();
        // A BMP file begins with the bytes "BM", so the column holds the picture file itself and
        // not a path.
        QVERIFY(guardado.startsWith("BM"));
        {
            MDIInicioEmpresa v;
            QVERIFY(v.tieneLogotipo());
            QCOMPARE(v.Kb()->text(), QStringLiteral("%1 Kb").arg(qRound(guardado.size() / 1024.0)));
            // Opening the window also writes the stored logo to the session's logo file, which
            // must match the column byte for byte.
            QFile logo(entorno().carpetas.Logotipo);
            QVERIFY(logo.open(QIODevice::ReadOnly));
            QCOMPARE(logo.readAll(), guardado);
            // The answers are used in order: the first removal is declined and the logo stays, the
            // second is accepted and it goes.
            ui().responder(Respuesta::No).responder(Respuesta::Si);
            v.quitarLogotipo();
            QVERIFY(v.tieneLogotipo());
            v.quitarLogotipo();
            QVERIFY(!v.tieneLogotipo());
            QVERIFY(v.guardar());
        }
        // Removing the logo stores null, not an empty value.
        QVERIFY(bd().escalar(QStringLiteral("select logotipo from empresa")).isNull());
        // The save emptied the work folder.
        QVERIFY(QDir(m_carpetas->path()).isEmpty());
    }

    // Tab walks the two names and the tab strip, then the page shown from
    // top to bottom, then "Guardar" and "Salir".
    void ordenTabulacion_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QStringList>("pagina");
        QTest::newRow("domicilio") << 0
                                   << cajasEmpresa({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
                                          + QStringList{"Agregar", "Quitar"};
        QTest::newRow("expedicion") << 1 << cajasEmpresa({20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
        QTest::newRow("impuestos") << 2 << cajasEmpresa({30, 31});
        // Box 80 comes between 46 and 47: the walk follows the position on the page, not the
        // numbers.
        QTest::newRow("configurar") << 3 << cajasEmpresa({40, 41, 42, 43, 44, 45, 46, 80, 47, 48, 49});
        QTest::newRow("smtp") << 4
                              << QStringList{"Combo"} + cajasEmpresa({50, 51, 52, 53}) + QStringList{"Mostrar1"}
                                     + cajasEmpresa({54});
        QTest::newRow("pac") << 5
                             << cajasEmpresa({60, 61}) + QStringList{"Mostrar2"} + cajasEmpresa({62})
                                    + QStringList{"Prueba"};
    }
    void ordenTabulacion()
    {
        QFETCH(int, pestana);
        QFETCH(QStringList, pagina);
        bd().ejecutar(QStringLiteral("insert into empresa (numero, empresa) values (1, 'X')"));
        MDIInicioEmpresa v;
        v.Tabs()->setCurrentIndex(pestana);
        // Focus can only be checked on an active window, so it is shown and activated first.
        QVERIFY(MostrarActiva(v));
        QCOMPARE(NombreConFoco(), QStringLiteral("Datos1"));
        // The two names, the tab strip and the two buttons are common to all pages; only the
        // middle part depends on the tab.
        const QStringList orden = QStringList{"Datos1", "Datos2", "TabStrip1"} + pagina
                                  + QStringList{"Guardar", "Salir"};
        QCOMPARE(OrdenTabulacion(v.Datos(1)), orden);
    }

    // The keys of the window's controls, each from its own control.
    void teclas_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("destino");
        QTest::newRow("pestanas-esc") << 0 << "TabStrip1" << int(Qt::Key_Escape) << "Salir";
        QTest::newRow("pestanas-arriba") << 0 << "TabStrip1" << int(Qt::Key_Up) << "Datos2";
        // Uses the second page to show that Down enters the page on display, at Datos20, and not
        // always at Datos3.
        QTest::newRow("pestanas-abajo") << 1 << "TabStrip1" << int(Qt::Key_Down) << "Datos20";
        QTest::newRow("pestanas-enter") << 0 << "TabStrip1" << int(Qt::Key_Return) << "Datos3";
        QTest::newRow("caja-esc") << 0 << "Datos5" << int(Qt::Key_Escape) << "Salir";
        QTest::newRow("caja-arriba") << 0 << "Datos5" << int(Qt::Key_Up) << "Datos4";
        QTest::newRow("pago-esc") << 3 << "Datos49" << int(Qt::Key_Escape) << "Salir";
        // Datos49 is the last box of its page, so Down leaves the page for "Guardar".
        QTest::newRow("pago-abajo") << 3 << "Datos49" << int(Qt::Key_Down) << "Guardar";
        QTest::newRow("pago-arriba") << 3 << "Datos49" << int(Qt::Key_Up) << "Datos48";
        QTest::newRow("proveedor-esc") << 4 << "Combo" << int(Qt::Key_Escape) << "Salir";
        QTest::newRow("proveedor-enter") << 4 << "Combo" << int(Qt::Key_Return) << "Datos50";
        // On "Guardar" Esc goes back to the first box, while from the boxes it leads to "Salir".
        QTest::newRow("guardar-esc") << 0 << "Guardar" << int(Qt::Key_Escape) << "Datos1";
        // Esc on "Salir" closes the window as the button does.
        QTest::newRow("salir-esc") << 0 << "Salir" << int(Qt::Key_Escape) << "";
    }
    void teclas()
    {
        QFETCH(int, pestana);
        QFETCH(QString, control);
        QFETCH(int, tecla);
        QFETCH(QString, destino);
        bd().ejecutar(QStringLiteral("insert into empresa (numero, empresa) values (1, 'X')"));
        MDIInicioEmpresa v;
        v.Tabs()->setCurrentIndex(pestana);
        QVERIFY(MostrarActiva(v));
        // The tab strip's keys are handled by the QTabBar inside the QTabWidget, so the key is
        // sent to the bar and not to the container.
        QWidget *w = control == QLatin1String("TabStrip1") ? v.Tabs()->tabBar() : v.findChild<QWidget *>(control);
        QVERIFY(w);
        // A closed window has no focus to compare, so this case checks instead that the dialog is
        // hidden and was rejected.
        if (destino.isEmpty()) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key(tecla));
            QVERIFY(!v.isVisible());
            QCOMPARE(v.result(), int(QDialog::Rejected));
            return;
        }
        QCOMPARE(FocoTrasTecla(w, tecla), destino);
        QVERIFY(v.isVisible());
    }

    // A stored logo that is no picture is reported when the window opens and
    // stays stored through a save.
    void logotipoIlegibleSeConserva()
    {
        const QByteArray ilegible("esto no es una imagen");
        bd().ejecutar(QStringLiteral("insert into empresa (numero, empresa, logotipo) values (1, 'X', ?)"), {ilegible});
        MDIInicioEmpresa v;
        // The constructor reports the bad picture once, and tieneLogotipo then answers false, as
        // if there were no logo.
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY(!v.tieneLogotipo());
        QVERIFY(v.guardar());
        // A save must tell "could not be read" from "removed by the user": only the second may
        // write null, so the unreadable bytes are still there unchanged.
        QCOMPARE(bd().escalar(QStringLiteral("select logotipo from empresa")).toByteArray(), ilegible);
    }
};

// As with any class using Q_OBJECT in a .cpp file, the moc include has to follow the full
// declaration.
VELTRANO_PRUEBA(TstMDIInicioEmpresa)
#include "tst_mdiinicioempresa.moc"
