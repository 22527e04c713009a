#include "errores.h"

#include "common/texto/formato.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/permisosarchivo.h"
#include "platform/ui/interfazusuario.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

DestinoBitacora destino()
{
    const auto &d = manejadores().destinoBitacora;
    return d ? d() : DestinoBitacora{};
}

} // namespace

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

QString LineaBitacora(const DestinoBitacora &d, const QString &texto, const QDateTime &momento)
{
    return d.empresa + QStringLiteral(", USUARIO: ") + d.usuario + QStringLiteral(",  ") + texto + QStringLiteral("   ")
           + FechaHoraBitacora(momento);
}

namespace {

QString carpetaDe(const DestinoBitacora &d)
{
    if (!d.carpeta.isEmpty())
        return d.carpeta;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Errores");
}

} // namespace

QString CarpetaBitacora()
{
    return carpetaDe(destino());
}

void EscribirBitacora(const QString &texto)
{
    const QDateTime momento = Ahora();
    const DestinoBitacora d = destino();
    const bool temprana = d.carpeta.isEmpty();
    const QString carpeta = carpetaDe(d);

    bool escrito = false;
    // Only the early folder is made here; the data tree's own folder is made by
    // CrearCarpetas, and its absence is a failure to report.
    if (!temprana || QDir().mkpath(carpeta)) {
        const QString ruta = carpeta + QLatin1Char('/') + NombreBitacora(momento.date());
        QFile archivo(ruta);
        // Its lines name documents, customers and amounts: made as the
        // company's other files, its owner's (and the installation group's,
        // which appends to it from every workstation). A log another user
        // made keeps the rights that user gave it.
        const bool nuevo = !archivo.exists();
        if (archivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            && (!nuevo || ProtegerArchivoAbierto(archivo, ruta, UsoGrupo::Escritura))) {
            const QByteArray linea = (LineaBitacora(d, texto, momento) + QStringLiteral("\r\n")).toUtf8();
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
    QString linea = error.descripcion();
    if (!error.textoMotor().isEmpty())
        linea += QStringLiteral(" [") + error.textoMotor() + QLatin1Char(']');
    // The refused statement helps whoever reads the log; it is kept on the
    // entry's one line.
    if (!error.sentencia().isEmpty())
        linea += QStringLiteral(" Sentencia: ") + error.sentencia().simplified();
    EscribirBitacora(linea);
}

void MostrarError(const std::exception &error)
{
    if (const auto *propio = dynamic_cast<const ErrorVeltrano *>(&error)) {
        MostrarError(*propio);
        return;
    }
    MostrarError(ErrorVeltrano(QString::fromUtf8(error.what()), -1));
}
