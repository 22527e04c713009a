#include "rutinas.h"

#include "common/sesion/errores.h"
#include "platform/error.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QPointer>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QSaveFile>
#include <QScrollBar>
#include <QSysInfo>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

void pintarRol(QProgressBar *barra, QPalette::ColorRole rol, const QColor &color)
{
    if (!barra)
        return;
    QPalette paleta = barra->palette();
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(grupo, rol, color);
    barra->setPalette(paleta);
}

struct Impresoras
{
    std::function<QStringList()> fuente;
    QString enUso; // empty: the system's default printer
};

Impresoras &impresoras()
{
    static Impresoras i;
    return i;
}

} // namespace

QString NombreEquipo()
{
    QString nombre;
    ConManejoDeErrores([&] {
        nombre = QSysInfo::machineHostName();
        if (nombre.isEmpty())
            throw ErrorVeltrano(QStringLiteral("No se puede obtener el nombre del equipo"), -1);
    });
    return nombre;
}

void ColorearBarraProgreso(QProgressBar *barra, const QColor &color)
{
    pintarRol(barra, QPalette::Highlight, color);
}

void ColorearFondoProgreso(QProgressBar *barra, const QColor &color)
{
    pintarRol(barra, QPalette::Base, color);
}

bool SeleccionarImpresora(const QString &nombreImpresora)
{
    if (nombreImpresora.isEmpty())
        return true;
    Impresoras &i = impresoras();
    const QStringList nombres = i.fuente ? i.fuente() : QPrinterInfo::availablePrinterNames();
    const QString buscado = nombreImpresora.toUpper();
    for (const QString &nombre : nombres) {
        if (nombre.toUpper().contains(buscado)) {
            i.enUso = nombre;
            return true;
        }
    }
    return false;
}

QString ImpresoraEnUso()
{
    return impresoras().enUso;
}

void FijarImpresoraEnUso(const QString &nombre)
{
    impresoras().enUso = nombre;
}

void FijarFuenteImpresoras(std::function<QStringList()> fuente)
{
    impresoras().fuente = std::move(fuente);
}

void MostrarPresentacion(const std::function<QWidget *()> &crearPresentacion)
{
    QPointer<QWidget> presentacion;
    ConManejoDeErrores([&] {
        presentacion = crearPresentacion ? crearPresentacion() : nullptr;
        if (!presentacion)
            throw ErrorVeltrano(QStringLiteral("No se puede mostrar la presentación"), -1);
        presentacion->show();
        QCoreApplication::processEvents();
        // Half a second on screen. The user's input waits meanwhile, as it
        // would behind a busy wait, but painting and timers go on.
        QEventLoop espera;
        QTimer::singleShot(500, &espera, &QEventLoop::quit);
        espera.exec(QEventLoop::ExcludeUserInputEvents);
        presentacion->close();
    });
    // Deleted on success and on failure alike (unless a close already did it).
    delete presentacion.data();
}

// ---------------------------------------------------------------------------
// Wheel scrolling of report previews.
//
// Wheel events go to the widget under the pointer, which inside a preview is
// the page display's viewport, and climb to the parents while ignored. One
// application-wide filter sees each step of that climb: inside a window with
// wheel scrolling on, a wheel event that reaches the page display (or any of
// its parts) or the window itself is taken and turned into one scroll-bar step,
// so the display's own wheel handling (several lines per notch) never runs.
// Other widgets of the window (a zoom box) keep their own handling first.

namespace {

// The first scroll area inside the window, nearest levels first, not looking
// into other windows (the list of a combo box is a popup window of its own).
QAbstractScrollArea *paginaDe(QWidget *ventana)
{
    QList<QWidget *> nivel{ventana};
    while (!nivel.isEmpty()) {
        QList<QWidget *> siguiente;
        for (QWidget *w : std::as_const(nivel)) {
            for (QObject *o : w->children()) {
                auto *hijo = qobject_cast<QWidget *>(o);
                if (!hijo || hijo->isWindow())
                    continue;
                if (auto *area = qobject_cast<QAbstractScrollArea *>(hijo))
                    return area;
                siguiente.append(hijo);
            }
        }
        nivel = siguiente;
    }
    return nullptr;
}

class FiltroRueda : public QObject
{
public:
    QList<QPointer<QWidget>> ventanas;

    QWidget *ventanaDe(QWidget *w) const
    {
        for (QWidget *p = w; p; p = p->parentWidget()) {
            if (ventanas.contains(p))
                return p;
            if (p->isWindow())
                break;
        }
        return nullptr;
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::Wheel || !objeto->isWidgetType())
            return false;
        auto *rueda = static_cast<QWheelEvent *>(evento);
        const int giro = rueda->angleDelta().y();
        if (giro == 0) // a sideways tilt is not a wheel turn
            return false;
        auto *receptor = static_cast<QWidget *>(objeto);
        QWidget *ventana = ventanaDe(receptor);
        if (!ventana)
            return false;
        QAbstractScrollArea *pagina = paginaDe(ventana);
        if (!pagina)
            return false;
        if (receptor != ventana && receptor != pagina && !pagina->isAncestorOf(receptor))
            return false;
        pagina->verticalScrollBar()->triggerAction(giro < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                            : QAbstractSlider::SliderSingleStepSub);
        rueda->accept();
        return true;
    }
};

QPointer<FiltroRueda> &filtroRueda()
{
    static QPointer<FiltroRueda> f;
    return f;
}

void quitarVentana(QWidget *ventana)
{
    FiltroRueda *f = filtroRueda();
    if (!f)
        return;
    f->ventanas.removeIf([ventana](const QPointer<QWidget> &p) { return !p || p == ventana; });
    if (f->ventanas.isEmpty()) {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(f);
        delete f;
    }
}

} // namespace

void ActivarScroll(QWidget *ventana)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!ventana || !app)
        return;
    QPointer<FiltroRueda> &f = filtroRueda();
    if (!f) {
        f = new FiltroRueda;
        app->installEventFilter(f);
    }
    if (f->ventanas.contains(ventana))
        return;
    f->ventanas.append(ventana);
    QObject::connect(ventana, &QObject::destroyed, f, [ventana] { quitarVentana(ventana); });
}

void DesactivarScroll(QWidget *ventana)
{
    if (!ventana)
        return;
    if (FiltroRueda *f = filtroRueda())
        QObject::disconnect(ventana, &QObject::destroyed, f, nullptr);
    quitarVentana(ventana);
}

// ---------------------------------------------------------------------------

bool CopiarArchivo(const QString &origen, const QString &destino)
{
    return ConManejoDeErrores([&] {
        QCoreApplication::processEvents();
        QFile entrada(origen);
        if (!QFileInfo(origen).isFile() || !entrada.open(QIODevice::ReadOnly))
            throw ErrorVeltrano(QStringLiteral("No se encuentra el archivo ") + origen, 53);
        // Written beside the destination and renamed over it at the end, so a
        // failure leaves the old file (or none) and never half a copy.
        QSaveFile salida(destino);
        if (!salida.open(QIODevice::WriteOnly))
            throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + destino, 75);
        constexpr qint64 kTrozo = 1 << 20;
        while (!entrada.atEnd()) {
            const QByteArray trozo = entrada.read(kTrozo);
            if (trozo.isEmpty() && entrada.error() != QFileDevice::NoError)
                throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo ") + origen, 75);
            if (salida.write(trozo) != trozo.size())
                throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + destino, 75);
        }
        if (!salida.commit())
            throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + destino, 75);
    });
}
