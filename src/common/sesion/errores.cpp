#include "errores.h"

#include "common/sesion/entorno.h"
#include "common/texto/formato.h"
#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

std::function<QDateTime()> &reloj()
{
    static std::function<QDateTime()> r;
    return r;
}

QDateTime ahora()
{
    const auto &r = reloj();
    return r ? r() : QDateTime::currentDateTime();
}

} // namespace

void FijarRelojBitacora(std::function<QDateTime()> r)
{
    reloj() = std::move(r);
}

// The month names come from the fixed Spanish table, not the locale, so that
// every workstation appending to a shared log names the month's file the same
// way.
QString NombreBitacora(const QDate &fecha)
{
    return QStringLiteral("errores_") + FormatoFecha(QDateTime(fecha, QTime(0, 0)), QStringLiteral("mmmyyyy"))
           + QStringLiteral(".txt");
}

QString FechaHoraBitacora(const QDateTime &momento)
{
    return FormatoFecha(momento, QStringLiteral("dd/mmmm/yyyy hh:mm:ss am/pm"));
}

QString LineaBitacora(const QString &texto, const QDateTime &momento)
{
    const Entorno &e = entorno();
    return e.carpetas.Empresa + QStringLiteral(", USUARIO: ") + e.sesion.Usuario + QStringLiteral(",  ") + texto
           + QStringLiteral("   ") + FechaHoraBitacora(momento);
}

QString CarpetaBitacora()
{
    const QString &errores = entorno().carpetas.Errores;
    if (!errores.isEmpty())
        return errores;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Errores");
}

void EscribirBitacora(const QString &texto)
{
    const QDateTime momento = ahora();
    const bool temprana = entorno().carpetas.Errores.isEmpty();
    const QString carpeta = CarpetaBitacora();

    bool escrito = false;
    // Only the early folder is made here; the data tree's own folder is made by
    // CrearCarpetas, and its absence is a failure to report.
    if (!temprana || QDir().mkpath(carpeta)) {
        QFile archivo(carpeta + QLatin1Char('/') + NombreBitacora(momento.date()));
        if (archivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            const QByteArray linea = (LineaBitacora(texto, momento) + QStringLiteral("\r\n")).toUtf8();
            // One unbuffered write per line: workstations sharing the log append
            // whole lines.
            escrito = archivo.write(linea) == linea.size() && archivo.flush();
            archivo.close();
        }
    }
    if (!escrito)
        ui().mensaje(QStringLiteral("Error en bitácora"), Botones::Aceptar, Icono::Critico, QStringLiteral("Veltrano"));
}

void MostrarError(const ErrorVeltrano &error)
{
    ui().cursorNormal();
    ui().mensaje(error.descripcion() + QLatin1Char(' ') + QString::number(error.numero()), Botones::Aceptar,
                 Icono::Critico, QStringLiteral("Veltrano"));
    ui().cursorNormal();
    EscribirBitacora(error.descripcion());
}

void MostrarError(const std::exception &error)
{
    if (const auto *propio = dynamic_cast<const ErrorVeltrano *>(&error)) {
        MostrarError(*propio);
        return;
    }
    MostrarError(ErrorVeltrano(QString::fromUtf8(error.what()), -1));
}
