/*
 * Tells whether a file's folder lies on a network file system by matching its statfs type against
 * a fixed list, unless a detection set by the caller answers instead.
 */
#include "sistemadered.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <sys/vfs.h>

#include <utility>

namespace {

// statfs f_type of the network file systems (linux/magic.h and the file
// systems' own sources).
constexpr unsigned long kTiposDeRed[] = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x65735546, // FUSE
    0x01021997, // 9P
    0x00C36400, // Ceph
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x73757245, // Coda
};

QMutex &candadoDeteccion()
{
    static QMutex m;
    return m;
}

DeteccionSistemaDeRed &deteccionFijada()
{
    static DeteccionSistemaDeRed d;
    return d;
}

bool carpetaEnRed(const QString &rutaArchivo)
{
    // The folder is asked, so a file not yet created still gets an answer; if statfs fails, the
    // folder counts as local.
    const QString carpeta = QFileInfo(rutaArchivo).absolutePath();
    struct statfs datos = {};
    if (::statfs(QFile::encodeName(carpeta).constData(), &datos) != 0)
        return false;
    // Keeps the low 32 bits: a sign-extended 0xFFFFFFFFFF534D42 would never equal 0xFF534D42.
    const auto tipo = static_cast<unsigned long>(static_cast<unsigned int>(datos.f_type));
    for (unsigned long t : kTiposDeRed)
        if (tipo == t)
            return true;
    return false;
}

} // namespace

bool EnSistemaDeRed(const QString &rutaArchivo)
{
    DeteccionSistemaDeRed fijada;
    {
        // Copied under the lock but called outside it, since a detection that set another would
        // deadlock.
        QMutexLocker l(&candadoDeteccion());
        fijada = deteccionFijada();
    }
    return fijada ? fijada(rutaArchivo) : carpetaEnRed(rutaArchivo);
}

DeteccionSistemaDeRed FijarDeteccionSistemaDeRed(DeteccionSistemaDeRed deteccion)
{
    QMutexLocker l(&candadoDeteccion());
    // Hands back the previous detection so the caller can restore it.
    return std::exchange(deteccionFijada(), std::move(deteccion));
}
