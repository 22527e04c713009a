#include "app/inicio/inicio.h"
#include "app/ventanaprincipal/barraestado.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "app/ventanaprincipal/menuprincipal.h"
#include "baseprueba.h"
#include "capturas.h"
#include "common/sesion/entorno.h"
#include "empresademoprueba.h"
#include "enpantalla.h"
#include "instalacionprueba.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/esquema/esquema.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "registropruebas.h"
#include "sales/listafacturas/frmfacturas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <QtTest>

#include <functional>

// The program as a user first meets it, on a real screen of 1024x768 with a
// window manager (the test runs under xvfb-run with openbox): the demo
// company's main window, every menu entry that has a window opened and
// closed again, each one on the screen, at least its layout's minimum size
// and speaking Spanish; then the end of the run lets go of every connection.
class TstArranque : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    QStringList m_fallas;
    QStringList m_revisadas;

    static QRect pantalla() { return QGuiApplication::primaryScreen()->geometry(); }

    // The texts of Qt's standard buttons, as they read untranslated.
    static bool textoEnIngles(QString texto)
    {
        static const QStringList ingles = {
            QStringLiteral("OK"),     QStringLiteral("Cancel"),     QStringLiteral("Close"),    QStringLiteral("Yes"),
            QStringLiteral("Apply"),  QStringLiteral("Save"),       QStringLiteral("Open"),     QStringLiteral("Help"),
            QStringLiteral("Reset"),  QStringLiteral("Discard"),    QStringLiteral("Abort"),    QStringLiteral("Retry"),
            QStringLiteral("Ignore"), QStringLiteral("Yes to All"), QStringLiteral("No to All")};
        return ingles.contains(texto.remove(QLatin1Char('&')).trimmed());
    }

    void anotar(const QString &nombre, const QString &falla) { m_fallas << nombre + QStringLiteral(": ") + falla; }

    // Under load the window manager may still be placing a window (or the
    // main window whose area sizes a child) when it shows: its size counts
    // once it stayed the same over two turns of the event loop, or after two
    // seconds.
    static void esperarTamanoEstable(const QWidget *ventana)
    {
        QElapsedTimer reloj;
        reloj.start();
        // The place too: a loaded window manager frames and moves a new
        // window a moment after it is shown.
        QRect antes = ventana->frameGeometry();
        for (int iguales = 0; iguales < 2 && reloj.elapsed() < 2000;) {
            QTest::qWait(25);
            iguales = ventana->frameGeometry() == antes ? iguales + 1 : 0;
            antes = ventana->frameGeometry();
        }
    }

    // The checks of one open window: `marco` is what it takes on the screen
    // (its frame, or its child window inside the main window's area).
    void revisar(const QString &nombre, QWidget *ventana, const QRect &marco, const QRect &limite)
    {
        m_revisadas << nombre;
        esperarTamanoEstable(ventana);
        if (const QString fuera = FueraDe(marco, limite); !fuera.isEmpty())
            anotar(nombre, fuera);
        const QSize minimo = ventana->minimumSizeHint();
        if (minimo.isValid() && (ventana->width() < minimo.width() || ventana->height() < minimo.height()))
            anotar(nombre, QStringLiteral("%1x%2, menor que su mínimo %3x%4")
                               .arg(ventana->width())
                               .arg(ventana->height())
                               .arg(minimo.width())
                               .arg(minimo.height()));
        const auto botones = ventana->findChildren<QAbstractButton *>();
        for (const QAbstractButton *b : botones)
            if (textoEnIngles(b->text()))
                anotar(nombre, QStringLiteral("botón en inglés \"%1\"").arg(b->text()));
    }

    // A modal window: `abrir` shows it and waits on it; it is checked and
    // closed from a timer meanwhile.
    void esperarModal(const QString &nombre, const std::function<void()> &abrir)
    {
        QPointer<QWidget> vista;
        QElapsedTimer reloj;
        reloj.start();
        QTimer vigia;
        vigia.setInterval(50);
        connect(&vigia, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == vista) {
                if (reloj.elapsed() > 20000) {
                    anotar(nombre, QStringLiteral("no se abrió o no se cerró"));
                    vigia.stop();
                }
                return;
            }
            if (!modal->isVisible() || !modal->windowHandle() || !modal->windowHandle()->isExposed())
                return;
            vista = modal;
            esperarTamanoEstable(modal);
            revisar(nombre, modal, modal->frameGeometry(), pantalla());
            centrada(nombre, modal);
            capturar(nombre);
            modal->close();
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
        });
        vigia.start();
        abrir();
        vigia.stop();
        QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == vista);
    }

    void abrirHija(MDIInicio &principal, const ItemMenu &item, const QString &menu)
    {
        const QString nombre = item.ventana.isEmpty() ? menu + QString::number(item.indice) : item.ventana;
        const int antes = principal.Area->subWindowList().size();
        esperarTamanoEstable(&principal);
        principal.ClickMenu(menu, item.indice);
        if (principal.Area->subWindowList().size() == antes) {
            anotar(nombre, QStringLiteral("no abrió una ventana hija"));
            return;
        }
        QMdiSubWindow *sub = principal.Area->subWindowList().constLast();
        QVERIFY(QTest::qWaitForWindowExposed(principal.windowHandle()));
        QTest::qWait(50);
        const QRect area(principal.Area->viewport()->mapToGlobal(QPoint(0, 0)), principal.Area->viewport()->size());
        const QRect marco(sub->mapToGlobal(QPoint(0, 0)), sub->size());
        revisar(nombre, sub->widget(), marco, area.intersected(pantalla()));
        if (!sub->isMaximized() && sub->size().boundedTo(sub->widget()->size()) == QSize(120, 28))
            anotar(nombre, QStringLiteral("abre como un cuadro de 120x28"));
        capturar(nombre);
        sub->close();
        QTRY_COMPARE(principal.Area->subWindowList().size(), antes);
    }

    // Usuarios and the list designer open centred over the main window
    // (inside the screen where it is larger).
    void centrada(const QString &nombre, const QWidget *ventana)
    {
        static const QStringList centradas = {QStringLiteral("FrmUsuarios"), QStringLiteral("MDIInicioFormato")};
        const MDIInicio *principal = MDIInicio::principal();
        if (!centradas.contains(nombre) || !principal)
            return;
        const QPoint d = ventana->frameGeometry().center() - principal->frameGeometry().center();
        if (qAbs(d.x()) > 30 || qAbs(d.y()) > 60)
            anotar(nombre,
                   QStringLiteral("no está centrada sobre la ventana principal (%1, %2)").arg(d.x()).arg(d.y()));
    }

    // Every window the walk opens, pictured only when pictures are asked for.
    void capturar(const QString &nombre)
    {
        if (!ImagenesPedidas())
            return;
        QTest::qWait(200);
        const QPixmap imagen = QGuiApplication::primaryScreen()->grabWindow(0);
        imagen.save(CarpetaCapturas() + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        EmpezarInstalacionDePrueba(m_config);
        // The real screen of a user, never the offscreen stand-in.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(pantalla().size(), QSize(1024, 768));
        PrepararAplicacion(*qApp);
        InstalarPrograma();
    }

    // Qt's own date picker speaks Spanish whatever the machine's settings
    // (the test runs under the C locale): its month and the weekdays.
    void calendarioEnEspanol()
    {
        QDateEdit caja;
        caja.setCalendarPopup(true);
        caja.setDate(QDate(2026, 12, 19));
        caja.move(300, 200);
        caja.show();
        QVERIFY(QTest::qWaitForWindowActive(&caja));
        // A click on the box's arrow opens the picker.
        QTest::mouseClick(&caja, Qt::LeftButton, {}, QPoint(caja.width() - 6, caja.height() / 2));
        QCalendarWidget *calendario = caja.calendarWidget();
        QVERIFY(calendario);
        QTRY_VERIFY(calendario->isVisible());
        auto *mes = calendario->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(mes);
        QCOMPARE(mes->text(), QStringLiteral("diciembre"));
        QCOMPARE(calendario->locale().dayName(1, QLocale::LongFormat), QStringLiteral("lunes"));
        capturar(QStringLiteral("calendario"));
        calendario->window()->hide();
    }

    // Qt's own texts speak Spanish: the standard buttons and a text box's
    // context menu.
    void textosDeQtEnEspanol()
    {
        QMessageBox caja;
        caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Close);
        QCOMPARE(caja.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
        QCOMPARE(caja.button(QMessageBox::Close)->text().remove(QLatin1Char('&')), QStringLiteral("Cerrar"));
        QLineEdit caja2;
        std::unique_ptr<QMenu> menu(caja2.createStandardContextMenu());
        QVERIFY(!menu->actions().isEmpty());
        QCOMPARE(menu->actions().first()->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0),
                 QStringLiteral("Deshacer"));
    }

    void recorrerMenus()
    {
        m_base = std::make_unique<BasePrueba>();
        CargarEmpresaDemo(m_base->bd());
        FijarSesionPrueba(*m_base);
        InterfazGuion &guion = InterfazGuion::instalar();

        AbrirVentanaPrincipal();
        QPointer<MDIInicio> principal = MDIInicio::principal();
        QVERIFY(principal);
        QVERIFY(QTest::qWaitForWindowExposed(principal));
        QTRY_VERIFY(pantalla().contains(principal->frameGeometry()));
        revisar(QStringLiteral("MDIInicio"), principal, principal->frameGeometry(), pantalla());
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(CarpetaCapturas() + QStringLiteral("/MDIInicio.png"));

        for (const MenuPrincipal &menu : MenusPrincipales()) {
            for (const ItemMenu &item : menu.items) {
                if (item.separador() || !item.submenu.isEmpty())
                    continue;
                QString ventana = item.ventana;
                if (menu.nombre == QLatin1String("mnuReg") && item.indice == 24)
                    ventana = PantallaTpv(sesionTpv().configuracionTpv.PantallaPorDefaultEnTpv);
                const std::optional<VentanaMenu> v = BuscarVentanaMenu(ventana);
                if (!v || !v->crear)
                    continue;
                if (v->apertura == Apertura::SinBloquear)
                    abrirHija(*principal, item, menu.nombre);
                else
                    esperarModal(ventana, [&] { principal->ClickMenu(menu.nombre, item.indice); });
            }
        }

        // The invoice window over the invoice list, and the list designer
        // (Ctrl+F9) over the customer list.
        principal->ClickMenu(QStringLiteral("mnuReg"), 8);
        auto *facturas = qobject_cast<FrmFacturas *>(principal->VentanaActiva());
        QVERIFY(facturas);
        esperarModal(QStringLiteral("FrmFacturasA"), [&] { facturas->AbrirAltas(); });
        // Every document window over its list, as the keys open it: Insert
        // for a new one, Enter on the list's first row for a stored one.
        for (int indice : {1, 2, 3, 5, 6, 7, 8, 10, 12, 17, 18, 20, 22}) {
            principal->ClickMenu(QStringLiteral("mnuReg"), indice);
            auto *lista = qobject_cast<VentanaLista *>(principal->VentanaActiva());
            QVERIFY2(lista, qPrintable(QString::number(indice)));
            const QString nombre = lista->objectName();
            esperarModal(nombre + QStringLiteral("-alta"), [&] { QTest::keyClick(lista->Fg1, Qt::Key_Insert); });
            if (lista->Fg1->filas() > lista->Fg1->filasFijas()) {
                lista->Fg1->setFocus();
                esperarModal(nombre + QStringLiteral("-cambio"), [&] { QTest::keyClick(lista->Fg1, Qt::Key_Return); });
            }
            principal->Area->closeAllSubWindows();
            QTRY_VERIFY(principal->Area->subWindowList().isEmpty());
        }
        principal->ClickMenu(QStringLiteral("mnuCat"), 1);
        auto *clientes = qobject_cast<VentanaLista *>(principal->VentanaActiva());
        QVERIFY(clientes);
        esperarModal(QStringLiteral("MDIInicioFormato"),
                     [&] { QTest::keyClick(clientes->Fg1, Qt::Key_F9, Qt::ControlModifier); });
        principal->Area->closeAllSubWindows();
        QTRY_VERIFY(principal->Area->subWindowList().isEmpty());

        QVERIFY2(m_fallas.isEmpty(), qPrintable(m_fallas.join(QLatin1Char('\n'))));
        for (const char *nombre : {"FrmUsuarios", "FrmClientes", "FrmFacturasA", "MDIInicioFormato"})
            QVERIFY2(m_revisadas.contains(QLatin1String(nombre)), qPrintable(m_revisadas.join(QLatin1Char(' '))));

        principal->close();
        QTRY_VERIFY(!principal);
        instalarUi(nullptr);
        Q_UNUSED(guion)
    }

    // The end of the run lets go of every connection before the application
    // object goes: none is left for the static session to close afterwards.
    void finDelPrograma()
    {
        TerminarPrograma();
        m_base.reset();
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
        QCOMPARE(entorno().base.abierta(), false);
    }
};

VELTRANO_PRUEBA(TstArranque)
#include "tst_arranque.moc"
