#include "sistema.h"

#include "common/sesion/errores.h"
#include "platform/error.h"
#include "platform/permisosarchivo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>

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

bool CopiarArchivo(const QString &origen, const QString &destino)
{
    return ConManejoDeErrores([&] {
        QCoreApplication::processEvents();
        QFile entrada(origen);
        if (!QFileInfo(origen).isFile() || !entrada.open(QIODevice::ReadOnly))
            throw ErrorVeltrano(QStringLiteral("No se encuentra el archivo ") + origen, 53);
        // Written beside the destination and renamed over it at the end, so a
        // failure leaves the old file (or none) and never half a copy. The
        // copies are of the company's files: their owner's (and the
        // installation group's) alone, whatever the umask.
        QSaveFile salida(destino);
        if (!salida.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(salida, destino))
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
