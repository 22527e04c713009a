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
    , m_horas(new QLabel(this))
    , m_respaldar(new QLineEdit(this))
    , m_ruta(new QLabel(this))
    , m_cronometro(new QLabel(QStringLiteral("00:00:00"), this))
    , m_reloj(new QTimer(this))
    , m_menu(new QMenu(this))
    , m_iconoEspera(style()->standardIcon(QStyle::SP_DriveHDIcon))
    , m_iconoCopiando(style()->standardIcon(QStyle::SP_BrowserReload))
{
    setObjectName(QStringLiteral("MDIInicioRespaldar"));
    setWindowTitle(QStringLiteral("Respaldar base de datos"));
    setWindowIcon(m_iconoEspera);

    auto *titulo = new QLabel(QStringLiteral("GUARDAR COPIA DE RESPALDO CADA:"), this);
    titulo->setObjectName(QStringLiteral("Label0"));
    m_horas->setObjectName(QStringLiteral("Label1"));
    m_respaldar->setObjectName(QStringLiteral("Respaldar"));
    m_respaldar->setReadOnly(true);
    m_respaldar->setAlignment(Qt::AlignRight);
    m_respaldar->setFixedWidth(48);
    m_ruta->setObjectName(QStringLiteral("Path"));
    m_cronometro->setObjectName(QStringLiteral("CRONOMETRO"));
    QFont grande = m_cronometro->font();
    grande.setPointSize(20);
    grande.setBold(true);
    m_cronometro->setFont(grande);
    m_cronometro->setAlignment(Qt::AlignCenter);

    auto *rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(16, 14, 16, 14);
    rejilla->addWidget(titulo, 0, 0);
    rejilla->addWidget(m_respaldar, 0, 1);
    rejilla->addWidget(m_horas, 0, 2);
    rejilla->addWidget(m_ruta, 1, 0, 1, 3);
    rejilla->addWidget(m_cronometro, 2, 0, 1, 3);

    m_menu->setObjectName(QStringLiteral("mnuPopup"));
    QAction *mostrar = m_menu->addAction(QStringLiteral("Restaurar"));
    mostrar->setObjectName(QStringLiteral("mnuMostrar"));
    m_menu->addSeparator()->setObjectName(QStringLiteral("mnuLinea"));
    QAction *salir = m_menu->addAction(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("mnuSalir"));
    connect(mostrar, &QAction::triggered, this, &MDIInicioRespaldar::restaurar);
    connect(salir, &QAction::triggered, this, &QWidget::close);

    ConManejoDeErrores([this] {
        const Entorno &e = entorno();
        const int horas = e.empresa.Respaldar;
        m_horas->setText(horas == 1 ? QStringLiteral("HORA") : QStringLiteral("HORAS"));
        m_respaldar->setText(QString::number(horas));
        m_ruta->setText(e.carpetas.Bak);
    });
    m_ultimaCopia = QDateTime::currentDateTimeUtc();

    m_reloj->setInterval(1000);
    connect(m_reloj, &QTimer::timeout, this, [this] { revisar(QDateTime::currentDateTimeUtc()); });
    m_reloj->start();
}

MDIInicioRespaldar::~MDIInicioRespaldar()
{
    QuitarIconoBandeja();
}

void MDIInicioRespaldar::revisar(const QDateTime &ahora)
{
    // The copy's own window runs an event loop in which the timer keeps ticking.
    if (m_copiando)
        return;
    ConManejoDeErrores([&] {
        const Entorno &e = entorno();
        const DecisionRespaldo d = DecidirRespaldo(ahora, m_ultimaCopia, e.empresa.Respaldar);
        m_cronometro->setText(d.cronometro);
        // A copy due while this program holds a database lock (a save, the
        // compaction) would wait on itself: it is taken at a later tick.
        if (d.copiar && RespaldoPermitido(e.permisosUsuario.PermisosMenu) && BloqueosRetenidos() == 0) {
            m_copiando = true;
            if (isVisible())
                showMinimized();
            if (m_bandeja)
                m_bandeja->setIcon(m_iconoCopiando);
            {
                MDIInicioGuardar guardar;
                guardar.exec();
            }
            if (m_bandeja)
                m_bandeja->setIcon(m_iconoEspera);
            // A failed copy was shown by the copy's window; the schedule starts
            // again as after a good one.
            m_ultimaCopia = ahora;
            m_cronometro->setText(TextoCronometro(0));
            m_copiando = false;
            Q_EMIT copiaTomada();
        }
        m_respaldar->setText(QString::number(e.empresa.Respaldar));
    });
    m_copiando = false;
}

void MDIInicioRespaldar::AgregarIconoBandeja()
{
    // Without a notification area the window stays where the user can reach it.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (!m_bandeja) {
        m_bandeja = new QSystemTrayIcon(m_iconoEspera, this);
        m_bandeja->setToolTip(QStringLiteral("Respaldar BD"));
        m_bandeja->setContextMenu(m_menu);
        connect(m_bandeja, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::DoubleClick)
                restaurar();
        });
    }
    m_bandeja->show();
    QTimer::singleShot(0, this, &QWidget::hide);
}

void MDIInicioRespaldar::QuitarIconoBandeja()
{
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
    m_cargada = true;
    AgregarIconoBandeja();
}

void MDIInicioRespaldar::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::WindowStateChange && isMinimized())
        AgregarIconoBandeja();
}

void MDIInicioRespaldar::closeEvent(QCloseEvent *evento)
{
    m_reloj->stop();
    QuitarIconoBandeja();
    QWidget::closeEvent(evento);
}
