#include "lists/ayudas/mostrarayuda.h"

#include "common/documentos/numeracion.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <limits>

namespace {

// What the box hands the lookup as the value to find.
enum class ValorBuscado { Numero, Texto, Serie };

struct ClaseAyuda
{
    const char *clase;
    TipoAyuda tipo;
    ValorBuscado valor;
};

constexpr ClaseAyuda kClasesAyuda[] = {
    {"CLIENTES", TipoAyuda::Clientes, ValorBuscado::Numero},
    {"AGENTES", TipoAyuda::Agentes, ValorBuscado::Numero},
    {"PROVEEDORES", TipoAyuda::Proveedores, ValorBuscado::Numero},
    {"MARCAS", TipoAyuda::Marcas, ValorBuscado::Numero},
    {"LINEAS", TipoAyuda::Lineas, ValorBuscado::Numero},
    {"BANCOS", TipoAyuda::Bancos, ValorBuscado::Numero},
    {"METODOS", TipoAyuda::Metodos, ValorBuscado::Numero},
    {"AGENTES TPV", TipoAyuda::AgentesTpv, ValorBuscado::Numero},
    {"UBICACION", TipoAyuda::Ubicaciones, ValorBuscado::Texto},
    {"PRODUCTOS", TipoAyuda::Productos, ValorBuscado::Texto},
    {"PRODUCCION", TipoAyuda::Produccion, ValorBuscado::Texto},
    {"SERIES", TipoAyuda::Series, ValorBuscado::Serie},
};

const ClaseAyuda *claseDeTag(const QString &tag)
{
    const int coma = int(tag.indexOf(QLatin1Char(',')));
    const QString clase = (coma >= 0 ? tag.mid(coma + 1) : tag).toUpper();
    for (const ClaseAyuda &c : kClasesAyuda)
        if (clase == QLatin1String(c.clase))
            return &c;
    return nullptr;
}

// The box's text as a whole number, as a strict conversion reads it: a text
// that is no number fails rather than reading as 0.
qint32 numeroDeCaja(const QString &texto)
{
    bool ok = false;
    const double numero = QLocale::c().toDouble(texto.trimmed(), &ok);
    if (!ok)
        throw ErrorVeltrano(QStringLiteral("No coinciden los tipos: ") + texto, 13);
    const double redondeado = Round(numero, 0);
    if (redondeado < std::numeric_limits<qint32>::min() || redondeado > std::numeric_limits<qint32>::max())
        throw ErrorVeltrano(QStringLiteral("Desbordamiento: ") + texto, 6);
    return qint32(redondeado);
}

void enviarTab(QLineEdit *caja)
{
    QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(caja, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(caja, &soltada);
}

// Sends the Tab once the box's window is active again: a focus moved in a
// window that is not active changes no focus, and the box's leave handling
// would not run.
class TabAlActivarse : public QObject
{
public:
    explicit TabAlActivarse(QLineEdit *caja)
        : QObject(caja)
        , m_caja(caja)
    {}

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::WindowActivate) {
            objeto->removeEventFilter(this);
            // The window gives the focus back to its box after this event.
            QTimer::singleShot(0, m_caja, [caja = m_caja] { enviarTab(caja); });
            deleteLater();
        }
        return false;
    }

private:
    QLineEdit *m_caja;
};

// The focus moves on exactly as a typed Tab moves it. The lookup has just
// closed, and the window system may not have given the box's window back its
// activation yet.
void teclearTab(QLineEdit *caja)
{
    QWidget *ventana = caja->window();
    if (ventana->isActiveWindow()) {
        enviarTab(caja);
        return;
    }
    ventana->installEventFilter(new TabAlActivarse(caja));
    ventana->activateWindow();
}

} // namespace

void MostrarAyuda(QLineEdit *caja, QLabel *etiqueta, const QString &tabla, Ayuda &ayuda, const BaseDatos &base,
                  const EntornoAyuda &contexto)
{
    ConManejoDeErrores([&] {
        const QString tag = TagDe(caja);
        if (tag.isEmpty())
            return;
        if (tag.size() >= 2 && tag.at(1) == QLatin1Char(',') && tag.at(0) != QLatin1Char('0'))
            caja->setText(TextoDeNumero(ValorNumerico(caja->text())));
        const ClaseAyuda *clase = claseDeTag(tag);
        if (!clase)
            return;

        ArgumentosAyuda argumentos;
        switch (clase->valor) {
        case ValorBuscado::Numero:
            argumentos.Numero = numeroDeCaja(caja->text());
            break;
        case ValorBuscado::Texto:
            argumentos.Texto = caja->text();
            break;
        case ValorBuscado::Serie:
            if (!etiqueta)
                throw ErrorVeltrano(QStringLiteral("La ventana no tiene etiqueta de serie"), 91);
            argumentos.Texto = etiqueta->text();
            argumentos.Documento = tabla;
            break;
        }
        PrepararAyuda(ayuda, clase->tipo, argumentos, contexto);
        if (!MDIInicioTablas::Mostrar(ayuda, base, contexto, caja->window()))
            return;

        if (clase->valor == ValorBuscado::Serie) {
            etiqueta->setText(ayuda.Resultado[0].toString());
            caja->setText(QString::number(
                SiguienteNumero(base, QStringLiteral("folio"), tabla, QStringLiteral("serie"), etiqueta->text())));
        } else {
            caja->setText(ayuda.Resultado[0].toString());
        }
        teclearTab(caja);
    });
}
