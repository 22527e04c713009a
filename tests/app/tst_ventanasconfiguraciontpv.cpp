// The point of sale's two settings windows reached as a user reaches them, on
// the demo company: "&Utilerias" > "Configurar" (and its Ctrl+O) opens the
// terminal settings of the logged user, the drop-down of the toolbar's "Pv"
// button the store's ticket data, each modal and over the main window.
#include "app/ventanaprincipal/barraherramientas.h"
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/configuraciontpv/mdiinicioconfigurar.h"
#include "pos/datosticket/frmtpvticket.h"

#include "alabrirse.h"
#include "baseprueba.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TstVentanasConfiguracionTpv : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init()
    {
        SesionLimpia::reiniciar();
        sesionTpv() = SesionTpv{};
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
        EntrarEmpresaDemo(*m_base);
    }

    void cleanup()
    {
        QCOMPARE(m_ui->faltantes(), 0);
        SesionLimpia::reiniciar();
        sesionTpv() = SesionTpv{};
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // Each way in opens its window modally, filled for the session; the
    // pictures are taken over the main window at 1024x768.
    void abrirDesdeMenus_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::newRow("utilerias-configurar") << "menu";
        QTest::newRow("ctrl-o") << "atajo";
        QTest::newRow("desplegable-pv") << "barra";
    }

    void abrirDesdeMenus()
    {
        QFETCH(QString, camino);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QString valor, titulo;
        bool modal = false;
        const auto mirar = [&](QDialog &d, const QString &nombre) {
            titulo = d.windowTitle();
            modal = d.isModal();
            if (ImagenesPedidas())
                GuardarImagenSobre(v, d, nombre + QStringLiteral("-en-menu.png"));
            d.reject();
        };
        AlAbrirse<MDIInicioConfigurar> configurar([&](MDIInicioConfigurar &d) {
            valor = d.Usuario->currentText();
            mirar(d, QStringLiteral("MDIInicioConfigurar"));
        });
        AlAbrirse<FrmTpvTicket> ticket([&](FrmTpvTicket &d) {
            valor = d.Datos[1]->text();
            mirar(d, QStringLiteral("FrmTpvTicket"));
        });

        if (camino == QLatin1String("menu"))
            v.ClickMenu(QStringLiteral("mnuUtil"), 9);
        else if (camino == QLatin1String("atajo"))
            QTest::keySequence(&v, QKeySequence(QStringLiteral("Ctrl+O")));
        else
            v.Toolbar1->itemDesplegable(1, 1)->trigger();

        const bool esTicket = camino == QLatin1String("barra");
        QTRY_COMPARE(esTicket ? ticket.abiertos : configurar.abiertos, 1);
        QCOMPARE(esTicket ? configurar.abiertos : ticket.abiertos, 0);
        QVERIFY(modal);
        QCOMPARE(titulo, esTicket ? QStringLiteral("Datos Ticket") : QStringLiteral("Configurar  TPV"));
        QCOMPARE(valor, esTicket ? QStringLiteral("2") : QStringLiteral("ADMINISTRADOR"));
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // Esc as the window opens (on Salir) closes it, as Salir does.
    void escCierraConfigurar()
    {
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        QVERIFY(QTest::qWaitForWindowActive(&v));
        bool cerrada = false;
        AlAbrirse<MDIInicioConfigurar> configurar([&](MDIInicioConfigurar &d) {
            QTRY_VERIFY(d.Salir->hasFocus());
            QTest::keyClick(d.Salir, Qt::Key_Escape);
            cerrada = !d.isVisible();
            if (!cerrada)
                d.reject();
        });
        QTest::keySequence(&v, QKeySequence(QStringLiteral("Ctrl+O")));
        QTRY_COMPARE(configurar.abiertos, 1);
        QVERIFY(cerrada);
        QCOMPARE(m_ui->mostrados().size(), 0);
    }
};

VELTRANO_PRUEBA(TstVentanasConfiguracionTpv)
#include "tst_ventanasconfiguraciontpv.moc"
