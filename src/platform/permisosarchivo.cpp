#include "permisosarchivo.h"

#include "platform/memoriaproceso.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the group `gid` is the installation's, by its name. Looked up once
// per group for the process: every issued document asks for its folder's,
// and the system's group database is read for each lookup.
bool esGrupoInstalacion(gid_t gid)
{
    static MemoriaDeProceso<gid_t, bool> conocidos;
    return conocidos.valor(gid, [gid] {
        group g{};
        group *encontrado = nullptr;
        std::vector<char> memoria(4096);
        int rc = 0;
        while ((rc = ::getgrgid_r(gid, &g, memoria.data(), memoria.size(), &encontrado)) == ERANGE
               && memoria.size() < (1u << 20))
            memoria.resize(memoria.size() * 2);
        return rc == 0 && encontrado && qstrcmp(encontrado->gr_name, kGrupoInstalacion) == 0;
    });
}

} // namespace

unsigned ModoArchivoPrivado(const QString &ruta, UsoGrupo uso)
{
    unsigned modo = S_IRUSR | S_IWUSR;
    struct stat carpeta = {};
    if (::stat(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(), &carpeta) == 0
        && esGrupoInstalacion(carpeta.st_gid)) {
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
