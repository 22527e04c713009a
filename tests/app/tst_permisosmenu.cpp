#include "app/ventanaprincipal/barraherramientas.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "app/ventanaprincipal/menuprincipal.h"
#include "app/ventanaprincipal/permisosmenu.h"
#include "common/sesion/entorno.h"
#include "platform/ui/interfazguion.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <QtTest>

namespace {

// The positions of the rights string that govern an item: block 1 mnuReg,
// 2 mnuCat, 3 mnuRte, 4 mnuUtil (character i of a block is item i).
const QList<int> kGobernadas = {
    1,   2,   3,   5,   6,   7,   8,   10,  12,  14,  15,  17,  18, 20, 22, 24, // mnuReg
    51,  52,  53,  55,  56,  58,  60,  62,  63,  65,  67,                       // mnuCat
    101, 102, 103, 106, 107, 108, 114, 115, 117, 118, 120, 122,                 // mnuRte
    151, 152, 154, 156, 157, 159, 161,                                          // mnuUtil
};

const char *const kBloques[] = {"mnuReg", "mnuCat", "mnuRte", "mnuUtil"};

QString unos(int n)
{
    return QString(n, QLatin1Char('1'));
}

QString con(QString texto, std::initializer_list<std::pair<int, char>> cambios)
{
    for (auto [posicion, caracter] : cambios)
        texto[posicion - 1] = QLatin1Char(caracter);
    return texto;
}

} // namespace

// The menu rights applied to the main window at each session load, and the
// toolbar state that follows them.
class TstPermisosMenu : public QObject
{
    Q_OBJECT

    InterfazGuion *m_ui = nullptr;
    QString m_permisos;
    bool m_administrador = false;
    bool m_servidor = false;

    std::unique_ptr<MDIInicio> abrir()
    {
        return std::make_unique<MDIInicio>([this](bool) {
            Entorno &e = entorno();
            e.permisosUsuario.PermisosMenu = m_permisos;
            e.sesion.Administrador = m_administrador;
            e.conexion.SqlServer = m_servidor;
            e.conexion.Access = !m_servidor;
        });
    }

    static QAction *itemDePosicion(const MDIInicio &v, int posicion)
    {
        return v.item(QString::fromLatin1(kBloques[(posicion - 1) / 50]), (posicion - 1) % 50 + 1);
    }

    // The positions whose items are enabled.
    static QList<int> habilitadas(const MDIInicio &v)
    {
        QList<int> lista;
        for (int p : kGobernadas) {
            if (itemDePosicion(v, p)->isEnabled())
                lista.append(p);
        }
        return lista;
    }

    static QList<int> todasMenos(const QList<int> &fuera)
    {
        QList<int> lista;
        for (int p : kGobernadas) {
            if (!fuera.contains(p))
                lista.append(p);
        }
        return lista;
    }

private Q_SLOTS:
    void init()
    {
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
        m_permisos.clear();
        m_administrador = false;
        m_servidor = false;
    }

    void cleanup()
    {
        QCOMPARE(m_ui->faltantes(), 0);
        SesionLimpia::reiniciar();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // The governed positions are exactly the non-separator items of the four
    // arrays.
    void posicionesGobernadas()
    {
        QList<int> posiciones;
        for (int b = 0; b < 4; ++b) {
            for (const ItemMenu &i : BuscarMenu(QString::fromLatin1(kBloques[b]))->items) {
                if (!i.separador())
                    posiciones.append(b * 50 + i.indice);
            }
        }
        QCOMPARE(posiciones, kGobernadas);
    }

    void cadenas_data()
    {
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<QList<int>>("habilitadas");
        QTest::newRow("255-unos") << unos(255) << false << false << kGobernadas;
        QTest::newRow("200-unos-igual-que-255") << unos(200) << false << false << kGobernadas;
        QTest::newRow("255-ceros") << QString(255, QLatin1Char('0')) << false << false << QList<int>{};
        QTest::newRow("vacia") << QString() << false << false << QList<int>{};
        // Block 4 only five characters long: items 1, 2 and 4 follow them,
        // the rest of the block is missing and disables.
        QTest::newRow("155") << unos(150) + QStringLiteral("10010") << false << false
                             << todasMenos({152, 156, 157, 159, 161});
        QTest::newRow("200-con-ceros-sueltos") << con(unos(200), {{8, '0'}, {58, '0'}, {114, '0'}, {161, '0'}}) << false
                                               << false << todasMenos({8, 58, 114, 161});
        // Only "1" enables.
        QTest::newRow("otros-caracteres")
            << con(unos(200), {{2, '2'}, {51, 'S'}, {108, ' '}}) << false << false << todasMenos({2, 51, 108});
        // Characters at separator positions and past the last item play no part.
        const QString ceros(200, QLatin1Char('0'));
        QTest::newRow("separadores-y-sobrantes")
            << con(ceros, {{1, '1'}, {4, '1'}, {25, '1'}, {68, '1'}}) << false << false << QList<int>{1};
        // The administrator flag does not widen the menu rights.
        QTest::newRow("administrador-sin-usuarios") << con(unos(200), {{67, '0'}}) << true << false << todasMenos({67});
        QTest::newRow("servidor") << unos(255) << false << true << todasMenos({151, 152});
        QTest::newRow("archivo") << con(unos(200), {{152, '0'}}) << false << false << todasMenos({152});
    }

    void cadenas()
    {
        QFETCH(QString, permisos);
        QFETCH(bool, administrador);
        QFETCH(bool, servidor);
        QFETCH(QList<int>, habilitadas);
        m_permisos = permisos;
        m_administrador = administrador;
        m_servidor = servidor;
        auto v = abrir();
        QCOMPARE(this->habilitadas(*v), habilitadas);
        // Button 1 follows "Punto de &Venta"; buttons 5 to 7 for an administrator.
        const BarraHerramientas *b = v->Toolbar1;
        QCOMPARE(b->boton(1)->isEnabled(), habilitadas.contains(24));
        for (int i : {5, 6, 7})
            QCOMPARE(b->boton(i)->isVisible(), administrador);
        // Never governed: the report and maintenance submenus, "&Ventana", "&?".
        for (const char *menu : {"mnuRte8", "mnuRte14", "mnuUtil4", "mnuVtna"}) {
            for (QAction *a : v->menu(QString::fromLatin1(menu))->actions())
                QVERIFY(a->isSeparator() || a->isEnabled());
        }
        QVERIFY(v->mnuPresenta->isEnabled());
    }

    // Each load starts from the states the last one left: a reload enables
    // again what the new string grants; buttons 5 to 7 stay once shown.
    void recarga()
    {
        m_permisos = QString(200, QLatin1Char('0'));
        m_administrador = true;
        auto v = abrir();
        QCOMPARE(habilitadas(*v), QList<int>{});
        m_permisos = unos(200);
        m_administrador = false;
        v->RecargarSesion();
        QCOMPARE(habilitadas(*v), kGobernadas);
        QVERIFY(v->Toolbar1->boton(1)->isEnabled());
        QVERIFY(v->Toolbar1->boton(7)->isVisible());
    }

    // A disabled item does nothing, also when its handler is called directly;
    // an item inside a disabled submenu neither.
    void itemDeshabilitadoNoAbre_data()
    {
        QTest::addColumn<int>("apagada");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("indice");
        QTest::newRow("item") << 1 << "mnuReg" << 1;
        QTest::newRow("submenu-de-reportes") << 106 << "mnuRte6" << 1;
        QTest::newRow("submenu-de-mantenimiento") << 154 << "mnuUtil4" << 7;
        QTest::newRow("guardar-en-servidor") << 0 << "mnuUtil" << 1;
    }

    void itemDeshabilitadoNoAbre()
    {
        QFETCH(int, apagada);
        QFETCH(QString, menu);
        QFETCH(int, indice);
        // "&Guardar" has its window: a stand-in that closes itself notes it.
        int guardados = 0;
        const FabricaVentana previa = SustituirVentanaMenu(QStringLiteral("MDIInicioGuardar"), [&](QWidget *padre) {
            ++guardados;
            auto *d = new QDialog(padre);
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        });
        auto respuestas = [&] { return guardados + int(m_ui->mostrados().size()); };
        m_permisos = apagada ? con(unos(200), {{apagada, '0'}}) : unos(200);
        m_servidor = apagada == 0;
        auto v = abrir();
        v->ClickMenu(menu, indice);
        QCOMPARE(respuestas(), 0);
        // With the right, the same item answers.
        m_permisos = unos(200);
        m_servidor = false;
        v->RecargarSesion();
        v->ClickMenu(menu, indice);
        QCOMPARE(respuestas(), 1);
        SustituirVentanaMenu(QStringLiteral("MDIInicioGuardar"), previa);
    }

    void itemPermitido_data()
    {
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<int>("bloque");
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("permitido");
        QTest::newRow("primero") << "1" << 0 << 1 << true;
        QTest::newRow("cero") << "0" << 0 << 1 << false;
        QTest::newRow("falta") << "1" << 0 << 2 << false;
        QTest::newRow("bloque-4") << unos(151) << 3 << 1 << true;
        QTest::newRow("bloque-4-falta") << unos(150) << 3 << 1 << false;
        QTest::newRow("indice-0") << unos(200) << 0 << 0 << false;
        QTest::newRow("indice-51-es-otro-bloque") << unos(200) << 0 << 51 << false;
        QTest::newRow("bloque-5") << unos(255) << 4 << 1 << false;
    }

    void itemPermitido()
    {
        QFETCH(QString, permisos);
        QFETCH(int, bloque);
        QFETCH(int, indice);
        QFETCH(bool, permitido);
        QCOMPARE(ItemPermitido(permisos, bloque, indice), permitido);
    }
};

VELTRANO_PRUEBA(TstPermisosMenu)
#include "tst_permisosmenu.moc"
