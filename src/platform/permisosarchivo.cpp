#include "permisosarchivo.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

unsigned ModoArchivoPrivado(const QString &ruta, UsoGrupo uso)
{
    unsigned modo = S_IRUSR | S_IWUSR;
    const QFileInfo carpeta(QFileInfo(ruta).absolutePath());
    if (carpeta.group() == QLatin1String(kGrupoInstalacion)) {
        modo |= S_IRGRP;
        if (uso == UsoGrupo::Escritura)
            modo |= S_IWGRP;
    }
    return modo;
}

bool ProtegerArchivoAbierto(QFileDevice &archivo, const QString &ruta, UsoGrupo uso)
{
    const int fd = archivo.handle();
    return fd >= 0 && ::fchmod(fd, ModoArchivoPrivado(ruta, uso)) == 0;
}

bool CrearArchivoPrivado(const QString &ruta, UsoGrupo uso)
{
    const unsigned modo = ModoArchivoPrivado(ruta, uso);
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fd < 0)
        return false;
    // The umask may have taken bits away from the group.
    const bool ok = ::fchmod(fd, modo) == 0;
    ::close(fd);
    return ok;
}

bool ProtegerArchivo(const QString &ruta, UsoGrupo uso)
{
    return ::chmod(QFile::encodeName(ruta).constData(), ModoArchivoPrivado(ruta, uso)) == 0;
}
