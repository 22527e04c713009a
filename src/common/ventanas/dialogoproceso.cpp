/*
 * Runs a long operation behind a modal dialog. The first showEvent() queues correr(), which calls
 * ejecutar() and then closes the dialog. The operation keeps the window responsive by calling
 * seguir() or iniciarPaso(), which process pending events; a confirmed stop sets m_detenido, and
 * seguir() reports it by returning false. While m_enCurso is set, reject() and closeEvent() refuse
 * to close the window.
 */
#include "dialogoproceso.h"

#include "common/sesion/errores.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

DialogoProceso::DialogoProceso(const QString &nombre, const QString &titulo, QWidget *parent)
    : QDialog(parent)
    , m_columna(new QVBoxLayout(this))
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_columna->setContentsMargins(24, 20, 24, 20);
    m_columna->setSpacing(14);
}

QLabel *DialogoProceso::crearMensaje(const QString &nombre, const QString &texto, int puntos)
{
    auto *mensaje = new QLabel(texto, this);
    mensaje->setObjectName(nombre);
    mensaje->setAlignment(Qt::AlignCenter);
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPointSize(puntos);
    letra.setBold(true);
    mensaje->setFont(letra);
    m_columna->addWidget(mensaje);
    return mensaje;
}

QProgressBar *DialogoProceso::crearBarra(const QString &nombre)
{
    // Later progress calls write to this bar, whose range stays at Qt's default of 0 to 100 unless
    // the caller sets another.
    m_barra = new QProgressBar(this);
    m_barra->setObjectName(nombre);
    m_barra->setTextVisible(false);
    m_columna->addWidget(m_barra);
    return m_barra;
}

QPushButton *DialogoProceso::crearDetener()
{
    QPushButton *boton = BotonPie(QStringLiteral("&Detener"), this);
    m_columna->addWidget(boton, 0, Qt::AlignCenter);
    connect(boton, &QPushButton::clicked, this, &DialogoProceso::preguntarDetener);
    return boton;
}

void DialogoProceso::preguntarDetener()
{
    // A yes only sets the flag; the operation has to see it through seguir() and end by itself.
    if (MsgBox(QStringLiteral("Detener éste módulo actual"), Botones::SiNoCancelar, Icono::Exclamacion)
        == Respuesta::Si)
        m_detenido = true;
}

bool DialogoProceso::seguir(int hechos, int total)
{
    // 30,000,000 of 60,000,000 gives 50; the product, 3,000,000,000, would not fit in an int. A
    // total of 0 leaves the bar as it is.
    if (m_barra && total > 0)
        m_barra->setValue(static_cast<int>(static_cast<qint64>(hechos) * 100 / total));
    QCoreApplication::processEvents();
    return !m_detenido;
}

void DialogoProceso::iniciarPaso(int paso, const QString &texto)
{
    // Steps count from 1 and the bar shows those finished: starting step 3 sets 2. crearBarra()
    // must have been called before.
    m_barra->setValue(paso - 1);
    Q_EMIT pasoIniciado(paso, texto);
    QCoreApplication::processEvents();
}

void DialogoProceso::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A dialog can be shown more than once; the operation must start only the first time.
    if (m_iniciado)
        return;
    m_iniciado = true;
    // Start from the event loop of exec(), once the window is shown.
    QTimer::singleShot(0, this, &DialogoProceso::correr);
}

void DialogoProceso::correr()
{
    m_enCurso = true;
    QCoreApplication::processEvents();
    ConManejoDeErrores([this] { ejecutar(); });
    m_enCurso = false;
    accept();
}

void DialogoProceso::reject()
{
    // Escape arrives here and the window's close button in closeEvent(), so both have to check the
    // flag.
    if (!m_enCurso)
        QDialog::reject();
}

void DialogoProceso::closeEvent(QCloseEvent *evento)
{
    if (m_enCurso)
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}
