// The add and edit windows of suppliers, agents, banks, lines and brands as
// the catalog lists reach them, by name through the window registry, and
// opened from their list windows: a row added and then changed; an add
// window that stores the number it shows does not open without one.
#include "catalogs/edicion/frmedicioncatalogo.h"
#include "catalogs/instalarcatalogos.h"
#include "catalogs/listas/frmcatalogo.h"
#include "common/sesion/entorno.h"
#include "lists/definiciones/definiciones.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

#include <QtTest>

#include <memory>

// Opens the catalog windows by registered name and through their lists, then checks what they show
// and store. Set-up opens a session, installs the catalog factories into the global handlers and
// grants permissions; clean-up puts the handlers back. The first test calls a factory directly,
// then again with its table dropped. The second drives modal windows from a timer queued
// beforehand, and checks both the table and the list's grid after each save.
class TstVentanasCatalogos : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Copy of the global handlers as they stood before installation, so that the factories
    // registered here do not leak into other tests.
    Manejadores m_antes;

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // Must be taken before InstalarCatalogos, or the copy would already hold the new factories
        // and restoring it would undo nothing.
        m_antes = manejadores();
        InstalarCatalogos();
        PermisosUsuario &p = entorno().permisosUsuario;
        // The loop goes through pointers so that the fields of the global environment themselves
        // are set, not copies of them.
        for (QString *permisos : {&p.Proveedores, &p.Agentes, &p.Bancos, &p.Lineas, &p.Marcas})
            *permisos = QStringLiteral("SSS");
        entorno().sesion.Usuario = QStringLiteral("JUAN");
    }

    void cleanup()
    {
        // Handlers go back while the session still exists; the session is released last.
        manejadores() = m_antes;
        m_sesion.reset();
    }

    void ventanas_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("tabla");
        // Only read for rows that name a table. The edit rows leave the table empty and end after
        // the opening checks, so their value here has no effect.
        QTest::addColumn<bool>("sinNumeroAbre");
        QTest::newRow("proveedores-a") << "FrmProveedoresA"
                                       << "Proveedores  ALTAS"
                                       << "proveedores" << true;
        QTest::newRow("proveedores-c") << "FrmProveedoresC"
                                       << "Proveedores  CAMBIOS"
                                       << "" << true;
        QTest::newRow("agentes-a") << "FrmAgentesA"
                                   << "Agentes  ALTAS"
                                   << "agentes" << false;
        QTest::newRow("agentes-c") << "FrmAgentesC"
                                   << "Agentes  CAMBIOS"
                                   << "" << true;
        QTest::newRow("bancos-a") << "FrmBancosA"
                                  << "Bancos  ALTAS"
                                  << "bancos" << true;
        QTest::newRow("bancos-c") << "FrmBancosC"
                                  << "Bancos  CAMBIOS"
                                  << "" << true;
        QTest::newRow("lineas-a") << "FrmLineasA"
                                  << "Líneas  ALTAS"
                                  << "lineas" << false;
        QTest::newRow("lineas-c") << "FrmLineasC"
                                  << "Líneas  CAMBIOS"
                                  << "" << true;
        QTest::newRow("marcas-a") << "FrmMarcasA"
                                  << "Marcas  ALTAS"
                                  << "marcas" << false;
        QTest::newRow("marcas-c") << "FrmMarcasC"
                                  << "Marcas  CAMBIOS"
                                  << "" << true;
    }

    void ventanas()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, tabla);
        QFETCH(bool, sinNumeroAbre);
        // An unregistered name gives an empty factory, which the next check reports before it
        // could be called.
        const FabricaVentana crear = manejadores().ventanas.value(nombre);
        QVERIFY(crear);
        {
            // The inner block destroys this window before the table is dropped, so the second part
            // starts with no window open on it.
            std::unique_ptr<QWidget> v(crear(nullptr));
            QVERIFY(v);
            QCOMPARE(v->objectName(), nombre);
            QTEST(v->windowTitle(), "titulo");
            QVERIFY(qobject_cast<QDialog *>(v.get()));
        }
        if (tabla.isEmpty())
            return;
        // The next number cannot be read: the error shows, and a window that
        // would store the number shown stays closed.
        m_sesion->bd().ejecutar(QStringLiteral("drop table ") + tabla);
        // Clears earlier messages so that the count of one below covers only the second opening.
        m_sesion->ui().limpiar();
        std::unique_ptr<QWidget> v(crear(nullptr));
        // A factory that refuses to open returns null. Agents, lines and brands are expected to do
        // so, while suppliers and banks still open; the critical message is expected in both
        // cases.
        QCOMPARE(bool(v), sinNumeroAbre);
        QCOMPARE(m_sesion->ui().mostrados().size(), 1);
        QCOMPARE(m_sesion->ui().ultimo().icono, Icono::Critico);
    }

    // From the list window: Insert opens the add window, whose save appends
    // the new row to the list; Enter on it opens the edit window, whose save
    // rewrites it.
    void desdeLaLista_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("proveedores") << "FrmProveedores"
                                     << "proveedores";
        QTest::newRow("agentes") << "FrmAgentes"
                                 << "agentes";
        QTest::newRow("bancos") << "FrmBancos"
                                << "bancos";
        QTest::newRow("lineas") << "FrmLineas"
                                << "lineas";
        QTest::newRow("marcas") << "FrmMarcas"
                                << "marcas";
    }

    void desdeLaLista()
    {
        QFETCH(QString, lista);
        QFETCH(QString, tabla);
        const BaseDatos &bd = m_sesion->bd();
        const CatalogoLista *c = CatalogoDeVentana(lista);
        QVERIFY(c);
        // The name is the second column selected; the checks below read it at column 2 of the
        // grid.
        const QString sentencia = QStringLiteral("select numero, nombre from %1 order by numero").arg(tabla);
        // Any stored definition under this caption is replaced, so the list runs the statement
        // above whatever the database held. This must come before the list window is built.
        bd.ejecutar(QStringLiteral("delete from tablas where tabla = ?"), {c->caption});
        bd.ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                   "seguridad, ordenar, extender, renglon, altura, posicion) "
                                   "values (?, ?, ?, ?, ?, '', '', '', 0, 0, 0, 0)"),
                    {c->caption, kUsuarioPredeterminado, sentencia, CadenaPredeterminada(bd, sentencia), sentencia});
        FrmCatalogo v(*c);
        {
            // The spy exists before show, so a count signalled during show is not lost. The wait
            // of up to 10 seconds is entered only when nothing has arrived yet.
            QSignalSpy espia(&v, &VentanaLista::filasContadas);
            v.show();
            QVERIFY(!espia.isEmpty() || espia.wait(10000));
        }
        const int antes = v.Fg1->filas();
        QStringList abiertas;
        // The modal window the list opens: filled, then saved.
        const auto alAbrirse = [&](const QString &nombre) {
            // The opening call blocks in the modal window's event loop, so the work is queued
            // first and runs inside that loop. The name is captured by value because this helper
            // has returned by the time the timer fires; the other captures belong to the test
            // function, which is still running.
            QTimer::singleShot(0, this, [&, nombre] {
                auto *w = qobject_cast<FrmEdicionCatalogo *>(QApplication::activeModalWidget());
                if (!w)
                    return;
                abiertas << w->objectName();
                if (nombre.isEmpty()) {
                    w->reject();
                    return;
                }
                const QMap<int, QString> proveedor = {{2, "ACM800101AB1"}, {3, "REFORMA"}, {4, "10"},
                                                      {6, "CENTRO"},       {7, "PUEBLA"},  {9, "PUEBLA"},
                                                      {10, "PUEBLA"},      {11, "MEXICO"}, {12, "72000"}};
                // Suppliers get these further fields filled before saving; the other catalogs are
                // saved with the name alone.
                if (tabla == QLatin1String("proveedores")) {
                    for (auto it = proveedor.cbegin(); it != proveedor.cend(); ++it)
                        w->Datos(it.key())->setText(it.value());
                }
                w->Datos(1)->setReadOnly(false);
                w->Datos(1)->setText(nombre);
                // A refused save leaves the window open, and closing it ends the modal loop, so
                // the test fails on its comparisons instead of hanging.
                if (!w->GuardarRegistro())
                    w->reject();
            });
        };
        // Queued before the window opens; in the opposite order AbrirAltas would block with nobody
        // to fill the window.
        alAbrirse(QStringLiteral("NUEVO"));
        v.AbrirAltas();
        QCOMPARE(abiertas, QStringList{c->ventanaAlta});
        QCOMPARE(v.Fg1->filas(), antes + 1);
        QCOMPARE(bd.escalar(QStringLiteral("select nombre from %1 where numero = 1").arg(tabla)).toString(),
                 QStringLiteral("NUEVO"));
        // The grid's current row must be the one just added, because AbrirCambios is called next
        // without selecting anything.
        QCOMPARE(v.Fg1->texto(v.Fg1->fila(), 2), QStringLiteral("NUEVO"));
        alAbrirse(QStringLiteral("CAMBIADO"));
        v.AbrirCambios();
        QCOMPARE(abiertas, (QStringList{c->ventanaAlta, c->ventanaCambio}));
        QCOMPARE(bd.escalar(QStringLiteral("select nombre from %1 where numero = 1").arg(tabla)).toString(),
                 QStringLiteral("CAMBIADO"));
        // The count is still one above the start: the edit rewrites the row in place and appends
        // none.
        QCOMPARE(v.Fg1->filas(), antes + 1);
        QCOMPARE(v.Fg1->texto(v.Fg1->fila(), 2), QStringLiteral("CAMBIADO"));
    }
};

VELTRANO_PRUEBA(TstVentanasCatalogos)
#include "tst_ventanascatalogos.moc"
