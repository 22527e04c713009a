/*
 * Shows errors to the user and appends them to a monthly text log. MostrarError puts up the box
 * first and then passes the description to EscribirBitacora, which reads the clock once and uses
 * that moment for both the file name and the line's stamp, so the two agree even at a month's end.
 * Folder, company and user come from the shared entorno(), so a line reflects the session as it
 * stands when written. A failed write is told in a box and not thrown.
 */
#include "errores.h"

#include "common/entorno.h"
#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <array>

namespace {

// Fixed Spanish names, independent of the machine's locale, so that every
// workstation appending to a shared log names the month's file the same way.
constexpr std::array<const char *, 12> kMesCorto = {"ene", "feb", "mar", "abr", "may", "jun",
                                                    "jul", "ago", "sep", "oct", "nov", "dic"};
constexpr std::array<const char *, 12> kMesLargo = {
    "enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

// An empty function stands for the system clock. Being a local static, it is built on first use,
// whatever the start order of other globals.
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

QString dosDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

void FijarRelojBitacora(std::function<QDateTime()> r)
{
    reloj() = std::move(r);
}

// March 2024 gives errores_mar2024.txt. An invalid date has month 0, and at() then throws instead
// of reading outside the table.
QString NombreBitacora(const QDate &fecha)
{
    return QStringLiteral("errores_") + QLatin1String(kMesCorto.at(fecha.month() - 1))
           + QString::number(fecha.year()) + QStringLiteral(".txt");
}

QString FechaHoraBitacora(const QDateTime &momento)
{
    const QDate d = momento.date();
    const QTime t = momento.time();
    // Hours 0 and 12 both leave 0 and are written as 12: 00:30 becomes 12:30 am, 12:30 stays 12:30
    // pm, 15:04 becomes 03:04 pm.
    int hora12 = t.hour() % 12;
    if (hora12 == 0)
        hora12 = 12;
    return dosDigitos(d.day()) + QLatin1Char('/') + QLatin1String(kMesLargo.at(d.month() - 1))
           + QLatin1Char('/') + QString::number(d.year()) + QLatin1Char(' ') + dosDigitos(hora12)
           + QLatin1Char(':') + dosDigitos(t.minute()) + QLatin1Char(':') + dosDigitos(t.second())
           + (t.hour() < 12 ? QStringLiteral(" am") : QStringLiteral(" pm"));
}

QString LineaBitacora(const QString &texto, const QDateTime &momento)
{
    const Entorno &e = entorno();
    return e.carpetas.Empresa + QStringLiteral(", USUARIO: ") + e.sesion.Usuario
           + QStringLiteral(",  ") + texto + QStringLiteral("   ") + FechaHoraBitacora(momento);
}

QString CarpetaBitacora()
{
    // The path is empty until a session load sets it; errors before that go to the user's local
    // data folder.
    const QString &errores = entorno().carpetas.Errores;
    if (!errores.isEmpty())
        return errores;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
           + QStringLiteral("/Errores");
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
            // Encoded before writing because write() counts bytes: an accented letter is one QChar
            // but two bytes in UTF-8.
            const QByteArray linea = (LineaBitacora(texto, momento) + QStringLiteral("\r\n")).toUtf8();
            // One unbuffered write per line: workstations sharing the log append
            // whole lines.
            escrito = archivo.write(linea) == linea.size() && archivo.flush();
            archivo.close();
        }
    }
    // Covers a folder not made, a file not opened and a short write. It calls the box directly,
    // since MostrarError would come back here and fail again.
    if (!escrito)
        ui().mensaje(QStringLiteral("Error en bitácora"), Botones::Aceptar, Icono::Critico,
                     QStringLiteral("Veltrano"));
}

void MostrarError(const ErrorVeltrano &error)
{
    ui().cursorNormal();
    ui().mensaje(error.descripcion() + QLatin1Char(' ') + QString::number(error.numero()),
                 Botones::Aceptar, Icono::Critico, QStringLiteral("Veltrano"));
    ui().cursorNormal();
    EscribirBitacora(error.descripcion());
}

// An ErrorVeltrano caught as std::exception keeps its own number and goes to the other overload;
// anything else gets -1, its text read as UTF-8.
void MostrarError(const std::exception &error)
{
    if (const auto *propio = dynamic_cast<const ErrorVeltrano *>(&error)) {
        MostrarError(*propio);
        return;
    }
    MostrarError(ErrorVeltrano(QString::fromUtf8(error.what()), -1));
}
