/*
 * Keeps the one interface object the program talks to, creating the Qt one on first demand, and
 * hands message boxes on to it. The MsgBox shorthands look that object up at each call, so one put
 * in by instalarUi() takes effect at once. Apart from that, filtroQt() rewrites the program's
 * filter strings for Qt's file dialogs.
 */
#include "interfazusuario.h"

#include "interfazqt.h"
#include "platform/bloqueos.h"

#include <QRegularExpression>
#include <QStringList>

// An implementation without a colour dialog inherits this and behaves like a cancelled one.
QColor InterfazUsuario::elegirColor(const QColor &inicial)
{
    return inicial;
}

QFont InterfazUsuario::elegirFuente(const QFont &inicial)
{
    return inicial;
}

InterfazUsuario::~InterfazUsuario() = default;

namespace {

std::unique_ptr<InterfazUsuario> &actual()
{
    static std::unique_ptr<InterfazUsuario> u;
    return u;
}

} // namespace

InterfazUsuario &ui()
{
    auto &u = actual();
    if (!u)
        u = std::make_unique<InterfazQt>();
    return *u;
}

void instalarUi(std::unique_ptr<InterfazUsuario> nueva)
{
    // Destroys the previous interface, so a reference got earlier from ui() must not be used after
    // this.
    actual() = std::move(nueva);
}

bool CuadroPermitido()
{
    return BloqueosRetenidos() == 0;
}

Respuesta MsgBox(const QString &texto, Botones botones, Icono icono, const QString &titulo)
{
    return ui().mensaje(texto, botones, icono, titulo);
}

void MsgBoxDetalles(const QString &texto, const QString &detalles, Icono icono, const QString &titulo)
{
    ui().mensajeConDetalles(texto, detalles, icono, titulo);
}

QString filtroQt(const QString &filtro)
{
    if (filtro.trimmed().isEmpty())
        return QString();

    const QStringList partes = filtro.split(QLatin1Char('|'));
    static const QRegularExpression parentesisFinal(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));

    QStringList salida;
    // A lone part is a pattern list without a description ("*.txt").
    if (partes.size() == 1) {
        QStringList patrones = partes.first().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patrones)
            p = p.trimmed();
        return patrones.join(QLatin1Char(' '));
    }
    for (qsizetype i = 0; i < partes.size(); i += 2) {
        QString descripcion = partes.at(i).trimmed();
        const QString lista = i + 1 < partes.size() ? partes.at(i + 1) : QString();
        QStringList patrones;
        for (const QString &p : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!p.trimmed().isEmpty())
                patrones << p.trimmed();
        }
        if (patrones.isEmpty())
            patrones << QStringLiteral("*");
        // Qt filters on the text between the last parentheses; the description
        // may show something else there, so the real patterns take their place.
        descripcion.remove(parentesisFinal);
        // Nothing was left but the parentheses: "(*.mdb)|*.mdb" becomes "*.mdb (*.mdb)".
        if (descripcion.isEmpty())
            descripcion = patrones.join(QLatin1Char(' '));
        salida << descripcion + QStringLiteral(" (") + patrones.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return salida.join(QStringLiteral(";;"));
}
