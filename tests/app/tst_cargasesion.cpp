/*
 * Runs the session load against a fresh real database for every test and checks what it leaves in
 * the shared records. Tests put the user and connection into entorno() through sesion(), insert
 * rows with empresa() or InsertarFilaValida, and then call CargarSesion or one of its steps, such
 * as LeerEmpresa or LeerPermisos. The steps take their previous values as an argument and return
 * new ones, while the full load writes to entorno(), sesionTpv() and barraEstado(). Messages go to
 * a scripted interface, where the tests count or read them. The rows must be in place before the
 * load, because it reads them only as it runs.
 */
#include "app/inicio/cargasesion.h"
#include "app/inicio/empresa.h"
#include "app/inicio/mdiiniciopresentacion.h"
#include "app/ventanaprincipal/barraestado.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "capturas.h"
#include "catalogs/empresa/mdiinicioempresa.h"
#include "common/sesion/entorno.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"
#include "platform/secretos/secretos.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/ui/interfazguion.h"
#include "platform/xml/transformacionxslt.h"
#include "pos/configuraciontpv/configuraciontpv.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include "sesionlimpia.h"

#include "instalacionprueba.h"
#include "registropruebas.h"
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <QtTest>

#include <memory>

namespace {

// What the load hands to the splash window.
struct PresentacionRegistrada : PresentacionSesion
{
    // Each text holds the last value handed over. They start null, and QCOMPARE takes a null and
    // an empty QString as equal, so the logotipo check in cargaCompleta accepts either.
    QString version, titulo, logotipo;
    bool conTitulo = false;
    void mostrarVersion(const QString &t) override { version = t; }
    void mostrarTitulo(const QString &t) override
    {
        titulo = t;
        conTitulo = true;
    }
    void mostrarLogotipo(const QString &a) override { logotipo = a; }
};

// Builds the bytes of a small plain green picture in memory, so the logo test needs no image file
// and can bind the result straight to the logotipo column.
QByteArray imagenPng()
{
    QImage imagen(40, 20, QImage::Format_RGB32);
    imagen.fill(QColor(0, 128, 0));
    QByteArray bytes;
    // The buffer writes into `bytes` through the pointer, so saving the image fills the array that
    // is returned; `bytes` has to be declared before the buffer and outlive it.
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    return bytes;
}

// What the load shows after reading the company: the description of the
// error InformarEmpresaLeida throws, or nothing.
QString mensajeEmpresa(const EmpresaLeida &leida)
{
    // InformarEmpresaLeida reports by throwing, and CargarSesion is not involved here, so the text
    // can be checked without anything being shown. An empty result means it threw no
    // ErrorVeltrano.
    try {
        InformarEmpresaLeida(leida);
    } catch (const ErrorVeltrano &error) {
        return error.descripcion();
    }
    return {};
}

// Creates a one-byte file, or cuts an existing one down to that byte. The folder must already
// exist, since opening a file does not create its directories; that is why callers run mkpath or
// mkdir first.
void tocar(const QString &ruta)
{
    QFile f(ruta);
    // A failed check marks the test as failed but by default returns only from this helper, so the
    // calling test goes on to its next line.
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(ruta));
    f.write("x");
}

} // namespace

// QtTest calls initTestCase once and then runs the slots in the order declared. A slot with a
// matching _data slot runs once for each row, and init and cleanup surround every row, so no row
// sees the database or session of another.
class TstCargaSesion : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Owned for the length of one test row: init creates it and cleanup destroys it. It is a
    // pointer so that the database can be released at a chosen moment, after the session has
    // dropped its connection.
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;

    // Valid only between init and cleanup, because it goes through m_base without checking that it
    // is set.
    const BaseDatos &bd() const { return m_base->bd(); }

    // Schema changes run unprepared: the server does not prepare them.
    void ddl(const QString &sql) const
    {
        // The text goes through traducir() first, so tests can write one form of the statement for
        // either kind of database. Giving the text to exec() directly is what avoids the prepare
        // step.
        QSqlQuery q(bd().qt());
        if (!q.exec(bd().traducir(sql)))
            QFAIL(qPrintable(q.lastError().text()));
    }

    // Points the shared session at this test's database and names its user. Tests that run the
    // full load call it first, since CargarSesion receives only the splash window and takes the
    // rest from entorno(). Tests of a single step pass bd() and the user themselves and can do
    // without it. The shop number 3 is the one cargaCompleta later finds in the status bar text
    // "Tienda 3".
    void sesion(const QString &usuario, bool administrador)
    {
        Entorno &e = entorno();
        e.conexion = m_base->conexion();
        e.base = m_base->bd();
        e.sesion.Usuario = usuario;
        e.sesion.Administrador = administrador;
        e.sesion.Tienda = 3;
    }

    // Inserts the company row. The row number is set to 1 on a copy of the values, replacing one
    // the caller may have given, so the caller's map stays as it was.
    void empresa(const QVariantMap &valores)
    {
        QVariantMap v = valores;
        v.insert(QStringLiteral("numero"), 1);
        InsertarFilaValida(bd(), QStringLiteral("empresa"), v);
    }

    // Counts the critical messages alone: each comparison adds 1 when true and 0 when false. Tests
    // that want no message of whatever kind compare textos() or mostrados() instead.
    int errores() const
    {
        int n = 0;
        for (const auto &m : m_ui->mostrados())
            n += m.icono == Icono::Critico;
        return n;
    }

    // Builds the path the load is expected to use for a company. It creates nothing, so a test can
    // check with it that the load made the folder.
    QString carpetaEmpresa(const QString &rfc) const
    {
        return m_base->carpeta() + QStringLiteral("/Inicio/Empresas/") + rfc;
    }

private Q_SLOTS:
    // These mail values belong to the installation, not to the company table. empresaSinFila
    // expects them back when there is no row, with the password stored protected here and returned
    // as readable text.
    void initTestCase()
    {
        EmpezarInstalacionDePrueba(m_config);
        ConfiguracionInstalacion::escribirUsuario(kCorreoServidor, QStringLiteral("smtp.instalacion.example"));
        ConfiguracionInstalacion::escribirUsuario(kCorreoRemitente, QStringLiteral("avisos@instalacion.example"));
        ConfiguracionInstalacion::escribirUsuario(kCorreoContrasena, ProtegerSecreto(QStringLiteral("correo-1")));
    }

    void init()
    {
        SesionLimpia::reiniciar();
        // The point of sale's and the status bar's records are not the common session's.
        sesionTpv() = SesionTpv{};
        ::barraEstado() = BarraEstado{};
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
        // The cambioCodigos test installs a handler that captures one of its local variables by
        // reference. Clearing it here keeps a later load from calling it after that variable is
        // gone.
        manejadores().cambioCodigos = nullptr;
    }

    void cleanup()
    {
        SesionLimpia::reiniciar(); // lets go of the connection before the database goes
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // No company row: the fields with a value of their own for that case take
    // it, every other field keeps what it had; the empty RFC files the company
    // under the generic one.
    void empresaSinFila()
    {
        sesion(QStringLiteral("ADMINISTRADOR"), true);
        // This is a reference into the shared record, so the checks below see what the load wrote.
        // Fields that must change start from a different value, such as 11 against the expected 16
        // for the tax; otherwise a load that did nothing could pass.
        Empresa &e = entorno().empresa;
        e.Nombre = QStringLiteral("ANTERIOR");
        e.Tallas = true;
        e.Utilizar_Mayusculas = false;
        e.Impuesto = 11;

        CargarSesion(nullptr);

        QCOMPARE(errores(), 0);
        QCOMPARE(e.Impuesto, 16.0);
        QCOMPARE(e.Respaldar, 1);
        QCOMPARE(e.Obsoletos, QStringLiteral("Obsoletos"));
        QCOMPARE(e.Utilizar_Mayusculas, true);
        QCOMPARE(e.Guardar_Sin_Existencias, true);
        QCOMPARE(e.Tallas, false);
        QCOMPARE(e.PuertoSMTP, QStringLiteral("587"));
        QCOMPARE(e.ServidorSMTP, QStringLiteral("smtp.instalacion.example"));
        QCOMPARE(e.De, QStringLiteral("avisos@instalacion.example"));
        QCOMPARE(e.Password, QStringLiteral("correo-1"));
        // Nombre has no value of its own for the no-row case, so the text set before the load must
        // survive it.
        QCOMPARE(e.Nombre, QStringLiteral("ANTERIOR"));
        QCOMPARE(e.Rfc, QStringLiteral("XAXX010101000"));
        QCOMPARE(entorno().carpetas.Empresa, carpetaEmpresa(QStringLiteral("XAXX010101000")));
        QVERIFY(QFileInfo(carpetaEmpresa(QStringLiteral("XAXX010101000"))).isDir());
    }

    // The company window's save runs the session load again: the session
    // then holds what was saved, the passwords readable, and files the
    // company under its new RFC.
    void empresaGuardadaRecargaSesion()
    {
        // The first load runs with no company row and files the company under the generic RFC.
        // This gives a known starting point, so the RFC and folder checked at the end can only
        // come from the reload.
        sesion(QStringLiteral("ADMINISTRADOR"), true);
        CargarSesion(nullptr);
        QCOMPARE(entorno().empresa.Rfc, QStringLiteral("XAXX010101000"));
        int recargas = 0;
        // Stands in for the reload the program would do, and counts the calls so that a save that
        // reloads twice, or not at all, is noticed. It captures a local variable by reference, so
        // it is cleared again below.
        manejadores().recargarSesion = [&] {
            ++recargas;
            CargarSesion(nullptr);
        };
        {
            MDIInicioEmpresa v;
            // Pairs of box index and text. The checks below find some of them again in the
            // session: box 1 as Empresa, box 3 as Rfc and box 30, the text "8", as the number 8.0
            // in Impuesto.
            const std::pair<int, const char *> cajas[] = {
                {1, "NUEVA"},  {3, "AAA010101AAA"}, {4, "REFORMA"}, {5, "10"},     {7, "CENTRO"}, {8, "MEXICO"},
                {10, "CUAUH"}, {11, "CDMX"},        {12, "MEXICO"}, {13, "06000"}, {30, "8"},     {43, "N"}};
            for (const auto &[i, t] : cajas)
                v.Datos(i)->setText(QString::fromLatin1(t));
            // This box is filled by keystrokes and not by setText, so the text passes through the
            // box's key handling as a user's typing does. It must reach the session as the
            // readable Password.
            QTest::keyClicks(v.Datos(53), QStringLiteral("correo nuevo"));
            QVERIFY(v.guardar());
        }
        manejadores().recargarSesion = nullptr;
        QCOMPARE(recargas, 1);
        QCOMPARE(errores(), 0);
        const Empresa &e = entorno().empresa;
        QCOMPARE(e.Empresa, QStringLiteral("NUEVA"));
        QCOMPARE(e.Rfc, QStringLiteral("AAA010101AAA"));
        QCOMPARE(e.Impuesto, 8.0);
        QCOMPARE(e.Aplicar_Utilidad_Financiera, false);
        QCOMPARE(e.Utilizar_Mayusculas, true);
        QCOMPARE(e.Password, QStringLiteral("correo nuevo"));
        QCOMPARE(entorno().carpetas.Empresa, carpetaEmpresa(QStringLiteral("AAA010101AAA")));
    }

    // A row: nulls give 0 and the empty text, not the no-row values; only "S"
    // sets a flag; the protected passwords are read back readable.
    void empresaConFila()
    {
        Empresa anterior;
        anterior.Nombre = QStringLiteral("ANTERIOR");
        // A QVariant made from a QMetaType alone is a typed null, so these columns are stored as
        // NULL and not as empty text or zero. The lower-case "s" is deliberate: it must not set
        // the flag, while "S" in tallas does. One password is stored protected and the other in
        // plain text, and both must come back readable.
        empresa({{"rfc", "AAA010101AAA"},
                 {"nombre", QVariant(QMetaType(QMetaType::QString))},
                 {"impuesto", QVariant(QMetaType(QMetaType::Double))},
                 {"respaldar", QVariant(QMetaType(QMetaType::Int))},
                 {"utilizar_mayusculas", "s"},
                 {"guardar_sin_existencias", "N"},
                 {"tallas", "S"},
                 {"aplicar_retenciones", "S"},
                 {"password", ProtegerSecreto(QStringLiteral("clave correo"))},
                 {"pacpassword", QStringLiteral("en claro")},
                 {"puertosmtp", "465"}});

        const EmpresaLeida leida = LeerEmpresa(bd(), anterior);

        QCOMPARE(mensajeEmpresa(leida), QString());
        const Empresa &e = leida.empresa;
        QCOMPARE(e.Rfc, QStringLiteral("AAA010101AAA"));
        // NULL replaces the earlier name with empty text. Without any row the earlier name would
        // have stayed, as empresaSinFila checks.
        QCOMPARE(e.Nombre, QString());
        QCOMPARE(e.Impuesto, 0.0);
        QCOMPARE(e.Respaldar, 0);
        QCOMPARE(e.Utilizar_Mayusculas, false);
        QCOMPARE(e.Guardar_Sin_Existencias, false);
        QCOMPARE(e.Tallas, true);
        QCOMPARE(e.Aplicar_Retenciones, true);
        QCOMPARE(e.Password, QStringLiteral("clave correo"));
        QCOMPARE(e.PacPassword, QStringLiteral("en claro"));
        QCOMPARE(e.PuertoSMTP, QStringLiteral("465"));
    }

    // A protected secret this installation cannot read (another
    // installation's key, no key) becomes an empty field; the rest of the row
    // is still read and one message names the fields and the cause.
    void empresaSecretoIlegible_data()
    {
        QTest::addColumn<bool>("sinClave");
        QTest::addColumn<QString>("causa");
        QTest::newRow("otra-clave") << false << "la clave de la instalación no corresponde";
        QTest::newRow("sin-clave") << true << "la instalación no tiene clave";
    }

    void empresaSecretoIlegible()
    {
        QFETCH(bool, sinClave);
        QFETCH(QString, causa);
        // A newly generated key, decoded from base64 to the raw bytes ProtegerSecreto takes.
        // Secrets protected with it cannot be opened with the key of the test installation.
        const QByteArray otraClave = QByteArray::fromBase64(
            ConfiguracionInstalacion::generarClaveInstalacion().toLatin1());
        empresa({{"rfc", "AAA010101AAA"},
                 {"password", ProtegerSecreto(QStringLiteral("correo"), otraClave)},
                 {"pacusuario", "CUENTA-PAC"},
                 {"pacpassword", ProtegerSecreto(QStringLiteral("pac"), otraClave)},
                 {"pacproduccion", "S"}});
        // Both passwords start filled, so the empty results below show that an unreadable secret
        // clears the field and does not leave the previous password in use.
        Empresa anterior;
        anterior.Password = QStringLiteral("anterior");
        anterior.PacPassword = QStringLiteral("anterior");
        const QString clave = ConfiguracionInstalacion::valor(ConfiguracionInstalacion::kClaveInstalacion);
        // The row is written before the key is blanked, and the blank key is in force only for the
        // LeerEmpresa call, which is where it is needed to open the secrets.
        if (sinClave)
            ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kClaveInstalacion, QString());

        const EmpresaLeida leida = LeerEmpresa(bd(), anterior);
        // The key goes back before the first check. A failed check leaves the test at once, and
        // restoring it later would then leave the following tests without a key.
        if (sinClave)
            ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kClaveInstalacion, clave);

        // An unreadable secret does not count as a failed reading. The fields are listed in
        // `ilegibles`, mail before PAC, and the message joins the list in that order with commas.
        QVERIFY(!leida.fallo);
        QCOMPARE(leida.ilegibles, QStringList({"la contraseña del correo", "la contraseña del proveedor de timbrado"}));
        const QString texto = mensajeEmpresa(leida);
        QVERIFY2(texto.contains(causa), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("la contraseña del correo, la contraseña del proveedor de timbrado")),
                 qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("misma clave de la instalación")), qPrintable(texto));
        const Empresa &e = leida.empresa;
        QCOMPARE(e.Rfc, QStringLiteral("AAA010101AAA"));
        QCOMPARE(e.Password, QString());
        QCOMPARE(e.PacUsuario, QStringLiteral("CUENTA-PAC"));
        QCOMPARE(e.PacPassword, QString());
        QCOMPARE(e.PacProduccion, QStringLiteral("S"));
    }

    // A column missing from an older database ends the reading: the fields
    // read before it have their new values, it and those after keep the old
    // ones, and the load shows that failure alone.
    void empresaColumnaFaltante()
    {
        empresa({{"rfc", "AAA010101AAA"}, {"imprimirencabezados", "S"}, {"servidorsmtp", "smtp.nuevo"}});
        ddl(QStringLiteral("alter table empresa drop column tallas"));
        Empresa anterior;
        anterior.Tallas = true;
        anterior.ServidorSMTP = QStringLiteral("smtp.anterior");

        const EmpresaLeida leida = LeerEmpresa(bd(), anterior);

        QVERIFY(leida.fallo);
        QVERIFY2(mensajeEmpresa(leida).contains(QStringLiteral("tallas"), Qt::CaseInsensitive),
                 qPrintable(mensajeEmpresa(leida)));
        const Empresa &e = leida.empresa;
        // The expected values show the reading order: rfc and imprimirencabezados come before
        // tallas and are new, while servidorsmtp comes after it. The row's "smtp.nuevo" is
        // therefore not reached and the earlier server stays.
        QCOMPARE(e.Rfc, QStringLiteral("AAA010101AAA"));
        QCOMPARE(e.ImprimirEncabezados, true);
        QCOMPARE(e.Tallas, true);
        QCOMPARE(e.ServidorSMTP, QStringLiteral("smtp.anterior"));

        // The load keeps what was read and shows the one error.
        sesion(QStringLiteral("ADMINISTRADOR"), true);
        // The full load starts from the same earlier values as the direct call above, so the
        // outcome can be compared: the partial result is kept in the session and the failure is
        // shown once.
        entorno().empresa = anterior;
        CargarSesion(nullptr);
        QCOMPARE(errores(), 1);
        QCOMPARE(entorno().empresa.ImprimirEncabezados, true);
        QCOMPARE(entorno().empresa.ServidorSMTP, QStringLiteral("smtp.anterior"));
    }

    // The whole load in its order: the RFC names the folder, the user's rights
    // narrow the default invoice series, the default delivery-note series
    // reaches the terminal settings of a user without a row.
    void cargaCompleta()
    {
        sesion(QStringLiteral("PEPE"), false);
        empresa({{"rfc", ""}, {"nombre", "ACME COMERCIAL SA DE CV"}});
        // With aplicarseriesenfacturas at "S" and two series named, PEPE is limited to B and C.
        // That is what makes the default series among the rows below unusable for this user.
        InsertarFilaValida(bd(), QStringLiteral("usuarios"),
                           {{"usuario", "PEPE"},
                            {"permisos", QString(200, QLatin1Char('1'))},
                            {"facturas", "SSN"},
                            {"aplicarseriesenfacturas", "S"},
                            {"seriefacturacion1", "B"},
                            {"seriefacturacion2", "C"}});
        const auto folio = [&](int numero, const char *serie, const char *predeterminar) {
            InsertarFilaValida(bd(), QStringLiteral("folios facturas"),
                               {{"numero", numero},
                                {"serie", serie},
                                {"esquema", "CFDI"},
                                {"status", "ALTA"},
                                {"predeterminar", predeterminar}});
        };
        // Series A, number 3, carries the default mark "+", but PEPE may use only B and C. The
        // load must therefore not end on 3; the check below expects 2, the number of C.
        folio(1, "B", "");
        folio(2, "C", "");
        folio(3, "A", "+");
        // The series is stored in lower case and expected as "R", both in the default series and
        // in the terminal settings, so the load has to turn it into upper case.
        bd().ejecutar(QStringLiteral("update series set serie = 'r' where documento = 'remisiones'"));
        // Set to the opposite of the expected result. The catalog here is far below the limit, so
        // the load must bring this back to false.
        entorno().sesion.MuchosProductos = true;

        // Stale work files of the program's folder go; the company's own
        // temporary folder is left alone.
        const QString viejo = QDir(CarpetaPrograma())
                                  .filePath(
                                      QStringLiteral("tst_cargasesion_%1.TMP").arg(QCoreApplication::applicationPid()));
        // The process id in the name keeps two runs of the test from sharing the file, as it lies
        // in the program's own folder and not in a temporary one. The upper-case ending also has
        // to be recognized.
        tocar(viejo);
        const QString tmpEmpresa = carpetaEmpresa(QStringLiteral("XAXX010101000")) + QStringLiteral("/tmp");
        QVERIFY(QDir().mkpath(tmpEmpresa));
        tocar(tmpEmpresa + QStringLiteral("/imagen.tmp"));
        // So does a file a save killed at its rename left written aside.
        const QString xmlEmpresa = carpetaEmpresa(QStringLiteral("XAXX010101000")) + QStringLiteral("/xml");
        QVERIFY(QDir().mkpath(xmlEmpresa));
        // The name is that of a finished file plus a random ending. It is the only file in the
        // folder, so the last check expects the listing to be empty.
        tocar(xmlEmpresa + QStringLiteral("/7-A.xml.Qw3rT9"));

        PresentacionRegistrada ventana;
        CargarSesion(&ventana);

        QCOMPARE(errores(), 0);
        const Entorno &e = entorno();
        QVERIFY(ventana.version.startsWith(QStringLiteral("Versión ")));
        QCOMPARE(barraEstado().Panel1, m_base->conexion().RutaBase);
        QCOMPARE(barraEstado().Panel2, QStringLiteral("Tienda 3"));
        QCOMPARE(barraEstado().Panel5, QString::number(QDate::currentDate().year()));
        QCOMPARE(barraEstado().Panel6, QStringLiteral("PEPE"));
        QCOMPARE(barraEstado().ImagenPanel1, m_base->tipo() == TipoBase::Access ? 1 : 2);
        QCOMPARE(barraEstado().ImagenPanel6, 10);
        QCOMPARE(e.empresa.Rfc, QStringLiteral("XAXX010101000"));
        QCOMPARE(e.carpetas.Empresa, carpetaEmpresa(QStringLiteral("XAXX010101000")));
        QCOMPARE(e.permisosUsuario.Facturas, QStringLiteral("SSN"));
        QCOMPARE(e.permisosUsuario.PermisosMenu, QString(200, QLatin1Char('1')));
        QCOMPARE(e.carpetas.ArchivosCFD.size(), 10);
        QCOMPARE(e.carpetas.ArchivosCFD.at(4), QStringLiteral("donat11.xsd"));
        // The position matters, not just the presence: archivosSatEnLaCarpeta takes the first name
        // of each list as the entry stylesheet.
        QCOMPARE(e.carpetas.ArchivosCFDi.at(0), QStringLiteral("cadenaoriginal_3_2.xslt"));
        QCOMPARE(e.carpetas.ArchivosCFDi.at(1), QStringLiteral("cfdv22.xsd"));
        QCOMPARE(e.seriesPredeterminadas.FoliosFacturas, 2);
        QCOMPARE(e.seriesPredeterminadas.Remisiones, QStringLiteral("R"));
        // PEPE has no row of terminal settings here, so both series can only come from the default
        // just checked.
        QCOMPARE(sesionTpv().configuracionTpv.Ticket.Serie, QStringLiteral("R"));
        QCOMPARE(sesionTpv().configuracionTpv.Actual.Serie, QStringLiteral("R"));
        QCOMPARE(e.sesion.MuchosProductos, false);
        QCOMPARE(ventana.titulo, QStringLiteral("ACME COMERCIAL SA DE CV"));
        QCOMPARE(ventana.logotipo, QString()); // no logo: the built-in picture stays
        QCOMPARE(e.sesion.Almacenes, QStringList({"ALMACEN1", "ALMACEN2", "ALMACEN3", "ALMACEN4", "ALMACEN5"}));
        QCOMPARE(e.sesion.PermitirGuardar, true);
        QVERIFY(!QFile::exists(viejo));
        QVERIFY(QFile::exists(tmpEmpresa + QStringLiteral("/imagen.tmp")));
        QCOMPARE(QDir(xmlEmpresa).entryList(QDir::Files), QStringList());
    }

    // A data folder the session loads in for the first time gets the tax
    // authority's files in both schema folders: every name of their lists,
    // and entry stylesheets that give the cadena original the tax
    // authority's own stylesheets give. What is there already stays.
    void archivosSatEnLaCarpeta_data()
    {
        QTest::addColumn<bool>("cfdi");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("original");
        QTest::newRow("CFDI 3.2") << true << QStringLiteral("cfdi-factura.xml")
                                  << QStringLiteral("cfd/3/cadenaoriginal_3_2/cadenaoriginal_3_2.xslt");
        QTest::newRow("CFD 2.2") << false << QStringLiteral("cfd-axxa.xml")
                                 << QStringLiteral("cfd/2/cadenaoriginal_2_0/cadenaoriginal_2_2.xslt");
    }

    // Compares two transformations of the same document: one with the stylesheet the load put in
    // the data folder, the other with the tax authority's own. Equal output is what counts, so the
    // two stylesheets may differ in their text.
    void archivosSatEnLaCarpeta()
    {
        QFETCH(bool, cfdi);
        QFETCH(QString, documento);
        QFETCH(QString, original);
        sesion(QStringLiteral("ADMINISTRADOR"), true);
        empresa({{"rfc", "AAA010101AAA"}});
        CargarSesion(nullptr);
        // Compares all the texts and not only the errors, so a mere notice from placing the files
        // would fail here as well.
        QCOMPARE(m_ui->textos(), QStringList());
        const Carpetas &c = entorno().carpetas;
        const QString carpeta = cfdi ? c.EsquemasCFDi : c.EsquemasCFD;
        QCOMPARE(carpeta,
                 m_base->carpeta()
                     + (cfdi ? QStringLiteral("/Inicio/EsquemasCFDi") : QStringLiteral("/Inicio/EsquemasCFD")));
        for (const QString &nombre : cfdi ? c.ArchivosCFDi : c.ArchivosCFD)
            QVERIFY2(QFileInfo(carpeta + QLatin1Char('/') + nombre).isFile(), qPrintable(nombre));
        QVERIFY(QFileInfo(carpeta
                          + QStringLiteral("/www.sat.gob.mx/sitio_internet/timbrefiscaldigital/"
                                           "cadenaoriginal_TFD_1_0.xslt"))
                    .isFile());

        // The directory macro is joined to the literal next to it at compile time, so it must
        // expand to a string literal; QStringLiteral does not accept anything else.
        QFile f(QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/fiscal/") + documento);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        const ResultadoXslt propia = TransformarXslt(
            carpeta + QLatin1Char('/') + (cfdi ? c.ArchivosCFDi : c.ArchivosCFD).first(), xml);
        const ResultadoXslt delSat = TransformarXslt(
            QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/") + original, xml);
        QCOMPARE(propia.falla, ResultadoXslt::Falla::Ninguna);
        // Guards the comparison that follows. Two empty outputs would also be equal, so the
        // reference is first checked to begin with the version of its document.
        QVERIFY(delSat.salida.startsWith(cfdi ? "||3.2|" : "||2.2|"));
        QCOMPARE(propia.salida, delSat.salida);

        // A file of the folder's own is never written over.
        const QString propio = carpeta + QStringLiteral("/ecc.xsd");
        // Replaces a file the first load placed with content of its own, then loads again. If the
        // load copied files without looking at what is there, the marker text would be lost.
        QFile cambiado(propio);
        QVERIFY(cambiado.open(QIODevice::WriteOnly));
        cambiado.write("<propio/>");
        // Closing writes the buffered text to disk, so the second load finds the changed file and
        // not an empty one.
        cambiado.close();
        CargarSesion(nullptr);
        QFile leido(propio);
        QVERIFY(leido.open(QIODevice::ReadOnly));
        QCOMPARE(leido.readAll(), QByteArray("<propio/>"));
        QCOMPARE(m_ui->textos(), QStringList());
    }

    // The status bar: the database's picture by its kind (a choice of neither
    // kind keeps the picture it had), the user's by the administrator flag.
    void valoresBarraEstado_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<int>("imagenBase");
        QTest::addColumn<int>("imagenUsuario");
        QTest::newRow("archivo-administrador") << "Access" << true << 1 << 9;
        QTest::newRow("servidor-usuario") << "Sql" << false << 2 << 10;
        QTest::newRow("ninguna") << "" << false << 7 << 10;
    }

    // Fills the connection and session by hand and calls LlenarBarraEstado directly, so each row
    // gives the same result whichever kind of database the run uses.
    void valoresBarraEstado()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, administrador);
        Conexion c;
        c.Tipo = tipo;
        c.Access = tipo == QLatin1String("Access");
        c.SqlServer = tipo == QLatin1String("Sql");
        c.RutaBase = QStringLiteral("/datos/empresa.mdb");
        Sesion s;
        s.Usuario = QStringLiteral("PEPE");
        s.Tienda = 4;
        s.Administrador = administrador;
        BarraEstado anterior;
        // A value that neither kind of database gives. In the row "ninguna" both flags are false,
        // so the 7 must come through unchanged; in the others it must be replaced by 1 or 2.
        anterior.ImagenPanel1 = 7;

        const BarraEstado b = LlenarBarraEstado(c, s, anterior);

        QCOMPARE(b.Panel1, QStringLiteral("/datos/empresa.mdb"));
        QCOMPARE(b.Panel2, QStringLiteral("Tienda 4"));
        QCOMPARE(b.Panel5, QString::number(QDate::currentDate().year()));
        QCOMPARE(b.Panel6, QStringLiteral("PEPE"));
        QTEST(b.ImagenPanel1, "imagenBase");
        QTEST(b.ImagenPanel6, "imagenUsuario");
    }

    // A failing step shows its error once and the steps after it still run.
    void pasoFallido_data()
    {
        // Each row drops one table, so that a different step of the load fails each time. The
        // checks are the same for all rows except where the missing table itself decides the
        // value.
        QTest::addColumn<QString>("tabla");
        QTest::newRow("sin-usuarios") << "usuarios";
        QTest::newRow("sin-series") << "series";
        QTest::newRow("sin-configurar") << "configurar";
        QTest::newRow("sin-productos") << "productos";
    }

    void pasoFallido()
    {
        QFETCH(QString, tabla);
        sesion(QStringLiteral("ADMINISTRADOR"), true);
        entorno().sesion.EntradaDirecta = true;
        empresa({{"rfc", "AAA010101AAA"}, {"nombre", "EMPRESA DE PRUEBA"}});
        ddl(QStringLiteral("drop table ") + tabla);
        // The step that counts products would set this to false. With the table productos gone
        // that step fails before it can, so true remains in that row alone.
        entorno().sesion.MuchosProductos = true;

        PresentacionRegistrada ventana;
        CargarSesion(&ventana);

        QCOMPARE(errores(), 1);
        const Entorno &e = entorno();
        QCOMPARE(e.empresa.Nombre, QStringLiteral("EMPRESA DE PRUEBA"));
        QCOMPARE(e.carpetas.Empresa, carpetaEmpresa(QStringLiteral("AAA010101AAA")));
        QCOMPARE(e.sesion.MuchosProductos, tabla == QLatin1String("productos"));
        // "T,N,C" shows that the terminal settings were loaded. When `configurar` is missing they
        // stay as init left them, with a null text.
        QCOMPARE(sesionTpv().configuracionTpv.TiposPermitidos,
                 tabla == QLatin1String("configurar") ? QString() : QStringLiteral("T,N,C"));
        QCOMPARE(ventana.titulo, QStringLiteral("EMPRESA DE PRUEBA"));
        QCOMPARE(e.carpetas.Logotipo, carpetaEmpresa(QStringLiteral("AAA010101AAA")) + QStringLiteral("/tmp/logo.tmp"));
        QCOMPARE(e.sesion.Almacenes.size(), 5);
        QCOMPARE(e.sesion.PermitirGuardar, true);
        // The failure reached the company's error log.
        QCOMPARE(QDir(e.carpetas.Errores).entryList(QDir::Files).size(), 1);
    }

    // Rights of a user without a `usuarios` row: all for the set-up session
    // entered without a login, none for anybody else.
    void permisosSinFila_data()
    {
        QTest::addColumn<bool>("entradaDirecta");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QString>("dato");
        QTest::newRow("entrada-directa") << true << QString(255, QLatin1Char('1')) << "SSS"
                                         << "S";
        QTest::newRow("usuario-sin-fila") << false << QString() << ""
                                          << "";
    }

    void permisosSinFila()
    {
        QFETCH(bool, entradaDirecta);
        QFETCH(QString, menu);
        QFETCH(QString, modulo);
        QFETCH(QString, dato);
        // Starts from rights that neither row expects: "NNN" must turn into "SSS" or into empty
        // text. A reading that left the earlier rights alone would fail in both rows.
        PermisosUsuario anteriores;
        anteriores.Clientes = QStringLiteral("NNN");
        anteriores.AplicarSeriesEnFacturas = QStringLiteral("S");

        const PermisosLeidos leidos = LeerPermisos(bd(), QStringLiteral("ADMINISTRADOR"), entradaDirecta, anteriores);

        QVERIFY(leidos.fallos.isEmpty());
        const PermisosUsuario &p = leidos.permisos;
        QCOMPARE(p.PermisosMenu, menu);
        QCOMPARE(p.Clientes, modulo);
        QCOMPARE(p.FoliosNotas, modulo);
        QCOMPARE(p.ModificarCosto, dato);
        QCOMPARE(p.AplicarSeriesEnFacturas, QStringLiteral("S")); // not touched without a row
    }

    // Rights that cannot be read grant nothing: a failed reload clears the
    // menu, module and data rights of the previous load; the series
    // restriction only narrows, so it stays.
    void permisosIlegibles()
    {
        ddl(QStringLiteral("drop table usuarios"));
        PermisosUsuario anteriores;
        anteriores.PermisosMenu = QString(200, QLatin1Char('1'));
        anteriores.Facturas = QStringLiteral("SSS");
        anteriores.Clientes = QStringLiteral("SSS");
        anteriores.ModificarCosto = QStringLiteral("S");
        anteriores.ModificarCredito = QStringLiteral("S");
        anteriores.AplicarSeriesEnFacturas = QStringLiteral("S");
        anteriores.SerieFacturacion1 = QStringLiteral("A");

        const PermisosLeidos leidos = LeerPermisos(bd(), QStringLiteral("ANA"), false, anteriores);

        // A missing table is one failure for the whole reading. permisosConFila shows the other
        // case, where each missing column counts separately.
        QCOMPARE(leidos.fallos.size(), 1);
        const PermisosUsuario &p = leidos.permisos;
        QCOMPARE(p.PermisosMenu, QString());
        QCOMPARE(p.Facturas, QString());
        QCOMPARE(p.Clientes, QString());
        QCOMPARE(p.ModificarCosto, QString());
        QCOMPARE(p.ModificarCredito, QString());
        QCOMPARE(p.AplicarSeriesEnFacturas, QStringLiteral("S"));
        QCOMPARE(p.SerieFacturacion1, QStringLiteral("A"));
    }

    // A row: every column cleaned; a column missing from an older database
    // is a failure of its own and grants nothing, and the columns after it
    // are still read. The load shows each failure.
    void permisosConFila()
    {
        // The stored texts hold blanks and apostrophes on purpose. Cleaning turns " 10'1 " into
        // "101" and "S'N" into "SN".
        InsertarFilaValida(bd(), QStringLiteral("usuarios"),
                           {{"usuario", "ANA"},
                            {"permisos", " 10'1 "},
                            {"clientes", "S'N"},
                            {"aplicarseriesenfacturas", "S"},
                            {"seriefacturacion9", "Z"}});
        ddl(QStringLiteral("alter table usuarios drop column marcas"));
        ddl(QStringLiteral("alter table usuarios drop column lineas"));
        PermisosUsuario anteriores;
        anteriores.Marcas = QStringLiteral("SSS");

        const PermisosLeidos leidos = LeerPermisos(bd(), QStringLiteral("ANA"), false, anteriores);

        QCOMPARE(leidos.fallos.size(), 2);
        const PermisosUsuario &p = leidos.permisos;
        QCOMPARE(p.PermisosMenu, QStringLiteral("101"));
        QCOMPARE(p.Clientes, QStringLiteral("SN"));
        QCOMPARE(p.Marcas, QString());
        QCOMPARE(p.AplicarSeriesEnFacturas, QStringLiteral("S"));
        QCOMPARE(p.SerieFacturacion9, QStringLiteral("Z"));

        sesion(QStringLiteral("ANA"), false);
        // The session begins with the right "SSS" for Marcas, whose column is gone. The load must
        // clear it, or a user would keep a right that can no longer be read.
        entorno().permisosUsuario = anteriores;
        CargarSesion(nullptr);
        // One message for each dropped column. The company table has no row here, which adds no
        // error, as empresaSinFila checks.
        QCOMPARE(errores(), 2);
        QCOMPARE(entorno().permisosUsuario.Clientes, QStringLiteral("SN"));
        QCOMPARE(entorno().permisosUsuario.Marcas, QString());
    }

    // More than 20000 products make a large catalog.
    void muchosProductos_data()
    {
        QTest::addColumn<int>("productos");
        QTest::addColumn<bool>("muchos");
        QTest::newRow("ninguno") << 0 << false;
        QTest::newRow("20000") << 20000 << false;
        QTest::newRow("20001") << 20001 << true;
    }

    void muchosProductos()
    {
        QFETCH(int, productos);
        QFETCH(bool, muchos);
        // Zero needs no insert, and the recursive statement could not express it: its first row is
        // produced before the limit is tested, so a limit of 0 would still add one product.
        if (productos > 0) {
            // Two forms of the same insert, of which sql() gives the one for the database in use.
            // Both take the count as their only parameter and create the codes P1 to Pn in one
            // statement, which is much quicker than 20001 separate inserts. In the recursive form
            // i grows while it is below the limit, so a limit of 20000 gives exactly 20000 rows.
            const QString sql = bd().sql(
                QStringLiteral("insert into productos (codigo, marca, linea, status) "
                               "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                               "select 'P' || i, 1, 1, 'ALTA' from n"),
                QStringLiteral("insert into productos (codigo, marca, linea, status) "
                               "select 'P' || i, 1, 1, 'ALTA' from generate_series(1, ?) as i"));
            bd().ejecutar(sql, {productos});
        }

        QCOMPARE(RevisarMuchosProductos(bd()), muchos);
    }

    // A product-code change is pending only when both codes are filled; the
    // load then shows the change window.
    void cambioCodigos_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<bool>("pendiente");
        QTest::newRow("ambos") << "A-1"
                               << "B-1" << true;
        QTest::newRow("solo-actual") << "A-1"
                                     << "" << false;
        QTest::newRow("solo-nuevo") << ""
                                    << "B-1" << false;
    }

    void cambioCodigos()
    {
        QFETCH(QString, actual);
        QFETCH(QString, nuevo);
        QFETCH(bool, pendiente);
        empresa({{"codigo actual", actual}, {"codigo nuevo", nuevo}});
        int mostrada = 0;
        // Counts calls in place of opening the change window. The return value and the count are
        // checked together, since the step must both report a pending change and show it.
        manejadores().cambioCodigos = [&] { ++mostrada; };

        QCOMPARE(RevisarCambioCodigos(bd()), pendiente);
        QCOMPARE(mostrada, pendiente ? 1 : 0);
    }

    // Only "*.tmp" files of the folder itself, whatever the case of the ending.
    void borrarTemporales()
    {
        QTemporaryDir dir;
        tocar(dir.filePath(QStringLiteral("a.tmp")));
        tocar(dir.filePath(QStringLiteral("QUVA1F.TMP")));
        tocar(dir.filePath(QStringLiteral("notas.txt")));
        // The folder has to exist before the file inside it is created. That file must survive,
        // which shows that the deletion does not go down into subfolders.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        tocar(dir.filePath(QStringLiteral("sub/b.tmp")));

        BorrarTemporales(dir.path());

        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("notas.txt")});
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("sub/b.tmp"))));
        BorrarTemporales(dir.filePath(QStringLiteral("no-existe"))); // nothing to do, nothing shown
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // One logo slides right, then the other slides left, by turns.
    void marquesina_data()
    {
        QTest::addColumn<int>("pasos");
        QTest::addColumn<bool>("visible1");
        QTest::addColumn<int>("izquierda1");
        QTest::addColumn<int>("izquierda2");
        QTest::newRow("inicio") << 0 << true << 225 << 4635;
        QTest::newRow("primer-paso") << 1 << true << 240 << 4635;
        // Each step moves the visible logo by 15, and the way from 225 to 4635 is 4410, so 294
        // steps bring the first logo exactly to its end.
        QTest::newRow("uno-al-final") << 294 << true << 4635 << 4635;
        // The turn takes a step of its own: the first logo is hidden and put back at 245, not at
        // its initial 225, while the second has not moved yet. It starts moving at step 296, from
        // 4635 to 4620.
        QTest::newRow("cambio-a-dos") << 295 << false << 245 << 4635;
        QTest::newRow("dos-se-mueve") << 296 << false << 245 << 4620;
        // The second logo covers the same 4410 in 294 steps, counted from the turn: 295 + 294 =
        // 589.
        QTest::newRow("dos-al-final") << 589 << false << 245 << 225;
        // At the second turn the first logo shows again from 245, and the second is put back at
        // 4615, not at its initial 4635. Later rounds therefore start from other positions than
        // the first one.
        QTest::newRow("cambio-a-uno") << 590 << true << 245 << 4615;
    }

    void marquesina()
    {
        QFETCH(int, pasos);
        QFETCH(bool, visible1);
        QFETCH(int, izquierda1);
        QFETCH(int, izquierda2);
        // Starts from the default values, so the row with 0 steps checks those values themselves.
        Marquesina m;
        for (int i = 0; i < pasos; ++i)
            PasoMarquesina(m);
        QCOMPARE(m.visible1, visible1);
        QCOMPARE(m.izquierda1, izquierda1);
        QCOMPARE(m.izquierda2, izquierda2);
    }

    // The window shows the legal name and the logo, or keeps its built-in
    // picture without one.
    void ventana_data()
    {
        QTest::addColumn<bool>("conLogotipo");
        QTest::addColumn<QString>("captura");
        QTest::newRow("sin-logotipo") << false << "mdiiniciopresentacion.png";
        QTest::newRow("con-logotipo") << true << "mdiiniciopresentacion-logotipo.png";
    }

    void ventana()
    {
        QFETCH(bool, conLogotipo);
        QFETCH(QString, captura);
        sesion(QStringLiteral("ADMINISTRADOR"), true);
        QVariantMap fila{{"rfc", "AAA010101AAA"}, {"nombre", "FERRETERÍA LA ESCUADRA SA DE CV"}};
        // Without a logo the column is left out of the row altogether, and the window must then
        // keep the picture it was built with.
        if (conLogotipo)
            fila.insert(QStringLiteral("logotipo"), imagenPng());
        empresa(fila);

        // The window runs the session load itself, with no call to CargarSesion here. The session
        // and the company row must therefore be ready before this line.
        MDIInicioPresentacion ventana;
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));

        QCOMPARE(errores(), 0);
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Veltrano"));
        QCOMPARE(ventana.Titulo->text(), QStringLiteral("FERRETERÍA LA ESCUADRA SA DE CV"));
        QVERIFY(ventana.Version->text().startsWith(QStringLiteral("Versión ")));
        QCOMPARE(ventana.conLogotipo(), conLogotipo);
        QVERIFY(ventana.Image1->isVisible());
        QVERIFY(!ventana.Image2->isVisible());

        // Pictures are saved only in the run over the Access kind of database, so a run over the
        // server does not write the same files again.
        if (m_base->tipo() == TipoBase::Access) {
            QVERIFY(ventana.grab().save(CarpetaCapturas() + QLatin1Char('/') + captura));
        }
    }

    // The main window's load shows the splash window, which loads the
    // session, and takes it down again.
    void ventanaPrincipal()
    {
        sesion(QStringLiteral("ADMINISTRADOR"), true);
        empresa({{"rfc", "AAA010101AAA"}, {"nombre", "EMPRESA"}});

        // Building the main window is enough to run the whole load; it is not shown here.
        MDIInicio principal;

        QCOMPARE(errores(), 0);
        QCOMPARE(entorno().empresa.Nombre, QStringLiteral("EMPRESA"));
        QCOMPARE(entorno().sesion.Almacenes.size(), 5);
        // topLevelWidgets() also lists hidden windows, so the splash window must really be
        // destroyed or detached from the list, not just hidden.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<MDIInicioPresentacion *>(w));
    }
};

// The class has Q_OBJECT but is declared in a .cpp file, so its generated moc code must be
// included below the class definition; otherwise the test slots would not be found and the program
// would not link.
VELTRANO_PRUEBA(TstCargaSesion)
#include "tst_cargasesion.moc"
