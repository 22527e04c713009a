/*
 * Keeps a backup schedule running from a window that lives mostly in the notification area. A
 * one-second timer calls revisar, which updates the countdown and, when a copy is due and allowed,
 * runs the copy dialog modally and starts the interval again. Showing or minimizing the window
 * sends it to the tray icon, whose menu or double click brings it back; closing it stops the timer
 * and so ends the schedule.
 */
#include "mdiiniciorespaldar.h"

#include "app/mantenimiento/mdiinicioguardar.h"
#include "app/mantenimiento/respaldos.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "platform/bloqueos.h"
#include "platform/ui/interfazusuario.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

MDIInicioRespaldar::MDIInicioRespaldar(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , Label1(new QLabel(this))
    , Respaldar(new QLineEdit(this))
    , Path(new QLabel(this))
    , CRONOMETRO(new QLabel(QStringLiteral("00:00:00"), this))
    , mnuPopup(new QMenu(this))
    , m_reloj(new QTimer(this))
    , m_iconoEspera(style()->standardIcon(QStyle::SP_DriveHDIcon))
    , m_iconoCopiando(style()->standardIcon(QStyle::SP_BrowserReload))
{
    setObjectName(QStringLiteral("MDIInicioRespaldar"));
    setWindowTitle(QStringLiteral("Respaldar base de datos"));
    setWindowIcon(m_iconoEspera);

    Label0 = new QLabel(QStringLiteral("GUARDAR COPIA DE RESPALDO CADA:"), this);
    Label0->setObjectName(QStringLiteral("Label0"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Respaldar->setObjectName(QStringLiteral("Respaldar"));
    Respaldar->setReadOnly(true);
    Respaldar->setAlignment(Qt::AlignRight);
    Respaldar->setFixedWidth(48);
    Path->setObjectName(QStringLiteral("Path"));
    CRONOMETRO->setObjectName(QStringLiteral("CRONOMETRO"));
    QFont grande = CRONOMETRO->font();
    grande.setPointSize(20);
    grande.setBold(true);
    CRONOMETRO->setFont(grande);
    CRONOMETRO->setAlignment(Qt::AlignCenter);

    auto *rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(16, 14, 16, 14);
    rejilla->addWidget(Label0, 0, 0);
    rejilla->addWidget(Respaldar, 0, 1);
    rejilla->addWidget(Label1, 0, 2);
    rejilla->addWidget(Path, 1, 0, 1, 3);
    rejilla->addWidget(CRONOMETRO, 2, 0, 1, 3);

    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuMostrar = mnuPopup->addAction(QStringLiteral("Restaurar"));
    mnuMostrar->setObjectName(QStringLiteral("mnuMostrar"));
    mnuLinea = mnuPopup->addSeparator();
    mnuLinea->setObjectName(QStringLiteral("mnuLinea"));
    mnuSalir = mnuPopup->addAction(QStringLiteral("&Salir"));
    mnuSalir->setObjectName(QStringLiteral("mnuSalir"));
    connect(mnuMostrar, &QAction::triggered, this, &MDIInicioRespaldar::restaurar);
    connect(mnuSalir, &QAction::triggered, this, &QWidget::close);

    ConManejoDeErrores([this] {
        const Entorno &e = entorno();
        const int horas = e.empresa.Respaldar;
        // 1 gives "HORA"; 0, 2 and above give "HORAS".
        Label1->setText(horas == 1 ? QStringLiteral("HORA") : QStringLiteral("HORAS"));
        Respaldar->setText(QString::number(horas));
        Path->setText(e.carpetas.Bak);
    });
    // The start counts as the last copy, so the first one is measured from the opening of the
    // window. UTC keeps a daylight saving change from moving the schedule by an hour.
    m_ultimaCopia = QDateTime::currentDateTimeUtc();

    m_reloj->setInterval(1000);
    connect(m_reloj, &QTimer::timeout, this, [this] { revisar(QDateTime::currentDateTimeUtc()); });
    m_reloj->start();
}

MDIInicioRespaldar::~MDIInicioRespaldar()
{
    // Needed for a window destroyed without being closed, since closeEvent does not run then.
    QuitarIconoBandeja();
}

// Takes the time as a parameter, so the decision rests on the caller's clock. A tick that arrives
// during a copy must return before the last line, which would otherwise clear the flag of the copy
// still running.
void MDIInicioRespaldar::revisar(const QDateTime &ahora)
{
    // The copy's own window runs an event loop in which the timer keeps ticking.
    if (m_copiando)
        return;
    ConManejoDeErrores([&] {
        const Entorno &e = entorno();
        const DecisionRespaldo d = DecidirRespaldo(ahora, m_ultimaCopia, e.empresa.Respaldar);
        CRONOMETRO->setText(d.cronometro);
        // A copy due while this program holds a database lock (a save, the
        // compaction) would wait on itself: it is taken at a later tick.
        if (d.copiar && RespaldoPermitido(e.permisosUsuario.PermisosMenu) && BloqueosRetenidos() == 0) {
            m_copiando = true;
            // Minimizing reaches changeEvent, which hides the window in the tray. One already
            // hidden is left alone, as showMinimized would show it again.
            if (isVisible())
                showMinimized();
            if (m_bandeja)
                m_bandeja->setIcon(m_iconoCopiando);
            {
                // Without a parent the dialog does not depend on this hidden or minimized window,
                // and `avisar` false avoids a box that would hold up the schedule until somebody
                // answered it. The inner block destroys the dialog before the icon changes back.
                MDIInicioGuardar guardar(nullptr, false);
                guardar.exec();
            }
            if (m_bandeja)
                m_bandeja->setIcon(m_iconoEspera);
            // A failed copy was shown by the copy's window; the schedule starts
            // again as after a good one.
            m_ultimaCopia = ahora;
            // The countdown text was set before the copy, so it is reset here instead of showing
            // the old value until the next tick.
            CRONOMETRO->setText(TextoCronometro(0));
            m_copiando = false;
            Q_EMIT copiaTomada();
        }
        // Read again at each tick, so a new interval in the session's company data shows without
        // reopening the window.
        Respaldar->setText(QString::number(e.empresa.Respaldar));
    });
    // Clears the flag also when an error left the block halfway; left set, it would stop every
    // later copy.
    m_copiando = false;
}

void MDIInicioRespaldar::AgregarIconoBandeja()
{
    // Without a notification area the window stays where the user can reach it.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // The icon is made once and reused, because this method runs again at each minimizing. It
    // belongs to this window.
    if (!m_bandeja) {
        m_bandeja = new QSystemTrayIcon(m_iconoEspera, this);
        m_bandeja->setToolTip(QStringLiteral("Respaldar BD"));
        m_bandeja->setContextMenu(mnuPopup);
        connect(m_bandeja, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::DoubleClick)
                restaurar();
        });
    }
    m_bandeja->show();
    // Hiding waits for the event loop because the callers are event handlers, and the first show
    // or the minimizing is still in progress at this point.
    QTimer::singleShot(0, this, &QWidget::hide);
}

void MDIInicioRespaldar::QuitarIconoBandeja()
{
    // Null when no notification area was found. The icon is hidden, not deleted, so
    // AgregarIconoBandeja can show it again.
    if (m_bandeja)
        m_bandeja->hide();
}

void MDIInicioRespaldar::restaurar()
{
    showNormal();
    raise();
    activateWindow();
    ui().cursorNormal();
}

void MDIInicioRespaldar::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (m_cargada)
        return;
    // Only the first show goes to the tray; without this flag restaurar would have its window
    // hidden again at once.
    m_cargada = true;
    AgregarIconoBandeja();
}

void MDIInicioRespaldar::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    // The same event comes when the window is restored, hence the test of isMinimized.
    if (evento->type() == QEvent::WindowStateChange && isMinimized())
        AgregarIconoBandeja();
}

void MDIInicioRespaldar::closeEvent(QCloseEvent *evento)
{
    // Closing a widget does not by itself destroy it, so a running timer would go on taking copies
    // from a closed window.
    m_reloj->stop();
    QuitarIconoBandeja();
    QWidget::closeEvent(evento);
}
