#include "trabajolargo.h"

#include "interfazusuario.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QProgressDialog>

namespace {

TrabajoLargo *g_actual = nullptr;
int g_umbral = 1000;
QString g_ultimoAviso;

// The window is redrawn this often at most: a loop reports every row.
constexpr qint64 kCadaMilisegundos = 100;

// A tool without windows reads too.
bool conVentanas()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

TrabajoLargo::TrabajoLargo(const QString &texto)
    : m_texto(texto)
    , m_anterior(g_actual)
{
    if (m_anterior)
        return;
    g_actual = this;
    m_reloj.start();
}

TrabajoLargo::~TrabajoLargo()
{
    if (m_anterior || g_actual != this)
        return;
    g_actual = nullptr;
    delete m_ventana;
    if (m_cursor)
        ui().cursorNormal();
}

void TrabajoLargo::avance(qint64 hechos)
{
    TrabajoLargo *t = g_actual;
    if (!t || t->m_reloj.elapsed() < g_umbral)
        return;
    const qint64 ahora = t->m_reloj.elapsed();
    if (t->m_ventana && ahora - t->m_ultimaVista < kCadaMilisegundos)
        return;
    t->m_ultimaVista = ahora;
    t->mostrar(hechos);
}

void TrabajoLargo::mostrar(qint64 hechos)
{
    if (!m_ventana && conVentanas()) {
        // The hourglass comes with the window (a short read shows none, as
        // the reports that ask for none); one some caller already set stays
        // that caller's to take back.
        if (!QGuiApplication::overrideCursor()) {
            m_cursor = true;
            ui().cursorEspera();
        }
        m_ventana = new QProgressDialog;
        m_ventana->setObjectName(QStringLiteral("TrabajoLargo"));
        m_ventana->setWindowTitle(QStringLiteral("Veltrano"));
        m_ventana->setCancelButton(nullptr);
        // A count without an end known beforehand: the bar runs to and fro.
        m_ventana->setRange(0, 0);
        m_ventana->setMinimumDuration(0);
        m_ventana->setWindowModality(Qt::ApplicationModal);
        m_ventana->setMinimumWidth(360);
    }
    g_ultimoAviso = QStringLiteral("%1: %2").arg(m_texto, QLocale().toString(hechos));
    if (m_ventana) {
        m_ventana->setLabelText(g_ultimoAviso);
        m_ventana->show();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TrabajoLargo::fijarUmbral(int milisegundos)
{
    g_umbral = milisegundos;
}

QString TrabajoLargo::ultimoAviso()
{
    return g_ultimoAviso;
}
